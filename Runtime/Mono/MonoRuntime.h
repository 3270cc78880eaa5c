#pragma once

#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

// Start-up and shut-down of the embedded managed runtime, once per process, on the main thread.
// Start-up runs after the process entry registered the managed modules (RegisterManagedModules)
// and before the global managers load; shut-down runs at quit after the engine managers are gone.

// runtimePaths: the assembly folders, the first one also the runtime's assembly folder (it holds
// the class libraries and their native helper); configPath: the runtime's configuration folder.
// argc and argv are accepted and not used. Prints "Mono path[i] = '<path>'" for each folder and
// "Mono config path = '<path>'", starts the root domain "Vezer Root Domain", makes the calling
// thread the runtime's main thread, attaches the liveness scan (before any assembly loads) and
// marks the scripting host (MonoScriptingHost) running; the program installs the host
// (SetScriptingHost). False when the root domain cannot start (also when the first folder holds no
// class library, or the runtime already ran: it starts once per process). The bindings' internal calls are the caller's next
// step (RegisterStrippedInternalCalls, Runtime/ExportGenerated/InternalCalls.h), before any
// assembly loads.
bool InitializeScriptingRuntime(const std::vector<std::string>& runtimePaths, const std::string& configPath, int argc, const char* argv[]);

// The callback runs once, on the main thread, within InitializeScriptingRuntime: as soon as the root
// domain's start has loaded the class library's core assembly and its native image (the start's
// last load of a shared library, and after the start's writes to the environment), or at the end
// of a start that loaded none. Set before InitializeScriptingRuntime; null: none.
void SetScriptingRuntimeCoreLoadedCallback(void (*callback)());

// Removes the log pre-processing hook, shuts the runtime and its root domain down and forgets the
// runtime paths. Runs once; the runtime cannot start again in this process.
void ShutdownScriptingRuntime();

// Called at the start of every assembly load: installs IsPlatformAssembly as the runtime's
// platform-image test, turns security checks and the verifier off and reports socket security as
// off. Acceptable only because assemblies are read from the player's own managed folder, never from
// downloaded data.
void ConfigureScriptingSecurity();

// Whether the image at the path (as the runtime passes it) lies directly in one of the runtime
// paths: backslashes read as "/", the parent folder (the text before the last "/", empty without
// one) compared exactly with each path. Prints "Platform assembly: <path> (this message is
// harmless)" or "Non platform assembly: ..." for every image asked about.
bool IsPlatformAssembly(const char* path);

// The runtime paths joined with ":" (no separator before the first or after the last).
std::string JoinScriptingRuntimePaths(const std::vector<std::string>& runtimePaths);

// The root domain; null before start-up and after shut-down.
MonoDomain* GetScriptingRootDomain();

// Collects every generation, then waits until the finaliser thread has run the finalisers of what
// the collection found unreachable, so that engine records a managed object frees in its finaliser
// (a script's Coroutine) are gone when it returns. For the ends of in-process runs (fuzz inputs,
// test cases); never on a frame path. Nothing before start-up.
void CollectManagedGarbageAndWaitForFinalizers();
