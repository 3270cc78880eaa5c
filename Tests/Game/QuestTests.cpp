// Quests, places, event places and campaigns: rewards and levels, counting, chat columns, the
// stages of each quest kind through arrivals and scripted battles, and the event steps.
#include "GameScriptTest.h"

#include "Runtime/BaseClasses/GameObject.h"

namespace
{
// Plays quests in steps: a table method starts one, the test runs frames, and another table method
// compares the stage reached. The quest under test therefore lives in the test assembly between
// the calls, and the calls of a test cannot be reordered.
class QuestTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        // The script's name is streamed so that a failure tells which of the list is missing.
        for (const char* script : {"Character", "CharacterClass", "Item", "Skill", "Buff", "MarkerBehaviour", "TimedRemoval",
                                   "UISprite", "Quest", "Place", "EventPlace", "Campaign", "ContentRegistry", "SaveLocation",
                                   "MonsterCharacter"})
            ASSERT_NE(GameScript(script), nullptr) << script;
        ASSERT_NE(GameTestScript("ScriptedFighter"), nullptr);
        for (const char* effect : {"Critical", "TrapSpikes", "TrapFire", "TrapPoison"})
        {
            GameObject& prefab = NewGameObject(effect, false);
            ASSERT_NE(AddScript(prefab, GameScript("MarkerBehaviour")), nullptr);
            AddResource((std::string("Effects/") + effect).c_str(), prefab);
        }
    }

    // Passes the stage as the single argument that the "(string)" in the description asks for.
    std::string At(const char* description, const char* stage) { return RunQuietly(description, {stage}); }
};
} // namespace

TEST_F(QuestTest, RewardsLevelsAndProgressRatiosRoundFromDouble)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.QuestTables:Rewards()"), "");
}

TEST_F(QuestTest, PlacesFindTheirKnownEnemiesAndNeighboursInOrder)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.QuestTables:PlaceLookups()"), "");
}

TEST_F(QuestTest, CountingQuestsCapTheirCountAndTakeTheItemsWhenFinished)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.QuestTables:Counting()"), "");
}

TEST_F(QuestTest, ChatLinesReadTheirBaseTextSpeakerAndTravelTargetFromTheExtraColumns)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.QuestTables:ChatColumns()"), "");
}

TEST_F(QuestTest, AVisitPlaysItsChatTravelsOnTheNamedLineAndIsHandedInOnArrival)
{
    const char* at = "VezerGameTests.QuestTables:VisitAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.QuestTables:StartVisit()"), "");
    // Asked before any frame has run, so this sees the quest as StartVisit() left it. Each later
    // check depends on the frames run before it.
    EXPECT_EQ(At(at, "taken"), "");
    RunFrames(2); // each line waits for the tap the table gives
    EXPECT_EQ(At(at, "line2"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "line3"), "");
    RunFrames(3);
    EXPECT_EQ(At(at, "chatDone"), "");
}

TEST_F(QuestTest, QuestBattlesMoveTheStageByTheirOutcome)
{
    // Each pair is a quest kind and the outcome its battle is given. The outcomes differ by kind:
    // fleeing is tried for Boss, "away" for FightA, and ClearPlace has only a win and a defeat.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Boss", "win"},   {"Boss", "lose"},       {"Boss", "flee"},       {"FightA", "win"},
        {"FightA", "away"}, {"FightA", "lose"},    {"ClearPlace", "win"}, {"ClearPlace", "lose"},
    };
    for (const auto& [kind, outcome] : cases)
    {
        EXPECT_EQ(RunQuietly("VezerGameTests.QuestTables:StartBattleQuest(string,string)", {kind, outcome}), "") << kind << " " << outcome;
        // One frame lets the start take effect before the running battle is looked at.
        RunFrames(1);
        EXPECT_EQ(RunQuietly("VezerGameTests.QuestTables:BattleQuestAt(string)", {kind}), "") << kind << " " << outcome;
        RunFrames(180); // the fights and their 2 s before the rewards
        EXPECT_EQ(RunQuietly("VezerGameTests.QuestTables:BattleQuestEnded(string,string)", {kind, outcome}), "") << kind << " " << outcome;
    }
}

TEST_F(QuestTest, TheGoalGoesToOnePlainStepFoundInOneScanOrToNone)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.EventPlaceTables:GoalPick()"), "");
}

TEST_F(QuestTest, AnEventPlaceWithoutStepsStartsNothing)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.EventPlaceTables:StartWithoutSteps()"), "");
    // Frames are run although nothing should start, so that a step begun by mistake would have
    // time to show.
    RunFrames(3);
    EXPECT_EQ(RunQuietly("VezerGameTests.EventPlaceTables:WithoutStepsStarted()"), "");
}

TEST_F(QuestTest, AFixedFightIsFoughtOnceAndTheGoalSceneShownOnce)
{
    const char* at = "VezerGameTests.EventPlaceTables:FixedFightAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.EventPlaceTables:StartFixedFight(string)", {"win"}), "");
    RunFrames(3);
    EXPECT_EQ(At(at, "waiting"), "");
    RunFrames(150); // 1 s, 1.5 s, the fight and its 2 s before the rewards
    EXPECT_EQ(At(at, "won"), "");
    RunFrames(40);
    EXPECT_EQ(At(at, "again"), "");
    // The count depends on the fixture's frame length: waits of 1 s and 2 s fit into 100 frames
    // only if a frame advances at least 3 / 100 = 0.03 s.
    RunFrames(100); // 1 s, 2 s
    EXPECT_EQ(At(at, "goal"), "");
    RunFrames(2);
    EXPECT_EQ(At(at, "goalClosed"), "");
    // As many frames as the goal scene was given to appear the first time, so a second showing
    // would be caught.
    RunFrames(100);
    EXPECT_EQ(At(at, "goalAgain"), "");

    // Starts the same fight over for the defeat, after the won run above has been played to its
    // end.
    EXPECT_EQ(RunQuietly("VezerGameTests.EventPlaceTables:StartFixedFight(string)", {"lose"}), "");
    RunFrames(123); // 1 s, 1.5 s, the fight and its 1 s after the defeat
    EXPECT_EQ(At(at, "lost"), "");
}

TEST_F(QuestTest, EveryDiceOutcomeFollowsItsRollFromTheRealTimeSeed)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.EventPlaceTables:PrepareDice()"), "");
    // The six groups cover the rolls 1 to 20 without a gap or an overlap.
    for (const char* wanted : {"4", "3", "1-2", "5-15", "16-18", "19-20"})
    {
        std::string started;
        // The roll follows the clock and cannot be set, so the test waits until the wanted one
        // comes up. With 10 frames after each miss it gives up after 600 tries, or 6000 frames.
        for (int tries = 0; tries < 600 && started.empty(); ++tries)
        {
            started = RunQuietly("VezerGameTests.EventPlaceTables:StepIfRollIs(string)", {wanted});
            // Frames are run only after a miss; once a step has started, the 300 frames below are
            // all it gets before its check.
            if (started.empty())
                RunFrames(10);
        }
        // Has to be fatal: substr(8) below throws on an empty string.
        ASSERT_FALSE(started.empty()) << "no second gave a roll of " << wanted;
        RunFrames(300); // 1 s, 2 s, 2 s, 1.5 s, a battle, 1.5 s
        // Drops the first eight characters of the text the start returned and hands the rest to
        // the check as its argument.
        EXPECT_EQ(RunQuietly("VezerGameTests.EventPlaceTables:DiceOutcome(string)", {started.substr(8)}), "") << started;
    }
    EXPECT_EQ(RunQuietly("VezerGameTests.EventPlaceTables:DiceDone()"), "");
}
