/*
 * Checks how exceptions cross between native engine code and scripts, and how they reach the log.
 * The first suite calls native raisers from managed code that catches the exception and reports it
 * as text. The second makes Throwers methods fail, keeps the exception object without logging it,
 * passes it to LogManagedException and compares the captured console. Further tests feed
 * written-out traces to the location parser and the trace postprocessor. Both suite names used
 * with TEST_F are aliases of ScriptingTest, so they share its set-up.
 */
#include "MonoTestSupport.h"

#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

using ScriptingExceptions = ScriptingTest;

namespace
{
// The script raises through the native raiser chosen by kind, catches what arrives and returns
// "type|message". The int goes in by address, the string as the object.
std::string CatchRaise(int kind, const std::string& text)
{
    int kindArgument = kind;
    void* args[] = {&kindArgument, NewManagedStringFromStdString(text)};
    return InvokeForString("VezerTests.Calls:CatchRaise(int,string)", args);
}
}

TEST_F(ScriptingExceptions, RaisersThrowTheirExceptionIntoTheCallingScript)
{
    // Kinds 1 to 4 and 6 put the text into a longer message: kind 2 with "the text" gives "bad
    // value 7: the text". Kind 7 yields an empty message though the text is passed as well.
    struct Case
    {
        int kind;
        const char* caught;
    } cases[] = {
        {0, "VezerEngine.VezerException|the text"},
        {1, "System.NullReferenceException|the text is missing"},
        {2, "System.ArgumentException|bad value 7: the text"},
        {3, "System.IndexOutOfRangeException|index the text"},
        {4, "System.Security.SecurityException|denied the text"},
        {5, "System.InvalidOperationException|the text"},
        {6, "System.IO.IOException|io the text"},
        {7, "System.NullReferenceException|"},
    };
    for (const Case& c : cases)
    {
        const int before = RaiseGuardDestructions();
        EXPECT_EQ(CatchRaise(c.kind, "the text"), c.caught);
        // The raising call returned normally: its destructors ran.
        EXPECT_EQ(RaiseGuardDestructions(), before + 1);
    }
}

TEST_F(ScriptingExceptions, MessagesAreCutTo5119Bytes)
{
    // The limit itself, one byte over it and far over: 5119 stays 5119, while 5120 and 6000 both
    // come back as 5119. The filler is ASCII, so bytes and managed characters count alike.
    for (int length : {5119, 5120, 6000})
    {
        int kind = 0;
        void* args[] = {&kind, NewManagedStringFromStdString(std::string(size_t(length), 'x'))};
        EXPECT_EQ(InvokeForInt("VezerTests.Calls:MessageLengthOfRaise(int,string)", args), std::min(length, 5119));
    }
}

TEST_F(ScriptingExceptions, MissingEngineObjectRaisesNullReference)
{
    Object* lamp = NewTestObject(kClassTestLamp);
    // The managed wrapper outlives the native object. The same arguments work before
    // DestroyObjectNow and raise after it, just as a null reference does.
    MonoObject* wrapper = ObjectToManagedWrapper(lamp);
    void* args[] = {wrapper};
    EXPECT_EQ(InvokeForString("VezerTests.Calls:CatchInstanceID(VezerEngine.Object)", args), "id " + std::to_string(lamp->GetInstanceID()));
    DestroyObjectNow(lamp);
    EXPECT_EQ(InvokeForString("VezerTests.Calls:CatchInstanceID(VezerEngine.Object)", args), "System.NullReferenceException|");
    void* none[] = {nullptr};
    EXPECT_EQ(InvokeForString("VezerTests.Calls:CatchInstanceID(VezerEngine.Object)", none), "System.NullReferenceException|");
}

TEST_F(ScriptingExceptions, NoWrapperForClassIDsWithoutManagedClass)
{
    EXPECT_EQ(NewManagedWrapperForClassID(-1), nullptr);
    EXPECT_EQ(NewManagedWrapperForClassID(kClassCount), nullptr);
    EXPECT_EQ(NewManagedWrapperForClassID(7), nullptr);  // no class has ID 7
    MonoObject* wrapper = NewManagedWrapperForClassID(kClassTestHeater);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(mono_object_get_class(wrapper), EngineClass("Behaviour"));
    // A fresh wrapper is bound to no native object yet: its ID is 0 and its pointer null.
    EXPECT_EQ(ManagedWrapperInstanceID(wrapper), 0);
    EXPECT_EQ(ManagedWrapperCachedPointer(wrapper), nullptr);
}

using ManagedExceptionLog = ScriptingTest;

namespace
{
const char kThrowersSource[] = "Managed/VezerTests/Throwers.cs";

std::string g_HandledTrace;
// The handler is a plain function, so the trace is kept in a global; the message and the last
// argument are ignored.
void RecordTrace(const char*, const char* stackTrace, int) { g_HandledTrace = stackTrace; }

std::string ThrowersPath() { return std::string(VEZER_SOURCE_DIR) + "/" + kThrowersSource; }

// Logging is switched off for the call, so the console holds only what the test's own
// LogManagedException writes. The result is null when the method does not throw.
MonoObject* ExceptionOf(const char* methodName)
{
    ScriptingInvocation invocation("VezerTests", "Throwers", methodName);
    invocation.SetLogException(false);
    invocation.InvokeDiscardingException();
    return invocation.GetException();
}
}

// The console shows the message, the runtime's stack trace as it wrote it and the script location.
TEST_F(ManagedExceptionLog, LogsMessageTraceAndScriptLocation)
{
    Object* context = NewTestObject(kClassGameObject);
    // Looked up by the marker comment, so that edits elsewhere in Throwers.cs do not upset the
    // expected number.
    const int line = SourceLineOf(kThrowersSource, "// fail-line");
    ASSERT_GT(line, 0);
    MonoObject* exception = ExceptionOf("Fail");
    ASSERT_NE(exception, nullptr);

    ConsoleOutput console;
    g_HandledTrace.clear();
    SetLogHandler(&RecordTrace, false);
    LogManagedException(exception, context->GetInstanceID());
    SetLogHandler(nullptr, false);
    // The script log handler gets the trace in frame lines.
    EXPECT_EQ(g_HandledTrace, "VezerTests.Throwers.Fail () (at " + ThrowersPath() + ":" + std::to_string(line) + ")\n");
    // Unlike the handler, the console keeps the trace in the runtime's own form, with offset, " in
    // " and a trailing space; the location line is added after it.
    const std::string expected = "InvalidOperationException: script failed\n"
                                 "  at VezerTests.Throwers.Fail () [0x00000] in " + ThrowersPath() + ":" + std::to_string(line) + " \n"
                                 " \n(Filename: " + ThrowersPath() + " Line: " + std::to_string(line) + ")\n\n";
    EXPECT_EQ(console.Text(), expected);
    DestroyObjectNow(context);
}

TEST_F(ManagedExceptionLog, WrappedExceptionsShowTheInnermostMessageAndEveryTrace)
{
    const int failLine = SourceLineOf(kThrowersSource, "// fail-line");
    const int wrapLine = SourceLineOf(kThrowersSource, "// wrap-line");
    MonoObject* exception = ExceptionOf("FailWrapped");
    ASSERT_NE(exception, nullptr);
    ConsoleOutput console;
    LogManagedException(exception, 0, "prefix: ");
    const std::string& text = console.Text();
    // rfind with position 0 tests for a prefix: the text starts with the message of the inner
    // exception, not of the wrapper.
    EXPECT_EQ(text.rfind("prefix: InvalidOperationException: script failed\n", 0), 0u) << text;
    EXPECT_NE(text.find("Rethrow as ApplicationException: wrapped\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" in " + ThrowersPath() + ":" + std::to_string(wrapLine) + " \n"), std::string::npos) << text;
    // The location is the line of the original failure; the wrapping line is looked for in the
    // trace only.
    EXPECT_NE(text.find("(Filename: " + ThrowersPath() + " Line: " + std::to_string(failLine) + ")"), std::string::npos) << text;
}

TEST_F(ManagedExceptionLog, ExceptionsRaisedByTheEngineNameTheScriptThatCalled)
{
    const int line = SourceLineOf(kThrowersSource, "// engine-line");
    MonoObject* exception = ExceptionOf("FailThroughEngineCall");
    ASSERT_NE(exception, nullptr);
    ConsoleOutput console;
    LogManagedException(exception, 0);
    EXPECT_EQ(console.Text().rfind("VezerException: bad argument\n", 0), 0u) << console.Text();
    // The exception is raised in native code, yet the location is the script line that made the
    // call.
    EXPECT_TRUE(console.Contains("(Filename: " + ThrowersPath() + " Line: " + std::to_string(line) + ")")) << console.Text();
}

TEST_F(ManagedExceptionLog, WithoutTheHelpersOnlyThePrefixIsLogged)
{
    WellKnownScriptClasses& known = runtime->manager->GetWellKnownClasses();
    ScriptingMethod* saved = known.extractStringFromExceptionInternal;
    // The helper belongs to the shared manager and is restored before the check. Without it
    // neither message nor trace can be extracted, so the file is empty and the line -1.
    known.extractStringFromExceptionInternal = nullptr;
    MonoObject* exception = ExceptionOf("Fail");
    ConsoleOutput console;
    LogManagedException(exception, 0, "only this");
    known.extractStringFromExceptionInternal = saved;
    EXPECT_EQ(console.Text(), "only this (Filename:  Line: -1)\n");
}

// An exception inside the helper (here: it is handed a non-exception) is reported in its place.
TEST_F(ManagedExceptionLog, ExceptionWhileExtractingIsReported)
{
    ConsoleOutput console;
    LogManagedException(reinterpret_cast<MonoObject*>(NewManagedString("not an exception")), 0);
    EXPECT_TRUE(console.Contains("Couldn't extract exception string from exception (another exception of class 'ArgumentException' was thrown "
                                 "while processing the stack trace)"))
        << console.Text();
}

TEST(StackTraceLocation, PicksTheFirstFrameUnlessItIsAbsoluteOutsideTheCurrentDirectory)
{
    const std::string saved = GetCurrentDirectory();
    const std::string cwd = "/game";
    SetCurrentDirectory(cwd);
    struct Case
    {
        std::string trace;
        std::string file;
        int line;
    } cases[] = {
        {"A:B() (at Assets/Foo.cs:42)\nC:D() (at Assets/Bar.cs:7)\n", "Assets/Foo.cs", 42},
        {"A:B() (at /elsewhere/Lib.cs:3)\nC:D() (at Assets/Bar.cs:7)\n", "Assets/Bar.cs", 7},
        {"A:B() (at /elsewhere/Lib.cs:3)\nC:D() (at /other/Bar.cs:7)\n", "/elsewhere/Lib.cs", 3},
        {"A:B() (at " + cwd + "/Scripts/Foo.cs:9)\nC:D() (at Assets/Bar.cs:7)\n", cwd + "/Scripts/Foo.cs", 9},
        {"A:B() (at Assets\\Win\\Foo.cs:5)\n", "Assets/Win/Foo.cs", 5},
        {"A:B() (at /abs/Lib.cs:1)\nC:D() (at Assets\\Bar.cs:8)\n", "Assets/Bar.cs", 8},
        {"A:B()\nC:D()\n", "", -1},
        {"A:B() (at no colon here", "", -1},
    };
    for (const Case& c : cases)
    {
        std::string file;
        int line = -1;
        ParseStackTraceLocation(c.trace, line, file);
        EXPECT_EQ(file, c.file) << c.trace;
        EXPECT_EQ(line, c.line) << c.trace;
    }
    SetCurrentDirectory(saved);
}

TEST_F(ManagedExceptionLog, PostprocessStripsTheEngineHelperFrames)
{
    std::string output = "unchanged";
    PostprocessManagedStackTrace("VezerEngine.StackTraceUtility:ExtractStackTrace()\nGame:Update() (at Assets/Game.cs:3)\n", output);
    EXPECT_EQ(output, "Game:Update() (at Assets/Game.cs:3)\n");
}

// Traces as the runtime writes them (captured from its exception texts) become one line per frame
// with " (at file:line)"; runs of runtime frames keep their last frame without offset and assembly
// id, and nothing below the frame the engine called through is kept.
TEST_F(ManagedExceptionLog, PostprocessTurnsRuntimeTracesIntoFrameLines)
{
    struct Case
    {
        std::string trace;
        std::string expected;
    };
    // In order: the offset and the inner-exception separator go; of the two System.Array.Copy
    // frames the second stays, without its id. The managed-to-native prefix is cut, C:\proj
    // becomes C:/proj, and the runtime-invoke frame ends the trace, so Engine.Below is gone. A
    // script frame without a source file keeps its id as the location and gains the missing line
    // end. Three closing line breaks shrink to one.
    const Case cases[] = {
        {"  at Ns.Type1.Outer (System.String s, System.Int32[] b) [0x00002] in /src/T.cs:6 \n"
         "   --- End of inner exception stack trace ---\n"
         "  at Ns.Type1.Main () [0x00008] in /src/T.cs:8 \n",
         "Ns.Type1.Outer (System.String s, System.Int32[] b) (at /src/T.cs:6)\nNs.Type1.Main () (at /src/T.cs:8)\n"},
        {"  at System.Array.Copy (System.Array sourceArray, System.Int32 sourceIndex, System.Array destinationArray, "
         "System.Int32 destinationIndex, System.Int32 length) [0x000cf] in <12b418a7818c4ca0893feeaaf67f1e7f>:0 \n"
         "  at System.Array.Copy (System.Array sourceArray, System.Array destinationArray, System.Int32 length) [0x00032] in "
         "<12b418a7818c4ca0893feeaaf67f1e7f>:0 \n"
         "  at Ns.Type1.Main () [0x0009a] in /src/T.cs:10 \n",
         "System.Array.Copy (System.Array sourceArray, System.Array destinationArray, System.Int32 length)\n"
         "Ns.Type1.Main () (at /src/T.cs:10)\n"},
        {"  at (wrapper managed-to-native) VezerEngine.GameObject.SetActive(bool)\n"
         "  at Game.Hero.Update () [0x00001] in C:\\proj\\Assets\\Hero.cs:4 \n"
         "  at (wrapper runtime-invoke) object.runtime_invoke_void__this__ (object,intptr,intptr,intptr) [0x00000] in <abc>:0\n"
         "  at Engine.Below () [0x00000] in <abc>:0\n",
         "VezerEngine.GameObject.SetActive(bool)\nGame.Hero.Update () (at C:/proj/Assets/Hero.cs:4)\n"},
        {"  at Ns.Type1.Main () [0x00000] in <c8dafcc96fb548f3a1bebeed67560941>:0 ", "Ns.Type1.Main () (at <c8dafcc96fb548f3a1bebeed67560941>:0)\n"},
        {"InvalidOperationException: failed\n\n\n", "InvalidOperationException: failed\n"},
    };
    for (const Case& c : cases)
    {
        std::string output = "unchanged";
        PostprocessManagedStackTrace(c.trace, output);
        EXPECT_EQ(output, c.expected) << c.trace;
    }
}
