// The native button and toggle through the dispatcher (press, drag, release, space), and the
// event-type filters every control reads.
#include "IMGUITestSupport.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIEventType.h"
#include "Runtime/IMGUI/GUIStyle.h"

// Checks which events a control gets to see, then what the button and toggle do with them. The
// first test calls the two filter functions directly on a hand-made state. The others send events
// to a probe whose callback draws the controls and writes their results to the GUI log, so a test
// reads behaviour from the order of log entries. The hot control, the saved keyboard control and
// the toggle's value carry over from one event to the next, which makes the order of the Send
// calls matter.
TEST(GUIEventTypeTest, TheFiltersFollowEnabledClipHotAndKeyboardControls)
{
    // A filtered event reads as 11. With type 0 outside the clip, the plain filter gives 11, but
    // control 5 still gets 0 while it is hot. With control 9 hot, type 4 reaches control 5 only
    // when 5 also has the keyboard.
    struct Case
    {
        int type;
        bool enabled;
        bool inside;
        int hot;
        int keyboard;
        int plain;       // EventGetType
        int forControl;  // EventGetTypeForControl for control 5
    } cases[] = {
        {0, true, true, 0, 0, 0, 0},    {0, true, false, 0, 0, 11, 11},  {2, true, false, 0, 0, 2, 2},
        {9, true, false, 0, 0, 11, 11}, {15, true, false, 0, 0, 15, 15}, {0, false, true, 0, 0, 11, 11},
        {7, false, false, 0, 0, 7, 7},  {12, false, true, 0, 0, 12, 12}, {0, true, false, 5, 0, 11, 0},
        {3, true, false, 9, 0, 3, 11},  {4, true, false, 9, 5, 4, 4},    {4, true, false, 9, 0, 4, 11},
        {4, false, true, 9, 5, 11, 11}, {8, false, false, 9, 0, 8, 8},
    };
    // One state serves the whole table; a row overwrites all five inputs, so nothing is left from
    // the row before.
    IMGUIState state;
    GUIPersistentState persistent;
    state.persistent = &persistent;
    for (const Case& c : cases)
    {
        GUIEventRecord event;
        event.type = c.type;
        state.enabled = c.enabled;
        state.clipState.mouseInsideClip = c.inside;
        persistent.hotControl = c.hot;
        state.keyboardControl = c.keyboard;
        EXPECT_EQ(EventGetType(state, event), c.plain) << c.type << " " << c.enabled << c.inside << " hot " << c.hot;
        EXPECT_EQ(EventGetTypeForControl(state, event, 5), c.forControl) << c.type << " " << c.enabled << c.inside << " hot " << c.hot;
    }
}

namespace
{
// One button at (10, 10, 50, 20) and a toggle below it, their results logged.
class GUIControlsTest : public IMGUITest
{
protected:
    void SetUp() override
    {
        IMGUITest::SetUp();
        GUIStyleConstruct(style);
        MakeProbe("p").onGUI = [this](GUIProbe&, IMGUIState& state) {
            if (GUIDoButton(state, Rectf(10, 10, 50, 20), content, style))
                GUILog().push_back("pressed");
            // The button is the first control of the pass, so its ID is at index 0. A control
            // added before it would move the index.
            buttonID = state.currentObjectState->controlIDs[0].id;
            const int toggleID = GUIUtilityGetControlID(state, 7, kGUIFocusKeyboard);
            const bool before = toggle;
            // The control keeps no value itself: it takes the old one and returns the new one,
            // which has to be stored for the next event.
            toggle = GUIDoToggle(state, Rectf(10, 40, 50, 20), toggleID, toggle, content, style);
            if (toggle != before)
                GUILog().push_back(toggle ? "on" : "off");
            if (state.changed)
                GUILog().push_back("changed");
        };
    }
    GUIStyle style;
    GUIContent content;
    bool toggle = false;
    int buttonID = 0;
};

// Returns what follows the first occurrence of the marker, which must be in the log. Tests clear
// the log first, so that an earlier event of the same type is not found.
std::string Tail(const std::string& log, const std::string& from) { return log.substr(log.find(from) + from.size()); }
} // namespace

TEST_F(GUIControlsTest, AButtonPressesOnReleaseInsideOnly)
{
    Send(Event(GUIEventRecord::kMouseDown, 20, 15));
    EXPECT_EQ(GetGUIPersistentState().hotControl, buttonID);
    Send(Event(GUIEventRecord::kMouseDrag, 100, 100));
    Send(Event(GUIEventRecord::kMouseUp, 100, 100));
    // A release outside still lets go of the hot control; otherwise it would go on holding the
    // mouse.
    EXPECT_EQ(GetGUIPersistentState().hotControl, 0);
    EXPECT_EQ(JoinGUILog().find("pressed"), std::string::npos) << "released outside";
    EXPECT_EQ(JoinGUILog().find("changed"), std::string::npos);

    GUILog().clear();
    Send(Event(GUIEventRecord::kMouseDown, 200, 200));
    Send(Event(GUIEventRecord::kMouseUp, 20, 15));
    EXPECT_EQ(JoinGUILog().find("pressed"), std::string::npos) << "never hot";

    GUILog().clear();
    Send(Event(GUIEventRecord::kMouseDown, 20, 15));
    Send(Event(GUIEventRecord::kMouseUp, 21, 16));
    // Comparing the entire tail also shows that nothing else was logged after the mouse-up pass
    // began.
    EXPECT_EQ(Tail(JoinGUILog(), "p(1)"), " pressed changed");
}

TEST_F(GUIControlsTest, SpaceOnTheFocusedControlAndATogglesTwoClicks)
{
    // The toggle covers y 40 to 60, so both clicks land on it: false to true, then back to false.
    for (int click = 0; click < 2; ++click)
    {
        Send(Event(GUIEventRecord::kMouseDown, 20, 45));
        Send(Event(GUIEventRecord::kMouseUp, 20, 45));
    }
    EXPECT_NE(JoinGUILog().find("on changed"), std::string::npos);
    EXPECT_NE(JoinGUILog().find("off changed"), std::string::npos);
    EXPECT_FALSE(toggle);

    // The ID was recorded while the clicks above were handled. The focus is set in the saved
    // state, from which the next event takes it.
    Saved().keyboardControl = buttonID;
    GUILog().clear();
    GUIEventRecord space = Event(GUIEventRecord::kKeyDown);
    space.character = 32;
    Send(space);
    EXPECT_EQ(Tail(JoinGUILog(), "p(4)"), " pressed changed") << "once per key event";
}
