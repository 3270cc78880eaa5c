#pragma once

// A joint turning its body about one axis (m_Axis through m_Anchor) relative to the connected
// body or the world, with an optional angle range, spring towards a target angle and motor.
// Degrees here, radians in the kit. Main thread.

#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/JointRecords.h"

struct PhysicsJointLimit;

class HingeJoint : public Joint
{
public:
    static constexpr int kClassID = kClassHingeJoint;

    HingeJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // The joint's head with anchor and axis, m_UseSpring, m_Spring, m_UseMotor, m_Motor,
    // m_UseLimits, m_Limits (min, max, minBounce, maxBounce), the break limits.
    DECLARE_OBJECT_SERIALIZE()

    void Create() override;

    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);
    bool GetUseSpring() const { return m_UseSpring; }
    void SetUseSpring(bool use);
    JointMotor GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor& motor);
    JointSpring GetSpring() const { return m_Spring; }
    void SetSpring(const JointSpring& spring);
    JointLimits GetLimits() const { return m_Limits; }
    // Stores all six words; the kit gets them within -360..360 degrees, low below high.
    void SetLimits(const JointLimits& limits);
    // Degrees per second and degrees; 0 without a kit joint.
    float GetVelocity() const;
    float GetAngle() const;

private:
    void ConvertLimits(PhysicsJointLimit& low, PhysicsJointLimit& high) const;
    void SetFlag(uint32_t flag, bool on);

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};

void RegisterHingeJointClassID();
