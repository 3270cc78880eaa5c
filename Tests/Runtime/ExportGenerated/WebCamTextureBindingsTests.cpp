// Camera textures from scripts over the test-pattern cameras of the settings: the device list, the
// requested device, size and frame rate, the name fallback, pixel reads before and while playing
// with their range checks, and wrappers that are destroyed or of another class.
#include "Runtime/ExportGenerated/WebCamTextureBindings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Classes/MyAVController.h"
#include "Classes/PlayerWiring.h"
#include "Classes/WebCamTexture.h"
#include "Classes/iPhonePlayer.h"
#include "Platform/PlatformCamera.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Runtime/Input/DeviceInput.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptWebCamTest : public ScriptES20Test
{
protected:
    void SetUp() override
    {
        ScriptES20Test::SetUp();
        if (HasFatalFailure())
            return;
        // The shell registers class 158 before the engine's classes are made; here the engine is
        // up already, so the derivation matrix is rebuilt for the class to count as a texture.
        if (GetClassRecord(WebCamTexture::kClassID) == nullptr)
        {
            RegisterWebCamTextureClassID();
            RunClassRegistration();
        }
        // The player's shell answers the camera-texture calls.
        m_PreviousShell = GetApplicationShell();
        WireApplicationShell();
        PlatformInfoDictionary::Main().Remove(kVideoCaptureDevicesKey);
    }
    void TearDown() override
    {
        PlatformInfoDictionary::Main().Remove(kVideoCaptureDevicesKey);
        SetApplicationShell(m_PreviousShell);
        InstallDeviceInput(nullptr);
        ScriptES20Test::TearDown();
    }
    static void SetDevices(const char* list) { PlatformInfoDictionary::Main().Set(kVideoCaptureDevicesKey, list); }
    static std::string Call(const char* method, void** args, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.WebCamCalls:") + method, args, log);
    }
    // The playing texture of the script, once a frame has reached it.
    static WebCamTexture* WaitForFrame()
    {
        auto* texture = ManagedWrapperToTyped<WebCamTexture>(InvokeStatic("VezerTests.WebCamCalls:Playing()", nullptr));
        if (texture == nullptr)
            return nullptr;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (texture->GetController() != nullptr && texture->GetController()->IsUpdated())
                return texture;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nullptr;
    }

    ApplicationShell* m_PreviousShell = nullptr;
};
} // namespace

TEST_F(ScriptWebCamTest, TheDeviceListComesFromTheSettingWithItsFacing)
{
    std::string log;
    EXPECT_EQ(Call("Devices()", nullptr, log), "0");
    SetDevices("Back Camera, Front Camera:front");
    EXPECT_EQ(Call("Devices()", nullptr, log), "2;Back Camera,False;Front Camera,True");
    EXPECT_EQ(log, "");
}

TEST_F(ScriptWebCamTest, RequestsAreStoredAndAnUnnamedTextureNamesTheFirstDevice)
{
    std::string log;
    EXPECT_EQ(Call("Requests()", nullptr, log), "no camera available.;Front;320x240@30.0;Back;640x480@15.5;100x50@0,True;False,True,False,0");
    SetDevices("Rear, Front:front");
    EXPECT_EQ(Call("Requests()", nullptr, log), "Rear;Front;320x240@30.0;Back;640x480@15.5;100x50@0,True;False,True,False,0");
}

TEST_F(ScriptWebCamTest, ReadsOfATextureThatDoesNotPlayLogAndGiveZeros)
{
    std::string log;
    EXPECT_EQ(Call("NotPlaying()", nullptr, log),
              "0,0,0,0;0;4,0,0,0,0;True;256;System.ArgumentException|GetPixels: a block of -1 x 4 pixels can not be "
              "read;System.ArgumentException|GetPixels: a block of 65536 x 65536 pixels can not be read");
    EXPECT_NE(log.find("Cannot get pixels when webcam is not running"), std::string::npos) << log;
    EXPECT_NE(log.find("Input color array length needs to match width * height, but 5 != 16 * 16"), std::string::npos) << log;
}

TEST_F(ScriptWebCamTest, APlayingCameraGivesItsFrameWithRangeChecks)
{
    SetDevices("Back Camera, Front Camera:front");
    std::string log;
    MonoString* device = mono_string_new(mono_domain_get(), "Front Camera");
    int width = 500;
    void* args[] = {device, &width};
    EXPECT_EQ(Call("Play(string,int)", args, log), "True,Front Camera");
    // The first frame sizes the texture, the next one fills it.
    WebCamTexture* texture = WaitForFrame();
    ASSERT_NE(texture, nullptr);
    texture->UpdateFrame();
    ASSERT_NE(WaitForFrame(), nullptr);
    texture->UpdateFrame();
    // Buffer row 0 is the image's last row: blue x, green (359 - y) modulo 256.
    EXPECT_EQ(Call("Read()", nullptr, log),
              "480x360,True;7,103,255;6,2,102,4,101;172800,7,103,44,102;True,1;0,0,0,0,0,0,0,0;2,0,0,0,0;172800");
    EXPECT_NE(log.find("GetPixel: (480, 0) is outside the camera frame of 480 x 360 pixels"), std::string::npos) << log;
    EXPECT_NE(log.find("GetPixel: (-1, 5) is outside the camera frame of 480 x 360 pixels"), std::string::npos) << log;
    EXPECT_NE(log.find("Texture rectangle is out of bounds"), std::string::npos) << log;
    EXPECT_EQ(Call("Stop()", nullptr, log), "False,False,0,0,0,0,True;System.NullReferenceException|;System.NullReferenceException|");
    EXPECT_NE(log.find("Cannot get pixels when webcam is not running"), std::string::npos) << log;
}

TEST_F(ScriptWebCamTest, AWrapperOfAnotherClassRaisesAndNeverCasts)
{
    std::string log;
    EXPECT_EQ(Call("WrongClass()", nullptr, log),
              "System.NullReferenceException|;System.NullReferenceException|;System.NullReferenceException|");
}
