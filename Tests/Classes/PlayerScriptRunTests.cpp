// The player program with levels whose scripts are classes of the test assembly: how a run ends
// when a frame never returns, and what a script's own thread may do to it.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class PlayerScriptRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("playerscripts");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }

    // A bundle folder with a level of one game object with the test script className and its
    // fields (JSON members); its data builder's log in <bundle>/Data.log.
    bool BuildLevel(const std::string& bundle, const std::string& className, const std::string& fields)
    {
        const std::string description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "VezerTests.dll"], "m_Scripts": ["script"] } },
  "levels": [
    {
      "name": "Scenes/Script.scene",
      "gameObjects": [
        { "name": "Scripted", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "script")" +
                                        (fields.empty() ? "" : ", " + fields) + R"( } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "script", "name": ")" + className + R"(",
          "fields": { "m_ClassName": ")" + className + R"(", "m_Namespace": "VezerTests", "m_AssemblyName": "VezerTests.dll" } }
      ]
    }
  ]
})";
        return BuildDataFolderWithTestScripts(description, JoinPath(bundle, "Data"));
    }

    std::string m_Bundle;
};

constexpr const char* kOverdueLine = "-> stop requested; the frame did not end within 2 s: exiting";
constexpr const char* kAgainLine = "-> stop requested again: exiting";

// A frame that never ends (a script spinning in Update) cannot take a termination signal at the
// next tick: the run ends 2 s after the signal with 128 + 15 and a line saying so; a second signal
// ends it at once. A player whose frames end still takes the stop through the normal shut-down.
TEST_F(PlayerScriptRunTest, ATerminationSignalEndsARunWhoseFrameNeverEnds)
{
    struct Case
    {
        const char* name;
        int spinAtFrame;
        const char* stopAfter;
        double secondStopAfter;
        int exitStatus;
        const char* line;      // printed by the run (null: none of the two exit lines)
        double leastSeconds;   // from the first signal to the end
        double mostSeconds;
    };
    const Case cases[] = {
        {"spinning", 3, "SpinInUpdate spinning at frame 3", -1, 143, kOverdueLine, 1.9, 3.0},
        {"spinning, stopped twice", 3, "SpinInUpdate spinning at frame 3", 0.2, 143, kAgainLine, 0.15, 1.0},
        {"idle", 1000000, "-> level 0 of 1 loaded", -1, 0, nullptr, 0.0, 10.0},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bundle = JoinPath(m_Bundle, std::to_string(index++));
        ASSERT_TRUE(BuildLevel(bundle, "SpinInUpdate", "\"spinAtFrame\": " + std::to_string(c.spinAtFrame)))
            << ReadText(JoinPath(bundle, "Data.log"));
        PlayerRunSettings settings;
        settings.bundle = bundle;
        settings.stopAfter = c.stopAfter;
        settings.secondStopAfter = c.secondStopAfter;
        const PlayerRun run = RunPlayerBinary(settings, {"-frames", "0"});
        EXPECT_EQ(run.termSignal, 0) << run.output;
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.output;
        EXPECT_GE(run.secondsFromStopToExit, c.leastSeconds) << run.output;
        EXPECT_LT(run.secondsFromStopToExit, c.mostSeconds) << run.output;
        for (const char* line : {kOverdueLine, kAgainLine})
            EXPECT_EQ(run.output.find(line) != std::string::npos, c.line != nullptr && std::string(line) == c.line) << line << "\n" << run.output;
        if (c.line == nullptr)
            EXPECT_TRUE(HasLinesInOrder(run.output, {"-> stop requested", "-> applicationWillTerminate()"})) << run.output;
        else
            EXPECT_EQ(run.output.find("-> applicationWillTerminate()"), std::string::npos) << run.output;
    }
}

// An exception that a script's own thread does not catch ends that thread only: it is in the
// player's log (the exception's type, message and trace), and the run goes on to its frame limit
// and ends normally.
TEST_F(PlayerScriptRunTest, AnExceptionOnAScriptsThreadIsLoggedAndTheRunGoesOn)
{
    ASSERT_TRUE(BuildLevel(m_Bundle, "ThreadThrower", "")) << ReadText(JoinPath(m_Bundle, "Data.log"));
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "30"});
    EXPECT_EQ(run.termSignal, 0) << run.output;
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_TRUE(HasLinesInOrder(run.output, {"InvalidOperationException: thrown on the script's own thread", "  at VezerTests.ThreadThrower...",
                                             "ThreadThrower: its thread has ended", "ThreadThrower frame 20",
                                             "-> frame limit reached after 30 frames", "-> applicationWillTerminate()"}))
        << run.output;
}
} // namespace
