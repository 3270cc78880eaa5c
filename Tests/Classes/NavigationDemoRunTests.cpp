// The navigation demo (Tools/DataBuilder/navigation/NavigationDemo.json), built with the data
// builder and run by the headless player at 480 x 320 pixels under a fixed clock of 30 frames a
// second, seen from above: a floor with two walls, a drop on the right crossed by one off-mesh
// link, an obstacle moving across the middle passage, and four agents that the NavigationDemo
// script sends corner to corner. The agents walk around the walls and each other; AgentD takes the
// link. The log names each agent's path status and arrival frame, the same on every run; frames 60
// and 150 must match Tests/Classes/data/NavigationDemoFrame60.png and ...Frame150.png within 3 per
// channel (VEZER_REWRITE_REFERENCE_IMAGES=1 rewrites them).
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
class NavigationDemoRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("navigationdemo");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }

    // The demo's log lines, in order.
    static std::vector<std::string> DemoLines(const std::string& output)
    {
        std::vector<std::string> lines;
        const std::regex line("NavigationDemo: [^\n]*");
        for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
            lines.push_back(it->str());
        return lines;
    }

    PlayerRun Run(const std::string& data)
    {
        PlayerRunSettings settings;
        settings.bundle = m_Bundle;
        settings.screenSize = "480x320";
        settings.screenScale = 1;
        return RunPlayerBinary(settings, {"-frames", "400", "-screenshot", "60", "navigation60.png", "-screenshot", "150", "navigation150.png"});
    }

    std::string m_Bundle;
};

std::string ReferencePath(int frame)
{
    return std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/NavigationDemoFrame" + std::to_string(frame) + ".png";
}
} // namespace

TEST_F(NavigationDemoRunTest, AgentsWalkAroundTheWallsAndOneTakesTheLink)
{
    const std::string data = JoinPath(m_Bundle, "Data");
    ASSERT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/navigation/NavigationDemo.json", data))
        << ReadText(data + ".log");
    const PlayerRun run = Run(data);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Failed to create agent"), std::string::npos) << run.output;
    const std::vector<std::string> lines = DemoLines(run.output);
    for (const char* agent : {"AgentA", "AgentB", "AgentC", "AgentD"})
    {
        EXPECT_NE(run.output.find(std::string("NavigationDemo: agent ") + agent + " heads for Target" + (agent + 5) + ": True"), std::string::npos)
            << run.output;
        EXPECT_TRUE(std::regex_search(run.output, std::regex(std::string("NavigationDemo: frame \\d+ agent ") + agent + " path Complete")))
            << run.output;
        EXPECT_TRUE(std::regex_search(run.output, std::regex(std::string("NavigationDemo: frame \\d+ agent ") + agent + " arrived"))) << run.output;
    }

    // Only AgentD's target lies beyond the drop; the link is the one the Link object's component stands for.
    EXPECT_TRUE(std::regex_search(run.output, std::regex("NavigationDemo: frame \\d+ agent AgentD takes the link to \\(5\\.5, 0\\.0, 0\\.5\\) of Link")))
        << run.output;
    EXPECT_FALSE(std::regex_search(run.output, std::regex("agent Agent[ABC] takes the link"))) << run.output;

    for (int frame : {60, 150})
    {
        const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "navigation" + std::to_string(frame) + ".png");
        RgbImage image;
        ASSERT_TRUE(ReadPngAsRgb(shot, image)) << run.output;
        ASSERT_EQ(image.width, 480);
        ASSERT_EQ(image.height, 320);
        EXPECT_EQ(ShotAgainstReference(shot, image, ReferencePath(frame), 3), "") << "frame " << frame;
    }

    // The same run again logs the same lines: the fixed clock makes the crowd repeat exactly.
    DeleteTree(JoinPath(m_Bundle, "xdg"));
    const PlayerRun again = Run(data);
    ASSERT_EQ(again.exitStatus, 0) << again.output;
    EXPECT_EQ(DemoLines(again.output), lines);
}
