#pragma once

// The managed runtime of the benchmarks that call scripts: the object model and the runtime with
// the engine's internal calls from the build's Data/Managed, started once a process, and
// assemblies of the build opened by their path under the build folder, or the script host as the
// player starts it.

#include <string>

#include "Common/EngineTestBoot.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Utilities/PathNameUtility.h"

// False when the runtime could not start.
inline bool StartBenchmarkScriptRuntime()
{
    static const bool started = [] {
        StartObjectModelForTests(&InstallScriptingHost);
        if (GetScriptingRootDomain() != nullptr)
            return true;
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        const char* argv[] = {""};
        if (!InitializeScriptingRuntime({managed}, managed, 1, argv))
            return false;
        RegisterStrippedInternalCalls();
        return true;
    }();
    return started;
}

// The image of an assembly under the build folder ("TestData/Managed/VezerTests.dll"); null when
// the runtime is not started or the assembly did not load.
inline MonoImage* OpenBenchmarkAssembly(const char* pathInBuild)
{
    MonoDomain* domain = GetScriptingRootDomain();
    MonoAssembly* assembly = domain != nullptr ? mono_domain_assembly_open(domain, (std::string(VEZER_BUILD_DIR) + "/" + pathInBuild).c_str()) : nullptr;
    return assembly != nullptr ? mono_assembly_get_image(assembly) : nullptr;
}

// A method of the image by its description ("VezerTests.Class:Method(int)").
inline MonoMethod* FindBenchmarkMethod(MonoImage* image, const char* description)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = image != nullptr ? mono_method_desc_search_in_image(desc, image) : nullptr;
    mono_method_desc_free(desc);
    return method;
}

// The script host as the player starts it: a MonoManager that loads VezerEngine.dll (image 0) and
// VezerTests.dll (image 2), made the current scripting manager with its class table, so bindings
// recognise the engine's managed classes. The paths are relative to the data folder, here the test
// data folder. Made once a process; null when the runtime or an assembly did not load.
inline MonoManager* StartBenchmarkScriptHost()
{
    static MonoManager* const host = []() -> MonoManager* {
        if (!StartBenchmarkScriptRuntime())
            return nullptr;
        auto* manager = static_cast<MonoManager*>(CreateObjectOfClass(kClassMonoManager, 0, kMemManager, kCreateObjectDefault));
        manager->SetAssemblyNames({"VezerEngine.dll", "", "VezerTests.dll"});
        const std::string directory = GetCurrentDirectory();
        SetCurrentDirectory(std::string(VEZER_BUILD_DIR) + "/TestData");
        manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetCurrentDirectory(directory);
        if (manager->GetScriptImage(0) == nullptr || manager->GetScriptImage(2) == nullptr)
            return nullptr;
        SetCurrentScriptingManager(manager);
        manager->RebuildClassIDTable();
        InstallScriptingHost();
        return manager;
    }();
    return host;
}
