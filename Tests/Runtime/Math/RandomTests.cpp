/*
 * Checks the xorshift generator and the values built on it, from seeding and single steps up to
 * ranges, points and rotations. Expected values come from a second copy of the state that is
 * advanced in parallel, with the formulas written out again in the test. Most comparisons are on
 * float bits or the raw state, so a change in the order of draws, their number or the rounding
 * shows up. Code that replays a sequence from a seed depends on exactly these properties.
 */
#include "Runtime/Math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

namespace
{
// Comparing bits is stricter than comparing floats, since 0 and -0 differ here. The copy through
// memcpy reads the representation without breaking the aliasing rules.
uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof(b));
    return b;
}
}

// The seeding rule's closed forms: z = s x 88293849 + 1812433254, w = s x 1790253981 + 1900727103.
TEST(Random, SeedingFollowsTheClosedForms)
{
    // The seeds include 0 and the values around the sign bit and the top of the range, where the
    // products wrap modulo 2^32. Seed 0 still gives y = 1, so the state is not all zeros.
    for (uint32_t s : {0u, 1u, 42u, 0x80000000u, 0xFFFFFFFFu})
    {
        const XorshiftState state = SeededXorshiftState(s);
        EXPECT_EQ(state.x, s);
        EXPECT_EQ(state.y, s * 1812433253u + 1u);
        // Each word is the previous one times 1812433253 plus 1. Substituting y into that rule
        // gives the added term 1812433253 + 1 seen here.
        EXPECT_EQ(state.z, s * 88293849u + 1812433254u);
        EXPECT_EQ(state.w, s * 1790253981u + 1900727103u);
    }
}

TEST(Random, StepShiftsTheWordsAndReturnsTheNewW)
{
    // By hand: t = 1 ^ 2048 = 2049 and t >> 8 = 8, while 4 >> 19 is 0, so the new w is 4 ^ 2049 ^
    // 8 = 2061.
    XorshiftState state{1u, 2u, 3u, 4u};
    const uint32_t t = 1u ^ (1u << 11);
    const uint32_t w = 4u ^ (4u >> 19) ^ t ^ (t >> 8);
    EXPECT_EQ(XorshiftNext(state), w);
    EXPECT_EQ(state.x, 2u);
    EXPECT_EQ(state.y, 3u);
    EXPECT_EQ(state.z, 4u);
    EXPECT_EQ(state.w, w);
}

TEST(Random, UnitFloatCoversZeroToOneInclusive)
{
    // The bits are compared so that the lowest draw must give +0 and not -0.
    EXPECT_EQ(Bits(XorshiftUnitFloat(0u)), 0u);
    EXPECT_EQ(XorshiftUnitFloat(0x7FFFFFu), 1.0f);
    EXPECT_EQ(XorshiftUnitFloat(0xFF7FFFFFu), 1.0f) << "only the low 23 bits count";
    EXPECT_EQ(XorshiftUnitFloat(0x7FFFFEu), float(0x7FFFFE) * 1.19209304e-07f);
    EXPECT_LT(XorshiftUnitFloat(0x7FFFFEu), 1.0f);
    // The factor is one unit in the last place above 2^-23. With 2^-23 itself the largest draw,
    // 8388607, would give just under 1 instead of 1.
    EXPECT_EQ(Bits(1.19209304e-07f), 0x34000001u);
}

// t x min + (1 - t) x max in single precision: t = 1 gives min, t = 0 gives max.
TEST(Random, FloatRangeIsTheGeneratorsLerp)
{
    // The copy is stepped by hand and predicts the draw that RandomRange takes from the other
    // state, so the two must consume one step each per round.
    XorshiftState state = SeededXorshiftState(42);
    XorshiftState copy = state;
    for (int i = 0; i < 50; ++i)
    {
        const float t = XorshiftUnitFloat(XorshiftNext(copy));
        // The draw weights min, not max: t = 0.25 gives 0.25 x -3 + 0.75 x 5 = 3. Swapping the
        // weights would mirror every sequence.
        const float expected = t * -3.0f + (1.0f - t) * 5.0f;
        EXPECT_EQ(Bits(RandomRange(state, -3.0f, 5.0f)), Bits(expected)) << i;
    }
}

TEST(Random, IntegerRangeTable)
{
    struct Case
    {
        // The offset is draw % |max - min|, counted from min towards max, so max is not reached.
        // 123 % 10 = 3 gives 3 from 0 up and 7 from 10 down; 17 % 10 = 7 gives -5 + 7 = 2.
        int min, max;
        uint32_t draw;
        int expected;
    } cases[] = {
        {0, 10, 123u, 3},
        {10, 0, 123u, 7},
        {-5, 5, 17u, 2},
        {INT32_MIN, INT32_MAX, 0xFFFFFFFEu, INT32_MAX - 1},  // difference 4294967295 taken unsigned
        {INT32_MIN, INT32_MAX, 0xFFFFFFFFu, INT32_MIN},
        {INT32_MAX, INT32_MIN, 5u, INT32_MAX - 5},
    };
    for (const Case& c : cases)
    {
        // A state whose next draw is c.draw: the step's result is w ^ (w >> 19) ^ t ^ (t >> 8) with
        // x = 0 (so t = 0) and w chosen to give the draw.
        uint32_t w = c.draw;
        // Shifting by 19 twice moves every bit out of a 32-bit word, so the value no longer
        // changes after the second round.
        for (int i = 0; i < 2; ++i)
            w = c.draw ^ (w >> 19);  // the inverse of w ^ (w >> 19) settles in two rounds
        XorshiftState state{0u, 0u, 0u, w};
        XorshiftState check = state;
        // Confirms the constructed state first, so that a failure below points to the range and
        // not to the setup.
        ASSERT_EQ(XorshiftNext(check), c.draw);
        EXPECT_EQ(RandomRange(state, c.min, c.max), c.expected) << c.min << " " << c.max << " " << c.draw;
    }
    XorshiftState state = SeededXorshiftState(9);
    const XorshiftState before = state;
    EXPECT_EQ(RandomRange(state, 5, 5), 5);
    EXPECT_EQ(std::memcmp(&state, &before, sizeof(state)), 0) << "an empty range draws nothing";
}

// The shapes against their formulas from the same draws (libm's sinf, cosf, powf on both sides).
TEST(Random, ShapesFollowTheirDraws)
{
    // From here on state and copy must take the same draws in the same order. The shapes follow
    // one another without reseeding, so an extra draw in one disturbs all those after it.
    XorshiftState state = SeededXorshiftState(7), copy = state;
    auto unit = [&copy]() { return XorshiftUnitFloat(XorshiftNext(copy)); };
    auto lerp = [](float t, float min, float max) { return t * min + (1.0f - t) * max; };

    const Vector3f on = RandomPointOnUnitSphere(state);
    // The initialisers run from left to right, so z takes the first draw and the angle the second.
    float z = lerp(unit(), -1.0f, 1.0f), angle = lerp(unit(), 0.0f, 6.2831855f), s = std::sqrt(1.0f - z * z);
    EXPECT_EQ(Bits(on.x), Bits(s * std::cos(angle)));
    EXPECT_EQ(Bits(on.y), Bits(s * std::sin(angle)));
    EXPECT_EQ(Bits(on.z), Bits(z));

    const Vector3f in = RandomPointInsideUnitSphere(state);
    z = lerp(unit(), -1.0f, 1.0f);
    angle = lerp(unit(), 0.0f, 6.2831855f);
    s = std::sqrt(1.0f - z * z);
    // The cube root spreads the points evenly through the volume, as the volume within a radius
    // grows with its cube. The circle below uses a square root for the same reason with area.
    const float radius = std::pow(unit(), 0.33333334f);
    EXPECT_EQ(Bits(in.x), Bits(s * std::cos(angle) * radius));
    EXPECT_EQ(Bits(in.z), Bits(z * radius));

    const Vector2f circle = RandomPointInsideUnitCircle(state);
    angle = lerp(unit(), 0.0f, 6.2831855f);
    const float r = std::sqrt(lerp(unit(), 0.0f, 1.0f));
    EXPECT_EQ(Bits(circle.x), Bits(r * std::cos(angle)));
    EXPECT_EQ(Bits(circle.y), Bits(r * std::sin(angle)));

    const Quaternionf uniform = RandomRotationUniform(state);
    const float u = lerp(unit(), 0.0f, 1.0f), a = lerp(unit(), 0.0f, 6.2831855f), b = lerp(unit(), 0.0f, 6.2831855f);
    Quaternionf expected(std::sqrt(1.0f - u) * std::sin(a), std::sqrt(1.0f - u) * std::cos(a), std::sqrt(u) * std::sin(b), std::sqrt(u) * std::cos(b));
    // Both signs are the same rotation, and the one with w at or above zero is returned.
    if (expected.w < 0.0f)
        expected = Quaternionf(-expected.x, -expected.y, -expected.z, -expected.w);
    EXPECT_EQ(Bits(uniform.x), Bits(expected.x));
    EXPECT_EQ(Bits(uniform.w), Bits(expected.w));
    // Ten draws were taken in total: 2, 3, 2 and 3 for the four shapes.
    EXPECT_EQ(std::memcmp(&state, &copy, sizeof(state)), 0) << "one step per draw";
}

TEST(Random, RotationIsNormalisedWithNonNegativeW)
{
    XorshiftState state = SeededXorshiftState(3);
    for (int i = 0; i < 1000; ++i)
    {
        const Quaternionf q = RandomRotation(state);
        EXPECT_GE(q.w, 0.0f);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
    // All-zero words draw 0 four times: t = 0 gives (1, 1, 1, 1), normalised.
    XorshiftState zero{0u, 0u, 0u, 0u};
    // An all-zero state is a fixed point of the step, so every draw is 0 here. The vector (1, 1,
    // 1, 1) has length 2, hence 0.5 for each component.
    const Quaternionf q = RandomRotation(zero);
    EXPECT_EQ(q.x, 0.5f);
    EXPECT_EQ(q.w, 0.5f);
}
