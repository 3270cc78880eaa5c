// Materials from a built data folder, drawn on the real OpenGL ES 2.0 device (headless): the saved
// values the builder wrote reach the standard shaders through Material::SetPass, and a material
// whose shader cannot run on the device draws the default magenta after "Unsupported: <name>".
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "External/ShaderScript/IntShader.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

bool Near(uint32_t expected, uint32_t actual)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((expected >> shift) & 255) - int((actual >> shift) & 255)) > 3)
            return false;
    return true;
}

// One material of each standard shader, with the colours the pixels show, and one whose shader has
// programs for another platform only.
const char* kMaterials = R"(
  { "class": "Material", "name": "Green", "fields": { "m_Shader": "#shader:Unlit/Texture",
    "m_SavedProperties": { "m_Colors": [[["_Color"], [0, 1, 0, 1]]] } } },
  { "class": "Material", "name": "Half Red", "fields": { "m_Shader": "#shader:Unlit/Transparent",
    "m_SavedProperties": { "m_Colors": [[["_Color"], [1, 0, 0, 0.5]]] } } },
  { "class": "Material", "name": "Orange", "fields": { "m_Shader": "#shader:Diffuse",
    "m_SavedProperties": { "m_Colors": [[["_Color"], [1, 0.5, 0, 1]]] } } },
  { "class": "Material", "name": "Orange Lit", "fields": { "m_Shader": "#shader:VertexLit",
    "m_SavedProperties": { "m_Colors": [[["_Color"], [1, 0.5, 0, 1]], [["_SpecColor"], [0, 0, 0, 0]]] } } },
  { "class": "Shader", "id": "elsewhere", "fields": { "m_Script":
    "Shader \"Test/Elsewhere\" { SubShader { Pass { Program \"vp\" { SubProgram \"d3d9 \" { \"vs_2_0\" } } } } }" } },
  { "class": "Material", "name": "Broken", "fields": { "m_Shader": "elsewhere" } }
)";

class DataBuilderMaterialTest : public DataBuilderFolderTest
{
protected:
    DataBuilderMaterialTest() : DataBuilderFolderTest("databuilder_material_") {}

    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }

    void SetUp() override
    {
        DataBuilderFolderTest::SetUp();
        ASSERT_TRUE(m_Surface.Create());
        m_GL = MakeCountingGLES20EntryPoints();
        GLContextCapsSource source(m_GL);
        {
            ConsoleOutput quiet;
            DetectGLES20Caps(GetGraphicsCaps(), source, m_GL);
        }
        m_Device = std::make_unique<GfxDeviceGLES20>(m_GL, nullptr);
        SetGfxDevice(m_Device.get());
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetWorldMatrix(kIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f::identity());
        // A white texel, known to the device as kTextureID.
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        const uint8_t texel[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        GetNativeTextureNameMap().Set(int32_t(kTextureID), int32_t(m_Texture));
        m_Device->SetTextureParams(kTextureID, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        // The shared default shader is made for the device current when the first shader comes:
        // made again for this one.
        CleanupShaders();
    }
    void TearDown() override
    {
        // The shaders and materials go first, while the device they were parsed for exists; the
        // default shader made for it goes with it.
        DataBuilderFolderTest::TearDown();
        CleanupShaders();
        if (m_Device != nullptr && m_Texture != 0)
            m_Device->DeleteTexture(kTextureID);
        GetGlobalProperties().Clear();
        SetGfxDevice(nullptr);
        m_Device.reset();
        m_Surface.Destroy();
        GetGraphicsCaps().Reset();
    }

    // Every material of the built folder by name, loaded with its shader for this device.
    std::map<std::string, Material*> LoadMaterials(const DataBuildResult& result)
    {
        InitPersistentManager(2);
        for (const std::string& name : result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
        std::map<std::string, Material*> materials;
        for (const std::string& name : result.files)
        {
            SerializedFile* file = GetPersistentManager().GetStreamByName(name);
            if (file == nullptr)
                continue;
            for (const ObjectTableEntry& entry : file->GetObjectTable())
                if (entry.classId == kClassMaterial)
                    if (auto* material = dynamic_cast<Material*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId(name, entry.pathId))))
                        materials[material->GetName()] = material;
        }
        return materials;
    }

    // A full-screen quad facing +z through the material's first pass of the path's subshader.
    uint32_t Draw(Material& material, int path, const float clear[4])
    {
        Shader* shader = material.GetShader();
        if (shader == nullptr || shader->GetShader() == nullptr)
            return 0;
        const int subShader = std::max(shader->GetShader()->GetPathSubShader(path), 0);
        material.GetProperties()->SetTexture(FastPropertyName("_MainTex"), kTextureID, kTexDim2D);
        m_Device->Clear(kGfxClearAll, clear, 1.0f, 0);
        EXPECT_NE(nullptr, material.SetPass(0, subShader)) << material.GetName();
        GfxDevice& device = *m_Device;
        device.ImmediateColor(1, 1, 1, 1);
        device.ImmediateNormal(0, 0, 1);
        device.ImmediateBegin(kImmediateQuads);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& corner : corners)
        {
            device.ImmediateTexCoord(0, (corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f, 0);
            device.ImmediateVertex(corner[0], corner[1], 0);
        }
        device.ImmediateEnd();
        return m_Surface.Pixel(8, 8);
    }

    // One directional light shining along -z, as light set-up gives it to programs (built-in
    // values) and to the fixed-function pipeline (SetLight).
    void SetLight(const float color[4])
    {
        BuiltinShaderParamValues& values = m_Device->GetBuiltinParamValues();
        int index = 0;
        const float towardsLight[4] = {0, 0, 1, 0}, none[4] = {0, 0, 0, 0};
        for (const auto& [name, value] : {std::pair<const char*, const float*>{"_WorldSpaceLightPos0", towardsLight},
                                          {"_LightColor0", color},
                                          {"glstate_lightmodel_ambient", none}})
        {
            ASSERT_TRUE(FindBuiltinVectorProperty(name, index)) << name;
            for (int i = 0; i < 4; ++i)
                values.vectors[index][i] = value[i];
        }
        GfxVertexLight light = {{0, 0, -1, 0}, {0, 0, 0, 0}, {color[0], color[1], color[2], color[3]}, 10.0f, 0.0f, 0.0f, 1};
        m_Device->SetLight(0, light);
        m_Device->DisableLights(1);
        m_Device->SetAmbient(none);
    }

    static constexpr TextureID kTextureID = 4201;
    GLES20TestSurface m_Surface;
    GLES20EntryPoints m_GL = {};
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    GLuint m_Texture = 0;
};
} // namespace

TEST_F(DataBuilderMaterialTest, BuiltMaterialsDrawTheirSavedColoursThroughTheStandardShaders)
{
    DataBuildResult result;
    ASSERT_TRUE(BuildDataFolder(std::string(R"({ "levels": [ { "assets": [ )") + kMaterials + " ] } ] }", m_Folder, result))
        << testing::PrintToString(result.errors);

    ConsoleOutput console;
    std::map<std::string, Material*> materials = LoadMaterials(result);
    const std::string printed = console.Text();
    // The five described and the default font's.
    ASSERT_EQ(6u, materials.size()) << printed;
    EXPECT_EQ(1u, materials.count("Arial.ttf"));
    EXPECT_NE(std::string::npos, printed.find("Unsupported: Test/Elsewhere\n")) << printed;
    // Only that one: the standard shaders all run here.
    EXPECT_EQ(std::string::npos, printed.find("Unsupported", printed.find("Unsupported") + 1)) << printed;
    for (const char* name : {"Green", "Half Red", "Orange", "Orange Lit"})
        EXPECT_TRUE(materials[name]->GetShader()->IsSupported()) << name;

    const float black[4] = {0, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    // The texture (white) times the saved colour.
    EXPECT_TRUE(Near(PackRGBA(0, 255, 0, 255), Draw(*materials["Green"], ShaderScript::kPathForward, black)));
    // Blended by the colour's alpha over the clear colour.
    const uint32_t blended = Draw(*materials["Half Red"], ShaderScript::kPathForward, blue);
    EXPECT_TRUE(Near(PackRGBA(128, 0, 128, 191), blended)) << std::hex << blended;
    EXPECT_EQ(3000, materials["Half Red"]->GetRenderQueue());
    // Lit head-on by one directional light of half intensity: by the program, and by the
    // fixed-function pipeline (texture times the lit colour, both doubled).
    const float half[4] = {0.5f, 0.5f, 0.5f, 1};
    SetLight(half);
    const uint32_t diffuse = Draw(*materials["Orange"], ShaderScript::kPathForward, black);
    EXPECT_TRUE(Near(PackRGBA(255, 128, 0, 255), diffuse)) << std::hex << diffuse;
    const uint32_t vertexLit = Draw(*materials["Orange Lit"], ShaderScript::kPathVertexLit, black);
    EXPECT_TRUE(Near(PackRGBA(255, 128, 0, 255), vertexLit)) << std::hex << vertexLit;
    // The shader that cannot run here draws the default shader's magenta.
    EXPECT_FALSE(materials["Broken"]->GetShader()->IsSupported());
    const uint32_t magenta = Draw(*materials["Broken"], ShaderScript::kPathForward, black);
    EXPECT_TRUE(Near(PackRGBA(255, 0, 255, 255), magenta)) << std::hex << magenta;
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
