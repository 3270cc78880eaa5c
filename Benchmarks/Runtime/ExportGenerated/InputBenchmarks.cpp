// Input.GetKey and Input.GetAxis from C# against their bare internal calls made from C++ with the
// same arguments. One iteration is 10,000 reads.
#include <benchmark/benchmark.h>

#include <string>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ExportGenerated/InputBindings.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptingHost.h"

namespace
{
constexpr int kReads = 10000;
constexpr int kSpaceKey = 32;

// The runtime with both assemblies, and an input manager with the default axes in its slot.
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
        MonoAssembly* tests = mono_domain_assembly_open(domain, (managed + "/VezerTests.dll").c_str());
        if (GetInputManagerPtr() == nullptr)
            SetManagerInSlot(kInputManagerSlot, ProduceObject<InputManager>(kMemDefault, kCreateObjectDefault));
        GetInputManager().SetKeyState(kSpaceKey, true);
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

void RunManagedLoop(benchmark::State& state, const char* description)
{
    if (TestsImage() == nullptr)
    {
        state.SkipWithError("the runtime or the test assemblies did not load");
        return;
    }
    MonoMethod* loop = Method(description);
    int count = kReads;
    void* args[] = {&count};
    MonoObject* exception = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, args, &exception));
    state.SetItemsProcessed(state.iterations() * kReads);
}

void BM_InputGetKeyFromCSharp(benchmark::State& state) { RunManagedLoop(state, "VezerTests.InputCalls:ReadKey(int)"); }
BENCHMARK(BM_InputGetKeyFromCSharp);

void BM_InputGetKeyInternalCall(benchmark::State& state)
{
    if (TestsImage() == nullptr)
    {
        state.SkipWithError("the runtime or the test assemblies did not load");
        return;
    }
    for (auto _ : state)
    {
        int held = 0;
        for (int i = 0; i < kReads; ++i)
            held += Input_GetKeyInt(kSpaceKey);
        benchmark::DoNotOptimize(held);
    }
    state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_InputGetKeyInternalCall);

void BM_InputGetAxisFromCSharp(benchmark::State& state) { RunManagedLoop(state, "VezerTests.InputCalls:ReadAxis(int)"); }
BENCHMARK(BM_InputGetAxisFromCSharp);

void BM_InputGetAxisInternalCall(benchmark::State& state)
{
    if (TestsImage() == nullptr)
    {
        state.SkipWithError("the runtime or the test assemblies did not load");
        return;
    }
    MonoString* name = mono_string_new(GetScriptingRootDomain(), "Horizontal");
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kReads; ++i)
            sum += Input_GetAxis(name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_InputGetAxisInternalCall);
}
