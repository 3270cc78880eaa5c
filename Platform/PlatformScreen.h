#pragma once

// The screens the application shows on: the device's own (main) screen and any external screen a
// test or a tool connects. A screen has a size in pixels and a scale (pixels per point); its
// bounds are in points. A screen is headless (its drawables are offscreen framebuffers) unless it
// names an X11 display, in which case every GL layer on it shows in an X11 window there.

#include "Runtime/Math/Rect.h"

#include <memory>
#include <string>
#include <vector>

class X11Display;

struct PlatformScreenConfig
{
    int pixelWidth = 640;
    int pixelHeight = 1136;
    float scale = 2.0f;
    // An X11 display name (":0"); empty for a headless screen.
    std::string x11Display;
};

// Posted by the default notification centre with the screen as object.
extern const char* const kPlatformScreenDidConnectNotification;
extern const char* const kPlatformScreenDidDisconnectNotification;
// The screen's display mode changed size (on a windowed screen: its window was resized).
extern const char* const kPlatformScreenModeDidChangeNotification;

class PlatformScreen
{
public:
    ~PlatformScreen();
    PlatformScreen(const PlatformScreen&) = delete;
    PlatformScreen& operator=(const PlatformScreen&) = delete;

    // (0, 0, pixel width / scale, pixel height / scale), in points.
    Rectf GetBounds() const;
    float GetScale() const { return m_Config.scale; }
    // The current display mode's size in pixels; every screen here has one.
    bool HasCurrentMode() const { return m_Config.pixelWidth > 0 && m_Config.pixelHeight > 0; }
    int GetModeWidth() const { return m_Config.pixelWidth; }
    int GetModeHeight() const { return m_Config.pixelHeight; }
    // A new size of the current mode, in pixels (the scale stays): posts
    // kPlatformScreenModeDidChangeNotification when the size differs. The windows and views on the
    // screen are the observers' to lay out again.
    void SetModeSize(int pixelWidth, int pixelHeight);
    bool IsMain() const;
    // The X11 connection of a windowed screen; null for a headless one (also when the display named
    // in its configuration could not be opened).
    X11Display* GetX11Display() const { return m_X11.get(); }

    // The main screen, made on first use from MainScreenConfigFromEnvironment.
    static PlatformScreen* Main();
    // The connected screens, the main one first.
    static const std::vector<PlatformScreen*>& Screens();

    // VEZER_SCREEN_SIZE ("640x1136") and VEZER_SCREEN_SCALE ("2") over the defaults of
    // PlatformScreenConfig; windowed on $DISPLAY when that is set and VEZER_HEADLESS is not.
    static PlatformScreenConfig MainScreenConfigFromEnvironment();
    // Replaces the main screen (for start-up and tests); whatever held the old one must have let
    // go of it. Also sets the main screen scale the device facts report.
    static PlatformScreen* ConfigureMainScreen(const PlatformScreenConfig& config);
    // An external screen: added to Screens, then kPlatformScreenDidConnectNotification is posted.
    static PlatformScreen* ConnectScreen(const PlatformScreenConfig& config);
    // Posts kPlatformScreenDidDisconnectNotification, removes the screen and deletes it. The main
    // screen cannot be disconnected.
    static void DisconnectScreen(PlatformScreen* screen);

private:
    explicit PlatformScreen(const PlatformScreenConfig& config);
    PlatformScreenConfig m_Config;
    std::unique_ptr<X11Display> m_X11;
};
