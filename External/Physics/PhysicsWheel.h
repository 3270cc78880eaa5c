#pragma once

// The working of a wheel shape: a ray from the shape's pose down its -Y over the suspension
// travel plus the radius finds the ground; a spring and damper push the body up towards the
// target compression; the two tire functions turn the slip velocities along and across the
// rolling direction (the shape's Z turned by the steer angle about its Y) into forces; the motor
// and brake torques turn the wheel through its inverse mass. It acts once per step, between the
// body's integration steps, and keeps the last contact. Main thread.

#include <cstdint>
#include <memory>

#include "External/Physics/PhysicsTypes.h"

class PhysicsShape;
struct PhysicsWheelAction;

struct PhysicsWheelContact
{
    PhysicsShape* otherShape = nullptr;
    Vector3f contactPoint = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f contactNormal = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f longitudalDirection = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f lateralDirection = Vector3f(0.0f, 0.0f, 0.0f);
    float contactForce = 0.0f;
    float longitudalSlip = 0.0f;
    float lateralSlip = 0.0f;
    float contactPosition = 0.0f; // distance from the shape's origin to the wheel's centre
};

class PhysicsWheel
{
public:
    PhysicsWheel(PhysicsShape& shape, const PhysicsWheelDescription& description);
    ~PhysicsWheel();
    PhysicsWheel(const PhysicsWheel&) = delete;
    PhysicsWheel& operator=(const PhysicsWheel&) = delete;

    const PhysicsWheelDescription& GetDescription() const { return m_Description; }
    void SetRadius(float radius) { m_Description.radius = radius; }
    void SetSuspensionTravel(float travel) { m_Description.suspensionTravel = travel; }
    void SetSuspension(float spring, float damper, float target);
    void SetLongitudalTireForceFunction(const PhysicsTireFunction& function) { m_Description.longitudalTireForceFunction = function; }
    void SetLateralTireForceFunction(const PhysicsTireFunction& function) { m_Description.lateralTireForceFunction = function; }
    void SetInverseWheelMass(float inverseMass) { m_Description.inverseWheelMass = inverseMass; }
    void SetMotorTorque(float torque) { m_Description.motorTorque = torque; }
    float GetMotorTorque() const { return m_Description.motorTorque; }
    void SetBrakeTorque(float torque) { m_Description.brakeTorque = torque; }
    float GetBrakeTorque() const { return m_Description.brakeTorque; }
    void SetSteerAngle(float radians) { m_Description.steerAngle = radians; }
    float GetSteerAngle() const { return m_Description.steerAngle; }
    // Radians per second about the axle.
    float GetAxleSpeed() const { return m_AxleSpeed; }
    void SetAxleSpeed(float speed) { m_AxleSpeed = speed; }
    // The touched shape of the last step (null when in the air) and the contact data.
    PhysicsShape* GetContact(PhysicsWheelContact& contact) const;

    // Kit internals: one step of the wheel on its body.
    void Step(float deltaTime);

private:
    PhysicsShape& m_Shape;
    PhysicsWheelDescription m_Description;
    float m_AxleSpeed = 0.0f;
    float m_LastCompression = -1.0f;
    PhysicsWheelContact m_Contact;
    std::unique_ptr<PhysicsWheelAction> m_Action;
};
