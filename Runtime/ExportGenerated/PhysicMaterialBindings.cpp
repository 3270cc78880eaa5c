/*
 * Lets scripts create a physic material and read or change its friction, bounce and combine
 * settings. Creation builds the native object and links it to the managed one; after that, each
 * accessor turns the managed object back into the native one and forwards a single call. No state
 * is kept here: the values live in the native material. The table at the end pairs the scripts'
 * method names with these functions, so a new accessor needs both a function and an entry.
 */
#include "Runtime/ExportGenerated/PhysicMaterialBindings.h"

#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

// Runs while the managed object is being constructed, so mono has no native material behind it
// until the last step links one.
void PhysicMaterial_Internal_CreateDynamicsMaterial(MonoObject* mono, MonoString* name)
{
    auto* material = static_cast<PhysicMaterial*>(CreateObjectOfClass(kClassPhysicMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    // When creation fails, the managed object stays unlinked and nothing else is touched.
    if (material == nullptr)
        return;
    // The fresh object is reset and then awakened before the name is set, so neither step can
    // overwrite the name the script asked for.
    material->Reset();
    material->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The converted string is a temporary that lives until the end of this statement, which covers
    // the SetName call; keeping its c_str() in a variable for later use would leave a dangling
    // pointer. A null name skips the conversion altogether.
    material->SetName(name != nullptr ? ManagedStringToEngineString(name).c_str() : "");
    // Linked last, so the managed object is attached to a material that is already reset, awakened
    // and named.
    LinkManagedWrapper(mono, material);
}

float PhysicMaterial_get_dynamicFriction(MonoObject* self)
{
    // The conversion can yield null, so each getter here tests the result and answers zero in that
    // case. A zero friction therefore does not prove that a material was there.
    PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self);
    return material != nullptr ? material->GetDynamicFriction() : 0.0f;
}

void PhysicMaterial_set_dynamicFriction(MonoObject* self, float value)
{
    // With no native object the value is dropped; the setters in this file share this form.
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        material->SetDynamicFriction(value);
}

float PhysicMaterial_get_staticFriction(MonoObject* self)
{
    PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self);
    return material != nullptr ? material->GetStaticFriction() : 0.0f;
}

void PhysicMaterial_set_staticFriction(MonoObject* self, float value)
{
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        material->SetStaticFriction(value);
}

float PhysicMaterial_get_bounciness(MonoObject* self)
{
    PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self);
    return material != nullptr ? material->GetBounciness() : 0.0f;
}

void PhysicMaterial_set_bounciness(MonoObject* self, float value)
{
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        material->SetBounciness(value);
}

// The vector goes out through value. Without a native material *value is not written, so it keeps
// what the caller put there, unlike the float getters, which answer zero.
void PhysicMaterial_INTERNAL_get_frictionDirection2(MonoObject* self, Vector3f* value)
{
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        *value = material->GetFrictionDirection2();
}

void PhysicMaterial_INTERNAL_set_frictionDirection2(MonoObject* self, const Vector3f* value)
{
    // Copies nothing itself: the caller's vector is dereferenced for the length of the call, and
    // just when a material was found.
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        material->SetFrictionDirection2(*value);
}

float PhysicMaterial_get_dynamicFriction2(MonoObject* self)
{
    PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self);
    return material != nullptr ? material->GetDynamicFriction2() : 0.0f;
}

void PhysicMaterial_set_dynamicFriction2(MonoObject* self, float value)
{
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        material->SetDynamicFriction2(value);
}

float PhysicMaterial_get_staticFriction2(MonoObject* self)
{
    PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self);
    return material != nullptr ? material->GetStaticFriction2() : 0.0f;
}

void PhysicMaterial_set_staticFriction2(MonoObject* self, float value)
{
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        material->SetStaticFriction2(value);
}

// The combine mode crosses as an int in both directions, and 0 stands in when there is no native
// object, the same answer as a material whose mode is 0.
int PhysicMaterial_get_frictionCombine(MonoObject* self)
{
    PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self);
    return material != nullptr ? material->GetFrictionCombine() : 0;
}

void PhysicMaterial_set_frictionCombine(MonoObject* self, int value)
{
    // The int is handed on as it came, with no range check or conversion at this level.
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        material->SetFrictionCombine(value);
}

int PhysicMaterial_get_bounceCombine(MonoObject* self)
{
    PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self);
    return material != nullptr ? material->GetBounceCombine() : 0;
}

void PhysicMaterial_set_bounceCombine(MonoObject* self, int value)
{
    if (PhysicMaterial* material = RequireNativeObject<PhysicMaterial>(self))
        material->SetBounceCombine(value);
}

namespace
{
// Each string is the managed method's full name in Mono's Namespace.Class::Method form and must
// match the script declaration letter for letter. The string says nothing about parameters, so a
// changed C++ signature needs the managed declaration changed with it.
const InternalCallEntry kPhysicMaterialCallEntries[] = {
    {"VezerEngine.PhysicMaterial::Internal_CreateDynamicsMaterial", VEZER_ICALL(PhysicMaterial_Internal_CreateDynamicsMaterial)},
    {"VezerEngine.PhysicMaterial::get_dynamicFriction", VEZER_ICALL(PhysicMaterial_get_dynamicFriction)},
    {"VezerEngine.PhysicMaterial::set_dynamicFriction", VEZER_ICALL(PhysicMaterial_set_dynamicFriction)},
    {"VezerEngine.PhysicMaterial::get_staticFriction", VEZER_ICALL(PhysicMaterial_get_staticFriction)},
    {"VezerEngine.PhysicMaterial::set_staticFriction", VEZER_ICALL(PhysicMaterial_set_staticFriction)},
    {"VezerEngine.PhysicMaterial::get_bounciness", VEZER_ICALL(PhysicMaterial_get_bounciness)},
    {"VezerEngine.PhysicMaterial::set_bounciness", VEZER_ICALL(PhysicMaterial_set_bounciness)},
    {"VezerEngine.PhysicMaterial::INTERNAL_get_frictionDirection2", VEZER_ICALL(PhysicMaterial_INTERNAL_get_frictionDirection2)},
    {"VezerEngine.PhysicMaterial::INTERNAL_set_frictionDirection2", VEZER_ICALL(PhysicMaterial_INTERNAL_set_frictionDirection2)},
    {"VezerEngine.PhysicMaterial::get_dynamicFriction2", VEZER_ICALL(PhysicMaterial_get_dynamicFriction2)},
    {"VezerEngine.PhysicMaterial::set_dynamicFriction2", VEZER_ICALL(PhysicMaterial_set_dynamicFriction2)},
    {"VezerEngine.PhysicMaterial::get_staticFriction2", VEZER_ICALL(PhysicMaterial_get_staticFriction2)},
    {"VezerEngine.PhysicMaterial::set_staticFriction2", VEZER_ICALL(PhysicMaterial_set_staticFriction2)},
    {"VezerEngine.PhysicMaterial::get_frictionCombine", VEZER_ICALL(PhysicMaterial_get_frictionCombine)},
    {"VezerEngine.PhysicMaterial::set_frictionCombine", VEZER_ICALL(PhysicMaterial_set_frictionCombine)},
    {"VezerEngine.PhysicMaterial::get_bounceCombine", VEZER_ICALL(PhysicMaterial_get_bounceCombine)},
    {"VezerEngine.PhysicMaterial::set_bounceCombine", VEZER_ICALL(PhysicMaterial_set_bounceCombine)},
};
} // namespace

// A const at namespace scope is private to its source file unless an extern declaration comes
// first, so other code can reach this table just through such a declaration.
const InternalCallTable kPhysicMaterialInternalCalls = kPhysicMaterialCallEntries;
