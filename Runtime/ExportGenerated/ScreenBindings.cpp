#include "Runtime/ExportGenerated/ScreenBindings.h"

#include <cstring>
#include <vector>

#include "Platform/DeviceInfo.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"

namespace
{
bool AllowedOrientation(int bit)
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->IsOrientationAllowed(bit);
}

void SetAllowedOrientation(int bit, ManagedBoolean value)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetAllowedOrientation(bit, value != 0);
}
} // namespace

MonoArray* Screen_get_resolutions()
{
    std::vector<Resolution> resolutions;
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->GetResolutions(resolutions);
    ScriptingManager* manager = GetScriptingManager();
    MonoArray* array = NewManagedArray(manager != nullptr ? manager->GetWellKnownClasses().resolution : nullptr, int(resolutions.size()));
    if (array != nullptr && !resolutions.empty())
        std::memcpy(ManagedArrayElement<Resolution>(array, 0), resolutions.data(), resolutions.size() * sizeof(Resolution));
    return array;
}

// The refresh rate is 60 whatever the device does.
Resolution Screen_get_currentResolution()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return Resolution{screen != nullptr ? screen->GetWidth() : 0, screen != nullptr ? screen->GetHeight() : 0, 60};
}

void Screen_SetResolution(int width, int height, ManagedBoolean fullscreen, int preferredRefreshRate)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(width, height, fullscreen != 0, preferredRefreshRate);
}

ManagedBoolean Screen_get_showCursor()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen == nullptr || screen->GetShowCursor();
}

void Screen_set_showCursor(ManagedBoolean value)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetShowCursor(value != 0);
}

ManagedBoolean Screen_get_lockCursor()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->GetLockCursor();
}

void Screen_set_lockCursor(ManagedBoolean value)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetLockCursor(value != 0);
}

int Screen_get_width()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetWidth() : 0;
}

int Screen_get_height()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}

float Screen_get_dpi() { return GetDPI(); }

ManagedBoolean Screen_get_fullScreen()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->IsFullScreen();
}

void Screen_set_fullScreen(ManagedBoolean value)
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (screen != nullptr && screen->IsFullScreen() != (value != 0))
        screen->RequestSetFullScreen(value != 0);
}

ManagedBoolean Screen_get_autorotateToPortrait() { return AllowedOrientation(ScreenManager::kAutorotateToPortrait); }
void Screen_set_autorotateToPortrait(ManagedBoolean value) { SetAllowedOrientation(ScreenManager::kAutorotateToPortrait, value); }
ManagedBoolean Screen_get_autorotateToPortraitUpsideDown() { return AllowedOrientation(ScreenManager::kAutorotateToPortraitUpsideDown); }
void Screen_set_autorotateToPortraitUpsideDown(ManagedBoolean value)
{
    SetAllowedOrientation(ScreenManager::kAutorotateToPortraitUpsideDown, value);
}
ManagedBoolean Screen_get_autorotateToLandscapeLeft() { return AllowedOrientation(ScreenManager::kAutorotateToLandscapeLeft); }
void Screen_set_autorotateToLandscapeLeft(ManagedBoolean value) { SetAllowedOrientation(ScreenManager::kAutorotateToLandscapeLeft, value); }
ManagedBoolean Screen_get_autorotateToLandscapeRight() { return AllowedOrientation(ScreenManager::kAutorotateToLandscapeRight); }
void Screen_set_autorotateToLandscapeRight(ManagedBoolean value) { SetAllowedOrientation(ScreenManager::kAutorotateToLandscapeRight, value); }

int Screen_get_orientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetScreenOrientation() : 0;
}

void Screen_set_orientation(int orientation)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetRequestedOrientation(orientation);
}

// The shell's screen-can-darken setting: 15 seconds while the device may dim the screen, -1 never.
int Screen_get_sleepTimeout() { return iPhoneSettingsGetScreenCanDarken() ? 15 : -1; }
void Screen_set_sleepTimeout(int timeout) { iPhoneSettingsSetScreenCanDarken(timeout != -1); }

namespace
{
const InternalCallEntry kScreenCallEntries[] = {
    // VezerEngine.Screen
    {"VezerEngine.Screen::get_resolutions", VEZER_ICALL(Screen_get_resolutions)},
    {"VezerEngine.Screen::get_currentResolution", VEZER_ICALL(Screen_get_currentResolution)},
    {"VezerEngine.Screen::SetResolution", VEZER_ICALL(Screen_SetResolution)},
    {"VezerEngine.Screen::get_showCursor", VEZER_ICALL(Screen_get_showCursor)},
    {"VezerEngine.Screen::set_showCursor", VEZER_ICALL(Screen_set_showCursor)},
    {"VezerEngine.Screen::get_lockCursor", VEZER_ICALL(Screen_get_lockCursor)},
    {"VezerEngine.Screen::set_lockCursor", VEZER_ICALL(Screen_set_lockCursor)},
    {"VezerEngine.Screen::get_width", VEZER_ICALL(Screen_get_width)},
    {"VezerEngine.Screen::get_height", VEZER_ICALL(Screen_get_height)},
    {"VezerEngine.Screen::get_dpi", VEZER_ICALL(Screen_get_dpi)},
    {"VezerEngine.Screen::get_fullScreen", VEZER_ICALL(Screen_get_fullScreen)},
    {"VezerEngine.Screen::set_fullScreen", VEZER_ICALL(Screen_set_fullScreen)},
    {"VezerEngine.Screen::get_autorotateToPortrait", VEZER_ICALL(Screen_get_autorotateToPortrait)},
    {"VezerEngine.Screen::set_autorotateToPortrait", VEZER_ICALL(Screen_set_autorotateToPortrait)},
    {"VezerEngine.Screen::get_autorotateToPortraitUpsideDown", VEZER_ICALL(Screen_get_autorotateToPortraitUpsideDown)},
    {"VezerEngine.Screen::set_autorotateToPortraitUpsideDown", VEZER_ICALL(Screen_set_autorotateToPortraitUpsideDown)},
    {"VezerEngine.Screen::get_autorotateToLandscapeLeft", VEZER_ICALL(Screen_get_autorotateToLandscapeLeft)},
    {"VezerEngine.Screen::set_autorotateToLandscapeLeft", VEZER_ICALL(Screen_set_autorotateToLandscapeLeft)},
    {"VezerEngine.Screen::get_autorotateToLandscapeRight", VEZER_ICALL(Screen_get_autorotateToLandscapeRight)},
    {"VezerEngine.Screen::set_autorotateToLandscapeRight", VEZER_ICALL(Screen_set_autorotateToLandscapeRight)},
    {"VezerEngine.Screen::get_orientation", VEZER_ICALL(Screen_get_orientation)},
    {"VezerEngine.Screen::set_orientation", VEZER_ICALL(Screen_set_orientation)},
    {"VezerEngine.Screen::get_sleepTimeout", VEZER_ICALL(Screen_get_sleepTimeout)},
    {"VezerEngine.Screen::set_sleepTimeout", VEZER_ICALL(Screen_set_sleepTimeout)},
};
} // namespace

const InternalCallTable kScreenInternalCalls = kScreenCallEntries;
