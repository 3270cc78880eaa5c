// The native side of VezerEngine.GUISettings: the platform's cursor flash period.
#include "Runtime/ExportGenerated/InternalCalls.h"

namespace
{
// Seconds per flash of a text field's cursor on this platform.
constexpr float kPlatformCursorFlashSpeed = 2.0f;

float GUISettings_Internal_GetCursorFlashSpeed() { return kPlatformCursorFlashSpeed; }

const InternalCallEntry kGUISettingsCallEntries[] = {
    // VezerEngine.GUISettings
    {"VezerEngine.GUISettings::Internal_GetCursorFlashSpeed", VEZER_ICALL(GUISettings_Internal_GetCursorFlashSpeed)},
};
} // namespace

const InternalCallTable kGUISettingsInternalCalls = kGUISettingsCallEntries;
