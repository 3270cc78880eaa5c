// The player on the build's demo data, twice with the same user folders: the first run plays the
// demo's battle (two heroes from their prefabs against a monster, the heroes' choices through the
// battle menus and taps, the texts in German since the language demo switched to it), levels the
// heroes up and saves the party; the second reads the levels back. The clock steps 1/30 s a frame
// in the battle, so its draws are the same every run.
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

TEST(BattleDemoRun, TheFirstRunPlaysTheBattleAndSavesThePartyTheSecondReadsTheLevelsBack)
{
    const std::string buildBundle = VEZER_BUILD_DIR;
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string userData = MakeTempFolder("battledemo");
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = userData;
    const PlayerRun first = RunPlayerBinary(settings, {"-frames", "300"});
    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "5"});
    DeleteTree(userData);

    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_TRUE(HasLinesInOrder(first.output, {
                                                  "BattleDemo: Ada the Warrior (level 1, attack 7, health 27) and Brom the Mage (level 1, attack 3, health 22) meet a Wolf of level 3",
                                                  "BattleDemo: Ada's turn: taps the enemy at slot 0",
                                                  "BattleDemo: Ada's action shown: -7 ...",
                                                  "BattleDemo: Brom's turn: the skill menu, Blessing on Ada",
                                                  "BattleDemo: Brom's prompt: Waehle einen Gefaehrten",
                                                  "BattleDemo: Ada's attack 7 -> 11; Brom's energy 5 of 8",
                                                  "BattleDemo: Wolf's turn (initiative 6)",
                                                  "BattleDemo: Wolf chose an attack on Ada; shown: -4 ...",
                                                  "BattleDemo: Ada's action shown: -10 ...",
                                                  "BattleDemo: Wolf chose its skill Howl; shown: ",
                                                  "BattleDemo: Brom's turn: attack (3-3 Schaden)",
                                                  "BattleDemo: Brom's action shown: -3 ...",
                                                  "BattleDemo: Ada's action shown: -12 ...",
                                                  "ListPanelBuilder: battle won",
                                                  "BattleDemo: the battle is won; 60 experience each",
                                                  "BattleDemo: Ada is at level 2 with 31 of 31 health",
                                                  "BattleDemo: Brom is at level 2 with 26 of 26 health",
                                                  "BattleDemo: saved the party (Ada level 2, Brom level 2) into progress.sav",
                                              }))
        << first.output;
    EXPECT_EQ(first.output.find("Exception"), std::string::npos) << first.output;
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, {"BattleDemo: read back Ada the Warrior at level 2, Brom the Mage at level 2"})) << second.output;
}
