#include "fuzz/FuzzSupport.h"
#include "strings/CharSet.h"
#include "strings/EdiStreetField.h"
#include "strings/MobileNumber.h"
#include "strings/StreetNumber.h"

// An address line's street number: a number found stands on decimal digits and ends at a separator;
// a suffix split leaves the start of the text; a fixed-width field keeps its street from the sixth
// character; a mobile number is ten digits or nil.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::text(data, size);

    qint64 start = 0;
    qint64 end = 0;
    if (StringUtil::numVoieDebut(text, &start, &end)) {
        FUZZ_CHECK(0 <= start && start < end && end < text.size());
        FUZZ_CHECK(CharSet::decimalDigits().contains(text.at(start)));
        FUZZ_CHECK(text.at(end) == u' ' || text.at(end) == u',' || text.at(end) == u';');
    } else {
        FUZZ_CHECK(start == -1 && end == -1);
    }

    QString num;
    QString street;
    StringUtil::addressToNum(text, &num, &street);
    FUZZ_CHECK(num.size() + street.size() <= text.size());

    QString suffix;
    StringUtil::explodeNum(text, &num, &suffix);
    FUZZ_CHECK(text.startsWith(num) && suffix.size() <= 1);

    StringUtil::explodeEDInum(text, &num, &street);
    FUZZ_CHECK(num.size() <= 5 && street == text.mid(5));

    const QString mobile = StringUtil::mobileTel(text);
    FUZZ_CHECK(mobile.isNull() || (mobile.size() == 10 && (mobile.startsWith(QStringLiteral("06")) ||
                                                           mobile.startsWith(QStringLiteral("07")))));
    return 0;
}
