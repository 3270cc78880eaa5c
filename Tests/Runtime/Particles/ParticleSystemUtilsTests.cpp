#include <gtest/gtest.h>

#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"

namespace
{
TEST(ParticleRandomTest, GeneratorMatchesItsVectors)
{
    XorshiftState state = SeededXorshiftState(0);
    EXPECT_EQ(0u, state.x);
    EXPECT_EQ(1u, state.y);
    EXPECT_EQ(0x6C078966u, state.z);
    EXPECT_EQ(0x714ACB3Fu, state.w);
    EXPECT_EQ(0x714ACB3Fu ^ (0x714ACB3Fu >> 19), XorshiftNext(state)) << "t = 0 for x = 0";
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
    RangeToUnit(2.0f, 4.0f, scale, offset);
    EXPECT_EQ(0.5f, scale);
    EXPECT_EQ(-1.0f, offset);

    Matrix4x4f localToWorld = Matrix4x4f::identity();
    localToWorld.m_Data[12] = 5.0f;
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
} // namespace
