#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.OcclusionPortal (raising lookup): whether it is open; setting it
// also opens or closes the portal in the renderer scene when it is registered there. Main thread.
ManagedBoolean OcclusionPortal_get_open(MonoObject* self);
void OcclusionPortal_set_open(MonoObject* self, ManagedBoolean open);
