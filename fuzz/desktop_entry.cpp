#include "fuzz/FuzzSupport.h"
#include "platform/DefaultBrowser.h"

// A desktop entry of any bytes: the icon read is one line's value, never longer than the entry.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray entry = fuzz::bytes(data, size);
    const QString icon = platform::desktopEntryIcon(entry);
    FUZZ_CHECK(!icon.isNull());
    FUZZ_CHECK(!icon.contains(u'\n'));
    FUZZ_CHECK(icon.size() <= qsizetype(size));
    return 0;
}
