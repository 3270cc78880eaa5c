// The detail renderer: patch meshes built once and kept while renders request them, dropped by the
// frame counter and by reloads, culled by distance and frustum, queued with their mode's values;
// billboards only where their shader runs.
#include "TerrainTestSupport.h"

#include <memory>

#include "Common/ConsoleOutput.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/DetailRenderer.h"

namespace
{
const char* kShaderNames[3] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
                               "Hidden/TerrainEngine/Details/WavingDoublePass"};

class DetailRendererTest : public TerrainShaderTest
{
protected:
    void SetUp() override
    {
        TerrainShaderTest::SetUp();
        CreateIntermediateRendererPool();
        m_Data = &MakeTerrainData(33, "Meadow");
        m_Data->GetHeightmap().SetSize(Vector3f(64.0f, 10.0f, 64.0f));
        DetailDatabase& details = m_Data->GetDetailDatabase();
        details.SetDetailResolution(64, 8); // 8 x 8 patches of 8 m
        Texture2D& grass = MakeTexture(4, 4, [](int, int) { return ColorRGBA32(90, 200, 60, 255); });
        std::vector<DetailPrototype> prototypes(2);
        for (DetailPrototype& p : prototypes)
            p.prototypeTexture = PPtr<Texture2D>(&grass);
        prototypes[0].renderMode = kDetailBillboard;
        prototypes[1].renderMode = kDetailMeshGrass;
        details.SetDetailPrototypes(prototypes);
        std::vector<int> ones(64 * 64, 1);
        details.SetLayer(0, 0, 64, 64, 0, ones.data());
        details.SetLayer(0, 0, 64, 64, 1, ones.data());
        for (int i = 0; i < 2; ++i)
        {
            GameObject& holder = CreateGameObjectWithComponents("Eye", "Transform", "Camera", nullptr);
            m_Made.push_back(holder.GetInstanceID());
            m_Cameras[i] = GetComponent<Camera>(holder);
            m_Cameras[i]->SetFov(60.0f);
            m_Cameras[i]->SetNear(0.3f);
            m_Cameras[i]->SetPixelRect(Rectf(0, 0, 640, 480));
        }
    }
    void TearDown() override
    {
        for (Camera* camera : m_Cameras)
            camera->ClearIntermediateRenderers();
        m_Renderer.reset();
        TerrainShaderTest::TearDown();
        DestroyIntermediateRendererPool();
    }
    void MakeShaders(bool billboardRuns)
    {
        MakeMaterial(billboardRuns ? "Shader \"Hidden/TerrainEngine/Details/BillboardWavingDoublePass\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } }\n"
                                   : "Shader \"Hidden/TerrainEngine/Details/BillboardWavingDoublePass\" { SubShader { Pass { Cull Sideways } } }\n");
        MakeMaterial("Shader \"Hidden/TerrainEngine/Details/Vertexlit\" { SubShader { Pass { } } }\n");
        MakeMaterial("Shader \"Hidden/TerrainEngine/Details/WavingDoublePass\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } }\n");
        m_Renderer = std::make_unique<DetailRenderer>(m_Data->GetInstanceID(), Vector3f(100.0f, 0.0f, 0.0f), -1);
    }
    // The camera at (x, 5, z) of the terrain, looking along +z.
    void Place(int i, float x, float z) { GetTransformOf(m_Cameras[i]->GetGameObject())->SetPosition(Vector3f(100.0f + x, 5.0f, z)); }
    size_t Render(int i, float distance, float density = 1.0f)
    {
        m_Cameras[i]->ClearIntermediateRenderers();
        m_Renderer->Render(m_Cameras[i], distance, 3, density);
        return m_Cameras[i]->GetIntermediateRenderers().size();
    }
    static const float* Find(const MaterialPropertyBlock& block, const char* name) { return FindBlockValue(block, name); }
    std::vector<int> Keys(int mode) const
    {
        std::vector<int> keys;
        for (const auto& [key, entry] : m_Renderer->GetCache(mode))
            keys.push_back(key);
        return keys;
    }
    TerrainData* m_Data = nullptr;
    Camera* m_Cameras[2] = {};
    std::unique_ptr<DetailRenderer> m_Renderer;
};
} // namespace

TEST_F(DetailRendererTest, PatchesAreKeptWhileRequestedAndDroppedByFrameOrReload)
{
    MakeShaders(true);
    for (int mode = 0; mode < 3; ++mode)
    {
        ASSERT_NE(nullptr, m_Renderer->GetMaterial(mode));
        EXPECT_STREQ(kShaderNames[mode], m_Renderer->GetMaterial(mode)->GetName());
    }
    // At (4, 4) with view distance 4: centre patch 1 (4 x 8 / 64 + 0.5), radius ceil(0.5) + 1 = 2,
    // so patches 0..3 a side are requested in every mode; mode 1 has no prototypes.
    Place(0, 4.0f, 4.0f);
    Place(1, 60.0f, 60.0f);
    const size_t drawn = Render(0, 4.0f);
    const std::vector<int> near = Keys(kDetailMeshGrass);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27}), near);
    EXPECT_EQ(near, Keys(kDetailBillboard));
    EXPECT_EQ(near, Keys(kDetailMeshLit)) << "entries without a mesh";
    for (const auto& [key, entry] : m_Renderer->GetCache(kDetailMeshLit))
        EXPECT_TRUE(entry.noMesh);
    const Mesh* kept = m_Renderer->GetCache(kDetailMeshGrass).at(0).mesh;
    ASSERT_NE(nullptr, kept);
    // Only what lies ahead within 4 m is queued.
    EXPECT_GT(drawn, size_t(0));
    EXPECT_LT(drawn, near.size() * 2);
    const IntermediateRenderer* first = m_Cameras[0]->GetIntermediateRenderers()[0];
    EXPECT_EQ(3, first->GetLayer());
    EXPECT_EQ(-1, first->GetLightmapIndex()) << "none";

    // The same camera again rebuilds nothing; the second camera's far patches replace them all.
    Render(0, 4.0f);
    EXPECT_EQ(kept, m_Renderer->GetCache(kDetailMeshGrass).at(0).mesh);
    Render(1, 4.0f);
    EXPECT_EQ((std::vector<int>{54, 55, 62, 63}), Keys(kDetailMeshGrass));
    EXPECT_EQ(3, m_Renderer->GetFrameCounter());

    // A layer change drops exactly the changed patches while the users are told; afterwards the
    // dirty marks are gone and a reload drops nothing.
    m_Data->GetDetailDatabase().SetLayer(60, 60, 1, 1, 1, std::vector<int>{3}.data()); // patch 63
    m_Renderer->ReloadDirtyDetails();
    EXPECT_EQ(size_t(4), Keys(kDetailMeshGrass).size()) << "the flags were cleared when SetLayer returned";
    m_Renderer->ReloadAllDetails();
    EXPECT_TRUE(Keys(kDetailMeshGrass).empty());

    // A density past 1 builds as 1, below 0 as 0 (no instances, no meshes).
    Render(1, 4.0f, 2.0f);
    EXPECT_NE(nullptr, m_Renderer->GetCache(kDetailMeshGrass).at(63).mesh);
    m_Renderer->ReloadAllDetails();
    EXPECT_EQ(size_t(0), Render(1, 4.0f, -1.0f));
    EXPECT_TRUE(m_Renderer->GetCache(kDetailMeshGrass).at(63).noMesh);
}

TEST_F(DetailRendererTest, ModesCarryTheirWaveAndCameraValuesAndBillboardsNeedTheirShader)
{
    ConsoleOutput quiet; // the billboard shader's own refusal
    MakeShaders(false);
    Place(0, 32.0f, 20.0f);
    const size_t drawn = Render(0, 30.0f);
    EXPECT_TRUE(Keys(kDetailBillboard).empty()) << "the billboard shader does not run here";
    ASSERT_GT(drawn, size_t(0));
    EXPECT_EQ(m_Data->GetDetailDatabase().GetAtlas(), m_Renderer->GetMaterial(kDetailMeshGrass)->GetTexture(FastPropertyName("_MainTex")));
    // Every queued renderer is waving grass with its values: the camera relative to the terrain,
    // the wave amount times 6 and the view distance squared, the tint, world up and right.
    for (const IntermediateRenderer* r : m_Cameras[0]->GetIntermediateRenderers())
    {
        ASSERT_NE(nullptr, r->GetCustomProperties());
        const MaterialPropertyBlock& block = *r->GetCustomProperties();
        const float* position = Find(block, "_CameraPosition");
        ASSERT_NE(nullptr, position);
        EXPECT_FLOAT_EQ(32.0f, position[0]);
        EXPECT_FLOAT_EQ(5.0f, position[1]);
        EXPECT_FLOAT_EQ(1.0f / 900.0f, position[3]);
        const float* wave = Find(block, "_WaveAndDistance");
        ASSERT_NE(nullptr, wave);
        EXPECT_FLOAT_EQ(0.5f * 0.4f, wave[1]);
        EXPECT_FLOAT_EQ(0.5f * 6.0f, wave[2]);
        EXPECT_FLOAT_EQ(900.0f, wave[3]);
        const float* tint = Find(block, "_WavingTint");
        ASSERT_NE(nullptr, tint);
        EXPECT_FLOAT_EQ(0.7f, tint[0]);
        const float* up = Find(block, "_CameraUp");
        const float* right = Find(block, "_CameraRight");
        ASSERT_TRUE(up != nullptr && right != nullptr);
        EXPECT_FLOAT_EQ(1.0f, up[1]);
        EXPECT_NEAR(1.0f, std::fabs(right[0]), 1e-6f);
    }
}
