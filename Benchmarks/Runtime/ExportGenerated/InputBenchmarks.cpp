// Input.GetKey and Input.GetAxis from C# against their bare internal calls made from C++ with the
// same arguments. One iteration is 10,000 reads.
#include <benchmark/benchmark.h>

#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ExportGenerated/InputBindings.h"
#include "Runtime/Input/InputManager.h"
#include "ScriptBenchmarkSupport.h"

namespace
{
constexpr int kReads = 10000;
constexpr int kSpaceKey = 32;

// The runtime with both assemblies, and an input manager with the default axes in its slot.
MonoImage* TestsImage()
{
    // The static is filled on the first call only, so a failed load is remembered as null and each
    // later benchmark skips too, without another attempt.
    static MonoImage* image = [] () -> MonoImage* {
        MonoImage* tests = BenchmarkTestsImage();
        if (tests == nullptr)
            return nullptr;
        // An input manager already in the slot is kept. This has to come before GetInputManager()
        // below, which needs the slot filled.
        if (GetInputManagerPtr() == nullptr)
            SetManagerInSlot(kInputManagerSlot, ProduceObject<InputManager>(kMemDefault, kCreateObjectDefault));
        // The key the C++ loop reads is held down from here on, since nothing in these benchmarks
        // releases it.
        GetInputManager().SetKeyState(kSpaceKey, true);
        return tests;
    }();
    return image;
}

MonoMethod* Method(const char* description) { return BenchmarkMethod(description); }

void RunManagedLoop(benchmark::State& state, const char* description)
{
    if (TestsImage() == nullptr)
    {
        state.SkipWithError("the runtime or the test assemblies did not load");
        return;
    }
    MonoMethod* loop = Method(description);
    int count = kReads;
    // Mono takes a value-type argument as a pointer to the value, so count has to stay alive for
    // as long as the loop invokes the method.
    void* args[] = {&count};
    MonoObject* exception = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, args, &exception));
    // One invoke makes kReads reads, so items per second means reads per second: an iteration of
    // 50 us reports 200 million.
    state.SetItemsProcessed(state.iterations() * kReads);
}

void BM_InputGetKeyFromCSharp(benchmark::State& state) { RunManagedLoop(state, "VezerTests.InputCalls:ReadKey(int)"); }
BENCHMARK(BM_InputGetKeyFromCSharp);

void BM_InputGetKeyInternalCall(benchmark::State& state)
{
    // Needed even though the loop stays in C++: this call also puts the input manager in its slot.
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
    // The managed string is made once ahead of the timed loop, so its allocation is not counted in
    // the reads.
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
