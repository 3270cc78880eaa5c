#pragma once

// What the object model asks of the scripting host (ScriptingObjectHooks, Runtime/BaseClasses/
// BaseObject.h): pinned collection handles for linked wrappers and the wrapper's cached native
// pointer. Installed by the runtime start-up once the root domain exists; removal puts back
// functions that touch no runtime, so engine objects destroyed after shut-down stay harmless.
// Other members of the hooks (the script execution order) are left to their owners.
void InstallScriptingCoreHooks();
void RemoveScriptingCoreHooks();
