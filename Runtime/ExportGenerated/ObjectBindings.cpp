#include "Runtime/ExportGenerated/ObjectBindings.h"

#include <string>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/KeptObjects.h"
#include "Runtime/Misc/ObjectClone.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

bool Object_CompareBaseObjectsInternal(MonoObject* lhs, MonoObject* rhs) { return CompareBaseObjects(lhs, rhs); }
int32_t Object_GetLinkChanges() { return int32_t(ManagedWrapperLinkChanges()); }

MonoString* Object_Internal_GetName(MonoObject* self, MonoString* kept)
{
    Object* object = RequireNativeObject<Object>(self);
    return object != nullptr ? ManagedStringKeptOrNew(kept, object->GetName()) : nullptr;
}

void Object_Internal_SetName(MonoObject* self, MonoString* name)
{
    if (Object* object = RequireNativeObject<Object>(self))
        object->SetName(ManagedStringToStdString(name).c_str());
}

int Object_get_hideFlags(MonoObject* self)
{
    Object* object = RequireNativeObject<Object>(self);
    return object != nullptr ? object->GetHideFlags() : 0;
}

void Object_set_hideFlags(MonoObject* self, int flags)
{
    if (Object* object = RequireNativeObject<Object>(self))
        object->SetHideFlags(flags);
}

MonoObject* Object_Internal_CloneSingle(MonoObject* data)
{
    Object* original = RequireNativeObject<Object>(data);
    return original != nullptr ? ObjectToManagedWrapper(CloneObject(*original)) : nullptr;
}

MonoObject* Object_INTERNAL_CALL_Internal_InstantiateSingle(MonoObject* data, const Vector3f* position, const Quaternionf* rotation)
{
    Object* original = RequireNativeObject<Object>(data);
    return original != nullptr ? ObjectToManagedWrapper(CloneObjectAt(*original, *position, *rotation)) : nullptr;
}

void Object_Destroy(MonoObject* object, float delay) { ScriptDestroyObject(object, delay); }
void Object_DestroyObject(MonoObject* object, float delay) { ScriptDestroyObject(object, delay); }
// The allow-assets argument has no effect in the player.
void Object_DestroyImmediate(MonoObject* object, ManagedBoolean) { ScriptDestroyObjectImmediate(ManagedWrapperToTyped<Object>(object)); }

void Object_DontDestroyOnLoad(MonoObject* target)
{
    if (Object* object = ManagedWrapperToTyped<Object>(target))
        DontDestroyOnLoad(object);
}

MonoArray* Object_FindObjectsOfType(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindSceneObjects); }
MonoArray* Object_FindSceneObjectsOfType(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindSceneObjects); }
MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindAssetsAndSceneObjects); }

MonoString* Object_ToString(MonoObject* self)
{
    Object* object = ManagedWrapperToTyped<Object>(self);
    if (object == nullptr)
        return NewManagedString("null");
    // A script object is named by its script's class (none without a script), an engine object by
    // its engine class in the engine's namespace.
    MonoBehaviour* behaviour = DynamicObjectCast<MonoBehaviour>(object);
    const std::string typeName = behaviour != nullptr ? behaviour->GetScriptClassName() : "VezerEngine." + ObjectClassName(object);
    return NewManagedStringFromStdString(std::string(object->GetName()) + " (" + typeName + ")");
}

namespace
{
const InternalCallEntry kObjectCallEntries[] = {
    // VezerEngine.Object
    {"VezerEngine.Object::CompareBaseObjectsInternal", VEZER_ICALL(Object_CompareBaseObjectsInternal)},
    {"VezerEngine.Object::GetLinkChanges", VEZER_ICALL(Object_GetLinkChanges)},
    {"VezerEngine.Object::Internal_GetName", VEZER_ICALL(Object_Internal_GetName)},
    {"VezerEngine.Object::Internal_SetName", VEZER_ICALL(Object_Internal_SetName)},
    {"VezerEngine.Object::get_hideFlags", VEZER_ICALL(Object_get_hideFlags)},
    {"VezerEngine.Object::set_hideFlags", VEZER_ICALL(Object_set_hideFlags)},
    {"VezerEngine.Object::Internal_CloneSingle", VEZER_ICALL(Object_Internal_CloneSingle)},
    {"VezerEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle", VEZER_ICALL(Object_INTERNAL_CALL_Internal_InstantiateSingle)},
    {"VezerEngine.Object::Destroy", VEZER_ICALL(Object_Destroy)},
    {"VezerEngine.Object::DestroyObject", VEZER_ICALL(Object_DestroyObject)},
    {"VezerEngine.Object::DestroyImmediate", VEZER_ICALL(Object_DestroyImmediate)},
    {"VezerEngine.Object::DontDestroyOnLoad", VEZER_ICALL(Object_DontDestroyOnLoad)},
    {"VezerEngine.Object::FindObjectsOfType", VEZER_ICALL(Object_FindObjectsOfType)},
    {"VezerEngine.Object::FindSceneObjectsOfType", VEZER_ICALL(Object_FindSceneObjectsOfType)},
    {"VezerEngine.Object::FindObjectsOfTypeIncludingAssets", VEZER_ICALL(Object_FindObjectsOfTypeIncludingAssets)},
    {"VezerEngine.Object::ToString", VEZER_ICALL(Object_ToString)},
};
} // namespace

const InternalCallTable kObjectInternalCalls = kObjectCallEntries;
