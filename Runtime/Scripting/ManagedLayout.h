#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

// Where the engine finds things inside managed objects, read from the runtime once (these offsets
// follow the host: on amd64 the object header alone is 16 bytes). Every direct read or write of a
// managed object's memory goes through these numbers.
struct ManagedLayout
{
    int objectHeaderSize = 0;      // bytes before the first field of any managed object
    int boxedValueOffset = 0;      // the value inside a boxed value type
    int stringLengthOffset = 0;    // a string's length in UTF-16 units (int32)
    int stringCharsOffset = 0;     // its first UTF-16 unit
    int arrayDataOffset = 0;       // the first element of a one-dimensional array
    int wrapperInstanceIDOffset = 0;  // VezerEngine.Object.m_InstanceID (int32)
    int wrapperCachedPointerOffset = 0;  // VezerEngine.Object.m_CachedPointer (native pointer)
    // System.Type._impl, whose one field is the runtime's type of a run-time type object; -1 when
    // the class library keeps it elsewhere.
    int systemTypeHandleOffset = -1;
};

extern ManagedLayout gManagedLayout;
inline const ManagedLayout& GetManagedLayout() { return gManagedLayout; }

// Reads the object, string, array and boxed layouts from the runtime; once the root domain exists.
// The wrapper offsets start as the first two fields after the header, until the engine assembly's
// object class gives its own.
void InitializeManagedLayout();
// Takes the wrapper offsets from the fields "m_InstanceID" and "m_CachedPointer" of the engine's object
// class; false (and an error logged) when the class lacks them.
bool SetManagedWrapperLayout(MonoClass* objectClass);

// The runtime's type of a System.Type object (what mono_reflection_type_get_type answers).
MonoType* RuntimeTypeOfSystemType(MonoReflectionType* type);

// A field of the object at a byte offset.
template<class T>
inline T& ManagedField(MonoObject* object, int offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(object) + offset);
}
