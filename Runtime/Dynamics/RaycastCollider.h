#pragma once

// A raycast collider: a capsule of almost no radius (0.05 as a trigger, 1e-5 otherwise) running
// m_Length down the game object's local -Y from m_Center, its length scaled by the transform's y
// scale. Main thread.

#include "Runtime/Dynamics/Collider.h"

class RaycastCollider : public Collider
{
public:
    static constexpr int kClassID = kClassRaycastCollider;

    RaycastCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Length from the object's bounds (their y extent), centre at theirs.
    void PostReset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The collider's part, padding to 4, then m_Center and m_Length.
    DECLARE_OBJECT_SERIALIZE()

    void CreateShape(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const override;
    void TransformChanged(uint32_t flags) override { PrimitiveTransformChanged(flags); }
    void SetStaticPose() override;

    float GetLength() const { return m_Length; }
    void SetLength(float length);
    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // max(1e-5, |m_Length x the world y scale|).
    float GetScaledHeight() const;

private:
    // The capsule's middle in local space and its world rotation (its axis down the object's -Y).
    Vector3f GetLocalMiddle() const { return m_Center + Vector3f(0.0f, -0.5f * m_Length, 0.0f); }
    Quaternionf GetShapeRotation(const Transform& transform) const;

    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    float m_Length = 1.0f;
};

void RegisterRaycastColliderClassID();
