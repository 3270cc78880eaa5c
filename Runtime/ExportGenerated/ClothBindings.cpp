/*
 * Carries managed property and method calls over to native cloth objects. Each entry point first
 * turns the managed receiver into a native pointer of the type it needs and then works on that
 * object. If no pointer comes back, setters and actions do nothing, while getters return zero,
 * false or null, or leave the output vector as it was. The functions keep no state of their own;
 * what they read and write lives in the native object. The table at the end pairs managed names
 * with these functions, so a new binding needs a function, its declaration in the header and a
 * table row.
 */
#include "Runtime/ExportGenerated/ClothBindings.h"

#include "Runtime/Camera/ClothRenderer.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

// A result of 0 is ambiguous: it is either the stored stiffness or the fallback for a receiver
// without a native object. The other float getters below follow the same pattern.
float Cloth_get_bendingStiffness(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    // The null test stays although the conversion is the throwing kind, because the member call
    // below must not run on a null pointer if the conversion does return one.
    return cloth != nullptr ? cloth->GetBendingStiffness() : 0.0f;
}

// The value is handed on exactly as received, so -1 or 1.5 reaches SetBendingStiffness unchanged;
// any limit on the range is up to that method. The other float setters here pass their values on
// in the same way.
void Cloth_set_bendingStiffness(MonoObject* self, float value)
{
    // Declaring the pointer in the condition limits it to this statement and lets the body run
    // only when it is non-null. A dropped write leaves no trace in a return value.
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetBendingStiffness(value);
}

float Cloth_get_stretchingStiffness(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    return cloth != nullptr ? cloth->GetStretchingStiffness() : 0.0f;
}

// Stretching and bending stiffness are set through separate calls; changing one here does not
// touch the other.
void Cloth_set_stretchingStiffness(MonoObject* self, float value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetStretchingStiffness(value);
}

float Cloth_get_damping(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    return cloth != nullptr ? cloth->GetDamping() : 0.0f;
}

// No clamping or NaN test happens before the damping value reaches the cloth.
void Cloth_set_damping(MonoObject* self, float value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetDamping(value);
}

float Cloth_get_thickness(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    return cloth != nullptr ? cloth->GetThickness() : 0.0f;
}

void Cloth_set_thickness(MonoObject* self, float value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetThickness(value);
}

// The result goes through the pointer because it is a three-float struct. Without a native object
// *value is not written, so the caller sees whatever it held before the call.
void Cloth_INTERNAL_get_externalAcceleration(MonoObject* self, Vector3f* value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        *value = cloth->GetExternalAcceleration();
}

// The vector is dereferenced only after the receiver has been resolved. The pointer itself is not
// tested, so the caller must pass a valid one.
void Cloth_INTERNAL_set_externalAcceleration(MonoObject* self, const Vector3f* value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetExternalAcceleration(*value);
}

// As with the external acceleration, the output is written only on success and is not zeroed
// first.
void Cloth_INTERNAL_get_randomAcceleration(MonoObject* self, Vector3f* value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        *value = cloth->GetRandomAcceleration();
}

void Cloth_INTERNAL_set_randomAcceleration(MonoObject* self, const Vector3f* value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetRandomAcceleration(*value);
}

// The && yields a plain bool, so the managed side receives exactly 0 or 1, and the short circuit
// keeps GetUseGravity from being called on null.
ManagedBoolean Cloth_get_useGravity(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    return cloth != nullptr && cloth->GetUseGravity();
}

// Comparing with 0 turns the managed flag into a real bool: 0 gives false, while 1 or any other
// nonzero value gives true.
void Cloth_set_useGravity(MonoObject* self, ManagedBoolean value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetUseGravity(value != 0);
}

ManagedBoolean Cloth_get_selfCollision(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    return cloth != nullptr && cloth->GetSelfCollision();
}

void Cloth_set_selfCollision(MonoObject* self, ManagedBoolean value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetSelfCollision(value != 0);
}

// False covers both a disabled cloth and a receiver without a native object.
ManagedBoolean Cloth_get_enabled(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    return cloth != nullptr && cloth->GetEnabled();
}

// Only the flag is passed; SkinnedCloth_SetEnabledFading is the variant that also takes an
// interpolation time.
void Cloth_set_enabled(MonoObject* self, ManagedBoolean value)
{
    if (Cloth* cloth = RequireNativeObject<Cloth>(self))
        cloth->SetEnabled(value != 0);
}

// A null array means there was no native object. The array is a snapshot, so writing to its
// elements in managed code does not move the cloth.
MonoArray* Cloth_get_vertices(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    if (cloth == nullptr)
        return nullptr;
    // Pointer and length have to come from the same vector with nothing in between that could
    // resize it, or the copy below would read the wrong range.
    const std::vector<Vector3f>& vertices = cloth->GetSimulationVertices();
    // The helper takes an int count, hence the narrowing from size_t: a cloth with 1200 vertices
    // passes 1200 and yields one element per vertex.
    return WellKnownArrayFrom(&WellKnownScriptClasses::vector3, vertices.data(), int(vertices.size()));
}

// Uses the same element class as the vertices. The two arrays come from separate calls, so index i
// in one matches index i in the other only if the cloth did not change in between.
MonoArray* Cloth_get_normals(MonoObject* self)
{
    Cloth* cloth = RequireNativeObject<Cloth>(self);
    if (cloth == nullptr)
        return nullptr;
    const std::vector<Vector3f>& normals = cloth->GetSimulationNormals();
    return WellKnownArrayFrom(&WellKnownScriptClasses::vector3, normals.data(), int(normals.size()));
}

MonoObject* InteractiveCloth_get_mesh(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    // The cloth holds a reference and not a bare pointer, so the mesh is looked up by instance ID
    // on each read, and the typed result of that lookup is what gets wrapped.
    return cloth != nullptr ? ObjectToManagedWrapper(DereferenceTyped<Mesh>(cloth->GetMeshReference().GetInstanceID())) : nullptr;
}

void InteractiveCloth_set_mesh(MonoObject* self, MonoObject* value)
{
    // Only the wrapper's instance ID is taken and put into a PPtr; this function resolves no Mesh
    // pointer. The collider arguments further down are different: they are turned into native
    // pointers before the call.
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->SetMesh(PPtr<Mesh>(ManagedWrapperInstanceID(value)));
}

float InteractiveCloth_get_friction(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    return cloth != nullptr ? cloth->GetFriction() : 0.0f;
}

// Negative friction is not filtered out here.
void InteractiveCloth_set_friction(MonoObject* self, float value)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->SetFriction(value);
}

float InteractiveCloth_get_density(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    return cloth != nullptr ? cloth->GetDensity() : 0.0f;
}

// A density of 0 or below is forwarded like any other value, so a rule about it belongs in
// SetDensity.
void InteractiveCloth_set_density(MonoObject* self, float value)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->SetDensity(value);
}

// Since 0 is also the fallback, a caller cannot tell from it alone that a pressure was really
// read.
float InteractiveCloth_get_pressure(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    return cloth != nullptr ? cloth->GetPressure() : 0.0f;
}

void InteractiveCloth_set_pressure(MonoObject* self, float value)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->SetPressure(value);
}

float InteractiveCloth_get_collisionResponse(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    return cloth != nullptr ? cloth->GetCollisionResponse() : 0.0f;
}

void InteractiveCloth_set_collisionResponse(MonoObject* self, float value)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->SetCollisionResponse(value);
}

// This factor is stored apart from the attachment tear factor, which has its own pair of accessors
// below.
float InteractiveCloth_get_tearFactor(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    return cloth != nullptr ? cloth->GetTearFactor() : 0.0f;
}

void InteractiveCloth_set_tearFactor(MonoObject* self, float value)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->SetTearFactor(value);
}

float InteractiveCloth_get_attachmentTearFactor(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    return cloth != nullptr ? cloth->GetAttachmentTearFactor() : 0.0f;
}

// Affects only the attachment value; the factor set by InteractiveCloth_set_tearFactor keeps its
// setting.
void InteractiveCloth_set_attachmentTearFactor(MonoObject* self, float value)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->SetAttachmentTearFactor(value);
}

float InteractiveCloth_get_attachmentResponse(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    return cloth != nullptr ? cloth->GetAttachmentResponse() : 0.0f;
}

void InteractiveCloth_set_attachmentResponse(MonoObject* self, float value)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->SetAttachmentResponse(value);
}

// Managed code can only read this flag, as there is no setter in the table. The spelling is part
// of the registered name, so renaming it means changing the managed declaration as well.
ManagedBoolean InteractiveCloth_get_isTeared(MonoObject* self)
{
    InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self);
    return cloth != nullptr && cloth->GetIsTeared();
}

// Both vectors are dereferenced without a test and must be valid whenever the receiver resolves.
// The mode crosses as a raw int and is not checked against a set of known values here, so an
// unexpected number reaches AddForceAtPosition as it is.
void InteractiveCloth_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force, const Vector3f* position, float radius, int mode)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->AddForceAtPosition(*force, *position, radius, mode);
}

// The two objects are treated differently: the receiver goes through the throwing conversion, the
// collider through the non-throwing one. Only a missing receiver stops the call; a collider that
// converts to null is still passed on to AttachToCollider.
void InteractiveCloth_AttachToCollider(MonoObject* self, MonoObject* collider, ManagedBoolean tearable, ManagedBoolean twoWayInteraction)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->AttachToCollider(ManagedWrapperToTyped<Collider>(collider), tearable != 0, twoWayInteraction != 0);
}

// Converts the collider in the same way as the attach call, so a given wrapper names the same
// native collider in both.
void InteractiveCloth_DetachFromCollider(MonoObject* self, MonoObject* collider)
{
    if (InteractiveCloth* cloth = RequireNativeObject<InteractiveCloth>(self))
        cloth->DetachFromCollider(ManagedWrapperToTyped<Collider>(collider));
}

// The receiver here is the renderer and not the cloth, so this setting is independent of
// Cloth_get_enabled.
ManagedBoolean ClothRenderer_get_pauseWhenNotVisible(MonoObject* self)
{
    ClothRenderer* renderer = RequireNativeObject<ClothRenderer>(self);
    return renderer != nullptr && renderer->GetPauseWhenNotVisible();
}

void ClothRenderer_set_pauseWhenNotVisible(MonoObject* self, ManagedBoolean value)
{
    if (ClothRenderer* renderer = RequireNativeObject<ClothRenderer>(self))
        renderer->SetPauseWhenNotVisible(value != 0);
}

// Returns null if either the cloth or the managed element class is missing; otherwise a new array,
// which is empty when there are no coefficients.
MonoArray* SkinnedCloth_get_coefficients(MonoObject* self)
{
    SkinnedCloth* cloth = RequireNativeObject<SkinnedCloth>(self);
    if (cloth == nullptr)
        return nullptr;
    // The class is looked up by name, and only while a scripting manager exists. Stopping on null
    // keeps mono_array_new from being called without an element class.
    MonoClass* klass = GetScriptingManager() != nullptr ? FindWellKnownClass("ClothSkinningCoefficient") : nullptr;
    if (klass == nullptr)
        return nullptr;
    const std::vector<ClothConstrainCoefficients>& coefficients = cloth->GetCoefficients();
    // The array is sized from the same vector that is copied, so the block copy fits exactly: 3
    // coefficients of 16 bytes make 48 bytes. The raw copy needs the managed struct to have the
    // same size and field order as ClothConstrainCoefficients. It is skipped for an empty vector,
    // whose data pointer may be null.
    MonoArray* array = mono_array_new(mono_domain_get(), klass, coefficients.size());
    if (!coefficients.empty())
        std::memcpy(mono_array_addr_with_size(array, sizeof(ClothConstrainCoefficients), 0), coefficients.data(),
                    coefficients.size() * sizeof(ClothConstrainCoefficients));
    return array;
}

// Replaces the whole set in one call; there is no way here to change a single coefficient.
void SkinnedCloth_set_coefficients(MonoObject* self, MonoArray* value)
{
    SkinnedCloth* cloth = RequireNativeObject<SkinnedCloth>(self);
    if (cloth == nullptr)
        return;
    // A null array and an empty one both become a count of 0, so they take the same path into
    // SetCoefficients.
    const size_t count = value != nullptr ? mono_array_length(value) : 0;
    // The address of element 0 is taken only if that element exists. The pointer leads straight
    // into the managed array, with no copy made here, and it relies on the same matching layout as
    // the getter.
    const auto* data = count != 0 ? reinterpret_cast<const ClothConstrainCoefficients*>(mono_array_addr_with_size(value, sizeof(ClothConstrainCoefficients), 0)) : nullptr;
    // The cloth itself decides whether the count fits. With 100 vertices, an array of 99 is
    // refused, and the caller gets a log entry instead of an exception.
    if (!cloth->SetCoefficients(data, count))
        ErrorString("Number of coefficients must match number of vertices!");
}

float SkinnedCloth_get_worldVelocityScale(MonoObject* self)
{
    SkinnedCloth* cloth = RequireNativeObject<SkinnedCloth>(self);
    return cloth != nullptr ? cloth->GetWorldVelocityScale() : 0.0f;
}

// The velocity scale and the acceleration scale are separate values; setting one leaves the other
// alone.
void SkinnedCloth_set_worldVelocityScale(MonoObject* self, float value)
{
    if (SkinnedCloth* cloth = RequireNativeObject<SkinnedCloth>(self))
        cloth->SetWorldVelocityScale(value);
}

float SkinnedCloth_get_worldAccelerationScale(MonoObject* self)
{
    SkinnedCloth* cloth = RequireNativeObject<SkinnedCloth>(self);
    return cloth != nullptr ? cloth->GetWorldAccelerationScale() : 0.0f;
}

void SkinnedCloth_set_worldAccelerationScale(MonoObject* self, float value)
{
    if (SkinnedCloth* cloth = RequireNativeObject<SkinnedCloth>(self))
        cloth->SetWorldAccelerationScale(value);
}

// Both arguments travel in one call, so the new state and its fade time reach the cloth together.
// The time is not checked for negative values here.
void SkinnedCloth_SetEnabledFading(MonoObject* self, ManagedBoolean enabled, float interpolationTime)
{
    if (SkinnedCloth* cloth = RequireNativeObject<SkinnedCloth>(self))
        cloth->SetEnabledFading(enabled != 0, interpolationTime);
}

namespace
{
// Each row joins a managed name, written as namespace, class, two colons and method, to its
// function. The names are plain strings, so a misspelt one still compiles; keep them identical to
// the managed declarations, including the INTERNAL_ prefixes.
const InternalCallEntry kClothCallEntries[] = {
    {"VezerEngine.Cloth::get_bendingStiffness", VEZER_ICALL(Cloth_get_bendingStiffness)},
    {"VezerEngine.Cloth::set_bendingStiffness", VEZER_ICALL(Cloth_set_bendingStiffness)},
    {"VezerEngine.Cloth::get_stretchingStiffness", VEZER_ICALL(Cloth_get_stretchingStiffness)},
    {"VezerEngine.Cloth::set_stretchingStiffness", VEZER_ICALL(Cloth_set_stretchingStiffness)},
    {"VezerEngine.Cloth::get_damping", VEZER_ICALL(Cloth_get_damping)},
    {"VezerEngine.Cloth::set_damping", VEZER_ICALL(Cloth_set_damping)},
    {"VezerEngine.Cloth::get_thickness", VEZER_ICALL(Cloth_get_thickness)},
    {"VezerEngine.Cloth::set_thickness", VEZER_ICALL(Cloth_set_thickness)},
    {"VezerEngine.Cloth::INTERNAL_get_externalAcceleration", VEZER_ICALL(Cloth_INTERNAL_get_externalAcceleration)},
    {"VezerEngine.Cloth::INTERNAL_set_externalAcceleration", VEZER_ICALL(Cloth_INTERNAL_set_externalAcceleration)},
    {"VezerEngine.Cloth::INTERNAL_get_randomAcceleration", VEZER_ICALL(Cloth_INTERNAL_get_randomAcceleration)},
    {"VezerEngine.Cloth::INTERNAL_set_randomAcceleration", VEZER_ICALL(Cloth_INTERNAL_set_randomAcceleration)},
    {"VezerEngine.Cloth::get_useGravity", VEZER_ICALL(Cloth_get_useGravity)},
    {"VezerEngine.Cloth::set_useGravity", VEZER_ICALL(Cloth_set_useGravity)},
    {"VezerEngine.Cloth::get_selfCollision", VEZER_ICALL(Cloth_get_selfCollision)},
    {"VezerEngine.Cloth::set_selfCollision", VEZER_ICALL(Cloth_set_selfCollision)},
    {"VezerEngine.Cloth::get_enabled", VEZER_ICALL(Cloth_get_enabled)},
    {"VezerEngine.Cloth::set_enabled", VEZER_ICALL(Cloth_set_enabled)},
    {"VezerEngine.Cloth::get_vertices", VEZER_ICALL(Cloth_get_vertices)},
    {"VezerEngine.Cloth::get_normals", VEZER_ICALL(Cloth_get_normals)},
    {"VezerEngine.InteractiveCloth::get_mesh", VEZER_ICALL(InteractiveCloth_get_mesh)},
    {"VezerEngine.InteractiveCloth::set_mesh", VEZER_ICALL(InteractiveCloth_set_mesh)},
    {"VezerEngine.InteractiveCloth::get_friction", VEZER_ICALL(InteractiveCloth_get_friction)},
    {"VezerEngine.InteractiveCloth::set_friction", VEZER_ICALL(InteractiveCloth_set_friction)},
    {"VezerEngine.InteractiveCloth::get_density", VEZER_ICALL(InteractiveCloth_get_density)},
    {"VezerEngine.InteractiveCloth::set_density", VEZER_ICALL(InteractiveCloth_set_density)},
    {"VezerEngine.InteractiveCloth::get_pressure", VEZER_ICALL(InteractiveCloth_get_pressure)},
    {"VezerEngine.InteractiveCloth::set_pressure", VEZER_ICALL(InteractiveCloth_set_pressure)},
    {"VezerEngine.InteractiveCloth::get_collisionResponse", VEZER_ICALL(InteractiveCloth_get_collisionResponse)},
    {"VezerEngine.InteractiveCloth::set_collisionResponse", VEZER_ICALL(InteractiveCloth_set_collisionResponse)},
    {"VezerEngine.InteractiveCloth::get_tearFactor", VEZER_ICALL(InteractiveCloth_get_tearFactor)},
    {"VezerEngine.InteractiveCloth::set_tearFactor", VEZER_ICALL(InteractiveCloth_set_tearFactor)},
    {"VezerEngine.InteractiveCloth::get_attachmentTearFactor", VEZER_ICALL(InteractiveCloth_get_attachmentTearFactor)},
    {"VezerEngine.InteractiveCloth::set_attachmentTearFactor", VEZER_ICALL(InteractiveCloth_set_attachmentTearFactor)},
    {"VezerEngine.InteractiveCloth::get_attachmentResponse", VEZER_ICALL(InteractiveCloth_get_attachmentResponse)},
    {"VezerEngine.InteractiveCloth::set_attachmentResponse", VEZER_ICALL(InteractiveCloth_set_attachmentResponse)},
    {"VezerEngine.InteractiveCloth::get_isTeared", VEZER_ICALL(InteractiveCloth_get_isTeared)},
    {"VezerEngine.InteractiveCloth::INTERNAL_CALL_AddForceAtPosition", VEZER_ICALL(InteractiveCloth_INTERNAL_CALL_AddForceAtPosition)},
    {"VezerEngine.InteractiveCloth::AttachToCollider", VEZER_ICALL(InteractiveCloth_AttachToCollider)},
    {"VezerEngine.InteractiveCloth::DetachFromCollider", VEZER_ICALL(InteractiveCloth_DetachFromCollider)},
    {"VezerEngine.SkinnedCloth::get_coefficients", VEZER_ICALL(SkinnedCloth_get_coefficients)},
    {"VezerEngine.SkinnedCloth::set_coefficients", VEZER_ICALL(SkinnedCloth_set_coefficients)},
    {"VezerEngine.SkinnedCloth::get_worldVelocityScale", VEZER_ICALL(SkinnedCloth_get_worldVelocityScale)},
    {"VezerEngine.SkinnedCloth::set_worldVelocityScale", VEZER_ICALL(SkinnedCloth_set_worldVelocityScale)},
    {"VezerEngine.SkinnedCloth::get_worldAccelerationScale", VEZER_ICALL(SkinnedCloth_get_worldAccelerationScale)},
    {"VezerEngine.SkinnedCloth::set_worldAccelerationScale", VEZER_ICALL(SkinnedCloth_set_worldAccelerationScale)},
    {"VezerEngine.SkinnedCloth::SetEnabledFading", VEZER_ICALL(SkinnedCloth_SetEnabledFading)},
    {"VezerEngine.ClothRenderer::get_pauseWhenNotVisible", VEZER_ICALL(ClothRenderer_get_pauseWhenNotVisible)},
    {"VezerEngine.ClothRenderer::set_pauseWhenNotVisible", VEZER_ICALL(ClothRenderer_set_pauseWhenNotVisible)},
};
} // namespace

// Stands outside the unnamed namespace because the array above is private to this file. A const at
// namespace scope is itself file-local in C++ unless an earlier declaration marks it extern, so
// that declaration must be visible through the includes.
const InternalCallTable kClothInternalCalls = kClothCallEntries;
