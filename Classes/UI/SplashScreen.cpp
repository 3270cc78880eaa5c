#include "Classes/UI/SplashScreen.h"

#include "Classes/UI/OrientationSupport.h"
#include "Classes/Vezer/ShellState.h"
#include "Platform/DeviceInfo.h"
#include "Platform/PlatformFolders.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformScreen.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cstring>

namespace
{
SplashScreen* g_Splash = nullptr;
SplashScreenController* g_Controller = nullptr;
bool g_SplashRotationMethodAdded = false;
// Whether the per-orientation question was added to the controller class (only before 6.0).
bool g_SplashShouldAutorotateToAdded = false;

bool ListContains(const std::vector<std::string>& list, const char* name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

void AddSplashRotationMethod()
{
    if (!GetShellRuntimeFlags().ios60OrNewer)
        g_SplashShouldAutorotateToAdded = true;
}
} // namespace

bool IsTabletDevice() { return std::strncmp(SystemInfoGetDeviceModel(), "iPad", 4) == 0; }

std::string SplashImageName(bool tablet, float screenHeightPoints, float scale, int orientation,
                            const SplashOrientationFlags& flags)
{
    std::string orientationPart;
    if (tablet)
    {
        const bool landscapeListed = flags.landscapeLeft || flags.landscapeRight;
        const bool deviceLandscape = orientation == 3 || orientation == 4;
        // Portrait wins unless the device is landscape and landscape is listed.
        orientationPart = flags.portrait && (!deviceLandscape || !landscapeListed) ? "-Portrait" : "-Landscape";
    }
    else if (screenHeightPoints == 568.0f)
        orientationPart = "-568h";
    const char* scalePart = scale > 1.0f ? "@2x" : "";
    return "Default" + orientationPart + scalePart;
}

SplashScreen* SplashScreen::Instance() { return g_Splash; }

void SplashScreen::UnloadImage()
{
    if (GetImage() != nullptr)
        SetImage(nullptr);
}

void SplashScreen::UpdateOrientation(int orientation)
{
    const SplashOrientationFlags flags =
        g_Controller != nullptr ? g_Controller->GetFlags() : SplashOrientationFlags{false, true, false, false, false};
    PlatformScreen* screen = PlatformScreen::Main();
    m_ImageName = SplashImageName(IsTabletDevice(), screen->GetBounds().height, screen->GetScale(), orientation, flags);
    // The bundle's resource of that name and type "png", when there is one.
    const std::string path = JoinPath(PlatformGetBundlePath(), m_ImageName + ".png");
    UnloadImage();
    if (IsRegularFile(path))
        SetImage(PlatformImage::LoadFromFile(path));
    m_SplashImageOrient = orientation;
}

SplashScreenController* SplashScreenController::Instance() { return g_Controller; }

void SplashScreenController::Create(PlatformWindow* window)
{
    const std::vector<std::string> listed =
        PlatformInfoDictionary::Main().GetList("UISupportedInterfaceOrientations");
    m_Flags.autorotate = listed.size() > 1;
    m_Flags.portrait = ListContains(listed, "UIInterfaceOrientationPortrait");
    m_Flags.portraitUpsideDown = ListContains(listed, "UIInterfaceOrientationPortraitUpsideDown");
    m_Flags.landscapeRight = ListContains(listed, "UIInterfaceOrientationLandscapeRight");
    m_Flags.landscapeLeft = ListContains(listed, "UIInterfaceOrientationLandscapeLeft");

    const bool tablet = IsTabletDevice();
    g_Splash = new SplashScreen(PlatformScreen::Main()->GetBounds());
    SetContentScaleFromScreen(g_Splash);
    if (tablet)
    {
        g_Splash->SetAutoresizingMask(kPlatformAutoresizingFlexibleWidth | kPlatformAutoresizingFlexibleHeight);
        g_Splash->SetAutoresizesSubviews(true);
    }
    SetView(g_Splash);
    SetWantsFullScreenLayout(true);
    if (window != nullptr)
    {
        window->AddSubview(g_Splash);
        window->SetRootViewController(this);
        window->BringSubviewToFront(g_Splash);
    }
    const int o = NormalizeInterfaceOrientation(GetInterfaceOrientation());
    g_Splash->UpdateOrientation(o);
    ApplyViewOrientation(g_Splash, tablet ? o : 1);
}

bool SplashScreenController::ShouldAutorotateToInterfaceOrientation(int orientation)
{
    if (!g_SplashShouldAutorotateToAdded)
        return PlatformViewController::ShouldAutorotateToInterfaceOrientation(orientation);
    switch (orientation)
    {
        case 1: return m_Flags.portrait;
        case 2: return m_Flags.portraitUpsideDown;
        case 3: return m_Flags.landscapeRight;
        case 4: return m_Flags.landscapeLeft;
        default: return false;
    }
}

unsigned SplashScreenController::SupportedInterfaceOrientations()
{
    unsigned mask = 0;
    if (m_Flags.portrait)
        mask |= 2u;
    if (m_Flags.portraitUpsideDown)
        mask |= 4u;
    if (m_Flags.landscapeRight)
        mask |= 8u;
    if (m_Flags.landscapeLeft)
        mask |= 16u;
    return mask;
}

void SplashScreenController::WillRotateToInterfaceOrientation(int orientation, double duration)
{
    if (IsTabletDevice() && g_Splash != nullptr)
        g_Splash->UpdateOrientation(NormalizeInterfaceOrientation(orientation));
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int fromOrientation)
{
    if (!IsTabletDevice() && g_Splash != nullptr)
        ApplyViewOrientation(g_Splash, 1);
}

void ShowSplashScreen(PlatformWindow* window)
{
    if (!g_SplashRotationMethodAdded)
    {
        AddSplashRotationMethod();
        g_SplashRotationMethodAdded = true;
    }
    if (g_Controller != nullptr)
        return;
    g_Controller = new SplashScreenController;
    g_Controller->Create(window);
}

void HideSplashScreen()
{
    if (g_Splash != nullptr)
    {
        g_Splash->RemoveFromSuperview();
        g_Splash->UnloadImage();
        delete g_Splash;
        g_Splash = nullptr;
    }
    if (g_Controller != nullptr)
    {
        // A window still holding the controller as its root lets go of it.
        for (PlatformWindow* window : PlatformWindow::AllWindows())
            if (window->GetRootViewController() == g_Controller)
                window->SetRootViewController(nullptr);
        delete g_Controller;
        g_Controller = nullptr;
    }
}
