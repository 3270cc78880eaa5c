// The legacy particle demo (Tools/DataBuilder/particles/LegacyParticleDemo.json), built with the data
// builder and run by the headless player at 320 x 480 pixels: a torch (an ellipsoid emitter, five
// colour keys from white-yellow to clear dark red, size growth, stretched billboards through a 4 x 1
// sheet), embers falling on a box collider and bouncing off it through a world particle collider
// that sends "OnParticleCollision", and a ring whose twelve particles the LegacyParticleDemo script
// sets at frame 5 and reads back. The script sets captureFramerate, so runs repeat exactly. Frame
// 60's screenshot must match Tests/Classes/data/LegacyParticleDemoFrame60.png within 3 per channel
// (VEZER_REWRITE_REFERENCE_IMAGES=1 rewrites it).
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class LegacyParticleDemoRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("legacyparticles");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }
    std::string m_Bundle;
};

std::string LegacyDemoReferencePath() { return std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/LegacyParticleDemoFrame60.png"; }
} // namespace

TEST_F(LegacyParticleDemoRunTest, TheSixtiethFrameShowsTheTorchTheEmbersAndTheRing)
{
    const std::string data = JoinPath(m_Bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/particles/LegacyParticleDemo.json", data))
        << ReadText(data + ".log");
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.screenSize = "320x480";
    settings.screenScale = 1;
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "70", "-screenshot", "60", "legacyparticles.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Unable to find type VezerEngine.Particle\n"), std::string::npos) << "the legacy particle is a script type";
    EXPECT_NE(run.output.find("LegacyParticleDemo: frame 5 the ring holds 12 particles, the first at -0.40 1.40 with red 1.00"), std::string::npos)
        << run.output;

    // The embers' collider tells its own game object first, with the ground as the argument; the
    // lines come in frame order.
    const std::string line = "LegacyParticleDemo: OnParticleCollision with Ground at frame ";
    size_t at = 0;
    int previous = 0;
    for (int i = 0; i < 3; ++i)
    {
        at = run.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << "collision line " << i << ":\n" << run.output;
        at += line.size();
        const int frame = std::stoi(run.output.substr(at));
        EXPECT_GE(frame, previous);
        EXPECT_GT(frame, 5) << "the embers need a few frames to fall 3.4 units";
        previous = frame;
    }

    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "legacyparticles.png");
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(shot, image)) << run.output;
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(ShotAgainstReference(shot, image, LegacyDemoReferencePath(), 3), "");
}
