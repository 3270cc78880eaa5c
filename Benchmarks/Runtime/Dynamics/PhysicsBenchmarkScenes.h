#pragma once

// The physics benchmarks' scenes: unit boxes in columns ten high (1,000 boxes: a 10 x 10 x 10
// grid) above a static ground, built once through the engine (a physics manager in slot 10, box
// colliders, rigidbodies when asked) and once on a bare Bullet world, the anchor (the only
// benchmark code that talks to Bullet itself); and the rays straight down onto the grid. The
// anchor's bodies take the engine's defaults (sleep velocities, solver iterations, friction,
// angular drag), so both worlds simulate the same motion for as long.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "External/Physics/PhysicsMaterial.h"
#include "External/Physics/PhysicsScene.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace PhysicsBenchmark
{
constexpr int kBoxes = 1000;
constexpr int kSteps = 300;
constexpr int kRays = 100000;
constexpr float kStep = 0.02f;

inline double Milliseconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// Box i of count: columns of ten boxes 1.5 apart, in rows of side columns (the least square
// that holds them all), centred on the origin; layer i / columns.
inline Vector3f GridPosition(int i, float height, int count = kBoxes)
{
    const int columns = std::max(1, count / 10);
    const int side = int(std::ceil(std::sqrt(float(columns))));
    const int column = i % columns;
    const float offset = 0.5f - 0.75f * float(side);
    return Vector3f(float(column % side) * 1.5f + offset, height + float(i / columns) * 1.5f, float(column / side) * 1.5f + offset);
}

// The engine's scene: a manager in slot 10, a ground and the boxes (bodies or static).
struct EngineScene
{
    PhysicsManager* manager = nullptr;
    std::vector<GameObject*> objects;

    explicit EngineScene(bool bodies, int count = kBoxes)
    {
        manager = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
        manager->Reset();
        manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(kPhysicsManagerSlot, manager);
        // A fresh kit scene: nothing of an earlier pair's broadphase, pools or materials carries over.
        manager->RecreateSceneIfEmpty();
        Add(Vector3f(0.0f, -0.5f, 0.0f), Vector3f(100.0f, 1.0f, 100.0f), false);
        for (int i = 0; i < count; ++i)
            Add(GridPosition(i, 1.0f, count), Vector3f(1.0f, 1.0f, 1.0f), bodies);
    }

    ~EngineScene()
    {
        for (GameObject* gameObject : objects)
            DestroyGameObjectHierarchy(*gameObject);
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectNow(manager);
    }

    void Add(const Vector3f& position, const Vector3f& size, bool body)
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Box", "Transform", nullptr);
        GetTransformOf(gameObject)->SetPosition(position);
        static_cast<BoxCollider*>(AddComponentToGameObject(gameObject, kClassBoxCollider))->SetSize(size);
        if (body)
            AddComponentToGameObject(gameObject, kClassRigidbody);
        objects.push_back(&gameObject);
    }
};

// The same scene on a bare Bullet world, with the engine's settings: the manager's sleep
// velocities and solver iterations, the friction of the scene's default material (which the
// engine averages between two colliders; Bullet multiplies the two bodies' frictions, so each body
// takes its square root) and a rigidbody's angular drag (0.05; Bullet damps by (1 - d)^dt, the
// engine by 1 / (1 + d dt), the same to 3e-5 a step).
struct BulletScene
{
    static constexpr float kAngularDrag = 0.05f;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape ground{btVector3(50.0f, 0.5f, 50.0f)};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // With shapePerBox each box gets a shape of its own, as each engine collider has: the library's
    // cost in the engine's layout (one more object a body to reach), not the plainest scene.
    std::vector<std::unique_ptr<btBoxShape>> ownShapes;

    explicit BulletScene(bool dynamic, int count = kBoxes, bool shapePerBox = false)
    {
        const PhysicsManager& settings = GetPhysicsManager();
        m_Friction = std::sqrt(GetPhysicsScene()->GetMaterialFromIndex(0)->GetDescription().dynamicFriction);
        m_SleepVelocity = settings.GetSleepVelocity();
        m_SleepAngularVelocity = settings.GetSleepAngularVelocity();
        world.getSolverInfo().m_numIterations = settings.GetSolverIterationCount();
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        Add(ground, btVector3(0.0f, -0.5f, 0.0f), 0.0f);
        for (int i = 0; i < count; ++i)
        {
            const Vector3f p = GridPosition(i, 1.0f, count);
            if (shapePerBox)
                ownShapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
            Add(shapePerBox ? *ownShapes.back() : box, btVector3(p.x, p.y, p.z), dynamic ? 1.0f : 0.0f);
        }
    }

    ~BulletScene()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }

    void Add(btBoxShape& shape, const btVector3& position, float mass)
    {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f)
            shape.calculateLocalInertia(mass, inertia);
        states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), position)));
        bodies.push_back(std::make_unique<btRigidBody>(mass, states.back().get(), &shape, inertia));
        btRigidBody& body = *bodies.back();
        body.setFriction(m_Friction);
        body.setSleepingThresholds(m_SleepVelocity, m_SleepAngularVelocity);
        if (mass > 0.0f)
            body.setDamping(0.0f, kAngularDrag);
        world.addRigidBody(&body);
    }

private:
    float m_Friction = 0.0f;
    float m_SleepVelocity = 0.0f;
    float m_SleepAngularVelocity = 0.0f;
};

// Rays straight down onto the grid's bottom layer, spread over its footprint.
inline Ray RayOf(int i)
{
    const float x = float(i % 317) / 317.0f * 15.0f - 7.5f;
    const float z = float((i / 317) % 311) / 311.0f * 15.0f - 7.5f;
    return Ray(Vector3f(x, 30.0f, z), Vector3f(0.0f, -1.0f, 0.0f));
}

// The anchor's 100,000 closest rays; the hits.
inline int BulletClosestRays(BulletScene& bullet)
{
    int hits = 0;
    for (int i = 0; i < kRays; ++i)
    {
        const Ray ray = RayOf(i);
        const btVector3 from(ray.m_Origin.x, ray.m_Origin.y, ray.m_Origin.z);
        const btVector3 to = from + btVector3(0.0f, -100.0f, 0.0f);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        bullet.world.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
    }
    return hits;
}

// Counters of one iteration: engine_ms, bullet_ms and their ratio.
inline void Report(benchmark::State& state, double engine, double bullet)
{
    state.counters["engine_ms"] = engine;
    state.counters["bullet_ms"] = bullet;
    state.counters["ratio"] = bullet > 0.0 ? engine / bullet : 0.0;
}
} // namespace PhysicsBenchmark
