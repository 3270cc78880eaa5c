#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <cstdarg>
#include <string>

#include <gmock/gmock.h>

#include "Common/ConsoleOutput.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
class MonoBehaviourBindings : public ScriptHostTest
{
protected:
    std::string Required(const char* className)
    {
        void* args[] = {NewManagedString(className)};
        return InvokeForString("VezerTests.MonoBehaviourApiCalls:RequiredComponents(string)", args);
    }
    bool EditorScript(const char* className)
    {
        void* args[] = {NewManagedString(className)};
        return InvokeForBool("VezerTests.MonoBehaviourApiCalls:IsEditorScript(string)", args);
    }
};
}

// One attribute on a class right below MonoBehaviour gives its three slots, nulls included;
// anything else the non-null types, the class's own first and its base classes' after them. Each
// class's answer is kept once found: asked again, in another order, every class still gets its own.
TEST_F(MonoBehaviourBindings, RequiredComponentsTakeTheFastPathOnlyForOneAttributeBelowMonoBehaviour)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        if (pass == 1)
            EXPECT_EQ(Required("NeedsMoreBelow"), "Light,Camera,Camera");
        EXPECT_EQ(Required("NeedsNothing"), "null");
        EXPECT_EQ(Required("NeedsOne"), "Camera,null,null");
        EXPECT_EQ(Required("NeedsMoreBelow"), "Light,Camera,Camera");
        EXPECT_THAT(Required("NeedsTwice"), testing::AnyOf("Light,Camera,Rigidbody", "Camera,Rigidbody,Light"));
    }
}

TEST_F(MonoBehaviourBindings, EditModeMarkerIsFoundOnTheClassOrABaseClass)
{
    EXPECT_TRUE(EditorScript("RunsInEditMode"));
    EXPECT_TRUE(EditorScript("InheritsEditMode"));
    EXPECT_FALSE(EditorScript("NeedsOne"));
}

TEST_F(MonoBehaviourBindings, PrintLogsAndSetDirtyOnlyChecksTheObject)
{
    {
        ConsoleOutput console;
        void* args[] = {NewManagedString("printed by a script")};
        InvokeForString("VezerTests.MonoBehaviourApiCalls:Print(string)", args);
        EXPECT_TRUE(console.Contains("printed by a script"));
    }
    MonoBehaviour* asset = NewUnattachedBehaviour(Script("TableAsset"));
    MonoObject* wrapper = ObjectToManagedWrapper(asset);
    void* args[] = {wrapper};
    EXPECT_EQ(InvokeForString("VezerTests.MonoBehaviourApiCalls:SetDirty(VezerEngine.ScriptableObject)", args), "ok");
    DestroyObjectNow(asset);
    EXPECT_EQ(InvokeForString("VezerTests.MonoBehaviourApiCalls:SetDirty(VezerEngine.ScriptableObject)", args), "System.NullReferenceException|");
}

// The host installs the log writer: the scripts' console reaches the engine's console print
// verbatim (the hook sees each text as one "%s" print).
std::string gHookedPrints;
void RecordPrint(int, const char* format, va_list args)
{
    if (std::string(format) == "%s")
        gHookedPrints += va_arg(args, const char*);
}

TEST_F(MonoBehaviourBindings, ScriptConsoleGoesThroughTheEngineLogWriter)
{
    // In the domain the host loaded the assemblies into.
    MonoClass* calls = manager->GetClassInAssembly("MonoBehaviourApiCalls", "VezerTests", "VezerTests.dll");
    ASSERT_NE(calls, nullptr);
    MonoMethod* write = mono_class_get_method_from_name(calls, "WriteToConsole", 1);
    ASSERT_NE(write, nullptr);
    void* args[] = {NewManagedString("50% of %s\n")};
    gHookedPrints.clear();
    {
        ConsoleOutput console;
        SetConsolePrintHook(&RecordPrint);
        MonoObject* exception = nullptr;
        mono_runtime_invoke(write, nullptr, args, &exception);
        SetConsolePrintHook(nullptr);
    }
    EXPECT_EQ(gHookedPrints, "50% of %s\n!");
}

// Text forms follow the thread's culture; each case pins it.
TEST_F(MonoBehaviourBindings, FormatStringFollowsThePinnedCulture)
{
    const struct
    {
        const char* culture;
        const char* text;
    } cases[] = {{"", "(1.5, -2.25)"}, {"en-US", "(1.5, -2.25)"}, {"de-DE", "(1,5, -2,25)"}};
    for (const auto& c : cases)
    {
        void* args[] = {NewManagedString(c.culture)};
        EXPECT_EQ(InvokeForString("VezerTests.MonoBehaviourApiCalls:FormatUnder(string)", args), c.text) << c.culture;
    }
}
