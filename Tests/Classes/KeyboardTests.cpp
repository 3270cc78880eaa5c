/*
 * Drives the on-screen keyboard through its free functions, while PlatformSystemKeyboard plays
 * both the system keyboard and the user who types and presses buttons. A show takes effect in two
 * steps: the request is active at once, but the system keyboard and the laid-out views come with
 * the next run-loop turn. The tests then read the outcome back as active, done, canceled, text and
 * area, and check the views through the one KeyboardDelegate instance. That instance, the
 * input-hidden flag, the view size, the screen scale and the status bar are shared by the whole
 * process, so the fixture sets and restores them around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/DeviceInfo.h"
#include "Classes/UI/Keyboard.h"
#include "Platform/InputFeed.h"
#include "Platform/InputScript.h"
#include "Platform/PlatformDevice.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformKeyboard.h"
#include "Runtime/Utilities/ConsoleCapture.h"

namespace
{
// The screen's density: a phone's 160 dots per inch times the main screen's scale.
void SetScreenDPI(float dpi)
{
    // The model is fixed so that the phone's base of 160 applies on whatever machine runs the
    // tests: 320 dpi gives a scale of 2, and 160 a scale of 1.
    SetDeviceModelOverride("iPhone5,1");
    PlatformSetMainScreenScale(dpi / 160.0f);
}

struct Area
{
    float x, y, width, height;
};

// The members start unset, so the checks for a zero size rely on KeyboardGetArea writing them even
// when no keyboard is up.
Area KeyboardArea()
{
    Area area;
    KeyboardGetArea(area.x, area.y, area.width, area.height);
    return area;
}

std::string KeyboardText()
{
    std::string text;
    KeyboardGetText(text);
    return text;
}

// The system keyboard fills the bottom 216 points of a 320 x 480 window, so its top edge is at 264.
class KeyboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before SetScreenDPI changes it, so that TearDown can put it back.
        m_Scale = PlatformGetMainScreenScale();
        SetScreenDPI(320.0f);
        PlatformSystemKeyboard::Reset();
        KeyboardSetInputHidden(false);
        ResetInputFeed();
        // A shown status bar would move the single-line toolbar up by 20 points, so the frames
        // expected in most tests assume that it is hidden.
        PlatformApplication::Shared().SetStatusBarHidden(true);
    }
    void TearDown() override
    {
        // The reorientation test turns the view to 480 x 320; the layout figures of the other
        // tests need it upright.
        SetInputViewSize(320.0f, 480.0f);
        // Without this the next test would find an instance left over, and the test that expects
        // none would fail.
        KeyboardDelegate::DestroyInstance();
        PlatformSystemKeyboard::Reset();
        KeyboardSetInputHidden(false);
        SetDeviceModelOverride(nullptr);
        PlatformSetMainScreenScale(m_Scale);
        ResetInputFeed();
        PlatformApplication::Shared().SetStatusBarHidden(false);
    }

    // The next turn of the main run loop: the deferred part of Show runs.
    static void NextTurn() { PlatformSystemKeyboard::RunPendingCalls(); }
    static void Open(int type, bool multiline, const char* text)
    {
        KeyboardShow(type, true, multiline, false, false, text, "name");
        NextTurn();
    }
    // Needs an instance made by an earlier show or Initialize, because the pointer is not checked.
    static const KeyboardDelegate& Keyboard() { return *KeyboardDelegate::Existing(); }

    float m_Scale = 1.0f;
};

TEST_F(KeyboardTest, NoKeyboardAnswersFalseAndEmpty)
{
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardWasCanceled());
    EXPECT_EQ(KeyboardText(), "");
    // Hiding with nothing shown must not create the instance as a side effect.
    KeyboardHide();
    EXPECT_EQ(KeyboardDelegate::Existing(), nullptr);
}

TEST_F(KeyboardTest, SingleLineKeyboardShowsFieldInToolbarAboveTheKeyboard)
{
    KeyboardShow(0, false, false, true, true, nullptr, "Your name");
    EXPECT_TRUE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    // The null initial text reads back as an empty string.
    EXPECT_EQ(KeyboardText(), "");
    EXPECT_EQ(KeyboardArea().height, 0.0f);  // the system keyboard comes up on the next turn
    EXPECT_FALSE(PlatformSystemKeyboard::IsVisible());

    NextTurn();
    const KeyboardDelegate& keyboard = Keyboard();
    EXPECT_EQ(PlatformSystemKeyboard::GetFirstResponder(), &keyboard.GetTextField());
    EXPECT_EQ(keyboard.GetTextField().placeholder, "Your name");
    EXPECT_EQ(keyboard.GetTextField().autocorrectionType, 1);
    EXPECT_EQ(keyboard.GetTextField().keyboardAppearance, 1);
    EXPECT_TRUE(keyboard.GetTextField().secureTextEntry);
    EXPECT_FALSE(keyboard.GetToolbar().hidden);
    // The keyboard's top is at 480 - 216 = 264, and the 48-point toolbar rests on it, at 216.
    EXPECT_EQ(keyboard.GetToolbar().GetFrame(), Rectf(0.0f, 264.0f - 48.0f, 320.0f, 48.0f));
    EXPECT_EQ(keyboard.GetTextField().GetFrame().width, 320.0f - 154.0f);
    const Area area = KeyboardArea();
    EXPECT_EQ(area.y, 264.0f);
    EXPECT_EQ(area.width, 320.0f);
    EXPECT_EQ(area.height, 216.0f);
    EXPECT_TRUE(KeyboardIsActive());
    EXPECT_EQ(KeyboardText(), "");
}

TEST_F(KeyboardTest, ShownStatusBarLiftsTheSingleLineToolbar)
{
    // Set before opening, so that the layout counts the bar's 20 points: 264 - 48 - 20 = 196.
    PlatformApplication::Shared().SetStatusBarHidden(false);
    Open(0, false, "x");
    EXPECT_EQ(Keyboard().GetToolbar().GetFrame(), Rectf(0.0f, 264.0f - 48.0f - 20.0f, 320.0f, 48.0f));
}

TEST_F(KeyboardTest, DoneAndReturnFinishWithTheTypedText)
{
    // The second pass also shows that a finished keyboard can be opened again with fresh text and
    // state.
    for (const char* finish : {"done", "return"})
    {
        Open(0, false, "old");
        EXPECT_EQ(KeyboardText(), "old");
        ASSERT_TRUE(PlatformSystemKeyboard::TypeText("new text"));
        // Typing replaces the whole text here, so "old" is gone rather than extended.
        EXPECT_EQ(KeyboardText(), "new text");
        if (std::string(finish) == "done")
            ASSERT_TRUE(PlatformSystemKeyboard::PressToolbarItem(kPlatformBarItemDone));
        else
            ASSERT_TRUE(PlatformSystemKeyboard::PressReturn());
        EXPECT_FALSE(KeyboardIsActive()) << finish;
        EXPECT_TRUE(KeyboardIsDone()) << finish;
        EXPECT_FALSE(KeyboardWasCanceled()) << finish;
        // The text stays readable after the keyboard has gone, so a caller can fetch it once it
        // sees done.
        EXPECT_EQ(KeyboardText(), "new text") << finish;
        EXPECT_EQ(KeyboardArea().height, 0.0f) << finish;
        EXPECT_FALSE(PlatformSystemKeyboard::IsVisible()) << finish;
        EXPECT_EQ(Keyboard().GetToolbar().GetSuperview(), nullptr) << finish;
    }
}

TEST_F(KeyboardTest, CancelReadsBackTheInitialText)
{
    Open(0, false, "initial");
    PlatformSystemKeyboard::TypeText("typed over");
    ASSERT_TRUE(PlatformSystemKeyboard::PressToolbarItem(kPlatformBarItemCancel));
    EXPECT_TRUE(KeyboardWasCanceled());
    // Cancel reports done as well, so a caller has to ask about cancellation to tell it from a
    // normal finish.
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_EQ(KeyboardText(), "initial");

    // A new request starts clean.
    Open(0, false, "again");
    EXPECT_FALSE(KeyboardWasCanceled());
    EXPECT_FALSE(KeyboardIsDone());
    EXPECT_EQ(KeyboardText(), "again");
}

TEST_F(KeyboardTest, InputHiddenAppliesToSingleLineTextKeyboardsOnly)
{
    // The flag is set once and holds for every show in the loop; whether it takes effect depends
    // on the type and on multiline. Type 0 hides its input as a single line but keeps it as
    // multiline.
    KeyboardSetInputHidden(true);
    EXPECT_TRUE(KeyboardGetInputHidden());
    const struct
    {
        int type;
        bool multiline;
        bool hidden;
    } cases[] = {
        {0, false, true}, {1, false, true}, {3, false, true}, {7, false, true}, {4, false, false},
        {5, false, false}, {6, false, false}, {8, false, false}, {0, true, false},
    };
    for (const auto& test : cases)
    {
        Open(test.type, test.multiline, "x");
        const KeyboardDelegate& keyboard = Keyboard();
        EXPECT_EQ(keyboard.IsInputHidden(), test.hidden) << "type " << test.type << " multiline " << test.multiline;
        EXPECT_EQ(keyboard.GetToolbar().hidden, test.hidden) << "type " << test.type;
        // With the toolbar hidden its Done button is out of reach, so the return key takes over
        // that role.
        EXPECT_EQ(keyboard.GetTextField().returnKeyType, test.hidden ? kPlatformReturnKeyDone : kPlatformReturnKeyDefault)
            << "type " << test.type;
        KeyboardHide();
    }
}

TEST_F(KeyboardTest, MultiLineViewSitsAboveTheToolbarSizedByDensity)
{
    for (float dpi : {320.0f, 160.0f})
    {
        SetScreenDPI(dpi);
        Open(0, true, "line one");
        const KeyboardDelegate& keyboard = Keyboard();
        // The denser screen gets the lower text view. Its top is at 216 - 75 = 141 at 320 dpi, and
        // at 216 - 100 = 116 at 160 dpi.
        const float height = dpi > 300.0f ? 75.0f : 100.0f;
        EXPECT_EQ(PlatformSystemKeyboard::GetFirstResponder(), &keyboard.GetTextView());
        EXPECT_FALSE(keyboard.GetTextView().hidden);
        EXPECT_NE(keyboard.GetTextView().GetSuperview(), nullptr);
        EXPECT_EQ(keyboard.GetToolbar().GetFrame(), Rectf(0.0f, 216.0f, 320.0f, 48.0f));
        EXPECT_EQ(keyboard.GetTextView().GetFrame(), Rectf(0.0f, 216.0f - height, 320.0f, height));
        EXPECT_EQ(keyboard.GetToolbar().items.size(), 2u);

        // In a multiline view return adds a line break and editing goes on, whereas in a
        // single-line field it finishes the input.
        PlatformSystemKeyboard::PressReturn();
        EXPECT_EQ(KeyboardText(), "line one\n");
        EXPECT_TRUE(KeyboardIsActive());
        KeyboardHide();
        // The reference is still good here because hiding takes the views down but keeps the
        // delegate.
        EXPECT_TRUE(keyboard.GetTextView().hidden);
        EXPECT_EQ(keyboard.GetTextView().GetSuperview(), nullptr);
    }
}

TEST_F(KeyboardTest, KeyboardLeavingTheScreenEndsActiveWithoutDone)
{
    Open(0, false, "x");
    // The keyboard goes away without Done, Cancel or a hide call, which leaves the input neither
    // active nor done.
    ASSERT_TRUE(PlatformSystemKeyboard::Dismiss());
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    EXPECT_TRUE(Keyboard().GetToolbar().hidden);
    EXPECT_EQ(KeyboardArea().width, 0.0f);
}

TEST_F(KeyboardTest, HideBeforeTheNextTurnKeepsTheKeyboardDown)
{
    KeyboardShow(0, true, false, false, false, "x", nullptr);
    KeyboardHide();
    // The show's deferred part is still due at this point and must not bring the keyboard up after
    // the hide. The hide itself counts as done.
    NextTurn();
    EXPECT_FALSE(PlatformSystemKeyboard::IsVisible());
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_TRUE(KeyboardIsDone());
}

TEST_F(KeyboardTest, ShowWhileActiveReplacesTheInput)
{
    Open(0, false, "first");
    // No hide comes between the two shows, so the focus has to pass from the text field to the
    // text view.
    Open(0, true, "second");
    EXPECT_TRUE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    EXPECT_EQ(KeyboardText(), "second");
    EXPECT_EQ(PlatformSystemKeyboard::GetFirstResponder(), &Keyboard().GetTextView());
}

TEST_F(KeyboardTest, ReorientationLaysTheKeyboardOutAgain)
{
    Open(0, true, "x");
    KeyboardDelegate::StartReorientation();
    EXPECT_TRUE(Keyboard().GetToolbar().hidden);
    EXPECT_TRUE(Keyboard().GetTextView().hidden);

    // The new view size and keyboard height must be in place before FinishReorientation, which
    // lays out from them: 320 - 162 = 158 is the keyboard's top, and the toolbar starts 48 above
    // it.
    SetInputViewSize(480.0f, 320.0f);  // the engine's view turned
    PlatformSystemKeyboard::SetKeyboardHeight(162.0f);
    KeyboardDelegate::FinishReorientation();
    EXPECT_TRUE(KeyboardIsActive());
    EXPECT_FALSE(Keyboard().GetToolbar().hidden);
    EXPECT_EQ(Keyboard().GetToolbar().GetFrame(), Rectf(0.0f, 158.0f - 48.0f, 480.0f, 48.0f));
    EXPECT_EQ(KeyboardArea().width, 480.0f);
}

TEST_F(KeyboardTest, SecondInitializeAssertsAndKeepsTheInstance)
{
    KeyboardDelegate::Initialize();
    KeyboardDelegate* first = KeyboardDelegate::Existing();
    // Capturing starts after the first Initialize, so the message found can only come from the
    // second.
    ConsoleCapture console;
    KeyboardDelegate::Initialize();
    EXPECT_NE(console.Text().find("[KeyboardDelegate Initialize] called after creating keyboard"), std::string::npos);
    EXPECT_EQ(KeyboardDelegate::Existing(), first);
}

TEST_F(KeyboardTest, ScriptTypesAndPressesButtons)
{
    InputScript script;
    // One space after "text" separates it from the typed words; the rest is kept as written, with
    // its second leading space, the double space inside and the trailing one.
    ASSERT_EQ(script.Parse("frame 2 keyboard text  two  words \n"
                           "frame 3 keyboard cancel\n"
                           "frame 5 keyboard done\n"),
              0);
    SetInputScript(script);
    InputFeedBeginFrame();  // frame 1
    KeyboardShow(0, true, false, false, false, "start", nullptr);
    // No NextTurn is needed, because beginning a frame runs the show's deferred part before the
    // script's events.
    InputFeedBeginFrame();  // frame 2: the keyboard comes up, then the player types
    EXPECT_EQ(KeyboardText(), " two  words ");
    InputFeedBeginFrame();  // frame 3
    EXPECT_TRUE(KeyboardWasCanceled());
    EXPECT_EQ(KeyboardText(), "start");

    InputFeedBeginFrame();  // frame 4
    ConsoleCapture console;
    // The cancel in frame 3 took the toolbar down, so this press is logged and dropped instead of
    // changing the result.
    InputFeedBeginFrame();  // frame 5: nothing to press
    EXPECT_NE(console.Text().find("input script line 3 (frame 5): no Done button is shown; event ignored"), std::string::npos);
}
}
