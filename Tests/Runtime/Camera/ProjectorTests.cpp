// Projectors: defaults and repairs, the queue they register at, the three matrices, the stored
// form, and a projection on the real OpenGL ES 2.0 device that skips ignored layers and shaders
// that ignore projectors.
#include "RenderPathsGLES20TestSupport.h"

#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"

#include <gtest/gtest.h>

using namespace RenderPathsTest;

namespace
{
using namespace RecordTransferTest;

// Makes a projector without a game object and notes its instance ID in the caller's list, from
// which the fixture's TearDown destroys it.
Projector& NewProjector(std::vector<int>& made)
{
    auto* projector = static_cast<Projector*>(CreateObjectOfClass(Projector::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    projector->Reset();
    made.push_back(projector->GetInstanceID());
    return *projector;
}

class ProjectorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void TearDown() override
    {
        // IDs are looked up again instead of keeping pointers, so an object that is already gone
        // is skipped.
        for (int id : m_Made)
            if (Object* object = FindObjectByInstanceID(id))
                DestroyObjectNow(object);
        m_Made.clear();
        m_Shaders.Clear();
    }
    std::vector<int> m_Made;
    ShaderObjects m_Shaders;
};

// Keeps w, so the caller decides whether to divide: texture coordinates need it, the two depth
// values are read from x as they are.
struct Homogeneous
{
    float x, y, z, w;
};
Homogeneous Apply(const Matrix4x4f& m, const Vector3f& p)
{
    float r[4];
    // Treats the point as a column vector with w = 1, so column 3 adds the translation.
    for (int row = 0; row < 4; ++row)
        r[row] = m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
    return {r[0], r[1], r[2], r[3]};
}
} // namespace

TEST_F(ProjectorTest, ResetGivesTheDefaultsAndLoadedDegenerateSettingsAreRepaired)
{
    Projector& projector = NewProjector(m_Made);
    EXPECT_EQ(0.1f, projector.GetNearClipPlane());
    EXPECT_EQ(100.0f, projector.GetFarClipPlane());
    EXPECT_EQ(60.0f, projector.GetFieldOfView());
    EXPECT_EQ(1.0f, projector.GetAspectRatio());
    EXPECT_FALSE(projector.GetOrthographic());
    EXPECT_EQ(10.0f, projector.GetOrthographicSize());
    EXPECT_EQ(0u, projector.GetIgnoreLayers());
    EXPECT_EQ(nullptr, projector.GetMaterial());

    // The repairs in numbers: a perspective near plane of 0 rises to 0.01, and a far plane too
    // close moves to 0.01 from near, so 0 and 0 become 0.01 and 0.02. An orthographic projector
    // may keep a negative near plane, and a far plane slightly below near stays on its side: 5 and
    // 4.995 give 4.99. Field of view, aspect and size are kept 1e-8 away from zero, the aspect
    // with its sign.
    struct Case
    {
        bool orthographic;
        float near, far, fov, aspect, size;
        float expectedNear, expectedFar, expectedFov, expectedAspect, expectedSize;
    } cases[] = {
        {false, 0.0f, 0.0f, 0.0f, 1.0f, 10.0f, 0.01f, 0.02f, 1e-8f, 1.0f, 10.0f},
        {false, 2.0f, 1.0f, 60.0f, -1e-9f, 10.0f, 2.0f, 2.01f, 60.0f, -1e-8f, 10.0f},
        {true, 5.0f, 5.0f, 60.0f, 1.0f, 0.0f, 5.0f, 5.01f, 60.0f, 1.0f, 1e-8f},
        {true, 5.0f, 4.995f, 60.0f, 1.0f, 2.0f, 5.0f, 4.99f, 60.0f, 1.0f, 2.0f},
        {true, -3.0f, 7.0f, 60.0f, 1.0f, 2.0f, -3.0f, 7.0f, 60.0f, 1.0f, 2.0f},
    };
    // One projector runs through all cases, so every setting is written each time and no repaired
    // value leaks into the next case.
    for (const Case& c : cases)
    {
        projector.SetOrthographic(c.orthographic);
        projector.SetNearClipPlane(c.near);
        projector.SetFarClipPlane(c.far);
        projector.SetFieldOfView(c.fov);
        projector.SetAspectRatio(c.aspect);
        projector.SetOrthographicSize(c.size);
        // The setters leave degenerate values for this call to repair, the same repair that loaded
        // settings need.
        projector.CheckConsistency();
        EXPECT_FLOAT_EQ(c.expectedNear, projector.GetNearClipPlane()) << c.near << " " << c.far;
        EXPECT_FLOAT_EQ(c.expectedFar, projector.GetFarClipPlane()) << c.near << " " << c.far;
        EXPECT_FLOAT_EQ(c.expectedFov, projector.GetFieldOfView());
        EXPECT_FLOAT_EQ(c.expectedAspect, projector.GetAspectRatio());
        EXPECT_FLOAT_EQ(c.expectedSize, projector.GetOrthographicSize());
    }
}

TEST_F(ProjectorTest, TheMatricesMapWorldPointsToTextureCoordinatesAndDepthRanges)
{
    Projector& projector = NewProjector(m_Made);
    // Distance is depth over far, and clip is (depth - near) / (far - near): for depth 5 with
    // planes 1 and 11 that is 5 / 11 and 4 / 10. In the 90 degree case the half width at depth 2
    // is 2, so x = 1 gives u = 0.5 + 1 / 4 = 0.75 and y = -2 gives v = 0.
    struct Case
    {
        bool orthographic;
        float size, aspect, fov, near, far;
        Vector3f point;
        float u, v, distance, clip;
    } cases[] = {
        // Orthographic size 2, aspect 1.5: x -3 .. 3 and y -2 .. 2 cover the texture.
        {true, 2.0f, 1.5f, 60.0f, 1.0f, 11.0f, Vector3f(3, 2, 5), 1.0f, 1.0f, 5.0f / 11.0f, 0.4f},
        {true, 2.0f, 1.5f, 60.0f, 1.0f, 11.0f, Vector3f(-3, -2, 11), 0.0f, 0.0f, 1.0f, 1.0f},
        {true, 2.0f, 1.5f, 60.0f, 1.0f, 11.0f, Vector3f(0, 0, 1), 0.5f, 0.5f, 1.0f / 11.0f, 0.0f},
        // Perspective, 90 degrees: at distance 2, x = 1 is half way to the edge.
        {false, 10.0f, 1.0f, 90.0f, 1.0f, 10.0f, Vector3f(1, -2, 2), 0.75f, 0.0f, 0.2f, 1.0f / 9.0f},
    };
    for (const Case& c : cases)
    {
        projector.SetOrthographic(c.orthographic);
        projector.SetOrthographicSize(c.size);
        projector.SetAspectRatio(c.aspect);
        projector.SetFieldOfView(c.fov);
        projector.SetNearClipPlane(c.near);
        projector.SetFarClipPlane(c.far);
        Matrix4x4f m1, m2, m3;
        // An identity transform puts the projector at the origin looking along +z, so the case's z
        // is the depth itself.
        projector.CalculateMatrices(Matrix4x4f::identity(), m1, m2, m3);
        // Dividing by w matters for the perspective case, where w grows with depth.
        const Homogeneous t = Apply(m1, c.point);
        EXPECT_NEAR(c.u, t.x / t.w, 1e-5f) << c.point.x;
        EXPECT_NEAR(c.v, t.y / t.w, 1e-5f) << c.point.y;
        EXPECT_NEAR(c.distance, Apply(m2, c.point).x, 1e-5f);
        EXPECT_NEAR(c.clip, Apply(m3, c.point).x, 1e-5f);
    }
    // The transform moves the volume: a projector at (10, 0, 0) sees (13, 2, 5) where the one at
    // the origin saw (3, 2, 5).
    projector.SetOrthographic(true);
    projector.SetOrthographicSize(2.0f);
    projector.SetAspectRatio(1.5f);
    Matrix4x4f moved, m1, m2, m3;
    // CalculateMatrices takes the world-to-projector transform, so a projector at x = 10 is
    // described by a move of -10. World x 13 becomes 3, the right edge at size 2 and aspect 1.5,
    // hence u = 1.
    moved.SetTranslate(Vector3f(-10, 0, 0));
    projector.CalculateMatrices(moved, m1, m2, m3);
    EXPECT_NEAR(1.0f, Apply(m1, Vector3f(13, 2, 5)).x, 1e-5f);
}

TEST_F(ProjectorTest, StoredForm)
{
    Projector& projector = NewProjector(m_Made);
    // Game object reference, enabled flag, near, far, field of view, aspect, orthographic flag,
    // orthographic size, material reference and ignored layers, with padding after each flag.
    EXPECT_EQ(Layout().I32(0).I32(0).U8(1).Align().F32(0.1f).F32(100).F32(60).F32(1).U8(0).Align().F32(10).I32(0).I32(0).U32(0).bytes,
              Write(projector));
    // Every plain value differs from the defaults written above, so a field that is skipped or
    // read out of order shows. 0x24 ignores layers 2 and 5.
    const Bytes bytes = Layout().I32(0).I32(0).U8(0).Align().F32(0.5f).F32(50).F32(30).F32(2).U8(1).Align().F32(3).I32(0).I32(0).U32(0x24).bytes;
    ASSERT_EQ(bytes.size(), Read(bytes, projector));
    EXPECT_EQ(0.5f, projector.GetNearClipPlane());
    EXPECT_EQ(50.0f, projector.GetFarClipPlane());
    EXPECT_EQ(30.0f, projector.GetFieldOfView());
    EXPECT_EQ(2.0f, projector.GetAspectRatio());
    EXPECT_TRUE(projector.GetOrthographic());
    EXPECT_EQ(3.0f, projector.GetOrthographicSize());
    EXPECT_EQ(0x24u, projector.GetIgnoreLayers());
    // Writing back the same bytes also covers the enabled flag, which no getter checks here.
    EXPECT_EQ(bytes, Write(projector));
    // The type tree must name the layer field and carry version 2.
    const std::string tree = DescribeTypeTree(projector, sizeof(Projector));
    EXPECT_NE(tree.find("m_IgnoreLayers"), std::string::npos) << tree;
    EXPECT_NE(tree.find(" v2"), std::string::npos) << tree;
}

namespace
{
// Red where the projector's texture coordinates lie inside the texture.
const char* kProjectedShader = R"(Shader "Test/Projected" {
SubShader { Tags { "Queue"="Transparent" } Pass { ZWrite Off Cull Off Blend One One
  Program "vp" { SubProgram "gles " { Keywords { } "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Projector;
varying highp vec4 uvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uvp = _Projector * _glesVertex; }
#endif
#ifdef FRAGMENT
varying highp vec4 uvp;
void main() {
 highp vec2 uv = uvp.xy / uvp.w;
 gl_FragColor = (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) ? vec4(0.0) : vec4(0.5, 0.0, 0.0, 0.0);
}
#endif
" } } } } })";

// Joins the real device to a camera scene. Projectors on game objects go through m_Made, and those
// made without one through m_Projectors.
class ProjectorGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is tested here
        // before m_Device is dereferenced.
        if (HasFatalFailure())
            return;
        StartCameraDevice(*m_Device, m_Surface);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when there may be no device and nothing was set
        // up on it.
        if (m_Device != nullptr)
        {
            // All of this happens before the base TearDown, while the device that the scene's
            // objects were made on is still there.
            m_Scene.Clear();
            for (GameObject* gameObject : m_Made)
                DestroyObjectChecked(gameObject);
            m_Made.clear();
            for (int id : m_Projectors)
                if (Object* object = FindObjectByInstanceID(id))
                    DestroyObjectNow(object);
            m_Projectors.clear();
            ForgetCurrentCamera();
            CleanupShaders();
            GetGlobalProperties().Clear();
        }
        GLES20DeviceTest::TearDown();
    }

    Scene m_Scene;
    std::vector<GameObject*> m_Made;
    std::vector<int> m_Projectors;
};
} // namespace

TEST_F(ProjectorGLES20Test, ItDrawsOverTheRenderersInItsVolumeButNotIgnoredOnes)
{
    m_Scene.MakeCamera(Camera::kRenderPathForward, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    const char* grey = "Shader \"Test/Projector Grey\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                       "SubShader { Pass { Cull Off Color [_Color] } } }";
    const char* ignoring = "Shader \"Test/Projector Ignoring\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                           "SubShader { Tags { \"IgnoreProjector\"=\"True\" } Pass { Cull Off Color [_Color] } } }";
    // Bottom left: projected onto. Bottom right: on layer 5, which the projector ignores. Top left:
    // its shader ignores projectors. Top right: outside the projector's volume (x 0..2 of -2..2
    // is inside; x 6 is not).
    m_Scene.Quad(Rect(-4, -4, 4, 4, 10), m_Scene.Make(grey, ColorRGBAf(0.25f, 0.25f, 0.25f, 1)));
    m_Scene.Quad(Rect(4, -4, 4, 4, 10), m_Scene.Make(grey, ColorRGBAf(0.25f, 0.25f, 0.25f, 1)), 5);
    m_Scene.Quad(Rect(-4, 4, 4, 4, 10), m_Scene.Make(ignoring, ColorRGBAf(0.25f, 0.25f, 0.25f, 1)));
    m_Scene.Quad(Rect(4, 4, 4, 4, 10), m_Scene.Make(grey, ColorRGBAf(0.25f, 0.25f, 0.25f, 1)));

    GameObject& holder = CreateGameObjectWithComponents("Slide", "Transform", nullptr);
    m_Made.push_back(&holder);
    auto& projector = *static_cast<Projector*>(AddComponentByName(holder, "Projector"));
    // Orthographic size 6 covers y from -6 to 6, and planes 1 to 20 enclose the quads' depth of
    // 10. The volume's right edge cuts through the top right quad, which is why that quad is
    // sampled twice below.
    projector.SetOrthographic(true);
    projector.SetOrthographicSize(6.0f);
    projector.SetNearClipPlane(1.0f);
    projector.SetFarClipPlane(20.0f);
    projector.SetIgnoreLayers(1u << 5);
    projector.SetMaterial(&m_Scene.objects.MakeMaterial(kProjectedShader));
    // Re-added so that it takes its material's queue.
    projector.SetEnabled(false);
    projector.SetEnabled(true);

    RenderFrame();
    // The quad's 0.25 grey is 64. The shader adds 0.5 red with Blend One One, and 0.75 * 255 is
    // about 191; green and blue stay at 64. The comparison allows a difference of 4 for rounding
    // on the device.
    const uint32_t projected = PackRGBA(191, 64, 64, 255), plain = PackRGBA(64, 64, 64, 255);
    EXPECT_TRUE(Near(projected, m_Surface.Pixel(5, 4), 4)) << std::hex << m_Surface.Pixel(5, 4);
    // The quad on layer 5, inside the volume but ignored through SetIgnoreLayers.
    EXPECT_TRUE(Near(plain, m_Surface.Pixel(10, 4), 4)) << std::hex << m_Surface.Pixel(10, 4);
    // The quad whose shader has the IgnoreProjector tag.
    EXPECT_TRUE(Near(plain, m_Surface.Pixel(5, 12), 4)) << std::hex << m_Surface.Pixel(5, 12);
    // Top right quad, left part: inside the volume, so projected onto; at pixel 15 it is outside
    // and stays plain.
    EXPECT_TRUE(Near(projected, m_Surface.Pixel(10, 12), 4)) << std::hex << m_Surface.Pixel(10, 12);
    EXPECT_TRUE(Near(plain, m_Surface.Pixel(15, 12), 4)) << std::hex << m_Surface.Pixel(15, 12);
    // Catches GL errors that the frame raised without changing the sampled pixels.
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(ProjectorGLES20Test, ItRegistersAtItsMaterialsQueueOrAfterTheDefaultOpaqueQueue)
{
    Projector& projector = NewProjector(m_Projectors);
    // Without a material the projector goes to 2501, just past the last opaque queue, so that the
    // surfaces it draws over exist by then.
    EXPECT_EQ(2501, projector.GetQueue());
    Material& opaque = m_Scene.objects.MakeMaterial("Shader \"Test/Projector Opaque\" { SubShader { Pass { Color (1,1,1,1) } } }");
    projector.SetMaterial(&opaque);
    EXPECT_EQ(2000, opaque.GetRenderQueue());
    // An opaque material's 2000 is not taken over, since the projector would then mix with the
    // opaque objects; it stays at 2501.
    EXPECT_EQ(2501, projector.GetQueue());
    Material& transparent = m_Scene.objects.MakeMaterial(
        "Shader \"Test/Projector Transparent\" { SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { Color (1,1,1,1) } } }");
    projector.SetMaterial(&transparent);
    // A queue past the opaque range is used as it is.
    EXPECT_EQ(3000, projector.GetQueue());
}
