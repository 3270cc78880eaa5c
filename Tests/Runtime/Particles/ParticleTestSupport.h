#pragma once

// A particle world for tests: the object model, a physics manager for gravity, game objects with a
// particle system, and frames driven through the particle driver.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUpdate.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Utilities/JobScheduler.h"

// The test classes of the particle tests (LegacyParticleTestSupport.h), registered at the first start.
void RegisterParticleTestClasses();

class ParticleWorldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModelForTests(&RegisterParticleTestClasses);
        ResetParticleSeedCounter();
        m_Physics = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Physics->Reset();
        m_Physics->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(kPhysicsManagerSlot, m_Physics);
    }

    void TearDown() override
    {
        for (int instanceID : m_Made)
            if (auto* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceID(instanceID)))
                DestroyGameObjectHierarchy(*gameObject);
        m_Made.clear();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectNow(m_Physics);
        EXPECT_EQ(0, GetParticleSystemUpdateListSize()) << "every destroyed system left the update list";
    }

    // A system on an active game object at the position. It plays on awake with the default
    // settings; tests change the settings and play again, which restarts it.
    ParticleSystem& MakeSystem(const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        GameObject& gameObject = CreateGameObjectWithComponents("particles", "Transform", nullptr);
        m_Made.push_back(gameObject.GetInstanceID());
        GetComponent<Transform>(gameObject)->SetPosition(position);
        return *static_cast<ParticleSystem*>(AddComponentToGameObject(gameObject, kClassParticleSystem));
    }

    // Rate per second, constant lifetime and speed, seed fixed, no shape (particles leave the
    // emitter along its +z).
    static void Configure(ParticleSystem& system, float rate, float lifetime, float speed, uint32_t seed = 12345)
    {
        system.GetShapeModule().SetEnabled(false);
        ParticleSystemReadOnlyState& settings = system.GetReadOnlyState();
        settings.randomSeed = seed;
        system.GetEmissionModule().GetRate().SetScalar(rate);
        system.GetInitialModule().GetLifeTimeCurve().SetScalar(lifetime);
        system.GetInitialModule().GetSpeedCurve().SetScalar(speed);
        system.GetInitialModule().Seed(settings);
        system.GetShapeModule().Reseed(settings);
    }

    static void Frame(float dt)
    {
        ParticleSystemBeginUpdateAll(dt);
        ParticleSystemEndUpdateAll();
    }
    static void Frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }

    static std::vector<ParticleRecord> Records(ParticleSystem& system)
    {
        std::vector<ParticleRecord> records(system.GetParticleCount());
        system.GetParticles(records.data(), records.size());
        return records;
    }

    // run() (which answers the particles it made) on the main thread alone and again with four
    // workers: at least atLeast particles, the same byte for byte.
    template<class Run>
    static void ExpectSameOnWorkers(Run run, size_t atLeast)
    {
        const std::vector<ParticleRecord> alone = run();
        CreateJobScheduler(4);
        const std::vector<ParticleRecord> shared = run();
        DestroyJobScheduler();
        ASSERT_GT(alone.size(), atLeast);
        ASSERT_EQ(alone.size(), shared.size());
        EXPECT_EQ(0, std::memcmp(alone.data(), shared.data(), alone.size() * sizeof(ParticleRecord)));
    }

    PhysicsManager& Physics() { return *m_Physics; }

    PhysicsManager* m_Physics = nullptr;
    std::vector<int> m_Made;
};
