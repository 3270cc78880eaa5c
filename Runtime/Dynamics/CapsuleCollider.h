#pragma once

// A capsule collider: m_Radius and full m_Height (caps included) along the local axis m_Direction
// (0 X, 1 Y, 2 Z) around m_Center. The Y scale scales the height and the larger of X and Z the
// radius, whatever the direction. A static capsule moves its own actor. Main thread.

#include "Runtime/Dynamics/Collider.h"

class CapsuleCollider : public Collider
{
public:
    static constexpr int kClassID = kClassCapsuleCollider;

    CapsuleCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    void PostReset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The collider's part, then m_Radius, m_Height, m_Direction, m_Center.
    DECLARE_OBJECT_SERIALIZE()

    void CreateShape(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const override;
    void TransformChanged(uint32_t flags) override { PrimitiveTransformChanged(flags); }
    void SetStaticPose() override;
    AABB GetBounds() const override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int GetDirection() const { return m_Direction; }
    void SetDirection(int direction);
    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetScaledRadius() const;
    // The distance between the cap centres.
    float GetScaledHeight() const;
    // The transform's world rotation turned so the shape's Y runs along the direction.
    Quaternionf GetShapeRotation(const Transform& transform) const;

private:

    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int m_Direction = 1;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
};

void RegisterCapsuleColliderClassID();
