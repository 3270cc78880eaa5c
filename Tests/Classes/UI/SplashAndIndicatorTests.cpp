// The splash screen's launch image choice and its place in the window, and the loading activity
// indicator with the style from the information settings.
#include "Classes/ShellTestSupport.h"

#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/DeviceInfo.h"
#include "Platform/PlatformInfoDictionary.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// A minimal PNG header (signature and IHDR) of the size: enough for the splash view to know it.
void WritePngHeader(const std::string& path, int width, int height)
{
    // This is a hand-built start of a PNG: the 8-byte signature, the IHDR length 13, the chunk
    // name, then width and height as 4-byte big-endian numbers. Only the low two bytes of each
    // size are filled in, so sizes must stay below 65536. A height of 1136 is written as 0, 0, 4,
    // 112, since 4 * 256 + 112 = 1136.
    const unsigned char bytes[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     0, 0, static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
                                     0, 0, static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height)};
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failure here leaves only this helper; the calling test goes on and fails later at its
    // image checks.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes, 1, sizeof(bytes), f);
    std::fclose(f);
}

// Gives each test its own empty bundle folder, found through the environment variable, so a launch
// image exists only if the test writes one.
class Splash : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_Bundle = MakeTempFolder("bundle");
        ASSERT_FALSE(m_Bundle.empty());
        setenv("VEZER_BUNDLE_PATH", m_Bundle.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("VEZER_BUNDLE_PATH");
        // The model override lives outside the fixture, so it is cleared here even for tests that
        // never set it; otherwise it would carry over into the next test.
        SetDeviceModelOverride(nullptr);
        std::system(("rm -rf '" + m_Bundle + "'").c_str());
        ShellTest::TearDown();
    }
    std::string m_Bundle;
};
} // namespace

TEST_F(Splash, LaunchImageNameByDeviceScreenOrientationAndScale)
{
    // These are filled by position, so reordering the fields of SplashOrientationFlags would
    // silently change what the three sets mean.
    const SplashOrientationFlags portraitOnly{false, true, false, false, false};
    const SplashOrientationFlags portraitAndLandscape{true, true, false, true, true};
    const SplashOrientationFlags landscapeOnly{true, false, false, true, true};
    struct Case
    {
        bool tablet;
        float height, scale;
        int orientation;
        SplashOrientationFlags flags;
        const char* name;
    };
    // A phone is told apart by height alone: 568 adds the suffix, 480 does not, and orientation 3
    // changes nothing. A tablet follows the orientation only as far as the flags allow: 4 with
    // portrait only still gives the portrait name, and 1 with landscape only gives the landscape
    // name. Scale 2 appends "@2x", scale 1 appends nothing.
    const Case cases[] = {
        {false, 568, 2, 1, portraitOnly, "Default-568h@2x"},
        {false, 480, 2, 3, portraitAndLandscape, "Default@2x"},
        {false, 480, 1, 1, portraitOnly, "Default"},
        {true, 1024, 2, 3, portraitAndLandscape, "Default-Landscape@2x"},
        {true, 1024, 2, 1, portraitAndLandscape, "Default-Portrait@2x"},
        {true, 1024, 1, 4, portraitOnly, "Default-Portrait"},
        {true, 1024, 1, 1, landscapeOnly, "Default-Landscape"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashImageName(c.tablet, c.height, c.scale, c.orientation, c.flags), c.name) << c.name;
}

TEST_F(Splash, ShowsTheLaunchImageInFrontAsTheWindowsRootUntilHidden)
{
    // A 4-inch phone: 640 x 1136 pixels at scale 2.
    PlatformScreenConfig phone;
    phone.pixelWidth = 640;
    phone.pixelHeight = 1136;
    phone.scale = 2.0f;
    // The screen must be configured before the window is made, because the window takes its bounds
    // from it. 1136 pixels at scale 2 are 568 points, the height that selects the 568h image.
    PlatformScreen::ConfigureMainScreen(phone);
    SetDeviceModelOverride("iPhone5,1");
    WritePngHeader(m_Bundle + "/Default-568h@2x.png", 640, 1136);
    PlatformInfoDictionary::Main().Set("UISupportedInterfaceOrientations",
                                       "UIInterfaceOrientationPortrait, UIInterfaceOrientationLandscapeLeft");

    PlatformWindow window(PlatformScreen::Main()->GetBounds());
    // An unrelated view goes in first, so that the splash being last in the list proves it is in
    // front, and the one view left after hiding proves that only the splash was removed.
    PlatformView other(Rectf(0, 0, 10, 10));
    window.AddSubview(&other);
    ShowSplashScreen(&window);
    SplashScreen* splash = SplashScreen::Instance();
    SplashScreenController* controller = SplashScreenController::Instance();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(window.GetRootViewController(), controller);
    EXPECT_EQ(window.GetSubviews().back(), splash);
    EXPECT_EQ(splash->GetContentScaleFactor(), 2.0f);
    ASSERT_NE(splash->GetImage(), nullptr);
    EXPECT_EQ(splash->GetImage()->GetPath(), m_Bundle + "/Default-568h@2x.png");
    // The height comes from the header written above, which has no pixel data after it.
    EXPECT_EQ(splash->GetImage()->GetHeight(), 1136);
    EXPECT_EQ(splash->GetImageOrientation(), 1);
    EXPECT_TRUE(controller->ShouldAutorotate());
    // Each allowed orientation is the bit 1 << orientation: portrait is 1 and gives 2, landscape
    // left is 4 and gives 16.
    EXPECT_EQ(controller->SupportedInterfaceOrientations(), 2u | 16u);

    HideSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(window.GetRootViewController(), nullptr);
    EXPECT_EQ(window.GetSubviews().size(), 1u);
}

TEST_F(Splash, MissingLaunchImageLeavesTheSplashWithoutImage)
{
    PlatformWindow window(PlatformScreen::Main()->GetBounds());
    ShowSplashScreen(&window);
    ASSERT_NE(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(SplashScreen::Instance()->GetImage(), nullptr);
    // The name is still worked out and kept when no file matches it, so a null image does not mean
    // an empty name.
    EXPECT_EQ(SplashScreen::Instance()->GetImageName(), "Default@2x");
}

TEST_F(Splash, ActivityIndicatorIsSingleCentredAndStyledFromTheSettings)
{
    PlatformView parent(Rectf(0, 0, 320, 480));
    // A style of -1 means no indicator, the same value the settings lookup at the end of this test
    // gives when the key is absent.
    ShowActivityIndicator(&parent, -1);
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);

    ShowActivityIndicator(&parent, 2);
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetStyle(), 2);
    EXPECT_TRUE(indicator->IsAnimating());
    EXPECT_EQ(indicator->GetSuperview(), &parent);
    EXPECT_EQ(indicator->GetCenter(), Vector2f(160, 240));
    EXPECT_EQ(indicator->GetContentScaleFactor(), 2.0f);
    // The second call asks for another style, yet the existing object stays and the parent does
    // not gain a second subview.
    ShowActivityIndicator(&parent, 0); // one at most
    EXPECT_EQ(ActivityIndicator::Instance(), indicator);
    EXPECT_EQ(parent.GetSubviews().size(), 1u);

    HideActivityIndicator();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    EXPECT_TRUE(parent.GetSubviews().empty());
    HideActivityIndicator(); // none: nothing

    EXPECT_EQ(GetLaunchActivityIndicatorStyle(), -1);
    // The comment line ahead of the key and the spaces around the equals sign must not disturb the
    // parsed value.
    PlatformInfoDictionary::Main().LoadFromText("# loading indicator\nVezer_LoadingActivityIndicatorStyle = 1\n");
    EXPECT_EQ(GetLaunchActivityIndicatorStyle(), 1);
}
