#include "Runtime/ExportGenerated/WheelColliderBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"

void WheelCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        *value = wheel->GetCenter();
}

void WheelCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetCenter(*value);
}

float WheelCollider_get_radius(MonoObject* self)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    return wheel != nullptr ? wheel->GetRadius() : 0.0f;
}

void WheelCollider_set_radius(MonoObject* self, float value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetRadius(value);
}

float WheelCollider_get_suspensionDistance(MonoObject* self)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    return wheel != nullptr ? wheel->GetSuspensionDistance() : 0.0f;
}

void WheelCollider_set_suspensionDistance(MonoObject* self, float value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetSuspensionDistance(value);
}

void WheelCollider_INTERNAL_get_suspensionSpring(MonoObject* self, JointSpring* value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        *value = wheel->GetSuspensionSpring();
}

void WheelCollider_INTERNAL_set_suspensionSpring(MonoObject* self, const JointSpring* value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetSuspensionSpring(*value);
}

float WheelCollider_get_mass(MonoObject* self)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    return wheel != nullptr ? wheel->GetMass() : 0.0f;
}

void WheelCollider_set_mass(MonoObject* self, float value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetMass(value);
}

void WheelCollider_INTERNAL_get_forwardFriction(MonoObject* self, WheelFrictionCurve* value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        *value = wheel->GetForwardFriction();
}

void WheelCollider_INTERNAL_set_forwardFriction(MonoObject* self, const WheelFrictionCurve* value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetForwardFriction(*value);
}

void WheelCollider_INTERNAL_get_sidewaysFriction(MonoObject* self, WheelFrictionCurve* value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        *value = wheel->GetSidewaysFriction();
}

void WheelCollider_INTERNAL_set_sidewaysFriction(MonoObject* self, const WheelFrictionCurve* value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetSidewaysFriction(*value);
}

float WheelCollider_get_motorTorque(MonoObject* self)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    return wheel != nullptr ? wheel->GetMotorTorque() : 0.0f;
}

void WheelCollider_set_motorTorque(MonoObject* self, float value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetMotorTorque(value);
}

float WheelCollider_get_brakeTorque(MonoObject* self)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    return wheel != nullptr ? wheel->GetBrakeTorque() : 0.0f;
}

void WheelCollider_set_brakeTorque(MonoObject* self, float value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetBrakeTorque(value);
}

float WheelCollider_get_steerAngle(MonoObject* self)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    return wheel != nullptr ? wheel->GetSteerAngle() : 0.0f;
}

void WheelCollider_set_steerAngle(MonoObject* self, float value)
{
    if (WheelCollider* wheel = RequireNativeObject<WheelCollider>(self))
        wheel->SetSteerAngle(value);
}

ManagedBoolean WheelCollider_get_isGrounded(MonoObject* self)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    return wheel != nullptr && wheel->IsGrounded();
}

ManagedBoolean WheelCollider_GetGroundHit(MonoObject* self, ManagedWheelHit* hit)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    WheelGroundHit found = {};
    if (wheel == nullptr || !wheel->GetGroundHit(found))
        return false;
    hit->point = found.point;
    hit->normal = found.normal;
    hit->forwardDir = found.forwardDir;
    hit->sidewaysDir = found.sidewaysDir;
    hit->force = found.force;
    hit->forwardSlip = found.forwardSlip;
    hit->sidewaysSlip = found.sidewaysSlip;
    mono_gc_wbarrier_generic_store(&hit->collider, ObjectToManagedWrapper(found.collider));
    return true;
}

float WheelCollider_get_rpm(MonoObject* self)
{
    WheelCollider* wheel = RequireNativeObject<WheelCollider>(self);
    return wheel != nullptr ? wheel->GetRpm() : 0.0f;
}

namespace
{
const InternalCallEntry kWheelColliderCallEntries[] = {
    {"VezerEngine.WheelCollider::INTERNAL_get_center", VEZER_ICALL(WheelCollider_INTERNAL_get_center)},
    {"VezerEngine.WheelCollider::INTERNAL_set_center", VEZER_ICALL(WheelCollider_INTERNAL_set_center)},
    {"VezerEngine.WheelCollider::get_radius", VEZER_ICALL(WheelCollider_get_radius)},
    {"VezerEngine.WheelCollider::set_radius", VEZER_ICALL(WheelCollider_set_radius)},
    {"VezerEngine.WheelCollider::get_suspensionDistance", VEZER_ICALL(WheelCollider_get_suspensionDistance)},
    {"VezerEngine.WheelCollider::set_suspensionDistance", VEZER_ICALL(WheelCollider_set_suspensionDistance)},
    {"VezerEngine.WheelCollider::INTERNAL_get_suspensionSpring", VEZER_ICALL(WheelCollider_INTERNAL_get_suspensionSpring)},
    {"VezerEngine.WheelCollider::INTERNAL_set_suspensionSpring", VEZER_ICALL(WheelCollider_INTERNAL_set_suspensionSpring)},
    {"VezerEngine.WheelCollider::get_mass", VEZER_ICALL(WheelCollider_get_mass)},
    {"VezerEngine.WheelCollider::set_mass", VEZER_ICALL(WheelCollider_set_mass)},
    {"VezerEngine.WheelCollider::INTERNAL_get_forwardFriction", VEZER_ICALL(WheelCollider_INTERNAL_get_forwardFriction)},
    {"VezerEngine.WheelCollider::INTERNAL_set_forwardFriction", VEZER_ICALL(WheelCollider_INTERNAL_set_forwardFriction)},
    {"VezerEngine.WheelCollider::INTERNAL_get_sidewaysFriction", VEZER_ICALL(WheelCollider_INTERNAL_get_sidewaysFriction)},
    {"VezerEngine.WheelCollider::INTERNAL_set_sidewaysFriction", VEZER_ICALL(WheelCollider_INTERNAL_set_sidewaysFriction)},
    {"VezerEngine.WheelCollider::get_motorTorque", VEZER_ICALL(WheelCollider_get_motorTorque)},
    {"VezerEngine.WheelCollider::set_motorTorque", VEZER_ICALL(WheelCollider_set_motorTorque)},
    {"VezerEngine.WheelCollider::get_brakeTorque", VEZER_ICALL(WheelCollider_get_brakeTorque)},
    {"VezerEngine.WheelCollider::set_brakeTorque", VEZER_ICALL(WheelCollider_set_brakeTorque)},
    {"VezerEngine.WheelCollider::get_steerAngle", VEZER_ICALL(WheelCollider_get_steerAngle)},
    {"VezerEngine.WheelCollider::set_steerAngle", VEZER_ICALL(WheelCollider_set_steerAngle)},
    {"VezerEngine.WheelCollider::get_isGrounded", VEZER_ICALL(WheelCollider_get_isGrounded)},
    {"VezerEngine.WheelCollider::GetGroundHit", VEZER_ICALL(WheelCollider_GetGroundHit)},
    {"VezerEngine.WheelCollider::get_rpm", VEZER_ICALL(WheelCollider_get_rpm)},
};
} // namespace

const InternalCallTable kWheelColliderInternalCalls = kWheelColliderCallEntries;
