#include "Runtime/Scripting/ScriptingCoreHooks.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
uint32_t PinWrapper(ScriptingObjectPtr wrapper) { return NewPinnedGCHandle(ManagedObjectOf(wrapper)); }
void ReleaseHandle(uint32_t handle) { FreeGCHandle(handle); }
void WriteCachedPointer(ScriptingObjectPtr wrapper, Object* object) { SetManagedWrapperCachedPointer(ManagedObjectOf(wrapper), object); }

// 0 is the handle value for none, so nothing needs freeing later.
uint32_t NoHandle(ScriptingObjectPtr) { return 0; }
void NoRelease(uint32_t) {}
void NoCachedPointer(ScriptingObjectPtr, Object*) {}
}

void InstallScriptingCoreHooks()
{
    ScriptingObjectHooks hooks = {};
    hooks.newPinnedGCHandle = &PinWrapper;
    hooks.freeGCHandle = &ReleaseHandle;
    hooks.setManagedWrapperCachedPointer = &WriteCachedPointer;
    SetScriptingObjectHooks(&hooks);
}

void RemoveScriptingCoreHooks()
{
    ScriptingObjectHooks hooks = {};
    hooks.newPinnedGCHandle = &NoHandle;
    hooks.freeGCHandle = &NoRelease;
    hooks.setManagedWrapperCachedPointer = &NoCachedPointer;
    SetScriptingObjectHooks(&hooks);
}
