// The demo level as a scene, through the player on the build's demo data at the tests' 64 x 96
// screen: its scripts fix the clock at 30 frames a second, so a frame is the same picture every
// run. Frame 60 matches the reference picture in the repository, and frame 30 at a screen of 320 x
// 480 pixels the title's and the GUI layer's reference; a touch on the GUI box reaches its script;
// runs with one input script give the same bytes, another script another picture; in a window the
// sky and the ground show their colours, a press the moment the window shows is not lost, and two
// quick clicks on a button are two presses.
//
// The reference changes whenever what the scene draws changes. To rewrite it from the current
// build (then look at the picture before committing it):
//
//     VEZER_REWRITE_REFERENCE_IMAGES=1 build/ClassesTests --gtest_filter='DemoSceneRun.*Reference*:DemoSceneRun.TheAuthorizationDialog*'
//
// The second level's yard (frame 90 after the touch of docs/demo.md) has a reference of its own, and
// so has its immediate-mode GUI window at 480 x 320 (frame 90, when the yard is still), and a small
// level of text in the scene (Tests/Classes/data/TextDepth.json, frame 5 at 160 x 120).
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include "Common/CountInText.h"
#include "Common/X11InputEvents.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char kReferencePath[] = VEZER_SOURCE_DIR "/Tests/Classes/data/DemoFrame60.png";
const char kTitleReferencePath[] = VEZER_SOURCE_DIR "/Tests/Classes/data/DemoTitleFrame30.png";
const char kYardReferencePath[] = VEZER_SOURCE_DIR "/Tests/Classes/data/DemoYardFrame90.png";
const char kGuiReferencePath[] = VEZER_SOURCE_DIR "/Tests/Classes/data/DemoGuiFrame90.png";
const char kAuthorizationReferencePath[] = VEZER_SOURCE_DIR "/Tests/Classes/data/AuthorizationDialogFrame46.png";
const char kTextDepthReferencePath[] = VEZER_SOURCE_DIR "/Tests/Classes/data/TextDepthFrame5.png";
// Per channel: rendering on one device is exact; the margin covers another driver build's rounding.
constexpr int kReferenceTolerance = 3;
const char kRewriteCommand[] = "VEZER_REWRITE_REFERENCE_IMAGES=1 build/ClassesTests --gtest_filter='DemoSceneRun.*Reference*:DemoSceneRun.TheAuthorizationDialog*'";

bool HasDemoDataWithScripts()
{
    const std::string data = JoinPath(DemoBundleFolder(), "Data");
    return IsRegularFile(JoinPath(data, "mainData")) && IsRegularFile(JoinPath(data, "Managed/Assembly-CSharp.dll"));
}

struct Shot
{
    PlayerRun run;
    std::string png;  // the file's bytes, empty when none was written
    RgbImage image;
};

// One run of the demo with fresh user folders, stopped after frame + 1, with the screenshot of
// frame; extra arguments (an input script), a display and the screen as given.
Shot RunDemoTo(int frame, const std::vector<std::string>& extra = {}, const std::string& display = "", const std::string& screenSize = "64x96",
               int screenScale = 2, const std::string& bundle = DemoBundleFolder())
{
    PlayerRunSettings settings;
    settings.screenSize = screenSize;
    settings.screenScale = screenScale;
    settings.bundle = bundle;
    settings.userData = MakeTempFolder("demoscene");
    settings.display = display;
    std::vector<std::string> arguments = {"-frames", std::to_string(frame + 1), "-screenshot", std::to_string(frame), "shot.png"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    Shot shot;
    shot.run = RunPlayerBinary(settings, arguments);
    const std::string file = JoinPath(PlayerDocumentsFolder(settings.userData), "shot.png");
    ReadTextFile(shot.png, file);
    ReadPngAsRgb(file, shot.image);
    DeleteTree(settings.userData);
    return shot;
}

std::string WriteInputScript(const std::string& name, const std::string& text)
{
    const std::string path = JoinPath(MakeTempFolder("demoinput"), name);
    WriteBytesToFile(text.data(), text.size(), path);
    return path;
}

const uint8_t* Pixel(const RgbImage& image, int x, int y)
{
    return &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
}

// The mean colour of rows [top, bottom) of the image.
std::vector<double> MeanOfRows(const RgbImage& image, int top, int bottom)
{
    std::vector<double> mean(3, 0.0);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c)
                mean[c] += Pixel(image, x, y)[c];
    const double count = double(bottom - top) * image.width;
    for (double& channel : mean)
        channel /= count;
    return mean;
}
// The shot against the reference picture at path, channel by channel within the tolerance; with
// VEZER_REWRITE_REFERENCE_IMAGES=1 the shot is written there instead. A differing shot is kept in the
// build folder under differingName.
void ExpectReferencePicture(const Shot& shot, const char* path, const char* differingName)
{
    if (const char* rewrite = std::getenv("VEZER_REWRITE_REFERENCE_IMAGES"); rewrite != nullptr && std::string(rewrite) == "1")
    {
        ASSERT_TRUE(WriteBytesToFile(shot.png.data(), shot.png.size(), path)) << path;
        GTEST_SKIP() << "wrote the reference picture " << path;
    }
    RgbImage reference;
    ASSERT_TRUE(ReadPngAsRgb(path, reference)) << path << "; write it with\n    " << kRewriteCommand;
    ASSERT_EQ(reference.width, shot.image.width);
    ASSERT_EQ(reference.height, shot.image.height);
    int worst = 0, worstX = 0, worstY = 0;
    long differing = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const int difference = std::abs(int(Pixel(shot.image, x, y)[c]) - int(Pixel(reference, x, y)[c]));
                differing += difference > kReferenceTolerance;
                if (difference > worst)
                    worst = difference, worstX = x, worstY = y;
            }
    const std::string kept = JoinPath(VEZER_BUILD_DIR, differingName);
    if (differing != 0)
        WriteBytesToFile(shot.png.data(), shot.png.size(), kept);
    EXPECT_EQ(differing, 0) << "channels further than " << kReferenceTolerance << " from the reference; the largest difference is " << worst
                            << " at (" << worstX << ", " << worstY << ").\nWhen the scene's change is meant, rewrite the reference with\n    "
                            << kRewriteCommand << "\nThe picture drawn is " << kept << "; the run's output:\n"
                            << shot.run.output;
}
} // namespace

TEST(DemoSceneRun, TheSixtiethFrameMatchesTheReferencePicture)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const Shot shot = RunDemoTo(60);
    ASSERT_EQ(shot.run.exitStatus, 0) << shot.run.output;
    ASSERT_FALSE(shot.png.empty()) << shot.run.output;
    // Every scene script starts and says so.
    EXPECT_TRUE(HasLinesInOrder(shot.run.output, {"SceneMotion: turning 3 objects at 30 degrees a second, flying World/Mover, 30 frames a second"}))
        << shot.run.output;
    for (const char* line : {"RuntimeMeshBuilder: built Runtime Star of 22 vertices and 40 triangles",
                             "ColourAnimation: animating Metal Sphere's colour every 2 s", "LightSwitch: switching Lamp every 1 s",
                             "ImageFilter: filtering the camera through Demo/Vignette"})
        EXPECT_TRUE(HasLinesInOrder(shot.run.output, {line})) << line << "\n" << shot.run.output;

    // The built-in resources the engine's file does not hold yet are not asked for, and every
    // shader of the scene runs.
    for (const char* alarm : {"could not be loaded from the resource file", "GLSL error", "Unsupported: "})
        EXPECT_EQ(std::string::npos, shot.run.output.find(alarm)) << alarm << "\n" << shot.run.output;

    ExpectReferencePicture(shot, kReferencePath, "DemoFrame60-differing.png");
}

// The touch of docs/demo.md loads the second level, its physics yard: the bridge of hinged planks, the
// lamp on its spring, the chain whose link the ball breaks, the walker climbing the steps, the
// cart under motor torque, the flag on its pole and the skinned cape on its turning bone; frame 90
// matches its reference picture.
TEST(DemoSceneRun, TheYardsNinetiethFrameMatchesTheReferencePicture)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const Shot shot = RunDemoTo(90, {"-inputEvents", "frame 30 touch 0 began 160 240; frame 32 touch 0 ended 160 240"});
    ASSERT_EQ(shot.run.exitStatus, 0) << shot.run.output;
    ASSERT_FALSE(shot.png.empty()) << shot.run.output;
    EXPECT_TRUE(HasLinesInOrder(shot.run.output, {"Yard: the walker starts at x -2.2", "Yard: OnControllerColliderHit Yard Ground",
                                                  "Yard: the walker isGrounded True at height 0.7"}))
        << shot.run.output;
    for (const char* line : {"Yard: the cart drives 4 wheels", "Yard: the flag simulates 121 vertices", "Yard: the cape simulates 35 vertices", "Yard: OnJointBreak on Chain Link",
                             "Yard: OnControllerColliderHit Step 1", "Yard: the cart's wheel turns at 34 rpm",
                             "Yard: the clock stops 30 frames after the yard started"})
        EXPECT_TRUE(HasLinesInOrder(shot.run.output, {line})) << line << "\n" << shot.run.output;
    EXPECT_EQ(std::string::npos, shot.run.output.find("Exception")) << shot.run.output;
    ExpectReferencePicture(shot, kYardReferencePath, "DemoYardFrame90-differing.png");
}

// At a screen of 320 x 480 pixels the title's glyphs are legible: the default font's dynamic
// glyphs, a colour tag and a size tag, matched against a reference picture of their own. The same
// picture holds the main camera's GUI layer (a bordered texture with a pixel inset under a text in
// the default font) and the texture a camera script stamps into the corner after rendering.
// The second level's immediate-mode GUI on a 480 x 320 screen: a window laid out automatically at
// (10, 10) with no size of its own. A touch on its Press button logs the press; a touch on the text
// field opens the on-screen keyboard, the typed text reaches the field and, when the keyboard is
// done, the script sees it with GUI.changed set; frame 90 (the yard's clock has stopped) shows the
// window with the typed text.
TEST(DemoSceneRun, TheImmediateGUIWindowTakesTouchesAndTypingAndMatchesItsReferencePicture)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const Shot shot = RunDemoTo(90,
                                {"-inputEvents", "frame 30 touch 0 began 5 300; frame 32 touch 0 ended 5 300; "
                                                 "frame 40 touch 0 began 60 45; frame 41 touch 0 ended 60 45; "
                                                 "frame 44 touch 0 began 95 74; frame 45 touch 0 ended 95 74; "
                                                 "frame 48 keyboard text Hello there; frame 50 keyboard done"},
                                "", "480x320", 1);
    EXPECT_TRUE(HasLinesInOrder(shot.run.output, {"ImmediateGuiDemo: the Press button was pressed",
                                                  "ImmediateGuiDemo: the field reads 'Hello there' (GUI.changed True)"}))
        << shot.run.output;
    ExpectReferencePicture(shot, kGuiReferencePath, "DemoGuiFrame90-differing.png");
}

TEST(DemoSceneRun, TheTitleReferencePictureShowsTheTaggedText)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const Shot shot = RunDemoTo(30, {}, "", "320x480", 1);
    ASSERT_EQ(shot.run.exitStatus, 0) << shot.run.output;
    ASSERT_FALSE(shot.png.empty()) << shot.run.output;
    ExpectReferencePicture(shot, kTitleReferencePath, "DemoTitle-differing.png");
}

// Text in the scene stands in it: a text mesh behind a box is hidden by the box, one beside it
// shows; a GUI text over the box shows whatever the box's depth (a small level of its own,
// Tests/Classes/data/TextDepth.json).
TEST(DemoSceneRun, TheTextDepthReferencePictureHidesTheTextMeshBehindTheBoxAndShowsTheGUIText)
{
    const std::string bundle = MakeTempFolder("textdepth");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(VEZER_SOURCE_DIR "/Tests/Classes/data/TextDepth.json", JoinPath(bundle, "Data")))
        << ReadText(JoinPath(bundle, "Data.log"));
    const Shot shot = RunDemoTo(5, {}, "", "160x120", 1, bundle);
    DeleteTree(bundle);
    ASSERT_EQ(shot.run.exitStatus, 0) << shot.run.output;
    ASSERT_FALSE(shot.png.empty()) << shot.run.output;
    ExpectReferencePicture(shot, kTextDepthReferencePath, "TextDepthFrame5-differing.png");
}

// A touch on the GUI box at the bottom of the screen: the mouse messages find the box through the
// main camera's GUI layer, and its script hears the press (the touch also makes the demo load its
// second level); a touch beside the box reaches no GUI element.
TEST(DemoSceneRun, ATouchOnTheGUITextureReachesItsScript)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const Shot hit = RunDemoTo(34, {"-inputEvents", "frame 30 touch 0 began 160 422; frame 32 touch 0 ended 160 422"}, "", "320x480", 1);
    ASSERT_EQ(hit.run.exitStatus, 0) << hit.run.output;
    EXPECT_TRUE(HasLinesInOrder(hit.run.output, {"GuiButton: OnMouseDown on GUI Box"})) << hit.run.output;
    const Shot beside = RunDemoTo(34, {"-inputEvents", "frame 30 touch 0 began 40 422; frame 32 touch 0 ended 40 422"}, "", "320x480", 1);
    ASSERT_EQ(beside.run.exitStatus, 0) << beside.run.output;
    EXPECT_EQ(beside.run.output.find("GuiButton:"), std::string::npos) << beside.run.output;
}

// In a window, the very first press: sent the moment the window shows, long before the first frame
// (the engine is still starting), it is kept and reaches the GUI box's script in the first frames.
TEST(DemoSceneRun, InAWindowAPressAsSoonAsTheWindowShowsReachesTheGUIBox)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    VirtualFrameBuffer server;
    if (!server.Start("400x500x24"))
        GTEST_SKIP() << "no virtual frame buffer (Xvfb) could be started";
    Display* connection = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(connection, nullptr);
    std::atomic<bool> pressed{false};
    std::thread mouse([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
        Window window = 0;
        while (std::chrono::steady_clock::now() < deadline && (window = FindWindowOfSize(connection, 320, 480)) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (window == 0)
            return;
        SendPointerEvent(connection, window, ButtonPress, 160, 422, Button1, CurrentTime);
        SendPointerEvent(connection, window, ButtonRelease, 160, 422, Button1, CurrentTime);
        pressed = true;
    });
    const Shot shot = RunDemoTo(30, {}, server.Display(), "320x480", 1);
    mouse.join();
    XCloseDisplay(connection);
    ASSERT_EQ(shot.run.exitStatus, 0) << shot.run.output;
    ASSERT_TRUE(pressed) << "the player's window of 320 x 480 was not found\n" << shot.run.output;
    EXPECT_TRUE(HasLinesInOrder(shot.run.output, {"GuiButton: OnMouseDown on GUI Box"})) << shot.run.output;
}

// In a window, two quick clicks on the yard's "Press" button (both press-release pairs sent at once,
// so they reach the player between two of its frames) are two presses, not one.
TEST(DemoSceneRun, InAWindowTwoQuickClicksOnAButtonAreTwoPresses)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    VirtualFrameBuffer server;
    if (!server.Start("600x400x24"))
        GTEST_SKIP() << "no virtual frame buffer (Xvfb) could be started";
    PlayerRunSettings settings;
    settings.screenSize = "480x320";
    settings.screenScale = 1;
    settings.bundle = DemoBundleFolder();
    settings.userData = MakeTempFolder("democlicks");
    settings.display = server.Display();
    const std::string yardShown = JoinPath(PlayerDocumentsFolder(settings.userData), "yard.png");
    std::atomic<bool> clicked{false};
    std::thread mouse([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
        while (std::chrono::steady_clock::now() < deadline && !IsRegularFile(yardShown))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Display* connection = XOpenDisplay(server.Display().c_str());
        if (connection == nullptr)
            return;
        if (const Window window = FindWindowOfSize(connection, 480, 320); window != 0 && IsRegularFile(yardShown))
        {
            for (int click = 0; click < 2; ++click)
            {
                SendPointerEvent(connection, window, ButtonPress, 60, 45, Button1, CurrentTime);
                SendPointerEvent(connection, window, ButtonRelease, 60, 45, Button1, CurrentTime);
            }
            clicked = true;
        }
        XCloseDisplay(connection);
    });
    // The scripted touch on the GUI box loads the yard; its GUI window shows the button.
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "150", "-screenshot", "60", "yard.png", "-inputEvents",
                                                     "frame 30 touch 0 began 5 300; frame 32 touch 0 ended 5 300"});
    mouse.join();
    DeleteTree(settings.userData);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    ASSERT_TRUE(clicked) << "the yard's picture or the player's window of 480 x 320 did not come\n" << run.output;
    EXPECT_EQ(CountInText(run.output, "the Press button was pressed"), 2u) << run.output;
}

// The scene's mover follows the device's latest tilt: one accelerometer script gives the same
// frames byte for byte, a tilt the other way moves the mover, its trail and its line elsewhere.
// The samples come well before the frames compared and outside the trail's half second.
TEST(DemoSceneRun, OneInputScriptReplaysTheSameFramesAndAnotherDiffers)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string right = WriteInputScript("right.txt", "frame 5 accel 0.8 0 -0.6\nframe 40 accel 0.3 0 -0.95\n");
    const std::string left = WriteInputScript("left.txt", "frame 5 accel -0.8 0 -0.6\nframe 40 accel -0.3 0 -0.95\n");
    for (const int frame : {30, 90})
    {
        const Shot first = RunDemoTo(frame, {"-inputScript", right});
        const Shot again = RunDemoTo(frame, {"-inputScript", right});
        ASSERT_EQ(first.run.exitStatus, 0) << first.run.output;
        ASSERT_EQ(again.run.exitStatus, 0) << again.run.output;
        ASSERT_FALSE(first.png.empty()) << first.run.output;
        EXPECT_TRUE(first.png == again.png) << "frame " << frame << " differs between two runs of one input script";
        if (frame == 90)
        {
            const Shot other = RunDemoTo(frame, {"-inputScript", left});
            ASSERT_EQ(other.run.exitStatus, 0) << other.run.output;
            EXPECT_FALSE(first.png == other.png) << "another input script drew the same frame";
        }
    }
    DeleteTree(ParentPath(right));
    DeleteTree(ParentPath(left));
}

// In a window on a virtual X display: the presented frame's top is the sky and its bottom the
// ground, each of the reference picture's colour there.
TEST(DemoSceneRun, InAWindowTheSceneShowsItsSkyAndGround)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    VirtualFrameBuffer server;
    if (!server.Start())
        GTEST_SKIP() << "no virtual frame buffer (Xvfb) could be started";
    RgbImage reference;
    ASSERT_TRUE(ReadPngAsRgb(kReferencePath, reference)) << kReferencePath;
    const Shot shot = RunDemoTo(60, {}, server.Display());
    ASSERT_EQ(shot.run.exitStatus, 0) << shot.run.output;
    EXPECT_NE(shot.run.output.find("in a window"), std::string::npos) << shot.run.output;
    ASSERT_EQ(shot.image.width, reference.width) << shot.run.output;
    ASSERT_EQ(shot.image.height, reference.height);
    const int h = reference.height;
    const struct
    {
        const char* part;
        int top, bottom;
    } parts[] = {{"sky", 0, h * 3 / 10}, {"ground", h * 7 / 10, h}};
    for (const auto& part : parts)
    {
        const std::vector<double> shown = MeanOfRows(shot.image, part.top, part.bottom);
        const std::vector<double> expected = MeanOfRows(reference, part.top, part.bottom);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[c], expected[c], 2.0) << part.part << ", channel " << c;
    }
    // The sky is blue over the green ground.
    const std::vector<double> sky = MeanOfRows(shot.image, 0, h * 3 / 10), ground = MeanOfRows(shot.image, h * 7 / 10, h);
    EXPECT_GT(sky[2], sky[0] + 40);
    EXPECT_GT(ground[1], ground[2] + 20);
}

// The second level's "Ask" button on a 480 x 320 screen with no right granted at start asks for
// the microphone: the user authorization dialog alone takes the events (the window behind it sees
// none), frame 46 shows it against its reference picture, and a touch on a button answers: both
// allow buttons grant the right, the refusing one grants nothing; the request completes each time.
TEST(DemoSceneRun, TheAuthorizationDialogShowsAndItsButtonsAnswer)
{
    if (!HasDemoDataWithScripts())
        GTEST_SKIP() << "no demo data with scripts in " << VEZER_BUILD_DIR << "/Data";
    const std::string ask = "frame 30 touch 0 began 5 300; frame 32 touch 0 ended 5 300; frame 40 touch 0 began 143 45; frame 41 touch 0 ended 143 45; ";
    // Behind the dialog the demo's Press button would log; the dialog's buttons sit on one row.
    const std::string pressBehind = "frame 44 touch 0 began 60 45; frame 45 touch 0 ended 60 45; ";
    struct Answer
    {
        const char* name;
        int x;
        bool granted;
    };
    const Shot shown = RunDemoTo(46, {"-userAuthorization", "0", "-inputEvents", ask + pressBehind}, "", "480x320", 1);
    ASSERT_EQ(shown.run.exitStatus, 0) << shown.run.output;
    EXPECT_TRUE(HasLinesInOrder(shown.run.output, {"ImmediateGuiDemo: asking for the microphone"})) << shown.run.output;
    EXPECT_EQ(std::string::npos, shown.run.output.find("the Press button was pressed")) << "the dialog is modal\n" << shown.run.output;
    // The dialog's window, at the screen's centre, is compared (inside its rounded corners): the
    // yard behind it moves with the physics.
    if (const char* rewrite = std::getenv("VEZER_REWRITE_REFERENCE_IMAGES"); rewrite != nullptr && std::string(rewrite) == "1")
        ExpectReferencePicture(shown, kAuthorizationReferencePath, "AuthorizationDialogFrame46-differing.png");
    else
    {
        RgbImage reference;
        ASSERT_TRUE(ReadPngAsRgb(kAuthorizationReferencePath, reference)) << kAuthorizationReferencePath << "; write it with\n    " << kRewriteCommand;
        ASSERT_EQ(reference.width, shown.image.width);
        ASSERT_EQ(reference.height, shown.image.height);
        const int left = 480 / 2 - 192 + 4, top = 320 / 2 - 77 + 4;
        long differing = 0;
        for (int y = top; y < top + 155 - 8; ++y)
            for (int x = left; x < left + 385 - 8; ++x)
                for (int c = 0; c < 3; ++c)
                    differing += std::abs(int(Pixel(shown.image, x, y)[c]) - int(Pixel(reference, x, y)[c])) > kReferenceTolerance;
        if (differing != 0)
            WriteBytesToFile(shown.png.data(), shown.png.size(), JoinPath(VEZER_BUILD_DIR, "AuthorizationDialogFrame46-differing.png"));
        EXPECT_EQ(differing, 0) << "channels of the dialog further than " << kReferenceTolerance << " from the reference; rewrite it with\n    "
                                << kRewriteCommand;
    }
    for (const Answer& answer : {Answer{"Allow", 396, true}, Answer{"Always Allow", 297, true}, Answer{"Deny", 84, false}})
    {
        const std::string touch = "frame 50 touch 0 began " + std::to_string(answer.x) + " 216; frame 51 touch 0 ended " + std::to_string(answer.x) + " 216";
        const Shot shot = RunDemoTo(58, {"-userAuthorization", "0", "-inputEvents", ask + touch}, "", "480x320", 1);
        ASSERT_EQ(shot.run.exitStatus, 0) << shot.run.output;
        EXPECT_TRUE(HasLinesInOrder(shot.run.output, {"ImmediateGuiDemo: asking for the microphone",
                                                      std::string("ImmediateGuiDemo: the request is done; HasUserAuthorization ") +
                                                          (answer.granted ? "True" : "False")}))
            << answer.name << "\n" << shot.run.output;
        EXPECT_EQ(std::string::npos, shot.run.output.find("Exception")) << shot.run.output;
    }
}
