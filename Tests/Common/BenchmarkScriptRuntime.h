#pragma once

// The managed runtime of the benchmarks that call scripts: the object model and the runtime with
// the engine's internal calls from the build's Data/Managed, started once a process, and
// assemblies of the build opened by their path under the build folder.

#include <string>

#include "Common/EngineTestBoot.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptingHost.h"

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
