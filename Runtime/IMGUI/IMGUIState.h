#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIEventRecord.h"
#include "Runtime/Math/Color.h"

struct GUIWindowList;
struct ObjectGUIState;

// Focus types of a control.
enum GUIFocusType
{
    kGUIFocusPassive = 0,  // not keyboard-focusable
    kGUIFocusKeyboard = 1,
    kGUIFocusNative = 2,  // not focusable, and never named
};

// State of the immediate-mode GUI shared by every event of the run.
struct GUIPersistentState
{
    int32_t nextControlID = 1;
    int32_t hotControl = 0;  // the control owning the mouse, 0 for none
    bool hoverAllowed = true;
};
GUIPersistentState& GetGUIPersistentState();

struct NamedControl
{
    int32_t controlID;
    int32_t windowID;  // -1 outside windows
};
// Ordered by byte comparison of the names.
using NamedControlMap = std::map<std::string, NamedControl>;

// The one immediate-mode GUI state: what the controls of the event being dispatched read and
// write. Keyboard focus, control names and windows belong to the dispatcher between events and are
// swapped in for each one. Created with the dispatcher; main thread only.
struct IMGUIState
{
    IMGUIState();
    ~IMGUIState();
    IMGUIState(const IMGUIState&) = delete;
    IMGUIState& operator=(const IMGUIState&) = delete;

    int32_t keyboardControl = 0;
    std::unique_ptr<NamedControlMap> namedControls;
    std::unique_ptr<GUIWindowList> windows;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf backgroundColor = ColorRGBAf(1, 1, 1, 1);
    ColorRGBAf contentColor = ColorRGBAf(1, 1, 1, 1);
    bool enabled = true;
    bool changed = false;
    int32_t depth = 0;
    bool hasKeyboardFocus = true;
    std::unique_ptr<std::string> nextControlName;
    std::unique_ptr<std::u16string> mouseTooltip;
    std::unique_ptr<std::u16string> keyboardTooltip;
    ObjectGUIState* currentObjectState = nullptr;
    GUIClipState clipState;
    bool mouseUsed = false;
    GUIPersistentState* persistent;
    GUIEventRecord* currentEvent;
    GUIEventRecord ownEvent;
    int32_t onGUIDepth = 0;

    GUIEventRecord& GetCurrentEvent() { return *currentEvent; }
};

// Null before the dispatcher is created and after it is destroyed.
IMGUIState* GetIMGUIStatePtr();
// The variable GetIMGUIStatePtr answers, which lives as long as the process: for readers outside
// native code (the scripts' inside-OnGUI check) that must see the state come and go.
IMGUIState* const* GetIMGUIStateSlot();
IMGUIState& GetIMGUIState();
void IMGUIStateCreate();
void IMGUIStateDestroy();

// Makes the scripting API's master event current, then copies the event into the record the
// current-event pointer designates.
void IMGUIStateSetCurrentEvent(IMGUIState& state, const GUIEventRecord& event);
// Bracket every "OnGUI" call and window function. Begin resets the colours, enabled, changed and
// depth (to 1) and the object state's tab tracking, and answers the new nesting; end drops the
// pending name and the tooltips.
int IMGUIStateBeginOnGUI(IMGUIState& state, ObjectGUIState& objectState);
void IMGUIStateEndOnGUI(IMGUIState& state);

int GUIGetControlIDWithRect(IMGUIState& state, int hint, int focusType, const Rectf& rect, bool recordRect);
int GUIUtilityGetControlID(IMGUIState& state, int hint, int focusType);
int GUIUtilityGetNextControlID2(IMGUIState& state, int hint, int focusType, const Rectf& rect);
int GUIUtilityGetPermanentControlID();

void GUISetNextControlName(IMGUIState& state, const std::string& name);
std::string GUIGetNameOfFocusedControl(const IMGUIState& state);
void GUIFocusControl(IMGUIState& state, const std::string& name);

void GUISetTooltip(IMGUIState& state, const std::u16string& text);
void GUISetTooltipHelper(IMGUIState& state, const std::u16string& text);

// Moves keyboard focus to the next (forward) or previous focusable control of the states, wrapping.
void GUICycleKeyboardFocus(IMGUIState& state, const std::vector<ObjectGUIState*>& states, bool forward);

bool GUIUtilityGetHasModalWindow(const IMGUIState& state);
