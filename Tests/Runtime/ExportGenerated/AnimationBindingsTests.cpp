// Legacy animation from scripts: curves built, edited and wrapped; clips with curves, bounds and
// events; an Animation played, sampled, stopped, enumerated and emptied; its settings and culling
// boxes; script-made events; and clip events reaching a script's methods through the player loop,
// with the engine-made event read-only during the call and out of scope afterwards.
#include "Runtime/ExportGenerated/AnimationBindings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationScriptCalls.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Mono/MonoAnimationScriptCalls.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptAnimationTest : public ScriptHostTest
{
protected:
    // An animation manager of its own, and the script host's event calls.
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_SavedManager = GetManagerInSlot(kAnimationManagerSlot);
        m_Manager = static_cast<AnimationManager*>(CreateObjectOfClass(kClassAnimationManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        SetManagerInSlot(kAnimationManagerSlot, m_Manager);
        m_SavedCalls = &GetAnimationScriptCalls();
        SetAnimationScriptCalls(&GetMonoAnimationScriptCalls());
    }
    void TearDown() override
    {
        SetAnimationScriptCalls(m_SavedCalls);
        SetManagerInSlot(kAnimationManagerSlot, m_SavedManager);
        DestroyObjectNow(m_Manager);
        ScriptHostTest::TearDown();
    }
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.AnimationCalls:") + method, nullptr, log);
    }

    Object* m_SavedManager = nullptr;
    AnimationManager* m_Manager = nullptr;
    AnimationScriptCalls* m_SavedCalls = nullptr;
};
} // namespace

TEST_F(ScriptAnimationTest, CurvesSortEditCheckIndicesAndMapWrapModes)
{
    std::string log;
    EXPECT_EQ(Call("Curves()", log),
              "(0 0 0 0.5)(2 1 0.5 0),0.5,2;(1 10 0 0)(2 20 0 0)(3 30 0 0),-1,3,4;3,5,3,3;"
              "IndexOutOfRangeException|,IndexOutOfRangeException|,IndexOutOfRangeException|,IndexOutOfRangeException|,3;"
              "ClampForever,ClampForever,Loop,PingPong;0.5,0,0") << log;
}

TEST_F(ScriptAnimationTest, ClipsReportTheirRangeAndStoredValues)
{
    std::string log;
    EXPECT_EQ(Call("Clips()", log), "1,0,1,60;2,PingPong,2,1,1;NullReferenceException|(null),NullReferenceException|(null)") << log;
}

TEST_F(ScriptAnimationTest, AnAnimationPlaysSamplesStopsAndDropsTheStatesOfRemovedClips)
{
    std::string log;
    EXPECT_EQ(Call("Playing()", log),
              "2,False,move,2,1,True,True;True,True,True,False,True,2,0.5,0.5,2;move again ;False,False;True,True,True;"
              "0.5,2,Loop,True,0,True,gone,NullReferenceException|;NullReferenceException|") << log;
}

TEST_F(ScriptAnimationTest, SettingsAndCullingBoxes)
{
    std::string log;
    EXPECT_EQ(Call("Settings()", log), "True,False,ClampForever,True;BasedOnRenderers,True,0,BasedOnUserBounds,False,2;False,True") << log;
    EXPECT_NE(log.find("Default clip could not be found in attached animations list."), std::string::npos) << log;
}

TEST_F(ScriptAnimationTest, ScriptEventsKeepTheirFieldsAndTheClipCopiesThem)
{
    std::string log;
    EXPECT_EQ(Call("Events()", log), "[],0,True,Step,left,0.5,3,1.5,DontRequireReceiver;0.5,True,True") << log;
}

TEST_F(ScriptAnimationTest, AHandlerThatAddsEventsToItsPlayingClipKeepsTheEventItWasGiven)
{
    GameObject& gameObject = NewGameObject("Grower");
    MonoBehaviour* recorder = AddScript(gameObject, Script("AnimationEventRecorder"));
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(CallForString(*recorder, "PlayGrowing"), "True");
    TakeJournal();
    RunFrames(12);
    EXPECT_EQ(TakeJournal(), "Grow Grow grow");
}

TEST_F(ScriptAnimationTest, ClipEventsCallTheScriptsMethodsAsTheStateAdvances)
{
    GameObject& gameObject = NewGameObject("Walker");
    MonoBehaviour* recorder = AddScript(gameObject, Script("AnimationEventRecorder"));
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(CallForString(*recorder, "PlayEvents"), "True");
    Transform& transform = *GetComponent<Transform>(gameObject);
    TakeJournal();
    std::string log, firstJournal;
    float firstX = 0.0f;
    {
        ConsoleOutput console;
        RunFrames(12);
        firstX = transform.GetLocalPosition().x;
        firstJournal = TakeJournal();
        RunFrames(18);
        log = console.Text();
    }
    // About 0.4 s in (the first frames' time steps are the time manager's); before the 0.5 event.
    EXPECT_GT(firstX, 0.3f);
    EXPECT_LT(firstX, 0.45f);
    EXPECT_EQ(firstJournal, "Step Step left walk VezerException|AnimationEvents sent by an Animation Event callback may not modify the "
                            "AnimationEvent data");
    EXPECT_EQ(TakeJournal(), "Count 7|Text right") << log;
    EXPECT_NE(log.find("Failed to call AnimationEvent Two of class AnimationEventRecorder."), std::string::npos) << log;
    EXPECT_EQ(InvokeForString("VezerTests.AnimationEventRecorder:AfterTheCall()", nullptr), "NullReferenceException|Animation Event is out of scope");
}

namespace
{
// Every event call with the state's time then (in place of the script host's calls).
class EventTimes : public AnimationScriptCalls
{
public:
    CallResult CallEventMethod(Component&, AnimationEvent& event) override
    {
        stateTimes.push_back(event.animationState != nullptr ? event.animationState->GetTime() : -1.0);
        return kCalled;
    }
    std::vector<double> stateTimes;
};
} // namespace

// Through the player loop on a captured clock, at frame rates whose float steps make the wrapped
// time reach the loop's end a little before or after the clock: each event once a cycle, in the
// frame that passes it (not again from the loop's start when the clock lands just short of it).
TEST_F(ScriptAnimationTest, ALoopSendsItsEventOnceACycleAtAnyFrameRate)
{
    EventTimes events;
    SetAnimationScriptCalls(&events);
    // The clock is the process's: it is put back afterwards, for the tests that read it later.
    const double clockBefore = GetTimeManagerPtr()->GetCurTime();
    for (int rate : {25, 30, 24, 60})
    {
        SCOPED_TRACE(rate);
        events.stateTimes.clear();
        GameObject& gameObject = NewGameObject("Bobber");
        ASSERT_NE(AddScript(gameObject, Script("AnimationEventRecorder")), nullptr);
        auto* clip = static_cast<AnimationClip*>(CreateObjectOfClass(kClassAnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
        clip->Reset();
        clip->SetName("bob");
        clip->SetWrapMode(kWrapLoop);
        AnimationCurve y;
        y.AddCurveKey(Keyframe{0.0f, 0.0f, 0.0f, 0.0f});
        y.AddCurveKey(Keyframe{1.0f, 1.0f, 0.0f, 0.0f});
        clip->SetCurve("", kClassTransform, 0, "m_LocalPosition.y", &y);
        AnimationEvent top;
        top.time = 0.5f;
        top.functionName = "Count";
        clip->AddEvent(top);
        auto* animation = static_cast<Animation*>(AddComponentByName(gameObject, "Animation"));
        ASSERT_NE(animation, nullptr);
        animation->AddClip(clip, "bob", INT_MIN, INT_MAX, false);
        animation->Play("bob", Animation::kStopSameLayer);
        GetTimeManagerPtr()->SetCaptureFramerate(rate);
        RunFrames(3 * rate + 2, 1.0 / rate);
        GetTimeManagerPtr()->SetCaptureFramerate(0);
        const double played = animation->GetState("bob")->GetTime();
        ASSERT_GT(played, 2.5);
        const size_t cycles = size_t(std::floor(played - 0.5)) + 1;
        ASSERT_EQ(events.stateTimes.size(), cycles);
        for (size_t i = 0; i < cycles; ++i)
        {
            EXPECT_GE(events.stateTimes[i], double(i) + 0.5 - 1e-5);
            EXPECT_LT(events.stateTimes[i], double(i) + 0.5 + 0.05);  // within a frame's step
        }
        animation->Stop();
        animation->RemoveClip(clip);
        DestroyObjectChecked(clip);
    }
    SetAnimationScriptCalls(&GetMonoAnimationScriptCalls());
    GetTimeManagerPtr()->SetTime(clockBefore);
}
