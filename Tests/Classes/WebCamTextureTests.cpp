// Camera textures over the test-pattern cameras of the settings: the device list and its
// duplicate names, the device choice and its errors, the preset table, frames copied on
// "cameraQueue" into the pixel buffer with the rows reversed and clamped, play, pause and stop,
// and the readable switch.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Classes/MyAVController.h"
#include "Classes/WebCamTexture.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Common/ConsoleOutput.h"
#include "Common/EngineTestBoot.h"
#include "Platform/PlatformCamera.h"
#include "Platform/PlatformInfoDictionary.h"

namespace
{
class WebCamTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartObjectModelForTests(); }
    void SetUp() override { PlatformInfoDictionary::Main().Remove(kVideoCaptureDevicesKey); }
    void TearDown() override
    {
        for (Object* texture : m_Made)
            DestroyObjectNow(texture);
        PlatformInfoDictionary::Main().Remove(kVideoCaptureDevicesKey);
    }
    void SetDevices(const char* list) { PlatformInfoDictionary::Main().Set(kVideoCaptureDevicesKey, list); }
    WebCamTexture* Make()
    {
        auto* texture = static_cast<WebCamTexture*>(ProduceObject<WebCamTexture>(kMemWebCam, kCreateObjectDefault));
        m_Made.push_back(texture);
        return texture;
    }
    // Waits (up to five seconds) for a frame to arrive at the texture's controller.
    static bool WaitForFrame(WebCamTexture& texture)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (texture.GetController() != nullptr && texture.GetController()->IsUpdated())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::vector<Object*> m_Made;
};
} // namespace

TEST_F(WebCamTest, DevicesComeFromTheSettingWithDuplicateNamesNumbered)
{
    std::vector<WebCamDeviceEntryInfo> devices{{"stale", false}};
    EnumerateWebCamDevices(devices);
    EXPECT_TRUE(devices.empty()) << "no cameras by default";

    SetDevices("Back Camera, Cam:front, Cam, Cam:back, Odd:name");
    EnumerateWebCamDevices(devices);
    ASSERT_EQ(devices.size(), 5u);
    const struct
    {
        const char* name;
        bool front;
    } expected[] = {{"Back Camera", false}, {"Cam", true}, {"Cam 1", false}, {"Cam 1 2", false}, {"Odd:name", false}};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(devices[i].name, expected[i].name) << i;
        EXPECT_EQ(devices[i].isFrontFacing, expected[i].front) << i;
    }
    EXPECT_EQ(FindWebCamDeviceIndex("Cam 1"), 2);
    EXPECT_EQ(FindWebCamDeviceIndex(""), 0);
    ConsoleOutput output;
    EXPECT_EQ(FindWebCamDeviceIndex("Cam 2"), -1);
    EXPECT_TRUE(output.Contains("Cannot find webcam device Cam 2.")) << output.Text();
}

TEST(WebCamRotation, AngleByOrientationAndFacing)
{
    const struct
    {
        int orientation, back, front;
    } cases[] = {{1, 90, 90}, {2, 270, 270}, {3, 0, 180}, {4, 180, 0}, {0, 0, 0}, {5, 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(WebCamRotationAngle(c.orientation, false), c.back) << c.orientation;
        EXPECT_EQ(WebCamRotationAngle(c.orientation, true), c.front) << c.orientation;
    }
}

TEST_F(WebCamTest, PresetFollowsTheNearestWidth)
{
    PlatformCaptureSession session;
    const struct
    {
        int width, index;
    } cases[] = {{500, 1}, {900, 2}, {1000, 3}, {0, 0}, {336, 0}, {337, 1}, {560, 1}, {5000, 3}, {-50, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ChooseWebCamPreset(c.width, session), c.index) << c.width;
}

TEST_F(WebCamTest, AMissingDeviceDoesNotPlay)
{
    WebCamTexture* texture = Make();
    {
        ConsoleOutput output;
        texture->Play();
        EXPECT_FALSE(texture->IsPlaying());
        EXPECT_FALSE(texture->IsCaptureOpen());
        EXPECT_TRUE(output.Contains("No available webcams are found. Either there is no webcam connected, or they are all in use by "
                                    "other applications (like Skype)."))
            << output.Text();
    }
    SetDevices("Back Camera");
    texture->SetDevice("Front Camera");
    ConsoleOutput output;
    texture->Play();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_TRUE(output.Contains("Cannot find webcam device Front Camera."));
}

TEST_F(WebCamTest, FramesArriveOnCameraQueueReversedIntoThePixelBuffer)
{
    SetDevices("Back Camera, Front Camera:front");
    WebCamTexture* texture = Make();
    texture->SetDevice("Front Camera");
    texture->SetRequestedWidth(500);
    texture->SetRequestedFPS(120.0f);
    texture->Play();
    ASSERT_TRUE(texture->IsPlaying());
    MyAVController* controller = texture->GetController();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsFrontFacing());
    EXPECT_NEAR(controller->GetCaptureSession()->GetMinFrameDuration(), 1.0 / 120, 1e-12);
    EXPECT_EQ(controller->GetCaptureSession()->GetPreset().width, 480);

    // The first frame sizes the texture and its buffer, the next ones fill it.
    ASSERT_TRUE(WaitForFrame(*texture));
    texture->UpdateFrame();
    EXPECT_EQ(texture->GetDataWidth(), 480);
    EXPECT_EQ(texture->GetDataHeight(), 360);
    ASSERT_TRUE(WaitForFrame(*texture));
    texture->UpdateFrame();
    EXPECT_TRUE(texture->IsUpdatedThisFrame());
    EXPECT_FALSE(controller->IsUpdated());
    {
        std::lock_guard<std::recursive_mutex> lock(controller->GetLock());
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(texture->GetFrameBuffer());
        const size_t row = size_t(texture->GetBufferWidth()) * 4;
        // Buffer row 0 is the image's last row (green = 359 mod 256), row 359 its first.
        for (int x : {0, 7, 255, 300, 479})
        {
            EXPECT_EQ(bytes[size_t(x) * 4 + 0], uint8_t(x)) << x;
            EXPECT_EQ(bytes[size_t(x) * 4 + 1], uint8_t(359)) << x;
            EXPECT_EQ(bytes[359 * row + size_t(x) * 4 + 1], 0) << x;
            EXPECT_EQ(bytes[size_t(x) * 4 + 3], 255) << x;
        }
    }
    EXPECT_EQ(texture->GetBufferFormat(), 37);

    // Pause stops the frames; play again resumes the same capture.
    texture->Pause();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_TRUE(texture->IsCaptureOpen());
    texture->Play();
    EXPECT_EQ(texture->GetController(), controller);
    EXPECT_TRUE(texture->GetController()->GetCaptureSession()->IsRunning());

    // Stop releases the capture; no frame comes after it, and play opens a new one.
    texture->Stop();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_FALSE(texture->IsCaptureOpen());
    EXPECT_EQ(texture->GetController(), nullptr);
    texture->Play();
    ASSERT_NE(texture->GetController(), nullptr);
    EXPECT_TRUE(texture->IsPlaying());
    ASSERT_TRUE(WaitForFrame(*texture));
}

// Destroying one camera texture leaves the others playing, on the same camera and on another:
// their frames still come and the frame pass still uploads them.
TEST_F(WebCamTest, DestroyingOneCameraTextureLeavesTheOthersPlaying)
{
    SetDevices("Back Camera, Front Camera:front");
    WebCamTexture* gone = Make();
    WebCamTexture* sameCamera = Make();
    WebCamTexture* otherCamera = Make();
    gone->SetDevice("Back Camera");
    sameCamera->SetDevice("Back Camera");
    otherCamera->SetDevice("Front Camera");
    for (WebCamTexture* texture : {gone, sameCamera, otherCamera})
    {
        texture->Play();
        ASSERT_TRUE(texture->IsPlaying());
        ASSERT_TRUE(WaitForFrame(*texture));
    }
    UpdateVideoTextures(); // the first frames size the textures
    m_Made.erase(m_Made.begin());
    DestroyObjectNow(gone);
    for (WebCamTexture* texture : {sameCamera, otherCamera})
    {
        EXPECT_TRUE(texture->IsPlaying());
        ASSERT_NE(texture->GetController(), nullptr);
        EXPECT_TRUE(texture->GetController()->GetCaptureSession()->IsRunning());
        ASSERT_TRUE(WaitForFrame(*texture));
    }
    UpdateVideoTextures();
    for (WebCamTexture* texture : {sameCamera, otherCamera})
        EXPECT_TRUE(texture->IsUpdatedThisFrame());
}

TEST_F(WebCamTest, ARateOfZeroLeavesTheFrameDurationUnset)
{
    SetDevices("Back Camera");
    WebCamTexture* texture = Make();
    texture->Play();
    ASSERT_NE(texture->GetController(), nullptr);
    EXPECT_EQ(texture->GetController()->GetCaptureSession()->GetMinFrameDuration(), 0.0);
    EXPECT_EQ(texture->GetController()->GetCaptureSession()->GetPreset().width, 192) << "width 0: the low preset";
    EXPECT_TRUE(WaitForFrame(*texture)) << "the default rate";
}

TEST_F(WebCamTest, ALargerFrameIsCutToTheBuffer)
{
    MyAVController controller;
    // A buffer of 4 x 3 pixels with a guard after it.
    std::vector<uint32_t> memory(4 * 3 + 8, 0xDEADBEEFu);
    controller.InitTexture(memory.data(), 4, 3);
    std::vector<uint8_t> frame(size_t(16) * 10 * 4);
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint8_t(i / 64); // byte = row index
    controller.CaptureOutput(PlatformCaptureFrame{frame.data(), 16, 10, 16 * 4, 0});
    EXPECT_TRUE(controller.IsUpdated());
    EXPECT_EQ(controller.GetWidth(), 16);
    for (size_t i = 12; i < memory.size(); ++i)
        EXPECT_EQ(memory[i], 0xDEADBEEFu) << i;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(memory.data());
    EXPECT_EQ(bytes[0], 9) << "the last row first";
    EXPECT_EQ(bytes[2 * 16], 7);
}

TEST_F(WebCamTest, ReadableCannotChangeWhilePlayingOrWithoutATextureCache)
{
    SetDevices("Back Camera");
    WebCamTexture* texture = Make();
    {
        ConsoleOutput output;
        EXPECT_TRUE(texture->CanSetReadable(true));
        EXPECT_FALSE(texture->CanSetReadable(false));
        EXPECT_TRUE(output.Contains("Can't change readable state because CVOpenGLESTextureCache is not supported."));
    }
    texture->Play();
    ConsoleOutput output;
    EXPECT_FALSE(texture->CanSetReadable(true));
    EXPECT_TRUE(output.Contains("Can't change readable state while already playing."));
    texture->Stop();
    EXPECT_EQ(texture->GetVideoRotationAngle(), 0) << "no screen manager";
    EXPECT_FALSE(texture->IsVideoVerticallyMirrored());
}
