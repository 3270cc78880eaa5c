/*
 * Checks how the emission module turns a span of time into a particle count, from a rate over time
 * or distance plus timed bursts. EmissionRun keeps the module together with the interval,
 * accumulator and continuous count that CalculateEmission writes. The fraction of a particle lives
 * in the accumulator, so consecutive steps must go through the same run.
 */
#include <gtest/gtest.h>

#include "Runtime/Particles/ParticleSystem/EmissionModule.h"

namespace
{
struct EmissionRun
{
    EmissionModule module;
    float interval = 0.0f;
    float accumulator = 0.0f;
    int continuous = 0;

    int Step(float t0, float t1, float h, float length = 5.0f, Vector3f velocity = Vector3f(0.0f, 0.0f, 0.0f))
    {
        return module.CalculateEmission(length, interval, accumulator, t0, t1, h, velocity, continuous);
    }
};

EmissionRun WithRate(float rate)
{
    EmissionRun run;
    run.module.GetRate().SetScalar(rate);
    RebuildMinMaxCurve(run.module.GetRate());
    return run;
}

TEST(EmissionModuleTest, RateAccumulatesFractionsOfParticles)
{
    EmissionRun run = WithRate(10.0f);
    // 10 x 0.025 is a quarter of a particle a step, so each fourth step completes one and leaves
    // the accumulator near zero.
    const int expected[] = {0, 0, 0, 1, 0, 0, 0, 1};
    float t = 0.0f;
    for (int step = 0; step < 8; ++step)
    {
        EXPECT_EQ(expected[step], run.Step(t, t + 0.025f, 0.025f)) << "step " << step;
        EXPECT_EQ(expected[step], run.continuous);
        t += 0.025f;
    }
    EXPECT_FLOAT_EQ(4.0f, run.interval) << "1 / (10 x 0.025)";
    EXPECT_NEAR(0.0f, run.accumulator, 1e-5f);
}

TEST(EmissionModuleTest, WrappedSpanCountsBothEndsAndTheirBursts)
{
    EmissionRun run = WithRate(10.0f);
    run.module.SetBurstCount(4);
    run.module.SetBurst(0, 0.0f, 3);    // [0, 0.05): fires in the wrapping step
    run.module.SetBurst(1, 1.97f, 5);   // [1.95, 2.0001)
    run.module.SetBurst(2, 2.0f, 7);    // a burst at the length fires in the step that wraps
    run.module.SetBurst(3, 1.0f, 100);  // outside
    // 10 x 0.05 + 10 x 0.05 is a hair below 1 in floats; the carried fraction makes it one particle.
    run.accumulator = 0.25f;
    // The return value adds the bursts to the rate's particle, while continuous holds the rate's
    // share alone.
    EXPECT_EQ(1 + 3 + 5 + 7, run.Step(1.95f, 0.05f, 0.1f, 2.0f));
    EXPECT_EQ(1, run.continuous);
    EXPECT_NEAR(0.25f, run.accumulator, 1e-5f);

    EmissionRun plain = WithRate(0.0f);
    plain.module.SetBurstCount(1);
    plain.module.SetBurst(0, 0.5f, 30);
    EXPECT_EQ(0, plain.Step(0.0f, 0.5f, 0.5f)) << "the end is excluded";
    EXPECT_EQ(30, plain.Step(0.5f, 0.6f, 0.1f));
    EXPECT_FLOAT_EQ(1.0f, plain.interval) << "no emission gives the interval 1";
}

TEST(EmissionModuleTest, BurstCountAboveFourReadsAsFour)
{
    EmissionRun run = WithRate(0.0f);
    run.module.SetBurstCount(200);
    for (int i = 0; i < EmissionModule::kMaxBursts; ++i)
        run.module.SetBurst(i, 0.1f, 2);
    // The 200 is held at four, and four bursts of 2 inside the step give 8.
    EXPECT_EQ(4, run.module.GetBurstCount());
    EXPECT_EQ(8, run.Step(0.0f, 0.2f, 0.2f));
}

TEST(EmissionModuleTest, DistanceEmissionFollowsTheEmitterAndIgnoresBursts)
{
    EmissionRun run = WithRate(2.0f);
    run.module.SetType(EmissionModule::kEmissionDistance);
    run.module.SetBurstCount(1);
    run.module.SetBurst(0, 0.0f, 30);
    // 3 units in a frame of 0.5 s: velocity 6.
    EXPECT_EQ(6, run.Step(0.0f, 0.5f, 0.5f, 5.0f, Vector3f(6.0f, 0.0f, 0.0f)));
    // Time passes here as well, but without movement the distance rate yields nothing.
    EXPECT_EQ(0, run.Step(0.5f, 1.0f, 0.5f, 5.0f, Vector3f(0.0f, 0.0f, 0.0f)));
}

TEST(EmissionModuleTest, DisabledModuleEmitsNothingAndKeepsItsState)
{
    EmissionRun run = WithRate(100.0f);
    run.module.SetEnabled(false);
    run.accumulator = 0.5f;
    EXPECT_EQ(0, run.Step(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(0.5f, run.accumulator);
    // A running step would have written 0.01 here, 1 / (100 x 1).
    EXPECT_EQ(0.0f, run.interval);
}
} // namespace
