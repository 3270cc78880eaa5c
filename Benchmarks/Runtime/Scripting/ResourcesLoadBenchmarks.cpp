// Resources.Load of 1,000 small text assets from C# against the engine's resource lookup of the
// same paths from C++ (ResourceManager::FindResource). The assets are live, so both measure the
// lookup, not reading files; the C# side adds the path conversion, the type test and the wrapper.
// One iteration loads all 1,000.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Common/BenchmarkScriptRuntime.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr int kAssets = 1000;

struct Fixture
{
    MonoImage* tests = nullptr;
    ResourceManager* resources = nullptr;
    std::vector<std::string> paths;
};

// The script host as the player starts it (a MonoManager loading VezerEngine.dll and
// VezerTests.dll), and a resource table of kAssets text assets "texts/t<i>".
Fixture& GetFixture()
{
    static Fixture fixture = [] {
        Fixture made;
        MonoManager* manager = StartBenchmarkScriptHost();
        if (manager == nullptr)
            return made;
        made.tests = manager->GetScriptImage(2);

        made.resources = static_cast<ResourceManager*>(CreateObjectOfClass(kClassResourceManager, 0, kMemManager, kCreateObjectDefault));
        SetManagerInSlot(kResourceManagerSlot, made.resources);
        for (int i = 0; i < kAssets; ++i)
        {
            auto* asset = static_cast<TextAsset*>(CreateObjectOfClass(kClassTextAsset, 0, kMemBaseObject, kCreateObjectDefault));
            asset->SetName(Format("t%d", i).c_str());
            asset->SetScript("a small text");
            made.paths.push_back(Format("texts/t%d", i));
            made.resources->AddResource(made.paths.back(), asset->GetInstanceID());
        }
        return made;
    }();
    return fixture;
}

void BM_ResourcesLoadFromCSharp(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (fixture.tests == nullptr)
    {
        state.SkipWithError("the script host or the test assemblies did not load");
        return;
    }
    MonoMethodDesc* desc = mono_method_desc_new("VezerTests.ResourcesCalls:LoadTexts(int)", true);
    MonoMethod* loop = mono_method_desc_search_in_image(desc, fixture.tests);
    mono_method_desc_free(desc);
    int count = kAssets;
    void* args[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* found = mono_runtime_invoke(loop, nullptr, args, &exception);
    if (exception != nullptr || found == nullptr || *static_cast<int*>(mono_object_unbox(found)) != kAssets)
    {
        state.SkipWithError("Resources.Load did not find every asset");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, args, &exception));
    state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_ResourcesLoadFromCSharp);

void BM_ResourceManagerFindResource(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (fixture.resources == nullptr)
    {
        state.SkipWithError("the script host or the test assemblies did not load");
        return;
    }
    for (auto _ : state)
        for (const std::string& path : fixture.paths)
            benchmark::DoNotOptimize(fixture.resources->FindResource(path, kClassTextAsset));
    state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_ResourceManagerFindResource);
} // namespace
