// The native side of VezerEngine.GUILayoutUtility: the automatic layout reads window rectangles
// from the GUI's window list and writes the laid-out ones back; and, at level load, it asks which
// behaviours still exist so that it can drop the layout caches of the others.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/IMGUI/GUIWindowList.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Math/Rect.h"

namespace
{
Rectf GUILayoutUtility_Internal_GetWindowRect(int windowID)
{
    return GUILayoutUtilityGetWindowRect(GetIMGUIState(), windowID);
}

void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int windowID, const Rectf* rect)
{
    GUILayoutUtilityMoveWindow(GetIMGUIState(), windowID, *rect);
}

Rectf GUILayoutUtility_GetWindowsBounds()
{
    return GUILayoutUtilityGetWindowsBounds(GetIMGUIState());
}

bool GUILayoutUtility_Internal_ObjectExists(int instanceID)
{
    return FindObjectByInstanceID(instanceID) != nullptr;
}

const InternalCallEntry kGUILayoutUtilityCallEntries[] = {
    // VezerEngine.GUILayoutUtility
    {"VezerEngine.GUILayoutUtility::Internal_GetWindowRect", VEZER_ICALL(GUILayoutUtility_Internal_GetWindowRect)},
    {"VezerEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow", VEZER_ICALL(GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow)},
    {"VezerEngine.GUILayoutUtility::GetWindowsBounds", VEZER_ICALL(GUILayoutUtility_GetWindowsBounds)},
    {"VezerEngine.GUILayoutUtility::Internal_ObjectExists", VEZER_ICALL(GUILayoutUtility_Internal_ObjectExists)},
};
} // namespace

const InternalCallTable kGUILayoutUtilityInternalCalls = kGUILayoutUtilityCallEntries;
