#include "dates/PeriodOverlap.h"

#include "base/Console.h"
#include "base/DisplayError.h"
#include "dates/DateComponents.h"

#include <QVariant>

namespace BVConvDay2 {

namespace {

// Two periods were compared, one of which has a missing bound or ends before it begins: the caller's
// mistake.
constexpr qint64 kErrorInvalidPeriod = 16590;

QVariant described(const QDateTime& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

} // namespace

bool hasCommonDaysBegin1(const QDateTime& begin1, const QDateTime& end1, const QDateTime& begin2, const QDateTime& end2)
{
    const bool complete = begin1.isValid() && end1.isValid() && begin2.isValid() && end2.isValid();
    if (!complete || isBefore(end1, begin1) || isBefore(end2, begin2)) {
        displayError(kErrorInvalidPeriod);
        logConsole("%@ %@ %@ %@", described(begin1), described(end1), described(begin2), described(end2));
        return false;
    }
    return isBetweenInInDate1(begin1, begin2, end2) || isBetweenInInDate1(end1, begin2, end2) ||
           isBetweenInInDate1(begin2, begin1, end1) || isBetweenInInDate1(end2, begin1, end1);
}

} // namespace BVConvDay2
