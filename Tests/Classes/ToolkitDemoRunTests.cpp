// The widget toolkit demo (Tools/DataBuilder/toolkit/ToolkitDemo.json), built with the data
// builder and run by the headless player at 320 x 480 pixels under an orthographic camera of one
// unit a pixel: one panel over an atlas the builder packed (a tiled background, a sliced frame, a
// plain gem, a flipbook, a bar filled to 0.6, a sprite button hovered at frame 10 and pressed at
// frame 40), a texture widget of its own material, and labels in the atlas's bitmap font: an
// outlined title, a greeting localised in English and switched to German at frame 20, a scrolling
// text showing the newest three of its lines, and the on-screen debug log naming both languages in
// the immediate-mode GUI. Frame 30's screenshot must match
// Tests/Classes/data/ToolkitDemo.png within 3 per channel (VEZER_REWRITE_REFERENCE_IMAGES=1
// rewrites it); the gem's top-left texel, white in its PNG, lands on its screen pixel unchanged
// through the builder's atlas and the device's upload.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ToolkitDemoRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("toolkitdemo");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }
    std::string m_Bundle;
};

std::string ReferencePath() { return std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/ToolkitDemo.png"; }

const uint8_t* Pixel(const RgbImage& image, int x, int y) { return &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3]; }
} // namespace

TEST_F(ToolkitDemoRunTest, TheThirtiethFrameShowsEverySpriteKindTheHoveredButtonAndTheTexts)
{
    const std::string data = JoinPath(m_Bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/toolkit/ToolkitDemo.json", data))
        << ReadText(data + ".log");
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.screenSize = "320x480";
    settings.screenScale = 1;
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "50", "-screenshot", "30", "toolkit.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    // The flipbook at 10 frames a second on a 30-frame clock: one frame on every fourth update.
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "ToolkitTextDemo: language English",
                                                "ToolkitDemo: atlas Atlas 256 x 128, sprites bar button buttonHover buttonPressed frame gem Sans16 tile walk0 walk1 walk2 walk3",
                                                "ToolkitDemo: Gem draws gem outer 25 66 24 24 inner 25 66 24 24",
                                                "ToolkitDemo: frame 10 hovers over Button",
                                                "ToolkitTextDemo: frame 20 switches the language to Deutsch",
                                                "ToolkitTextDemo: frame 30 says Title=\"Widget toolkit\" Greeting=\"Hallo, Welt\" "
                                                "Chat=\"that wraps | [80c0ff]A line in blue[-] | The newest line\"",
                                                "ToolkitDemo: frame 30 shows Gem=gem Walker=walk1 Button=buttonHover",
                                                "ToolkitDemo: frame 40 presses Button",
                                                "ToolkitDemo: frame 45 shows Gem=gem Walker=walk2 Button=buttonPressed",
                                            }))
        << run.output;

    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "toolkit.png");
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(shot, image)) << run.output;
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 480);
    // The gem's top-left corner lies at (-100, 190) from the screen's centre: pixel (60, 50) from
    // the top left, white; the pixels beside it show the frame's panel through the gem's clear
    // corner.
    const uint8_t* corner = Pixel(image, 60, 50);
    EXPECT_EQ(corner[0] * 65536 + corner[1] * 256 + corner[2], 0xFFFFFF);
    const uint8_t* beside = Pixel(image, 61, 50);
    EXPECT_LT(beside[0], 128);
    EXPECT_EQ(ShotAgainstReference(shot, image, ReferencePath(), 3), "");
}
