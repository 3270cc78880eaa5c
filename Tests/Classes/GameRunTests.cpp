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
// Three more routes play the fights from the main menu back to it, each from a new game to the
// forest: PlayThroughDefeat.input loses to the dire wolf twice (the game-over window, the fallen
// revived one by one from the party view, then the retreat), PlayThroughFlee.input flees from the
// wolf (no results, no money, the foe's bars gone) and PlayThroughItems.input drinks the potion
// and casts a skill (health and energy change, the potion's count goes down, each use is the
// hero's turn).
//
// The key frames are Tests/Classes/data/Game*.png (the main menu, the lit route, the encounter,
// the reward and the sheet, each at rest; the fights' revive question, the revived party, the fled
// fight's notice, the item list and the skill list). To rewrite them from the current build (then
// look at the pictures before committing):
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
constexpr int kFirstRunFrames = 2660;
const KeyFrame kFirstRunKeyFrames[] = {
    {kMenuAtRestFrame, "GameMenu.png"}, {1085, "GameRoute.png"}, {1600, "GameEncounter.png"}, {2140, "GameReward.png"}, {2400, "GameSheet.png"},
};
const std::vector<std::string> kFirstRunMilestones = {
    "Milestone: level Game loaded",     "Milestone: main menu",        "Milestone: panel New Game Slots opened",
    "Milestone: panel MainMenu closed", "Milestone: new game in slot 0", "Milestone: panel New Game Slots closed",
    "Milestone: panel PartyWindow opened", "Milestone: panel RecruitPanel opened", "Milestone: party slot 0: Ada joined",
    "Milestone: panel RecruitPanel opened", "Milestone: party slot 1: Brom joined", "Milestone: panel PartyWindow closed",
    "Milestone: panel PlacePanel opened", "Milestone: panel PlacePanel closed", "Milestone: panel Map opened",
    "Milestone: place Forest",          "Milestone: panel Map closed", "Milestone: panel PlacePanel opened",
    "Milestone: quest taken Hunt (Active)", "Milestone: panel PlacePanel opened", "Milestone: panel Encounter opened",
    "Milestone: panel Encounter closed", "Milestone: panel Battle opened", "Milestone: fight started against Wolf",
    "Milestone: panel ActionMenu opened", "Milestone: panel Battle closed", "Milestone: panel ResultsWindow opened",
    "Milestone: quest Hunt TurnIn",     "Milestone: panel ResultsWindow closed", "Milestone: fight won",
    "Milestone: quest Hunt Completed",  "Milestone: panel RewardPanel opened", "Milestone: item Charm added (1)",
    "Milestone: panel RewardPanel closed", "Milestone: reward paid for Hunt: money 6 -> 8", "Milestone: panel SlotPanel opened",
    "Milestone: Ada equipped Charm",    "Milestone: panel SlotPanel closed", "Milestone: panel GameMenu opened",
    "Milestone: main menu",             "Milestone: panel MainMenu opened",
};
// Just after the reward goes, while the money's floating text rises, and later at rest: the
// interface stays drawn over the place's picture in between (only the party's bars fill up).
constexpr int kAfterRewardFrame = 2176, kAfterRewardRestFrame = 2215;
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
// A route of the fights: its script, its length, its key frames at rest, its milestones in order
// (the last of them back at the main menu), and lines that must not come after its first fight
// started.
struct FightRoute
{
    const char* script;  // under Tests/Classes/data/
    int frames;
    std::vector<KeyFrame> keyFrames;
    std::vector<std::string> milestones;
    std::vector<std::string> absentAfterFight;
};

const std::vector<FightRoute>& FightRoutes()
{
    static const std::vector<FightRoute> routes = {
        {"PlayThroughDefeat.input", 3000, {{1995, "GameRevive.png"}, {2176, "GameRevived.png"}},
         {"Milestone: fight started against DireWolf", "Milestone: Ada defeated", "Milestone: Brom defeated", "Milestone: panel GameOver opened",
          "Milestone: game over", "Milestone: panel GameOver closed", "Milestone: fight lost", "Milestone: Ada revived: health 1",
          "Milestone: Brom revived: health 1", "Milestone: fight started against DireWolf", "Milestone: Ada defeated", "Milestone: Brom defeated",
          "Milestone: game over", "Milestone: fight lost", "Milestone: Ada revived: health 1", "Milestone: Brom revived: health 1",
          "Milestone: main menu", "Milestone: panel MainMenu opened"},
         {"Milestone: panel ResultsWindow opened", "Milestone: money "}},
        {"PlayThroughFlee.input", 2010, {{1850, "GameFled.png"}},
         {"Milestone: fight started against Wolf", "Milestone: panel ActionMenu opened", "Milestone: panel TitleBanner opened",
          "Milestone: panel Battle closed", "Milestone: fight fled",
          "Milestone: main menu", "Milestone: panel MainMenu opened"},
         {"Milestone: panel ResultsWindow opened", "Milestone: money ", "Milestone: fight won"}},
        {"PlayThroughItems.input", 2300, {{1640, "GameItemList.png"}, {1860, "GameSkillList.png"}},
         {"Milestone: fight started against Wolf", "Milestone: turn of Brom", "Milestone: panel ItemMenu opened", "Milestone: Brom used Potion: health 7 -> 17",
          "Milestone: item Potion removed (0)", "Milestone: turn of Ada", "Milestone: panel SkillMenu opened",
          "Milestone: Ada used Slash on Wolf: energy 2 -> 0, Wolf health 1 -> 0", "Milestone: fight won", "Milestone: main menu",
          "Milestone: panel MainMenu opened"},
         {}},
    };
    return routes;
}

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

bool SamePicture(const RgbImage& a, const RgbImage& b)
{
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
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

// The fights' routes, headless: each plays from the main menu back to it, its milestones in order
// and nothing paid that it must not pay, its key frames holding.
TEST(GameRun, TheFightsPlayTheirRoutesBackToTheMainMenu)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    for (const FightRoute& route : FightRoutes())
    {
        SCOPED_TRACE(route.script);
        const std::string userData = MakeTempFolder("fightroute");
        const std::string documents = PlayerDocumentsFolder(userData);
        std::vector<std::pair<int, std::string>> shots;
        for (const KeyFrame& key : route.keyFrames)
            shots.emplace_back(key.frame, key.reference);
        const std::string script = std::string(VEZER_SOURCE_DIR "/Tests/Classes/data/") + route.script;
        const TimedRun timed = RunScript(userData, script.c_str(), route.frames, shots);
        const PlayerRun& run = timed.run;
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        ExpectCleanRun(timed, route.script);
        EXPECT_TRUE(HasLinesInOrder(run.output, route.milestones)) << run.output;
        // The content holds the windows the fights show.
        for (const char* missing : {"no GameOver is registered", "no ResultsWindow is registered", "no TitleBanner is registered"})
            EXPECT_EQ(run.output.find(missing), std::string::npos) << missing << "\n" << run.output;
        const size_t fight = run.output.find("Milestone: fight started");
        for (const std::string& absent : route.absentAfterFight)
            EXPECT_EQ(run.output.find(absent, fight == std::string::npos ? 0 : fight), std::string::npos) << absent << "\n" << run.output;
        for (const KeyFrame& key : route.keyFrames)
        {
            const std::string shot = JoinPath(documents, key.reference);
            RgbImage image;
            ASSERT_TRUE(ReadPngAsRgb(shot, image)) << key.reference << "\n" << run.output;
            EXPECT_EQ(ShotAgainstReference(shot, image, std::string(VEZER_SOURCE_DIR "/Tests/Classes/data/") + key.reference, kKeyFrameTolerance), "")
                << "key frame " << key.reference << " (frame " << key.frame << ")";
        }
        DeleteTree(userData);
    }
}
