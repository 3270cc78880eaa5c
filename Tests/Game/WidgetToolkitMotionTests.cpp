// The widget toolkit's motion over frames of real time: the widget tweens and their curves, the
// position springs, the grid and table layouts, the screen fitting, click tweens and hover effects.
#include "WidgetScreenTest.h"

#include <string>

namespace
{
// Loads the components that the motion tables add from C#. Tests that need time to pass go through
// RunStages, whose at method gets the frame number as a string; those that can be judged at once
// make a single call.
class WidgetMotionTest : public WidgetScreenTest
{
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        // Without the host there is nothing to add scripts to, so a fatal failure in the base
        // SetUp ends this one too.
        if (HasFatalFailure())
            return;
        // The tables add the toolkit's components from C#, as its Begin and layouts do in play.
        AddGameScripts({"UIWidgetPanel", "UIBatchDrawer", "UpdateManager", "UIColorTween", "UIMoveTween", "UIRotateTween", "UIScaleTween",
                        "UITransformTween", "UIPanelSpring", "UISpringMove", "UIGridLayout", "UITableLayout", "UIScreenRoot", "UIPixelCamera",
                        "UIScreenAnchor", "UIScreenStretch", "UIViewportCamera", "UIClickTween", "UIHoverColor", "UIHoverOffset",
                        "UIHoverRotation", "UIHoverScale", "UICameraDrag"});
        AddGameTestScripts({"TestQuadWidget", "TweenFinishRecorder"});
    }
};
} // namespace

TEST_F(WidgetMotionTest, CurvesShapeTheBlendAsTheirFormulasSay)
{
    // ASSERT here, as the check after the frame would mean nothing if the start had failed.
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetMotionTables:CurvesStart()"), "");
    RunFrames(1);
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetMotionTables:CurvesAfterOneFrame()"), "");
}

TEST_F(WidgetMotionTest, TweensRunInRealTimeTurnAtTheirEndsWrapLoopsBothWaysAndFinishByMessage)
{
    // The numbers are frames since the start, so this runs 1, 1, 4, 10 and 1 frames. The last two
    // stages lie one frame apart, which lets the tables compare neighbouring frames.
    RunStages("VezerGameTests.WidgetMotionTables:TweensStart()", "VezerGameTests.WidgetMotionTables:TweensAt(string)", {1, 2, 6, 16, 17});
}

TEST_F(WidgetMotionTest, SpringsStopShortByTheirRunsFractionAndPanelsKeepTheirClipWindow)
{
    // Two early looks catch the springs under way; 38 more frames pass before the third.
    RunStages("VezerGameTests.WidgetMotionTables:SpringsStart()", "VezerGameTests.WidgetMotionTables:SpringsAt(string)", {1, 2, 40});
}

TEST_F(WidgetMotionTest, GridsAndTablesPlaceTheirChildren)
{
    // The layouts are built and checked inside one call, with no frame run between.
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetMotionTables:Layouts()"), "");
}

TEST_F(WidgetMotionTest, ScreenRootsCamerasAnchorsStretchesAndViewportsFollowTheScreen)
{
    // Two frames pass before the single check, which gives the components their per-frame steps.
    RunStages("VezerGameTests.WidgetMotionTables:ScreenFittingStart()", "VezerGameTests.WidgetMotionTables:ScreenFittingAt(string)", {2});
}

TEST_F(WidgetMotionTest, PanelsFollowTheirScreenRootsScaleChange)
{
    RunStages("VezerGameTests.WidgetMotionTables:RootScaleStart()", "VezerGameTests.WidgetMotionTables:RootScaleAt(string)", {2, 4});
}

TEST_F(WidgetMotionTest, ACameraDraggedPastItsContentSpringsBackInsideOnceReleased)
{
    // Long gaps of 87 and 90 frames lead up to stages 90 and 190, with a short one of 10 between
    // them.
    RunStages("VezerGameTests.WidgetMotionTables:CameraDragStart()", "VezerGameTests.WidgetMotionTables:CameraDragAt(string)", {1, 3, 90, 100, 190});
}

TEST_F(WidgetMotionTest, ClickTweensPlayTheirGroupAndHoverEffectsReturnToTheirRest)
{
    // These stages come from a table class of their own, WidgetFeedbackTables, as the next test's
    // come from WidgetControlTables.
    RunStages("VezerGameTests.WidgetFeedbackTables:Start()", "VezerGameTests.WidgetFeedbackTables:At(string)", {1, 4, 12, 24, 36, 48});
}

TEST_F(WidgetMotionTest, CheckMarksGroupsSwitchesRememberedChoicesAndAnimationPlayers)
{
    // Added here and not in SetUp, as the other motion tests do without most of them.
    AddGameScripts({"UICheckMark", "UICheckComponentSwitch", "UICheckObjectSwitch", "UIRememberedChoice", "UIEventHooks", "UIAnimationPlayer",
                    "UIClickAnimation"});
    AddGameTestScripts({"ToolkitMessageLog"});
    RunStages("VezerGameTests.WidgetControlTables:Start()", "VezerGameTests.WidgetControlTables:At(string)", {1, 12, 24, 48});
}

TEST_F(WidgetMotionTest, HostileSettingsLogOrDoNothingAndNeverThrow)
{
    AddGameScripts({"UICheckMark", "UIObjectDrag", "UICameraDrag", "UIDragScrollArea", "UIClickMessage", "UIEventForwarder", "UIAnimationPlayer"});
    // Three frames run between start and check, so the bad settings also meet the components'
    // per-frame code and not only their creation.
    RunStages("VezerGameTests.WidgetMotionTables:HostileStart()", "VezerGameTests.WidgetMotionTables:HostileAt(string)", {3});
}

// Rounding halves to even takes 0.5 to 0, 1.5 to 2 and 2.5 to 2, so neighbouring halves can land
// on the same step.
TEST_F(WidgetMotionTest, SlidersStepRoundHalvesToEvenReportChangesAndTintByTheirValue)
{
    AddGameScripts({"UIProgressSlider", "UISliderTint", "UIFillSprite", "UIEventHooks"});
    AddGameTestScripts({"ToolkitMessageLog", "SliderWatcher"});
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetSliderTables:Values()"), "");
}
