#pragma once

// A collider that scripts move directly: an upright capsule (m_Radius and full m_Height around
// m_Center, scaled by the transform) on the kit controller's own kinematic actor, which slides
// along the scene, climbs steps up to m_StepOffset and stops at slopes steeper than m_SlopeLimit.
// Each move answers the collision flags (1 sides, 2 above, 4 below: grounded) and sends one
// "OnControllerColliderHit" per touched collider to the game object, when a component there
// handles it. SimpleMove adds gravity and keeps the grounded horizontal speed while airborne.
// Rotation never turns the capsule. Main thread.

#include "Runtime/Dynamics/Collider.h"

class PhysicsController;

class CharacterController : public Collider
{
public:
    static constexpr int kClassID = kClassCharacterController;
    enum CollisionFlags
    {
        kCollidedSides = 1,
        kCollidedAbove = 2,
        kCollidedBelow = 4,
    };

    CharacterController(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // Height 2, radius 0.3, slope 45, step 0.3, skin 0.08, no minimum distance, centre at the origin.
    void Reset() override;
    // Radius and height from the object's local bounds (0.5 and 2 without).
    void PostReset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Version 2: the component's part, m_Height, m_Radius, m_SlopeLimit, m_StepOffset,
    // m_SkinWidth, m_MinMoveDistance, m_Center. The collider's own fields are not stored.
    DECLARE_OBJECT_SERIALIZE()

    void CreateShape(Rigidbody* ignoreRigidbody) override;
    void ReleaseShape() override;
    void ScaleChanged() override;
    void TransformChanged(uint32_t flags) override;
    AABB GetBounds() const override;

    // Answers the collision flags; 0 without a kit controller.
    int Move(const Vector3f& motion);
    // Answers whether the move ended grounded.
    bool SimpleMove(const Vector3f& speed);
    // The animator's root motion (the record of "OnAnimatorMoveBuiltin").
    void ApplyRootMotion(void* record);

    bool IsGrounded() const { return (m_LastCollisionFlags & kCollidedBelow) != 0; }
    Vector3f GetVelocity() const { return m_Velocity; }
    int GetCollisionFlags() const { return m_LastCollisionFlags; }
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);
    float GetSkinWidth() const { return m_SkinWidth; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    PhysicsController* GetKitController() const { return m_KitController; }

    // The scaled radius and cylinder height (between the cap centres).
    void CalcCapsuleDimensions(float& radius, float& height) const;

private:
    void PushDimensions();
    Vector3f WorldCenter() const;

    PhysicsController* m_KitController = nullptr;
    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    bool m_DetectCollisions = true;
    float m_VerticalSpeed = 0.0f;
    Vector3f m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LastSimpleMoveVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    int m_LastCollisionFlags = 0;
};

void RegisterCharacterControllerClassID();
