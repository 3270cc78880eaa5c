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
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/RenderTexture.h"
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
            for (GameObject* gameObject : m_Cameras)
                DestroyObjectChecked(gameObject);
            m_Cameras.clear();
            for (int id : m_Textures)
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
        m_Cameras.push_back(&gameObject);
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
        m_Textures.push_back(texture->GetInstanceID());
        texture->SetWidth(GLES20TestSurface::kSize);
        texture->SetHeight(GLES20TestSurface::kSize);
        texture->SetColorFormat(kRTFormatARGB32);
        return *texture;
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
    std::vector<GameObject*> m_Cameras;
    std::vector<int> m_Textures;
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
