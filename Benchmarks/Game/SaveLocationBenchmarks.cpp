// SaveLocation.Save of 5,000 pairs (the time and device stamped, the file's bytes built with their
// escapes, a temporary file written, flushed and renamed over the save file) against
// File.WriteAllText of the same text. One managed call per iteration; the save reports its time
// over the plain write's as "ratio".
#include <benchmark/benchmark.h>

#include <string>

#include "../Runtime/Mono/AnchorRatio.h"
#include "Common/EngineTestBoot.h"
#include "Common/TemporaryFolder.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// Compares a managed save of 5,000 pairs with a plain write of the text, both called through Mono.
// Each benchmark first goes through Prepared, which brings up the shared fixture and has managed
// code set up its store in a temporary folder. One checked call precedes the timed ones. The plain
// write records its time in this shared object and the save reports against it, so the plain write
// has to run first.
AnchorRatio gPlainWrite;

// One instance lives until the process exits, so both benchmarks work in the same temporary
// folder. A null tests image marks a failed start.
struct Fixture
{
    MonoImage* tests = nullptr;
    TemporaryFolder folder{"vezer-save-bench"};
};

Fixture& GetFixture()
{
    static Fixture made;
    // Runs once, after made is constructed, and can use made without a capture because it is
    // static. Any early return leaves made.tests null, which is what Prepared checks; the start is
    // not tried again.
    static const bool started = [] {
        StartObjectModelForTests(&InstallScriptingHost);
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        const char* argv[] = {""};
        // Whichever benchmark comes first in the process creates the root domain. Later ones reuse
        // it and must not initialize it or register the internal calls a second time.
        if (GetScriptingRootDomain() == nullptr)
        {
            // The same assembly folders as the JSON benchmarks, whichever starts the runtime.
            if (!InitializeScriptingRuntime({managed, VEZER_GAME_BENCHMARKS_DIR}, managed, 1, argv))
                return false;
            RegisterStrippedInternalCalls();
        }
        MonoDomain* domain = GetScriptingRootDomain();
        for (const char* name : {"VezerEngine.dll", "Assembly-CSharp.dll"})
            if (mono_domain_assembly_open(domain, (managed + "/" + name).c_str()) == nullptr)
                return false;
        MonoAssembly* tests = mono_domain_assembly_open(domain, (std::string(VEZER_BUILD_DIR) + "/TestData/Managed/VezerGameTests.dll").c_str());
        if (tests == nullptr)
            return false;
        made.tests = mono_assembly_get_image(tests);
        return true;
    }();
    (void)started;
    return made;
}

// The description must carry the namespace, as in "VezerGameTests.SaveBenchmarks:Save()". An
// unknown name gives nullptr, which Call turns into false.
MonoMethod* Method(const char* description)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, GetFixture().tests);
    mono_method_desc_free(desc);
    return method;
}

// Runs the managed method; false when it is missing or threw.
bool Call(MonoMethod* method, void** args = nullptr, MonoObject** result = nullptr)
{
    if (method == nullptr)
        return false;
    MonoObject* exception = nullptr;
    MonoObject* returned = mono_runtime_invoke(method, nullptr, args, &exception);
    // When the method is missing, the function has already returned and *result keeps the caller's
    // value; otherwise it is written even if the method threw, so callers check the return value
    // first.
    if (result != nullptr)
        *result = returned;
    return exception == nullptr;
}

// Runs at the start of each benchmark function, outside the timed part. On false the state has
// already been marked as skipped with a message, so the caller only has to return.
bool Prepared(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (fixture.tests == nullptr || fixture.folder.Path().empty())
    {
        state.SkipWithError("the runtime or the game's assemblies did not load");
        return false;
    }
    // A managed string is a reference type, so the object pointer itself goes into the array, not
    // the address of a variable holding it.
    void* args[] = {NewManagedString(fixture.folder.Path().c_str())};
    MonoObject* result = nullptr;
    if (!Call(Method("VezerGameTests.SaveBenchmarks:Prepare(string)"), args, &result))
    {
        state.SkipWithError("the benchmark's store could not be made");
        return false;
    }
    // The managed Prepare reports failure in two ways: an exception, caught by Call above, or a
    // returned text. An empty text means success, and any other becomes the skip message.
    const std::string error = ManagedStringToStdString(reinterpret_cast<MonoString*>(result));
    if (!error.empty())
    {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void BM_WriteAllTextOf5000Pairs(benchmark::State& state)
{
    if (!Prepared(state))
        return;
    MonoMethod* write = Method("VezerGameTests.SaveBenchmarks:WriteAllText()");
    // This call proves the method works and lets Mono compile it, so the compile time stays out of
    // the figure that becomes the anchor.
    if (!Call(write))
    {
        state.SkipWithError("WriteAllText failed");
        return;
    }
    gPlainWrite.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(Call(write)); }));
    state.SetItemsProcessed(state.iterations() * 5000);
}
// Registered ahead of the save benchmark because the library runs benchmarks in registration order
// by default, which puts the anchor in place before it is needed.
BENCHMARK(BM_WriteAllTextOf5000Pairs)->Unit(benchmark::kMillisecond);

void BM_SaveLocationSaveOf5000Pairs(benchmark::State& state)
{
    if (!Prepared(state))
        return;
    MonoMethod* save = Method("VezerGameTests.SaveBenchmarks:Save()");
    if (!Call(save))
    {
        state.SkipWithError("Save failed");
        return;
    }
    // The save is timed in the same way as the plain write, one managed call per iteration, so the
    // two times can be divided directly: 6 ms against an anchor of 2 ms would be a ratio of 3.
    gPlainWrite.Report(state, AnchorRatio::TimePerIteration(state, [&] { benchmark::DoNotOptimize(Call(save)); }));
    // Items are pairs, not saves: 10 iterations count as 50,000.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_SaveLocationSaveOf5000Pairs)->Unit(benchmark::kMillisecond);
} // namespace
