// Splat materials: passes of four splats with their shaders, queues and textures, tiling, the
// template's own shaders, the base-map material and the fallback to "Diffuse".
#include "TerrainTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/SplatMaterials.h"

namespace
{
// Declares each property the tests read back with GetTexture: _Control, _Splat0, _Splat1 and
// _MainTex among them. A shader built without this block would give its materials no slots to
// check.
const char* kSplatProperties = "Properties { _Control (\"Control\", 2D) = \"black\" {} _Splat0 (\"0\", 2D) = \"white\" {} _Splat1 (\"1\", 2D) = \"white\" {}"
                               " _Splat2 (\"2\", 2D) = \"white\" {} _Splat3 (\"3\", 2D) = \"white\" {} _MainTex (\"Base\", 2D) = \"white\" {} }\n";

// Builds shader source whose SplatCount tag says how many splats one pass takes. The extra text
// lands after the SubShader but inside the Shader block, which is where Dependency lines have to
// stand. The string is returned by value, so a caller passing c_str() must use it within the same
// expression.
std::string SplatShader(const char* name, const char* splatCount, const char* extra = "")
{
    return std::string("Shader \"") + name + "\" {\n" + kSplatProperties + "SubShader { Tags { \"SplatCount\" = \"" + splatCount +
           "\" \"Queue\" = \"Geometry-100\" } Pass { } }\n" + extra + "}\n";
}

// Supplies the shaders that SplatMaterials finds by name when no template is given: the first
// pass, the add pass and "Diffuse". Every texture made here is noted in m_Made by instance ID.
class SplatMaterialsTest : public TerrainShaderTest
{
protected:
    void SetUp() override
    {
        TerrainShaderTest::SetUp();
        // Carries no SplatCount tag and only _MainTex, which is enough for the base-map material
        // and for the fallback.
        m_Diffuse = &MakeMaterial("Shader \"Diffuse\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } }\n");
        m_First = &MakeMaterial(SplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "4").c_str());
        m_Add = &MakeMaterial(SplatShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "4").c_str());
    }
    // The texture is reset and awakened by hand because it is created directly, not loaded. It has
    // no pixels; the tests only compare its pointer.
    Texture2D& MakeTexture()
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
        m_Made.push_back(texture->GetInstanceID());
        return *texture;
    }
    // Notes the alpha textures the splat database holds at this moment. Call it again after each
    // SetSplatPrototypes, since textures made later are not picked up.
    void Track(TerrainData& data)
    {
        for (const PPtr<Texture2D>& texture : data.GetSplatDatabase().GetAlphaTextures())
            m_Made.push_back(texture.GetInstanceID());
    }
    Material* m_Diffuse = nullptr;
    Material* m_First = nullptr;
    Material* m_Add = nullptr;
};
} // namespace

TEST_F(SplatMaterialsTest, FivesSplatsMakeTwoPassesAndTheTilingFollowsTheTerrainSize)
{
    static const FastPropertyName kControl("_Control"), kSplat0("_Splat0"), kSplat1("_Splat1"), kMainTex("_MainTex");
    TerrainData& data = MakeTerrainData(33);
    data.GetHeightmap().SetSize(Vector3f(300, 20, 300));
    SplatMaterials materials(data.GetInstanceID());

    // No splats: one first pass, no control map, slot 0 cleared.
    int passes = 0;
    // The pass count comes back through the second argument, and the list is valid to index at 0
    // even with no splats.
    Material* first = materials.GetSplatMaterials(nullptr, passes)[0];
    ASSERT_EQ(1, passes);
    ASSERT_NE(nullptr, first);
    // The shaders are compared, not the materials: a pass is a material of its own that shares the
    // shader of m_First.
    EXPECT_EQ(m_First->GetShader(), first->GetShader());
    EXPECT_EQ(13, first->GetHideFlags());
    EXPECT_STREQ("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", first->GetName());
    EXPECT_EQ(nullptr, first->GetTexture(kControl));
    EXPECT_EQ(nullptr, first->GetTexture(kSplat0));

    // Four splats fill the first pass and the fifth opens a second one, so five is the smallest
    // count that needs the add pass.
    std::vector<SplatPrototype> prototypes(5);
    std::vector<Texture2D*> textures;
    for (SplatPrototype& p : prototypes)
    {
        textures.push_back(&MakeTexture());
        p.texture = textures.back();
    }
    // Only the last splat gets its own tiling, and the checks below read it from slot 0 of the
    // second pass.
    prototypes[4].tileSize = Vector2f(15, 15);
    prototypes[4].tileOffset = Vector2f(3, 6);
    data.GetSplatDatabase().SetAlphamapResolution(16);
    data.GetSplatDatabase().SetBaseMapResolution(16);
    data.GetSplatDatabase().SetSplatPrototypes(prototypes);
    Track(data);
    const auto& all = materials.GetSplatMaterials(nullptr, passes);
    ASSERT_EQ(2, passes);
    // The first-pass material from the earlier call is updated in place, not made anew.
    EXPECT_EQ(first, all[0]);
    EXPECT_EQ(m_Add->GetShader(), all[1]->GetShader());
    // Both shaders ask for the same queue, Geometry-100, so the step of one comes from
    // SplatMaterials and makes the add pass draw after the first.
    EXPECT_EQ(all[0]->GetRenderQueue() + 1, all[1]->GetRenderQueue());
    // Pass n takes alpha map n, so the second map holds the weights of splats 4 to 7.
    EXPECT_EQ(data.GetSplatDatabase().GetAlphamapTexture(1), all[1]->GetTexture(kControl));
    EXPECT_EQ(textures[1], all[0]->GetTexture(kSplat1));
    // Splat n goes to pass n / 4, slot n % 4: splat 4 lands in pass 1, slot 0.
    EXPECT_EQ(textures[4], all[1]->GetTexture(kSplat0));
    // Scale is the terrain size over the tile size, 300 / 15 = 20. The offset is divided by the
    // tile size too: 3 / 15 = 0.2 and 6 / 15 = 0.4.
    EXPECT_EQ(Vector2f(20, 20), all[1]->GetTextureScale(kSplat0));
    EXPECT_FLOAT_EQ(0.2f, all[1]->GetTextureOffset(kSplat0).x);
    EXPECT_FLOAT_EQ(0.4f, all[1]->GetTextureOffset(kSplat0).y);
    EXPECT_EQ(nullptr, all[1]->GetTexture(kSplat1)) << "slots past the last splat stay as made";
    EXPECT_EQ(data.GetSplatDatabase().GetBasemap(), all[0]->GetTexture(kMainTex));

    // The base-map material: "Diffuse" with the base map.
    Material* base = materials.GetBaseMapMaterial(nullptr);
    ASSERT_NE(nullptr, base);
    EXPECT_STREQ("Diffuse", base->GetShader()->GetName());
    EXPECT_EQ(data.GetSplatDatabase().GetBasemap(), base->GetTexture(kMainTex));
    // A second request returns the same material, so callers do not pile up copies.
    EXPECT_EQ(base, materials.GetBaseMapMaterial(nullptr));

    // Clean-up destroys what was made.
    const int passID = all[1]->GetInstanceID();
    // The ID is read before this call because the material, and the list entry pointing at it, are
    // gone afterwards; only a look-up by ID is still valid.
    materials.Cleanup();
    EXPECT_EQ(nullptr, FindObjectByInstanceID(passID));

    // Past 128 splats: the 32 passes, and a warning.
    data.GetSplatDatabase().SetSplatPrototypes(std::vector<SplatPrototype>(130));
    Track(data);
    // Must exist before the call below so that the warning is captured.
    ConsoleOutput console;
    materials.GetSplatMaterials(nullptr, passes);
    // 130 splats would need 33 passes, as 32 of them hold 128; the count stops at the limit and
    // the last two splats are left out.
    EXPECT_EQ(kMaxSplatPasses, passes);
    EXPECT_NE(std::string::npos, console.Text().find("has 130 splats; only the first 128 are drawn")) << console.Text();
}

TEST_F(SplatMaterialsTest, ATemplateBringsItsShadersAndMissingShadersFallBackToDiffuse)
{
    TerrainData& data = MakeTerrainData(33);
    data.GetSplatDatabase().SetAlphamapResolution(16);
    data.GetSplatDatabase().SetBaseMapResolution(16);
    // Six splats need two passes with a four-splat shader, so the pass counts below depend on the
    // template alone.
    data.GetSplatDatabase().SetSplatPrototypes(std::vector<SplatPrototype>(6));
    Track(data);
    SplatMaterials materials(data.GetInstanceID());

    // A template whose shader is not a four-splat one: one pass, no splat textures.
    Material& single = MakeMaterial(SplatShader("Test/Terrain Single", "1").c_str());
    int passes = 0;
    const auto& one = materials.GetSplatMaterials(&single, passes);
    EXPECT_EQ(1, passes);
    EXPECT_EQ(single.GetShader(), one[0]->GetShader());

    // A template with its dependencies: its add pass and base map.
    MakeMaterial(SplatShader("Test/Terrain Add", "4").c_str());
    // The materials returned here are ignored: only their shaders matter, found by name through
    // the Dependency lines of the template.
    MakeMaterial("Shader \"Test/Terrain Base\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { } } }\n");
    Material& custom = MakeMaterial(
        SplatShader("Test/Terrain Custom", "4", "Dependency \"AddPassShader\" = \"Test/Terrain Add\"\nDependency \"BaseMapShader\" = \"Test/Terrain Base\"\n").c_str());
    // The same SplatMaterials object now gets another template, so it has to replace the
    // single-pass material it made before.
    const auto& two = materials.GetSplatMaterials(&custom, passes);
    EXPECT_EQ(2, passes);
    EXPECT_STREQ("Test/Terrain Custom", two[0]->GetShader()->GetName());
    EXPECT_STREQ("Test/Terrain Add", two[1]->GetShader()->GetName());
    EXPECT_STREQ("Test/Terrain Base", materials.GetBaseMapMaterial(&custom)->GetShader()->GetName());

    // Without the built-in pass shaders: "Diffuse" and the error.
    auto* bare = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
    // This mapper knows "Diffuse" alone, so the look-up of the built-in pass shaders fails while
    // the fallback still succeeds.
    bare->AddShader(*m_Diffuse->GetShader(), "Diffuse");
    SetManagerInSlot(kScriptMapperSlot, bare);
    {
        // A fresh object holds no materials made with the full mapper. The inner scope ends its
        // life before the mapper is swapped back.
        SplatMaterials plain(data.GetInstanceID());
        ConsoleOutput console;
        const auto& fallback = plain.GetSplatMaterials(nullptr, passes);
        EXPECT_STREQ("Diffuse", fallback[0]->GetShader()->GetName());
        EXPECT_NE(std::string::npos,
                  console.Text().find("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in Graphics settings."))
            << console.Text();
    }
    // The usual mapper returns to the slot before the bare one is destroyed, so the slot never
    // points at a dead object.
    SetManagerInSlot(kScriptMapperSlot, m_Mapper);
    DestroyObjectNow(bare);
}
