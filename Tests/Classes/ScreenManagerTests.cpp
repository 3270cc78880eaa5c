// The platform's screen manager: resolution laid out for the orientation, the power-of-two
// refusal, orientation changes, the sleep timeout on the idle timer, requests applied by the
// frame's update, and the MD5 digest of the same file.
#include "Platform/DeviceInfo.h"
#include "ShellTestSupport.h"

#include "Classes/ScreenManagerIPhone.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/ShellGfxDevice.h"
#include "Classes/PlayerWiring.h"
#include "Classes/iPhonePlayer.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Graphics/CameraRects.h"
#include "Platform/PlatformDevice.h"

#include <cstdio>
#include <string>

namespace
{
// A device that may refuse render textures of other sizes than powers of two.
class NpotDevice : public ShellGfxDevice
{
public:
    // The flag is read at each call, so a test can switch support off after SetUp has already
    // installed the device.
    NpotDevice() : ShellGfxDevice(2) {}
    bool SupportsNPOTRenderTextures() override { return npotSupported; }
    // True by default, because most sizes used here, such as 320 x 480, are no powers of two and
    // would otherwise be refused.
    bool npotSupported = true;
};

// Each test starts with a fresh screen manager on a 320 x 480 native screen. The manager comes
// from the global getter and is not deleted here; the device is a member of the fixture, so the
// global pointer to it must be cleared before the fixture dies.
class ScreenManagerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetGfxDevice(&m_Device);
        CreateScreenManager();
        m_Screen = GetScreenManagerIPhone();
        ASSERT_NE(m_Screen, nullptr);
        m_Screen->SetNativeResolution(320, 480);
    }
    void TearDown() override
    {
        // The idle timer's state lives in the platform layer and outlasts the fixture, so a test
        // that disabled it must not pass that on to the next.
        PlatformSetIdleTimerDisabled(false);
        ShellTest::TearDown();
        SetGfxDevice(nullptr);
    }
    NpotDevice m_Device;
    ScreenManagerIPhone* m_Screen = nullptr;
};

std::string Hex(const uint8_t digest[16])
{
    // Two digits for each of the 16 bytes and one terminator: 32 + 1.
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + i * 2, 3, "%02x", digest[i]);
    return text;
}
} // namespace

TEST_F(ScreenManagerTest, ResolutionIsLaidOutForTheOrientation)
{
    EXPECT_EQ(m_Screen->GetScreenOrientation(), 1);
    // Asked for as 480 x 320, but orientation 1 is upright, so the sides are swapped to 320 x 480
    // and the camera's window rectangle follows.
    EXPECT_TRUE(m_Screen->SetResolutionImmediate(480, 320, true, 60));
    EXPECT_EQ(m_Screen->GetWidth(), 320);
    EXPECT_EQ(m_Screen->GetHeight(), 480);
    EXPECT_EQ(CameraRects::GetWindowRect(), Rectf(0, 0, 320, 480));

    // No new size is requested here: turning to orientation 3 swaps the current sides by itself
    // and keeps the refresh rate of 60.
    m_Screen->SetScreenOrientation(3);
    EXPECT_EQ(m_Screen->GetScreenOrientation(), 3);
    EXPECT_EQ(m_Screen->GetWidth(), 480);
    EXPECT_EQ(m_Screen->GetHeight(), 320);
    const Resolution current = m_Screen->GetCurrentResolution();
    EXPECT_EQ(current.width, 480);
    EXPECT_EQ(current.refreshRate, 60);

    // A pending request is what the new orientation lays out.
    m_Screen->RequestResolution(200, 100, true, -1);
    // The pending 200 x 100 is taken up at once, without an Update, and turned upright to 100 x
    // 200.
    m_Screen->SetScreenOrientation(2);
    EXPECT_EQ(m_Screen->GetWidth(), 100);
    EXPECT_EQ(m_Screen->GetHeight(), 200);

    // The current orientation again, or one above 5, changes nothing.
    m_Screen->SetScreenOrientation(2);
    m_Screen->SetScreenOrientation(6);
    EXPECT_EQ(m_Screen->GetScreenOrientation(), 2);
    EXPECT_EQ(m_Screen->GetWidth(), 100);
}

TEST_F(ScreenManagerTest, WithoutNpotRenderTexturesOnlyTheNativeSizeIsAccepted)
{
    m_Device.npotSupported = false;
    testing::internal::CaptureStdout();
    // The sides are compared as given: 480 x 320 would be laid out as the native 320 x 480 in this
    // orientation, yet it is refused and the size stays.
    EXPECT_FALSE(m_Screen->SetResolutionImmediate(480, 320, true, 60));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NPOT RTs are not supported: ignoring SetResolution\n");
    EXPECT_EQ(m_Screen->GetWidth(), 320);
    EXPECT_EQ(m_Screen->GetHeight(), 480);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Screen->SetResolutionImmediate(320, 480, true, 60));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A change of the allowed set reaches the shell's orientation code through the application shell;
// without one installed the change is only stored.
TEST_F(ScreenManagerTest, AllowedOrientationChangesAreToldToTheApplicationShell)
{
    SetApplicationShell(nullptr);
    m_Screen->SetAllowedOrientation(ScreenManager::kAutorotateToPortrait, false);
    EXPECT_FALSE(IsOrientationMaskChanged());
    EXPECT_FALSE(m_Screen->IsOrientationAllowed(ScreenManager::kAutorotateToPortrait));

    WireApplicationShell();
    // The bit was cleared above, so this is a real change, now with a shell installed to hear of
    // it.
    m_Screen->SetAllowedOrientation(ScreenManager::kAutorotateToPortrait, true);
    EXPECT_TRUE(IsOrientationMaskChanged());
    EXPECT_TRUE(m_Screen->IsOrientationAllowed(ScreenManager::kAutorotateToPortrait));
}

TEST_F(ScreenManagerTest, UpdateAppliesACompleteResolutionRequestOnce)
{
    // A side of -1 means not given, so this request is incomplete and Update must leave it alone.
    m_Screen->RequestResolution(160, -1, true, 60);
    m_Screen->Update();
    EXPECT_EQ(m_Screen->GetWidth(), 320); // only a width: stays pending
    EXPECT_EQ(m_Screen->GetRequestedWidth(), 160);
    // Replaces the pending width of 160. The 240 x 160 is laid out upright as 160 x 240, so the
    // height is what tells this request from the earlier one.
    m_Screen->RequestResolution(240, 160, true, 60);
    m_Screen->Update();
    EXPECT_EQ(m_Screen->GetWidth(), 160);
    EXPECT_EQ(m_Screen->GetHeight(), 240);
    // Both sides back at -1 mean nothing is pending, so a later Update has no request to apply
    // again.
    EXPECT_EQ(m_Screen->GetRequestedWidth(), -1);
    EXPECT_EQ(m_Screen->GetRequestedHeight(), -1);
}

TEST_F(ScreenManagerTest, SleepTimeoutDrivesTheIdleTimer)
{
    struct Case
    {
        int set;
        bool idleTimerDisabled;
        int get;
    };
    // Only -1 disables the idle timer and reads back as set; -2 and 30 both enable it and read
    // back as 15, so the 30 itself is not kept. The second -1 disables the timer again, so that
    // the 30 has something to undo.
    for (const Case& c : {Case{-1, true, -1}, Case{-2, false, 15}, Case{-1, true, -1}, Case{30, false, 15}})
    {
        m_Screen->SetSleepTimeout(c.set);
        EXPECT_EQ(PlatformIsIdleTimerDisabled(), c.idleTimerDisabled) << c.set;
        EXPECT_EQ(m_Screen->GetSleepTimeout(), c.get) << c.set;
    }
}

TEST_F(ScreenManagerTest, AllowedOrientationBitsMarkTheShellsChangeFlag)
{
    m_Screen->SetAllowedOrientation(ScreenManager::kAutorotateToPortrait, true);
    // Starts the orientation state afresh after portrait was allowed, so the flag checked below
    // comes from the landscape change.
    ResetOrientationState();
    m_Screen->SetAllowedOrientation(ScreenManager::kAutorotateToLandscapeLeft, true);
    EXPECT_TRUE(IsOrientationMaskChanged());
    m_Screen->SetAllowedOrientation(ScreenManager::kAutorotateToPortrait, false);
    // With portrait taken out again, only the landscape-left bit, worth 4, is left in the mask.
    EXPECT_EQ(m_Screen->GetAllowedOrientations(), 4);
    EXPECT_EQ(m_Screen->GetDPI(), GetDPI());
}

TEST_F(ScreenManagerTest, ScriptKeyboardReopensWithItsTypeAndPlaceholderButNoText)
{
    TouchScreenKeyboardRecord* record = TouchScreenKeyboardCreate("hello", 3, true, false, false, false, "your name");
    EXPECT_TRUE(TouchScreenKeyboardGetActive());
    // A non-empty start value shows that the getter replaces the string instead of appending to
    // it.
    std::string text = "stale";
    TouchScreenKeyboardGetText(text);
    EXPECT_EQ(text, "hello");
    TouchScreenKeyboardSetActive(record, false);
    EXPECT_FALSE(TouchScreenKeyboardGetVisible());
    // Reopening uses the record's type and placeholder, but the "hello" it was created with does
    // not come back.
    TouchScreenKeyboardSetActive(record, true);
    EXPECT_TRUE(TouchScreenKeyboardGetActive());
    TouchScreenKeyboardGetText(text);
    EXPECT_EQ(text, "");
    const PlatformTextInput& field = KeyboardDelegate::Instance().GetTextField();
    EXPECT_EQ(field.placeholder, "your name");
    EXPECT_EQ(field.keyboardType, 3);
    HideTouchScreenKeyboard();
    EXPECT_FALSE(TouchScreenKeyboardGetActive());
    TouchScreenKeyboardDestroy(record);
    // The delegate is one shared instance, so it is destroyed to keep this keyboard's state out of
    // later tests.
    KeyboardDelegate::DestroyInstance();
}

TEST(Md5, DigestsMatchTheReferenceVectors)
{
    struct Case
    {
        std::string text;
        const char* digest;
    };
    // The lengths exercise the padding around MD5's 64-byte blocks. 80 bytes fill one block and
    // leave 16 for the next; 56 bytes fit in one block, but with the marker byte and the 8-byte
    // length they need 65, so the padding spills into a second. The empty text is padding alone.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    };
    for (const Case& c : cases)
    {
        uint8_t digest[16] = {};
        EXPECT_EQ(ComputeMD5(c.text.data(), c.text.size(), digest), 1);
        EXPECT_EQ(Hex(digest), c.digest) << c.text.size() << " bytes";
    }
}

// What the bindings of the script keyboards and device classes ask of the installed shell reaches
// the one keyboard and the device identifiers.
TEST_F(ScreenManagerTest, InstalledShellServesTheScriptKeyboardAndIdentifiers)
{
    WireApplicationShell();
    // The pointer is dereferenced unchecked, so the wiring has to come first.
    ApplicationShell& shell = *GetApplicationShell();
    void* record = shell.CreateTouchScreenKeyboard("hi", 2, false, false, true, true, "ph");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(shell.IsTouchScreenKeyboardActive());
    EXPECT_FALSE(shell.IsTouchScreenKeyboardDone());
    EXPECT_EQ(shell.GetTouchScreenKeyboardText(), "hi");
    const PlatformTextInput& field = KeyboardDelegate::Instance().GetTextField();
    EXPECT_EQ(field.keyboardType, 2);
    EXPECT_EQ(field.autocorrectionType, 1);
    EXPECT_EQ(field.keyboardAppearance, 1);
    EXPECT_TRUE(field.secureTextEntry);
    EXPECT_EQ(field.placeholder, "ph");
    shell.SetTouchScreenKeyboardText("typed");
    EXPECT_EQ(shell.GetTouchScreenKeyboardText(), "typed");
    shell.SetTouchScreenKeyboardInputHidden(true);
    EXPECT_TRUE(shell.IsTouchScreenKeyboardInputHidden());
    // Put back, so that the hidden input does not carry over to whatever uses the keyboard next.
    shell.SetTouchScreenKeyboardInputHidden(false);

    // Closing through the shell counts as done, not as cancelled.
    shell.SetTouchScreenKeyboardActive(record, false);
    EXPECT_FALSE(shell.IsTouchScreenKeyboardActive());
    EXPECT_TRUE(shell.IsTouchScreenKeyboardDone());
    EXPECT_FALSE(shell.WasTouchScreenKeyboardCanceled());
    // Starting at 1 lets an output the call leaves unwritten show up in the sum, which must be 0
    // for a closed keyboard.
    float x = 1.0f, y = 1.0f, width = 1.0f, height = 1.0f;
    shell.GetTouchScreenKeyboardArea(x, y, width, height);
    EXPECT_EQ(x + y + width + height, 0.0f);
    shell.DestroyTouchScreenKeyboard(record);
    KeyboardDelegate::DestroyInstance();

    // Compares the characters, not the pointers. The advertising identifier below is a null
    // pointer rather than an empty string, so callers have to check it before reading.
    EXPECT_STREQ(shell.GetVendorIdentifier(), SystemInfoGetDeviceUniqueIdentifier());
    EXPECT_EQ(shell.GetAdvertisingIdentifier(), nullptr);
    EXPECT_FALSE(shell.IsAdvertisingTrackingEnabled());
}
