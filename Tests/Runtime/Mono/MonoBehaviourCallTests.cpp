/*
 * Checks how calls and engine messages reach the methods of a script behaviour. The fixture
 * attaches a CallTarget script to a game object; its methods write to a journal, which the tests
 * read and empty to see which method ran and with what value. Calls go in directly with a boxed
 * argument, by name without arguments, or as broadcasts carrying MessageData. Refusals and
 * exceptions are looked for in the captured console output, and methods that return an enumerator
 * are followed over frames as coroutines.
 */
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "ScriptHostTestSupport.h"

namespace
{
class MonoBehaviourCallTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // A fatal assertion in the base set-up leaves just that function, so it has to be tested
        // for here before the game object is made.
        if (HasFatalFailure())
            return;
        gameObject = &NewGameObject("Target");
        target = AddScript(*gameObject, Script("CallTarget"));
        ASSERT_NE(target, nullptr);
        // Drops whatever was recorded while the script was being added, so each test starts with
        // an empty journal.
        TakeJournal();
    }

    void Send(const EngineMessage& message, MessageData data) { BroadcastEngineMessage(*gameObject, message, data); }

    GameObject* gameObject = nullptr;
    MonoBehaviour* target = nullptr;
};

MonoObject* BoxDouble(double value) { return mono_value_box(mono_domain_get(), mono_get_double_class(), &value); }

// Boxing copies the bytes found at the given address, so the three floats must lie in the order of
// the managed struct's x, y and z.
MonoObject* BoxVector(float x, float y, float z)
{
    float value[3] = {x, y, z};
    return mono_value_box(mono_domain_get(), EngineClass("Vector3"), value);
}

MonoObject* ManagedText(const char* text) { return reinterpret_cast<MonoObject*>(NewManagedString(text)); }
}

TEST_F(MonoBehaviourCallTest, OneArgumentIsMatchedToTheParameterKind)
{
    MonoObject* lamp = ObjectToManagedWrapper(NewTestObject(kClassTestLamp));
    const struct
    {
        const char* method;
        MonoObject* argument;
        const char* journal;
    } cases[] = {
        {"TakesFloat", BoxInt32(3), "float 3"},
        {"TakesFloat", BoxDouble(0.5), "float 0.5"},
        {"TakesInt", BoxDouble(2.7), "int 2"},
        {"TakesInt", BoxDouble(-2.7), "int -2"},
        {"TakesInt", BoxSingle(9.9f), "int 9"},
        {"TakesInt", BoxInt32(41), "int 41"},
        {"TakesDouble", BoxInt32(4), "double 4"},
        {"TakesString", ManagedText("text"), "string text"},
        {"TakesComponent", lamp, "component TestLamp"},
        {"TakesVector", BoxVector(1, 2, 3), "vector 1 2 3"},
        {"NoParameters", BoxInt32(5), "none"},  // an argument for a method without parameters is ignored
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.method);
        // None of these methods starts a coroutine, so the result is null even though the call
        // succeeded; the journal is what proves that it ran.
        EXPECT_EQ(CallMethodOf(*target, c.method, c.argument), nullptr);
        EXPECT_EQ(TakeJournal(), c.journal);
    }
    DestroyObjectNow(ManagedWrapperToObject(lamp));
}

// The engine converts nothing else: the script side's member invocation gets the call and reports it.
TEST_F(MonoBehaviourCallTest, ArgumentTheEngineCannotPassGoesToTheScriptSideInvocation)
{
    // The capture has to exist before the call whose output it collects.
    ConsoleOutput console;
    CallMethodOf(*target, "TakesInt", ManagedText("seven"));
    EXPECT_EQ(TakeJournal(), "");
    EXPECT_NE(console.Text().find("MissingMethodException"), std::string::npos) << console.Text();
}

// A null argument counts as no argument at all, so TakesInt is refused for having no parameters
// instead of being called with a default value. The empty journal shows that the method did not
// run.
TEST_F(MonoBehaviourCallTest, WrongArgumentCountIsRefusedWithItsSentence)
{
    const struct
    {
        const char* method;
        MonoObject* argument;
        const char* message;
    } cases[] = {
        {"Pair", BoxInt32(1), "Failed to call function Pair of class CallTarget\nCalling function Pair with 1 parameter but the function requires 2."},
        {"Pair", nullptr, "Failed to call function Pair of class CallTarget\nCalling function Pair with no parameters but the function requires 2."},
        {"TakesInt", nullptr, "Failed to call function TakesInt of class CallTarget\nCalling function TakesInt with no parameters but the function requires 1."},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case keeps the sentence of an earlier case from satisfying the
        // search.
        ConsoleOutput console;
        CallMethodOf(*target, c.method, c.argument);
        EXPECT_NE(console.Text().find(c.message), std::string::npos) << console.Text();
        EXPECT_EQ(TakeJournal(), "");
    }
}

// The exception stops at the call: it appears in the console and the caller gets null.
TEST_F(MonoBehaviourCallTest, ExceptionOfTheCalledMethodIsLoggedAndGivesNothing)
{
    ConsoleOutput console;
    EXPECT_EQ(CallMethodOf(*target, "Throws"), nullptr);
    EXPECT_NE(console.Text().find("InvalidOperationException: call failed"), std::string::npos) << console.Text();
}

TEST_F(MonoBehaviourCallTest, MethodReturningAnEnumeratorRunsAsACoroutine)
{
    // The first step runs within the call itself, so "routine 1" is there before any frame has
    // passed. The next step needs one frame.
    Coroutine* coroutine = CallMethodOf(*target, "Routine");
    EXPECT_NE(coroutine, nullptr);
    EXPECT_EQ(TakeJournal(), "routine 1");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "routine 2");
}

TEST_F(MonoBehaviourCallTest, CallByNameTakesOnlyMethodsWithoutParameters)
{
    // The counter is static and may already have been raised, so the test compares it with its
    // value beforehand, not with a fixed number.
    const int staticCalls = StaticInt("CallTarget", "staticCalls");
    EXPECT_TRUE(target->CallMethodByName("NoParameters"));
    EXPECT_EQ(TakeJournal(), "none");
    // A method that needs a parameter is treated like a missing one: the result is false.
    EXPECT_FALSE(target->CallMethodByName("TakesInt"));
    EXPECT_FALSE(target->CallMethodByName("Missing"));
    EXPECT_TRUE(target->CallMethodByName("StaticNoParameters"));
    EXPECT_EQ(StaticInt("CallTarget", "staticCalls"), staticCalls + 1);
    EXPECT_TRUE(target->CallMethodByName("GetInstanceID")) << "base classes are searched";
}

// What a message sender passes reaches the script's method as the parameter it declares.
TEST_F(MonoBehaviourCallTest, EngineMessagesReachScriptsWithTheirData)
{
    // Six messages are sent before the journal is read once, so the expected text checks their
    // order as well as their values. Bool data travels as the integer 1 or 0 and arrives as True
    // or False.
    Send(kOnLevelWasLoaded, MessageData::FromInt(3));
    Send(kOnJointBreak, MessageData::FromFloat(7.0f));
    Send(kOnApplicationPause, MessageData(kMessageParamBool, 1));
    Send(kOnApplicationFocus, MessageData(kMessageParamBool, 0));  // declared as object: boxed
    Send(kOnParticleCollision, MessageData::FromObject(kClassGameObject, gameObject));
    MessageData hit(kMessageParamScriptObject, 0);
    hit.scriptObject = ManagedText("bump");
    Send(kOnControllerColliderHit, hit);
    // The game object arrives as its wrapper, of the nearest managed class of its engine class.
    const std::string wrapperClass = mono_class_get_name(mono_object_get_class(ObjectToManagedWrapper(gameObject)));
    EXPECT_EQ(TakeJournal(), "level 3|break 7|pause True|focus False|particles " + wrapperClass + "|hit bump");

    ConsoleOutput console;
    MessageData wrong(kMessageParamScriptObject, 0);
    // The method declares a string, so a boxed int must be refused with a message naming both
    // types, and the method must not run.
    wrong.scriptObject = BoxInt32(1);
    Send(kOnControllerColliderHit, wrong);
    EXPECT_NE(console.Text().find("OnControllerColliderHit couldn't be called because the expected parameter String doesn't match Int32."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(TakeJournal(), "");
}

// A float message reaches "OnJointBreak(float)" as the float sent: fraction, sign and the
// largest magnitudes included.
TEST_F(MonoBehaviourCallTest, FloatMessagesKeepTheirValue)
{
    // An integer step anywhere on the way would show at once: 9.81 would arrive as 9, and 3.4e38
    // is far beyond the range of any integer type here.
    const struct
    {
        float value;
        const char* journal;
    } cases[] = {{9.81f, "break 9.81"}, {-0.5f, "break -0.5"}, {3.4e38f, "break 3.4E+38"}};
    for (const auto& c : cases)
    {
        Send(kOnJointBreak, MessageData::FromFloat(c.value));
        EXPECT_EQ(TakeJournal(), c.journal) << c.value;
    }
}

// As with a direct call, the first step runs during the send and the second one a frame later.
TEST_F(MonoBehaviourCallTest, EngineMessageAnsweredByAnEnumeratorStartsACoroutine)
{
    Send(kOnConnectedToServer, MessageData());
    EXPECT_EQ(TakeJournal(), "connected 1");
    RunFrames(1);
    EXPECT_EQ(TakeJournal(), "connected 2");
}

// Both messages go to the disabled script, and "quit" alone in the journal shows that the render
// message was held back. Enabling the script lets the same message through.
TEST_F(MonoBehaviourCallTest, DisabledBehavioursMissOnlyTheMessagesMarkedSo)
{
    target->SetEnabled(false);
    Send(kOnWillRenderObject, MessageData());
    Send(kOnApplicationQuit, MessageData());
    EXPECT_EQ(TakeJournal(), "quit");
    target->SetEnabled(true);
    Send(kOnWillRenderObject, MessageData());
    EXPECT_EQ(TakeJournal(), "will render");
}

TEST_F(MonoBehaviourCallTest, WantedMessageFlagsFollowTheScriptsMethods)
{
    // The comparison is with the whole value: the script also handles messages such as
    // OnLevelWasLoaded, yet they add no flag. On the game object just this one bit is tested, so
    // other bits may be set there.
    EXPECT_EQ(target->GetWantedMessageFlags(), uint32_t(kWantsWillRenderObject));
    EXPECT_EQ(gameObject->GetSupportedMessages() & kWantsWillRenderObject, uint32_t(kWantsWillRenderObject));
    MessageData none;
    EXPECT_TRUE(MonoBehaviour::CanHandleScriptMessage(target, kOnLevelWasLoaded.messageID, none));
    EXPECT_FALSE(MonoBehaviour::CanHandleScriptMessage(target, kOnTriggerEnter.messageID, none));
    // Without its script instance the behaviour wants nothing, and a message it could handle a
    // moment ago is now turned down.
    target->ReleaseMonoInstance();
    EXPECT_EQ(target->GetWantedMessageFlags(), 0u);
    EXPECT_FALSE(MonoBehaviour::CanHandleScriptMessage(target, kOnLevelWasLoaded.messageID, none));
}
