// The widget toolkit demo under the finger (Tools/DataBuilder/toolkit/ToolkitTouchDemo.json): the
// event camera and a pixel camera on its camera, a column pinned to the top of the view holding a
// sprite button (hover scale, click message, click sound), a check box fading its mark, a slider
// of five steps with a knob, a tint and a sound on release, a grid of icons, a drop-down list of
// two languages and a text input, all with trigger colliders. The player taps the button and the check box, drags the
// slider from a quarter through a half to three quarters, taps the input and types through the
// on-screen keyboard; the demo logs the messages, a frame 66 frames after the last event matches
// Tests/Classes/data/ToolkitDemoTouched.png within 3 per channel (VEZER_REWRITE_REFERENCE_IMAGES=1
// rewrites it), and in the recorded mix the button's click sound is heard once and so is the
// slider's release sound (the slider is never clicked: its press turns clicking off).
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"
#include "Common/SoundMeasure.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tones of the click sound and the release sound (the battle demo's item and blast sounds).
constexpr double kClickTone = 780.0;
constexpr double kReleaseTone = 880.0;
} // namespace

TEST(ToolkitTouchDemoRun, TapsAndADragReachTheControlsAndTheFrameAfterMatchesItsReference)
{
    ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
    if (!HasDemoData())
        GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
    const std::string bundle = MakeTempFolder("toolkittouch");
    ASSERT_FALSE(bundle.empty());
    const std::string data = JoinPath(bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/toolkit/ToolkitTouchDemo.json", data))
        << ReadText(data + ".log");
    PlayerRunSettings settings;
    settings.bundle = bundle;
    settings.screenSize = "320x480";
    settings.screenScale = 1;
    // Points of the 320 x 480 view from its top-left corner: the button at (160, 72), the check
    // box at (160, 132), the slider's bar from x 60 to 260 at y 192, the text input at (160, 372).
    const std::string touches = "frame 10 touch 0 began 160 72;frame 11 touch 0 ended 160 72;"
                                "frame 20 touch 0 began 160 132;frame 21 touch 0 ended 160 132;"
                                "frame 30 touch 0 began 110 192;frame 31 touch 0 moved 160 192;frame 32 touch 0 moved 210 192;"
                                "frame 33 touch 0 ended 210 192;"
                                "frame 40 touch 0 began 160 372;frame 41 touch 0 ended 160 372;frame 43 keyboard text Ada;frame 44 keyboard done";
    const PlayerRun run =
        RunPlayerBinary(settings, {"-frames", "120", "-inputEvents", touches, "-screenshot", "110", "touched.png", "-recordAudio", "touched.wav"});
    const std::string documents = PlayerDocumentsFolder(JoinPath(bundle, "xdg"));
    std::vector<float> mix;
    int rate = 0;
    const bool recorded = SoundTest::ReadStereo16Wav(SoundTest::ReadBytes(JoinPath(documents, "touched.wav")), mix, rate);
    RgbImage image;
    const bool shot = ReadPngAsRgb(JoinPath(documents, "touched.png"), image);
    const std::string shotPath = JoinPath(documents, "touched.png");
    const std::string againstReference = shot ? ShotAgainstReference(shotPath, image, std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/ToolkitDemoTouched.png", 3) : "";
    DeleteTree(bundle);

    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "ToolkitTouchDemo: OnCheckChange True from CheckBox",
                                                "ToolkitTouchDemo: OnButtonClicked Button",
                                                "ToolkitTouchDemo: OnCheckChange False from CheckBox",
                                                "ToolkitTouchDemo: OnSliderChange 0.25",
                                                "ToolkitTouchDemo: OnSliderChange 0.5",
                                                "ToolkitTouchDemo: OnSliderChange 0.75",
                                                "ToolkitTouchDemo: OnInputSubmit Ada",
                                            }))
        << run.output;
    ASSERT_TRUE(shot) << run.output;
    EXPECT_EQ(againstReference, "");
    ASSERT_TRUE(recorded) << run.output;
    EXPECT_EQ(SoundTest::TimesHeard(mix, rate, kClickTone), 1);
    EXPECT_EQ(SoundTest::TimesHeard(mix, rate, kReleaseTone), 1);
}
