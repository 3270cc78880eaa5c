// The terrain demo (Tools/DataBuilder/terrain/TerrainDemo.json), built with the data builder and
// run by the headless player at 480 x 320 pixels: two linked 129 x 129 terrains of hills built from
// 16-bit height images, grass and rock splats near the camera and the base map beyond 60 m, lit by
// the sun; a ball rolling down a hill on the terrain collider; a bush whose shader leans with the
// wind a wind zone blows. The TerrainDemo script logs what the height map says at a point, raises
// a small hill with a delayed level-of-detail update and logs where the ball is. The
// TerrainDemoForest script paints grass and stones and plants 300 trees with capsule colliders
// (meshes and capsules rise from the prefab's origin, so the trees stand on the ground), drops a
// second ball onto a tree and drives the camera toward the forest and back, so trees pass from
// billboards through the cross-fade to meshes. The screenshots of frames 60 and 90 must match
// Tests/Classes/data/TerrainDemoFrame60.png and TerrainDemoFrame90.png within 3 per channel
// (VEZER_REWRITE_REFERENCE_IMAGES=1 rewrites them).
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
class TerrainDemoRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("terraindemo");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }
    std::string m_Bundle;
};

std::string TerrainDemoReferencePath(int frame) { return std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/TerrainDemoFrame" + std::to_string(frame) + ".png"; }

// The three floats after text in the output, or false.
bool ReadTriple(const std::string& output, const std::string& text, float (&v)[3])
{
    const size_t at = output.find(text);
    return at != std::string::npos && std::sscanf(output.c_str() + at + text.size(), " (%f, %f, %f)", &v[0], &v[1], &v[2]) == 3;
}
} // namespace

TEST_F(TerrainDemoRunTest, TheSixtiethFrameShowsTheLitHillsAndTheBallRestsOnTheSurface)
{
    const std::string data = JoinPath(m_Bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/terrain/TerrainDemo.json", data))
        << ReadText(data + ".log");
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.screenSize = "480x320";
    settings.screenScale = 1;
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "160", "-screenshot", "60", "terrain.png", "-screenshot", "90", "terrain90.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Unable to find shaders used for the terrain engine"), std::string::npos) << run.output;

    // The hill's flank at (48, 64): the height of the image's samples there, a slope, a normal
    // leaning away from the hill's top at (60, 70).
    float height = 0.0f, steepness = 0.0f, normal[3] = {};
    const size_t at = run.output.find("TerrainDemo: at (48.000, 0.000, 64.000) height ");
    ASSERT_NE(at, std::string::npos) << run.output;
    ASSERT_EQ(5, std::sscanf(run.output.c_str() + at, "TerrainDemo: at (48.000, 0.000, 64.000) height %f steepness %f normal (%f, %f, %f)", &height,
                             &steepness, &normal[0], &normal[1], &normal[2]))
        << run.output.substr(at, 200);
    EXPECT_NEAR(height, 8.61f, 0.05f);
    EXPECT_GT(steepness, 5.0f);
    EXPECT_LT(normal[0], 0.0f);
    EXPECT_LT(normal[2], 0.0f);
    EXPECT_NEAR(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2], 1.0f, 1e-3f);

    // The raised hill: 0.2 of the 30 m height scale over the 5.1 m there.
    float top[3] = {};
    ASSERT_TRUE(ReadTriple(run.output, "TerrainDemo: frame 10 raised a hill, height at", top)) << run.output;
    const size_t now = run.output.find(" now ", run.output.find("raised a hill"));
    ASSERT_NE(now, std::string::npos);
    EXPECT_NEAR(std::atof(run.output.c_str() + now + 5), 5.1f + 6.0f, 0.1f) << run.output;

    // The ball rolled off the hill's flank and lies on the surface (its centre a radius above).
    float ball[3] = {};
    ASSERT_TRUE(ReadTriple(run.output, "TerrainDemo: frame 150 ball at", ball)) << run.output;
    const size_t surface = run.output.find(" surface ", run.output.find("frame 150 ball at"));
    ASSERT_NE(surface, std::string::npos);
    EXPECT_NEAR(ball[1], std::atof(run.output.c_str() + surface + 9), 0.05f) << run.output;
    EXPECT_GT(std::hypot(ball[0] - 52.0f, ball[2] - 62.0f), 2.0f) << "the ball rolled";

    // The forest: every tree planted, the three detail layers painted, the striker caught by the
    // capsule of an oak standing on the ground: its crown's top about 4 m up (a crown sunk to its
    // middle would hold the striker below 3 m).
    EXPECT_NE(run.output.find("TerrainDemo: 300 trees of 2 prototypes, details 128 x 128 in 3 layers"), std::string::npos) << run.output;
    const size_t stopped = run.output.find("TerrainDemo: striker stopped at frame ");
    ASSERT_NE(stopped, std::string::npos) << run.output;
    int stopFrame = 0;
    float above = 0.0f;
    ASSERT_EQ(2, std::sscanf(run.output.c_str() + stopped, "TerrainDemo: striker stopped at frame %d, %f above the ground", &stopFrame, &above));
    EXPECT_GT(above, 3.5f) << "on the tree's crown, which stands on the ground";

    for (const auto& [frame, file] : {std::pair<int, const char*>{60, "terrain.png"}, {90, "terrain90.png"}})
    {
        const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), file);
        RgbImage image;
        ASSERT_TRUE(ReadPngAsRgb(shot, image)) << run.output;
        ASSERT_EQ(image.width, 480);
        ASSERT_EQ(image.height, 320);
        EXPECT_EQ(ShotAgainstReference(shot, image, TerrainDemoReferencePath(frame), 3), "") << frame;
    }
}
