/*
 * Makes and links the managed wrappers that stand for engine objects, and for plain native records
 * that keep their own collection handle. Requests by object or instance ID end in
 * ObjectToManagedWrapper, which answers the cached wrapper or makes one and hands it to
 * LinkManagedWrapper, where the object-creation lock settles which wrapper stays. The handle
 * helpers at the end treat 0 and null as nothing, so callers can pass them on unchecked.
 */
#include "Runtime/Scripting/ManagedWrappers.h"

#include <atomic>

#include "Runtime/BaseClasses/BehaviourPassChanges.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

MonoObject* ObjectToManagedWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    // This first look takes no lock; LinkManagedWrapper looks again under it before storing
    // anything.
    if (ScriptingObjectPtr existing = object->GetCachedScriptingObject())
        return ManagedObjectOf(existing);
    const int classID = object->GetHeaderClassID();
    if (classID == kClassMonoBehaviour)
        return nullptr;
    MonoObject* wrapper = NewManagedWrapperForClassID(classID);
    if (wrapper == nullptr)
        return nullptr;
    return LinkManagedWrapper(wrapper, object);
}

MonoObject* ObjectToManagedWrapperExport(Object* object) { return ObjectToManagedWrapper(object); }

MonoObject* LinkManagedWrapper(MonoObject* wrapper, Object* object)
{
    if (wrapper == nullptr || object == nullptr)
        return nullptr;
    // Two threads can both have made a wrapper for this object. The second one in finds the
    // first's wrapper here and answers that, leaving its own unlinked.
    LockObjectCreation();
    MonoObject* linked = ManagedObjectOf(object->GetCachedScriptingObject());
    if (linked == nullptr)
    {
        // Both fields are filled before the object is given the wrapper, so a wrapper is never
        // cached on the object half set up.
        SetManagedWrapperCachedPointer(wrapper, object);
        SetManagedWrapperInstanceID(wrapper, object->GetInstanceID());
        SetCachedScriptingObject(object, ScriptingObjectOf(wrapper));
        linked = wrapper;
    }
    UnlockObjectCreation();
    return linked;
}

MonoObject* InstanceIDToManagedWrapper(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    return ObjectToManagedWrapper(DereferencePPtr(instanceID));
}

MonoObject* SerializedReferenceToManagedWrapper(int instanceID, bool threadedRead)
{
    if (!threadedRead)
        return InstanceIDToManagedWrapper(instanceID);
    if (instanceID == 0)
        return nullptr;
    // The lock spans the lookup and the wrapping, so the object found is still the one being
    // wrapped. LinkManagedWrapper takes the same lock again on this thread, so it has to allow
    // nesting.
    LockObjectCreation();
    Object* object = FindObjectByInstanceIDNoLock(instanceID);
    if (object != nullptr)
    {
        MonoObject* wrapper = ObjectToManagedWrapper(object);
        UnlockObjectCreation();
        return wrapper;
    }
    // Released before the load, which therefore runs without the lock. A load that gives null
    // still ends in null, as ObjectToManagedWrapper accepts it.
    UnlockObjectCreation();
    return ObjectToManagedWrapper(GetPersistentObjectStore().LoadObject(instanceID));
}

void SetManagedWrapperInstanceID(MonoObject* wrapper, int instanceID)
{
    if (wrapper != nullptr)
        ManagedField<int32_t>(wrapper, GetManagedLayout().wrapperInstanceIDOffset) = instanceID;
}

void SetManagedWrapperCachedPointer(MonoObject* wrapper, Object* object)
{
    if (wrapper == nullptr)
        return;
    ManagedField<Object*>(wrapper, GetManagedLayout().wrapperCachedPointerOffset) = object;
    // Counted after the write, and also when the pointer is set to null, since both change which
    // wrappers stand for live objects.
    CountWrapperLinkChange();
}

uint32_t ManagedWrapperLinkChanges() { return GetWrapperLinkChangesAddress()->load(std::memory_order_relaxed); }

MonoObject* TrackedReferenceWrapper(TrackedReferenceBase* record, MonoClass* klass)
{
    return record != nullptr ? TrackedReferenceWrapper(record->m_GCHandle, record, klass) : nullptr;
}

MonoObject* TrackedReferenceWrapper(uint32_t& handle, void* record, MonoClass* klass)
{
    if (record == nullptr)
        return nullptr;
    if (handle != 0)
    {
        if (MonoObject* target = GCHandleTarget(handle))
            return target;
        // The handle no longer leads to an object, so it is given back before a new one overwrites
        // it. Zeroing it also keeps the record valid if the allocation below fails.
        FreeGCHandle(handle);
        handle = 0;
    }
    MonoObject* wrapper = NewManagedObject(klass);
    if (wrapper == nullptr)
        return nullptr;
    handle = NewPinnedGCHandle(wrapper);
    // The first field of the object lies straight after its header, hence the header size as the
    // offset.
    ManagedField<void*>(wrapper, GetManagedLayout().objectHeaderSize) = record;
    return wrapper;
}

void ReleaseTrackedReference(uint32_t& handle)
{
    if (handle == 0)
        return;
    // The address is cleared while the handle still leads to the wrapper; scripts may hold the
    // wrapper longer than the record lives.
    if (MonoObject* wrapper = GCHandleTarget(handle))
        ManagedField<void*>(wrapper, GetManagedLayout().objectHeaderSize) = nullptr;
    FreeGCHandle(handle);
    handle = 0;
}

MonoObject* NewManagedObject(MonoClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    return mono_object_new(mono_domain_get(), klass);
}

MonoClass* ManagedObjectClass(MonoObject* object) { return object != nullptr ? mono_object_get_class(object) : nullptr; }

uint32_t NewPinnedGCHandle(MonoObject* object) { return object != nullptr ? mono_gchandle_new(object, 1) : 0; }

void FreeGCHandle(uint32_t handle)
{
    if (handle != 0)
        mono_gchandle_free(handle);
}

MonoObject* GCHandleTarget(uint32_t handle) { return handle != 0 ? mono_gchandle_get_target(handle) : nullptr; }
