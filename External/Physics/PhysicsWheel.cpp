#include "External/Physics/PhysicsWheel.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsBulletConversion.h"
#include "External/Physics/PhysicsScene.h"
#include "External/Physics/PhysicsShape.h"

#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The sideways grip of a touching wheel, solved with the world's contacts (the wheels of one body
// push against each other, so one wheel alone cannot stop its slip): one row across the rolling
// direction at the contact, holding the slip at 0 with at most the tire function's force.
class WheelGripConstraint : public btTypedConstraint
{
public:
    explicit WheelGripConstraint(btRigidBody& body) : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, body, getFixedBody()) {}

    void Set(bool touching, const btVector3& point, const btVector3& side, float maxImpulse)
    {
        m_Touching = touching;
        m_Point = point;
        m_Side = side;
        m_MaxImpulse = maxImpulse;
    }
    void buildJacobian() override {}
    void getInfo1(btConstraintInfo1* info) override
    {
        info->m_numConstraintRows = m_Touching ? 1 : 0;
        info->nub = 6 - info->m_numConstraintRows;
    }
    void getInfo2(btConstraintInfo2* info) override
    {
        const btVector3 arm = (m_Point - m_rbA.getCenterOfMassPosition()).cross(m_Side);
        for (int i = 0; i < 3; ++i)
        {
            info->m_J1linearAxis[i] = m_Side[i];
            info->m_J1angularAxis[i] = arm[i];
        }
        info->m_constraintError[0] = 0.0f;
        info->m_lowerLimit[0] = -m_MaxImpulse;
        info->m_upperLimit[0] = m_MaxImpulse;
    }
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }

private:
    bool m_Touching = false;
    btVector3 m_Point = btVector3(0.0f, 0.0f, 0.0f);
    btVector3 m_Side = btVector3(1.0f, 0.0f, 0.0f);
    float m_MaxImpulse = 0.0f;
};

// The wheel's hook into the world's step, and its grip row.
struct PhysicsWheelAction : btActionInterface
{
    PhysicsWheelAction(PhysicsWheel& owner, btRigidBody* body) : wheel(owner)
    {
        if (body != nullptr)
            grip = std::make_unique<WheelGripConstraint>(*body);
    }
    void updateAction(btCollisionWorld*, btScalar deltaTime) override { wheel.Step(deltaTime); }
    void debugDraw(btIDebugDraw*) override {}
    PhysicsWheel& wheel;
    std::unique_ptr<WheelGripConstraint> grip;
};

namespace
{
// A cubic from (x0, y0) with slope 0 to (x1, y1) with slope 0.
float Ease(float x, float x0, float y0, float x1, float y1)
{
    if (x1 <= x0)
        return y1;
    const float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
    return y0 + (y1 - y0) * t * t * (3.0f - 2.0f * t);
}

// The impulse along a unit direction at a point that stops the body's velocity there, per unit of
// velocity (the inverse of the effective inverse mass).
float EffectiveMass(const btRigidBody& body, const btVector3& offset, const btVector3& direction)
{
    const btVector3 arm = offset.cross(direction);
    const float inverse = body.getInvMass() + arm.dot(body.getInvInertiaTensorWorld() * arm);
    return inverse > 1e-12f ? 1.0f / inverse : 0.0f;
}
} // namespace

float PhysicsTireFunction::Evaluate(float slip) const
{
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip)
    {
        // Rising from 0 with the slope of the straight line to the extremum, flattening at it.
        const float t = extremumSlip > 0.0f ? s / extremumSlip : 1.0f;
        value = extremumValue * t * (2.0f - t);
    }
    else if (s <= asymptoteSlip)
        value = Ease(s, extremumSlip, extremumValue, asymptoteSlip, asymptoteValue);
    else
        value = asymptoteValue;
    return (slip < 0.0f ? -value : value) * stiffnessFactor;
}

PhysicsWheel::PhysicsWheel(PhysicsShape& shape, const PhysicsWheelDescription& description)
    : m_Shape(shape), m_Description(description), m_Action(std::make_unique<PhysicsWheelAction>(*this, shape.GetActor().GetBody()))
{
    PhysicsScene& scene = m_Shape.GetActor().GetScene();
    scene.AddAction(*m_Action);
    if (m_Action->grip != nullptr)
        scene.AddConstraint(*m_Action->grip);
}

PhysicsWheel::~PhysicsWheel()
{
    PhysicsScene& scene = m_Shape.GetActor().GetScene();
    if (m_Action->grip != nullptr)
        scene.RemoveConstraint(*m_Action->grip);
    scene.RemoveAction(*m_Action);
}

void PhysicsWheel::SetSuspension(float spring, float damper, float target)
{
    m_Description.suspensionSpring = spring;
    m_Description.suspensionDamper = damper;
    m_Description.suspensionTarget = target;
}

PhysicsShape* PhysicsWheel::GetContact(PhysicsWheelContact& contact) const
{
    contact = m_Contact;
    return m_Contact.otherShape;
}

void PhysicsWheel::Step(float deltaTime)
{
    PhysicsActor& actor = m_Shape.GetActor();
    btRigidBody* body = actor.GetBody();
    const PhysicsWheelDescription& d = m_Description;
    const float radius = std::max(d.radius, 1e-5f);
    const float inertia = radius * radius / std::max(d.inverseWheelMass, 1e-12f) * 0.5f; // a disc
    m_Contact = PhysicsWheelContact();
    if (m_Action->grip != nullptr)
        m_Action->grip->Set(false, btVector3(0.0f, 0.0f, 0.0f), btVector3(1.0f, 0.0f, 0.0f), 0.0f);
    if (body == nullptr || deltaTime <= 0.0f)
        return;

    // The ground: the nearest solid shape of another actor below, within the travel and the radius.
    const PhysicsPose pose = m_Shape.GetGlobalPose();
    const Vector3f down = RotateVectorByQuat(pose.rotation, Vector3f(0.0f, -1.0f, 0.0f));
    const float reach = d.suspensionTravel + radius;
    PhysicsScene& scene = actor.GetScene();
    uint32_t groups = 0;
    for (uint16_t g = 0; g < 32; ++g)
        if (scene.GetGroupCollisionFlag(m_Shape.GetGroup(), g))
            groups |= 1u << g;
    std::vector<PhysicsRaycastHit> hits;
    scene.RaycastAllShapes(pose.position, down, groups, reach, hits);
    const PhysicsRaycastHit* ground = nullptr;
    for (const PhysicsRaycastHit& hit : hits)
        if (&hit.shape->GetActor() != &actor && !hit.shape->IsTrigger() && !hit.shape->GetActor().ReadActorFlag(kPhysicsActorDisableCollision) &&
            (ground == nullptr || hit.distance < ground->distance))
            ground = &hit;

    // The motor and the brake turn the wheel whether it touches or not.
    m_AxleSpeed += d.motorTorque / inertia * deltaTime;
    const float braking = std::fabs(d.brakeTorque) / inertia * deltaTime;
    m_AxleSpeed = m_AxleSpeed > 0.0f ? std::max(0.0f, m_AxleSpeed - braking) : std::min(0.0f, m_AxleSpeed + braking);
    if (ground == nullptr)
    {
        m_LastCompression = -1.0f;
        return;
    }

    // Suspension: compression along the travel, pushed towards the target by spring and damper.
    const float compression = std::clamp(reach - ground->distance, 0.0f, d.suspensionTravel);
    const float rate = m_LastCompression >= 0.0f ? (compression - m_LastCompression) / deltaTime : 0.0f;
    m_LastCompression = compression;
    const float target = d.suspensionTarget * d.suspensionTravel;
    float load = d.suspensionSpring * (compression - target) + d.suspensionDamper * rate;
    // Bottomed out: the wheel's travel is used up, so the ground holds the body like a contact.
    const btVector3 up = ToBullet(-down);
    const btVector3 point = ToBullet(ground->worldImpact);
    const btVector3 offset = point - body->getCenterOfMassPosition();
    btRigidBody* other = ground->shape->GetActor().GetBody();
    auto pointVelocity = [&]() {
        btVector3 v = body->getVelocityInLocalPoint(offset);
        if (other != nullptr)
            v -= other->getVelocityInLocalPoint(point - other->getCenterOfMassPosition());
        return v;
    };
    if (compression >= d.suspensionTravel)
    {
        const float approach = -pointVelocity().dot(up);
        if (approach > 0.0f)
            load = std::max(load, approach * EffectiveMass(*body, offset, up) / deltaTime);
    }
    load = std::max(load, 0.0f);
    body->applyImpulse(up * (load * deltaTime), offset);
    if (other != nullptr)
        other->applyImpulse(-up * (load * deltaTime), point - other->getCenterOfMassPosition());

    // Tire frame: forward is the shape's Z turned by the steer angle about its Y, kept on the ground.
    const Quaternionf steer = AxisAngleToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), d.steerAngle);
    Vector3f forward = RotateVectorByQuat(pose.rotation * steer, Vector3f(0.0f, 0.0f, 1.0f));
    const Vector3f normal = ground->worldNormal;
    forward = NormalizeSafe(forward - normal * Dot(forward, normal), forward);
    const Vector3f side = Cross(normal, forward);
    const btVector3 v = pointVelocity();
    const float forwardSpeed = v.dot(ToBullet(forward));
    const float sideSpeed = v.dot(ToBullet(side));

    // Slip velocities; each force is held to what stops its slip within the step.
    const float longitudinalSlip = m_AxleSpeed * radius - forwardSpeed;
    const float forwardMass = EffectiveMass(*body, offset, ToBullet(forward));
    const float longitudinalLimit = std::fabs(longitudinalSlip) / (radius * radius / inertia + (forwardMass > 0.0f ? 1.0f / forwardMass : 0.0f));
    const float longitudinalImpulse =
        std::clamp(d.longitudalTireForceFunction.Evaluate(longitudinalSlip) * deltaTime, -longitudinalLimit, longitudinalLimit);
    // Sideways the next step's solve holds the slip with at least the grip of a tenth of the
    // extremum slip (so a standing vehicle does not creep).
    const float lateralSlip = sideSpeed;
    const PhysicsTireFunction& lateral = d.lateralTireForceFunction;
    const float grip = std::max(std::fabs(lateral.Evaluate(lateralSlip)), std::fabs(lateral.Evaluate(0.1f * lateral.extremumSlip)));
    if (m_Action->grip != nullptr)
        m_Action->grip->Set(true, point, ToBullet(side), grip * deltaTime);
    const btVector3 tire = ToBullet(forward) * longitudinalImpulse;
    body->applyImpulse(tire, offset);
    if (other != nullptr)
        other->applyImpulse(-tire, point - other->getCenterOfMassPosition());
    m_AxleSpeed -= longitudinalImpulse * radius / inertia;
    body->activate(true);

    m_Contact.otherShape = ground->shape;
    m_Contact.contactPoint = ground->worldImpact;
    m_Contact.contactNormal = normal;
    m_Contact.longitudalDirection = forward;
    m_Contact.lateralDirection = side;
    m_Contact.contactForce = load;
    m_Contact.longitudalSlip = longitudinalSlip;
    m_Contact.lateralSlip = lateralSlip;
    m_Contact.contactPosition = ground->distance - radius;
}
