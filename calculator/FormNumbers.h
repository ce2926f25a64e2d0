#pragma once

#include <QString>
#include <QtGlobal>

class BVNbFormatter;

// The whole number a numeric field of the form holds: what the formatter reads, its fraction dropped.
// A text the formatter refuses counts as 0; a number beyond the 64-bit range reads as the largest.
qint64 formInteger(const BVNbFormatter& formatter, const QString& text);
