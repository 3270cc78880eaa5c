// Materials on the recording device: the order their values are built in (shader defaults, saved
// values, then setters), colours in linear colour space, render queues that follow the shader or
// were set by a script, per-renderer instances, copies, keywords around a pass, the default
// material, and the stored layout.
#include "Runtime/Shaders/Material.h"

#include "External/ShaderScript/IntShader.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "External/ShaderScript/RecordingShaderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace RecordTransferTest;

namespace
{
// Declares one colour, one range float and one texture, and no Queue tag, so a material made from
// it sorts at 2000. The tests count on the defaults 1,1,1,1 and 0.5.
const char* kLitShader =
    "Shader \"Test/Material Lit\" {\n"
    "Properties {\n"
    "  _Color (\"Main Color\", Color) = (1,1,1,1)\n"
    "  _Shininess (\"Shininess\", Range (0.01, 1)) = 0.5\n"
    "  _MainTex (\"Base\", 2D) = \"white\" {}\n"
    "}\n"
    "SubShader { Pass { Color [_Color] SetTexture [_MainTex] { combine texture * primary } } }\n"
    "}\n";

// Declares only _Color, with alpha 0.5, and sorts at 3000. It has no _Shininess, which lets a test
// tell a value kept among the saved ones from a value present in the sheet.
const char* kTransparentShader =
    "Shader \"Test/Material Transparent\" {\n"
    "Properties { _Color (\"Main Color\", Color) = (1,1,1,0.5) }\n"
    "SubShader { Tags { \"Queue\"=\"Transparent\" \"RenderType\"=\"Transparent\" }\n"
    "  Pass { Blend SrcAlpha OneMinusSrcAlpha Color [_Color] } }\n"
    "}\n";

// Boots the object model, installs the recording device and pins gamma space before each test,
// then destroys what the test registered. Objects made in a test should go through MakeShader or
// Keep, or be pushed into m_Objects by hand, since TearDown knows no others.
class MaterialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModelForTests();
        SetGfxDevice(&m_Device);
        // Colour space is global state. It is saved here and put back in TearDown because one test
        // switches it, and gamma is pinned so that a colour of 0.5 arrives in the sheet as 0.5.
        m_SavedColorSpace = GetActiveColorSpace();
        SetActiveColorSpace(kGammaColorSpace);
    }
    void TearDown() override
    {
        // Walks front to back while the device is still installed. Materials sit before shaders in
        // the list, so a material goes while the shader it uses still exists.
        for (Object* object : m_Objects)
            DestroyObjectNow(object);
        SetActiveColorSpace(m_SavedColorSpace);
        SetGfxDevice(nullptr);
    }
    // Follows the path of an object created in code: reset, give it the text, then awake. The
    // shader goes to the back of m_Objects, behind every kept material. A text that fails to parse
    // is printed with the failure, but the shader is still returned.
    Shader* MakeShader(const char* text)
    {
        auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemBaseObject, kCreateObjectDefault));
        shader->Reset();
        EXPECT_TRUE(shader->SetScript(text)) << text;
        shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Objects.push_back(shader);
        return shader;
    }
    Material* Keep(Material* material)
    {
        // Front insertion keeps materials ahead of the shaders that MakeShader appends, so the
        // order in which a test makes its objects doesn't matter for teardown.
        m_Objects.insert(m_Objects.begin(), material);
        return material;
    }

    // A member, so it outlives TearDown, which destroys the objects and clears the global device
    // pointer first.
    RecordingShaderDevice m_Device;
    std::vector<Object*> m_Objects;
    int m_SavedColorSpace = 0;
};

// Reads the raw value in the sheet, without the conversion back to gamma that Material::GetColor
// does. Component runs from 0 to 3, and the material must have a sheet, as the pointer is used
// unchecked.
float SheetVectorComponent(Material& material, const char* name, int component)
{
    float value[4] = {};
    material.GetProperties()->GetVector(FastPropertyName(name), value);
    return value[component];
}
} // namespace

TEST_F(MaterialTest, SavedValuesOverrideTheShaderDefaultsAndSettersOverrideBoth)
{
    Shader* shader = MakeShader(kLitShader);
    ASSERT_TRUE(shader->IsSupported());
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    // A new material takes its shader's name.
    EXPECT_STREQ("Test/Material Lit", material->GetName());
    // The defaults became saved values.
    const VezerPropertySheet& saved = material->GetSavedProperties();
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), saved.m_Colors.at(FastPropertyName("_Color")));
    EXPECT_EQ(0.5f, saved.m_Floats.at(FastPropertyName("_Shininess")));
    EXPECT_EQ(1u, saved.m_TexEnvs.count(FastPropertyName("_MainTex")));
    // The "_ST" vector exists in the sheet, as checked further down, but is derived from the
    // texture's scale and offset and so never becomes a saved colour.
    EXPECT_EQ(0u, saved.m_Colors.count(FastPropertyName("_MainTex_ST")));

    // Writing into the saved map goes round the setters, so the sheet learns of 0.25 only through
    // the BuildProperties call below.
    material->GetSavedProperties().m_Floats[FastPropertyName("_Shininess")] = 0.25f;
    material->GetSavedProperties().m_Floats[FastPropertyName("_Undeclared")] = 3;
    material->BuildProperties();
    EXPECT_EQ(0.25f, material->GetFloat(FastPropertyName("_Shininess")));
    EXPECT_EQ(0.0f, material->GetFloat(FastPropertyName("_Undeclared"))); // saved, never reaches the sheet

    // A setter on a declared property changes both; on an undeclared one only the sheet, until the
    // next build.
    material->SetFloat(FastPropertyName("_Shininess"), 0.75f);
    material->SetFloat(FastPropertyName("_Extra"), 2);
    EXPECT_EQ(0.75f, saved.m_Floats.at(FastPropertyName("_Shininess")));
    EXPECT_EQ(0u, saved.m_Floats.count(FastPropertyName("_Extra")));
    EXPECT_EQ(2.0f, material->GetFloat(FastPropertyName("_Extra")));
    EXPECT_TRUE(material->HasProperty(FastPropertyName("_Extra")));
    // The rebuild starts from the shader's declared properties and the saved values. 0.75 survives
    // because the setter saved it too, while _Extra lived in the sheet alone and is gone.
    material->BuildProperties();
    EXPECT_EQ(0.75f, material->GetFloat(FastPropertyName("_Shininess")));
    EXPECT_EQ(0.0f, material->GetFloat(FastPropertyName("_Extra")));
    EXPECT_FALSE(material->HasProperty(FastPropertyName("_Extra")));

    // Textures: the saved one is what GetTexture answers; an undeclared texture is never saved.
    material->SetTexture(FastPropertyName("_Other"), nullptr);
    EXPECT_EQ(nullptr, material->GetTexture(FastPropertyName("_Other")));
    material->SetTextureScale(FastPropertyName("_MainTex"), Vector2f(2, 3));
    // Component 2 is the x offset: the 0.5 shows up in m_Offset.x, and the scale of 2, 3 set just
    // before stays.
    material->SetTexEnvComponent(FastPropertyName("_MainTex"), 2, 0.5f);
    EXPECT_EQ(3.0f, saved.m_TexEnvs.at(FastPropertyName("_MainTex")).m_Scale.y);
    EXPECT_EQ(0.5f, saved.m_TexEnvs.at(FastPropertyName("_MainTex")).m_Offset.x);
    EXPECT_EQ(2.0f, material->GetTextureScale(FastPropertyName("_MainTex")).x);
    EXPECT_EQ(0.5f, material->GetTextureOffset(FastPropertyName("_MainTex")).x);
    // A texture the material doesn't know reads as scale 1, so callers can multiply by the answer
    // without a check.
    EXPECT_EQ(1.0f, material->GetTextureScale(FastPropertyName("_None")).x);
    EXPECT_EQ(2.0f, SheetVectorComponent(*material, "_MainTex_ST", 0));

    // Matrices are never saved; an unknown one reads as the identity.
    float matrix[16];
    material->GetMatrix(FastPropertyName("_Unknown"), matrix);
    // Elements 0 and 15 lie on the diagonal and element 1 does not, which is enough to tell the
    // identity from an all-zero or untouched array.
    EXPECT_EQ(1.0f, matrix[0]);
    EXPECT_EQ(0.0f, matrix[1]);
    EXPECT_EQ(1.0f, matrix[15]);
}

TEST_F(MaterialTest, ColoursReachTheSheetLinearInLinearSpaceAndReadBackAsGiven)
{
    Shader* shader = MakeShader(kLitShader);
    // The sRGB curve gives ((0.5 + 0.055) / 1.055) ^ 2.4 = 0.214041 for 0.5, and gamma space
    // passes 0.5 through.
    const struct
    {
        int space;
        float sheetValue;
    } cases[] = {{kGammaColorSpace, 0.5f}, {kLinearColorSpace, 0.214041f}};
    for (const auto& c : cases)
    {
        // The space is switched before the material is made and built, because the conversion
        // happens when values enter the sheet. A new material for each case keeps the two apart.
        SetActiveColorSpace(c.space);
        Material* material = Keep(Material::CreateMaterial(*shader, 0));
        material->GetSavedProperties().m_Colors[FastPropertyName("_Color")] = ColorRGBAf(0.5f, 0.5f, 0.5f, 1);
        material->BuildProperties();
        EXPECT_NEAR(c.sheetValue, SheetVectorComponent(*material, "_Color", 0), 1e-5f) << c.space;
        EXPECT_EQ(1.0f, SheetVectorComponent(*material, "_Color", 3));
        // The getter undoes the conversion: in linear space 0.214041 comes back as 0.5. The round
        // trip goes through float arithmetic, hence the tolerance, while alpha is never converted
        // and compares exactly.
        const ColorRGBAf back = material->GetColor(FastPropertyName("_Color"));
        EXPECT_NEAR(0.5f, back.r, 1e-5f) << c.space;
        EXPECT_EQ(1.0f, back.a);

        // Red 1 and blue 0 are the same in both spaces, so only green, at 0.5, shows whether the
        // setter converted. The saved colour must stay exactly as given.
        material->SetColor(FastPropertyName("_Color"), ColorRGBAf(1, 0.5f, 0, 0.25f));
        EXPECT_EQ(ColorRGBAf(1, 0.5f, 0, 0.25f), material->GetSavedProperties().m_Colors.at(FastPropertyName("_Color")));
        EXPECT_NEAR(c.sheetValue, SheetVectorComponent(*material, "_Color", 1), 1e-5f);
        EXPECT_EQ(0.25f, SheetVectorComponent(*material, "_Color", 3));
        // Component 2 is blue, which was 0 until now. The single component must pass through the
        // same conversion as a whole colour.
        material->SetColorComponent(FastPropertyName("_Color"), 2, 0.5f);
        EXPECT_NEAR(c.sheetValue, SheetVectorComponent(*material, "_Color", 2), 1e-5f);
        material->SetColorComponent(FastPropertyName("_Color"), 3, 0.5f); // alpha as given
        EXPECT_EQ(0.5f, SheetVectorComponent(*material, "_Color", 3));
        // Still 0.5 after the alpha write. Had a component setter copied the sheet back into the
        // saved colour, this would read about 0.214 in linear space.
        EXPECT_EQ(0.5f, material->GetSavedProperties().m_Colors.at(FastPropertyName("_Color")).b);
    }
}

TEST_F(MaterialTest, RenderQueueFollowsTheShaderUnlessAScriptSetIt)
{
    Shader* opaque = MakeShader(kLitShader);
    Shader* transparent = MakeShader(kTransparentShader);
    Material* follows = Keep(Material::CreateMaterial(*opaque, 0));
    Material* scripted = Keep(Material::CreateMaterial(*opaque, 0));
    EXPECT_EQ(2000, follows->GetRenderQueue());
    // 2500 is the queue of neither shader in play, so finding it later can only mean that the set
    // value was kept.
    scripted->SetCustomRenderQueue(3000 - 500);
    EXPECT_EQ(2500, scripted->GetRenderQueue());

    follows->SetShader(transparent);
    scripted->SetShader(transparent);
    EXPECT_EQ(3000, follows->GetRenderQueue());
    EXPECT_EQ(2500, scripted->GetRenderQueue());

    // The shader's defaults joined the saved values; those of the old shader stay.
    EXPECT_EQ(1u, follows->GetSavedProperties().m_Floats.count(FastPropertyName("_Shininess")));
    // HasProperty answers from the sheet, which now follows the transparent shader, while the
    // count above looks at the saved values, which keep entries the current shader doesn't
    // declare.
    EXPECT_FALSE(follows->HasProperty(FastPropertyName("_Shininess")));

    // Level-of-detail changes choose another subshader: the queue follows unless a script set it.
    Shader* lod = MakeShader(
        "Shader \"Test/Material LOD\" {\n"
        "SubShader { Tags { \"Queue\"=\"Overlay\" } LOD 300 Pass { Color (1,0,0,1) } }\n"
        "SubShader { Tags { \"Queue\"=\"AlphaTest\" } LOD 100 Pass { Color (0,1,0,1) } }\n"
        "}\n");
    Material* lodFollows = Keep(Material::CreateMaterial(*lod, 0));
    Material* lodScripted = Keep(Material::CreateMaterial(*lod, 0));
    lodScripted->SetCustomRenderQueue(1000);
    // With no limit in force the first subshader is chosen, LOD 300, whose Overlay queue is 4000.
    EXPECT_EQ(4000, lodFollows->GetRenderQueue());
    // A limit of 200 rules out LOD 300 and leaves LOD 100, whose AlphaTest queue is 2450. The
    // material has to follow without any call on the material itself.
    lod->SetMaximumLOD(200);
    EXPECT_EQ(2450, lodFollows->GetRenderQueue());
    EXPECT_EQ(1000, lodScripted->GetRenderQueue());
    // Neither subshader fits under 50, and the second call repeats a value already set. The queue
    // is checked only after the limits are raised again.
    SetGlobalMaximumLOD(50);
    SetGlobalMaximumLOD(50);
    // -1 removes the shader's own limit, so the global one decides. At 400 it admits LOD 300
    // again, and the queue returns to 4000.
    lod->SetMaximumLOD(-1);
    SetGlobalMaximumLOD(400);
    EXPECT_EQ(4000, lodFollows->GetRenderQueue());
    EXPECT_EQ(1000, lodScripted->GetRenderQueue());

    // Without a shader the queue is the default shader's; the sheet stays as it is.
    follows->SetShader(nullptr);
    // The stored ID is 0, yet GetShader still answers with a shader: the default one stands in,
    // and its queue of 2000 is what the material reports.
    EXPECT_EQ(0, follows->GetShaderInstanceID());
    EXPECT_EQ(2000, follows->GetRenderQueue());
    EXPECT_EQ(GetDefaultShader(), follows->GetShader());
}

TEST_F(MaterialTest, AnInstanceBelongsToItsRendererAndCopiesTheValues)
{
    Shader* shader = MakeShader(kLitShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->SetName("Stone");
    material->SetFloat(FastPropertyName("_Shininess"), 0.125f);
    // Undeclared, so it is held by the sheet and not by the saved values. Below, it tells a copied
    // sheet (reads 4) from one rebuilt out of saved values (reads 0).
    material->SetFloat(FastPropertyName("_RunTimeOnly"), 4);
    material->SetCustomRenderQueue(2100);
    material->SetShaderKeywords({"INSTANCE_KEY"});

    // Any object stands for the renderer: only its instance ID is read.
    Shader* renderer = MakeShader(kTransparentShader);
    Material* instance = Keep(GetInstantiatedMaterial(material, renderer));
    ASSERT_NE(material, instance);
    EXPECT_STREQ("Stone (Instance)", instance->GetName());
    // The owner ID marks the instance as this renderer's own, and the repeated request below
    // relies on it.
    EXPECT_EQ(renderer->GetInstanceID(), instance->GetOwnerRendererID());
    EXPECT_EQ(material->GetShaderInstanceID(), instance->GetShaderInstanceID());
    EXPECT_EQ(2100, instance->GetRenderQueue());
    EXPECT_EQ(material->GetKeywordSet(), instance->GetKeywordSet());
    EXPECT_EQ(0.125f, instance->GetFloat(FastPropertyName("_Shininess")));
    EXPECT_EQ(4.0f, instance->GetFloat(FastPropertyName("_RunTimeOnly"))); // the sheet itself was copied
    // The copied sheet must be a separate object that names the instance as its owner. If it were
    // shared, the write of 0.9 below would show up in the original.
    EXPECT_NE(material->GetPropertiesIfBuilt(), instance->GetPropertiesIfBuilt());
    EXPECT_EQ(instance, instance->GetPropertiesIfBuilt()->GetOwnerMaterial());

    // The renderer stores the instance: asked again, it is its own.
    EXPECT_EQ(instance, GetInstantiatedMaterial(instance, renderer));
    instance->SetFloat(FastPropertyName("_Shininess"), 0.9f);
    EXPECT_EQ(0.125f, material->GetFloat(FastPropertyName("_Shininess")));

    // A copy takes the saved values it lacks and builds its own sheet from them.
    Material* copy = Keep(Material::CreateMaterialCopy(*material, 0));
    EXPECT_STREQ("Stone", copy->GetName());
    EXPECT_EQ(0.125f, copy->GetFloat(FastPropertyName("_Shininess")));
    EXPECT_EQ(0.0f, copy->GetFloat(FastPropertyName("_RunTimeOnly")));

    Material* other = Keep(Material::CreateMaterial(*shader, 0));
    // This path copies the sheet as well, so the undeclared 4 arrives. The owner pointer must then
    // lead to the receiving material and not to the source.
    other->CopyPropertiesFromMaterial(*material);
    EXPECT_EQ(4.0f, other->GetFloat(FastPropertyName("_RunTimeOnly")));
    EXPECT_EQ(other, other->GetPropertiesIfBuilt()->GetOwnerMaterial());
    EXPECT_EQ(0.125f, other->GetSavedProperties().m_Floats.at(FastPropertyName("_Shininess")));
}

TEST_F(MaterialTest, SetPassAppliesThePassWithTheMaterialsKeywordsAndRestoresTheGlobalOnes)
{
    Shader* shader = MakeShader(kLitShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    // The same name given twice has to behave as one enabled keyword.
    material->SetShaderKeywords({"MATERIAL_ONLY_KEY", "MATERIAL_ONLY_KEY"});
    const int keyword = GetShaderKeyword("MATERIAL_ONLY_KEY");
    EXPECT_TRUE(material->GetKeywordSet().IsEnabled(keyword));
    EXPECT_EQ(1, material->GetPassCount());

    // Held by value, so it is a snapshot. SetPass works with the material's keyword on top of the
    // global set, and a keyword left behind would make the comparison fail.
    const ShaderKeywordSet before = gShaderKeywords;
    m_Device.passCalls.clear();
    EXPECT_NE(nullptr, material->SetPass(0, 0));
    EXPECT_EQ(before, gShaderKeywords);
    EXPECT_FALSE(m_Device.passCalls.empty());
    // The pass has a Color [_Color] statement, so the recorder must hold a "Color" call. The list
    // was cleared before, so the call can't stem from setup.
    EXPECT_NE(m_Device.passCalls.end(), std::find(m_Device.passCalls.begin(), m_Device.passCalls.end(), "Color"));

    // A pass or subshader that does not exist applies nothing.
    m_Device.passCalls.clear();
    // Pass 5 and subshader 3 are both out of range, as the shader has one of each. The answer is
    // null, the device sees no call, and the global keywords stay as they were.
    EXPECT_EQ(nullptr, material->SetPass(5, 0));
    EXPECT_EQ(nullptr, material->SetPass(0, 3));
    EXPECT_TRUE(m_Device.passCalls.empty());
    EXPECT_EQ(before, gShaderKeywords);
}

TEST_F(MaterialTest, ShadowHashesFollowTheKeywordsAndAreEqualForEqualMaterials)
{
    Shader* shader = MakeShader(
        "Shader \"Test/Material Shadow\" {\n"
        "Properties { _Color (\"C\", Color) = (1,1,1,1) _ShadowTint (\"S\", Color) = (0,0,0,1) }\n"
        "SubShader {\n"
        "  Pass { Color [_Color] }\n"
        "  Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Color [_ShadowTint] }\n"
        "} }\n");
    ASSERT_NE(nullptr, shader->GetShadowCasterPass());
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    Material* twin = Keep(Material::CreateMaterial(*shader, 0));
    const uint32_t start = material->GetShadowCasterHash();
    EXPECT_NE(0u, start);
    // Two separate materials with equal contents must agree, so the hash may not depend on
    // identity such as an instance ID or an address. Zero is the answer for a shader without the
    // pass, so a real hash has to differ from it.
    EXPECT_EQ(start, twin->GetShadowCasterHash());
    EXPECT_EQ(0u, material->GetShadowCollectorHash()); // no such pass

    // Fixed-function state uploads nothing: its values leave the hash alone; keywords change it.
    material->SetColor(FastPropertyName("_ShadowTint"), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(start, material->GetShadowCasterHash());
    material->SetShaderKeywords({"SHADOW_HASH_KEY"});
    const uint32_t keyed = material->GetShadowCasterHash();
    EXPECT_NE(start, keyed);
    // The twin never had its colour changed, yet the hashes match again once the keywords match.
    twin->SetShaderKeywords({"SHADOW_HASH_KEY"});
    EXPECT_EQ(keyed, twin->GetShadowCasterHash());
    // An instance copies the hashes.
    Material* instance = Keep(GetInstantiatedMaterial(material, shader));
    EXPECT_EQ(keyed, instance->GetShadowCasterHash());
}

TEST_F(MaterialTest, MadeFromShaderTextAndWithoutASheetWhileTheShaderWaitsForAParse)
{
    // The call makes a shader along with the material, and the flags reach that shader too. The
    // test registers the shader at the back of m_Objects, so it is destroyed after the material.
    Material* material = Keep(Material::CreateWithShaderSource(kTransparentShader, kDontSave));
    ASSERT_NE(nullptr, material);
    Shader* shader = material->GetShader();
    m_Objects.push_back(shader);
    EXPECT_STREQ("Test/Material Transparent", material->GetName());
    EXPECT_EQ(kDontSave, shader->GetHideFlags());
    EXPECT_TRUE(shader->IsSupported());
    EXPECT_EQ(0.5f, material->GetColor(FastPropertyName("_Color")).a);

    // Dropped runtime shader: no sheet can be built; values still reach the saved ones.
    shader->DropRuntimeShader();
    material->BuildProperties();
    EXPECT_EQ(nullptr, material->GetPropertiesIfBuilt());
    material->SetColor(FastPropertyName("_Color"), ColorRGBAf(0, 0, 1, 1));
    // Without a sheet the getters answer zeros and don't look into the saved values, which already
    // hold the new blue.
    EXPECT_EQ(ColorRGBAf(0, 0, 0, 0), material->GetColor(FastPropertyName("_Color")));
    EXPECT_EQ(0.0f, material->GetFloat(FastPropertyName("_Color")));
    EXPECT_EQ(ColorRGBAf(0, 0, 1, 1), material->GetSavedProperties().m_Colors.at(FastPropertyName("_Color")));
    // Parsed again, the sheet is built from the saved values.
    shader->EnsureParsed();
    // No BuildProperties call is needed in between: once the shader is parsed, reading the colour
    // is enough to see the blue that was set while there was no sheet.
    EXPECT_EQ(1.0f, material->GetColor(FastPropertyName("_Color")).b);
}

TEST_F(MaterialTest, TagsOfTheShaderOrTheDefault)
{
    Material* material = Keep(Material::CreateMaterial(*MakeShader(kTransparentShader), 0));
    // The third argument is the answer for a tag the shader lacks, as the next line shows.
    EXPECT_EQ("Transparent", material->GetTag("RenderType", false, "none"));
    EXPECT_EQ("none", material->GetTag("NoSuchTag", false, "none"));
}

TEST_F(MaterialTest, TheDefaultMaterialIsMadeAgainWhenDestroyed)
{
    Material* first = GetDefaultMaterial();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, GetDefaultMaterial());
    EXPECT_EQ(kHideInHierarchy | kDontSave | kNotEditable, first->GetHideFlags());
    // The default material is cached, as two calls gave the same pointer, so the cache must notice
    // that its object is gone. The second pointer isn't compared with the first, because a new
    // object may get the old address.
    DestroyObjectNow(first);
    Material* second = GetDefaultMaterial();
    ASSERT_NE(nullptr, second);
    EXPECT_NE(nullptr, second->GetShader());
    // A null material asks for the default one.
    EXPECT_EQ(second, GetInstantiatedMaterial(nullptr, nullptr));

    Material* plain = GetRenderLoopDefaultMaterial();
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(plain, GetRenderLoopDefaultMaterial());
    // ID 0 means that no shader was assigned.
    EXPECT_EQ(0, plain->GetShaderInstanceID());
}

// The material remembers the shader whose user list it joined: that answer must follow the shader
// being destroyed, replaced, and another shader's ID read into the material.
TEST_F(MaterialTest, FindsItsShaderAfterTheShaderGoesOrChanges)
{
    Shader* first = MakeShader(kLitShader);
    Shader* second = MakeShader(kTransparentShader);
    Material* material = Keep(Material::CreateMaterial(*first, 0));
    EXPECT_EQ(first, material->GetShader());
    material->SetShader(second);
    EXPECT_EQ(second, material->GetShader());

    // Another shader's ID read in, without an awake: the read ID wins over the joined list.
    Material* source = Keep(Material::CreateMaterial(*first, 0));
    // Both sides give the stored size, so the read consumed every byte. It changes the stored
    // shader ID to the first shader's while the material still belongs to the second one's users,
    // and GetShader must notice the mismatch.
    EXPECT_EQ(Write(*source).size(), Read(Write(*source), *material));
    EXPECT_EQ(first->GetInstanceID(), material->GetShaderInstanceID());
    EXPECT_EQ(first, material->GetShader());

    // The shader destroyed: the default shader, also for a copy made while it lived.
    Material* copy = Keep(Material::CreateMaterialCopy(*source, 0));
    EXPECT_EQ(first, copy->GetShader());
    // Taken out of the list first, or TearDown would destroy the shader a second time.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), first));
    DestroyObjectNow(first);
    // Three ways of having come to the shader are covered: made from it, copied from a material
    // using it, and given its ID by a read. None may hand out the destroyed object.
    EXPECT_EQ(GetDefaultShader(), source->GetShader());
    EXPECT_EQ(GetDefaultShader(), copy->GetShader());
    EXPECT_EQ(GetDefaultShader(), material->GetShader());
}

TEST_F(MaterialTest, StoresNameShaderKeywordsAndSavedValues)
{
    Shader* shader = MakeShader(kTransparentShader);
    Material* material = Keep(Material::CreateMaterial(*shader, 0));
    material->SetName("Glass");
    material->SetShaderKeywords({"A_KEY"});
    material->SetColor(FastPropertyName("_Color"), ColorRGBAf(1, 0, 0, 0.5f));

    Layout expected;
    // A reference to a shader is stored as two 32-bit integers, the instance ID and a zero here,
    // which matches the 8 bytes the type tree gives m_Shader.
    expected.String("Glass").I32(shader->GetInstanceID()).I32(0);
    expected.U32(1).String("A_KEY");
    // The shader declares neither a texture nor a float, so those two maps are written as bare
    // zero counts ahead of the colours.
    expected.U32(0).U32(0);
    expected.U32(1).String("_Color").F32(1).F32(0).F32(0).F32(0.5f);
    const Bytes written = Write(*material);
    EXPECT_EQ(expected.bytes, written);

    auto* read = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    Keep(read);
    EXPECT_EQ(written.size(), Read(written, *read));
    // The read fills only the stored fields. The awake has to come before the checks on the
    // keyword set, the queue and the colours, which are worked out from those fields.
    read->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_STREQ("Glass", read->GetName());
    EXPECT_EQ(shader, read->GetShader());
    EXPECT_TRUE(read->GetKeywordSet().IsEnabled(GetShaderKeyword("A_KEY")));
    // The layout above has no field for the queue, so 3000 can only come from the shader.
    EXPECT_EQ(3000, read->GetRenderQueue());
    EXPECT_EQ(0.0f, read->GetColor(FastPropertyName("_Color")).g);
    EXPECT_EQ(0.5f, read->GetColor(FastPropertyName("_Color")).a);

    const std::string tree = DescribeTypeTree(*material, sizeof(Material));
    // Position 0 means that the tree starts with this text. The lines below may stand anywhere, so
    // they are only compared with npos.
    EXPECT_EQ(0u, tree.find("Material Base -1 0x8000 v3\n  string m_Name")) << tree;
    EXPECT_NE(std::string::npos, tree.find("  PPtr<Shader> m_Shader 8 0x0\n")) << tree;
    EXPECT_NE(std::string::npos, tree.find("  vector m_ShaderKeywords -1")) << tree;
    EXPECT_NE(std::string::npos, tree.find("  VezerPropertySheet m_SavedProperties -1 0x8000 v2\n")) << tree;
}
