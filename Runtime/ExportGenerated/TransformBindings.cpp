/*
 * Connects the managed Transform class to the engine's Transform. Apart from four natives that
 * give out an address or a field offset, each function finds the engine object behind its managed
 * wrapper and then reads, changes or searches it. RequireNativeObject raises the managed exception
 * for a dead receiver and still returns null, so a null test follows each lookup, and a pointer
 * result is left unwritten in that case. LookAt, DetachChildren, IsChildOf and GetChild add logic
 * of their own, while the others pass straight through. The table at the end pairs the managed
 * names with these functions.
 */
#include "Runtime/ExportGenerated/TransformBindings.h"

#include <string>
#include <vector>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

// Takes no receiver: one address serves all transforms, so a script needs to ask for it just once.
intptr_t Transform_GetPoseChangesAddress() { return reinterpret_cast<intptr_t>(Transform::GetPoseChangesAddress()); }
// The same for all transforms, like the two offsets below, because it describes the class and not
// an object.
int Transform_GetKeptPositionOffset() { return int(Transform::GetKeptPositionOffset()); }
int Transform_GetKeptPositionStampOffset() { return int(Transform::GetKeptPositionStampOffset()); }
int Transform_GetPoseWritesOffset() { return int(Transform::GetPoseWritesOffset()); }

void Transform_INTERNAL_get_position(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetPosition();
}

void Transform_INTERNAL_set_position(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->SetPosition(LoadManagedStruct(*value));
}

void Transform_INTERNAL_get_localPosition(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetLocalPosition();
}

void Transform_INTERNAL_set_localPosition(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->SetLocalPosition(*value);
}

void Transform_INTERNAL_get_localEulerAngles(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetLocalEulerAngles();
}

void Transform_INTERNAL_set_localEulerAngles(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->SetLocalEulerAngles(*value);
}

void Transform_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetRotation();
}

// The quaternion is handed on as the script gave it; nothing is normalised or checked at this
// level.
void Transform_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->SetRotation(*value);
}

void Transform_INTERNAL_get_localRotation(MonoObject* self, Quaternionf* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetLocalRotation();
}

void Transform_INTERNAL_set_localRotation(MonoObject* self, const Quaternionf* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->SetLocalRotation(*value);
}

void Transform_INTERNAL_get_localScale(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetLocalScale();
}

void Transform_INTERNAL_set_localScale(MonoObject* self, const Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->SetLocalScale(*value);
}

MonoObject* Transform_get_parent(MonoObject* self)
{
    // The result needs an expression rather than the usual if, because a value must be returned
    // for a dead receiver too; null is what the managed side gets beside the exception.
    Transform* transform = RequireNativeObject<Transform>(self);
    return transform != nullptr ? ObjectToManagedWrapper(transform->GetParent()) : nullptr;
}

void Transform_set_parent(MonoObject* self, MonoObject* parent)
{
    // Only the receiver goes through the raising lookup. The parent uses ManagedWrapperToTyped,
    // which gives null without an exception, because null is a valid argument here; a required
    // lookup would make it impossible to detach a transform by assigning null.
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->SetParent(ManagedWrapperToTyped<Transform>(parent), true);
}

void Transform_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetWorldToLocalMatrix();
}

void Transform_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetLocalToWorldMatrix();
}

MonoObject* Transform_get_root(MonoObject* self)
{
    Transform* transform = RequireNativeObject<Transform>(self);
    // GetRoot returns a reference, so a live transform always has a root to wrap, whereas
    // GetParent returns a pointer.
    return transform != nullptr ? ObjectToManagedWrapper(&transform->GetRoot()) : nullptr;
}

int Transform_get_childCount(MonoObject* self)
{
    Transform* transform = RequireNativeObject<Transform>(self);
    // A dead receiver counts as having no children, so a loop bounded by this value does not run.
    return transform != nullptr ? transform->GetChildrenCount() : 0;
}

void Transform_INTERNAL_get_lossyScale(MonoObject* self, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->GetLossyScale();
}

ManagedBoolean Transform_get_hasChanged(MonoObject* self)
{
    Transform* transform = RequireNativeObject<Transform>(self);
    // The conditional binds more loosely than &&, so this reads as (alive and changed) ? 1 : 0,
    // and GetHasChanged is not reached for a dead receiver.
    return transform != nullptr && transform->GetHasChanged() ? 1 : 0;
}

void Transform_set_hasChanged(MonoObject* self, ManagedBoolean value)
{
    // Any nonzero value counts as true; 2 sets the flag just as 1 does.
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->SetHasChanged(value != 0);
}

// Does exactly what Transform_INTERNAL_CALL_RotateAround does; both managed names are bound, so a
// change to one of the two functions should be made to the other as well.
void Transform_INTERNAL_CALL_RotateAroundInternal(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->RotateAround(*axis, angle);
}

void Transform_INTERNAL_CALL_RotateAround(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->RotateAround(*axis, angle);
}

// Differs from the two functions above only in calling RotateAroundLocal; the angle is in radians
// in all three.
void Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        transform->RotateAroundLocal(*axis, angle);
}

// Tries the full look rotation first and falls back to a rotation that ignores worldUp. With the
// transform at the origin, worldUp (0, 1, 0) and the target at (0, 5, 0), forward is (0, 5, 0) and
// lies along worldUp, so no look rotation exists. Its length is 5, the unit direction is (0, 1,
// 0), and the transform gets the rotation that turns +z onto +y.
void Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    Transform* transform = RequireNativeObject<Transform>(self);
    if (transform == nullptr)
        return;
    // Both points are in world space, so the difference is a world direction and the result goes
    // to SetRotation, not SetLocalRotation. It is not normalised yet: from (1, 0, 0) to (1, 0, 5)
    // it is (0, 0, 5).
    const Vector3f forward = *worldPosition - transform->GetPosition();
    Quaternionf rotation = Quaternionf::identity();
    // The return value decides whether rotation may be used; on false the identity set above is
    // not applied, and the fallback below takes over.
    if (LookRotationToQuaternion(forward, *worldUp, &rotation))
    {
        transform->SetRotation(rotation);
        return;
    }
    const float length = Magnitude(forward);
    // Guards the division: for a target on the transform itself the length is 0 and there is no
    // direction to turn to, so the old rotation stays.
    if (length > kVectorEpsilon)
        transform->SetRotation(Matrix3x3ToQuaternion(FromToRotationMatrix3x3(Vector3f(0.0f, 0.0f, 1.0f), forward / length)));
}

void Transform_INTERNAL_CALL_TransformDirection(MonoObject* self, const Vector3f* direction, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->TransformDirection(*direction);
}

void Transform_INTERNAL_CALL_InverseTransformDirection(MonoObject* self, const Vector3f* direction, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->InverseTransformDirection(*direction);
}

void Transform_INTERNAL_CALL_TransformPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->TransformPoint(*position);
}

void Transform_INTERNAL_CALL_InverseTransformPoint(MonoObject* self, const Vector3f* position, Vector3f* value)
{
    if (Transform* transform = RequireNativeObject<Transform>(self))
        *value = transform->InverseTransformPoint(*position);
}

void Transform_DetachChildren(MonoObject* self)
{
    // Works in two passes, first collecting the IDs and then detaching, because SetParent changes
    // the very child list that the first pass walks.
    Transform* transform = RequireNativeObject<Transform>(self);
    if (transform == nullptr)
        return;
    // Asking again for the first entry would never end once a child is refused. The copy holds
    // instance IDs, so a child destroyed by another's reparenting messages is skipped.
    std::vector<int> children;
    // Only saves reallocations; the loop below asks for the count again at each step and does not
    // depend on this number.
    children.reserve(size_t(transform->GetChildrenCount()));
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            children.push_back(child->GetInstanceID());
    // The parent is compared again just before each move. If detaching one child led to another
    // being placed under a different parent, that one is left where it now is instead of being
    // made a root.
    for (int id : children)
        if (Transform* child = FindObjectByInstanceIDAs<Transform>(id); child != nullptr && child->GetParent() == transform)
            child->SetParent(nullptr, true);
}

MonoObject* Transform_Find(MonoObject* self, MonoString* name)
{
    Transform* transform = RequireNativeObject<Transform>(self);
    if (transform == nullptr)
        return nullptr;
    // The converted name must stay in a local: c_str() points into it and has to remain valid for
    // the whole search. The conversion comes after the receiver test, so a dead receiver costs no
    // string.
    const std::string path = ManagedStringToStdString(name);
    return ObjectToManagedWrapper(transform->FindRelativeTransformWithPath(path.c_str()));
}

ManagedBoolean Transform_IsChildOf(MonoObject* self, MonoObject* parent)
{
    // The receiver is looked up first and a dead one returns at once, so the lookup of the
    // argument cannot raise a second exception on top of the first.
    Transform* transform = RequireNativeObject<Transform>(self);
    if (transform == nullptr)
        return 0;
    Transform* ancestor = RequireNativeObject<Transform>(parent);
    // IsChildOf takes a reference, so the null test on ancestor must stay in front of it.
    return ancestor != nullptr && transform->IsChildOf(*ancestor) ? 1 : 0;
}

MonoObject* Transform_GetChild(MonoObject* self, int index)
{
    Transform* transform = RequireNativeObject<Transform>(self);
    if (transform == nullptr)
        return nullptr;
    // With 3 children, 0 to 2 pass while -1 and 3 raise. On a transform without children every
    // index raises, since 0 >= 0 already holds.
    if (index < 0 || index >= transform->GetChildrenCount())
    {
        // Raising does not leave this function, so the return after it is needed to keep the bad
        // index from reaching GetChild of the engine object.
        RaiseVezerException("Transform child out of bounds");
        return nullptr;
    }
    return ObjectToManagedWrapper(transform->GetChild(index));
}

namespace
{
// In each row the managed name after "VezerEngine.Transform::" is the C++ function's name without
// its "Transform_" prefix. The names are plain strings, so the compiler cannot notice a misspelt
// one. A new native needs a row here besides its declaration in the header.
const InternalCallEntry kTransformCallEntries[] = {
    // VezerEngine.Transform
    {"VezerEngine.Transform::GetPoseChangesAddress", VEZER_ICALL(Transform_GetPoseChangesAddress)},
    {"VezerEngine.Transform::GetKeptPositionOffset", VEZER_ICALL(Transform_GetKeptPositionOffset)},
    {"VezerEngine.Transform::GetKeptPositionStampOffset", VEZER_ICALL(Transform_GetKeptPositionStampOffset)},
    {"VezerEngine.Transform::GetPoseWritesOffset", VEZER_ICALL(Transform_GetPoseWritesOffset)},
    {"VezerEngine.Transform::INTERNAL_get_position", VEZER_ICALL(Transform_INTERNAL_get_position)},
    {"VezerEngine.Transform::INTERNAL_set_position", VEZER_ICALL(Transform_INTERNAL_set_position)},
    {"VezerEngine.Transform::INTERNAL_get_localPosition", VEZER_ICALL(Transform_INTERNAL_get_localPosition)},
    {"VezerEngine.Transform::INTERNAL_set_localPosition", VEZER_ICALL(Transform_INTERNAL_set_localPosition)},
    {"VezerEngine.Transform::INTERNAL_get_localEulerAngles", VEZER_ICALL(Transform_INTERNAL_get_localEulerAngles)},
    {"VezerEngine.Transform::INTERNAL_set_localEulerAngles", VEZER_ICALL(Transform_INTERNAL_set_localEulerAngles)},
    {"VezerEngine.Transform::INTERNAL_get_rotation", VEZER_ICALL(Transform_INTERNAL_get_rotation)},
    {"VezerEngine.Transform::INTERNAL_set_rotation", VEZER_ICALL(Transform_INTERNAL_set_rotation)},
    {"VezerEngine.Transform::INTERNAL_get_localRotation", VEZER_ICALL(Transform_INTERNAL_get_localRotation)},
    {"VezerEngine.Transform::INTERNAL_set_localRotation", VEZER_ICALL(Transform_INTERNAL_set_localRotation)},
    {"VezerEngine.Transform::INTERNAL_get_localScale", VEZER_ICALL(Transform_INTERNAL_get_localScale)},
    {"VezerEngine.Transform::INTERNAL_set_localScale", VEZER_ICALL(Transform_INTERNAL_set_localScale)},
    {"VezerEngine.Transform::get_parent", VEZER_ICALL(Transform_get_parent)},
    {"VezerEngine.Transform::set_parent", VEZER_ICALL(Transform_set_parent)},
    {"VezerEngine.Transform::INTERNAL_get_worldToLocalMatrix", VEZER_ICALL(Transform_INTERNAL_get_worldToLocalMatrix)},
    {"VezerEngine.Transform::INTERNAL_get_localToWorldMatrix", VEZER_ICALL(Transform_INTERNAL_get_localToWorldMatrix)},
    {"VezerEngine.Transform::get_root", VEZER_ICALL(Transform_get_root)},
    {"VezerEngine.Transform::get_childCount", VEZER_ICALL(Transform_get_childCount)},
    {"VezerEngine.Transform::INTERNAL_get_lossyScale", VEZER_ICALL(Transform_INTERNAL_get_lossyScale)},
    {"VezerEngine.Transform::get_hasChanged", VEZER_ICALL(Transform_get_hasChanged)},
    {"VezerEngine.Transform::set_hasChanged", VEZER_ICALL(Transform_set_hasChanged)},
    {"VezerEngine.Transform::INTERNAL_CALL_RotateAroundInternal", VEZER_ICALL(Transform_INTERNAL_CALL_RotateAroundInternal)},
    {"VezerEngine.Transform::INTERNAL_CALL_RotateAround", VEZER_ICALL(Transform_INTERNAL_CALL_RotateAround)},
    {"VezerEngine.Transform::INTERNAL_CALL_RotateAroundLocal", VEZER_ICALL(Transform_INTERNAL_CALL_RotateAroundLocal)},
    {"VezerEngine.Transform::INTERNAL_CALL_LookAt", VEZER_ICALL(Transform_INTERNAL_CALL_LookAt)},
    {"VezerEngine.Transform::INTERNAL_CALL_TransformDirection", VEZER_ICALL(Transform_INTERNAL_CALL_TransformDirection)},
    {"VezerEngine.Transform::INTERNAL_CALL_InverseTransformDirection", VEZER_ICALL(Transform_INTERNAL_CALL_InverseTransformDirection)},
    {"VezerEngine.Transform::INTERNAL_CALL_TransformPoint", VEZER_ICALL(Transform_INTERNAL_CALL_TransformPoint)},
    {"VezerEngine.Transform::INTERNAL_CALL_InverseTransformPoint", VEZER_ICALL(Transform_INTERNAL_CALL_InverseTransformPoint)},
    {"VezerEngine.Transform::DetachChildren", VEZER_ICALL(Transform_DetachChildren)},
    {"VezerEngine.Transform::Find", VEZER_ICALL(Transform_Find)},
    {"VezerEngine.Transform::IsChildOf", VEZER_ICALL(Transform_IsChildOf)},
    {"VezerEngine.Transform::GetChild", VEZER_ICALL(Transform_GetChild)},
};
} // namespace

// A const at namespace scope is local to its file in C++ unless an earlier declaration makes it
// extern, so other files can use this table only through such a declaration in an included header.
const InternalCallTable kTransformInternalCalls = kTransformCallEntries;
