// One internal call from managed code: a bare one (two ints in, one out) against the engine's
// object comparison (VezerEngine.Object's == operator, which reaches CompareBaseObjects through the
// engine's internal-call table and reads both wrappers) and against Transform.position read and
// written (the wrapper's lookup, a vector through a pointer, the world position up a three-deep
// chain), and against Time.deltaTime read. Each iteration runs a managed loop of kCallsPerLoop
// calls, so the figure per item is the cost of one call. The comparison, the position's read and
// write, the write's own work from C++ and the clock's read report their time over the bare call's
// as "ratio".
//
// A log line, as the game's sound player logs one per effect: Debug.Log from a managed loop and
// LogString from C++, each against a plain write of the line's console bytes to the same
// descriptor ("ratio"). Standard output goes to /dev/null meanwhile, so the anchor is the write's
// own cost; the line is written (not buffered) before the next starts, in both. The player whose
// standard output is a pipe or a terminal mirrors each line into the system log: LogString with
// that mirror on, against the same write.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AnchorRatio.h"
#include "Common/EngineTestBoot.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Platform/PlatformSystemLog.h"

namespace
{
constexpr int kCallsPerLoop = 1000;

AnchorRatio gBareCall;

int BareAdd(int a, int b) { return a + b; }

struct Fixture
{
    MonoImage* tests = nullptr;
    MonoObject* first = nullptr;
    MonoObject* second = nullptr;
    MonoObject* transform = nullptr;  // the deepest of three nested transforms
};

Fixture& GetFixture()
{
    static Fixture fixture = [] {
        Fixture made;
        // Every benchmark of this program starts the object model the same way, with the script
        // host; another one may have started the runtime already.
        StartObjectModelForTests(&InstallScriptingHost);
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        const char* argv[] = {""};
        if (GetScriptingRootDomain() == nullptr)
        {
            if (!InitializeScriptingRuntime({managed}, managed, 1, argv))
                return made;
            RegisterStrippedInternalCalls();
        }
        // Registered as the engine's calls are.
        static const InternalCallEntry kBareCalls[] = {{"VezerTests.NativeCalls::Add", VEZER_ICALL(BareAdd)}};
        RegisterInternalCallTable(kBareCalls);
        MonoDomain* domain = GetScriptingRootDomain();
        MonoAssembly* engine = mono_domain_assembly_open(domain, (managed + "/VezerEngine.dll").c_str());
        MonoAssembly* tests = mono_domain_assembly_open(domain, (std::string(VEZER_BUILD_DIR) + "/TestData/Managed/VezerTests.dll").c_str());
        if (engine == nullptr || tests == nullptr)
            return made;
        MonoClass* objectClass = mono_class_from_name(mono_assembly_get_image(engine), "VezerEngine", "Object");
        SetManagedWrapperLayout(objectClass);
        made.tests = mono_assembly_get_image(tests);
        Object* a = CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault);
        Object* b = CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault);
        made.first = LinkManagedWrapper(NewManagedObject(objectClass), a);
        made.second = LinkManagedWrapper(NewManagedObject(objectClass), b);
        Transform* parent = nullptr;
        Transform* deepest = nullptr;
        for (const char* name : {"Root", "Middle", "Leaf"})
        {
            deepest = GetTransformOf(CreateGameObjectWithComponents(name, "Transform", nullptr));
            deepest->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
            if (parent != nullptr)
                deepest->SetParent(parent);
            parent = deepest;
        }
        MonoClass* transformClass = mono_class_from_name(mono_assembly_get_image(engine), "VezerEngine", "Transform");
        made.transform = LinkManagedWrapper(NewManagedObject(transformClass), deepest);
        // The clock scripts read; another benchmark of the program may have made one already.
        if (GetManagerInSlot(kTimeManagerSlot) == nullptr)
        {
            Object* time = CreateObjectOfClass(kClassTimeManager, 0, kMemManager, kCreateObjectDefault);
            time->Reset();
            time->AwakeAfterLoad(kDefaultAwakeFromLoad);
            SetManagerInSlot(kTimeManagerSlot, time);
        }
        return made;
    }();
    return fixture;
}

MonoMethod* Method(const char* description)
{
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, GetFixture().tests);
    mono_method_desc_free(desc);
    return method;
}

// False, and the benchmark skipped, when the runtime or the test assemblies did not load.
bool FixtureReady(benchmark::State& state, bool ready)
{
    if (!ready)
        state.SkipWithError("the runtime or the test assemblies did not load");
    return ready;
}

// One run of a managed loop of kCallsPerLoop steps an iteration, through the runtime: the bare
// call's loop records the anchor, every other loop reports its ratio to it.
enum class LoopRole
{
    kAnchor,
    kMeasured,
};
void TimeManagedLoop(benchmark::State& state, const char* description, void** args, LoopRole role)
{
    MonoMethod* loop = Method(description);
    const double seconds = AnchorRatio::TimePerIteration(state, [&] {
        MonoObject* exception = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, args, &exception));
    });
    if (role == LoopRole::kAnchor)
        gBareCall.RecordAnchor(state, seconds);
    else
        gBareCall.Report(state, seconds);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

// A managed loop whose one argument is its count of steps.
void TimeCountedLoop(benchmark::State& state, const char* description, LoopRole role)
{
    if (!FixtureReady(state, GetFixture().tests != nullptr))
        return;
    int count = kCallsPerLoop;
    void* args[] = {&count};
    TimeManagedLoop(state, description, args, role);
}

void BM_BareInternalCall(benchmark::State& state) { TimeCountedLoop(state, "VezerTests.Calls:AddLoop(int)", LoopRole::kAnchor); }
BENCHMARK(BM_BareInternalCall);

void BM_EngineObjectComparison(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!FixtureReady(state, fixture.tests != nullptr))
        return;
    int count = kCallsPerLoop;
    void* args[] = {fixture.first, fixture.second, &count};
    TimeManagedLoop(state, "VezerTests.Calls:CompareLoop(VezerEngine.Object,VezerEngine.Object,int)", args, LoopRole::kMeasured);
}
BENCHMARK(BM_EngineObjectComparison);

void RunTransformLoop(benchmark::State& state, const char* description)
{
    Fixture& fixture = GetFixture();
    if (!FixtureReady(state, fixture.tests != nullptr && fixture.transform != nullptr))
        return;
    int count = kCallsPerLoop;
    void* args[] = {fixture.transform, &count};
    TimeManagedLoop(state, description, args, LoopRole::kMeasured);
}

void BM_TransformPositionGet(benchmark::State& state)
{
    RunTransformLoop(state, "VezerTests.TransformApi.TransformLoops:GetPositionLoop(VezerEngine.Transform,int)");
}
BENCHMARK(BM_TransformPositionGet);

void BM_TransformPositionSet(benchmark::State& state)
{
    RunTransformLoop(state, "VezerTests.TransformApi.TransformLoops:SetPositionLoop(VezerEngine.Transform,int)");
}
BENCHMARK(BM_TransformPositionSet);

// The setter's own work without the call: the same writes to the same transform from C++ (the
// world point taken into the parent's space through the chain, and the change sent down).
void BM_TransformPositionSetFromCpp(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    Transform* transform = fixture.transform != nullptr ? static_cast<Transform*>(ManagedWrapperToObject(fixture.transform)) : nullptr;
    if (!FixtureReady(state, transform != nullptr))
        return;
    // The points are made before the timing: a vector built a field at a time on the stack and
    // read back whole, as the compiler passes one made in the loop, would stall on the store's
    // forwarding, which the managed setter's field reads do not.
    std::vector<Vector3f> points;
    for (int i = 0; i < kCallsPerLoop; ++i)
        points.push_back(Vector3f(float(i), 2.0f, 3.0f));
    gBareCall.Report(state, AnchorRatio::TimePerIteration(state, [&] {
        for (const Vector3f& point : points)
            transform->SetPosition(point);
        benchmark::ClobberMemory();
    }));
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}
BENCHMARK(BM_TransformPositionSetFromCpp);

void BM_TimeDeltaTimeRead(benchmark::State& state) { TimeCountedLoop(state, "VezerTests.TimeCalls:DeltaTimeLoop(int)", LoopRole::kMeasured); }
BENCHMARK(BM_TimeDeltaTimeRead);

AnchorRatio gPlainWrite;

constexpr int kLinesPerLoop = 100;
constexpr const char* kLogFile = "Runtime/ExportGenerated/iPhonePlayer-armv7/VezerEngineDebug";
constexpr const char* kLine = "SoundPlayer: playing Hit";

// Standard output on /dev/null while it lives.
class StandardOutputToNull
{
public:
    StandardOutputToNull()
    {
        std::fflush(stdout);
        m_Saved = dup(STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0)
        {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
    }
    ~StandardOutputToNull()
    {
        std::fflush(stdout);
        if (m_Saved >= 0)
        {
            dup2(m_Saved, STDOUT_FILENO);
            close(m_Saved);
        }
    }
    StandardOutputToNull(const StandardOutputToNull&) = delete;
    StandardOutputToNull& operator=(const StandardOutputToNull&) = delete;

private:
    int m_Saved = -1;
};

void BM_PlainWriteOfALogLine(benchmark::State& state)
{
    const std::string bytes = std::string(kLine) + " (Filename: " + kLogFile + " Line: 54)\n";
    const StandardOutputToNull output;
    gPlainWrite.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] {
        for (int i = 0; i < kLinesPerLoop; ++i)
            benchmark::DoNotOptimize(write(STDOUT_FILENO, bytes.data(), bytes.size()));
    }));
    state.SetItemsProcessed(state.iterations() * kLinesPerLoop);
}
BENCHMARK(BM_PlainWriteOfALogLine);

void BM_LogStringLine(benchmark::State& state)
{
    const StandardOutputToNull output;
    gPlainWrite.Report(state, AnchorRatio::TimePerIteration(state, [&] {
        for (int i = 0; i < kLinesPerLoop; ++i)
            LogString(kLine, 0, kLogFile, 54, kLogScriptingLog | kLogMayIgnoreLineNumber, 0);
    }));
    state.SetItemsProcessed(state.iterations() * kLinesPerLoop);
}
BENCHMARK(BM_LogStringLine);

void BM_LogStringLineMirroredToSystemLog(benchmark::State& state)
{
    const StandardOutputToNull output;
    PlatformOpenSystemLog("VezerPlayer");
    SetConsolePrintHook(&PlatformSystemLogV);
    gPlainWrite.Report(state, AnchorRatio::TimePerIteration(state, [&] {
        for (int i = 0; i < kLinesPerLoop; ++i)
            LogString(kLine, 0, kLogFile, 54, kLogScriptingLog | kLogMayIgnoreLineNumber, 0);
    }));
    SetConsolePrintHook(nullptr);
    state.SetItemsProcessed(state.iterations() * kLinesPerLoop);
}
BENCHMARK(BM_LogStringLineMirroredToSystemLog);

void BM_DebugLogLine(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    if (!FixtureReady(state, fixture.tests != nullptr))
        return;
    MonoMethod* loop = Method("VezerTests.Calls:DebugLogLoop(string,int)");
    int count = kLinesPerLoop;
    void* args[] = {mono_string_new(GetScriptingRootDomain(), kLine), &count};
    const StandardOutputToNull output;
    gPlainWrite.Report(state, AnchorRatio::TimePerIteration(state, [&] {
        MonoObject* exception = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, args, &exception));
    }));
    state.SetItemsProcessed(state.iterations() * kLinesPerLoop);
}
BENCHMARK(BM_DebugLogLine);
}
