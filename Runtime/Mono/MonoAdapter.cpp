#include "Runtime/Mono/MonoAdapter.h"

#include <string>

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/NeverDestroyed.h"

#include <mono/utils/mono-dl-fallback.h>

// Exported by the runtime library but missing from its public headers.
extern "C"
{
void mono_set_defaults(int verbose_level, uint32_t opts);
uint32_t mono_parse_default_optimizations(const char* p);
typedef int32_t (*MonoCoreClrPlatformCB)(const char* image_name);
void mono_security_set_core_clr_platform_callback(MonoCoreClrPlatformCB callback);
char* mono_signature_full_name(MonoMethodSignature* signature);
}

namespace
{
// The library name that "__Internal" is mapped to; no file of that name exists, so the runtime's
// own loading fails and the fallback loader below serves it.
const char kNativeSymbolsLibrary[] = "VezerNativeSymbols";

bool gAheadOfTimeOnly = false;
std::atomic<bool> gSocketSecurityEnabled{true};
bool (*gPlatformAssemblyCallback)(const char*) = nullptr;

struct NativeSymbolTable
{
    Mutex mutex;
    std::map<std::string, const void*> symbols;
    bool installed = false;
};

// Built on first use and never destroyed: the runtime may resolve symbols until the process ends.
NativeSymbolTable& Symbols()
{
    static NeverDestroyed<NativeSymbolTable> table;
    return *table;
}

void* LoadNativeSymbolsLibrary(const char* name, int flags, char** error, void* userData)
{
    // The runtime also tries the name inside assembly folders and with "lib" and ".so" around it;
    // only the bare name is ours.
    return std::strcmp(name, kNativeSymbolsLibrary) == 0 ? &Symbols() : nullptr;
}

void* FindNativeSymbol(void* handle, const char* name, char** error, void* userData)
{
    if (const void* address = MonoFindNativeSymbol(name))
        return const_cast<void*>(address);
    return dlsym(RTLD_DEFAULT, name);
}

int32_t PlatformAssemblyTrampoline(const char* imagePath)
{
    return gPlatformAssemblyCallback != nullptr && gPlatformAssemblyCallback(imagePath) ? 1 : 0;
}
}

// The policy the native images are compiled under (Tools/cmake/Managed.cmake).
void MonoSelectThreadSuspendPolicy() { setenv("MONO_THREADS_SUSPEND", VEZER_MONO_THREADS_SUSPEND, 1); }

void MonoLeaveCrashesToTheEngine()
{
    // Without these the runtime's handler runs a debugger on the process (seconds) and writes its
    // dump files into the working folder. The runtime reads both when the root domain starts.
    setenv("MONO_CRASH_NOFILE", "1", 1);
    const char* debug = getenv("MONO_DEBUG");
    std::string options = debug != nullptr ? debug : "";
    if (options.find("no-gdb-backtrace") == std::string::npos)
    {
        options += options.empty() ? "" : ",";
        options += "no-gdb-backtrace";
        setenv("MONO_DEBUG", options.c_str(), 1);
    }
    // A fault or an abort outside managed code goes on to the handler the runtime replaced (the
    // engine's crash reporter, which leaves the report and ends the process); managed null checks
    // stay the runtime's.
    mono_set_signal_chaining(1);
    mono_set_crash_chaining(1);
}

void MonoEnableDebugSymbols() { mono_debug_init(MONO_DEBUG_FORMAT_MONO); }

void MonoMapNativeLibraries(const std::string& managedFolder)
{
    const std::string helper = managedFolder + "/libSystem.Native.so";
    mono_dllmap_insert(nullptr, "System.Native", nullptr, helper.c_str(), nullptr);
    mono_dllmap_insert(nullptr, "System.Net.Security.Native", nullptr, helper.c_str(), nullptr);
    mono_dllmap_insert(nullptr, "libc", nullptr, "libc.so.6", nullptr);
    // The class libraries' TLS provider.
    const std::string tls = managedFolder + "/libmono-btls-shared.so";
    mono_dllmap_insert(nullptr, "libmono-btls-shared", nullptr, tls.c_str(), nullptr);
}

void MonoSetRuntimeDefaults(int verbosity, const char* optimizationText)
{
    mono_set_defaults(verbosity, mono_parse_default_optimizations(optimizationText));
}

const char* MonoInstalledRuntimeVersion(const char*) { return "v4.0.30319"; }

namespace
{
// The runtime calls this on the throwing thread after the UnhandledException event; returning
// lets the runtime end the process. Only native frames are left below it, so ending the thread
// here unwinds no managed code.
void EndOnlyTheThrowingThread(MonoObject*, void*)
{
    MonoThread* main = mono_thread_get_main();
    if (main != nullptr && mono_thread_current() != main)
        mono_thread_exit();
}
} // namespace

void MonoSetUnhandledExceptionPolicy(int policy)
{
    mono_install_unhandled_exception_hook(policy == 0 ? &EndOnlyTheThrowingThread : nullptr, nullptr);
}
void MonoSetSecurityMode(int) {}
void MonoSetVerifierMode(int) {}

void MonoSetPlatformAssemblyCallback(bool (*callback)(const char* imagePath))
{
    gPlatformAssemblyCallback = callback;
    mono_security_set_core_clr_platform_callback(callback != nullptr ? &PlatformAssemblyTrampoline : nullptr);
}

void MonoSetSocketSecurityEnabled(bool enabled) { gSocketSecurityEnabled.store(enabled); }
bool MonoGetSocketSecurityEnabled() { return gSocketSecurityEnabled.load(); }

void MonoSetThreadsShuttingDown() {}
void MonoCleanupThreadPool() {}
void MonoSuspendAllOtherThreads() {}

void MonoSetAheadOfTimeOnly(bool enabled) { gAheadOfTimeOnly = enabled; }
bool MonoIsAheadOfTimeOnly() { return gAheadOfTimeOnly; }
void MonoRegisterAheadOfTimeModule(const char*) {}

void MonoRegisterNativeSymbol(const char* name, const void* address)
{
    NativeSymbolTable& table = Symbols();
    Mutex::AutoLock lock(table.mutex);
    table.symbols[name] = address;
}

void MonoInstallNativeSymbols()
{
    NativeSymbolTable& table = Symbols();
    Mutex::AutoLock lock(table.mutex);
    if (table.installed)
        return;
    table.installed = true;
    mono_dllmap_insert(nullptr, "__Internal", nullptr, kNativeSymbolsLibrary, nullptr);
    mono_dl_fallback_register(&LoadNativeSymbolsLibrary, &FindNativeSymbol, nullptr, nullptr);
}

const void* MonoFindNativeSymbol(const char* name)
{
    NativeSymbolTable& table = Symbols();
    Mutex::AutoLock lock(table.mutex);
    auto it = table.symbols.find(name);
    return it != table.symbols.end() ? it->second : nullptr;
}

bool MonoIsCurrentThreadAttached() { return mono_domain_get() != nullptr; }

std::string MonoMethodSignatureText(MonoMethod* method)
{
    char* text = mono_signature_full_name(mono_method_signature(method));
    std::string signature = text != nullptr ? text : "";
    mono_free(text);
    return signature;
}
