// Vector3 arithmetic from C# over 10,000 elements against the same loop on a bare three-float
// struct with the arithmetic inline. One iteration is one managed loop over all elements.
#include <benchmark/benchmark.h>

#include <string>

#include "Common/EngineTestBoot.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"

namespace
{
constexpr int kElements = 10000;

MonoImage* TestsImage()
{
    static MonoImage* image = [] () -> MonoImage* {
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

MonoMethod* Method(const char* description)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, TestsImage());
    mono_method_desc_free(desc);
    return method;
}

void RunLoop(benchmark::State& state, const char* description)
{
    if (TestsImage() == nullptr)
    {
        state.SkipWithError("the runtime or the test assemblies did not load");
        return;
    }
    int count = kElements;
    void* args[] = {&count};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(Method("VezerTests.Vector3Loops:Prepare(int)"), nullptr, args, &exception);
    MonoMethod* loop = Method(description);
    for (auto _ : state)
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, nullptr, &exception));
    state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_Vector3Step(benchmark::State& state) { RunLoop(state, "VezerTests.Vector3Loops:VectorStep()"); }
BENCHMARK(BM_Vector3Step);

void BM_PlainFloat3Step(benchmark::State& state) { RunLoop(state, "VezerTests.Vector3Loops:PlainStep()"); }
BENCHMARK(BM_PlainFloat3Step);

void BM_Vector3NormalizeAndClamp(benchmark::State& state) { RunLoop(state, "VezerTests.Vector3Loops:VectorNormalizeStep()"); }
BENCHMARK(BM_Vector3NormalizeAndClamp);
}
