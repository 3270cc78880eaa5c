// 5,000 particles colliding with 200 static boxes at high quality (one ray per particle per step
// through the physics' ray service) for 300 frames of 1/30 s through the particle driver, and the
// anchor in the same run: Bullet's own btCollisionWorld::rayTest with a ClosestRayResultCallback
// over the same segments (recorded from an untimed run of the same start) in a bare world of the
// same boxes. The same scene at medium quality (a shared budget of 1,024 rays a frame, the rest
// through the cell cache) is timed in the same run against high quality.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "External/Physics/PhysicsRaycast.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"

namespace
{
constexpr int kParticles = 5000;
constexpr int kFrames = 300;
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kBoxesX = 20;
constexpr int kBoxesZ = 10;
constexpr float kBoxHalf = 0.4f;

// Both worlds take their boxes from here, which keeps the two scenes identical. The 20 x 10 grid
// runs from -10 to 9 in x and from -5 to 4 in z.
Vector3f BoxCentre(int i, int k) { return Vector3f(float(i) - 0.5f * kBoxesX, 0.0f, float(k) - 0.5f * kBoxesZ); }

// Forwards to the service and keeps every batch's segments.
class RecordingRaycast : public PhysicsRaycast
{
public:
    // The service is held by reference and not owned, so it must outlive the recorder.
    explicit RecordingRaycast(PhysicsRaycast& service) : m_Service(service) {}
    // One entry per Raycast call, in call order, holding copies that stay valid after the caller's
    // segment array is gone.
    std::vector<std::vector<RaycastSegment>> batches;
    int Raycast(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t mask, bool staticOnly) override
    {
        batches.emplace_back(segments, segments + count);
        return m_Service.Raycast(segments, count, hits, mask, staticOnly);
    }

private:
    PhysicsRaycast& m_Service;
};

// The start depends on the index alone, so each run begins from the same records.
std::vector<ParticleRecord> StartParticles()
{
    std::vector<ParticleRecord> records(kParticles, ParticleRecord{});
    for (int i = 0; i < kParticles; ++i)
    {
        ParticleRecord& r = records[size_t(i)];
        // A 100 x 50 grid above the boxes at seven heights from 2.0 to 3.8. Particle 4999 has
        // column 99, row 49 and 4999 % 7 = 1, which puts it at (9.31, 2.3, 4.56).
        r.position = Vector3f(float(i % 100) * 0.19f - 9.5f, 2.0f + float(i % 7) * 0.3f, float(i / 100) * 0.19f - 4.75f);
        r.velocity = Vector3f(float(i % 5) * 0.2f - 0.4f, -3.0f, float(i % 3) * 0.2f - 0.2f);
        // A run lasts 300 / 30 = 10 s, far below this lifetime, so no particle dies of age and the
        // ray load doesn't shrink.
        r.lifetime = r.startLifetime = 1000.0f;
        r.size = 0.05f;
        r.randomSeed = uint32_t(i);
    }
    return records;
}

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_FiveThousandCollidingParticlesAgainstBulletRayTest(benchmark::State& state)
{
    StartObjectModelForTests();
    auto* physics = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
    physics->Reset();
    physics->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetManagerInSlot(kPhysicsManagerSlot, physics);
    // A fresh kit scene: nothing of an earlier benchmark's broadphase or pools carries over.
    physics->RecreateSceneIfEmpty();
    auto* quality = static_cast<QualitySettings*>(CreateObjectOfClass(kClassQualitySettings, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    // Each level gets the budget, so the result doesn't depend on which level is current.
    for (QualitySetting& level : quality->GetLevels())
        level.particleRaycastBudget = 1024;
    SetManagerInSlot(kQualitySettingsSlot, quality);
    std::vector<GameObject*> boxes;
    for (int k = 0; k < kBoxesZ; ++k)
        for (int i = 0; i < kBoxesX; ++i)
        {
            GameObject& box = CreateGameObjectWithComponents("box", "Transform", "BoxCollider", nullptr);
            GetComponent<Transform>(box)->SetPosition(BoxCentre(i, k));
            // Scaling by 0.8 gives a unit box the half extent of 0.4 that btBoxShape takes
            // directly below.
            GetComponent<Transform>(box)->SetLocalScale(Vector3f(2.0f * kBoxHalf, 2.0f * kBoxHalf, 2.0f * kBoxHalf));
            boxes.push_back(&box);
        }
    GameObject& holder = CreateGameObjectWithComponents("particles", "Transform", nullptr);
    auto& system = *static_cast<ParticleSystem*>(AddComponentToGameObject(holder, kClassParticleSystem));
    system.GetReadOnlyState().moveWithTransform = false;
    // With no emission, the particles are exactly those handed to SetParticles, and the maximum
    // below has room for them all.
    system.GetEmissionModule().GetRate().SetScalar(0.0f);
    system.GetInitialModule().SetMaxNumParticles(kParticles);
    system.GetInitialModule().SetGravityModifier(1.0f);
    CollisionModule& collision = system.GetCollisionModule();
    collision.SetEnabled(true);
    collision.SetType(CollisionModule::kWorld);
    const std::vector<ParticleRecord> start = StartParticles();
    // Every call puts the same start records back, so the recorded run and the timed ones begin
    // alike. Restoring them is part of the timed span, once per 300 frames.
    auto run = [&] {
        system.Play();
        system.SetParticles(start.data(), start.size());
        for (int frame = 0; frame < kFrames; ++frame)
        {
            ParticleSystemBeginUpdateAll(kFrame);
            ParticleSystemEndUpdateAll();
        }
    };

    // The segments of a run, recorded once.
    PhysicsRaycast* service = GetRaycastInterface();
    RecordingRaycast recorder(*service);
    // The recorder is in place for this one run only. The real service returns before the timing
    // starts, so copying segments costs the measured runs nothing.
    SetRaycastInterface(&recorder);
    run();
    SetRaycastInterface(service);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btBoxShape shape(btVector3(kBoxHalf, kBoxHalf, kBoxHalf));
    // Sized once and not resized afterwards, because the world keeps pointers to the elements. All
    // 200 objects share the one shape.
    std::vector<btCollisionObject> objects(size_t(kBoxesX * kBoxesZ));
    for (int k = 0; k < kBoxesZ; ++k)
        for (int i = 0; i < kBoxesX; ++i)
        {
            btCollisionObject& object = objects[size_t(k * kBoxesX + i)];
            object.setCollisionShape(&shape);
            btTransform pose;
            pose.setIdentity();
            const Vector3f c = BoxCentre(i, k);
            pose.setOrigin(btVector3(c.x, c.y, c.z));
            // The pose is set before the object is added, since adding enters its bounds at the
            // current transform into the broadphase.
            object.setWorldTransform(pose);
            world.addCollisionObject(&object);
        }
    world.updateAabbs();

    size_t segments = 0;
    for (const auto& batch : recorder.batches)
        segments += batch.size();
    // Each iteration times three passes in turn: the engine at high quality, Bullet over the
    // recorded segments, then the engine at medium quality. Counters are assigned, not summed, so
    // they report the last iteration.
    for (auto _ : state)
    {
        auto began = std::chrono::steady_clock::now();
        run();
        const double engineTime = Milliseconds(began);
        int bulletHits = 0;
        began = std::chrono::steady_clock::now();
        for (const auto& batch : recorder.batches)
            for (const RaycastSegment& segment : batch)
            {
                const btVector3 from(segment.start.x, segment.start.y, segment.start.z);
                const btVector3 to(segment.end.x, segment.end.y, segment.end.z);
                // A new callback per ray, because it keeps the closest hit fraction found so far
                // and would cut the next ray short.
                btCollisionWorld::ClosestRayResultCallback callback(from, to);
                world.rayTest(from, to, callback);
                bulletHits += callback.hasHit() ? 1 : 0;
            }
        const double bulletTime = Milliseconds(began);
        collision.SetQuality(1);
        began = std::chrono::steady_clock::now();
        run();
        const double mediumTime = Milliseconds(began);
        // Back to high quality, or the next iteration's first pass would be timed at medium.
        collision.SetQuality(0);
        state.counters["medium_ms"] = mediumTime;
        state.counters["medium_over_high"] = engineTime > 0.0 ? mediumTime / engineTime : 0.0;
        state.counters["engine_ms"] = engineTime;
        state.counters["bullet_ms"] = bulletTime;
        state.counters["ratio"] = bulletTime > 0.0 ? engineTime / bulletTime : 0.0;
        state.counters["segments"] = double(segments);
        state.counters["bullet_hits"] = bulletHits;
    }
    // Each run resets the particles, so this count speaks for the last medium-quality run.
    if (system.GetParticleCount() != size_t(kParticles))
        state.SkipWithError("particles died");
    // Locals are destroyed in reverse order, so the objects go before the world. They are taken
    // out first because the world's destructor still visits those it holds.
    for (btCollisionObject& object : objects)
        world.removeCollisionObject(&object);
    DestroyGameObjectHierarchy(holder);
    for (GameObject* box : boxes)
        DestroyGameObjectHierarchy(*box);
    // The slot is cleared before the manager is destroyed, so it doesn't point at a dead object.
    // The colliders and the particle system are gone by then.
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    DestroyObjectNow(physics);
    SetManagerInSlot(kQualitySettingsSlot, nullptr);
    DestroyObjectNow(quality);
}
BENCHMARK(BM_FiveThousandCollidingParticlesAgainstBulletRayTest)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
