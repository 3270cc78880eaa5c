// The cost of one player frame with no subsystems installed but the core managers: an empty frame,
// and one with 10,000 enabled behaviours that each receive Update, FixedUpdate and LateUpdate.
#include <benchmark/benchmark.h>

#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
constexpr int kBenchmarkBehaviourClassID = 200;

// Counts the messages it receives, so the benchmark can show that the frame really reached the
// behaviours. It holds one list node per manager, which lets it sit in the update, fixed and late
// lists at once; adding and removing must cover the same three.
class CountingBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = kBenchmarkBehaviourClassID;
    CountingBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void Update() override { ++calls; }
    void FixedUpdate() override { ++calls; }
    void LateUpdate() override { ++calls; }
    void AddToManager() override
    {
        GetBehaviourManager().AddBehaviour(m_Update, 0);
        GetFixedBehaviourManager().AddBehaviour(m_Fixed, 0);
        GetLateBehaviourManager().AddBehaviour(m_Late, 0);
    }
    void RemoveFromManager() override
    {
        m_Update.RemoveFromList();
        m_Fixed.RemoveFromList();
        m_Late.RemoveFromList();
    }
    // Shared by all instances, so one number totals the calls of the whole scene.
    static inline int64_t calls = 0;

private:
    BehaviourListNode m_Update{this};
    BehaviourListNode m_Fixed{this};
    BehaviourListNode m_Late{this};
};

// A clock that moves one fixed step per frame, so every frame runs exactly one fixed step.
double gNow = 0.0;
double SteppingClock() { return gNow; }

void EnsureEngine()
{
    // Both benchmarks call this, and the library may enter a benchmark function several times, so
    // the setup must run only once per process.
    static bool done = false;
    if (done)
        return;
    done = true;
    StartObjectModelForTests([] {
        // The class has to be registered under its ID before CreateObjectOfClass can make
        // instances from that ID.
        RegisterClassCallbacks(kBenchmarkBehaviourClassID, [] {
            RegisterObjectClass(kBenchmarkBehaviourClassID, kClassBehaviour, "CountingBehaviour", int(sizeof(CountingBehaviour)),
                                &ProduceObject<CountingBehaviour>, false);
        }, nullptr, nullptr, nullptr);
    });
    SetRealTimeSource(SteppingClock);
    SetManagerInSlot(kTimeManagerSlot, CreateObjectOfClass(kClassTimeManager, 0, kMemManager, kCreateObjectDefault));
    SetManagerInSlot(kDelayedCallManagerSlot, CreateObjectOfClass(kClassDelayedCallManager, 0, kMemManager, kCreateObjectDefault));
}

void RunFrames(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The clock moves before the loop runs, so each frame sees a new time. It carries on
        // across benchmarks and is never reset, so time doesn't run backwards.
        gNow += 0.02;
        PlayerLoop(false, true, nullptr);
    }
}

void BM_EmptyFrame(benchmark::State& state)
{
    EnsureEngine();
    RunFrames(state);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith10000Behaviours(benchmark::State& state)
{
    EnsureEngine();
    std::vector<GameObject*> holders;
    for (int i = 0; i < 100; ++i)
    {
        auto* gameObject = static_cast<GameObject*>(CreateObjectOfClass(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault));
        // The object is active before its components are attached.
        ActivateGameObject(*gameObject);
        for (int j = 0; j < 100; ++j)
            AttachComponent(*gameObject, *static_cast<Component*>(CreateObjectOfClass(kBenchmarkBehaviourClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        holders.push_back(gameObject);
    }
    // Drops counts left by earlier runs of this function, since the counter below divides by this
    // run's iterations alone.
    CountingBehaviour::calls = 0;
    RunFrames(state);
    // With one fixed step per frame this is 100 objects x 100 behaviours x 3 messages = 30,000.
    state.counters["calls/frame"] = benchmark::Counter(double(CountingBehaviour::calls) / double(state.iterations()));
    // Takes this run's behaviours out of play, so that a later run or benchmark doesn't update
    // them as well.
    for (GameObject* gameObject : holders)
        DeactivateGameObject(*gameObject, kNormalDeactivate);
}
BENCHMARK(BM_FrameWith10000Behaviours);
}
