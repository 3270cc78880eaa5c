// The particle demo (Tools/DataBuilder/particles/ParticleDemo.json), built with the data builder
// and run by the headless player at 320 x 480 pixels: a fountain (a cone under gravity, blue fading
// to clear over its life, growing, depth-sorted billboards) with a mist of green particles from a
// child system that the fountain's renderer draws, smoke (a sphere, turning, horizontal
// billboards), sparks from a box (stretched along their velocity) and a flame animated through a
// 4 x 4 texture sheet. The ParticleDemo script plays them on a fixed clock of 30 frames a second and,
// 20 frames later, pauses a burst system, emits 5 particles into it and simulates it 2 s on; the
// counts it logs are the emission's (rate x time, whole particles). Frame 60's screenshot must
// match Tests/Classes/data/ParticleDemoFrame60.png within 3 per channel
// (VEZER_REWRITE_REFERENCE_IMAGES=1 rewrites it).
//
// The second demo (ParticleDemo2.json) shows the motion modules and mesh particles: smoke pushed
// sideways by a directional wind zone, curled by velocity over lifetime under a speed limit; mesh
// debris (cubes and shards, chosen per particle, spinning) thrown up against a world-space force;
// a fountain bent by a growing sideways force; and fireworks, rockets that leave a trail through a
// birth sub-emitter and burst through a death sub-emitter; sparks bouncing off a crate and the
// ground (world collisions at high quality, "OnParticleCollision" logged by ParticleCollisionLog with
// the events GetCollisionEvents reads); rain off a tilted roof (medium quality, the cell cache); the
// fountain bouncing on a tilted plane. Frame 90 must match
// Tests/Classes/data/ParticleDemo2Frame90.png within 3 per channel.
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
class ParticleDemoRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("particledemo");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }
    std::string m_Bundle;
};

std::string ReferencePath(const char* name) { return std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/" + name; }

// Builds the description into the bundle and runs the player for frames frames, taking frame shot.
PlayerRun RunDemo(const std::string& bundle, const char* description, int frames, int shot)
{
    const std::string data = JoinPath(bundle, "Data");
    EXPECT_TRUE(BuildDataFolderFromFileWithScripts(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/particles/" + description, data))
        << ReadText(data + ".log");
    PlayerRunSettings settings;
    settings.bundle = bundle;
    settings.screenSize = "320x480";
    settings.screenScale = 1;
    return RunPlayerBinary(settings, {"-frames", std::to_string(frames), "-screenshot", std::to_string(shot), "particles.png"});
}

// The screenshot against the reference picture.
void ExpectShotMatches(const std::string& bundle, const char* reference)
{
    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(bundle, "xdg")), "particles.png");
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(shot, image));
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(ShotAgainstReference(shot, image, ReferencePath(reference), 3), "");
}
} // namespace

TEST_F(ParticleDemoRunTest, TheSixtiethFrameShowsEveryKindOfParticle)
{
    const PlayerRun run = RunDemo(m_Bundle, "ParticleDemo.json", 70, 60);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ParticleDemo: frame 2 plays 5 systems"), std::string::npos) << run.output;

    // The burst: rate 7 for 20 frames of 1/30 s, then 5 by script; its particles live 3 s, so the
    // 2 s of simulation keep them all, and the system ends paused 2 s later.
    const size_t at = run.output.find("ParticleDemo: frame 22 burst at time ");
    ASSERT_NE(at, std::string::npos) << run.output;
    float time = 0.0f, rate = 0.0f, after = 0.0f;
    int before = -1, emitted = -1, simulated = -1;
    char paused[8] = {};
    ASSERT_EQ(7, std::sscanf(run.output.c_str() + at,
                             "ParticleDemo: frame 22 burst at time %f rate %f paused with %d, %d after emitting 5, %d after simulating 2 s, time %f, paused %7s",
                             &time, &rate, &before, &emitted, &simulated, &after, paused))
        << run.output.substr(at, 200);
    EXPECT_NEAR(time, 20.0f / 30.0f, 1e-5f);
    EXPECT_EQ(rate, 7.0f);
    EXPECT_EQ(before, int(std::floor(rate * time)));
    EXPECT_EQ(emitted, before + 5);
    EXPECT_EQ(simulated, emitted);
    EXPECT_NEAR(after, time + 2.0f, 1e-4f);
    EXPECT_STREQ(paused, "True");

    ExpectShotMatches(m_Bundle, "ParticleDemoFrame60.png");
}

TEST_F(ParticleDemoRunTest, TheNinetiethFrameOfTheSecondDemoShowsMotionMeshesFireworksAndCollisions)
{
    const PlayerRun run = RunDemo(m_Bundle, "ParticleDemo2.json", 100, 90);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ParticleDemo: frame 2 plays 6 systems"), std::string::npos) << run.output;
    // The sparks meet the crate first, then the ground; the script reads each collider's events.
    const size_t crate = run.output.find("ParticleCollisionLog: Sparks hit Crate at frame 20 with 2 events, the first at height -1.8");
    const size_t ground = run.output.find("ParticleCollisionLog: Sparks hit Ground at frame 54 with 2 events, the first at height -2.9");
    EXPECT_NE(crate, std::string::npos) << run.output;
    EXPECT_NE(ground, std::string::npos) << run.output;
    EXPECT_LT(crate, ground);
    EXPECT_EQ(run.output.find("ParticleCollisionLog: Sparks hit Roof"), std::string::npos) << "the roof is beside the sparks";
    ExpectShotMatches(m_Bundle, "ParticleDemo2Frame90.png");
}
