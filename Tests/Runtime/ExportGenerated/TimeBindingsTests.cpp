#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <algorithm>
#include <string>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/TimeManager.h"

namespace
{
// The engine's registered native of a member of VezerEngine.Time ("get_deltaTime"), or none.
const void* TimeNative(const std::string& member)
{
    for (const InternalCallEntry& entry : kTimeInternalCalls)
        if (entry.name == "VezerEngine.Time::" + member)
            return entry.function;
    return nullptr;
}

class TimeBindings : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        time = GetTimeManagerPtr();
        ASSERT_NE(time, nullptr);
        savedScale = time->GetTimeScale();
        savedFixed = time->GetFixedDeltaTime();
        savedMaximum = time->GetMaximumDeltaTime();
        // The clock's getters' own natives, as the engine registers them, for the scripts to
        // compare the values they read in place with.
        const InternalCallEntry engineClock[] = {
            {"VezerTests.EngineClock::Time", TimeNative("get_time")},
            {"VezerTests.EngineClock::DeltaTime", TimeNative("get_deltaTime")},
            {"VezerTests.EngineClock::SmoothDeltaTime", TimeNative("get_smoothDeltaTime")},
            {"VezerTests.EngineClock::FixedTime", TimeNative("get_fixedTime")},
            {"VezerTests.EngineClock::FrameCount", TimeNative("get_frameCount")},
        };
        for (const InternalCallEntry& entry : engineClock)
            ASSERT_NE(entry.function, nullptr) << entry.name << ": its getter's native is not registered";
        RegisterInternalCallTable(engineClock);
    }

    void TearDown() override
    {
        time->SetTimeScale(savedScale);
        time->SetFixedDeltaTime(savedFixed);
        time->SetMaximumDeltaTime(savedMaximum);
        ScriptHostTest::TearDown();
    }

    float Set(const char* method, float value)
    {
        void* args[] = {&value};
        MonoObject* boxed = InvokeStatic((std::string("VezerTests.TimeCalls:") + method + "(single)").c_str(), args);
        return boxed != nullptr ? *static_cast<float*>(mono_object_unbox(boxed)) : -1.0f;
    }

    TimeManager* time = nullptr;
    float savedScale = 1.0f;
    float savedFixed = 0.02f;
    float savedMaximum = 1.0f / 3.0f;
};
}

TEST_F(TimeBindings, TimeScaleOutsideZeroToHundredIsLoggedAndIgnored)
{
    const struct
    {
        float value;
        float expected;
        bool logged;
    } cases[] = {
        {100.0f, 100.0f, false}, {0.0f, 0.0f, false}, {100.5f, 0.0f, true}, {-0.1f, 0.0f, true}, {0.5f, 0.5f, false},
    };
    for (const auto& c : cases)
    {
        ConsoleOutput console;
        EXPECT_EQ(Set("SetTimeScale", c.value), c.expected) << c.value;
        EXPECT_EQ(console.Contains("Time.timeScale is out of range. Needs to be between 0 and 100."), c.logged) << c.value;
    }
}

TEST_F(TimeBindings, FixedAndMaximumDeltaTimeAreClampedSilently)
{
    ConsoleOutput console;
    EXPECT_EQ(Set("SetFixedDeltaTime", 0.0f), 0.0001f);
    EXPECT_EQ(Set("SetFixedDeltaTime", 50.0f), 10.0f);
    EXPECT_EQ(Set("SetFixedDeltaTime", 0.02f), 0.02f);
    EXPECT_EQ(Set("SetMaximumDeltaTime", 1.0f / 3.0f), 1.0f / 3.0f);
    EXPECT_EQ(Set("SetFixedDeltaTime", 0.5f), 0.5f);
    EXPECT_EQ(*static_cast<float*>(mono_object_unbox(InvokeStatic("VezerTests.TimeCalls:MaximumDeltaTime()", nullptr))), 0.5f)
        << "a larger fixed step raises the maximum";
    Set("SetFixedDeltaTime", 0.02f);
    EXPECT_EQ(Set("SetMaximumDeltaTime", 0.001f), 0.02f);
    EXPECT_EQ(console.Text(), "");
}

// With the time scale at 0 the game clock stands still while frames and real time go on.
TEST_F(TimeBindings, ZeroTimeScaleStopsTheGameClockOnly)
{
    RunFrames(1);
    Set("SetTimeScale", 0.0f);
    RunFrames(1);
    const std::string before = InvokeForString("VezerTests.TimeCalls:Clocks()", nullptr);
    const float realBefore = *static_cast<float*>(mono_object_unbox(InvokeStatic("VezerTests.TimeCalls:RealtimeSinceStartup()", nullptr)));
    RunFrames(2);
    const std::string after = InvokeForString("VezerTests.TimeCalls:Clocks()", nullptr);
    const float realAfter = *static_cast<float*>(mono_object_unbox(InvokeStatic("VezerTests.TimeCalls:RealtimeSinceStartup()", nullptr)));
    EXPECT_EQ(before.substr(0, before.find(' ')), after.substr(0, after.find(' '))) << before << " / " << after;
    EXPECT_NE(before, after) << "the frame counts advance";
    EXPECT_GE(realAfter, realBefore);
    EXPECT_EQ(float(time->GetCurTime()), std::stof(after.substr(0, after.find(' '))));
}

// Time's values read in place equal the engine's at every point a script runs: each pass, a
// coroutine each frame and after each fixed step, after the time scale and the fixed step change
// mid-frame, over frames that are ordinary, longer than the maximum step, nominal (after a pause)
// and shorter than the shortest step, with none, one and several fixed steps.
TEST_F(TimeBindings, ClockReadsInPlaceEqualTheEngineGettersInEveryPass)
{
    // The fixed clock never runs ahead of the game clock, which tests before may have set back:
    // the game clock starts where the fixed one is, so that the frames below run fixed steps.
    time->SetTime(std::max(time->GetCurTime(), time->GetFixedTime()));
    GameObject& gameObject = NewGameObject("Clock");
    AddScript(gameObject, Script("ClockReader"));
    TakeJournal();
    const struct
    {
        double seconds;
        bool nominal;
    } frames[] = {{1.0 / 30.0, false}, {1.0 / 30.0, false}, {2.0, false}, {1.0 / 60.0, true}, {0.0, false}, {0.1, false}, {0.005, false}};
    std::string all;
    for (const auto& frame : frames)
    {
        if (frame.nominal)
            time->SetNominalNextFrame();
        RunFrames(1, frame.seconds);
        all += TakeJournal() + "|";
    }
    EXPECT_EQ(all.find("!="), std::string::npos) << all;
    for (const char* pass : {"Start", "Update|", "Update after timeScale", "FixedUpdate|", "FixedUpdate after fixedDeltaTime", "LateUpdate",
                             "coroutine|", "coroutine after fixed step"})
        EXPECT_NE(all.find(pass), std::string::npos) << pass << " never checked (fixed clock " << time->GetFixedTime() << ", game clock " << time->GetCurTime() << "): " << all;
}

// With the time manager's slot empty the values read 0, as the engine answers without one.
TEST_F(TimeBindings, ClockReadsZeroWithoutATimeManager)
{
    RunFrames(2);
    ASSERT_NE(InvokeForString("VezerTests.EngineClock:Read()", nullptr), "0 0 0 0 0");
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    const std::string empty = InvokeForString("VezerTests.EngineClock:Read()", nullptr);
    SetManagerInSlot(kTimeManagerSlot, time);
    EXPECT_EQ(empty, "0 0 0 0 0");
}
