/*
 * Keeps the screens in one process-wide list that owns them, and a screen is the main one purely
 * by standing first in it. The main screen is built from environment variables when first asked
 * for, and external screens are appended behind it. Connecting, disconnecting and resizing are
 * announced through the default notification centre, with the screen as object.
 */
#include "Platform/PlatformScreen.h"

#include "Platform/PlatformDevice.h"
#include "Platform/PlatformNotifications.h"
#include "Platform/X11Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

const char* const kPlatformScreenDidConnectNotification = "PlatformScreenDidConnectNotification";
const char* const kPlatformScreenDidDisconnectNotification = "PlatformScreenDidDisconnectNotification";
const char* const kPlatformScreenModeDidChangeNotification = "PlatformScreenModeDidChangeNotification";

namespace
{
// The connected screens, owned here for the life of the process.
struct ScreenListOwner
{
    std::vector<PlatformScreen*> screens;
    ~ScreenListOwner()
    {
        for (PlatformScreen* screen : screens)
            delete screen;
    }
};

std::vector<PlatformScreen*>& ScreenList()
{
    static ScreenListOwner owner;
    return owner.screens;
}

// A variable that is set but empty counts as unset.
const char* NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}
} // namespace

PlatformScreen::PlatformScreen(const PlatformScreenConfig& config) : m_Config(config)
{
    // Keeps GetBounds from dividing by zero: 640 pixels are 320 points at scale 2, and 640 points
    // at this fallback.
    if (m_Config.scale <= 0.0f)
        m_Config.scale = 1.0f;
    if (!m_Config.x11Display.empty())
        m_X11.reset(X11Display::Open(m_Config.x11Display.c_str()));
}

// Defined here because unique_ptr needs the complete X11Display type to delete it.
PlatformScreen::~PlatformScreen() = default;

Rectf PlatformScreen::GetBounds() const
{
    return Rectf(0.0f, 0.0f, float(m_Config.pixelWidth) / m_Config.scale, float(m_Config.pixelHeight) / m_Config.scale);
}

void PlatformScreen::SetModeSize(int pixelWidth, int pixelHeight)
{
    if (pixelWidth <= 0 || pixelHeight <= 0 || (pixelWidth == m_Config.pixelWidth && pixelHeight == m_Config.pixelHeight))
        return;
    m_Config.pixelWidth = pixelWidth;
    m_Config.pixelHeight = pixelHeight;
    // Posted after both fields are stored, so an observer that calls GetBounds gets the new size.
    PlatformNotificationCenter::Default().Post(kPlatformScreenModeDidChangeNotification, this);
}

bool PlatformScreen::IsMain() const { return !ScreenList().empty() && ScreenList().front() == this; }

PlatformScreenConfig PlatformScreen::MainScreenConfigFromEnvironment()
{
    PlatformScreenConfig config;
    if (const char* size = NonEmptyEnv("VEZER_SCREEN_SIZE"))
    {
        int w = 0, h = 0;
        // Both numbers must parse and be positive, or both defaults stay: "800x600" is taken,
        // "800" is not.
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
        {
            config.pixelWidth = w;
            config.pixelHeight = h;
        }
    }
    if (const char* scale = NonEmptyEnv("VEZER_SCREEN_SCALE"))
    {
        // Text without a number gives 0 here and so fails the test below.
        const float s = std::strtof(scale, nullptr);
        if (s > 0.0f)
            config.scale = s;
    }
    if (const char* display = NonEmptyEnv("DISPLAY"))
        if (NonEmptyEnv("VEZER_HEADLESS") == nullptr)
            config.x11Display = display;
    return config;
}

PlatformScreen* PlatformScreen::Main()
{
    if (ScreenList().empty())
        ConfigureMainScreen(MainScreenConfigFromEnvironment());
    return ScreenList().front();
}

const std::vector<PlatformScreen*>& PlatformScreen::Screens()
{
    Main();
    return ScreenList();
}

PlatformScreen* PlatformScreen::ConfigureMainScreen(const PlatformScreenConfig& config)
{
    std::vector<PlatformScreen*>& screens = ScreenList();
    PlatformScreen* screen = new PlatformScreen(config);
    if (screens.empty())
        screens.push_back(screen);
    else
    {
        // Replaced in its slot, so the new screen is the main one and the external screens keep
        // their places.
        delete screens.front();
        screens.front() = screen;
    }
    PlatformSetMainScreenScale(screen->GetScale());
    return screen;
}

PlatformScreen* PlatformScreen::ConnectScreen(const PlatformScreenConfig& config)
{
    // Fills the first slot before the append; otherwise an external screen connected early would
    // become the main one.
    Main();
    PlatformScreen* screen = new PlatformScreen(config);
    ScreenList().push_back(screen);
    PlatformNotificationCenter::Default().Post(kPlatformScreenDidConnectNotification, screen);
    return screen;
}

void PlatformScreen::DisconnectScreen(PlatformScreen* screen)
{
    std::vector<PlatformScreen*>& screens = ScreenList();
    auto it = std::find(screens.begin(), screens.end(), screen);
    if (it == screens.end() || it == screens.begin())
        return;
    // Observers run while the screen is still listed and alive, so they can query it as they let
    // go.
    PlatformNotificationCenter::Default().Post(kPlatformScreenDidDisconnectNotification, screen);
    // Searched for again because an observer may have changed the list, which can invalidate the
    // earlier iterator.
    screens.erase(std::find(screens.begin(), screens.end(), screen));
    delete screen;
}
