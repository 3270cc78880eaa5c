// A script with "OnRenderImage" on a camera's game object joins the camera's filter chain while it
// is enabled and is handed the chain's source and the camera's destination; a script with
// "OnRenderObject" is called after each camera has drawn its scene (ES 2.0 device).
#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ImageEffectScriptTest : public ScriptES20Test
{
protected:
    void SetUp() override
    {
        ScriptES20Test::SetUp();
        if (HasFatalFailure())
            return;
        GetGraphicsCaps().FinishDetection(0);
        m_OwnCameras = GetCameraManagerPtr() == nullptr;
        CreateCameraManager();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 16.0f, 16.0f));
        m_OwnScene = GetRendererScenePtr() == nullptr;
        if (m_OwnScene)
            CreateRendererScene();
        m_SavedRenderTextures = RenderTexture::IsEnabled();
        RenderTexture::SetEnabled(true);
    }
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        if (m_Target != nullptr)
            DestroyObjectNow(m_Target);
        if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
            pool->ReleaseAll();
        RenderTexture::SetEnabled(m_SavedRenderTextures);
        GetCameraManager().SetCurrentCamera(nullptr);
        if (m_OwnScene)
            DestroyRendererScene();
        if (m_OwnCameras)
            DestroyCameraManager();
        ScriptES20Test::TearDown();
    }
    void Render(Camera& camera)
    {
        GetCameraManager().SetCurrentCamera(&camera);
        camera.StandaloneCull();
        camera.Render(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
    }
    uint32_t TargetPixel()
    {
        RenderTexture::SetActive(m_Target);
        const uint32_t pixel = m_Surface.Pixel(8, 8);
        RenderTexture::SetActive(nullptr);
        return pixel;
    }

    RenderTexture* m_Target = nullptr;
    bool m_OwnCameras = false;
    bool m_OwnScene = false;
    bool m_SavedRenderTextures = false;
};
} // namespace

TEST_F(ImageEffectScriptTest, AnOnRenderImageScriptJoinsTheChainAndGetsItsSourceAndDestination)
{
    GameObject& gameObject = NewGameObject("Filtered camera");
    Camera& camera = *static_cast<Camera*>(AddComponentByName(gameObject, "Camera"));
    m_Target = static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
    m_Target->SetWidth(16);
    m_Target->SetHeight(16);
    m_Target->SetName("Target");
    camera.SetTargetTexture(m_Target);
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(1, 0, 0, 1));
    MonoBehaviour* effect = AddScript(gameObject, Script("ImageEffectRecorder"));
    ASSERT_NE(nullptr, effect);
    ASSERT_EQ(1u, camera.GetImageFilters().GetFilters().size());
    EXPECT_EQ(effect, camera.GetImageFilters().GetFilters()[0].component);
    TakeJournal();

    Render(camera);
    // The scene went into a 16 x 16 temporary; the script painted the camera's texture.
    EXPECT_EQ("image 16x16 -> Target", TakeJournal());
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), TargetPixel());

    // Disabled, it leaves the chain: the camera draws straight into its texture.
    effect->SetEnabled(false);
    EXPECT_TRUE(camera.GetImageFilters().GetFilters().empty());
    Render(camera);
    EXPECT_EQ("", TakeJournal());
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), TargetPixel());
}

TEST_F(ImageEffectScriptTest, AnOnRenderObjectScriptIsCalledAfterEachCameraDrewItsScene)
{
    GameObject& cameraObject = NewGameObject("Drawing camera");
    Camera& camera = *static_cast<Camera*>(AddComponentByName(cameraObject, "Camera"));
    m_Target = static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
    m_Target->SetWidth(16);
    m_Target->SetHeight(16);
    camera.SetTargetTexture(m_Target);
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(1, 0, 0, 1));
    GameObject& watcherObject = NewGameObject("Watcher");
    MonoBehaviour* watcher = AddScript(watcherObject, Script("RenderObjectRecorder"));
    ASSERT_NE(nullptr, watcher);
    TakeJournal();

    Render(camera);
    // Called while the camera is current, after its clear: the script's green is what stays.
    EXPECT_EQ("render object Drawing camera", TakeJournal());
    EXPECT_EQ(PackRGBA(0, 255, 0, 255), TargetPixel());

    // Disabled, it leaves the list: the camera's own red stays.
    watcher->SetEnabled(false);
    Render(camera);
    EXPECT_EQ("", TakeJournal());
    EXPECT_EQ(PackRGBA(255, 0, 0, 255), TargetPixel());
}
