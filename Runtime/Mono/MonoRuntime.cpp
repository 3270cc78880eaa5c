#include "Runtime/Mono/MonoRuntime.h"

#if defined(VEZER_SANITIZE)
#include <dlfcn.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "Runtime/Mono/AotProfileWriter.h"
#include "Runtime/Mono/MonoAdapter.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/LivenessScan.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/NeverDestroyed.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// Written once by start-up before anything reads it; freed by shut-down.
std::vector<std::string>* gRuntimePaths = nullptr;
MonoDomain* gRootDomain = nullptr;
bool gStarted = false;
}

// With VEZER_PERF_MAP set, every method the runtime compiles is written to /tmp/perf-<pid>.map
// ("start size name"), where the system profiler looks up the names of compiled managed code. For
// profiling only: the file grows with every method compiled.
struct _MonoProfiler
{
    FILE* map;
};

namespace
{
void WriteCompiledMethod(MonoProfiler* profiler, MonoMethod* method, MonoJitInfo* info)
{
    char* name = mono_method_full_name(method, 1);
    std::fprintf(profiler->map, "%lx %x %s\n", reinterpret_cast<unsigned long>(mono_jit_info_get_code_start(info)),
                 unsigned(mono_jit_info_get_code_size(info)), name != nullptr ? name : "?");
    std::fflush(profiler->map);
    mono_free(name);
}

void WritePerfMapWhenAsked()
{
    const char* asked = std::getenv("VEZER_PERF_MAP");
    if (asked == nullptr || *asked == '\0')
        return;
    char path[64];
    std::snprintf(path, sizeof(path), "/tmp/perf-%d.map", int(getpid()));
    // Not through a link another user left at the predictable path.
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    static MonoProfiler profiler{fd >= 0 ? fdopen(fd, "w") : nullptr};
    if (profiler.map == nullptr)
    {
        ErrorString((std::string("The perf map could not be opened: ") + path).c_str());
        return;
    }
    mono_profiler_set_jit_done_callback(mono_profiler_create(&profiler), WriteCompiledMethod);
}

// With VEZER_AOT_PROFILE naming a file, every method the run calls (compiled by the runtime or
// loaded from a native image) is recorded, and the runtime's shut-down writes them there as the
// ahead-of-time profile its image compiler reads (AotProfileWriter). The build records the start's
// profile so, and the game's image holds only the methods the start calls.
struct AotProfileRecording
{
    Mutex mutex;
    AotProfileWriter writer;
    std::string path;
    bool recording = false;
};

// Reached by the runtime's threads while the process exits.
AotProfileRecording& AotProfile()
{
    static NeverDestroyed<AotProfileRecording> recording;
    return *recording;
}

// "Namespace.Name", a nested class after its outer one: "Namespace.Outer/Inner".
std::string AotProfileTypeName(MonoClass* klass)
{
    MonoClass* outer = mono_class_get_nesting_type(klass);
    if (outer != nullptr)
        return AotProfileTypeName(outer) + "/" + mono_class_get_name(klass);
    return std::string(mono_class_get_namespace(klass)) + "." + mono_class_get_name(klass);
}

void RecordCalledMethod(MonoProfiler*, MonoMethod* method, MonoJitInfo*)
{
    // Wrappers have no token; generic instances are left to the run-time compiler.
    const uint32_t token = mono_method_get_token(method);
    if (token == 0)
        return;
    MonoClass* klass = mono_method_get_class(method);
    MonoImage* image = mono_class_get_image(klass);
    if (mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST || mono_get_method(image, token, klass) != method)
        return;
    const std::string typeName = AotProfileTypeName(klass);
    const std::string signature = MonoMethodSignatureText(method);
    const int parameters = int(mono_signature_get_param_count(mono_method_signature(method)));
    AotProfileRecording& profile = AotProfile();
    Mutex::AutoLock lock(profile.mutex);
    if (profile.recording)
        profile.writer.AddMethod(mono_image_get_name(image), mono_image_get_guid(image), typeName, mono_method_get_name(method), parameters,
                                 signature);
}

void RecordAotProfileWhenAsked()
{
    const char* path = std::getenv("VEZER_AOT_PROFILE");
    if (path == nullptr || *path == '\0')
        return;
    AotProfile().path = path;
    AotProfile().recording = true;
    static MonoProfiler recorder{nullptr};
    mono_profiler_set_jit_done_callback(mono_profiler_create(&recorder), RecordCalledMethod);
}

void WriteAotProfile()
{
    AotProfileRecording& profile = AotProfile();
    std::string bytes;
    {
        Mutex::AutoLock lock(profile.mutex);
        if (!profile.recording)
            return;
        profile.recording = false;
        bytes = profile.writer.Finish();
    }
    if (!WriteBytesToFile(bytes.data(), bytes.size(), profile.path))
        ErrorString(("The ahead-of-time profile could not be written: " + profile.path).c_str());
}
}

std::string JoinScriptingRuntimePaths(const std::vector<std::string>& runtimePaths)
{
    std::string joined;
    for (size_t i = 0; i < runtimePaths.size(); ++i)
    {
        if (i != 0)
            joined += ':';
        joined += runtimePaths[i];
    }
    return joined;
}

namespace
{
void (*gCoreLoadedCallback)() = nullptr;

// The first assembly the root domain's start loads is the class library's core; the runtime's own
// hook, installed after this one and so run before it, has loaded its native image by then.
void OnAssemblyLoaded(MonoAssembly*, void*)
{
    if (void (*callback)() = std::exchange(gCoreLoadedCallback, nullptr))
        callback();
}
} // namespace

void SetScriptingRuntimeCoreLoadedCallback(void (*callback)()) { gCoreLoadedCallback = callback; }

bool InitializeScriptingRuntime(const std::vector<std::string>& runtimePaths, const std::string& configPath, int, const char*[])
{
    for (size_t i = 0; i < runtimePaths.size(); ++i)
        ConsolePrintf("Mono path[%d] = '%s'\n", int(i), runtimePaths[i].c_str());
    ConsolePrintf("Mono config path = '%s'\n", configPath.c_str());

    if (gStarted || runtimePaths.empty())
        return false;
    gStarted = true;
    const std::string& assemblyFolder = runtimePaths.front();

    MonoSelectThreadSuspendPolicy();
    MonoLeaveCrashesToTheEngine();
    mono_set_dirs(assemblyFolder.c_str(), configPath.c_str());
    mono_set_assemblies_path(JoinScriptingRuntimePaths(runtimePaths).c_str());

    if (gRuntimePaths == nullptr)
        gRuntimePaths = VEZER_NEW(std::vector<std::string>, kMemMono)();
    *gRuntimePaths = runtimePaths;

    mono_config_parse(nullptr);
    MonoMapNativeLibraries(assemblyFolder);
    MonoInstallNativeSymbols();
    // The runtime's default optimisation set, as the native images are compiled with. Of those it
    // leaves off that keep results and exceptions as they are, SSA form makes some struct-heavy
    // script loops a few per cent faster but plain float loops and property calls slower, abcrem
    // with it likewise, and the others change nothing here; for the native images none gains.
    MonoSetRuntimeDefaults(0, nullptr);
    MonoEnableDebugSymbols();

    // The runtime ends the process when it finds no class library; that is a root domain that
    // cannot start.
    if (!IsRegularFile(assemblyFolder + "/mscorlib.dll"))
        return false;
    WritePerfMapWhenAsked();
    RecordAotProfileWhenAsked();
    if (gCoreLoadedCallback != nullptr)
        mono_install_assembly_load_hook(&OnAssemblyLoaded, nullptr);
    gRootDomain = mono_jit_init_version("Vezer Root Domain", MonoInstalledRuntimeVersion("v2.0.50727"));
    // A start that loaded no assembly still calls it, once.
    if (void (*callback)() = std::exchange(gCoreLoadedCallback, nullptr))
        callback();
    if (gRootDomain == nullptr)
        return false;
    // The class libraries' configuration system (which the network classes read) needs the
    // domain's configuration file named; none exists, so every setting has its default.
    mono_domain_set_config(gRootDomain, assemblyFolder.c_str(), "Vezer.config");

    mono_thread_set_main(mono_thread_current());
    MonoSetUnhandledExceptionPolicy(0);

    InitializeManagedLayout();
    GetMonoScriptingHost().SetRuntimeRunning(true);
    // Before any script assembly loads, so that the scan sees every script class's static storage.
    InstallLivenessScan();
    return true;
}

void ShutdownScriptingRuntime()
{
    if (gRootDomain == nullptr)
        return;
    SetLogPreprocessHook(nullptr);
    // Before the clean-up, whose methods are no part of the run.
    WriteAotProfile();
    mono_runtime_set_shutting_down();
    MonoSetThreadsShuttingDown();
    MonoCleanupThreadPool();
    MonoSuspendAllOtherThreads();
    // Engine objects that outlive the runtime must not reach it through their handles.
    GetMonoScriptingHost().SetRuntimeRunning(false);
#if defined(VEZER_SANITIZE)
    // The class libraries' TLS provider keeps contexts the runtime never finalizes, which the leak
    // checker's suppressions name by the library. The clean-up unloads the library, leaving those
    // blocks under no module name at the exit's check; a reference held here keeps it mapped.
    dlopen("libmono-btls-shared.so", RTLD_LAZY | RTLD_NOLOAD);
#endif
    mono_jit_cleanup(gRootDomain);
    gRootDomain = nullptr;

    if (gRuntimePaths != nullptr)
    {
        VEZER_DELETE(gRuntimePaths, kMemMono);
        gRuntimePaths = nullptr;
    }
}

void ConfigureScriptingSecurity()
{
    MonoSetPlatformAssemblyCallback(&IsPlatformAssembly);
    MonoSetSecurityMode(0);
    MonoSetVerifierMode(0);
    MonoSetSocketSecurityEnabled(false);
}

bool IsPlatformAssembly(const char* path)
{
    std::string normalized = path != nullptr ? path : "";
    ConvertBackslashesToSlashes(normalized);
    const std::string parent = ParentPath(normalized);

    bool platform = false;
    if (gRuntimePaths != nullptr)
    {
        for (const std::string& runtimePath : *gRuntimePaths)
        {
            if (runtimePath == parent)
            {
                platform = true;
                break;
            }
        }
    }
    if (platform)
        ConsolePrintf("Platform assembly: %s (this message is harmless)\n", path != nullptr ? path : "");
    else
        ConsolePrintf("Non platform assembly: %s (this message is harmless)\n", path != nullptr ? path : "");
    return platform;
}

MonoDomain* GetScriptingRootDomain() { return gRootDomain; }

void CollectManagedGarbageAndWaitForFinalizers()
{
    if (gRootDomain == nullptr)
        return;
    static MonoMethod* wait = [] {
        MonoClass* gc = mono_class_from_name(mono_get_corlib(), "System", "GC");
        return gc != nullptr ? mono_class_get_method_from_name(gc, "WaitForPendingFinalizers", 0) : nullptr;
    }();
    mono_gc_collect(mono_gc_max_generation());
    if (wait != nullptr)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(wait, nullptr, nullptr, &exception);
    }
}
