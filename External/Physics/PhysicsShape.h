#pragma once

// A shape of our physics kit: a box, sphere, capsule, convex mesh, triangle mesh, height field or wheel on an actor, with its flags, collision group
// (the layer), material index, user data (the engine's collider) and pose relative to the actor.
// Queries against it are exact (no collision margins): a box flat in one axis is hit. Made and
// released through its actor; main thread.

#include <cstdint>
#include <memory>

#include "External/Physics/PhysicsTypes.h"

class PhysicsWheel;
class btCollisionObject;
class btCollisionShape;

class PhysicsShape
{
public:
    PhysicsShape(PhysicsActor& actor, const PhysicsShapeDescription& description);
    ~PhysicsShape();
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    PhysicsActor& GetActor() const { return m_Actor; }
    PhysicsShapeType GetType() const { return m_Description.type; }
    void* GetUserData() const { return m_Description.userData; }
    void SetUserData(void* userData) { m_Description.userData = userData; }

    uint32_t GetFlags() const { return m_Description.flags; }
    bool GetFlag(uint32_t flag) const { return (m_Description.flags & flag) != 0; }
    // Trigger bits move the shape between the actor's solid body and a trigger volume of its own.
    void SetFlag(uint32_t flag, bool value);
    bool IsTrigger() const { return (m_Description.flags & kPhysicsShapeTrigger) != 0; }

    uint16_t GetGroup() const { return m_Description.group; }
    void SetGroup(uint16_t group);
    uint16_t GetMaterial() const { return m_Description.materialIndex; }
    // The material a contact takes: the shape's, or for a height field its samples' (the first
    // sample's: the engine gives every sample one material).
    uint16_t GetContactMaterial() const;
    void SetMaterial(uint16_t index);
    bool IsContinuous() const { return m_Description.continuous; }
    bool IsSwept() const { return m_Description.type == kPhysicsShapeCapsule && (m_Description.capsuleFlags & kPhysicsCapsuleSwept) != 0; }

    const PhysicsPose& GetLocalPose() const { return m_Description.localPose; }
    void SetLocalPose(const PhysicsPose& pose);
    PhysicsPose GetGlobalPose() const;
    void SetGlobalPose(const PhysicsPose& pose);

    // Box half extents; sphere and capsule radius; capsule height between the cap centres.
    Vector3f GetDimensions() const { return m_Description.dimensions; }
    void SetDimensions(const Vector3f& halfExtents);
    float GetRadius() const { return m_Description.radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Description.height; }
    void SetHeight(float height);
    PhysicsConvexMesh* GetConvexMesh() const { return m_Description.convexMesh; }
    PhysicsTriangleMesh* GetTriangleMesh() const { return m_Description.triangleMesh; }
    uint32_t GetMeshFlags() const { return m_Description.meshFlags; }
    PhysicsHeightField* GetHeightField() const { return m_Description.heightField; }
    const PhysicsShapeDescription& GetDescription() const { return m_Description; }
    // Every type but the triangle mesh and the height field: what sweeps can move.
    bool IsConvex() const { return m_Description.type != kPhysicsShapeMesh && m_Description.type != kPhysicsShapeHeightField; }

    PhysicsBounds GetWorldBounds() const;
    // The first hit along the unit direction within maxDistance; a ray starting inside answers
    // distance 0 with the normal against the direction.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, PhysicsRaycastHit& hit) const;
    bool CheckOverlapSphere(const Vector3f& centre, float radius) const;
    // Volume, centre of mass in the shape's frame and the inertia tensor about it per unit mass
    // (row-major, the shape's axes), for the actor's mass.
    float GetVolume() const;
    Vector3f GetMassCentre() const;
    void GetUnitInertia(float tensor[3][3]) const;

    // Kit internals.
    btCollisionShape* GetCollisionShape() const { return m_CollisionShape; }
    // The contact material as the library shape carries it, for contact points made during a step
    // without reaching this shape: the shape's material index, or -1 for a height field, whose
    // samples name it (GetContactMaterial answers then).
    static int ContactMaterialOfCollisionShape(const btCollisionShape& shape);
    btCollisionObject* GetOwnObject() const { return m_OwnObject; }
    void SetOwnObject(btCollisionObject* object) { m_OwnObject = object; }
    // A wheel is not solid: it is in no compound and has no collision object of its own.
    bool IsWheel() const { return m_Description.type == kPhysicsShapeWheel; }
    PhysicsWheel* GetWheel() const { return m_Wheel.get(); }
    int GetChildIndex() const { return m_ChildIndex; }
    void SetChildIndex(int index) { m_ChildIndex = index; }
    // Remakes the collision shape after a dimension change, and the actor's body or objects with it.
    void RebuildCollisionShape();

private:
    // Stores the contact material on the library shape (ContactMaterialOfCollisionShape).
    void PublishContactMaterial();

    PhysicsActor& m_Actor;
    PhysicsShapeDescription m_Description;
    btCollisionShape* m_CollisionShape = nullptr;
    btCollisionObject* m_OwnObject = nullptr; // trigger volumes and the shapes of static actors
    int m_ChildIndex = -1;                    // in the dynamic actor's compound
    std::unique_ptr<PhysicsWheel> m_Wheel;
};
