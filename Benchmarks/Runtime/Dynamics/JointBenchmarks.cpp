// A chain of 200 unit boxes, each hinged about z to the one before it and the first to the world,
// swinging from horizontal: 300 fixed steps of 0.02 s through the physics manager (hinge joint
// components), against the same chain of btGeneric6DofSpring2Constraint on a bare Bullet world
// in the same run (the anchor). Counters: engine_ms, bullet_ms and ratio (engine / bullet).
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "PhysicsBenchmarkScenes.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
using namespace PhysicsBenchmark;

constexpr int kLinks = 200;

// Centres lie 1.2 apart, so neighbouring unit boxes have a 0.2 gap and the hinge point falls
// midway, 0.6 from each centre. Both chains take their positions from here.
Vector3f LinkPosition(int i) { return Vector3f(float(i) * 1.2f, 10.0f, 0.0f); }

struct EngineChain
{
    PhysicsManager* manager = nullptr;
    std::vector<GameObject*> objects;

    EngineChain()
    {
        manager = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
        manager->Reset();
        manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(kPhysicsManagerSlot, manager);
        for (int i = 0; i < kLinks; ++i)
        {
            GameObject& link = CreateGameObjectWithComponents("Link", "Transform", nullptr);
            GetTransformOf(link)->SetPosition(LinkPosition(i));
            static_cast<BoxCollider*>(AddComponentToGameObject(link, kClassBoxCollider))->SetSize(Vector3f(1.0f, 1.0f, 1.0f));
            auto* body = static_cast<Rigidbody*>(AddComponentToGameObject(link, kClassRigidbody));
            auto* hinge = static_cast<HingeJoint*>(AddComponentToGameObject(link, kClassHingeJoint));
            hinge->SetAxis(Vector3f(0.0f, 0.0f, 1.0f));
            // In the link's own space: link i sits at x = 1.2 i, so its hinge is at 1.2 i - 0.6.
            // For link 1 that is x = 0.6, halfway to link 0.
            hinge->SetAnchor(Vector3f(-0.6f, 0.0f, 0.0f));
            // objects.back() is still the previous link, because this one is appended only at the
            // end of the pass. Link 0 gets no connected body, which hinges it to the world.
            if (i > 0)
                hinge->SetConnectedBody(PPtr<Rigidbody>(GetComponent<Rigidbody>(*objects.back())));
            (void)body;
            objects.push_back(&link);
        }
    }

    ~EngineChain()
    {
        // Last link first, so each hinge goes before the body it is connected to. The manager
        // stays in its slot until all links are gone, and the slot is cleared before the manager
        // is destroyed.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroyGameObjectHierarchy(**it);
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectNow(manager);
    }
};

// Members are destroyed in reverse order: joints, bodies and motion states go before the world,
// and the world before the solver, broadphase and dispatcher it points to. Keep this declaration
// order.
struct BulletChain
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;

    BulletChain()
    {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // A literal, where BulletScene reads the manager's count: a change to the engine's setting
        // does not reach this chain.
        world.getSolverInfo().m_numIterations = 6;
        btVector3 inertia;
        // All links share one shape and mass, so one inertia serves them all: 1/12 * (1 + 1),
        // about 0.167 on each axis.
        box.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kLinks; ++i)
        {
            const Vector3f p = LinkPosition(i);
            states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
            bodies.push_back(std::make_unique<btRigidBody>(1.0f, states.back().get(), &box, inertia));
            world.addRigidBody(bodies.back().get());
            // x of the frames along the hinge axis (z), the other rotations and all translations locked.
            const btMatrix3x3 basis(0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f);
            const btTransform inB(basis, btVector3(-0.6f, 0.0f, 0.0f));
            btRigidBody& previous = i > 0 ? *bodies[size_t(i) - 1] : btTypedConstraint::getFixedBody();
            // The same point as inB, seen from the other body: 1.2 (i - 1) + 0.6 = 1.2 i - 0.6.
            // The fixed body sits at the origin, so link 0's frame is in world coordinates, (-0.6,
            // 10, 0).
            const btTransform inA(basis, i > 0 ? btVector3(0.6f, 0.0f, 0.0f) : btVector3(p.x - 0.6f, p.y, p.z));
            joints.push_back(std::make_unique<btGeneric6DofSpring2Constraint>(previous, *bodies.back(), inA, inB));
            joints.back()->setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
            joints.back()->setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
            // Bullet frees an axis whose lower limit exceeds its upper: 1 > -1 leaves x turning
            // without limit, while 0 = 0 locks y and z.
            joints.back()->setAngularLowerLimit(btVector3(1.0f, 0.0f, 0.0f));
            joints.back()->setAngularUpperLimit(btVector3(-1.0f, 0.0f, 0.0f));
            // The true turns off collisions between the two bodies this joint links.
            world.addConstraint(joints.back().get(), true);
        }
    }

    ~BulletChain()
    {
        // The world holds plain pointers to joints and bodies that are freed before it, so both
        // are detached here, joints first while their bodies are still in the world.
        for (auto& joint : joints)
            world.removeConstraint(joint.get());
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }
};

void BM_HingeChain200Steps300AgainstBullet(benchmark::State& state)
{
    // The memory set-up the player runs first: without it every engine and library block comes
    // from the locked fallback heap.
    SetUpCurrentThreadMemory();
    StartObjectModelForTests();
    for (auto _ : state)
    {
        EngineChain engine;
        // The clock starts once the chain is built, so the counters cover the steps alone.
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i)
            engine.manager->SimulateFixedStep();
        const double engineTime = Milliseconds(start);

        BulletChain bullet;
        start = std::chrono::steady_clock::now();
        // With 0 as the maximum of substeps Bullet advances once by exactly kStep, instead of
        // dividing the time into its default 1/60 s substeps.
        for (int i = 0; i < kSteps; ++i)
            bullet.world.stepSimulation(kStep, 0);
        Report(state, engineTime, Milliseconds(start));
    }
}
// Report overwrites the counters, so the values shown are those of the second iteration.
BENCHMARK(BM_HingeChain200Steps300AgainstBullet)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
