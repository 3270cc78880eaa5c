/*
 * Carries the script calls for full-screen movies, vibration, the display-buffer flag and the
 * loading indicator to their native owners. Flag and style live in the player settings, while
 * movies and the indicator belong to the application shell. Either object may be absent, so each
 * call looks it up afresh and falls back to a fixed result or does nothing.
 */
#include "Runtime/ExportGenerated/HandheldBindings.h"

#include "Platform/DeviceInfo.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Scripting/ManagedStrings.h"

bool Handheld_INTERNAL_CALL_PlayFullScreenMovie(MonoString* path, const ColorRGBAf* background, int controlMode, int scalingMode)
{
    // The background is read before the shell is looked up, so the pointer must be valid even when
    // there is no shell. A channel of 0.5 becomes 0.5 * 255 + 0.5 = 128.
    const ColorRGBA32 bytes = ColorRGBAfToColorRGBA32(*background);
    ApplicationShell* shell = GetApplicationShell();
    // Without a shell the call reports true and the path is not converted; otherwise the shell's
    // own answer is returned.
    return shell == nullptr || shell->PlayFullScreenMovie(ManagedStringToStdString(path), bytes, controlMode, scalingMode);
}

void Handheld_Vibrate() { HandheldVibrate(); }

bool Handheld_get_use32BitDisplayBuffer()
{
    // Shares its default constant with the player settings class, so scripts read the same default
    // whether or not settings are loaded.
    const PlayerSettings* settings = GetPlayerSettingsIfExists();
    return settings != nullptr ? settings->GetUse32BitDisplayBuffer() : PlayerSettings::kDefaultUse32BitDisplayBuffer;
}

void Handheld_set_use32BitDisplayBuffer(ManagedBoolean use)
{
    // A value set while no settings exist is dropped, and a later read still gives the default.
    if (PlayerSettings* settings = GetPlayerSettingsIfExists())
        settings->SetUse32BitDisplayBuffer(use != 0);
}

void Handheld_SetActivityIndicatorStyleImpl(int style)
{
    // The style number is stored as it comes, with no range check here.
    if (PlayerSettings* settings = GetPlayerSettingsIfExists())
        settings->SetIOSShowActivityIndicatorOnLoading(style);
}

int Handheld_GetActivityIndicatorStyle()
{
    const PlayerSettings* settings = GetPlayerSettingsIfExists();
    return settings != nullptr ? settings->GetIOSShowActivityIndicatorOnLoading() : PlayerSettings::kDefaultIosShowActivityIndicatorOnLoading;
}

void Handheld_StartActivityIndicator()
{
    // Only the shell is told to start; the style is not passed, so it has to be set beforehand to
    // take effect.
    if (ApplicationShell* shell = GetApplicationShell())
        shell->StartActivityIndicator();
}

void Handheld_StopActivityIndicator()
{
    if (ApplicationShell* shell = GetApplicationShell())
        shell->StopActivityIndicator();
}

namespace
{
// The two movie names of iPhoneUtils share one function with Handheld, as do the two vibration
// names. Changing the parameters of a shared function therefore means changing the managed
// declarations of both classes.
const InternalCallEntry kHandheldCallEntries[] = {
    // VezerEngine.Handheld
    {"VezerEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie", VEZER_ICALL(Handheld_INTERNAL_CALL_PlayFullScreenMovie)},
    {"VezerEngine.Handheld::Vibrate", VEZER_ICALL(Handheld_Vibrate)},
    {"VezerEngine.Handheld::get_use32BitDisplayBuffer", VEZER_ICALL(Handheld_get_use32BitDisplayBuffer)},
    {"VezerEngine.Handheld::set_use32BitDisplayBuffer", VEZER_ICALL(Handheld_set_use32BitDisplayBuffer)},
    {"VezerEngine.Handheld::SetActivityIndicatorStyleImpl", VEZER_ICALL(Handheld_SetActivityIndicatorStyleImpl)},
    {"VezerEngine.Handheld::GetActivityIndicatorStyle", VEZER_ICALL(Handheld_GetActivityIndicatorStyle)},
    {"VezerEngine.Handheld::StartActivityIndicator", VEZER_ICALL(Handheld_StartActivityIndicator)},
    {"VezerEngine.Handheld::StopActivityIndicator", VEZER_ICALL(Handheld_StopActivityIndicator)},

    // VezerEngine.iPhoneUtils
    {"VezerEngine.iPhoneUtils::INTERNAL_CALL_PlayMovie", VEZER_ICALL(Handheld_INTERNAL_CALL_PlayFullScreenMovie)},
    {"VezerEngine.iPhoneUtils::INTERNAL_CALL_PlayMovieURL", VEZER_ICALL(Handheld_INTERNAL_CALL_PlayFullScreenMovie)},
    {"VezerEngine.iPhoneUtils::Vibrate", VEZER_ICALL(Handheld_Vibrate)},
};
} // namespace

const InternalCallTable kHandheldInternalCalls = kHandheldCallEntries;
