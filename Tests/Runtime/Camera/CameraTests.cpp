/*
 * Exercises the camera's stored form, projections, point conversions and culling, together with
 * the camera manager's ordering of cameras and renderables. The fixture builds a new renderer
 * scene and sets an 800 x 600 window before each test, and afterwards destroys the game objects
 * that MakeCamera recorded. The scene and the manager are reached through global accessors and
 * outlive a test's locals, so a test that registers stack objects has to unregister them itself.
 * Hooked renderers let a test act in the middle of a cull, which is how changes during a pass and
 * recursive culls are provoked.
 */
#include "CameraTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SuperSizeCapture.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Misc/GameObjectUtility.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace RecordTransferTest;

// A test renderer that runs a hook whenever its transform info is refreshed.
class HookedRenderer : public TestRenderer
{
public:
    using TestRenderer::TestRenderer;
    // The base publishes the bounds before the hook runs. During a cull the hook therefore
    // executes inside that cull, and may call back into the camera or the manager.
    void UpdateTransformInfo() override
    {
        TestRenderer::UpdateTransformInfo();
        if (onUpdate)
            onUpdate();
    }
    std::function<void()> onUpdate;
};

// Reports a failed read in either of two ways: the cache went out of bounds, or the transfer ended
// somewhere other than the end of the input. The bytes are copied because the block list takes
// non-const pointers.
bool ReadFails(const Bytes& bytes, Object& object)
{
    Bytes copy = bytes;
    uint8_t* blocks[] = {copy.data()};
    MemoryCacherReadBlocks source(blocks, copy.size(), copy.size());
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, copy.size(), 0);
    object.TransferRead(transfer);
    const bool outOfBounds = transfer.GetCache().IsOutOfBounds();
    return transfer.End() != copy.size() || outOfBounds;
}

class CameraTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        // A scene of this test's renderers only.
        DestroyRendererScene();
        CreateRendererScene();
        // Pixel rects and aspects in the tests are worked out from this window, so it is set again
        // in case an earlier test moved it.
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 800.0f, 600.0f));
    }
    void TearDown() override
    {
        // SetUp does not clear the manager's camera lists, so a camera left alive here would
        // appear in the next test's lists.
        for (GameObject* gameObject : m_Made)
            DestroyObjectChecked(gameObject);
        m_Made.clear();
    }

    // An active game object with a transform at the position and a camera of that depth.
    Camera& MakeCamera(float depth = 0.0f, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        // Recorded before anything else is done with it, so TearDown destroys it even when the
        // test stops at a failed assertion.
        m_Made.push_back(&gameObject);
        GetComponent<Transform>(gameObject)->SetPosition(position);
        Camera& camera = *GetComponent<Camera>(gameObject);
        camera.SetDepth(depth);
        return camera;
    }

    std::vector<GameObject*> m_Made;
};

// Behaviour part (no game object, enabled, padding), then the camera's fields in stored order.
Bytes CameraFixture()
{
    // The near plane, far plane and field of view differ from what Reset gives (0.3, 1000 and 60),
    // so a read that skips one of them is noticed. The two zero integers before the last byte are
    // an empty reference, and that last byte is the HDR flag.
    return Layout()
        .I32(0).I32(0).U8(1).Align()
        .U32(2)
        .F32(0.25f).F32(0.5f).F32(0.75f).F32(1.0f)
        .F32(0.0f).F32(0.5f).F32(1.0f).F32(0.5f)
        .F32(0.5f).F32(250.0f)
        .F32(45.0f)
        .U8(1).Align()
        .F32(7.0f)
        .F32(-2.0f)
        .U32(0x0000FF01u)
        .I32(2)
        .I32(0).I32(0)
        .U8(1)
        .bytes;
}

TEST_F(CameraTest, ReadsAndWritesItsStoredFormAndRefusesItTruncated)
{
    Camera* camera = static_cast<Camera*>(ProduceObject<Camera>(kMemDefault, kCreateObjectDefault));
    camera->Reset();
    const Bytes bytes = CameraFixture();
    // An assertion rather than an expectation, since the field checks below mean little if the
    // read stopped early.
    ASSERT_EQ(Read(bytes, *camera), bytes.size());
    EXPECT_EQ(camera->GetClearFlags(), Camera::kSolidColor);
    EXPECT_EQ(camera->GetBackgroundColor().b, 0.75f);
    EXPECT_EQ(camera->GetNormalizedViewportRect(), Rectf(0.0f, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(camera->GetNear(), 0.5f);
    EXPECT_EQ(camera->GetFar(), 250.0f);
    EXPECT_EQ(camera->GetFov(), 45.0f);
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_EQ(camera->GetOrthographicSize(), 7.0f);
    EXPECT_EQ(camera->GetDepth(), -2.0f);
    EXPECT_EQ(camera->GetCullingMask(), 0x0000FF01u);
    EXPECT_EQ(camera->GetRenderingPathSetting(), Camera::kRenderPathPrePass);
    EXPECT_TRUE(camera->GetHDR());
    // Writing has to reproduce the input exactly, which checks field order and padding in the
    // other direction too.
    EXPECT_EQ(Write(*camera), bytes);

    // A cut at 6 ends inside the second integer of the game object reference, and the last cut
    // drops just the HDR byte. The other two end among the fields between.
    for (size_t cut : {size_t(6), size_t(20), size_t(49), bytes.size() - 1})
    {
        // A new camera for each cut, so nothing left by an earlier partial read can influence this
        // one.
        Camera* other = static_cast<Camera*>(ProduceObject<Camera>(kMemDefault, kCreateObjectDefault));
        const Bytes truncated(bytes.begin(), bytes.begin() + long(cut));
        ConsoleOutput console;
        EXPECT_TRUE(ReadFails(truncated, *other)) << cut;
        DeleteObjectWithLabel(other);
    }
    // This camera has no game object and is not in m_Made, so TearDown would not delete it.
    DeleteObjectWithLabel(camera);
}

TEST_F(CameraTest, GraphicsSettingsStoreTheirShaderListAndRefuseItTruncated)
{
    GraphicsSettings* settings = static_cast<GraphicsSettings*>(ProduceObject<GraphicsSettings>(kMemDefault, kCreateObjectDefault));
    EXPECT_EQ(Write(*settings), Layout().U32(0).bytes);
    // A count of 2 followed by two references of two integers each, 20 bytes in all. The
    // references are empty, and the size check below shows that they are kept in the list.
    const Bytes two = Layout().U32(2).I32(0).I32(0).I32(0).I32(0).bytes;
    ASSERT_EQ(Read(two, *settings), two.size());
    EXPECT_EQ(settings->GetAlwaysIncludedShaders().size(), 2u);
    EXPECT_EQ(Write(*settings), two);
    const Bytes empty = Layout().U32(0).bytes;
    // Reading a zero count into settings that hold two entries shows that a read replaces the list
    // instead of adding to it.
    ASSERT_EQ(Read(empty, *settings), empty.size());
    EXPECT_TRUE(settings->GetAlwaysIncludedShaders().empty());
    // Of the 20 bytes, 2 ends inside the count, 8 ends halfway through the first reference, and 16
    // loses the last integer.
    for (size_t cut : {size_t(2), size_t(8), two.size() - 4})
    {
        ConsoleOutput console;
        EXPECT_TRUE(ReadFails(Bytes(two.begin(), two.begin() + long(cut)), *settings)) << cut;
    }
    DeleteObjectWithLabel(settings);
}

TEST_F(CameraTest, ResetDefaultsAndTheConsistencyRule)
{
    Camera& camera = MakeCamera();
    camera.Reset();
    EXPECT_FALSE(camera.GetOrthographic());
    EXPECT_EQ(camera.GetFov(), 60.0f);
    EXPECT_EQ(camera.GetNear(), 0.3f);
    EXPECT_EQ(camera.GetFar(), 1000.0f);
    EXPECT_EQ(camera.GetNormalizedViewportRect(), Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(camera.GetClearFlags(), Camera::kSkybox);
    EXPECT_EQ(camera.GetBackgroundColor().r, 49.0f / 255.0f);
    EXPECT_EQ(camera.GetBackgroundColor().a, 5.0f / 255.0f);
    EXPECT_EQ(camera.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(camera.GetRenderingPathSetting(), Camera::kRenderPathUsePlayerSettings);

    struct Case
    {
        bool orthographic;
        float zNear, zFar;
        int path;
        float expectNear, expectFar;
        int expectPath;
    };
    // Perspective raises a near plane of 0 to 0.01, and the far plane then has to lie 0.01 beyond
    // it, at 0.02. Orthographic allows a negative near plane, so -5 stays and a far plane of -10
    // becomes -4.99. Paths are clamped to -1..2: 7 becomes 2 and -4 becomes -1.
    const Case cases[] = {
        {false, 0.0f, 0.0f, 1, 0.01f, 0.02f, 1},
        {false, 0.3f, 1000.0f, 7, 0.3f, 1000.0f, 2},
        {true, -5.0f, -10.0f, -4, -5.0f, -4.99f, -1},
        {true, 0.0f, 50.0f, 0, 0.0f, 50.0f, 0},
    };
    for (const Case& c : cases)
    {
        // The near plane's limit depends on the orthographic flag and the far plane's on the near
        // plane, so all inputs are set before the rule is applied.
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.zNear);
        camera.SetFar(c.zFar);
        camera.SetRenderingPath(c.path);
        camera.CheckConsistency();
        EXPECT_FLOAT_EQ(camera.GetNear(), c.expectNear) << c.zNear;
        EXPECT_FLOAT_EQ(camera.GetFar(), c.expectFar) << c.zFar;
        EXPECT_EQ(camera.GetRenderingPathSetting(), c.expectPath) << c.path;
    }
}

TEST_F(CameraTest, ProjectionsFollowTheirInputsUntilSetExplicitly)
{
    Camera& camera = MakeCamera();
    camera.SetAspect(2.0f);
    camera.SetNear(1.0f);
    camera.SetFar(101.0f);
    const Matrix4x4f& first = camera.GetProjectionMatrix();
    // The field of view is still 60 degrees, so the vertical scale is the cotangent of half of it,
    // about 1.732. The horizontal scale is that divided by the aspect of 2, about 0.866.
    const float c = 1.0f / std::tan(30.0f * kPI / 180.0f);
    EXPECT_FLOAT_EQ(first.Get(0, 0), c / 2.0f);
    EXPECT_FLOAT_EQ(first.Get(1, 1), c);
    // With planes at 1 and 101 the depth terms are (far + near) / (near - far) = -1.02 and 2 * far
    // * near / (near - far) = -2.02.
    EXPECT_FLOAT_EQ(first.Get(2, 2), 102.0f / -100.0f);
    EXPECT_FLOAT_EQ(first.Get(2, 3), 2.0f * 101.0f / -100.0f);
    EXPECT_EQ(first.Get(3, 2), -1.0f);
    EXPECT_EQ(first.Get(3, 3), 0.0f);

    camera.SetFov(90.0f);
    // Half of 90 degrees is 45, whose cotangent is 1. The matrix has to be worked out again after
    // the setter for this to hold.
    EXPECT_NEAR(camera.GetProjectionMatrix().Get(1, 1), 1.0f, 1e-6f);

    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    const Matrix4x4f& ortho = camera.GetProjectionMatrix();
    // The orthographic size is half the view's height: 5 gives a height of 10 and, at aspect 2, a
    // width of 20.
    EXPECT_FLOAT_EQ(ortho.Get(0, 0), 2.0f / 20.0f);
    EXPECT_FLOAT_EQ(ortho.Get(1, 1), 2.0f / 10.0f);
    EXPECT_FLOAT_EQ(ortho.Get(2, 2), -2.0f / 100.0f);
    EXPECT_FLOAT_EQ(ortho.Get(2, 3), -102.0f / 100.0f);
    EXPECT_EQ(ortho.Get(3, 3), 1.0f);

    // An explicit perspective matrix stays through input changes, its planes from the matrix.
    Matrix4x4f explicitProjection;
    explicitProjection.SetPerspective(60.0f, 1.0f, 2.0f, 40.0f);
    camera.SetProjectionMatrix(explicitProjection);
    camera.SetFov(10.0f);
    EXPECT_TRUE(Matrix4x4f::ApproximatelyEqual(camera.GetProjectionMatrix(), explicitProjection, 1e-6f));
    // These are the planes the matrix was built with, while the camera's own settings are still 1
    // and 101.
    EXPECT_NEAR(camera.GetProjectionNear(), 2.0f, 1e-4f);
    EXPECT_NEAR(camera.GetProjectionFar(), 40.0f, 1e-2f);
    // An oblique one keeps the stored planes.
    explicitProjection.Get(0, 2) = 0.25f;
    // The offset in the third column makes the view volume off-centre, and the answers switch from
    // 2 and 40 back to the camera's 1 and 101.
    camera.SetProjectionMatrix(explicitProjection);
    EXPECT_EQ(camera.GetProjectionNear(), 1.0f);
    EXPECT_EQ(camera.GetProjectionFar(), 101.0f);
    camera.ResetProjectionMatrix();
    // After the reset the inputs count again. The camera is still orthographic with size 5 and
    // aspect 2, so the scale is 2 / 20 and the field of view of 10 set meanwhile has no effect.
    EXPECT_FLOAT_EQ(camera.GetProjectionMatrix().Get(0, 0), 2.0f / 20.0f);
}

TEST_F(CameraTest, TheViewFollowsTheTransformAndLooksDownNegativeZ)
{
    Camera& camera = MakeCamera(0.0f, Vector3f(1.0f, 2.0f, 3.0f));
    // The point is 10 units ahead of the camera along world +z. Camera space looks down negative
    // z, hence -10.
    const Vector3f inFront = camera.GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(1.0f, 2.0f, 13.0f));
    EXPECT_NEAR(inFront.z, -10.0f, 1e-5f);
    // Just the transform is moved, with no call on the camera. The point's x in camera space goes
    // from 0 to 1, so a view matrix kept from before would fail the next check.
    GetComponent<Transform>(*camera.GetGameObjectPtr())->SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(camera.GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(1.0f, 2.0f, 13.0f)).x, 1.0f, 1e-5f);
    // The order matters: the view is applied to a point first and the projection second.
    const Matrix4x4f expected = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix();
    EXPECT_TRUE(Matrix4x4f::ApproximatelyEqual(camera.GetWorldToClipMatrix(), expected, 1e-6f));
}

TEST_F(CameraTest, PixelRectsClipToTheScreenAndSetTheAspect)
{
    Camera& camera = MakeCamera();
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.75f, 1.0f));
    // The requested rect runs from 0.5 to 1.25 of the width. Cut off at 1, it leaves pixels 400 to
    // 800.
    EXPECT_EQ(camera.GetPixelRect(), Rectf(400.0f, 0.0f, 400.0f, 600.0f));
    // The aspect comes from the clipped rect. The unclipped width of 600 would have given 1.
    EXPECT_FLOAT_EQ(camera.GetAspect(), 400.0f / 600.0f);
    camera.SetPixelRect(Rectf(0.0f, 0.0f, 200.0f, 300.0f));
    // The reverse conversion divides by the window: 200 / 800 = 0.25 and 300 / 600 = 0.5.
    EXPECT_EQ(camera.GetNormalizedViewportRect(), Rectf(0.0f, 0.0f, 0.25f, 0.5f));
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 0.0f));
    // With a height of zero there is no ratio to take, and the aspect falls back to 1.
    EXPECT_EQ(camera.GetAspect(), 1.0f);
    // The window's origin moves the rect unless it is asked from the origin.
    GetCameraManager().SetWindowRect(Rectf(10.0f, 20.0f, 100.0f, 50.0f));
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(camera.GetPixelRect(false), Rectf(10.0f, 20.0f, 100.0f, 50.0f));
    EXPECT_EQ(camera.GetPixelRect(true), Rectf(0.0f, 0.0f, 100.0f, 50.0f));
    EXPECT_EQ(camera.GetAspect(), 2.0f);
}

// The point conversions agree with each other over the camera's pixel rect: a point in front of
// the camera comes back from the screen and from the viewport, and the viewport's centre ray runs
// down the view axis from the near plane.
TEST_F(CameraTest, PointConversionsRoundTripThroughScreenAndViewport)
{
    Camera& camera = MakeCamera(0.0f, Vector3f(1.0f, 2.0f, 3.0f));
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f)); // pixels (400, 0, 400, 600)
    const Vector3f world(1.5f, 2.5f, 13.0f);
    const auto expectNear = [](const Vector3f& expected, const Vector3f& actual, const char* what) {
        EXPECT_NEAR(expected.x, actual.x, 1e-3f) << what;
        EXPECT_NEAR(expected.y, actual.y, 1e-3f) << what;
        EXPECT_NEAR(expected.z, actual.z, 1e-3f) << what;
    };

    const Vector3f screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f) << "z is the distance in front of the camera";
    expectNear(world, camera.ScreenToWorldPoint(screen), "screen and back");
    const Vector3f viewport = camera.WorldToViewportPoint(world);
    expectNear(camera.ScreenToViewportPoint(screen), viewport, "viewport through the screen");
    expectNear(world, camera.ViewportToWorldPoint(viewport), "viewport and back");
    // Inside the pixel rect (400, 0, 400, 600) the centre is 400 + 0.5 * 400 = 600 by 0.5 * 600 =
    // 300. The depth of 4 passes through unchanged.
    expectNear(Vector3f(600.0f, 300.0f, 4.0f), camera.ViewportToScreenPoint(Vector3f(0.5f, 0.5f, 4.0f)), "viewport centre");

    // The z of 99 must not matter: the ray still starts on the near plane, as the origin check
    // shows.
    const Ray ray = camera.ViewportPointToRay(Vector3f(0.5f, 0.5f, 99.0f));
    expectNear(Vector3f(0.0f, 0.0f, 1.0f), ray.GetDirection(), "centre ray direction");
    expectNear(Vector3f(1.0f, 2.0f, 3.0f + camera.GetNear()), ray.GetOrigin(), "centre ray origin");
}

TEST_F(CameraTest, CopyFromTakesAllButHDR)
{
    Camera& source = MakeCamera(3.0f, Vector3f(5.0f, 0.0f, 0.0f));
    Camera& destination = MakeCamera();
    source.SetFov(33.0f);
    source.SetClearFlags(Camera::kDepthOnly);
    // Turned on in the source so that the false found in the destination proves the flag was left
    // out of the copy.
    source.SetHDR(true);
    float distances[32] = {};
    distances[4] = 12.0f;
    source.SetLayerCullDistances(distances);
    destination.CopyFrom(source);
    EXPECT_EQ(destination.GetFov(), 33.0f);
    EXPECT_EQ(destination.GetClearFlags(), Camera::kDepthOnly);
    EXPECT_EQ(destination.GetDepth(), 3.0f);
    EXPECT_EQ(destination.GetLayerCullDistances()[4], 12.0f);
    // The position belongs to the transform, so the copy reaches beyond the camera's own fields.
    EXPECT_EQ(destination.GetPosition(), Vector3f(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(destination.GetHDR());
}

// ---------------------------------------------------------------------------------------------
// The camera manager

std::vector<int> IDs(const std::vector<Camera*>& cameras)
{
    // A null camera becomes 0, so an unexpected null shows as a failed comparison instead of a
    // crash.
    std::vector<int> ids;
    for (Camera* camera : cameras)
        ids.push_back(camera != nullptr ? camera->GetInstanceID() : 0);
    return ids;
}

TEST_F(CameraTest, TheManagerOrdersByDepthThenByAddition)
{
    CameraManager& manager = GetCameraManager();
    Camera& a = MakeCamera(0.0f);
    Camera& b = MakeCamera(-1.0f);
    Camera& c = MakeCamera(0.0f);
    // Depth -1 puts b first; a and c tie at 0 and keep the order in which they were added.
    EXPECT_EQ(IDs(manager.GetOnscreenCameras()), (std::vector<int>{b.GetInstanceID(), a.GetInstanceID(), c.GetInstanceID()}));
    // A depth change re-sorts; disabling removes; the current camera falls to the first one.
    a.SetDepth(5.0f);
    EXPECT_EQ(IDs(manager.GetOnscreenCameras()), (std::vector<int>{b.GetInstanceID(), c.GetInstanceID(), a.GetInstanceID()}));
    manager.SetCurrentCamera(&c);
    c.SetEnabled(false);
    EXPECT_EQ(IDs(manager.GetOnscreenCameras()), (std::vector<int>{b.GetInstanceID(), a.GetInstanceID()}));
    // The current camera c was just disabled, so the first one left in the sorted list takes over.
    EXPECT_EQ(manager.GetCurrentCamera(), &b);
    b.SetEnabled(false);
    a.SetEnabled(false);
    // Disabled cameras are in no list, yet one can still be made current. Removing it when no
    // other camera is left must leave null and not a pointer to the removed one.
    manager.SetCurrentCamera(&a);
    manager.RemoveCamera(&a);
    EXPECT_EQ(manager.GetCurrentCamera(), nullptr);
}

TEST_F(CameraTest, ChangesDuringAPassWaitForItsEnd)
{
    CameraManager& manager = GetCameraManager();
    Camera& first = MakeCamera(0.0f);
    Camera& second = MakeCamera(1.0f);
    Camera& late = MakeCamera(2.0f);
    // Disabled before the pass, so the pass starts with just the first two cameras.
    late.SetEnabled(false);
    // The first camera's cull adds the late camera and removes and re-adds the second.
    HookedRenderer renderer(Box(0.0f, 0.0f, 5.0f));
    RendererScene& scene = GetRendererScene();
    renderer.SetSceneHandle(scene.AddRenderer(&renderer));
    bool done = false;
    auto during = [&] {
        // The hook runs on each refresh, also outside a pass. The flag is set before the changes
        // are made, so they happen once even if they cause another refresh.
        if (done || !manager.IsInsideRender())
            return;
        done = true;
        late.SetEnabled(true);
        second.SetEnabled(false);
        second.SetEnabled(true);
        // Still the two cameras the pass began with: late has not joined, and second has not
        // dropped out.
        EXPECT_EQ(manager.GetOnscreenCameraIDs().size(), 2u);
    };
    renderer.onUpdate = during;
    // The mark makes the first cull refresh this renderer, and that refresh is what runs the hook.
    renderer.SetTransformDirty();
    manager.RenderCameras();
    // Without this check the test could go by with the hook never having run inside the pass.
    EXPECT_TRUE(done);
    EXPECT_EQ(IDs(manager.GetOnscreenCameras()),
              (std::vector<int>{first.GetInstanceID(), second.GetInstanceID(), late.GetInstanceID()}));
    // The late camera joined after the rendering was over, so second, the last one in the pass, is
    // still current.
    EXPECT_EQ(manager.GetCurrentCamera(), &second);
    renderer.onUpdate = nullptr;
    // The renderer lives on the stack, so it has to be unregistered before the test returns.
    scene.RemoveRenderer(renderer.GetSceneHandle());
    scene.EndFrame();
}

TEST_F(CameraTest, TargetTexturesRenderOffscreenAndMoveBack)
{
    CameraManager& manager = GetCameraManager();
    Camera& screen = MakeCamera(-5.0f);
    Camera& textured = MakeCamera(0.0f);
    RenderTexture* texture = static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    textured.SetTargetTexture(texture);
    EXPECT_EQ(IDs(manager.GetOffscreenCameras()), std::vector<int>{textured.GetInstanceID()});
    EXPECT_EQ(IDs(manager.GetOnscreenCameras()), std::vector<int>{screen.GetInstanceID()});
    // With a target texture the rect comes from the texture's size, not from the 800 x 600 window.
    EXPECT_EQ(textured.GetPixelRect(), Rectf(0.0f, 0.0f, float(texture->GetWidth()), float(texture->GetHeight())));
    textured.SetTargetTexture(nullptr);
    EXPECT_TRUE(manager.GetOffscreenCameraIDs().empty());
    // The returning camera is sorted in by depth again: -5 comes before 0.
    EXPECT_EQ(IDs(manager.GetOnscreenCameras()), (std::vector<int>{screen.GetInstanceID(), textured.GetInstanceID()}));
    DestroyObjectNow(texture);
}

TEST_F(CameraTest, RenderablesKeepQueueThenInsertionOrder)
{
    struct Named : Renderable
    {
        void RenderRenderable(bool) override {}
    } a, b, c;
    CameraManager& manager = GetCameraManager();
    manager.AddRenderable(&a, 3000);
    manager.AddRenderable(&b, 2000);
    manager.AddRenderable(&c, 3000);
    // The same renderable may be registered under several queues. Here a has entries at 1000 and
    // 3000, which gives the order a, b, a, c: lower queues first, ties by insertion.
    manager.AddRenderable(&a, 1000);
    std::vector<Renderable*> order;
    for (const auto& entry : manager.GetRenderables())
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<Renderable*>{&a, &b, &a, &c}));
    manager.RemoveRenderable(&a);
    // One removal takes out both entries of a, so four become two.
    EXPECT_EQ(manager.GetRenderables().size(), 2u);
    // The renderables are locals, and the manager would otherwise keep pointers to them after the
    // test.
    manager.RemoveRenderable(&b);
    manager.RemoveRenderable(&c);
}

TEST_F(CameraTest, SuperSizeTilesShiftTheProjectionBySubPixels)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 10.0f);
    const Matrix4x4f shifted = SuperSizeCapture::ShiftProjection(projection, 0.5f, -0.25f, 100.0f, 50.0f);
    // A point on the axis lands half a pixel right and a quarter pixel down.
    Vector3f point(0.0f, 0.0f, -5.0f);
    // The perspective divide: w is minus z, here 5. The point's x and y are zero, so just the
    // third and fourth columns contribute below.
    const float w = -point.z;
    const float x = (shifted.Get(0, 2) * point.z + shifted.Get(0, 3)) / w;
    const float y = (shifted.Get(1, 2) * point.z + shifted.Get(1, 3)) / w;
    // Clip space spans 2 units over 100 pixels, so one unit is 50 pixels and half a pixel is 0.01.
    // Vertically one unit is 25 pixels.
    EXPECT_NEAR(x * 50.0f, 0.5f, 1e-5f);
    EXPECT_NEAR(y * 25.0f, -0.25f, 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Culling

TEST_F(CameraTest, CullingFindsWhatIsInFrontByMaskAndDistance)
{
    RendererScene& scene = GetRendererScene();
    TestRenderer ahead(Box(0.0f, 0.0f, 10.0f), 0);
    TestRenderer behind(Box(0.0f, 0.0f, -10.0f), 0);
    TestRenderer farLayer(Box(0.0f, 0.0f, 30.0f), 3);
    for (TestRenderer* renderer : {&ahead, &behind, &farLayer})
        renderer->SetSceneHandle(scene.AddRenderer(renderer));
    Camera& camera = MakeCamera();
    // Unrotated, the camera looks down world +z.

    auto culled = [&] {
        std::vector<BaseRenderer*> found;
        for (const VisibleNode& node : camera.GetVisibleNodes())
            found.push_back(node.renderer);
        return found;
    };
    camera.StandaloneCull();
    // All layers are in the mask, so the renderer behind is dropped by its position alone.
    EXPECT_EQ(culled(), (std::vector<BaseRenderer*>{&ahead, &farLayer}));
    EXPECT_EQ(camera.GetVisibleNodes()[0].transformInfo.worldAABB.GetCenter(), Vector3f(0.0f, 0.0f, 10.0f));

    float distances[32] = {};
    // Layer 3 now ends at 20, in front of the box around z = 30. The zeros leave the other layers
    // without a limit of their own.
    distances[3] = 20.0f;
    camera.SetLayerCullDistances(distances);
    camera.StandaloneCull();
    EXPECT_EQ(culled(), std::vector<BaseRenderer*>{&ahead});

    camera.SetCullingMask(1u << 3);
    // The distance has to be lifted along with the mask change, or the box at 30 would still be
    // cut off at 20.
    camera.SetLayerCullDistances(std::vector<float>(32, 0.0f).data());
    camera.StandaloneCull();
    EXPECT_EQ(culled(), std::vector<BaseRenderer*>{&farLayer});

    camera.SetCullingMask(0);
    camera.StandaloneCull();
    EXPECT_TRUE(culled().empty());

    // A disabled camera culls only when forced.
    camera.SetCullingMask(0xFFFFFFFFu);
    camera.SetEnabled(false);
    // The zero mask has already emptied the list, so an empty result means this call added
    // nothing.
    camera.CustomCull(camera, 0, false);
    EXPECT_TRUE(culled().empty());
    camera.CustomCull(camera, 2, false);
    // Forcing skips the enabled check but not the culling itself: the renderer behind stays out.
    EXPECT_EQ(culled().size(), 2u);

    for (TestRenderer* renderer : {&ahead, &behind, &farLayer})
        scene.RemoveRenderer(renderer->GetSceneHandle());
    scene.EndFrame();
}

TEST_F(CameraTest, TheLayerDistancesOfACull)
{
    Camera& camera = MakeCamera();
    float distances[32] = {};
    distances[2] = 50.0f;
    camera.SetLayerCullDistances(distances);
    CullingParameters parameters;
    camera.CalculateCullingParameters(parameters, false);
    EXPECT_EQ(parameters.layerCullMode, kLayerCullPlanar);
    EXPECT_EQ(parameters.planeCount, 6);
    // At the origin the base distance is 0: layer 2 at 50, the others at the far plane.
    EXPECT_FLOAT_EQ(parameters.layerCullDistances[2], 50.0f);
    // In planar mode a layer without its own distance gets the far plane, 1000 by default.
    EXPECT_FLOAT_EQ(parameters.layerCullDistances[0], 1000.0f);
    camera.SetLayerCullSpherical(true);
    camera.CalculateCullingParameters(parameters, false);
    EXPECT_EQ(parameters.layerCullMode, kLayerCullSpherical);
    // In spherical mode an unset layer keeps 0 instead of receiving the far plane's distance.
    EXPECT_EQ(parameters.layerCullDistances[0], 0.0f);
    EXPECT_EQ(parameters.layerCullDistances[2], 50.0f);
}

TEST_F(CameraTest, ARecursiveCullIsRefusedAndTheOuterListStaysWhole)
{
    RendererScene& scene = GetRendererScene();
    Camera& camera = MakeCamera();
    camera.SetOrthographic(true);
    HookedRenderer first(Box(0.0f, 0.0f, 5.0f));
    TestRenderer second(Box(1.0f, 0.0f, 5.0f));
    first.SetSceneHandle(scene.AddRenderer(&first));
    second.SetSceneHandle(scene.AddRenderer(&second));
    int inner = 0;
    // Culls with the same camera while its outer cull is still refreshing renderers.
    first.onUpdate = [&] {
        ++inner;
        camera.StandaloneCull();
    };
    first.SetTransformDirty();
    LogCapture log;
    camera.StandaloneCull();
    // A count of one shows that the refused inner cull did not refresh the renderer again, which
    // would have re-entered this hook.
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(log.Count(kRecursiveCullingMessage), 1);
    EXPECT_EQ(camera.GetVisibleNodes().size(), 2u);
    // The refused call must leave the depth counter balanced, so it is back at 0 once the outer
    // cull returns.
    EXPECT_EQ(GetRenderDepth(), 0);
    first.onUpdate = nullptr;
    scene.RemoveRenderer(first.GetSceneHandle());
    scene.RemoveRenderer(second.GetSceneHandle());
    scene.EndFrame();
}
} // namespace

namespace
{
TEST_F(CameraTest, VisibleNodesTakeTheInfoOfTheRenderersLastChange)
{
    RendererScene& scene = GetRendererScene();
    Camera& camera = MakeCamera();
    camera.SetOrthographic(true);
    TestRenderer first(Box(0.0f, 0.0f, 5.0f));
    TestRenderer second(Box(1.0f, 0.0f, 5.0f));
    first.SetSceneHandle(scene.AddRenderer(&first));
    second.SetSceneHandle(scene.AddRenderer(&second));
    // Looks a renderer up among the visible nodes and checks its scene handle on the way. If it is
    // missing, the test fails and the origin is returned, which equals none of the expected
    // centres.
    auto boundsOf = [&](const TestRenderer& r) {
        for (const VisibleNode& node : camera.GetVisibleNodes())
            if (node.renderer == &r)
            {
                EXPECT_EQ(node.sceneHandle, r.GetSceneHandle());
                return node.transformInfo.worldAABB.GetCenter();
            }
        ADD_FAILURE() << "not visible";
        return Vector3f(0.0f, 0.0f, 0.0f);
    };
    camera.StandaloneCull();
    EXPECT_EQ(boundsOf(first), Vector3f(0.0f, 0.0f, 5.0f));
    // Changed between culls through the renderer's own dirty marks: the next cull sees it.
    first.bounds = Box(2.0f, 1.0f, 5.0f);
    // The two renderers use different marks, for bounds and for transform, and either one has to
    // bring the new box into the next cull.
    first.SetBoundsDirty();
    second.bounds = Box(-1.0f, 0.0f, 5.0f);
    second.SetTransformDirty();
    // Taken after the marks, so the single refresh counted below must happen in the cull and not
    // while marking.
    const int updates = first.updates;
    camera.StandaloneCull();
    EXPECT_EQ(boundsOf(first), Vector3f(2.0f, 1.0f, 5.0f));
    EXPECT_EQ(boundsOf(second), Vector3f(-1.0f, 0.0f, 5.0f));
    EXPECT_EQ(first.updates, updates + 1);
    // Unchanged: nothing is refreshed again.
    camera.StandaloneCull();
    EXPECT_EQ(first.updates, updates + 1);
    EXPECT_EQ(boundsOf(first), Vector3f(2.0f, 1.0f, 5.0f));
    scene.RemoveRenderer(second.GetSceneHandle());
    scene.RemoveRenderer(first.GetSceneHandle());
    scene.EndFrame();
}
} // namespace
