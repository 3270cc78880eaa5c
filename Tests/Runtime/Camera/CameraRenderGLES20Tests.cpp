// Cameras rendering their scene on the real OpenGL ES 2.0 device (headless): a camera with a
// target texture renders before the screen's cameras, layers are culled by mask and distance,
// cameras composite in depth order with a depth-only overlay on top, and viewports clip both the
// clear and the drawing. Orthographic cameras of size 8 over the 16 x 16 surface: one world unit
// is one pixel, x = -8 is the left edge.
#include "RenderLoopTestSupport.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <cstdlib>
#include <memory>

using namespace RenderLoopTest;

namespace
{
const char* kFlatShader = "Shader \"Test/Camera Flat\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                          "SubShader { Pass { Cull Off Color [_Color] } } }";
// Flat, but bound to the texture coordinates as well: its draws want the UV channel.
const char* kFlatUVShader = "Shader \"Test/Camera Flat UV\" { Properties { _Color (\"C\", Color) = (1,1,1,1) }\n"
                            "SubShader { Pass { Cull Off BindChannels { Bind \"Vertex\", vertex Bind \"TexCoord\", texcoord }\n"
                            "Color [_Color] } } }";
const char* kTexturedShader = "Shader \"Test/Camera Textured\" { Properties { _MainTex (\"T\", 2D) = \"white\" {} }\n"
                              "SubShader { Pass { Cull Off SetTexture [_MainTex] { combine texture } } } }";

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;

bool Near(uint32_t expected, uint32_t actual)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((expected >> shift) & 255) - int((actual >> shift) & 255)) > 3)
            return false;
    return true;
}

// A quad of the given size centred at (x, y) at distance z.
AABB Rect(float x, float y, float halfWidth, float halfHeight, float z)
{
    return AABB(Vector3f(x, y, z), Vector3f(halfWidth, halfHeight, 0.0f));
}

class CameraRenderGLES20Test : public GLES20DeviceTest
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Device->SetDefaultFramebuffer(m_Surface.Framebuffer());
        SetGfxDevice(m_Device.get());
        CleanupShaders();
        DestroyRendererScene();
        CreateRendererScene();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, float(GLES20TestSurface::kSize), float(GLES20TestSurface::kSize)));
        m_SavedRenderTextures = RenderTexture::IsEnabled();
        RenderTexture::SetEnabled(true);
        DrawLog().clear();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            RendererScene& scene = GetRendererScene();
            for (auto& renderer : m_Renderers)
                if (renderer->GetSceneHandle() >= 0)
                    scene.RemoveRenderer(renderer->GetSceneHandle());
            scene.ApplyPendingRemovals();
            m_Renderers.clear();
            for (GameObject* gameObject : m_GameObjects)
                DestroyObjectChecked(gameObject);
            m_GameObjects.clear();
            for (int id : m_Assets)
                if (Object* texture = FindObjectByInstanceID(id))
                    DestroyObjectNow(texture);
            RenderTexture::SetActive(nullptr);
            m_Objects.Clear();
            CleanupShaders();
            GetGlobalProperties().Clear();
            RenderTexture::SetEnabled(m_SavedRenderTextures);
        }
        GLES20DeviceTest::TearDown();
    }

    Camera& MakeCamera(float depth, uint32_t layerMask, int clearFlags, const ColorRGBAf& background)
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        m_GameObjects.push_back(&gameObject);
        Camera& camera = *GetComponent<Camera>(gameObject);
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(8.0f);
        camera.SetNear(1.0f);
        camera.SetFar(100.0f);
        camera.SetDepth(depth);
        camera.SetCullingMask(layerMask);
        camera.SetClearFlags(clearFlags);
        camera.SetBackgroundColor(background);
        return camera;
    }
    Material& Flat(const ColorRGBAf& color)
    {
        Material& material = m_Objects.MakeMaterial(kFlatShader);
        material.SetColor(FastPropertyName("_Color"), color);
        return material;
    }
    QuadRenderer& Quad(const AABB& bounds, Material& material, int layer = 0)
    {
        m_Renderers.push_back(std::make_unique<QuadRenderer>("quad", bounds, std::vector<int>{material.GetInstanceID()}, layer));
        QuadRenderer& renderer = *m_Renderers.back();
        renderer.SetSceneHandle(GetRendererScene().AddRenderer(&renderer));
        return renderer;
    }
    RenderTexture& MakeTexture()
    {
        auto* texture = static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
        m_Assets.push_back(texture->GetInstanceID());
        texture->SetWidth(GLES20TestSurface::kSize);
        texture->SetHeight(GLES20TestSurface::kSize);
        texture->SetColorFormat(kRTFormatARGB32);
        return *texture;
    }
    // A unit cube mesh (8 corners, 12 triangles), with a UV per corner when withUVs.
    Mesh& MakeCube(bool withUVs)
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Assets.push_back(mesh->GetInstanceID());
        std::vector<Vector3f> corners;
        std::vector<Vector2f> uvs;
        for (int i = 0; i < 8; ++i)
        {
            corners.push_back(Vector3f(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
            uvs.push_back(Vector2f(i & 1 ? 1.0f : 0.0f, i & 2 ? 1.0f : 0.0f));
        }
        MeshSetVertices(*mesh, corners.data(), 8);
        if (withUVs)
            MeshSetUv(*mesh, 0, uvs.data(), 8);
        const int32_t indices[] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                   2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
        MeshSetSubMeshCount(*mesh, 1);
        MeshSetIndicesChecked(*mesh, indices, 36, 0, kPrimitiveTriangles, kMeshIndices32Bit);
        return *mesh;
    }
    // A game object with the mesh and one material at (x, y), 10 in front of the camera.
    void MeshObject(Mesh& mesh, Material& material, float x, float y)
    {
        GameObject& cube = CreateGameObjectWithComponents("Cube", "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_GameObjects.push_back(&cube);
        GetComponent<Transform>(cube)->SetPosition(Vector3f(x, y, 10));
        dynamic_cast<MeshFilter*>(GetComponentExact(cube, kClassMeshFilter))->SetMesh(&mesh);
        auto* renderer = dynamic_cast<MeshRenderer*>(GetComponentExact(cube, kClassMeshRenderer));
        renderer->SetMaterialCount(1);
        renderer->SetMaterialPPtr(0, PPtr<Material>(material.GetInstanceID()));
    }
    // The frame as the player renders it.
    void RenderFrame()
    {
        CameraManager& manager = GetCameraManager();
        manager.RenderOffscreenCameras();
        manager.RenderCameras();
        RenderTexture::SetActive(nullptr);
    }

    ShaderObjects m_Objects;
    std::vector<std::unique_ptr<QuadRenderer>> m_Renderers;
    std::vector<GameObject*> m_GameObjects;
    std::vector<int> m_Assets;
    bool m_SavedRenderTextures = false;
};
} // namespace

TEST_F(CameraRenderGLES20Test, ATargetTextureCameraRendersFirstAndItsTextureReadsBack)
{
    RenderTexture& texture = MakeTexture();
    // The screen's camera shows the texture over the whole surface; it is added first.
    Camera& screen = MakeCamera(-5.0f, 1u << 2, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    Material& shown = m_Objects.MakeMaterial(kTexturedShader);
    shown.SetTexture(FastPropertyName("_MainTex"), &texture);
    Quad(Rect(0, 0, 8, 8, 10), shown, 2);
    // The texture's camera: blue, with a red left half.
    Camera& eye = MakeCamera(5.0f, 1u << 1, Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1));
    eye.SetTargetTexture(&texture);
    Quad(Rect(-4, 0, 4, 8, 10), Flat(ColorRGBAf(1, 0, 0, 1)), 1);
    ASSERT_EQ(1u, GetCameraManager().GetOffscreenCameraIDs().size());
    (void)screen;

    RenderFrame();
    EXPECT_TRUE(Near(kRed, m_Surface.Pixel(3, 8))) << std::hex << m_Surface.Pixel(3, 8);
    EXPECT_TRUE(Near(kBlue, m_Surface.Pixel(12, 8))) << std::hex << m_Surface.Pixel(12, 8);

    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    EXPECT_TRUE(Near(kRed, m_Surface.Pixel(3, 3))) << std::hex << m_Surface.Pixel(3, 3);
    EXPECT_TRUE(Near(kBlue, m_Surface.Pixel(12, 12))) << std::hex << m_Surface.Pixel(12, 12);
    RenderTexture::SetActive(nullptr);
}

TEST_F(CameraRenderGLES20Test, LayersAreCulledByMaskAndByDistance)
{
    Camera& camera = MakeCamera(0.0f, (1u << 0) | (1u << 2) | (1u << 3), Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    float distances[32] = {};
    distances[3] = 20.0f;
    camera.SetLayerCullDistances(distances);
    Quad(Rect(-6, 0, 2, 8, 10), Flat(ColorRGBAf(1, 0, 0, 1)), 0); // drawn
    Quad(Rect(-2, 0, 2, 8, 10), Flat(ColorRGBAf(0, 1, 0, 1)), 1); // layer not in the mask
    Quad(Rect(2, 0, 2, 8, 10), Flat(ColorRGBAf(0, 0, 1, 1)), 3);  // within its layer's distance
    Quad(Rect(6, 0, 2, 8, 30), Flat(ColorRGBAf(1, 1, 1, 1)), 3);  // beyond it

    RenderFrame();
    EXPECT_TRUE(Near(kRed, m_Surface.Pixel(1, 8))) << std::hex << m_Surface.Pixel(1, 8);
    EXPECT_TRUE(Near(kBlack, m_Surface.Pixel(5, 8))) << std::hex << m_Surface.Pixel(5, 8);
    EXPECT_TRUE(Near(kBlue, m_Surface.Pixel(9, 8))) << std::hex << m_Surface.Pixel(9, 8);
    EXPECT_TRUE(Near(kBlack, m_Surface.Pixel(13, 8))) << std::hex << m_Surface.Pixel(13, 8);
}

TEST_F(CameraRenderGLES20Test, CamerasCompositeInDepthOrderWithADepthOnlyOverlay)
{
    // Added in this order: depth 0 (green), depth -1 (clears, red bottom half in front), depth 0
    // (blue, the same distance as the green: drawn later, it wins), and a depth-only overlay.
    Camera& green = MakeCamera(0.0f, 1u << 1, Camera::kDontClear, ColorRGBAf(1, 1, 1, 1));
    Camera& first = MakeCamera(-1.0f, 1u << 2, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    Camera& blue = MakeCamera(0.0f, 1u << 3, Camera::kDontClear, ColorRGBAf(1, 1, 1, 1));
    Camera& overlay = MakeCamera(1.0f, 1u << 4, Camera::kDepthOnly, ColorRGBAf(1, 1, 1, 1));
    Quad(Rect(0, 0, 8, 8, 10), Flat(ColorRGBAf(0, 1, 0, 1)), 1);
    Quad(Rect(0, -4, 8, 4, 5), Flat(ColorRGBAf(1, 0, 0, 1)), 2);
    Quad(Rect(0, 0, 8, 8, 10), Flat(ColorRGBAf(0, 0, 1, 1)), 3);
    Quad(Rect(4, 0, 4, 8, 50), Flat(ColorRGBAf(1, 1, 1, 1)), 4);
    (void)green, (void)first, (void)blue, (void)overlay;

    RenderFrame();
    EXPECT_TRUE(Near(kBlue, m_Surface.Pixel(3, 12))) << std::hex << m_Surface.Pixel(3, 12);
    EXPECT_TRUE(Near(kRed, m_Surface.Pixel(3, 3))) << std::hex << m_Surface.Pixel(3, 3);
    EXPECT_TRUE(Near(kWhite, m_Surface.Pixel(12, 3))) << std::hex << m_Surface.Pixel(12, 3);
    EXPECT_TRUE(Near(kWhite, m_Surface.Pixel(12, 12))) << std::hex << m_Surface.Pixel(12, 12);
}

TEST_F(CameraRenderGLES20Test, ViewportsClipTheClearAndTheDrawing)
{
    // The surface starts green; the camera covers the right half (its own aspect 0.5).
    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearAll, green, 1.0f, 0);
    Camera& camera = MakeCamera(0.0f, 1u << 0, Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1));
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    // Wider than the view: only its visible part lands, inside the viewport.
    Quad(Rect(-2, 4, 20, 4, 10), Flat(ColorRGBAf(1, 0, 0, 1)), 0);

    RenderFrame();
    EXPECT_TRUE(Near(kGreen, m_Surface.Pixel(3, 12))) << std::hex << m_Surface.Pixel(3, 12);
    EXPECT_TRUE(Near(kGreen, m_Surface.Pixel(3, 3))) << std::hex << m_Surface.Pixel(3, 3);
    EXPECT_TRUE(Near(kRed, m_Surface.Pixel(12, 12))) << std::hex << m_Surface.Pixel(12, 12);
    EXPECT_TRUE(Near(kBlue, m_Surface.Pixel(12, 3))) << std::hex << m_Surface.Pixel(12, 3);
}

TEST_F(CameraRenderGLES20Test, MeshRenderersOfOneMaterialDrawInOneBatch)
{
    // A unit cube, three mesh renderers: two of one material (batched together), one of another.
    Mesh& mesh = MakeCube(false);
    Material& red = Flat(ColorRGBAf(1, 0, 0, 1));
    Material& green = Flat(ColorRGBAf(0, 1, 0, 1));
    MeshObject(mesh, red, -5, 4);
    MeshObject(mesh, red, 5, 4);
    MeshObject(mesh, green, 0, -4);
    UpdatePendingRenderers();
    MakeCamera(0.0f, 1u << 0, Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1));

    const int batchedBefore = m_Device->GetFrameStats().batchedObjects;
    RenderFrame();
    EXPECT_TRUE(Near(kRed, m_Surface.Pixel(3, 12))) << std::hex << m_Surface.Pixel(3, 12);
    EXPECT_TRUE(Near(kRed, m_Surface.Pixel(13, 12))) << std::hex << m_Surface.Pixel(13, 12);
    EXPECT_TRUE(Near(kGreen, m_Surface.Pixel(8, 4))) << std::hex << m_Surface.Pixel(8, 4);
    EXPECT_TRUE(Near(kBlue, m_Surface.Pixel(8, 12))) << std::hex << m_Surface.Pixel(8, 12);
    EXPECT_TRUE(Near(kBlue, m_Surface.Pixel(1, 1))) << std::hex << m_Surface.Pixel(1, 1);
    EXPECT_EQ(2, m_Device->GetFrameStats().batchedObjects - batchedBefore);
}

TEST_F(CameraRenderGLES20Test, AMeshWithoutUVsDrawsBesideMeshesWithUVsOfItsMaterial)
{
    // One material whose pass wants UVs; the middle cube has none. The cubes that have them may
    // batch together, the one without must draw all the same.
    Mesh& withUVs = MakeCube(true);
    Mesh& withoutUVs = MakeCube(false);
    Material& white = m_Objects.MakeMaterial(kFlatUVShader);
    MeshObject(withUVs, white, -5, 4);
    MeshObject(withoutUVs, white, 0, 4);
    MeshObject(withUVs, white, 5, 4);
    UpdatePendingRenderers();
    MakeCamera(0.0f, 1u << 0, Camera::kSolidColor, ColorRGBAf(0, 0, 1, 1));

    RenderFrame();
    for (int x : {3, 8, 13})
        EXPECT_TRUE(Near(kWhite, m_Surface.Pixel(x, 12))) << "at x " << x << ": " << std::hex << m_Surface.Pixel(x, 12);
    EXPECT_TRUE(Near(kBlue, m_Surface.Pixel(8, 4))) << std::hex << m_Surface.Pixel(8, 4);
}
