// A material whose shader's program does not compile on the real OpenGL ES 2.0 device (headless):
// the compiler's message is printed, the shader counts as unsupported and its objects draw in the
// default shader (opaque magenta) instead of not at all.
#include "RenderPathsGLES20TestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Shaders/Shader.h"

using namespace RenderPathsTest;

namespace
{
// Parses, but its fragment program assigns a vec3 to the colour: no driver compiles it.
const char* kBrokenShader = R"(Shader "Test/Broken Program" {
Properties { _Color ("C", Color) = (1,1,1,1) }
SubShader { Pass { Cull Off
 Program "vp" { SubProgram "gles " { Keywords { } "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color.rgb; }
#endif
" } } } } })";

class ShaderFallbackGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        StartCameraDevice(*m_Device, m_Surface);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            m_Scene.Clear();
            ForgetCurrentCamera();
            CleanupShaders();
            GetGlobalProperties().Clear();
        }
        GLES20DeviceTest::TearDown();
    }

    Scene m_Scene;
};
} // namespace

TEST_F(ShaderFallbackGLES20Test, AProgramThatDoesNotCompileDrawsInTheDefaultShaderWithTheCompilersMessage)
{
    m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    ConsoleOutput console;
    auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemBaseObject, kCreateObjectDefault));
    shader->Reset();
    EXPECT_FALSE(shader->SetScript(kBrokenShader)) << "a shader that cannot run answers false";
    shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Scene.Keep(*shader);
    Material& material = m_Scene.objects.MakeMaterial(*shader);
    material.SetColor(FastPropertyName("_Color"), ColorRGBAf(0, 1, 0, 1));
    m_Scene.Quad(Rect(0, 0, 20, 20, 10), material);
    RenderFrame();
    const std::string printed = console.Text();
    EXPECT_NE(std::string::npos, printed.find("-------- GLSL error: ")) << printed;
    EXPECT_NE(std::string::npos, printed.find("Unsupported: Test/Broken Program")) << printed;
    ASSERT_NE(nullptr, material.GetShader());
    EXPECT_FALSE(material.GetShader()->IsSupported());
    // Not green (the colour it was given), not the black background: the default's magenta.
    EXPECT_TRUE(Near(0xFF00FFFF, m_Surface.Pixel(8, 8))) << std::hex << m_Surface.Pixel(8, 8);
}
