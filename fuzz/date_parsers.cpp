#include "dates/CalendarContext.h"
#include "dates/DateLayouts.h"
#include "dates/DateParsers.h"
#include "fuzz/FuzzSupport.h"

#include <QTimeZone>

namespace {

struct Layout
{
    QDateTime (*read)(const QString&);
    QString (*write)(const QDateTime&);
};

const Layout kLayouts[] = {
    {BVConvDay::dateWithFormatSQL, BVConvDay2::formatSQL},
    {BVConvDay::dateWithFormatFrench, BVConvDay2::formatFrench},
    {BVConvDay::dateWithFormatFrenchShort, BVConvDay2::formatFrenchSmall},
    {BVConvDay::dateWithFormatFrenchTimestamp, BVConvDay2::formatFrenchTimestamp},
    {BVConvDay::dateWithFormatTimestampSQL, BVConvDay2::formatTimestampSQL},
    {BVConvDay::dateWithFormatJJMMAAAA, BVConvDay2::formatJJMMAAAA},
    {BVConvDay::dateWithFormatJJMMAAAA2, BVConvDay2::formatJJMMAAAA2},
    {BVConvDay::dateWithFormatJJMMAA, BVConvDay2::formatJJMMAA},
    {BVConvDay::dateWithFormatAAAAMMJJ, BVConvDay2::formatAAAAMMJJ},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietConsole();
    // A zone whose clocks skip and repeat an hour, so that the readers meet both.
    dates::setDefaultTimeZone(QTimeZone("Europe/Paris"));
    return 0;
}

// Every strict date reader: a text either gives nil or a date that its layout writes as a text read
// back to the same date. The first line of the input is also tried as a format of directives for the rest.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::text(data, size);
    for (const Layout& layout : kLayouts) {
        const QDateTime date = layout.read(text);
        if (!date.isValid())
            continue;
        const QString written = layout.write(date);
        FUZZ_CHECK(!written.isNull());
        FUZZ_CHECK(layout.read(written) == date);
    }

    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    if (newline >= 0)
        dates::dateWithCalendarFormat(text.mid(newline + 1), text.left(newline));
    return 0;
}
