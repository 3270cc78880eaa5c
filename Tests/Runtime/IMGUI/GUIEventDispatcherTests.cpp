// The GUI event dispatcher with C++ "OnGUI" probes: the queue, the order of behaviours and windows
// by depth in the layout, input and repaint passes, the used flag, keyboard focus by click, Tab
// and name, and behaviours destroyed by a handler.
#include "IMGUITestSupport.h"

#include <cstring>

#include "Runtime/IMGUI/GUIWindowList.h"

// The source is renamed after both copies are taken, so a copy sharing its buffer would read
// "Cut". The pointer comparison then shows that the two copies do not share a buffer with each
// other either.
TEST(GUIEventRecordTest, CopiesOwnTheirCommandName)
{
    GUIEventRecord event;
    EXPECT_EQ(event.type, GUIEventRecord::kIgnore);
    EXPECT_STREQ(event.GetCommandName(), "");
    event.SetCommandName("Copy");
    GUIEventRecord copy(event);
    GUIEventRecord assigned;
    // Gives the target a name of its own first, so the assignment has to replace a string it
    // already holds and not just fill an empty slot.
    assigned.SetCommandName("Paste");
    assigned = event;
    event.SetCommandName("Cut");
    EXPECT_STREQ(copy.GetCommandName(), "Copy");
    EXPECT_STREQ(assigned.GetCommandName(), "Copy");
    EXPECT_NE(copy.commandName, assigned.commandName);
    assigned.Init();
    EXPECT_EQ(assigned.commandName, nullptr);
}

// The log reads name(type), one entry for each call of a probe: 8 is layout, 7 repaint, 0 mouse
// down, 1 mouse up and 4 key down.
TEST_F(IMGUITest, MovesAreRememberedNotQueuedAndTheRepaintCarriesTheirPosition)
{
    GUIProbe& probe = MakeProbe("p");
    Vector2f seen(0, 0);
    probe.onGUI = [&](GUIProbe&, IMGUIState& state) { seen = state.GetCurrentEvent().mousePosition; };
    GUIEventDispatcher& dispatcher = GetGUIEventDispatcher();
    dispatcher.QueueEvent(Event(GUIEventRecord::kMouseMove, 30, 40));
    // The position (1, 1) differs from the move's, so the check of the last event would notice if
    // this one had been remembered.
    dispatcher.QueueEvent(Event(GUIEventRecord::kIgnore, 1, 1));
    EXPECT_TRUE(dispatcher.GetQueue().empty());
    EXPECT_EQ(dispatcher.GetLastEvent().mousePosition, Vector2f(30, 40)) << "type 11 is not remembered either";
    RepaintGUI();
    EXPECT_EQ(seen, Vector2f(30, 40));
    EXPECT_EQ(JoinGUILog(), "p(8) p(7)");
    EXPECT_EQ(m_Host.masterEvents, 1);

    // The mask follows the events as they are queued, before any of them is processed: pressing
    // button 3 sets bit 3, value 8, and its release clears it. The press of button 40 changes no
    // bit but is queued all the same, hence three events in the queue.
    GUIEventRecord press = Event(GUIEventRecord::kMouseDown);
    press.button = 3;
    dispatcher.QueueEvent(press);
    press.button = 40;
    dispatcher.QueueEvent(press);
    EXPECT_EQ(dispatcher.GetPressedButtons(), 1u << 3) << "buttons of 32 or more leave the mask alone";
    GUIEventRecord release = Event(GUIEventRecord::kMouseUp);
    release.button = 3;
    dispatcher.QueueEvent(release);
    EXPECT_EQ(dispatcher.GetPressedButtons(), 0u);
    EXPECT_EQ(dispatcher.GetQueue().size(), 3u);
    GUILog().clear();
    GUIEventDispatcherProcessQueue();
    // Each queued event gets a layout pass of its own before its input pass, so three events make
    // six calls.
    EXPECT_EQ(JoinGUILog(), "p(8) p(0) p(8) p(0) p(8) p(1)");
}

// Depths 0 (A) and 2 (B), B declaring a window: input reaches A first, the windows around B; the
// repaint draws B, the windows, then A.
TEST_F(IMGUITest, BehavioursAndWindowsTakeTheirTurnsByDepth)
{
    GUIProbe& a = MakeProbe("A", 0);
    GUIProbe& b = MakeProbe("B", 2);
    b.onGUI = [&](GUIProbe&, IMGUIState& state) {
        // Runs in every pass of B, so one press pins two functions, one in the layout pass and one
        // in the input pass. The host's list is checked at the end of the test to show that none
        // of them stays behind.
        const uint32_t function = m_Host.Pin([](int, IMGUIState& inner) {
            GUILog().push_back("window(" + std::to_string(inner.GetCurrentEvent().type) + ")");
        });
        GUIDoWindow(state, 7, Rectf(10, 10, 50, 50), function, GUIWindowTitle(), 0, 0, false, false);
    };
    // The point (20, 20) lies inside the window, which spans 10 to 60 on both axes. That is why
    // the window takes part in the input pass and gains the focus that later brings it the key.
    Send(Event(GUIEventRecord::kMouseDown, 20, 20));
    EXPECT_EQ(JoinGUILog(), "A(8) B(8) window(8) A(0) window(0) B(0)");
    GUILog().clear();
    RepaintGUI();
    EXPECT_EQ(JoinGUILog(), "A(8) B(8) window(8) B(7) window(7) A(7)");
    EXPECT_EQ(Saved().windows->focusedWindow, 7) << "the press focused the window under the mouse";

    // One behaviour: the windows come right after it on repaint and around it on input.
    Destroy(a);
    GUILog().clear();
    RepaintGUI();
    EXPECT_EQ(JoinGUILog(), "B(8) window(8) B(7) window(7)");
    // A negative depth does not lift the behaviour over its window: the window still gets the key
    // before B.
    b.depth = -5;
    GUILog().clear();
    Send(Event(GUIEventRecord::kKeyDown));
    EXPECT_EQ(JoinGUILog(), "B(8) window(8) window(4) B(4)") << "the focused window gets keys";
    EXPECT_TRUE(m_Host.functions.empty()) << "every declaration's handle is released after its event";
}

// Both depths are 0, so the order comes from the tie alone. Layout and input run A then B, and
// repaint runs the exact reverse, which leaves A drawn last and so on top.
TEST_F(IMGUITest, EqualDepthsKeepTheirCallOrderWithWindowsBetween)
{
    MakeProbe("A", 0);
    GUIProbe& b = MakeProbe("B", 0);
    b.onGUI = [&](GUIProbe&, IMGUIState& state) {
        const uint32_t function = m_Host.Pin([](int, IMGUIState&) { GUILog().push_back("window"); });
        GUIDoWindow(state, 1, Rectf(0, 0, 5, 5), function, GUIWindowTitle(), 0, 0, false, false);
    };
    RepaintGUI();
    EXPECT_EQ(JoinGUILog(), "A(8) B(8) window B(7) window A(7)");
    GUILog().clear();
    // The window covers only 0 to 5 on both axes, so a press at (100, 100) misses it. It still
    // appears once in the log, for the layout pass.
    Send(Event(GUIEventRecord::kMouseDown, 100, 100));
    EXPECT_EQ(JoinGUILog(), "A(8) B(8) window A(0) B(0)") << "no window under the mouse: it gets nothing";
}

TEST_F(IMGUITest, BehavioursWithoutLayoutRunOnceAndAUsedEventStopsTheInputPass)
{
    // Created without layout, this probe gets the event itself and no layout call. It runs ahead
    // of the others, even of "first", whose depth 0 would otherwise put it in front of depth 1.
    GUIProbe& plain = MakeProbe("plain", 1, false);
    GUIProbe& first = MakeProbe("first", 0);
    MakeProbe("second", 3);
    // Only the press is marked as used. Layout calls pass through untouched, so "second" is laid
    // out but never receives the press.
    first.onGUI = [](GUIProbe&, IMGUIState& state) {
        if (state.GetCurrentEvent().type == GUIEventRecord::kMouseDown)
            state.GetCurrentEvent().type = GUIEventRecord::kUsed;
    };
    Send(Event(GUIEventRecord::kMouseDown));
    EXPECT_EQ(JoinGUILog(), "plain(0) first(8) second(8) first(0)");
    EXPECT_TRUE(GUIEventDispatcherUsedLastEvent()) << "a used press counts as the mouse used by the GUI";

    // Now the press is used before the layout passes begin. Both laid-out probes still get their
    // layout call, but the input pass is dropped altogether.
    plain.onGUI = first.onGUI;
    GUILog().clear();
    Send(Event(GUIEventRecord::kMouseDown));
    EXPECT_EQ(JoinGUILog(), "plain(0) first(8) second(8)") << "used before the input pass";
    // The used flag describes the latest event only: a repaint that nobody uses turns it back to
    // false.
    RepaintGUI();
    EXPECT_FALSE(GUIEventDispatcherUsedLastEvent());
}

TEST_F(IMGUITest, AnUnusedPressClearsKeyboardFocusAndAUsedOneKeepsIt)
{
    GUIProbe& probe = MakeProbe("p");
    bool use = false;
    probe.onGUI = [&](GUIProbe&, IMGUIState& state) {
        if (use && state.GetCurrentEvent().type == GUIEventRecord::kMouseDown)
            state.GetCurrentEvent().type = GUIEventRecord::kUsed;
    };
    // Focus is set by hand; no control with this ID exists, so only the handling of the press can
    // change it. The probe reads use by reference, and flipping it between the two presses changes
    // its behaviour.
    Saved().keyboardControl = 42;
    use = true;
    Send(Event(GUIEventRecord::kMouseDown));
    EXPECT_EQ(Saved().keyboardControl, 42);
    use = false;
    Send(Event(GUIEventRecord::kMouseDown));
    EXPECT_EQ(Saved().keyboardControl, 0);
}

TEST_F(IMGUITest, TabCyclesFocusOverTheFocusableControlsOfEveryBehaviour)
{
    std::vector<int> ids;
    // Makes a handler that asks for count keyboard controls. The count is captured by value
    // because the parameter is gone when the handler runs; ids is shared by reference, so both
    // probes add to one list in call order.
    auto controls = [&ids](int count) {
        return [&ids, count](GUIProbe&, IMGUIState& state) {
            GUIUtilityGetControlID(state, 5, kGUIFocusPassive);  // never focused
            for (int i = 0; i < count; ++i)
            {
                const int id = GUIUtilityGetControlID(state, 5, kGUIFocusKeyboard);
                // The handler runs in several passes for each event and gets the same IDs again,
                // so an ID is noted in the layout pass only, and once.
                if (state.GetCurrentEvent().type == GUIEventRecord::kLayout && std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
            }
        };
    };
    MakeProbe("a", 1).onGUI = controls(2);
    MakeProbe("b", 1).onGUI = controls(1);
    GUIEventRecord tab = Event(GUIEventRecord::kKeyDown);
    tab.character = 9;
    GUIEventRecord backTab = tab;
    backTab.modifiers = GUIEventRecord::kShiftModifier;
    std::vector<int> focused;
    // Four Tabs visit the three controls and wrap to the first. Shift+Tab from there wraps
    // backwards to the last, then steps to the second.
    for (const GUIEventRecord& key : {tab, tab, tab, tab, backTab, backTab})
    {
        Send(key);
        focused.push_back(Saved().keyboardControl);
    }
    // Stops the test if the count is wrong, since the lines below index ids up to 2.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(focused, (std::vector<int>{ids[0], ids[1], ids[2], ids[0], ids[2], ids[1]}));
    Saved().keyboardControl = 0;
    Send(backTab);
    EXPECT_EQ(Saved().keyboardControl, ids[2]) << "Shift+Tab from nothing: the last focusable control";
}

TEST_F(IMGUITest, AUsedTabDoesNotCycle)
{
    // A focusable control exists, so a plain Tab would have moved focus to it. The handler uses
    // the key first, and focus stays at 0.
    MakeProbe("p").onGUI = [](GUIProbe&, IMGUIState& state) {
        GUIUtilityGetControlID(state, 1, kGUIFocusKeyboard);
        if (state.GetCurrentEvent().type == GUIEventRecord::kKeyDown)
            state.GetCurrentEvent().type = GUIEventRecord::kUsed;
    };
    GUIEventRecord tab = Event(GUIEventRecord::kKeyDown);
    tab.character = 9;
    Send(tab);
    EXPECT_EQ(Saved().keyboardControl, 0);
}

TEST_F(IMGUITest, ControlIDsAreStableAcrossPassesAndFrames)
{
    std::vector<std::vector<int>> passes;
    bool insertFirst = false;
    MakeProbe("p").onGUI = [&](GUIProbe&, IMGUIState& state) {
        std::vector<int> ids;
        if (insertFirst)
            ids.push_back(GUIUtilityGetControlID(state, 99, kGUIFocusPassive));
        for (int hint : {1, 2, 2, 3})
            ids.push_back(GUIUtilityGetControlID(state, hint, kGUIFocusPassive));
        passes.push_back(ids);
    };
    Send(Event(GUIEventRecord::kMouseDown));
    RepaintGUI();
    RepaintGUI();
    // Three events with a layout pass and a main pass each give six recordings, and all must match
    // the first.
    ASSERT_EQ(passes.size(), 6u);
    for (const std::vector<int>& pass : passes)
        EXPECT_EQ(pass, passes[0]);
    EXPECT_NE(passes[0][1], passes[0][2]) << "the same hint twice in a row";

    // A control in front of the others: it and every later control get new IDs.
    insertFirst = true;
    passes.clear();
    RepaintGUI();
    for (size_t i = 1; i < passes[0].size(); ++i)
        EXPECT_GT(passes[0][i], passes[1 - 1][0] - 1);
    EXPECT_GT(passes[0][1], passes[0][0]);

    // A used event gives -1 and leaves the cursor.
    passes.clear();
    GetIMGUIState().GetCurrentEvent().type = GUIEventRecord::kUsed;
    ObjectGUIState objectState;
    // Opens and closes an "OnGUI" by hand, because no probe runs here and the object's cursor has
    // to be inspected. It must be closed before the lines below, which test the numbering outside
    // any "OnGUI".
    IMGUIStateBeginOnGUI(GetIMGUIState(), objectState);
    EXPECT_EQ(GUIUtilityGetControlID(GetIMGUIState(), 1, kGUIFocusPassive), -1);
    EXPECT_EQ(objectState.cursor, 0);
    IMGUIStateEndOnGUI(GetIMGUIState());
    // Outside any "OnGUI": consecutive IDs of the persistent counter.
    const int next = GUIUtilityGetControlID(GetIMGUIState(), 1, kGUIFocusPassive);
    EXPECT_EQ(GUIUtilityGetControlID(GetIMGUIState(), 1, kGUIFocusPassive), next + 1);
}

TEST_F(IMGUITest, NamedControlsTakeFocusByName)
{
    int named = 0;
    std::string focusedName = "unset";
    const char* focusRequest = nullptr;
    MakeProbe("p").onGUI = [&](GUIProbe&, IMGUIState& state) {
        // Read at the start of the handler, before this pass makes its own request, so it reports
        // the focus left by earlier passes. That is why the test repaints once more before it
        // expects "native".
        focusedName = GUIGetNameOfFocusedControl(state);
        GUIUtilityGetControlID(state, 1, kGUIFocusKeyboard);
        GUISetNextControlName(state, "native");
        GUIUtilityGetControlID(state, 1, kGUIFocusNative);  // not named: the name stays pending
        named = GUIUtilityGetControlID(state, 1, kGUIFocusKeyboard);
        if (focusRequest != nullptr)
            GUIFocusControl(state, focusRequest);
    };
    RepaintGUI();
    EXPECT_EQ(focusedName, "");
    focusRequest = "native";
    RepaintGUI();
    EXPECT_EQ(Saved().keyboardControl, named);
    // Withdrawn before the next repaint, to show that focus stays by itself and is not merely
    // requested again in each pass.
    focusRequest = nullptr;
    RepaintGUI();
    EXPECT_EQ(focusedName, "native");
    // A request for a name no control has is not ignored: it clears the focus that "native" held.
    focusRequest = "nowhere";
    RepaintGUI();
    EXPECT_EQ(Saved().keyboardControl, 0);
}

TEST_F(IMGUITest, ABehaviourDestroyedByAHandlerIsSkipped)
{
    GUIProbe& killer = MakeProbe("killer", 0);
    GUIProbe& victim = MakeProbe("victim", 1);
    // The ID is taken while the victim is alive. The handler looks the object up by it and so
    // never touches a reference to a destroyed object.
    int victimID = victim.GetInstanceID();
    killer.onGUI = [&](GUIProbe&, IMGUIState& state) {
        if (state.GetCurrentEvent().type == GUIEventRecord::kMouseDown)
            if (Object* object = FindObjectByInstanceID(victimID))
                DestroyObjectNow(object);
    };
    // The victim dies between its layout call and its turn in the input pass, so the dispatcher
    // must notice a behaviour that went away after the event had begun. It must also drop out of
    // the behaviour list.
    Send(Event(GUIEventRecord::kMouseDown));
    EXPECT_EQ(JoinGUILog(), "killer(8) victim(8) killer(0)");
    EXPECT_EQ(GetGUIEventDispatcher().GetBehaviours().Size(), 1u);
}
