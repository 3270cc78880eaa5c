// A window's mouse reaches the input feed as one touch, its keys by the engine's names (or, while
// a text control has the keyboard focus, that control's text): checked
// under a virtual frame buffer of the test's own (skipped when Xvfb is not installed), with pointer
// and key events sent to the window.
#include "Platform/InputFeed.h"
#include "Platform/PlatformKeyboard.h"
#include "Platform/PlatformTouch.h"
#include "Platform/X11WindowFeed.h"
#include "Platform/X11Window.h"

#include "Common/VirtualFrameBuffer.h"
#include "Common/X11InputEvents.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
struct Call
{
    int phase;
    Vector2f location;
};
std::vector<Call> gCalls;
void Record(const PlatformTouchSet& touches, const PlatformTouchSet*)
{
    for (size_t i = 0; i < touches.count; ++i)
        gCalls.push_back({touches.items[i]->phase, touches.items[i]->location});
}

TEST(X11WindowFeed, LeftButtonDragIsOneTouchInViewPoints)
{
    VirtualFrameBuffer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<X11Display> display(X11Display::Open(server.Display().c_str()));
    ASSERT_NE(display, nullptr);
    {
        X11Window window(*display, 200, 100, "pointer");
        ASSERT_TRUE(window.IsCreated());
        std::unique_ptr<X11WindowFeed> feed = X11WindowFeed::Watch(window);
        ASSERT_NE(feed, nullptr);

        gCalls.clear();
        ResetInputFeed();
        SetTouchEventHandler(Record);
        Display* sender = XOpenDisplay(server.Display().c_str());
        ASSERT_NE(sender, nullptr);
        const Window target = Window(window.GetNativeWindow());
        SendPointerEvent(sender, target, MotionNotify, 1, 1, 0, 900);  // not pressed: nothing
        SendPointerEvent(sender, target, ButtonPress, 3, 3, Button3, 950);  // not the left button: nothing
        SendPointerEvent(sender, target, ButtonPress, 20, 40, Button1, 1000);
        SendPointerEvent(sender, target, MotionNotify, 60, 40, 0, 1016);
        SendPointerEvent(sender, target, ButtonRelease, 60, 50, Button1, 1032);

        // The server hands the events over asynchronously; they arrive within moments.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (gCalls.size() < 3 && std::chrono::steady_clock::now() < deadline)
        {
            feed->Pump(100.0f, 50.0f, 200, 100);  // a view of half the window's pixels
            InputFeedBeginFrame();  // the next frame: a move that came with the press shows in it
            if (gCalls.size() < 3)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        XCloseDisplay(sender);
        SetTouchEventHandler(nullptr);
        ResetInputFeed();

        ASSERT_EQ(gCalls.size(), 3u);
        EXPECT_EQ(gCalls[0].phase, kPlatformTouchBegan);
        EXPECT_EQ(gCalls[0].location, Vector2f(10.0f, 20.0f));
        EXPECT_EQ(gCalls[1].phase, kPlatformTouchMoved);
        EXPECT_EQ(gCalls[1].location, Vector2f(30.0f, 20.0f));
        EXPECT_EQ(gCalls[2].phase, kPlatformTouchEnded);
        EXPECT_EQ(gCalls[2].location, Vector2f(30.0f, 25.0f));
    }
}

TEST(X11WindowFeed, KeysymsTakeTheEnginesKeyNames)
{
    const std::pair<KeySym, const char*> cases[] = {
        {XK_Escape, "escape"}, {XK_Return, "return"}, {XK_BackSpace, "backspace"}, {XK_a, "a"}, {XK_Z, "z"},
        {XK_7, "7"},           {XK_KP_3, "[3]"},      {XK_F12, "f12"},             {XK_Shift_L, "left shift"},
        {XK_Page_Down, "page down"}, {XK_Print, ""},  {XK_eacute, ""},
    };
    for (const auto& [keysym, name] : cases)
        EXPECT_EQ(KeyNameOfKeysym(keysym), name) << keysym;
}

std::vector<std::pair<std::string, bool>> gKeys;
void RecordKey(const char* name, bool down) { gKeys.emplace_back(name, down); }

// Presses and releases in order; a held key's repeat (a release and a press of one time) is one
// more press, never a release; a key the engine has no name for is not passed on; a key still
// held when the feed stops is released.
TEST(X11WindowFeed, KeysReachTheFeedByName)
{
    VirtualFrameBuffer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<X11Display> display(X11Display::Open(server.Display().c_str()));
    ASSERT_NE(display, nullptr);
    X11Window window(*display, 200, 100, "keys");
    ASSERT_TRUE(window.IsCreated());
    std::unique_ptr<X11WindowFeed> feed = X11WindowFeed::Watch(window);
    ASSERT_NE(feed, nullptr);

    gKeys.clear();
    SetKeyEventHandler(RecordKey);
    Display* sender = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(sender, nullptr);
    const Window target = Window(window.GetNativeWindow());
    SendKeyEvent(sender, target, KeyPress, XK_Escape, 1000);
    SendKeyEvent(sender, target, KeyRelease, XK_Escape, 1040);
    SendKeyEvent(sender, target, KeyPress, XK_Print, 1050);
    SendKeyEvent(sender, target, KeyPress, XK_a, 1100);
    SendKeyEvent(sender, target, KeyRelease, XK_a, 1600);  // the repeat
    SendKeyEvent(sender, target, KeyPress, XK_a, 1600);
    SendKeyEvent(sender, target, KeyPress, XK_Shift_L, 1700);
    SendKeyEvent(sender, target, KeyRelease, XK_Shift_L, 1750);

    const std::vector<std::pair<std::string, bool>> expected = {
        {"escape", true}, {"escape", false}, {"a", true}, {"a", true}, {"left shift", true}, {"left shift", false},
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (gKeys.size() < expected.size() && std::chrono::steady_clock::now() < deadline)
    {
        feed->Pump(200.0f, 100.0f, 200, 100);
        if (gKeys.size() < expected.size())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XCloseDisplay(sender);
    EXPECT_EQ(gKeys, expected);

    gKeys.clear();
    StopWindowInput();
    EXPECT_EQ(gKeys, (std::vector<std::pair<std::string, bool>>{{"a", false}}));
    SetKeyEventHandler(nullptr);
}

int gReturns = 0;
bool CountReturn(void*)
{
    ++gReturns;
    return true;
}

// While a text field has the focus, typed keys edit its text (backspace takes a character, return
// asks its delegate, escape hides the keyboard) and reach the game neither pressed nor released (the
// escape's release comes once the focus is gone); a modifier still does. Then keys are the game's.
TEST(X11WindowFeed, KeysTypeIntoTheFocusedTextField)
{
    VirtualFrameBuffer server;
    if (!server.Start())
        GTEST_SKIP() << "Xvfb is not available";
    std::unique_ptr<X11Display> display(X11Display::Open(server.Display().c_str()));
    ASSERT_NE(display, nullptr);
    X11Window window(*display, 200, 100, "typing");
    ASSERT_TRUE(window.IsCreated());
    std::unique_ptr<X11WindowFeed> feed = X11WindowFeed::Watch(window);
    ASSERT_NE(feed, nullptr);

    PlatformSystemKeyboard::Reset();
    PlatformTextInput field(false, Rectf(0.0f, 0.0f, 100.0f, 20.0f));
    field.text = "Ve\xc3\xa9";  // ends in a two-byte character
    field.shouldReturn = CountReturn;
    gReturns = 0;
    ASSERT_TRUE(field.BecomeFirstResponder());
    gKeys.clear();
    SetKeyEventHandler(RecordKey);
    Display* sender = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(sender, nullptr);
    const Window target = Window(window.GetNativeWindow());
    Time time = 1000;
    auto type = [&](KeySym keysym) {
        SendKeyEvent(sender, target, KeyPress, keysym, time += 10);
        SendKeyEvent(sender, target, KeyRelease, keysym, time += 10);
    };
    auto pump = [&](size_t keys, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((gKeys.size() < keys || !done()) && std::chrono::steady_clock::now() < deadline)
        {
            feed->Pump(200.0f, 100.0f, 200, 100);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    type(XK_BackSpace);
    type(XK_z);
    type(XK_space);
    type(XK_1);
    SendKeyEvent(sender, target, KeyPress, XK_Shift_L, time += 10);
    SendKeyEvent(sender, target, KeyRelease, XK_Shift_L, time += 10);
    type(XK_Return);
    pump(2, [&] { return gReturns == 1; });
    EXPECT_EQ(field.text, "Vez 1");
    EXPECT_EQ(gReturns, 1);
    EXPECT_EQ(gKeys, (std::vector<std::pair<std::string, bool>>{{"left shift", true}, {"left shift", false}}));

    type(XK_Escape);
    pump(0, [&] { return PlatformSystemKeyboard::GetFirstResponder() == nullptr; });
    EXPECT_EQ(PlatformSystemKeyboard::GetFirstResponder(), nullptr);
    type(XK_a);
    pump(4, [] { return true; });
    XCloseDisplay(sender);
    EXPECT_EQ(field.text, "Vez 1");
    EXPECT_EQ(gKeys, (std::vector<std::pair<std::string, bool>>{{"left shift", true}, {"left shift", false}, {"a", true}, {"a", false}}));

    StopWindowInput();
    SetKeyEventHandler(nullptr);
    PlatformSystemKeyboard::Reset();
}
}
