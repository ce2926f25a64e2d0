#include "fuzz/FuzzSupport.h"
#include "system/ProcessListing.h"

// A process lister's table of any text, looked up by a few names: the first identifier found is the
// first of all those found, -1 when no line holds the name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString listing = fuzz::text(data, size);
    for (const char* name : {"COMMAND", "odovia", "sleep", " ", "1"}) {
        const QString wanted = QString::fromLatin1(name);
        const qint64 first = processListing::firstProcessId(listing, wanted);
        const QStringList all = processListing::processIds(listing, wanted);
        FUZZ_CHECK(all.isEmpty() ? first == -1 : first == all.first().toLongLong());
        for (const QString& identifier : all)
            FUZZ_CHECK(!identifier.contains(u' ') && !identifier.contains(u'\n'));
    }
    return 0;
}
