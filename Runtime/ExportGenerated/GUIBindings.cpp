// The native side of VezerEngine.GUI: the GUI state's colours, flags, depth and tooltips, the three
// controls the GUI core runs (label, button, toggle), control names and the window list. Without a
// GUI state (no dispatcher) getters give the defaults and the rest does nothing. Main thread.
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIEventRecord.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUITextureDrawing.h"
#include "Runtime/IMGUI/GUIWindowList.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Scripting/ConvertManagedGUIContent.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingUTF16String.h"
#include "Runtime/Shaders/Material.h"

namespace
{
const GUIStyle* RequireStyle(void* style)
{
    if (style == nullptr)
        RaiseEmptyNullReferenceException();
    return static_cast<const GUIStyle*>(style);
}

#define GUI_COLOR(name, field)                                  \
    void GUI_INTERNAL_get_##name(ColorRGBAf* value)             \
    {                                                           \
        const IMGUIState* state = GetIMGUIStatePtr();           \
        *value = state != nullptr ? state->field : ColorRGBAf(1, 1, 1, 1); \
    }                                                           \
    void GUI_INTERNAL_set_##name(const ColorRGBAf* value)       \
    {                                                           \
        if (IMGUIState* state = GetIMGUIStatePtr())             \
            state->field = *value;                              \
    }
GUI_COLOR(color, color)
GUI_COLOR(backgroundColor, backgroundColor)
GUI_COLOR(contentColor, contentColor)
#undef GUI_COLOR

ManagedBoolean GUI_get_changed()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr && state->changed ? 1 : 0;
}

void GUI_set_changed(ManagedBoolean value)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        state->changed = value != 0;
}

ManagedBoolean GUI_get_enabled()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state == nullptr || state->enabled ? 1 : 0;
}

void GUI_set_enabled(ManagedBoolean value)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        state->enabled = value != 0;
}

int GUI_get_depth()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? state->depth : 0;
}

void GUI_set_depth(int value)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        state->depth = value;
}

// Null for a missing or empty text.
MonoString* TooltipString(const std::u16string* text)
{
    if (text == nullptr || text->empty())
        return nullptr;
    std::u16string terminated = *text;
    return NewManagedStringFromUtf16(reinterpret_cast<const uint16_t*>(terminated.c_str()));
}

// The mouse tooltip when one is set (even an empty one), else the keyboard tooltip.
MonoString* GUI_Internal_GetTooltip()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    if (state == nullptr)
        return nullptr;
    return TooltipString(state->mouseTooltip != nullptr ? state->mouseTooltip.get() : state->keyboardTooltip.get());
}

MonoString* GUI_Internal_GetMouseTooltip()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? TooltipString(state->mouseTooltip.get()) : nullptr;
}

void GUI_Internal_SetTooltip(MonoString* value)
{
    IMGUIState* state = GetIMGUIStatePtr();
    if (state == nullptr)
        return;
    UTF16String units;
    UTF16StringBorrowScriptString(units, value);
    const std::u16string text(reinterpret_cast<const char16_t*>(units.text), size_t(units.length));
    GUISetTooltip(*state, text);
    GUISetTooltipHelper(*state, text);
}

void GUI_INTERNAL_CALL_DoLabel(const Rectf* position, MonoObject* content, void* style)
{
    const GUIStyle* record = RequireStyle(style);
    IMGUIState* state = GetIMGUIStatePtr();
    if (record != nullptr && state != nullptr)
        GUIDoLabel(*state, *position, ConvertManagedGUIContent(content), *record);
}

ManagedBoolean GUI_INTERNAL_CALL_DoButton(const Rectf* position, MonoObject* content, void* style)
{
    const GUIStyle* record = RequireStyle(style);
    IMGUIState* state = GetIMGUIStatePtr();
    if (record == nullptr || state == nullptr)
        return 0;
    // Only a repaint reads a button's content (its layout measures through the style), so other
    // events skip the conversion; a null content is still converted for its warning.
    static const GUIContent kUnread;
    const bool read = content == nullptr || state->GetCurrentEvent().type == GUIEventRecord::kRepaint;
    return GUIDoButton(*state, *position, read ? ConvertManagedGUIContent(content) : kUnread, *record) ? 1 : 0;
}

ManagedBoolean GUI_INTERNAL_CALL_DoToggle(const Rectf* position, int id, ManagedBoolean value, MonoObject* content, void* style)
{
    const GUIStyle* record = RequireStyle(style);
    IMGUIState* state = GetIMGUIStatePtr();
    if (record == nullptr || state == nullptr)
        return value;
    return GUIDoToggle(*state, *position, id, value != 0, ConvertManagedGUIContent(content), *record) ? 1 : 0;
}

void GUI_InitializeGUIClipTexture() { GUIInitializeGUIClipTexture(); }
MonoObject* GUI_get_blendMaterial() { return ObjectToManagedWrapper(GUIGetBlendMaterial()); }
MonoObject* GUI_get_blitMaterial() { return ObjectToManagedWrapper(GUIGetBlitMaterial()); }

void GUI_SetNextControlName(MonoString* name)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUISetNextControlName(*state, ManagedStringToEngineString(name));
}

MonoString* GUI_GetNameOfFocusedControl()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    return NewManagedStringFromStdString(state != nullptr ? GUIGetNameOfFocusedControl(*state) : std::string());
}

void GUI_FocusControl(MonoString* name)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIFocusControl(*state, ManagedStringToEngineString(name));
}

ManagedBoolean GUI_get_usePageScrollbars() { return 1; }
void GUI_InternalRepaintEditorWindow() {}

GUIWindowTitle WindowTitle(MonoObject* title)
{
    const GUIContent& content = ConvertManagedGUIContent(title);
    GUIWindowTitle converted;
    converted.text.assign(reinterpret_cast<const char16_t*>(content.text.text), size_t(content.text.length));
    converted.tooltip.assign(reinterpret_cast<const char16_t*>(content.tooltip.text), size_t(content.tooltip.length));
    converted.image = content.image;
    return converted;
}

uint32_t PinOrNone(MonoObject* object) { return object != nullptr ? NewPinnedGCHandle(object) : 0; }

// The list keeps the function, style and skin alive through the handles pinned here.
Rectf DeclareWindow(int id, const Rectf* clientRect, MonoObject* function, MonoObject* title, MonoObject* style, MonoObject* skin,
                    bool forceRect, bool modal)
{
    IMGUIState* state = GetIMGUIStatePtr();
    if (state == nullptr)
        return *clientRect;
    const GUIWindowTitle converted = WindowTitle(title);
    return GUIDoWindow(*state, id, *clientRect, PinOrNone(function), converted, PinOrNone(style), PinOrNone(skin), forceRect, modal);
}

Rectf GUI_INTERNAL_CALL_DoWindow(int id, const Rectf* clientRect, MonoObject* function, MonoObject* title, MonoObject* style, MonoObject* skin,
                                 ManagedBoolean forceRectOnLayout)
{
    return DeclareWindow(id, clientRect, function, title, style, skin, forceRectOnLayout != 0, false);
}

Rectf GUI_INTERNAL_CALL_DoModalWindow(int id, const Rectf* clientRect, MonoObject* function, MonoObject* title, MonoObject* style,
                                      MonoObject* skin)
{
    return DeclareWindow(id, clientRect, function, title, style, skin, true, true);
}

void GUI_INTERNAL_CALL_DragWindow(const Rectf* position)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIDragWindow(*state, *position);
}

void GUI_BringWindowToFront(int id)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIBringWindowToFront(*state, id);
}

void GUI_BringWindowToBack(int id)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIBringWindowToBack(*state, id);
}

void GUI_FocusWindow(int id)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIFocusWindow(*state, id);
}

void GUI_UnfocusWindow() { GUI_FocusWindow(-1); }

void GUI_Internal_BeginWindows()
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIBeginWindows(*state, false, true);
}

void GUI_Internal_EndWindows()
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        GUIEndWindows(*state, true);
}

const InternalCallEntry kGUICallEntries[] = {
    // VezerEngine.GUI
    {"VezerEngine.GUI::INTERNAL_get_color", VEZER_ICALL(GUI_INTERNAL_get_color)},
    {"VezerEngine.GUI::INTERNAL_set_color", VEZER_ICALL(GUI_INTERNAL_set_color)},
    {"VezerEngine.GUI::INTERNAL_get_backgroundColor", VEZER_ICALL(GUI_INTERNAL_get_backgroundColor)},
    {"VezerEngine.GUI::INTERNAL_set_backgroundColor", VEZER_ICALL(GUI_INTERNAL_set_backgroundColor)},
    {"VezerEngine.GUI::INTERNAL_get_contentColor", VEZER_ICALL(GUI_INTERNAL_get_contentColor)},
    {"VezerEngine.GUI::INTERNAL_set_contentColor", VEZER_ICALL(GUI_INTERNAL_set_contentColor)},
    {"VezerEngine.GUI::get_changed", VEZER_ICALL(GUI_get_changed)},
    {"VezerEngine.GUI::set_changed", VEZER_ICALL(GUI_set_changed)},
    {"VezerEngine.GUI::get_enabled", VEZER_ICALL(GUI_get_enabled)},
    {"VezerEngine.GUI::set_enabled", VEZER_ICALL(GUI_set_enabled)},
    {"VezerEngine.GUI::get_depth", VEZER_ICALL(GUI_get_depth)},
    {"VezerEngine.GUI::set_depth", VEZER_ICALL(GUI_set_depth)},
    {"VezerEngine.GUI::Internal_GetTooltip", VEZER_ICALL(GUI_Internal_GetTooltip)},
    {"VezerEngine.GUI::Internal_GetMouseTooltip", VEZER_ICALL(GUI_Internal_GetMouseTooltip)},
    {"VezerEngine.GUI::Internal_SetTooltip", VEZER_ICALL(GUI_Internal_SetTooltip)},
    {"VezerEngine.GUI::INTERNAL_CALL_DoLabel", VEZER_ICALL(GUI_INTERNAL_CALL_DoLabel)},
    {"VezerEngine.GUI::INTERNAL_CALL_DoButton", VEZER_ICALL(GUI_INTERNAL_CALL_DoButton)},
    {"VezerEngine.GUI::INTERNAL_CALL_DoToggle", VEZER_ICALL(GUI_INTERNAL_CALL_DoToggle)},
    {"VezerEngine.GUI::InitializeGUIClipTexture", VEZER_ICALL(GUI_InitializeGUIClipTexture)},
    {"VezerEngine.GUI::get_blendMaterial", VEZER_ICALL(GUI_get_blendMaterial)},
    {"VezerEngine.GUI::get_blitMaterial", VEZER_ICALL(GUI_get_blitMaterial)},
    {"VezerEngine.GUI::SetNextControlName", VEZER_ICALL(GUI_SetNextControlName)},
    {"VezerEngine.GUI::GetNameOfFocusedControl", VEZER_ICALL(GUI_GetNameOfFocusedControl)},
    {"VezerEngine.GUI::FocusControl", VEZER_ICALL(GUI_FocusControl)},
    {"VezerEngine.GUI::get_usePageScrollbars", VEZER_ICALL(GUI_get_usePageScrollbars)},
    {"VezerEngine.GUI::InternalRepaintEditorWindow", VEZER_ICALL(GUI_InternalRepaintEditorWindow)},
    {"VezerEngine.GUI::INTERNAL_CALL_DoWindow", VEZER_ICALL(GUI_INTERNAL_CALL_DoWindow)},
    {"VezerEngine.GUI::INTERNAL_CALL_DoModalWindow", VEZER_ICALL(GUI_INTERNAL_CALL_DoModalWindow)},
    {"VezerEngine.GUI::INTERNAL_CALL_DragWindow", VEZER_ICALL(GUI_INTERNAL_CALL_DragWindow)},
    {"VezerEngine.GUI::BringWindowToFront", VEZER_ICALL(GUI_BringWindowToFront)},
    {"VezerEngine.GUI::BringWindowToBack", VEZER_ICALL(GUI_BringWindowToBack)},
    {"VezerEngine.GUI::FocusWindow", VEZER_ICALL(GUI_FocusWindow)},
    {"VezerEngine.GUI::UnfocusWindow", VEZER_ICALL(GUI_UnfocusWindow)},
    {"VezerEngine.GUI::Internal_BeginWindows", VEZER_ICALL(GUI_Internal_BeginWindows)},
    {"VezerEngine.GUI::Internal_EndWindows", VEZER_ICALL(GUI_Internal_EndWindows)},
};
static_assert(sizeof(kGUICallEntries) / sizeof(kGUICallEntries[0]) == 35, "GUI has 35 internal calls");
} // namespace

const InternalCallTable kGUIInternalCalls = kGUICallEntries;
