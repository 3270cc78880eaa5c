/*
 * Drives the engine's clock with a controlled real clock and checks what game time, fixed time and
 * smoothed frame time come out of it. Most tests go through Frame, which moves the real clock,
 * updates the manager and then drains the fixed loop, in that order. After a reset the first frame
 * keeps time zero and the second adds the nominal 0.02 s, so tests that need measured gaps begin
 * with two frames of zero length and start from 0.02. Times are compared with tolerances where
 * steps are added up or held as floats.
 */
#include <cmath>
#include <limits>

#include "MiscTestSupport.h"

namespace
{
class TimeManagerTest : public PlayerFixture
{
protected:
    // One frame's clock work as the loop does it; answers the number of fixed steps granted.
    int Frame(double realSeconds)
    {
        // The real clock has to move before Update, since Update measures the gap from it. The
        // loop then runs until StepFixedTime refuses, and that refusing call also puts the frame's
        // own time record back in force.
        Advance(realSeconds);
        Time().Update();
        int steps = 0;
        while (Time().StepFixedTime())
            ++steps;
        return steps;
    }
};
}

TEST_F(TimeManagerTest, AfterAResetTheFirstFrameKeepsTimeZeroAndTheSecondIsNominal)
{
    EXPECT_EQ(1, Frame(0.5)) << "the first fixed step comes at once, without advancing the fixed clock";
    EXPECT_EQ(0.0, Time().GetCurTime());
    EXPECT_EQ(0.0, Time().GetFixedTime());
    EXPECT_EQ(1, Time().GetFrameCount());

    Frame(0.5);
    EXPECT_NEAR(0.02, Time().GetCurTime(), 1e-9) << "nominal step, not the measured half second";
    EXPECT_FLOAT_EQ(0.02f, Time().GetDeltaTime());
    EXPECT_FLOAT_EQ(0.02f, Time().GetSmoothDeltaTime()) << "the smoothing restarts at the nominal frame";

    Frame(0.1);
    EXPECT_NEAR(0.12, Time().GetCurTime(), 1e-6) << "then the measured gap";
    EXPECT_EQ(3, Time().GetFrameCount());
    EXPECT_EQ(Time().GetFrameCount(), Time().GetRenderFrameCount());
}

TEST_F(TimeManagerTest, AStallIsClampedToTheMaximumStepAndTheRestOfTheGapIsDropped)
{
    // These two frames use up the skipped and the nominal frame, so the clock stands at 0.02 and
    // the stall is the first measured gap.
    Frame(0.0);
    Frame(0.0);
    const double before = Time().GetCurTime();
    const int steps = Frame(2.0);
    EXPECT_NEAR(before + 1.0 / 3.0, Time().GetCurTime(), 1e-6);
    // The clock ends at 0.02 + 0.3333 = 0.3533, so the last whole fixed step ends at 0.34. That
    // takes 16 steps if the step to 0.02 was granted in the second frame and 17 if it was not.
    EXPECT_TRUE(steps == 16 || steps == 17) << steps;
    EXPECT_LE(Time().GetFixedTime(), Time().GetCurTime()) << "the fixed clock never runs ahead";

    // The next frame measures from the end of the stall.
    Frame(0.05);
    EXPECT_NEAR(before + 1.0 / 3.0 + 0.05, Time().GetCurTime(), 1e-6);
}

TEST_F(TimeManagerTest, TimeScaleScalesEveryKindOfStep)
{
    Frame(0.0);
    // Set between the skipped and the nominal frame, so that the nominal step is scaled too: 0.02
    // x 0.5 = 0.01.
    Time().SetTimeScale(0.5f);
    Frame(0.0);
    EXPECT_NEAR(0.01, Time().GetCurTime(), 1e-7) << "nominal 0.02 x scale";

    Frame(0.1);
    EXPECT_NEAR(0.06, Time().GetCurTime(), 1e-6) << "half the measured gap";
    Frame(0.1);
    EXPECT_NEAR(0.11, Time().GetCurTime(), 1e-6) << "re-anchored: the dropped half does not come back";

    // Unclamped, this frame would add 0.5e-6; with the minimum it adds 0.5e-5. The tolerance of
    // 1e-7 is fine enough to tell the two apart.
    Frame(1e-6);
    EXPECT_NEAR(0.11 + 0.5e-5, Time().GetCurTime(), 1e-7) << "a frame shorter than 1e-5 s counts as 1e-5 x scale";
}

TEST_F(TimeManagerTest, AtScaleOneTheGameClockFollowsTheDeviceClock)
{
    Frame(0.0);
    Frame(0.0);
    for (int i = 0; i < 3; ++i)
        Frame(0.0333);
    // The two opening frames add the nominal 0.02 although no real time passed. GetRealtime
    // includes that 0.02 and so agrees with the game clock, while GetRealtimeSinceStartup counts
    // just the three advances, 0.0999.
    EXPECT_NEAR(0.02 + 3 * 0.0333, Time().GetCurTime(), 1e-9);
    EXPECT_NEAR(Time().GetCurTime(), Time().GetRealtime(), 1e-9);
    EXPECT_NEAR(3 * 0.0333, Time().GetRealtimeSinceStartup(), 1e-9);
}

TEST_F(TimeManagerTest, AtScaleZeroTheClockStandsStillAndTheFixedLoopStopsOnceCaughtUp)
{
    Frame(0.0);
    Frame(0.0);
    Frame(0.1);
    Time().SetTimeScale(0.0f);
    const double frozen = Time().GetCurTime();
    // Frame drains the fixed loop, so no step is owed when the scale drops to zero. A loop that
    // went on granting steps at scale zero would show up in this sum, or never return from Frame.
    int steps = 0;
    for (int i = 0; i < 5; ++i)
        steps += Frame(0.1);
    EXPECT_EQ(frozen, Time().GetCurTime());
    EXPECT_EQ(0, steps) << "the fixed clock had already caught up with the frozen clock";
    EXPECT_FALSE(Time().IsUsingFixedTimeStep());
}

TEST_F(TimeManagerTest, CaptureFrameRateAdvancesByExactlyOneFrameOfGameTime)
{
    Time().SetCaptureFramerate(30);
    Time().SetTimeScale(2.0f);
    // While capturing, the real gap has no effect: 5 s and 0 s each add 2 x 1/30 = 1/15, which
    // makes 2/15. The first frame after the reset advances as well, without the usual skip.
    Frame(5.0);
    Frame(0.0);
    EXPECT_NEAR(2.0 / 15.0, Time().GetCurTime(), 1e-6);

    // The skip flag was never consumed: the first frame after capture keeps the time.
    Time().SetCaptureFramerate(0);
    const double t = Time().GetCurTime();
    Frame(0.1);
    EXPECT_EQ(t, Time().GetCurTime());
}

TEST_F(TimeManagerTest, ALevelLoadRepeatsTheSkipAndNominalFrames)
{
    Frame(0.0);
    Frame(0.0);
    Frame(0.2);
    const double t = Time().GetCurTime();
    // The load comes at 0.22 and does not rewind the clock; it only moves the point from which
    // GetTimeSinceLevelLoad counts. The two gaps of 0.3 that follow then add 0 and 0.02.
    Time().DidFinishLoadingLevel();
    EXPECT_NEAR(0.0, Time().GetTimeSinceLevelLoad(), 1e-12);
    Frame(0.3);
    EXPECT_EQ(t, Time().GetCurTime());
    Frame(0.3);
    EXPECT_NEAR(t + 0.02, Time().GetCurTime(), 1e-7);
    EXPECT_NEAR(0.02, Time().GetTimeSinceLevelLoad(), 1e-7);
}

TEST_F(TimeManagerTest, TheFixedRecordIsActiveOnlyInsideTheFixedLoop)
{
    Frame(0.0);
    Frame(0.0);
    // Advance and Update are called directly because Frame would drain the loop before the state
    // inside it could be looked at. The frame clock goes to 0.07 and the fixed clock stands at
    // 0.02, so steps to 0.04 and 0.06 are granted and one to 0.08 is refused.
    Advance(0.05);
    Time().Update();
    ASSERT_TRUE(Time().StepFixedTime());
    EXPECT_TRUE(Time().IsUsingFixedTimeStep());
    EXPECT_FLOAT_EQ(0.02f, Time().GetDeltaTime());
    EXPECT_NEAR(0.04, Time().GetCurTime(), 1e-9) << "scripts see the fixed clock";
    ASSERT_TRUE(Time().StepFixedTime());
    EXPECT_FALSE(Time().StepFixedTime());
    EXPECT_FALSE(Time().IsUsingFixedTimeStep());
    EXPECT_NEAR(0.07, Time().GetCurTime(), 1e-9);
    EXPECT_FLOAT_EQ(0.05f, Time().GetDeltaTime());
}

TEST_F(TimeManagerTest, SmoothingWeightRisesAsOneMinusPointEightToTheN)
{
    Frame(0.0);
    Frame(0.0);  // weight 0 after the nominal frame
    const float deltas[] = {0.01f, 0.05f, 0.03f, 0.02f};
    float expectedSmooth = 0.0f;
    float weight = 0.0f;
    for (int n = 1; n <= 4; ++n)
    {
        Frame(deltas[n - 1]);
        // The weight runs 0.2, 0.36, 0.488, 0.5904, which is 1 - 0.8^n. Dividing 0.2 by it makes
        // the first measured frame count fully and later ones less and less: the second gives 0.05
        // x 0.5556 + 0.01 x 0.4444 = 0.0322.
        weight = weight * 0.8f + 0.2f;
        expectedSmooth = n == 1 ? deltas[0] : deltas[n - 1] * (0.2f / weight) + (1 - 0.2f / weight) * expectedSmooth;
        EXPECT_NEAR(1.0 - std::pow(0.8, n), Time().GetDynamicTimeHolder().m_SmoothingWeight, 1e-6);
        EXPECT_NEAR(expectedSmooth, Time().GetSmoothDeltaTime(), 1e-6) << n;
    }
}

TEST_F(TimeManagerTest, SettersClampOrRefuseOutOfRangeValues)
{
    Time().SetFixedDeltaTime(0.5f);
    EXPECT_FLOAT_EQ(0.5f, Time().GetFixedDeltaTime());
    EXPECT_FLOAT_EQ(0.5f, Time().GetMaximumDeltaTime()) << "the maximum is raised to the fixed step";
    EXPECT_FLOAT_EQ(2.0f, Time().GetFixedTimeHolder().m_InvDeltaTime);

    Time().SetFixedDeltaTime(0.02f);
    // A maximum below the fixed step is raised to it, so the rule that the maximum is at least one
    // fixed step holds whichever setter is called.
    Time().SetMaximumDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(0.02f, Time().GetMaximumDeltaTime());

    Time().SetFixedDeltaTime(1e-6f);
    EXPECT_FLOAT_EQ(1e-4f, Time().GetFixedDeltaTime());
    Time().SetFixedDeltaTime(20.0f);
    EXPECT_FLOAT_EQ(10.0f, Time().GetFixedDeltaTime());
    Time().SetFixedDeltaTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(0.02f, Time().GetFixedDeltaTime()) << "a step that is not a number gives the default";
    EXPECT_FLOAT_EQ(50.0f, Time().GetFixedTimeHolder().m_InvDeltaTime);

    Time().SetTimeScale(100.0f);
    EXPECT_FLOAT_EQ(100.0f, Time().GetTimeScale());
    // The limit of 100 itself is accepted above. NaN needs its own case because every ordered
    // comparison with it is false, so a test for "below 0 or above 100" alone would let it in.
    for (float refused : {100.5f, -0.1f, std::numeric_limits<float>::quiet_NaN()})
    {
        ConsoleOutput console;
        Time().SetTimeScale(refused);
        EXPECT_TRUE(console.Contains("Time.timeScale is out of range. Needs to be between 0 and 100.")) << refused;
        EXPECT_FLOAT_EQ(100.0f, Time().GetTimeScale());
    }
}

TEST_F(TimeManagerTest, TheManagerIsTheTimeManagerOfSlotSeven)
{
    Object* manager = GetManagerInSlot(kTimeManagerSlot);
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(kClassTimeManager, manager->GetClassID());
    // The class ID kept in the object's header has to lead to the same class as the virtual class
    // ID does.
    EXPECT_EQ("TimeManager", ClassNameOfID(manager->GetHeaderClassID()));
    EXPECT_TRUE(manager->IsDerivedFrom(kClassGlobalGameManager));
}
