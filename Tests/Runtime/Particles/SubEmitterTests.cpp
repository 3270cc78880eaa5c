#include "ParticleTestSupport.h"

#include <cmath>

namespace
{
class SubEmitterTest : public ParticleWorldTest
{
protected:
    // A stopped, empty system that emits only through its parent: particles live life seconds and
    // leave at speed along +z of their emission frame; a burst of burst particles at time 0 when
    // burst > 0.
    ParticleSystem& Child(float rate, int burst, float life = 10.0f, float speed = 1.0f)
    {
        ParticleSystem& child = MakeSystem();
        Configure(child, rate, life, speed, 99);
        child.GetReadOnlyState().moveWithTransform = false;
        child.Stop();
        child.Clear();
        EmissionModule& emission = child.GetEmissionModule();
        emission.SetBurstCount(burst > 0 ? 1 : 0);
        emission.SetBurst(0, 0.0f, burst);
        return child;
    }

    // A parent whose particles are given by script: count at rest at the origin (or moving with
    // velocity), living life seconds.
    ParticleSystem& Parent(int count, float life, const Vector3f& velocity = Vector3f(0.0f, 0.0f, 0.0f))
    {
        ParticleSystem& parent = MakeSystem();
        Configure(parent, 0.0f, life, 0.0f, 7);
        parent.Play();
        std::vector<ParticleRecord> records(size_t(count), ParticleRecord{});
        for (ParticleRecord& record : records)
        {
            record.velocity = velocity;
            record.lifetime = record.startLifetime = life;
            record.size = 1.0f;
        }
        parent.SetParticles(records.data(), records.size());
        parent.GetSubModule().SetEnabled(true);
        return parent;
    }
};

TEST_F(SubEmitterTest, DeathEmittersFireTheirBurstsOnlyAndRespectTheirLimit)
{
    ParticleSystem& parent = Parent(3, 0.2f);
    ParticleSystem& burst = Child(0.0f, 5);
    ParticleSystem& rate = Child(100.0f, 0);
    parent.GetSubModule().SetSubEmitter(4, PPtr<ParticleSystem>(&burst));
    parent.GetSubModule().SetSubEmitter(5, PPtr<ParticleSystem>(&rate));
    Frames(10, 0.05f);
    EXPECT_EQ(0u, parent.GetParticleCount());
    EXPECT_EQ(15u, burst.GetParticleCount()) << "five per dying parent particle";
    EXPECT_EQ(0u, rate.GetParticleCount()) << "a rate emits nothing in a death's window";
    EXPECT_TRUE(burst.IsPlaying()) << "woken by its first particles";
    burst.Play();
    EXPECT_TRUE(burst.GetState().stopEmitting) << "a sub-emitter cannot be played directly";

    // Only the second death slot set: it is the single death sub-emitter; 30 asked, 10 allowed.
    ParticleSystem& parent2 = Parent(1, 0.1f);
    ParticleSystem& capped = Child(0.0f, 30);
    capped.GetInitialModule().SetMaxNumParticles(10);
    parent2.GetSubModule().SetSubEmitter(5, PPtr<ParticleSystem>(&capped));
    Frames(5, 0.05f);
    EXPECT_EQ(10u, capped.GetParticleCount());

    // Outside the frame's jobs (a script's Simulate) the children go straight into the pending
    // particles and join at the next frame.
    ParticleSystem& parent3 = Parent(2, 0.1f);
    ParticleSystem& direct = Child(0.0f, 4);
    parent3.GetSubModule().SetSubEmitter(4, PPtr<ParticleSystem>(&direct));
    parent3.Simulate(0.5f, false);
    EXPECT_EQ(8u, direct.GetParticleCount() + direct.GetPendingParticles().GetParticleCount());
    Frame(0.05f);
    EXPECT_EQ(8u, direct.GetParticleCount());
}

TEST_F(SubEmitterTest, BirthEmittersFollowTheirOwnDurationAndDelay)
{
    struct Case
    {
        const char* name;
        float delay;
        int expected;
    };
    // Rate 10 for the child's 2 s, parent particles living 5 s: about 20 each; with a start delay
    // of 1 s nothing comes in the first second (the same 20, a second later).
    const Case cases[] = {{"no delay", 0.0f, 20}, {"delayed by 1 s", 1.0f, 20}};
    for (const Case& c : cases)
    {
        ParticleSystem& parent = Parent(2, 5.0f);
        ParticleSystem& trail = Child(10.0f, 0);
        trail.GetReadOnlyState().lengthInSec = 2.0f;
        trail.GetReadOnlyState().looping = false;
        trail.GetReadOnlyState().startDelay = c.delay;
        parent.GetSubModule().SetSubEmitter(1, PPtr<ParticleSystem>(&trail));
        Frames(30, 1.0f / 30.0f);
        if (c.delay > 0.0f)
            EXPECT_EQ(0u, trail.GetParticleCount()) << c.name << ": nothing in the first second";
        Frames(90, 1.0f / 30.0f);
        EXPECT_NEAR(2.0 * c.expected, double(trail.GetParticleCount()), 2.0) << c.name;
        const size_t after = trail.GetParticleCount();
        Frames(30, 1.0f / 30.0f);
        EXPECT_EQ(after, trail.GetParticleCount()) << c.name << ": none after the child's duration";
        DestroyGameObjectHierarchy(parent.GetGameObject());
        DestroyGameObjectHierarchy(trail.GetGameObject());
    }
}

TEST_F(SubEmitterTest, ChildrenLeaveAlongTheParentsMotion)
{
    struct Case
    {
        const char* name;
        Vector3f velocity;
        Vector3f direction;
    };
    // A narrow cone opens along the dying particle's motion; at rest the frame is the identity.
    const Case cases[] = {{"moving along +x", Vector3f(5, 0, 0), Vector3f(1, 0, 0)},
                          {"moving down", Vector3f(0, -3, 0), Vector3f(0, -1, 0)},
                          {"at rest", Vector3f(0, 0, 0), Vector3f(0, 0, 1)}};
    for (const Case& c : cases)
    {
        ParticleSystem& parent = Parent(1, 0.05f, c.velocity);
        ParticleSystem& child = Child(0.0f, 20, 10.0f, 2.0f);
        child.GetShapeModule().SetEnabled(true);
        child.GetShapeModule().SetType(ShapeModule::kCone);
        child.GetShapeModule().SetAngle(5.0f);
        child.GetShapeModule().SetRadius(0.01f);
        parent.GetSubModule().SetSubEmitter(4, PPtr<ParticleSystem>(&child));
        Frames(3, 0.05f);
        const std::vector<ParticleRecord> records = Records(child);
        ASSERT_EQ(20u, records.size()) << c.name;
        for (const ParticleRecord& p : records)
            EXPECT_GT(Dot(Normalize(p.velocity), c.direction), 0.99f) << c.name;
        DestroyGameObjectHierarchy(parent.GetGameObject());
        DestroyGameObjectHierarchy(child.GetGameObject());
    }
}

// A death in the first of three sub-steps of about 0.02 s: the children are caught up for the two
// later sub-steps in whole fixed steps of 0.02 s (the remainder is dropped).
TEST_F(SubEmitterTest, ChildrenAreCaughtUpInFixedStepsForTheRestOfTheFrame)
{
    ParticleSystem& parent = Parent(1, 0.01f);
    ParticleSystem& child = Child(0.0f, 3, 10.0f, 10.0f);
    parent.GetSubModule().SetSubEmitter(4, PPtr<ParticleSystem>(&child));
    ASSERT_FLOAT_EQ(0.061f / 3.0f, ParticleSystem::SubStepLength(false, 0.061f));
    Frame(0.061f);
    const std::vector<ParticleRecord> records = Records(child);
    ASSERT_EQ(3u, records.size());
    for (const ParticleRecord& p : records)
        EXPECT_NEAR(10.0f * 2.0f * 0.02f, p.position.z, 1e-4f);
}

// A chain that leads back to its start ends; its life counts each system once.
TEST_F(SubEmitterTest, TheLongestLifeThroughSubEmittersEndsOnACycle)
{
    ParticleSystem& a = Parent(0, 1.0f);
    ParticleSystem& b = Child(0.0f, 1, 2.0f);
    ParticleSystem& c = Child(0.0f, 1, 4.0f);
    b.GetSubModule().SetEnabled(true);
    a.GetSubModule().SetSubEmitter(4, PPtr<ParticleSystem>(&b));
    b.GetSubModule().SetSubEmitter(4, PPtr<ParticleSystem>(&c));
    b.GetSubModule().SetSubEmitter(5, PPtr<ParticleSystem>(&a));
    EXPECT_FLOAT_EQ(1.0f + 2.0f + 4.0f, ParticleSystem::LongestLifeThroughSubEmitters(a));
}
} // namespace

namespace
{
// Fireworks: rockets leave a birth trail and burst when they die. The sub-emissions recorded by
// workers' jobs give the same particles as on the main thread.
TEST_F(SubEmitterTest, FireworksGiveTheSameChildrenOnWorkers)
{
    auto run = [&] {
        ParticleSystem& rockets = MakeSystem();
        Configure(rockets, 2.5f, 1.1f, 7.0f, 91);
        rockets.GetSubModule().SetEnabled(true);
        ParticleSystem& trail = Child(40.0f, 0, 0.6f, 0.3f);
        trail.GetReadOnlyState().lengthInSec = 1.1f;
        trail.GetReadOnlyState().looping = false;
        ParticleSystem& sparkle = Child(0.0f, 40, 1.3f, 2.2f);
        rockets.GetSubModule().SetSubEmitter(0, PPtr<ParticleSystem>(&trail));
        rockets.GetSubModule().SetSubEmitter(4, PPtr<ParticleSystem>(&sparkle));
        rockets.Play();
        Frames(90, 1.0f / 30.0f);
        std::vector<ParticleRecord> all = Records(trail);
        const std::vector<ParticleRecord> burst = Records(sparkle);
        all.insert(all.end(), burst.begin(), burst.end());
        EXPECT_GT(trail.GetParticleCount(), 20u);
        EXPECT_GT(sparkle.GetParticleCount(), 40u);
        for (ParticleSystem* system : {&rockets, &trail, &sparkle})
            DestroyGameObjectHierarchy(system->GetGameObject());
        return all;
    };
    ExpectSameOnWorkers(run, 60);
}
} // namespace
