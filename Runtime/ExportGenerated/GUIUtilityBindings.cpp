// The native side of VezerEngine.GUIUtility: control IDs, the hot and keyboard controls, the GUI
// nesting depth, the mouse-used and text-field flags, the copy buffer and the built-in skin.
// Without a GUI state IDs come from the permanent counter and the state's flags read false.
// Main thread.
#include "Platform/PlatformCopyBuffer.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
int GUIUtility_GetControlID(int hint, int focus)
{
    IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? GUIUtilityGetControlID(*state, hint, focus) : GUIUtilityGetPermanentControlID();
}

int GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(int hint, int focus, const Rectf* rect)
{
    IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? GUIUtilityGetNextControlID2(*state, hint, focus, *rect) : GUIUtilityGetPermanentControlID();
}

int GUIUtility_GetPermanentControlID() { return GUIUtilityGetPermanentControlID(); }
int GUIUtility_Internal_GetHotControl() { return GetGUIPersistentState().hotControl; }
void GUIUtility_Internal_SetHotControl(int value) { GetGUIPersistentState().hotControl = value; }

int GUIUtility_get_keyboardControl()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? state->keyboardControl : 0;
}

void GUIUtility_set_keyboardControl(int value)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        state->keyboardControl = value;
}

void GUIUtility_SetDidGUIWindowsEatLastEvent(ManagedBoolean value) { GUIUtilitySetDidGUIWindowsEatLastEvent(value != 0); }

MonoString* GUIUtility_get_systemCopyBuffer() { return NewManagedStringFromStdString(GUIUtilityGetSystemCopyBuffer()); }
void GUIUtility_set_systemCopyBuffer(MonoString* value) { GUIUtilitySetSystemCopyBuffer(ManagedStringToEngineString(value)); }

// The resource of the game skin, a script asset.
constexpr const char* kGameSkinResource = "GameSkin/GameSkin.guiskin";
constexpr int kSkinSlotCount = 3;

// Slot 0 is refilled from the built-in resources whenever its object is gone; the other slots stay
// empty. The type argument is not used. A skin the resources list but cannot give is looked up again
// on every pass and loads once the resources can give it; the look-up reports it once.
MonoObject* GUIUtility_Internal_LoadSkin(int skinMode, MonoObject*)
{
    static int skins[kSkinSlotCount] = {0, 0, 0};
    if (DereferencePPtr(skins[0]) == nullptr)
    {
        Object* skin = ResourceManager::GetBuiltinResource(kClassMonoBehaviour, kGameSkinResource);
        skins[0] = skin != nullptr ? skin->GetInstanceID() : 0;
    }
    if (skinMode < 0 || skinMode >= kSkinSlotCount || skins[skinMode] == 0)
        return nullptr;
    return ObjectToManagedWrapper(DereferencePPtr(skins[skinMode]));
}

int GUIUtility_Internal_GetGUIDepth()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? state->onGUIDepth : 0;
}

// Where scripts read the depth without a call: the variable holding the GUI state's address (null
// without a state) and the depth's offset in the state.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void* GUIUtility_Internal_GetGUIDepthLocation(int* depthOffset)
{
    *depthOffset = int(offsetof(IMGUIState, onGUIDepth));
    return const_cast<IMGUIState**>(GetIMGUIStateSlot());
}
#pragma GCC diagnostic pop
static_assert(sizeof(IMGUIState::onGUIDepth) == 4, "scripts read the depth as a 32-bit int");

ManagedBoolean GUIUtility_get_mouseUsed()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr && state->mouseUsed ? 1 : 0;
}

void GUIUtility_set_mouseUsed(ManagedBoolean value)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        state->mouseUsed = value != 0;
}

ManagedBoolean GUIUtility_get_hasModalWindow()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr && GUIUtilityGetHasModalWindow(*state) ? 1 : 0;
}

ManagedBoolean GUIUtility_get_textFieldInput()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetTextFieldInput() ? 1 : 0;
}

void GUIUtility_set_textFieldInput(ManagedBoolean value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(value != 0);
}

void GUIUtility_UpdateUndoName() {}
void GUIUtility_Internal_ExitGUI() {}

const InternalCallEntry kGUIUtilityCallEntries[] = {
    // VezerEngine.GUIUtility
    {"VezerEngine.GUIUtility::GetControlID", VEZER_ICALL(GUIUtility_GetControlID)},
    {"VezerEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2", VEZER_ICALL(GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2)},
    {"VezerEngine.GUIUtility::GetPermanentControlID", VEZER_ICALL(GUIUtility_GetPermanentControlID)},
    {"VezerEngine.GUIUtility::Internal_GetHotControl", VEZER_ICALL(GUIUtility_Internal_GetHotControl)},
    {"VezerEngine.GUIUtility::Internal_SetHotControl", VEZER_ICALL(GUIUtility_Internal_SetHotControl)},
    {"VezerEngine.GUIUtility::get_keyboardControl", VEZER_ICALL(GUIUtility_get_keyboardControl)},
    {"VezerEngine.GUIUtility::set_keyboardControl", VEZER_ICALL(GUIUtility_set_keyboardControl)},
    {"VezerEngine.GUIUtility::SetDidGUIWindowsEatLastEvent", VEZER_ICALL(GUIUtility_SetDidGUIWindowsEatLastEvent)},
    {"VezerEngine.GUIUtility::get_systemCopyBuffer", VEZER_ICALL(GUIUtility_get_systemCopyBuffer)},
    {"VezerEngine.GUIUtility::set_systemCopyBuffer", VEZER_ICALL(GUIUtility_set_systemCopyBuffer)},
    {"VezerEngine.GUIUtility::Internal_LoadSkin", VEZER_ICALL(GUIUtility_Internal_LoadSkin)},
    {"VezerEngine.GUIUtility::Internal_GetGUIDepth", VEZER_ICALL(GUIUtility_Internal_GetGUIDepth)},
    {"VezerEngine.GUIUtility::Internal_GetGUIDepthLocation", VEZER_ICALL(GUIUtility_Internal_GetGUIDepthLocation)},
    {"VezerEngine.GUIUtility::get_mouseUsed", VEZER_ICALL(GUIUtility_get_mouseUsed)},
    {"VezerEngine.GUIUtility::set_mouseUsed", VEZER_ICALL(GUIUtility_set_mouseUsed)},
    {"VezerEngine.GUIUtility::get_hasModalWindow", VEZER_ICALL(GUIUtility_get_hasModalWindow)},
    {"VezerEngine.GUIUtility::get_textFieldInput", VEZER_ICALL(GUIUtility_get_textFieldInput)},
    {"VezerEngine.GUIUtility::set_textFieldInput", VEZER_ICALL(GUIUtility_set_textFieldInput)},
    {"VezerEngine.GUIUtility::UpdateUndoName", VEZER_ICALL(GUIUtility_UpdateUndoName)},
    {"VezerEngine.GUIUtility::Internal_ExitGUI", VEZER_ICALL(GUIUtility_Internal_ExitGUI)},
};
static_assert(sizeof(kGUIUtilityCallEntries) / sizeof(kGUIUtilityCallEntries[0]) == 20, "GUIUtility has 20 internal calls");
} // namespace

const InternalCallTable kGUIUtilityInternalCalls = kGUIUtilityCallEntries;
