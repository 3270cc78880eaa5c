// The shadow set-up's rules without a device: cascade splits, the shadow keywords under faked
// capabilities, caster culling planes and depth keys, map sizes against the memory budget, and the
// screen-space blur's values.
#include "CameraTestSupport.h"
#include "RenderLoopTestSupport.h"

#include "Common/EngineTestBoot.h"
#include "External/ShaderScript/RecordingShaderDevice.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/ScreenSpaceShadows.h"
#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The capabilities of one test, put back afterwards.
class ScopedCaps
{
public:
    ScopedCaps() : m_Saved(GetGraphicsCaps()) {}
    ~ScopedCaps() { GetGraphicsCaps() = m_Saved; }
    GraphicsCaps& caps = GetGraphicsCaps();

private:
    GraphicsCaps m_Saved;
};

std::string EnabledShadowKeywords()
{
    std::string names;
    for (const char* name : {"SHADOWS_OFF", "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES",
                             "SHADOWS_NATIVE"})
        if (gShaderKeywords.IsEnabled(GetShaderKeyword(name)))
            names += std::string(names.empty() ? "" : " ") + (name + 8);
    return names;
}
} // namespace

TEST(Shadows, CascadeSplitsFollowTheFixedFractions)
{
    const struct
    {
        int count;
        std::vector<float> distances;
    } cases[] = {
        {4, {0.3f, 10.3f, 30.3f, 70.3f, 150.3f}},
        {2, {0.3f, 50.3f, 150.3f}},
        {1, {0.3f, 150.3f}},
        // Three has no fractions of its own: one cascade.
        {3, {0.3f, 150.3f}},
    };
    for (const auto& c : cases)
    {
        float distances[5] = {}, fractions[5] = {};
        CalculateCascadeSplits(0.3f, 150.3f, c.count, distances, fractions);
        for (size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_NEAR(c.distances[i], distances[i], 1e-4f) << c.count << " cascades, boundary " << i;
        EXPECT_EQ(1.0f, fractions[c.distances.size() - 1]);
    }
}

TEST(Shadows, KeywordsSelectExactlyOneShadowVariant)
{
    ScopedCaps scoped;
    const struct
    {
        int lightType, shadowType;
        bool screen, soft, native, collector;
        const char* expected;
    } cases[] = {
        // Screen space on a device with native maps that collects nothing: native too.
        {kLightDirectional, 2, true, false, true, false, "SCREEN SPLIT_SPHERES NATIVE"},
        {kLightDirectional, 2, true, true, true, true, "SCREEN SOFT SPLIT_SPHERES"},
        // A soft point light: the cube, soft when allowed, never native.
        {kLightPoint, 2, false, true, true, false, "CUBE SOFT"},
        {kLightSpot, 1, false, true, true, false, "DEPTH NATIVE"},
        {kLightSpot, 1, false, false, false, false, "DEPTH"},
    };
    for (const auto& c : cases)
    {
        scoped.caps.hasShadowCompare = c.native;
        scoped.caps.hasShadowCollectorPass = c.collector;
        ResetShadowKeywords();
        EXPECT_EQ("OFF", EnabledShadowKeywords());
        SetShadowKeywords(c.lightType, c.shadowType, c.screen, c.soft);
        EXPECT_EQ(c.expected, EnabledShadowKeywords()) << c.lightType << " " << c.shadowType;
    }
    ResetShadowKeywords();
    EXPECT_EQ("OFF", EnabledShadowKeywords());
}

TEST(Shadows, CasterPlanesFaceTheLight)
{
    // A camera at the origin looking along -z (near 1, far 10, 90 degrees).
    Matrix4x4f projection, clipToWorld;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    Matrix4x4f::Invert(projection, clipToWorld);
    Plane frustum[6];
    ExtractProjectionPlanes(projection, frustum);
    const uint8_t none[6] = {0, 0, 0, 0, 0, 0};
    Plane planes[kMaxShadowCasterPlanes];

    // A point light inside the frustum: the six planes, no silhouettes.
    EXPECT_EQ(6, CalculateShadowCasterCullingPlanes(frustum, clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightPoint, Vector3f(0, 0, -5),
                                                    planes, none));

    // A directional light shining along the view: the far plane culls; the near and side planes
    // (facing away from it) do not, and the far plane's four edges with them are silhouettes.
    const int count = CalculateShadowCasterCullingPlanes(frustum, clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightDirectional,
                                                         Vector3f(0, 0, -1), planes, none);
    EXPECT_EQ(5, count);
    bool hasFar = false;
    for (int i = 0; i < count; ++i)
        hasFar |= planes[i].GetNormal().z > 0.99f;
    EXPECT_TRUE(hasFar);
    // A caster behind the camera still shadows the view: inside every plane.
    const AABB behind(Vector3f(0, 0, 3), Vector3f(0.5f, 0.5f, 0.5f));
    for (int i = 0; i < count; ++i)
        EXPECT_GE(planes[i].GetDistanceToPoint(behind.GetCenter()), 0.0f) << i;
    // Beyond the far plane, or beside the view's far end, nothing shadows it.
    EXPECT_FALSE(BoundsInsidePlanes(AABB(Vector3f(0, 0, -12), Vector3f(0.5f, 0.5f, 0.5f)), planes, count));
    EXPECT_FALSE(BoundsInsidePlanes(AABB(Vector3f(30, 0, -5), Vector3f(0.5f, 0.5f, 0.5f)), planes, count));

    // With every plane tested already nothing is added.
    const uint8_t all[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(0, CalculateShadowCasterCullingPlanes(frustum, clipToWorld, Vector3f(0, 0, 0), 1.0f, 1.0f, kLightDirectional,
                                                    Vector3f(0, 0, -1), planes, all));
}

TEST(Shadows, DepthKeysClampToTheirFourteenBits)
{
    EXPECT_EQ(0u, ShadowDepthKey(-0.5f));
    EXPECT_EQ(0x3FFFu, ShadowDepthKey(1.5f));
    EXPECT_EQ(8191u, ShadowDepthKey(0.5f));
    EXPECT_EQ(16383u, ShadowDepthKey(1.0f));
}

class ShadowMapSizes : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        m_Object = &CreateGameObjectWithComponents("Light", "Transform", "Light", nullptr);
        light = GetComponent<Light>(*m_Object);
        data.viewWidth = 1024.0f;
        data.viewHeight = 768.0f;
        scoped.caps.maxRenderTextureSize = 8192;
        scoped.caps.maxCubeMapSize = 8192;
        scoped.caps.supportsRenderTextureFormat[kRTFormatShadowMap] = true;
        scoped.caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    }
    void TearDown() override { DestroyObjectChecked(m_Object); }

    ScopedCaps scoped;
    ShadowCullData data;
    Light* light = nullptr;

private:
    GameObject* m_Object = nullptr;
};

TEST_F(ShadowMapSizes, SizesFollowTheViewTheResolutionAndTheMemory)
{
    const struct
    {
        int type;
        float memoryMB;
        int shift;
        int maxRenderTexture;
        int expected;
    } cases[] = {
        {kLightDirectional, 128.0f, 1, 8192, 2048}, // P(3891) = 4096, shifted, within 2048
        {kLightDirectional, 128.0f, 3, 8192, 512},
        {kLightDirectional, 512.0f, 0, 8192, 4096}, // big memory raises the limit
        {kLightDirectional, 512.0f, 0, 2048, 2048}, // the device's limit
        {kLightDirectional, 16.0f, 7, 8192, 32},    // the minimum
        {kLightPoint, 128.0f, 1, 8192, 16},         // an empty rectangle: the minimum cube
    };
    for (const auto& c : cases)
    {
        light->SetType(c.type);
        scoped.caps.videoMemoryMB = c.memoryMB;
        scoped.caps.maxRenderTextureSize = c.maxRenderTexture;
        EXPECT_EQ(c.expected, CalculateShadowMapSize(data, *light, c.shift)) << c.type << " " << c.memoryMB << " " << c.shift;
    }
}

// A damaged view or light rectangle: a view billions of pixels wide takes the largest map, a NaN
// the smallest, for every light type.
TEST_F(ShadowMapSizes, AViewPastTheIntRangeTakesTheLargestMapAndNaNTheSmallest)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        int type;
        float view;
        int expected;
    } cases[] = {
        {kLightDirectional, 1.77e9f, 2048}, {kLightDirectional, infinity, 2048}, {kLightDirectional, nan, 32},
        {kLightSpot, 6.7e9f, 1024},         {kLightSpot, nan, 16},               {kLightPoint, 6.7e9f, 512},
        {kLightPoint, -infinity, 16},
    };
    scoped.caps.videoMemoryMB = 128.0f;
    light->SetScreenRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    for (const auto& c : cases)
    {
        light->SetType(c.type);
        data.viewWidth = data.viewHeight = c.view;
        EXPECT_EQ(c.expected, CalculateShadowMapSize(data, *light, 0)) << c.type << " " << c.view;
    }
}

TEST_F(ShadowMapSizes, TheBudgetHalvesMapsUntilTheyFit)
{
    // 16 MB and nothing in use: 4915 KB; a 2048 square native map (8192 KB) halves once.
    int width = 2048, height = 2048;
    EXPECT_TRUE(FitShadowMapToBudget(width, height, kRTFormatShadowMap, false, 16.0f, 0));
    EXPECT_EQ(1024, width);
    EXPECT_EQ(1024, height);
    // Enough memory: kept; two cascades side by side halve together.
    width = 2048, height = 1024;
    EXPECT_TRUE(FitShadowMapToBudget(width, height, kRTFormatDepth, false, 512.0f, 0));
    EXPECT_EQ(2048, width);
    EXPECT_EQ(1024, height);
    // Memory in use counts against the budget.
    width = 1024, height = 1024;
    EXPECT_TRUE(FitShadowMapToBudget(width, height, kRTFormatDepth, false, 16.0f, int64_t(12) * 1024 * 1024));
    EXPECT_EQ(512, width);
    // A colour cube counts six faces of colour.
    EXPECT_EQ(int64_t(64) * 64 * (4 * 6 + 2), EstimateShadowMapBytes(64, 64, kRTFormatARGB32, true));
    // No budget left: no map.
    width = 256, height = 256;
    EXPECT_FALSE(FitShadowMapToBudget(width, height, kRTFormatDepth, false, 16.0f, int64_t(16) * 1024 * 1024));
}

TEST(Shadows, BlurWidensWithTheScreenAndScalesByTheTexel)
{
    EXPECT_FLOAT_EQ(1.0f, ShadowBlurScreenFactor(480.0f, 320.0f));
    EXPECT_NEAR(2.0f, ShadowBlurScreenFactor(960.0f, 640.0f), 1e-5f);
    EXPECT_FLOAT_EQ(2.0f, ShadowBlurScreenFactor(1024.0f, 768.0f));
    // Softness 4 with the rotated kernel (0.8) on 960 x 640: 6.4 texels of reach.
    float offsets[8][4];
    CalculateShadowBlurOffsets(4.0f * 0.8f, 2.0f, 1.0f / 960.0f, 1.0f / 640.0f, offsets);
    EXPECT_NEAR(-0.957152f * 6.4f / 960.0f, offsets[0][0], 1e-7f);
    EXPECT_NEAR(-0.387798f * 6.4f / 640.0f, offsets[0][1], 1e-7f);
    EXPECT_EQ(0.0f, offsets[7][2]);
}

namespace
{
// Makes render surfaces, keeps the matrices it is given and logs the viewports.
class ShadowMapDevice : public RecordingShaderDevice
{
public:
    RenderSurfaceHandle CreateRenderColorSurface(TextureID, int, int, int, int, int, int, uint32_t) override { return &surface; }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int, int, int, int, int, uint32_t) override { return &surface; }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override { projection = matrix; }
    const float* GetProjectionMatrix() const override { return projection.GetPtr(); }
    void SetViewMatrix(const float* matrix) override { std::memcpy(view.GetPtr(), matrix, sizeof(float) * 16); }
    const float* GetViewMatrix() const override { return view.GetPtr(); }
    void SetViewport(int x, int y, int width, int height) override { viewports.push_back({x, y, width, height}); }
    RenderSurfaceBase surface;
    Matrix4x4f projection = Matrix4x4f::identity(), view = Matrix4x4f::identity();
    std::vector<std::vector<int>> viewports;
};

// One camera at the origin looking along +z (60 degrees, near 0.3, far 100) over a 640 x 480
// window, the quality level's shadows, a light and casters in the renderer scene.
class ShadowMapRendering : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        device.SetUsesOpenGLConventions(true);
        SetGfxDevice(&device);
        GraphicsCaps& caps = scoped.caps;
        caps.shaderCaps = 30;
        caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.hasNativeDepthTexture = true;
        caps.npotRenderTextureSupport = kNPOTFull;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        caps.hasShadowCompare = false;
        caps.maxRenderTextureSize = caps.maxCubeMapSize = 4096;
        caps.videoMemoryMB = 128.0f;
        m_SavedEnabled = RenderTexture::IsEnabled();
        RenderTexture::SetEnabled(true);
        DestroyRendererScene();
        CreateRendererScene();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 640.0f, 480.0f));
        quality = static_cast<QualitySettings*>(CreateObjectOfClass(kClassQualitySettings, 0, kMemManager, kCreateObjectDefault));
        quality->Reset();
        level().shadows = 1;
        level().shadowProjection = 0;
        quality->SetShadowDistance(50.0f);
        m_SavedQuality = GetManagerInSlotRaw(kQualitySettingsSlot);
        SetManagerInSlot(kQualitySettingsSlot, quality);
        m_Made.push_back(&CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr));
        camera = GetComponent<Camera>(*m_Made.back());
        camera->SetNear(0.3f);
        camera->SetFar(100.0f);
        m_Made.push_back(&CreateGameObjectWithComponents("Light", "Transform", "Light", nullptr));
        lightTransform = GetComponent<Transform>(*m_Made.back());
        light = GetComponent<Light>(*m_Made.back());
        light->SetShadows(1);
        caster = &objects.MakeMaterial("Shader \"Test/Shadow Caster\" { SubShader { Pass { Color (1,0,0,1) }\n"
                                       "Pass { Tags { \"LightMode\"=\"ShadowCaster\" } Color (0,0,0,1) } } }");
    }
    void TearDown() override
    {
        for (auto& renderer : m_Renderers)
            GetRendererScene().RemoveRenderer(renderer->GetSceneHandle());
        GetRendererScene().ApplyPendingRemovals();
        m_Renderers.clear();
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        objects.Clear();
        GetTempRenderTexturePool().ReleaseAll();
        SetManagerInSlot(kQualitySettingsSlot, m_SavedQuality);
        DestroyObjectNow(quality);
        RenderTexture::SetEnabled(m_SavedEnabled);
        SetGfxDevice(nullptr);
    }
    QualitySetting& level() { return quality->GetLevels()[size_t(quality->GetCurrentIndex())]; }
    RenderLoopTest::QuadRenderer& AddCaster(const AABB& bounds)
    {
        m_Renderers.push_back(std::make_unique<RenderLoopTest::QuadRenderer>("caster", bounds, std::vector<int>{caster->GetInstanceID()}));
        m_Renderers.back()->SetSceneHandle(GetRendererScene().AddRenderer(m_Renderers.back().get()));
        return *m_Renderers.back();
    }
    RenderTexture* Render(const MinMaxAABB& receivers, Matrix4x4f out[4])
    {
        data = ShadowCullData();
        SetupShadowCullData(*camera, camera->GetPosition(), data);
        return RenderShadowMaps(data, receivers, false, *light, out);
    }
    const float* Builtin(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorProperty(name, index)) << name;
        return index >= 0 ? device.GetBuiltinParamValues().vectors[index] : nullptr;
    }
    std::vector<float> ProjectionParams()
    {
        float v[4] = {};
        GetGlobalProperties().GetVector(FastPropertyName("_ShadowProjectionParams"), v);
        return {v[0], v[1], v[2], v[3]};
    }

    ScopedCaps scoped;
    ShadowMapDevice device;
    RenderLoopTest::ShaderObjects objects;
    QualitySettings* quality = nullptr;
    Camera* camera = nullptr;
    Light* light = nullptr;
    Transform* lightTransform = nullptr;
    Material* caster = nullptr;
    ShadowCullData data;

private:
    std::vector<GameObject*> m_Made;
    std::vector<std::unique_ptr<RenderLoopTest::QuadRenderer>> m_Renderers;
    Object* m_SavedQuality = nullptr;
    bool m_SavedEnabled = false;
};
} // namespace

TEST_F(ShadowMapRendering, FourCascadesFillTheirTilesOfTheMap)
{
    level().shadowCascades = 4;
    light->SetType(kLightDirectional);
    // Shining down at 45 degrees along the view.
    lightTransform->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), float(M_PI) * 0.25f));
    AddCaster(AABB(Vector3f(0, 0, 10), Vector3f(1, 1, 1)));
    const MinMaxAABB receivers(Vector3f(-100, -10, 0), Vector3f(100, 10, 60));
    Matrix4x4f out[4];
    RenderTexture* map = Render(receivers, out);
    ASSERT_NE(nullptr, map);
    // 1024 x 768: P(3891) = 4096 at shift 3 - 1 (quality resolution 1) = 1024, square with 4 cascades.
    EXPECT_EQ(map->GetWidth(), map->GetHeight());
    EXPECT_EQ(4, data.cascadeCount);
    const float* split = data.splitDistances;
    EXPECT_NEAR(0.3f + 49.7f / 15.0f, split[1], 1e-4f);
    ASSERT_EQ(4u, device.viewports.size() - 1) << "the clear, then one viewport per tile";
    const int tile = map->GetWidth() / 2;
    for (int i = 0; i < 4; ++i)
    {
        const int column = i % 2, row = i / 2;
        EXPECT_EQ((std::vector<int>{column * tile, row * tile, tile, tile}), device.viewports[size_t(i) + 1]) << i;
        // A point on the view axis inside the cascade's slice lands inside its tile.
        const Vector3f q = out[i].MultiplyPoint3(Vector3f(0, 0, (split[i] + split[i + 1]) * 0.5f));
        EXPECT_TRUE(q.x > column * 0.5f && q.x < column * 0.5f + 0.5f && q.y > row * 0.5f && q.y < row * 0.5f + 0.5f && q.z > 0 && q.z < 1)
            << i << ": " << q.x << " " << q.y << " " << q.z;
    }
    // The directional bias is the light's bias in depth units of the projection.
    EXPECT_NEAR(-device.projection.Get(2, 2) * 0.05f, Builtin("vezer_LightShadowBias")[0], 1e-7f);
    EXPECT_EQ(1.0f, Builtin("vezer_LightShadowBias")[1]);
    GetTempRenderTexturePool().ReleaseTempBuffer(map);
}

TEST_F(ShadowMapRendering, SpotAndPointLightsSetTheirProjections)
{
    const struct
    {
        int type;
        float range;
        std::vector<float> params;
        int dimension;
    } cases[] = {
        {kLightSpot, 10.0f, {0, 0.4f, 10.0f, 0}, kTexDim2D},
        {kLightPoint, 0.5f, {0, 0.005f, 0.505f, 0}, kTexDimCUBE},
    };
    AddCaster(AABB(Vector3f(0, 0, 5.2f), Vector3f(0.1f, 0.1f, 0.1f)));
    const MinMaxAABB receivers(Vector3f(-1, -1, 6), Vector3f(1, 1, 6));
    for (const auto& c : cases)
    {
        light->SetType(c.type);
        light->SetRange(c.range);
        light->SetSpotAngle(60.0f);
        light->SetScreenRect(Rectf(0.25f, 0.25f, 0.25f, 0.25f));
        lightTransform->SetPosition(Vector3f(0, 0, 5));
        // The light keeps its world position from the time it joined the manager.
        light->AddToManager();
        light->RemoveFromManager();
        Matrix4x4f out[4];
        RenderTexture* map = Render(receivers, out);
        ASSERT_NE(nullptr, map) << c.type;
        EXPECT_EQ(c.dimension, map->GetDimension());
        const std::vector<float> params = ProjectionParams();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.params[size_t(i)], params[size_t(i)], 1e-5f) << c.type << " " << i;
        if (c.type == kLightSpot)
        {
            // 960 x 640 would give 256; a quarter of 640 x 480: P(2 x 160) = 512 at shift 2 is 128.
            EXPECT_EQ(128, map->GetWidth());
            EXPECT_EQ(0.05f, Builtin("vezer_LightShadowBias")[0]);
            // A point on the light's axis projects to the map's centre.
            const float* m = out[0].GetPtr();
            const float z = 7.0f;
            const float w = m[11] * z + m[15];
            EXPECT_NEAR(0.5f, (m[8] * z + m[12]) / w, 1e-5f);
            EXPECT_NEAR(0.5f, (m[9] * z + m[13]) / w, 1e-5f);
        }
        GetTempRenderTexturePool().ReleaseTempBuffer(map);
    }
}

TEST_F(ShadowMapRendering, NoReceiversOrNoCastersGiveNoMap)
{
    light->SetType(kLightDirectional);
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    Matrix4x4f out[4];
    EXPECT_EQ(nullptr, Render(MinMaxAABB(), out));
    EXPECT_EQ(0u, pool.GetFreeCount() + pool.GetTakenCount()) << "nothing requested";
    // A receiver but no caster: the texture taken goes back.
    EXPECT_EQ(nullptr, Render(MinMaxAABB(Vector3f(-1, -1, 5), Vector3f(1, 1, 5)), out));
    EXPECT_EQ(0u, pool.GetTakenCount());
    EXPECT_EQ(1u, pool.GetFreeCount());
    // A renderer that does not cast: still none.
    AddCaster(AABB(Vector3f(0, 0, 4), Vector3f(1, 1, 1))).SetCastShadows(false);
    EXPECT_EQ(nullptr, Render(MinMaxAABB(Vector3f(-1, -1, 5), Vector3f(1, 1, 5)), out));
    EXPECT_EQ(0u, pool.GetTakenCount());
}
