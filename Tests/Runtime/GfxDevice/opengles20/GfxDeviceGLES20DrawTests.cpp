// Draw preparation on the OpenGL ES 2.0 device, checked by the pixels drawn: the emulated
// fixed-function lights, texture stages, texture-coordinate generation and fog become a generated
// program (compiled once per state), "!!GLES" programs get the variant of the fog mode and alpha
// test, and a property block changes one draw only.
#include "Common/ConsoleOutput.h"
#include "External/ShaderScript/ShaderState.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/Shaders/PassTextureStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kBlack[4] = {0, 0, 0, 1};

// Combiner words: sources 0 previous, 1 texture, 2 constant, 3 primary colour.
constexpr uint32_t Combine(int operation, int sourceA, int sourceB)
{
    return (1u << 24) | (uint32_t(sourceA) << 16) | (uint32_t(operation) << 8) | uint32_t(sourceB);
}
constexpr uint32_t kTextureTimesPrevious = Combine(1, 1, 0);
constexpr uint32_t kTextureTimesConstant = Combine(1, 1, 2);

// Within two steps per channel: the rasteriser rounds and the fog factor is interpolated.
::testing::AssertionResult Near(uint32_t expected, uint32_t actual)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((expected >> shift) & 255) - int((actual >> shift) & 255)) > 2)
            return ::testing::AssertionFailure() << std::hex << "expected 0x" << expected << ", drew 0x" << actual;
    return ::testing::AssertionSuccess();
}

uint8_t Byte(float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

class GfxDeviceGLES20Draw : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        SetGfxDevice(m_Device.get());
        m_Device->SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
        m_Device->SetViewMatrix(kIdentity);
        m_Device->SetProjectionMatrix(Matrix4x4f::identity());
        m_Device->DisableFog();
        m_Device->Clear(kGfxClearColor, kBlack, 1.0f, 0);
    }
    void TearDown() override
    {
        if (m_Texture != 0)
            m_Device->DeleteTexture(kTextureID);
        GetGlobalProperties().Clear();
        GLES20DeviceTest::TearDown();
    }

    // A full-screen quad at depth z facing +z, texture coordinates 0..1 from left to right.
    void DrawQuad(float z, const float color[4])
    {
        GfxDevice& device = *m_Device;
        device.ImmediateColor(color[0], color[1], color[2], color[3]);
        device.ImmediateNormal(0, 0, 1);
        device.ImmediateBegin(kImmediateQuads);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners)
        {
            device.ImmediateTexCoord(0, (corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f, 0);
            device.ImmediateVertex(corner[0], corner[1], z);
        }
        device.ImmediateEnd();
    }

    // A 2x1 texture, red on the left and blue on the right, known to the device as kTextureID.
    void MakeTexture()
    {
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        const uint8_t texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        GetNativeTextureNameMap().Set(int32_t(kTextureID), int32_t(m_Texture));
        m_Device->SetTextureParams(kTextureID, kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
    }

    static constexpr TextureID kTextureID = 4001;
    GLuint m_Texture = 0;
};
} // namespace

TEST_F(GfxDeviceGLES20Draw, FixedFunctionLightingCompilesOncePerState)
{
    GfxDevice& device = *m_Device;
    // The device feeds its own values whether or not it is the installed one.
    SetGfxDevice(nullptr);
    const float none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, dark[4] = {0, 0, 0, 0};
    device.SetFFLighting(true, false, kColorMatDisabled);
    device.SetMaterial(none, white, none, none, 0.0f);
    device.SetAmbient(dark);

    struct Case
    {
        float towardsLight[3]; // view space; the surface faces +z
        float lightColor[4];
        uint32_t expected;
    };
    const float halfAngle = std::sqrt(3.0f) / 2.0f;
    const Case cases[] = {
        {{0, 0, 1}, {1, 0.5f, 0, 1}, PackRGBA(255, 128, 0, 255)},
        {{halfAngle, 0, 0.5f}, {1, 1, 1, 1}, PackRGBA(128, 128, 128, 255)}, // 60 degrees: half
        {{0, 0, -1}, {1, 1, 1, 1}, PackRGBA(0, 0, 0, 255)},                  // from behind: dark
    };
    const int compiles = CountedGL<&glCompileShader>::count;
    for (const Case& c : cases)
    {
        // A directional light shines along the negated position.
        GfxVertexLight light = {{-c.towardsLight[0], -c.towardsLight[1], -c.towardsLight[2], 0}, {0, 0, 0, 0},
                                {c.lightColor[0], c.lightColor[1], c.lightColor[2], c.lightColor[3]}, 10.0f, 0.0f, 0.0f, 1};
        device.SetLight(0, light);
        device.DisableLights(1);
        DrawQuad(0, white);
        EXPECT_TRUE(Near(c.expected, m_Surface.Pixel(8, 8)));
    }
    // Every draw had the same state: one program, one vertex and one fragment shader.
    EXPECT_EQ(1u, m_Device->GetFixedFunctionProgramCount());
    EXPECT_EQ(compiles + 2, CountedGL<&glCompileShader>::count);

    // Unlit, the vertex colour comes through; a new state, so one more program.
    device.SetFFLighting(false, false, kColorMatDisabled);
    const float green[4] = {0, 1, 0, 1};
    DrawQuad(0, green);
    EXPECT_TRUE(Near(PackRGBA(0, 255, 0, 255), m_Surface.Pixel(8, 8)));
    EXPECT_EQ(2u, m_Device->GetFixedFunctionProgramCount());

    // The caches die with the reload (and with the device).
    device.ReloadResources();
    EXPECT_EQ(0u, m_Device->GetFixedFunctionProgramCount());
    // Drawing afterwards builds what it needs again.
    device.SetViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
    device.SetFFLighting(false, false, kColorMatDisabled);
    const float blue[4] = {0, 0, 1, 1};
    DrawQuad(0, blue);
    EXPECT_TRUE(Near(PackRGBA(0, 0, 255, 255), m_Surface.Pixel(8, 8)));
    EXPECT_EQ(1u, m_Device->GetFixedFunctionProgramCount());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GfxDeviceGLES20Draw, TextureStagesCombineGenerateAndTransform)
{
    MakeTexture();
    GfxDevice& device = *m_Device;
    const FastPropertyName mainTex("_MainTex"), tint("_Tint");
    PropertySheet sheet;
    const float tintColor[4] = {0.5f, 1, 1, 1};
    sheet.SetVector(tint, tintColor);

    struct Case
    {
        const char* what;
        uint32_t combiner;
        int texGen;
        float scaleX, offsetX;   // the texture matrix along u
        float divide;           // the matrix's w row (projective coordinates with object texgen)
        uint32_t left, right;
    };
    const uint32_t blue = PackRGBA(0, 0, 255, 255);
    const Case cases[] = {
        {"texture times vertex colour", kTextureTimesPrevious, TexEnv::kTexGenNone, 1, 0, 1, PackRGBA(255, 0, 0, 255),
         PackRGBA(0, 0, 128, 255)},
        {"texture times the constant from the sheet", kTextureTimesConstant, TexEnv::kTexGenNone, 1, 0, 1,
         PackRGBA(128, 0, 0, 255), blue},
        {"mirrored by the texture matrix", kTextureTimesConstant, TexEnv::kTexGenNone, -1, 1, 1, PackRGBA(0, 0, 255, 255),
         PackRGBA(128, 0, 0, 255)},
        {"object coordinates divided by w", kTextureTimesConstant, kTexGenObject, 1, 0, 4, PackRGBA(128, 0, 0, 255),
         PackRGBA(128, 0, 0, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TexEnv& env = sheet.SetTexture(mainTex, kTextureID, kTexDim2D);
        float matrix[16];
        std::memcpy(matrix, kIdentity, sizeof(matrix));
        matrix[0] = c.scaleX;
        matrix[12] = c.offsetX;
        matrix[15] = c.divide;
        // A literal matrix is never the identity; the plain placement is.
        if (std::memcmp(matrix, kIdentity, sizeof(matrix)) == 0)
            env.ResetTransform();
        else
            env.SetMatrix(matrix);
        env.SetTexGen(c.texGen);
        PassTextureStage stage;
        stage.textureName = mainTex;
        stage.colorCombiner = stage.alphaCombiner = c.combiner;
        stage.constantColor.name = tint;
        stage.hasConstantColor = true;
        TextureStage record;
        ResolveTextureStages(&stage, 1, &sheet, &record);
        TextureCombiners* combiners = device.CreateTextureCombiners(1, &record, false, false);
        ASSERT_NE(nullptr, combiners);
        device.SetTextureCombiners(combiners, &sheet);
        const float vertexColor[4] = {1, 1, 0.5f, 1};
        DrawQuad(0, vertexColor);
        EXPECT_TRUE(Near(c.left, m_Surface.Pixel(2, 8)));
        EXPECT_TRUE(Near(c.right, m_Surface.Pixel(13, 8)));
        device.DeleteTextureCombiners(combiners);
        EXPECT_EQ(nullptr, combiners);
    }
    // Each case is another state: four programs; the stage count of the limit is refused.
    EXPECT_EQ(4u, m_Device->GetFixedFunctionProgramCount());
    TextureStage stages[16];
    EXPECT_EQ(nullptr, device.CreateTextureCombiners(GetGraphicsCaps().maxVertexAttribs - 3, stages, false, false));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GfxDeviceGLES20Draw, FixedFunctionFogBlendsTowardsTheFogColour)
{
    GfxDevice& device = *m_Device;
    const float red[4] = {1, 0, 0, 1};
    struct Case
    {
        int mode;
        float start, end, density;
        float z;
    };
    const Case cases[] = {
        {kFogLinear, -1, 1, 0, 0.5f}, // factor (end - z) / (end - start) = 0.25
        {kFogLinear, 0.5f, 0.5f, 0, 0.5f}, // no range: factor 0, all fog colour
        {kFogExp2, 0, 0, 2.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        GfxFogParams fog = {c.mode, {0, 0, 1, 1}, c.start, c.end, c.density};
        device.EnableFog(fog);
        device.Clear(kGfxClearColor, kBlack, 1.0f, 0);
        DrawQuad(c.z, red);
        float factor = 0;
        if (c.mode == kFogLinear)
            factor = std::fabs(c.end - c.start) > 0.0001f ? (c.end - c.z) / (c.end - c.start) : 0.0f;
        else
        {
            const float f = c.density * 1.2011224f * c.z;
            factor = std::exp2(-f * f);
        }
        factor = std::clamp(factor, 0.0f, 1.0f);
        EXPECT_TRUE(Near(PackRGBA(Byte(factor), 0, Byte(1 - factor), 255), m_Surface.Pixel(8, 8))) << c.mode;
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

namespace
{
constexpr const char* kRedProgram = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                                    "void main() { gl_Position = _glesVertex; }\n#endif\n"
                                    "#ifdef FRAGMENT\nuniform vec4 _Color;\n"
                                    "void main() { gl_FragColor = _Color; }\n#endif\n";
// Its own local of the patcher's name makes every fog variant fail to compile.
constexpr const char* kUnpatchableProgram = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                                            "void main() { gl_Position = _glesVertex; }\n#endif\n"
                                            "#ifdef FRAGMENT\nuniform vec4 _Color;\n"
                                            "void main() { lowp vec4 _patchFragColor = _Color; gl_FragColor = _patchFragColor; }\n#endif\n";
} // namespace

TEST_F(GfxDeviceGLES20Draw, GlslProgramsGetTheVariantOfTheFogMode)
{
    GfxDevice& device = *m_Device;
    std::vector<std::string> errors;
    ShaderScript::SubProgram sub(kRedProgram, errors);
    ShaderScript::SubProgram unpatchable(kUnpatchableProgram, errors);
    ASSERT_NE(nullptr, sub.GetGpuProgram());
    ASSERT_TRUE(sub.GetGpuProgram()->IsSupported());
    auto& program = static_cast<GlslGpuProgramGLES20&>(*sub.GetGpuProgram());
    PropertySheet sheet;
    const float red[4] = {1, 0, 0, 1};
    sheet.SetVector(FastPropertyName("_Color"), red);
    ShaderScript::SubProgram* programs[kShaderTypeCount] = {&sub};
    SetShaders(device, programs, &sheet);
    EXPECT_TRUE(device.IsShaderActive(kShaderVertex));

    struct Case
    {
        int mode;
        uint32_t expected;
    };
    const Case cases[] = {
        {kFogDisabled, PackRGBA(255, 0, 0, 255)},
        {kFogLinear, PackRGBA(64, 0, 191, 255)}, // z 0.5 between -1 and 1: factor 0.25
        {kFogExp, PackRGBA(Byte(std::exp2(-2.0f * 1.442695f * 0.5f)), 0, Byte(1 - std::exp2(-2.0f * 1.442695f * 0.5f)), 255)},
        {kFogDisabled, PackRGBA(255, 0, 0, 255)},
        {kFogLinear, PackRGBA(64, 0, 191, 255)},
    };
    const int links = CountedGL<&glLinkProgram>::count;
    for (const Case& c : cases)
    {
        GfxFogParams fog = {c.mode, {0, 0, 1, 1}, -1, 1, 2.0f};
        device.EnableFog(fog);
        DrawQuad(0.5f, red);
        EXPECT_TRUE(Near(c.expected, m_Surface.Pixel(8, 8))) << c.mode;
    }
    // Two variants were built, each once; their uniforms are gathered too.
    EXPECT_EQ(links + 2, CountedGL<&glLinkProgram>::count);
    EXPECT_NE(0u, program.GetGLProgram(kFogLinear));
    EXPECT_NE(0u, program.GetGLProgram(kFogExp));
    EXPECT_EQ(0u, program.GetGLProgram(kFogExp2));
    EXPECT_NE(nullptr, sub.GetParams(kFogLinear).FindParam("_Color"));

    // A text the patcher cannot take draws unfogged, and the variant is not tried again.
    ShaderScript::SubProgram* other[kShaderTypeCount] = {&unpatchable};
    SetShaders(device, other, &sheet);
    {
        ConsoleOutput log;
        DrawQuad(0.5f, red);
        EXPECT_NE(std::string::npos, log.Text().find("GLES20: failed to compile fragment shader"));
    }
    EXPECT_TRUE(Near(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(8, 8)));
    EXPECT_TRUE(static_cast<GlslGpuProgramGLES20&>(*unpatchable.GetGpuProgram()).HasVariantFailed(kFogLinear));

    // Fixed function again after a texture-stage set-up.
    device.SetTextureCombiners(nullptr, nullptr);
    EXPECT_FALSE(device.IsShaderActive(kShaderVertex));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GfxDeviceGLES20Draw, AnUnsupportedProgramDrawsNothingWithOneErrorLine)
{
    GfxDevice& device = *m_Device;
    std::vector<std::string> errors;
    ShaderScript::SubProgram red(kRedProgram, errors);
    ConsoleOutput compiling;
    ShaderScript::SubProgram broken("!!GLES#ifdef VERTEX\nvoid main() { gl_Position = undeclared; }\n#endif\n"
                                    "#ifdef FRAGMENT\nvoid main() {}\n#endif\n",
                                    errors);
    compiling.Text();
    ASSERT_NE(nullptr, broken.GetGpuProgram());
    ASSERT_FALSE(broken.GetGpuProgram()->IsSupported());
    PropertySheet sheet;
    const float redColor[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    sheet.SetVector(FastPropertyName("_Color"), redColor);
    ShaderScript::SubProgram* redPrograms[kShaderTypeCount] = {&red};
    SetShaders(device, redPrograms, &sheet);
    DrawQuad(0, redColor);
    ASSERT_EQ(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(8, 8));

    // The red program stays current in GL, but the draws of the broken one leave the pixels alone.
    device.Clear(kGfxClearColor, kBlack, 1.0f, 0);
    ShaderScript::SubProgram* brokenPrograms[kShaderTypeCount] = {&broken};
    SetShaders(device, brokenPrograms, &sheet);
    ConsoleOutput console;
    DrawQuad(0, green);
    DrawQuad(0, green);
    EXPECT_EQ(PackRGBA(0, 0, 0, 255), m_Surface.Pixel(8, 8));
    EXPECT_EQ(1, console.Count("GLES20: draws with an unsupported GLSL program draw nothing")) << console.Text();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    // A usable program draws again.
    SetShaders(device, redPrograms, &sheet);
    DrawQuad(0, redColor);
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(8, 8));
}

TEST_F(GfxDeviceGLES20Draw, PropertyBlockChangesOneDrawOnly)
{
    GfxDevice& device = *m_Device;
    std::vector<std::string> errors;
    ShaderScript::SubProgram sub(kRedProgram, errors);
    const FastPropertyName color("_Color");
    PropertySheet sheet;
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    sheet.SetVector(color, red);
    ShaderScript::SubProgram* programs[kShaderTypeCount] = {&sub};
    SetShaders(device, programs, &sheet);

    DrawQuad(0, red);
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(8, 8));
    MaterialPropertyBlock block;
    block.AddVector(color, green);
    device.SetMaterialProperties(block);
    DrawQuad(0, red);
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), m_Surface.Pixel(8, 8));
    // The sheet's value again, although it did not change since the first draw.
    DrawQuad(0, red);
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(8, 8));
}

TEST_F(GfxDeviceGLES20Draw, PerObjectMatricesFollowTheNormalization)
{
    GfxDevice& device = *m_Device;
    // The world scales by 2; with Scale normalization the inverse scale 0.5 undoes it first.
    const float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    device.SetInverseScale(0.5f);
    struct Case
    {
        const char* uniform;
        NormalizationMode mode;
        uint8_t expected; // the matrix's first element x 0.5, as a byte
    };
    const Case cases[] = {
        {"glstate_matrix_invtrans_modelview0", kNormalizationDisabled, 64},
        {"glstate_matrix_invtrans_modelview0", kNormalizationScale, 128},
        {"_World2Object", kNormalizationScale, 128},
        {"_Object2World", kNormalizationScale, 255},
        {"glstate_matrix_mvp", kNormalizationScale, 255},
    };
    std::vector<std::string> errors;
    for (const Case& c : cases)
    {
        const std::string text = std::string("!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 ") + c.uniform +
                                 ";\nvarying vec4 v;\nvoid main() { gl_Position = _glesVertex; v = vec4(" + c.uniform +
                                 "[0][0] * 0.5, 0.0, 0.0, 1.0); }\n#endif\n#ifdef FRAGMENT\nvarying vec4 v;\n"
                                 "void main() { gl_FragColor = v; }\n#endif\n";
        ShaderScript::SubProgram sub(text, errors);
        ShaderScript::SubProgram* programs[kShaderTypeCount] = {&sub};
        SetShaders(device, programs, nullptr);
        device.SetWorldMatrix(world);
        device.SetNormalizationBackface(c.mode, false);
        const float white[4] = {1, 1, 1, 1};
        DrawQuad(0, white);
        EXPECT_TRUE(Near(PackRGBA(c.expected, 0, 0, 255), m_Surface.Pixel(8, 8))) << c.uniform << " " << c.mode;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(GfxDeviceGLES20Draw, TextureUnitsAndParametersAreSetOnceAndDeletedTexturesForgotten)
{
    MakeTexture();
    GfxDevice& device = *m_Device;
    // Trilinear without mip maps samples bilinearly.
    device.SetTextureParams(kTextureID, kTexDim2D, kTexFilterTrilinear, kTexWrapRepeat, 1, false);
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(GL_LINEAR, minFilter);
    EXPECT_EQ(GL_LINEAR, magFilter);
    // The same settings again make no call; another filter only the two filter calls.
    const int parameters = CountedGL<&glTexParameteri>::count;
    device.SetTextureParams(kTextureID, kTexDim2D, kTexFilterTrilinear, kTexWrapRepeat, 1, false);
    EXPECT_EQ(parameters, CountedGL<&glTexParameteri>::count);
    device.SetTextureParams(kTextureID, kTexDim2D, kTexFilterNearest, kTexWrapRepeat, 1, false);
    EXPECT_EQ(parameters + 2, CountedGL<&glTexParameteri>::count);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(GL_NEAREST, minFilter);

    const int binds = CountedGL<&glBindTexture>::count, actives = CountedGL<&glActiveTexture>::count;
    device.SetTexture(kShaderFragment, 2, 2, kTextureID, kTexDim2D, 0.0f);
    device.SetTexture(kShaderFragment, 2, 2, kTextureID, kTexDim2D, 0.0f); // already there
    device.SetTexture(kShaderFragment, 3, 3, 9999, kTexDim2D, 0.0f);      // unknown: nothing
    EXPECT_EQ(binds + 1, CountedGL<&glBindTexture>::count);
    EXPECT_EQ(actives + 1, CountedGL<&glActiveTexture>::count);
    EXPECT_EQ(3, m_Device->GetUsedTextureUnits());

    // Texture generation marks the units that read positions or normals.
    device.SetTextureTransform(2, kTexDim2D, kTexGenEyeLinear, true, nullptr);
    EXPECT_TRUE(device.TexGenNeedsPosition(2));
    EXPECT_TRUE(device.AnyTexGenNeedsPosition());
    EXPECT_FALSE(device.AnyTexGenNeedsNormal());
    device.SetTextureTransform(2, kTexDim2D, kTexGenSphereMap, true, nullptr);
    EXPECT_FALSE(device.AnyTexGenNeedsPosition());
    EXPECT_TRUE(device.TexGenNeedsNormal(2));

    // Deleting the texture resets every unit that held it; a new bind is made again.
    device.DeleteTexture(kTextureID);
    m_Texture = 0;
    EXPECT_EQ(-1, m_Device->GetTextureUnit(2).texture);
    EXPECT_FALSE(device.AnyTexGenNeedsNormal());
    EXPECT_EQ(0, m_Device->GetNativeTextureName(kTextureID));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GfxDeviceGLES20Draw, GlslProgramsSampleTheSheetsTextures)
{
    MakeTexture();
    GfxDevice& device = *m_Device;
    const std::string text = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
                             "varying vec2 uv;\nvoid main() { gl_Position = _glesVertex; uv = _glesMultiTexCoord0.xy; }\n"
                             "#endif\n#ifdef FRAGMENT\nvarying vec2 uv;\nuniform sampler2D _Other;\nuniform sampler2D _MainTex;\n"
                             "void main() { gl_FragColor = texture2D(_MainTex, uv) + texture2D(_Other, uv) * 0.0; }\n#endif\n";
    std::vector<std::string> errors;
    ShaderScript::SubProgram sub(text, errors);
    ASSERT_TRUE(sub.GetGpuProgram() != nullptr && sub.GetGpuProgram()->IsSupported());
    // The texture comes from the global sheet; its unit is the sampler's place in the program.
    GetGlobalProperties().SetTexture(FastPropertyName("_MainTex"), kTextureID, kTexDim2D);
    PropertySheet sheet;
    ShaderScript::SubProgram* programs[kShaderTypeCount] = {&sub};
    SetShaders(device, programs, &sheet);
    const float white[4] = {1, 1, 1, 1};
    DrawQuad(0, white);
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), m_Surface.Pixel(2, 8));
    EXPECT_EQ(PackRGBA(0, 0, 255, 255), m_Surface.Pixel(13, 8));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// A draw into a render texture that samples the same texture reads black, not its own writes (a
// race GL leaves undefined); a unit holding the texture from before the switch is emptied, and the
// texture is read again once the target is another.
TEST_F(GfxDeviceGLES20Draw, ARenderTextureIsNotReadByDrawsIntoItself)
{
    GfxDevice& device = *m_Device;
    constexpr int kSize = GLES20TestSurface::kSize;
    m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
    const TextureID targetID = device.CreateTextureID();
    RenderSurfaceHandle color = device.CreateRenderColorSurface(targetID, kSize, kSize, 1, 1, kTexDim2D, kRTFormatARGB32, 0);
    RenderSurfaceHandle depth = device.CreateRenderDepthSurface(0, kSize, kSize, 1, kTexDim2D, kDepthFormat24, 0);
    ASSERT_NE(nullptr, color);
    RenderSurfaceHandle screen = nullptr;
    const std::string text = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
                             "varying vec2 uv;\nvoid main() { gl_Position = _glesVertex; uv = _glesMultiTexCoord0.xy; }\n"
                             "#endif\n#ifdef FRAGMENT\nvarying vec2 uv;\nuniform sampler2D _MainTex;\n"
                             "void main() { gl_FragColor = texture2D(_MainTex, uv); }\n#endif\n";
    std::vector<std::string> errors;
    ShaderScript::SubProgram sub(text, errors);
    ASSERT_TRUE(sub.GetGpuProgram() != nullptr && sub.GetGpuProgram()->IsSupported());
    GetGlobalProperties().SetTexture(FastPropertyName("_MainTex"), targetID, kTexDim2D);
    PropertySheet sheet;
    ShaderScript::SubProgram* programs[kShaderTypeCount] = {&sub};
    const float white[4] = {1, 1, 1, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
    auto drawSampled = [&] {
        SetShaders(device, programs, &sheet);
        DrawQuad(0, white);
    };

    device.SetRenderTargets(1, &color, depth, 0, -1);
    device.SetViewport(0, 0, kSize, kSize);
    device.Clear(kGfxClearColor, green, 1.0f, 0);
    device.SetRenderTargets(1, &screen, nullptr, 0, -1);
    drawSampled();
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), m_Surface.Pixel(8, 8)) << "the screen shows the render texture";
    EXPECT_EQ(int(m_Device->GetNativeTextureName(targetID)), m_Device->GetTextureUnit(0).texture);

    device.SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_EQ(0, m_Device->GetTextureUnit(0).texture) << "the unit that held the new target is emptied";
    GLint active = 0, bound = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(GL_TEXTURE0, active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(0, bound);
    device.Clear(kGfxClearColor, blue, 1.0f, 0);
    drawSampled();
    EXPECT_EQ(PackRGBA(0, 0, 0, 255), m_Surface.Pixel(8, 8)) << "a draw into the texture reads black";
    EXPECT_EQ(0, m_Device->GetTextureUnit(0).texture);

    device.Clear(kGfxClearColor, blue, 1.0f, 0);
    device.SetRenderTargets(1, &screen, nullptr, 0, -1);
    drawSampled();
    EXPECT_EQ(PackRGBA(0, 0, 255, 255), m_Surface.Pixel(8, 8)) << "off the target, the texture is read again";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
}

namespace
{
struct AlphaTestCase
{
    CompareFunction function;
    float alpha;
    bool drawn;
    float reference = 0.5f; // equality against 1, which every stage holds exactly
    int fogMode = kFogDisabled;
};
// Every function on both sides of the reference.
const AlphaTestCase kAlphaTestCases[] = {
    {kFuncNever, 0.75f, false},         {kFuncNever, 0.25f, false},
    {kFuncLess, 0.25f, true},           {kFuncLess, 0.75f, false},
    {kFuncEqual, 1.0f, true, 1.0f},     {kFuncEqual, 0.25f, false, 1.0f},
    {kFuncLEqual, 0.25f, true},         {kFuncLEqual, 0.75f, false},
    {kFuncGreater, 0.25f, false},       {kFuncGreater, 0.75f, true},
    {kFuncNotEqual, 1.0f, false, 1.0f}, {kFuncNotEqual, 0.25f, true, 1.0f},
    {kFuncGEqual, 0.25f, false},        {kFuncGEqual, 1.0f, true, 1.0f},
    {kFuncAlways, 0.25f, true}, // no test in the program
};

// Opaque writes of every channel under the case's alpha test and reference.
void SetAlphaTest(GfxDevice& device, const AlphaTestCase& c)
{
    GfxBlendState blend = {};
    blend.srcBlend = blend.srcBlendAlpha = kBlendOne;
    blend.renderTargetWriteMask = 15;
    blend.alphaTest = c.function;
    device.SetBlendState(device.CreateBlendState(blend), c.reference);
}
} // namespace

TEST_F(GfxDeviceGLES20Draw, FixedFunctionAlphaTestOfEveryFunctionDiscardsByTheReference)
{
    GfxDevice& device = *m_Device;
    for (const AlphaTestCase& c : kAlphaTestCases)
    {
        SetAlphaTest(device, c);
        device.Clear(kGfxClearColor, kBlack, 1.0f, 0);
        const float color[4] = {0, 1, 0, c.alpha};
        DrawQuad(0, color);
        EXPECT_TRUE(Near(c.drawn ? PackRGBA(0, 255, 0, Byte(c.alpha)) : PackRGBA(0, 0, 0, 255), m_Surface.Pixel(8, 8)))
            << c.function << " " << c.alpha;
    }
}

TEST_F(GfxDeviceGLES20Draw, GlslAlphaTestOfEveryFunctionDiscardsAsFixedFunctionDoes)
{
    GfxDevice& device = *m_Device;
    std::vector<std::string> errors;
    ShaderScript::SubProgram sub(kRedProgram, errors);
    ShaderScript::SubProgram unpatchable(kUnpatchableProgram, errors);
    ASSERT_TRUE(sub.GetGpuProgram() != nullptr && sub.GetGpuProgram()->IsSupported());
    ASSERT_TRUE(unpatchable.GetGpuProgram() != nullptr && unpatchable.GetGpuProgram()->IsSupported());
    std::vector<AlphaTestCase> cases(std::begin(kAlphaTestCases), std::end(kAlphaTestCases));
    const AlphaTestCase more[] = {
        {kFuncDisabled, 0.25f, true},
        // The reference is read at every draw, not baked into the variant.
        {kFuncGreater, 0.75f, false, 0.875f},
        // Fogged variants test too (fog leaves alpha alone).
        {kFuncNever, 1.0f, false, 0.5f, kFogLinear},
        {kFuncGreater, 0.25f, false, 0.5f, kFogExp},
        {kFuncGreater, 0.75f, true, 0.5f, kFogLinear},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));
    PropertySheet sheet;
    for (ShaderScript::SubProgram* program : {&sub, &unpatchable}) // the second has no fog variants
    {
        ShaderScript::SubProgram* programs[kShaderTypeCount] = {program};
        for (const AlphaTestCase& c : cases)
        {
            SetAlphaTest(device, c);
            if (c.fogMode == kFogDisabled)
                device.DisableFog();
            else
            {
                // Fog to red at the quad's depth, so a drawn pixel is told from the black clear.
                GfxFogParams fog = {c.fogMode, {1, 0, 0, 1}, -1, 1, 2.0f};
                device.EnableFog(fog);
            }
            const float color[4] = {0, 1, 0, c.alpha};
            sheet.SetVector(FastPropertyName("_Color"), color);
            SetShaders(device, programs, &sheet);
            device.Clear(kGfxClearColor, kBlack, 1.0f, 0);
            {
                ConsoleOutput log; // the unpatchable program's failed fog variants
                DrawQuad(0.5f, color);
            }
            const uint32_t pixel = m_Surface.Pixel(8, 8);
            EXPECT_EQ(c.drawn, pixel != PackRGBA(0, 0, 0, 255)) << c.function << " " << c.alpha << " fog " << c.fogMode;
            if (c.drawn && c.fogMode == kFogDisabled)
            {
                EXPECT_TRUE(Near(PackRGBA(0, 255, 0, Byte(c.alpha)), pixel)) << c.function << " " << c.alpha;
            }
        }
    }
    // One variant per function and fog mode used, built once.
    auto& program = static_cast<GlslGpuProgramGLES20&>(*sub.GetGpuProgram());
    EXPECT_NE(0u, program.GetGLProgram(GpuProgramGL::VariantIndex(kFogDisabled, kFuncNever)));
    EXPECT_NE(0u, program.GetGLProgram(GpuProgramGL::VariantIndex(kFogLinear, kFuncGreater)));
    EXPECT_EQ(0u, program.GetGLProgram(GpuProgramGL::VariantIndex(kFogExp2, kFuncGreater)));
    EXPECT_NE(nullptr, program.GetParams(GpuProgramGL::VariantIndex(kFogDisabled, kFuncLess)).FindParam("_Color"));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(GfxDeviceGLES20Draw, TextureMatricesFollowTheGenerationMode)
{
    MakeTexture();
    GfxDevice& device = *m_Device;
    // The program shows the texture matrix's first element and its x translation.
    const std::string text = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_texture0;\n"
                             "varying vec4 v;\nvoid main() { gl_Position = _glesVertex; v = vec4(glstate_matrix_texture0[0][0], "
                             "glstate_matrix_texture0[3][0], 0.0, 1.0); }\n#endif\n"
                             "#ifdef FRAGMENT\nvarying vec4 v;\nvoid main() { gl_FragColor = v; }\n#endif\n";
    std::vector<std::string> errors;
    ShaderScript::SubProgram sub(text, errors);
    ShaderScript::SubProgram* programs[kShaderTypeCount] = {&sub};
    SetShaders(device, programs, nullptr);
    // The view halves and moves x by 0.25; the world is the identity.
    const float view[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.25f, 0, 0, 1};
    float scaled[16];
    std::memcpy(scaled, kIdentity, sizeof(scaled));
    scaled[0] = 0.8f;
    struct Case
    {
        int texGen;
        bool identity;
        uint32_t expected;
    };
    const Case cases[] = {
        {kTexGenDisabled, false, PackRGBA(204, 0, 0, 255)}, // the texture matrix itself
        {kTexGenEyeLinear, true, PackRGBA(128, 64, 0, 255)},  // view x world
        {kTexGenSphereMap, true, PackRGBA(128, 128, 0, 255)}, // scaled to the unit sphere, moved by a half
        {kTexGenCubeReflect, true, PackRGBA(128, 0, 0, 255)}, // rotation part only
    };
    for (const Case& c : cases)
    {
        device.SetViewMatrix(view);
        device.SetTexture(kShaderFragment, 0, 0, kTextureID, kTexDim2D, 0.0f);
        device.SetTextureTransform(0, kTexDim2D, c.texGen, c.identity, scaled);
        const float white[4] = {1, 1, 1, 1};
        DrawQuad(0, white);
        EXPECT_TRUE(Near(c.expected, m_Surface.Pixel(8, 8))) << c.texGen;
    }
}

TEST_F(GfxDeviceGLES20Draw, SubProgramsReportTheirPropertiesOnce)
{
    const std::string text = "!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform mat4 glstate_matrix_mvp;\n"
                             "uniform mat4 _Extra;\n"
                             "void main() { gl_Position = glstate_matrix_mvp * _Extra * _glesVertex; }\n#endif\n"
                             "#ifdef FRAGMENT\nuniform vec4 _Color;\nuniform vec4 _glesFFColor;\nuniform sampler2D _MainTex;\n"
                             "void main() { gl_FragColor = _Color + _glesFFColor + texture2D(_MainTex, vec2(0.5)); }\n#endif\n";
    UsedPropertyCollector collector;
    std::vector<std::string> errors;
    ShaderScript::SubProgram first(text, errors, &collector);
    ShaderScript::SubProgram second(text, errors, &collector);
    ASSERT_TRUE(first.GetGpuProgram() != nullptr && first.GetGpuProgram()->IsSupported());
    // _Extra, _Color and _MainTex; the per-object matrix and the device's vector are not the shader's.
    EXPECT_EQ(std::set<int>({FastPropertyName("_Extra").index, FastPropertyName("_Color").index,
                             FastPropertyName("_MainTex").index}),
              collector.ids);
    EXPECT_EQ(GpuProgramParameters::kMatrixValueSize + GpuProgramParameters::kVectorValueSize +
                  GpuProgramParameters::kTextureValueSize,
              collector.byteCount);
    // The program's own values include the device's vector.
    EXPECT_EQ(collector.byteCount + GpuProgramParameters::kVectorValueSize, first.GetParams(0).GetValueSize());
}
