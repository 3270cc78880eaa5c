// The game's services demo (Tools/DataBuilder/services/ServicesDemo.json): the hub, the saver, the
// content registry, the sound player and the interface root in one scene with two heroes. The
// player runs it twice with the same user folders. The first run starts a game in slot 0, earns
// money (the coin sound is found in the recorded mix) and spends some (the money key is rewritten),
// moves the party (the visited list and the place key change) and saves; the second loads slot 0
// and logs the same state, and the keys the save store decoded from the save file, each of which
// has one of the save layout's key forms.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Common/SoundMeasure.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The coin and spend sounds' tones (Tools/DataBuilder/services/Sounds, amplitude 0.5).
constexpr double kCoinTone = 1320.0;
constexpr double kSpendTone = 1480.0;

int TimesHeard(const std::vector<float>& mix, int rate, double frequency)
{
    int runs = 0;
    bool loud = false;
    for (size_t from = 0; from + 1024 <= mix.size() / 2; from += 512)
    {
        const bool now = SoundTest::ToneAmplitude(mix, 0, rate, frequency, from, from + 1024) > 0.12;
        if (now && !loud)
            ++runs;
        loud = now;
    }
    return runs;
}

// The text after the first line that starts with the prefix, up to the line's end.
std::string AfterLine(const std::string& output, const std::string& prefix)
{
    const size_t at = output.find(prefix);
    if (at == std::string::npos)
        return "";
    const size_t from = at + prefix.size();
    return output.substr(from, output.find_first_of("\r\n", from) - from);
}

// The save layout's key forms for slot 0: global keys (the hub's, the saver's, the achievement
// reporter's, the store's own), slot keys (the slot, then the text), the slot-used key (the text,
// then the slot), character keys (slot, "hero", the character's slot index, a field suffix) and
// equipment keys (a character key with the equipment suffix and a position 0 to 3); and the hub's
// records of the heroes and classes recruited (their names).
const std::regex kKeyForms(
    "(launched|language|savedGame|lastSlot|money|goodies|everCompleted|achievementProgress|achievementReported|savedAt|savedOn|lastUpload)"
    "|0(campaign|steps|tier|place|visitedPlaces|playTime|inventory|profileLevel|profilePoints|completedQuests|quest|questState|questChat|"
    "questChatPlayed|questTarget|questProgress|campaignRunning)"
    "|slotUsed0"
    "|0hero([0-9]|1[0-9]|20)(|class|level|health|energy|experience|listA|listB|points|skills|defeated|equip[0-3])"
    "|Ada|Brom|Warrior|Mage");
} // namespace

TEST(GameServicesDemoRun, TheFirstRunPlaysAndSavesSlotZeroAndTheSecondLoadsTheSameState)
{
    ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    const std::string bundle = MakeTempFolder("gameservices");
    ASSERT_FALSE(bundle.empty());
    const std::string data = JoinPath(bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/services/ServicesDemo.json", data))
        << ReadText(data + ".log");
    PlayerRunSettings settings;
    settings.bundle = bundle;
    settings.screenSize = "320x480";
    settings.screenScale = 1;
    const PlayerRun first = RunPlayerBinary(settings, {"-frames", "40", "-recordAudio", "first.wav"});
    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "10"});
    const std::string documents = PlayerDocumentsFolder(JoinPath(bundle, "xdg"));
    std::vector<float> mix;
    int rate = 0;
    const bool recorded = SoundTest::ReadStereo16Wav(SoundTest::ReadBytes(JoinPath(documents, "first.wav")), mix, rate);
    DeleteTree(bundle);

    ASSERT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_EQ(first.output.find("Exception"), std::string::npos) << first.output;
    EXPECT_TRUE(HasLinesInOrder(first.output, {
                                                  "GameServicesDemo: a new game in slot 0: money 5; party 0 Ada the Warrior level 1 health 27 "
                                                  "[0:Sword 2] {}; 1 Brom the Mage level 1 health 22 [1:Robe 1] {Blessing 0}; inventory Bread 1 x1, "
                                                  "Potion 1 x1; place Village (visited Village); quest none",
                                                  "SoundPlayer: playing coins",
                                                  "SoundPlayer: playing spend",
                                                  "GameServicesDemo: earned 25 and spent 10: the money key holds 20",
                                                  "GameServicesDemo: moved to Forest: visited Village|Forest, the place key holds Forest",
                                              }))
        << first.output;
    ASSERT_TRUE(recorded) << first.output;
    EXPECT_EQ(TimesHeard(mix, rate, kCoinTone), 1);
    EXPECT_EQ(TimesHeard(mix, rate, kSpendTone), 1);

    const std::string saved = AfterLine(first.output, "GameServicesDemo: saved slot 0: ");
    ASSERT_NE(saved, "") << first.output;
    EXPECT_NE(saved.find("money 20;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("place Forest (visited Village|Forest)"), std::string::npos) << saved;
    ASSERT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_EQ(second.output.find("Exception"), std::string::npos) << second.output;
    EXPECT_EQ(AfterLine(second.output, "GameServicesDemo: loaded slot 0: "), saved) << second.output;

    const std::string keyLine = AfterLine(second.output, "GameServicesDemo: the save file holds ");
    std::istringstream words(keyLine.substr(keyLine.find(": ") == std::string::npos ? keyLine.size() : keyLine.find(": ") + 2));
    std::vector<std::string> keys;
    for (std::string key; words >> key;)
        keys.push_back(key);
    EXPECT_EQ(std::to_string(keys.size()) + " keys", keyLine.substr(0, keyLine.find(':'))) << keyLine;
    for (const std::string& key : keys)
        EXPECT_TRUE(std::regex_match(key, kKeyForms)) << key << " has none of the save layout's key forms";
    for (const char* expected : {"money", "savedGame", "lastSlot", "slotUsed0", "0campaign", "0place", "0visitedPlaces", "0inventory", "0hero0",
                                 "0hero0equip0", "0hero1skills"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), expected), keys.end()) << expected << " is not in the file";
}
