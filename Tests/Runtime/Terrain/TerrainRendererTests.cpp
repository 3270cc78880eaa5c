// The terrain renderer: the patches chosen per camera, the one-level rule across linked terrains,
// meshes for exactly the drawn patches with their stitching, and the renderers submitted near and
// beyond the base-map distance.
#include "TerrainTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/TerrainRenderer.h"

namespace
{
class TerrainRendererTest : public TerrainShaderTest
{
protected:
    void SetUp() override
    {
        TerrainShaderTest::SetUp();
        CreateIntermediateRendererPool();
        MakeMaterial("Shader \"Diffuse\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } }\n");
        MakeMaterial("Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass\" { SubShader { Tags { \"SplatCount\" = \"4\" } Pass { } } }\n");
        MakeMaterial("Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\" { SubShader { Tags { \"SplatCount\" = \"4\" } Pass { } } }\n");
        GameObject& holder = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
        m_Made.push_back(holder.GetInstanceID());
        m_Camera = GetComponent<Camera>(holder);
        m_Camera->SetFov(60.0f);
        m_Camera->SetNear(0.3f);
        m_Camera->SetPixelRect(Rectf(0, 0, 640, 480));
    }
    void TearDown() override
    {
        m_Camera->ClearIntermediateRenderers();
        m_Renderers.clear();
        TerrainShaderTest::TearDown();
        DestroyIntermediateRendererPool();
    }
    void LookFrom(const Vector3f& position) { GetTransformOf(m_Camera->GetGameObject())->SetPosition(position); }
    TerrainRenderer& MakeRenderer(TerrainData& data, const Vector3f& position)
    {
        m_Renderers.push_back(std::make_unique<TerrainRenderer>(data.GetInstanceID(), position, -1));
        return *m_Renderers.back();
    }
    // The three steps over every renderer, as the terrain component runs them per camera.
    void Render(int maxLod, float tolerance, float baseMapDistance)
    {
        m_Camera->ClearIntermediateRenderers();
        for (auto& r : m_Renderers)
            r->RenderStep1(*m_Camera, maxLod, tolerance, baseMapDistance);
        for (auto& r : m_Renderers)
            r->RenderStep2();
        for (auto& r : m_Renderers)
            r->RenderStep3(*m_Camera, 0, true, nullptr);
    }
    static std::vector<int> DrawnLevels(const TerrainRenderer& r)
    {
        std::vector<int> levels;
        for (const TerrainPatchNode& node : r.GetNodes())
            if (node.state == kPatchDrawn)
                levels.push_back(node.level);
        return levels;
    }
    // A drawn patch's hidden same-level neighbour must have a drawn parent: at most one level coarser.
    static int LevelJumps(TerrainRenderer& r)
    {
        int jumps = 0;
        const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (const TerrainPatchNode& node : r.GetNodes())
        {
            if (node.state != kPatchDrawn)
                continue;
            for (int side = 0; side < 4; ++side)
            {
                TerrainRenderer* owner = nullptr;
                TerrainPatchNode* neighbour = r.FindNode(node.px + dx[side], node.py + dy[side], node.level, &owner);
                if (neighbour == nullptr || neighbour->state != kPatchHidden)
                    continue;
                TerrainPatchNode* parent = owner->FindNode(neighbour->px / 2, neighbour->py / 2, neighbour->level + 1);
                jumps += parent != nullptr && parent->state == kPatchDrawn ? 0 : 1;
            }
        }
        return jumps;
    }
    Camera* m_Camera = nullptr;
    std::vector<std::unique_ptr<TerrainRenderer>> m_Renderers;
};
} // namespace

TEST_F(TerrainRendererTest, ThePatchesDrawnFollowTheErrorTheDistanceAndTheFinestLevel)
{
    TerrainData& data = MakeTerrainData(129);
    data.GetHeightmap().SetSize(Vector3f(128, 10, 128));
    TerrainRenderer& renderer = MakeRenderer(data, Vector3f(0, 0, 0));
    ASSERT_EQ(size_t(85), renderer.GetNodes().size());

    // Flat: from outside the root's bounds the root alone.
    LookFrom(Vector3f(64, 50, 64));
    Render(-1, 5.0f, 1000.0f);
    EXPECT_EQ((std::vector<int>{3}), DrawnLevels(renderer));
    ASSERT_NE(nullptr, renderer.GetNodes().back().mesh);
    EXPECT_EQ(size_t(1), m_Camera->GetIntermediateRenderers().size()) << "one pass, near";

    // From inside a patch's bounds every node containing the camera splits, down to level 0.
    LookFrom(Vector3f(10, 0, 10));
    Render(-1, 5.0f, 1000.0f);
    std::vector<int> levels = DrawnLevels(renderer);
    EXPECT_GE(std::count(levels.begin(), levels.end(), 0), 1);
    EXPECT_EQ(0, LevelJumps(renderer));
    // The finest allowed level stops the split; equal to the levels: the root only.
    Render(3, 5.0f, 1000.0f);
    EXPECT_EQ((std::vector<int>{3}), DrawnLevels(renderer));
    Render(2, 5.0f, 1000.0f);
    levels = DrawnLevels(renderer);
    EXPECT_EQ((std::vector<int>{2, 2, 2, 2}), levels);

    // A hill: errors above zero make near patches finer than far ones.
    std::vector<float> hill(129 * 129);
    for (int j = 0; j < 129; ++j)
        for (int i = 0; i < 129; ++i)
            hill[size_t(j * 129 + i)] = 0.5f + 0.5f * std::sin(float(i) * 0.2f) * std::cos(float(j) * 0.15f);
    data.GetHeightmap().SetHeights(0, 0, 129, 129, hill.data(), false);
    renderer.ReloadAll();
    LookFrom(Vector3f(5, 20, 5));
    Render(-1, 1.0f, 60.0f);
    const TerrainPatchNode* nearCorner = renderer.FindNode(0, 0, 0);
    const TerrainPatchNode* farCorner = renderer.FindNode(7, 7, 0);
    ASSERT_NE(nullptr, nearCorner);
    EXPECT_EQ(kPatchDrawn, nearCorner->state);
    EXPECT_TRUE(nearCorner->nearCamera);
    EXPECT_NE(kPatchDrawn, farCorner->state);
    EXPECT_EQ(0, LevelJumps(renderer));
    // Meshes exist for exactly the drawn patches; far ones draw with the base map only.
    int meshes = 0, drawn = 0, near = 0;
    for (const TerrainPatchNode& node : renderer.GetNodes())
    {
        meshes += node.mesh != nullptr ? 1 : 0;
        drawn += node.state == kPatchDrawn ? 1 : 0;
        near += node.state == kPatchDrawn && node.nearCamera ? 1 : 0;
        if (node.state == kPatchDrawn)
            EXPECT_EQ(renderer.GetEdgeMask(node), node.edgeMask);
    }
    EXPECT_EQ(drawn, meshes);
    EXPECT_EQ(size_t(drawn), m_Camera->GetIntermediateRenderers().size()) << near << " near with one pass each";
    EXPECT_LT(near, drawn);

    renderer.ReleaseAll();
    for (const TerrainPatchNode& node : renderer.GetNodes())
        EXPECT_EQ(nullptr, node.mesh);
}

TEST_F(TerrainRendererTest, LinkedTerrainsDifferByAtMostOneLevelAcrossTheBorder)
{
    TerrainData& leftData = MakeTerrainData(129, "Left");
    TerrainData& rightData = MakeTerrainData(129, "Right");
    leftData.GetHeightmap().SetSize(Vector3f(128, 10, 128));
    rightData.GetHeightmap().SetSize(Vector3f(128, 10, 128));
    TerrainRenderer& left = MakeRenderer(leftData, Vector3f(0, 0, 0));
    TerrainRenderer& right = MakeRenderer(rightData, Vector3f(128, 0, 0));
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    // Inside the left terrain's last column of fine patches: the left splits to level 0 there, the
    // right (flat, camera outside) would draw its root.
    LookFrom(Vector3f(126, 0, 60));
    Render(-1, 5.0f, 1000.0f);
    EXPECT_NE((std::vector<int>{3}), DrawnLevels(right)) << "the right terrain was split by the left one's border patches";
    EXPECT_EQ(0, LevelJumps(left));
    EXPECT_EQ(0, LevelJumps(right));
    // The finer side is stitched where the coarser one meets it.
    const TerrainPatchNode* border = left.FindNode(7, 3, 0);
    ASSERT_NE(nullptr, border);
    if (border->state == kPatchDrawn)
    {
        const TerrainPatchNode* across = right.FindNode(0, 3, 0);
        EXPECT_EQ(across->state == kPatchHidden, (border->edgeMask & 2) == 0);
    }
    // A neighbour whose data is gone counts as none.
    DestroyObjectNow(&rightData);
    Render(-1, 5.0f, 1000.0f);
    EXPECT_EQ(nullptr, left.FindNode(8, 3, 0));
}

namespace
{
// Records the terrain culls the cameras ask the scripting host for.
class CullRecordingHost : public ScriptingHost
{
public:
    void CullAllTerrains(int cullingMask) override { masks.push_back(cullingMask); }
    std::vector<int> masks;
};
} // namespace

TEST_F(TerrainRendererTest, ACameraAsksTheScriptsToCullTerrainsUnlessItsMaskIsEmpty)
{
    CullRecordingHost host;
    ScriptingHost* saved = &GetScriptingHost();
    SetScriptingHost(&host);
    DestroyRendererScene();
    CreateRendererScene();
    m_Camera->SetCullingMask(5);
    m_Camera->StandaloneCull();
    m_Camera->SetCullingMask(0);
    m_Camera->StandaloneCull();
    SetScriptingHost(saved);
    EXPECT_EQ((std::vector<int>{5}), host.masks);
}
