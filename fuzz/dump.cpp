#include "fuzz/FuzzSupport.h"
#include "system/UFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietConsole();
    return 0;
}

// Scrambled dumps: unscrambling any data either transforms it or leaves it alone, and a verified
// scramble always unscrambles back to the input, byte for byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    QByteArray unscrambled = input;
    bool written = false;
    if (UFile::checkDamaged(unscrambled, false, &written) && !written)
        FUZZ_CHECK(unscrambled == input);

    QByteArray scrambled = input;
    if (!UFile::checkDamaged(scrambled, true, true, &written))
        return 0;
    FUZZ_CHECK(written);
    FUZZ_CHECK(scrambled.size() > input.size());
    FUZZ_CHECK(UFile::checkDamaged(scrambled, false, &written) != nullptr);
    FUZZ_CHECK(scrambled == input);
    return 0;
}
