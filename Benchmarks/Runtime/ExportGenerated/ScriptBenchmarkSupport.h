#pragma once

// The managed runtime of the binding benchmarks: the object model, the runtime with the engine's
// internal calls, VezerEngine.dll from the build's Data/Managed and VezerTests.dll from its
// TestData/Managed, made once.

#include <string>

#include "Common/EngineTestBoot.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"

// The test assembly's image; null when the runtime or an assembly did not load.
inline MonoImage* BenchmarkTestsImage()
{
    static MonoImage* image = []() -> MonoImage* {
        StartObjectModelForTests(&InstallScriptingHost);
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        const char* argv[] = {""};
        if (GetScriptingRootDomain() == nullptr)
        {
            if (!InitializeScriptingRuntime({managed}, managed, 1, argv))
                return nullptr;
            RegisterStrippedInternalCalls();
        }
        MonoDomain* domain = GetScriptingRootDomain();
        if (mono_domain_assembly_open(domain, (managed + "/VezerEngine.dll").c_str()) == nullptr)
            return nullptr;
        MonoAssembly* tests = mono_domain_assembly_open(domain, (std::string(VEZER_BUILD_DIR) + "/TestData/Managed/VezerTests.dll").c_str());
        return tests != nullptr ? mono_assembly_get_image(tests) : nullptr;
    }();
    return image;
}

// A method of the test assembly by its description ("VezerTests.Class:Method(int)").
inline MonoMethod* BenchmarkMethod(const char* description)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, BenchmarkTestsImage());
    mono_method_desc_free(desc);
    return method;
}
