// The keyboard natives of both script keyboard classes over a shell that models its one keyboard:
// what each Open asks of the shell (the older class's settings arrive by value), the state that
// every object reads, objects without a record, and the finaliser's destroy.
#include "Runtime/ExportGenerated/TouchScreenKeyboardBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "KeyboardTestShell.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
class TouchScreenKeyboardBindings : public ScriptingTest
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        m_PreviousShell = GetApplicationShell();
        SetApplicationShell(&shell);
    }
    void TearDown() override
    {
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
        SetApplicationShell(m_PreviousShell);
        ScriptingTest::TearDown();
    }
    MonoObject* Open(const char* method, const char* text = nullptr)
    {
        void* args[] = {text != nullptr ? NewManagedString(text) : nullptr};
        return InvokeStatic(method, text != nullptr ? args : nullptr);
    }
    std::string Describe(MonoObject* keyboard, bool older = false)
    {
        void* args[] = {keyboard};
        return InvokeForString(older ? "VezerTests.DeviceCalls:DescribeOlder(VezerEngine.iPhoneKeyboard)"
                                     : "VezerTests.DeviceCalls:Describe(VezerEngine.TouchScreenKeyboard)",
                               args);
    }
    void SetActive(MonoObject* keyboard, bool active)
    {
        void* args[] = {keyboard, &active};
        InvokeStatic("VezerTests.DeviceCalls:SetActive(VezerEngine.TouchScreenKeyboard,bool)", args);
    }
    KeyboardShell shell;

private:
    ApplicationShell* m_PreviousShell = nullptr;
};
} // namespace

TEST_F(TouchScreenKeyboardBindings, OpenHandsTheSettingsToTheShell)
{
    struct Case
    {
        const char* method;
        const char* text;
        const char* opened;
    };
    const Case cases[] = {
        {"VezerTests.DeviceCalls:OpenText(string)", "hi", "'hi' 0 autocorrect ''"},
        {"VezerTests.DeviceCalls:OpenFull()", nullptr, "'full' 4 multiline secure alert 'hint'"},
        {"VezerTests.DeviceCalls:OpenSecure()", nullptr, "'s' 3 secure ''"},
        // The older class's argument record crosses by value: a string, five words, a string.
        {"VezerTests.DeviceCalls:OpenOlder()", nullptr, "'older' 7 multiline alert 'older hint'"},
        {"VezerTests.DeviceCalls:OpenOlderText(string)", "old", "'old' 0 autocorrect ''"},
    };
    for (const Case& c : cases)
    {
        shell.openings.clear();
        MonoObject* keyboard = Open(c.method, c.text);
        ASSERT_NE(keyboard, nullptr) << c.method;
        EXPECT_NE(GetTouchScreenKeyboardRecord(keyboard), nullptr) << c.method;
        EXPECT_EQ(shell.openings, std::vector<std::string>{c.opened}) << c.method;
        TouchScreenKeyboard_Destroy(keyboard);
    }
    // No text at all reaches the shell as none.
    shell.openings.clear();
    void* none[] = {nullptr};
    TouchScreenKeyboard_Destroy(InvokeStatic("VezerTests.DeviceCalls:OpenText(string)", none));
    EXPECT_EQ(shell.openings, std::vector<std::string>{"no text 0 autocorrect ''"});
    EXPECT_EQ(shell.destroyedOnMainThread, std::vector<bool>(6, true)) << "each record is freed once, at once on the main thread";
}

TEST_F(TouchScreenKeyboardBindings, EveryObjectReadsTheOneKeyboardAndNoneWithoutARecord)
{
    MonoObject* keyboard = Open("VezerTests.DeviceCalls:OpenFull()");
    shell.text = "typed";
    EXPECT_EQ(Describe(keyboard), "typed|True|False|False");
    void* text[] = {keyboard, NewManagedString("set")};
    InvokeStatic("VezerTests.DeviceCalls:SetText(VezerEngine.TouchScreenKeyboard,string)", text);
    EXPECT_EQ(shell.text, "set");

    SetActive(keyboard, false);
    EXPECT_EQ(Describe(keyboard), "set|False|True|False");
    // Opened again from the record: the same settings and placeholder, no text.
    SetActive(keyboard, true);
    EXPECT_EQ(shell.openings.back(), "no text 4 multiline secure alert 'hint'");
    shell.canceled = true, shell.done = true, shell.active = false;
    EXPECT_EQ(Describe(keyboard), "|False|True|True");

    MonoObject* older = Open("VezerTests.DeviceCalls:OpenOlderText(string)", "o");
    shell.text = "shared";
    EXPECT_EQ(Describe(older, true), "shared|True|False");
    EXPECT_EQ(Describe(keyboard), "shared|True|False|False") << "both objects read the shell's one keyboard";

    // A shell without a keyboard gives no record: inactive, empty, and nothing reaches the shell.
    shell.refuseRecords = true;
    MonoObject* unbacked = Open("VezerTests.DeviceCalls:OpenText(string)", "u");
    EXPECT_EQ(GetTouchScreenKeyboardRecord(unbacked), nullptr);
    EXPECT_EQ(Describe(unbacked), "|False|False|False");
    void* unbackedText[] = {unbacked, NewManagedString("lost")};
    InvokeStatic("VezerTests.DeviceCalls:SetText(VezerEngine.TouchScreenKeyboard,string)", unbackedText);
    SetActive(unbacked, false);
    EXPECT_EQ(shell.text, "u");
    EXPECT_TRUE(shell.active);

    bool hide = true;
    void* statics[] = {&hide};
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:KeyboardStatics(bool)", statics), "True True True True 1,2,3,4 True");
    TouchScreenKeyboard_Destroy(keyboard);
    TouchScreenKeyboard_Destroy(older);
}

// The finaliser's thread clears the object's field at once; the shell's record is freed by the
// main run loop, never on the finaliser's thread.
TEST_F(TouchScreenKeyboardBindings, FinaliserDestroyIsHandedToTheMainLoop)
{
    MonoObject* keyboard = Open("VezerTests.DeviceCalls:OpenText(string)", "f");
    ASSERT_NE(GetTouchScreenKeyboardRecord(keyboard), nullptr);
    MonoDomain* domain = mono_domain_get();
    std::thread finaliser([keyboard, domain] {
        AttachScriptingThread(domain);
        TouchScreenKeyboard_Destroy(keyboard);
        DetachScriptingThread();
    });
    finaliser.join();
    EXPECT_EQ(GetTouchScreenKeyboardRecord(keyboard), nullptr);
    EXPECT_TRUE(shell.destroyedOnMainThread.empty());
    EXPECT_EQ(Describe(keyboard), "|False|False|False") << "a destroyed record reads as none";
    PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
    EXPECT_EQ(shell.destroyedOnMainThread, std::vector<bool>{true});
    TouchScreenKeyboard_Destroy(keyboard);
    EXPECT_EQ(shell.destroyedOnMainThread.size(), 1u) << "a second destroy frees nothing";
}
