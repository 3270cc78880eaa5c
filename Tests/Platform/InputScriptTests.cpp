/*
 * Checks the text format of input scripts and the feed that plays them as touches. InputScript
 * turns lines into events ordered by frame, refuses bad lines with a console warning and keeps the
 * others. The feed tests hand such a script to the input feed, then call InputFeedBeginFrame once
 * for each frame, which delivers that frame's events to a recording touch handler. The feed, its
 * view, the touch handler and the list of recorded calls are shared by the whole process, so the
 * fixture resets them around each test. The last test loads scripts through the stored command
 * line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Platform/InputFeed.h"
#include "Platform/InputScript.h"
#include "Platform/PlatformTouch.h"
#include "Platform/PlatformView.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/ConsoleCapture.h"

namespace
{
TEST(InputScriptTest, ParsesEveryEntryKind)
{
    InputScript script;
    // The text mixes both line endings, a blank line, leading spaces and a tab between words, all
    // of which must parse. Frames 3 and 1 are out of order on purpose, to show the sorting.
    const int refused = script.Parse("# a comment\r\n"
                                     "\n"
                                     "view 640 960\n"
                                     "frame 3 touch 2 moved 1.5 -2 taps 2 time 0.25\r\n"
                                     "  frame 1\ttouch 0 cancelled 0 0\n"
                                     "frame 2 accel 0.5 -1 1e-3\n"
                                     "frame 2 orientation 6\n"
                                     "frame 2 heading 10 12 1 2 3 time 1700000000\n"
                                     "frame 2 location 47.5 19 100 5 8\n"
                                     "frame 2 location-error\n"
                                     "frame 4 keyboard text a # not a comment\n"
                                     "frame 4 keyboard text\n"
                                     "frame 4 keyboard return\n"
                                     "frame 4 keyboard done\n"
                                     "frame 4 keyboard cancel\n"
                                     "frame 4 keyboard dismiss\n"
                                     "frame 5 pointer down 10 20\n"
                                     "frame 5 pointer move 11 21 time 0.5\n"
                                     "frame 5 pointer up 12 22\n");
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(script.HasViewSize());
    EXPECT_EQ(script.GetViewWidth(), 640.0f);
    EXPECT_EQ(script.GetViewHeight(), 960.0f);

    const std::vector<InputScriptEvent>& events = script.GetEvents();
    // Of the 19 lines, the comment, the blank line and the view line make no event, which leaves
    // 16.
    ASSERT_EQ(events.size(), 16u);
    // Frame order; script order within a frame.
    EXPECT_EQ(events[0].frame, 1u);
    EXPECT_EQ(events[0].phase, kPlatformTouchCancelled);
    // Line numbers count from 1 and include comments and blank lines: the frame 1 touch is the
    // fifth line of the text, though it is the first event.
    EXPECT_EQ(events[0].line, 5);
    EXPECT_EQ(events[1].kind, InputScriptEvent::kAcceleration);
    // An exact comparison is fine here: the parsed text and the literal must give the same double.
    EXPECT_EQ(events[1].values[2], 1e-3);
    EXPECT_FALSE(events[1].hasTime);
    EXPECT_EQ(events[2].kind, InputScriptEvent::kOrientation);
    EXPECT_EQ(events[2].values[0], 6.0);
    EXPECT_EQ(events[3].kind, InputScriptEvent::kHeading);
    EXPECT_EQ(events[3].time, 1700000000.0);
    EXPECT_EQ(events[4].kind, InputScriptEvent::kLocation);
    EXPECT_EQ(events[5].kind, InputScriptEvent::kLocationError);
    const InputScriptEvent& touch = events[6];
    EXPECT_EQ(touch.kind, InputScriptEvent::kTouch);
    EXPECT_EQ(touch.frame, 3u);
    EXPECT_EQ(touch.finger, 2);
    EXPECT_EQ(touch.phase, kPlatformTouchMoved);
    EXPECT_EQ(touch.values[0], 1.5);
    EXPECT_EQ(touch.values[1], -2.0);
    EXPECT_EQ(touch.taps, 2);
    EXPECT_TRUE(touch.hasTime);
    EXPECT_EQ(touch.time, 0.25);
    EXPECT_EQ(events[7].kind, InputScriptEvent::kKeyboardText);
    // A # begins a comment only where the line starts; inside keyboard text it is kept. The line
    // with no text after it is accepted as an empty string.
    EXPECT_EQ(events[7].text, "a # not a comment");
    EXPECT_EQ(events[8].text, "");
    EXPECT_EQ(events[9].kind, InputScriptEvent::kKeyboardReturn);
    EXPECT_EQ(events[10].kind, InputScriptEvent::kKeyboardDone);
    EXPECT_EQ(events[11].kind, InputScriptEvent::kKeyboardCancel);
    EXPECT_EQ(events[12].kind, InputScriptEvent::kKeyboardDismiss);
    const int pointerPhases[] = {kPlatformTouchBegan, kPlatformTouchMoved, kPlatformTouchEnded};
    for (int i = 0; i < 3; ++i)
    {
        // Thirteen events of frames 1 to 4 come before the pointer's. The pointer line number i
        // has x = 10 + i and y = 20 + i, and only the middle one gives a time.
        const InputScriptEvent& pointer = events[size_t(13 + i)];
        EXPECT_EQ(pointer.kind, InputScriptEvent::kPointer);
        EXPECT_EQ(pointer.phase, pointerPhases[i]);
        EXPECT_EQ(pointer.values[0], 10.0 + i);
        EXPECT_EQ(pointer.values[1], 20.0 + i);
        EXPECT_EQ(pointer.hasTime, i == 1);
    }
    EXPECT_TRUE(script.Uses(InputScriptEvent::kHeading));
}

TEST(InputScriptTest, RefusesBadLinesWithAWarningAndKeepsTheRest)
{
    const struct
    {
        // The last case splits its literal after \x01 because the following c is a hexadecimal
        // digit and would otherwise be read as part of the escape. The control byte must reach the
        // console as a question mark.
        const char* line;
        // Needs to be only the start of the message: it is searched for right after the file name
        // and line number, and what follows it is left open.
        const char* reason;
    } cases[] = {
        {"frame 0 touch 0 began 1 1", "bad frame number '0'"},
        {"frame 100000001 touch 0 began 1 1", "bad frame number"},
        {"frame -1 touch 0 began 1 1", "bad frame number '-1'"},
        {"frame 1x touch 0 began 1 1", "bad frame number '1x'"},
        {"frame 1", "incomplete line"},
        {"frame 1 tuch 0 began 1 1", "unknown event 'tuch'"},
        {"frame 1 touch 32 began 1 1", "bad finger '32'"},
        {"frame 1 touch 0 landed 1 1", "bad phase 'landed'"},
        {"frame 1 touch 0 began 1", "touch expects a finger, a phase, x and y"},
        {"frame 1 touch 0 began nan 1", "bad number 'nan'"},
        {"frame 1 touch 0 began 1e999 1", "bad number '1e999'"},
        {"frame 1 touch 0 began 1 1 taps", "'taps' needs a value"},
        {"frame 1 touch 0 began 1 1 taps -1", "bad tap count '-1'"},
        {"frame 1 touch 0 began 1 1 time -2", "bad time '-2'"},
        {"frame 1 touch 0 began 1 1 speed 3", "unknown option 'speed'"},
        {"frame 1 accel 1 2", "expects 3 numbers"},
        {"frame 1 accel 1 2 3 taps 1", "unknown option 'taps'"},
        {"frame 1 orientation 7", "orientation expects one number 0..6"},
        {"frame 1 location-error now", "location-error takes nothing more"},
        {"frame 1 keyboard", "keyboard expects an action"},
        {"frame 1 keyboard done now", "keyboard done takes nothing more"},
        {"frame 1 keyboard press", "unknown keyboard action 'press'"},
        {"frame 1 pointer", "pointer expects down, move or up, x and y"},
        {"frame 1 pointer drag 1 1", "unknown pointer action 'drag'"},
        {"frame 1 pointer down 1", "expects 2 numbers"},
        {"frame 1 pointer up 1 1 taps 2", "unknown option 'taps'"},
        {"view 0 10", "view expects a width and a height of 1 to 100000"},
        {"touch 0 began 1 1", "unknown entry 'touch'"},
        {"frame 1 tou\x01" "ch 0", "unknown event 'tou?ch'"},
    };
    for (const auto& test : cases)
    {
        InputScript script;
        // A new capture for each case, so a warning from an earlier line cannot satisfy the
        // search.
        ConsoleCapture console;
        EXPECT_EQ(script.Parse(std::string("frame 1 accel 0 0 1\n") + test.line + "\nframe 2 accel 0 0 2\n", "test.txt"), 1)
            << test.line;
        EXPECT_EQ(script.GetEvents().size(), 2u) << test.line;
        const std::string expected = std::string("test.txt line 2: ") + test.reason;
        EXPECT_NE(console.Text().find(expected), std::string::npos) << test.line << "\n" << console.Text();
        EXPECT_NE(console.Text().find("; line refused"), std::string::npos);
    }
}

TEST(InputScriptTest, RefusesOverlongLinesAndNulBytes)
{
    InputScript script;
    ConsoleCapture console;
    // The prefix has 22 characters, so this line is 5022 bytes long, past the limit of 4096.
    std::string text = "frame 1 keyboard text " + std::string(5000, 'x') + "\n";
    // The length is given because a string built from the bare literal would end at the NUL. It
    // counts 23 characters up to the a, then the NUL, the b and the newline: 26.
    text += std::string("frame 1 keyboard text a\0b\n", 26);
    // No source name is passed, so the warnings say "input script" where the test above has
    // "test.txt".
    EXPECT_EQ(script.Parse(text), 2);
    EXPECT_TRUE(script.GetEvents().empty());
    EXPECT_NE(console.Text().find("input script line 1: line longer than 4096 bytes"), std::string::npos);
    EXPECT_NE(console.Text().find("input script line 2: line holds a NUL byte"), std::string::npos);
}

TEST(InputScriptTest, FilesMustBeReadablePlainFiles)
{
    InputScript script;
    ConsoleCapture console;
    EXPECT_FALSE(script.ParseFile("/nonexistent/input.txt"));
    // A folder exists and may even open as a stream on some systems, so it is tried apart from the
    // missing path.
    EXPECT_FALSE(script.ParseFile("/tmp"));
    EXPECT_NE(console.Text().find("Input script '/tmp' is not a readable file"), std::string::npos);

    char path[] = "/tmp/vezer-inputscript-XXXXXX";
    // mkstemp writes the final name into the array, which is why path is not a pointer to a
    // literal. It also creates and opens the file; the descriptor is closed at once because the
    // stream below opens the file by name.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << "frame 1 touch 0 began 1 2\nframe 1 touch 0 wobble 1 2\n";
    int refused = -1;
    // A refused line does not make the file fail: the result stays true and the number of refusals
    // comes back through the pointer. It starts at -1 so that a count never written would show.
    EXPECT_TRUE(script.ParseFile(path, &refused));
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(script.GetEvents().size(), 1u);
    std::remove(path);
}

// Records each touch handler call: the changed touch's phase and location, and the event's size.
struct HandlerCall
{
    int phase;
    // Values are copied out because the set holds pointers to touches, whose phase and location
    // change with later events.
    Vector2f location;
    Vector2f previous;
    size_t allCount;
};
// The handler is a free function with nowhere else to keep its results, so they are collected
// here; SetUp empties the list before each test.
std::vector<HandlerCall> gCalls;
void RecordingHandler(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches)
{
    for (size_t i = 0; i < touches.count; ++i)
    {
        // One entry is added for each changed touch, not for each call. The changed touch must be
        // the same object in the full set, since Contains is given its pointer.
        EXPECT_TRUE(allTouches->Contains(touches.items[i]));
        gCalls.push_back({touches.items[i]->phase, touches.items[i]->location, touches.items[i]->previousLocation, allTouches->count});
    }
}

// Gives each feed test a reset feed and a recording handler, and undoes both afterwards. The
// view's size and multiple touch setting are put back as well, since a script's view line changes
// the size for the whole process.
class InputFeedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gCalls.clear();
        ResetInputFeed();
        SetTouchEventHandler(RecordingHandler);
    }
    void TearDown() override
    {
        SetTouchEventHandler(nullptr);
        ResetInputFeed();
        SetInputViewSize(320.0f, 480.0f);
        GetInputFeedView().SetMultipleTouchEnabled(true);
    }
    static void Play(const char* text)
    {
        InputScript script;
        // Requires a script without refused lines, so a typing error in a test is not mistaken for
        // the feed's behaviour. The assertion returns from Play only, leaving the script unset.
        ASSERT_EQ(script.Parse(text), 0);
        SetInputScript(script);
    }
};

TEST_F(InputFeedTest, PlaysEachFramesEventsBeforeThatFrame)
{
    Play("view 100 200\n"
         "frame 2 touch 0 began 10 20\n"
         "frame 2 touch 1 began 30 40\n"
         "frame 3 touch 0 moved 15 25\n"
         "frame 3 touch 0 ended 15 25\n");
    // The view line takes effect when the script is set, before any frame begins.
    EXPECT_EQ(GetInputFeedView().GetBounds().width, 100.0f);
    // The first call begins frame 1, which has no events here; the second call plays frame 2.
    InputFeedBeginFrame();
    EXPECT_TRUE(gCalls.empty());
    InputFeedBeginFrame();
    ASSERT_EQ(gCalls.size(), 2u);
    // Each began event reaches the handler by itself, so the first sees one finger and the second
    // sees two, although both belong to frame 2.
    EXPECT_EQ(gCalls[0].allCount, 1u);
    EXPECT_EQ(gCalls[1].allCount, 2u);
    InputFeedBeginFrame();
    ASSERT_EQ(gCalls.size(), 4u);
    EXPECT_EQ(gCalls[2].phase, kPlatformTouchMoved);
    // The previous location is where the finger began in frame 2, so it carries over from one
    // frame to the next.
    EXPECT_EQ(gCalls[2].previous, Vector2f(10.0f, 20.0f));
    EXPECT_EQ(gCalls[2].location, Vector2f(15.0f, 25.0f));
    EXPECT_EQ(gCalls[3].phase, kPlatformTouchEnded);
    EXPECT_EQ(gCalls[3].allCount, 2u);  // the ending finger is still part of its event
    EXPECT_EQ(GetInputFeedFrame(), 3u);
}

TEST_F(InputFeedTest, EventsForFingersInTheWrongStateAreIgnoredWithAWarning)
{
    Play("frame 1 touch 0 moved 1 1\n"
         "frame 1 touch 1 began 1 1\n"
         "frame 1 touch 1 began 2 2\n");
    ConsoleCapture console;
    InputFeedBeginFrame();
    // Only finger 1's first began gets through. The other two lines parse well and are turned down
    // during play, because whether a finger touches is known only then.
    EXPECT_EQ(gCalls.size(), 1u);
    EXPECT_NE(console.Text().find("input script line 1 (frame 1): the finger does not touch; event ignored"), std::string::npos);
    EXPECT_NE(console.Text().find("input script line 3 (frame 1): the finger already touches; event ignored"), std::string::npos);
}

TEST_F(InputFeedTest, WindowPointerIsOneTouch)
{
    InputFeedPointerMove(5.0f, 5.0f, 0.5);  // not pressed: nothing
    InputFeedPointerDown(10.0f, 10.0f, 1.0);
    InputFeedPointerDown(11.0f, 11.0f, 1.0);  // already down: nothing
    InputFeedBeginFrame();                     // a move in the press's frame would wait for the next
    InputFeedPointerMove(20.0f, 10.0f, 1.1);
    // A cancel carries no position, so the touch ends where the last move left it, at 20, 10.
    InputFeedPointerCancel(1.2);
    InputFeedPointerUp(20.0f, 10.0f, 1.3);  // already lifted: nothing
    // Three calls remain out of six: the early move, the second press and the release after the
    // cancel leave no trace.
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[0].phase, kPlatformTouchBegan);
    EXPECT_EQ(gCalls[1].phase, kPlatformTouchMoved);
    EXPECT_EQ(gCalls[2].phase, kPlatformTouchCancelled);
    EXPECT_EQ(gCalls[2].location, Vector2f(20.0f, 10.0f));
}

// The script's pointer reaches the feed as the window's does: before the touches of its frame, a
// move of the press's frame one frame later; lines for a pointer in the wrong state are refused.
TEST_F(InputFeedTest, TheScriptsPointerPlaysAsTheWindowsPointer)
{
    // The touch is written first and the pointer's press later, so the order in which they arrive
    // shows that the pointer is played before the frame's touches.
    Play("frame 2 touch 0 began 50 50\n"
         "frame 2 pointer move 1 1\n"
         "frame 2 pointer down 10 10\n"
         "frame 2 pointer down 11 11\n"
         "frame 2 pointer move 20 10\n"
         "frame 3 pointer up 20 10 time 9\n");
    ConsoleCapture console;
    InputFeedBeginFrame();
    EXPECT_TRUE(gCalls.empty());
    InputFeedBeginFrame();
    // Frame 2 yields the press at 10, 10 and the touch at 50, 50. Two lines are ignored, and the
    // move to 20, 10 is held back until frame 3.
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[0].phase, kPlatformTouchBegan);
    EXPECT_EQ(gCalls[0].location, Vector2f(10.0f, 10.0f));
    EXPECT_EQ(gCalls[1].location, Vector2f(50.0f, 50.0f));
    EXPECT_NE(console.Text().find("input script line 2 (frame 2): the pointer is not down; event ignored"), std::string::npos) << console.Text();
    EXPECT_NE(console.Text().find("input script line 4 (frame 2): the pointer is already down; event ignored"), std::string::npos) << console.Text();
    InputFeedBeginFrame();
    ASSERT_EQ(gCalls.size(), 4u);
    // The held move comes before the release of the same frame; the other way round it would find
    // no pressed pointer.
    EXPECT_EQ(gCalls[2].phase, kPlatformTouchMoved);
    EXPECT_EQ(gCalls[2].previous, Vector2f(10.0f, 10.0f));
    EXPECT_EQ(gCalls[2].location, Vector2f(20.0f, 10.0f));
    EXPECT_EQ(gCalls[3].phase, kPlatformTouchEnded);
    // Finger 0 has not been lifted, so it counts together with the ending pointer.
    EXPECT_EQ(gCalls[3].allCount, 2u);
}

TEST_F(InputFeedTest, CommandLineGivesEventsAndRefusesMissingFiles)
{
    // A semicolon separates the entries of -inputEvents where a script file has line breaks.
    const char* argv[] = {"player", "-inputEvents", "frame 1 touch 0 began 1 2;frame 1 touch 0 ended 1 2"};
    StoreCommandLine(3, argv);
    EXPECT_TRUE(LoadInputScriptFromCommandLine());
    InputFeedBeginFrame();
    // A touch that begins and ends within one frame still gives two handler calls.
    EXPECT_EQ(gCalls.size(), 2u);

    const char* missing[] = {"player", "-inputScript", "/nonexistent/script.txt"};
    StoreCommandLine(3, missing);
    ConsoleCapture console;
    EXPECT_FALSE(LoadInputScriptFromCommandLine());
    // Empties the stored command line so that later tests do not see these arguments.
    StoreCommandLine(0, nullptr);
}
}
