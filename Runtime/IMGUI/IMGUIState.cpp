/*
 * Holds the GUI state that controls read during an event, hands out their IDs and moves keyboard
 * focus between them. IMGUIStateBeginOnGUI makes an object state current, and ID requests draw
 * from its list until IMGUIStateEndOnGUI clears it. On key-down events the same requests note the
 * focusable controls around the focused one, and GUICycleKeyboardFocus picks from those notes. A
 * pending name is bound to the ID of a following control, which lets GUIFocusControl find it.
 */
#include "Runtime/IMGUI/IMGUIState.h"

#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/IMGUI/GUIWindowList.h"
#include "Runtime/IMGUI/ObjectGUIState.h"

namespace
{
IMGUIState* gState = nullptr;

// Works from the notes that ID requests left in each state, where -1 means no such control. If the
// focused control has no neighbour in its own state, the states are searched in order from there;
// when nothing is focusable the result stays 0, which clears the focus.
void CycleStates(IMGUIState& state, const std::vector<ObjectGUIState*>& states, bool forward)
{
    const int count = int(states.size());
    int seen = -1;
    for (int i = 0; i < count; ++i)
        if (states[size_t(i)]->focusedSeen)
        {
            seen = i;
            break;
        }
    int result = 0;
    if (forward)
    {
        if (seen >= 0 && states[size_t(seen)]->afterFocused != -1)
            result = states[size_t(seen)]->afterFocused;
        else
            for (int step = 1; step <= count; ++step)
            {
                // With three states and seen at 2, the steps visit 0, 1 and then 2 again, so focus
                // wraps within a lone focusable state.
                const int at = seen >= 0 ? (seen + step) % count : step - 1;
                if (states[size_t(at)]->firstFocusable != -1)
                {
                    result = states[size_t(at)]->firstFocusable;
                    break;
                }
            }
    }
    else
    {
        if (seen >= 0 && states[size_t(seen)]->beforeFocused != -1)
            result = states[size_t(seen)]->beforeFocused;
        else
            for (int step = 1; step <= count; ++step)
            {
                // A remainder keeps the sign of its dividend, so count is added: with seen 0 and
                // count 3, step 1 gives -1, then 2.
                const int at = seen >= 0 ? ((seen - step) % count + count) % count : count - step;
                if (states[size_t(at)]->lastFocusable != -1)
                {
                    result = states[size_t(at)]->lastFocusable;
                    break;
                }
            }
    }
    state.keyboardControl = result;
}
} // namespace

GUIPersistentState& GetGUIPersistentState()
{
    // Outlives IMGUIStateDestroy, so a recreated state continues the ID counter instead of
    // repeating IDs.
    static GUIPersistentState persistent;
    return persistent;
}

IMGUIState::IMGUIState() : persistent(&GetGUIPersistentState()), currentEvent(&ownEvent) {}
// Defined here because deleting the windows member needs the complete GUIWindowList type.
IMGUIState::~IMGUIState() = default;

IMGUIState* GetIMGUIStatePtr() { return gState; }
IMGUIState* const* GetIMGUIStateSlot() { return &gState; }
IMGUIState& GetIMGUIState() { return *gState; }

void IMGUIStateCreate()
{
    if (gState == nullptr)
        gState = new IMGUIState();
}

void IMGUIStateDestroy()
{
    delete gState;
    gState = nullptr;
}

void IMGUIStateSetCurrentEvent(IMGUIState& state, const GUIEventRecord& event)
{
    // Comes first because the current-event pointer is read only afterwards, for both the
    // self-copy check and the copy.
    GetScriptingHost().MakeMasterEventCurrent();
    if (state.currentEvent != &event)
        *state.currentEvent = event;
}

int IMGUIStateBeginOnGUI(IMGUIState& state, ObjectGUIState& objectState)
{
    state.currentObjectState = &objectState;
    state.color = state.backgroundColor = state.contentColor = ColorRGBAf(1, 1, 1, 1);
    state.enabled = true;
    state.changed = false;
    state.depth = 1;
    objectState.BeginOnGUI();
    return ++state.onGUIDepth;
}

void IMGUIStateEndOnGUI(IMGUIState& state)
{
    state.nextControlName.reset();
    state.mouseTooltip.reset();
    state.keyboardTooltip.reset();
    state.currentObjectState = nullptr;
    --state.onGUIDepth;
}

int GUIUtilityGetPermanentControlID() { return GetGUIPersistentState().nextControlID++; }

int GUIGetControlIDWithRect(IMGUIState& state, int hint, int focusType, const Rectf& rect, bool recordRect)
{
    ObjectGUIState* objectState = state.currentObjectState;
    // Without a current object state there is no list to match hints against, so each request
    // takes a fresh ID and a pending name stays pending.
    if (objectState == nullptr)
        return GUIUtilityGetPermanentControlID();

    const int type = state.GetCurrentEvent().type;
    int id = -1;
    if (type != GUIEventRecord::kUsed)
    {
        const bool focusable = focusType != kGUIFocusPassive && focusType != kGUIFocusNative;
        id = objectState->NextControlID(hint, focusable);
        // With focusable IDs 5, 6 and 7 and the focus on 6, first and before become 5, after
        // becomes 7 and last ends at 7. If 5 had the focus, before would stay -1 and backward
        // cycling would move on to another state.
        if (type == GUIEventRecord::kKeyDown && state.enabled && focusable)
        {
            if (objectState->tabState == ObjectGUIState::kFocusedSeen)
            {
                objectState->afterFocused = id;
                objectState->tabState = ObjectGUIState::kAfterFocusedSeen;
            }
            else if (objectState->tabState == ObjectGUIState::kSeekingFocused)
            {
                if (objectState->firstFocusable == -1)
                    objectState->firstFocusable = id;
                if (id == state.keyboardControl)
                {
                    objectState->tabState = ObjectGUIState::kFocusedSeen;
                    objectState->focusedSeen = true;
                }
                else
                    objectState->beforeFocused = id;
            }
            objectState->lastFocusable = id;
        }
        // Both lookup paths leave the cursor one past the entry they returned, so cursor - 1 is
        // this control.
        if (recordRect && type != GUIEventRecord::kLayout && focusType != kGUIFocusPassive && focusType != kGUIFocusNative &&
            objectState->cursor > 0)
            objectState->controlIDs[size_t(objectState->cursor - 1)].rect = rect;
    }
    // Passive controls can take the name too; reusing a name overwrites its earlier entry.
    if (focusType != kGUIFocusNative && state.nextControlName != nullptr)
    {
        if (state.namedControls == nullptr)
            state.namedControls = std::make_unique<NamedControlMap>();
        const GUIWindow* window = state.windows != nullptr ? state.windows->currentWindow : nullptr;
        (*state.namedControls)[*state.nextControlName] = {id, window != nullptr ? window->id : -1};
        state.nextControlName.reset();
    }
    return id;
}

int GUIUtilityGetControlID(IMGUIState& state, int hint, int focusType)
{
    return GUIGetControlIDWithRect(state, hint, focusType, Rectf(0, 0, 0, 0), false);
}

int GUIUtilityGetNextControlID2(IMGUIState& state, int hint, int focusType, const Rectf& rect)
{
    return GUIGetControlIDWithRect(state, hint, focusType, rect, true);
}

void GUISetNextControlName(IMGUIState& state, const std::string& name) { state.nextControlName = std::make_unique<std::string>(name); }

std::string GUIGetNameOfFocusedControl(const IMGUIState& state)
{
    if (state.namedControls != nullptr)
        for (const auto& [name, control] : *state.namedControls)
            if (control.controlID == state.keyboardControl)
                return name;
    return std::string();
}

void GUIFocusControl(IMGUIState& state, const std::string& name)
{
    if (state.namedControls != nullptr)
    {
        const auto found = state.namedControls->find(name);
        if (found != state.namedControls->end())
        {
            state.keyboardControl = found->second.controlID;
            GUIFocusWindow(state, found->second.windowID);
            return;
        }
    }
    // An unknown name drops both control and window focus.
    state.keyboardControl = 0;
    GUIFocusWindow(state, -1);
}

void GUISetTooltip(IMGUIState& state, const std::u16string& text) { state.mouseTooltip = std::make_unique<std::u16string>(text); }
void GUISetTooltipHelper(IMGUIState& state, const std::u16string& text) { state.keyboardTooltip = std::make_unique<std::u16string>(text); }

void GUICycleKeyboardFocus(IMGUIState& state, const std::vector<ObjectGUIState*>& states, bool forward)
{
    CycleStates(state, states, forward);
}

bool GUIUtilityGetHasModalWindow(const IMGUIState& state) { return state.windows != nullptr && state.windows->modalWindow != nullptr; }
