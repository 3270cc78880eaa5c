// Objects lit by Light components through the render loops on the real OpenGL ES 2.0 device
// (headless): the standard Diffuse shader's forward base and add passes for directional, point and
// spot (cookie) lights, the light pre-pass lighting a surface like the forward path does, a
// lightmapped renderer and renderers lit by light probes on both paths.
#include "RenderPathsGLES20TestSupport.h"

#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "LightProbesTestSupport.h"


#include <cmath>

using namespace RenderPathsTest;

namespace
{
// The distance at which a perspective camera of the default 60 degrees shows one unit per pixel
// of the 16-pixel surface (8 / tan 30).
const float kPixelDepth = 13.856406f;

// The base pass writes the world normal, the final pass the colour times the light the buffer
// keeps as exp2(-light).
const char* kPrePassLambertShader = R"(Shader "Test/Lit PrePass" {
Properties { _Color ("C", Color) = (1,1,1,1) }
SubShader { Tags { "RenderType" = "Opaque" }
 Pass { Tags { "LightMode" = "PrePassBase" } Cull Off
  Program "vp" { SubProgram "gles " { Keywords { } "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
varying mediump vec3 normal;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; normal = mat3(_Object2World) * _glesNormal; }
#endif
#ifdef FRAGMENT
varying mediump vec3 normal;
void main() { gl_FragColor = vec4(normalize(normal) * 0.5 + 0.5, 0.0); }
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
void main() { gl_FragColor = vec4(_Color.rgb * -log2(texture2D(_LightBuffer, gl_FragCoord.xy / 16.0).rgb), 1.0); }
#endif
" } } }
} })";

// A pre-pass surface whose final pass shows the constant band of the harmonics it is given.
const std::string kPrePassHarmonicsShader = PrePassShaderText("Test/PrePass Harmonics", "",
    "uniform mediump vec4 vezer_SHAr;\nuniform mediump vec4 vezer_SHAg;\nuniform mediump vec4 vezer_SHAb;\n"
    "void main() { gl_FragColor = vec4(vezer_SHAr.w, vezer_SHAg.w, vezer_SHAb.w, 1.0); }");

// Without a lightmap: the main light's colour; with one: twice the lightmap at the renderer's
// offset (its tiling scales the corner at 0.5).
const char* kLightmappedShader = R"(Shader "Test/Lit Lightmapped" {
SubShader { Pass { Tags { "LightMode" = "ForwardBase" } Cull Off
 Program "vp" {
 SubProgram "gles " { Keywords { "LIGHTMAP_OFF" } "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
void main() { gl_FragColor = vec4(_LightColor0.rgb, 1.0); }
#endif
" }
 SubProgram "gles " { Keywords { "LIGHTMAP_ON" } "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform highp vec4 vezer_LightmapST;
varying highp vec2 uv;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = vec2(0.5) * vezer_LightmapST.xy + vezer_LightmapST.zw; }
#endif
#ifdef FRAGMENT
uniform sampler2D vezer_Lightmap;
varying highp vec2 uv;
void main() { gl_FragColor = vec4(texture2D(vezer_Lightmap, uv).rgb * 2.0, 1.0); }
#endif
" } } } } })";

class LitPathsGLES20Test : public RenderPathsGLES20Test
{
protected:
    void SetUp() override
    {
        RenderPathsGLES20Test::SetUp();
        if (HasFatalFailure())
            return;
        m_Quality->SetPixelLightCount(4);
    }
    // A perspective forward camera at the origin looking along +z, black background.
    Camera& MakeForwardCamera()
    {
        return m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), false);
    }
    // A white Diffuse wall across the view at the pixel depth, facing the camera.
    void AddDiffuseWall(int layer = 0)
    {
        Material& material = m_Scene.MakeStandard("Diffuse", ColorRGBAf(1, 1, 1, 1));
        m_Scene.Add<PlaneRenderer>(2, kPixelDepth, 8.0f, material.GetInstanceID(), layer);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            SetManagerInSlot(kLightmapSettingsSlot, m_SavedLightmaps);
            for (GameObject* gameObject : m_Objects)
                DestroyObjectChecked(gameObject);
            m_Scene.Clear();
        }
        RenderPathsGLES20Test::TearDown();
    }
    // Lightmap settings of the scene (kept by the scene).
    LightmapSettings& MakeLightmapSettings()
    {
        m_SavedLightmaps = GetManagerInSlot(kLightmapSettingsSlot);
        auto* settings = static_cast<LightmapSettings*>(CreateObjectOfClass(kClassLightmapSettings, 0, kMemBaseObject, kCreateObjectDefault));
        m_Scene.Keep(*settings);
        settings->SetLightmapsMode(kSingleLightmapsMode);
        SetManagerInSlot(kLightmapSettingsSlot, settings);
        return *settings;
    }
    // A mesh renderer of a square of half size 4 at (x, 0, pixel depth) facing the camera (both
    // windings), in the material.
    MeshRenderer& MakeMeshWall(float x, Material& material)
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Scene.Keep(*mesh);
        const Vector3f positions[4] = {{-4, -4, 0}, {-4, 4, 0}, {4, 4, 0}, {4, -4, 0}};
        const Vector3f normals[4] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
        const Vector2f uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        MeshSetVertices(*mesh, positions, 4);
        MeshSetNormals(*mesh, normals, 4);
        MeshSetUv(*mesh, 0, uvs, 4);
        const int32_t indices[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        MeshSetSubMeshCount(*mesh, 1);
        MeshSetIndicesChecked(*mesh, indices, 12, 0, kPrimitiveTriangles, kMeshIndices32Bit);
        GameObject& gameObject = CreateGameObjectWithComponents("Wall", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_Objects.push_back(&gameObject);
        GetComponent<Transform>(gameObject)->SetPosition(Vector3f(x, 0, kPixelDepth));
        GetComponent<MeshFilter>(gameObject)->SetMesh(mesh);
        MeshRenderer& renderer = *GetComponent<MeshRenderer>(gameObject);
        renderer.SetMaterialCount(1);
        renderer.SetMaterialPPtr(0, PPtr<Material>(material.GetInstanceID()));
        UpdatePendingRenderers();
        return renderer;
    }
    static int Red(uint32_t pixel) { return int(pixel >> 24); }
    static Quaternionf TurnY(float degrees) { return AxisAngleToQuaternion(Vector3f(0, 1, 0), degrees * float(M_PI) / 180.0f); }
    // The 8-bit level of a light value (lights count twice their colour).
    static int Level(float value) { return std::min(255, int(value * 255.0f + 0.5f)); }

    Object* m_SavedLightmaps = GetManagerInSlot(kLightmapSettingsSlot);
    std::vector<GameObject*> m_Objects;
};
} // namespace

TEST_F(LitPathsGLES20Test, DiffuseBaseAndAddPassesLightTheWallByEveryKindOfLight)
{
    MakeForwardCamera();
    AddDiffuseWall();

    // The main directional light, 60 degrees off the wall's normal: 0.5 x 2 x cos 60.
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), TurnY(60.0f));
    sun.SetIntensity(0.5f);
    RenderFrame();
    EXPECT_NEAR(Red(m_Surface.Pixel(1, 14)), Level(0.5f), 3) << "a directional light lights evenly";

    // A second, weaker directional light head-on goes through the add pass: 0.5 more.
    Light& fill = MakeLight(kLightDirectional, Vector3f(0, 0, 0), Quaternionf::identity());
    fill.SetIntensity(0.25f);
    RenderFrame();
    EXPECT_NEAR(Red(m_Surface.Pixel(8, 8)), 255, 3) << std::hex << m_Surface.Pixel(8, 8);
    sun.SetEnabled(false);
    fill.SetEnabled(false);

    // A point light 3 in front of the wall's middle, range 10: the falloff of the lookup texture,
    // darker further out, nothing beyond the range.
    Light& lamp = MakeLight(kLightPoint, Vector3f(0, 0, kPixelDepth - 3.0f), Quaternionf::identity());
    lamp.SetRange(10.0f);
    lamp.SetIntensity(0.25f);
    RenderFrame();
    const float centre = 0.25f * 2.0f * Light::AttenuateNormalized(0.09f);
    EXPECT_NEAR(Red(m_Surface.Pixel(8, 8)), Level(centre), 6) << std::hex << m_Surface.Pixel(8, 8);
    EXPECT_LT(Red(m_Surface.Pixel(13, 8)), Red(m_Surface.Pixel(8, 8)) - 20);
    EXPECT_GT(Red(m_Surface.Pixel(13, 8)), 0);
    EXPECT_NEAR(Red(m_Surface.Pixel(0, 0)), 0, 2) << "beyond the range";
    lamp.SetEnabled(false);

    // A spot light 5 in front of the wall, 90 degrees: its cone spans 10 units on the wall. The
    // cookie lets light through its left inner texels only (clamped, its border dark).
    auto* cookie = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    m_Scene.Keep(*cookie);
    ASSERT_TRUE(cookie->InitTexture(8, 8, kTexFormatAlpha8, 0));
    uint8_t* texels = cookie->GetRawImageData();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texels[y * 8 + x] = (x >= 1 && x <= 3 && y >= 1 && y <= 6) ? 255 : 0;
    cookie->SetWrapMode(kTexWrapClamp);
    cookie->SetFilterMode(kTexFilterNearest);
    Texture2DApply(*cookie, false, false);
    Light& spot = MakeLight(kLightSpot, Vector3f(0, 0, kPixelDepth - 5.0f), Quaternionf::identity());
    spot.SetRange(20.0f);
    spot.SetSpotAngle(90.0f);
    spot.SetCookie(cookie);
    RenderFrame();
    EXPECT_GT(Red(m_Surface.Pixel(6, 8)), 60) << "left of the middle: through the cookie " << std::hex << m_Surface.Pixel(6, 8);
    EXPECT_NEAR(Red(m_Surface.Pixel(10, 8)), 0, 2) << "right of the middle: the cookie is dark";
    EXPECT_NEAR(Red(m_Surface.Pixel(1, 8)), 0, 2) << "outside the cone";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(LitPathsGLES20Test, ThePrePassLightsAWallLikeTheForwardPath)
{
    EngineShader("Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting");
    EngineShader("Camera-DepthTexture.shader", "Hidden/Camera-DepthTexture");
    // Two cameras, each seeing its own wall: the forward camera the Diffuse one on layer 1, the
    // pre-pass camera the pre-pass one on layer 2, into textures of their own.
    Camera& forward = MakeForwardCamera();
    forward.SetCullingMask(1u << 1);
    RenderTexture& forwardTarget = m_Scene.MakeTexture(GLES20TestSurface::kSize);
    forward.SetTargetTexture(&forwardTarget);
    Camera& prePass = m_Scene.MakeCamera(Camera::kRenderPathPrePass, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), false);
    prePass.SetCullingMask(1u << 2);
    RenderTexture& prePassTarget = m_Scene.MakeTexture(GLES20TestSurface::kSize);
    prePass.SetTargetTexture(&prePassTarget);
    AddDiffuseWall(1);
    Material& material = m_Scene.Make(kPrePassLambertShader, ColorRGBAf(1, 1, 1, 1));
    m_Scene.Add<PlaneRenderer>(2, kPixelDepth, 8.0f, material.GetInstanceID(), 2);

    // Two directional lights: the main one 60 degrees off the walls' normal, a weaker one head-on
    // (the forward path's add pass, the pre-pass's second light).
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), TurnY(60.0f));
    sun.SetIntensity(0.3f);
    Light& fill = MakeLight(kLightDirectional, Vector3f(0, 0, 0), TurnY(-20.0f));
    fill.SetIntensity(0.2f);
    RenderFrame();

    // 0.3 x 2 x cos 60 + 0.2 x 2 x cos 20.
    const int expected = Level(0.3f + 0.4f * std::cos(20.0f * float(M_PI) / 180.0f));
    for (const auto& [x, y] : {std::pair<int, int>{8, 8}, {1, 14}})
    {
        const uint32_t lit = TexturePixel(forwardTarget, x, y), prePassLit = TexturePixel(prePassTarget, x, y);
        EXPECT_NEAR(Red(lit), expected, 4) << std::hex << lit;
        EXPECT_NEAR(Red(prePassLit), Red(lit), 6) << std::hex << lit << " " << prePassLit;
    }
    sun.SetEnabled(false);
    fill.SetEnabled(false);

    // A point light and then a spot light reach each wall's pixels by the camera's depth: both
    // paths fall off alike, the spot's cone ends alike.
    Light& lamp = MakeLight(kLightPoint, Vector3f(-2, 1, kPixelDepth - 3.0f), Quaternionf::identity());
    lamp.SetRange(10.0f);
    lamp.SetIntensity(0.5f);
    RenderFrame();
    for (const auto& [x, y] : {std::pair<int, int>{6, 9}, {8, 8}, {13, 3}, {1, 14}})
    {
        const uint32_t lit = TexturePixel(forwardTarget, x, y), prePassLit = TexturePixel(prePassTarget, x, y);
        EXPECT_NEAR(Red(prePassLit), Red(lit), 8) << "point light at " << x << "," << y << std::hex << " " << lit << " " << prePassLit;
    }
    EXPECT_GT(Red(TexturePixel(prePassTarget, 6, 9)), Red(TexturePixel(prePassTarget, 13, 3)) + 20);
    lamp.SetEnabled(false);

    Light& spot = MakeLight(kLightSpot, Vector3f(0, 0, kPixelDepth - 5.0f), Quaternionf::identity());
    spot.SetRange(20.0f);
    spot.SetSpotAngle(60.0f);
    spot.SetIntensity(0.5f);
    spot.SetCookie(&m_Scene.White());
    RenderFrame();
    for (const auto& [x, y] : {std::pair<int, int>{8, 8}, {10, 7}, {1, 8}, {15, 15}})
    {
        const uint32_t lit = TexturePixel(forwardTarget, x, y), prePassLit = TexturePixel(prePassTarget, x, y);
        EXPECT_NEAR(Red(prePassLit), Red(lit), 8) << "spot light at " << x << "," << y << std::hex << " " << lit << " " << prePassLit;
    }
    EXPECT_GT(Red(TexturePixel(prePassTarget, 8, 8)), 60);
    EXPECT_NEAR(Red(TexturePixel(prePassTarget, 1, 8)), 0, 2) << "outside the cone";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(LitPathsGLES20Test, AMovedLightLightsFromItsNewPlace)
{
    MakeForwardCamera();
    AddDiffuseWall();
    Light& lamp = MakeLight(kLightPoint, Vector3f(-5, 0, kPixelDepth - 2.0f), Quaternionf::identity());
    lamp.SetRange(6.0f);
    lamp.SetIntensity(0.5f);
    RenderFrame();
    EXPECT_GT(Red(m_Surface.Pixel(3, 8)), Red(m_Surface.Pixel(13, 8)) + 40) << "lit on the left";
    // Moved right, and then moved again through its parent.
    GetComponent<Transform>(lamp.GetGameObject())->SetPosition(Vector3f(5, 0, kPixelDepth - 2.0f));
    RenderFrame();
    EXPECT_GT(Red(m_Surface.Pixel(13, 8)), Red(m_Surface.Pixel(3, 8)) + 40) << "lit on the right";
    GameObject& holder = CreateGameObjectWithComponents("Holder", "Transform", nullptr);
    m_Objects.push_back(&holder);
    GetComponent<Transform>(lamp.GetGameObject())->SetParent(GetComponent<Transform>(holder), true);
    GetComponent<Transform>(holder)->SetPosition(Vector3f(-10, 0, 0));
    RenderFrame();
    EXPECT_GT(Red(m_Surface.Pixel(3, 8)), Red(m_Surface.Pixel(13, 8)) + 40) << "lit on the left again";
    GetComponent<Transform>(lamp.GetGameObject())->SetParent(nullptr, true);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(LitPathsGLES20Test, LightmappedRenderersShowTheirPartOfTheLightmap)
{
    MakeForwardCamera();
    // A lightmap of two texels: red on the left, green on the right.
    auto* lightmap = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    m_Scene.Keep(*lightmap);
    ASSERT_TRUE(lightmap->InitTexture(2, 1, kTexFormatRGBA32, 0));
    const uint8_t texels[8] = {100, 0, 0, 255, 0, 100, 0, 255};
    std::memcpy(lightmap->GetRawImageData(), texels, sizeof(texels));
    lightmap->SetFilterMode(kTexFilterNearest);
    lightmap->SetWrapMode(kTexWrapClamp);
    Texture2DApply(*lightmap, false, false);
    LightmapSettings& settings = MakeLightmapSettings();
    LightmapData data;
    data.m_Lightmap = lightmap;
    settings.SetLightmaps({data});

    // Left: the lightmap's left half; middle: its right half; right: not lightmapped.
    const float left[4] = {0.5f, 1, 0, 0}, right[4] = {0.5f, 1, 0.5f, 0};
    Material& material = m_Scene.objects.MakeMaterial(kLightmappedShader);
    const struct
    {
        float x;
        const float* st;
    } walls[] = {{-5.5f, left}, {0.0f, right}, {5.5f, nullptr}};
    for (const auto& wall : walls)
    {
        QuadRenderer& quad = m_Scene.Quad(Rect(wall.x, 0, 2.5f, 8, kPixelDepth), material);
        if (wall.st != nullptr)
        {
            quad.SetLightmapIndex(0);
            quad.SetLightmapTilingOffset(wall.st);
        }
    }
    // A blue light for what is not lightmapped.
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), Quaternionf::identity());
    sun.SetColor(ColorRGBAf(0, 0, 1, 1));
    sun.SetIntensity(0.5f);
    RenderFrame();
    EXPECT_TRUE(Near(0xC80000FF, m_Surface.Pixel(2, 8), 4)) << std::hex << m_Surface.Pixel(2, 8);
    EXPECT_TRUE(Near(0x00C800FF, m_Surface.Pixel(8, 8), 4)) << std::hex << m_Surface.Pixel(8, 8);
    EXPECT_TRUE(Near(0x000080FF, m_Surface.Pixel(14, 8), 4)) << std::hex << m_Surface.Pixel(14, 8);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(LitPathsGLES20Test, AProbeLitRendererTakesItsSphericalHarmonicsFromTheProbes)
{
    MakeForwardCamera();
    // Every probe red: a constant band giving 0.5. (Diffuse's fallback is not loaded here.)
    auto* probes = static_cast<LightProbes*>(CreateObjectOfClass(kClassLightProbes, 0, kMemBaseObject, kCreateObjectDefault));
    m_Scene.Keep(*probes);
    const RecordTransferTest::Bytes bytes = LightProbesFixture::Fixture();
    ASSERT_EQ(RecordTransferTest::Read(bytes, *probes), bytes.size());
    std::vector<float> coefficients(size_t(probes->GetProbeCount()) * 27, 0.0f);
    for (int i = 0; i < probes->GetProbeCount(); ++i)
        coefficients[size_t(i) * 27] = 0.5f * 3.5449077f;
    probes->SetCoefficients(coefficients.data(), int(coefficients.size()));
    MakeLightmapSettings().SetLightProbes(probes);

    Material& white = m_Scene.MakeStandard("Diffuse", ColorRGBAf(1, 1, 1, 1));
    MeshRenderer& probeLit = MakeMeshWall(-4.0f, white);
    probeLit.SetUseLightProbes(true);
    MakeMeshWall(4.0f, white).SetUseLightProbes(false);
    // The ambient reaches both through the harmonics, the probes only the probe-lit one.
    m_Settings->SetAmbientLight(ColorRGBAf(0.25f, 0.25f, 0.25f, 1));
    RenderFrame();
    EXPECT_TRUE(Near(0xBF4040FF, m_Surface.Pixel(4, 8), 4)) << std::hex << m_Surface.Pixel(4, 8);
    EXPECT_TRUE(Near(0x404040FF, m_Surface.Pixel(12, 8), 4)) << std::hex << m_Surface.Pixel(12, 8);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(LitPathsGLES20Test, APrePassRendererAmongLightProbesIsLitByThem)
{
    EngineShader("Internal-PrePassLighting.shader", "Hidden/Internal-PrePassLighting");
    Camera& camera = m_Scene.MakeCamera(Camera::kRenderPathPrePass, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1), false);
    RenderTexture& target = m_Scene.MakeTexture(GLES20TestSurface::kSize);
    camera.SetTargetTexture(&target);
    // Every probe red: a constant band giving 0.5.
    auto* probes = static_cast<LightProbes*>(CreateObjectOfClass(kClassLightProbes, 0, kMemBaseObject, kCreateObjectDefault));
    m_Scene.Keep(*probes);
    const RecordTransferTest::Bytes bytes = LightProbesFixture::Fixture();
    ASSERT_EQ(RecordTransferTest::Read(bytes, *probes), bytes.size());
    std::vector<float> coefficients(size_t(probes->GetProbeCount()) * 27, 0.0f);
    for (int i = 0; i < probes->GetProbeCount(); ++i)
        coefficients[size_t(i) * 27] = 0.5f * 3.5449077f;
    probes->SetCoefficients(coefficients.data(), int(coefficients.size()));
    MakeLightmapSettings().SetLightProbes(probes);

    Material& material = m_Scene.Make(kPrePassHarmonicsShader.c_str(), ColorRGBAf(1, 1, 1, 1));
    MakeMeshWall(-4.0f, material).SetUseLightProbes(true);
    MakeMeshWall(4.0f, material).SetUseLightProbes(false);
    // The ambient reaches both through the harmonics, the probes only the probe-lit one.
    m_Settings->SetAmbientLight(ColorRGBAf(0.25f, 0.25f, 0.25f, 1));
    RenderFrame();
    EXPECT_TRUE(Near(0xBF4040FF, TexturePixel(target, 4, 8), 4)) << std::hex << TexturePixel(target, 4, 8);
    EXPECT_TRUE(Near(0x404040FF, TexturePixel(target, 12, 8), 4)) << std::hex << TexturePixel(target, 12, 8);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(LitPathsGLES20Test, BeyondThePixelLightCountAPointLightLightsDiffusePerVertex)
{
    // No pixel lights: the point light joins the base pass as a vertex light. The wall's corners
    // are its vertices: the one near the light is lit, the far one is not.
    m_Quality->SetPixelLightCount(0);
    MakeForwardCamera();
    AddDiffuseWall();
    Light& lamp = MakeLight(kLightPoint, Vector3f(-7, -7, kPixelDepth - 1.0f), Quaternionf::identity());
    lamp.SetRange(6.0f);
    lamp.SetIntensity(0.5f);
    RenderFrame();
    EXPECT_GT(Red(m_Surface.Pixel(0, 0)), 40) << std::hex << m_Surface.Pixel(0, 0);
    EXPECT_GT(Red(m_Surface.Pixel(0, 0)), Red(m_Surface.Pixel(15, 15)) + 30) << std::hex << m_Surface.Pixel(15, 15);
    EXPECT_TRUE(gShaderKeywords.IsEnabled(GetShaderKeyword("VERTEXLIGHT_ON")));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}
