#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIEventRecord.h"
#include "Runtime/Utilities/LinkedList.h"

class Behaviour;
struct GUIWindowList;
struct IMGUIState;
struct NamedControl;

// The part of the IMGUI state that the dispatcher keeps between events: keyboard focus, the
// windows and the control names survive from one event to the next.
struct DispatcherGUIState
{
    DispatcherGUIState();
    ~DispatcherGUIState();

    int32_t keyboardControl = 0;
    bool hasKeyboardFocus = true;
    std::unique_ptr<GUIWindowList> windows;
    std::unique_ptr<std::map<std::string, NamedControl>> namedControls;
};

// Receives the input events of the shell, keeps them in a queue, and once a frame delivers each to
// every behaviour with an "OnGUI" handler in depth order, with the GUI windows between them; also
// sends the repaint event of every rendered frame. One process-wide instance; main thread only.
class GUIEventDispatcher
{
public:
    GUIEventDispatcher();
    ~GUIEventDispatcher();
    GUIEventDispatcher(const GUIEventDispatcher&) = delete;
    GUIEventDispatcher& operator=(const GUIEventDispatcher&) = delete;

    // Links the node at the end of the ring (unlinking it from any list first); a behaviour
    // leaving its managers unlinks it again.
    void AddBehaviour(ListNode<Behaviour>& node);
    // Mouse moves only become the last event; type 11 is dropped; others are remembered and queued.
    void QueueEvent(const GUIEventRecord& event);
    // Dispatches the queued events in order (events queued meanwhile included), input pass.
    void ProcessQueue();
    // A repaint at the last event's position.
    void Repaint();
    // pass 1 input, 0 repaint.
    void Dispatch(const GUIEventRecord& event, int pass);

    // The IMGUI state's mouse-used flag after the last dispatch: the scene's mouse events skip it.
    bool GetUsedLastEvent() const { return m_UsedLastEvent; }
    void SetDidGUIWindowsEatLastEvent(bool ate) { m_WindowsAteLastEvent = ate; }
    bool GetDidGUIWindowsEatLastEvent() const { return m_WindowsAteLastEvent; }
    uint32_t GetPressedButtons() const { return m_PressedButtons; }
    // Seconds since start-up at the last queued press, release or key press.
    float GetLastInputTime() const { return m_LastInputTime; }
    const GUIEventRecord& GetLastEvent() const { return m_LastEvent; }
    const std::deque<GUIEventRecord>& GetQueue() const { return m_Queue; }
    const List<Behaviour>& GetBehaviours() const { return m_Behaviours; }
    DispatcherGUIState& GetSavedState() { return m_SavedState; }

private:
    struct DispatchNode
    {
        int32_t depth;
        int32_t behaviour;  // instance ID, resolved before each call: a handler may destroy any of them
    };

    void LoadSavedState(IMGUIState& state);
    void StoreSavedState(IMGUIState& state);

    List<Behaviour> m_Behaviours;
    std::deque<GUIEventRecord> m_Queue;
    bool m_UsedLastEvent = false;
    bool m_WindowsAteLastEvent = false;
    uint32_t m_PressedButtons = 0;
    float m_LastInputTime = 0.0f;
    GUIEventRecord m_LastEvent;
    // Kept between dispatches so that their storage is reused.
    std::vector<DispatchNode> m_DispatchList;
    std::vector<int32_t> m_LayoutList;
    DispatcherGUIState m_SavedState;
};

// Created in the engine's start-up (with the IMGUI state; styles without a font then use the
// built-in one), destroyed in its shut-down.
void CreateGUIEventDispatcher();
void DestroyGUIEventDispatcher();
// Null outside start-up and shut-down.
GUIEventDispatcher* GetGUIEventDispatcherPtr();
GUIEventDispatcher& GetGUIEventDispatcher();

// The calls of the shell, the player loop, the frame renderer and the behaviours; each does
// nothing without a dispatcher.
void QueueGUIEvent(const GUIEventRecord& event);
void GUIEventDispatcherProcessQueue();
void RepaintGUI();
bool GUIEventDispatcherUsedLastEvent();
void GUIEventDispatcherAddBehaviour(ListNode<Behaviour>& node);
float GUIStyleGetCursorFlashOffset();
void GUIUtilitySetDidGUIWindowsEatLastEvent(bool ate);
// The current IMGUI state has a modal window.
bool GUIHasModalWindow();
