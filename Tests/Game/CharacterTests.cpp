// Characters and their classes: base values by kind and level, level and experience, the stats
// and bonus sums, equipment, buffs, turn counters and effects.
#include "GameScriptTest.h"

#include "Common/ConsoleOutput.h"

#include "Runtime/BaseClasses/GameObject.h"

namespace
{
// Each managed call returns a text, and the empty text means that its checks passed; otherwise the
// text is what the failed expectation prints. Where game time has to pass, a test is split into a
// start call, RunFrames and a check call. Nothing but a stage name is handed over from C++, so the
// objects under test must be kept on the managed side between the calls.
class CharacterTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        // The ASSERT macros return only from the function they stand in, so a failed base set-up
        // has to be asked for here before its results are used.
        if (HasFatalFailure())
            return;
        // The loop stops at the first script that is not found, and the streamed name tells which
        // of the list it was.
        for (const char* script : {"Character", "CharacterClass", "Item", "ItemModifier", "Skill", "Buff",
                                   "MarkerBehaviour", "TimedRemoval", "SaveLocation", "AchievementReporter",
                                   "MonsterCharacter", "ContentRegistry", "UISprite", "UIFlipbook", "TweenEngine"})
            ASSERT_NE(GameScript(script), nullptr) << script;
        // Effect prefabs, kept inactive so that they stay out of the scene's lookups.
        for (const char* script : {"RecordingCharacter", "DeathNoticeCounter", "SpriteNameRecorder"})
            ASSERT_NE(GameTestScript(script), nullptr) << script;
        // One prefab is built for each effect name. The name is used twice, for the object and for
        // its resource path, so an effect that a table looks up must be in this list.
        for (const char* effect : {"Stun", "Sleep", "LevelUp", "Spark", "Critical", "Glow"})
        {
            GameObject& prefab = NewGameObject(effect, false);
            ASSERT_NE(AddScript(prefab, GameScript("MarkerBehaviour")), nullptr);
            ASSERT_NE(AddScript(prefab, GameScript("TimedRemoval")), nullptr);
            // The path for "Stun" is "Effects/Stun". The joined string is a temporary that lives
            // until the end of this statement, so its c_str() pointer is valid for the length of
            // the call and no longer.
            AddResource((std::string("Effects/") + effect).c_str(), prefab);
        }
    }
};
} // namespace

TEST_F(CharacterTest, ClassBaseValuesFollowTheKindsTableWithTheirLimits)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterClassTables:BaseValuesByKindAndLevel()"), "");
}

TEST_F(CharacterTest, ClassThreatShareIsTakenAgainstTheWholeParty)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterClassTables:ThreatShareOfTheCurrentParty()"), "");
}

TEST_F(CharacterTest, EffectiveLevelAddsTheReferenceLevelForOthersThanMembers)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterLevelTables:EffectiveLevel()"), "");
}

TEST_F(CharacterTest, ExperienceClimbsFrameByFrameAndLevelsUpOnceAThreshold)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterLevelTables:ExperienceClimbsAndLevelsUpOnceAThreshold()"), "");
}

TEST_F(CharacterTest, LevelUpShowsItsEffectUnderAPanelAndAdvancesTheLevelAchievements)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterLevelTables:LevelUpEffectsAndAchievements()"), "");
}

TEST_F(CharacterTest, ShownPoolsFollowTheirValuesAndDeathStartsOnceAtOne)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterLevelTables:ShownPoolsFollowAndDeathStartsAtOne()"), "");
}

TEST_F(CharacterTest, EachBonusKindReadsItsOwnSourcesAndEnemiesOnlyBuffs)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterStatTables:EachKindReadsItsSources()"), "");
}

TEST_F(CharacterTest, StatsAddTheirBonusSumsToTheClassValues)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterStatTables:StatFormulas()"), "");
}

TEST_F(CharacterTest, EveryStatReadEqualsItsSumsRecomputedFromAllSourcesOverASession)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterStatSessionTables:ReadsAgreeWithRecomputedSumsOverASession()"), "");
}

TEST_F(CharacterTest, TurnsOfABuffKeepTheSumsAndTheLastTakesItsBonusesAway)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterStatSessionTables:TurnsOfABuffKeepTheSumsUntilItRunsOut()"), "");
}

TEST_F(CharacterTest, EveryStoredValueOfAStatSourceCountsItsChanges)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterStatSessionTables:EveryStoredValueOfASourceCountsItsChanges()"), "");
}

TEST_F(CharacterTest, AMemberWithoutItsBonusSourcesIsLoggedWhenItStartsAndReadsWhatThereIs)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterStatTables:MissingSourcesAreLoggedAndAddNothing()"), "");
    // The missing sources are logged when the member starts, so a frame has to run between making
    // the member and looking for the log lines.
    RunFrames(1);
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterStatTables:MissingSourcesLogged()"), "");
}

TEST_F(CharacterTest, EquipmentMovesReturnDisplacedAndUnequippedItemsToTheInventory)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterEquipmentTables:EquipmentMovesKeepEveryItem()"), "");
}

TEST_F(CharacterTest, ABuffReplacesItsNamesakeAndItsRemovalClampsThePools)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterEquipmentTables:BuffsReplaceTheirNamesakeAndClampOnRemoval()"), "");
    // The replaced buff's effect is looked for one frame after the replacement, so the check says
    // nothing about the frame in which the replacement happens.
    RunFrames(1);
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterEquipmentTables:ReplacedBuffsEffectIsGone()"), "");
}

TEST_F(CharacterTest, TurnCountersKeepOneMarkerBossesAreImmuneAndTheRefillClearsThem)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterEquipmentTables:CountersAndMarkers()"), "");
}

TEST_F(CharacterTest, EffectsArePlacedAtTheAnchorAndMirroredEveryOtherTime)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CharacterEquipmentTables:EffectsArePlacedAndMirroredInTurn()"), "");
}

TEST_F(CharacterTest, ItemBonusesScaleWithTheirLevelThroughPrefixAndSuffix)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ItemTables:BonusesScaleWithLevelAndModifiers()"), "");
}

TEST_F(CharacterTest, ItemBonusTextsListEachBonusInItsOrder)
{
    // SetUp has already asked for ContentRegistry; this second request states what the bonus texts
    // depend on and stops the test if the script is not there.
    ASSERT_NE(GameScript("ContentRegistry"), nullptr);
    EXPECT_EQ(RunQuietly("VezerGameTests.ItemTables:BonusTexts()"), "");
}

TEST_F(CharacterTest, RandomVariantsDrawTheirModifiersAndEqualItemsMatchByNameModifiersAndLevel)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ItemTables:RandomVariantsAndEquality()"), "");
}

TEST_F(CharacterTest, DamageIsHalvedByGuardReducedByResistanceShownAndApplied)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:DamageSteps()"), "");
}

TEST_F(CharacterTest, HealsAndEnergyRestoresShowTheirAmountsAndStayWithinTheMaxima)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:HealsAndEnergy()"), "");
}

TEST_F(CharacterTest, AttacksRollAroundTheAttackAndSleepingTargetsAreHitCritically)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:AttackRolls()"), "");
}

TEST_F(CharacterTest, AStunnedTurnRunsUpkeepAndPassivesThenCountsDownWithoutActing)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:StartStunnedTurn()"), "");
    // The frame counts follow the rate that the second marks further down are worked out with, 30
    // frames a second, so these 12 frames are 0.4 s for the stunned turn to run out.
    RunFrames(12);
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:StunnedTurnEnded()"), "");
}

// One check method serves both moments and the stage name picks what it expects: "acting" after 8
// frames, about 0.27 s, and "done" after 20 frames in all, about 0.67 s. Changing the first count
// moves the second moment too.
TEST_F(CharacterTest, DeathDuringUpkeepEndsTheTurnWhileAnotherActsAndCountsDown)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:StartDeathInUpkeep()"), "");
    RunFrames(8);
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:DeathInUpkeepChecked(string)", {"acting"}), "");
    RunFrames(12);
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:DeathInUpkeepChecked(string)", {"done"}), "");
}

// The stages bracket the times from both sides. The flash is checked at once and again after 5
// frames, 0.17 s, which is past its tenth of a second. The blink is still expected after 45
// frames, 1.5 s, and must have ended after 51 frames, 1.7 s.
TEST_F(CharacterTest, TheHitFlashLastsATenthAndTheDeathBlinkEndsWithTheSlotWidgetHidden)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:StartFlashAndDeath()"), "");
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:FlashAndDeathAt(string)", {"hit"}), "");
    RunFrames(5);
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:FlashAndDeathAt(string)", {"flashed"}), "");
    // No frame runs between this check and the one before it, so the end of the flash and the
    // running blink are both seen at the same moment.
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:FlashAndDeathAt(string)", {"blinking"}), "");
    RunFrames(40);
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:FlashAndDeathAt(string)", {"blinking"}), "");
    RunFrames(6);
    EXPECT_EQ(RunQuietly("VezerGameTests.CombatTables:FlashAndDeathAt(string)", {"blinked"}), "");
}

TEST_F(CharacterTest, BuffsGrantTheirPoolsOnceAndTickUntilTheyLeave)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.BuffTables:BuffsAttachTickAndLeave()"), "");
}

TEST_F(CharacterTest, GoodiesLastTheirMinutesWithThePartyBonusAndEndlessOnesNeverExpire)
{
    // Goodie is not among the scripts SetUp loads, so it is loaded here before the table is run.
    ASSERT_NE(GameScript("Goodie"), nullptr);
    EXPECT_EQ(RunQuietly("VezerGameTests.BuffTables:GoodiesLastTheirMinutes()"), "");
}

TEST_F(CharacterTest, TheProfilesScaledChanceAddsTheLevelTheHubAndTheMemberUpToOne)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.ProfileChanceTables:ScaledChance()"), "");
}

namespace
{
// Building on CharacterTest brings in its scripts and the prefabs under "Effects/" as well, so
// these behaviours run beside whole characters.
class SceneBehaviourTest : public CharacterTest
{
protected:
    void SetUp() override
    {
        CharacterTest::SetUp();
        // This also catches the assertions in CharacterTest::SetUp, which end that function early
        // without stopping this one.
        if (HasFatalFailure())
            return;
        for (const char* script : {"TimedEffect", "DelayedSound", "HubActivator", "Window", "FlipbookStarter", "TweenOnStart",
                                   "CoroutineHost", "UIFlipbook", "UISprite"})
            ASSERT_NE(GameScript(script), nullptr) << script;
    }

    // The description must name a managed method with exactly one string parameter, as the stage
    // is the only argument passed. Keeping the description in a local lets a test ask the same
    // method about several moments.
    std::string At(const char* description, const char* stage)
    {
        return RunQuietly(description, {stage});
    }
};
} // namespace

// Every RunFrames call counts from StartBlast: 1 + 94 = 95 frames, and 95 / 30 = 3.17 s. The next
// marks are 98, 143 and 191 frames. The strike is therefore pinned between 3.17 s and 3.27 s, and
// a changed count shifts all the later marks.
TEST_F(SceneBehaviourTest, TheBlastHalvesTheShownHealthAfterItsWaitAndEndsAtItsPlace)
{
    const char* at = "VezerGameTests.SceneBehaviourTables:BlastAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.SceneBehaviourTables:StartBlast()"), "");
    RunFrames(1);
    RunFrames(94); // 3.17 s after the start
    EXPECT_EQ(At(at, "waiting"), "");
    RunFrames(3); // 3.27 s
    EXPECT_EQ(At(at, "struck"), "");
    RunFrames(45); // 4.77 s
    EXPECT_EQ(At(at, "rising"), "");
    RunFrames(48); // 6.37 s
    EXPECT_EQ(At(at, "done"), "");
}

// The marks count from the end of the first frame, not from StartOthers: the frame after
// StartOpenGate and the next 17 make 18 frames, or 0.6 s. Then 27, 126 and 147 frames give 0.9,
// 4.2 and 4.9 s.
TEST_F(SceneBehaviourTest, TheOtherBehavioursStartAsTheirObjectsStartAndKeepTheirTimes)
{
    const char* at = "VezerGameTests.SceneBehaviourTables:OthersAt(string)";
    EXPECT_EQ(RunQuietly("VezerGameTests.SceneBehaviourTables:StartOthers()"), "");
    RunFrames(1);
    // The gate is started one frame after the others, and the "started" check comes only after it
    // has had a frame of its own.
    EXPECT_EQ(RunQuietly("VezerGameTests.SceneBehaviourTables:StartOpenGate()"), "");
    RunFrames(1);
    EXPECT_EQ(At(at, "started"), "");
    RunFrames(17); // 0.6 s
    EXPECT_EQ(At(at, "0.6s"), "");
    RunFrames(9); // 0.9 s
    EXPECT_EQ(At(at, "0.9s"), "");
    RunFrames(99); // 4.2 s
    EXPECT_EQ(At(at, "4.2s"), "");
    RunFrames(21); // 4.9 s
    EXPECT_EQ(At(at, "4.9s"), "");
}

TEST_F(CharacterTest, SkillGrowthAddsEachLevelInItsTier)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:ScaleByLevel()"), "");
}

TEST_F(CharacterTest, AnAreaSkillHitsItsTargetThenTheNeighboursOutwardsInRowOrder)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:StartAreaHits()"), "");
    RunFrames(30);
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:AreaHitsOrdered()"), "");
}

TEST_F(CharacterTest, AFollowUpThatComesBackToACastSkillEndsTheChain)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:StartFollowUpCycles()"), "");
    // The capture is opened before the frames run because the chain-ending lines are logged while
    // the casts play out. Two are expected, and if the count differs the whole captured text is
    // printed.
    ConsoleOutput console;
    RunFrames(90);
    EXPECT_EQ(2, console.Count("comes back to a skill cast before in this chain; the chain ends here")) << console.Text();
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:FollowUpCyclesEnded()"), "");
}

TEST_F(CharacterTest, AWeaponSkillAttacksOnceAndOnceMoreForEachExtraAttack)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:StartWeaponAttacks()"), "");
    RunFrames(30);
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:WeaponAttacksCounted()"), "");
}

TEST_F(CharacterTest, ASkillWithoutBuffTurnsLendsItsBuffForTheHitOnly)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:TurnlessBuffComesAndGoes()"), "");
}

TEST_F(CharacterTest, ATransformationWithOnlyBossesToPickLeavesTheTargetAsItWas)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:TransformationWithoutCandidates()"), "");
}

TEST_F(CharacterTest, MonsterSkillUseIsCertainFromTheFifthTurnWithoutOne)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:SkillChance()"), "");
}

// A pick is made once in each of 16 game seconds, as 30 frames are one second, and the last call
// judges the picks together. The streamed index tells in which second a pick failed.
TEST_F(CharacterTest, MonsterVictimIsDrawnByThreatFromTheReseededGenerator)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:StartThreatPicks()"), "");
    for (int second = 0; second < 16; ++second)
    {
        EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:ThreatPickThisSecond()"), "") << second;
        // Without these frames the picks would all fall in the same second, and the generator
        // would not be seen under a new seed.
        RunFrames(30);
    }
    EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:ThreatPicksSeen()"), "");
}

TEST_F(CharacterTest, MonsterPassesOverHiddenMembersWhileOthersCanBePicked)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:HiddenMembers()"), "");
}

// Both cases run in one test on the same fixture, so the second starts with whatever the first
// left behind. The flag travels as the text "true" or "false" because the managed methods take a
// string. Each turn gets 45 frames, 1.5 s, to end.
TEST_F(CharacterTest, MonsterWithoutSkillsAttacksAndWithNobodyAliveEndsItsTurn)
{
    for (const char* alive : {"true", "false"})
    {
        EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:StartTurnWithoutSkills(string)", {alive}), "");
        RunFrames(45);
        EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:TurnEnded(string)", {alive}), "") << alive;
    }
}

TEST_F(CharacterTest, MonsterSkillKindsChooseTheWeakestAllyOrTheMonster)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:SkillTargetsByKind()"), "");
}

TEST_F(CharacterTest, SkillTextsFillTheirPlaceholdersAndShowOneLevelsGain)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:DescriptionAndLevelUpTexts()"), "");
}

TEST_F(CharacterTest, SlotWalksEndWithNoSlotWhenNothingQualifies)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.MonsterTables:SlotWalks()"), "");
}

TEST_F(CharacterTest, ARevivingSkillRaisesTheDeadAndIsConsumedWhileOthersPassThemOver)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:StartRevivalCasts()"), "");
    // The casts play out over frames, so their results are read after one second of game time
    // rather than straight after the start call.
    RunFrames(30);
    EXPECT_EQ(RunQuietly("VezerGameTests.SkillTables:RevivalCastsEnded()"), "");
}
