/*
 * Gives managed collider classes access to their native counterparts: shape settings, materials,
 * meshes, bounds and ray tests. A call resolves its receiver to the native type and forwards to
 * it; when that yields null, setters do nothing and getters return a neutral value or leave the
 * output alone. Two queries differ by preparing their output before resolving the receiver.
 * Materials deserve care, since reading one through the non-shared getter can change the collider.
 * The name table at the end makes the functions available under their managed names.
 */
#include "Runtime/ExportGenerated/ColliderBindings.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/PhysicsBindings.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
// The engine object behind a wrapper passed as an argument, without conversion; null for null.
template <class T>
PPtr<T> ArgumentReference(MonoObject* wrapper)
{
    // Resolves the wrapper to a typed native pointer first and builds the reference from that. It
    // uses the non-throwing conversion, so a null argument can serve to clear a material or mesh
    // reference.
    return PPtr<T>(ManagedWrapperToTyped<T>(wrapper));
}
} // namespace

ManagedBoolean Collider_get_enabled(MonoObject* self)
{
    Collider* collider = RequireNativeObject<Collider>(self);
    return collider != nullptr && collider->GetEnabled();
}

// The comparison with 0 reduces the managed flag to a bool, so any nonzero value enables the
// collider.
void Collider_set_enabled(MonoObject* self, ManagedBoolean value)
{
    if (Collider* collider = RequireNativeObject<Collider>(self))
        collider->SetEnabled(value != 0);
}

MonoObject* Collider_get_attachedRigidbody(MonoObject* self)
{
    Collider* collider = RequireNativeObject<Collider>(self);
    // The body is asked for on each call and nothing is cached here, so the answer follows later
    // changes to the collider's attachment.
    return collider != nullptr ? ObjectToManagedWrapper(collider->GetAttachedRigidbody()) : nullptr;
}

ManagedBoolean Collider_get_isTrigger(MonoObject* self)
{
    Collider* collider = RequireNativeObject<Collider>(self);
    // The null test comes first in the &&, so GetIsTrigger is not reached without a collider.
    return collider != nullptr && collider->GetIsTrigger();
}

void Collider_set_isTrigger(MonoObject* self, ManagedBoolean value)
{
    if (Collider* collider = RequireNativeObject<Collider>(self))
        collider->SetIsTrigger(value != 0);
}

// This getter can write. It asks for a material instance belonging to this collider and, if that
// is not the one in use, installs it before returning it. Changes made through the result are
// thereby aimed at this collider's own material; use Collider_get_sharedMaterial to read without
// this effect.
MonoObject* Collider_get_material(MonoObject* self)
{
    Collider* collider = RequireNativeObject<Collider>(self);
    if (collider == nullptr)
        return nullptr;
    PhysicMaterial* shared = collider->GetMaterial();
    PhysicMaterial* own = GetPhysicMaterialInstance(shared, *collider);
    // The write is skipped when the collider already uses its own instance. Without the write, the
    // caller would hold a material that the collider does not use.
    if (own != shared)
        collider->SetMaterial(own);
    return ObjectToManagedWrapper(own);
}

// Stores the given material as it is and makes no instance; that step belongs to
// Collider_get_material.
void Collider_set_material(MonoObject* self, MonoObject* value)
{
    if (Collider* collider = RequireNativeObject<Collider>(self))
        collider->SetMaterial(ArgumentReference<PhysicMaterial>(value));
}

MonoObject* Collider_get_sharedMaterial(MonoObject* self)
{
    Collider* collider = RequireNativeObject<Collider>(self);
    // Wraps the current material directly. After Collider_get_material has installed an instance,
    // this returns that instance too, because there is only one material slot.
    return collider != nullptr ? ObjectToManagedWrapper(collider->GetMaterial().Get()) : nullptr;
}

// Setting is the same for both properties; the shared and non-shared variants differ only in their
// getters.
void Collider_set_sharedMaterial(MonoObject* self, MonoObject* value) { Collider_set_material(self, value); }

// The box is written only on success; otherwise the caller's AABB keeps its earlier contents.
void Collider_INTERNAL_get_bounds(MonoObject* self, AABB* value)
{
    if (Collider* collider = RequireNativeObject<Collider>(self))
        *value = collider->GetBounds();
}

// The result is set to the origin before the receiver is resolved, so it is defined even when
// there is no collider. Because of that early write, position and result must not point to the
// same vector.
void Collider_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position, Vector3f* result)
{
    *result = Vector3f(0.0f, 0.0f, 0.0f);
    Collider* collider = RequireNativeObject<Collider>(self);
    if (collider == nullptr)
        return;
    // The native method also reports a squared distance. It needs somewhere to go, but the managed
    // call has no use for it, so it is dropped.
    float squaredDistance = 0.0f;
    collider->ClosestPointOnBounds(*position, *result, squaredDistance);
}

// Tests the ray against this one collider. True means hit has been filled in. On false only its
// collider field is sure to have been reset, so the other fields should not be read.
ManagedBoolean Collider_INTERNAL_CALL_Internal_Raycast(MonoObject* self, const Ray* ray, ManagedRaycastHit* hit, float distance)
{
    // Clearing the reference first means that each early return below leaves no stale collider in
    // the result. The field holds a managed reference, so it is stored through Mono's write
    // barrier; a plain assignment could go unnoticed by a generational collector.
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    Collider* collider = RequireNativeObject<Collider>(self);
    if (collider == nullptr)
        return false;
    // The caller's ray is const, so a local copy takes the unit direction. With unit length,
    // distance is measured in plain units: direction (0, 0, 2) becomes (0, 0, 1), and a distance
    // of 5 reaches 5 units, not 10. A direction that cannot be normalised counts as a miss.
    Ray unitRay;
    unitRay.m_Origin = ray->m_Origin;
    if (!NormalizeQueryDirection(ray->m_Direction, unitRay.m_Direction))
        return false;
    RaycastHit found;
    if (!collider->Raycast(unitRay, distance, found))
        return false;
    // Copies the native hit into the managed layout; it runs only after a confirmed hit.
    WriteManagedRaycastHit(found, hit);
    // Stored after the copy so that the field ends up as the very wrapper the call was made on,
    // whatever the copy put there. It needs the write barrier for the same reason as the clearing
    // store.
    mono_gc_wbarrier_generic_store(&hit->collider, self);
    return true;
}

void BoxCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (BoxCollider* box = RequireNativeObject<BoxCollider>(self))
        *value = box->GetCenter();
}

// The pointer must be valid, as only the receiver is tested before the dereference.
void BoxCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (BoxCollider* box = RequireNativeObject<BoxCollider>(self))
        box->SetCenter(*value);
}

void BoxCollider_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    if (BoxCollider* box = RequireNativeObject<BoxCollider>(self))
        *value = box->GetSize();
}

// The components are not checked for zero or negative values before they reach SetSize.
void BoxCollider_INTERNAL_set_size(MonoObject* self, const Vector3f* value)
{
    if (BoxCollider* box = RequireNativeObject<BoxCollider>(self))
        box->SetSize(*value);
}

// Sphere, box, capsule and ray colliders each have their own centre accessors, because each
// converts the receiver to its own native type.
void SphereCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (SphereCollider* sphere = RequireNativeObject<SphereCollider>(self))
        *value = sphere->GetCenter();
}

void SphereCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (SphereCollider* sphere = RequireNativeObject<SphereCollider>(self))
        sphere->SetCenter(*value);
}

float SphereCollider_get_radius(MonoObject* self)
{
    SphereCollider* sphere = RequireNativeObject<SphereCollider>(self);
    return sphere != nullptr ? sphere->GetRadius() : 0.0f;
}

// A negative radius is not rejected here.
void SphereCollider_set_radius(MonoObject* self, float value)
{
    if (SphereCollider* sphere = RequireNativeObject<SphereCollider>(self))
        sphere->SetRadius(value);
}

void CapsuleCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (CapsuleCollider* capsule = RequireNativeObject<CapsuleCollider>(self))
        *value = capsule->GetCenter();
}

void CapsuleCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (CapsuleCollider* capsule = RequireNativeObject<CapsuleCollider>(self))
        capsule->SetCenter(*value);
}

float CapsuleCollider_get_radius(MonoObject* self)
{
    CapsuleCollider* capsule = RequireNativeObject<CapsuleCollider>(self);
    return capsule != nullptr ? capsule->GetRadius() : 0.0f;
}

void CapsuleCollider_set_radius(MonoObject* self, float value)
{
    if (CapsuleCollider* capsule = RequireNativeObject<CapsuleCollider>(self))
        capsule->SetRadius(value);
}

// Height and radius are read and set independently; this code does not compare the two.
float CapsuleCollider_get_height(MonoObject* self)
{
    CapsuleCollider* capsule = RequireNativeObject<CapsuleCollider>(self);
    return capsule != nullptr ? capsule->GetHeight() : 0.0f;
}

void CapsuleCollider_set_height(MonoObject* self, float value)
{
    if (CapsuleCollider* capsule = RequireNativeObject<CapsuleCollider>(self))
        capsule->SetHeight(value);
}

// The fallback 0 is an ordinary int, so a caller cannot tell it from a stored direction of 0.
int CapsuleCollider_get_direction(MonoObject* self)
{
    CapsuleCollider* capsule = RequireNativeObject<CapsuleCollider>(self);
    return capsule != nullptr ? capsule->GetDirection() : 0;
}

// Any int is passed on; limiting it to valid directions is left to SetDirection.
void CapsuleCollider_set_direction(MonoObject* self, int value)
{
    if (CapsuleCollider* capsule = RequireNativeObject<CapsuleCollider>(self))
        capsule->SetDirection(value);
}

MonoObject* MeshCollider_get_sharedMesh(MonoObject* self)
{
    MeshCollider* collider = RequireNativeObject<MeshCollider>(self);
    // The mesh reference is resolved through its instance ID at the time of the call, and the
    // object found is then wrapped.
    return collider != nullptr ? ObjectToManagedWrapper(DereferenceTyped<Mesh>(collider->GetSharedMesh().GetInstanceID())) : nullptr;
}

void MeshCollider_set_sharedMesh(MonoObject* self, MonoObject* value)
{
    // The wrapper is resolved to a native Mesh here before it becomes a reference, so a null
    // wrapper sets a null mesh.
    if (MeshCollider* collider = RequireNativeObject<MeshCollider>(self))
        collider->SetSharedMesh(ArgumentReference<Mesh>(value));
}

ManagedBoolean MeshCollider_get_convex(MonoObject* self)
{
    MeshCollider* collider = RequireNativeObject<MeshCollider>(self);
    return collider != nullptr && collider->GetConvex();
}

// Only the flag is forwarded; any rebuilding of the collision shape would be the work of
// SetConvex.
void MeshCollider_set_convex(MonoObject* self, ManagedBoolean value)
{
    if (MeshCollider* collider = RequireNativeObject<MeshCollider>(self))
        collider->SetConvex(value != 0);
}

ManagedBoolean MeshCollider_get_smoothSphereCollisions(MonoObject* self)
{
    MeshCollider* collider = RequireNativeObject<MeshCollider>(self);
    return collider != nullptr && collider->GetSmoothSphereCollisions();
}

void MeshCollider_set_smoothSphereCollisions(MonoObject* self, ManagedBoolean value)
{
    if (MeshCollider* collider = RequireNativeObject<MeshCollider>(self))
        collider->SetSmoothSphereCollisions(value != 0);
}

// Without a native object the output vector keeps its previous value.
void RaycastCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (RaycastCollider* collider = RequireNativeObject<RaycastCollider>(self))
        *value = collider->GetCenter();
}

void RaycastCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (RaycastCollider* collider = RequireNativeObject<RaycastCollider>(self))
        collider->SetCenter(*value);
}

float RaycastCollider_get_length(MonoObject* self)
{
    RaycastCollider* collider = RequireNativeObject<RaycastCollider>(self);
    return collider != nullptr ? collider->GetLength() : 0.0f;
}

// The length is forwarded without a sign check.
void RaycastCollider_set_length(MonoObject* self, float value)
{
    if (RaycastCollider* collider = RequireNativeObject<RaycastCollider>(self))
        collider->SetLength(value);
}

namespace
{
// Rows are grouped by managed class. The text must match the managed class and method exactly, and
// since it is only a string, an error in it does not stop the build. Both material setters have
// their own row although they share one implementation.
const InternalCallEntry kColliderCallEntries[] = {
    // VezerEngine.Collider
    {"VezerEngine.Collider::get_enabled", VEZER_ICALL(Collider_get_enabled)},
    {"VezerEngine.Collider::set_enabled", VEZER_ICALL(Collider_set_enabled)},
    {"VezerEngine.Collider::get_attachedRigidbody", VEZER_ICALL(Collider_get_attachedRigidbody)},
    {"VezerEngine.Collider::get_isTrigger", VEZER_ICALL(Collider_get_isTrigger)},
    {"VezerEngine.Collider::set_isTrigger", VEZER_ICALL(Collider_set_isTrigger)},
    {"VezerEngine.Collider::get_material", VEZER_ICALL(Collider_get_material)},
    {"VezerEngine.Collider::set_material", VEZER_ICALL(Collider_set_material)},
    {"VezerEngine.Collider::INTERNAL_CALL_ClosestPointOnBounds", VEZER_ICALL(Collider_INTERNAL_CALL_ClosestPointOnBounds)},
    {"VezerEngine.Collider::get_sharedMaterial", VEZER_ICALL(Collider_get_sharedMaterial)},
    {"VezerEngine.Collider::set_sharedMaterial", VEZER_ICALL(Collider_set_sharedMaterial)},
    {"VezerEngine.Collider::INTERNAL_get_bounds", VEZER_ICALL(Collider_INTERNAL_get_bounds)},
    {"VezerEngine.Collider::INTERNAL_CALL_Internal_Raycast", VEZER_ICALL(Collider_INTERNAL_CALL_Internal_Raycast)},
    // VezerEngine.BoxCollider
    {"VezerEngine.BoxCollider::INTERNAL_get_center", VEZER_ICALL(BoxCollider_INTERNAL_get_center)},
    {"VezerEngine.BoxCollider::INTERNAL_set_center", VEZER_ICALL(BoxCollider_INTERNAL_set_center)},
    {"VezerEngine.BoxCollider::INTERNAL_get_size", VEZER_ICALL(BoxCollider_INTERNAL_get_size)},
    {"VezerEngine.BoxCollider::INTERNAL_set_size", VEZER_ICALL(BoxCollider_INTERNAL_set_size)},
    // VezerEngine.SphereCollider
    {"VezerEngine.SphereCollider::INTERNAL_get_center", VEZER_ICALL(SphereCollider_INTERNAL_get_center)},
    {"VezerEngine.SphereCollider::INTERNAL_set_center", VEZER_ICALL(SphereCollider_INTERNAL_set_center)},
    {"VezerEngine.SphereCollider::get_radius", VEZER_ICALL(SphereCollider_get_radius)},
    {"VezerEngine.SphereCollider::set_radius", VEZER_ICALL(SphereCollider_set_radius)},
    // VezerEngine.CapsuleCollider
    {"VezerEngine.CapsuleCollider::INTERNAL_get_center", VEZER_ICALL(CapsuleCollider_INTERNAL_get_center)},
    {"VezerEngine.CapsuleCollider::INTERNAL_set_center", VEZER_ICALL(CapsuleCollider_INTERNAL_set_center)},
    {"VezerEngine.CapsuleCollider::get_radius", VEZER_ICALL(CapsuleCollider_get_radius)},
    {"VezerEngine.CapsuleCollider::set_radius", VEZER_ICALL(CapsuleCollider_set_radius)},
    {"VezerEngine.CapsuleCollider::get_height", VEZER_ICALL(CapsuleCollider_get_height)},
    {"VezerEngine.CapsuleCollider::set_height", VEZER_ICALL(CapsuleCollider_set_height)},
    {"VezerEngine.CapsuleCollider::get_direction", VEZER_ICALL(CapsuleCollider_get_direction)},
    {"VezerEngine.CapsuleCollider::set_direction", VEZER_ICALL(CapsuleCollider_set_direction)},
    // VezerEngine.MeshCollider
    {"VezerEngine.MeshCollider::get_sharedMesh", VEZER_ICALL(MeshCollider_get_sharedMesh)},
    {"VezerEngine.MeshCollider::set_sharedMesh", VEZER_ICALL(MeshCollider_set_sharedMesh)},
    {"VezerEngine.MeshCollider::get_convex", VEZER_ICALL(MeshCollider_get_convex)},
    {"VezerEngine.MeshCollider::set_convex", VEZER_ICALL(MeshCollider_set_convex)},
    {"VezerEngine.MeshCollider::get_smoothSphereCollisions", VEZER_ICALL(MeshCollider_get_smoothSphereCollisions)},
    {"VezerEngine.MeshCollider::set_smoothSphereCollisions", VEZER_ICALL(MeshCollider_set_smoothSphereCollisions)},
    // VezerEngine.RaycastCollider
    {"VezerEngine.RaycastCollider::INTERNAL_get_center", VEZER_ICALL(RaycastCollider_INTERNAL_get_center)},
    {"VezerEngine.RaycastCollider::INTERNAL_set_center", VEZER_ICALL(RaycastCollider_INTERNAL_set_center)},
    {"VezerEngine.RaycastCollider::get_length", VEZER_ICALL(RaycastCollider_get_length)},
    {"VezerEngine.RaycastCollider::set_length", VEZER_ICALL(RaycastCollider_set_length)},
};
} // namespace

// Initialised from the array above, which therefore has to come first. No row count is written
// here, so adding a row needs no second edit.
const InternalCallTable kColliderInternalCalls = kColliderCallEntries;
