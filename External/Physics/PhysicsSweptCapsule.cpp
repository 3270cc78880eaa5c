/*
 * Gives Bullet a capsule that touches rigid shapes by a ray cast along its axis instead of by its
 * volume. MakeShape creates the shape under a type number of its own, and RegisterContacts tells a
 * dispatcher to use the ray algorithm for pairs with that type. For each pair the algorithm casts
 * from one end of the axis to the other and reports at most one contact, in a manifold it keeps
 * between steps.
 */
#include "External/Physics/PhysicsSweptCapsule.h"

#include "External/Physics/PhysicsBulletConversion.h"
#include "External/Physics/PhysicsShape.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <new>

namespace
{
// Borrowed from Bullet's range of convex types, so the shape still counts as convex. No other
// shape on the same dispatcher may use this number: the algorithm casts whatever carries it to a
// capsule.
constexpr int kSweptCapsuleType = CUSTOM_CONVEX_SHAPE_TYPE;

class SweptCapsuleShape : public btCapsuleShape
{
public:
    // The base constructor sets the ordinary capsule type, so the new one has to be assigned after
    // it.
    SweptCapsuleShape(float radius, float height) : btCapsuleShape(radius, height) { m_shapeType = kSweptCapsuleType; }
    const char* getName() const override { return "SweptCapsule"; }
};

class SweptCapsuleAlgorithm : public btActivatingCollisionAlgorithm
{
public:
    SweptCapsuleAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(info, body0, body1)
    {
    }

    // The manifold belongs to the dispatcher and must be handed back to it, not deleted.
    ~SweptCapsuleAlgorithm() override
    {
        if (m_Manifold != nullptr)
            m_dispatcher->releaseManifold(m_Manifold);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override
    {
        const bool firstSwept = body0->getCollisionShape()->getShapeType() == kSweptCapsuleType;
        const bool secondSwept = body1->getCollisionShape()->getShapeType() == kSweptCapsuleType;
        // Exactly one side must be swept. Two swept capsules therefore pass through each other
        // without contacts.
        if (firstSwept == secondSwept)
            return;
        const btCollisionObjectWrapper* swept = firstSwept ? body0 : body1;
        const btCollisionObjectWrapper* other = firstSwept ? body1 : body0;
        // The other shape's user pointer is read as a PhysicsShape, so it must hold one or be
        // null; null gives no contacts.
        const PhysicsShape* target = static_cast<const PhysicsShape*>(other->getCollisionShape()->getUserPointer());
        if (m_Manifold == nullptr)
            // The swept capsule is the manifold's first body: the contact's normal is on the other.
            m_Manifold = m_dispatcher->getNewManifold(swept->getCollisionObject(), other->getCollisionObject());
        result->setPersistentManifold(m_Manifold);
        // Emptied before any early return below, so a contact from the previous step cannot
        // outlive a ray that now misses.
        m_Manifold->clearManifold();
        if (target == nullptr)
            return;
        const auto& capsule = static_cast<const btCapsuleShape&>(*swept->getCollisionShape());
        const btTransform& pose = swept->getWorldTransform();
        // The segment joins the centres of the two end caps; the radius plays no part in the
        // contact. With a half height of 0.5 and the origin at 5 along the axis, it runs from 4.5
        // to 5.5.
        const float length = 2.0f * capsule.getHalfHeight();
        const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
        const btVector3 start = pose.getOrigin() - axis * (0.5f * length);
        // A segment that starts inside the shape meets no surface of it (it came in from the side).
        PhysicsRaycastHit hit;
        if (!target->Raycast(FromBullet(start), FromBullet(axis), length, hit) || !(hit.distance > 0.0f))
            return;
        // Bullet takes a negative distance as penetration. The depth is the part of the segment
        // beyond the surface: with length 1 and a hit at 0.3 the distance is -0.7.
        result->addContactPoint(ToBullet(hit.worldNormal), ToBullet(hit.worldImpact), -(length - hit.distance));
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override
    {
        // A fraction of 1 means that no impact cuts the step short.
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override
    {
        if (m_Manifold != nullptr)
            manifolds.push_back(m_Manifold);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc
    {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override
        {
            // The dispatcher frees its algorithms itself, so the memory has to come from its
            // allocator and the object is built in place.
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SweptCapsuleAlgorithm));
            return new (memory) SweptCapsuleAlgorithm(info, body0, body1);
        }
    };

private:
    btPersistentManifold* m_Manifold = nullptr;
};

// Lives as long as the process: dispatchers keep the pointer.
SweptCapsuleAlgorithm::CreateFunc gCreateSweptCapsuleContacts;
} // namespace

// The caller owns the returned shape.
btCollisionShape* PhysicsSweptCapsule::MakeShape(float radius, float height) { return new SweptCapsuleShape(radius, height); }

// Replaces the dispatcher's existing entries for these pairs. Call it before any pair is
// processed, since a pair keeps the algorithm it was first given.
void PhysicsSweptCapsule::RegisterContacts(btCollisionDispatcher& dispatcher)
{
    // Compounds keep their own algorithm, which meets the swept capsule child by child; a cloth
    // collides with the capsule's own volume.
    for (int type = 0; type < MAX_BROADPHASE_COLLISION_TYPES; ++type)
    {
        if (type == COMPOUND_SHAPE_PROXYTYPE || type == SOFTBODY_SHAPE_PROXYTYPE)
            continue;
        // The dispatcher looks up by the ordered pair of types, and either object may come first,
        // so both orders are registered.
        dispatcher.registerCollisionCreateFunc(kSweptCapsuleType, type, &gCreateSweptCapsuleContacts);
        dispatcher.registerCollisionCreateFunc(type, kSweptCapsuleType, &gCreateSweptCapsuleContacts);
    }
}
