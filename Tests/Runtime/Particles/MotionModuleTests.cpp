/*
 * Checks the modules that move particles, first by hand-worked numbers and then inside running
 * systems. The first tests call ApplyStep directly on a range of resting particles, so each result
 * can be computed on paper. The fixture tests add wind zones to the scene, step whole systems by
 * frames, and compare a stepped system with an analytically rebuilt one. Throughout, velocity is
 * what a particle keeps from step to step, while animatedVelocity is a separate part that modules
 * add to it. The real speed is the sum of the two, and that sum is what the speed limit acts on.
 */
#include "ParticleTestSupport.h"

#include <algorithm>
#include <cmath>

#include "Common/TransferTestSupport.h"
#include "ParticleCurveSupport.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Terrain/WindZone.h"

namespace
{
// n particles at rest at the origin, half-way through a life of 2 s.
ParticleSystemParticles RestingParticles(size_t n)
{
    // Consecutive fixed seeds give each particle its own random stream, and a second call gives
    // the same streams again.
    ParticleSystemParticles particles;
    particles.SetParticleCount(n);
    for (size_t i = 0; i < n; ++i)
    {
        // The modules add to these arrays, so they must start at zero for the expected sums to
        // hold.
        particles.position[i] = particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.startLifetime[i] = 2.0f;
        particles.lifetime[i] = 1.0f;
        particles.randomSeed[i] = 1000u + uint32_t(i);
    }
    return particles;
}

// Writes only the scalars and leaves each curve's mode alone, so the result is a constant for
// curves of a freshly made module, not for one already switched to curves.
void SetConstant(MinMaxCurve* const curves[3], const Vector3f& v)
{
    for (int axis = 0; axis < 3; ++axis)
        curves[axis]->SetScalar(v[axis]);
}

// With a tolerance of 0 the components must be equal; a NaN on either side fails at any tolerance.
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance, const char* what)
{
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(expected[axis], actual[axis], tolerance) << what << " axis " << axis;
}

TEST(MotionModuleTest, VelocityAddsToTheStepAndForceToTheKeptVelocity)
{
    // Default settings simulate in the emitter's space; the test switches moveWithTransform
    // further down to compare both cases.
    ParticleSystemReadOnlyState settings;
    ParticleSystemState state;
    ParticleSystemParticles particles = RestingParticles(3);

    VelocityModule velocity;
    MinMaxCurve* v[3] = {&velocity.GetX(), &velocity.GetY(), &velocity.GetZ()};
    SetConstant(v, Vector3f(0.0f, 0.0f, 2.0f));
    // The last two arguments are a first index and an end index, not a count. Particle 0 lies in
    // the first range only and gets 2, while particles 1 and 2 lie in both and get 2 + 2 = 4.
    velocity.ApplyStep(settings, state, particles, 0, 3);
    velocity.ApplyStep(settings, state, particles, 1, 3);
    ExpectNear(Vector3f(0.0f, 0.0f, 2.0f), particles.animatedVelocity[0], 0.0f, "one step");
    ExpectNear(Vector3f(0.0f, 0.0f, 4.0f), particles.animatedVelocity[2], 0.0f, "two steps add");
    // The velocity module must leave the kept velocity alone; otherwise its curve would accumulate
    // from frame to frame like a force.
    ExpectNear(Vector3f(0.0f, 0.0f, 0.0f), particles.velocity[2], 0.0f, "the kept velocity");

    ForceModule force;
    MinMaxCurve* f[3] = {&force.GetX(), &force.GetY(), &force.GetZ()};
    SetConstant(f, Vector3f(0.0f, -1.0f, 0.0f));
    // A force is scaled by the step length: two steps of 0.5 s at -1 add -0.5 each, which makes
    // -1.
    force.ApplyStep(settings, state, particles, 0, 3, 0.5f);
    force.ApplyStep(settings, state, particles, 0, 3, 0.5f);
    EXPECT_FLOAT_EQ(-1.0f, particles.velocity[1].y);

    // A world-space force on a local simulation turns into the emitter's axes: an emitter turned a
    // quarter around y has its local +x along world -z.
    Quaternionf turn = AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), float(M_PI) * 0.5f);
    // The translation of 5 is there to show that it has no influence: a force is a direction, so
    // only the rotation may act on it.
    state.localToWorld.SetTR(Vector3f(5.0f, 0.0f, 0.0f), turn);
    force.SetInWorldSpace(true);
    SetConstant(f, Vector3f(0.0f, 0.0f, -2.0f));
    // Clears the -1 that the earlier steps left in the kept velocity.
    particles.velocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    force.ApplyStep(settings, state, particles, 0, 1, 1.0f);
    ExpectNear(Vector3f(2.0f, 0.0f, 0.0f), particles.velocity[0], 1e-5f, "world -z is local +x");
    // Now the simulation itself runs in world space, so the world-space force has to arrive
    // unchanged although the emitter is still turned.
    settings.moveWithTransform = false;
    particles.velocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    force.ApplyStep(settings, state, particles, 0, 1, 1.0f);
    ExpectNear(Vector3f(0.0f, 0.0f, -2.0f), particles.velocity[0], 1e-5f, "both in world space: no turn");

    // Random between two curves: each particle keeps its own place between them on every step.
    settings.moveWithTransform = true;
    // Both curves are flat, at 1 and at 3, so age plays no part and the result shows only the
    // particle's random place between them.
    velocity.GetX().SetState(kMinMaxCurveTwoCurves);
    velocity.GetX().GetMinCurve() = CurveWithKeys({{0.0f, 1.0f}, {1.0f, 1.0f}});
    velocity.GetX().GetMaxCurve() = CurveWithKeys({{0.0f, 3.0f}, {1.0f, 3.0f}});
    // SetConstant left the x scalar at 0, so it is set again before the curves are used.
    velocity.GetX().SetScalar(1.0f);
    ParticleSystemParticles random = RestingParticles(50);
    velocity.ApplyStep(settings, state, random, 0, 50);
    const float first = random.animatedVelocity[7].x;
    // Each starts at the opposite end of the possible range, so the values found can only move
    // them apart.
    float low = 3.0f, high = 1.0f;
    for (size_t i = 0; i < 50; ++i)
    {
        low = std::min(low, random.animatedVelocity[i].x);
        high = std::max(high, random.animatedVelocity[i].x);
        // ApplyStep adds, so without this reset the second run would give twice the first value
        // instead of repeating it.
        random.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    }
    // The bounds leave 15% of the range at each end. With evenly spread places, 50 particles would
    // all miss one end with a chance of about 0.85^50, or 0.0003, and the fixed seeds make the
    // outcome the same on every run.
    EXPECT_LT(low, 1.3f);
    EXPECT_GT(high, 2.7f);
    velocity.ApplyStep(settings, state, random, 0, 50);
    // Compared exactly: the place must come from the particle's seed alone, with no state carried
    // over from the step before.
    EXPECT_EQ(first, random.animatedVelocity[7].x) << "the particle's stream repeats";
}

TEST(MotionModuleTest, ClampVelocityTable)
{
    // Here velocity and animated are the two parts before the step, and expectedTotal is their sum
    // after it. Dampen is the share of the excess over the limit that one step removes: a speed of
    // 6 with a limit of 2 and dampen 0.5 gives 6 - 0.5 x 4 = 4.
    struct Case
    {
        const char* name;
        bool separateAxis;
        float dampen;
        Vector3f velocity, animated, expectedTotal;
    };
    // A limit of 2 everywhere.
    const Case cases[] = {
        {"dampen 1 ends at the limit", false, 1.0f, Vector3f(0, 0, 6), Vector3f(0, 0, 0), Vector3f(0, 0, 2)},
        {"dampen 0 changes nothing", false, 0.0f, Vector3f(0, 0, 6), Vector3f(0, 0, 0), Vector3f(0, 0, 6)},
        {"dampen 0.5 halves the excess", false, 0.5f, Vector3f(0, 6, 0), Vector3f(0, 0, 0), Vector3f(0, 4, 0)},
        {"slower keeps its velocity", false, 1.0f, Vector3f(1, 1, 0), Vector3f(0, 0, 0), Vector3f(1, 1, 0)},
        {"almost still becomes still", false, 1.0f, Vector3f(1e-6f, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)},
        {"the animated part counts", false, 1.0f, Vector3f(0, 0, 0), Vector3f(5, 0, 0), Vector3f(2, 0, 0)},
        {"each axis on its own", true, 1.0f, Vector3f(-5, 1, 0), Vector3f(0, 0, 0), Vector3f(-2, 1, 0)},
    };
    ParticleSystemReadOnlyState settings;
    ParticleSystemState state;
    for (const Case& c : cases)
    {
        ClampVelocityModule clamp;
        // The axis curves and the magnitude curve all get the same limit, so a case can switch
        // separateAxis without other numbers.
        for (MinMaxCurve* curve : {&clamp.GetX(), &clamp.GetY(), &clamp.GetZ(), &clamp.GetMagnitude()})
            curve->SetScalar(2.0f);
        clamp.SetSeparateAxis(c.separateAxis);
        clamp.SetDampen(c.dampen);
        ParticleSystemParticles particles = RestingParticles(1);
        particles.velocity[0] = c.velocity;
        particles.animatedVelocity[0] = c.animated;
        clamp.ApplyStep(settings, state, particles, 0, 1);
        // Only the sum is limited. With an animated part of 5 and a limit of 2, the kept velocity
        // has to become -3 to bring the total down to 2.
        ExpectNear(c.expectedTotal, particles.velocity[0] + particles.animatedVelocity[0], 1e-5f, c.name);
        // The animated part must come through unchanged, so the whole correction lands in the kept
        // velocity.
        ExpectNear(c.animated, particles.animatedVelocity[0], 0.0f, c.name);
    }

    ClampVelocityModule validated;
    // The setter stores what it is given; CheckConsistency then brings it into 0 to 1, and a NaN
    // becomes 0.
    for (auto [stored, expected] : {std::pair{3.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}, {std::nanf(""), 0.0f}})
    {
        validated.SetDampen(stored);
        validated.CheckConsistency();
        EXPECT_EQ(expected, validated.GetDampen()) << stored;
    }
}

// Adds wind zones to the particle world, and a probe that measures what one step of wind does to
// particles at given points.
class MotionSystemTest : public ParticleWorldTest
{
protected:
    // Mode 1 makes the spherical zone and mode 0 the directional one. The radius is always 10,
    // which the distances in the tests rely on.
    WindZone& MakeZone(int mode, const Vector3f& position, float strength)
    {
        GameObject& g = CreateGameObjectWithComponents("wind", "Transform", "WindZone", nullptr);
        m_Made.push_back(g.GetInstanceID());
        GetComponent<Transform>(g)->SetPosition(position);
        WindZone& zone = *GetComponent<WindZone>(g);
        zone.m_Mode = mode;
        zone.m_Radius = 10.0f;
        zone.m_WindMain = strength;
        // Without a pulse the wind does not vary with time, so the push can be computed exactly.
        zone.m_WindPulseMagnitude = 0.0f;
        return zone;
    }

    // The velocity one step of dt gives particles resting at the points, with the zones present.
    static std::vector<Vector3f> Pushed(const std::vector<Vector3f>& points, float multiplier, float dt = 0.5f)
    {
        ParticleSystemReadOnlyState settings;
        // In world space the given points are world positions and the returned velocities lie
        // along world axes.
        settings.moveWithTransform = false;
        ParticleSystemState state;
        state.minMaxAABB = MinMaxAABB(Vector3f(-20, -20, -20), Vector3f(20, 20, 20));
        ParticleSystemParticles particles = RestingParticles(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            particles.position[i] = points[i];
        ExternalForcesModule wind;
        wind.SetMultiplier(multiplier);
        // The zones must be in the state before the step reads them, and releasing must empty the
        // list again, which is checked on every call.
        ExternalForcesModule::CollectWindZones(state);
        wind.ApplyStep(settings, state, particles, 0, points.size(), dt);
        ExternalForcesModule::ReleaseWindZones(state);
        EXPECT_EQ(0u, state.windZones.size());
        // The particles are local to this function, so their velocities are copied out.
        return std::vector<Vector3f>(particles.velocity.begin(), particles.velocity.end());
    }
};

TEST_F(MotionSystemTest, WindZonesPushAlongTheirAxisOrTowardsTheirCentre)
{
    WindZone& sphere = MakeZone(1, Vector3f(0.0f, 0.0f, 0.0f), 4.0f);
    // Half the radius: 1 - 0.5^2 of the strength; at the radius and beyond nothing.
    const std::vector<Vector3f> spherical = Pushed({Vector3f(5, 0, 0), Vector3f(0, 10, 0), Vector3f(0, 0, 12)}, 1.0f);
    // At distance 5 of 10 the wind is 4 x 0.75 = 3, and half a second of it gives 1.5. The minus
    // sign means towards the centre.
    ExpectNear(Vector3f(-4.0f * 0.75f * 0.5f, 0, 0), spherical[0], 1e-5f, "half the radius");
    ExpectNear(Vector3f(0, 0, 0), spherical[1], 0.0f, "at the radius");
    ExpectNear(Vector3f(0, 0, 0), spherical[2], 0.0f, "outside");
    ExpectNear(Vector3f(0, 0, 0), Pushed({Vector3f(5, 0, 0)}, 0.0f)[0], 0.0f, "multiplier 0");

    // A directional zone blows along its z axis; its scale counts.
    DestroyGameObjectHierarchy(sphere.GetGameObject());
    // The zone stands at x = 30 and the particle at x = -50, far beyond the radius of 10, because
    // neither position nor radius may matter for a directional zone. The push is 3 x 0.5 s = 1.5.
    WindZone& directional = MakeZone(0, Vector3f(30.0f, 0.0f, 0.0f), 3.0f);
    ExpectNear(Vector3f(0, 0, 1.5f), Pushed({Vector3f(-50, 0, 0)}, 1.0f)[0], 1e-5f, "everywhere");
    // The scale multiplies the strength: 3 x 2 x 0.5 s = 3, and the multiplier of 0.5 below brings
    // that back to 1.5.
    GetComponent<Transform>(directional.GetGameObject())->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    ExpectNear(Vector3f(0, 0, 3.0f), Pushed({Vector3f(-50, 0, 0)}, 1.0f)[0], 1e-5f, "scaled by 2");
    ExpectNear(Vector3f(0, 0, 1.5f), Pushed({Vector3f(-50, 0, 0)}, 0.5f)[0], 1e-5f, "multiplier 0.5");
}

TEST_F(MotionSystemTest, WindCurlAndSpeedLimitRunInTheSystemsStep)
{
    // The zone is not turned, so its wind of strength 2 blows along world +z.
    MakeZone(0, Vector3f(0.0f, 0.0f, 0.0f), 2.0f);
    ParticleSystem& system = MakeSystem();
    Configure(system, 0.0f, 10.0f, 0.0f);
    system.GetExternalForcesModule().SetEnabled(true);
    system.GetClampVelocityModule().SetEnabled(true);
    system.GetClampVelocityModule().GetMagnitude().SetScalar(1.0f);
    system.Play();
    system.Emit(1);
    Frames(30, 0.1f);
    const ParticleRecord p = Records(system)[0];
    EXPECT_NEAR(1.0f, p.velocity.z, 1e-4f) << "the wind's speed held at the limit";
    // Over 3 s the particle needs about 0.5 s to reach speed 1, covering 0.25, and then travels
    // 2.5 at the limit, about 2.75 in all. Moving at the limit from the start would give 3, hence
    // the upper bound.
    EXPECT_GT(p.position.z, 2.0f);
    EXPECT_LT(p.position.z, 3.0f);
}

// A system with curved velocity and force over lifetime, rebuilt analytically, against the same
// system stepped frame by frame; its conservative bounds hold every stepped particle.
TEST_F(MotionSystemTest, TheAnalyticVelocityAndForceAgreeWithStepping)
{
    // One function sets up both systems, so they can differ only in how they are advanced.
    auto configure = [&](ParticleSystem& system) {
        Configure(system, 20.0f, 1.0f, 1.0f, 4242);
        VelocityModule& velocity = system.GetVelocityModule();
        velocity.SetEnabled(true);
        velocity.GetX().SetState(kMinMaxCurveCurve);
        // The curve rises to 3 and then falls below zero, so the path turns back and its extreme
        // lies inside the life, not at its end. The bounds must take that into account.
        velocity.GetX().GetMaxCurve() = CurveWithKeys({{0.0f, 0.0f}, {0.5f, 3.0f}, {1.0f, -1.0f}});
        velocity.GetY().SetScalar(0.0f);
        velocity.GetZ().SetScalar(0.5f);
        ForceModule& force = system.GetForceModule();
        force.SetEnabled(true);
        force.GetX().SetScalar(0.0f);
        // One curve each: the twins are matched by age, and two systems' seeds need not agree.
        force.GetY().SetState(kMinMaxCurveCurve);
        force.GetY().GetMaxCurve() = CurveWithKeys({{0.0f, 4.0f}, {0.6f, 1.0f}, {1.0f, 2.0f}});
        force.GetY().SetScalar(2.0f);
        force.GetZ().SetScalar(0.0f);
    };
    // Both go through a stored form, as a loaded scene does: their suitability is decided there.
    ParticleSystem& stepped = MakeSystem();
    configure(stepped);
    ParticleSystem& rebuilt = MakeSystem();
    // The read has to consume exactly as many bytes as were written; a difference would mean that
    // the two systems are not set up alike.
    ASSERT_EQ(RecordTransferTest::Write(stepped).size(), RecordTransferTest::Read(RecordTransferTest::Write(stepped), rebuilt));
    stepped.Play();
    rebuilt.Play();
    // Fatal, because the comparison below says nothing about the analytic form if the system does
    // not support it.
    ASSERT_TRUE(rebuilt.SupportsProcedural()) << "velocity and force curves that fit eight cubics";
    // Both systems must be compared at the same time: 100 fixed steps of 0.02 s make the 2 s that
    // Simulate is given.
    Frames(100, kDefaultFixedDeltaTime);
    rebuilt.Simulate(2.0f, true);

    std::vector<ParticleRecord> a = Records(stepped), b = Records(rebuilt);
    // The two systems need not store their particles in the same order, so both lists are sorted
    // by remaining life before they are paired.
    auto byAge = [](const ParticleRecord& p, const ParticleRecord& q) { return p.lifetime < q.lifetime; };
    std::sort(a.begin(), a.end(), byAge);
    std::sort(b.begin(), b.end(), byAge);
    size_t twins = 0;
    // Walks both sorted lists together. Lifetimes of 0.4000 and 0.4004 count as twins; for 0.35
    // against 0.40 only the smaller one is skipped, so a particle without a partner does not shift
    // the pairs after it.
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();)
    {
        if (std::fabs(a[i].lifetime - b[j].lifetime) < 1e-3f)
        {
            // Stepping samples the curves once per step: a first-order error in the step.
            const float age = a[i].startLifetime - a[i].lifetime;
            // The allowance grows with age because the stepping error adds up: at age 0.5 with a
            // step of 0.02 it is 8 x 0.02 x 0.5 + 0.002 = 0.082.
            const float tolerance = 8.0f * kDefaultFixedDeltaTime * age + 2e-3f;
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(a[i].position[axis], b[j].position[axis], tolerance) << "age " << age << " axis " << axis;
            ++twins, ++i, ++j;
        }
        else if (a[i].lifetime < b[j].lifetime)
            ++i;
        else
            ++j;
    }
    // At most one particle of the longer list may lack a twin, such as one just born or just dead
    // on one side only.
    EXPECT_GE(twins + 1, std::max(a.size(), b.size()));
    // Two empty lists would pass the check above, so a real number of pairs is required.
    ASSERT_GT(twins, 10u);

    // The box comes from the rebuilt system and the particles from the stepped one, and no
    // tolerance is given: the box must be wide enough to cover the stepping error too.
    const MinMaxAABB& box = rebuilt.GetState().minMaxAABB;
    for (const ParticleRecord& p : a)
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_LE(box.m_Min[axis], p.position[axis]) << axis;
            EXPECT_GE(box.m_Max[axis], p.position[axis]) << axis;
        }
    EXPECT_GT(box.m_Max.y, 1.0f) << "the force's double integral widens the box";

    // Per-frame randomisation has no analytic form.
    rebuilt.GetForceModule().SetRandomizePerFrame(true);
    ParticleSystem& random = MakeSystem();
    // The changed setting reaches a new system through the stored form, because that is where
    // support for the analytic form is decided.
    RecordTransferTest::Read(RecordTransferTest::Write(rebuilt), random);
    random.Play();
    EXPECT_FALSE(random.SupportsProcedural());
}
} // namespace
