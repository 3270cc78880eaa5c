// The game's JSON parser on a document of 1 MB against the packaged JSON library's JObject.Parse,
// which loads from the benchmarks' own assembly folder. One iteration is one managed parse.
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
// Times managed JSON parsers through the embedded Mono runtime. The first benchmark to run starts
// the runtime if no other has, opens the assemblies and caches the benchmark image for the
// process. RunParse then has managed code prepare the document, makes one checked parse outside
// the timing, and repeats that parse in the measured loop. Both benchmarks share this path and
// differ only in the managed method they name.
constexpr int kDocumentBytes = 1 << 20;

MonoImage* BenchmarksImage()
{
    // The static initializer runs once, so a failed load leaves a cached nullptr that later calls
    // return without trying again.
    static MonoImage* image = [] () -> MonoImage* {
        StartObjectModelForTests(&InstallScriptingHost);
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        const std::string benchmarks = VEZER_GAME_BENCHMARKS_DIR;
        const char* argv[] = {""};
        // Another benchmark in the same process may have started the runtime already;
        // initialization and internal call registration then are skipped, and only the assemblies
        // are opened.
        if (GetScriptingRootDomain() == nullptr)
        {
            if (!InitializeScriptingRuntime({managed, benchmarks}, managed, 1, argv))
                return nullptr;
            RegisterStrippedInternalCalls();
        }
        MonoDomain* domain = GetScriptingRootDomain();
        for (const char* name : {"/VezerEngine.dll", "/Assembly-CSharp.dll"})
            if (mono_domain_assembly_open(domain, (managed + name).c_str()) == nullptr)
                return nullptr;
        MonoAssembly* assembly = mono_domain_assembly_open(domain, (benchmarks + "/VezerGameBenchmarks.dll").c_str());
        return assembly != nullptr ? mono_assembly_get_image(assembly) : nullptr;
    }();
    return image;
}

MonoMethod* Method(const char* description)
{
    // The true argument makes the description include the namespace. The search gives nullptr when
    // nothing matches, and the method found belongs to the image, so it outlives the freed
    // description.
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, BenchmarksImage());
    mono_method_desc_free(desc);
    return method;
}

void RunParse(benchmark::State& state, const char* description)
{
    if (BenchmarksImage() == nullptr)
    {
        state.SkipWithError("the runtime or the benchmark assemblies did not load (Tools/setup.sh installs the JSON library)");
        return;
    }
    int bytes = kDocumentBytes;
    // Mono takes a value type argument by address, hence the pointer to a local int.
    void* args[] = {&bytes};
    MonoObject* exception = nullptr;
    MonoObject* length = mono_runtime_invoke(Method("VezerGameBenchmarks.JsonDocuments:Prepare(int)"), nullptr, args, &exception);
    MonoMethod* parse = Method(description);
    MonoObject* members = parse != nullptr ? mono_runtime_invoke(parse, nullptr, nullptr, &exception) : nullptr;
    // This untimed call also gets the method compiled before measuring. The order of the tests
    // matters: the result is unboxed only once it is known to exist, and it must be 2.
    if (exception != nullptr || members == nullptr || *static_cast<int*>(mono_object_unbox(members)) != 2)
    {
        state.SkipWithError("the document did not parse");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(mono_runtime_invoke(parse, nullptr, nullptr, &exception));
    // Throughput uses the length Prepare returned, not the size requested: 10 iterations over a
    // returned length of 1,048,576 count as 10,485,760 bytes.
    state.SetBytesProcessed(state.iterations() * int64_t(*static_cast<int*>(mono_object_unbox(length))));
}

void BM_JsonMapParse1MB(benchmark::State& state) { RunParse(state, "VezerGameBenchmarks.JsonDocuments:ParseGame()"); }
BENCHMARK(BM_JsonMapParse1MB)->Unit(benchmark::kMillisecond);

void BM_JObjectParse1MB(benchmark::State& state) { RunParse(state, "VezerGameBenchmarks.JsonDocuments:ParseLibrary()"); }
BENCHMARK(BM_JObjectParse1MB)->Unit(benchmark::kMillisecond);
} // namespace
