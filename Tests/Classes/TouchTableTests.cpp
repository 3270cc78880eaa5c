#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "Classes/PlayerWiring.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/iPhoneInput.h"
#include "Platform/InputFeed.h"
#include "Platform/InputScript.h"
#include "Platform/PlatformTouch.h"
#include "Platform/PlatformView.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyCodes.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Utilities/ConsoleCapture.h"

namespace
{
// The input manager's part the mouse emulation touches, read from a real one: keys held / pressed
// / released this frame, the mouse position and delta, and the GUI events of the frame.
struct InputView
{
    InputManager* manager = nullptr;
    // What the mouse emulation queued in the GUI event dispatcher during the frame (mouse moves
    // only become its last event).
    std::vector<GUIEventRecord> guiEvents;

    bool Held(int key) const { return manager->GetKey(key); }
    bool UpThisFrame(int key) const { return manager->GetKeyUp(key); }
    Vector2f MousePosition() const { return manager->GetMousePosition(); }
    Vector3f MouseDelta() const { return manager->GetMouseDelta(); }
    void EndFrame() { manager->InputEndFrame(); }
};

// Plays a script frame by frame as the shell does: feed, frame update, and the input manager's
// end of frame; after each frame the visible touches are kept.
class TouchTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Settle();
        m_Input.manager = static_cast<InputManager*>(ProduceObject<InputManager>(kMemDefault, kCreateObjectDefault));
        SetManagerInSlot(kInputManagerSlot, m_Input.manager);
        // A 640 x 960 pixel screen under the feed's 320 x 480 point view: 2 pixels per point.
        CreateScreenManager();
        GetScreenManagerIPhone()->SetNativeResolution(640, 960);
        ResetInputFeed();
        SetInputViewSize(320.0f, 480.0f);
        SetTouchEventHandler(&ProcessTouchEvents);
        SetInputViewProvider(&MainDisplayView);
        InitTouches();
        CreateGUIEventDispatcher();
    }
    void TearDown() override
    {
        SetTouchEventHandler(nullptr);
        Settle();
        DestroyGUIEventDispatcher();
        ReleaseScreenManager();
        SetManagerInSlot(kInputManagerSlot, nullptr);
        DeleteObjectWithLabel(m_Input.manager);
    }

    // No finger and a frame without one: the mouse emulation's buttons are back up.
    static void Settle()
    {
        ResetInputFeed();
        InitTouches();
        UpdateTouchFrame();
    }

    void Play(const std::string& text)
    {
        InputScript script;
        ASSERT_EQ(script.Parse(text), 0);
        SetInputScript(script);
    }

    // One frame; answers the touches the frame shows.
    std::vector<Touch> Frame()
    {
        m_Input.EndFrame();
        GUIEventDispatcherProcessQueue();
        InputFeedBeginFrame();
        UpdateTouchFrame();
        const std::deque<GUIEventRecord>& queued = GetGUIEventDispatcher().GetQueue();
        m_Input.guiEvents.assign(queued.begin(), queued.end());
        return Visible();
    }

    static std::vector<Touch> Visible()
    {
        std::vector<Touch> touches;
        for (unsigned i = 0; i < GetTouchCount(); ++i)
        {
            Touch touch;
            EXPECT_TRUE(InputGetTouch(i, touch));
            touches.push_back(touch);
        }
        return touches;
    }

    InputView m_Input;
};

TEST_F(TouchTableTest, TapWithinOneFrameShowsBeganThenEndedThenNothingAndFreesItsSlot)
{
    Play("frame 1 touch 0 began 10 20\n"
         "frame 1 touch 0 ended 12 20\n"
         "frame 4 touch 1 began 50 50\n");

    std::vector<Touch> frame1 = Frame();
    ASSERT_EQ(frame1.size(), 1u);
    EXPECT_EQ(frame1[0].phase, kTouchPhaseBegan);
    EXPECT_EQ(frame1[0].fingerId, 0);
    EXPECT_FLOAT_EQ(frame1[0].position.x, 24.0f);
    EXPECT_FLOAT_EQ(frame1[0].position.y, 960.0f - 40.0f);
    EXPECT_FLOAT_EQ(frame1[0].deltaPosition.x, 4.0f);

    std::vector<Touch> frame2 = Frame();
    ASSERT_EQ(frame2.size(), 1u);
    EXPECT_EQ(frame2[0].phase, kTouchPhaseEnded);
    EXPECT_EQ(frame2[0].deltaPosition, Vector2f(0.0f, 0.0f));

    EXPECT_TRUE(Frame().empty());

    // The next finger takes the freed slot 0.
    std::vector<Touch> frame4 = Frame();
    ASSERT_EQ(frame4.size(), 1u);
    EXPECT_EQ(frame4[0].fingerId, 0);
    EXPECT_EQ(frame4[0].phase, kTouchPhaseBegan);
}

TEST_F(TouchTableTest, FingerWithoutEventsIsStationaryAndKeepsItsTimeAndTaps)
{
    Play("frame 1 touch 0 began 10 10 taps 2 time 1.0\n"
         "frame 2 touch 0 moved 20 10 taps 2 time 1.25\n");
    Frame();
    std::vector<Touch> moved = Frame();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, kTouchPhaseMoved);
    EXPECT_FLOAT_EQ(moved[0].deltaTime, 0.25f);

    for (int frame = 0; frame < 3; ++frame)
    {
        std::vector<Touch> still = Frame();
        ASSERT_EQ(still.size(), 1u);
        EXPECT_EQ(still[0].phase, kTouchPhaseStationary);
        EXPECT_EQ(still[0].deltaPosition, Vector2f(0.0f, 0.0f));
        EXPECT_FLOAT_EQ(still[0].deltaTime, 0.25f);
        EXPECT_EQ(still[0].tapCount, 2);
        EXPECT_FLOAT_EQ(still[0].position.x, 40.0f);
    }
}

TEST_F(TouchTableTest, EventsOfOneInputFrameAccumulate)
{
    Play("frame 1 touch 0 began 10 10 time 1.0\n"
         "frame 1 touch 0 moved 15 10 time 1.1\n"  // moved right after began: still began
         "frame 3 touch 0 moved 20 10 time 2.0\n"
         "frame 3 touch 0 moved 30 5 time 2.5\n");

    std::vector<Touch> began = Frame();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].phase, kTouchPhaseBegan);
    EXPECT_FLOAT_EQ(began[0].deltaPosition.x, 10.0f);

    Frame();
    std::vector<Touch> moved = Frame();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, kTouchPhaseMoved);
    EXPECT_FLOAT_EQ(moved[0].deltaPosition.x, 30.0f);   // (30 - 15) points, 2 pixels each
    EXPECT_FLOAT_EQ(moved[0].deltaPosition.y, 10.0f);   // 5 points up
    EXPECT_NEAR(moved[0].deltaTime, 0.9f + 0.5f, 1e-5f);  // from the stored 1.1 s to 2.0 s, then 0.5 s
}

TEST_F(TouchTableTest, TouchesAreListedInSlotOrderAndFingerIdsAreReused)
{
    Play("frame 1 touch 5 began 10 10\n"
         "frame 1 touch 6 began 20 20\n"
         "frame 2 touch 5 ended 10 10\n"
         "frame 4 touch 7 began 30 30\n");
    Frame();
    Frame();
    Frame();
    std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);  // the new finger, in the slot the first one left
    EXPECT_EQ(touches[0].phase, kTouchPhaseBegan);
    EXPECT_FLOAT_EQ(touches[0].position.x, 60.0f);
    EXPECT_EQ(touches[1].fingerId, 1);
    EXPECT_EQ(touches[1].phase, kTouchPhaseStationary);
}

TEST_F(TouchTableTest, EventsAfterTheFrameUpdateWaitForTheNextOne)
{
    Play("frame 1 touch 0 began 10 10\n");
    ASSERT_EQ(Frame().size(), 1u);

    // The window's pointer lands between two frames.
    InputFeedPointerDown(100.0f, 100.0f, 1.0);
    std::vector<Touch> shown = Visible();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].phase, kTouchPhaseBegan);

    shown = Frame();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].phase, kTouchPhaseStationary);
    EXPECT_EQ(shown[1].phase, kTouchPhaseBegan);
    EXPECT_EQ(shown[1].position, Vector2f(200.0f, 760.0f));
}

// The window's pointer as a player's clicks reach it between frames: each frame must show one
// consistent state, so that a release and the next press of one frame are both seen, in order,
// by the mouse buttons, the GUI events and the touches alike. Steps: 'd' press, 'm' move, 'u'
// release, '|' a frame. Per frame, the watched mouse button: 'v' pressed, '^' released, '=' held,
// '.' up; the GUI events: 'v' its press, '^' its release, '-' neither; the touches: their phases
// in slot order (B began, M moved, S stationary, E ended), '-' none (the pointer, played before the
// script's frame, lands first).
TEST_F(TouchTableTest, WindowClicksBetweenTwoFramesAreEachSeenInOrder)
{
    const struct Case
    {
        const char* name;
        const char* script;  // fingers of the input script besides the pointer
        int button;
        const char* steps;
        const char* buttonFrames;
        const char* touchFrames;
    } cases[] = {
        {"one click in one frame", "", 0, "du|||", "v^.", "B E -"},
        {"two clicks in one frame", "", 0, "dudu|||||", "v^v^.", "B E B E -"},
        {"three clicks in one frame", "", 0, "dududu|||||||", "v^v^v^.", "B E B E B E -"},
        {"a click in the frame of a release", "", 0, "d|udu||||", "v^v^.", "B E B E -"},
        {"a click in the frame that shows a release", "", 0, "du|du||||", "v^v^.", "B E B E -"},
        {"a press held after a release", "", 0, "d|ud|||u||", "v^v=^.", "B E B S E -"},
        {"a drag", "", 0, "d|m|m|u||", "v==^.", "B M M E -"},
        {"a fast drag", "", 0, "dm|m|u||", "v=^.", "B M E -"},
        {"a fast drag let go in its second frame", "", 0, "dmm|mu|||", "v^..", "B E - -"},
        {"a click that moves", "", 0, "dmu|||", "v^.", "B E -"},
        {"a long press", "", 0, "d|||u||", "v==^.", "B S S E -"},
        {"two clicks in one frame beside a held finger", "frame 1 touch 0 began 10 10\n", 1, "dudu|||||", "v^v^.", "BB ES BS ES S"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Settle();
        if (*c.script != '\0')
            Play(c.script);
        const int key = MouseButtonKey(c.button);
        std::string buttonFrames, guiFrames, expectedGui, touchFrames;
        float x = 100.0f;
        double time = 1.0;
        for (const char* step = c.steps; *step != '\0'; ++step, time += 0.001)
        {
            switch (*step)
            {
                case 'd': InputFeedPointerDown(x, 100.0f, time); break;
                case 'm': InputFeedPointerMove(x += 10.0f, 100.0f, time); break;
                case 'u': InputFeedPointerUp(x, 100.0f, time); break;
                default:
                {
                    std::string phases;
                    for (const Touch& touch : Frame())
                        phases += "BMSEC"[touch.phase];
                    touchFrames += (touchFrames.empty() ? "" : " ") + (phases.empty() ? std::string("-") : phases);
                    const InputManager& input = *m_Input.manager;
                    buttonFrames += input.GetKeyDown(key) ? 'v' : input.GetKeyUp(key) ? '^' : input.GetKey(key) ? '=' : '.';
                    char gui = '-';
                    for (const GUIEventRecord& event : m_Input.guiEvents)
                        if (event.button == c.button && event.mousePosition.x != FLT_MAX)
                            gui = event.type == GUIEventRecord::kMouseDown ? 'v' : event.type == GUIEventRecord::kMouseUp ? '^' : gui;
                    guiFrames += gui;
                    break;
                }
            }
        }
        for (const char frame : std::string(c.buttonFrames))
            expectedGui += frame == 'v' || frame == '^' ? frame : '-';
        EXPECT_EQ(buttonFrames, c.buttonFrames);
        EXPECT_EQ(guiFrames, expectedGui);
        EXPECT_EQ(touchFrames, c.touchFrames);
    }
}

// A fast drag through the window's pointer: the press and the first moves between two frames. The
// press frame shows the touch, the mouse and the GUI's press where the button went down; the next
// frame the moves, from there.
TEST_F(TouchTableTest, AFastDragOfTheWindowsPointerBeginsWhereTheButtonWentDown)
{
    Play("frame 1 pointer down 100 100\n"
         "frame 1 pointer move 120 110\n"
         "frame 1 pointer move 140 120\n"
         "frame 3 pointer up 140 120\n");
    const std::vector<Touch> pressed = Frame();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].phase, kTouchPhaseBegan);
    EXPECT_EQ(pressed[0].position, Vector2f(200.0f, 760.0f));
    EXPECT_EQ(pressed[0].deltaPosition, Vector2f(0.0f, 0.0f));
    EXPECT_EQ(m_Input.MousePosition(), Vector2f(200.0f, 760.0f));
    std::vector<Vector2f> guiPresses;
    for (const GUIEventRecord& event : m_Input.guiEvents)
        if (event.type == GUIEventRecord::kMouseDown)
            guiPresses.push_back(event.mousePosition);
    EXPECT_EQ(guiPresses, std::vector<Vector2f>{Vector2f(200.0f, 200.0f)});

    const std::vector<Touch> moved = Frame();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].phase, kTouchPhaseMoved);
    EXPECT_EQ(moved[0].position, Vector2f(280.0f, 720.0f));
    EXPECT_EQ(moved[0].deltaPosition, Vector2f(80.0f, -40.0f));
    const std::vector<Touch> released = Frame();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].phase, kTouchPhaseEnded);
}

TEST_F(TouchTableTest, SeventeenthFingerIsIgnored)
{
    std::string script;
    for (int finger = 0; finger < 17; ++finger)
        script += "frame 1 touch " + std::to_string(finger) + " began " + std::to_string(finger) + " 0\n";
    Play(script);
    std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), 16u);
    EXPECT_FLOAT_EQ(touches[15].position.x, 30.0f);
    EXPECT_EQ(GetActiveTouchCount(), 16);
}

TEST_F(TouchTableTest, TouchMissingFromItsEventIsCancelledAsStale)
{
    PlatformView view(Rectf(0.0f, 0.0f, 320.0f, 480.0f));
    PlatformTouch first, second;
    first.view = second.view = &view;
    const PlatformTouch* firstOnly[] = {&first};
    const PlatformTouch* secondOnly[] = {&second};
    const PlatformTouch* both[] = {&first, &second};
    const PlatformTouchSet firstSet{firstOnly, 1};
    const PlatformTouchSet secondSet{secondOnly, 1};
    const PlatformTouchSet bothSet{both, 2};
    ProcessTouchEvents(firstSet, &firstSet);
    ProcessTouchEvents(secondSet, &bothSet);
    UpdateTouchFrame();
    ASSERT_EQ(GetActiveTouchCount(), 2);

    ConsoleCapture console;
    second.phase = kPlatformTouchMoved;
    ProcessTouchEvents(secondSet, &secondSet);
    EXPECT_NE(console.Text().find("Stale touch detected!"), std::string::npos);
    EXPECT_EQ(GetActiveTouchCount(), 1);

    // Not stamped again: it leaves the view with the frame update.
    UpdateTouchFrame();
    std::vector<Touch> shown = Visible();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fingerId, 1);
}

TEST_F(TouchTableTest, TouchObjectReportedAgainAfterItsEndTakesAFreshSlot)
{
    PlatformView view(Rectf(0.0f, 0.0f, 320.0f, 480.0f));
    PlatformTouch touch;
    touch.view = &view;
    const PlatformTouch* set[] = {&touch};
    const PlatformTouchSet touches{set, 1};
    ProcessTouchEvents(touches, &touches);
    touch.phase = kPlatformTouchEnded;
    ProcessTouchEvents(touches, &touches);
    touch.phase = kPlatformTouchBegan;  // the platform hands the object to a new finger
    ProcessTouchEvents(touches, &touches);
    UpdateTouchFrame();

    std::vector<Touch> shown = Visible();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].fingerId, 0);
    EXPECT_EQ(shown[0].phase, kTouchPhaseBegan);  // its end shows next frame
    EXPECT_EQ(shown[1].fingerId, 1);
    UpdateTouchFrame();
    shown = Visible();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].phase, kTouchPhaseEnded);
    EXPECT_EQ(shown[1].phase, kTouchPhaseStationary);
}

TEST_F(TouchTableTest, TwoFingersHoldTwoMouseButtonsAtTheirMeanPosition)
{
    // Screen pixels (100, 100) and (300, 300): points (50, 430) and (150, 330).
    Play("frame 1 touch 0 began 50 430\n"
         "frame 1 touch 1 began 150 330\n"
         "frame 3 touch 0 ended 50 430\n"
         "frame 3 touch 1 ended 150 330\n");
    Frame();
    EXPECT_TRUE(m_Input.Held(323));
    EXPECT_TRUE(m_Input.Held(324));
    EXPECT_FALSE(m_Input.Held(325));
    EXPECT_EQ(m_Input.MousePosition(), Vector2f(200.0f, 200.0f));

    // Button 0 and button 1 go down (after a move event when the mean moved since earlier frames),
    // at GUI coordinates.
    std::vector<GUIEventRecord> presses;
    for (const GUIEventRecord& event : m_Input.guiEvents)
        if (event.type != GUIEventRecord::kMouseMove)
            presses.push_back(event);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].type, GUIEventRecord::kMouseDown);
    EXPECT_EQ(presses[0].button, 0);
    EXPECT_EQ(presses[0].mousePosition, Vector2f(200.0f, 760.0f));
    EXPECT_EQ(presses[0].pressure, 1.0f);
    EXPECT_EQ(presses[0].clickCount, 1);
    EXPECT_EQ(presses[1].type, GUIEventRecord::kMouseDown);
    EXPECT_EQ(presses[1].button, 1);

    Frame();  // still: no movement, no events
    EXPECT_TRUE(m_Input.guiEvents.empty());

    Frame();  // both lift
    EXPECT_FALSE(m_Input.Held(323));
    EXPECT_FALSE(m_Input.Held(324));
    EXPECT_TRUE(m_Input.UpThisFrame(323));
    EXPECT_TRUE(m_Input.UpThisFrame(324));
    ASSERT_EQ(m_Input.guiEvents.size(), 4u);
    for (int button = 0; button < 2; ++button)
    {
        const GUIEventRecord& up = m_Input.guiEvents[size_t(button) * 2];
        const GUIEventRecord& away = m_Input.guiEvents[size_t(button) * 2 + 1];
        EXPECT_EQ(up.type, GUIEventRecord::kMouseUp);
        EXPECT_EQ(up.button, button);
        EXPECT_EQ(away.type, GUIEventRecord::kMouseUp);
        EXPECT_EQ(away.button, 0);
        EXPECT_EQ(away.mousePosition, Vector2f(FLT_MAX, FLT_MAX));
    }

    // No visible touches: the mouse position stays where the fingers were.
    Frame();
    EXPECT_EQ(m_Input.MousePosition(), Vector2f(200.0f, 200.0f));
    EXPECT_EQ(m_Input.MouseDelta(), Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(TouchTableTest, MovingHeldFingerDragsWithItsTapCount)
{
    Play("frame 1 touch 0 began 10 10 taps 3\n"
         "frame 2 touch 0 moved 20 10 taps 3\n");
    Frame();
    Frame();
    ASSERT_EQ(m_Input.guiEvents.size(), 1u);
    EXPECT_EQ(m_Input.guiEvents[0].type, GUIEventRecord::kMouseDrag);
    EXPECT_EQ(m_Input.guiEvents[0].button, 0);
    EXPECT_EQ(m_Input.guiEvents[0].delta, Vector2f(20.0f, 0.0f));
    EXPECT_EQ(m_Input.guiEvents[0].clickCount, 3);
}

TEST_F(TouchTableTest, WithoutScreenManagerPositionsAreInViewPoints)
{
    ReleaseScreenManager();
    Play("frame 1 touch 0 began 10 20\n");
    std::vector<Touch> touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].position, Vector2f(10.0f, 460.0f));
}

TEST_F(TouchTableTest, SingleTouchViewDeliversOnlyTheFirstFinger)
{
    InputSetMultiTouchEnabled(false);
    EXPECT_FALSE(InputGetMultiTouchEnabled());
    Play("frame 1 touch 0 began 10 10\n"
         "frame 1 touch 1 began 20 20\n"
         "frame 2 touch 1 moved 30 30\n");
    EXPECT_EQ(Frame().size(), 1u);
    std::vector<Touch> touches = Frame();
    InputSetMultiTouchEnabled(true);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, kTouchPhaseStationary);
}
}
