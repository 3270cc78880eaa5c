#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/Misc/BehaviourPassOrder.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Mono/BehaviourRunner.h"
#include "ScriptHostTestSupport.h"

namespace
{
// One scene of behaviours, each on a game object of its own: "A" and "B" are two script classes
// with an Update ("A" also a LateUpdate, "B" a FixedUpdate), "D" a subclass that runs its base's
// ("S") Update. At its third Update (the first of the frames watched) the actor does the action to the
// target, and a two-step action its second step at the fourth (RunPlan in BehaviourRunScripts.cs).
struct RunCase
{
    const char* name;
    std::vector<const char*> classes;
    const char* actor;
    const char* action;
    const char* target;
};

// What a scene did over its frames: the scripts' journal, what the log printed, how many
// behaviour calls went through runs, the visits along a pass order (BehaviourPassOrder) in each
// frame, and how often an order was found unlike its list.
struct Outcome
{
    std::string journal;
    std::string log;
    uint64_t callsInRuns = 0;
    std::vector<uint64_t> visitsInOrder;
    uint64_t orderMismatches = 0;
};

class BehaviourRunnerTest : public ScriptHostTest
{
protected:
    static constexpr float kStep = 1.0f / 32.0f;

    void TearDown() override
    {
        BehaviourRunner::SetRunsEnabled(true);
        InvokeStatic("VezerTests.RunPlan:Reset()", nullptr);
        ScriptHostTest::TearDown();
    }

    MonoScript* ScriptOf(const char* letter)
    {
        const std::map<std::string, const char*> classes = {
            {"A", "RunStepA"}, {"B", "RunStepB"}, {"S", "RunStepBase"}, {"D", "RunStepDerived"}};
        return Script(classes.at(letter));
    }

    // Builds the scene, runs five frames with runs on or off, and takes it down again.
    // The case played without runs and with them: both must call and log alike, and neither pass
    // may find its order unlike its list.
    std::pair<Outcome, Outcome> PlayWithoutAndWithRuns(const RunCase& runCase)
    {
        Outcome one = Play(runCase, false);
        Outcome runs = Play(runCase, true);
        EXPECT_FALSE(one.journal.empty());
        EXPECT_EQ(runs.journal, one.journal);
        EXPECT_EQ(runs.log, one.log);
        EXPECT_EQ(one.orderMismatches, 0u);
        EXPECT_EQ(runs.orderMismatches, 0u);
        return {std::move(one), std::move(runs)};
    }

    Outcome Play(const RunCase& runCase, bool runs)
    {
        BehaviourRunner::SetRunsEnabled(runs);
        InvokeStatic("VezerTests.RunPlan:Reset()", nullptr);
        SetStaticString("RunPlan", "actor", runCase.actor);
        SetStaticString("RunPlan", "action", runCase.action);
        SetStaticString("RunPlan", "target", runCase.target);
        std::vector<int> gameObjects;
        for (size_t i = 0; i < runCase.classes.size(); ++i)
        {
            const std::string label = "b" + std::to_string(i);
            GameObject& gameObject = NewGameObject(label.c_str());
            MonoBehaviour* behaviour = AddScript(gameObject, ScriptOf(runCase.classes[i]));
            EXPECT_NE(behaviour, nullptr);
            if (behaviour == nullptr)
                return {};
            SetLabel(*behaviour, label.c_str());
            gameObjects.push_back(gameObject.GetInstanceID());
        }
        // Frames as long as the fixed step, both exact in binary: one FixedUpdate pass a frame once
        // the fixed clock has caught up with the frames', which the first two frames do.
        GetTimeManager().SetFixedDeltaTime(kStep);
        RunFrames(2, kStep);
        TakeJournal();
        Outcome outcome;
        const uint64_t callsBefore = BehaviourRunner::GetCallsInRuns();
        const uint64_t mismatchesBefore = BehaviourPassOrder::Walk::GetOrderMismatches();
        {
            ConsoleOutput console;
            for (int frame = 0; frame < 5; ++frame)
            {
                const uint64_t visitsBefore = BehaviourPassOrder::Walk::GetVisitsInOrder();
                RunFrames(1, kStep);
                outcome.visitsInOrder.push_back(BehaviourPassOrder::Walk::GetVisitsInOrder() - visitsBefore);
            }
            outcome.log = console.Text();
        }
        outcome.orderMismatches = BehaviourPassOrder::Walk::GetOrderMismatches() - mismatchesBefore;
        GetTimeManager().SetFixedDeltaTime(kDefaultFixedDeltaTime);
        outcome.callsInRuns = BehaviourRunner::GetCallsInRuns() - callsBefore;
        outcome.journal = TakeJournal();
        for (int id : gameObjects)
            if (Object* gameObject = FindObjectByInstanceID(id))
                DestroyObjectChecked(gameObject, true);
        return outcome;
    }
};

}

// The pass with runs calls the same behaviours in the same order, and logs the same, as the pass
// that calls each behaviour by itself, whatever a behaviour does to the list during the run.
TEST_F(BehaviourRunnerTest, RunsCallAndLogExactlyWhatThePassCallsOneByOne)
{
    const std::vector<const char*> mixed = {"A", "A", "A", "B", "B", "A", "D", "D", "A", "A"};
    const RunCase cases[] = {
        {"nothing happens", mixed, "", "", ""},
        {"disables the next one", mixed, "b1", "disable", "b2"},
        {"disables one further on", mixed, "b0", "disable", "b8"},
        {"disables one already called", mixed, "b2", "disable", "b0"},
        {"enables one it disabled", mixed, "b9", "enable", "b1"},
        {"destroys the next one", mixed, "b0", "destroy", "b1"},
        {"destroys one of another class further on", mixed, "b1", "destroy", "b4"},
        {"destroys itself", mixed, "b1", "destroy-self", ""},
        {"destroys itself at the end of a run", mixed, "b2", "destroy-self", ""},
        {"adds a behaviour", mixed, "b1", "add", ""},
        {"deactivates the next one's game object", mixed, "b0", "deactivate", "b1"},
        {"deactivates its own game object", mixed, "b1", "deactivate-self", ""},
        {"throws", mixed, "b1", "throw", ""},
        {"throws in the base class's Update", mixed, "b6", "throw", ""},
        {"throws with an inner exception", mixed, "b8", "throw-nested", ""},
        {"the last one throws", mixed, "b9", "throw", ""},
        {"destroys one further on at the frame's end", mixed, "b0", "destroy-later", "b2"},
        {"rests the next one", mixed, "b0", "rest", "b1"},
        {"rests itself", mixed, "b1", "rest", "b1"},
        {"rests one already called", mixed, "b2", "rest", "b0"},
        {"rests the next one and wakes it a frame later", mixed, "b0", "rest-then-wake", "b1"},
        {"rests one and wakes it by moving it a frame later", mixed, "b0", "rest-then-move", "b2"},
        {"rests the LateUpdate of one further on", mixed, "b0", "rest-late", "b2"},
        {"rests a LateUpdate and wakes it a frame later", mixed, "b0", "rest-late-then-wake", "b1"},
        {"starts a coroutine on the next one", mixed, "b0", "coroutine", "b1"},
        {"stops the coroutines of one further on", mixed, "b0", "stop-coroutines", "b2"},
        {"logs the stack of its call", mixed, "b1", "stack", ""},
        {"logs the stack of a base class's call", mixed, "b6", "stack", ""},
    };
    for (const RunCase& runCase : cases)
    {
        SCOPED_TRACE(runCase.name);
        const auto [one, runs] = PlayWithoutAndWithRuns(runCase);
        EXPECT_EQ(one.callsInRuns, 0u);
        EXPECT_GT(runs.callsInRuns, 0u);
    }
}

// A pass visits its buckets' orders while no pass change was counted since they were taken, and goes
// on along the list from where a call that counts one leaves it: a behaviour's call that adds,
// destroys, disables, enables, deactivates, rests or wakes another, ahead of it, leaves the pass
// calling exactly what it calls without runs, the order never found unlike the list, and the order
// taken anew for the frames after.
TEST_F(BehaviourRunnerTest, APassFollowsItsOrderUntilACallChangesWhatItCalls)
{
    const std::vector<const char*> row(24, "A");
    const RunCase cases[] = {
        {"nothing happens", row, "", "", ""},
        {"adds a behaviour", row, "b1", "add", ""},
        {"destroys the next one", row, "b1", "destroy", "b2"},
        {"destroys one further on", row, "b1", "destroy", "b12"},
        {"destroys itself", row, "b1", "destroy-self", ""},
        {"disables one further on", row, "b1", "disable", "b12"},
        {"disables one further on and enables it a frame later", row, "b1", "disable-then-enable", "b12"},
        {"deactivates the game object of one further on", row, "b1", "deactivate", "b12"},
        {"rests one further on", row, "b1", "rest", "b12"},
        {"rests the LateUpdate of one further on", row, "b1", "rest-late", "b12"},
        {"rests a LateUpdate and wakes it a frame later", row, "b1", "rest-late-then-wake", "b12"},
        {"rests the LateUpdate of one called before", row, "b12", "rest-late-then-wake", "b1"},
    };
    for (const RunCase& runCase : cases)
    {
        SCOPED_TRACE(runCase.name);
        const auto [one, runs] = PlayWithoutAndWithRuns(runCase);
        for (const Outcome* outcome : {&one, &runs})
        {
            // The frame of the change begins along the order the settling frames took; the last
            // frame goes along an order again, in the Update and the LateUpdate pass.
            ASSERT_EQ(outcome->visitsInOrder.size(), 5u);
            EXPECT_GT(outcome->visitsInOrder.front(), 0u);
            EXPECT_GE(outcome->visitsInOrder.back(), 2u * 20u);
        }
    }
}

TEST_F(BehaviourRunnerTest, AThrowerIsLoggedAsAlwaysAndTheRestOfTheRunGoesOn)
{
    const RunCase throwing = {"throws", {"A", "A", "A", "A"}, "b1", "throw", ""};
    // A first scene has the methods called once through the invoke, which makes their thunks.
    Play(throwing, true);
    const Outcome runs = Play(throwing, true);
    // One entry: the message, the script's frames and its location, nothing of the runner.
    EXPECT_EQ(runs.log.rfind("InvalidOperationException: b1 failed at its third update\n", 0), 0u) << runs.log;
    EXPECT_EQ(runs.log.find("Exception:", runs.log.find("Exception:") + 1), std::string::npos) << runs.log;
    EXPECT_NE(runs.log.find("RunStepA.Update ()"), std::string::npos) << runs.log;
    EXPECT_EQ(runs.log.find("VezerEngine.BehaviourRun"), std::string::npos) << runs.log;
    EXPECT_EQ(runs.log.find("wrapper"), std::string::npos) << runs.log;
    // Every frame alike: in the third, b1 throws after its journal entry, and b2, b3 and every
    // LateUpdate still run.
    const std::string frame = "b0 U|b1 U|b2 U|b3 U|b0 L|b1 L|b2 L|b3 L";
    EXPECT_EQ(runs.journal, frame + "|" + frame + "|" + frame + "|" + frame + "|" + frame);
    // Every Update and LateUpdate of the five frames went through runs, the third frame's Updates
    // in two (b0 and b1, then b2 and b3 after b1's exception).
    EXPECT_EQ(runs.callsInRuns, 5u * 8u);
}

// Behaviours of different classes that run the same method (a base class's Update and its
// subclass's, which takes it) make one run: every Update of the five frames goes through runs.
TEST_F(BehaviourRunnerTest, ARunGoesOnAcrossClassesThatRunTheSameMethod)
{
    const RunCase alternating = {"base and subclass", {"S", "D", "D", "S"}, "", "", ""};
    // A first scene has the method called once through the invoke, which makes its thunk.
    Play(alternating, true);
    const Outcome runs = Play(alternating, true);
    const std::string frame = "b0 base|b1 base|b2 base|b3 base";
    EXPECT_EQ(runs.journal, frame + "|" + frame + "|" + frame + "|" + frame + "|" + frame);
    EXPECT_EQ(runs.callsInRuns, 5u * 4u);
}
