#include "Runtime/ExportGenerated/JointBindings.h"

#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"

MonoObject* Joint_get_connectedBody(MonoObject* self)
{
    Joint* joint = RequireNativeObject<Joint>(self);
    if (joint == nullptr)
        return nullptr;
    return ObjectToManagedWrapper(DynamicObjectCast<Rigidbody>(DereferencePPtr(joint->GetConnectedBody().GetInstanceID())));
}

void Joint_set_connectedBody(MonoObject* self, MonoObject* value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetConnectedBody(PPtr<Rigidbody>(ManagedWrapperInstanceID(value)));
}

void Joint_INTERNAL_get_axis(MonoObject* self, Vector3f* value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        *value = joint->GetAxis();
}

void Joint_INTERNAL_set_axis(MonoObject* self, const Vector3f* value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetAxis(*value);
}

void Joint_INTERNAL_get_anchor(MonoObject* self, Vector3f* value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        *value = joint->GetAnchor();
}

void Joint_INTERNAL_set_anchor(MonoObject* self, const Vector3f* value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetAnchor(*value);
}

float Joint_get_breakForce(MonoObject* self)
{
    Joint* joint = RequireNativeObject<Joint>(self);
    return joint != nullptr ? joint->GetBreakForce() : 0.0f;
}

void Joint_set_breakForce(MonoObject* self, float value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetBreakForce(value);
}

float Joint_get_breakTorque(MonoObject* self)
{
    Joint* joint = RequireNativeObject<Joint>(self);
    return joint != nullptr ? joint->GetBreakTorque() : 0.0f;
}

void Joint_set_breakTorque(MonoObject* self, float value)
{
    if (Joint* joint = RequireNativeObject<Joint>(self))
        joint->SetBreakTorque(value);
}

void HingeJoint_INTERNAL_get_motor(MonoObject* self, JointMotor* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        *value = hinge->GetMotor();
}

void HingeJoint_INTERNAL_set_motor(MonoObject* self, const JointMotor* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
    {
        JointMotor motor = *value;
        motor.freeSpin = int16_t(motor.freeSpin & 0xFFFF);
        hinge->SetMotor(motor);
    }
}

void HingeJoint_INTERNAL_get_limits(MonoObject* self, JointLimits* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        *value = hinge->GetLimits();
}

void HingeJoint_INTERNAL_set_limits(MonoObject* self, const JointLimits* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetLimits(*value);
}

void HingeJoint_INTERNAL_get_spring(MonoObject* self, JointSpring* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        *value = hinge->GetSpring();
}

void HingeJoint_INTERNAL_set_spring(MonoObject* self, const JointSpring* value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetSpring(*value);
}

ManagedBoolean HingeJoint_get_useMotor(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    return hinge != nullptr && hinge->GetUseMotor();
}

void HingeJoint_set_useMotor(MonoObject* self, ManagedBoolean value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetUseMotor(value != 0);
}

ManagedBoolean HingeJoint_get_useLimits(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    return hinge != nullptr && hinge->GetUseLimits();
}

void HingeJoint_set_useLimits(MonoObject* self, ManagedBoolean value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetUseLimits(value != 0);
}

ManagedBoolean HingeJoint_get_useSpring(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    return hinge != nullptr && hinge->GetUseSpring();
}

void HingeJoint_set_useSpring(MonoObject* self, ManagedBoolean value)
{
    if (HingeJoint* hinge = RequireNativeObject<HingeJoint>(self))
        hinge->SetUseSpring(value != 0);
}

float HingeJoint_get_velocity(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    return hinge != nullptr ? hinge->GetVelocity() : 0.0f;
}

float HingeJoint_get_angle(MonoObject* self)
{
    HingeJoint* hinge = RequireNativeObject<HingeJoint>(self);
    return hinge != nullptr ? hinge->GetAngle() : 0.0f;
}

float SpringJoint_get_spring(MonoObject* self)
{
    SpringJoint* spring = RequireNativeObject<SpringJoint>(self);
    return spring != nullptr ? spring->GetSpring() : 0.0f;
}

void SpringJoint_set_spring(MonoObject* self, float value)
{
    if (SpringJoint* spring = RequireNativeObject<SpringJoint>(self))
        spring->SetSpring(value);
}

float SpringJoint_get_damper(MonoObject* self)
{
    SpringJoint* spring = RequireNativeObject<SpringJoint>(self);
    return spring != nullptr ? spring->GetDamper() : 0.0f;
}

void SpringJoint_set_damper(MonoObject* self, float value)
{
    if (SpringJoint* spring = RequireNativeObject<SpringJoint>(self))
        spring->SetDamper(value);
}

float SpringJoint_get_minDistance(MonoObject* self)
{
    SpringJoint* spring = RequireNativeObject<SpringJoint>(self);
    return spring != nullptr ? spring->GetMinDistance() : 0.0f;
}

void SpringJoint_set_minDistance(MonoObject* self, float value)
{
    if (SpringJoint* spring = RequireNativeObject<SpringJoint>(self))
        spring->SetMinDistance(value);
}

float SpringJoint_get_maxDistance(MonoObject* self)
{
    SpringJoint* spring = RequireNativeObject<SpringJoint>(self);
    return spring != nullptr ? spring->GetMaxDistance() : 0.0f;
}

void SpringJoint_set_maxDistance(MonoObject* self, float value)
{
    if (SpringJoint* spring = RequireNativeObject<SpringJoint>(self))
        spring->SetMaxDistance(value);
}

namespace
{
const InternalCallEntry kInternalCalls[] = {
    // VezerEngine.Joint
    {"VezerEngine.Joint::get_connectedBody", VEZER_ICALL(Joint_get_connectedBody)},
    {"VezerEngine.Joint::set_connectedBody", VEZER_ICALL(Joint_set_connectedBody)},
    {"VezerEngine.Joint::INTERNAL_get_axis", VEZER_ICALL(Joint_INTERNAL_get_axis)},
    {"VezerEngine.Joint::INTERNAL_set_axis", VEZER_ICALL(Joint_INTERNAL_set_axis)},
    {"VezerEngine.Joint::INTERNAL_get_anchor", VEZER_ICALL(Joint_INTERNAL_get_anchor)},
    {"VezerEngine.Joint::INTERNAL_set_anchor", VEZER_ICALL(Joint_INTERNAL_set_anchor)},
    {"VezerEngine.Joint::get_breakForce", VEZER_ICALL(Joint_get_breakForce)},
    {"VezerEngine.Joint::set_breakForce", VEZER_ICALL(Joint_set_breakForce)},
    {"VezerEngine.Joint::get_breakTorque", VEZER_ICALL(Joint_get_breakTorque)},
    {"VezerEngine.Joint::set_breakTorque", VEZER_ICALL(Joint_set_breakTorque)},
    // VezerEngine.HingeJoint
    {"VezerEngine.HingeJoint::INTERNAL_get_motor", VEZER_ICALL(HingeJoint_INTERNAL_get_motor)},
    {"VezerEngine.HingeJoint::INTERNAL_set_motor", VEZER_ICALL(HingeJoint_INTERNAL_set_motor)},
    {"VezerEngine.HingeJoint::INTERNAL_get_limits", VEZER_ICALL(HingeJoint_INTERNAL_get_limits)},
    {"VezerEngine.HingeJoint::INTERNAL_set_limits", VEZER_ICALL(HingeJoint_INTERNAL_set_limits)},
    {"VezerEngine.HingeJoint::INTERNAL_get_spring", VEZER_ICALL(HingeJoint_INTERNAL_get_spring)},
    {"VezerEngine.HingeJoint::INTERNAL_set_spring", VEZER_ICALL(HingeJoint_INTERNAL_set_spring)},
    {"VezerEngine.HingeJoint::get_useMotor", VEZER_ICALL(HingeJoint_get_useMotor)},
    {"VezerEngine.HingeJoint::set_useMotor", VEZER_ICALL(HingeJoint_set_useMotor)},
    {"VezerEngine.HingeJoint::get_useLimits", VEZER_ICALL(HingeJoint_get_useLimits)},
    {"VezerEngine.HingeJoint::set_useLimits", VEZER_ICALL(HingeJoint_set_useLimits)},
    {"VezerEngine.HingeJoint::get_useSpring", VEZER_ICALL(HingeJoint_get_useSpring)},
    {"VezerEngine.HingeJoint::set_useSpring", VEZER_ICALL(HingeJoint_set_useSpring)},
    {"VezerEngine.HingeJoint::get_velocity", VEZER_ICALL(HingeJoint_get_velocity)},
    {"VezerEngine.HingeJoint::get_angle", VEZER_ICALL(HingeJoint_get_angle)},
    // VezerEngine.SpringJoint
    {"VezerEngine.SpringJoint::get_spring", VEZER_ICALL(SpringJoint_get_spring)},
    {"VezerEngine.SpringJoint::set_spring", VEZER_ICALL(SpringJoint_set_spring)},
    {"VezerEngine.SpringJoint::get_damper", VEZER_ICALL(SpringJoint_get_damper)},
    {"VezerEngine.SpringJoint::set_damper", VEZER_ICALL(SpringJoint_set_damper)},
    {"VezerEngine.SpringJoint::get_minDistance", VEZER_ICALL(SpringJoint_get_minDistance)},
    {"VezerEngine.SpringJoint::set_minDistance", VEZER_ICALL(SpringJoint_set_minDistance)},
    {"VezerEngine.SpringJoint::get_maxDistance", VEZER_ICALL(SpringJoint_get_maxDistance)},
    {"VezerEngine.SpringJoint::set_maxDistance", VEZER_ICALL(SpringJoint_set_maxDistance)},
};
} // namespace

const InternalCallTable kJointInternalCalls = kInternalCalls;
