// The vertex-lit path on the real OpenGL ES 1.1 device (headless): a forward camera falls back to
// it on a device without fragment programs, it draws the same scene as on OpenGL ES 2.0, and the
// device lights light the standard VertexLit shader.
#include "RenderPathsTestSupport.h"

#include "Runtime/GfxDevice/opengles/GLESTestSupport.h"

using namespace RenderPathsTest;

namespace
{
const char* kAlwaysShader = "Shader \"Test/Paths11 Always\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                            "SubShader { Pass { Cull Off Color [_Color] } } }";
const char* kLightmappedShader = "Shader \"Test/Paths11 Lightmapped\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                                 "SubShader { Pass { Tags { \"LightMode\" = \"VertexLM\" } Cull Off Color [_Color] } } }";
const char* kTwoPassShader = "Shader \"Test/Paths11 Two Pass\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                             "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } Cull Off Color [_Color] }\n"
                             "Pass { Tags { \"LightMode\" = \"Always\" } Cull Off Blend One One Color (0,1,0,1) } } }";

uint32_t Pack(const uint8_t rgba[4])
{
    return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) | rgba[3];
}

class RenderPathsGLESTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        CleanupShaders();
        DestroyRendererScene();
        CreateRendererScene();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, float(GLESTestSurface::kSize), float(GLESTestSurface::kSize)));
        DrawLog().clear();
    }
    void TearDown() override
    {
        m_Scene.Clear();
        CleanupShaders();
        GetGlobalProperties().Clear();
        GLESDeviceTest::TearDown();
    }
    uint32_t Pixel(int x, int y)
    {
        uint8_t rgba[4];
        m_Surface.Pixel(x, y, rgba);
        return Pack(rgba);
    }

    Scene m_Scene;
};
} // namespace

TEST_F(RenderPathsGLESTest, ForwardCamerasFallBackToVertexLitAndDrawItsPasses)
{
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    EXPECT_EQ(Camera::kRenderPathVertex, camera.GetRenderingPath());
    m_Scene.Quad(Rect(-6, 0, 2, 8, 10), m_Scene.Make(kAlwaysShader, ColorRGBAf(1, 0, 0, 1)));
    m_Scene.Quad(Rect(-2, 0, 2, 8, 10), m_Scene.Make(kLightmappedShader, ColorRGBAf(1, 1, 1, 1)));
    m_Scene.Quad(Rect(2, 0, 2, 8, 10), m_Scene.Make(kTwoPassShader, ColorRGBAf(0, 0, 1, 1)));

    RenderFrame();
    // Mesa runs fixed function through generated programs: within 4 steps.
    EXPECT_TRUE(RenderPathsTest::Near(kRed, Pixel(1, 8), 4)) << std::hex << Pixel(1, 8);
    EXPECT_TRUE(RenderPathsTest::Near(kBlack, Pixel(5, 8), 4)) << std::hex << Pixel(5, 8);
    EXPECT_TRUE(RenderPathsTest::Near(0x00FFFFFF, Pixel(9, 8), 4)) << std::hex << Pixel(9, 8);
    EXPECT_TRUE(RenderPathsTest::Near(kBlack, Pixel(13, 8), 4)) << std::hex << Pixel(13, 8);
    EXPECT_EQ(3u, DrawLog().size());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderPathsGLESTest, TheVertexLitShaderIsLitByTheDeviceLights)
{
    MakeVertexLitScene(m_Scene);
    RenderFrame();
    // As on OpenGL ES 2.0: the directional light alone at the far corner, the point light added at
    // the near one.
    const uint32_t far = Pixel(14, 14), near = Pixel(1, 1);
    EXPECT_TRUE(RenderPathsTest::Near(0x808080FF, far, 4)) << std::hex << far;
    EXPECT_GT(int(near >> 24), int(far >> 24) + 40) << std::hex << near;
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
