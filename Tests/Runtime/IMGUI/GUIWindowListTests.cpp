// Immediate-mode GUI windows through the dispatcher: deletion when undeclared, focus and order on
// click, dragging, modal routing, bring to front and back, bounds, and the handle releases.
#include "IMGUITestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/GUIWindowList.h"

namespace
{
// One probe declaring the windows of a table each pass (while they are listed), each window
// function logging "w<id>(<type>)" and running its extra code.
class GUIWindowTest : public IMGUITest
{
protected:
    // One row of the window table. The rect is both input and output: each pass hands it to
    // GUIDoWindow and stores what comes back, which is how a drag reaches the table. The body may
    // be empty.
    struct Declared
    {
        int id;
        Rectf rect;
        bool modal = false;
        std::function<void(int, IMGUIState&)> body;
    };
    void SetUp() override
    {
        IMGUITest::SetUp();
        GUIProbe& probe = MakeProbe("p", 1);
        probe.onGUI = [this](GUIProbe&, IMGUIState& state) {
            for (Declared& window : windows)
            {
                // Copied because a pinned function can run after this loop has ended, as when a
                // press reaches a window before the probe, and it must not refer into a table that
                // tests resize.
                auto body = window.body;
                const uint32_t function = m_Host.Pin([body](int id, IMGUIState& inner) {
                    GUILog().push_back("w" + std::to_string(id) + "(" + std::to_string(inner.GetCurrentEvent().type) + ")");
                    if (body)
                        body(id, inner);
                });
                window.rect = GUIDoWindow(state, window.id, window.rect, function, GUIWindowTitle(), 0, 0, false, window.modal);
            }
            if (onGUI)
                onGUI(state);
        };
    }
    GUIWindowList& List() { return *Saved().windows; }
    std::vector<int> Order()
    {
        std::vector<int> ids;
        for (const auto& window : List().windows)
            ids.push_back(window->id);
        return ids;
    }

    std::vector<Declared> windows;
    std::function<void(IMGUIState&)> onGUI;
};
} // namespace

TEST_F(GUIWindowTest, AWindowNotDeclaredInALayoutPassIsDeletedWithItsFocus)
{
    windows = {{1, Rectf(0, 0, 50, 50)}, {2, Rectf(100, 0, 50, 50)}};
    // (110, 10) lies in window 2 only, which spans x 100 to 150. A layout pass comes before the
    // press, so both windows are already listed.
    Send(Event(GUIEventRecord::kMouseDown, 110, 10));
    EXPECT_EQ(List().focusedWindow, 2);
    EXPECT_EQ(Order(), (std::vector<int>{2, 1})) << "the clicked window comes to the front";
    EXPECT_EQ(List().windows[0]->depth, 0);
    windows.pop_back();
    // The layout pass of this repaint finds window 2 undeclared and deletes it. The focus falls
    // back to -1 and does not pass to window 1.
    RepaintGUI();
    EXPECT_EQ(Order(), (std::vector<int>{1}));
    EXPECT_EQ(List().focusedWindow, -1);
    EXPECT_FALSE(List().needsSort) << "sorting clears the flag";
    Send(Event(GUIEventRecord::kMouseDown, 300, 300));
    EXPECT_EQ(List().focusedWindow, -1) << "a click on empty space focuses nothing";
    windows.clear();
    RepaintGUI();
    m_Host.functions.clear();
    EXPECT_TRUE(List().windows.empty());
}

TEST_F(GUIWindowTest, DraggingMovesTheWindowAndTheNextDeclarationKeepsIt)
{
    windows = {{1, Rectf(10, 10, 40, 30), false, [](int, IMGUIState& state) { GUIDragWindow(state, Rectf(0, 0, 40, 10)); }}};
    // The press is at (5, 2) within the window, inside the 40 x 10 drag area, which is measured
    // from the window's corner.
    Send(Event(GUIEventRecord::kMouseDown, 15, 12));
    EXPECT_NE(GetGUIPersistentState().hotControl, 0) << "the press inside the drag area took the mouse";
    GUIEventRecord drag = Event(GUIEventRecord::kMouseDrag, 25, 32);
    drag.delta = Vector2f(10, 20);
    const Rectf declared = windows[0].rect;
    windows[0].rect = Rectf(10, 10, 40, 30);  // the script passes its old rect again
    Send(drag);
    Send(Event(GUIEventRecord::kMouseUp, 25, 32));
    EXPECT_EQ(GetGUIPersistentState().hotControl, 0);
    EXPECT_EQ(declared.x, 10.0f);
    // The pointer went from (15, 12) to (25, 32), so the corner moves to 10 + 10 = 20 and 10 + 20
    // = 30. Passing the old rect again does not undo the drag.
    EXPECT_EQ(windows[0].rect.x, 20.0f);
    EXPECT_EQ(windows[0].rect.y, 30.0f);
    EXPECT_EQ(windows[0].rect.width, 40.0f);

    ConsoleOutput console;
    onGUI = [](IMGUIState& state) { GUIDragWindow(state, Rectf(0, 0, 1, 1)); };
    RepaintGUI();
    EXPECT_TRUE(console.Contains("Dragwindow can only be called within a window callback"));
}

TEST_F(GUIWindowTest, AModalWindowAloneGetsInputAndIsDrawnInFront)
{
    windows = {{1, Rectf(0, 0, 50, 50)}, {2, Rectf(100, 100, 50, 50), true}};
    RepaintGUI();
    EXPECT_EQ(JoinGUILog(), "p(8) w1(8) p(7) w1(7)") << "a new modal window is drawn from the next event on";
    ASSERT_NE(List().modalWindow, nullptr);
    GUILog().clear();
    Send(Event(GUIEventRecord::kMouseDown, 10, 10));
    // The press is over window 1 and outside the modal window, yet window 2 gets it. In the log 8
    // is a layout, 7 a repaint, 0 a mouse press and 11 an ignored event; window 1 sees only its
    // layout.
    EXPECT_EQ(JoinGUILog(), "p(8) w2(8) w1(8) w2(0) p(11)") << "behind the modal window the press reads as ignored";
    EXPECT_EQ(List().focusedWindow, 2);
    EXPECT_TRUE(GUIHasModalWindow());

    ConsoleOutput console;
    windows.push_back({3, Rectf(0, 0, 5, 5), true});
    // Read before the pass, which overwrites the table's rect with the returned one. A refused
    // window gets its own rect back and is not listed.
    const Rectf asked = windows[2].rect;
    RepaintGUI();
    EXPECT_TRUE(console.Contains("You cannot show two modal windows at once"));
    EXPECT_EQ(windows[2].rect.x, asked.x);
    EXPECT_EQ(List().Find(3), nullptr);
}

TEST_F(GUIWindowTest, FrontBackMoveAndBounds)
{
    windows = {{1, Rectf(-50, 10, 20, 20)}, {2, Rectf(10, 10, 20, 20)}, {3, Rectf(0, 0, 1, 1)}};
    RepaintGUI();
    onGUI = [](IMGUIState& state) {
        // RepaintGUI runs a layout and a repaint pass; without this check the windows would be
        // reordered in both.
        if (state.GetCurrentEvent().type != GUIEventRecord::kLayout)
            return;
        GUIBringWindowToFront(state, 3);
        // The last call ends in front: 3 goes before the others, then 2 before 3, which gives 2,
        // 3, 1.
        GUIBringWindowToFront(state, 2);
    };
    RepaintGUI();
    EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1})) << "front twice keeps lowering the depth";
    onGUI = [](IMGUIState& state) {
        if (state.GetCurrentEvent().type == GUIEventRecord::kLayout)
            GUIBringWindowToBack(state, 2);
    };
    RepaintGUI();
    EXPECT_EQ(Order(), (std::vector<int>{3, 1, 2}));
    windows.pop_back();
    onGUI = nullptr;
    RepaintGUI();
    IMGUIState& state = GetIMGUIState();
    // The layout functions read the list from the state passed in, so it is borrowed from the
    // saved state and handed back below. The final check needs the state to be without a list
    // again.
    state.windows = std::move(Saved().windows);
    const Rectf bounds = GUILayoutUtilityGetWindowsBounds(state);
    EXPECT_EQ(bounds.x, -50.0f);
    EXPECT_EQ(bounds.y, 10.0f);
    // Window 1 spans x -50 to -30 and window 2 spans 10 to 30, so together they are 80 wide.
    EXPECT_EQ(bounds.width, 80.0f);
    EXPECT_EQ(bounds.height, 20.0f);
    GUILayoutUtilityMoveWindow(state, 1, Rectf(1, 2, 3, 4));
    EXPECT_TRUE(state.windows->Find(1)->moved);
    EXPECT_EQ(GUILayoutUtilityGetWindowRect(state, 1).y, 2.0f);
    EXPECT_EQ(GUILayoutUtilityGetWindowRect(state, 9).width, 0.0f);
    Saved().windows = std::move(state.windows);
    EXPECT_EQ(GUILayoutUtilityGetWindowsBounds(state).width, 0.0f) << "no list";
}

TEST_F(GUIWindowTest, EveryEventReleasesTheHandlesItsDeclarationsPinned)
{
    // The probe declares its windows in every pass, as scripts do: each declaration releases the
    // handles of the one before, and the end of the event releases the rest.
    windows = {{1, Rectf(0, 0, 50, 50)}, {2, Rectf(100, 0, 50, 50)}};
    RepaintGUI();
    EXPECT_TRUE(m_Host.functions.empty()) << "a repaint's declarations are released after it";
    Send(Event(GUIEventRecord::kMouseDown, 10, 10));
    EXPECT_TRUE(m_Host.functions.empty()) << "and an input event's";
    // The host counts every release, even of a handle it no longer holds, so a second release
    // would raise this number although the function map stays empty.
    const int freed = m_Host.freed;
    EXPECT_GT(freed, 0);
    windows.clear();
    RepaintGUI();
    EXPECT_EQ(m_Host.freed, freed) << "nothing pinned, nothing released twice";
}
