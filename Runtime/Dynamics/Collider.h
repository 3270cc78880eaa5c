#pragma once

// The base of the colliders: one kit shape, in the actor of the active rigidbody on its game object
// or an ancestor, or else in a static actor of its own. It keeps the shape's material, trigger
// state, collision group (the layer) and pose in step with the component and its transform, and
// rebuilds or releases it on activation, re-parenting and enabling. Main thread.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/AABB.h"
#include "External/Physics/PhysicsTypes.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Serialize/PPtr.h"

class PhysicMaterial;
class Transform;
class PhysicsShape;
class Rigidbody;
struct PhysicsShapeDescription;
struct RaycastHit;

class Collider : public Component
{
public:
    static constexpr int kClassID = kClassCollider;

    Collider(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Collider() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The component's part, m_Material, m_IsTrigger, m_Enabled, then padding to 4.
    DECLARE_OBJECT_SERIALIZE()
    void SetGameObjectMessageFlags(uint32_t flags) override;
    void Deactivate(DeactivateOperation operation) override;

    bool GetEnabled() const { return m_Enabled; }
    // Releases the shape and builds it again when it should exist.
    virtual void SetEnabled(bool enabled);
    // World bounds of the shape; the transform's position and no extent without one.
    virtual AABB GetBounds() const;
    // Builds the shape (releasing an old one); ignoreRigidbody is passed over when finding the body.
    virtual void CreateShape(Rigidbody* ignoreRigidbody) = 0;
    // Pushes the transform's scale into the shape's dimensions.
    virtual void ScaleChanged() = 0;
    virtual void ReleaseShape();
    virtual void RecreateShape();
    // The collider's pose in the body's frame; false (with a message) for a non-finite one.
    virtual bool GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const;
    virtual void TransformChanged(uint32_t flags);
    virtual void SetStaticPose();

    PhysicsShape* CreateShapeIfNeeded();
    PhysicsShape* GetShape() const { return m_Shape; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    void SetMaterial(PPtr<PhysicMaterial> material);
    int GetMaterialIndex() const;
    // The rigidbody whose actor holds the shape; null without a shape or for a static one.
    Rigidbody* GetAttachedRigidbody() const;
    void RefreshAttachedRigidbodyMass();
    void ClosestPointOnBounds(const Vector3f& point, Vector3f& closest, float& squaredDistance) const;
    // Against this collider alone; the direction must be unit length.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

protected:
    // Sets the shared descriptor fields, finds the body and makes the shape.
    void FinalizeCreate(PhysicsShapeDescription& description, bool setMaterial, Rigidbody* ignoreRigidbody);
    Rigidbody* FindNewAttachedRigidbody(Rigidbody* ignore) const;
    // TR of a world point and rotation, in the body's unscaled frame; false and a message when not finite.
    static bool RelativePose(Transform& body, const Vector3f& worldPosition, const Quaternionf& worldRotation, PhysicsPose& out);
    bool IsActiveAndEnabled() const;
    // The primitives' transform change: the base step, then the shape's pose (local in the body
    // with a mass refresh, or static), then its dimensions when the scale changed.
    void PrimitiveTransformChanged(uint32_t flags);
    // The transform's lossy scale; (1, 1, 1) without a transform.
    Vector3f LossyScale() const;
    // A static shape placed at the local centre's world point with the rotation.
    void SetStaticPoseAt(const Vector3f& localCentre, const Quaternionf& rotation);
    // Bit of the change flags a centre or direction change sends along with position and rotation.
    static constexpr uint32_t kShapeOffsetChanged = 0x80000000u;

    // The stored switches, set without touching the shape (for classes that store them their own way).
    void SetEnabledField(bool enabled) { m_Enabled = enabled; }
    void SetTriggerField(bool trigger) { m_IsTrigger = trigger; }

    PhysicsShape* m_Shape = nullptr;

private:
    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
};

// The actor group of a game object's message flags: 2 receives "OnCollisionStay", 1 enter or exit, 0 none.
uint16_t ActorGroupOfMessageFlags(uint32_t flags);

void RegisterColliderClassID();
