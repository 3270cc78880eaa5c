// One player frame with 5,000 script behaviours whose class has an Update method (a counter
// increment): the whole player loop, and its Update pass alone. Each behaviour sits on a game object
// of its own, made through the checked add of a script component, as a loaded level would have it.
// The anchor is the same 5,000 Update calls straight through the runtime's unmanaged thunk of the
// method; the Update pass reports its time over the anchor's as "ratio".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AnchorRatio.h"
#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
constexpr int kBehaviourCount = 5000;

// The behaviours' managed instances, in the order they were made.
std::vector<MonoObject*> gInstances;
MonoMethod* gUpdateMethod = nullptr;
AnchorRatio gThunkCalls;

double gNow = 0.0;
double FrameClock() { return gNow; }

template<class T>
void MakeManager(int slot)
{
    Object* manager = CreateObjectOfClass(T::kClassID, 0, kMemManager, kCreateObjectDefault);
    manager->Reset();
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
    SetManagerInSlot(slot, manager);
}

// The engine, the runtime and the script host once; then the behaviours of the benchmark.
bool EnsureScene()
{
    static const bool ready = [] {
        // Every benchmark of this program starts the object model the same way, with the script host.
        StartObjectModelForTests(&InstallScriptingHost);
        const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
        const char* argv[] = {""};
        if (GetScriptingRootDomain() == nullptr)
        {
            if (!InitializeScriptingRuntime({managed}, managed, 1, argv))
                return false;
            RegisterStrippedInternalCalls();
        }

        auto* manager = static_cast<MonoManager*>(CreateObjectOfClass(kClassMonoManager, 0, kMemManager, kCreateObjectDefault));
        manager->SetAssemblyNames({"VezerEngine.dll", "", "VezerTests.dll"});
        SetCurrentDirectory(std::string(VEZER_BUILD_DIR) + "/TestData");
        manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        MonoClass* klass = manager->GetClassInAssembly("BenchmarkUpdater", "VezerTests", "VezerTests.dll");
        if (klass == nullptr)
            return false;
        MonoScript* script = CreateMonoScriptForClass(klass);

        MakeManager<TimeManager>(kTimeManagerSlot);
        MakeManager<DelayedCallManager>(kDelayedCallManagerSlot);
        SetRealTimeSource(&FrameClock);
        for (int i = 0; i < kBehaviourCount; ++i)
        {
            GameObject& gameObject = CreateGameObjectWithComponents("Scripted", "Transform", nullptr);
            std::string error;
            auto* behaviour = static_cast<MonoBehaviour*>(AddComponentToGameObject(gameObject, kClassMonoBehaviour, script, &error));
            if (behaviour == nullptr)
            {
                std::fprintf(stderr, "%s\n", error.c_str());
                return false;
            }
            gInstances.push_back(behaviour->GetInstance());
            if (ScriptingMethod* update = behaviour->GetMethod(kUpdateMessage))
                gUpdateMethod = update->monoMethod;
        }
        // The first frame runs every behaviour's first start.
        gNow += 1.0 / 30.0;
        PlayerLoop(true, false, nullptr);
        return true;
    }();
    return ready;
}

void BM_PlayerFrameWith5000ScriptUpdates(benchmark::State& state)
{
    if (!EnsureScene())
    {
        state.SkipWithError("the script host or its behaviours could not be set up");
        return;
    }
    for (auto _ : state)
    {
        gNow += 1.0 / 30.0;
        PlayerLoop(true, false, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_PlayerFrameWith5000ScriptUpdates)->Unit(benchmark::kMicrosecond);

void BM_UpdateThunksOf5000ScriptBehaviours(benchmark::State& state)
{
    if (!EnsureScene() || gUpdateMethod == nullptr)
    {
        state.SkipWithError("the script host or its behaviours could not be set up");
        return;
    }
    using UpdateThunk = void (*)(MonoObject*, MonoException**);
    auto thunk = reinterpret_cast<UpdateThunk>(mono_method_get_unmanaged_thunk(gUpdateMethod));
    gThunkCalls.RecordAnchor(state, AnchorRatio::TimePerIteration(state, [&] {
        for (MonoObject* instance : gInstances)
        {
            MonoException* exception = nullptr;
            thunk(instance, &exception);
            benchmark::DoNotOptimize(exception);
        }
    }));
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_UpdateThunksOf5000ScriptBehaviours)->Unit(benchmark::kMicrosecond);

void BM_UpdatePassWith5000ScriptBehaviours(benchmark::State& state)
{
    if (!EnsureScene())
    {
        state.SkipWithError("the script host or its behaviours could not be set up");
        return;
    }
    gThunkCalls.Report(state, AnchorRatio::TimePerIteration(state, [] { GetBehaviourManager().Update(); }));
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_UpdatePassWith5000ScriptBehaviours)->Unit(benchmark::kMicrosecond);
}
