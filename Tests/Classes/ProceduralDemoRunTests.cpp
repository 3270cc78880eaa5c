// The procedural demo (Tools/DataBuilder/procedural/ProceduralDemo.json), built with the data
// builder and run by the headless player at 320 x 480 pixels: a lit cube shows a checker the
// substance engine computes (raw, generated at load), a quad an animated noise in the default
// compressed format. At frame 20 the ProceduralDemo script sets the checker's first colour and asks
// for a rebuild. Frames 10 and 40 must match Tests/Classes/data/ProceduralDemoFrame10.png and
// ProceduralDemoFrame40.png within 3 per channel (VEZER_REWRITE_REFERENCE_IMAGES=1 rewrites them).
// With the checker's loading behaviour 4 its output goes into the download cache on the first run
// and a second run shows it from there: the cache file is not written again, frame 10 the same.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace
{
class ProceduralDemoRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("proceduraldemo");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }
    std::string m_Bundle;
};

std::string ReferencePath(int frame)
{
    return std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/ProceduralDemoFrame" + std::to_string(frame) + ".png";
}
} // namespace

TEST_F(ProceduralDemoRunTest, TheCheckerChangesColourAtFrame20AndTheNoiseMoves)
{
    const std::string data = JoinPath(m_Bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/procedural/ProceduralDemo.json", data))
        << ReadText(data + ".log");
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.screenSize = "320x480";
    settings.screenScale = 1;
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "45", "-screenshot", "10", "frame10.png", "-screenshot", "40", "frame40.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Failed to"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("shows Checker's 128 x 128 output, loading behaviour 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("shows Noise's 64 x 64 output"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ProceduralDemo: frame 20 sets colourA of Checker and rebuilds"), std::string::npos) << run.output;

    for (int frame : {10, 40})
    {
        SCOPED_TRACE(frame);
        const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "frame" + std::to_string(frame) + ".png");
        RgbImage image;
        ASSERT_TRUE(ReadPngAsRgb(shot, image)) << run.output;
        ASSERT_EQ(image.width, 320);
        ASSERT_EQ(image.height, 480);
        EXPECT_EQ(ShotAgainstReference(shot, image, ReferencePath(frame), 3), "");
    }
}

TEST_F(ProceduralDemoRunTest, ASecondRunWithTheCacheShowsTheSameFrameWithoutComputing)
{
    std::string description = ReadText(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/procedural/ProceduralDemo.json");
    const std::string generate = "\"graph\": \"checker\", \"format\": 1, \"loadingBehavior\": 1";
    const size_t at = description.find(generate);
    ASSERT_NE(at, std::string::npos);
    description.replace(at, generate.size(), "\"graph\": \"checker\", \"format\": 1, \"loadingBehavior\": 4");
    const std::string data = JoinPath(m_Bundle, "Data");
    ASSERT_TRUE(BuildDataFolderWithScripts(description, data));
    PlayerRunSettings settings;
    settings.bundle = m_Bundle;
    settings.screenSize = "320x480";
    settings.screenScale = 1;
    auto cacheFiles = [&] {
        std::map<std::string, std::filesystem::file_time_type> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Bundle))
            if (entry.path().extension() == ".cache")
                files[entry.path().string()] = entry.last_write_time();
        return files;
    };
    const PlayerRun first = RunPlayerBinary(settings, {"-frames", "12"});
    ASSERT_EQ(first.exitStatus, 0) << first.output;
    const auto written = cacheFiles();
    ASSERT_EQ(written.size(), 1u) << first.output;
    EXPECT_EQ(written.begin()->first.substr(written.begin()->first.size() - 10), "/100.cache");

    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "12", "-screenshot", "10", "cached.png"});
    ASSERT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_NE(second.output.find("shows Checker's 128 x 128 output, loading behaviour 1"), std::string::npos) << second.output;
    EXPECT_EQ(cacheFiles(), written) << "the second run computed and wrote the output again";
    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "cached.png");
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(shot, image)) << second.output;
    EXPECT_EQ(ShotAgainstReference(shot, image, ReferencePath(10), 3), "");
}
