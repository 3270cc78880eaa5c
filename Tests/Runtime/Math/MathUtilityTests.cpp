/*
 * Checks scalar conversions at the inputs where they are easiest to get wrong: NaN, infinities,
 * the limits of int, ties and the joins between formula pieces. The first two tests run tables of
 * input and expected output and stream the input, so a failure names its row. The colour test
 * checks values one by one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Math/MathUtility.h"

// A plain cast to int is undefined for NaN and for values out of range, so the table fixes a
// result: NaN gives 0 and the rest clamp. Truncation is toward zero, so -2.9 gives -2.
TEST(MathUtility, TruncateToIntSaturatingHasADefinedResultEverywhere)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double in;
        int out;
    } cases[] = {
        {nan, 0}, {-nan, 0}, {inf, 2147483647}, {-inf, -2147483647 - 1}, {1e300, 2147483647}, {2147483647.0, 2147483647},
        {2147483647.9, 2147483647}, {2147483648.0, 2147483647}, {-2147483648.0, -2147483647 - 1},
        {-2147483648.9, -2147483647 - 1}, {-2147483649.0, -2147483647 - 1}, {2.9, 2}, {-2.9, -2}, {-0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncateToIntSaturating(c.in), c.out) << c.in;
}

// Zero counts as a power of two. A tie goes up: 6 lies midway between 4 and 8 and gives 8. The
// next power after 2^30 + 1 is 2^31, whose bits read as the lowest int.
TEST(MathUtility, PowersOfTwoWrapInThirtyTwoBits)
{
    const struct
    {
        int in, next, closest;
        bool power;
    } cases[] = {
        {0, 0, 0, true},         {1, 1, 1, true},    {2, 2, 2, true},     {3, 4, 4, false},   {5, 8, 4, false},
        {6, 8, 8, false},        {12, 16, 16, false}, {64, 64, 64, true}, {65, 128, 64, false}, {-3, 0, 0, false},
        {(1 << 30) + 1, -2147483647 - 1, 1 << 30, false}, {-2147483647 - 1, -2147483647 - 1, -2147483647 - 1, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(ClosestPowerOfTwo(c.in), c.closest) << c.in;
        EXPECT_EQ(IsPowerOfTwo(c.in), c.power) << c.in;
    }
}

// Through powf, so within one unit in the last place of the value evaluated apart; the linear
// pieces and the ends are exact.
TEST(MathUtility, ColourSpaceConversions)
{
    EXPECT_EQ(GammaToLinearSpace(1.0f), 1.0f);
    EXPECT_EQ(GammaToLinearSpace(0.04f), 0.04f / 12.92f);
    EXPECT_EQ(GammaToLinearSpace(0.04045f), 0.04045f / 12.92f);
    EXPECT_NEAR(GammaToLinearSpace(0.5f), 0.214041144f, 1.5e-8f);
    // Above 1 the plain power applies: 2^2.4 is about 5.278, where the offset form ((2 + 0.055) /
    // 1.055)^2.4 would give about 4.954.
    EXPECT_EQ(GammaToLinearSpace(2.0f), std::pow(2.0f, 2.4f));
    EXPECT_EQ(LinearToGammaSpace(0.0f), 0.0f);
    EXPECT_EQ(LinearToGammaSpace(-1.0f), 0.0f);
    EXPECT_EQ(LinearToGammaSpace(0.002f), 0.002f * 12.92f);
    EXPECT_NEAR(LinearToGammaSpace(0.5f), 0.735360622f, 6e-8f);
    EXPECT_NEAR(LinearToGammaSpace(1.0f), 1.0f, 6e-8f);
    EXPECT_NEAR(LinearToGammaSpace(2.0f), 1.33483374f, 1.2e-7f) << "above 1 the plain power, without the offset";
    EXPECT_TRUE(std::isnan(LinearToGammaSpace(std::nanf(""))));
    EXPECT_TRUE(std::isnan(GammaToLinearSpace(std::nanf(""))));
}
