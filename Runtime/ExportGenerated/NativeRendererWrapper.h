#pragma once

// The terrain's renderer wrappers (TerrainRenderer, TreeRenderer, DetailRenderer) are plain managed
// classes keeping the address of the engine renderer they own in their IntPtr field "m_Ptr", null
// once disposed. These read and write that field for engine renderer type T. Main thread.

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

// The wrapper's field, its offset found once per renderer type.
template<class T>
T*& NativeRendererField(MonoObject* wrapper)
{
    static int offset = -1;
    if (offset < 0)
    {
        MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(wrapper), "m_Ptr");
        offset = field != nullptr ? int(mono_field_get_offset(field)) : 0;
    }
    return ManagedField<T*>(wrapper, offset);
}

// The renderer, or null for a null wrapper (no exception).
template<class T>
T* NativeRendererOf(MonoObject* wrapper)
{
    return wrapper != nullptr ? NativeRendererField<T>(wrapper) : nullptr;
}

// The receiver's renderer; NullReferenceException for a null wrapper or a disposed renderer.
template<class T>
T* RequireNativeRenderer(MonoObject* self)
{
    T* renderer = NativeRendererOf<T>(self);
    if (renderer == nullptr)
        RaiseEmptyNullReferenceException();
    return renderer;
}
