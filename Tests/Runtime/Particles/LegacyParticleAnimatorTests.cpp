/*
 * Checks what happens to legacy particles after they are emitted: the animator ages, damps, grows
 * and colours them, and the world collider bounces or removes them and sends collision messages.
 * The first tests call Update or UpdateParticleCollider directly on a particle array with a
 * ParticleEmitterInfo, which carries the coordinate space, the emit flags and the resulting
 * bounds. The message tests run whole frames instead: the time manager advances first, then every
 * listed emitter is updated, and handlers may change emitters and particles while that pass is
 * still running.
 */
#include "LegacyParticleTestSupport.h"

#include <cmath>

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/TimeManager.h"

namespace
{
class LegacyAnimatorTest : public LegacyParticleTest
{
protected:
    // One particle moving along +x at speed 1, stepped n times by dt through the animator.
    LegacyParticle Stepped(ParticleAnimator& animator, int n, float dt, float energy = 100.0f)
    {
        LegacyParticleArray particles(kMemParticles);
        particles.push_back(Particle(Vector3f(0, 0, 0), Vector3f(1, 0, 0), energy));
        ParticleEmitterInfo info;
        info.useWorldSpace = true;
        for (int i = 0; i < n; ++i)
            animator.Update(particles, info, dt);
        // The array is empty if the particle died on the way. The default energy of 100 outlasts
        // the one second at most that the table steps through.
        return particles.empty() ? LegacyParticle{} : particles[0];
    }
    ParticleAnimator& MakeAnimator() { return Add<ParticleAnimator>(MakeObject("animator")); }
};
} // namespace

TEST_F(LegacyAnimatorTest, DampingForceAndGrowthFollowTheirTables)
{
    // Damping is a factor per second, applied as damping to the power dt: 0.5 with dt 0.1 gives
    // about 0.933 a step and 0.5 after ten. Size follows (1 + sizeGrow) to the power dt, so growth
    // 1 over four steps of 0.25 doubles it. The force comes in after the damping, otherwise
    // damping 0 would wipe out the 3 x 0.1 = 0.3 as well.
    struct Case
    {
        float damping, sizeGrow, forceX;
        int steps;
        float dt, speed, size;
    } cases[] = {
        {1.0f, 0.0f, 0.0f, 10, 0.1f, 1.0f, 1.0f},    // kept
        {0.5f, 0.0f, 0.0f, 10, 0.1f, 0.5f, 1.0f},    // halved over one second, whatever the steps
        {0.5f, 0.0f, 0.0f, 2, 0.5f, 0.5f, 1.0f},
        {0.0f, 0.0f, 3.0f, 1, 0.1f, 0.3f, 1.0f},     // only the step's force is left
        {1.0f, 1.0f, 0.0f, 4, 0.25f, 1.0f, 2.0f},    // doubled in one second
        {1.0f, -0.5f, 0.0f, 10, 0.1f, 1.0f, 0.5f},
        {1.0f, -1.0f, 0.0f, 1, 0.1f, 1.0f, 0.0f},    // 0 to the power dt
    };
    for (const Case& c : cases)
    {
        // A new animator for each case, so no setting carries over from the row before.
        ParticleAnimator& animator = MakeAnimator();
        animator.damping = c.damping;
        animator.sizeGrow = c.sizeGrow;
        animator.force = Vector3f(c.forceX, 0.0f, 0.0f);
        const LegacyParticle p = Stepped(animator, c.steps, c.dt);
        EXPECT_NEAR(c.speed, p.velocity.x, 1e-5f) << "damping " << c.damping << ", force " << c.forceX;
        EXPECT_NEAR(c.size, p.size, 1e-5f) << "growth " << c.sizeGrow;
    }
}

TEST_F(LegacyAnimatorTest, TheDefaultKeysFadeAParticleInAndOut)
{
    ParticleAnimator& animator = MakeAnimator();
    struct Case
    {
        float energyLeft;  // of 4 seconds, after the step
        int alpha;
    } cases[] = {{3.999f, 10}, {3.0f, 180}, {2.0f, 255}, {1.0f, 180}, {0.0001f, 10}};
    for (const Case& c : cases)
    {
        LegacyParticleArray particles(kMemParticles);
        // Update takes dt off the energy before it picks the colour, so the step's 0.1 is added
        // here to arrive at energyLeft.
        LegacyParticle p = Particle(Vector3f(0, 0, 0), Vector3f(0, 0, 0), c.energyLeft + 0.1f);
        // The colour depends on the share of startEnergy that is left: 3 of 4 seconds means a
        // quarter of the life is over.
        p.startEnergy = 4.0f;
        particles.push_back(p);
        ParticleEmitterInfo info;
        animator.Update(particles, info, 0.1f);
        ASSERT_EQ(1u, particles.size());
        EXPECT_NEAR(c.alpha, int(particles[0].color.a), 1) << c.energyLeft << " s left";
        EXPECT_EQ(255, particles[0].color.r);
    }
}

TEST_F(LegacyAnimatorTest, DeadParticlesAreReplacedByTheLastWhichIsAgedInTheSameStep)
{
    ParticleAnimator& animator = MakeAnimator();
    LegacyParticleArray particles(kMemParticles);
    particles.push_back(Particle(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.1f));  // dies this step
    particles.push_back(Particle(Vector3f(1, 0, 0), Vector3f(0, 0, 0), 1.0f));
    particles.push_back(Particle(Vector3f(2, 0, 0), Vector3f(0, 0, 0), 0.05f)); // dies too, once moved in
    ParticleEmitterInfo info;
    // Slot 0 goes from 0.1 to 0 and dies, and the last particle moves in. That one is aged in the
    // same slot, falls from 0.05 below zero and dies too. The middle one then moves in and ages
    // from 1.0 to 0.9. Moving on after the first replacement would leave a particle unaged for
    // this step.
    animator.Update(particles, info, 0.1f);
    ASSERT_EQ(1u, particles.size());
    EXPECT_EQ(1.0f, particles[0].position.x);
    EXPECT_FLOAT_EQ(0.9f, particles[0].energy);
    EXPECT_EQ(1.0f, info.aabb.m_Min.x) << "the bounds are the live particles'";
    EXPECT_EQ(1.0f, info.aabb.m_Max.x);
}

TEST_F(LegacyAnimatorTest, AutodestructEndsAOneShotObjectOnceItsBurstIsGone)
{
    // Autodestruct goes through the delayed calls, so their manager has to be in its slot before
    // the emitter is simulated.
    SetManagerInSlot(kDelayedCallManagerSlot, CreateObjectOfClass(kClassDelayedCallManager, 0, kMemManager, kCreateObjectDefault));
    EllipsoidParticleEmitter& emitter = MakeEmitter(5.0f, 0.25f, true);
    emitter.m_OneShot = true;
    ParticleAnimator& animator = *GetComponent<ParticleAnimator>(emitter.GetGameObject());
    animator.SetAutodestruct(true);
    const int objectID = emitter.GetGameObject().GetInstanceID();
    int emitted = 0;
    // The object is looked up by ID before each step because the emitter and animator references
    // are dead once it is destroyed. Ten steps leave ample room for a burst that lives 0.25
    // seconds.
    for (int i = 0; i < 10 && FindObjectByInstanceID(objectID) != nullptr; ++i)
    {
        emitter.Simulate(0.1f);
        // Reading the emitter after Simulate is still valid, since the object goes in the
        // delayed-call pass below. The peak is kept because the count is back at zero by the end.
        emitted = std::max(emitted, int(emitter.GetParticleCount()));
        GetDelayedCallManager().Update(kRunDynamicFrameRate);
    }
    EXPECT_EQ(5, emitted);
    EXPECT_EQ(nullptr, FindObjectByInstanceID(objectID)) << "destroyed at the delayed-call pass after the burst died";
    // The manager is fetched through the slot, so it must be destroyed before the slot is cleared.
    DestroyObjectNow(GetManagerInSlot(kDelayedCallManagerSlot));
    SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
}

TEST_F(LegacyAnimatorTest, AStreamIsDestroyedOnlyOnceItWasSwitchedOff)
{
    ParticleAnimator& animator = MakeAnimator();
    animator.SetAutodestruct(true);
    ParticleEmitterInfo info;
    EXPECT_FALSE(animator.ShouldAutoDestruct(info)) << "never emitted, never switched on";
    info.hadEverEmitOn = true, info.isEmitOn = true;
    EXPECT_FALSE(animator.ShouldAutoDestruct(info));
    // hadEverEmitOn stays true, so switching isEmitOn off is what turns the answer.
    info.isEmitOn = false;
    EXPECT_TRUE(animator.ShouldAutoDestruct(info));
}

namespace
{
class LegacyColliderTest : public LegacyParticleTest
{
protected:
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        // A floor whose top is y = 0.
        GameObject& floor = MakeObject("floor", Vector3f(0.0f, -0.5f, 0.0f));
        // The box is 1 high and centred at y = -0.5, and it covers x and z from -10 to 10.
        Add<BoxCollider>(floor).SetSize(Vector3f(20.0f, 1.0f, 20.0f));
    }
    // One particle 0.05 above the floor falling at 1 per second, moved by dt then collided.
    LegacyParticleArray Collide(WorldParticleCollider& collider, float size = 0.1f, float energy = 1.0f)
    {
        LegacyParticleArray particles(kMemParticles);
        // The collider expects particles that have already moved. The position given is the end of
        // the step, 0.05 - 1 x 0.1 = -0.05, and the start is found by going back along the
        // velocity.
        LegacyParticle p = Particle(Vector3f(0.0f, 0.05f - 0.1f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), energy, size);
        particles.push_back(p);
        ParticleEmitterInfo info;
        info.useWorldSpace = true;
        collider.UpdateParticleCollider(particles, info, 0.1f);
        // The array comes back empty when the hit removed the particle.
        return particles;
    }
};
} // namespace

TEST_F(LegacyColliderTest, AHitBouncesDampsAndRemovesByTheTable)
{
    // The last two columns are read for rows with kept = 1. In the kill row the bounce of 0 leaves
    // speed 0, which is below the minimum of 0.1. In the energy loss row a loss of 1 uses up the
    // whole energy of 1.
    struct Case
    {
        float bounce, energyLoss, minKill;
        uint32_t layers;
        int kept;
        float velocityY, positionY;
    } cases[] = {
        {0.5f, 0.0f, 0.0f, ~0u, 1, 0.5f, 0.051f},   // reflected at half speed, 0.51 x size off the floor
        {1.0f, 0.0f, 0.0f, ~0u, 1, 1.0f, 0.051f},
        {0.0f, 0.0f, 0.0f, ~0u, 1, 0.0f, 0.051f},   // stops, resting
        {0.0f, 0.0f, 0.1f, ~0u, 0, 0.0f, 0.0f},     // ... and is removed with a kill speed
        {0.5f, 1.0f, 0.0f, ~0u, 0, 0.0f, 0.0f},     // out of energy at its first hit
        {0.5f, 0.0f, 0.0f, 0u, 1, -1.0f, -0.05f},   // no layers: no hit
    };
    for (const Case& c : cases)
    {
        auto& collider = Add<WorldParticleCollider>(MakeObject("collider"));
        collider.m_BounceFactor = c.bounce;
        collider.m_CollisionEnergyLoss = c.energyLoss;
        collider.m_MinKillVelocity = c.minKill;
        collider.m_CollidesWith = c.layers;
        const LegacyParticleArray particles = Collide(collider);
        // This has to stop the test on a mismatch, because particles[0] is read below.
        ASSERT_EQ(size_t(c.kept), particles.size()) << "bounce " << c.bounce << ", loss " << c.energyLoss << ", kill " << c.minKill;
        if (c.kept == 1)
        {
            EXPECT_NEAR(c.velocityY, particles[0].velocity.y, 1e-5f) << "bounce " << c.bounce;
            EXPECT_NEAR(c.positionY, particles[0].position.y, 1e-4f) << "bounce " << c.bounce;
        }
    }
}

TEST_F(LegacyColliderTest, TheRayReachesHalfTheSizeBeyondTheMove)
{
    auto& collider = Add<WorldParticleCollider>(MakeObject("collider"));
    // The move ends 0.04 above the floor (0.4 x size 0.1 short of it).
    LegacyParticleArray particles(kMemParticles);
    // The step began at 0.14 and moved 0.1. With half the size added the ray is 0.15 long and ends
    // at -0.01, just through the floor's top.
    particles.push_back(Particle(Vector3f(0.0f, 0.04f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f), 1.0f, 0.1f));
    ParticleEmitterInfo info;
    info.useWorldSpace = true;
    collider.UpdateParticleCollider(particles, info, 0.1f);
    EXPECT_GT(particles[0].velocity.y, 0.0f) << "still a hit";
}

namespace
{
// The floor of the collider tests records the messages it receives; emitters without an animator
// hold particles just above it, falling.
class LegacyCollisionMessageTest : public LegacyColliderTest
{
protected:
    void SetUp() override
    {
        LegacyColliderTest::SetUp();
        // This second box spans x from 20 to 40, clear of the base fixture's floor. Particles at x
        // = 30 therefore hit the object that carries the recorder.
        floorObject = &MakeObject("ground", Vector3f(30.0f, -0.5f, 0.0f));
        Add<BoxCollider>(*floorObject).SetSize(Vector3f(20.0f, 1.0f, 20.0f));
        Add<CollisionRecorder>(*floorObject);
        // Each message is noted as "receiver < other", with "-" when there is no other object. The
        // note is made before onMessage runs, because that handler may destroy the object whose
        // name is read.
        CollisionHandler() = [this](CollisionRecorder& receiver, GameObject* other) {
            heard.push_back(std::string(receiver.GetGameObject().GetName()) + " < " + (other != nullptr ? other->GetName() : "-"));
            if (onMessage)
                onMessage(other);
        };
        time = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemManager, kCreateObjectDefault));
        // A capture rate of 10 makes every Update advance by 0.1 seconds, however long the test
        // really takes.
        time->SetCaptureFramerate(10);
        SetManagerInSlot(kTimeManagerSlot, time);
    }
    void TearDown() override
    {
        // The slot is cleared first so that it never points at a destroyed manager.
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(time);
        LegacyColliderTest::TearDown();
    }
    // Makes an emitter that sends collision messages and holds the given number of identical
    // particles. Rate 0 and SetEmit(false) keep further ones from joining them.
    EllipsoidParticleEmitter& Falling(const char* name, int particles)
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter(0.0f, 1.0f);
        emitter.GetGameObject().SetName(name);
        auto& collider = Add<WorldParticleCollider>(emitter.GetGameObject());
        collider.m_SendCollisionMessage = true;
        std::vector<ManagedLegacyParticle> falling(size_t(particles), ManagedLegacyParticle{});
        for (ManagedLegacyParticle& p : falling)
        {
            // 0.02 above the ground is less than half the size, 0.05, so the particle hits in the
            // first frame even though no animator moves it.
            p.position = Vector3f(30.0f, 0.02f, 0.0f);
            p.velocity = Vector3f(0.0f, -1.0f, 0.0f);
            p.energy = p.startEnergy = 5.0f;
            p.size = 0.1f;
        }
        emitter.SetParticles(falling.data(), particles);
        emitter.SetEmit(false);
        return emitter;
    }
    void Frame()
    {
        // The time must advance before the emitters run, since the update takes its step from the
        // manager and is passed none. A failed ASSERT below leaves Frame but not the calling test.
        time->Update();
        ASSERT_FLOAT_EQ(0.1f, time->GetDeltaTime());
        UpdateAllParticleEmitters();
    }
    GameObject* floorObject = nullptr;
    TimeManager* time = nullptr;
    std::vector<std::string> heard;
    std::function<void(GameObject*)> onMessage;
};
} // namespace

TEST_F(LegacyCollisionMessageTest, EachHitTellsBothObjectsWithTheParticleAlreadyBounced)
{
    EllipsoidParticleEmitter& embers = Falling("embers", 1);
    // With a recorder here as well, both sides of the hit are heard, the emitter's object first
    // and then the ground.
    Add<CollisionRecorder>(embers.GetGameObject());
    float yAtMessage = 0.0f;
    // Reads the emitter's own array in the middle of the pass, so the bounced position must be
    // stored there before the first message goes out.
    onMessage = [&](GameObject*) { yAtMessage = embers.GetParticles()[0].position.y; };
    Frame();
    EXPECT_EQ((std::vector<std::string>{"embers < ground", "ground < embers"}), heard);
    EXPECT_NEAR(0.051f, yAtMessage, 1e-4f) << "on the surface before the messages";
}

TEST_F(LegacyCollisionMessageTest, HandlersMayDestroyEmittersAndChangeParticlesMidPass)
{
    EllipsoidParticleEmitter& first = Falling("first", 3);
    EllipsoidParticleEmitter& second = Falling("second", 3);
    EllipsoidParticleEmitter& third = Falling("third", 3);
    // The IDs are taken now because the references to both objects are dead after the handler has
    // destroyed them.
    const int firstID = first.GetGameObject().GetInstanceID(), secondID = second.GetGameObject().GetInstanceID();
    GameObject& thirdObject = third.GetGameObject();
    onMessage = [&](GameObject* other) {
        // The first hit of "first" leads here. Its two other particles must send nothing more, and
        // the pass must go on to "third" although the current emitter and the one after it have
        // left the list.
        if (other != nullptr && other->GetInstanceID() == firstID)
        {
            // The emitter being collided and the next one in the list both go.
            DestroyGameObjectHierarchy(*static_cast<GameObject*>(FindObjectByInstanceID(secondID)));
            DestroyGameObjectHierarchy(*other);
        }
        else if (other == &thirdObject)
            GetComponent<ParticleEmitter>(thirdObject)->ClearParticles();
    };
    Frame();
    EXPECT_EQ((std::vector<std::string>{"ground < first", "ground < third"}), heard)
        << "the first stops at its first hit, the second is skipped, the third stops once its particles are gone";
    EXPECT_EQ(nullptr, FindObjectByInstanceID(firstID));
    EXPECT_EQ(0u, third.GetParticleCount());
    // "third" is the one emitter still listed; both destroyed ones took themselves off.
    EXPECT_EQ(1u, CountListedParticleEmitters());
}
