/*
 * Carries script calls on VezerEngine.Rigidbody and VezerEngine.ConstantForce to the native
 * components. Nearly all of them do the same three things: resolve self with the raising lookup,
 * stop if it is null, and forward to one method of the body. Vectors and quaternions cross the
 * boundary by pointer, numbers and flags by value, and enumerations as plain ints. The sweep tests
 * differ, because they check their direction before the body and convert native hits to managed
 * ones. The constant force accessors come from a macro and touch the component's fields directly.
 * No state is kept here between calls.
 */
#include "Runtime/ExportGenerated/RigidbodyBindings.h"

#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/PhysicsBindings.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"

// Sets the pattern for the vector getters: the result goes through the caller's pointer, and a
// failed lookup leaves that storage untouched.
void Rigidbody_INTERNAL_get_velocity(MonoObject* self, Vector3f* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *value = body->GetVelocity();
}

void Rigidbody_INTERNAL_set_velocity(MonoObject* self, const Vector3f* value)
{
    // The vector is read only after the body is found, so with a dead body neither pointer is used
    // and the raised exception is the sole effect.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetVelocity(*value);
}

void Rigidbody_INTERNAL_get_angularVelocity(MonoObject* self, Vector3f* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *value = body->GetAngularVelocity();
}

void Rigidbody_INTERNAL_set_angularVelocity(MonoObject* self, const Vector3f* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetAngularVelocity(*value);
}

float Rigidbody_get_drag(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    // 0 is also a possible drag, so the return value alone can't show that the body was dead; the
    // exception raised by the lookup does.
    return body != nullptr ? body->GetDrag() : 0.0f;
}

void Rigidbody_set_drag(MonoObject* self, float value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetDrag(value);
}

float Rigidbody_get_angularDrag(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr ? body->GetAngularDrag() : 0.0f;
}

void Rigidbody_set_angularDrag(MonoObject* self, float value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetAngularDrag(value);
}

float Rigidbody_get_mass(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr ? body->GetMass() : 0.0f;
}

void Rigidbody_set_mass(MonoObject* self, float value)
{
    // The number goes to the body as the script gave it. No range is checked here, so any limit on
    // the mass has to be applied by the body.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetMass(value);
}

ManagedBoolean Rigidbody_get_useGravity(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    // The pointer test comes first and short-circuits, so a dead body gives false without being
    // touched.
    return body != nullptr && body->GetUseGravity();
}

void Rigidbody_set_useGravity(MonoObject* self, ManagedBoolean value)
{
    // Any nonzero managed value counts as true; the comparison makes it a native bool before it
    // reaches the body.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetUseGravity(value != 0);
}

ManagedBoolean Rigidbody_get_isKinematic(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr && body->GetIsKinematic();
}

void Rigidbody_set_isKinematic(MonoObject* self, ManagedBoolean value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetIsKinematic(value != 0);
}

ManagedBoolean Rigidbody_get_freezeRotation(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr && body->GetFreezeRotation();
}

void Rigidbody_set_freezeRotation(MonoObject* self, ManagedBoolean value)
{
    // Goes through its own setter on the body and does not edit the value that get_constraints
    // returns, so how the two relate is decided by the body.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetFreezeRotation(value != 0);
}

int Rigidbody_get_constraints(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    // The fallback 0 has no bit set, so as a set of flags it reads as no constraint at all.
    return body != nullptr ? body->GetConstraints() : 0;
}

void Rigidbody_set_constraints(MonoObject* self, int value)
{
    // The int is forwarded whole, without masking off bits or checking them against known
    // constraints.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetConstraints(value);
}

int Rigidbody_get_collisionDetectionMode(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr ? body->GetCollisionDetectionMode() : 0;
}

void Rigidbody_set_collisionDetectionMode(MonoObject* self, int value)
{
    // The managed enumeration arrives as a bare int. It isn't compared with the known modes here,
    // so an out-of-range number reaches the body too.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetCollisionDetectionMode(value);
}

void Rigidbody_INTERNAL_get_centerOfMass(MonoObject* self, Vector3f* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *value = body->GetCenterOfMass();
}

void Rigidbody_INTERNAL_set_centerOfMass(MonoObject* self, const Vector3f* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetCenterOfMass(*value);
}

// Has no setter beside it, unlike the centre of mass above: script can read the world-space point
// but moves it by other means, such as INTERNAL_set_centerOfMass.
void Rigidbody_INTERNAL_get_worldCenterOfMass(MonoObject* self, Vector3f* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *value = body->GetWorldCenterOfMass();
}

// The rotation and the tensor itself are separate calls, so a script that changes both makes two
// independent updates of the body.
void Rigidbody_INTERNAL_get_inertiaTensorRotation(MonoObject* self, Quaternionf* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *value = body->GetInertiaTensorRotation();
}

void Rigidbody_INTERNAL_set_inertiaTensorRotation(MonoObject* self, const Quaternionf* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetInertiaTensorRotation(*value);
}

void Rigidbody_INTERNAL_get_inertiaTensor(MonoObject* self, Vector3f* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *value = body->GetInertiaTensor();
}

void Rigidbody_INTERNAL_set_inertiaTensor(MonoObject* self, const Vector3f* value)
{
    // All three components are passed on together, unchecked; a script that wants to alter one
    // must read the tensor, edit it and write it back.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetInertiaTensor(*value);
}

ManagedBoolean Rigidbody_get_detectCollisions(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr && body->GetDetectCollisions();
}

void Rigidbody_set_detectCollisions(MonoObject* self, ManagedBoolean value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetDetectCollisions(value != 0);
}

ManagedBoolean Rigidbody_get_useConeFriction(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr && body->GetUseConeFriction();
}

void Rigidbody_set_useConeFriction(MonoObject* self, ManagedBoolean value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetUseConeFriction(value != 0);
}

// Asks the body for its position and not the transform, so the answer is the physics side's own
// value.
void Rigidbody_INTERNAL_get_position(MonoObject* self, Vector3f* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *value = body->GetPosition();
}

void Rigidbody_INTERNAL_set_position(MonoObject* self, const Vector3f* value)
{
    // Goes to SetPosition, while INTERNAL_CALL_MovePosition goes to MovePosition. They are
    // different operations on the body and must not be merged, though their arguments look alike.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetPosition(*value);
}

void Rigidbody_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *value = body->GetRotation();
}

void Rigidbody_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value)
{
    // Stands to MoveRotation as the position setter does to MovePosition: a separate native call
    // with the same argument.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetRotation(*value);
}

int Rigidbody_get_interpolation(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    // 0 doubles as the answer for a dead body, so a caller can tell the cases apart only by the
    // exception.
    return body != nullptr ? body->GetInterpolation() : 0;
}

void Rigidbody_set_interpolation(MonoObject* self, int value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetInterpolation(value);
}

int Rigidbody_get_solverIterationCount(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr ? body->GetSolverIterationCount() : 0;
}

void Rigidbody_set_solverIterationCount(MonoObject* self, int value)
{
    // The count isn't clamped here; zero and negative numbers are forwarded like any other.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetSolverIterationCount(value);
}

float Rigidbody_get_sleepVelocity(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr ? body->GetSleepVelocity() : 0.0f;
}

void Rigidbody_set_sleepVelocity(MonoObject* self, float value)
{
    // This threshold and the angular one below are stored by separate calls, so changing one
    // leaves the other to its present value.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetSleepVelocity(value);
}

float Rigidbody_get_sleepAngularVelocity(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr ? body->GetSleepAngularVelocity() : 0.0f;
}

void Rigidbody_set_sleepAngularVelocity(MonoObject* self, float value)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetSleepAngularVelocity(value);
}

float Rigidbody_get_maxAngularVelocity(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    return body != nullptr ? body->GetMaxAngularVelocity() : 0.0f;
}

void Rigidbody_set_maxAngularVelocity(MonoObject* self, float value)
{
    // Forwarded without a sign or range check, like the other float settings.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetMaxAngularVelocity(value);
}

void Rigidbody_INTERNAL_CALL_AddForce(MonoObject* self, const Vector3f* force, int mode)
{
    // The mode is passed through as an int, so what the force vector means, and any handling of an
    // unknown mode, is left to the body.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->AddForce(*force, mode);
}

// Differs from AddForce only in the native method it picks; the vector is not rotated here, so the
// body must receive it in its own local axes.
void Rigidbody_INTERNAL_CALL_AddRelativeForce(MonoObject* self, const Vector3f* force, int mode)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->AddRelativeForce(*force, mode);
}

void Rigidbody_INTERNAL_CALL_AddTorque(MonoObject* self, const Vector3f* torque, int mode)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->AddTorque(*torque, mode);
}

// As with the relative force, the local-space torque is forwarded untransformed, and the body does
// the conversion.
void Rigidbody_INTERNAL_CALL_AddRelativeTorque(MonoObject* self, const Vector3f* torque, int mode)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->AddRelativeTorque(*torque, mode);
}

// Force and position have the same type, so swapping them would compile unnoticed. The order is
// force first, then position.
void Rigidbody_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force, const Vector3f* position, int mode)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->AddForceAtPosition(*force, *position, mode);
}

// Three floats surround the position, so their order can't be checked by the compiler: strength,
// centre, radius, then the upwards modifier.
void Rigidbody_INTERNAL_CALL_AddExplosionForce(MonoObject* self, float explosionForce, const Vector3f* explosionPosition, float explosionRadius,
                                               float upwardsModifier, int mode)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->AddExplosionForce(explosionForce, *explosionPosition, explosionRadius, upwardsModifier, mode);
}

void Rigidbody_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position, Vector3f* result)
{
    *result = Vector3f(0.0f, 0.0f, 0.0f);
    // The result was set to the origin beforehand, so a dead body yields (0, 0, 0). The two point
    // velocity calls below do no such reset and leave their result untouched.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
    {
        // The native query also reports a squared distance and needs somewhere to put it. The
        // managed call has no place for it, so it is dropped.
        float squaredDistance = 0.0f;
        body->ClosestPointOnBounds(*position, *result, squaredDistance);
    }
}

// Takes the point relative to the body, whereas GetPointVelocity takes it in world space. Handing
// one kind of point to the other gives a velocity for the wrong place.
void Rigidbody_INTERNAL_CALL_GetRelativePointVelocity(MonoObject* self, const Vector3f* relativePoint, Vector3f* result)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *result = body->GetRelativePointVelocity(*relativePoint);
}

void Rigidbody_INTERNAL_CALL_GetPointVelocity(MonoObject* self, const Vector3f* worldPoint, Vector3f* result)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        *result = body->GetPointVelocity(*worldPoint);
}

void Rigidbody_INTERNAL_CALL_SetDensity(MonoObject* self, float density)
{
    // There is no density getter in this set; its effect has to be observed through other
    // properties.
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->SetDensity(density);
}

// Requests a move instead of assigning the position; compare INTERNAL_set_position, which uses the
// other native call.
void Rigidbody_INTERNAL_CALL_MovePosition(MonoObject* self, const Vector3f* position)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->MovePosition(*position);
}

void Rigidbody_INTERNAL_CALL_MoveRotation(MonoObject* self, const Quaternionf* rotation)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->MoveRotation(*rotation);
}

void Rigidbody_INTERNAL_CALL_Sleep(MonoObject* self)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->Sleep();
}

ManagedBoolean Rigidbody_INTERNAL_CALL_IsSleeping(MonoObject* self)
{
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    // A dead body is reported as not sleeping, together with the exception.
    return body != nullptr && body->IsSleeping();
}

void Rigidbody_INTERNAL_CALL_WakeUp(MonoObject* self)
{
    if (Rigidbody* body = RequireNativeObject<Rigidbody>(self))
        body->WakeUp();
}

ManagedBoolean Rigidbody_INTERNAL_CALL_SweepTest(MonoObject* self, const Vector3f* direction, ManagedRaycastHit* hit, float distance)
{
    // The collider is cleared before any return, so a miss can't leave one from an earlier query
    // in a reused hit. The store goes through Mono's write barrier because the hit may lie in
    // managed memory. The other fields are not reset, so they mean nothing after false.
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    Vector3f unit;
    // The sweep needs a unit vector so that distance is a length along it. A direction of (0, 0,
    // 5) becomes (0, 0, 1), and a distance of 2 then sweeps 2 units, not 10. A direction that
    // can't be normalized, such as a zero vector, counts as a miss.
    if (!NormalizeQueryDirection(*direction, unit))
        return false;
    // Looked up after the direction test, so a call with an unusable direction returns false
    // without raising, even if the body is dead.
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    if (body == nullptr)
        return false;
    // The native hit is collected in a local and converted only on success, so a miss writes
    // nothing more to the managed hit.
    RaycastHit found;
    if (!body->SweepTest(unit, distance, found))
        return false;
    WriteManagedRaycastHit(found, hit);
    return true;
}

MonoArray* Rigidbody_INTERNAL_CALL_SweepTestAll(MonoObject* self, const Vector3f* direction, float distance)
{
    Vector3f unit;
    // An unusable direction gives an array with no hits, so a script can loop over the result
    // without a null test.
    if (!NormalizeQueryDirection(*direction, unit))
        return RaycastHitsToScriptArray({});
    Rigidbody* body = RequireNativeObject<Rigidbody>(self);
    // Null is returned only on this path of the function itself, after the lookup has raised,
    // which sets it apart from an empty result.
    if (body == nullptr)
        return nullptr;
    // Hits are converted in the order the body returns them; nothing is sorted here.
    return RaycastHitsToScriptArray(body->SweepTestAll(unit, distance));
}

// The constant force's vectors, read and written directly; the next fixed step uses them.
#define CONSTANT_FORCE_VECTOR(name, field)                                                                                                       \
    void ConstantForce_INTERNAL_get_##name(MonoObject* self, Vector3f* value)                                                                     \
    {                                                                                                                                            \
        if (ConstantForce* force = RequireNativeObject<ConstantForce>(self))                                                                     \
            *value = force->field;                                                                                                               \
    }                                                                                                                                            \
    void ConstantForce_INTERNAL_set_##name(MonoObject* self, const Vector3f* value)                                                               \
    {                                                                                                                                            \
        if (ConstantForce* force = RequireNativeObject<ConstantForce>(self))                                                                     \
            force->field = *value;                                                                                                               \
    }
// Expands to ConstantForce_INTERNAL_get_force and ConstantForce_INTERNAL_set_force, working on
// m_Force. The first argument is pasted only into the function names, so it doesn't clash with the
// local variable called force. Writing a field runs no setter, so the body is not told of the
// change here.
CONSTANT_FORCE_VECTOR(force, m_Force)
CONSTANT_FORCE_VECTOR(relativeForce, m_RelativeForce)
CONSTANT_FORCE_VECTOR(torque, m_Torque)
CONSTANT_FORCE_VECTOR(relativeTorque, m_RelativeTorque)
#undef CONSTANT_FORCE_VECTOR

namespace
{
// Connects the managed names with the functions above. The macro-made accessors have rows too, so
// another use of the macro needs both a get row and a set row. Most signatures look alike, which
// makes a row that names the wrong function easy to miss.
const InternalCallEntry kRigidbodyCallEntries[] = {
    {"VezerEngine.Rigidbody::INTERNAL_get_velocity", VEZER_ICALL(Rigidbody_INTERNAL_get_velocity)},
    {"VezerEngine.Rigidbody::INTERNAL_set_velocity", VEZER_ICALL(Rigidbody_INTERNAL_set_velocity)},
    {"VezerEngine.Rigidbody::INTERNAL_get_angularVelocity", VEZER_ICALL(Rigidbody_INTERNAL_get_angularVelocity)},
    {"VezerEngine.Rigidbody::INTERNAL_set_angularVelocity", VEZER_ICALL(Rigidbody_INTERNAL_set_angularVelocity)},
    {"VezerEngine.Rigidbody::get_drag", VEZER_ICALL(Rigidbody_get_drag)},
    {"VezerEngine.Rigidbody::set_drag", VEZER_ICALL(Rigidbody_set_drag)},
    {"VezerEngine.Rigidbody::get_angularDrag", VEZER_ICALL(Rigidbody_get_angularDrag)},
    {"VezerEngine.Rigidbody::set_angularDrag", VEZER_ICALL(Rigidbody_set_angularDrag)},
    {"VezerEngine.Rigidbody::get_mass", VEZER_ICALL(Rigidbody_get_mass)},
    {"VezerEngine.Rigidbody::set_mass", VEZER_ICALL(Rigidbody_set_mass)},
    {"VezerEngine.Rigidbody::get_useGravity", VEZER_ICALL(Rigidbody_get_useGravity)},
    {"VezerEngine.Rigidbody::set_useGravity", VEZER_ICALL(Rigidbody_set_useGravity)},
    {"VezerEngine.Rigidbody::get_isKinematic", VEZER_ICALL(Rigidbody_get_isKinematic)},
    {"VezerEngine.Rigidbody::set_isKinematic", VEZER_ICALL(Rigidbody_set_isKinematic)},
    {"VezerEngine.Rigidbody::get_freezeRotation", VEZER_ICALL(Rigidbody_get_freezeRotation)},
    {"VezerEngine.Rigidbody::set_freezeRotation", VEZER_ICALL(Rigidbody_set_freezeRotation)},
    {"VezerEngine.Rigidbody::get_constraints", VEZER_ICALL(Rigidbody_get_constraints)},
    {"VezerEngine.Rigidbody::set_constraints", VEZER_ICALL(Rigidbody_set_constraints)},
    {"VezerEngine.Rigidbody::get_collisionDetectionMode", VEZER_ICALL(Rigidbody_get_collisionDetectionMode)},
    {"VezerEngine.Rigidbody::set_collisionDetectionMode", VEZER_ICALL(Rigidbody_set_collisionDetectionMode)},
    {"VezerEngine.Rigidbody::INTERNAL_get_centerOfMass", VEZER_ICALL(Rigidbody_INTERNAL_get_centerOfMass)},
    {"VezerEngine.Rigidbody::INTERNAL_set_centerOfMass", VEZER_ICALL(Rigidbody_INTERNAL_set_centerOfMass)},
    {"VezerEngine.Rigidbody::INTERNAL_get_worldCenterOfMass", VEZER_ICALL(Rigidbody_INTERNAL_get_worldCenterOfMass)},
    {"VezerEngine.Rigidbody::INTERNAL_get_inertiaTensorRotation", VEZER_ICALL(Rigidbody_INTERNAL_get_inertiaTensorRotation)},
    {"VezerEngine.Rigidbody::INTERNAL_set_inertiaTensorRotation", VEZER_ICALL(Rigidbody_INTERNAL_set_inertiaTensorRotation)},
    {"VezerEngine.Rigidbody::INTERNAL_get_inertiaTensor", VEZER_ICALL(Rigidbody_INTERNAL_get_inertiaTensor)},
    {"VezerEngine.Rigidbody::INTERNAL_set_inertiaTensor", VEZER_ICALL(Rigidbody_INTERNAL_set_inertiaTensor)},
    {"VezerEngine.Rigidbody::get_detectCollisions", VEZER_ICALL(Rigidbody_get_detectCollisions)},
    {"VezerEngine.Rigidbody::set_detectCollisions", VEZER_ICALL(Rigidbody_set_detectCollisions)},
    {"VezerEngine.Rigidbody::get_useConeFriction", VEZER_ICALL(Rigidbody_get_useConeFriction)},
    {"VezerEngine.Rigidbody::set_useConeFriction", VEZER_ICALL(Rigidbody_set_useConeFriction)},
    {"VezerEngine.Rigidbody::INTERNAL_get_position", VEZER_ICALL(Rigidbody_INTERNAL_get_position)},
    {"VezerEngine.Rigidbody::INTERNAL_set_position", VEZER_ICALL(Rigidbody_INTERNAL_set_position)},
    {"VezerEngine.Rigidbody::INTERNAL_get_rotation", VEZER_ICALL(Rigidbody_INTERNAL_get_rotation)},
    {"VezerEngine.Rigidbody::INTERNAL_set_rotation", VEZER_ICALL(Rigidbody_INTERNAL_set_rotation)},
    {"VezerEngine.Rigidbody::get_interpolation", VEZER_ICALL(Rigidbody_get_interpolation)},
    {"VezerEngine.Rigidbody::set_interpolation", VEZER_ICALL(Rigidbody_set_interpolation)},
    {"VezerEngine.Rigidbody::get_solverIterationCount", VEZER_ICALL(Rigidbody_get_solverIterationCount)},
    {"VezerEngine.Rigidbody::set_solverIterationCount", VEZER_ICALL(Rigidbody_set_solverIterationCount)},
    {"VezerEngine.Rigidbody::get_sleepVelocity", VEZER_ICALL(Rigidbody_get_sleepVelocity)},
    {"VezerEngine.Rigidbody::set_sleepVelocity", VEZER_ICALL(Rigidbody_set_sleepVelocity)},
    {"VezerEngine.Rigidbody::get_sleepAngularVelocity", VEZER_ICALL(Rigidbody_get_sleepAngularVelocity)},
    {"VezerEngine.Rigidbody::set_sleepAngularVelocity", VEZER_ICALL(Rigidbody_set_sleepAngularVelocity)},
    {"VezerEngine.Rigidbody::get_maxAngularVelocity", VEZER_ICALL(Rigidbody_get_maxAngularVelocity)},
    {"VezerEngine.Rigidbody::set_maxAngularVelocity", VEZER_ICALL(Rigidbody_set_maxAngularVelocity)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_AddForce", VEZER_ICALL(Rigidbody_INTERNAL_CALL_AddForce)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_AddRelativeForce", VEZER_ICALL(Rigidbody_INTERNAL_CALL_AddRelativeForce)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_AddTorque", VEZER_ICALL(Rigidbody_INTERNAL_CALL_AddTorque)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_AddRelativeTorque", VEZER_ICALL(Rigidbody_INTERNAL_CALL_AddRelativeTorque)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_AddForceAtPosition", VEZER_ICALL(Rigidbody_INTERNAL_CALL_AddForceAtPosition)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_AddExplosionForce", VEZER_ICALL(Rigidbody_INTERNAL_CALL_AddExplosionForce)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_ClosestPointOnBounds", VEZER_ICALL(Rigidbody_INTERNAL_CALL_ClosestPointOnBounds)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_GetRelativePointVelocity", VEZER_ICALL(Rigidbody_INTERNAL_CALL_GetRelativePointVelocity)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_GetPointVelocity", VEZER_ICALL(Rigidbody_INTERNAL_CALL_GetPointVelocity)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_SetDensity", VEZER_ICALL(Rigidbody_INTERNAL_CALL_SetDensity)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_MovePosition", VEZER_ICALL(Rigidbody_INTERNAL_CALL_MovePosition)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_MoveRotation", VEZER_ICALL(Rigidbody_INTERNAL_CALL_MoveRotation)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_Sleep", VEZER_ICALL(Rigidbody_INTERNAL_CALL_Sleep)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_IsSleeping", VEZER_ICALL(Rigidbody_INTERNAL_CALL_IsSleeping)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_WakeUp", VEZER_ICALL(Rigidbody_INTERNAL_CALL_WakeUp)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_SweepTest", VEZER_ICALL(Rigidbody_INTERNAL_CALL_SweepTest)},
    {"VezerEngine.Rigidbody::INTERNAL_CALL_SweepTestAll", VEZER_ICALL(Rigidbody_INTERNAL_CALL_SweepTestAll)},
    // VezerEngine.ConstantForce
    {"VezerEngine.ConstantForce::INTERNAL_get_force", VEZER_ICALL(ConstantForce_INTERNAL_get_force)},
    {"VezerEngine.ConstantForce::INTERNAL_set_force", VEZER_ICALL(ConstantForce_INTERNAL_set_force)},
    {"VezerEngine.ConstantForce::INTERNAL_get_relativeForce", VEZER_ICALL(ConstantForce_INTERNAL_get_relativeForce)},
    {"VezerEngine.ConstantForce::INTERNAL_set_relativeForce", VEZER_ICALL(ConstantForce_INTERNAL_set_relativeForce)},
    {"VezerEngine.ConstantForce::INTERNAL_get_torque", VEZER_ICALL(ConstantForce_INTERNAL_get_torque)},
    {"VezerEngine.ConstantForce::INTERNAL_set_torque", VEZER_ICALL(ConstantForce_INTERNAL_set_torque)},
    {"VezerEngine.ConstantForce::INTERNAL_get_relativeTorque", VEZER_ICALL(ConstantForce_INTERNAL_get_relativeTorque)},
    {"VezerEngine.ConstantForce::INTERNAL_set_relativeTorque", VEZER_ICALL(ConstantForce_INTERNAL_set_relativeTorque)},
};
} // namespace

// Covers both classes, so registering this one table binds Rigidbody and ConstantForce together.
const InternalCallTable kRigidbodyInternalCalls = kRigidbodyCallEntries;
