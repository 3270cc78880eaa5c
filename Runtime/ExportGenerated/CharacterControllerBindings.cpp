#include "Runtime/ExportGenerated/CharacterControllerBindings.h"

#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"

ManagedBoolean CharacterController_INTERNAL_CALL_SimpleMove(MonoObject* self, const Vector3f* speed)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr && controller->SimpleMove(*speed);
}

int CharacterController_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* motion)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr ? controller->Move(*motion) : 0;
}

ManagedBoolean CharacterController_get_isGrounded(MonoObject* self)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr && controller->IsGrounded();
}

void CharacterController_INTERNAL_get_velocity(MonoObject* self, Vector3f* value)
{
    if (CharacterController* controller = RequireNativeObject<CharacterController>(self))
        *value = controller->GetVelocity();
}

int CharacterController_get_collisionFlags(MonoObject* self)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr ? controller->GetCollisionFlags() : 0;
}

void CharacterController_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (CharacterController* controller = RequireNativeObject<CharacterController>(self))
        *value = controller->GetCenter();
}

void CharacterController_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (CharacterController* controller = RequireNativeObject<CharacterController>(self))
        controller->SetCenter(*value);
}

float CharacterController_get_radius(MonoObject* self)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr ? controller->GetRadius() : 0.0f;
}

void CharacterController_set_radius(MonoObject* self, float value)
{
    if (CharacterController* controller = RequireNativeObject<CharacterController>(self))
        controller->SetRadius(value);
}

float CharacterController_get_height(MonoObject* self)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr ? controller->GetHeight() : 0.0f;
}

void CharacterController_set_height(MonoObject* self, float value)
{
    if (CharacterController* controller = RequireNativeObject<CharacterController>(self))
        controller->SetHeight(value);
}

float CharacterController_get_slopeLimit(MonoObject* self)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr ? controller->GetSlopeLimit() : 0.0f;
}

void CharacterController_set_slopeLimit(MonoObject* self, float value)
{
    if (CharacterController* controller = RequireNativeObject<CharacterController>(self))
        controller->SetSlopeLimit(value);
}

float CharacterController_get_stepOffset(MonoObject* self)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr ? controller->GetStepOffset() : 0.0f;
}

void CharacterController_set_stepOffset(MonoObject* self, float value)
{
    if (CharacterController* controller = RequireNativeObject<CharacterController>(self))
        controller->SetStepOffset(value);
}

ManagedBoolean CharacterController_get_detectCollisions(MonoObject* self)
{
    CharacterController* controller = RequireNativeObject<CharacterController>(self);
    return controller != nullptr && controller->GetDetectCollisions();
}

void CharacterController_set_detectCollisions(MonoObject* self, ManagedBoolean value)
{
    if (CharacterController* controller = RequireNativeObject<CharacterController>(self))
        controller->SetDetectCollisions(value != 0);
}

namespace
{
const InternalCallEntry kCharacterControllerCallEntries[] = {
    {"VezerEngine.CharacterController::INTERNAL_CALL_SimpleMove", VEZER_ICALL(CharacterController_INTERNAL_CALL_SimpleMove)},
    {"VezerEngine.CharacterController::INTERNAL_CALL_Move", VEZER_ICALL(CharacterController_INTERNAL_CALL_Move)},
    {"VezerEngine.CharacterController::get_isGrounded", VEZER_ICALL(CharacterController_get_isGrounded)},
    {"VezerEngine.CharacterController::INTERNAL_get_velocity", VEZER_ICALL(CharacterController_INTERNAL_get_velocity)},
    {"VezerEngine.CharacterController::get_collisionFlags", VEZER_ICALL(CharacterController_get_collisionFlags)},
    {"VezerEngine.CharacterController::get_radius", VEZER_ICALL(CharacterController_get_radius)},
    {"VezerEngine.CharacterController::set_radius", VEZER_ICALL(CharacterController_set_radius)},
    {"VezerEngine.CharacterController::get_height", VEZER_ICALL(CharacterController_get_height)},
    {"VezerEngine.CharacterController::set_height", VEZER_ICALL(CharacterController_set_height)},
    {"VezerEngine.CharacterController::INTERNAL_get_center", VEZER_ICALL(CharacterController_INTERNAL_get_center)},
    {"VezerEngine.CharacterController::INTERNAL_set_center", VEZER_ICALL(CharacterController_INTERNAL_set_center)},
    {"VezerEngine.CharacterController::get_slopeLimit", VEZER_ICALL(CharacterController_get_slopeLimit)},
    {"VezerEngine.CharacterController::set_slopeLimit", VEZER_ICALL(CharacterController_set_slopeLimit)},
    {"VezerEngine.CharacterController::get_stepOffset", VEZER_ICALL(CharacterController_get_stepOffset)},
    {"VezerEngine.CharacterController::set_stepOffset", VEZER_ICALL(CharacterController_set_stepOffset)},
    {"VezerEngine.CharacterController::get_detectCollisions", VEZER_ICALL(CharacterController_get_detectCollisions)},
    {"VezerEngine.CharacterController::set_detectCollisions", VEZER_ICALL(CharacterController_set_detectCollisions)},
};
} // namespace

const InternalCallTable kCharacterControllerInternalCalls = kCharacterControllerCallEntries;
