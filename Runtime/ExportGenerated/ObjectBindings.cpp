#include "Runtime/ExportGenerated/ObjectBindings.h"

#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

bool Object_CompareBaseObjectsInternal(MonoObject* lhs, MonoObject* rhs) { return CompareBaseObjects(lhs, rhs); }
void Object_Destroy(MonoObject* object, float delay) { ScriptDestroyObject(object, delay); }
void Object_DestroyObject(MonoObject* object, float delay) { ScriptDestroyObject(object, delay); }
// The allow-assets argument has no effect in the player.
void Object_DestroyImmediate(MonoObject* object, ManagedBoolean) { ScriptDestroyObjectImmediate(ManagedWrapperToTyped<Object>(object)); }
MonoArray* Object_FindObjectsOfType(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindSceneObjects); }
MonoArray* Object_FindSceneObjectsOfType(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindSceneObjects); }
MonoArray* Object_FindObjectsOfTypeIncludingAssets(MonoReflectionType* type) { return FindAllObjectsOfType(type, kFindAssetsAndSceneObjects); }
