// Vector3 arithmetic from C# over 10,000 elements against the same loop on a bare three-float
// struct with the arithmetic inline ("ratio": the time over the bare struct's), and against the
// runtime's floor for the same step: its struct copies written out by hand. One iteration is one
// managed loop over all elements.
#include <benchmark/benchmark.h>

#include <string>

#include "AnchorRatio.h"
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

AnchorRatio gPlainStep;

enum class Anchor
{
    kNone,
    kRecord,  // the loop is the anchor
    kReport,  // its time over the anchor's as "ratio"
};

void RunLoop(benchmark::State& state, const char* description, Anchor anchor = Anchor::kNone)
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
    const double seconds = AnchorRatio::TimePerIteration(state, [&] {
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, nullptr, &exception));
    });
    if (anchor == Anchor::kRecord)
        gPlainStep.RecordAnchor(state, seconds);
    else if (anchor == Anchor::kReport)
        gPlainStep.Report(state, seconds);
    state.SetItemsProcessed(state.iterations() * kElements);
}

// The anchor first: the others report their time over its.
void BM_PlainFloat3Step(benchmark::State& state) { RunLoop(state, "VezerTests.Vector3Loops:PlainStep()", Anchor::kRecord); }
BENCHMARK(BM_PlainFloat3Step);

void BM_Vector3Step(benchmark::State& state) { RunLoop(state, "VezerTests.Vector3Loops:VectorStep()", Anchor::kReport); }
BENCHMARK(BM_Vector3Step);

// The floor of BM_Vector3Step: its struct copies written out in the loop (see OperandCopiesStep).
void BM_Vector3StepOperandCopiesWrittenOut(benchmark::State& state)
{
    RunLoop(state, "VezerTests.Vector3Loops:OperandCopiesStep()", Anchor::kReport);
}
BENCHMARK(BM_Vector3StepOperandCopiesWrittenOut);

void BM_Vector3NormalizeAndClamp(benchmark::State& state) { RunLoop(state, "VezerTests.Vector3Loops:VectorNormalizeStep()"); }
BENCHMARK(BM_Vector3NormalizeAndClamp);
}
