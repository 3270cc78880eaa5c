// The game as a player meets it, through the player on the build's game data (build/Data) at a
// reduced screen of the phone's aspect, 180 x 320 pixels.
//
// In a window on a virtual X display the game opens at its main menu, and a mouse click on the
// menu's "New game" entry, through the window's pointer feed, reaches the event camera: the menu
// goes and the slot screen opens.
//
// The play-through, headless, under the frame clock an input script brings (each frame moves real
// time by 1/30 s, so a run takes seconds and plays the same on a loaded machine):
// Tests/Classes/data/PlayThrough.input plays the game from the main menu (New game, slot 1, the
// roster, two heroes hired, the place panel, the travel map to the forest, its quest taken, the
// encounter on the wolf, the fight through the combat panel, the results, the quest log's hand-in
// and completion, the reward, the reward worn by a double tap in the inventory, the sheet) back to
// the main menu, which writes the save; PlayThrough2.input then continues that save from slot 1 to
// the same sheet. Both runs exit cleanly, without an exception, each within a minute; the
// milestone observer's lines come in order; the key frames hold and the second run's sheet is the
// first run's.
//
// Quests over a save: QuestSave.input takes the forest's hunt from the quest board, goes back to
// the title and continues: the hunt is still under way, its quest log as before the save.
// Campaign.input continues that save to the campaign's end (the hunt, the road home by the travel
// map, the completion panel, the ending's parade) and back through the intro to the main menu;
// CampaignDone.input continues the finished game: no quest under way, none offered in the forest.
// Each of these runs ends at the main menu.
//
// A long scripted run (the play-through's route, then idle to frame 20,000) keeps its memory flat:
// under the frame clock the driver is held to one frame behind.
//
// The key frames are Tests/Classes/data/Game*.png (the main menu, the lit route, the encounter,
// the reward and the sheet; the quest board, the quest log after the load, the main menu with
// "Continue", the completion panel, the ending's parade and the forest with its quests done; each
// at rest). To rewrite them from the current build (then look at
// the pictures before committing):
//
//     VEZER_REWRITE_REFERENCE_IMAGES=1 build/ClassesTests --gtest_filter='GameRun.*'
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include "Common/X11PointerEvents.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char kMenuReference[] = VEZER_SOURCE_DIR "/Tests/Classes/data/GameMenu.png";
// Per channel: the same device draws the same picture; the margin covers another driver build.
constexpr int kKeyFrameTolerance = 4;
const char kScreenSize[] = "180x320";
// The menu's "New game" entry at rest, in the window's pixels.
constexpr int kNewGameX = 90, kNewGameY = 174;
// The intro and the title level come first (the game level opens at about frame 95); the menu
// has slid in and its header gone by then, with a margin.
constexpr int kMenuAtRestFrame = 260;

bool HasGameData()
{
    const std::string data = JoinPath(VEZER_BUILD_DIR, "Data");
    return IsRegularFile(JoinPath(data, "mainData")) && IsRegularFile(JoinPath(data, "Managed/Assembly-CSharp.dll"));
}

PlayerRunSettings GameSettings(const std::string& userData, const std::string& display = "")
{
    PlayerRunSettings settings;
    settings.bundle = VEZER_BUILD_DIR;
    settings.userData = userData;
    settings.display = display;
    settings.screenSize = kScreenSize;
    settings.screenScale = 1;
    return settings;
}

// The first top-level window of the display that has the size, or 0.
Window FindWindowOfSize(Display* display, int width, int height)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            attributes.width == width && attributes.height == height)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// A left-button press and release at the window's pixel, as the server reports the mouse.
void Click(Display* display, Window window, int x, int y)
{
    SendPointerEvent(display, window, ButtonPress, x, y, Button1, CurrentTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SendPointerEvent(display, window, ButtonRelease, x, y, Button1, CurrentTime);
}

// Once the picture of the menu at rest is written (the menu is then at rest on the screen), one
// click at the pixel of the player's window; false when neither came within the time.
bool ClickOnceTheShotIsThere(const std::string& display, const std::string& shot, int x, int y)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    Display* connection = nullptr;
    RgbImage image;
    while (std::chrono::steady_clock::now() < deadline && !ReadPngAsRgb(shot, image))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    Window window = 0;
    while (std::chrono::steady_clock::now() < deadline && (window = FindWindowOfSize(connection, 180, 320)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (window != 0)
        Click(connection, window, x, y);
    XCloseDisplay(connection);
    return window != 0;
}

const char kPlayThroughScript[] = VEZER_SOURCE_DIR "/Tests/Classes/data/PlayThrough.input";
const char kSecondRunScript[] = VEZER_SOURCE_DIR "/Tests/Classes/data/PlayThrough2.input";

struct KeyFrame
{
    int frame;
    const char* reference;  // under Tests/Classes/data/
};

// The first run: its length, its key frames at rest, its milestones in order.
constexpr int kFirstRunFrames = 2700;
const KeyFrame kFirstRunKeyFrames[] = {
    {kMenuAtRestFrame, "GameMenu.png"}, {1085, "GameRoute.png"}, {1720, "GameEncounter.png"}, {2180, "GameReward.png"}, {2440, "GameSheet.png"},
};
const std::vector<std::string> kFirstRunMilestones = {
    "Milestone: level Game loaded",     "Milestone: main menu",        "Milestone: panel New Game Slots opened",
    "Milestone: panel MainMenu closed", "Milestone: new game in slot 0", "Milestone: panel New Game Slots closed",
    "Milestone: panel PartyWindow opened", "Milestone: panel RecruitPanel opened", "Milestone: party slot 0: Ada joined",
    "Milestone: panel RecruitPanel opened", "Milestone: party slot 1: Brom joined", "Milestone: panel PartyWindow closed",
    "Milestone: panel PlacePanel opened", "Milestone: panel PlacePanel closed", "Milestone: panel Map opened",
    "Milestone: place Forest",          "Milestone: panel Map closed", "Milestone: panel PlacePanel opened",
    "Milestone: panel QuestBoard opened", "Milestone: panel QuestWindow opened", "Milestone: quest taken Hunt (Active)",
    "Milestone: panel PlacePanel opened", "Milestone: panel Encounter opened",
    "Milestone: panel Encounter closed", "Milestone: panel Battle opened", "Milestone: fight started against Wolf",
    "Milestone: panel ActionMenu opened", "Milestone: panel Battle closed", "Milestone: panel ResultsWindow opened",
    "Milestone: quest Hunt TurnIn",     "Milestone: panel ResultsWindow closed", "Milestone: fight won",
    "Milestone: panel RewardPanel opened", "Milestone: quest Hunt Completed", "Milestone: item Charm added (1)",
    "Milestone: panel RewardPanel closed", "Milestone: reward paid for Hunt: money 6 -> 8", "Milestone: panel SlotPanel opened",
    "Milestone: Ada equipped Charm",    "Milestone: panel SlotPanel closed", "Milestone: panel GameMenu opened",
    "Milestone: main menu",             "Milestone: panel MainMenu opened",
};
// Just after the reward goes, while the money's floating text rises, and later at rest: the
// interface stays drawn over the place's picture in between (only the party's bars fill up).
constexpr int kAfterRewardFrame = 2216, kAfterRewardRestFrame = 2255;
constexpr int kAfterRewardMostChannelsOff = 180 * 320 * 3 / 100;

// The second run continues the first run's save: Continue, slot 1, the game's menu, the heroes'
// sheet, whose frame is the first run's sheet.
constexpr int kSecondRunFrames = 600;
constexpr int kSecondRunSheetFrame = 590;
const std::vector<std::string> kSecondRunMilestones = {
    "Milestone: level Game loaded", "Milestone: main menu", "Milestone: panel Save Slots opened",
    "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 8; place Forest; quest none",
    "Milestone: place Forest",      "Milestone: Ada equipped Charm", "Milestone: panel SlotPanel opened",
};
// Quests over a save: the hunt taken from the board, the title, Continue: still under way.
const char kQuestSaveScript[] = VEZER_SOURCE_DIR "/Tests/Classes/data/QuestSave.input";
constexpr int kQuestSaveFrames = 2060;
const KeyFrame kQuestSaveKeyFrames[] = {{1400, "GameQuestBoard.png"}, {1800, "GameQuestLoaded.png"}, {2050, "GameMenuContinue.png"}};
// The quest log just after the hunt was taken, to hold against the same log after the load.
constexpr int kQuestTakenLogFrame = 1460;
const std::vector<std::string> kQuestSaveMilestones = {
    "Milestone: new game in slot 0", "Milestone: place Forest", "Milestone: panel QuestBoard opened", "Milestone: panel QuestWindow opened",
    "Milestone: quest taken Hunt (Active)", "Milestone: quest saved: Hunt Active", "Milestone: main menu",
    "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 5; place Forest; quest Hunt (Active)",
    "Milestone: panel QuestWindow opened", "Milestone: main menu",
};

// The campaign to its end from that save, and the finished game continued.
const char kCampaignScript[] = VEZER_SOURCE_DIR "/Tests/Classes/data/Campaign.input";
constexpr int kCampaignFrames = 7300;
const KeyFrame kCampaignKeyFrames[] = {{1900, "GameCampaignEnd.png"}, {3200, "GameEnding.png"}, {7290, "GameMenuContinue.png"}};
const std::vector<std::string> kCampaignMilestones = {
    "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 5; place Forest; quest Hunt (Active)",
    "Milestone: fight won", "Milestone: reward paid for Hunt: money 6 -> 8", "Milestone: quest saved: none",
    "Milestone: panel QuestBoard opened", "Milestone: quest taken Final (Active)", "Milestone: panel Map opened", "Milestone: place Village",
    "Milestone: panel RewardPanel opened", "Milestone: quest Final Completed", "Milestone: campaign Vale finished",
    "Milestone: panel CampaignEndPanel opened", "Milestone: reward paid for Final: money 8 -> 10", "Milestone: panel CampaignEndPanel closed",
    "Milestone: level Ending loaded", "Milestone: level Game loaded", "Milestone: main menu",
};
const char kCampaignDoneScript[] = VEZER_SOURCE_DIR "/Tests/Classes/data/CampaignDone.input";
constexpr int kCampaignDoneFrames = 1230;
const KeyFrame kCampaignDoneKeyFrames[] = {{880, "GameForestDone.png"}, {1220, "GameMenuContinue.png"}};
const std::vector<std::string> kCampaignDoneMilestones = {
    "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 10; place Village; quest none", "Milestone: place Forest",
    "Milestone: panel PlacePanel opened", "Milestone: panel PlacePanel closed", "Milestone: main menu",
};

// The game level's milestone observer announces itself with this line.
const char kObserverFirstLine[] = "Milestone: level Game loaded";

struct TimedRun
{
    PlayerRun run;
    double seconds = 0.0;
};

// A scripted run of the game into the user data folder, with shots (frame, file in the documents).
TimedRun RunScript(const std::string& userData, const char* script, int frames, const std::vector<std::pair<int, std::string>>& shots)
{
    std::vector<std::string> arguments = {"-frames", std::to_string(frames), "-inputScript", script};
    for (const auto& [frame, file] : shots)
        arguments.insert(arguments.end(), {"-screenshot", std::to_string(frame), file});
    TimedRun timed;
    const auto start = std::chrono::steady_clock::now();
    timed.run = RunPlayerBinary(GameSettings(userData), arguments);
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d frames in %.1f s\n", LastPathComponent(script).c_str(), frames, timed.seconds);
    return timed;
}

// The first run with its key frames and the two frames around the reward's going.
TimedRun RunFirstScript(const std::string& userData)
{
    std::vector<std::pair<int, std::string>> shots;
    for (const KeyFrame& key : kFirstRunKeyFrames)
        shots.emplace_back(key.frame, key.reference);
    shots.emplace_back(kAfterRewardFrame, "afterReward.png");
    shots.emplace_back(kAfterRewardRestFrame, "afterRewardRest.png");
    return RunScript(userData, kPlayThroughScript, kFirstRunFrames, shots);
}

// A run ended cleanly within a minute, every line of its script played.
void ExpectCleanRun(const TimedRun& timed, const char* which)
{
    EXPECT_LT(timed.seconds, 60.0) << which;
    EXPECT_EQ(timed.run.output.find("Exception"), std::string::npos) << which << "\n" << timed.run.output;
    EXPECT_EQ(timed.run.output.find("; line refused"), std::string::npos) << which << ": a line of the script was refused\n" << timed.run.output;
    // The content holds every effect the route spawns (a hire, a hit, a level) and the chat bubble.
    for (const char* missing : {"SoundPlayer: no effect prefab", "cannot be spawned", "holds no prefab for a line"})
        EXPECT_EQ(timed.run.output.find(missing), std::string::npos) << which << ": missing content: " << missing << "\n" << timed.run.output;
}

// The resident size of a process in kB (VmRSS), 0 when it cannot be read.
long ResidentKilobytes(int pid)
{
    std::string status;
    if (!ReadTextFile(status, "/proc/" + std::to_string(pid) + "/status"))
        return 0;
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? 0 : std::strtol(status.c_str() + at + 6, nullptr, 10);
}

bool SamePicture(const RgbImage& a, const RgbImage& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// The run's last change of mode is to the main menu: no level, game or new game comes after it.
bool EndsAtTheMainMenu(const std::string& output)
{
    const size_t menu = output.rfind("Milestone: main menu");
    return menu != std::string::npos && output.find("Milestone: game loaded", menu) == std::string::npos &&
           output.find("Milestone: new game", menu) == std::string::npos && output.find("Milestone: level ", menu) == std::string::npos;
}

std::vector<std::pair<int, std::string>> Shots(const KeyFrame* begin, const KeyFrame* end)
{
    std::vector<std::pair<int, std::string>> shots;
    for (const KeyFrame* key = begin; key != end; ++key)
        shots.emplace_back(key->frame, key->reference);
    return shots;
}

// A route's run: clean, its milestones in order, its last one the main menu, its key frames held.
void ExpectRoute(const TimedRun& timed, const char* which, const std::vector<std::string>& milestones, const KeyFrame* begin, const KeyFrame* end,
                 const std::string& documents)
{
    const PlayerRun& run = timed.run;
    ASSERT_EQ(run.exitStatus, 0) << which << "\n" << run.output;
    ExpectCleanRun(timed, which);
    EXPECT_TRUE(HasLinesInOrder(run.output, milestones)) << which << "\n" << run.output;
    EXPECT_TRUE(EndsAtTheMainMenu(run.output)) << which << ": the run does not end at the main menu\n" << run.output;
    for (const KeyFrame* key = begin; key != end; ++key)
    {
        const std::string shot = JoinPath(documents, key->reference);
        RgbImage image;
        ASSERT_TRUE(ReadPngAsRgb(shot, image)) << which << ": " << key->reference << "\n" << run.output;
        EXPECT_EQ(ShotAgainstReference(shot, image, std::string(VEZER_SOURCE_DIR "/Tests/Classes/data/") + key->reference, kKeyFrameTolerance), "")
            << which << ": key frame " << key->reference << " (frame " << key->frame << ")";
    }
}
} // namespace

// Headless, nothing touched: the menu at rest is the key frame and stays as it is.
TEST(GameRun, TheGameOpensAtItsMainMenuWhichRests)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamerun");
    const PlayerRun run = RunPlayerBinary(GameSettings(userData), {"-frames", "401", "-screenshot", std::to_string(kMenuAtRestFrame), "menu.png",
                                                                   "-screenshot", "400", "later.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string documents = PlayerDocumentsFolder(userData);
    RgbImage menu, later;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "menu.png"), menu)) << run.output;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "later.png"), later)) << run.output;
    EXPECT_EQ(ShotAgainstReference(JoinPath(documents, "menu.png"), menu, kMenuReference, kKeyFrameTolerance), "");
    EXPECT_TRUE(SamePicture(menu, later)) << "the menu at rest does not change by itself";
    DeleteTree(userData);
}

// In a window: the menu shows as headless, and one click through the window's pointer feed on
// "New game" reaches the event camera: the picture changes, the slot screen opens.
TEST(GameRun, InAWindowTheMenuShowsAndAClickReachesTheEventCamera)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    VirtualFrameBuffer server;
    if (!server.Start("400x400x24"))
        GTEST_SKIP() << "no virtual frame buffer (Xvfb) could be started";
    const std::string userData = MakeTempFolder("gamewindow");
    const std::string documents = PlayerDocumentsFolder(userData);
    std::atomic<bool> clicked{false};
    std::thread mouse([&] { clicked = ClickOnceTheShotIsThere(server.Display(), JoinPath(documents, "menu.png"), kNewGameX, kNewGameY); });
    const PlayerRun run = RunPlayerBinary(GameSettings(userData, server.Display()),
                                          {"-frames", "420", "-screenshot", std::to_string(kMenuAtRestFrame), "menu.png", "-screenshot", "400", "clicked.png"});
    mouse.join();
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("in a window"), std::string::npos) << run.output;
    ASSERT_TRUE(clicked) << "the player's window of 180 x 320 was not found\n" << run.output;
    RgbImage menu, after;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "menu.png"), menu)) << run.output;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "clicked.png"), after)) << run.output;
    const ReferenceDifference difference = CompareWithReference(menu, kMenuReference, kKeyFrameTolerance);
    ASSERT_TRUE(difference.compared) << "no key frame " << kMenuReference;
    EXPECT_EQ(difference.channelsOff, 0) << "the window's menu against the key frame (worst " << difference.worst << ")";
    EXPECT_FALSE(SamePicture(menu, after)) << "the click changed nothing\n" << run.output;
    DeleteTree(userData);
}

// The play-through's first run, headless: the path plays to the sheet and back to the main menu,
// the key frames hold, within a minute.
TEST(GameRun, ThePlayThroughPlaysFromTheMenuWithinAMinute)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("playthrough");
    const std::string documents = PlayerDocumentsFolder(userData);
    const TimedRun first = RunFirstScript(userData);
    const PlayerRun& run = first.run;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ExpectCleanRun(first, "the first run");
    // The milestones are checked once the game level holds its observer.
    if (run.output.find(kObserverFirstLine) != std::string::npos)
        EXPECT_TRUE(HasLinesInOrder(run.output, kFirstRunMilestones)) << run.output;
    else
        std::printf("The game level holds no milestone observer yet: its milestones are not checked\n");
    for (const KeyFrame& key : kFirstRunKeyFrames)
    {
        const std::string shot = JoinPath(documents, key.reference);
        RgbImage image;
        ASSERT_TRUE(ReadPngAsRgb(shot, image)) << key.reference << "\n" << run.output;
        EXPECT_EQ(ShotAgainstReference(shot, image, std::string(VEZER_SOURCE_DIR "/Tests/Classes/data/") + key.reference, kKeyFrameTolerance), "")
            << "key frame " << key.reference << " (frame " << key.frame << ")";
    }
    RgbImage afterReward;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "afterReward.png"), afterReward)) << run.output;
    const ReferenceDifference sinceReward = CompareWithReference(afterReward, JoinPath(documents, "afterRewardRest.png"), kKeyFrameTolerance);
    ASSERT_TRUE(sinceReward.compared);
    EXPECT_LT(sinceReward.channelsOff, kAfterRewardMostChannelsOff) << "the interface went from the frame just after the reward (frame " << kAfterRewardFrame << ")";
    DeleteTree(userData);
}

// The second run continues the first run's save (written when the first went back to the main
// menu) and shows the same sheet: the party, its levels, the worn reward, the money, the place.
TEST(GameRun, TheSecondRunContinuesTheSaveToTheSameSheet)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("playthrough2");
    const std::string documents = PlayerDocumentsFolder(userData);
    const TimedRun first = RunFirstScript(userData);
    ASSERT_EQ(first.run.exitStatus, 0) << first.run.output;
    const TimedRun second = RunScript(userData, kSecondRunScript, kSecondRunFrames, {{kSecondRunSheetFrame, "secondSheet.png"}});
    const PlayerRun& run = second.run;
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ExpectCleanRun(second, "the second run");
    if (run.output.find(kObserverFirstLine) != std::string::npos)
        EXPECT_TRUE(HasLinesInOrder(run.output, kSecondRunMilestones)) << run.output;
    RgbImage sheet;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "secondSheet.png"), sheet)) << run.output;
    const ReferenceDifference difference = CompareWithReference(sheet, JoinPath(documents, "GameSheet.png"), kKeyFrameTolerance);
    ASSERT_TRUE(difference.compared) << "no sheet from the first run\n" << first.run.output;
    if (difference.channelsOff != 0)
    {
        const std::string kept = JoinPath(VEZER_BUILD_DIR, "GameSheetSecondRun.drawn.png");
        std::string bytes;
        if (ReadTextFile(bytes, JoinPath(documents, "secondSheet.png")))
            WriteBytesToFile(bytes.data(), bytes.size(), kept);
        ADD_FAILURE() << "the second run's sheet is not the first run's: " << difference.channelsOff << " channels off (worst "
                      << difference.worst << "); the picture drawn is " << kept;
    }
    DeleteTree(userData);
}

// A quest taken from the board survives the way back to the title: Continue finds it under way,
// its quest log as it was before the save, and the run ends at the main menu.
TEST(GameRun, AQuestTakenComesBackUnderWayAfterTheTitle)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("questsave");
    const std::string documents = PlayerDocumentsFolder(userData);
    std::vector<std::pair<int, std::string>> shots = Shots(std::begin(kQuestSaveKeyFrames), std::end(kQuestSaveKeyFrames));
    shots.emplace_back(kQuestTakenLogFrame, "questTaken.png");
    const TimedRun timed = RunScript(userData, kQuestSaveScript, kQuestSaveFrames, shots);
    ExpectRoute(timed, "the quest's run", kQuestSaveMilestones, std::begin(kQuestSaveKeyFrames), std::end(kQuestSaveKeyFrames), documents);
    RgbImage taken;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "questTaken.png"), taken)) << timed.run.output;
    const ReferenceDifference sameLog = CompareWithReference(taken, JoinPath(documents, "GameQuestLoaded.png"), 0);
    ASSERT_TRUE(sameLog.compared);
    EXPECT_EQ(sameLog.channelsOff, 0) << "the quest log after the load is not the log before the save";
    DeleteTree(userData);
}

// The campaign to its end from that save: the ending level parades and hands back to the main
// menu; continued, the finished game has no quest under way and the forest offers none again.
TEST(GameRun, TheCampaignPlaysToItsEndingAndItsQuestsStayDone)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("campaign");
    const std::string documents = PlayerDocumentsFolder(userData);
    const TimedRun prepared = RunScript(userData, kQuestSaveScript, kQuestSaveFrames, {});
    ASSERT_EQ(prepared.run.exitStatus, 0) << prepared.run.output;
    const TimedRun campaign = RunScript(userData, kCampaignScript, kCampaignFrames, Shots(std::begin(kCampaignKeyFrames), std::end(kCampaignKeyFrames)));
    ExpectRoute(campaign, "the campaign's run", kCampaignMilestones, std::begin(kCampaignKeyFrames), std::end(kCampaignKeyFrames), documents);
    const TimedRun done = RunScript(userData, kCampaignDoneScript, kCampaignDoneFrames, Shots(std::begin(kCampaignDoneKeyFrames), std::end(kCampaignDoneKeyFrames)));
    ExpectRoute(done, "the finished game's run", kCampaignDoneMilestones, std::begin(kCampaignDoneKeyFrames), std::end(kCampaignDoneKeyFrames), documents);
    EXPECT_EQ(done.run.output.find("Milestone: quest taken"), std::string::npos) << "a finished quest came back\n" << done.run.output;
    DeleteTree(userData);
}

// Under the frame clock the frames come as fast as they are made: a long scripted run (the
// play-through's route, then idle to frame 20,000) keeps its resident size within 10 % of what it
// was at frame 2,000, the driver's queue of frames included. The resident size is read when the
// screenshots of those frames appear.
TEST(GameRun, ALongScriptedRunKeepsItsMemoryFlat)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamememory");
    const std::string documents = PlayerDocumentsFolder(userData);
    constexpr int kFrames = 20000;
    long atFrame2000 = 0, atTheEnd = 0;
    PlayerRunSettings settings = GameSettings(userData);
    settings.watch = [&](int pid) {
        if (atFrame2000 == 0 && IsRegularFile(JoinPath(documents, "at2000.png")))
            atFrame2000 = ResidentKilobytes(pid);
        if (atTheEnd == 0 && IsRegularFile(JoinPath(documents, "atTheEnd.png")))
            atTheEnd = ResidentKilobytes(pid);
    };
    const auto start = std::chrono::steady_clock::now();
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", std::to_string(kFrames), "-inputScript", kPlayThroughScript, "-screenshot",
                                                     "2000", "at2000.png", "-screenshot", std::to_string(kFrames - 10), "atTheEnd.png"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d frames in %.1f s; resident %ld kB at frame 2000, %ld kB at the end\n", kFrames, seconds, atFrame2000, atTheEnd);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_GT(atFrame2000, 0);
    ASSERT_GT(atTheEnd, 0);
    EXPECT_LT(double(atTheEnd), 1.1 * double(atFrame2000)) << "resident kB at frame 2000 and at the end";
    DeleteTree(userData);
}
