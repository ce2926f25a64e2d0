#pragma once

#include <QtGlobal>

// The money arithmetic of the product family: rounding of amounts, comparisons at a precision, and the
// apportionment routines that keep rounded items adding up to the rounded total.
//
// Rounding rule throughout: to the nearest integer, halves away from zero (0.5 gives 1, -0.5 gives -1),
// as the truncation of x plus 0.49999999999999994 carrying the sign of x. Cents are taken by a
// multiplication by 0.01, never a division by 100, so that results match the stored amounts bit for bit.
// Lists are caller-owned arrays of n items; masks are arrays of n bytes, non-zero meaning set.
namespace rounding {

qint64 integerMin(qint64 a, qint64 b);
qint64 integerMax(qint64 a, qint64 b);
// high when x > high, otherwise the larger of x and low.
qint64 integerClamp(qint64 x, qint64 low, qint64 high);
// 1 when a or b is 0; otherwise the greatest common divisor of their absolute values.
qint64 integerGCD(qint64 a, qint64 b);
// The smallest k with n / 3 + 1 <= k < n that is coprime with n; 1 when there is none.
qint64 coprimeStep(qint64 n);
// A not-a-number operand is ignored, as in the C library's fmin and fmax.
double doubleMin(double a, double b);
double doubleMax(double a, double b);

double roundCurrency(double x);
double roundToCents(double x);
double roundTo3Decimals(double x);
double roundTo4Decimals(double x);
// Cents first, then units: 2.499 gives 3.
double roundCurrencyToUnit(double x);
// A multiple of 0 follows the double arithmetic (not-a-number): callers avoid it.
double roundToMultiple(double x, double multiple);
double roundToDecimals(double x, qint64 decimals);
double floorToDecimals(double x, qint64 decimals);
// x / multiple rounded to an integer in decimal arithmetic, then times multiple; the doubles enter
// through their shortest round-trip text, so 0.285 is the decimal 0.285 and not its binary neighbour.
// Modes: 1 toward plus infinity, 2 toward minus infinity, 3 toward zero, any other value to the nearest,
// halves away from zero. A multiple below 1e-9 in size leaves x unchanged.
double decimalRoundToMultiple(qint64 mode, double x, double multiple);

bool equalUnits(double a, double b);
bool equalCents(double a, double b);
bool equal1Decimal(double a, double b);
bool equal3Decimals(double a, double b);
bool equal4Decimals(double a, double b);
bool equal5Decimals(double a, double b);
bool equal6Decimals(double a, double b);
bool equalAtDecimals(double a, double b, qint64 decimals);
bool zeroCents(double x);
bool nonZeroCents(double x);
bool zeroAtDecimals(double x, qint64 decimals);
// |a - b| <= 1e-14 times the larger magnitude.
bool nearlyEqual(double a, double b);

// Rounds every amount to cents into rounded, then hands out the cents that rounding lost (or gained)
// one per pass, each to the item whose rounding moved it furthest the other way (first index on ties),
// until the rounded items add up to the rounded total.
void roundListKeepingSum(const double* amounts, double* rounded, qint64 n);
// The same, with only the items whose mask byte is set taking the adjusting cents. An empty mask
// (no byte set) is set whole first: the caller's mask is changed.
void roundListKeepingSumMasked(const double* amounts, unsigned char* mask, double* rounded, qint64 n);
// Shares total in proportion to the weights (or, when they add up to 0 at cents, adds total / n to
// each weight), then rounds the shares keeping their sum.
void spreadAndRound(const double* weights, double* rounded, qint64 n, double total);
void spreadAndRoundMasked(const double* weights, unsigned char* mask, double* rounded, qint64 n, double total);

// Refusals of allocateWithMinimums; the output is then untouched.
enum AllocationRefusal : qint32
{
    kAllocationEmptyList = 1,      // n below 1
    kAllocationNoTotal = 2,        // total of 0 or less
    kAllocationNothingToShare = 3, // minimums and weights both add up to 0 or less
};
// Shares total in proportion to the weights, raising any item below its minimum to it and sharing
// what remains between the others. When the minimums reach the total (or there is no weight), the
// total is shared in proportion to the minimums. Answers 0, or one of the refusals above.
qint32 allocateWithMinimums(const double* minimums, const double* weights, double* allocated, qint64 n, double total);

// values[i] for the first i below n whose threshold is above x (at or above x when inclusive);
// values[n] when none is.
double stepLookup(qint64 n, const double* thresholds, const double* values, bool inclusive, double x);
// A graduation step of 1, 2 or 5 times a power of ten for about n steps from low to high; 1.0 when
// n is 0 or less, or the range is below a cent or not a finite number.
double niceAxisStep(qint64 n, double low, double high);

} // namespace rounding
