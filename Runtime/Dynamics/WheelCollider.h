#pragma once

// A vehicle wheel on the kit actor of a rigidbody (on its game object or a parent): a suspension
// spring over m_SuspensionDistance, tire forces along and across the rolling direction from the
// two friction curves, and the motor torque, brake torque and steer angle that scripts set each
// frame (kept only in the kit shape: 0 with each new shape). Only the Y scale scales the radius
// and the travel. Degrees here, radians in the kit. Main thread.

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/JointRecords.h"

class PhysicsWheel;

// The kit's tire force function, five floats (20 bytes, the layout scripts share).
struct WheelFrictionCurve
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;
};
static_assert(sizeof(WheelFrictionCurve) == 20);
bool operator==(const WheelFrictionCurve& a, const WheelFrictionCurve& b);

// The wheel's contact as scripts get it (the record laid out as scripts lay it out on this host:
// the collider reference at 64, 72 bytes).
struct WheelGroundHit
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;
    Vector3f sidewaysDir;
    float force;
    float forwardSlip;
    float sidewaysSlip;
    Collider* collider;
};
static_assert(sizeof(WheelGroundHit) == 72 && offsetof(WheelGroundHit, collider) == 64);

class WheelCollider : public Collider
{
public:
    static constexpr int kClassID = kClassWheelCollider;

    WheelCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // Centre at the origin, spring (1, 0, 0), friction (1, 20000, 2, 10000, 1) both ways, radius
    // 1, travel 0.1, mass 1.
    void Reset() override;
    // Centre, radius and travel from the object's local bounds, and the reset friction.
    void PostReset() override;
    // A live shape takes every stored setting again, then the collider's behaviour.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // The component's part, m_Center, m_Radius, m_SuspensionDistance, m_SuspensionSpring,
    // m_Mass, m_ForwardFriction, m_SidewaysFriction, m_Enabled (then padding to 4).
    DECLARE_OBJECT_SERIALIZE()

    // Without a rigidbody: the error "WheelCollider requires an attached Rigidbody to function."
    void CreateShape(Rigidbody* ignoreRigidbody) override;
    void ScaleChanged() override;
    bool GetRelativeToBodyPose(Transform& own, Transform& body, PhysicsPose& out) const override;
    void SetStaticPose() override;
    void TransformChanged(uint32_t flags) override;

    Vector3f GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    JointSpring GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    WheelFrictionCurve GetForwardFriction() const { return m_ForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    WheelFrictionCurve GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    float GetMass() const { return m_Mass; }
    // At least 1e-5 when changed.
    void SetMass(float mass);
    // The kit shape's values; 0 (false) without a shape, where setters do nothing.
    float GetMotorTorque() const;
    void SetMotorTorque(float torque);
    float GetBrakeTorque() const;
    void SetBrakeTorque(float torque);
    float GetSteerAngle() const;
    void SetSteerAngle(float degrees);
    bool IsGrounded() const;
    // False (hit untouched) without a contact.
    bool GetGroundHit(WheelGroundHit& hit) const;
    float GetRpm() const;

    float GetScaledRadius() const;
    float GetScaledSuspensionDistance() const;
    PhysicsWheel* GetWheel() const;

private:
    void WakeUp();

    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    JointSpring m_SuspensionSpring;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Radius = 1.0f;
    float m_SuspensionDistance = 0.1f;
    float m_Mass = 1.0f;
};

void RegisterWheelColliderClassID();
