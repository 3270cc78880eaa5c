#pragma once

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"
#include "Runtime/Shaders/FastPropertyName.h"

// Array and reference helpers the rendering bindings share. Array results are made at their final
// length in the current domain and are never null while the scripting manager knows the element
// class.

// A new array of one of the well-known value classes (WellKnownScriptClasses::vector3, ...).
inline MonoArray* NewWellKnownArray(MonoClass* WellKnownScriptClasses::*element, int count)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->GetWellKnownClasses().*element : nullptr;
    return klass != nullptr ? NewManagedArray(klass, count < 0 ? 0 : count) : nullptr;
}

// The same filled with count elements of T copied from values (T has the managed element layout).
template<class T>
MonoArray* WellKnownArrayFrom(MonoClass* WellKnownScriptClasses::*element, const T* values, int count)
{
    MonoArray* array = NewWellKnownArray(element, count);
    if (array != nullptr && count > 0 && values != nullptr)
        std::memcpy(ManagedArrayElement<T>(array, 0), values, sizeof(T) * size_t(count));
    return array;
}

// The element storage of a value array, null for a null or empty one.
template<class T>
const T* ManagedArrayData(MonoArray* array)
{
    return ManagedArrayLengthOrZero(array) > 0 ? ManagedArrayElement<T>(array, 0) : nullptr;
}

// The live object of the instance ID (loaded on demand) when it is a T; null otherwise, so a stored
// reference to another class never reaches code that expects a T.
template<class T>
T* DereferenceTyped(int instanceID)
{
    return DynamicObjectCast<T>(DereferencePPtr(instanceID));
}

// The property of a name ID (Shader.PropertyToID), and of a script's name (null: no property).
inline FastPropertyName PropertyOfID(int nameID)
{
    FastPropertyName name;
    name.index = nameID;
    return name;
}
inline FastPropertyName PropertyOfManagedName(MonoString* name) { return PropertyOfID(ManagedStringToPropertyID(name)); }

// A new array of the script class of the class ID whose element i is the wrapper of the live
// object of instanceIDs[i] when it is of that class, null otherwise.
MonoArray* InstanceIDsToManagedArray(const int* instanceIDs, int count, int classID);
