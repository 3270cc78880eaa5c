#pragma once

// The launch image shown as a splash screen until the first frame is drawn, chosen by device
// kind, screen height, orientation and scale ("Default%s%s" with ".png" in the bundle folder), and
// its controller, whose rotation answers come from the supported orientations listed in the
// application's information settings ("UISupportedInterfaceOrientations").

#include "Platform/PlatformView.h"
#include "Platform/PlatformViewController.h"

#include <string>

class SplashScreen : public PlatformImageView
{
public:
    explicit SplashScreen(const Rectf& frame) : PlatformImageView(frame) {}
    // The splash view while shown, else null.
    static SplashScreen* Instance();

    void UnloadImage();
    // Loads the launch image for the orientation; a missing file leaves no image.
    void UpdateOrientation(int orientation);
    // The orientation of the loaded image (0 before any) and the name chosen for it.
    int GetImageOrientation() const { return m_SplashImageOrient; }
    const std::string& GetImageName() const { return m_ImageName; }

private:
    int m_SplashImageOrient = 0;
    std::string m_ImageName;
};

// The supported orientations as the information settings list them.
struct SplashOrientationFlags
{
    bool autorotate; // more than one listed
    bool portrait;
    bool portraitUpsideDown;
    bool landscapeRight;
    bool landscapeLeft;
};

class SplashScreenController : public PlatformViewController
{
public:
    // The controller while shown, else null.
    static SplashScreenController* Instance();

    // Reads the flags, makes the splash view over the main screen, shows it in the window as the
    // window's root controller's view, and loads the image for the controller's orientation.
    void Create(PlatformWindow* window);
    const SplashOrientationFlags& GetFlags() const { return m_Flags; }

    // Before 6.0 (once the splash rotation method is added): the flag of the orientation.
    bool ShouldAutorotateToInterfaceOrientation(int orientation) override;
    unsigned SupportedInterfaceOrientations() override;
    bool ShouldAutorotate() override { return m_Flags.autorotate; }
    // Tablets reload the image for the new orientation; phones keep the splash portrait.
    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;

private:
    SplashOrientationFlags m_Flags = {};
};

// "Default" + orientation part + scale part for a device kind, main-screen height in points,
// scale and orientation, with the listed orientations.
std::string SplashImageName(bool tablet, float screenHeightPoints, float scale, int orientation,
                            const SplashOrientationFlags& flags);
// A tablet ("iPad" machine identifier) or a phone.
bool IsTabletDevice();

// Shows the splash in the window (adding the splash rotation method once per process).
void ShowSplashScreen(PlatformWindow* window);
// Removes and frees the splash view and its controller, when shown.
void HideSplashScreen();
