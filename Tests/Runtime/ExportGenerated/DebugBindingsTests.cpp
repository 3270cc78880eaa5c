#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <csignal>
#include <string>
#include <thread>

#include "Runtime/ExportGenerated/DebugBindings.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
class DebugBindings : public ScriptHostTest
{
protected:
    void TearDown() override
    {
        Register(0);
        ScriptHostTest::TearDown();
    }

    void Register(int which)
    {
        void* args[] = {&which};
        InvokeStatic("VezerTests.LogCallbackCalls:Register(int)", args);
    }

    std::string Entries() { return InvokeForString("VezerTests.LogCallbackCalls:Take()", nullptr); }
};
}

// Plain, warning and error messages reach the callback as log types 3, 2 and 0 without a stack
// trace; an exception as 4 with its managed trace.
TEST_F(DebugBindings, LogCallbackReceivesEachLevelWithItsType)
{
    Register(1);
    Entries();
    ConsoleOutput console;
    InvokeStatic("VezerTests.LogCallbackCalls:LogEachLevel()", nullptr);
    console.Text();
    EXPECT_EQ(Entries(), "3 plain|2 warned|0 failed|4 InvalidOperationException: broken +trace");
}

TEST_F(DebugBindings, RegisteringReplacesTheHandlerAndNullStopsIt)
{
    ConsoleOutput console;
    Register(1);
    Register(2);
    LogString("after the second", 0, "", 0, 0x4400, 0);
    EXPECT_EQ(Entries(), "second after the second");
    Register(0);
    LogString("after none", 0, "", 0, 0x4400, 0);
    EXPECT_EQ(Entries(), "");
}

// Without the threaded registration an entry logged on another thread does not reach the
// handler; with it, the handler runs on that thread.
TEST_F(DebugBindings, OnlyTheThreadedHandlerHearsOtherThreads)
{
    ConsoleOutput console;
    for (int which : {1, 3})
    {
        Register(which);
        std::thread([] { LogString("from a worker", 0, "", 0, 0x4400, 0); }).join();
        EXPECT_EQ(Entries(), which == 3 ? "3 from a worker" : "") << which;
    }
}

TEST_F(DebugBindings, NullMessagesLogThePlaceholderOnlyWhereTheOverloadTestsForNull)
{
    ConsoleOutput console;
    EXPECT_EQ(InvokeForString("VezerTests.LogCallbackCalls:NullMessages()", nullptr), "logged;logged;logged;raised;raised;raised;");
    EXPECT_EQ(console.Count("Null"), 3);
}

TEST_F(DebugBindings, DebugLinesDrawNothingAndTheConsoleFileIsRefused)
{
    ConsoleOutput console;
    InvokeStatic("VezerTests.LogCallbackCalls:DrawAndOpenConsole()", nullptr);
    EXPECT_EQ(console.Text(), "Opening Console File is not supported on this platform.\n \n(Filename:  Line: 453)\n\n");
}

TEST_F(DebugBindings, VezerExceptionCarriesItsResultCode)
{
    EXPECT_EQ(uint32_t(InvokeForInt("VezerTests.LogCallbackCalls:VezerExceptionResult()", nullptr)), 0x80004003u);
}

// A managed exception nobody caught, raised into the runtime's unhandled-exception event on the
// main thread, ends the process; the same event on another thread is left alone.
TEST(UnhandledExceptionDeathTest, MainThreadExceptionEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The trap aborts; the runtime's own ending of an unhandled exception is an exit.
    EXPECT_EXIT(
        {
            EnsureScriptingForTests();
            InvokeStatic("VezerTests.UnhandledExceptionCalls:Register()", nullptr);
            MonoMethod* thrower = TestMethod("VezerTests.UnhandledExceptionCalls:Throw()");
            mono_runtime_invoke(thrower, nullptr, nullptr, nullptr);
        },
        testing::KilledBySignal(SIGABRT), "");
}

TEST_F(DebugBindings, UnhandledExceptionOnAnotherThreadDoesNotEndTheProcess)
{
    std::thread([] { UnhandledExceptionHandler_HandleUnhandledException(nullptr, nullptr); }).join();
    SUCCEED();
}

// A script's own thread that throws and catches nothing ends alone: its exception is logged (the
// event's handler, on that thread), and the thread that waits for it goes on.
TEST_F(DebugBindings, AScriptThreadsUncaughtExceptionIsLoggedAndEndsThatThreadAlone)
{
    InvokeStatic("VezerTests.UnhandledExceptionCalls:Register()", nullptr);
    ConsoleOutput console;
    EXPECT_TRUE(InvokeForBool("VezerTests.UnhandledExceptionCalls:ThrowOnAThread()", nullptr));
    const std::string text = console.Text();
    EXPECT_NE(text.find("InvalidOperationException: nobody catches this on a thread"), std::string::npos) << text;
    EXPECT_NE(text.find("at VezerTests.UnhandledExceptionCalls"), std::string::npos) << text;
}
