// Heroes on their turn: the action menu and the taps, the attack prompt, skills and their targets,
// hiding, the berserk attack and the flee roll, frame by frame.
#include "GameScriptTest.h"

#include "Runtime/BaseClasses/GameObject.h"

namespace
{
// Runs hero turns as a dialogue: a managed Start method sets up the fight, frames pass, and a
// stage name tells the managed side what to do or check next. Frames are 1/30 s, so the counts are
// the turn's timing and change with its waits.
class HeroTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* script : {"Character", "CharacterClass", "Item", "Skill", "Buff", "MarkerBehaviour", "TimedRemoval",
                                   "UISprite", "UILabel", "HeroCharacter", "CombatScreen", "TargetPrompt",
                                   "SkillListScreen", "ListScreen224", "ParentFinder", "TweenEngine"})
            ASSERT_NE(GameScript(script), nullptr) << script;
        // HeroTest's resource table starts with the floating text only, so the three effects are
        // added as inactive prefabs under paths such as "Effects/Critical".
        for (const char* effect : {"Critical", "Hit", "Dice"})
        {
            GameObject& prefab = NewGameObject(effect, false);
            ASSERT_NE(AddScript(prefab, GameScript("MarkerBehaviour")), nullptr);
            ASSERT_NE(AddScript(prefab, GameScript("TimedRemoval")), nullptr);
            AddResource((std::string("Effects/") + effect).c_str(), prefab);
        }
    }

    // The description must end in "(string)" to match the one argument. The answer is empty when
    // the stage holds, otherwise its mismatches.
    std::string At(const char* description, const char* stage) { return RunQuietly(description, {stage}); }
};
} // namespace

TEST_F(HeroTest, ThePromptShowsTheAttackRangeRoundedFromDouble)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:AttackRanges()"), "");
}

TEST_F(HeroTest, ATapOnAnEnemyAttacksAtOnceWhileATapOnAnEmptySlotIsIgnored)
{
    const char* at = "VezerGameTests.HeroTables:TapTurnAt(string)";
    // Failed stages do not stop the test, so one missed step can make the later ones fail too; the
    // first failure is the one to read.
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:StartTapTurn()"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "open"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "closing"), "");
    // 0.6 s is 18 frames; the other two are slack.
    RunFrames(20); // 0.6 s after the action
    EXPECT_EQ(At(at, "ended"), "");
}

TEST_F(HeroTest, AClosedPromptBringsTheMenuBackAndOneLivingEnemyNeedsNone)
{
    const char* at = "VezerGameTests.HeroTables:PromptTurnAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:StartPromptTurn()"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "press"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "closed"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "targeted"), "");
    RunFrames(25);
    EXPECT_EQ(At(at, "ended"), "");
}

TEST_F(HeroTest, ARevivingSkillTakesOnlyTheDeadAndAWideSkillItsTargetAtOnce)
{
    const char* at = "VezerGameTests.HeroTables:SkillTurnAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:StartSkillTurn()"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "list"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "closed"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "ally"), "");
    // Reviving gets 30 frames for the cast and 30 more until the next turn, which the wide skill
    // then uses. The whole test runs 110 frames, about 3.7 s.
    RunFrames(30);
    EXPECT_EQ(At(at, "revived"), "");
    RunFrames(30);
    EXPECT_EQ(At(at, "next"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "wide"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "wideCast"), "");
    RunFrames(40);
    EXPECT_EQ(At(at, "ended"), "");
}

TEST_F(HeroTest, AHiddenHeroIsGreyUntilItsNextTurnAndTheLastToHideHearsTheNotice)
{
    const char* at = "VezerGameTests.HeroTables:HideTurnAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:StartHideTurn()"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "press"), "");
    RunFrames(25);
    EXPECT_EQ(At(at, "ended"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "next"), "");
}

TEST_F(HeroTest, AHeroHidingWhenTheFightEndsIsShownAgain)
{
    // The same start and the same 27 frames as the test above; only the last stage differs, with
    // the fight ending in place of the hero's next turn.
    const char* at = "VezerGameTests.HeroTables:HideTurnAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:StartHideTurn()"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "press"), "");
    RunFrames(25);
    EXPECT_EQ(At(at, "fightEnded"), "");
}

TEST_F(HeroTest, ABerserkHeroAttacksTheNextVisibleEnemyWithoutTheMenuInOnePointThreeSeconds)
{
    const char* at = "VezerGameTests.HeroTables:BerserkTurnAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:StartBerserkTurn()"), "");
    // Frame 10 lies inside the first wait, which ends at 0.4 s (frame 12, or 13 with its extra
    // frame).
    RunFrames(10); // 0.33 s
    EXPECT_EQ(At(at, "windUp"), "");
    // Frame 15 is past the first wait and inside the second, which cannot end before 0.7 s (frame
    // 21).
    RunFrames(5); // 0.5 s
    EXPECT_EQ(At(at, "struck"), "");
    // Each of the turn's three waits (0.4 + 0.3 + 0.6 s) ends on the first frame at or past its due
    // time, which the float clock puts one frame later for some clock values: still acting a frame
    // short of 1.3 s, over once the three may each have taken their extra frame.
    RunFrames(23); // 1.27 s
    EXPECT_EQ(At(at, "struck"), "");
    // The waits take 12 + 9 + 18 = 39 frames, or 42 with an extra frame each. The check above is
    // at frame 38, this one at 42.
    RunFrames(4); // 1.4 s
    EXPECT_EQ(At(at, "ended"), "");
}

TEST_F(HeroTest, AFleeRollOfSevenWithBonusOneEscapesAndSixFailsAfterThreeSeconds)
{
    const char* at = "VezerGameTests.HeroTables:FleeAt(string)";
    // Called once for both rolls, so the escape has to be over, at "successEnd", before the six is
    // tried in the same fight.
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:PrepareFlee()"), "");
    for (const char* roll : {"7", "6"})
    {
        // The roll is the first draw after seeding with the whole seconds of level time: wait for
        // a second that gives it.
        bool started = false;
        // Thirty frames move level time on by one second and so change the seed; trying again
        // sooner could repeat the same roll. The limit is 400 seconds of game time for each roll.
        for (int second = 0; second < 400 && !started; ++second)
        {
            // Any answer but "started", an exception's text included, counts as a wrong roll and
            // ends in the assert below. No frame runs after a start, so the times that follow
            // count from it.
            started = RunQuietly("VezerGameTests.HeroTables:FleeIfRollIs(string)", {roll}) == "started";
            if (!started)
                RunFrames(30);
        }
        ASSERT_TRUE(started) << "no second gave the roll " << roll;
        if (std::string(roll) == "7")
        {
            RunFrames(30); // 1.0 s
            EXPECT_EQ(At(at, "success1s"), "");
            RunFrames(30); // 2.0 s
            EXPECT_EQ(At(at, "success2s"), "");
            // 30 + 30 + 32 = 92 frames: the three-second mark is frame 90, with two frames of
            // slack. The failing roll is checked at the same frame.
            RunFrames(32); // 3.07 s
            EXPECT_EQ(At(at, "success"), "");
            RunFrames(34); // 4.2 s
            EXPECT_EQ(At(at, "success4s"), "");
            RunFrames(26); // 5.07 s
            EXPECT_EQ(At(at, "successEnd"), "");
        }
        else
        {
            RunFrames(60); // 2.0 s
            EXPECT_EQ(At(at, "failure2s"), "");
            RunFrames(32); // 3.07 s
            EXPECT_EQ(At(at, "failure"), "");
            RunFrames(2);
            EXPECT_EQ(At(at, "failureEnd"), "");
        }
    }
}

TEST_F(HeroTest, WithoutTheActionMenuAHerosTurnPassesInsteadOfWaitingForEver)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:StartTurnWithoutMenus()"), "");
    // A turn that still waited for a menu would not be over after these 0.83 s, so the check below
    // would fail instead of the test hanging.
    RunFrames(25);
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:TurnWithoutMenusEnded()"), "");
}

TEST_F(HeroTest, AnItemListClosedWithoutUseBringsTheMenuBackAndAUseEndsTheAction)
{
    const char* at = "VezerGameTests.HeroTables:ItemTurnAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.HeroTables:StartItemTurn()"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "open"), "");
    // The first list is closed without a use; the frames between let the menu come back before the
    // second visit uses an item.
    RunFrames(2);
    EXPECT_EQ(At(at, "closed"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "used"), "");
    RunFrames(25);
    EXPECT_EQ(At(at, "ended"), "");
}
