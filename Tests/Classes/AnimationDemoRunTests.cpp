// The animation demo level, built with the data builder and run by the headless player: a cube
// with an Animation of four clips made from the builder's "animation" descriptions ("bob" moves
// it up and down and marks its top with an event, "turn" turns it, "grow" scales it and marks an
// event, "tint" animates its material's red) and the AnimationDemo script, which blends "tint" on
// layer 1, cross-fades to "turn" and queues "grow" at set frames. Frame 60's screenshot must match
// the reference picture (Tests/Classes/data/AnimationDemoFrame60.png) within 3 per channel; with
// VEZER_REWRITE_REFERENCE_IMAGES=1 in the environment the test writes it as the new reference
// instead. The pose the script logs at that frame must be the clips' curves at the logged state
// times, blended by the logged weights; the events must log in order, each in the frame that
// reaches its time.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const kAnimationLevel = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": [] } },
  "levels": [
    {
      "name": "Scenes/AnimationDemo.scene",
      "gameObjects": [
        { "name": "Camera", "components": [
          { "class": "Transform", "fields": { "m_LocalPosition": [0, 1.1, -3], "m_LocalRotation": [0.1305262, 0, 0, 0.9914449] } },
          { "class": "Camera", "fields": { "m_ClearFlags": 2, "m_BackGroundColor": [0.12, 0.14, 0.2, 1] } } ] },
        { "name": "Sun", "components": [
          { "class": "Transform", "fields": { "m_LocalRotation": [0.3535534, 0.3535534, -0.1464466, 0.8535534] } },
          { "class": "Light", "fields": { "m_Type": 1, "m_Color": [1, 1, 1, 1], "m_Intensity": 1 } } ] },
        { "name": "Cube", "components": [
          { "class": "Transform" },
          { "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:Cube.fbx" } },
          { "class": "MeshRenderer", "fields": { "m_Materials": ["paint"] } },
          { "class": "Animation", "fields": { "m_Animation": "bob", "m_Animations": ["bob", "turn", "grow", "tint"] } },
          { "class": "MonoBehaviour", "fields": { "m_Script": "demoScript", "poseFrames": [60, 100] } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "demoScript", "name": "AnimationDemo",
          "fields": { "m_ClassName": "AnimationDemo", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
        { "class": "Material", "id": "paint", "name": "Paint",
          "fields": { "m_Shader": "#shader:Diffuse", "m_SavedProperties": { "m_Colors": [[["_Color"], [1, 0.85, 0.35, 1]]] } } },
        { "class": "AnimationClip", "id": "bob", "name": "bob", "animation": {
          "wrapMode": 2,
          "curves": [ { "path": "", "class": "Transform", "property": "m_LocalPosition.y",
                        "keys": [[0, 0, 0, 0], [0.5, 0.5, 0, 0], [1, 0, 0, 0]] } ],
          "events": [ { "time": 0.5, "functionName": "OnAnimationMark", "data": "top" } ],
          "bounds": { "center": [0, 0.25, 0], "extent": [0.5, 0.75, 0.5] } } },
        { "class": "AnimationClip", "id": "turn", "name": "turn", "animation": {
          "wrapMode": 1,
          "curves": [ { "path": "", "class": "Transform", "property": "m_LocalRotation.y", "keys": [[0, 0, 0.5, 0.5], [1, 0.5, 0.5, 0.5]] },
                      { "path": "", "class": "Transform", "property": "m_LocalRotation.w", "keys": [[0, 1, -0.134, -0.134], [1, 0.8660254, -0.134, -0.134]] },
                      { "path": "", "class": "Transform", "property": "m_LocalPosition.y", "keys": [[0, 0, 0, 0], [1, 0, 0, 0]] } ] } },
        { "class": "AnimationClip", "id": "grow", "name": "grow", "animation": {
          "wrapMode": 8,
          "curves": [ { "path": "", "class": "Transform", "property": "m_LocalScale.x", "keys": [[0, 1, 0.5, 0.5], [1, 1.5, 0.5, 0.5]] },
                      { "path": "", "class": "Transform", "property": "m_LocalScale.y", "keys": [[0, 1, 0.5, 0.5], [1, 1.5, 0.5, 0.5]] },
                      { "path": "", "class": "Transform", "property": "m_LocalScale.z", "keys": [[0, 1, 0.5, 0.5], [1, 1.5, 0.5, 0.5]] } ],
          "events": [ { "time": 0.2, "functionName": "OnAnimationMark", "data": "growing" } ] } },
        { "class": "AnimationClip", "id": "tint", "name": "tint", "animation": {
          "wrapMode": 8,
          "curves": [ { "path": "", "class": "Material", "property": "_Color.r",
                        "keys": [[0, 1, -0.3333333, -0.3333333], [3, 0, -0.3333333, -0.3333333]] } ] } }
      ]
    }
  ]
})";

struct Key
{
    float time, value, inSlope, outSlope;
};

// The cubic Hermite segment through the keys around t (clamped at the ends).
double Hermite(const std::vector<Key>& keys, double t)
{
    if (t <= keys.front().time)
        return keys.front().value;
    if (t >= keys.back().time)
        return keys.back().value;
    size_t i = 0;
    while (keys[i + 1].time < t)
        ++i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    const double dx = b.time - a.time, s = (t - a.time) / dx, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dx * a.outSlope + (s3 - s2) * dx * b.inSlope + (-2 * s3 + 3 * s2) * b.value;
}

const std::vector<Key> kBobY = {{0, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}};
const std::vector<Key> kTurnY = {{0, 0, 0.5f, 0.5f}, {1, 0.5f, 0.5f, 0.5f}};
const std::vector<Key> kTurnW = {{0, 1, -0.134f, -0.134f}, {1, 0.8660254f, -0.134f, -0.134f}};
const std::vector<Key> kTint = {{0, 1, -0.3333333f, -0.3333333f}, {3, 0, -0.3333333f, -0.3333333f}};

struct StateLog
{
    double time = 0, weight = 0;
    int layer = 0;
};

// "AnimationDemo: pose at frame F time T states name@timexweightLlayer ... position x y z
// rotation x y z w scale x y z red r"
struct PoseLog
{
    bool found = false;
    std::map<std::string, StateLog> states;
    double position[3] = {}, rotation[4] = {}, scale[3] = {}, red = 0;
};

PoseLog ReadPose(const std::string& output, int frame)
{
    PoseLog pose;
    const std::string marker = "AnimationDemo: pose at frame " + std::to_string(frame) + " ";
    const size_t at = output.find(marker);
    if (at == std::string::npos)
        return pose;
    std::istringstream in(output.substr(at + marker.size(), output.find('\n', at) - at - marker.size()));
    std::string word;
    double clock;
    in >> word >> clock >> word;  // "time" T "states"
    std::string name;  // a state name may hold spaces ("grow - Queued Clone")
    while (in >> word && word != "position")
    {
        const size_t atSign = word.find('@'), x = word.find('x', atSign), l = word.rfind('L');
        if (atSign == std::string::npos)
        {
            name += word + " ";
            continue;
        }
        StateLog& state = pose.states[name + word.substr(0, atSign)];
        name.clear();
        state.time = std::atof(word.substr(atSign + 1, x - atSign - 1).c_str());
        state.weight = std::atof(word.substr(x + 1, l - x - 1).c_str());
        state.layer = std::atoi(word.substr(l + 1).c_str());
    }
    in >> pose.position[0] >> pose.position[1] >> pose.position[2] >> word;
    in >> pose.rotation[0] >> pose.rotation[1] >> pose.rotation[2] >> pose.rotation[3] >> word;
    in >> pose.scale[0] >> pose.scale[1] >> pose.scale[2] >> word >> pose.red;
    pose.found = !in.fail();
    return pose;
}

class AnimationDemoRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("animationdemo");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }
    std::string m_Bundle;
};

std::string ReferencePath() { return std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/AnimationDemoFrame60.png"; }
} // namespace

TEST_F(AnimationDemoRunTest, TheSixtiethFrameShowsTheBlendTheLogPrintsAndTheEventsComeInOrder)
{
    ASSERT_TRUE(BuildDataFolderWithScripts(kAnimationLevel, JoinPath(m_Bundle, "Data")));
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "101", "-screenshot", "60", "animation.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("could not be played"), std::string::npos) << run.output;

    // At 25 frames a second from frame 1 on (frame n at (n - 1) / 25 s): "bob" passes its top at
    // 0.5 s in frames 14 and 39; "grow", queued behind "turn" (started in frame 55, once, 1 s),
    // starts when "turn" ends and passes 0.2 s six frames later. "bob", faded out from frame 55 on
    // over 0.3 s, stops before its third top.
    EXPECT_TRUE(HasLinesInOrder(run.output, {
                                                "AnimationDemo: 4 clips, playing bob True",
                                                "AnimationDemo: frame 10 blends tint on layer 1",
                                                "AnimationDemo: event 'top' at 0.5 of bob, state time 0.52, frame 14",
                                                "AnimationDemo: event 'top' at 0.5 of bob, state time 1.52, frame 39",
                                                "AnimationDemo: frame 55 cross-fades to turn over 0.3 s",
                                                "AnimationDemo: frame 56 queues grow - Queued Clone",
                                                "AnimationDemo: event 'growing' at 0.2 of grow - Queued Clone, state time 0.24, frame 86",
                                            }))
        << run.output;
    // Once a cycle: not again at the loop's end, where the clock reaches 1 s and 2 s.
    EXPECT_EQ(run.output.find("of bob, state time 1,"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("of bob, state time 2"), std::string::npos) << run.output;

    // Frame 60: "bob" (loop) and "turn" share layer 0 by their fade weights; "turn" alone turns
    // the cube; "tint" alone on layer 1 sets the red. The fades began in frame 55: "bob", playing,
    // fades by that frame's step as well; "turn" starts from its enabling in that frame.
    const PoseLog pose = ReadPose(run.output, 60);
    ASSERT_TRUE(pose.found) << run.output;
    ASSERT_EQ(pose.states.size(), 3u) << run.output;
    const StateLog& bob = pose.states.at("bob");
    const StateLog& turn = pose.states.at("turn");
    const StateLog& tint = pose.states.at("tint");
    EXPECT_EQ(tint.layer, 1);
    EXPECT_NEAR(turn.time, 0.2, 1e-4);
    EXPECT_NEAR(turn.weight, 0.2 / 0.3, 1e-4);
    EXPECT_NEAR(bob.weight, 1 - 0.24 / 0.3, 1e-4);
    EXPECT_NEAR(tint.time, 2.0, 1e-4);
    const double bobWrapped = bob.time - std::floor(bob.time);
    const double y = (bob.weight * Hermite(kBobY, bobWrapped) + turn.weight * 0.0) / (bob.weight + turn.weight);
    EXPECT_NEAR(pose.position[0], 0.0, 1e-4);
    EXPECT_NEAR(pose.position[1], y, 1e-4);
    EXPECT_NEAR(pose.position[2], 0.0, 1e-4);
    const double qy = Hermite(kTurnY, turn.time), qw = Hermite(kTurnW, turn.time), length = std::sqrt(qy * qy + qw * qw);
    EXPECT_NEAR(pose.rotation[0], 0.0, 1e-4);
    EXPECT_NEAR(pose.rotation[1], qy / length, 1e-4);
    EXPECT_NEAR(pose.rotation[2], 0.0, 1e-4);
    EXPECT_NEAR(pose.rotation[3], qw / length, 1e-4);
    for (double s : pose.scale)
        EXPECT_NEAR(s, 1.0, 1e-4);
    EXPECT_NEAR(pose.red, Hermite(kTint, tint.time), 1e-4);

    // Frame 100: "grow" alone on layer 0, its scale on the curve; the red at the end of "tint".
    const PoseLog later = ReadPose(run.output, 100);
    ASSERT_TRUE(later.found) << run.output;
    ASSERT_EQ(later.states.count("grow - Queued Clone"), 1u) << run.output;
    const StateLog& grow = later.states.at("grow - Queued Clone");
    const std::vector<Key> scaleKeys = {{0, 1, 0.5f, 0.5f}, {1, 1.5f, 0.5f, 0.5f}};
    for (double s : later.scale)
        EXPECT_NEAR(s, Hermite(scaleKeys, grow.time), 1e-4);
    EXPECT_NEAR(later.red, 0.0, 1e-4);
    EXPECT_EQ(later.states.count("bob"), 0u);
    EXPECT_EQ(later.states.count("turn"), 0u);

    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "animation.png");
    RgbImage image;
    ASSERT_TRUE(ReadPngAsRgb(shot, image)) << run.output;
    EXPECT_EQ(ShotAgainstReference(shot, image, ReferencePath(), 3), "");
}
