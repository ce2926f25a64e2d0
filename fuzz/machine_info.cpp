#include "fuzz/FuzzSupport.h"
#include "platform/MachineInfo.h"

// A machine-information file of any bytes: the name read is one line's value, so it never holds a line
// break, and it is never longer than the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString name = platform::prettyHostName(fuzz::bytes(data, size));
    FUZZ_CHECK(!name.contains(u'\n'));
    FUZZ_CHECK(name.size() <= qsizetype(size));
    return 0;
}
