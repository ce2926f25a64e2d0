#pragma once

#include <QDateTime>

namespace BVConvDay2 {

// Whether the periods [begin1, end1] and [begin2, end2], bounds included, share at least one instant.
// A missing date or a period that ends before it begins is reported as error 16590, its four dates
// logged, and gives false.
bool hasCommonDaysBegin1(const QDateTime& begin1, const QDateTime& end1, const QDateTime& begin2,
                         const QDateTime& end2);

} // namespace BVConvDay2
