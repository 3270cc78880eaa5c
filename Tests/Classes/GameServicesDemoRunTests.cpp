// The game's services demo (Tools/DataBuilder/services/ServicesDemo.json): the hub, the saver, the
// content registry, the sound player, the chat feed, the fight controller and the interface root in
// one scene with two heroes. The player runs it twice with the same user folders. The first run
// starts a game in slot 0, earns money (the coin sound is found in the recorded mix) and spends some
// (the money key is rewritten), moves the party (the visited list and the place key change), has
// the first hero say a chat line (its bubble is over that hero in a frame read back), meets the
// place's wolves in an encounter (turns logged; experience and money as the fight's reward formulas
// give them) and saves; the second loads slot 0 and logs the same state, and the keys the save store
// decoded from the save file, each of which has one of the save layout's key forms.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Common/SoundMeasure.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The coin and spend sounds' tones (Tools/DataBuilder/services/Sounds, amplitude 0.5).
constexpr double kCoinTone = 1320.0;
constexpr double kSpendTone = 1480.0;

// The screen is 320 x 480; the shot's rows run from the top. Ada's body is 40 x 60 pixels about
// (100, 340), Brom's about (220, 340); a bubble over a hero is 70 x 30 about 60 pixels above it.
constexpr int kShotFrame = 20;

struct ShotColour
{
    int r, g, b;
};

ShotColour ShotPixel(const RgbImage& image, int x, int y)
{
    const size_t at = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

bool CloseColours(const ShotColour& a, const ShotColour& b)
{
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// The fight's rewards for n opponents of level l, none elite, against a party of level p: the
// results window's experience and money (rounded down) and bonus percentage.
std::string ExpectedResults(int n, int l, int p)
{
    const int gap = std::max(int(std::lround((p - l - 2) * 0.6)), 0);
    const double experienceEach = std::max(((l - 1) * 45 + 30) * (1.0 - 0.1 * gap), 1.0);
    const double moneyEach = std::max(std::ceil(l * 0.5 - gap), 0.0);
    const double factor = 1.0 + 0.1 * (n - 1);
    // Half of the opponent count, rounded half to even, joins the money.
    const double money = moneyEach * n * factor + std::nearbyint(n / 2.0);
    return std::to_string(int(std::floor(experienceEach * n * factor + 1e-9))) + " " + std::to_string((n - 1) * 10) + "% " +
           std::to_string(int(std::floor(money + 1e-9)));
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
    const PlayerRun first =
        RunPlayerBinary(settings, {"-frames", "600", "-recordAudio", "first.wav", "-screenshot", std::to_string(kShotFrame), "chat.png"});
    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "10"});
    const std::string documents = PlayerDocumentsFolder(JoinPath(bundle, "xdg"));
    std::vector<float> mix;
    int rate = 0;
    const bool recorded = SoundTest::ReadStereo16Wav(SoundTest::ReadBytes(JoinPath(documents, "first.wav")), mix, rate);
    RgbImage shot;
    const bool shotRead = ReadPngAsRgb(JoinPath(documents, "chat.png"), shot);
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
                                                  "GameServicesDemo: a chat line over Ada at (-60, -99.5, 0) from frame 2",
                                                  // Held 1.5 s at 30 frames a second.
                                                  "GameServicesDemo: the bubble went in frame 48, 46 frames later",
                                              }))
        << first.output;
    ASSERT_TRUE(shotRead) << first.output;
    ASSERT_EQ(shot.width * shot.height, 320 * 480);
    const ShotColour background = ShotPixel(shot, 5, 5);
    const ShotColour bubble = ShotPixel(shot, 100, 280);
    EXPECT_TRUE(bubble.r > background.r + 40 && bubble.g > background.g + 40 && bubble.b > background.b + 40)
        << "no bubble over Ada: " << bubble.r << " " << bubble.g << " " << bubble.b;
    const ShotColour ada = ShotPixel(shot, 100, 340);
    EXPECT_TRUE(ada.r > ada.b + 40) << "Ada is not below it: " << ada.r << " " << ada.g << " " << ada.b;
    EXPECT_TRUE(CloseColours(ShotPixel(shot, 220, 280), background)) << "a bubble over Brom too";
    EXPECT_TRUE(CloseColours(ShotPixel(shot, 160, 240), background)) << "a bubble at the interface root's centre";
    ASSERT_TRUE(recorded) << first.output;
    // Earned once before the fight, and the fight's reward.
    EXPECT_EQ(SoundTest::TimesHeard(mix, rate, kCoinTone), 2);
    EXPECT_EQ(SoundTest::TimesHeard(mix, rate, kSpendTone), 1);

    EXPECT_TRUE(HasLinesInOrder(first.output, {"GameServicesDemo: turn of Ada, tapping an opponent", "GameServicesDemo: turn of Wolf",
                                               "GameServicesDemo: turn of Brom, tapping an opponent", "SoundPlayer: playing death"}))
        << first.output;
    const std::string fight = AfterLine(first.output, "GameServicesDemo: the encounter at Forest: ");
    std::smatch parts;
    ASSERT_TRUE(std::regex_search(fight, parts,
                                  std::regex("^([0-9]) opponents \\(Wolf level 3(, Wolf level 3)*\\) against party level ([0-9]+); won; results ([0-9]+ [0-9]+% [0-9]+) "
                                             "([A-Za-z]*); money 20 -> ([0-9]+); experience Ada 0, Brom 0 -> Ada ([0-9]+), Brom ([0-9]+)$")))
        << fight;
    const int opponents = std::stoi(parts[1]);
    EXPECT_EQ(parts[4].str(), ExpectedResults(opponents, 3, std::stoi(parts[3]))) << fight;
    const int rewardMoney = std::stoi(parts[4].str().substr(parts[4].str().rfind(' ') + 1));
    EXPECT_EQ(std::stoi(parts[6]), 20 + rewardMoney) << fight;
    const int rewardExperience = std::stoi(parts[4].str());
    EXPECT_EQ(std::stoi(parts[7]), rewardExperience / 2) << fight;
    EXPECT_EQ(std::stoi(parts[8]), rewardExperience / 2) << fight;

    const std::string saved = AfterLine(first.output, "GameServicesDemo: saved slot 0: ");
    ASSERT_NE(saved, "") << first.output;
    EXPECT_NE(saved.find("money " + std::to_string(20 + rewardMoney) + ";"), std::string::npos) << saved;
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
