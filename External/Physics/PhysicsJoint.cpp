/*
 * Builds a joint between two actors, or an actor and the world, as a single constraint of the
 * rigid-body library, and keeps that constraint in step with a stored description. Setters change
 * the description and push it through Configure or ConfigureD6Targets. BeforeStep must run ahead
 * of a simulation step, because soft limits, projection, capped drives and distance springs depend
 * on the step length or the current poses. After the step ExceedsBreakLimits reads the loads the
 * solver left in the feedback block, along with the spring force BeforeStep recorded. The order of
 * the two bodies, fixed in the constructor, decides the signs used in many places.
 */
#include "External/Physics/PhysicsJoint.h"

#include "External/Physics/PhysicsActor.h"
#include "External/Physics/PhysicsBulletConversion.h"
#include "External/Physics/PhysicsScene.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kAngularX = 3; // the 6-dof constraint's index of the turn about the frame's x axis
// Also the ceiling for soft limits: ApplySoftLimits clamps to it, so a spring can make a stop
// softer than this but not stiffer.
constexpr float kStopErp = 0.2f; // the constraint's own error reduction at its stops

// NaN fails both comparisons, so it counts as out of range.
bool InUnitRange(float value) { return value >= 0.0f && value <= 1.0f; }

// A missing actor, or one without a body, stands for the world. The library's fixed body is one
// shared object with no mass, so several joints may refer to it at once.
btRigidBody& BodyOf(PhysicsActor* actor)
{
    return actor != nullptr && actor->GetBody() != nullptr ? *actor->GetBody() : btTypedConstraint::getFixedBody();
}

// The frame of a slot in its body's centre-of-mass space (world space for the world): origin at the
// anchor, x along the axis, y along the normal.
btTransform SlotFrame(const PhysicsJointDescription& d, int slot)
{
    // A zero axis would give a degenerate basis, hence the fallback to x. OrthoNormalize then
    // adjusts the normal to the axis, so a normal that is only roughly perpendicular will do.
    Vector3f axis = NormalizeSafe(d.localAxis[slot], Vector3f(1.0f, 0.0f, 0.0f));
    Vector3f normal = d.localNormal[slot];
    OrthoNormalize(&axis, &normal);
    const Vector3f binormal = Cross(axis, normal);
    // The matrix constructor takes its values row by row, so the axis, normal and binormal end up
    // as the columns, which are the frame's x, y and z.
    btMatrix3x3 basis(axis.x, normal.x, binormal.x, axis.y, normal.y, binormal.y, axis.z, normal.z, binormal.z);
    btTransform frame(basis, ToBullet(d.localAnchor[slot]));
    // The library places a dynamic body by its centre of mass, while anchors are given in the
    // actor's own space. With the mass centre at (0, 1, 0) and no rotation, an anchor at (0, 3, 0)
    // becomes (0, 2, 0).
    if (PhysicsActor* actor = d.actor[slot]; actor != nullptr && actor->IsDynamic())
    {
        PhysicsPose massLocal;
        massLocal.position = actor->GetCMassLocalPosition();
        massLocal.rotation = actor->GetCMassLocalOrientation();
        frame = ToBullet(InversePose(massLocal)) * frame;
    }
    return frame;
}

// One row along the anchors, active while their distance is outside the enforced range.
class DistanceConstraint : public btTypedConstraint
{
public:
    // The base class keeps references to both bodies, so they must outlive the constraint.
    DistanceConstraint(btRigidBody& a, btRigidBody& b) : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b) {}

    void SetFrames(const btVector3& pivotA, const btVector3& pivotB)
    {
        m_PivotA = pivotA;
        m_PivotB = pivotB;
    }
    void SetRange(float minDistance, float maxDistance, bool enforceMin, bool enforceMax, bool soft)
    {
        m_Min = minDistance;
        m_Max = maxDistance;
        m_EnforceMin = enforceMin;
        m_EnforceMax = enforceMax;
        m_Soft = soft;
    }
    btVector3 WorldPivotA() const { return m_rbA.getCenterOfMassTransform() * m_PivotA; }
    btVector3 WorldPivotB() const { return m_rbB.getCenterOfMassTransform() * m_PivotB; }
    // Distance minus the crossed bound (positive beyond the maximum, negative below the minimum), 0 inside.
    float Excess() const
    {
        // With a range of 1 to 3 and both bounds enforced, a distance of 3.5 gives 0.5, 0.4 gives
        // -0.6 and 2 gives 0. The sign tells the callers which way to correct.
        const float d = (WorldPivotA() - WorldPivotB()).length();
        if (m_EnforceMax && d > m_Max)
            return d - m_Max;
        if (m_EnforceMin && d < m_Min)
            return d - m_Min;
        return 0.0f;
    }

    void buildJacobian() override {}
    void getInfo1(btConstraintInfo1* info) override
    {
        // A soft joint asks for no solver row, since BeforeStep applies its spring as a plain
        // force; a row as well would hold the range rigidly. Inside the range there is nothing to
        // solve either.
        info->m_numConstraintRows = !m_Soft && Excess() != 0.0f ? 1 : 0;
        info->nub = 6 - info->m_numConstraintRows;
    }
    void getInfo2(btConstraintInfo2* info) override
    {
        const btVector3 pA = WorldPivotA();
        const btVector3 pB = WorldPivotB();
        const btVector3 delta = pA - pB;
        const float d = delta.length();
        // The unit vector points from B's anchor to A's. When the anchors coincide there is no
        // direction to normalise, so x is used to avoid a division by zero.
        const btVector3 u = d > 1e-6f ? delta / d : btVector3(1.0f, 0.0f, 0.0f);
        const btVector3 rA = pA - m_rbA.getCenterOfMassPosition();
        const btVector3 rB = pB - m_rbB.getCenterOfMassPosition();
        // The angular parts are the lever arms crossed with the direction. Together with the
        // linear parts they make the row measure how fast the anchors move apart along u.
        const btVector3 angularA = rA.cross(u);
        const btVector3 angularB = -rB.cross(u);
        for (int i = 0; i < 3; ++i)
        {
            info->m_J1linearAxis[i] = u[i];
            info->m_J1angularAxis[i] = angularA[i];
            info->m_J2linearAxis[i] = -u[i];
            info->m_J2angularAxis[i] = angularB[i];
        }
        const float excess = Excess();
        // This is the speed the row aims for. At 60 steps per second, an error reduction of 0.2
        // and an excess of 0.5 it is -6, so the anchors close; a negative excess gives a positive
        // speed and they part.
        info->m_constraintError[0] = -info->fps * info->erp * excess;
        // The impulse is one-sided: beyond the maximum the row may only pull the anchors together,
        // below the minimum only push them apart. Without this the row would act as a rigid rod
        // while it is active.
        info->m_lowerLimit[0] = excess > 0.0f ? -SIMD_INFINITY : 0.0f;
        info->m_upperLimit[0] = excess > 0.0f ? 0.0f : SIMD_INFINITY;
    }
    // The base class requires these two overrides. Parameters are ignored, and reading one gives
    // 0.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }

private:
    btVector3 m_PivotA = btVector3(0.0f, 0.0f, 0.0f);
    btVector3 m_PivotB = btVector3(0.0f, 0.0f, 0.0f);
    float m_Min = 0.0f;
    float m_Max = 0.0f;
    bool m_EnforceMin = false;
    bool m_EnforceMax = false;
    bool m_Soft = false;
};
} // namespace

// The library objects behind one PhysicsJoint. Once the constructor has run, exactly one of sixDof
// and distance is set, and Get returns that one as the common base.
struct PhysicsJointConstraint
{
    std::unique_ptr<btGeneric6DofSpring2Constraint> sixDof;
    std::unique_ptr<DistanceConstraint> distance;
    // The solver writes through a pointer to this block, so it must keep its address while the
    // constraint is in the scene. The joint holds the whole struct on the heap, which ensures
    // that.
    btJointFeedback feedback;
    // The world sits in slot 0: the constraint's second body is slot 1's.
    bool swapped = false;
    // Whether the scene currently holds the constraint. It guards against a second removal and
    // turns off the per-step work after Deactivate.
    bool inWorld = false;
    float springForce = 0.0f; // a distance spring's force in the last step

    btTypedConstraint* Get() const { return sixDof != nullptr ? static_cast<btTypedConstraint*>(sixDof.get()) : distance.get(); }
};

bool PhysicsJointDescription::IsValid() const
{
    const bool dynamic0 = actor[0] != nullptr && actor[0]->IsDynamic();
    const bool dynamic1 = actor[1] != nullptr && actor[1]->IsDynamic();
    // At least one side must be able to move, and an actor cannot be joined to itself; this also
    // rejects two null actors. The break limits are tested as "not greater than zero" so that NaN
    // is refused too.
    if ((!dynamic0 && !dynamic1) || actor[0] == actor[1] || !(maxForce > 0.0f) || !(maxTorque > 0.0f))
        return false;
    if (type == kPhysicsJointRevolute)
        return InUnitRange(limitLow.restitution) && InUnitRange(limitHigh.restitution) && InUnitRange(limitLow.hardness) &&
               InUnitRange(limitHigh.hardness) && limitLow.value <= limitHigh.value && motor.maxForce >= 0.0f &&
               spring.spring >= 0.0f && spring.damper >= 0.0f;
    if (type == kPhysicsJointDistance)
        return minDistance >= 0.0f && maxDistance >= minDistance && spring.spring >= 0.0f && spring.damper >= 0.0f;
    const PhysicsJointSoftLimit* limits[] = {&linearLimit, &swing1Limit, &swing2Limit, &twistLimitLow, &twistLimitHigh};
    const PhysicsJointDrive* drives[] = {&xDrive, &yDrive, &zDrive, &swingDrive, &twistDrive, &slerpDrive};
    // Any type other than revolute and distance is checked as a D6 joint, matching the constructor
    // and its default choice of the six-axis constraint.
    return std::all_of(std::begin(motions), std::end(motions), [](uint8_t m) { return m <= kPhysicsD6Free; }) &&
           linearLimit.value >= 0.0f && swing1Limit.value >= 0.0f && swing2Limit.value >= 0.0f &&
           std::all_of(std::begin(limits), std::end(limits),
                       [](const PhysicsJointSoftLimit* l) { return InUnitRange(l->restitution) && l->spring >= 0.0f && l->damping >= 0.0f; }) &&
           std::all_of(std::begin(drives), std::end(drives), [](const PhysicsJointDrive* drive) {
               return drive->driveType <= 3u && drive->spring >= 0.0f && drive->damping >= 0.0f && drive->forceLimit >= 0.0f;
           }) &&
           twistLimitLow.value <= twistLimitHigh.value && projectionDistance >= 0.0f && projectionAngle >= 0.0f;
}

PhysicsJoint::PhysicsJoint(PhysicsScene& scene, const PhysicsJointDescription& description)
    : m_Scene(scene), m_Description(description), m_Constraint(std::make_unique<PhysicsJointConstraint>())
{
    PhysicsJointConstraint& c = *m_Constraint;
    // Slot 0 becomes the constraint's body B when it is dynamic; otherwise the order is swapped
    // and slot 1 becomes B. As a valid description has a dynamic actor, body B is then the dynamic
    // one. Configure must pick its frames in the same order.
    c.swapped = description.actor[0] == nullptr || !description.actor[0]->IsDynamic();
    btRigidBody& second = BodyOf(description.actor[c.swapped ? 1 : 0]);
    btRigidBody& first = BodyOf(description.actor[c.swapped ? 0 : 1]);
    if (description.type == kPhysicsJointDistance)
        c.distance = std::make_unique<DistanceConstraint>(first, second);
    else
        c.sixDof = std::make_unique<btGeneric6DofSpring2Constraint>(first, second, btTransform::getIdentity(), btTransform::getIdentity());
    btTypedConstraint& constraint = *c.Get();
    // The back pointer leads from the library's constraint to this joint, so the joint must stay
    // at its address while the constraint is in use.
    constraint.setUserConstraintPtr(this);
    constraint.enableFeedback(true);
    constraint.setJointFeedback(&c.feedback);
    // The constraint was created with identity frames, so it is configured before the scene can
    // step it. The inWorld flag is still false here and WakeBodies does nothing, which is why both
    // bodies are woken explicitly below.
    Configure();
    m_Scene.AddConstraint(constraint);
    c.inWorld = true;
    first.activate(true);
    second.activate(true);
}

// The scene must drop its pointer before the constraint is freed. Passing the current state leaves
// it unchanged, and after an earlier Deactivate nothing is removed twice.
PhysicsJoint::~PhysicsJoint() { Deactivate(m_State); }

btTypedConstraint* PhysicsJoint::GetConstraint() const { return m_Constraint->Get(); }

// Takes the joint out of the simulation but keeps the constraint object, so the setters and
// getters can still use it. Repeated calls only update the state.
void PhysicsJoint::Deactivate(PhysicsJointState state)
{
    if (m_Constraint->inWorld)
    {
        m_Scene.RemoveConstraint(*m_Constraint->Get());
        m_Constraint->inWorld = false;
    }
    m_State = state;
}

bool PhysicsJoint::LoadFromDesc(const PhysicsJointDescription& description)
{
    if (!description.IsValid())
        return false;
    // The kind of constraint and its two bodies were fixed at construction, so the current type
    // and actors are kept and the rest of the new description is taken over. An invalid
    // description returns earlier and changes nothing.
    PhysicsJointDescription next = description;
    next.type = m_Description.type;
    next.actor[0] = m_Description.actor[0];
    next.actor[1] = m_Description.actor[1];
    m_Description = next;
    Configure();
    return true;
}

// No Configure is needed, as ExceedsBreakLimits reads these two values straight from the
// description after a step.
void PhysicsJoint::SetBreakable(float maxForce, float maxTorque)
{
    m_Description.maxForce = maxForce;
    m_Description.maxTorque = maxTorque;
}

void PhysicsJoint::SetFlags(uint32_t flags)
{
    m_Description.flags = flags;
    Configure();
}

void PhysicsJoint::SetMotor(const PhysicsJointMotor& motor)
{
    m_Description.motor = motor;
    Configure();
}

void PhysicsJoint::SetSpring(const PhysicsJointSpring& spring)
{
    m_Description.spring = spring;
    Configure();
}

void PhysicsJoint::SetLimits(const PhysicsJointLimit& low, const PhysicsJointLimit& high)
{
    m_Description.limitLow = low;
    m_Description.limitHigh = high;
    Configure();
}

// Writes the whole stored description into the constraint. It relies on no earlier settings, so it
// can be run again after any change.
void PhysicsJoint::Configure()
{
    PhysicsJointConstraint& c = *m_Constraint;
    const PhysicsJointDescription& d = m_Description;
    const int first = c.swapped ? 0 : 1;
    const int second = c.swapped ? 1 : 0;
    // Frame A belongs to the constraint's body A, which is slot 1's unless swapped. Mixing up the
    // slots would attach each anchor to the wrong body.
    const btTransform frameA = SlotFrame(d, first);
    const btTransform frameB = SlotFrame(d, second);
    if (c.distance != nullptr)
    {
        c.distance->SetFrames(frameA.getOrigin(), frameB.getOrigin());
        // The same condition guards the spring in BeforeStep. The two must agree, or the range
        // would be held twice or not at all. With the flag set but a spring of 0, the range is
        // held rigidly.
        const bool soft = (d.flags & kPhysicsDistanceSpringEnabled) != 0 && d.spring.spring > 0.0f;
        c.distance->SetRange(d.minDistance, d.maxDistance, (d.flags & kPhysicsDistanceMinEnforced) != 0,
                             (d.flags & kPhysicsDistanceMaxEnforced) != 0, soft);
        return;
    }
    btGeneric6DofSpring2Constraint& six = *c.sixDof;
    six.setFrames(frameA, frameB);
    if (d.type == kPhysicsJointD6)
    {
        ConfigureD6();
        WakeBodies();
        return;
    }
    // Equal lower and upper limits lock an axis, so all three translations are held at zero.
    six.setLinearLowerLimit(btVector3(0.0f, 0.0f, 0.0f));
    six.setLinearUpperLimit(btVector3(0.0f, 0.0f, 0.0f));
    // The constraint measures the turn the other way round: its angles, speeds and targets are
    // ours negated. Angles beyond a half turn are outside its range.
    const bool limited = (d.flags & kPhysicsRevoluteLimitEnabled) != 0;
    // Negating a range also swaps its ends. Limits of 0.2 and 1.0 become a low of -1.0 and a high
    // of -0.2.
    const float low = -std::clamp(d.limitHigh.value, -SIMD_PI, SIMD_PI);
    const float high = -std::clamp(d.limitLow.value, -SIMD_PI, SIMD_PI);
    // A lower limit above the upper one leaves an axis free in this library, hence 1 and -1 when
    // limits are off. The turns about y and z are locked at 0, which leaves a hinge about x.
    six.setAngularLowerLimit(btVector3(limited ? low : 1.0f, 0.0f, 0.0f));
    six.setAngularUpperLimit(btVector3(limited ? high : -1.0f, 0.0f, 0.0f));
    // The constraint holds one bounce value per axis, so the larger restitution serves both ends:
    // 0.1 and 0.6 give 0.6.
    six.setBounce(kAngularX, std::max(d.limitLow.restitution, d.limitHigh.restitution));
    const bool motor = (d.flags & kPhysicsRevoluteMotorEnabled) != 0;
    six.enableMotor(kAngularX, motor);
    six.setTargetVelocity(kAngularX, -d.motor.velTarget);
    six.setMaxMotorForce(kAngularX, d.motor.maxForce);
    const bool spring = (d.flags & kPhysicsRevoluteSpringEnabled) != 0;
    six.enableSpring(kAngularX, spring);
    six.setStiffness(kAngularX, d.spring.spring);
    six.setDamping(kAngularX, d.spring.damper);
    six.setEquilibriumPoint(kAngularX, -d.spring.targetValue);
    WakeBodies();
}

void PhysicsJoint::WakeBodies()
{
    // Sleeping bodies would not respond to new limits or targets until something else woke them.
    // Outside the scene the joint has no effect on them, so they are left alone.
    if (!m_Constraint->inWorld)
        return;
    BodyOf(m_Description.actor[0]).activate(true);
    BodyOf(m_Description.actor[1]).activate(true);
}

void PhysicsJoint::ConfigureD6()
{
    btGeneric6DofSpring2Constraint& six = *m_Constraint->sixDof;
    const PhysicsJointDescription& d = m_Description;
    // Linear motions along the frame's axes; a limited one keeps within the linear limit's
    // distance on that axis.
    for (int i = 0; i < 3; ++i)
    {
        // Each axis is bounded on its own, so the allowed region is a box. With a reach of 0.5,
        // the offset (0.5, 0.5, 0) is permitted although it is about 0.71 long.
        const float reach = d.linearLimit.value;
        switch (d.motions[i])
        {
        case kPhysicsD6Locked: six.setLimit(i, 0.0f, 0.0f); break;
        case kPhysicsD6Limited: six.setLimit(i, -reach, reach); break;
        default: six.setLimit(i, 1.0f, -1.0f); break;
        }
        six.setBounce(i, d.motions[i] == kPhysicsD6Limited ? d.linearLimit.restitution : 0.0f);
        ApplyDrive(six, i, DriveOfAxis(i));
    }
    // Twist turns about the frame's x axis, swing 1 about y, swing 2 about z. The constraint
    // measures angles negated (see the revolute case); its middle angle stays within a quarter turn.
    const int angularMotion[3] = {d.motions[5], d.motions[3], d.motions[4]};
    // The description stores swing 1, swing 2 and twist as motions 3, 4 and 5, while the
    // constraint's angular axes run twist, swing 1, swing 2. These arrays use the constraint's
    // order.
    const PhysicsJointSoftLimit* limitOf[3] = {&d.twistLimitLow, &d.swing1Limit, &d.swing2Limit};
    const float reachCap[3] = {SIMD_PI, SIMD_HALF_PI, SIMD_PI};
    for (int i = 0; i < 3; ++i)
    {
        float low = 0.0f, high = 0.0f;
        if (i == 0)
        {
            // Negated with the ends swapped, as for the revolute joint: twist limits of -0.2 and
            // 1.0 become -1.0 and 0.2.
            low = -std::clamp(d.twistLimitHigh.value, -SIMD_PI, SIMD_PI);
            high = -std::clamp(d.twistLimitLow.value, -SIMD_PI, SIMD_PI);
        }
        else
        {
            // Swing limits are symmetric, so the negated sense makes no difference. A limit of 2.0
            // is cut to about 1.571 for swing 1 but stays 2.0 for swing 2.
            high = std::min(limitOf[i]->value, reachCap[i]);
            low = -high;
        }
        switch (angularMotion[i])
        {
        case kPhysicsD6Locked: six.setLimit(3 + i, 0.0f, 0.0f); break;
        case kPhysicsD6Limited: six.setLimit(3 + i, low, high); break;
        default: six.setLimit(3 + i, 1.0f, -1.0f); break;
        }
        const float bounce = i == 0 ? std::max(d.twistLimitLow.restitution, d.twistLimitHigh.restitution) : limitOf[i]->restitution;
        six.setBounce(3 + i, angularMotion[i] == kPhysicsD6Limited ? bounce : 0.0f);
        ApplyDrive(six, 3 + i, DriveOfAxis(3 + i));
    }
    // The per-axis loops set limits, springs and motors only. Target positions and speeds are
    // written here, also for capped axes, because DriveCappedAxes reads the equilibrium points
    // back from the constraint.
    ConfigureD6Targets();
}

const PhysicsJointDrive& PhysicsJoint::DriveOfAxis(int index) const
{
    const PhysicsJointDescription& d = m_Description;
    if (index < 3)
        return index == 0 ? d.xDrive : index == 1 ? d.yDrive : d.zDrive;
    // With the slerp flag, one drive serves all three angular axes and the twist and swing drives
    // are ignored. Otherwise axis 3 uses the twist drive, and 4 and 5 share the swing drive.
    if ((d.flags & kPhysicsD6SlerpDrive) != 0)
        return d.slerpDrive;
    return index == 3 ? d.twistDrive : d.swingDrive;
}

bool PhysicsJoint::IsCappedPositionDrive(const PhysicsJointDrive& drive)
{
    // A force limit of FLT_MAX means no cap. ApplyDrive and DriveCappedAxes both ask this
    // function, so they agree on which axes have their spring replaced by the motor.
    return (drive.driveType & kPhysicsD6DrivePosition) != 0 && drive.forceLimit < FLT_MAX;
}

void PhysicsJoint::ApplyDrive(btGeneric6DofSpring2Constraint& six, int index, const PhysicsJointDrive& drive)
{
    const bool position = (drive.driveType & kPhysicsD6DrivePosition) != 0;
    const bool velocity = (drive.driveType & kPhysicsD6DriveVelocity) != 0;
    // The constraint's spring has no force limit: a position drive with one runs on the motor,
    // whose impulse is capped, with the spring's law as its target speed (DriveCappedAxes).
    const bool capped = IsCappedPositionDrive(drive);
    // An uncapped position drive uses the spring, and a velocity drive the motor; with both bits
    // set, both run. A capped position drive uses the motor alone. Settings that don't apply are
    // written as off or zero, so nothing remains from an earlier drive.
    six.enableSpring(index, position && !capped);
    six.setStiffness(index, position && !capped ? drive.spring : 0.0f);
    six.setDamping(index, position && !capped ? drive.damping : 0.0f);
    six.enableMotor(index, velocity || capped);
    six.setMaxMotorForce(index, velocity || capped ? drive.forceLimit : 0.0f);
}

void PhysicsJoint::DriveCappedAxes(float deltaTime)
{
    btGeneric6DofSpring2Constraint& six = *m_Constraint->sixDof;
    bool calculated = false;
    for (int index = 0; index < 6; ++index)
    {
        const PhysicsJointDrive& drive = DriveOfAxis(index);
        // The step length is a divisor further down, so a zero or negative step leaves the motors
        // as they are.
        if (!IsCappedPositionDrive(drive) || deltaTime <= 0.0f)
            continue;
        if (!calculated)
        {
            // Refreshes the pivots and angles that the constraint caches, since the bodies may
            // have moved since they were last computed. Done once, and only if some axis needs it.
            six.calculateTransforms();
            calculated = true;
        }
        // The axis's coordinate as the constraint measures it (slot B's pivot against slot A's
        // frame, or the angle about the axis), its rate, and the mass that the motor moves.
        const btRigidBody& a = six.getRigidBodyA();
        const btRigidBody& b = six.getRigidBodyB();
        const bool rotational = index >= 3;
        const int axisIndex = rotational ? index - 3 : index;
        float position = 0.0f, equilibrium = 0.0f, rate = 0.0f, massA = 0.0f, massB = 0.0f;
        const float inverseMassA = a.getInvMass(), inverseMassB = b.getInvMass();
        if (rotational)
        {
            const btVector3 axis = six.getAxis(axisIndex);
            position = six.getAngle(axisIndex);
            equilibrium = six.getRotationalLimitMotor(axisIndex)->m_equilibriumPoint;
            rate = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
            // The effective inertia about the axis. A side that cannot move counts as FLT_MAX, so
            // the minimum taken below picks the movable side.
            massA = inverseMassA != 0.0f ? 1.0f / float((a.getInvInertiaTensorWorld() * axis).length()) : FLT_MAX;
            massB = inverseMassB != 0.0f ? 1.0f / float((b.getInvInertiaTensorWorld() * axis).length()) : FLT_MAX;
        }
        else
        {
            const btVector3 axis = six.getCalculatedTransformA().getBasis().getColumn(axisIndex);
            position = six.getRelativePivotPosition(axisIndex);
            equilibrium = six.getTranslationalLimitMotor()->m_equilibriumPoint[axisIndex];
            const btVector3 pivotA = six.getCalculatedTransformA().getOrigin() - a.getCenterOfMassPosition();
            const btVector3 pivotB = six.getCalculatedTransformB().getOrigin() - b.getCenterOfMassPosition();
            // The linear rate is B minus A while the angular one is A minus B, each following the
            // sense in which its coordinate is measured. The wrong sign would turn the damping
            // into a push.
            rate = (b.getVelocityInLocalPoint(pivotB) - a.getVelocityInLocalPoint(pivotA)).dot(axis);
            massA = inverseMassA != 0.0f ? 1.0f / inverseMassA : FLT_MAX;
            massB = inverseMassB != 0.0f ? 1.0f / inverseMassB : FLT_MAX;
        }
        // The drive's spring-damper force, its constants limited as the constraint limits its own
        // spring's (no more than a quarter of its period per step, no damping that reverses the
        // motion in one step, for the lighter side's mass). The motor applies it, capped: its
        // target speed lies beyond reach in the force's direction, so that its impulse is always
        // the force (at most the limit) times the step.
        const float mass = std::min(massA, massB);
        float stiffness = drive.spring;
        float damping = drive.damping;
        // With mass 1 and a step of 1/60 the stiffness is limited to 225, so a spring of 1000 is
        // reduced to that. The damping limit is then 60.
        if (std::sqrt(stiffness / mass) * deltaTime > 0.25f)
            stiffness = mass / (16.0f * deltaTime * deltaTime);
        if (damping * deltaTime > mass)
            damping = mass / deltaTime;
        // The motor's speed runs against the coordinate on the linear axes, with it on the turns.
        const float motorSense = rotational ? 1.0f : -1.0f;
        // DriveTargetRate gives the motor's sense; multiplying by motorSense turns it into the
        // sense of the coordinate, so that it can be compared with the rate.
        const float targetRate = (drive.driveType & kPhysicsD6DriveVelocity) != 0 ? motorSense * DriveTargetRate(index) : 0.0f;
        const float force = stiffness * (equilibrium - position) + damping * (targetRate - rate);
        constexpr float kBeyondReach = 1e9f;
        six.setTargetVelocity(index, force > 0.0f ? motorSense * kBeyondReach : -motorSense * kBeyondReach);
        // With stiffness 100, a gap of 0.5, no relative motion and a limit of 30, the force is 50
        // and the motor may apply 30. A zero force gives a zero maximum, so the huge target speed
        // then has no effect.
        six.setMaxMotorForce(index, std::min(std::fabs(force), drive.forceLimit));
    }
}

float PhysicsJoint::DriveTargetRate(int index) const
{
    const PhysicsJointDescription& d = m_Description;
    // The constraint measures slot 0 against slot 1 unless the world sits in slot 0.
    const float sign = m_Constraint->swapped ? -1.0f : 1.0f;
    // Linear and angular speeds carry opposite signs: a speed of 2 gives 2 on a linear axis and -2
    // on an angular one, and the reverse when swapped.
    return index < 3 ? sign * d.driveLinearVelocity[index] : -sign * d.driveAngularVelocity[index - 3];
}

void PhysicsJoint::ConfigureD6Targets()
{
    btGeneric6DofSpring2Constraint& six = *m_Constraint->sixDof;
    const PhysicsJointDescription& d = m_Description;
    // The constraint measures slot 0 against slot 1 unless the world sits in slot 0.
    const float sign = m_Constraint->swapped ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        six.setEquilibriumPoint(i, sign * d.drivePosition[i]);
        six.setTargetVelocity(i, DriveTargetRate(i));
    }
    // Its angles of a relative rotation are what it would measure at that rotation.
    const Quaternionf relative = m_Constraint->swapped ? Inverse(d.driveOrientation) : d.driveOrientation;
    btVector3 angles;
    // This is the library's own conversion for the angles it measures, so the results can be
    // compared with getAngle. The quaternion is normalised first because the matrix conversion
    // expects a rotation.
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBullet(NormalizeSafe(relative))), angles);
    for (int i = 0; i < 3; ++i)
    {
        six.setEquilibriumPoint(3 + i, angles[i]);
        six.setTargetVelocity(3 + i, DriveTargetRate(3 + i));
    }
    WakeBodies();
}

// The value is stored for any joint type but reaches the constraint only on a D6 joint. A new
// target leaves limits and drives as they are, so this and the next three setters skip the full
// Configure.
void PhysicsJoint::SetDrivePosition(const Vector3f& position)
{
    m_Description.drivePosition = position;
    if (m_Constraint->sixDof != nullptr && m_Description.type == kPhysicsJointD6)
        ConfigureD6Targets();
}

void PhysicsJoint::SetDriveOrientation(const Quaternionf& orientation)
{
    m_Description.driveOrientation = orientation;
    if (m_Constraint->sixDof != nullptr && m_Description.type == kPhysicsJointD6)
        ConfigureD6Targets();
}

void PhysicsJoint::SetDriveLinearVelocity(const Vector3f& velocity)
{
    m_Description.driveLinearVelocity = velocity;
    if (m_Constraint->sixDof != nullptr && m_Description.type == kPhysicsJointD6)
        ConfigureD6Targets();
}

void PhysicsJoint::SetDriveAngularVelocity(const Vector3f& velocity)
{
    m_Description.driveAngularVelocity = velocity;
    if (m_Constraint->sixDof != nullptr && m_Description.type == kPhysicsJointD6)
        ConfigureD6Targets();
}

void PhysicsJoint::ApplySoftLimits(float deltaTime)
{
    // A limit with a spring holds with the error reduction of that spring and damper over the step.
    btGeneric6DofSpring2Constraint& six = *m_Constraint->sixDof;
    const PhysicsJointDescription& d = m_Description;
    // In the constraint's axis order. There is one error reduction per axis, so the low twist
    // limit's spring and damper govern both twist stops.
    const PhysicsJointSoftLimit* limits[6] = {&d.linearLimit, &d.linearLimit, &d.linearLimit, &d.twistLimitLow, &d.swing1Limit, &d.swing2Limit};
    for (int i = 0; i < 6; ++i)
    {
        const PhysicsJointSoftLimit& limit = *limits[i];
        const float stiffness = deltaTime * limit.spring;
        // The result depends on the step length, so it is recomputed before each step. With a step
        // of 1/60, spring 60 and damping 9 it is 1 / (1 + 9) = 0.1; without damping it comes near
        // 1 and is clamped to 0.2. The small constant keeps the divisor above zero.
        const float erp = limit.spring > 0.0f ? stiffness / (stiffness + limit.damping + 1e-6f) : kStopErp;
        six.setParam(BT_CONSTRAINT_STOP_ERP, std::clamp(erp, 0.0f, kStopErp), i);
    }
}

namespace
{
// Places a body so that its joint frame (offset from the body) lands on the world frame.
void PlaceFrame(btRigidBody& body, const btTransform& offset, const btTransform& frame)
{
    // The joint frame in the world is the body's transform times the offset, so the body's
    // transform is the wanted frame times the inverse offset. The body's velocities are not
    // changed.
    body.setCenterOfMassTransform(frame * offset.inverse());
    body.activate(true);
}

// The rotation of the constraint's angles (x, then y, then z, as it measures them).
btMatrix3x3 RotationFromAngles(const btVector3& angles)
{
    const btMatrix3x3 x(btQuaternion(btVector3(1.0f, 0.0f, 0.0f), angles.x()));
    const btMatrix3x3 y(btQuaternion(btVector3(0.0f, 1.0f, 0.0f), angles.y()));
    const btMatrix3x3 z(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), angles.z()));
    return x * y * z;
}
} // namespace

void PhysicsJoint::Project()
{
    // The dynamic body moves: slot 1's when it has one, else slot 0's. Linear: back along the
    // locked axes once they drifted beyond the projection distance. Angular (point projection
    // only): once the turn about the locked and limited axes lies beyond the projection angle, it
    // is turned about its frame's origin onto the nearest allowed orientation.
    const PhysicsJointDescription& d = m_Description;
    btGeneric6DofSpring2Constraint& six = *m_Constraint->sixDof;
    // Body B is slot 0's when that actor is dynamic, otherwise slot 1's. Body A is moved only if B
    // has no mass, and nothing is done if neither has any.
    const bool movesB = six.getRigidBodyB().getInvMass() != 0.0f;
    btRigidBody& moved = movesB ? six.getRigidBodyB() : six.getRigidBodyA();
    if (moved.getInvMass() == 0.0f)
        return;
    const btTransform& offset = movesB ? six.getFrameOffsetB() : six.getFrameOffsetA();
    six.calculateTransforms();
    btVector3 error(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        if (d.motions[i] == kPhysicsD6Locked)
            error[i] = six.getRelativePivotPosition(i);
    // Drifts of 0.03 and 0.04 on two locked axes make 0.05. With a projection distance of 0.04 the
    // whole 0.05 is taken back, not just the part above the tolerance. Free and limited axes don't
    // count.
    if (error.length() > d.projectionDistance)
    {
        btTransform frame = movesB ? six.getCalculatedTransformB() : six.getCalculatedTransformA();
        // The error is measured along frame A's axes, so it is turned into world space. B is moved
        // back by it, or A is moved forward by it to meet B.
        const btVector3 shift = six.getCalculatedTransformA().getBasis() * error;
        frame.setOrigin(frame.getOrigin() + (movesB ? -shift : shift));
        PlaceFrame(moved, offset, frame);
        // The angles and frames used below are cached, and the body has just been moved.
        six.calculateTransforms();
    }
    if (d.projectionMode != kPhysicsD6ProjectionPointMinDistance)
        return;
    btVector3 angles(six.getAngle(0), six.getAngle(1), six.getAngle(2));
    btVector3 allowed = angles;
    for (int i = 0; i < 3; ++i)
    {
        const btRotationalLimitMotor2& limit = *six.getRotationalLimitMotor(i);
        // A lower limit above the upper one marks a free axis, which keeps its current angle and
        // so adds nothing to the turn measured below.
        if (limit.m_loLimit <= limit.m_hiLimit)
            allowed[i] = std::clamp(angles[i], limit.m_loLimit, limit.m_hiLimit);
    }
    const btMatrix3x3 relative = RotationFromAngles(allowed);
    btQuaternion turn;
    (RotationFromAngles(angles) * relative.transpose()).getRotation(turn);
    // Written as a negated comparison, so a NaN angle also ends here and no invalid transform
    // reaches the body.
    if (!(std::fabs(turn.getAngleShortestPath()) > d.projectionAngle))
        return;
    const btTransform& a = six.getCalculatedTransformA();
    const btTransform& b = six.getCalculatedTransformB();
    // Only the orientation is replaced; the moved frame's origin stays where the linear part left
    // it.
    btTransform frame = movesB ? btTransform(a.getBasis() * relative, b.getOrigin()) : btTransform(b.getBasis() * relative.transpose(), a.getOrigin());
    PlaceFrame(moved, offset, frame);
}

float PhysicsJoint::GetAngle() const
{
    if (m_Constraint->sixDof == nullptr || m_Description.type != kPhysicsJointRevolute)
        return 0.0f;
    btGeneric6DofSpring2Constraint& six = *m_Constraint->sixDof;
    // The constraint caches its angles, so they are brought up to date with the bodies before one
    // is read.
    six.calculateTransforms();
    const float angle = -six.getAngle(0);
    return m_Constraint->swapped ? -angle : angle;
}

float PhysicsJoint::GetVelocity() const
{
    if (m_Constraint->sixDof == nullptr || m_Description.type != kPhysicsJointRevolute)
        return 0.0f;
    const btGeneric6DofSpring2Constraint& six = *m_Constraint->sixDof;
    const btRigidBody& a = six.getRigidBodyA();
    const btRigidBody& b = six.getRigidBodyB();
    // The hinge axis in world space, taken from body B's current pose and not from the cached
    // transforms, so no refresh is needed. The velocity is how fast the two bodies turn relative
    // to each other about it.
    const btVector3 axis = (b.getCenterOfMassTransform().getBasis() * six.getFrameOffsetB().getBasis()).getColumn(0);
    const float velocity = (b.getAngularVelocity() - a.getAngularVelocity()).dot(axis);
    return m_Constraint->swapped ? -velocity : velocity;
}

void PhysicsJoint::BeforeStep(float deltaTime)
{
    PhysicsJointConstraint& c = *m_Constraint;
    // Clears the previous step's loads, so ExceedsBreakLimits has to run before the next call. If
    // the solver skips the joint, for example because its bodies sleep, the loads read as zero and
    // not as old values.
    c.feedback = btJointFeedback();
    c.springForce = 0.0f;
    if (!c.inWorld)
        return;
    const PhysicsJointDescription& d = m_Description;
    if (c.sixDof != nullptr && d.type == kPhysicsJointD6)
    {
        // Projection can move a body, so the capped drives come after it and work from the
        // corrected pose.
        ApplySoftLimits(deltaTime);
        if (d.projectionMode != kPhysicsD6ProjectionNone)
            Project();
        DriveCappedAxes(deltaTime);
    }
    if (c.sixDof != nullptr && d.type == kPhysicsJointRevolute && (d.flags & kPhysicsRevoluteMotorEnabled) != 0 && d.motor.freeSpin)
    {
        // A free-spinning motor lets go once the joint turns at least as fast as the target.
        const float velocity = GetVelocity();
        const float target = d.motor.velTarget;
        // For a target of 5, a velocity of 6 switches the motor off and 3 keeps it on; for -5, a
        // velocity of -6 switches it off. A target of 0 counts as reached, so such a motor does
        // not brake. The test is repeated each step, so the motor returns when the joint slows
        // down.
        const bool reached = target == 0.0f || (target > 0.0f ? velocity >= target : velocity <= target);
        c.sixDof->enableMotor(kAngularX, !reached);
    }
    if (c.distance != nullptr && (d.flags & kPhysicsDistanceSpringEnabled) != 0 && d.spring.spring > 0.0f && deltaTime > 0.0f)
    {
        const float excess = c.distance->Excess();
        if (excess == 0.0f)
            return;
        btRigidBody& a = c.distance->getRigidBodyA();
        btRigidBody& b = c.distance->getRigidBodyB();
        const btVector3 pA = c.distance->WorldPivotA();
        const btVector3 pB = c.distance->WorldPivotB();
        const btVector3 delta = pA - pB;
        const float length = delta.length();
        const btVector3 u = length > 1e-6f ? delta / length : btVector3(1.0f, 0.0f, 0.0f);
        const btVector3 rA = pA - a.getCenterOfMassPosition();
        const btVector3 rB = pB - b.getCenterOfMassPosition();
        // How fast the anchors move apart along u; positive means the distance is growing.
        const float rate = (a.getVelocityInLocalPoint(rA) - b.getVelocityInLocalPoint(rB)).dot(u);
        // With spring 200, damper 10, an excess of 0.1 and a rate of 0.5, the force is -20 - 5 =
        // -25, which pulls A towards B. B gets the opposite force.
        const float force = -d.spring.spring * excess - d.spring.damper * rate;
        // A soft joint has no solver row, so the feedback block stays at zero. This value is how
        // the spring's load reaches the break test.
        c.springForce = std::fabs(force);
        a.applyForce(u * force, rA);
        b.applyForce(-u * force, rB);
        a.activate();
        b.activate();
    }
}

bool PhysicsJoint::ExceedsBreakLimits(float deltaTime, float& force) const
{
    const PhysicsJointConstraint& c = *m_Constraint;
    // On this path force is left unwritten, so the caller needs an initial value of its own if it
    // reads force after a false result.
    if (!c.inWorld || deltaTime <= 0.0f)
        return false;
    const btTypedConstraint& constraint = *c.Get();
    const btRigidBody& b = constraint.getRigidBodyB();
    const btVector3 anchor = c.sixDof != nullptr ? b.getCenterOfMassTransform() * c.sixDof->getFrameOffsetB().getOrigin()
                                                 : c.distance->WorldPivotB();
    const btVector3 linear = c.feedback.m_appliedForceBodyB;
    // The torque about the anchor: the body's torque less the moment of the force at the anchor.
    const btVector3 torque = c.feedback.m_appliedTorqueBodyB - (anchor - b.getCenterOfMassPosition()).cross(linear);
    force = std::max(float(linear.length()), c.springForce);
    // Both tests are strict, so a load exactly at its limit still holds. Exceeding either one is
    // enough.
    return force > m_Description.maxForce || float(torque.length()) > m_Description.maxTorque;
}
