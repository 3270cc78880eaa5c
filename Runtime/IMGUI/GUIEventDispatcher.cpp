/*
 * Input events are queued and then run through the behaviours' handlers. Dispatch calls handlers
 * without automatic layout at once, runs a layout pass over the others to learn their depths, then
 * delivers the input or repaint event in depth order with the windows in between. Windows and
 * control names are moved into the IMGUI state at the start and moved back at the end, so a path
 * that has loaded them must also store them. Lists built for a dispatch hold instance IDs, not
 * pointers, because a handler may destroy behaviours.
 */
#include "Runtime/IMGUI/GUIEventDispatcher.h"

#include <algorithm>

#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindowList.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Misc/UserAuthorizationManager.h"

namespace
{
GUIEventDispatcher* gDispatcher = nullptr;

// Behaviours are passed the game skin.
constexpr int kGameSkin = 0;

// Gives null for an ID whose object is gone or is not a Behaviour, which callers treat as nothing
// to call.
Behaviour* ResolveBehaviour(int instanceID)
{
    Object* object = FindObjectByInstanceID(instanceID);
    return object != nullptr && object->IsDerivedFrom(kClassBehaviour) ? static_cast<Behaviour*>(object) : nullptr;
}

bool CallBehaviour(int instanceID, int layoutFlag)
{
    Behaviour* behaviour = ResolveBehaviour(instanceID);
    return behaviour != nullptr && behaviour->CallOnGUI(layoutFlag, kGameSkin);
}

Behaviour* AuthorizationDialog()
{
    Component* dialog = GetUserAuthorizationManager().ShowUserAuthorizationDialog();
    return dialog != nullptr && dialog->IsDerivedFrom(kClassBehaviour) ? static_cast<Behaviour*>(dialog) : nullptr;
}
} // namespace

DispatcherGUIState::DispatcherGUIState() = default;
DispatcherGUIState::~DispatcherGUIState() = default;

GUIEventDispatcher::GUIEventDispatcher() { m_LastEvent.Init(); }
GUIEventDispatcher::~GUIEventDispatcher() = default;

void GUIEventDispatcher::AddBehaviour(ListNode<Behaviour>& node) { m_Behaviours.PushBack(node); }

void GUIEventDispatcher::QueueEvent(const GUIEventRecord& event)
{
    // The range check keeps the shift inside the 32-bit mask. Button 0 down, button 1 down, button
    // 0 up takes the mask through 1, 3 and 2.
    if (event.button >= 0 && event.button < 32)
    {
        if (event.type == GUIEventRecord::kMouseDown)
            m_PressedButtons |= 1u << event.button;
        else if (event.type == GUIEventRecord::kMouseUp)
            m_PressedButtons &= ~(1u << event.button);
    }
    if (event.type == GUIEventRecord::kMouseMove)
    {
        // A move is not dispatched by ProcessQueue; its position reaches the handlers with the
        // next Repaint, which copies m_LastEvent.
        m_LastEvent = event;
        return;
    }
    if (event.type == GUIEventRecord::kIgnore)
        return;
    if (event.type == GUIEventRecord::kMouseDown || event.type == GUIEventRecord::kMouseUp || event.type == GUIEventRecord::kKeyDown)
        if (TimeManager* time = GetTimeManagerPtr())
            m_LastInputTime = float(time->GetRealtimeSinceStartup());
    m_LastEvent = event;
    m_Queue.push_back(event);
}

void GUIEventDispatcher::ProcessQueue()
{
    while (!m_Queue.empty())
    {
        // Copied and popped before the dispatch, so the record outlives its queue slot and the
        // queue already excludes it while handlers run.
        const GUIEventRecord event = m_Queue.front();
        m_Queue.pop_front();
        Dispatch(event, 1);
    }
}

void GUIEventDispatcher::Repaint()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
    // Works on a copy, so m_LastEvent keeps its own type while its position and modifiers go into
    // the repaint.
    GUIEventRecord repaint = m_LastEvent;
    repaint.type = GUIEventRecord::kRepaint;
    Dispatch(repaint, 0);
}

void GUIEventDispatcher::LoadSavedState(IMGUIState& state)
{
    state.keyboardControl = m_SavedState.keyboardControl;
    // Ownership moves: until StoreSavedState runs, the saved pointers are null and the IMGUI state
    // holds the windows and names.
    state.namedControls = std::move(m_SavedState.namedControls);
    state.windows = std::move(m_SavedState.windows);
    state.hasKeyboardFocus = m_SavedState.hasKeyboardFocus;
}

void GUIEventDispatcher::StoreSavedState(IMGUIState& state)
{
    m_SavedState.keyboardControl = state.keyboardControl;
    m_SavedState.namedControls = std::move(state.namedControls);
    m_SavedState.windows = std::move(state.windows);
    m_SavedState.hasKeyboardFocus = state.hasKeyboardFocus;
}

void GUIEventDispatcher::Dispatch(const GUIEventRecord& event, int pass)
{
    IMGUIState* statePtr = GetIMGUIStatePtr();
    if (statePtr == nullptr)
        return;
    IMGUIState& state = *statePtr;
    IMGUIStateSetCurrentEvent(state, event);
    LoadSavedState(state);
    GUIEventRecord& current = state.GetCurrentEvent();

    Behaviour* dialog = AuthorizationDialog();
    if (m_Behaviours.Empty() && dialog == nullptr)
    {
        // There is nobody to call, but the loaded state must still go back, or the next dispatch
        // would start without its windows and control names.
        m_UsedLastEvent = false;
        StoreSavedState(state);
        return;
    }

    // Kept aside because the layout pass overwrites the type and handlers may mark the event used.
    const int type = current.type;
    int tabDirection = 0;
    // Both characters count as a tab key, and the shift bit alone sets the direction. This is read
    // before any handler can change the event.
    if (type == GUIEventRecord::kKeyDown && (current.character == 9 || current.character == 25))
        tabDirection = (current.modifiers & GUIEventRecord::kShiftModifier) != 0 ? -1 : 1;

    // Behaviours without automatic layout run at once, in ring order; the others are laid out.
    bool used = false;
    m_LayoutList.clear();
    // While the dialog exists it is the sole receiver, and the ring of behaviours is not walked.
    if (dialog != nullptr)
        m_LayoutList.push_back(dialog->GetInstanceID());
    else
    {
        m_LayoutList.reserve(m_Behaviours.Size());
        ListWalk<Behaviour> walk(m_Behaviours);
        while (ListNode<Behaviour>* node = walk.Next())
        {
            Behaviour* behaviour = node->GetOwner();
            // Once a handler without layout has used the event, the others of that kind are
            // skipped, but those with layout are still collected.
            if (behaviour->GetUseGUILayout())
                m_LayoutList.push_back(behaviour->GetInstanceID());
            else if (!used)
                used = behaviour->CallOnGUI(0, kGameSkin);
        }
    }

    // Read once for the whole dispatch, so the layout and delivery passes agree even if a handler
    // opens or closes a modal window.
    const bool hasModal = GUIUtilityGetHasModalWindow(state);
    const bool live = !hasModal;
    m_DispatchList.clear();

    if (!m_LayoutList.empty())
    {
        current.type = GUIEventRecord::kLayout;
        GUIBeginWindows(state, true, live);
        m_DispatchList.reserve(m_LayoutList.size());
        for (const int id : m_LayoutList)
        {
            Behaviour* behaviour = ResolveBehaviour(id);
            if (behaviour == nullptr)
                continue;
            behaviour->CallOnGUI(1, kGameSkin);
            // The depth is read straight after the call, as this handler left it; the next call
            // may change it.
            m_DispatchList.push_back({state.depth, id});
        }
        GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
        GUIEndWindows(state, live);
        GUIClipEndOnGUI(state.clipState, state.GetCurrentEvent());
        // Stable, so equal depths keep ring order. Depths A 0, B -1, C 0 sort to B, A, C: input
        // goes to B first, while repaint runs backwards and draws B last, on top.
        std::stable_sort(m_DispatchList.begin(), m_DispatchList.end(),
                         [](const DispatchNode& a, const DispatchNode& b) { return a.depth < b.depth; });
        state.GetCurrentEvent().type = type;
    }

    if (pass == 1)
    {
        // Carries on from the last dispatch, so a used press still counts after an unused release
        // behind it. The repaint pass starts again from false.
        state.mouseUsed = m_UsedLastEvent;
        bool windowsDone = false;
        for (size_t i = 0; i < m_DispatchList.size() && !used; ++i)
        {
            const DispatchNode node = m_DispatchList[i];
            // The windows run once, around the first handler of positive depth, or around the last
            // handler if there is none. With depths -1, 0, 2 they go with 2, so the first two can
            // use the event before them. A modal window moves them to the first handler.
            const bool withWindows = !windowsDone && (hasModal || i + 1 == m_DispatchList.size() || node.depth >= 1);
            if (withWindows)
                GUIBeginWindows(state, true, live);
            used = CallBehaviour(node.behaviour, 1);
            if (withWindows)
            {
                GUIEndWindows(state, live);
                windowsDone = true;
            }
        }
        // A press that no handler used takes keyboard focus away from the control that had it.
        if (type == GUIEventRecord::kMouseDown && !used)
            state.keyboardControl = 0;
        if (type == GUIEventRecord::kMouseDown || type == GUIEventRecord::kMouseUp)
            state.mouseUsed = state.mouseUsed || used;
    }
    else
    {
        state.mouseUsed = false;
        m_UsedLastEvent = false;
        GUIBeginWindows(state, true, live);
        bool windowsDrawn = false;
        for (size_t i = m_DispatchList.size(); i-- > 0;)
        {
            CallBehaviour(m_DispatchList[i].behaviour, 1);
            // Mirrors the input order: depths -1, 0, 2 draw 2, then the windows, then 0 and -1
            // over them. The i == 0 case draws the windows when all depths are positive.
            if (!windowsDrawn && (i == 0 || m_DispatchList[i - 1].depth <= 0))
            {
                GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
                GUIEndWindows(state, live);
                GUIClipEndOnGUI(state.clipState, state.GetCurrentEvent());
                windowsDrawn = true;
            }
        }
        // Drawn after all handlers and ordinary windows, so the modal window ends up on top.
        if (hasModal)
        {
            GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
            GUIWindowsDrawModal(state);
            GUIClipEndOnGUI(state.clipState, state.GetCurrentEvent());
        }
    }

    // Runs after delivery, so a handler that uses the tab key keeps it. A focused window limits
    // the cycle to its own controls; otherwise the laid-out behaviours take part in depth order.
    if (tabDirection != 0 && !used && !m_DispatchList.empty())
    {
        std::vector<ObjectGUIState*> states;
        GUIWindow* focused = state.windows != nullptr ? state.windows->Find(state.windows->focusedWindow) : nullptr;
        if (focused != nullptr)
            states.push_back(&focused->objectState);
        else
            for (const DispatchNode& node : m_DispatchList)
                if (Behaviour* behaviour = ResolveBehaviour(node.behaviour))
                    if (ObjectGUIState* objectState = behaviour->GetObjectGUIState())
                        states.push_back(objectState);
        GUICycleKeyboardFocus(state, states, tabDirection > 0);
    }

    StoreSavedState(state);
    // The list has just been moved back, so it is reached through m_SavedState and no longer
    // through state.
    if (m_SavedState.windows != nullptr)
        GUIWindowsReleaseHandles(*m_SavedState.windows);
    m_UsedLastEvent = state.mouseUsed;
}

void CreateGUIEventDispatcher()
{
    if (gDispatcher != nullptr)
        return;
    gDispatcher = new GUIEventDispatcher();
    IMGUIStateCreate();
    GUIStyleSetDefaultFont(nullptr);
}

void DestroyGUIEventDispatcher()
{
    // Torn down in the reverse of the creation order.
    IMGUIStateDestroy();
    delete gDispatcher;
    gDispatcher = nullptr;
}

GUIEventDispatcher* GetGUIEventDispatcherPtr() { return gDispatcher; }
// Dereferences without a check, so call it only between creation and destruction.
GUIEventDispatcher& GetGUIEventDispatcher() { return *gDispatcher; }

void QueueGUIEvent(const GUIEventRecord& event)
{
    if (gDispatcher != nullptr)
        gDispatcher->QueueEvent(event);
}

void GUIEventDispatcherProcessQueue()
{
    if (gDispatcher != nullptr)
        gDispatcher->ProcessQueue();
}

void RepaintGUI()
{
    if (gDispatcher != nullptr)
        gDispatcher->Repaint();
}

bool GUIEventDispatcherUsedLastEvent() { return gDispatcher != nullptr && gDispatcher->GetUsedLastEvent(); }

void GUIEventDispatcherAddBehaviour(ListNode<Behaviour>& node)
{
    if (gDispatcher != nullptr)
        gDispatcher->AddBehaviour(node);
}

float GUIStyleGetCursorFlashOffset() { return gDispatcher != nullptr ? gDispatcher->GetLastInputTime() : 0.0f; }

void GUIUtilitySetDidGUIWindowsEatLastEvent(bool ate)
{
    if (gDispatcher != nullptr)
        gDispatcher->SetDidGUIWindowsEatLastEvent(ate);
}

bool GUIHasModalWindow()
{
    const IMGUIState* state = GetIMGUIStatePtr();
    if (state == nullptr)
        return false;
    if (GUIUtilityGetHasModalWindow(*state))
        return true;
    // Between events the windows are the dispatcher's.
    const GUIWindowList* saved = gDispatcher != nullptr ? gDispatcher->GetSavedState().windows.get() : nullptr;
    return saved != nullptr && saved->modalWindow != nullptr;
}
