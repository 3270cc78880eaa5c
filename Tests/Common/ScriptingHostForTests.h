#pragma once

// The script host for test and benchmark programs, installed as the player's wiring installs it:
// its classes registered (RegisterScriptingClasses), the process's MonoScriptingHost set and its
// side of animation (MonoAnimationScriptCalls). Before the object model starts, so that class 114
// is the host's; idempotent.

#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoAnimationScriptCalls.h"
#include "Runtime/Mono/MonoScriptingHost.h"

inline void InstallScriptingHost()
{
    RegisterScriptingClasses();
    SetScriptingHost(&GetMonoScriptingHost());
    SetAnimationScriptCalls(&GetMonoAnimationScriptCalls());
}

// Uninstalls the host once the runtime is down (while it runs, engine objects' wrappers hold the
// host's handles, so it stays).
inline void RemoveScriptingHost()
{
    if (GetScriptingRootDomain() == nullptr && GetInstalledScriptingHost() == &GetMonoScriptingHost())
        SetScriptingHost(nullptr);
    if (&GetAnimationScriptCalls() == &GetMonoAnimationScriptCalls())
        SetAnimationScriptCalls(nullptr);
}
