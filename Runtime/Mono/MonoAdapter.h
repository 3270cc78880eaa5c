#pragma once

#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

// The one adapter between the scripting host and this machine's runtime (Mono 6.8, sgen collector,
// just-in-time compiled). The set-up and registration steps call these functions in their fixed
// order; where the runtime lacks a call the step keeps its place and does nothing here:
// - security mode, verifier mode, unhandled-exception policy: not in this runtime's interface;
// - the threads' shut-down notice, thread-pool clean-up and suspension of the other threads:
//   done inside the runtime's own clean-up (mono_jit_cleanup) instead;
// - ahead-of-time-only mode and ahead-of-time module tables: the runtime compiles just in time and
//   the class libraries are not compiled for full ahead-of-time use, so nothing is registered.
// Main thread unless stated.

// Chooses preemptive thread suspension; must run before the root domain starts. The default hybrid
// mode aborts the process when the host thread asks for a collection.
void MonoSelectThreadSuspendPolicy();

// A fault the runtime cannot handle goes on to the engine's crash reporter, quickly: no debugger
// run and no dump files of the runtime's own. Before the root domain starts.
void MonoLeaveCrashesToTheEngine();

// Loads the managed debugging symbols next to each assembly, so that stack traces of logged
// exceptions carry source files and lines. Before the root domain starts.
void MonoEnableDebugSymbols();

// The native libraries the class libraries name: their helper ("System.Native",
// "System.Net.Security.Native") maps to the copy in the managed folder, "libc" to this system's C
// library. The runtime's system-wide map is not read: its configuration folder is the managed one.
void MonoMapNativeLibraries(const std::string& managedFolder);

// Sets verbosity and the default optimisation flags (parsed from the text; null for none).
void MonoSetRuntimeDefaults(int verbosity, const char* optimizationText);

// The runtime version this machine can start: every requested version maps to the installed 4.5
// profile ("v4.0.30319"), the only one it has.
const char* MonoInstalledRuntimeVersion(const char* requestedVersion);

// The unhandled-exception policy. 0 (legacy): an exception that no code caught on a thread other
// than the main thread ends that thread alone, after the domain's UnhandledException event has
// seen it (the engine logs it there); the runtime's own policy would end the process from that
// thread, running the process's exit handlers under the feet of the main thread. The runtime's
// legacy setting is not used: it also skips the event, so the exception would go unseen. Any
// other value: the runtime's own policy. The main thread's unhandled exceptions end the process
// under both (the engine's handler traps them first).
void MonoSetUnhandledExceptionPolicy(int policy);
void MonoSetSecurityMode(int mode);
void MonoSetVerifierMode(int mode);
// Installs the platform-image test the runtime asks about every image it opens from then on; the
// answer matters only to the runtime's strict security, which this engine never turns on.
void MonoSetPlatformAssemblyCallback(bool (*callback)(const char* imagePath));

// What the corlib member "System.Environment::get_SocketSecurityEnabled" reports.
void MonoSetSocketSecurityEnabled(bool enabled);
bool MonoGetSocketSecurityEnabled();

void MonoSetThreadsShuttingDown();
void MonoCleanupThreadPool();
void MonoSuspendAllOtherThreads();

void MonoSetAheadOfTimeOnly(bool enabled);
bool MonoIsAheadOfTimeOnly();
// A compiled module table of the named assembly; none exists for a just-in-time runtime.
void MonoRegisterAheadOfTimeModule(const char* assemblyName);

// Registers a native function under a name for platform-invoke declarations whose library is
// "__Internal". Any thread, before or after the runtime starts.
void MonoRegisterNativeSymbol(const char* name, const void* address);
// Routes "__Internal" through the registered names; names not registered resolve among the
// program's exported symbols, as the runtime does by default. Once, after the suspend policy is
// chosen and before the root domain starts.
void MonoInstallNativeSymbols();
// The registered address, or null.
const void* MonoFindNativeSymbol(const char* name);

// Whether the calling thread is attached to the runtime (it has a current domain).
bool MonoIsCurrentThreadAttached();

// The method's signature as the runtime prints it: the return type, then the parameters' types in
// parentheses ("void(int,string)").
std::string MonoMethodSignatureText(MonoMethod* method);
