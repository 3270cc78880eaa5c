#pragma once

// A box collider: a box of full edge lengths m_Size around m_Center in the transform's local
// space, scaled by the transform's lossy scale. The collider of every touchable widget. Main thread.

#include "Runtime/Dynamics/Collider.h"

class BoxCollider : public Collider
{
public:
    static constexpr int kClassID = kClassBoxCollider;

    BoxCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Fits the box to the object's mesh or renderer bounds.
    void PostReset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The collider's part, then m_Size and m_Center; version 2.
    DECLARE_OBJECT_SERIALIZE()

    void CreateShape(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const override;
    void TransformChanged(uint32_t flags) override { PrimitiveTransformChanged(flags); }
    void SetStaticPose() override;

    Vector3f GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // Per axis |size x lossy scale x 0.5|.
    Vector3f GetScaledHalfExtents() const;

private:
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Size = Vector3f(1.0f, 1.0f, 1.0f);
};

void RegisterBoxColliderClassID();
