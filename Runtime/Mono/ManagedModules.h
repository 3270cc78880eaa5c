#pragma once

// Once, first thing in the process entry, before the application object and before the runtime
// starts: turns direct method calls off (every script call goes through the runtime's invoke),
// asks for ahead-of-time-only mode, offers the managed modules and registers the native Game
// Center plug-in's entry points for platform-invoke declarations of the library "__Internal". On
// this just-in-time runtime the mode and the modules are recorded only (Runtime/Mono/MonoAdapter.h).
void RegisterManagedModules();

// The assemblies whose compiled modules the registration offers, in registration order.
extern const char* const kManagedModuleNames[9];
// The plug-in entry points registered by name, in registration order.
extern const char* const kGameCenterPluginSymbolNames[25];
