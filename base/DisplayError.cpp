#include "base/DisplayError.h"

#include "base/Console.h"

namespace errorDisplay {
namespace {

Report& installedReport()
{
    static Report report;
    return report;
}

} // namespace

Report install(Report report)
{
    std::swap(installedReport(), report);
    return report;
}

} // namespace errorDisplay

void displayError(qint64 number)
{
    if (number <= 0)
        return;
    logConsole("Error %ld", number);
    if (const errorDisplay::Report& report = errorDisplay::installedReport())
        report(number);
}
