// The game's services: the save layout written and read back, the hub's money, inventory, level
// counter and party rules, the content registry, the scene object registry, the message sender,
// the slot arithmetic, the popups, floating texts and countdown, the list entries' message button
// and the hash utilities.
#include "Common/LoopbackServer.h"
#include "Common/WebRequestShell.h"
#include "GameScriptTest.h"

#include <chrono>
#include <thread>

#include "Platform/PlatformInfoDictionary.h"

namespace
{
// Loads the scripts the managed tables share; a script that only a few tests need is loaded by
// those tests themselves. The C++ side mostly chooses the scenario and lets frames pass between
// its checkpoints, while the expected values stay in the managed tables.
class ServicesTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        // The assertion names the script that is missing and ends SetUp at once, so a test does
        // not go on to fail for a reason harder to read.
        for (const char* script : {"Character", "CharacterClass", "Item", "ItemModifier", "Skill", "Buff", "SaveLocation",
                                   "AchievementReporter", "Place", "EventPlace", "Campaign", "Quest", "Goodie", "Window",
                                   "UISprite", "UIFlipbook", "TweenEngine", "MarkerBehaviour", "ParentFinder"})
            ASSERT_NE(GameScript(script), nullptr) << script;
        ASSERT_NE(GameTestScript("MessageProbe"), nullptr);
        ASSERT_NE(GameTestScript("ScriptedFighter"), nullptr);
    }
};
} // namespace

TEST_F(ServicesTest, EachKeyKindHoldsItsTextAndTheGameLoadsBackAsSaved)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:RoundTrip()"), "");
}

TEST_F(ServicesTest, AWholeGameSavedTwiceWritesTheRecordedFileBytes)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:FullSaveFileBytes()"), "");
}

TEST_F(ServicesTest, RemovedHeroesLoseTheirKeysBelowIndexTwentyAndSlotMinusOneIsAPrefix)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:CleaningAndSlots()"), "");
}

TEST_F(ServicesTest, TheLoaderStoresItsDefaultsAndCorrectsUnspentPoints)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:LoaderDefaults()"), "");
    // Runs in the same fixture as the call above, after it and even if it failed, so it meets
    // whatever managed state that call left behind.
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:LoaderStartingSkillLevels()"), "");
}

TEST_F(ServicesTest, GoodiesLoadTheirStatesExpireAndFillEachDefaultType)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:Goodies()"), "");
}

TEST_F(ServicesTest, AMalformedEntryIsSkippedWithALogLineAndTheRestLoads)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:MalformedSaves()"), "");
}

TEST_F(ServicesTest, ANameHoldingASeparatorIsLeftOutOfTheSaveWithALogLine)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:NamesHoldingSeparators()"), "");
}

TEST_F(ServicesTest, SavesReadTheSameUnderAGermanCurrentCulture)
{
    // German formatting writes 1.5 as 1,5, so a number written or parsed by the current culture
    // instead of the invariant one would show up as a difference here.
    EXPECT_EQ(RunQuietly("VezerGameTests.SaverTables:UnderAnotherCulture()"), "");
}

TEST_F(ServicesTest, MoneyAndTheTwentyKeyInventory)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.HubTables:MoneyAndInventory()"), "");
}

TEST_F(ServicesTest, AnEquipSwapShowsTheFullNoticeOnlyWhenTheInventoryFills)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.HubTables:EquipSwapsNoticeOnlyTheInventoryFilling()"), "");
}

TEST_F(ServicesTest, TheLevelCounterClimbsATwentiethAFrameAndLevelsUpTheFrameAfter)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.HubTables:LevelCounter()"), "");
}

TEST_F(ServicesTest, PartyLevelsCountsRevivesExperienceAndRecruits)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.HubTables:PartyRules()"), "");
}

TEST_F(ServicesTest, QuestsPlacesAndTheNewGameReset)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.HubTables:QuestsPlacesAndNewGame()"), "");
}

TEST_F(ServicesTest, TheRegistrySortsLooksUpAndFallsBack)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ServiceTables:ContentRegistryLookups()"), "");
}

TEST_F(ServicesTest, TheSceneObjectRegistryIndexesItsTreeOnce)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ServiceTables:SceneObjectRegistryIndex()"), "");
}

TEST_F(ServicesTest, MessagesReachEachLiveReceiverOfTheirChannelOnce)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ServiceTables:MessageDelivery()"), "");
}

TEST_F(ServicesTest, SlotArithmeticAndFormats)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ServiceTables:SlotsAndFormats()"), "");
}

TEST_F(ServicesTest, HashUtilitiesMatchTheirVectors)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ServiceTables:HashVectors()"), "");
}

TEST_F(ServicesTest, MutatedSaveEntriesNeverThrowInTheSlotLoader)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SaveFileFuzz:EntryReaders(string)", {"1500"}), "");
}

TEST_F(ServicesTest, TheTrackerSendsTheTwentyFirstRecordOnlyWithItsSettings)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ServiceTables:EventTracking()"), "");
}

TEST_F(ServicesTest, TheSoundPlayerLogsWhatItLacksAndKeepsItsVolumes)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ServiceTables:SoundPlayerRules()"), "");
}

TEST_F(ServicesTest, FightRewardsFollowTheLevelGapElitesTheOpponentCountAndTheDropRolls)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:Formulas()"), "");
}

TEST_F(ServicesTest, TheOpponentRowTakesFiveOrSevenASummonJoinsItAndTheTurnSearchEndsAfterOneCycle)
{
    // This script is not in SetUp's list. A fatal assertion is used because the scenario has no
    // point without it.
    ASSERT_NE(GameScript("MonsterCharacter"), nullptr);
    EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:OpponentsAndTurns()"), "");
}

TEST_F(ServicesTest, AFightIsSettledIntoTheResultsTheMoneyTheAchievementsAndTheMusic)
{
    // The fights follow one another in one fixture, without a new SetUp between them, so the order
    // of the names matters to the state each one starts from. The name streamed after an
    // expectation tells which fight failed.
    for (const char* name : {"pair", "four", "seven", "elites", "hunt", "named", "oneDrop", "twoDrops", "flee", "lose", "notice"})
    {
        EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:StartFight(string)", {name}), "") << name;
        // Made a std::string so that the characters are compared and not the two pointers.
        if (std::string(name) == "notice")
        {
            // Only this fight is looked at midway, so it gets 10 + 90 = 100 frames before its end
            // is checked, where the others get 90.
            RunFrames(10);
            EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:NoticeOpen()"), "");
        }
        RunFrames(90); // the turns, 2 s before the rewards (1 s after a defeat)
        EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:FightEnded(string)", {name}), "") << name;
    }
}

TEST_F(ServicesTest, AQuitOrPauseWhileTheResultsAreUpGivesTheRewardIntoTheSaveOnce)
{
    // Both ways of leaving go through the same three steps: the results come up, the player
    // leaves, the window closes. The last check would find a reward given a second time at the
    // closing.
    for (const char* how : {"quit", "pause"})
    {
        EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:StartFight(string)", {how}), "") << how;
        RunFrames(90);
        EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:LeftDuringResults(string)", {how}), "") << how;
        RunFrames(5); // the window closed: the fight ends without giving the reward again
        EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:FightEnded(string)", {how}), "") << how;
    }
}

TEST_F(ServicesTest, PopupsLieAboveEachOtherUnderTheRootAndCloseAsThePlayerAnswers)
{
    // The three checkpoints are a single frame apart, at frames 1, 2 and 3. An extra frame
    // anywhere would let a popup that closes too late pass unnoticed.
    const char* at = "VezerGameTests.UtilityTables:PopupsAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.UtilityTables:StartPopups()"), "");
    RunFrames(1);
    EXPECT_EQ(RunQuietly(at, {"started"}), "");
    RunFrames(1);
    EXPECT_EQ(RunQuietly(at, {"closed"}), "");
    RunFrames(1);
    EXPECT_EQ(RunQuietly(at, {"empty"}), "");
}

TEST_F(ServicesTest, AFloatingTextFadesAsItRisesAndGoesAfterOneAndAHalfSeconds)
{
    // The waits add up: "half" is checked after 15 frames, "moved" after 35 and "gone" after 47.
    // Changing one wait therefore shifts the checkpoints behind it too.
    const char* at = "VezerGameTests.UtilityTables:FloatingTextsAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.UtilityTables:StartFloatingTexts()"), "");
    RunFrames(15);
    EXPECT_EQ(RunQuietly(at, {"half"}), "");
    RunFrames(20);
    EXPECT_EQ(RunQuietly(at, {"moved"}), "");
    RunFrames(12);
    EXPECT_EQ(RunQuietly(at, {"gone"}), "");
}

TEST_F(ServicesTest, TheCountdownShowsTheDaysLeftAndItsBadgeThenTheArrival)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.UtilityTables:Countdown()"), "");
}

TEST_F(ServicesTest, AListEntrySendsItsTextOrIndexToItsTargetTheFrameAfterTheClick)
{
    const char* at = "VezerGameTests.UtilityTables:ParentFindersAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.UtilityTables:StartParentFinders()"), "");
    RunFrames(1);
    EXPECT_EQ(RunQuietly(at, {"started"}), "");
    // One frame more than the delay named in the test, so the message has had its turn whichever
    // script is updated first.
    RunFrames(2);
    EXPECT_EQ(RunQuietly(at, {"sent"}), "");
}

namespace
{
// The tracker posting to the loopback server's scripted peer through the engine's web request (the
// platform download, made by the shell), which trusts the server's certificate by the setting
// naming it.
class TrackerLoopbackTest : public WithLoopbackServer<ServicesTest>
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        if (HasFatalFailure())
            return;
        // Fatal, because without the server the test would wait out its whole deadline before
        // failing, and with a less telling message.
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        // The dictionary is shared by the process, so the entry is visible outside this fixture
        // and has to be taken out again in TearDown.
        PlatformInfoDictionary::Main().Set("WebRequestCAFile", s_Server->CAFile());
    }

    void TearDown() override
    {
        // Also reached when SetUp stopped before the entry was set. It goes before the base is
        // torn down, the reverse of the order in SetUp.
        PlatformInfoDictionary::Main().Remove("WebRequestCAFile");
        ServicesTest::TearDown();
    }

    // A member and not a local of the test, so it exists before SetUp starts and until after
    // TearDown has ended, around all the requests made in between.
    ScopedWebRequestShell m_Shell;
};
} // namespace

TEST_F(TrackerLoopbackTest, OnlyAnHttpsEndpointWithItsKeyGetsTheBatchOfTwentyOneRecords)
{
    ASSERT_EQ(RunQuietly("VezerGameTests.ServiceTables:TrackerLoopbackStart(string,string)", {s_Server->Http(""), s_Server->Https("")}), "")
        << lastConsole;
    // The deadline is in real time, since the server is a separate process that does not follow
    // the game's frames. The steady clock keeps a change of the system time from shortening or
    // stretching it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Running into the deadline is no failure by itself: the loop just ends, and the check at the
    // bottom decides by what has arrived.
    while (Run("VezerGameTests.ServiceTables:TrackerLoopbackArrived()") != "true" && std::chrono::steady_clock::now() < end)
    {
        // The frame lets the game's side of the request move on, and the sleep gives the server
        // time to answer without a busy loop.
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A little longer, for a batch that should not have gone to arrive after all.
    for (int frame = 0; frame < 10; ++frame)
    {
        // Ten rounds of 20 ms leave at least 200 ms for a stray batch. Checking at once would miss
        // one that was merely slower than the expected batch.
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(RunQuietly("VezerGameTests.ServiceTables:TrackerLoopbackCheck()"), "") << lastConsole;
}

TEST_F(ServicesTest, ChatLinesLoadToTheFirstMissingKeyWithTheirKinds)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ChatTables:Loading()"), "");
}

TEST_F(ServicesTest, AChatLineComesWithItsChanceOnceInTheQueueAndLeavesTheSharedGeneratorAlone)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ChatTables:ChanceAndQueue()"), "");
}

TEST_F(ServicesTest, ALineOfTwentyFiveCharactersStaysOneAndAHalfSecondsAndOfTwentySixTwoPointTwo)
{
    const char* at = "VezerGameTests.ChatTables:HoldsAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.ChatTables:StartHolds()"), "");
    // The checkpoints lie on both sides of the two ends. With holds of 1.5 s and 2.2 s the lines
    // end near 1.5 s and 3.7 s, so 1.4 and 3.4 come just before an end and 1.7 and 4.0 just after.
    // The frame counts follow from steps of 0.1 s: 14, then 3, 17 and 6 more, 40 in all. A changed
    // hold time needs new counts and new labels together.
    RunFrames(14, 0.1);
    EXPECT_EQ(RunQuietly(at, {"1.4"}), "");
    RunFrames(3, 0.1);
    EXPECT_EQ(RunQuietly(at, {"1.7"}), "");
    RunFrames(17, 0.1);
    EXPECT_EQ(RunQuietly(at, {"3.4"}), "");
    RunFrames(6, 0.1);
    EXPECT_EQ(RunQuietly(at, {"4.0"}), "");
}

TEST_F(ServicesTest, ABubbleHangsOverItsSpeakerNeverTheLastOneTwiceWhileAnotherCanSpeak)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ChatTables:Speakers()"), "");
}

TEST_F(ServicesTest, QuestLinesWaitForTheTapAndTheLastEndsTheQuestsChatOnce)
{
    const char* at = "VezerGameTests.ChatTables:QuestLinesAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.ChatTables:StartQuestLines()"), "");
    RunFrames(50); // the table line before them holds 1.5 s
    EXPECT_EQ(RunQuietly(at, {"first"}), "");
    // Nothing is called from here during these ten frames, so a quest line that left by itself, as
    // the table line does, would be noticed at "waiting".
    RunFrames(10);
    EXPECT_EQ(RunQuietly(at, {"waiting"}), "");
    RunFrames(2);
    EXPECT_EQ(RunQuietly(at, {"second"}), "");
    RunFrames(2);
    EXPECT_EQ(RunQuietly(at, {"done"}), "");
    // Waits on after the last line is done, so that an end of the chat told a second time would
    // have happened before the final check.
    RunFrames(10);
    EXPECT_EQ(RunQuietly(at, {"after"}), "");
}

TEST_F(ServicesTest, AnEncounterBringsAnElitesCompanionsClosesTheMenuAndTellsTheQuestAfterwards)
{
    ASSERT_NE(GameScript("MonsterCharacter"), nullptr);
    EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:StartEncounter()"), "");
    // The encounter is checked twice: soon after its start, for what was picked, and again after
    // the same 90 frames the fights above are given to end.
    RunFrames(2);
    EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:EncounterPicked()"), "");
    RunFrames(90);
    EXPECT_EQ(RunQuietly("VezerGameTests.FightTables:EncounterEnded()"), "");
}

TEST_F(ServicesTest, TheMenuIsAvailableOutsideWindowsAndFightsAndItsPanelFollowsTheCampaignKey)
{
    // No other test in this file loads this script, so the test asks for it itself instead of
    // making SetUp load it for everyone.
    ASSERT_NE(GameScript("GameOnlyObjects"), nullptr);
    EXPECT_EQ(RunQuietly("VezerGameTests.PanelTables:MenuAvailability()"), "");
}

TEST_F(ServicesTest, ADefeatedMembersTapOffersItsDiscountedReviveOrTheGameOverWindow)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.PanelTables:Revives()"), "");
}

TEST_F(ServicesTest, SlotTapsOpenDetailsAndAnEmptySlotRecruitsOnlyWhileTheRosterIsOpen)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.PanelTables:SlotTaps()"), "");
}

TEST_F(ServicesTest, ADroppedQuestForgetsItsChainTheIndicatorRunsAndTheHandlersOpenTheirWindows)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.PanelTables:QuestsIndicatorAndWindows()"), "");
}
