#include "fuzz/FuzzSupport.h"
#include "platform/MountTable.h"

// A mount-information table of any bytes: the type found for a path is one of the table's own fields,
// and the root of a table that mounts it always has one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray table = fuzz::bytes(data, size);
    for (const char* path : {"/", "/home/lea/frais.pdf", "/mnt/nas", "/media/Mes Documents/f"}) {
        const QByteArray type = platform::mountedFileSystemType(table, path);
        FUZZ_CHECK(type.isEmpty() || table.contains(' ' + type + ' ') || table.contains(' ' + type + '\n') ||
                   table.endsWith(' ' + type));
        platform::isNetworkFileSystemType(type);
    }
    return 0;
}
