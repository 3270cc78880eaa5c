/*
 * Pins down the helpers under the particle modules with exact expected values: the xorshift
 * generator and its streams, the seed counter, the mapping to the unit range, the module space
 * matrix and the loops over whole arrays. The loop tests run a plain scalar version beside the
 * tested call and compare raw bytes, so a change in rounding or in the sign of a zero fails. The
 * seed counter is shared state, so its test resets it both before and after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"

namespace
{
TEST(ParticleRandomTest, GeneratorMatchesItsVectors)
{
    // The expected words form a chain from the seed, where the next word is the previous one times
    // 0x6C078965 plus 1, modulo 2^32: 0, 1, 0x6C078966, 0x714ACB3F.
    XorshiftState state = SeededXorshiftState(0);
    EXPECT_EQ(0u, state.x);
    EXPECT_EQ(1u, state.y);
    EXPECT_EQ(0x6C078966u, state.z);
    EXPECT_EQ(0x714ACB3Fu, state.w);
    EXPECT_EQ(0x714ACB3Fu ^ (0x714ACB3Fu >> 19), XorshiftNext(state)) << "t = 0 for x = 0";
    // The float comes from the low 23 bits: with all of them set it is exactly 1, and the upper
    // nine bits alone give 0. The byte ignores the lowest 15 bits, so 0x7FFF gives 0.
    EXPECT_EQ(1.0f, XorshiftUnitFloat(0x7FFFFFu));
    EXPECT_EQ(0.0f, XorshiftUnitFloat(0xFF800000u));
    EXPECT_EQ(255u, XorshiftByte(0x7FFFFFu));
    EXPECT_EQ(0u, XorshiftByte(0x7FFFu));
}

TEST(ParticleRandomTest, StreamsDependOnTheSeedAndTheModuleOnly)
{
    EXPECT_EQ(ParticleStreamValue(1234u, kParticleStreamVelocity), ParticleStreamValue(1234u, kParticleStreamVelocity));
    EXPECT_NE(ParticleStreamValue(1234u, kParticleStreamVelocity), ParticleStreamValue(1234u, kParticleStreamForce));
    XorshiftState stream = ParticleStream(7u, kParticleStreamStartSpeed);
    XorshiftState seeded = SeededXorshiftState(7u + 0x96AA4DE3u);
    EXPECT_EQ(XorshiftNext(seeded), XorshiftNext(stream));
}

TEST(ParticleRandomTest, SeedCounterStartsAt4920)
{
    ResetParticleSeedCounter();
    EXPECT_EQ(4920u, NextParticleSeed());
    EXPECT_EQ(4921u, NextParticleSeed());
    ResetParticleSeedCounter();
}

TEST(ParticleRandomTest, RangeToUnitAndModuleSpace)
{
    float scale, offset;
    // The mapping is value times scale plus offset: 1 / (4 - 2) = 0.5 and -2 x 0.5 = -1, so 2 maps
    // to 0 and 4 maps to 1.
    RangeToUnit(2.0f, 4.0f, scale, offset);
    EXPECT_EQ(0.5f, scale);
    EXPECT_EQ(-1.0f, offset);

    Matrix4x4f localToWorld = Matrix4x4f::identity();
    localToWorld.m_Data[12] = 5.0f;
    // With the columns stored one after another this is a quarter turn about z that takes +x to
    // +y. The translation at index 12 must not show in the results below, which are directions.
    localToWorld.m_Data[0] = 0.0f, localToWorld.m_Data[1] = 1.0f, localToWorld.m_Data[4] = -1.0f, localToWorld.m_Data[5] = 0.0f;
    Matrix4x4f m;
    EXPECT_FALSE(ModuleSpaceMatrix(m, true, true, localToWorld));
    EXPECT_TRUE(ModuleSpaceMatrix(m, true, false, localToWorld));
    EXPECT_EQ(Vector3f(0.0f, 1.0f, 0.0f), m.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(ModuleSpaceMatrix(m, false, true, localToWorld));
    const Vector3f back = m.MultiplyVector3(Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(1.0f, back.x, 1e-6f);
    EXPECT_NEAR(0.0f, back.y, 1e-6f);
}
// The whole-array steps against Vector3f's operators, bit for bit, for counts that end inside a
// run of lanes and at each component of the last vector (signed zeros included).
TEST(ParticleArrayStepTest, WholeArrayStepsGiveTheVectorOperatorsBits)
{
    for (size_t n : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(5), size_t(7), size_t(13)})
    {
        std::vector<Vector3f> positions(n), velocities(n), added(n);
        for (size_t i = 0; i < n; ++i)
        {
            positions[i] = Vector3f(0.1f * float(i), i % 2 == 0 ? -0.0f : 3.0f, -1.0f / float(i + 1));
            velocities[i] = Vector3f(-0.0f, 0.7f * float(i), 1e-3f);
            added[i] = Vector3f(0.0f, -0.25f, float(i) / 3.0f);
        }
        std::vector<Vector3f> expectedVelocities = velocities, expectedPositions = positions;
        const Vector3f delta(0.0f, -9.81f / 60.0f, 1e-7f);
        const float h = 1.0f / 60.0f;
        for (size_t i = 0; i < n; ++i)
        {
            // The velocity steps first and the position then uses the new velocity. The added
            // velocity moves the position but is not stored back, so the two calls below must keep
            // this order.
            expectedVelocities[i] += delta;
            expectedPositions[i] += (expectedVelocities[i] + added[i]) * h;
        }
        if (n != 0)
        {
            AddToEachVector(velocities.data(), n, delta);
            MoveEachVector(positions.data(), velocities.data(), added.data(), n, h);
        }
        // memcmp takes no null pointer, not even for 0 bytes (the arrays of no particles have none).
        EXPECT_TRUE(n == 0 || std::memcmp(velocities.data(), expectedVelocities.data(), n * sizeof(Vector3f)) == 0) << n << " velocities";
        EXPECT_TRUE(n == 0 || std::memcmp(positions.data(), expectedPositions.data(), n * sizeof(Vector3f)) == 0) << n << " positions";
    }
}

TEST(ParticleArrayStepTest, SubtractFromEachTellsWhetherOneFellBelowZero)
{
    struct Case
    {
        std::vector<float> values;
        bool below;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},
        {{1.0f, 1.0f, 0.25f, 1.0f, 1.0f}, true},        // in a run of lanes
        {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.25f}, true},  // in the tail
        {{0.5f}, false},                                // exactly 0 is not below
        {{std::nanf(""), 1.0f, 1.0f, 1.0f}, false},      // NaN is never below
    };
    for (const Case& c : cases)
    {
        std::vector<float> values = c.values, expected = c.values;
        for (float& v : expected)
            v -= 0.5f;
        EXPECT_EQ(c.below, SubtractFromEach(values.data(), values.size(), 0.5f)) << values.size();
        // Bytes are compared because a NaN is unequal to itself, so a comparison of the floats
        // would fail on the NaN case.
        EXPECT_EQ(0, std::memcmp(values.data(), expected.data(), values.size() * sizeof(float)));
    }
}
} // namespace
