/*
 * Follows log calls to the places they reach: standard output, the console print hook, the log
 * handler and the listeners. Recording callbacks append what they receive to vectors shared by the
 * whole file, and the fixture empties these before a test and unregisters the callbacks after it.
 * ConsoleCapture gives the printed pieces with their kinds, StdoutCapture the raw stream, so one
 * call can be compared on both sides. Further tests cover messages logged from inside a callback,
 * calls from other threads, and the splitting of long text.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ConsoleCapture.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Thread.h"
#include "Runtime/Utilities/Word.h"

namespace
{
    // Holds copies of the strings, so a call can be examined after the pointers handed to the
    // handler are gone.
    struct HandlerCall
    {
        std::string message;
        std::string stackTrace;
        int logType;
    };

    // Has no lock. Tests that log from another thread join it before they read this vector.
    std::vector<HandlerCall> g_HandlerCalls;
    void RecordingHandler(const char* message, const char* stackTrace, int logType)
    {
        g_HandlerCalls.push_back({message, stackTrace, logType});
    }

    struct ListenerCall
    {
        int logType;
        std::string text;
    };
    std::vector<ListenerCall> g_ListenerCalls;
    // The argument list is only usable during the call, so the text is formatted here and stored
    // as a finished string.
    void RecordingListener(int logType, const char* format, va_list args)
    {
        g_ListenerCalls.push_back({logType, VFormat(format, args)});
    }

    class LogAssertTest : public ::testing::Test
    {
    protected:
        // The vectors outlive a single test, so leftovers of the previous one would spoil the
        // counts.
        void SetUp() override
        {
            g_HandlerCalls.clear();
            g_ListenerCalls.clear();
        }
        // Registrations are process-wide and would otherwise hear the messages of later tests. The
        // fixture does this even when an ASSERT has left the test body early.
        void TearDown() override
        {
            SetLogHandler(nullptr, false);
            SetLogPreprocessHook(nullptr);
            ClearLogListeners();
        }
    };
}

TEST_F(LogAssertTest, LogStringWritesTwoLineLayoutToStandardOutput)
{
    SetLogHandler(&RecordingHandler, false);
    ConsoleCapture console;
    StdoutCapture out;
    LogString("Hello", 0, "", 12, kLogError, 0);
    const std::string written = out.Finish();

    // The empty file name leaves two spaces before "Line:", and error number 0 is left out
    // altogether.
    EXPECT_EQ(written, "Hello\n \n(Filename:  Line: 12)\n\n");
    // An ASSERT, because the lines after it index the first entry.
    ASSERT_EQ(console.Prints().size(), 1u);
    EXPECT_EQ(console.Prints()[0].kind, kConsolePrintError);
    EXPECT_EQ(console.Prints()[0].text, written);
    ASSERT_EQ(g_HandlerCalls.size(), 1u);
    EXPECT_EQ(g_HandlerCalls[0].message, "Hello");
    EXPECT_EQ(g_HandlerCalls[0].stackTrace, "");
    EXPECT_EQ(g_HandlerCalls[0].logType, kLogTypeError);
    EXPECT_EQ(GetConsoleLogPath(), "") << "standard output is the console: no log file";
}

TEST_F(LogAssertTest, ConsoleLayoutsFollowErrorNumberAndLineBreaks)
{
    // A null secondText differs from an empty one: with null, a message without line breaks stays
    // on one line with its location, while "" still gets a line of its own.
    struct Case
    {
        std::string message;
        const char* secondText;
        int errorNumber;
        int line;
        std::string expected;
    };
    // Longer than a line built on the stack.
    const std::string longText(1500, 'x');
    // Any error number other than 0 is shown, negative ones included. A line break in the message
    // moves the location to a separate line even when secondText is null. The "100% %s" row has to
    // come out unchanged, so message text must not be taken for a format.
    const Case cases[] = {
        {"Hello", "", 5, 3, "Hello\n \n(Error: 5 Filename: a.cpp Line: 3)\n\n"},
        {"Hello", "at Main()", 0, 3, "Hello\nat Main() \n(Filename: a.cpp Line: 3)\n\n"},
        {"Hello", nullptr, 0, 3, "Hello (Filename: a.cpp Line: 3)\n"},
        {"Hello", nullptr, 5, -12, "Hello (Error: 5 Filename: a.cpp Line: -12)\n"},
        {"two\nlines", nullptr, 0, 3, "two\nlines \n(Filename: a.cpp Line: 3)\n\n"},
        {"two\nlines", nullptr, -7, 2147483647, "two\nlines \n(Error: -7 Filename: a.cpp Line: 2147483647)\n\n"},
        {"100% %s", nullptr, 0, 3, "100% %s (Filename: a.cpp Line: 3)\n"},
        {longText, nullptr, 0, 3, longText + " (Filename: a.cpp Line: 3)\n"},
        {longText, "", 0, 3, longText + "\n \n(Filename: a.cpp Line: 3)\n\n"},
    };
    for (const Case& c : cases)
    {
        // The hook is handed the format and standard output the line built without it: both
        // carry the same text.
        ConsoleCapture console;
        StdoutCapture out;
        WriteLogEntry(c.message.c_str(), "", c.secondText, c.errorNumber, "a.cpp", c.line, kLogError, 0, 0);
        const std::string written = out.Finish();
        EXPECT_EQ(console.Text(), c.expected) << c.message.substr(0, 20) << " / " << (c.secondText ? c.secondText : "(null)");
        EXPECT_EQ(written, c.expected) << c.message.substr(0, 20) << " / " << (c.secondText ? c.secondText : "(null)");
    }
}

TEST_F(LogAssertTest, ModeFlagsClassifyLogTypeAndPrintKindSeparately)
{
    struct Case
    {
        int mode;
        int logType;
        int printKind;
    };
    // The two results are derived independently. Mode 0x1000 reports a warning but prints as an
    // error, and 0x804 reports an error but prints as a plain log. With no bits set the type is a
    // log while the print kind is an error.
    const Case cases[] = {
        {0x1, kLogTypeError, kConsolePrintError},
        {0x2, kLogTypeAssert, kConsolePrintAssert},
        {0x4, kLogTypeLog, kConsolePrintLog},
        {0x200, kLogTypeWarning, kConsolePrintWarning},
        {0x80, kLogTypeWarning, kConsolePrintWarning},
        {0x1000, kLogTypeWarning, kConsolePrintError},
        {0x400, kLogTypeLog, kConsolePrintLog},
        {0x804, kLogTypeError, kConsolePrintLog},
        {0x100000, kLogTypeError, kConsolePrintError},
        {0x8011, kLogTypeError, kConsolePrintError},
        {0x20000, kLogTypeException, kConsolePrintError},
        {0x20104, kLogTypeException, kConsolePrintLog},
        {0x0, kLogTypeLog, kConsolePrintError},
    };
    SetLogHandler(&RecordingHandler, false);
    for (const Case& c : cases)
    {
        // Emptied for each mode, so that the count of one and index 0 below belong to this call.
        g_HandlerCalls.clear();
        ConsoleCapture console;
        LogString("m", 0, "", 1, c.mode, 0);
        ASSERT_EQ(g_HandlerCalls.size(), 1u);
        ASSERT_EQ(console.Prints().size(), 1u);
        EXPECT_EQ(g_HandlerCalls[0].logType, c.logType) << std::hex << c.mode;
        EXPECT_EQ(console.Prints()[0].kind, c.printKind) << std::hex << c.mode;
    }
}

namespace
{
    // Records first and then logs. If the inner message were let through, it would call this
    // handler again, and so on without end.
    void HandlerThatLogs(const char* message, const char* stackTrace, int logType)
    {
        RecordingHandler(message, stackTrace, logType);
        LogString("from handler", 0, "", 2, kLogError, 0);
    }

    // Logs through ErrorString, a different entry point than the handler's, so the drop has to
    // cover both.
    void ListenerThatLogs(int logType, const char* format, va_list args)
    {
        RecordingListener(logType, format, args);
        ErrorString("from listener");
    }

    void HookThatLogs(int kind, const char* format, va_list args)
    {
        LogString("from hook", 0, "", 2, kLogError, 0);
    }
}

TEST_F(LogAssertTest, MessagesLoggedWhileWritingAnEntryAreDropped)
{
    SetLogHandler(&HandlerThatLogs, false);
    AddLogListener(&ListenerThatLogs);
    {
        ConsoleCapture console;
        LogString("outer", 0, "", 1, kLogError, 0);
        // Only the outer entry is printed, and the counts of one below show that neither callback
        // was entered a second time.
        EXPECT_EQ(console.Text(), "outer\n \n(Filename:  Line: 1)\n\n");
        EXPECT_EQ(g_HandlerCalls.size(), 1u);
        EXPECT_EQ(g_ListenerCalls.size(), 1u);
    }
    ClearLogListeners();
    SetLogHandler(nullptr, false);

    // A message from inside the console print hook is dropped as well; the next one prints again.
    {
        SetConsolePrintHook(&HookThatLogs);
        StdoutCapture out;
        LogString("outer", 0, "", 1, kLogError, 0);
        // With the hook gone, nothing logs from inside the second entry. Its appearance shows that
        // the drop ended together with the first entry.
        SetConsolePrintHook(nullptr);
        LogString("after", 0, "", 1, kLogError, 0);
        EXPECT_EQ(out.Finish(), "outer\n \n(Filename:  Line: 1)\n\nafter\n \n(Filename:  Line: 1)\n\n");
    }
}

TEST_F(LogAssertTest, HandlerRunsOnOtherThreadsOnlyWhenMarkedCallableFromAnyThread)
{
    // The checks below compare the main thread with a worker, so they mean nothing if the test
    // itself runs elsewhere.
    ASSERT_TRUE(CurrentThread::IsMainThread());
    ConsoleCapture console;

    SetLogHandler(&RecordingHandler, false);
    // Joined at once, so the recording vector can be read without a lock. The handler is skipped
    // for this message, but the text is still printed.
    std::thread([] { LogString("worker", 0, "", 4, kLogLog, 0); }).join();
    EXPECT_TRUE(g_HandlerCalls.empty());
    EXPECT_EQ(console.Text(), "worker\n \n(Filename:  Line: 4)\n\n");

    // The second argument marks the handler as callable from any thread; the same worker message
    // now reaches it.
    SetLogHandler(&RecordingHandler, true);
    std::thread([] { LogString("worker", 0, "", 4, kLogLog, 0); }).join();
    ASSERT_EQ(g_HandlerCalls.size(), 1u);
    EXPECT_EQ(g_HandlerCalls[0].logType, kLogTypeLog);
}

TEST_F(LogAssertTest, ListenersReceiveTypeAndMessageWithErrorNumber)
{
    ConsoleCapture console;
    AddLogListener(&RecordingListener);
    LogString("plain", 0, "f", 1, kLogScriptingWarning, 0);
    LogString("numbered", 9, "f", 1, kLogError, 0);
    RemoveLogListener(&RecordingListener);
    LogString("unheard", 0, "f", 1, kLogError, 0);

    ASSERT_EQ(g_ListenerCalls.size(), 2u);
    EXPECT_EQ(g_ListenerCalls[0].logType, kLogTypeWarning);
    // Listeners get the message and two line breaks, without the file and line that the console
    // shows. Error number 9 adds " (Error: 9)", while 0 adds nothing.
    EXPECT_EQ(g_ListenerCalls[0].text, "plain\n\n");
    EXPECT_EQ(g_ListenerCalls[1].logType, kLogTypeError);
    EXPECT_EQ(g_ListenerCalls[1].text, "numbered (Error: 9)\n\n");
}

namespace
{
    // The text, file and line come by reference and are rewritten in place; error number, mode and
    // instance ID are plain values that the hook can only read. Instance 1234 turns "broken" into
    // "[1234] broken".
    void RewritingPreprocessHook(std::string& message, std::string& stackTrace, std::string& secondText,
                                 int errorNumber, std::string& file, int& line, int mode, int instanceID)
    {
        message = "[" + std::to_string(instanceID) + "] " + message;
        stackTrace = "trace";
        secondText = "at Game.Update()";
        file = "Game.cs";
        line = 42;
    }
}

TEST_F(LogAssertTest, PreprocessHookRewritesWhatIsWritten)
{
    SetLogHandler(&RecordingHandler, false);
    SetLogPreprocessHook(&RewritingPreprocessHook);
    ConsoleCapture console;
    LogString("broken", 0, "", 7, kLogError, 1234);

    EXPECT_EQ(console.Text(), "[1234] broken\nat Game.Update() \n(Filename: Game.cs Line: 42)\n\n");
    ASSERT_EQ(g_HandlerCalls.size(), 1u);
    EXPECT_EQ(g_HandlerCalls[0].message, "[1234] broken");
    // The stack trace reaches the handler only; the console text above does not contain it.
    EXPECT_EQ(g_HandlerCalls[0].stackTrace, "trace");
}

TEST_F(LogAssertTest, ConsolePrintFunctionsTagTheirKind)
{
    const std::string longText(3000, 'y');
    ConsoleCapture console;
    StdoutCapture out;
    // What the stream still holds goes out first.
    std::fputs("held ", stdout);
    // Lands directly after "held ", which was written to the stream without a line break, so a
    // print that overtook the buffered text would change the expected output.
    ConsolePrintf("p%d\n", 5);
    ConsolePrintfLog("l%s\n", "og");
    ConsolePrintfWarning("w\n");
    ConsolePrintfAssert("a\n");
    ConsolePrintfError("e\n");
    ConsolePrintf("%s|\n", longText.c_str());
    LogString("after", 0, "", 1, kLogLog, 0);
    EXPECT_EQ(out.Finish(), "held p5\nlog\nw\na\ne\n" + longText + "|\n" + "after\n \n(Filename:  Line: 1)\n\n");

    // Seven entries for eight writes: the fputs call goes straight to the stream and bypasses the
    // hook. LogString is the last one and carries the kind of its mode.
    const int expectedKinds[] = {kConsolePrintPlain, kConsolePrintLog, kConsolePrintWarning, kConsolePrintAssert, kConsolePrintError, kConsolePrintPlain, kConsolePrintLog};
    ASSERT_EQ(console.Prints().size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(console.Prints()[i].kind, expectedKinds[i]);
    EXPECT_EQ(console.Prints()[5].text, longText + "|\n");
}

TEST_F(LogAssertTest, PrintLongTextPrintsOneLinePerBreakAndWidth)
{
    // Width -1 sets no limit of its own; otherwise it is the largest number of characters in one
    // printed line.
    struct Case
    {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const std::string longLine(1500, 'x');
    // In the first row the leading breaks and the empty line in the middle print nothing, and at
    // width 3 "defgh" becomes "def" and "gh". A line of exactly the width, like "abc" in the third
    // row, gives no extra empty line. Without a width the text is still cut after 1023 characters,
    // so 1500 become 1023 and 477.
    const Case cases[] = {
        {"\r\n\nabc\r\n\r\ndefgh\n", 3, {"abc\n", "def\n", "gh\n"}},
        {"one\rtwo", -1, {"one\n", "two\n"}},
        {"abc\ndef", 3, {"abc\n", "def\n"}},
        {"\n\n", -1, {}},
        {longLine, -1, {std::string(1023, 'x') + "\n", std::string(477, 'x') + "\n"}},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        PrintLongText(c.text.c_str(), c.width);
        std::vector<std::string> lines;
        for (const ConsoleCapture::Print& print : console.Prints())
        {
            EXPECT_EQ(print.kind, kConsolePrintPlain);
            lines.push_back(print.text);
        }
        EXPECT_EQ(lines, c.lines) << c.text.substr(0, 20);
    }
}
