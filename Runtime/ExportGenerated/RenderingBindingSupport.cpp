/*
 * Turns a list of instance IDs into a managed array of one script class, keeping each object at
 * the index of its ID.
 */
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"

#include "Runtime/Mono/MonoIncludes.h"

MonoArray* InstanceIDsToManagedArray(const int* instanceIDs, int count, int classID)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->ClassIDToScriptClass(classID) : nullptr;
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(klass, count);
    for (int i = 0; i < count; ++i)
    {
        Object* object = DereferencePPtr(instanceIDs[i]);
        // The class is tested before wrapping, so a dead or wrong-class object leaves null without
        // moving later elements.
        MonoObject* wrapper = object != nullptr && object->IsDerivedFrom(classID) ? ObjectToManagedWrapper(object) : nullptr;
        mono_array_setref(array, i, wrapper);
    }
    return array;
}
