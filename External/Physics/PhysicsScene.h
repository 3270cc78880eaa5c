#pragma once

// A scene of our physics kit over the rigid-body library: actors with their shapes, materials by
// index, the 32 x 32 collision-group matrix, the actor groups' contact-report pair flags, shape
// pairs that ignore each other, the step with its trigger and contact reports, and the queries.
// Everything runs on the main thread, except that queries may run from other threads while no
// step or shape change is under way (callers serialise them).

#include <cstdint>
#include <memory>
#include <vector>

#include "External/Physics/PhysicsBodyPool.h"
#include "External/Physics/PhysicsTypes.h"

class PhysicsSDK;
class PhysicsMaterial;
class PhysicsTriggerReport;
class PhysicsContactReport;
class PhysicsJoint;
class PhysicsJointBreakReport;
struct PhysicsJointDescription;
struct PhysicsSceneWorld;
class btCollisionObject;
class btConvexShape;
class btTypedConstraint;
class btActionInterface;
class btSoftBody;
struct btSoftBodyWorldInfo;
class PhysicsSoftCloth;

class PhysicsScene
{
public:
    // softRigid: the world that cloth shares with rigid bodies (the main scene).
    PhysicsScene(PhysicsSDK& sdk, bool softRigid);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    PhysicsSDK& GetSDK() const { return m_SDK; }
    void SetGravity(const Vector3f& gravity);
    Vector3f GetGravity() const { return m_Gravity; }

    // Materials: index 0 always exists. A released index is reused by the next creation.
    PhysicsMaterial* CreateMaterial(const PhysicsMaterialDescription& description);
    void ReleaseMaterial(PhysicsMaterial& material);
    PhysicsMaterial* GetMaterialFromIndex(uint16_t index) const;

    // Null when the description is not valid.
    PhysicsActor* CreateActor(const PhysicsActorDescription& description);
    void ReleaseActor(PhysicsActor& actor);
    const std::vector<PhysicsActor*>& GetActors() const { return m_Actors; }
    int GetNbActors() const;       // dynamic actors
    int GetNbStaticShapes() const; // shapes of static actors
    // Null when the description is not valid. Releasing an actor unbinds the joints that use it.
    PhysicsJoint* CreateJoint(const PhysicsJointDescription& description);
    void ReleaseJoint(PhysicsJoint& joint);
    int GetNbJoints() const { return int(m_Joints.size()); }

    void SetActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags);
    uint32_t GetActorGroupPairFlags(uint16_t group0, uint16_t group1) const;
    void SetGroupCollisionFlag(uint16_t group1, uint16_t group2, bool collide);
    bool GetGroupCollisionFlag(uint16_t group1, uint16_t group2) const;
    // Flag 1: the two shapes never collide.
    void SetShapePairFlags(PhysicsShape& shape1, PhysicsShape& shape2, uint32_t flags);
    uint32_t GetShapePairFlags(const PhysicsShape& shape1, const PhysicsShape& shape2) const;

    void SetTriggerReport(PhysicsTriggerReport* report) { m_TriggerReport = report; }
    PhysicsTriggerReport* GetTriggerReport() const { return m_TriggerReport; }
    void SetContactReport(PhysicsContactReport* report) { m_ContactReport = report; }
    PhysicsContactReport* GetContactReport() const { return m_ContactReport; }
    void SetJointBreakReport(PhysicsJointBreakReport* report) { m_JointBreakReport = report; }

    // Advances by exactly deltaTime (0: contacts are found, nothing moves), then reports.
    void Simulate(float deltaTime);
    void FlushCaches() {}

    // Queries over the shapes whose group is in groups (bit g for group g). Rays skip shapes with
    // raycasting disabled; a maxDistance at or below 0 finds nothing.
    PhysicsShape* RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, uint32_t groups, float maxDistance,
                                      PhysicsRaycastHit& hit) const;
    bool RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, uint32_t groups, float maxDistance) const;
    // Appends every hit; answers their number.
    int RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, uint32_t groups, float maxDistance,
                         std::vector<PhysicsRaycastHit>& hits) const;
    // A capsule (axis point0 -> point1) swept along motion; kit query flags; hits by distance,
    // passing over the excluded actor.
    int LinearCapsuleSweep(const Vector3f& point0, const Vector3f& point1, float radius, const Vector3f& motion, uint32_t flags,
                           uint32_t groups, int maxHits, PhysicsSweepHit* hits, const PhysicsActor* exclude = nullptr) const;
    // Shapes that really overlap the sphere, appended.
    int OverlapSphereShapes(const Vector3f& centre, float radius, uint32_t groups, std::vector<PhysicsShape*>& shapes) const;
    bool CheckOverlapSphere(const Vector3f& centre, float radius, uint32_t groups) const;
    bool CheckOverlapCapsule(const Vector3f& point0, const Vector3f& point1, float radius, uint32_t groups) const;
    // Shapes whose bounds meet the box (static only, or all), at most maxShapes.
    int OverlapAABBShapes(const PhysicsBounds& bounds, bool staticOnly, uint32_t groups, int maxShapes, PhysicsShape** shapes) const;
    // The solid shape swept from the pose along motion, against the other actors' solid shapes.
    int SweepShape(const PhysicsShape& shape, const PhysicsPose& from, const Vector3f& motion, uint32_t flags, uint32_t groups,
                   const PhysicsActor* exclude, int maxHits, PhysicsSweepHit* hits) const;

    // Kit internals.
    PhysicsSceneWorld& GetWorld() const { return *m_World; }
    PhysicsBodyPool& GetBodyPool() { return m_BodyPool; }
    // Adds a body's or shape's own collision object to the world, its filter word written first.
    void AddObject(btCollisionObject& object, bool body);
    void RemoveObject(btCollisionObject& object, bool body);
    void UpdateObjectBounds(btCollisionObject& object);
    void ForgetShape(const PhysicsShape& shape);
    void ForgetActor(const PhysicsActor& actor);
    // Kept by the actors: how many collision objects of their own (triggers) dynamic actors have,
    // the objects the pass after the step moves to their bodies.
    void CountMovingOwnObjects(int change) { m_MovingOwnObjects += change; }
    bool ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const;
    // Writes the filter word of a body's or shape's own collision object from its actor and shapes
    // (what ShouldCollide and the contact report would read of them). AddObject writes it as the
    // object enters the world; the actor and its shapes call it for every change of what it holds
    // while the object is in the world, before the object moves there (the broadphase may filter
    // at once).
    void UpdateFilterWord(btCollisionObject& object) const;
    void AddConstraint(btTypedConstraint& constraint);
    void RemoveConstraint(btTypedConstraint& constraint);
    // Cloths: the soft-body world's shared state (null in a scene without cloth), their bodies in
    // the world, and the cloths stepped with the scene.
    btSoftBodyWorldInfo* GetSoftBodyWorldInfo() const;
    void AddSoftBody(btSoftBody& body, uint16_t group);
    void RemoveSoftBody(btSoftBody& body);
    void AddCloth(PhysicsSoftCloth& cloth) { m_Cloths.push_back(&cloth); }
    void RemoveCloth(PhysicsSoftCloth& cloth);
    // Called by the world once per step, after the forces and before integration.
    void AddAction(btActionInterface& action);
    void RemoveAction(btActionInterface& action);

    // A trigger and the shape inside it; two actors touching, in the side order they are reported with.
    struct TrackedTrigger
    {
        PhysicsShape* trigger;
        PhysicsShape* other;
    };
    struct TrackedContact
    {
        PhysicsActor* actors[2];
    };

private:
    void CollectCandidates(const Vector3f& from, const Vector3f& to, std::vector<const btCollisionObject*>& out) const;
    void CollectCandidates(const PhysicsBounds& bounds, std::vector<const btCollisionObject*>& out) const;
    int SweepConvex(const btConvexShape& shape, const PhysicsPose& from, const Vector3f& motion, uint32_t flags, uint32_t groups,
                    const PhysicsActor* exclude, int maxHits, PhysicsSweepHit* hits) const;
    void Report(float deltaTime);
    // Read-ahead for the pass over every actor before the step, at the actor of index.
    void PrefetchActorsAhead(size_t index) const;
    void ReportBrokenJoints(float deltaTime);

    PhysicsSDK& m_SDK;
    // Declared before the world, so it outlives it; the destructor releases every actor, and with
    // it every body, before either goes.
    PhysicsBodyPool m_BodyPool;
    std::unique_ptr<PhysicsSceneWorld> m_World;
    Vector3f m_Gravity = Vector3f(0.0f, 0.0f, 0.0f);
    std::vector<std::unique_ptr<PhysicsMaterial>> m_Materials;
    std::vector<PhysicsActor*> m_Actors;
    int m_MovingOwnObjects = 0;
    uint32_t m_GroupCollision[32];
    uint32_t m_ActorGroupPairFlags[3][3] = {};
    std::vector<std::pair<const PhysicsShape*, const PhysicsShape*>> m_IgnoredPairs;
    PhysicsTriggerReport* m_TriggerReport = nullptr;
    PhysicsContactReport* m_ContactReport = nullptr;
    PhysicsJointBreakReport* m_JointBreakReport = nullptr;
    std::vector<PhysicsJoint*> m_Joints;
    std::vector<PhysicsSoftCloth*> m_Cloths;
    std::vector<TrackedTrigger> m_Triggers;              // overlapping after the last step
    std::vector<TrackedContact> m_Contacts;              // touching after the last step
};
