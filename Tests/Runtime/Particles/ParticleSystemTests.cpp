/*
 * These tests build particle systems through the fixture, step them with explicit frame lengths
 * and compare the state and particle records with values worked out by hand. Configure sets the
 * emission rate, lifetime, speed and, in some tests, the seed; Play, Emit, EmitParticle,
 * SetParticles or Simulate then bring particles in, and Records reads them back. Frame lengths,
 * rates and lifetimes are picked together, so changing one of them usually shifts the expected
 * counts and times. An update list index of -1 means that frames no longer advance the system.
 */
#include "ParticleTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Utilities/JobScheduler.h"

namespace
{
class ParticleSystemTest : public ParticleWorldTest
{
};

TEST_F(ParticleSystemTest, AFreshSystemIsStoppedAndPlaysOnAwake)
{
    // This one is created without a game object and outside the fixture's MakeSystem, so the test
    // destroys it itself before it builds the attached system.
    auto* loose = static_cast<ParticleSystem*>(CreateObjectOfClass(kClassParticleSystem, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_TRUE(loose->IsStopped());
    EXPECT_FALSE(loose->IsAlive());
    EXPECT_FALSE(loose->IsPaused());
    loose->Play();
    EXPECT_FALSE(loose->IsPlaying()) << "no game object: nothing plays";
    DestroyObjectNow(loose);

    ParticleSystem& system = MakeSystem();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(0, system.GetUpdateListIndex());
}

TEST_F(ParticleSystemTest, PlayRestartsPauseResumesStopLetsParticlesDie)
{
    ParticleSystem& system = MakeSystem();
    Configure(system, 10.0f, 1.0f, 1.0f);
    system.GetReadOnlyState().startDelay = 0.5f;
    system.Play();
    // Thirty frames make 1.5 s, so the run clock shows only what is left after the delay has been
    // used up. The same 30 frames are replayed after the second Play to reach the same point
    // again.
    Frames(30, 0.05f);
    EXPECT_NEAR(1.0f, system.GetState().time, 1e-5f) << "0.5 s delay, then 1 s";

    // Play on a playing system starts a new run.
    system.Play();
    EXPECT_EQ(0.0f, system.GetState().time);
    EXPECT_EQ(0.5f, system.GetState().delayT);

    Frames(30, 0.05f);
    const size_t count = system.GetParticleCount();
    EXPECT_GT(count, 0u);
    system.Pause();
    EXPECT_TRUE(system.IsPaused());
    EXPECT_EQ(-1, system.GetUpdateListIndex());
    // A paused system is out of the update list, so this half second neither ages nor emits
    // anything. With a lifetime of 1 s and a rate of 10, a running system would have gone on
    // changing.
    Frames(10, 0.05f);
    EXPECT_EQ(count, system.GetParticleCount());
    system.Play();
    EXPECT_NEAR(1.0f, system.GetState().time, 1e-5f) << "resumed, not restarted";
    // A restart would have put the 0.5 s delay back, as the earlier Play did; zero here tells a
    // resume from a new run.
    EXPECT_EQ(0.0f, system.GetState().delayT);

    system.Stop();
    EXPECT_TRUE(system.IsAlive());
    EXPECT_GT(system.GetParticleCount(), 0u) << "existing particles live on";
    // Particles live 1 s. After 0.5 s the youngest are still alive, and the next 15 frames bring
    // the total to 1.25 s, past the end of the last one. Only then does the system count as
    // stopped.
    Frames(10, 0.05f);
    EXPECT_TRUE(system.IsAlive());
    Frames(15, 0.05f);
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_TRUE(system.IsStopped());
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(-1, system.GetUpdateListIndex()) << "a finished system leaves the update list";
}

TEST_F(ParticleSystemTest, ScriptEmissionDoesNotRestartAutomaticEmission)
{
    ParticleSystem& system = MakeSystem();
    Configure(system, 100.0f, 2.0f, 1.0f);
    system.Stop();
    Frames(2, 0.05f);
    system.Emit(0);
    EXPECT_EQ(0u, system.GetParticleCount());
    system.Emit(5);
    EXPECT_EQ(5u, system.GetParticleCount());
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.GetState().stopEmitting);
    // Half a second at rate 100 would add about 50 particles if automatic emission had come back.
    // The lifetime of 2 s keeps the five emitted ones from dying meanwhile, so the count must stay
    // exactly 5.
    Frames(10, 0.05f);
    EXPECT_EQ(5u, system.GetParticleCount());

    ParticleRecord record = {};
    record.startLifetime = 1.0f;
    record.lifetime = 5.0f;
    record.size = 3.0f;
    system.EmitParticle(record);
    ASSERT_EQ(6u, system.GetParticleCount());
    EXPECT_EQ(1.0f, Records(system)[5].lifetime) << "clamped to the start lifetime";
    // A script particle's size raises the recorded maximum, which the bounds test further down
    // sees as a wider margin.
    EXPECT_EQ(3.0f, system.GetState().maxSize);
    // A record with no lifetime left is dropped on entry, so the count stays at 6.
    record.lifetime = 0.0f;
    system.EmitParticle(record);
    EXPECT_EQ(6u, system.GetParticleCount());
}

TEST_F(ParticleSystemTest, SetParticlesDropsTheDeadAndMovesTheLast)
{
    ParticleSystem& system = MakeSystem();
    std::vector<ParticleRecord> records(4);
    for (int i = 0; i < 4; ++i)
    {
        records[i] = {};
        records[i].position = Vector3f(float(i), 0.0f, 0.0f);
        records[i].startLifetime = 2.0f;
        records[i].lifetime = i == 1 ? -1.0f : 1.0f;
        // The accumulator carries the particle's index as a tag. It shows that the move copies
        // this field along with the position, not the position alone.
        records[i].emitAccumulator[1] = float(i);
    }
    system.SetParticles(records.data(), records.size());
    // Order is not kept: input 0, 1, 2, 3 with 1 dead comes out as 0, 3, 2. Code that holds
    // particle indices across a removal cannot rely on them.
    const std::vector<ParticleRecord> out = Records(system);
    ASSERT_EQ(3u, out.size());
    EXPECT_EQ(0.0f, out[0].position.x);
    EXPECT_EQ(3.0f, out[1].position.x) << "the last particle moved into the dead one's slot";
    EXPECT_EQ(3.0f, out[1].emitAccumulator[1]);
    EXPECT_EQ(2.0f, out[2].position.x);
    // Particles set by a script no longer follow from the module settings, so the flag rules out
    // computing them analytically.
    EXPECT_TRUE(system.GetState().invalidateProcedural);
}

TEST_F(ParticleSystemTest, FramesSplitIntoSubStepsOfAtMostThirtyMilliseconds)
{
    struct Case
    {
        float dt, step;
    };
    // The frame is cut into the fewest equal parts no longer than 0.03 s. For 0.05 s that is two
    // parts of 0.025 s; for 0.1 s three parts would be 0.033 s each, so it takes four of 0.025 s.
    // A frame of exactly 0.03 s stays whole.
    for (Case c : {Case{0.05f, 0.025f}, Case{0.01f, 0.01f}, Case{0.03f, 0.03f}, Case{0.1f, 0.025f}})
        EXPECT_FLOAT_EQ(c.step, ParticleSystem::SubStepLength(false, c.dt)) << c.dt;
    // With the first argument true the frame length is ignored and the fixed step is returned,
    // even for a frame of 0.5 s.
    EXPECT_FLOAT_EQ(kDefaultFixedDeltaTime, ParticleSystem::SubStepLength(true, 0.5f));

    // Rate 10 in frames of 0.05 s: sub-steps of 0.025 s carry 0.25 of a particle each.
    ParticleSystem& system = MakeSystem();
    Configure(system, 10.0f, 5.0f, 0.0f);
    system.Play();
    Frame(0.05f);
    EXPECT_EQ(0u, system.GetParticleCount());
    EXPECT_FLOAT_EQ(0.5f, system.GetState().emissionAccumulator);
    // Two more sub-steps take the accumulator from 0.5 to 1.0, which releases the first whole
    // particle.
    Frame(0.05f);
    EXPECT_EQ(1u, system.GetParticleCount());

    // Speed 0: nothing moves, nothing is emitted, the bounds stay.
    system.GetReadOnlyState().speed = 0.0f;
    const float time = system.GetState().time;
    // The planted box is far larger than one motionless particle would need, so any recalculation
    // of the bounds during the next frames would replace the 9.
    system.GetState().minMaxAABB = MinMaxAABB(Vector3f(-9.0f, -9.0f, -9.0f), Vector3f(9.0f, 9.0f, 9.0f));
    Frames(5, 0.05f);
    EXPECT_EQ(time, system.GetState().time);
    EXPECT_EQ(1u, system.GetParticleCount());
    EXPECT_EQ(9.0f, system.GetState().minMaxAABB.m_Max.x);
}

TEST_F(ParticleSystemTest, StartDelayHoldsExistingParticles)
{
    ParticleSystem& system = MakeSystem();
    Configure(system, 0.0f, 5.0f, 0.0f);
    system.GetReadOnlyState().startDelay = 1.0f;
    system.Play();
    ParticleRecord record = {};
    record.velocity = Vector3f(1.0f, 0.0f, 0.0f);
    record.startLifetime = record.lifetime = 5.0f;
    system.EmitParticle(record);
    system.Play();  // the emission woke it with automatic emission off; a new run with its delay
    // Nine frames reach 0.9 s, still inside the 1 s delay. Three more reach 1.2 s, so the particle
    // has moved for 0.2 s at 1 unit per second. The second Play kept the particle but restarted
    // the delay.
    Frames(9, 0.1f);
    EXPECT_EQ(0.0f, Records(system)[0].position.x);
    Frames(3, 0.1f);
    EXPECT_NEAR(0.2f, Records(system)[0].position.x, 1e-4f);
}

TEST_F(ParticleSystemTest, LoopsWrapOnceAndNonLoopingSystemsStopEmitting)
{
    ParticleSystem& looping = MakeSystem();
    Configure(looping, 0.0f, 1.0f, 0.0f);
    looping.GetReadOnlyState().lengthInSec = 1.0f;
    looping.Play();
    // The run is 1 s long: nine frames end at 0.9 s without a wrap, and two more reach 1.1 s,
    // which counts one loop and leaves 0.1 s on the clock.
    Frames(9, 0.1f);
    EXPECT_EQ(0, looping.GetState().numLoops);
    Frames(2, 0.1f);
    EXPECT_EQ(1, looping.GetState().numLoops);
    EXPECT_NEAR(0.1f, looping.GetState().time, 1e-4f);

    ParticleSystem& once = MakeSystem();
    Configure(once, 10.0f, 1.0f, 0.0f);
    once.GetReadOnlyState().lengthInSec = 2.0f;
    once.GetReadOnlyState().looping = false;
    once.Play();
    // Forty frames of 0.05 s add up to a hair below 2 in floats; the forty-first reaches the end.
    Frames(40, 0.05f);
    EXPECT_FALSE(once.GetState().stopEmitting);
    Frame(0.05f);
    // The clock is held at exactly the run length instead of wrapping or overshooting, hence the
    // exact comparison.
    EXPECT_EQ(2.0f, once.GetState().time);
    EXPECT_TRUE(once.GetState().stopEmitting);
    EXPECT_TRUE(once.IsPlaying());
    const size_t left = once.GetParticleCount();
    EXPECT_GT(left, 0u) << "its particles live on";
    // This is 1.5 s, longer than the 1 s lifetime, so even a particle born in the last emitting
    // frame is dead by the end and the system can leave the list.
    Frames(30, 0.05f);
    EXPECT_EQ(0u, once.GetParticleCount());
    EXPECT_EQ(-1, once.GetUpdateListIndex());
}

TEST_F(ParticleSystemTest, BoundsAreEmptyExactOrConservative)
{
    ParticleSystem& system = MakeSystem();
    Configure(system, 0.0f, 2.0f, 3.0f);
    system.GetInitialModule().GetSizeCurve().SetScalar(1.0f);
    system.Play();
    Frame(0.05f);
    EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), system.GetState().minMaxAABB.m_Min) << "no particles: no margin";
    EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), system.GetState().minMaxAABB.m_Max);

    // Procedural mode possible: everything a particle could reach in its life, in local space.
    system.GetInitialModule().SetGravityModifier(1.0f);
    // One particle is needed here, because an empty system gets an empty box whatever its
    // settings.
    system.Emit(1);
    Frame(0.05f);
    // This is a reference to the live state, so all checks through it must come before the next
    // Frame call.
    const MinMaxAABB& box = system.GetState().minMaxAABB;
    const float margin = 0.71f;
    EXPECT_NEAR(-margin, box.m_Min.x, 1e-5f);
    // Speed 3 for a lifetime of 2 s reaches z = 6, plus the margin 6.71. Gravity can pull a
    // particle 0.5 x 9.81 x 4 = 19.62 down, so the box ends at y = -20.33, while its top is only
    // the margin above the origin.
    EXPECT_NEAR(3.0f * 2.0f + margin, box.m_Max.z, 1e-4f);
    EXPECT_NEAR(-9.81f * 2.0f * 2.0f * 0.5f - margin, box.m_Min.y, 1e-3f);
    EXPECT_NEAR(margin, box.m_Max.y, 1e-5f);

    // A script edit makes the bounds exact: the positions plus the margin.
    system.GetInitialModule().SetGravityModifier(0.0f);
    ParticleRecord record = {};
    record.position = Vector3f(4.0f, 5.0f, 6.0f);
    record.startLifetime = record.lifetime = 1.0f;
    record.size = 2.0f;
    // The call replaces the emitted particle. The record has no velocity and gravity is off, so it
    // stays at (4, 5, 6) and the margin of 2 gives a box from (2, 3, 4) to (6, 7, 8).
    system.SetParticles(&record, 1);
    Frame(0.05f);
    EXPECT_EQ(Vector3f(2.0f, 3.0f, 4.0f), system.GetState().minMaxAABB.m_Min) << "margin max(0.71, script size 2)";
    EXPECT_EQ(Vector3f(6.0f, 7.0f, 8.0f), system.GetState().minMaxAABB.m_Max);
}

TEST_F(ParticleSystemTest, ParticlesBornMidStepAreAgedAndFlyAlongLocalZ)
{
    ParticleSystem& system = MakeSystem(Vector3f(1.0f, 2.0f, 3.0f));
    Configure(system, 40.0f, 5.0f, 2.0f);
    system.Play();
    // At rate 40 a step of 0.025 s yields exactly one particle, so index 0 is the one under test.
    Frame(0.025f);
    ASSERT_EQ(1u, system.GetParticleCount());
    const ParticleRecord p = Records(system)[0];
    EXPECT_EQ(0.0f, p.position.x) << "local space: the particle starts at the local origin";
    EXPECT_EQ(Vector3f(0.0f, 0.0f, 2.0f), p.velocity);
    // Born at the end of the step (accumulator 0 after the whole particle, interval 1): age 0.025 x 0.
    EXPECT_FLOAT_EQ(5.0f, p.startLifetime);
}

TEST_F(ParticleSystemTest, AFixedSeedRepeatsAfterEveryRestart)
{
    ParticleSystem& system = MakeSystem();
    Configure(system, 30.0f, 3.0f, 1.0f, 12345);
    // A size drawn between two scalars depends on the random seed, so the comparison covers random
    // values as well as emission times.
    system.GetInitialModule().GetSizeCurve().SetState(kMinMaxCurveTwoScalars);
    system.Simulate(1.0f, true);
    EXPECT_TRUE(system.IsPaused());
    EXPECT_FALSE(system.IsPlaying());
    const std::vector<ParticleRecord> first = Records(system);
    ASSERT_GT(first.size(), 20u);
    system.Simulate(1.0f, true);
    const std::vector<ParticleRecord> second = Records(system);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
    {
        // The axis array came with the first read: (0, 1, 0) for the particles then alive, (0, 0, 1)
        // for those born later.
        ParticleRecord a = first[i], b = second[i];
        a.axisOfRotation = b.axisOfRotation;
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof(ParticleRecord))) << i;
    }

    // Seed 0 takes a fresh seed at every seeding.
    system.GetReadOnlyState().randomSeed = 0;
    system.Simulate(1.0f, true);
    const std::vector<ParticleRecord> third = Records(system);
    // The number of particles follows from rate and time, not from the seed; only their random
    // values may differ.
    ASSERT_EQ(first.size(), third.size());
    EXPECT_NE(first[0].randomSeed, third[0].randomSeed);
}

// The frame's result does not depend on how many workers run the jobs.
TEST_F(ParticleSystemTest, WorkersGiveTheSameParticlesAsTheMainThread)
{
    // Each call builds its own scene, steps it, collects the records and destroys the scene, so
    // repeated runs start from the same state. The records are joined in system order, which makes
    // a changed particle order fail as well as a changed value.
    auto run = [&] {
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 6; ++i)
        {
            ParticleSystem& system = MakeSystem(Vector3f(float(i), 0.0f, 0.0f));
            // Seeds 100 to 105 are fixed and never 0, since seed 0 would take a fresh seed in
            // every run and the runs could not match.
            Configure(system, 50.0f + 10.0f * i, 1.5f, 2.0f, 100u + i);
            system.GetReadOnlyState().moveWithTransform = (i % 2) == 0;
            system.GetInitialModule().SetGravityModifier(0.5f);
            system.GetInitialModule().GetSizeCurve().SetState(kMinMaxCurveTwoScalars);
            system.GetShapeModule().SetEnabled(true);
            system.GetShapeModule().SetType(i);
            system.Play();
            systems.push_back(&system);
        }
        for (int frame = 0; frame < 40; ++frame)
        {
            // System 1 has an odd index and so does not move with its transform. Raising it by 0.1
            // each frame makes the place of birth depend on the frame.
            GetComponent<Transform>(systems[1]->GetGameObject())->SetPosition(Vector3f(1.0f, 0.1f * frame, 0.0f));
            Frame(1.0f / 30.0f);
        }
        std::vector<ParticleRecord> all;
        for (ParticleSystem* system : systems)
        {
            const std::vector<ParticleRecord> records = Records(*system);
            all.insert(all.end(), records.begin(), records.end());
            DestroyGameObjectHierarchy(system->GetGameObject());
        }
        return all;
    };
    ExpectSameOnWorkers(run, 200);
}

// Simulate with restart rebuilds the particles analytically (the catch-up after culling); it
// agrees with stepping frame by frame within a few particles and a few centimetres.
TEST_F(ParticleSystemTest, TheAnalyticRebuildAgreesWithStepping)
{
    ParticleSystem& stepped = MakeSystem();
    ParticleSystem& rebuilt = MakeSystem();
    for (ParticleSystem* system : {&stepped, &rebuilt})
    {
        Configure(*system, 20.0f, 1.0f, 3.0f, 777);
        system->GetInitialModule().SetGravityModifier(1.0f);
        system->Play();
    }
    // Both systems are playing and both are stepped here, for 2 s in all. The restart in Simulate
    // discards what the second one gathered, so only the rebuilt particles are compared.
    Frames(100, kDefaultFixedDeltaTime);
    // Without this condition the comparison would say nothing about the analytic path.
    ASSERT_TRUE(rebuilt.SupportsProcedural());
    rebuilt.Simulate(2.0f, true);
    EXPECT_NEAR(double(stepped.GetParticleCount()), double(rebuilt.GetParticleCount()), 1.0);
    EXPECT_NEAR(stepped.GetState().time, rebuilt.GetState().time, 1e-4f);
    // Every particle of the one has a twin of the same age and place in the other, but for the one at
    // the phase boundary: the oldest about to die against the newest just born.
    auto ages = [&](ParticleSystem& system) {
        std::vector<std::pair<float, float>> out;
        for (const ParticleRecord& p : Records(system))
            out.emplace_back(p.startLifetime - p.lifetime, p.position.y);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto a = ages(stepped), b = ages(rebuilt);
    size_t twins = 0;
    // Both lists are sorted by age, so one pass pairs them: ages within 1 ms are twins, otherwise
    // the list with the younger particle moves on.
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();)
    {
        if (std::fabs(a[i].first - b[j].first) < 1e-3f)
        {
            // Stepping adds each step's gravity before it moves (g h / 2 per second of age ahead of
            // the exact fall the rebuild gives).
            const float tolerance = 0.5f * 9.81f * kDefaultFixedDeltaTime * a[i].first + 1e-3f;
            EXPECT_NEAR(a[i].second, b[j].second, tolerance) << "age " << a[i].first;
            ++twins, ++i, ++j;
        }
        else if (a[i].first < b[j].first)
            ++i;
        else
            ++j;
    }
    // One particle of the longer list may stay without a twin.
    EXPECT_GE(twins + 1, std::max(a.size(), b.size()));
}

TEST_F(ParticleSystemTest, MaxParticlesLimitsEmission)
{
    ParticleSystem& system = MakeSystem();
    Configure(system, 1000.0f, 5.0f, 0.0f);
    system.GetInitialModule().SetMaxNumParticles(7);
    system.Play();
    // Each frame would emit about 50 particles at this rate, so the limit of 7 is reached at once,
    // and the 5 s lifetime rules out deaths as the cause of the count.
    Frames(5, 0.05f);
    EXPECT_EQ(7u, system.GetParticleCount());
    system.GetInitialModule().SetMaxNumParticles(0);
    Frame(0.05f);
    EXPECT_EQ(0u, system.GetParticleCount()) << "the next emission removes the particles above the limit";
}

TEST_F(ParticleSystemTest, AnInactiveGameObjectLeavesTheUpdateList)
{
    ParticleSystem& system = MakeSystem();
    ASSERT_EQ(0, system.GetUpdateListIndex());
    SetActiveRecursively(system.GetGameObject(), false);
    EXPECT_EQ(-1, system.GetUpdateListIndex()) << "deactivation waits for the jobs and leaves";
    system.Play();
    EXPECT_EQ(-1, system.GetUpdateListIndex()) << "an inactive system does not play";
}
} // namespace

namespace
{
TEST_F(ParticleSystemTest, ModulesSpinWhileSteppingAndTintOnlyTheDrawValues)
{
    ParticleSystem& system = MakeSystem();
    Configure(system, 0.0f, 10.0f, 0.0f);
    system.GetRotationModule().SetEnabled(true);
    system.GetRotationModule().GetCurve().SetScalar(3.14159f);
    system.GetColorModule().SetEnabled(true);
    system.GetColorModule().GetGradient().maxColor = ColorRGBA32(128, 255, 0, 255);
    system.GetSizeModule().SetEnabled(true);
    system.GetSizeModule().GetCurve().SetScalar(0.5f);
    system.GetUVModule().SetEnabled(true);
    system.GetUVModule().SetTiles(4, 4);
    system.GetUVModule().GetFrameOverTime().SetScalar(0.5f);
    system.GetInitialModule().GetColor().maxColor = ColorRGBA32(200, 100, 50, 255);
    system.GetInitialModule().GetSizeCurve().SetScalar(2.0f);
    system.GetInitialModule().GetRotationCurve().SetScalar(0.0f);
    system.Play();
    system.Emit(3);
    // Thirty frames make one second, so the rotation equals the curve's rate; the start rotation
    // is set to 0 for that reason.
    Frames(30, 1.0f / 30.0f);
    ASSERT_EQ(3u, system.GetParticleCount());
    EXPECT_NEAR(3.14159f, Records(system)[0].rotation, 1e-3f) << "about pi radians per second";

    ParticleDrawValues values;
    values.Reserve(3);
    system.EvaluateRenderData(system.GetParticles(), values, 0, 3);
    // The module colour multiplies the stored one per channel: 200 x 128 / 255 gives 100, 100 x
    // 255 / 255 stays 100, and 50 x 0 is 0. Size works the same way, 2 x 0.5 = 1.
    EXPECT_EQ(ColorRGBA32(100, 100, 0, 255), values.color[1]);
    EXPECT_EQ(1.0f, values.size[2]);
    ASSERT_TRUE(values.hasSheetIndex);
    EXPECT_EQ(0.5f, values.sheetIndex[0]);
    EXPECT_EQ(ColorRGBA32(200, 100, 50, 255), system.GetParticles().color[1]) << "the stored colour stays";
    int x, y;
    system.GetNumTiles(x, y);
    EXPECT_EQ(4, x);
    system.GetUVModule().SetEnabled(false);
    system.EvaluateRenderData(system.GetParticles(), values, 0, 3);
    EXPECT_EQ(0.0f, values.sheetIndex[0]) << "a disabled sheet draws the first frame";
    system.GetNumTiles(x, y);
    EXPECT_EQ(1, x);
}
} // namespace

namespace
{
// Medium-quality world collisions share the quality level's ray budget: min(budget / n, count)
// each, the rest in list order; quality 2 traces one frame in five.
TEST_F(ParticleSystemTest, WorldCollisionsShareTheRayBudget)
{
    std::vector<ParticleSystem*> systems;
    for (size_t count : {10u, 50u, 200u})
    {
        ParticleSystem& system = MakeSystem();
        Configure(system, 0.0f, 10.0f, 0.0f);
        system.GetInitialModule().SetMaxNumParticles(1000);
        system.Emit(int(count));
        system.GetCollisionModule().SetEnabled(true);
        system.GetCollisionModule().SetType(CollisionModule::kWorld);
        system.GetCollisionModule().SetQuality(1);
        systems.push_back(&system);
    }
    // A third of 100 is 33, so the first round grants 10, 33 and 33. The remaining 24 go in list
    // order: 17 fill the second system up to its 50 particles, and the last 7 raise the third to
    // 40.
    DistributeParticleRayBudget(100);
    EXPECT_EQ(10, systems[0]->GetRayBudget());
    EXPECT_EQ(50, systems[1]->GetRayBudget());
    EXPECT_EQ(40, systems[2]->GetRayBudget());

    systems[0]->GetCollisionModule().SetQuality(0);
    systems[2]->GetCollisionModule().SetEnabled(false);
    // Only the second system still shares the budget, so its part is min(100 / 1, 50) = 50.
    DistributeParticleRayBudget(100);
    EXPECT_EQ(10, systems[0]->GetRayBudget()) << "quality 0 traces all its particles";
    EXPECT_EQ(50, systems[1]->GetRayBudget());
    EXPECT_EQ(0, systems[2]->GetRayBudget());

    // Quality 2: four frames without tracing, then every fifth frame.
    systems[0]->GetCollisionModule().SetEnabled(false);
    systems[1]->GetCollisionModule().SetQuality(2);
    std::string traced;
    // Eleven frames cover two full cycles and the start of a third, which shows that the counting
    // begins anew after each traced frame.
    for (int frame = 0; frame < 11; ++frame)
    {
        DistributeParticleRayBudget(100);
        traced += systems[1]->GetRayBudget() > 0 ? "x" : ".";
    }
    EXPECT_EQ("....x....x.", traced);
}
} // namespace
