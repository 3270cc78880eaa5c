// The rendering API's hot paths from C#: a widget panel's mesh rebuild (vertices, uv, colors32 and
// triangles of a 2,000-vertex mesh) against a C# loop copying the same arrays, and Material.SetColor
// against its bare internal call made from C++ with the same arguments.
#include <benchmark/benchmark.h>

#include "Runtime/ExportGenerated/MaterialBindings.h"
#include "Runtime/Math/Color.h"
#include "ScriptBenchmarkSupport.h"

namespace
{
constexpr int kPanelVertices = 2000;
constexpr int kSetColors = 10000;

// Runs a static method of the test assembly and folds a thrown exception into a null result. A
// method that itself returns null looks the same to the caller. The description is looked up on
// each call, so the timed loops fetch their MonoMethod once beforehand instead.
MonoObject* Invoke(const char* description, void** args)
{
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(BenchmarkMethod(description), nullptr, args, &exception);
    return exception == nullptr ? result : nullptr;
}

// False means the benchmark is already marked as skipped, and the caller has only to return.
bool PreparePanel(benchmark::State& state)
{
    if (BenchmarkTestsImage() == nullptr)
    {
        state.SkipWithError("the runtime or the test assemblies did not load");
        return false;
    }
    int vertices = kPanelVertices;
    void* args[] = {&vertices};
    Invoke("VezerTests.MeshApiCalls:PreparePanel(int)", args);
    return true;
}

void BM_PanelRebuildThroughMesh(benchmark::State& state)
{
    if (!PreparePanel(state))
        return;
    MonoObject* mesh = Invoke("VezerTests.MeshApiCalls:NewMesh()", nullptr);
    MonoMethod* rebuild = BenchmarkMethod("VezerTests.MeshApiCalls:RebuildPanel(VezerEngine.Mesh,int)");
    int times = 1;
    // Mono takes a reference-type argument as the object pointer itself and a value type by
    // address, hence mesh without an ampersand and times with one.
    void* args[] = {mesh, &times};
    MonoObject* exception = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(mono_runtime_invoke(rebuild, nullptr, args, &exception));
    // Counts vertices, not rebuilds. It matches the work only while times is 1: passing 2 would
    // need a factor of 2 here as well.
    state.SetItemsProcessed(state.iterations() * kPanelVertices);
}
BENCHMARK(BM_PanelRebuildThroughMesh);

void BM_PanelArraysCopiedInCSharp(benchmark::State& state)
{
    if (!PreparePanel(state))
        return;
    MonoMethod* copy = BenchmarkMethod("VezerTests.MeshApiCalls:CopyPanel(int)");
    int times = 1;
    void* args[] = {&times};
    MonoObject* exception = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(mono_runtime_invoke(copy, nullptr, args, &exception));
    state.SetItemsProcessed(state.iterations() * kPanelVertices);
}
BENCHMARK(BM_PanelArraysCopiedInCSharp);

MonoObject* BenchmarkMaterial()
{
    static MonoObject* material = [] {
        MonoObject* made = Invoke("VezerTests.MeshApiCalls:NewMaterial()", nullptr);
        // A C++ static is not a root the garbage collector knows of, so the handle keeps the
        // material alive between benchmarks. Passing true pins it, which keeps the stored pointer
        // valid. The handle is not released, so the material lasts for the whole run.
        mono_gchandle_new(made, true);
        return made;
    }();
    return material;
}

void BM_MaterialSetColorFromCSharp(benchmark::State& state)
{
    // The order matters: the material is made by a method of the test assembly, so the image has
    // to be loaded before BenchmarkMaterial() runs.
    if (BenchmarkTestsImage() == nullptr || BenchmarkMaterial() == nullptr)
    {
        state.SkipWithError("the runtime, the test assemblies or the material did not load");
        return;
    }
    MonoMethod* loop = BenchmarkMethod("VezerTests.MaterialApiCalls:SetColors(VezerEngine.Material,int)");
    int count = kSetColors;
    void* args[] = {BenchmarkMaterial(), &count};
    MonoObject* exception = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, args, &exception));
    state.SetItemsProcessed(state.iterations() * kSetColors);
}
BENCHMARK(BM_MaterialSetColorFromCSharp);

void BM_MaterialSetColorInternalCall(benchmark::State& state)
{
    if (BenchmarkTestsImage() == nullptr || BenchmarkMaterial() == nullptr)
    {
        state.SkipWithError("the runtime, the test assemblies or the material did not load");
        return;
    }
    // The name and the colour are built once outside the loop, which leaves the internal call and
    // the fetch of the stored material pointer as the timed work.
    MonoString* name = mono_string_new(GetScriptingRootDomain(), "_Color");
    const ColorRGBAf color(0.5f, 0.25f, 0.125f, 1.0f);
    for (auto _ : state)
        for (int i = 0; i < kSetColors; ++i)
            Material_INTERNAL_CALL_SetColor(BenchmarkMaterial(), name, &color);
    state.SetItemsProcessed(state.iterations() * kSetColors);
}
BENCHMARK(BM_MaterialSetColorInternalCall);
} // namespace
