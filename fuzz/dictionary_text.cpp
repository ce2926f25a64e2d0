#include "fuzz/FuzzSupport.h"
#include "system/OpenStepText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietConsole();
    return 0;
}

// The property-list text of dictionary files: any text either parses or says why not, and what parses
// is described as a text that parses back to the same value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const std::optional<QVariant> value = openStep::parse(fuzz::text(data, size), &error);
    if (!value) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    const QString description = openStep::describe(*value);
    const std::optional<QVariant> again = openStep::parse(description, &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *value);
    return 0;
}
