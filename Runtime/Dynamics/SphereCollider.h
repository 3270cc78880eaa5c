#pragma once

// A sphere collider: m_Radius around m_Center in the transform's local space, scaled by the
// largest axis of the lossy scale. Main thread.

#include "Runtime/Dynamics/Collider.h"

class SphereCollider : public Collider
{
public:
    static constexpr int kClassID = kClassSphereCollider;

    SphereCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    void PostReset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The collider's part, then m_Radius and m_Center; version 2.
    DECLARE_OBJECT_SERIALIZE()

    void CreateShape(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const override;
    void TransformChanged(uint32_t flags) override { PrimitiveTransformChanged(flags); }
    void SetStaticPose() override;
    AABB GetBounds() const override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // max(1e-5, |radius x the largest |scale| axis|).
    float GetScaledRadius() const;

private:
    float m_Radius = 0.5f;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
};

void RegisterSphereColliderClassID();
