// The lit reference scene, built with the data builder and run by the headless player: a plane
// and a cube in "Diffuse" under a directional light with hard shadows and a point light, in
// exponential fog. Its screenshot must match the reference image (Tests/Classes/data/LitScene.png)
// within a per-channel tolerance; with VEZER_REWRITE_REFERENCE_IMAGES=1 in the environment the test
// writes the screenshot as the new reference instead. Checks on the picture itself say what the
// reference must show.
#include "AppTestSupport.h"
#include "ShellScenario.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
const char* const kLitSceneLevel = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": [] } },
  "levels": [
    {
      "name": "Scenes/Lit.scene",
      "managers": {
        "RenderSettings": { "m_Fog": true, "m_FogMode": 2, "m_FogDensity": 0.06, "m_FogColor": [0.55, 0.6, 0.7, 1],
                            "m_AmbientLight": [0.15, 0.15, 0.15, 1] }
      },
      "gameObjects": [
        { "name": "Camera", "components": [
          { "class": "Transform", "fields": { "m_LocalPosition": [0, 3, -7], "m_LocalRotation": [0.17364818, 0, 0, 0.98480775] } },
          { "class": "Camera", "fields": { "m_ClearFlags": 2, "m_BackGroundColor": [0.55, 0.6, 0.7, 1] } } ] },
        { "name": "Plane", "components": [
          { "class": "Transform", "fields": { "m_LocalScale": [6, 1, 6] } },
          { "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:New-Plane.fbx" } },
          { "class": "MeshRenderer", "fields": { "m_Materials": ["grey"] } } ] },
        { "name": "Cube", "components": [
          { "class": "Transform", "fields": { "m_LocalPosition": [0.5, 0.5, 0] } },
          { "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:Cube.fbx" } },
          { "class": "MeshRenderer", "fields": { "m_Materials": ["blue"] } } ] },
        { "name": "Sun", "components": [
          { "class": "Transform", "fields": { "m_LocalRotation": [0.38268343, 0.38268343, -0.16507758, 0.82483807] } },
          { "class": "Light", "fields": { "m_Type": 1, "m_Color": [1, 1, 1, 1], "m_Intensity": 0.4, "m_Shadows": { "m_Type": 1, "m_Strength": 1 } } } ] },
        { "name": "Lamp", "components": [
          { "class": "Transform", "fields": { "m_LocalPosition": [-1.5, 0.5, -4] } },
          { "class": "Light", "fields": { "m_Type": 2, "m_Color": [1, 0.45, 0.1, 1], "m_Intensity": 1, "m_Range": 4 } } ] }
      ],
      "assets": [
        { "class": "Material", "id": "grey", "name": "Grey",
          "fields": { "m_Shader": "#shader:Diffuse", "m_SavedProperties": { "m_Colors": [[["_Color"], [0.8, 0.8, 0.8, 1]]] } } },
        { "class": "Material", "id": "blue", "name": "Blue",
          "fields": { "m_Shader": "#shader:Diffuse", "m_SavedProperties": { "m_Colors": [[["_Color"], [0.3, 0.45, 0.9, 1]]] } } }
      ]
    }
  ]
})";

struct Rgb
{
    int r, g, b;
};

class LitSceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsRegularFile(PlayerBinaryPath())) << "the player is not built at " << PlayerBinaryPath();
        if (!HasDemoData())
            GTEST_SKIP() << "no script assemblies in " << DemoDataFolder();
        m_Bundle = MakeTempFolder("litscene");
        ASSERT_FALSE(m_Bundle.empty());
    }
    void TearDown() override
    {
        if (!m_Bundle.empty())
            DeleteTree(m_Bundle);
    }
    Rgb At(int x, int y) const
    {
        const size_t at = (size_t(y) * size_t(m_Image.width) + size_t(x)) * 3;
        return {m_Image.rgb[at], m_Image.rgb[at + 1], m_Image.rgb[at + 2]};
    }
    static int Distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

    std::string m_Bundle;
    RgbImage m_Image;
};

std::string LitSceneReferencePath() { return std::string(VEZER_SOURCE_DIR) + "/Tests/Classes/data/LitScene.png"; }
} // namespace

TEST_F(LitSceneTest, TheScreenshotMatchesTheReferenceAndShowsTheLightsAndTheFog)
{
    ASSERT_TRUE(BuildDataFolderWithScripts(kLitSceneLevel, JoinPath(m_Bundle, "Data")));
    const PlayerRun run = RunPlayerBinary(m_Bundle, {"-frames", "4", "-screenshot", "3", "lit.png"});
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string shot = JoinPath(PlayerDocumentsFolder(JoinPath(m_Bundle, "xdg")), "lit.png");
    ASSERT_TRUE(ReadPngAsRgb(shot, m_Image)) << run.output;
    ASSERT_EQ(64, m_Image.width);
    ASSERT_EQ(96, m_Image.height);

    // The point light, low over the plane's near left, brightens it in its own orange and falls
    // off along the row towards the right, which only the sun lights.
    const int row = 86;
    EXPECT_GT(At(4, row).r, At(59, row).r + 50);
    EXPECT_GT(At(4, row).r, At(4, row).b + 50) << "the lamp's orange";
    EXPECT_GT(At(4, row).r, At(16, row).r);
    EXPECT_GT(At(16, row).r, At(28, row).r);
    EXPECT_NEAR(At(40, row).r, At(59, row).r, 10) << "beyond its range";
    // The plane's far end, just below the horizon, is nearer the fog colour (the background) than
    // its near end.
    const Rgb fog = {140, 153, 178};
    EXPECT_EQ(Distance(At(32, 5), fog), 0);
    EXPECT_LT(Distance(At(32, 40), fog) + 30, Distance(At(32, 92), fog));

    if (RewriteReferenceIfAsked(shot, LitSceneReferencePath()))
        GTEST_SKIP() << "reference rewritten: " << LitSceneReferencePath();
    // Per channel within 6 steps, for all but a few edge pixels (rasterisation may differ there).
    const ReferenceDifference difference = CompareWithReference(m_Image, LitSceneReferencePath(), 6);
    ASSERT_TRUE(difference.compared) << "no reference image of the shot's size at " << LitSceneReferencePath()
                                     << " (VEZER_REWRITE_REFERENCE_IMAGES=1 writes it)";
    EXPECT_LE(difference.channelsOff, 12) << "channels off by more than 6 (worst " << difference.worst << ")";
}
