#include "base/Rounding.h"

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace rounding {

namespace {

// The largest double below one half: adding it rounds halves away from zero without pushing
// 0.49999999999999994 itself up to 1.
constexpr double kJustBelowHalf = 0.49999999999999994;

double rnd(double x)
{
    return std::trunc(x + std::copysign(kJustBelowHalf, x));
}

double rnd2(double x)
{
    return rnd(x * 100) * 0.01;
}

bool roundsToZero(double x)
{
    return rnd(x) == 0;
}

double powerOfTen(qint64 exponent)
{
    return std::pow(10.0, static_cast<double>(exponent));
}

// The cents between the rounded items and the rounded total go one per pass to the candidate that
// rounding moved furthest the other way; a null mask makes every item a candidate.
void roundKeepingSum(const double* amounts, const unsigned char* mask, double* rounded, qint64 n)
{
    double sum = 0;
    double roundedSum = 0;
    for (qint64 i = 0; i < n; ++i) {
        rounded[i] = rnd2(amounts[i]);
        sum += amounts[i];
        roundedSum += rounded[i];
    }
    const double total = rnd2(sum);
    double current = rnd2(roundedSum);
    double centsLeft = std::abs(rnd((total - current) * 100));
    if (!std::isfinite(centsLeft))
        return;
    const double direction = total > current ? 1 : -1;
    qint64 chosen = 0;
    while (centsLeft != 0) {
        double largestLoss = 0;
        for (qint64 i = 0; i < n; ++i) {
            const double loss = (amounts[i] - rounded[i]) * direction;
            if ((mask == nullptr || mask[i] != 0) && loss > largestLoss) {
                largestLoss = loss;
                chosen = i;
            }
        }
        rounded[chosen] += 0.01 * direction;
        current = rnd2(current + 0.01 * direction);
        // Beyond about 1e13 a cent no longer moves a double: stop instead of spinning for ever.
        const double left = std::abs(rnd((total - current) * 100));
        if (!(left < centsLeft))
            return;
        centsLeft = left;
    }
}

void setEmptyMask(unsigned char* mask, qint64 n)
{
    for (qint64 i = 0; i < n; ++i) {
        if (mask[i] != 0)
            return;
    }
    for (qint64 i = 0; i < n; ++i)
        mask[i] = 1;
}

std::vector<double> shares(const double* weights, qint64 n, double total)
{
    double weightSum = 0;
    for (qint64 i = 0; i < n; ++i)
        weightSum += weights[i];
    std::vector<double> list(static_cast<size_t>(n));
    for (qint64 i = 0; i < n; ++i)
        list[i] = nonZeroCents(weightSum) ? weights[i] * (total / weightSum) : weights[i] + total / n;
    return list;
}

using Decimal = boost::multiprecision::cpp_dec_float_50;

Decimal decimalOf(double x)
{
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, x);
    return Decimal(std::string(digits, written.ptr));
}

double doubleOf(const Decimal& x)
{
    return std::strtod(x.str(0, std::ios_base::scientific).c_str(), nullptr);
}

Decimal roundedWithMode(qint64 mode, const Decimal& x)
{
    switch (mode) {
    case 1:
        return boost::multiprecision::ceil(x);
    case 2:
        return boost::multiprecision::floor(x);
    case 3:
        return boost::multiprecision::trunc(x);
    default:
        return boost::multiprecision::round(x);
    }
}

} // namespace

qint64 integerMin(qint64 a, qint64 b)
{
    return a < b ? a : b;
}

qint64 integerMax(qint64 a, qint64 b)
{
    return a > b ? a : b;
}

qint64 integerClamp(qint64 x, qint64 low, qint64 high)
{
    return x > high ? high : integerMax(x, low);
}

qint64 integerGCD(qint64 a, qint64 b)
{
    if (a == 0 || b == 0)
        return 1;
    // Unsigned, so that the magnitude of the smallest qint64 is representable.
    quint64 x = a < 0 ? 0 - static_cast<quint64>(a) : static_cast<quint64>(a);
    quint64 y = b < 0 ? 0 - static_cast<quint64>(b) : static_cast<quint64>(b);
    while (y != 0) {
        const quint64 remainder = x % y;
        x = y;
        y = remainder;
    }
    return static_cast<qint64>(x);
}

qint64 coprimeStep(qint64 n)
{
    for (qint64 k = n / 3 + 1; k < n; ++k) {
        if (integerGCD(n, k) == 1)
            return k;
    }
    return 1;
}

double doubleMin(double a, double b)
{
    return std::fmin(a, b);
}

double doubleMax(double a, double b)
{
    return std::fmax(a, b);
}

double roundCurrency(double x)
{
    return rnd2(x);
}

double roundToCents(double x)
{
    return rnd2(x);
}

double roundTo3Decimals(double x)
{
    return rnd(x * 1000) * 0.001;
}

double roundTo4Decimals(double x)
{
    return rnd(x * 10000) * 0.0001;
}

double roundCurrencyToUnit(double x)
{
    return rnd(rnd2(x));
}

double roundToMultiple(double x, double multiple)
{
    return rnd(x / multiple) * multiple;
}

double roundToDecimals(double x, qint64 decimals)
{
    const double power = powerOfTen(decimals);
    return rnd(x * power) * (1 / power);
}

double floorToDecimals(double x, qint64 decimals)
{
    const double power = powerOfTen(decimals);
    return std::floor(x * power) * (1 / power);
}

double decimalRoundToMultiple(qint64 mode, double x, double multiple)
{
    if (std::abs(multiple) < 1e-9)
        return x;
    // Decimals have no infinity nor not-a-number: those follow the double arithmetic.
    if (!std::isfinite(x) || !std::isfinite(multiple))
        return x / multiple * multiple;
    const Decimal step = decimalOf(multiple);
    return doubleOf(roundedWithMode(mode, decimalOf(x) / step) * step);
}

bool equalUnits(double a, double b)
{
    return roundsToZero(a - b);
}

bool equalCents(double a, double b)
{
    return roundsToZero((a - b) * 100);
}

bool equal1Decimal(double a, double b)
{
    return roundsToZero((a - b) * 10);
}

bool equal3Decimals(double a, double b)
{
    return roundsToZero((a - b) * 1000);
}

bool equal4Decimals(double a, double b)
{
    return roundsToZero((a - b) * 10000);
}

bool equal5Decimals(double a, double b)
{
    return roundsToZero((a - b) * 100000);
}

bool equal6Decimals(double a, double b)
{
    return roundsToZero((a - b) * 1000000);
}

bool equalAtDecimals(double a, double b, qint64 decimals)
{
    return roundsToZero((a - b) * powerOfTen(decimals));
}

bool zeroCents(double x)
{
    return roundsToZero(x * 100);
}

bool nonZeroCents(double x)
{
    return !zeroCents(x);
}

bool zeroAtDecimals(double x, qint64 decimals)
{
    return roundsToZero(powerOfTen(decimals) * x);
}

bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) <= 1e-14 * std::fmax(std::abs(a), std::abs(b));
}

void roundListKeepingSum(const double* amounts, double* rounded, qint64 n)
{
    roundKeepingSum(amounts, nullptr, rounded, n);
}

void roundListKeepingSumMasked(const double* amounts, unsigned char* mask, double* rounded, qint64 n)
{
    setEmptyMask(mask, n);
    roundKeepingSum(amounts, mask, rounded, n);
}

void spreadAndRound(const double* weights, double* rounded, qint64 n, double total)
{
    if (n <= 0)
        return;
    roundListKeepingSum(shares(weights, n, total).data(), rounded, n);
}

void spreadAndRoundMasked(const double* weights, unsigned char* mask, double* rounded, qint64 n, double total)
{
    if (n <= 0)
        return;
    roundListKeepingSumMasked(shares(weights, n, total).data(), mask, rounded, n);
}

qint32 allocateWithMinimums(const double* minimums, const double* weights, double* allocated, qint64 n, double total)
{
    if (n < 1)
        return kAllocationEmptyList;
    if (total <= 0)
        return kAllocationNoTotal;
    double minimumSum = 0;
    double weightSum = 0;
    for (qint64 i = 0; i < n; ++i) {
        minimumSum += minimums[i];
        weightSum += weights[i];
    }
    if (minimumSum <= 0 && weightSum <= 0)
        return kAllocationNothingToShare;
    if (minimumSum >= total || weightSum <= 0) {
        for (qint64 i = 0; i < n; ++i)
            allocated[i] = minimums[i] * (total / minimumSum);
        return 0;
    }
    std::vector<bool> active(static_cast<size_t>(n), true);
    double remaining = total;
    bool heldAnItem = true;
    while (heldAnItem) {
        heldAnItem = false;
        const double perWeight = remaining / weightSum;
        for (qint64 i = 0; i < n; ++i) {
            if (!active[i])
                continue;
            allocated[i] = weights[i] * perWeight;
            if (minimums[i] > allocated[i]) {
                allocated[i] = minimums[i];
                remaining -= minimums[i];
                weightSum -= weights[i];
                active[i] = false;
                heldAnItem = true;
            }
        }
    }
    return 0;
}

double stepLookup(qint64 n, const double* thresholds, const double* values, bool inclusive, double x)
{
    for (qint64 i = 0; i < n; ++i) {
        if (inclusive ? thresholds[i] >= x : thresholds[i] > x)
            return values[i];
    }
    return values[integerMax(n, 0)];
}

double niceAxisStep(qint64 n, double low, double high)
{
    if (n <= 0)
        return 1.0;
    const double step = std::abs(high - low) / static_cast<double>(n);
    if (!std::isfinite(step) || zeroCents(step))
        return 1.0;
    const double exponent = std::trunc(std::log10(step));
    const double power = std::pow(10.0, exponent);
    const auto mantissa = static_cast<qint64>(std::ceil(step / power));
    if (mantissa <= 2 || mantissa == 5)
        return static_cast<double>(mantissa) * power;
    if (mantissa <= 4)
        return 5 * power;
    return std::pow(10.0, exponent + 1);
}

} // namespace rounding
