/*
 * Drives the tween library through script tables: a test starts a scenario with RunQuietly, lets
 * frames pass with RunFrames, then has the table judge a named stage through At. The scenario
 * lives on the script side between these calls, so their order matters, and the frame counts
 * decide at which moment a stage is looked at. What a table answers is compared here and printed
 * on a mismatch. Console messages are checked separately, through lastConsole for a call and a
 * ConsoleOutput for the frames that follow.
 */
#include <gtest/gtest.h>

#include "GameScriptTest.h"
#include "Common/CountInText.h"

namespace
{
// The tween library's tables, with the scripts of the tween component and the message recorder.
// Frames are 1/30 s.
class TweenTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(GameScript("TweenEngine"), nullptr);
        ASSERT_NE(GameTestScript("TweenCallbackRecorder"), nullptr);
    }

    void TearDown() override
    {
        // Runs for every test, whichever table it used, and before the base's TearDown, while
        // scripts can still be called.
        Run("VezerGameTests.TweenLifecycleTables:CleanUp()");
        GameScriptTest::TearDown();
    }

    // The stage goes in as the single argument, so the description must name a method taking one
    // string.
    std::string At(const char* description, const char* stage) { return RunQuietly(description, {stage}); }
};
} // namespace

TEST_F(TweenTest, EveryEasingCurveFollowsItsFormula)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenEasingTables:Curves()"), "");
}

// Every running translation's position after each of 60 frames, bit for bit against its curve's
// delegate at the progress of the frame before, over every curve, four durations, both spaces and
// each loop; its progress, bit for bit, against its elapsed time over its duration in double
// precision; and that the frames did step and end them.
TEST_F(TweenTest, TranslationsWriteTheirCurvesValuesBitForBitOverEveryCurveAndDuration)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenStepTables:StartTranslations()"), "");
    for (int frame = 0; frame < 60; ++frame)
    {
        RunFrames(1);
        // Stops at the first frame that differs instead of reporting up to 60 follow-on failures.
        // The number printed counts from zero: "frame 0" is the state after the first step.
        ASSERT_EQ(RunQuietly("VezerGameTests.TweenStepTables:Check()"), "") << "frame " << frame;
    }
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenStepTables:Checked()"), "");
}

// A step or a curve put in place of the one the tween chose is the one called from the next frame.
TEST_F(TweenTest, AReplacedStepOrCurveOfARunningTranslationIsTheOneCalled)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenStepTables:StartReplacements()"), "");
    // One frame with the tween's own step and curve comes first, so that Replace meets a
    // translation already running.
    RunFrames(1);
    ASSERT_EQ(RunQuietly("VezerGameTests.TweenStepTables:Replace()"), "");
    RunFrames(3);
    // The "3" repeats the number of frames run since Replace; change both together.
    EXPECT_EQ(At("VezerGameTests.TweenStepTables:ReplacementsAfter(string)", "3"), "");
}

TEST_F(TweenTest, CallbacksComeInOrderAfterTheDelayAndTheLastUpdateCarriesTheEndValue)
{
    const char* at = "VezerGameTests.TweenLifecycleTables:CallbacksAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:StartCallbacks()"), "");
    // At 30 frames a second this looks at 0.2 s, and the second stage, 20 frames later, at about
    // 0.87 s. Changing a count moves the stage against the delay and duration set in the table.
    RunFrames(6);
    EXPECT_EQ(At(at, "waiting"), "");
    RunFrames(20);
    EXPECT_EQ(At(at, "ended"), "");
}

TEST_F(TweenTest, ARunningTweensCallbacksFollowChangesToItsTable)
{
    const char* at = "VezerGameTests.TweenLifecycleTables:TableChangesAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:StartTableChanges()"), "");
    // All eight stages belong to one scenario started once, three frames apart: "running" is
    // judged after frame 3, "restored" after frame 9, "replaced" after frame 24. A failed stage
    // does not stop the later ones, so the name is printed with each.
    for (const char* stage : {"running", "removed", "restored", "renamed", "elsewhere", "home", "child", "replaced"})
    {
        RunFrames(3);
        EXPECT_EQ(At(at, stage), "") << stage;
    }
}

TEST_F(TweenTest, ARunningTweenFacesATargetFromTheFrameOneAppearsInItsTable)
{
    const char* at = "VezerGameTests.TweenLifecycleTables:FacingChangesAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:StartFacingChanges()"), "");
    for (const char* stage : {"moving", "facing", "removed", "replaced"})
    {
        RunFrames(3);
        EXPECT_EQ(At(at, stage), "") << stage;
    }
}

TEST_F(TweenTest, RestartWaitsItsDelayAgainAndPingPongRunsBack)
{
    const char* at = "VezerGameTests.TweenLifecycleTables:LoopsAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:StartLoops()"), "");
    // The first look comes after 22 frames, about 0.73 s; the second after 30, a full second from
    // the start.
    RunFrames(22);
    EXPECT_EQ(At(at, "firstEnd"), "");
    RunFrames(8);
    EXPECT_EQ(At(at, "secondRun"), "");
}

TEST_F(TweenTest, ANewerTweenOfATypeReplacesTheRunningOneAndAnExactRepeatIsDropped)
{
    const char* at = "VezerGameTests.TweenLifecycleTables:Conflicts(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:StartConflicts()"), "");
    RunFrames(3);
    EXPECT_EQ(At(at, "running"), "");
    RunFrames(3);
    EXPECT_EQ(At(at, "resolved"), "");
}

TEST_F(TweenTest, TheRegistryHoldsEachLaunchNewestFirstAndMovingTweensMakeTheRigidbodyKinematic)
{
    const char* at = "VezerGameTests.TweenLifecycleTables:KinematicAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:StartRegistryAndKinematic()"), "");
    RunFrames(3);
    EXPECT_EQ(At(at, "running"), "");
    // No frame runs between the two stages, so what "stopped" checks has to hold at once, without
    // waiting for the next step.
    EXPECT_EQ(At(at, "stopped"), "");
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndNeverThrowOrLeaveATableBehind)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:StartFaults()"), "");
    // These faults are reported by the start call itself, before any frame; finding each text at
    // least once is enough here.
    EXPECT_NE(lastConsole.find("the values must come in key and value pairs"), std::string::npos) << lastConsole;
    EXPECT_NE(lastConsole.find("holds the key 'delay' twice"), std::string::npos) << lastConsole;
    EXPECT_NE(lastConsole.find("holds the key 'x' twice"), std::string::npos) << lastConsole;
    EXPECT_NE(lastConsole.find("'Kick' is not a valid easing"), std::string::npos) << lastConsole;
    EXPECT_NE(lastConsole.find("'21' is not a valid easing"), std::string::npos) << lastConsole;
    // Made after the start call, so it gathers only what the running frames print. Over 12 frames
    // each message must come exactly once: a fault reported again on each step would fail the
    // counts.
    ConsoleOutput console;
    RunFrames(12);
    EXPECT_EQ(1, console.Count("the callback under 'startcallback' must be given as a message name")) << console.Text();
    EXPECT_EQ(1, console.Count("no tween of type 'wobble' and method 'tovalue'")) << console.Text();
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:FaultsAt()"), "");
}

TEST_F(TweenTest, APauseKeepsWhatIsLeftOfTheDelayAndTheLoopDelay)
{
    const char* at = "VezerGameTests.TweenLifecycleTables:PausesAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLifecycleTables:StartPauses()"), "");
    RunFrames(10);
    EXPECT_EQ(At(at, "pause"), "");
    // A full second passes between the two stages, and the test expects it not to be taken from
    // the delay that was left.
    RunFrames(30);
    EXPECT_EQ(At(at, "resume"), "");
    RunFrames(22);
    EXPECT_EQ(At(at, "started"), "");
}

TEST_F(TweenTest, EachKindReachesItsEndValuesInItsSpace)
{
    const char* at = "VezerGameTests.TweenKindTables:KindsAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenKindTables:StartKinds()"), "");
    // Asked before any frame has run, so this judges the state right after launch; the later
    // stages fall on frames 8 and 20.
    EXPECT_EQ(At(at, "started"), "");
    RunFrames(8);
    EXPECT_EQ(At(at, "middle"), "");
    RunFrames(12);
    EXPECT_EQ(At(at, "ended"), "");
}

TEST_F(TweenTest, PathsRunThroughTheirPointsAndRefuseFewerThanTwo)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenKindTables:Paths()"), "");
    // Exactly one, so a path that is accepted must not print the refusal as well.
    EXPECT_EQ(1, CountInText(lastConsole, "a path needs more than one point")) << lastConsole;
}

TEST_F(TweenTest, LaunchersWriteTheirKindIntoACopyAndCheckValueTweens)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLauncherTables:Launchers()"), "");
    EXPECT_EQ(1, CountInText(lastConsole, "a value tween needs updateCallback, fromValue and toValue")) << lastConsole;
    EXPECT_EQ(1, CountInText(lastConsole, "values of type 'System.String' cannot be tweened")) << lastConsole;
}

TEST_F(TweenTest, StopPauseResumeAndCountReachOneObjectItsChildrenAKindOrEveryTween)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLauncherTables:StartControl()"), "");
    RunFrames(2);
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLauncherTables:Control()"), "");
}

TEST_F(TweenTest, AHitKicksTheEnemyAndItComesBackToRest)
{
    // The scripts the hit scenario needs beyond those from SetUp; the message names the one that
    // is missing.
    for (const char* script : {"Character", "CharacterClass", "Item", "ItemModifier", "Skill", "Buff", "MarkerBehaviour", "TimedRemoval", "UIWidget"})
        ASSERT_NE(GameScript(script), nullptr) << script;
    const char* at = "VezerGameTests.TweenLauncherTables:HitAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenLauncherTables:StartHit()"), "");
    RunFrames(3);
    EXPECT_EQ(At(at, "kicked"), "");
    RunFrames(10);
    EXPECT_EQ(At(at, "rest"), "");
}

TEST_F(TweenTest, AClipPlaysAsLongAsItSoundsAtItsPitchAndVolumeFadesEndExactly)
{
    const char* at = "VezerGameTests.TweenSoundTables:SoundsAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.TweenSoundTables:StartSounds()"), "");
    // The reverse launcher finds no source at once, the fade when it starts.
    EXPECT_EQ(1, CountInText(lastConsole, "'SilentFrom' has no audio source")) << lastConsole;
    {
        // The inner block limits this recorder to the first frame: all three pitch messages must
        // come within it, and later output is not counted.
        ConsoleOutput console;
        RunFrames(1);
        EXPECT_EQ(1, console.Count("'Silent' has no audio source")) << console.Text();
        EXPECT_EQ(3, console.Count("or no positive pitch; it keeps the table's duration")) << console.Text();
    }
    EXPECT_EQ(At(at, "started"), "");
    // Together with the frame above this makes 21 frames, 0.7 s, by which the table expects the
    // sounds and fades to have ended.
    RunFrames(20);
    EXPECT_EQ(At(at, "ended"), "");
}
