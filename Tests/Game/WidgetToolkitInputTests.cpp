// The widget toolkit's event camera and hooks as a player meets them: scenarios of touches played
// through the input feed, mouse, keys, typing and controller axes through the input manager, frame
// by frame on the real player loop, compared by the messages the widgets log.
#include "InputScriptTest.h"

namespace
{
// Loads the scripts that the scenarios share and fixes the table class, so a test only names its
// scenario. A test whose scenario needs more scripts or text resources adds them before calling
// Play, because the scenario's C# can only add components that already have their script assets.
class WidgetInputTest : public InputScriptTest
{
protected:
    void SetUp() override
    {
        InputScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"UIEventHooks", "UIEventForwarder", "UIClickMessage", "UIArrowKeyFocus"});
        AddGameTestScripts({"ToolkitMessageLog", "ClickModeSetter"});
    }

    // This one-argument Play hides the base class's version, so the call inside has to name
    // InputScriptTest.
    void Play(const char* scenario) { InputScriptTest::Play("VezerGameTests.WidgetInputTables", scenario); }
};
} // namespace

// From here down to the Vanishing scenario, the tests get by with the scripts SetUp loads.
TEST_F(WidgetInputTest, TwoEventCamerasAreTriedByTheirDepthAtEveryRay)
{
    Play("TwoCameras");
}

TEST_F(WidgetInputTest, EventCamerasAreReorderedByDepthAndLoseThoseWithoutCameraAtEveryRay)
{
    Play("CameraOrder");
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
    // The game's classes and the test assembly's classes go through separate calls, since each
    // looks in its own assembly.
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
    // The stored variant of the text input is loaded for this scenario only; the typed one below
    // does without it.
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
    // The list brings its popup's parts along: sprites for the frame and marker, labels with their
    // font, and the tweens that animate it.
    AddGameScripts({"UIDropDownList", "UISpriteSheet", "UISprite", "UINineSliceSprite", "UILabel", "UITextFont", "UIColorTween", "UIMoveTween",
                    "UIScaleTween"});
    AddGameScripts({"UILocalizationTable"});
    AddGameTestScripts({"TestQuadWidget"});
    // Both texts hold the same keys with different words, so abc reads Alpha from the first and Ah
    // from the second: a change of table shows in the text while the keys stay the same.
    AddTextResourceText("UI/Tongue", "abc = Alpha\ndefgh = Delta\n");
    AddTextResourceText("UI/Other", "abc = Ah\ndefgh = Dee\n");
    Play("DropDown");
}

TEST_F(WidgetInputTest, ASliderFollowsTheFingerInStepsAndIsNeverClicked)
{
    // The scripts must be in place before Play starts the scenario.
    AddGameScripts({"UIProgressSlider", "UIEventHooks"});
    AddGameTestScripts({"TestQuadWidget"});
    Play("Slider");
}
