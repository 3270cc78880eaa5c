#include "CameraTestSupport.h"

#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(CameraUtility, RectfToRectIntRoundsPositionsAndTruncatesSizes)
{
    struct Case
    {
        Rectf in;
        RectInt out;
    } cases[] = {
        {Rectf(-0.6f, 1.4f, 10.4f, 10.5f), RectInt{-1, 1, 10, 11}},
        {Rectf(-0.5f, 0.0f, 1.0f, 1.0f), RectInt{0, 0, 1, 1}},
        {Rectf(-1.5f, 2.5f, 0.49f, -3.0f), RectInt{-1, 3, 0, 0}},
        {Rectf(99.49f, -2.6f, 639.5f, 479.4f), RectInt{99, -3, 640, 479}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectfToRectInt(c.in), c.out) << c.in.x << " " << c.in.y;
}

class TallScreen : public ScreenManager
{
public:
    int GetHeight() const override { return 100; }
};

TEST(CameraUtility, FlipRectForDeviceClampsAtTheTopAndLeavesGLConventionsAlone)
{
    FakeGfxDevice device;
    {
        // No screen yet: nothing to flip against.
        RectInt r{0, 10, 50, 20};
        FlipRectForDevice(device, r);
        EXPECT_EQ(r, (RectInt{0, 10, 50, 20}));
    }
    InstallScreenManager(new TallScreen);
    struct Case
    {
        RectInt in, out;
    } cases[] = {
        {RectInt{0, 10, 50, 20}, RectInt{0, 70, 50, 20}},
        {RectInt{0, 90, 50, 30}, RectInt{0, 0, 50, 10}}, // past the top
        {RectInt{5, 0, 50, 100}, RectInt{5, 0, 50, 100}},
    };
    for (const Case& c : cases)
    {
        RectInt r = c.in;
        FlipRectForDevice(device, r);
        EXPECT_EQ(r, c.out) << c.in.y << " " << c.in.height;
    }
    device.SetUsesOpenGLConventions(true);
    RectInt r{0, 10, 50, 20};
    FlipRectForDevice(device, r);
    EXPECT_EQ(r, (RectInt{0, 10, 50, 20}));
    ReleaseScreenManager();
}

TEST(CameraUtility, PixelOrthoMatrixHasTheFixedDepthRange)
{
    const Matrix4x4f m = MakePixelOrthoMatrix(Rectf(0.0f, 0.0f, 640.0f, 480.0f));
    EXPECT_NEAR(m.Get(2, 2), -0.01980198f, 1e-7f);
    EXPECT_NEAR(m.Get(2, 3), -0.980198f, 1e-6f);
    EXPECT_FLOAT_EQ(m.Get(0, 0), 2.0f / 640.0f);
    EXPECT_FLOAT_EQ(m.Get(0, 3), -1.0f);
}

struct TestCamera
{
    Matrix4x4f cameraToWorld, worldToClip, clipToWorld;
    RectInt viewport{0, 0, 200, 100};
};

// A camera at (1, 2, 3) looking down -z.
TestCamera MakeCamera(bool orthographic)
{
    TestCamera camera;
    camera.cameraToWorld.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    Matrix4x4f view;
    view.SetTranslate(Vector3f(-1.0f, -2.0f, -3.0f));
    Matrix4x4f projection;
    if (orthographic)
        projection.SetOrtho(-10.0f, 10.0f, -5.0f, 5.0f, 0.3f, 1000.0f);
    else
        projection.SetPerspective(60.0f, 2.0f, 0.3f, 1000.0f);
    camera.worldToClip = projection * view;
    Matrix4x4f::Invert(camera.worldToClip, camera.clipToWorld);
    return camera;
}

TEST(CameraUtility, ProjectAndUnprojectRoundTrip)
{
    for (bool orthographic : {false, true})
    {
        const TestCamera camera = MakeCamera(orthographic);
        for (const Vector3f& p : {Vector3f(1.0f, 2.0f, -7.0f), Vector3f(2.5f, 0.5f, -20.0f), Vector3f(-3.0f, 4.0f, -1.0f)})
        {
            Vector3f screen, world;
            ASSERT_TRUE(CameraProject(p, camera.cameraToWorld, camera.worldToClip, camera.viewport, screen));
            EXPECT_NEAR(screen.z, 3.0f - p.z, 1e-4f);
            ASSERT_TRUE(CameraUnProject(screen, camera.cameraToWorld, camera.clipToWorld, camera.viewport, world));
            EXPECT_NEAR(world.x, p.x, 1e-3f) << orthographic;
            EXPECT_NEAR(world.y, p.y, 1e-3f) << orthographic;
            EXPECT_NEAR(world.z, p.z, 1e-3f) << orthographic;
        }
    }
}

TEST(CameraUtility, ProjectionEdgeCases)
{
    const TestCamera camera = MakeCamera(false);
    Vector3f screen(9.0f, 9.0f, 9.0f);
    // In the camera plane: w = 0.
    EXPECT_FALSE(CameraProject(Vector3f(5.0f, 2.0f, 3.0f), camera.cameraToWorld, camera.worldToClip, camera.viewport, screen));
    EXPECT_EQ(screen, Vector3f(0.0f, 0.0f, 0.0f));
    // Behind the camera.
    ASSERT_TRUE(CameraProject(Vector3f(1.0f, 2.0f, 10.0f), camera.cameraToWorld, camera.worldToClip, camera.viewport, screen));
    EXPECT_LT(screen.z, 0.0f);

    // An orthographic unprojection lands at exactly the asked depth for any pixel.
    const TestCamera ortho = MakeCamera(true);
    for (float x : {0.0f, 37.0f, 199.0f})
    {
        Vector3f world;
        ASSERT_TRUE(CameraUnProject(Vector3f(x, 13.0f, 42.0f), ortho.cameraToWorld, ortho.clipToWorld, ortho.viewport, world));
        EXPECT_NEAR(3.0f - world.z, 42.0f, 1e-3f);
    }
}

TEST(CameraUtility, ScreenPointToRay)
{
    const TestCamera camera = MakeCamera(false);
    const Ray centre = CameraScreenPointToRay(Vector3f(100.0f, 50.0f, 0.0f), 0.3f, camera.cameraToWorld, camera.clipToWorld, camera.viewport);
    EXPECT_NEAR(centre.GetOrigin().z, 3.0f - 0.3f, 1e-4f);
    EXPECT_NEAR(centre.GetDirection().z, -1.0f, 1e-5f);

    Matrix4x4f zero;
    zero.SetZero();
    const Ray degenerate = CameraScreenPointToRay(Vector3f(10.0f, 10.0f, 0.0f), 0.3f, camera.cameraToWorld, zero, camera.viewport);
    EXPECT_EQ(degenerate.GetOrigin(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(degenerate.GetDirection(), Vector3f(0.0f, 0.0f, 1.0f));
}

TEST(CameraUtility, ExtractProjectionPlanesOfAnOrthographicBox)
{
    Matrix4x4f m;
    m.SetOrtho(-2.0f, 4.0f, -1.0f, 3.0f, 1.0f, 11.0f);
    Plane planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(m, planes);
    struct Case
    {
        Vector3f normal;
        float distance;
    } expected[] = {
        {Vector3f(1, 0, 0), 2.0f}, {Vector3f(-1, 0, 0), 4.0f}, {Vector3f(0, 1, 0), 1.0f},
        {Vector3f(0, -1, 0), 3.0f}, {Vector3f(0, 0, -1), -1.0f}, {Vector3f(0, 0, 1), 11.0f},
    };
    for (int i = 0; i < kPlaneFrustumCount; ++i)
    {
        EXPECT_NEAR(planes[i].m_Normal.x, expected[i].normal.x, 1e-5f) << i;
        EXPECT_NEAR(planes[i].m_Normal.y, expected[i].normal.y, 1e-5f) << i;
        EXPECT_NEAR(planes[i].m_Normal.z, expected[i].normal.z, 1e-5f) << i;
        EXPECT_NEAR(planes[i].m_Distance, expected[i].distance, 1e-4f) << i;
    }
}

TEST(CameraUtility, ViewportToCameraPointKeepsTheDepth)
{
    Matrix4x4f projection;
    projection.SetOrtho(-4.0f, 4.0f, -2.0f, 2.0f, 0.5f, 100.0f);
    const Vector3f p = ViewportToCameraPoint(Vector3f(0.75f, 0.25f, 9.0f), projection, 0.5f, 100.0f);
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, -1.0f, 1e-4f);
    EXPECT_EQ(p.z, 9.0f);
}

TEST(BaseRenderer, NewRendererAndLightmapIndexRules)
{
    TestRenderer renderer(Box(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(renderer.GetLightmapIndex(), -1);
    EXPECT_FALSE(renderer.IsLightmapped());
    EXPECT_TRUE(renderer.GetCastShadows());
    EXPECT_TRUE(renderer.GetReceiveShadows());
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    renderer.GetWorldAABB(bounds);
    EXPECT_EQ(renderer.updates, 1);
    EXPECT_EQ(bounds, Box(1.0f, 2.0f, 3.0f));

    LogCapture log;
    struct Case
    {
        int set, get;
        bool lightmapped, hasIndex;
        int errors;
    } cases[] = {
        {3, 3, true, true, 0}, {254, 254, false, true, 0}, {255, -1, false, false, 0},
        {-1, -1, false, false, 0}, {300, -1, false, false, 1}, {-7, -1, false, false, 1},
    };
    for (const Case& c : cases)
    {
        LogCapture::Messages().clear();
        renderer.SetLightmapIndex(c.set);
        EXPECT_EQ(renderer.GetLightmapIndex(), c.get) << c.set;
        EXPECT_EQ(renderer.IsLightmapped(), c.lightmapped) << c.set;
        EXPECT_EQ(renderer.HasLightmapIndex(), c.hasIndex) << c.set;
        EXPECT_EQ(log.Count("Lightmap index must be less than 256"), c.errors) << c.set;
    }
}

TEST(BaseRenderer, CustomPropertiesReachTheSheetOnlyForNamesTheSubshaderUses)
{
    FakeGfxDevice device;
    SetGfxDevice(&device);
    TestRenderer renderer(Box(0, 0, 0));
    PropertySheet sheet;
    const FastPropertyName color("_CustomColor"), scale("_CustomScale"), matrix("_CustomMatrix"), unused("_Unused");
    EXPECT_FALSE(renderer.ApplyCustomProperties(sheet, {color}));

    MaterialPropertyBlock block;
    const float rgba[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    block.AddVector(color, rgba);
    block.AddFloat(scale, 3.0f);
    Matrix4x4f m;
    m.SetTranslate(Vector3f(7.0f, 8.0f, 9.0f));
    block.AddMatrix(matrix, m.GetPtr());
    block.AddFloat(unused, 5.0f);
    renderer.SetCustomProperties(&block);

    // A subshader that uses no properties leaves the sheet alone, and still answers true.
    EXPECT_TRUE(renderer.ApplyCustomProperties(sheet, {}));
    EXPECT_FALSE(sheet.HasProperty(color));

    EXPECT_TRUE(renderer.ApplyCustomProperties(sheet, {color, scale, matrix}));
    float value[4] = {};
    EXPECT_EQ(sheet.GetVector(color, value), PropertySheet::kSourceSheet);
    EXPECT_EQ(value[2], 0.75f);
    float single = 0.0f;
    EXPECT_EQ(sheet.GetFloat(scale, single), PropertySheet::kSourceSheet);
    EXPECT_EQ(single, 3.0f);
    int count = 0;
    const float* stored = sheet.GetMatrix(matrix, count);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(stored[13], 8.0f);
    EXPECT_FALSE(sheet.HasProperty(unused));
    SetGfxDevice(nullptr);
}

TEST(BaseRenderer, SetupObjectMatrixSetsWorldAndNormalization)
{
    FakeGfxDevice device;
    SetGfxDevice(&device);
    Matrix4x4f m;
    m.SetTranslate(Vector3f(4.0f, 5.0f, 6.0f));
    SetupObjectMatrix(m, kNonUniformScaleTransform | kOddNegativeScaleTransform);
    EXPECT_EQ(device.world[12], 4.0f);
    EXPECT_EQ(device.normalization, NormalizationMode(kNonUniformScaleTransform));
    EXPECT_TRUE(device.backface);
    SetGfxDevice(nullptr);
}
} // namespace
