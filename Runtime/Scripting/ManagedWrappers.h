#pragma once

#include <cstdint>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// Managed wrappers of engine objects. A wrapper is a managed object of VezerEngine.Object or a
// subclass holding the engine object's instance ID and, while the object lives, its address; an
// engine object has at most one, linked (with a pinned collection handle) for the object's life.
// Destroying the object clears the wrapper's cached pointer, after which scripts see it as null.
// Main thread unless stated.

// The wrapper, made and linked on the first request; null for null, for an object whose class has
// no managed class, and for a script behaviour (class 114) without a managed instance: only the
// behaviour makes its instance.
MonoObject* ObjectToManagedWrapper(Object* object);
MonoObject* ObjectToManagedWrapperExport(Object* object);
// Links the new wrapper unless the object got one meanwhile, which is then kept (the new one is left
// to the collector). Answers the linked wrapper. Any attached thread; under the object-creation lock.
MonoObject* LinkManagedWrapper(MonoObject* wrapper, Object* object);
// Loads the object when needed; null for 0 or a missing object.
MonoObject* InstanceIDToManagedWrapper(int instanceID);
// For reading serialized references; with threadedRead on the loading thread (attached), where a
// missing object is read without being registered.
MonoObject* SerializedReferenceToManagedWrapper(int instanceID, bool threadedRead);

// The wrapper's two fields, at the offsets the runtime gave (ManagedLayout). These reads sit on
// every internal call's path, so they are inline; 0 and null for a null wrapper.
inline int ManagedWrapperInstanceID(MonoObject* wrapper)
{
    return wrapper != nullptr ? ManagedField<int32_t>(wrapper, GetManagedLayout().wrapperInstanceIDOffset) : 0;
}
inline Object* ManagedWrapperCachedPointer(MonoObject* wrapper)
{
    return wrapper != nullptr ? ManagedField<Object*>(wrapper, GetManagedLayout().wrapperCachedPointerOffset) : nullptr;
}
void SetManagedWrapperInstanceID(MonoObject* wrapper, int instanceID);
void SetManagedWrapperCachedPointer(MonoObject* wrapper, Object* object);
// Counts every change of a wrapper's cached pointer (an object linked to its wrapper, destroyed or
// released): which wrappers stand for live objects changes only with this count, so a script may
// keep what it learnt from such tests while the count stays. Wraps around. Any thread.
uint32_t ManagedWrapperLinkChanges();

// The engine object: the cached pointer, else the object of the instance ID (loaded on demand);
// null for null and for a destroyed object.
inline Object* ManagedWrapperToObject(MonoObject* wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    if (Object* cached = ManagedField<Object*>(wrapper, GetManagedLayout().wrapperCachedPointerOffset))
        return cached;
    return DereferencePPtr(ManagedField<int32_t>(wrapper, GetManagedLayout().wrapperInstanceIDOffset));
}
// The one typed lookup of the bindings: the engine object of class T (T::kClassID or a class derived
// from it) the wrapper stands for; null for null, an unbound or destroyed wrapper, and an object of
// another class. The class test runs on the cached-pointer path too, so a wrapper of the wrong class
// (a script passing a Transform where a GameObject is declared) gives null, never a bad cast.
template<class T>
T* ManagedWrapperToTyped(MonoObject* wrapper)
{
    return DynamicObjectCast<T>(ManagedWrapperToObject(wrapper));
}

// The same, for a binding's required argument or receiver: null raises NullReferenceException with
// an empty message, and the binding then returns at once.
template<class T>
T* RequireNativeObject(MonoObject* wrapper)
{
    T* object = ManagedWrapperToTyped<T>(wrapper);
    if (object == nullptr)
        RaiseEmptyNullReferenceException();
    return object;
}

// Equality as scripts see it: a null or destroyed side equals only another such side; two live
// sides are equal when their instance IDs are.
inline bool CompareBaseObjects(MonoObject* lhs, MonoObject* rhs)
{
    const bool lhsNull = ManagedWrapperToObject(lhs) == nullptr;
    const bool rhsNull = ManagedWrapperToObject(rhs) == nullptr;
    if (lhsNull || rhsNull)
        return lhsNull == rhsNull;
    return ManagedWrapperInstanceID(lhs) == ManagedWrapperInstanceID(rhs);
}

// A native record that is not an engine object but has a managed wrapper (an animation state): its
// first field is the collection handle of that wrapper, 0 for none. The wrapper's class keeps the
// record's address in its first field, declared directly on a class derived from System.Object.
struct TrackedReferenceBase
{
    uint32_t m_GCHandle = 0;
};
// The record's wrapper, made (no constructor run) and pinned on first use; null for null.
MonoObject* TrackedReferenceWrapper(TrackedReferenceBase* record, MonoClass* klass);
// The same for a record that keeps its wrapper's handle in a field of its own.
MonoObject* TrackedReferenceWrapper(uint32_t& handle, void* record, MonoClass* klass);
// A record going away: its wrapper's record address cleared (scripts then see null) and the handle
// freed and zeroed.
void ReleaseTrackedReference(uint32_t& handle);

// A new object of the class in the current domain, no constructor run; null for null.
MonoObject* NewManagedObject(MonoClass* klass);
MonoClass* ManagedObjectClass(MonoObject* object);

// Collection handles; 0 is none. Any attached thread.
uint32_t NewPinnedGCHandle(MonoObject* object);
void FreeGCHandle(uint32_t handle);
MonoObject* GCHandleTarget(uint32_t handle);
