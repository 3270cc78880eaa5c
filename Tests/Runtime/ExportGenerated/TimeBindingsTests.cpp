#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <string>

#include "Runtime/Misc/TimeManager.h"

namespace
{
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
