// The animator demo level (Tools/DataBuilder/animator/AnimatorDemo.json), built with the data
// builder and run by the headless player: the hero's Animator plays HeroController with root
// motion on its transform, driven by the AnimatorDemo script (Speed by name, Wave by its ID at frame
// 60, from frame 90 the look-at and the right hand on the ball, then 60 frames recorded, rewound and
// played back); the Sign's board follows the 2D blend the script steers; the Stranger, outside the
// view, walks on its character controller unposed. The script's lines must come in order, and
// frames 30 and 68 must match the evaluation scenario's AnimatorBlend.png and AnimatorCrossFade.png,
// frame 100 (the hero looking at and reaching for the ball) Tests/Classes/data/AnimatorIKFrame100.png,
// each within 3 per channel (VEZER_REWRITE_REFERENCE_IMAGES=1 rewrites them).
#include "AppTestSupport.h"
#include "ShellScenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Common/ReferenceImages.h"
#include "Runtime/Utilities/Crc32.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// The hash scripts see for a name.
std::string Hash(const std::string& name)
{
    return std::to_string(int32_t(Crc32Finish(Crc32Update(Crc32Begin(), name.data(), name.size()))));
}

class AnimatorDemoRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("animatordemo");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }
    std::string m_Bundle;
};
} // namespace

TEST_F(AnimatorDemoRunTest, TheHeroWalksWavesReachesAndPlaysItsRecordingBack)
{
    std::ifstream file(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/animator/AnimatorDemo.json");
    const std::string level((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(level.empty());
    ASSERT_TRUE(BuildDataFolderWithScripts(level, JoinPath(m_Bundle, "Data")));
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.screenSize = "160x240";
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "195", "-screenshot", "30", "blend.png", "-screenshot", "68", "crossfade.png", "-screenshot", "100", "ik.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Unable to find type"), std::string::npos) << run.output;

    // At 32 frames a second: Locomotion from the first frame; Wave set at frame 60 starts the
    // cross-fade at once, which ends after 0.5 of Locomotion's second; the exit time brings the hero
    // back. The recording holds frames 110 to 169 (times from its start), the rewind leaves them.
    const std::string locomotion = Hash("Locomotion.Locomotion"), wave = Hash("Locomotion.Wave");
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "AnimatorDemo: hero human True, layers 2, hips pelvis (controlled), sign True, stranger True",
                                                "AnimatorDemo: frame 1 state " + locomotion + " Locomotion",
                                                "AnimatorDemo: frame 60 transition " + Hash("Locomotion.Locomotion -> Locomotion.Wave") + " to " + wave + " Wave",
                                                "AnimatorDemo: frame 76 state " + wave + " Wave",
                                                "AnimatorDemo: frame 88 transition " + Hash("Locomotion.Wave -> Locomotion.Locomotion") + " to " + locomotion +
                                                    " Locomotion",
                                                "AnimatorDemo: frame 100 stranger at z ...",
                                                "AnimatorDemo: frame 104 state " + locomotion + " Locomotion",
                                                "AnimatorDemo: frame 110 records 60 frames",
                                                "AnimatorDemo: frame 190 recorded from 0.0000 to 1.8438",
                                                "AnimatorDemo: frame 191 plays back at 0.9219",
                                            }))
        << run.output;
    // The hero's walk moved its transform; the culled Stranger walked (a second at about 1 m/s) on
    // its controller while its bones kept the T-pose.
    const size_t moved = run.output.find("AnimatorDemo: frame 30 moved ");
    ASSERT_NE(moved, std::string::npos) << run.output;
    EXPECT_GT(std::atof(run.output.c_str() + moved + 29), 0.01);
    const size_t stranger = run.output.find("stranger at z ");
    ASSERT_NE(stranger, std::string::npos);
    EXPECT_GT(std::atof(run.output.c_str() + stranger + 14), 2.5) << run.output.substr(stranger, 60);
    EXPECT_NE(run.output.find("thigh rotation w 1.0000"), std::string::npos) << run.output.substr(stranger, 60);

    // The sign's board follows the 2D blend the script turns round a circle.
    const size_t board30 = run.output.find("frame 30 sign board at x "), board100 = run.output.find("frame 100 sign board at x ");
    ASSERT_NE(board30, std::string::npos) << run.output;
    ASSERT_NE(board100, std::string::npos) << run.output;
    EXPECT_GT(std::fabs(std::atof(run.output.c_str() + board30 + 25) - std::atof(run.output.c_str() + board100 + 26)), 0.1);

    // Frames 30 and 68 pose the hero as the evaluation scenario's between-ticks posing does.
    for (const auto& [name, reference] : {std::pair<const char*, const char*>{"blend.png", "AnimatorBlend.png"},
                                          {"crossfade.png", "AnimatorCrossFade.png"},
                                          {"ik.png", "AnimatorIKFrame100.png"}})
    {
        const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), name);
        RgbImage image;
        ASSERT_TRUE(ReadPngAsRgb(shot, image)) << run.output;
        EXPECT_EQ(ShotAgainstReference(shot, image, std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/" + reference, 3), "") << name;
    }
}
