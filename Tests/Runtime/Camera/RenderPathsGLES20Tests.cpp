// The vertex-lit and light pre-pass paths, the depth textures and cube-face renders of cameras on
// the real OpenGL ES 2.0 device (headless).
#include "RenderPathsGLES20TestSupport.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "CameraTestSupport.h"

using namespace RenderPathsTest;

namespace
{
const char* kAlwaysShader = "Shader \"Test/Paths Always\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                            "SubShader { Pass { Cull Off Color [_Color] } } }";
const char* kLightmappedShader = "Shader \"Test/Paths Lightmapped\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                                 "SubShader { Pass { Tags { \"LightMode\" = \"VertexLM\" } Cull Off Color [_Color] } } }";
// A vertex-lit pass in the colour, then green added.
const char* kTwoPassShader = "Shader \"Test/Paths Two Pass\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                             "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } Cull Off Color [_Color] }\n"
                             "Pass { Tags { \"LightMode\" = \"Always\" } Cull Off Blend One One Color (0,1,0,1) } } }";
const char* kForwardOnlyShader = "Shader \"Test/Paths Forward\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                                 "SubShader { Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off Color [_Color] } } }";

// Base pass: the normal as colour; final pass: the colour times the light buffer at the pixel.
const char* kPrePassShader = R"(Shader "Test/Paths PrePass" {
Properties { _Color ("C", Color) = (1,1,1,1) }
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass { Tags { "LightMode" = "PrePassBase" } Cull Off
  Program "vp" { SubProgram "gles " { Keywords { } "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
void main() { gl_FragColor = vec4(0.5, 0.5, 0.0, 0.0); }
#endif
" } } }
 Pass { Tags { "LightMode" = "PrePassFinal" } Cull Off
  Program "vp" { SubProgram "gles " { Keywords { } "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D _LightBuffer;
uniform lowp vec4 _Color;
void main() { gl_FragColor = _Color * texture2D(_LightBuffer, gl_FragCoord.xy / 16.0); }
#endif
" } } }
} })";

// The distance at which a perspective camera of the default 60 degrees shows one unit per pixel
// of the 16-pixel surface (8 / tan 30).
const float kPixelDepth = 13.856406f;

// A transparent quad that shows a global texture at its pixel.
std::string ProbeShader(const char* name, const char* texture)
{
    return std::string("Shader \"Test/Probe ") + name + "\" { SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { Cull Off ZTest Always ZWrite Off\n"
           "Program \"vp\" { SubProgram \"gles \" { Keywords { } \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
           "uniform mat4 glstate_matrix_mvp;\nvoid main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
           "#ifdef FRAGMENT\nuniform highp sampler2D " + texture + ";\nvoid main() { gl_FragColor = texture2D(" + texture +
           ", gl_FragCoord.xy / 16.0); }\n#endif\n\" } } } } }";
}

} // namespace

TEST_F(RenderPathsGLES20Test, VertexLitCamerasDrawTheVertexLitPassesOfEachObject)
{
    m_Scene.MakeCamera(Camera::kRenderPathVertex, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    // Left: a single pass. Second: only a lightmapped pass, and no lightmap: nothing. Third: two
    // passes (blue, then green added). Right: a forward-only shader, which this path does not draw.
    m_Scene.Quad(Rect(-6, 0, 2, 8, 10), m_Scene.Make(kAlwaysShader, ColorRGBAf(1, 0, 0, 1)));
    m_Scene.Quad(Rect(-2, 0, 2, 8, 10), m_Scene.Make(kLightmappedShader, ColorRGBAf(1, 1, 1, 1)));
    m_Scene.Quad(Rect(2, 0, 2, 8, 10), m_Scene.Make(kTwoPassShader, ColorRGBAf(0, 0, 1, 1)));
    m_Scene.Quad(Rect(6, 0, 2, 8, 10), m_Scene.Make(kForwardOnlyShader, ColorRGBAf(1, 1, 1, 1)));
    // A transparent half-white over the top half, drawn by the vertex-lit loop's second call.
    m_Scene.Quad(Rect(0, 4, 8, 4, 5), m_Scene.Make(
        "Shader \"Test/Paths Half\" { Properties { _Color (\"C\", Color) = (1,1,1,1) } SubShader { Tags { \"Queue\"=\"Transparent\" }"
        " Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha Color [_Color] } } }",
        ColorRGBAf(1, 1, 1, 0.5f)));

    RenderFrame();
    EXPECT_TRUE(Near(kRed, m_Surface.Pixel(1, 3))) << std::hex << m_Surface.Pixel(1, 3);
    EXPECT_TRUE(Near(kBlack, m_Surface.Pixel(5, 3))) << std::hex << m_Surface.Pixel(5, 3);
    EXPECT_TRUE(Near(0x00FFFFFF, m_Surface.Pixel(9, 3))) << std::hex << m_Surface.Pixel(9, 3);
    EXPECT_TRUE(Near(kBlack, m_Surface.Pixel(13, 3))) << std::hex << m_Surface.Pixel(13, 3);
    // Half white over red and over the black background.
    EXPECT_TRUE(Near(0xFF8080FF, m_Surface.Pixel(1, 12) | 0xFF, 4)) << std::hex << m_Surface.Pixel(1, 12);
    EXPECT_TRUE(Near(0x808080FF, m_Surface.Pixel(5, 12) | 0xFF, 4)) << std::hex << m_Surface.Pixel(5, 12);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderPathsGLES20Test, APropertyBlockChangesTheColourOfItsRendererOnlyOnEveryPath)
{
    const struct
    {
        const char* what;
        int path;
        const char* shader;
    } cases[] = {
        {"forward", Camera::kRenderPathForward, kForwardOnlyShader},
        {"vertex-lit", Camera::kRenderPathVertex, kAlwaysShader},
        {"pre-pass", Camera::kRenderPathPrePass, kPrePassShader},
    };
    const FastPropertyName color("_Color");
    const float green[4] = {0, 1, 0, 1};
    MaterialPropertyBlock block;
    block.AddVector(color, green);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EngineShader("Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting");
        RenderTexture& target = m_Scene.MakeTexture(GLES20TestSurface::kSize);
        m_Scene.MakeCamera(c.path, Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1), false).SetTargetTexture(&target);
        // Three quads of one red material; the middle one's block makes it green.
        Material& red = m_Scene.Make(c.shader, ColorRGBAf(1, 0, 0, 1));
        m_Scene.Quad(Rect(-5, 0, 2, 6, kPixelDepth), red);
        m_Scene.Quad(Rect(0, 0, 2, 6, kPixelDepth), red).SetCustomProperties(&block);
        m_Scene.Quad(Rect(5, 0, 2, 6, kPixelDepth), red);
        RenderFrame();
        EXPECT_TRUE(Near(kRed, TexturePixel(target, 3, 8))) << std::hex << TexturePixel(target, 3, 8);
        EXPECT_TRUE(Near(kGreen, TexturePixel(target, 8, 8))) << std::hex << TexturePixel(target, 8, 8);
        EXPECT_TRUE(Near(kRed, TexturePixel(target, 13, 8))) << std::hex << TexturePixel(target, 13, 8);
        float value[4] = {};
        red.GetProperties()->GetVector(color, value);
        EXPECT_EQ(1.0f, value[0]) << "the material keeps its own colour";
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        m_Scene.Clear();
    }
}

TEST_F(RenderPathsGLES20Test, PrePassCamerasRenderIntoTheirTargetWithANeutralLightBufferAndStencilBits)
{
    EngineShader("Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting");
    RenderTexture& target = m_Scene.MakeTexture(GLES20TestSurface::kSize);
    // Pre-pass cameras are perspective (orthographic ones take the forward path).
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathPrePass, Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1), false);
    camera.SetTargetTexture(&target);
    ASSERT_TRUE(GetGraphicsCaps().supportsDeferredLighting);
    ASSERT_EQ(Camera::kRenderPathPrePass, camera.GetRenderingPath());
    // Left: a pre-pass object, its final pass showing the light buffer. Right: forward only, left
    // over for the forward loop. The layer-4 object beyond the shadow distance.
    // At kPixelDepth one unit is one pixel; the far quad is scaled to cover the same pixels.
    m_Scene.Quad(Rect(-4, 4, 4, 4, kPixelDepth), m_Scene.Make(kPrePassShader, ColorRGBAf(1, 0, 0, 1)));
    m_Scene.Quad(Rect(4, 0, 4, 8, kPixelDepth), m_Scene.Make(kAlwaysShader, ColorRGBAf(0, 1, 0, 1)));
    GetQualitySettings().SetShadowDistance(50.0f);
    const float far = 80.0f / kPixelDepth;
    m_Scene.Quad(Rect(-4 * far, -4 * far, 4 * far, 4 * far, 80), m_Scene.Make(kPrePassShader, ColorRGBAf(1, 1, 0, 1)));

    RenderFrame();
    const PrePassLoopCounts& counts = GetPrePassLoopCounts(*camera.GetRenderLoop().prePassLoop);
    EXPECT_EQ(2, counts.basePassSetups);
    // The final pass is applied once for the run of one material... and again for the other.
    EXPECT_EQ(2, counts.finalPassSetups);
    // The neutral light buffer is white: the final pass shows the colour itself.
    EXPECT_TRUE(Near(kRed, TexturePixel(target, 3, 12))) << std::hex << TexturePixel(target, 3, 12);
    EXPECT_TRUE(Near(0xFFFF00FF, TexturePixel(target, 3, 3))) << std::hex << TexturePixel(target, 3, 3);
    EXPECT_TRUE(Near(kGreen, TexturePixel(target, 12, 8))) << std::hex << TexturePixel(target, 12, 8);

    // The stencil keeps the classification: 0xC0 (dynamic object) where the near object is, 0xE0
    // (beyond the shadow distance) where the far one is, 0 elsewhere.
    ASSERT_TRUE(RenderTexture::SetActive(&target));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, GLES20TestSurface::kSize, GLES20TestSurface::kSize);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const float white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1}, grey[4] = {0.5f, 0.5f, 0.5f, 1};
    glStencilFunc(GL_EQUAL, 0xC0, 0xFF);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, white);
    glStencilFunc(GL_EQUAL, 0xE0, 0xFF);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, grey);
    glStencilFunc(GL_EQUAL, 0x00, 0xFF);
    m_Surface.DrawQuad(-1, -1, 1, 1, 0, black);
    glDisable(GL_STENCIL_TEST);
    EXPECT_TRUE(Near(kWhite, m_Surface.Pixel(3, 12))) << std::hex << m_Surface.Pixel(3, 12);
    EXPECT_TRUE(Near(0x808080FF, m_Surface.Pixel(3, 3), 4)) << std::hex << m_Surface.Pixel(3, 3);
    EXPECT_TRUE(Near(kBlack, m_Surface.Pixel(12, 8))) << std::hex << m_Surface.Pixel(12, 8);
    RenderTexture::SetActive(nullptr);
    m_Device->InvalidateState();
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderPathsGLES20Test, DepthAndDepthNormalsTexturesHoldTheSceneForTheShadersThatReadThem)
{
    EngineShader("Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture");
    EngineShader("Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture");
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    Material& opaque = m_Scene.Make(
        "Shader \"Test/Paths Opaque\" { Properties { _Color (\"C\", Color) = (1,1,1,1) } SubShader { Tags { \"RenderType\"=\"Opaque\" }"
        " Pass { Cull Off Color [_Color] } } }",
        ColorRGBAf(1, 0, 0, 1));
    // Left half at distance 10, facing the camera.
    m_Scene.Add<FacingQuadRenderer>(Rect(-4, 0, 4, 8, 10), opaque.GetInstanceID());
    m_Scene.Quad(Rect(0, 0, 8, 8, 2), m_Scene.objects.MakeMaterial(ProbeShader("Depth", "_CameraDepthTexture")));

    camera.SetDepthTextureMode(Camera::kDepthTexDepthBit);
    RenderFrame();
    // Depth of distance 10 between the planes 1 and 100 (orthographic: linear), and the far plane.
    const uint32_t near = m_Surface.Pixel(3, 8), far = m_Surface.Pixel(12, 8);
    EXPECT_NEAR(255.0 * 9.0 / 99.0, double(near >> 24), 3.0) << std::hex << near;
    EXPECT_EQ(255u, far >> 24) << std::hex << far;

    m_Scene.Clear();
    EngineShader("Camera-DepthNormalTexture.shader", "Hidden/Camera-DepthNormalTexture");
    Camera& second = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    Material& facing = m_Scene.Make(
        "Shader \"Test/Paths Opaque\" { Properties { _Color (\"C\", Color) = (1,1,1,1) } SubShader { Tags { \"RenderType\"=\"Opaque\" }"
        " Pass { Cull Off Color [_Color] } } }",
        ColorRGBAf(1, 0, 0, 1));
    m_Scene.Add<PlaneRenderer>(2, 10.0f, 8.0f, facing.GetInstanceID());
    // The probe's quad sits in front and reads the texture where the plane is.
    m_Scene.Quad(Rect(0, 0, 8, 8, 2), m_Scene.objects.MakeMaterial(ProbeShader("Normals", "_CameraDepthNormalsTexture")));
    second.SetDepthTextureMode(Camera::kDepthTexDepthNormalsBit);
    second.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    RenderFrame();
    // Facing the camera: the normal encodes as (0.5, 0.5); the depth 10 / 100 as (0.098, 0.5).
    const uint32_t pixel = m_Surface.Pixel(8, 8);
    EXPECT_NEAR(128.0, double(pixel >> 24), 3.0) << std::hex << pixel;
    EXPECT_NEAR(128.0, double((pixel >> 16) & 255), 3.0) << std::hex << pixel;
    EXPECT_NEAR(25.0, double((pixel >> 8) & 255), 3.0) << std::hex << pixel;
    EXPECT_NEAR(128.0, double(pixel & 255), 3.0) << std::hex << pixel;
    EXPECT_EQ(nullptr, second.GetDepthNormalsTexture());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderPathsGLES20Test, CubemapRendersFillSixFacesFromTheCameraPosition)
{
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), false);
    camera.SetCullingMask(1u);
    const ColorRGBAf colors[6] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    const uint32_t packed[6] = {kRed, kGreen, kBlue, 0xFFFF00FF, 0x00FFFFFF, 0xFF00FFFF};
    for (int face = 0; face < 6; ++face)
    {
        Material& material = m_Scene.Make(kAlwaysShader, colors[face]);
        m_Scene.Add<PlaneRenderer>(face / 2, face % 2 == 0 ? 5.0f : -5.0f, 20.0f, material.GetInstanceID());
    }
    camera.SetFov(30.0f);

    RenderTexture& cube = m_Scene.MakeTexture(GLES20TestSurface::kSize, kRTFormatARGB32, kTexDimCUBE);
    ASSERT_TRUE(camera.RenderToCubemap(&cube, 63));
    for (int face = 0; face < 6; ++face)
        EXPECT_TRUE(Near(packed[face], TexturePixel(cube, 8, 8, face))) << face << " " << std::hex << TexturePixel(cube, 8, 8, face);
    // The camera's own settings are back.
    EXPECT_EQ(30.0f, camera.GetFov());
    EXPECT_TRUE(camera.IsImplicitWorldToCamera());
    EXPECT_TRUE(camera.IsImplicitAspect());
    EXPECT_EQ(nullptr, camera.GetTargetTexture());

    // Into a cubemap texture by reading back, face 3 only.
    auto* cubemap = static_cast<Cubemap*>(CreateObjectOfClass(kClassCubemap, 0, kMemBaseObject, kCreateObjectDefault));
    m_Scene.Keep(*cubemap);
    ASSERT_TRUE(cubemap->InitTexture(GLES20TestSurface::kSize, GLES20TestSurface::kSize, kTexFormatARGB32, 0, 6));
    ASSERT_TRUE(camera.RenderToCubemap(cubemap, 1 << 3));
    const uint8_t* image = cubemap->GetRawImageData(3);
    const uint8_t* texel = image + (8 * GLES20TestSurface::kSize + 8) * 4;
    // ARGB32 in memory: alpha, red, green, blue.
    EXPECT_EQ(255, texel[1]);
    EXPECT_EQ(255, texel[2]);
    EXPECT_EQ(0, texel[3]);

    // Refusals.
    LogCapture log;
    RenderTexture& flat = m_Scene.MakeTexture(GLES20TestSurface::kSize);
    EXPECT_FALSE(camera.RenderToCubemap(&flat, 63));
    EXPECT_EQ(1, log.Count("Render texture must be a cubemap"));
    EXPECT_FALSE(camera.RenderToCubemap(static_cast<Cubemap*>(nullptr), 63));
    EXPECT_EQ(1, log.Count("Cubemap is null"));
    auto* small = static_cast<Cubemap*>(CreateObjectOfClass(kClassCubemap, 0, kMemBaseObject, kCreateObjectDefault));
    m_Scene.Keep(*small);
    ASSERT_TRUE(small->InitTexture(4, 4, kTexFormatARGB4444, 0, 6));
    EXPECT_FALSE(camera.RenderToCubemap(small, 63));
    EXPECT_EQ(1, log.Count("Unsupported cubemap format - needs to be ARGB32 or RGB24"));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderPathsGLES20Test, VertexLitRunsBreakOnMaterialsAndMultiPassObjects)
{
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathVertex, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    Material& red = m_Scene.Make(kAlwaysShader, ColorRGBAf(1, 0, 0, 1));
    Material& green = m_Scene.Make(kAlwaysShader, ColorRGBAf(0, 1, 0, 1));
    Material& twoPass = m_Scene.Make(kTwoPassShader, ColorRGBAf(0, 0, 1, 1));
    Material& lightmapped = m_Scene.Make(kLightmappedShader, ColorRGBAf(1, 1, 1, 1));
    struct Case
    {
        const char* scene;
        std::vector<Material*> materials;
        int passRecords, runs, passSetups;
    } cases[] = {
        {"three of one material", {&red, &red, &red}, 3, 1, 1},
        {"two materials", {&red, &green, &red}, 3, 2, 2},
        // Each pass of a multi-pass object starts a run of its own.
        {"a two-pass object", {&red, &twoPass}, 3, 3, 3},
        {"no usable pass", {&lightmapped, &red}, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        std::vector<std::unique_ptr<QuadRenderer>> renderers;
        std::vector<VisibleNode> nodes;
        nodes.reserve(c.materials.size());
        for (size_t i = 0; i < c.materials.size(); ++i)
        {
            renderers.push_back(std::make_unique<QuadRenderer>("quad", Rect(float(i) * 4 - 6, 0, 2, 8, 10),
                                                                std::vector<int>{c.materials[i]->GetInstanceID()}));
            nodes.push_back(NodeOf(*renderers.back()));
        }
        RenderLoop& loop = camera.GetRenderLoop();
        loop.PrepareFrame(false, false);
        loop.queueStart = 0;
        loop.queueEnd = RenderLoop::kOpaqueQueueEnd;
        std::vector<RenderObjectData> objects;
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            Material& material = *c.materials[i];
            objects.push_back(RenderObjectData{&material, int16_t(material.GetRenderQueue()), 0, -1, 0, 255, 0,
                                               -float(i), 10.0f, &nodes[i], material.GetShader()});
        }
        DrawLog().clear();
        RenderVertexLitLoop(*loop.vertexLitLoop, loop, objects, true, false, false);
        const VertexLitLoopCounts& counts = GetVertexLitLoopCounts(*loop.vertexLitLoop);
        EXPECT_EQ(c.passRecords, counts.passRecords) << c.scene;
        EXPECT_EQ(c.runs, counts.runs) << c.scene;
        EXPECT_EQ(c.passSetups, counts.passSetups) << c.scene;
        EXPECT_EQ(size_t(c.passRecords), DrawLog().size()) << c.scene;
        loop.ReleaseTempBuffers();
    }
}

namespace
{
// The final pass shows the light buffer's colour times the material's.
const std::string kPrePassLitShader = PrePassShaderText("Test/Paths PrePass Lit", "Properties { _Color (\"C\", Color) = (1,1,1,1) }\n",
    "uniform sampler2D _LightBuffer;\nuniform lowp vec4 _Color;\n"
    "void main() { gl_FragColor = vec4(_Color.rgb * texture2D(_LightBuffer, gl_FragCoord.xy / 16.0).rgb, 1.0); }");
} // namespace

TEST_F(RenderPathsGLES20Test, PrePassLightsReachThePixelsTheirStencilTestsLetThrough)
{
    EngineShader("Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting");
    RenderTexture& target = m_Scene.MakeTexture(GLES20TestSurface::kSize);
    // Pre-pass cameras are perspective (orthographic ones take the forward path).
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathPrePass, Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1), false);
    camera.SetTargetTexture(&target);
    // A grey directional light shining away from the camera onto surfaces facing it; it leaves out
    // layer 5, which gets a stencil bit.
    Light& light = MakeLight(kLightDirectional, Vector3f(0, 0, 0), Quaternionf::identity());
    light.SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    light.SetCullingMask(~(1u << 5));
    m_Scene.Quad(Rect(-4, 4, 4, 4, kPixelDepth), m_Scene.Make(kPrePassLitShader.c_str(), ColorRGBAf(1, 0, 0, 1)), 0);
    m_Scene.Quad(Rect(-4, -4, 4, 4, kPixelDepth), m_Scene.Make(kPrePassLitShader.c_str(), ColorRGBAf(1, 0, 0, 1)), 5);
    m_Scene.Quad(Rect(4, 0, 4, 8, kPixelDepth), m_Scene.Make(kAlwaysShader, ColorRGBAf(0, 1, 0, 1)));

    RenderFrame();
    // Lit: the light (0.5 x 2 = 1, head-on) is kept as exp2(-1) in the buffer.
    EXPECT_TRUE(Near(0x800000FF, TexturePixel(target, 3, 12), 4)) << std::hex << TexturePixel(target, 3, 12);
    // The left-out layer keeps the buffer's white.
    EXPECT_TRUE(Near(kRed, TexturePixel(target, 3, 3))) << std::hex << TexturePixel(target, 3, 3);
    EXPECT_TRUE(Near(kGreen, TexturePixel(target, 12, 8))) << std::hex << TexturePixel(target, 12, 8);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderPathsGLES20Test, TheVertexLitShaderIsLitByTheDeviceLights)
{
    MakeVertexLitScene(m_Scene);
    RenderFrame();
    // The directional light alone at the far corner; the point light adds at the near one.
    const uint32_t far = m_Surface.Pixel(14, 14), near = m_Surface.Pixel(1, 1);
    EXPECT_TRUE(Near(0x808080FF, far, 4)) << std::hex << far;
    EXPECT_GT(int(near >> 24), int(far >> 24) + 40) << std::hex << near;
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

namespace
{
// A directional light with hard shadows of that strength, turned 45 degrees about y from the view
// direction, at half brightness (lights count twice).
Light& MakeShadowSun(Scene& scene, float strength)
{
    Light& light = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0), AxisAngleToQuaternion(Vector3f(0, 1, 0), float(M_PI) * 0.25f));
    light.SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    light.SetShadows(1);
    light.SetShadowStrength(strength);
    return light;
}
} // namespace

TEST_F(RenderPathsGLES20Test, ADirectionalLightsHardShadowDarkensTheReceiverByItsStrength)
{
    Material& white = m_Scene.MakeStandard("Diffuse", ColorRGBAf(1, 1, 1, 1));
    m_Mapper->AddShader(*white.GetShader(), "Diffuse");
    // The map's size never follows the host.
    GetGraphicsCaps().videoMemoryMB = 16.0f;
    EXPECT_FALSE(GetGraphicsCaps().hasShadowCollectorPass) << "this device reads the map in the base pass";
    QualitySetting& level = m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())];
    level.shadows = 1;
    m_Quality->SetShadowDistance(50.0f);

    MakeShadowSun(m_Scene, 0.5f);
    m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    // A plane across the view at depth 10 and a caster at depth 5 over x -5.5 .. -2.5, whose
    // shadow falls about 5 units to the right (pixels 6 to 9 with the map's texels).
    // The plane only receives: at this map's size (32 texels over the view) it would shadow itself.
    m_Scene.Add<PlaneRenderer>(2, 10.0f, 8.0f, white.GetInstanceID()).SetCastShadows(false);
    m_Scene.Add<FacingQuadRenderer>(Rect(-4, 0, 1.5f, 1.5f, 5), white.GetInstanceID());

    for (int projection : {0, 1})
    {
        SCOPED_TRACE(projection == 0 ? "close fit" : "stable fit");
        level.shadowProjection = projection;
        RenderFrame();
        // Lit at 45 degrees: 0.5 x 2 x 0.707; in the shadow that light times 1 - 0.5.
        const uint32_t lit = m_Surface.Pixel(13, 8);
        const uint32_t shadowed = m_Surface.Pixel(8, 8);
        EXPECT_TRUE(Near(0xB4B4B4FF, lit, 4)) << std::hex << lit;
        EXPECT_TRUE(Near(0x5A5A5AFF, shadowed, 4)) << std::hex << shadowed;
        // Above the caster's shadow the plane is lit again.
        EXPECT_TRUE(Near(0xB4B4B4FF, m_Surface.Pixel(8, 13), 4)) << std::hex << m_Surface.Pixel(8, 13);
    }
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(RenderPathsGLES20Test, ThePrePassCollectsTheMainLightsShadowIntoItsLightBuffer)
{
    EngineShader("Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting");
    EngineShader("Internal-PrePassCollectShadows.shader", "Hidden/Internal-PrePassCollectShadows");
    // Where the camera's depth buffer cannot be sampled, the collection reads the depth texture.
    EngineShader("Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture");
    std::string receiverShader = kPrePassLitShader;
    receiverShader.replace(receiverShader.find("SubShader {"), 11, "SubShader { Tags { \"RenderType\"=\"Opaque\" }");
    GetGraphicsCaps().videoMemoryMB = 16.0f;
    QualitySetting& level = m_Quality->GetLevels()[size_t(m_Quality->GetCurrentIndex())];
    level.shadows = 1;
    level.shadowProjection = 0;
    level.shadowResolution = 3;
    m_Quality->SetShadowDistance(50.0f);

    MakeShadowSun(m_Scene, 0.5f);
    RenderTexture& target = m_Scene.MakeTexture(GLES20TestSurface::kSize);
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathPrePass, Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1), false);
    camera.SetTargetTexture(&target);
    // The receiver fills the view at one unit per pixel; the caster, 5 units nearer on the left
    // (3 units square about x -4), only casts (it has no pre-pass passes) and throws its shadow 5
    // units to the right, over pixels 8 to 10 of rows 7 to 9.
    m_Scene.Add<FacingQuadRenderer>(Rect(0, 0, 8, 8, kPixelDepth), m_Scene.Make(receiverShader.c_str(), ColorRGBAf(1, 0, 0, 1)).GetInstanceID());
    Material& casting = m_Scene.MakeStandard("Diffuse", ColorRGBAf(1, 1, 1, 1));
    const float nearer = kPixelDepth - 5.0f;
    const float scale = nearer / kPixelDepth;
    m_Scene.Add<FacingQuadRenderer>(Rect(-4.0f * scale, 0, 1.5f * scale, 1.5f * scale, nearer),
                                    casting.GetInstanceID());

    RenderFrame();
    // Lit at 45 degrees the buffer keeps exp2(-0.707); in the shadow exp2(-0.354).
    const int lit = int(std::lround(255.0 * std::exp2(-std::sqrt(0.5))));
    const int shadowed = int(std::lround(255.0 * std::exp2(-0.5 * std::sqrt(0.5))));
    const uint32_t litPixel = TexturePixel(target, 13, 8), shadowPixel = TexturePixel(target, 9, 8);
    EXPECT_TRUE(Near(PackRGBA(uint8_t(lit), 0, 0, 255), litPixel, 4)) << std::hex << litPixel;
    EXPECT_TRUE(Near(PackRGBA(uint8_t(shadowed), 0, 0, 255), shadowPixel, 4)) << std::hex << shadowPixel;
    EXPECT_TRUE(Near(litPixel, TexturePixel(target, 9, 13), 4)) << std::hex << TexturePixel(target, 9, 13);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
