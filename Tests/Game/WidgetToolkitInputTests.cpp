// The widget toolkit's event camera and hooks as a player meets them: scenarios of touches played
// through the input feed, mouse, keys, typing and controller axes through the input manager, frame
// by frame on the real player loop, compared by the messages the widgets log.
#include "TouchInputForTests.h"
#include "WidgetScreenTest.h"

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/iPhoneInput.h"
#include "Platform/InputFeed.h"
#include "Platform/InputScript.h"
#include "Platform/PlatformKeyboard.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Input/InputManager.h"

namespace
{
class WidgetInputTest : public WidgetScreenTest
{
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"UIWidgetPanel", "UIBatchDrawer", "UpdateManager", "UICamera", "UIEventHooks", "UIEventForwarder", "UIClickMessage",
                        "UIArrowKeyFocus"});
        AddGameTestScripts({"ToolkitMessageLog", "ClickModeSetter"});
        m_Touch = std::make_unique<TouchInputForTests>(kScreenWidth, kScreenHeight);
    }

    void TearDown() override
    {
        m_Touch.reset();
        WidgetScreenTest::TearDown();
    }

    // Sets the scenario up, plays its script and two settling frames, and checks its log.
    void Play(const char* scenario)
    {
        ASSERT_EQ(RunQuietly("VezerGameTests.WidgetInputTables:Start(string)", {scenario}), "") << lastConsole;
        const std::string script = Run("VezerGameTests.WidgetInputTables:Input(string)", {scenario});
        std::map<int, std::vector<std::vector<std::string>>> actions;
        std::string feedLines;
        int last = 0;
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);)
        {
            std::istringstream words(line);
            std::vector<std::string> parts;
            for (std::string word; words >> word;)
                parts.push_back(word);
            ASSERT_GE(parts.size(), 3u) << line;
            const int frame = std::stoi(parts[1]);
            last = std::max(last, frame);
            if (parts[2] == "touch" || parts[2] == "keyboard")
                feedLines += line + "\n";
            else
                actions[frame].push_back(std::vector<std::string>(parts.begin() + 2, parts.end()));
        }
        const bool touches = !feedLines.empty();
        if (touches)
        {
            InputScript feed;
            ASSERT_EQ(feed.Parse(feedLines), 0) << feedLines;
            SetInputScript(feed);
        }
        for (int frame = 1; frame <= last + 2; ++frame)
        {
            for (const std::vector<std::string>& action : actions[frame])
                Apply(scenario, action);
            if (touches)
                TouchInputForTests::BeginFrame();
            RunFrames(1);
        }
        // What the finalizer thread handed to the main thread (keyboard records) runs as the
        // shell's run loop would run it.
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
        EXPECT_EQ(RunQuietly("VezerGameTests.WidgetInputTables:Check(string)", {scenario}), "") << lastConsole;
    }

    void Apply(const char* scenario, const std::vector<std::string>& action)
    {
        const std::string& kind = action[0];
        if (kind == "mouse")
            m_Touch->Input().SetMousePosition(Vector2f(std::stof(action[1]), std::stof(action[2])));
        else if (kind == "key")
            m_Touch->Input().SetKeyState(std::stoi(action[1]), action[2] == "down");
        else if (kind == "type")
            m_Touch->Input().SetTypedText(Unescaped(action[1]));
        else if (kind == "wheel")
            m_Touch->Input().SetMouseDelta(Vector3f(0.0f, 0.0f, std::stof(action[1])));
        else if (kind == "joystick")
            m_Touch->Input().SetJoystickPosition(1, std::stoi(action[1]), std::stof(action[2]));
        else if (kind == "lift")
            InitTouches();
        else if (kind == "keyboardflags")
        {
            // What the on-screen keyboard was opened with, told to the scenario.
            const PlatformTextInput* input = PlatformSystemKeyboard::GetFirstResponder();
            const std::string flags = input == nullptr ? "flags none"
                                                       : "flags secure " + std::to_string(input->secureTextEntry) + " autocorrection " +
                                                             std::to_string(input->autocorrectionType);
            EXPECT_EQ(Run("VezerGameTests.WidgetInputTables:Call(string,string)", {scenario, flags}), "");
        }
        else if (kind == "call")
            EXPECT_EQ(Run("VezerGameTests.WidgetInputTables:Call(string,string)", {scenario, action[1]}), "");
        else
            ADD_FAILURE() << "unknown action " << kind;
    }

    // A backslash and r or b in a typed text: the carriage return or backspace itself.
    static std::string Unescaped(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'b'))
                out += text[++i] == 'r' ? '\r' : '\b';
            else
                out += text[i];
        }
        return out;
    }

    std::unique_ptr<TouchInputForTests> m_Touch;
};
} // namespace

TEST_F(WidgetInputTest, TwoEventCamerasAreTriedByTheirDepthAtEveryRay)
{
    Play("TwoCameras");
}

TEST_F(WidgetInputTest, TouchesClickWithinTheToleranceOfTheirClickModeAndDropOnAnotherObject)
{
    Play("ClickModes");
}

TEST_F(WidgetInputTest, TheMouseHoversVotesDragsOncePerButtonScrollsAndAsksForTooltips)
{
    Play("Mouse");
}

TEST_F(WidgetInputTest, KeysAndTheControllerNavigateTypeAndSubmitTheSelection)
{
    Play("Keys");
}

TEST_F(WidgetInputTest, HooksForwardersAndClickMessagesPassTheMessagesOn)
{
    Play("Hooks");
}

TEST_F(WidgetInputTest, ArrowKeyFocusMovesTheSelectionOnTabArrowsAndClicks)
{
    Play("ArrowFocus");
}

TEST_F(WidgetInputTest, AFingerGoneWithoutAnEndLeavesNoRecord)
{
    Play("Vanishing");
}

TEST_F(WidgetInputTest, AScrollAreaDragsItsContentsGlidesAndSpringsThemBackInside)
{
    AddGameScripts({"UIDragScrollArea", "UIPanelSpring"});
    AddGameTestScripts({"TestQuadWidget"});
    Play("ScrollDrag");
}

TEST_F(WidgetInputTest, AnObjectDragFollowsTheFingerAndACameraDragPansEvenWhileDisabled)
{
    AddGameScripts({"UIObjectDrag", "UICameraDrag", "UISpringMove"});
    Play("ObjectDrag");
}

TEST_F(WidgetInputTest, ATextInputTakesTheOnScreenKeyboardsTextAndSubmitsWhenItIsDone)
{
    AddGameScripts({"UITextInput", "UIStoredTextInput", "UILabel"});
    Play("KeyboardInput");
}

TEST_F(WidgetInputTest, ATextInputOffThePhoneTakesTypedTextWithDeletionsLimitsAndReturn)
{
    AddGameScripts({"UITextInput", "UILabel"});
    Play("TypedInput");
}

TEST_F(WidgetInputTest, ADropDownListOpensChoosesAtThePressAndClosesWhenItLosesTheSelection)
{
    AddGameScripts({"UIDropDownList", "UISpriteSheet", "UISprite", "UINineSliceSprite", "UILabel", "UITextFont", "UIColorTween", "UIMoveTween",
                    "UIScaleTween"});
    AddGameScripts({"UILocalizationTable"});
    AddGameTestScripts({"TestQuadWidget"});
    AddTextResourceText("UI/Tongue", "abc = Alpha\ndefgh = Delta\n");
    AddTextResourceText("UI/Other", "abc = Ah\ndefgh = Dee\n");
    Play("DropDown");
}

TEST_F(WidgetInputTest, ASliderFollowsTheFingerInStepsAndIsNeverClicked)
{
    AddGameScripts({"UIProgressSlider", "UIEventHooks"});
    AddGameTestScripts({"TestQuadWidget"});
    Play("Slider");
}
