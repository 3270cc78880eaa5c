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
// Four more routes play the fights from the main menu back to it, each from a new game to the
// forest: PlayThroughDefeat.input loses twice at level 1, to three dire wolves and then to one (the
// game-over window, the fallen revived one by one from the party view, free below level 3, then the
// retreat, after which the party travels home and rests a second at the village: its health rises
// and stays), PlayThroughFlee.input flees from the wolf (no results, no money, the foe's bars gone),
// PlayThroughItems.input drinks the potion after the dire wolf's first blow, casts a skill and
// flees (health and energy change, the potion's count goes down, each use is the hero's turn) and
// GameLevelUp.input wins a fight on four wolves, which takes both heroes to level 2, and spends the
// first hero's skill point on the sheet's "Upgrade" (the skill a level up, the point gone).
//
// The menus' routes, headless under the frame clock, each back at the main menu where it began:
// GameMenus.input opens and closes every entry of the main menu and of the game's menu, before
// the heroes are hired and after; GameHeroes.input continues the play-through's save through both
// heroes' items and sheets and puts the Charm on the second; GameSettings.input turns the sound
// off and switches to German, which a second run finds kept; GameConfirmTaps.input double-taps
// "Hire" and taps around the settings' question, whose taps reach nothing behind it;
// GameReserveNotices.input meets the party window's refusal to close on a party of one and closes
// the notice of too little money with a tap beside it; GameThrowAway.input travels to the forest,
// taps the character panel's sell button where nobody buys and drops the bread on it, kept on
// "No", thrown away on "Yes"; GameFastDrag.input drags the bread there with the window's pointer
// (input script pointer lines), its first move over the potion in the frame of the press: the bread
// is the item taken. A seeded run of random taps, drags and double taps then takes a fixed way out (every
// panel's close, each followed by the game menu's "Title", then the HUD's "Menu" and "Title"),
// which must reach the main menu.
//
// The shop: GameShop.input wins a fight on the wolf, keeps the bread the forest will not buy,
// buys at the village's shop until the money runs out and sells a potion there; GameShopKept.input
// continues that save with the money and the goods kept and sells a bread.
//
// Quests over a save: QuestSave.input takes the forest's hunt from the quest board, goes back to
// the title and continues: the hunt is still under way, its quest log as before the save.
// Campaign.input continues that save to the campaign's end (the hunt, the road home by the travel
// map, the completion panel, the ending's parade, skipped with a tap) and back through the intro
// to the main menu; CampaignDone.input continues the finished game: no quest under way, none
// offered in the forest. Each of these runs ends at the main menu.
//
// A long scripted run (the play-through's route, then idle to frame 20,000) keeps its memory flat:
// under the frame clock the driver is held to one frame behind.
//
// The key frames are Tests/Classes/data/Game*.png (the main menu, the lit route, the encounter,
// the reward and the sheet, each at rest; the shop after a purchase; the fights' revive question, the revived party, the fled
// fight's notice, the item list and the skill list; the place's notice, the settings, the menu
// with a stored game, the heroes' pages, the sell button's notice and the German menu; the quest
// board, the quest log after the load, the completion panel, the ending's parade, the forest with
// its quests done and the sheet after the upgrade). To rewrite them from the current build (then look at the pictures
// before committing):
//
//     VEZER_REWRITE_REFERENCE_IMAGES=1 build/ClassesTests --gtest_filter='GameRun.*'
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include "Common/X11InputEvents.h"
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <signal.h>
#include <sstream>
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
// A picture drawn at twice the size and halved against the key frame: the edges of the texts and
// sprites fall on other pixels, the rest is the same.
constexpr int kFittedTolerance = 24;
constexpr int kFittedMostChannelsOff = 180 * 320 * 3 / 20;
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

// A left-button press and release at the window's pixel, as the server reports the mouse.
void Click(Display* display, Window window, int x, int y)
{
    SendPointerEvent(display, window, ButtonPress, x, y, Button1, CurrentTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SendPointerEvent(display, window, ButtonRelease, x, y, Button1, CurrentTime);
}

// Once the picture of the menu at rest is written (the menu is then at rest on the screen), the
// act on the player's window; false when neither came within the time.
template <typename Act>
bool ActOnceTheShotIsThere(const std::string& display, const std::string& shot, Act act)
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
        act(connection, window);
    XCloseDisplay(connection);
    return window != 0;
}

bool ClickOnceTheShotIsThere(const std::string& display, const std::string& shot, int x, int y)
{
    return ActOnceTheShotIsThere(display, shot, [&](Display* connection, Window window) { Click(connection, window, x, y); });
}

// The player's window may go between two events (a key that quits the game): the error that
// sending to it then raises is no failure of the test, whose process Xlib's default handler ends.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A key's press and release, as the server reports the keyboard.
void PressKey(Display* display, Window window, KeySym key)
{
    XSetErrorHandler(&IgnoreXError);
    SendKeyEvent(display, window, KeyPress, key, CurrentTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SendKeyEvent(display, window, KeyRelease, key, CurrentTime);
}

// Waits for the shot, then resizes the player's window of 180 x 320 to the size; once the second
// shot is there, one click at the window's pixel. False when a step did not come within the time.
bool ResizeThenClick(const std::string& display, const std::string& shot, int width, int height, const std::string& resizedShot, int x, int y)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    RgbImage image;
    while (std::chrono::steady_clock::now() < deadline && !ReadPngAsRgb(shot, image))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    Window window = 0;
    while (std::chrono::steady_clock::now() < deadline && (window = FindWindowOfSize(connection, 180, 320)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (window != 0)
    {
        XResizeWindow(connection, window, unsigned(width), unsigned(height));
        XSync(connection, False);
        while (std::chrono::steady_clock::now() < deadline && !ReadPngAsRgb(resizedShot, image))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Click(connection, window, x, y);
    }
    XCloseDisplay(connection);
    return window != 0;
}

// The picture at half its size, each pixel the mean of a square of four.
RgbImage HalfSize(const RgbImage& image)
{
    RgbImage half;
    half.width = image.width / 2;
    half.height = image.height / 2;
    half.rgb.resize(size_t(half.width) * size_t(half.height) * 3u);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 3; ++c)
            {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += image.rgb[(size_t(2 * y + dy) * size_t(image.width) + size_t(2 * x + dx)) * 3u + size_t(c)];
                half.rgb[(size_t(y) * size_t(half.width) + size_t(x)) * 3u + size_t(c)] = uint8_t((sum + 2) / 4);
            }
    return half;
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
const std::vector<KeyFrame> kFirstRunKeyFrames = {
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
    "Milestone: panel RewardPanel closed", "Milestone: reward paid for Hunt: money 6 -> 81", "Milestone: panel SlotPanel opened",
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
    "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 81; place Forest; quest none",
    "Milestone: place Forest",      "Milestone: Ada equipped Charm", "Milestone: panel SlotPanel opened",
};
// The game level's milestone observer announces itself with this line.
const char kObserverFirstLine[] = "Milestone: level Game loaded";

struct TimedRun
{
    PlayerRun run;
    double seconds = 0.0;
};

std::vector<std::pair<int, std::string>> Shots(const std::vector<KeyFrame>& keys)
{
    std::vector<std::pair<int, std::string>> shots;
    for (const KeyFrame& key : keys)
        shots.emplace_back(key.frame, key.reference);
    return shots;
}

// An input script with no events, in the user data folder: a run under it is untouched but on the
// frame clock. Empty when it could not be written.
std::string WriteUntouchedInputScript(const std::string& userData)
{
    const std::string path = JoinPath(userData, "untouched.input");
    const char kScript[] = "view 180 320\n";
    return WriteBytesToFile(kScript, sizeof kScript - 1, path) ? path : std::string();
}

// A route (at most 3,800 frames) plays within a minute.
constexpr double kRouteSeconds = 60.0;

// A scripted run of the game into the user data folder, with shots (frame, file in the documents).
// A player still running after the seconds is taken for hung and killed.
TimedRun RunScript(const std::string& userData, const char* script, int frames, const std::vector<std::pair<int, std::string>>& shots,
                   double killAfterSeconds = kRouteSeconds)
{
    std::vector<std::string> arguments = {"-frames", std::to_string(frames), "-inputScript", script};
    for (const auto& [frame, file] : shots)
        arguments.insert(arguments.end(), {"-screenshot", std::to_string(frame), file});
    PlayerRunSettings settings = GameSettings(userData);
    settings.killAfterSeconds = killAfterSeconds;
    TimedRun timed;
    const auto start = std::chrono::steady_clock::now();
    timed.run = RunPlayerBinary(settings, arguments);
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d frames in %.1f s\n", LastPathComponent(script).c_str(), frames, timed.seconds);
    return timed;
}

// The first run with its key frames and the two frames around the reward's going.
TimedRun RunFirstScript(const std::string& userData)
{
    std::vector<std::pair<int, std::string>> shots = Shots(kFirstRunKeyFrames);
    shots.emplace_back(kAfterRewardFrame, "afterReward.png");
    shots.emplace_back(kAfterRewardRestFrame, "afterRewardRest.png");
    return RunScript(userData, kPlayThroughScript, kFirstRunFrames, shots);
}

// A run ended cleanly within the seconds, every line of its script played.
void ExpectCleanRun(const TimedRun& timed, const char* which, double withinSeconds = kRouteSeconds)
{
    EXPECT_LT(timed.seconds, withinSeconds) << which;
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

// Each key frame drawn matches its reference (Tests/Classes/data/).
void ExpectKeyFrames(const std::string& documents, const std::vector<KeyFrame>& keys, const std::string& output)
{
    for (const KeyFrame& key : keys)
    {
        const std::string shot = JoinPath(documents, key.reference);
        RgbImage image;
        ASSERT_TRUE(ReadPngAsRgb(shot, image)) << key.reference << "\n" << output;
        EXPECT_EQ(ShotAgainstReference(shot, image, std::string(VEZER_SOURCE_DIR "/Tests/Classes/data/") + key.reference, kKeyFrameTolerance), "")
            << "key frame " << key.reference << " (frame " << key.frame << ")";
    }
}

// One-pixel strokes of the smallest texts on the first run's sheet (frame 2440), each in a box of
// the picture with nothing else in it. A stroke drawn under a screen pixel high still shows there.
struct ThinStroke
{
    const char* what;
    int left, top, right, bottom;  // inclusive, in pixels from the top left
};
const ThinStroke kSheetThinStrokes[] = {
    {"the hyphen of the name line \"Ada - Warrior\"", 80, 77, 85, 79},
    {"the hyphen of the damage range \"5 - 7\"", 31, 155, 35, 157},
};
// The least rise of brightness (the mean of the three channels) over the panel that counts as ink.
constexpr int kInkRise = 15;

// How far the brightest pixel of the box rises over the darkest.
int BrightnessRise(const RgbImage& image, const ThinStroke& box)
{
    int lowest = 255, highest = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
        {
            const uint8_t* p = &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3u];
            const int brightness = (p[0] + p[1] + p[2]) / 3;
            lowest = std::min(lowest, brightness);
            highest = std::max(highest, brightness);
        }
    return highest - lowest;
}

std::vector<std::string> MilestoneLines(const std::string& output)
{
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(output))
        if (line.rfind("Milestone: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// The run ended at the main menu: the last change of mode (a level, a game, the menu) went to it,
// and the menu did not close after that. Empty when it did, else what the run ended with.
std::string WhereTheRunEnded(const std::string& output)
{
    const std::vector<std::string> lines = MilestoneLines(output);
    std::string mode;
    bool menuLeft = false;
    for (const std::string& line : lines)
    {
        if (line == "Milestone: main menu" || line.rfind("Milestone: new game in slot", 0) == 0 || line.rfind("Milestone: game loaded from slot", 0) == 0 ||
            line.rfind("Milestone: level ", 0) == 0)
        {
            mode = line;
            menuLeft = false;
        }
        if (line == "Milestone: panel MainMenu opened")
            menuLeft = false;
        if (line == "Milestone: panel MainMenu closed")
            menuLeft = true;
    }
    if (mode == "Milestone: main menu" && !menuLeft)
        return "";
    std::string last = "the run did not end at the main menu; its last milestones:";
    for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
        last += "\n  " + lines[i];
    return last;
}

// A route of the game: its script, length, key frames at rest, milestones in order (the last of
// them back at the main menu) and lines that must not come after its first fight started.
struct Route
{
    const char* script;  // under Tests/Classes/data/
    int frames;
    std::vector<KeyFrame> keyFrames;
    std::vector<std::string> milestones;
    std::vector<std::string> absentAfterFight = {};
};

// Runs the route into the user data folder: a clean run, its milestones in order, nothing after
// its first fight that must not come, its key frames, back at the main menu. More shots (frame,
// file in the documents) may be taken on the way. Returns the output.
std::string PlayRoute(const std::string& userData, const Route& route, const std::vector<std::pair<int, std::string>>& moreShots = {})
{
    const std::string script = std::string(VEZER_SOURCE_DIR "/Tests/Classes/data/") + route.script;
    std::vector<std::pair<int, std::string>> shots = Shots(route.keyFrames);
    shots.insert(shots.end(), moreShots.begin(), moreShots.end());
    const TimedRun timed = RunScript(userData, script.c_str(), route.frames, shots);
    const std::string& output = timed.run.output;
    EXPECT_EQ(timed.run.exitStatus, 0) << route.script << "\n" << output;
    if (timed.run.exitStatus != 0)
        return output;
    ExpectCleanRun(timed, route.script);
    EXPECT_TRUE(HasLinesInOrder(output, route.milestones)) << route.script << "\n" << output;
    const size_t fight = output.find("Milestone: fight started");
    for (const std::string& absent : route.absentAfterFight)
        EXPECT_EQ(output.find(absent, fight == std::string::npos ? 0 : fight), std::string::npos) << absent << "\n" << output;
    EXPECT_EQ(WhereTheRunEnded(output), "") << route.script;
    ExpectKeyFrames(PlayerDocumentsFolder(userData), route.keyFrames, output);
    return output;
}

// The main menu at rest with a stored game ("Continue" at its top).
const char kMenuWithGame[] = "GameMenuContinue.png";

// After the defeat's retreat the party rests a second at home: the rest screen with its stop
// button shown, and each hero's health up by three tenths of its maximum (one second at a safe place).
constexpr int kDefeatRestFrame = 3396;
const char kDefeatRestEnded[] = "Milestone: rest ended: Ada health 1 -> 9, energy 2 -> 2; Brom health 1 -> 8, energy 8 -> 8";

// The routes of the fights, each from a new game to the forest and back to the main menu.
const std::vector<Route>& FightRoutes()
{
    static const std::vector<Route> routes = {
        {"PlayThroughDefeat.input", 3600, {{2095, "GameRevive.png"}, {2276, "GameRevived.png"}, {kDefeatRestFrame, "GameRest.png"}},
         {"Milestone: fight started against DireWolf, DireWolf, DireWolf", "Milestone: Ada defeated", "Milestone: Brom defeated", "Milestone: panel GameOver opened",
          "Milestone: game over", "Milestone: panel GameOver closed", "Milestone: fight lost", "Milestone: Ada revived: health 1",
          "Milestone: Brom revived: health 1", "Milestone: fight started against DireWolf", "Milestone: Brom defeated", "Milestone: Ada defeated",
          "Milestone: game over", "Milestone: fight lost", "Milestone: Ada revived: health 1", "Milestone: Brom revived: health 1",
          "Milestone: place Village", "Milestone: rest started at Village in safety", "Milestone: panel RestScreen opened", kDefeatRestEnded,
          "Milestone: panel RestScreen closed", "Milestone: main menu", "Milestone: panel MainMenu opened"},
         // The rest turns the music down and back up without touching the player's setting.
         {"Milestone: panel ResultsWindow opened", "Milestone: money ", "Milestone: setting music"}},
        {"PlayThroughFlee.input", 2010, {{1850, "GameFled.png"}},
         {"Milestone: fight started against Wolf", "Milestone: panel ActionMenu opened", "Milestone: panel TitleBanner opened",
          "Milestone: panel Battle closed", "Milestone: fight fled",
          "Milestone: main menu", "Milestone: panel MainMenu opened"},
         {"Milestone: panel ResultsWindow opened", "Milestone: money ", "Milestone: fight won"}},
        {"PlayThroughItems.input", 2900, {{1690, "GameItemList.png"}, {1910, "GameSkillList.png"}},
         {"Milestone: fight started against DireWolf", "Milestone: turn of DireWolf", "Milestone: turn of Ada", "Milestone: panel ItemMenu opened",
          "Milestone: Ada used Potion: health 20 -> 27", "Milestone: item Potion removed (0)", "Milestone: turn of Brom",
          "Milestone: panel SkillMenu opened", "Milestone: Brom used Fireball on DireWolf: energy 8 -> 6, DireWolf health 43 -> 37",
          "Milestone: fight fled", "Milestone: main menu", "Milestone: panel MainMenu opened"},
         {"Milestone: fight won"}},
        // Four wolves: their experience takes both heroes to level 2; the first hero's skill point
        // goes on her Slash with the sheet's "Upgrade".
        {"GameLevelUp.input", 2700, {{2300, "GameSkillUpgraded.png"}, {2690, kMenuWithGame}},
         {"Milestone: new game in slot 0", "Milestone: place Forest", "Milestone: fight started against Wolf, Wolf, Wolf, Wolf", "Milestone: fight won",
          "Milestone: Ada reached level 2: skill points 1", "Milestone: Brom reached level 2: skill points 1", "Milestone: panel SlotPanel opened",
          "Milestone: Ada's skill points 1 -> 0", "Milestone: Ada's Slash level 1 -> 2", "Milestone: panel SlotPanel closed", "Milestone: main menu",
          "Milestone: panel MainMenu opened"},
         {"Milestone: Ada defeated", "Milestone: Brom defeated"}},
    };
    return routes;
}

const Route kMenusRoute = {
    "GameMenus.input", 2350, {{710, "GamePlaceNotice.png"}, {1110, "GameSettings.png"}, {2340, kMenuWithGame}},
    {
        "Milestone: main menu", "Milestone: panel Achievements opened", "Milestone: panel MainMenu opened", "Milestone: panel Achievements closed",
        "Milestone: panel New Game Slots opened", "Milestone: panel MainMenu opened", "Milestone: panel New Game Slots closed",
        "Milestone: new game in slot 0",
        // Nobody hired.
        "Milestone: panel PlacePanel opened", "Milestone: panel PlacePanel closed", "Milestone: panel PartyWindow opened",
        "Milestone: panel PartyWindow closed", "Milestone: panel Map opened", "Milestone: panel Map closed", "Milestone: panel NoQuestWindow opened",
        "Milestone: panel NoQuestWindow closed", "Milestone: panel SlotPanel opened", "Milestone: panel SlotPanel closed", "Milestone: panel Options opened",
        "Milestone: panel Options closed",
        "Milestone: party slot 0: Ada joined", "Milestone: party slot 1: Brom joined", "Milestone: panel PartyWindow closed",
        // The party of two.
        "Milestone: panel PlacePanel opened", "Milestone: panel PlacePanel closed", "Milestone: panel PartyWindow opened",
        "Milestone: panel PartyWindow closed", "Milestone: panel Map opened", "Milestone: panel Map closed", "Milestone: panel NoQuestWindow opened",
        "Milestone: panel NoQuestWindow closed", "Milestone: panel SlotPanel opened", "Milestone: panel SlotPanel closed", "Milestone: panel Options opened",
        "Milestone: panel Options closed", "Milestone: main menu", "Milestone: panel MainMenu opened",
        "Milestone: panel Save Slots opened", "Milestone: panel MainMenu opened", "Milestone: panel Save Slots closed",
    },
};

const Route kHeroesRoute = {
    "GameHeroes.input", 980, {{560, "GameSecondHeroItems.png"}, {700, "GameFirstHeroSheet.png"}, {970, kMenuWithGame}},
    {
        "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 81; place Forest; quest none", "Milestone: panel SlotPanel opened",
        "Milestone: Ada took off Charm", "Milestone: Brom equipped Charm", "Milestone: panel SlotPanel closed", "Milestone: panel GameMenu opened",
        "Milestone: main menu", "Milestone: panel MainMenu opened",
    },
};

const Route kSettingsRoute = {
    "GameSettings.input", 800, {{790, "GameMenuGerman.png"}},
    {
        "Milestone: settings: music 100%, sound 100%, language en", "Milestone: new game in slot 0", "Milestone: panel Options opened",
        "Milestone: setting sound 0%", "Milestone: setting language de", "Milestone: level Game loaded", "Milestone: main menu",
        "Milestone: settings: music 100%, sound 0%, language de",
    },
};

// The questions of the recruit screen (double-tapped "Hire") and of the settings (tapped beside
// its buttons), each answered "No": the window stays open under it and takes the taps after it
// (GameConfirmTaps.input).
const Route kConfirmTapsRoute = {
    "GameConfirmTaps.input", 940, {},
    {
        "Milestone: new game in slot 0", "Milestone: panel RecruitPanel opened", "Milestone: panel RecruitPanel closed", "Milestone: panel Options opened",
        "Milestone: setting sound 0%", "Milestone: panel Options closed", "Milestone: main menu",
    },
};

// The reserve's notices: the party's "Close" refused while the reserve could fill a party of one,
// and the short notice of too little money, closed by a tap beside it; the hero sent to the
// reserve joins again (GameReserveNotices.input).
const Route kReserveNoticesRoute = {
    "GameReserveNotices.input", 1160, {},
    {
        "Milestone: new game in slot 0", "Milestone: party slot 0: Ada joined", "Milestone: party slot 1: Brom joined", "Milestone: party slot 1: Brom left",
        "Milestone: party slot 2: Brom joined", "Milestone: panel PartyWindow closed", "Milestone: main menu",
    },
};

// The sell button where nobody buys: its tap's notice, and the bread dropped on it, kept on "No"
// and thrown away on "Yes" (GameThrowAway.input).
const Route kThrowAwayRoute = {
    "GameThrowAway.input", 1580, {{1100, "GameNoBuyer.png"}},
    {
        "Milestone: new game in slot 0", "Milestone: party slot 0: Ada joined", "Milestone: place Forest", "Milestone: panel SlotPanel opened",
        "Milestone: item Bread removed (0)",
        "Milestone: panel SlotPanel closed", "Milestone: main menu",
    },
};

// The milestones of the output that start with the prefix, in order.
std::vector<std::string> MilestonesStartingWith(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : MilestoneLines(output))
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// Quests over a save: the hunt taken from the board, the title, Continue: still under way.
const Route kQuestSaveRoute = {
    "QuestSave.input", 2060, {{1400, "GameQuestBoard.png"}, {1800, "GameQuestLoaded.png"}, {2050, kMenuWithGame}},
    {
        "Milestone: new game in slot 0", "Milestone: place Forest", "Milestone: panel QuestBoard opened", "Milestone: panel QuestWindow opened",
        "Milestone: quest taken Hunt (Active)", "Milestone: quest saved: Hunt Active", "Milestone: main menu",
        "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 5; place Forest; quest Hunt (Active)",
        "Milestone: panel QuestWindow opened", "Milestone: main menu",
    },
};
// The quest log just after the hunt was taken, to hold against the same log after the load.
constexpr int kQuestTakenLogFrame = 1460;

// The campaign to its end from that save, and the finished game continued.
const Route kCampaignRoute = {
    "Campaign.input", 3800, {{1900, "GameCampaignEnd.png"}, {3200, "GameEnding.png"}, {3790, kMenuWithGame}},
    {
        "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 5; place Forest; quest Hunt (Active)",
        "Milestone: fight won", "Milestone: reward paid for Hunt: money 6 -> 81", "Milestone: quest saved: none",
        "Milestone: panel QuestBoard opened", "Milestone: quest taken Final (Active)", "Milestone: panel Map opened", "Milestone: place Village",
        "Milestone: panel RewardPanel opened", "Milestone: quest Final Completed", "Milestone: campaign Vale finished",
        "Milestone: panel CampaignEndPanel opened", "Milestone: reward paid for Final: money 81 -> 156", "Milestone: panel CampaignEndPanel closed",
        "Milestone: level Ending loaded", "Milestone: ending skipped", "Milestone: level Game loaded", "Milestone: main menu",
    },
};
const Route kCampaignDoneRoute = {
    "CampaignDone.input", 1230, {{880, "GameForestDone.png"}, {1220, kMenuWithGame}},
    {
        "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 156; place Village; quest none", "Milestone: place Forest",
        "Milestone: panel PlacePanel opened", "Milestone: panel PlacePanel closed", "Milestone: main menu",
    },
};

// A point of the 180 x 320 screen.
struct Point
{
    int x, y;
};

// The fixed way out: every panel's close (each followed by the game menu's "Title", which takes a
// shown game menu to the main menu), then the HUD's "Menu" and "Title". Taps that meet the main
// menu instead are harmless there or undone by a later close.
const Point kWayOutCloses[] = {
    {90, 185},  {121, 185}, {160, 150}, {17, 221},  {90, 118},  {115, 118}, {65, 118},  {141, 118}, {39, 118}, {94, 98},
    {148, 88},  {130, 88},  {112, 88},  {94, 88},   {121, 186}, {146, 33},  {124, 250}, {124, 188}, {90, 188}, {90, 143},
    {90, 176},  {90, 160},  {90, 250},
};
constexpr Point kTitleEntry = {90, 211}, kMenuButton = {158, 12};
constexpr int kWayOutRounds = 5, kWayOutStep = 24;

void Tap(std::ostringstream& script, int frame, Point at, int taps = 1)
{
    script << "frame " << frame << " touch 0 began " << at.x << " " << at.y << " taps " << taps << "\n";
    script << "frame " << frame + 2 << " touch 0 ended " << at.x << " " << at.y << " taps " << taps << "\n";
}

// From the main menu at rest: taps anywhere, drags and double taps for `frames` frames, drawn by
// the seed; then the way out. Returns the script; `wayOut` is the frame the way out starts.
std::string RandomTapsThenTheWayOut(unsigned seed, int frames, int& wayOut, int& end)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> x(0, 179), y(0, 319), gap(3, 24), kind(0, 9), steps(2, 6), delta(-30, 30);
    std::ostringstream script;
    script << "view 180 320\n";
    int frame = kMenuAtRestFrame;
    while (frame < kMenuAtRestFrame + frames)
    {
        const Point at = {x(random), y(random)};
        const int what = kind(random);
        if (what < 6)
            Tap(script, frame, at);
        else if (what < 8)
        {
            Tap(script, frame, at);
            Tap(script, frame + 4, at, 2);
            frame += 4;
        }
        else
        {
            script << "frame " << frame << " touch 0 began " << at.x << " " << at.y << "\n";
            Point now = at;
            const int n = steps(random);
            for (int i = 1; i <= n; ++i)
            {
                now = {std::clamp(now.x + delta(random), 0, 179), std::clamp(now.y + delta(random), 0, 319)};
                script << "frame " << frame + i << " touch 0 moved " << now.x << " " << now.y << "\n";
            }
            script << "frame " << frame + n + 1 << " touch 0 ended " << now.x << " " << now.y << "\n";
            frame += n + 1;
        }
        frame += gap(random);
    }
    wayOut = frame + 60;
    frame = wayOut;
    for (int round = 0; round < kWayOutRounds; ++round)
    {
        for (const Point& close : kWayOutCloses)
        {
            Tap(script, frame, close);
            Tap(script, frame + kWayOutStep, kTitleEntry);
            frame += 2 * kWayOutStep;
        }
        Tap(script, frame, kMenuButton);
        Tap(script, frame + kWayOutStep, kTitleEntry);
        frame += 2 * kWayOutStep;
    }
    end = frame + 60;
    return script.str();
}
} // namespace

// Headless, nothing touched: the menu at rest is the key frame and stays as it is. The run is under
// the frame clock (an input script with no events), so a slow start on a loaded machine shifts no
// frame; the window tests below meet the real clock.
TEST(GameRun, TheGameOpensAtItsMainMenuWhichRests)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamerun");
    const std::string untouched = WriteUntouchedInputScript(userData);
    ASSERT_FALSE(untouched.empty());
    const PlayerRun run = RunPlayerBinary(GameSettings(userData), {"-frames", "401", "-inputScript", untouched, "-screenshot",
                                                                   std::to_string(kMenuAtRestFrame), "menu.png", "-screenshot", "400", "later.png"});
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

// In a window the keyboard reaches the game: Escape at the main menu quits, long before the
// run's last frame.
TEST(GameRun, InAWindowEscapeAtTheMainMenuQuits)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    VirtualFrameBuffer server;
    if (!server.Start("400x400x24"))
        GTEST_SKIP() << "no virtual frame buffer (Xvfb) could be started";
    const std::string userData = MakeTempFolder("gamekeys");
    const std::string documents = PlayerDocumentsFolder(userData);
    std::atomic<bool> pressed{false};
    std::thread keyboard([&] {
        pressed = ActOnceTheShotIsThere(server.Display(), JoinPath(documents, "menu.png"),
                                        [](Display* connection, Window window) { PressKey(connection, window, XK_Escape); });
    });
    const int frames = 20000;
    const PlayerRun run = RunPlayerBinary(GameSettings(userData, server.Display()),
                                          {"-frames", std::to_string(frames), "-screenshot", std::to_string(kMenuAtRestFrame), "menu.png"});
    keyboard.join();
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_TRUE(pressed) << "the player's window of 180 x 320 was not found\n" << run.output;
    EXPECT_NE(run.output.find("-> quit requested by a script"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("-> " + std::to_string(frames) + " engine frames run"), std::string::npos) << run.output;
    DeleteTree(userData);
}

// Escape answers a popup only: with the main menu's "More games" notice up, it closes the notice
// and the game runs on to its last frame (it quit, as Escape at the bare main menu does, when the
// main menu read the key the notice had taken).
TEST(GameRun, InAWindowEscapeOverANoticeAtTheMainMenuClosesOnlyTheNotice)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    VirtualFrameBuffer server;
    if (!server.Start("400x400x24"))
        GTEST_SKIP() << "no virtual frame buffer (Xvfb) could be started";
    const std::string userData = MakeTempFolder("gamenoticekey");
    const std::string documents = PlayerDocumentsFolder(userData);
    constexpr int kMoreGamesX = 90, kMoreGamesY = 205;
    constexpr int kNoticeUpFrame = kMenuAtRestFrame + 60, kClosedFrame = kNoticeUpFrame + 60, kFrames = kClosedFrame + 10;
    std::atomic<bool> clicked{false}, pressed{false};
    std::thread user([&] {
        clicked = ClickOnceTheShotIsThere(server.Display(), JoinPath(documents, "menu.png"), kMoreGamesX, kMoreGamesY);
        pressed = clicked && ActOnceTheShotIsThere(server.Display(), JoinPath(documents, "notice.png"),
                                                   [](Display* connection, Window window) { PressKey(connection, window, XK_Escape); });
    });
    const PlayerRun run = RunPlayerBinary(GameSettings(userData, server.Display()),
                                          {"-frames", std::to_string(kFrames), "-screenshot", std::to_string(kMenuAtRestFrame), "menu.png", "-screenshot",
                                           std::to_string(kNoticeUpFrame), "notice.png", "-screenshot", std::to_string(kClosedFrame), "closed.png"});
    user.join();
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_TRUE(clicked && pressed) << "the player's window of 180 x 320 was not found\n" << run.output;
    EXPECT_EQ(run.output.find("-> quit requested by a script"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("-> " + std::to_string(kFrames) + " engine frames run"), std::string::npos) << run.output;
    RgbImage menu, notice, closed;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "menu.png"), menu)) << run.output;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "notice.png"), notice)) << run.output;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "closed.png"), closed)) << run.output;
    EXPECT_FALSE(SamePicture(menu, notice)) << "the click brought no notice\n" << run.output;
    EXPECT_TRUE(SamePicture(menu, closed)) << "the main menu is not back as it was\n" << run.output;
    DeleteTree(userData);
}

// The picture's part that the layout fills in a fitted window: the scale-fold copy of the 180 x 320
// picture, centred (a narrower window has bands above and below), brought back to 180 x 320.
RgbImage FittedPart(const RgbImage& picture, int scale)
{
    RgbImage part;
    part.width = 180 * scale;
    part.height = 320 * scale;
    const int top = (picture.height - part.height) / 2, left = (picture.width - part.width) / 2;
    part.rgb.resize(size_t(part.width) * size_t(part.height) * 3u);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width * 3; ++x)
            part.rgb[size_t(y) * size_t(part.width) * 3u + size_t(x)] =
                picture.rgb[(size_t(y + top) * size_t(picture.width) + size_t(left)) * 3u + size_t(x)];
    return scale == 2 ? HalfSize(part) : part;
}

// In a resized window the game draws at the window's new size, and the picture is the whole menu
// fitted to it, not the old picture cropped: at twice the size it is the menu's key frame at half
// size (up to the finer drawing of the larger picture); in a window narrower than the layout's 9:16
// the whole width shows, the menu of the key frame between bands above and below. A click on "New
// game" where it now shows opens the slot screen.
TEST(GameRun, InAResizedWindowTheWholePictureFitsTheWindow)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    struct Case
    {
        int width, height, scale;
    };
    for (const Case& fitted : {Case{360, 640, 2}, Case{180, 400, 1}})
    {
        SCOPED_TRACE(std::to_string(fitted.width) + " x " + std::to_string(fitted.height));
        VirtualFrameBuffer server;
        if (!server.Start("400x700x24"))
            GTEST_SKIP() << "no virtual frame buffer (Xvfb) could be started";
        const std::string userData = MakeTempFolder("gameresized");
        const std::string documents = PlayerDocumentsFolder(userData);
        const int band = (fitted.height - 320 * fitted.scale) / 2;
        std::atomic<bool> resized{false};
        std::thread mouse([&] {
            resized = ResizeThenClick(server.Display(), JoinPath(documents, "menu.png"), fitted.width, fitted.height, JoinPath(documents, "resized.png"),
                                      fitted.scale * kNewGameX, band + fitted.scale * kNewGameY);
        });
        const PlayerRun run = RunPlayerBinary(GameSettings(userData, server.Display()), {"-frames", "420", "-screenshot", std::to_string(kMenuAtRestFrame),
                                                                                         "menu.png", "-screenshot", "330", "resized.png"});
        mouse.join();
        ASSERT_EQ(run.exitStatus, 0) << run.output;
        ASSERT_TRUE(resized) << "the player's window of 180 x 320 was not found\n" << run.output;
        RgbImage picture;
        ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "resized.png"), picture)) << run.output;
        ASSERT_EQ(picture.width, fitted.width) << run.output;
        ASSERT_EQ(picture.height, fitted.height) << run.output;
        const ReferenceDifference difference = CompareWithReference(FittedPart(picture, fitted.scale), kMenuReference, kFittedTolerance);
        ASSERT_TRUE(difference.compared);
        EXPECT_LT(difference.channelsOff, kFittedMostChannelsOff) << "the resized window's menu against the key frame (worst " << difference.worst << ")";
        const size_t slots = run.output.find("Milestone: panel New Game Slots opened");
        EXPECT_NE(slots, std::string::npos) << "the click on the resized window's \"New game\" opened nothing\n" << run.output;
        DeleteTree(userData);
    }
}

// The play-through's first run, headless: the path plays to the sheet and back to the main menu,
// the key frames hold and the sheet keeps its thin strokes, within a minute.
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
    ExpectKeyFrames(documents, kFirstRunKeyFrames, run.output);
    // Also when the sheet's reference is rewritten: its thin strokes are there.
    RgbImage sheet;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "GameSheet.png"), sheet)) << run.output;
    ASSERT_EQ(sheet.width, 180);
    ASSERT_EQ(sheet.height, 320);
    for (const ThinStroke& stroke : kSheetThinStrokes)
        EXPECT_GE(BrightnessRise(sheet, stroke), kInkRise) << stroke.what << " is not drawn on the sheet";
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
    {
        EXPECT_TRUE(HasLinesInOrder(run.output, kSecondRunMilestones)) << run.output;
    }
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
    for (const Route& route : FightRoutes())
    {
        SCOPED_TRACE(route.script);
        const std::string userData = MakeTempFolder("fightroute");
        const std::string output = PlayRoute(userData, route);
        // The content holds the windows the fights show.
        for (const char* missing : {"no GameOver is registered", "no ResultsWindow is registered", "no TitleBanner is registered"})
            EXPECT_EQ(output.find(missing), std::string::npos) << missing << "\n" << output;
        DeleteTree(userData);
    }
}

// Every entry of the main menu and of the game's menu opens its panel, and the panel's close (or
// the entry's own way back) returns to the menu: with nobody hired and with a party of two.
TEST(GameRun, EveryMenuEntryOpensAndClosesBeforeAndAfterTheHires)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamemenus");
    PlayRoute(userData, kMenusRoute);
    DeleteTree(userData);
}

// After the play-through, the character panel reaches both heroes' items and sheets ("<" and ">"
// step while a page is open), and the second hero wears the item the first took off.
TEST(GameRun, BothHeroesPanelsAreReachedAndTheSecondWearsAnItem)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gameheroes");
    const TimedRun first = RunFirstScript(userData);
    ASSERT_EQ(first.run.exitStatus, 0) << first.run.output;
    PlayRoute(userData, kHeroesRoute);
    DeleteTree(userData);
}

// The sound turned off and the language switched to German in the settings are what the next
// start of the game finds: its first milestones and its main menu in German.
TEST(GameRun, SoundOffAndGermanAreKeptOverARestart)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamesettings");
    PlayRoute(userData, kSettingsRoute);
    const std::string untouched = WriteUntouchedInputScript(userData);
    ASSERT_FALSE(untouched.empty());
    const PlayerRun next = RunPlayerBinary(GameSettings(userData), {"-frames", "271", "-inputScript", untouched, "-screenshot",
                                                                    std::to_string(kMenuAtRestFrame), "restarted.png"});
    ASSERT_EQ(next.exitStatus, 0) << next.output;
    EXPECT_TRUE(HasLinesInOrder(next.output, {"Milestone: level Game loaded", "Milestone: settings: music 100%, sound 0%, language de"})) << next.output;
    const std::string shot = JoinPath(PlayerDocumentsFolder(userData), "restarted.png");
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(shot, image)) << next.output;
    EXPECT_EQ(ShotAgainstReference(shot, image, VEZER_SOURCE_DIR "/Tests/Classes/data/GameMenuGerman.png", kKeyFrameTolerance), "");
    DeleteTree(userData);
}

// A question takes every tap while it is up and only the taps meant for it: the second tap of a
// double tap on "Hire", on the "Yes" that came up under it, hires nobody; no tap reaches the
// settings behind their question, neither in the gap between its buttons (over their "Close"),
// nor a double tap there, nor outside its frame (over the sound slider). Only "No" answers each,
// and the window under it is then as it was.
TEST(GameRun, AQuestionTakesEveryTapWhileItIsUp)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gameconfirm");
    const std::string output = PlayRoute(userData, kConfirmTapsRoute);
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: party slot"), std::vector<std::string>{}) << output;
    // One change of the settings, made after the question went; they closed once, on their Close.
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: setting "), std::vector<std::string>{"Milestone: setting sound 0%"}) << output;
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: panel Options closed").size(), 1u) << output;
    DeleteTree(userData);
}

// The party window stays open while its screen refuses to close it (a party of one, a hero in the
// reserve), and the short notice, which has no button, goes on a tap anywhere: the window under
// both takes the taps after them.
TEST(GameRun, TheReservesNoticesKeepThePartyWindowAndGoOnATap)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamereserve");
    const std::string output = PlayRoute(userData, kReserveNoticesRoute);
    // The window closed once, with the party whole again; the reset was not paid for.
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: panel PartyWindow closed").size(), 1u) << output;
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: money "), std::vector<std::string>{}) << output;
    DeleteTree(userData);
}

// The bread's picture on the items page of GameThrowAway.input: its slot at rest (the drag starts
// there at frame 1190) and the end of the finger's way, over the sell button (held from frame 1202).
constexpr int kBreadAtRestFrame = 1188;
constexpr int kBreadHeldFrame = 1203;
const ThinStroke kBreadSlot = {"the bread's slot", 46, 117, 70, 141};
const ThinStroke kBreadUnderTheFinger = {"the finger's end over the sell button", 132, 246, 172, 290};

// The bread's warm crust (strong red and green, little blue): the pixels of the box that show it.
int BreadPixels(const RgbImage& image, const ThinStroke& box)
{
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
        {
            const uint8_t* p = &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3u];
            count += p[0] >= 0xa0 && p[1] >= 0x70 && p[2] <= 0x58 ? 1 : 0;
        }
    return count;
}

// The character panel's sell button answers a tap and takes a dragged item: where nobody buys, the
// question to throw it away keeps it on "No" and takes one away, for nothing, on "Yes". While the
// bread is dragged it leaves its slot and goes with the finger.
TEST(GameRun, TheSellButtonWhereNobodyBuysTellsSoAndThrowsADroppedItemAwayOnYes)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamethrowaway");
    const std::string documents = PlayerDocumentsFolder(userData);
    const std::string output = PlayRoute(userData, kThrowAwayRoute, {{kBreadAtRestFrame, "breadAtRest.png"}, {kBreadHeldFrame, "breadHeld.png"}});
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: item Bread removed").size(), 1u) << output;
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: money "), std::vector<std::string>{}) << output;
    RgbImage atRest, held;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "breadAtRest.png"), atRest)) << output;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "breadHeld.png"), held)) << output;
    const int bread = BreadPixels(atRest, kBreadSlot);
    ASSERT_GT(bread, 40) << "the bread is not in its slot before the drag";
    EXPECT_EQ(BreadPixels(held, kBreadSlot), 0) << "the dragged bread stayed in its slot";
    EXPECT_GE(BreadPixels(held, kBreadUnderTheFinger) - BreadPixels(atRest, kBreadUnderTheFinger), bread * 3 / 4)
        << "the dragged bread is not under the finger";
    DeleteTree(userData);
}

// A fast drag of the window's pointer: the mouse goes down on the bread and is over the potion
// beside it before the next frame (GameFastDrag.input). The bread is the item dragged: it leaves
// its slot, and it is the one thrown away at the sell button.
const Route kFastDragRoute = {
    "GameFastDrag.input", 1340, {},
    {
        "Milestone: new game in slot 0", "Milestone: party slot 0: Ada joined", "Milestone: place Forest", "Milestone: panel SlotPanel opened",
        "Milestone: item Bread removed (0)", "Milestone: panel SlotPanel closed", "Milestone: main menu",
    },
};
constexpr int kFastDragAtRestFrame = 1068;
constexpr int kFastDragHeldFrame = 1075;

TEST(GameRun, AFastDragOfTheMouseTakesTheItemWhereTheButtonWentDown)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamefastdrag");
    const std::string documents = PlayerDocumentsFolder(userData);
    const std::string output = PlayRoute(userData, kFastDragRoute, {{kFastDragAtRestFrame, "atRest.png"}, {kFastDragHeldFrame, "held.png"}});
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: item Potion removed"), std::vector<std::string>{}) << output;
    RgbImage atRest, held;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "atRest.png"), atRest)) << output;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "held.png"), held)) << output;
    ASSERT_GT(BreadPixels(atRest, kBreadSlot), 40) << "the bread is not in its slot before the drag";
    EXPECT_EQ(BreadPixels(held, kBreadSlot), 0) << "the bread stayed in its slot: another item is dragged";
    DeleteTree(userData);
}

// A few thousand frames of random taps, drags and double taps from the main menu, then the fixed
// way out: the game is back at its main menu. A panel that cannot be left fails with the seed.
// The run is about 9,100 frames, over twice the longest route: some 35 s alone on two cores and
// nearly a minute with one other test on them, so it is held to no minute; what it proves is
// where it ends, and only a hung player is killed.
TEST(GameRun, AfterRandomTapsTheWayOutReachesTheMainMenu)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    constexpr unsigned kSeed = 20260101;
    constexpr int kRandomFrames = 3000;
    constexpr double kHungAfterSeconds = 240.0;
    int wayOut = 0, end = 0;
    const std::string script = RandomTapsThenTheWayOut(kSeed, kRandomFrames, wayOut, end);
    const std::string userData = MakeTempFolder("gamerandom");
    const std::string path = JoinPath(userData, "random.input");
    ASSERT_TRUE(WriteBytesToFile(script.data(), script.size(), path));
    const TimedRun timed = RunScript(userData, path.c_str(), end, {{end - 1, "wayOut.png"}}, kHungAfterSeconds);
    ASSERT_EQ(timed.run.exitStatus, 0) << "seed " << kSeed << "\n" << timed.run.output;
    ExpectCleanRun(timed, "the random run", kHungAfterSeconds);
    const std::string ended = WhereTheRunEnded(timed.run.output);
    if (!ended.empty())
    {
        const std::string kept = JoinPath(VEZER_BUILD_DIR, "GameRandomRun.drawn.png");
        std::string bytes;
        if (ReadTextFile(bytes, JoinPath(PlayerDocumentsFolder(userData), "wayOut.png")))
            WriteBytesToFile(bytes.data(), bytes.size(), kept);
        ADD_FAILURE() << "seed " << kSeed << ": the way out from frame " << wayOut << " did not reach the main menu by frame " << end << "; " << ended
                      << "\nthe last frame drawn is " << kept;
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
    const std::string output = PlayRoute(userData, kQuestSaveRoute, {{kQuestTakenLogFrame, "questTaken.png"}});
    RgbImage taken;
    ASSERT_TRUE(ReadPngAsRgb(JoinPath(documents, "questTaken.png"), taken)) << output;
    const ReferenceDifference sameLog = CompareWithReference(taken, JoinPath(documents, "GameQuestLoaded.png"), 0);
    ASSERT_TRUE(sameLog.compared);
    EXPECT_EQ(sameLog.channelsOff, 0) << "the quest log after the load is not the log before the save";
    DeleteTree(userData);
}

// The defeat's save continued by a player started again: the rest starts from the health the
// first rest left (RestKept.input).
const Route kRestKeptRoute = {
    "RestKept.input", 720, {},
    {
        "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 5; place Village; quest none",
        "Milestone: rest started at Village in safety",
        "Milestone: rest ended: Ada health 9 -> 17, energy 2 -> 2; Brom health 8 -> 15, energy 8 -> 8",
        "Milestone: main menu",
    },
};

// What a rest recovers is saved when it ends: after the defeat's rest, the title and a new start
// of the player, Continue brings the party back with that health, and the ambient loop plays.
TEST(GameRun, WhatARestRecoversIsKeptOverTheTitleAndARestart)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("restkept");
    const std::string defeat = std::string(VEZER_SOURCE_DIR "/Tests/Classes/data/") + FightRoutes().front().script;
    const TimedRun prepared = RunScript(userData, defeat.c_str(), FightRoutes().front().frames, {});
    ASSERT_EQ(prepared.run.exitStatus, 0) << prepared.run.output;
    ASSERT_NE(prepared.run.output.find(kDefeatRestEnded), std::string::npos) << prepared.run.output;
    const std::string kept = PlayRoute(userData, kRestKeptRoute);
    EXPECT_NE(kept.find("SoundPlayer: playing restAmbient"), std::string::npos) << "no ambient loop while resting\n" << kept;
    DeleteTree(userData);
}

// The village's shop from a new game: a won fight pays one (5 -> 6); the forest buys nothing, so
// the bread dropped on the sell button there is kept on "No"; at home the shop sells the potion
// (6 -> 2), refuses a second for the money and sells the bread (2 -> 0); the character panel sells
// a potion at the village for half its value (GameShop.input). The shop's key frame is taken
// after the first purchase.
const Route kShopRoute = {
    "GameShop.input", 3500, {{2720, "GameShop.png"}},
    {
        "Milestone: new game in slot 0", "Milestone: place Forest", "Milestone: fight won", "Milestone: money 6", "Milestone: place Village",
        "Milestone: panel ShopWindow opened", "Milestone: money 2", "Milestone: item Potion added (2)", "Milestone: money 0",
        "Milestone: item Bread added (2)", "Milestone: panel ShopWindow closed", "Milestone: panel SlotPanel opened", "Milestone: money 2",
        "Milestone: item Potion removed (1)", "Milestone: main menu",
    },
};

// That save continued by a player started again: the money and the goods are as the shop left
// them, and a bread sold at the village pays one (GameShopKept.input).
const Route kShopKeptRoute = {
    "GameShopKept.input", 860, {},
    {
        "Milestone: game loaded from slot 0: party Ada, Brom; level 1; money 2; place Village; quest none", "Milestone: item Bread added (2)",
        "Milestone: item Potion added (1)", "Milestone: money 3", "Milestone: item Bread removed (1)", "Milestone: main menu",
    },
};

TEST(GameRun, TheVillageShopSellsForTheFightsMoneyAndBuysWhatTheForestWillNotAndBothAreKept)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("shop");
    const std::string output = PlayRoute(userData, kShopRoute);
    // Every change of the money and of the goods after the fight: nothing went at the forest, and
    // the refused potion was neither paid nor given.
    EXPECT_EQ(MilestonesStartingWith(output, "Milestone: money "),
              (std::vector<std::string>{"Milestone: money 6", "Milestone: money 2", "Milestone: money 0", "Milestone: money 2"})) << output;
    const size_t won = output.find("Milestone: fight won");
    ASSERT_NE(won, std::string::npos) << output;
    EXPECT_EQ(MilestonesStartingWith(output.substr(won), "Milestone: item "),
              (std::vector<std::string>{"Milestone: item Potion added (2)", "Milestone: item Bread added (2)", "Milestone: item Potion removed (1)"}))
        << output;
    PlayRoute(userData, kShopKeptRoute);
    DeleteTree(userData);
}

// The campaign to its end from that save: the ending level parades and hands back to the main
// menu; continued, the finished game has no quest under way and the forest offers none again.
TEST(GameRun, TheCampaignPlaysToItsEndingAndItsQuestsStayDone)
{
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("campaign");
    const std::string questSave = std::string(VEZER_SOURCE_DIR "/Tests/Classes/data/") + kQuestSaveRoute.script;
    const TimedRun prepared = RunScript(userData, questSave.c_str(), kQuestSaveRoute.frames, {});
    ASSERT_EQ(prepared.run.exitStatus, 0) << prepared.run.output;
    PlayRoute(userData, kCampaignRoute);
    const std::string done = PlayRoute(userData, kCampaignDoneRoute);
    EXPECT_EQ(done.find("Milestone: quest taken"), std::string::npos) << "a finished quest came back\n" << done;
    DeleteTree(userData);
}

// Under the frame clock the frames come as fast as they are made: a long scripted run (the
// play-through's route, then idle to frame 20,000) keeps its resident size within 10 % of what it
// was at frame 2,000, the driver's queue of frames included. The resident size is read once the
// screenshots of frames 2,000 and 20,000 appear (the watch looks every 20 ms). The run has no
// frame limit, so however fast the frames come the player is still there to be read; the watch
// then stops it, and the player ends as on any stop request.
TEST(GameRun, ALongScriptedRunKeepsItsMemoryFlat)
{
#if defined(VEZER_SANITIZE)
    // The address checker's quarantine of freed blocks fills over the whole run, so the resident
    // size says nothing here; the leak checker watches this build instead.
    GTEST_SKIP() << "resident size is not measured under the address checker";
#endif
    if (!HasGameData())
        GTEST_SKIP() << "no game data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string userData = MakeTempFolder("gamememory");
    const std::string documents = PlayerDocumentsFolder(userData);
    constexpr int kFrames = 20000;
    long atFrame2000 = 0, atTheEnd = 0;
    PlayerRunSettings settings = GameSettings(userData);
    // 20,000 frames take about 15 s alone, and over a minute on a loaded machine.
    settings.killAfterSeconds = 240;
    settings.watch = [&](int pid) {
        if (atFrame2000 == 0 && IsRegularFile(JoinPath(documents, "at2000.png")))
            atFrame2000 = ResidentKilobytes(pid);
        if (atTheEnd == 0 && IsRegularFile(JoinPath(documents, "atTheEnd.png")))
        {
            atTheEnd = ResidentKilobytes(pid);
            kill(pid, SIGTERM);
        }
    };
    const auto start = std::chrono::steady_clock::now();
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "0", "-inputScript", kPlayThroughScript, "-screenshot", "2000", "at2000.png",
                                                     "-screenshot", std::to_string(kFrames), "atTheEnd.png"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d frames in %.1f s; resident %ld kB at frame 2000, %ld kB at the end\n", kFrames, seconds, atFrame2000, atTheEnd);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("-> stop requested"), std::string::npos) << run.output;
    ASSERT_GT(atFrame2000, 0);
    ASSERT_GT(atTheEnd, 0);
    EXPECT_LT(double(atTheEnd), 1.1 * double(atFrame2000)) << "resident kB at frame 2000 and at the end";
    DeleteTree(userData);
}
