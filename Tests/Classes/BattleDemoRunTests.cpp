// The player on the build's demo data, twice with the same user folders: the first run plays the
// demo's battle through the fight controller (two heroes from their prefabs against a monster, the
// heroes' choices through the battle menus and taps, the rewards by the fight's formulas in the
// results window, the texts in German since the language demo switched to it), levels the
// heroes up and saves the party; the second reads the levels back. The clock steps 1/30 s a frame
// in the battle, so its draws are the same every run. The first run's mix is recorded: each sound
// the battle logs is heard there as its tone.
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"

#include "Common/SoundMeasure.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// The tone of each of the demo's sounds (Tools/DataBuilder/demo/Sounds, amplitude 0.5).
const std::map<std::string, double> kSoundTones = {{"attack", 520.0}, {"death", 660.0}, {"itemUse", 780.0},
                                                   {"blast", 880.0},  {"impact", 990.0}, {"questMarker", 1170.0}};

std::set<std::string> LoggedSounds(const std::string& output)
{
    std::set<std::string> names;
    const std::string mark = "SoundPlayer: playing ";
    for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1))
    {
        const size_t from = at + mark.size();
        names.insert(output.substr(from, output.find_first_of("\r\n", from) - from));
    }
    return names;
}

// The loudest the tone is in any 1024-frame window of the mix's left channel.
double LoudestTone(const std::vector<float>& mix, int rate, double frequency)
{
    double loudest = 0.0;
    for (size_t from = 0; from + 1024 <= mix.size() / 2; from += 512)
        loudest = std::max(loudest, SoundTest::ToneAmplitude(mix, 0, rate, frequency, from, from + 1024));
    return loudest;
}
} // namespace

TEST(BattleDemoRun, TheFirstRunPlaysTheBattleAndSavesThePartyTheSecondReadsTheLevelsBack)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string userData = MakeTempFolder("battledemo");
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = userData;
    const PlayerRun first = RunPlayerBinary(settings, {"-frames", "400", "-recordAudio", "battle.wav"});
    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "5"});
    std::vector<float> mix;
    int rate = 0;
    const bool recorded = SoundTest::ReadStereo16Wav(SoundTest::ReadBytes(JoinPath(PlayerDocumentsFolder(userData), "battle.wav")), mix, rate);
    DeleteTree(userData);

    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_TRUE(HasLinesInOrder(first.output, {
                                                  "BattleDemo: Ada the Warrior (level 1, attack 7, health 27) and Brom the Mage (level 1, attack 3, health 22) meet a Wolf of level 3",
                                                  "BattleDemo: Ada's turn: taps the enemy at slot 0",
                                                  "BattleDemo: Ada's action shown: -7",
                                                  "BattleDemo: Brom's turn: the skill menu, Blessing on Ada",
                                                  "BattleDemo: Brom's prompt: Waehle einen Gefaehrten",
                                                  "BattleDemo: Ada's attack 7 -> 11; Brom's energy 5 of 8",
                                                  "BattleDemo: Wolf's turn (initiative 6)",
                                                  "BattleDemo: Wolf chose an attack on Ada; shown: -4",
                                                  "BattleDemo: Ada's action shown: -11",
                                                  "BattleDemo: Brom's turn: attack (3-3 Schaden)",
                                                  "BattleDemo: Brom's action shown: -3",
                                                  "BattleDemo: Wolf chose its skill Howl; shown: ",
                                                  "BattleDemo: Ada's action shown: -10",
                                                  // A level-3 wolf against a level-1 party: (3 - 1) x 45 + 30 experience and
                                                  // ceil(3 x 0.5) money, plus half the one opponent rounded to even (0).
                                                  "BattleDemo: results: 120 0% 2 ",
                                                  "BattleDemo: the battle is won; 60 experience each",
                                                  "BattleDemo: Ada is at level 2 with 31 of 31 health",
                                                  "BattleDemo: Brom is at level 2 with 26 of 26 health",
                                                  "BattleDemo: saved the party (Ada level 2, Brom level 2) into progress.sav",
                                              }))
        << first.output;
    EXPECT_EQ(first.output.find("Exception"), std::string::npos) << first.output;

    // Every sound logged is heard: a centred tone of amplitude 0.5 is 0.35 in a channel; a window
    // that catches part of it, or it beside another, still holds well over a third of that.
    ASSERT_TRUE(recorded) << first.output;
    const std::set<std::string> sounds = LoggedSounds(first.output);
    EXPECT_NE(sounds.count("attack"), 0u) << first.output;
    for (const std::string& name : sounds)
    {
        ASSERT_NE(kSoundTones.count(name), 0u) << name;
        EXPECT_GT(LoudestTone(mix, rate, kSoundTones.at(name)), 0.12) << name;
    }
    // A tone of no sound played is not there.
    for (const auto& [name, frequency] : kSoundTones)
        if (sounds.count(name) == 0)
            EXPECT_LT(LoudestTone(mix, rate, frequency), 0.08) << name;
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, {"BattleDemo: read back Ada the Warrior at level 2, Brom the Mage at level 2"})) << second.output;
}
