/*
 * Checks the calculator's rounding library: half-away-from-zero rounding to units and cents,
 * decimal rounding by mode, equality at a scale, cent apportionment that keeps a rounded sum,
 * weighted spreading, allocation with minimums, step lookups and chart axis steps. Most cases are
 * tables fed to parameterized tests named after each row's name field, so a failure names its row.
 */
#include "base/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace rounding;

namespace {

// Unit rounding is checked through roundToMultiple with a multiple of 1, which is rnd(x) itself.
struct RoundCase
{
    const char* name;
    // x is rounded; units is the expected result of rounding to a multiple of 1; cents is the
    // expected currency rounding.
    double x;
    double units;
    double cents;
};

// JustBelowHalf is the largest double below 0.5, which added to 0.5 gives exactly 1, so its
// expected 0 rules out adding a half and flooring. The -0 entries equal 0 under ==, so the sign of
// a zero result is not checked. 0.005 is stored slightly above half a cent, hence 0.01.
const RoundCase kRoundings[] = {
    {"Half", 0.5, 1, 0.5},
    {"MinusHalf", -0.5, -1, -0.5},
    {"TwoAndAHalf", 2.5, 3, 2.5},
    {"JustBelowHalf", 0.49999999999999994, 0, 0.5},
    {"MinusJustBelowHalf", -0.49999999999999994, -0, -0.5},
    {"HalfCent", 0.005, 0, 0.01},
    {"MinusHalfCent", -0.005, -0, -0.01},
    {"ExactHalfCent", 1.125, 1, 1.13},
    // 1.015 is 1.01499999... in binary, and the rule rounds the binary value.
    {"BinaryBelowHalfCent", 1.015, 1, 1.01},
    {"Tiny", 1e-300, 0, 0},
    {"LargeAmount", 123456789.125, 123456789, 123456789.13},
};

class Rounding : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(Rounding, GoesToTheNearestWithHalvesAwayFromZero)
{
    // Currency results are compared within four units in the last place, since a literal like 1.13
    // need not be the product the function returns.
    EXPECT_EQ(roundToMultiple(GetParam().x, 1), GetParam().units);
    EXPECT_DOUBLE_EQ(roundCurrency(GetParam().x), GetParam().cents);
    // roundToCents must agree with roundCurrency on every row.
    EXPECT_EQ(roundToCents(GetParam().x), roundCurrency(GetParam().x));
}

INSTANTIATE_TEST_SUITE_P(Calculator, Rounding, ::testing::ValuesIn(kRoundings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundingFunctions, CentsAreTakenByAMultiplicationByAHundredth)
{
    // 1.13 * 100 rounds to 113; 113 * 0.01 and 113 / 100 are different doubles.
    EXPECT_EQ(roundCurrency(1.13), 113 * 0.01);
    EXPECT_NE(113 * 0.01, 113 / 100.0);
    // The same multiply-by-step form holds at three and four decimals: 1.0005 gives 1001
    // thousandths, -2.00005 gives -20001 ten-thousandths.
    EXPECT_EQ(roundTo3Decimals(1.0005), 1001 * 0.001);
    EXPECT_EQ(roundTo4Decimals(-2.00005), -20001 * 0.0001);
    // 2.675 is stored just below 2.675, yet the expected result is 268 hundredths.
    EXPECT_EQ(roundToDecimals(2.675, 2), 268 * (1 / 100.0));
    // A negative count of decimals rounds to powers of ten: -2 takes 1234.5 to hundreds.
    EXPECT_EQ(roundToDecimals(1234.5, -2), 1200);
    // floorToDecimals goes toward minus infinity: -1.231 falls to -1.24, and 1.239 to 1.23.
    EXPECT_EQ(floorToDecimals(-1.231, 2), -124 * (1 / 100.0));
    EXPECT_EQ(floorToDecimals(1.239, 2), 123 * (1 / 100.0));
    // 2.499 gives 3, as if rounded first to 2.50 and then half away from zero; -2.494 gives -2.49
    // and then -2.
    EXPECT_EQ(roundCurrencyToUnit(2.499), 3);
    EXPECT_EQ(roundCurrencyToUnit(-2.494), -2);
    // 7.3 is 14.6 halves, which rounds to 15, giving 7.5; -12 is -2.4 fives, which rounds to -2,
    // giving -10.
    EXPECT_EQ(roundToMultiple(7.3, 0.5), 7.5);
    EXPECT_EQ(roundToMultiple(-12, 5), -10);
    // A zero multiple yields NaN.
    EXPECT_TRUE(std::isnan(roundToMultiple(3, 0)));
}

TEST(RoundingFunctions, IntegersAndDoubles)
{
    EXPECT_EQ(integerMin(-3, 2), -3);
    EXPECT_EQ(integerMax(-3, 2), 2);
    EXPECT_EQ(integerClamp(12, 0, 10), 10);
    EXPECT_EQ(integerClamp(-3, 0, 10), 0);
    EXPECT_EQ(integerClamp(4, 0, 10), 4);
    // The result is positive for mixed signs, and 1 when either argument is 0.
    EXPECT_EQ(integerGCD(12, -18), 6);
    EXPECT_EQ(integerGCD(0, 7), 1);
    EXPECT_EQ(integerGCD(7, 0), 1);
    // The smallest qint64, whose negation overflows, still gives 2 with 6.
    EXPECT_EQ(integerGCD(std::numeric_limits<qint64>::min(), 6), 2);
    // Each expected step is coprime with its argument: 5 with 6, 7 with 10, 1 with 2 and with 1.
    EXPECT_EQ(coprimeStep(6), 5);
    EXPECT_EQ(coprimeStep(1), 1);
    EXPECT_EQ(coprimeStep(10), 7);
    EXPECT_EQ(coprimeStep(2), 1);
    EXPECT_EQ(doubleMin(1.5, -2), -2);
    // doubleMax skips a NaN argument and returns the number.
    EXPECT_EQ(doubleMax(1.5, NAN), 1.5);
}

struct ComparisonCase
{
    const char* name;
    double a;
    double b;
    // Each flag says whether a and b count as equal at that precision.
    bool units, cents, oneDecimal, threeDecimals, fourDecimals, fiveDecimals, sixDecimals;
};

const ComparisonCase kComparisons[] = {
    {"Equal", 1.25, 1.25, true, true, true, true, true, true, true},
    {"JustOverHalfCentApart", 1.0051, 1.0, true, false, true, false, false, false, false},
    {"JustUnderHalfCentApart", 1.0049, 1.0, true, true, true, false, false, false, false},
    {"TwoMillionthsApart", 2.000002, 2, true, true, true, true, true, true, false},
    {"HalfUnitApart", 3.5, 3, false, false, false, false, false, false, false},
};

class Comparison : public ::testing::TestWithParam<ComparisonCase>
{
};

// equalAtDecimals at 2, zeroCents, nonZeroCents and zeroAtDecimals at 2 are all checked against
// the cents flag, so they must agree with equalCents.
TEST_P(Comparison, IsEqualWhenTheScaledDifferenceRoundsToZero)
{
    const ComparisonCase& c = GetParam();
    EXPECT_EQ(equalUnits(c.a, c.b), c.units);
    EXPECT_EQ(equalCents(c.a, c.b), c.cents);
    EXPECT_EQ(equalAtDecimals(c.a, c.b, 2), c.cents);
    EXPECT_EQ(zeroCents(c.a - c.b), c.cents);
    EXPECT_EQ(nonZeroCents(c.a - c.b), !c.cents);
    EXPECT_EQ(zeroAtDecimals(c.a - c.b, 2), c.cents);
    EXPECT_EQ(equal1Decimal(c.a, c.b), c.oneDecimal);
    EXPECT_EQ(equal3Decimals(c.a, c.b), c.threeDecimals);
    EXPECT_EQ(equal4Decimals(c.a, c.b), c.fourDecimals);
    EXPECT_EQ(equal5Decimals(c.a, c.b), c.fiveDecimals);
    EXPECT_EQ(equal6Decimals(c.a, c.b), c.sixDecimals);
}

INSTANTIATE_TEST_SUITE_P(Calculator, Comparison, ::testing::ValuesIn(kComparisons),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundingFunctions, NearlyEqualIsRelative)
{
    // The tolerance is relative: 1e5 is tiny beside 1e20, while 2e-20 is twice 1e-20; zero equals
    // only zero, not even 1e-300.
    EXPECT_TRUE(nearlyEqual(0.1 + 0.2, 0.3));
    EXPECT_TRUE(nearlyEqual(1e20, 1e20 + 1e5));
    EXPECT_FALSE(nearlyEqual(1e-20, 2e-20));
    EXPECT_TRUE(nearlyEqual(0, 0));
    EXPECT_FALSE(nearlyEqual(0, 1e-300));
}

struct DecimalCase
{
    const char* name;
    qint64 mode;
    double x;
    double multiple;
    double expected;
};

// Modes as the rows use them: 0 nearest with halves away from zero, 1 toward plus infinity, 2
// toward minus infinity, 3 toward zero; the unknown 7 falls back to nearest. 12.325 is 246.5 steps
// of 0.05, which rounds to 247, giving 12.35. A multiple of 1e-10 or 0 leaves x as it is.
const DecimalCase kDecimalRoundings[] = {
    // 0.285 is 0.28499999... in binary: only decimal arithmetic sees the half.
    {"NearestDecimalHalf", 0, 0.285, 0.01, 0.29},
    {"NearestNegativeHalf", 0, -0.285, 0.01, -0.29},
    {"UnknownModeIsNearest", 7, 1.15, 0.1, 1.2},
    {"UpExactMultipleStays", 1, 0.3, 0.1, 0.3},
    {"Up", 1, 0.31, 0.1, 0.4},
    {"UpNegative", 1, -0.39, 0.1, -0.3},
    {"Down", 2, 0.39, 0.1, 0.3},
    {"DownNegative", 2, -0.31, 0.1, -0.4},
    {"TowardZero", 3, -0.39, 0.1, -0.3},
    {"ToFiveCents", 0, 12.325, 0.05, 12.35},
    {"ToHundreds", 0, 1250, 100, 1300},
    {"TinyMultipleLeavesX", 0, 0.123456, 1e-10, 0.123456},
    {"ZeroMultipleLeavesX", 1, 2.5, 0, 2.5},
};

class DecimalRounding : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(DecimalRounding, RoundsTheShortestTextOfTheDouble)
{
    // The comparison is exact, so the result must be the very double the expected literal gives.
    EXPECT_EQ(decimalRoundToMultiple(GetParam().mode, GetParam().x, GetParam().multiple), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Calculator, DecimalRounding, ::testing::ValuesIn(kDecimalRoundings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundingFunctions, DecimalRoundingOfNonFiniteValuesFollowsTheDoubles)
{
    // Infinity stays infinite and NaN stays NaN.
    EXPECT_TRUE(std::isinf(decimalRoundToMultiple(0, INFINITY, 0.01)));
    EXPECT_TRUE(std::isnan(decimalRoundToMultiple(0, NAN, 0.01)));
}

std::vector<double> roundKeepingSum(const std::vector<double>& amounts)
{
    // The output is filled with -1 first, so an item the function never writes fails the cent
    // comparison.
    std::vector<double> rounded(amounts.size(), -1);
    roundListKeepingSum(amounts.data(), rounded.data(), static_cast<qint64>(amounts.size()));
    return rounded;
}

double sum(const std::vector<double>& list)
{
    double total = 0;
    for (const double item : list)
        total += item;
    return total;
}

// Items need only agree to the cent; a size mismatch stops the test before indexing.
void expectCents(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(equalCents(actual[i], expected[i])) << "item " << i << ": " << actual[i];
}

TEST(Apportionment, TheMissingCentGoesToTheItemThatLostMost)
{
    // The amounts add up to 1.00, but the items round to 0.99; 0.334 lost 0.004, more than 0.003
    // for the others, so it takes the cent.
    expectCents(roundKeepingSum({0.333, 0.333, 0.334}), {0.33, 0.33, 0.34});
}

TEST(Apportionment, AnExtraCentIsTakenFromTheItemThatGainedMost)
{
    // Items round to 0.67 + 0.67 + 0.67 = 2.01 against a total of 2.00; the second gained most.
    expectCents(roundKeepingSum({0.666, 0.665, 0.669}), {0.67, 0.66, 0.67});
}

TEST(Apportionment, SuccessiveCentsGoToDifferentItems)
{
    // 0.004 lost six times: three cents to hand out, first indexes first on ties.
    expectCents(roundKeepingSum({0.004, 0.004, 0.004, 0.004, 0.004, 0.004, 0.006}),
                {0.01, 0.01, 0.00, 0.00, 0.00, 0.00, 0.01});
}

TEST(Apportionment, AnEmptyListChangesNothing)
{
    // A zero count returns without reading either pointer, so null arrays are accepted.
    double untouched = 42;
    roundListKeepingSum(nullptr, &untouched, 0);
    spreadAndRound(nullptr, &untouched, 0, 100);
    EXPECT_EQ(untouched, 42);
}

TEST(Apportionment, AmountsBeyondCentPrecisionStopInsteadOfSpinning)
{
    // Near 4e13 a cent no longer moves the rounded sum: the rounded total stays 3.125 cents away.
    const std::vector<double> amounts = {27537813255362.715, 7984389405775.058, 3245913119424.9478, 832341378038.9955};
    const std::vector<double> rounded = roundKeepingSum(amounts);
    // Each item must still land within five cents of its amount.
    for (size_t i = 0; i < amounts.size(); ++i)
        EXPECT_LT(std::abs(rounded[i] - amounts[i]), 0.05) << "item " << i;

    // An infinite amount stays infinite instead of being rounded.
    const std::vector<double> infinite = roundKeepingSum({INFINITY, 0.004});
    EXPECT_TRUE(std::isinf(infinite[0]));
}

TEST(Apportionment, RoundedItemsAddUpToTheRoundedTotal)
{
    // A fixed seed makes the 500 runs repeat exactly: lists of 1 to 40 amounts with three
    // decimals, between -500 and 2000.
    std::mt19937 generator(20261212);
    std::uniform_real_distribution<double> amount(-500, 2000);
    std::uniform_int_distribution<int> length(1, 40);
    for (int run = 0; run < 500; ++run) {
        std::vector<double> amounts(length(generator));
        for (double& item : amounts)
            item = std::round(amount(generator) * 1000) / 1000;
        const std::vector<double> rounded = roundKeepingSum(amounts);
        // The rounded items must add up, to the cent, to the rounded total.
        ASSERT_TRUE(equalCents(sum(rounded), roundCurrency(sum(amounts)))) << "run " << run;
        for (size_t i = 0; i < amounts.size(); ++i)
            ASSERT_LT(std::abs(rounded[i] - amounts[i]), 0.0151) << "run " << run << " item " << i;
    }
}

struct MaskCase
{
    const char* name;
    std::vector<double> amounts;
    std::vector<unsigned char> mask;
    std::vector<double> rounded;
    // mask marks the items allowed to take or give cents; maskAfter is the mask as the function
    // leaves it, since it may write to it.
    std::vector<unsigned char> maskAfter;
};

// In the first row, 0.334 lost most but is unmasked, so masked item 1 takes the cent.
const MaskCase kMasks[] = {
    {"OnlyMaskedItemsTakeTheCent", {0.334, 0.333, 0.333}, {0, 1, 1}, {0.33, 0.34, 0.33}, {0, 1, 1}},
    {"AnEmptyMaskIsSetWholeFirst", {0.333, 0.333, 0.334}, {0, 0, 0}, {0.33, 0.33, 0.34}, {1, 1, 1}},
    // No masked item lost anything: the cent goes to the index chosen before, 0 at first.
    {"WithoutAMaskedLossTheFirstIndexTakesIt",
     {0.334, 0.334, 0.332, 0.3},
     {0, 0, 0, 1},
     {0.34, 0.33, 0.33, 0.30},
     {0, 0, 0, 1}},
};

class MaskedApportionment : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(MaskedApportionment, HandsTheCentsToMaskedItems)
{
    // The mask is copied because the function may change it.
    std::vector<unsigned char> mask = GetParam().mask;
    std::vector<double> rounded(GetParam().amounts.size());
    roundListKeepingSumMasked(GetParam().amounts.data(), mask.data(), rounded.data(),
                              static_cast<qint64>(rounded.size()));
    expectCents(rounded, GetParam().rounded);
    EXPECT_EQ(mask, GetParam().maskAfter);
}

INSTANTIATE_TEST_SUITE_P(Calculator, MaskedApportionment, ::testing::ValuesIn(kMasks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Apportionment, SpreadingSharesInProportionToTheWeights)
{
    const double equal[] = {1, 1, 1};
    double rounded[3];
    // 100 over three equal weights gives 33.33 each, 99.99 in all; the missing cent goes to the
    // first item.
    spreadAndRound(equal, rounded, 3, 100);
    expectCents({rounded, rounded + 3}, {33.34, 33.33, 33.33});

    const double weighted[] = {1, 2, 3, 4};
    double shares[4];
    // Shares of 99.99 are 9.999, 19.998, 29.997 and 39.996, rounding to 100.00 in all; the fourth
    // gained most, 0.004, so it gives back the extra cent.
    spreadAndRound(weighted, shares, 4, 99.99);
    expectCents({shares, shares + 4}, {10.00, 20.00, 30.00, 39.99});
    EXPECT_TRUE(equalCents(sum({shares, shares + 4}), 99.99));

    // Weights adding up to zero: the total is shared equally on top of them.
    const double balanced[] = {1, -1};
    double added[2];
    spreadAndRound(balanced, added, 2, 10);
    expectCents({added, added + 2}, {6, 4});

    const double masked[] = {1, 1, 1};
    unsigned char mask[] = {0, 0, 1};
    double maskedShares[3];
    // Only the masked third item may take the missing cent.
    spreadAndRoundMasked(masked, mask, maskedShares, 3, 100);
    expectCents({maskedShares, maskedShares + 3}, {33.33, 33.33, 33.34});
}

TEST(Apportionment, AllocationRaisesItemsToTheirMinimums)
{
    const double minimums[] = {50, 0, 0};
    const double weights[] = {1, 1, 1};
    double allocated[3];
    // The first item keeps its minimum of 50, and the remaining 40 is shared equally.
    ASSERT_EQ(allocateWithMinimums(minimums, weights, allocated, 3, 90), 0);
    expectCents({allocated, allocated + 3}, {50, 20, 20});

    // A second pass raises an item that the first one did not.
    const double rising[] = {50, 15, 0};
    // A minimum of 15 is below the 20 share, so nothing changes.
    ASSERT_EQ(allocateWithMinimums(rising, weights, allocated, 3, 90), 0);
    expectCents({allocated, allocated + 3}, {50, 20, 20});
    const double second[] = {50, 22, 0};
    // 22 exceeds the 20 share, so that item is raised to 22 and the last gets the remaining 18.
    ASSERT_EQ(allocateWithMinimums(second, weights, allocated, 3, 90), 0);
    expectCents({allocated, allocated + 3}, {50, 22, 18});

    // Minimums reaching the total share it in their proportion.
    const double large[] = {60, 40, 100};
    // The minimums add up to 200, twice the total, so each is halved.
    ASSERT_EQ(allocateWithMinimums(large, weights, allocated, 3, 100), 0);
    expectCents({allocated, allocated + 3}, {30, 20, 50});
}

TEST(Apportionment, AllocationRefusalsLeaveTheOutputUntouched)
{
    const double minimums[] = {0, -1};
    const double weights[] = {0, 0};
    double allocated[] = {7, 7};
    // An empty list, a zero or negative total, and weights with nothing to share each return their
    // own code; the 7s checked below show nothing was written.
    EXPECT_EQ(allocateWithMinimums(minimums, weights, allocated, 0, 10), kAllocationEmptyList);
    EXPECT_EQ(allocateWithMinimums(minimums, weights, allocated, 2, 0), kAllocationNoTotal);
    EXPECT_EQ(allocateWithMinimums(minimums, weights, allocated, 2, -5), kAllocationNoTotal);
    EXPECT_EQ(allocateWithMinimums(minimums, weights, allocated, 2, 10), kAllocationNothingToShare);
    EXPECT_EQ(allocated[0], 7);
    EXPECT_EQ(allocated[1], 7);
}

TEST(Lookups, StepLookupTakesTheFirstThresholdAboveX)
{
    // Three thresholds select among four values: below the first gives values[0], beyond the last
    // gives values[3].
    const double thresholds[] = {3000, 6000, 20000};
    const double values[] = {0.636, 0.357, 0.427, 0.370};
    EXPECT_EQ(stepLookup(3, thresholds, values, false, 2999), 0.636);
    // With false, an x equal to a threshold moves on to the next value; with true it stays on the
    // value below that threshold. A count of 0 gives values[0].
    EXPECT_EQ(stepLookup(3, thresholds, values, false, 3000), 0.357);
    EXPECT_EQ(stepLookup(3, thresholds, values, true, 3000), 0.636);
    EXPECT_EQ(stepLookup(3, thresholds, values, true, 20000), 0.427);
    EXPECT_EQ(stepLookup(3, thresholds, values, false, 20000), 0.370);
    EXPECT_EQ(stepLookup(0, thresholds, values, false, 1), 0.636);
}

struct AxisCase
{
    const char* name;
    // n is the number of steps across the range from low to high.
    qint64 n;
    double low, high;
    double step;
};

// 73 over 10 steps is 7.3 per step, raised to 10; 2.7 gives 5, 1.5 gives 2, and 2000 over 4 gives
// 500. A descending range gives the same step. No steps, a range below a cent, or an infinite
// range all give 1.
const AxisCase kAxes[] = {
    {"SevenPointThreeGivesTen", 10, 0, 73, 10},
    {"TwoPointSevenGivesFive", 10, 0, 27, 5},
    {"TwoGivesTwo", 10, 0, 20, 2},
    {"OnePointFiveGivesTwo", 10, 0, 15, 2},
    {"FiveHundredGivesFiveHundred", 4, 0, 2000, 500},
    {"DescendingRange", 10, 73, 0, 10},
    {"BelowOneTruncatesTheLogarithmTowardZero", 10, 0, 2.7, 1},
    {"NoStepsGivesOne", 0, 0, 100, 1},
    {"RangeBelowACentGivesOne", 10, 0, 0.01, 1},
    {"InfiniteRangeGivesOne", 10, 0, INFINITY, 1},
};

class AxisStep : public ::testing::TestWithParam<AxisCase>
{
};

TEST_P(AxisStep, IsOneTwoOrFiveTimesAPowerOfTen)
{
    // Compared within four units in the last place, since powers of ten below 1 are not exact
    // doubles.
    EXPECT_DOUBLE_EQ(niceAxisStep(GetParam().n, GetParam().low, GetParam().high), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Calculator, AxisStep, ::testing::ValuesIn(kAxes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
