/*
 * Checks the input manager and its key name table by feeding in raw key, mouse and joystick state
 * and reading keys, buttons and axes back. The fixture puts a time manager with a chosen frame
 * delta into its slot, and Frame() then plays one frame: end the previous one, apply key changes,
 * run ProcessInput. Tests that need finer control call the setters, ProcessInput and InputEndFrame
 * themselves or write axis fields directly. Expected key axis values follow from sensitivity or
 * gravity times the frame delta, so 3 * 0.1 gives steps of 0.3. Further tests compare the stored
 * bytes and the type tree of the axes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Common/TransferTestSupport.h"

namespace
{
// A fresh input manager whose frames last as long as the time manager in slot 7 says (0.1 s unless
// a test sets another delta).
class InputManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Key() and the axis checks look names up in this table. It runs again for each fixture
        // test, so a repeated call has to leave the same table behind.
        InitKeyNames();
        m_Time = static_cast<TimeManager*>(ProduceObject<TimeManager>(kMemDefault, kCreateObjectDefault));
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        SetFrameDelta(0.1f);
        m_Input = static_cast<InputManager*>(ProduceObject<InputManager>(kMemDefault, kCreateObjectDefault));
    }
    void TearDown() override
    {
        // The slot is cleared before the time manager is deleted, so it never points at a freed
        // object. Clearing it twice is fine, which the test without a time manager relies on.
        DeleteObjectWithLabel(m_Input);
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DeleteObjectWithLabel(m_Time);
    }

    // The time manager's active record becomes its fixed record, whose delta is the fixed step.
    void SetFrameDelta(float seconds)
    {
        // The step length has to be set before the reset and the step, because StepFixedTime is
        // what makes it the current delta. A failing ASSERT here leaves only this helper; the
        // calling test runs on.
        m_Time->SetFixedDeltaTime(seconds);
        m_Time->ResetTime();
        ASSERT_TRUE(m_Time->StepFixedTime());
        ASSERT_FLOAT_EQ(m_Time->GetDeltaTime(), seconds);
    }

    InputManager& Input() { return *m_Input; }
    // An unknown name gives 0, a code SetKeyState ignores, so a misspelt name in a test presses
    // nothing instead of raising an error.
    static int Key(const char* name) { return InputKeyNameToKeyCode(name); }

    // One frame: the shell's key changes, the loop's ProcessInput, then (after the caller reads
    // the state) InputEndFrame from the next Frame call.
    void Frame(std::initializer_list<std::pair<const char*, bool>> keys = {})
    {
        // The previous frame is ended as late as possible so that the test can read edges and
        // deltas after Frame() returns. The first call ends nothing, which keeps the state a test
        // set up beforehand.
        if (m_InFrame)
            Input().InputEndFrame();
        // Key changes come after InputEndFrame, which would wipe their down and up edges, and
        // before ProcessInput, which turns held keys into axis values.
        for (const auto& key : keys)
            Input().SetKeyState(Key(key.first), key.second);
        Input().ProcessInput();
        m_InFrame = true;
    }

    // The reference points into the manager's vector, so it is good only until the axes are
    // resized, reset or read from stored data.
    InputAxis& AxisAt(int index) { return Input().GetAxes()[index]; }

    InputManager* m_Input = nullptr;
    TimeManager* m_Time = nullptr;
    // Set only by Frame(). After a direct ProcessInput call it stays as it was, so the next
    // Frame() may not end that frame.
    bool m_InFrame = false;
};

// Positions in the default axis list. Both names occur there twice, as a key axis and as a
// joystick axis, so a test that means one of them goes by index; reordering the defaults breaks
// these numbers.
constexpr int kHorizontalKeys = 0, kVerticalKeys = 1, kHorizontalJoystick = 9, kVerticalJoystick = 10;

using RecordTransferTest::Layout;
using RecordTransferTest::Write;
using RecordTransferTest::Read;
} // namespace

TEST(KeyNames, EveryNamedCodeHasOneNameAndTheNamesReadBack)
{
    // This test does not use the fixture, so it has to fill the table itself.
    InitKeyNames();
    const struct
    {
        // Numbered names run in blocks. Joystick buttons take 20 codes per joystick from 330 on,
        // with the unnumbered joystick first: "joystick 3 button 7" is 330 + 3 * 20 + 7 = 397, and
        // the last one, joystick 11 button 19, is 569.
        int code;
        const char* name;
    } cases[] = {
        {8, "backspace"}, {9, "tab"}, {12, "clear"}, {13, "return"}, {19, "pause"}, {27, "escape"}, {32, "space"},
        {33, "!"}, {36, "$"}, {38, "&"}, {48, "0"}, {57, "9"}, {64, "@"}, {91, "["}, {96, "`"}, {97, "a"}, {122, "z"},
        {127, "delete"}, {160, "world 0"}, {255, "world 95"}, {256, "[0]"}, {265, "[9]"}, {266, "[.]"}, {270, "[+]"},
        {271, "enter"}, {272, "equals"}, {273, "up"}, {276, "left"}, {281, "page down"}, {282, "f1"}, {296, "f15"},
        {300, "numlock"}, {306, "left ctrl"}, {310, "left cmd"}, {312, "right super"}, {313, "alt gr"}, {322, "undo"},
        {323, "mouse 0"}, {329, "mouse 6"}, {330, "joystick button 0"}, {349, "joystick button 19"},
        {350, "joystick 1 button 0"}, {397, "joystick 3 button 7"}, {569, "joystick 11 button 19"},
        // No name.
        {0, ""}, {1, ""}, {10, ""}, {37, ""}, {65, ""}, {90, ""}, {123, ""}, {128, ""}, {159, ""}, {297, ""}, {299, ""},
        {570, ""}, {-1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(InputKeyCodeToName(c.code), c.name);
        // Codes without a name can't be read back: they share the empty name, which maps to 0.
        if (c.name[0] != '\0')
        {
            EXPECT_EQ(InputKeyNameToKeyCode(c.name), c.code);
        }
    }

    int named = 0;
    // Walks the whole code range, not just the samples above. Two codes sharing a name would fail
    // here, since the name can lead back to only one of them.
    for (int code = 0; code < kKeyCodeCount; ++code)
    {
        std::string name = InputKeyCodeToName(code);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(InputKeyNameToKeyCode(name), code) << name;
    }
    // 7 + 4 + 27 + 32 + 1 + 96 + 17 + 9 + 15 + 23 + 7 + 240 named codes.
    EXPECT_EQ(named, 478);

    // Lookup is case-sensitive, and the numbered names stop exactly at their last entry: "f16",
    // "mouse 7", "world 96" and "joystick 12 button 0" are each one past the end.
    for (const char* unknown : {"A", "Space", "joystick 12 button 0", "mouse 7", "", "f16", "world 96"})
        EXPECT_EQ(InputKeyNameToKeyCode(unknown), 0) << unknown;
}

TEST_F(InputManagerTest, KeyEdgesLastOneFrameAndAPressReleasedWithinTheFrameStillReads)
{
    const int a = Key("a");

    // Press and release both arrive before anything is read. The key must still read as held for
    // this frame, or a quick tap would be lost on code that polls GetKey once per frame.
    Input().SetKeyState(a, true);
    Input().SetKeyState(a, false);
    EXPECT_TRUE(Input().GetKey(a));
    EXPECT_TRUE(Input().GetKeyDown(a));
    EXPECT_TRUE(Input().GetKeyUp(a));
    EXPECT_TRUE(Input().GetAnyKey());
    EXPECT_TRUE(Input().GetAnyKeyDown());
    // Ending the frame drops both edges, and since the key was already released, nothing remains
    // held.
    Input().InputEndFrame();
    EXPECT_FALSE(Input().GetKey(a));
    EXPECT_FALSE(Input().GetKeyDown(a));
    EXPECT_FALSE(Input().GetKeyUp(a));
    EXPECT_FALSE(Input().GetAnyKey());

    // Held across frames: one down edge, then held only; a repeated press makes no edge.
    Input().SetKeyState(a, true);
    // Clears the down edge but keeps the key held, so the second press below finds it already
    // down.
    Input().InputEndFrame();
    Input().SetKeyState(a, true);
    EXPECT_TRUE(Input().GetKey(a));
    EXPECT_FALSE(Input().GetKeyDown(a));
    EXPECT_TRUE(Input().GetAnyKey());
    EXPECT_FALSE(Input().GetAnyKeyDown());
    Input().SetKeyState(a, false);
    EXPECT_TRUE(Input().GetKeyUp(a));
    Input().InputEndFrame();
    // A release of a key that is not held makes no edge.
    Input().SetKeyState(a, false);
    EXPECT_FALSE(Input().GetKeyUp(a));

    // Mouse buttons are keys 323 + n; out-of-table codes are ignored and read false.
    Input().SetKeyState(MouseButtonKey(1), true);
    EXPECT_TRUE(Input().GetKey(324));
    // The codes one past the end, below the start and 0 are all dropped. The GetAnyKey check at
    // the end would notice if one of them had been recorded as held.
    Input().SetKeyState(kKeyCodeCount, true);
    Input().SetKeyState(-3, true);
    Input().SetKeyState(0, true);
    EXPECT_FALSE(Input().GetKey(kKeyCodeCount));
    EXPECT_FALSE(Input().GetKey(0));
    // Button 324 is still down from above and has to be released before the final check that no
    // key is held.
    Input().SetKeyState(324, false);
    Input().InputEndFrame();
    EXPECT_FALSE(Input().GetAnyKey());
}

TEST_F(InputManagerTest, KeyAxisRisesAtItsSensitivityAndFallsBackAtItsGravity)
{
    // One frame adds sensitivity * delta = 3 * 0.1 = 0.3, while the raw value goes straight to 1.
    Frame({{"right", true}});
    EXPECT_NEAR(Input().GetAxis("Horizontal"), 0.3f, 1e-6f);
    EXPECT_EQ(Input().GetAxisRaw("Horizontal"), 1.0f);
    // Three more frames would bring the sum to 1.2; the exact 1.0 shows the clamp.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(Input().GetAxis("Horizontal"), 1.0f);

    // Released: 3 units per second back towards 0, never past it.
    Frame({{"right", false}});
    EXPECT_NEAR(Input().GetAxis("Horizontal"), 0.7f, 1e-6f);
    EXPECT_EQ(Input().GetAxisRaw("Horizontal"), 0.0f);
    // With a delta of 0.2 gravity takes 0.6 per frame: 0.7 falls to 0.1, and the next frame stops
    // at 0 instead of going on to -0.5.
    SetFrameDelta(0.2f);
    Frame();
    EXPECT_NEAR(Input().GetAxis("Horizontal"), 0.1f, 1e-6f);
    Frame();
    EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);
    Frame();
    EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);

    // The alternative key drives the same axis; negative values fall back from below too.
    SetFrameDelta(0.1f);
    Frame({{"a", true}});
    EXPECT_NEAR(Input().GetAxis("Horizontal"), -0.3f, 1e-6f);
    EXPECT_EQ(Input().GetAxisRaw("Horizontal"), -1.0f);
    Frame({{"a", false}});
    EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputManagerTest, SnappingAxisJumpsToZeroWhenTheOppositeKeyIsPressed)
{
    // The value is written directly to start the frame from a known positive position. Snap spends
    // the first frame on the jump to 0; the movement of -0.3 begins only in the second.
    AxisAt(kHorizontalKeys).m_Value = 0.5f;
    Frame({{"left", true}});
    EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input().GetAxisRaw("Horizontal"), -1.0f);
    Frame();
    EXPECT_NEAR(Input().GetAxis("Horizontal"), -0.3f, 1e-6f);

    // Without snap the opposite key first pulls with sensitivity and gravity together.
    InputAxis& vertical = AxisAt(kVerticalKeys);
    vertical.m_Snap = false;
    vertical.m_Value = 0.8f;
    // Sensitivity and gravity each take 0.3, so 0.8 becomes 0.2.
    Frame({{"down", true}});
    EXPECT_NEAR(Input().GetAxis("Vertical"), 0.8f - 0.3f - 0.3f, 1e-6f);
    // Sensitivity alone carries 0.2 past zero to -0.1. Gravity adds nothing once the sign matches
    // the key; applying it first would give -0.3.
    Frame();
    EXPECT_NEAR(Input().GetAxis("Vertical"), -0.1f, 1e-6f);
}

TEST_F(InputManagerTest, BothDirectionsHeldKeepTheValueWithARawValueOfZero)
{
    // Opposite keys cancel out, yet they do not count as released: gravity would have pulled 0.4
    // down to 0.1.
    AxisAt(kHorizontalKeys).m_Value = 0.4f;
    Frame({{"right", true}, {"left", true}});
    EXPECT_FLOAT_EQ(Input().GetAxis("Horizontal"), 0.4f);
    EXPECT_EQ(Input().GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputManagerTest, KeyAxisWithoutGravityKeepsItsValueAfterRelease)
{
    AxisAt(kHorizontalKeys).m_Gravity = 0.0f;
    Frame({{"right", true}});
    Frame({{"right", false}});
    Frame();
    EXPECT_NEAR(Input().GetAxis("Horizontal"), 0.3f, 1e-6f);

    // Repeats the check below zero, because falling back from a negative value is a case of its
    // own.
    AxisAt(kHorizontalKeys).m_Value = -0.25f;
    Frame();
    EXPECT_FLOAT_EQ(Input().GetAxis("Horizontal"), -0.25f);
}

TEST_F(InputManagerTest, JoystickAxisAppliesItsDeadZoneAndClamps)
{
    const struct
    {
        // Outside the dead zone of 0.19 the rest of the range is stretched to reach 1: (0.595 -
        // 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5. The sign is kept, and sticks beyond 1 are
        // clamped.
        float stick;
        float value;
    } cases[] = {
        {0.1f, 0.0f}, {-0.1f, 0.0f}, {0.19f, 0.0f}, {1.0f, 1.0f}, {2.5f, 1.0f}, {-2.5f, -1.0f},
        {0.595f, 0.5f}, {-0.595f, -0.5f}, {-1.0f, -1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stick);
        // Written to joystick 2 but read through row 0, which the default axis uses and
        // ProcessInput fills from the numbered joysticks. From the second case on, Frame() ends
        // the old frame after this line, so stick positions must outlast InputEndFrame.
        Input().SetJoystickPosition(2, 0, c.stick);
        Frame();
        EXPECT_NEAR(AxisAt(kHorizontalJoystick).GetValue(), c.value, 1e-6f);
        EXPECT_EQ(AxisAt(kHorizontalJoystick).GetValueRaw(), AxisAt(kHorizontalJoystick).GetValue());
        EXPECT_NEAR(Input().GetAxis("Horizontal"), c.value, 1e-6f);
    }
}

TEST_F(InputManagerTest, InvertedJoystickAxisReportsNegatedValueAndRawValue)
{
    Input().SetJoystickPosition(1, 1, 0.595f);
    Frame();
    // The default vertical joystick axis is inverted. The field m_RawValue holds the negated stick
    // before the dead zone, -0.595, whereas GetValueRaw returns the processed -0.5.
    EXPECT_NEAR(AxisAt(kVerticalJoystick).GetValue(), -0.5f, 1e-6f);
    EXPECT_NEAR(AxisAt(kVerticalJoystick).m_RawValue, -0.595f, 1e-6f);
    EXPECT_NEAR(Input().GetAxis("Vertical"), -0.5f, 1e-6f);
    // The raw query of a joystick axis reads its smoothed value.
    EXPECT_NEAR(Input().GetAxisRaw("Vertical"), -0.5f, 1e-6f);

    // An inverted key axis: the keys move the stored (negated) value the other way.
    InputAxis& keys = AxisAt(kHorizontalKeys);
    keys.m_Invert = true;
    Frame({{"right", true}});
    EXPECT_NEAR(keys.GetValue(), -0.3f, 1e-6f);
    EXPECT_EQ(keys.GetValueRaw(), -1.0f);
    // This axis snaps, so a second step to -0.6 rather than a jump to 0 shows that the key's
    // direction is compared after inversion.
    Frame();
    EXPECT_NEAR(keys.GetValue(), -0.6f, 1e-6f);
}

TEST_F(InputManagerTest, JoystickRowZeroTakesTheLargestMagnitudeOfAllJoysticks)
{
    Input().SetJoystickPosition(0, 4, 0.9f);  // row 0 is recomputed, not kept
    Input().SetJoystickPosition(1, 4, 0.3f);
    Input().SetJoystickPosition(5, 4, -0.7f);
    Input().SetJoystickPosition(3, 5, 0.5f);
    Input().SetJoystickPosition(11, 5, -0.5f);  // a tie: the lower row wins
    // Called directly, so m_InFrame stays false and the Frame() further down does not end a frame
    // first.
    Input().ProcessInput();
    EXPECT_FLOAT_EQ(Input().GetJoystickPosition(0, 4), -0.7f);
    EXPECT_FLOAT_EQ(Input().GetJoystickPosition(0, 5), 0.5f);
    EXPECT_FLOAT_EQ(Input().GetJoystickPosition(0, 6), 0.0f);
    EXPECT_FLOAT_EQ(Input().GetJoystickPosition(11, 5), -0.5f);
    // A joystick or axis number outside the table reads 0, including a negative one.
    EXPECT_EQ(Input().GetJoystickPosition(12, 0), 0.0f);
    EXPECT_EQ(Input().GetJoystickPosition(0, 20), 0.0f);
    EXPECT_EQ(Input().GetJoystickPosition(-1, 0), 0.0f);

    // A joystick axis reading one joystick row.
    InputAxis& axis = AxisAt(kHorizontalJoystick);
    // Bypasses row 0. With a dead zone of 0 the stick value passes through unscaled, so -0.7 is
    // expected exactly as it was set.
    axis.m_JoyNum = 5;
    axis.m_Axis = 4;
    axis.m_Dead = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(axis.GetValue(), -0.7f);
}

TEST_F(InputManagerTest, AxisQueriesTakeTheLargestMagnitudeAndTheEarliestOnTies)
{
    // The values are written without a ProcessInput call afterwards, as that would recompute them
    // from keys and sticks. The tie of 0.5 and -0.5 goes to the key axis because index 0 comes
    // before 9.
    AxisAt(kHorizontalKeys).m_Value = 0.3f;
    AxisAt(kHorizontalJoystick).m_Value = -0.8f;
    EXPECT_FLOAT_EQ(Input().GetAxis("Horizontal"), -0.8f);
    AxisAt(kHorizontalKeys).m_Value = 0.5f;
    AxisAt(kHorizontalJoystick).m_Value = -0.5f;
    EXPECT_FLOAT_EQ(Input().GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input().GetAxis("horizontal"), 0.0f);
    EXPECT_EQ(Input().GetAxisRaw("No Such Axis"), 0.0f);
    EXPECT_FALSE(Input().GetButton("No Such Axis"));
}

TEST_F(InputManagerTest, MouseAxesScaleTheFrameDeltaAndReadZeroAfterTheFrameEnds)
{
    Input().SetMousePosition(Vector2f(120.0f, 45.0f));
    // Each component is multiplied by the sensitivity of 0.1 and not by the frame delta: 10 gives
    // 1.0, -4 gives -0.4, and the wheel's 2 gives 0.2.
    Input().SetMouseDelta(Vector3f(10.0f, -4.0f, 2.0f));
    Frame();
    EXPECT_FLOAT_EQ(Input().GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input().GetAxis("Mouse Y"), -0.4f);
    EXPECT_FLOAT_EQ(Input().GetAxis("Mouse ScrollWheel"), 0.2f);
    // The raw query of a mouse axis is the scaled value, not the delta.
    EXPECT_FLOAT_EQ(Input().GetAxisRaw("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input().GetAxes()[6].m_RawValue, 10.0f);

    // An axis number other than 0 and 1 reads the scroll wheel.
    Input().GetAxes()[8].m_Axis = 7;
    Frame();
    EXPECT_EQ(Input().GetMouseDelta().x, 0.0f);
    EXPECT_EQ(Input().GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input().GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(Input().GetMousePosition().x, 120.0f);
    EXPECT_EQ(Input().GetMousePosition().y, 45.0f);
    Input().SetMouseDelta(Vector3f(0.0f, 0.0f, -3.0f));
    // Frame() would run InputEndFrame between setting the delta and reading it, so ProcessInput is
    // called on its own.
    Input().ProcessInput();
    EXPECT_FLOAT_EQ(Input().GetAxis("Mouse ScrollWheel"), -0.3f);
}

TEST_F(InputManagerTest, ButtonDownAndUpLastOneFrameWhileTheButtonIsHeld)
{
    // Fire1 has a sensitivity of 1000, so one frame adds 100 and clamps to 1: a button axis
    // reaches full value at once.
    Frame({{"mouse 0", true}});
    EXPECT_TRUE(Input().GetButtonDown("Fire1"));
    EXPECT_TRUE(Input().GetButton("Fire1"));
    EXPECT_FALSE(Input().GetButtonUp("Fire1"));
    EXPECT_FLOAT_EQ(Input().GetAxis("Fire1"), 1.0f);
    Frame();
    EXPECT_FALSE(Input().GetButtonDown("Fire1"));
    EXPECT_TRUE(Input().GetButton("Fire1"));
    Frame({{"mouse 0", false}});
    EXPECT_TRUE(Input().GetButtonUp("Fire1"));
    EXPECT_FALSE(Input().GetButton("Fire1"));
    Frame();
    EXPECT_FALSE(Input().GetButtonUp("Fire1"));

    // The joystick row of the same name counts too.
    Frame({{"joystick button 3", true}});
    EXPECT_TRUE(Input().GetButtonDown("Jump"));
    // Released in a frame of its own, so that the later Jump edge can come only from the space
    // key.
    Frame({{"joystick button 3", false}});

    // Down and up edges count only on key axes; held keys count on any type.
    InputAxis& mouseX = Input().GetAxes()[6];
    // The same key now drives the key axis Jump and the mouse axis Mouse X, so the differing
    // results below depend on the axis type alone.
    mouseX.m_PositiveButton = Key("space");
    Frame({{"space", true}});
    EXPECT_TRUE(Input().GetButtonDown("Jump"));
    EXPECT_FALSE(Input().GetButtonDown("Mouse X"));
    EXPECT_TRUE(Input().GetButton("Mouse X"));
}

TEST_F(InputManagerTest, ResetAndConsistencyCheckZeroAllInputStateButThePositionAndTexts)
{
    Frame({{"right", true}, {"mouse 0", true}});
    Input().SetJoystickPosition(3, 2, 0.6f);
    Input().SetMousePosition(Vector2f(5.0f, 6.0f));
    Input().SetMouseDelta(Vector3f(1.0f, 2.0f, 3.0f));
    Input().SetCompositionString("ka");
    Input().SetTextFieldInput(true);

    // Drops held keys, edges, axis values, stick positions and the mouse delta, as no release for
    // them may ever arrive. The mouse position, composition text and text field flag stay.
    Input().CheckConsistency();
    EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input().GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input().GetKey(Key("right")));
    EXPECT_FALSE(Input().GetAnyKeyDown());
    EXPECT_FALSE(Input().GetAnyKey());
    EXPECT_EQ(Input().GetJoystickPosition(3, 2), 0.0f);
    EXPECT_EQ(Input().GetMouseDelta().z, 0.0f);
    EXPECT_EQ(Input().GetMousePosition().y, 6.0f);
    EXPECT_EQ(Input().GetCompositionString(), "ka");
    EXPECT_TRUE(Input().GetTextFieldInput());

    // Reset: the default axes again and the composition cleared.
    Input().GetAxes().resize(2);
    Input().Reset();
    EXPECT_EQ(Input().GetAxes().size(), 15u);
    EXPECT_EQ(Input().GetCompositionString(), "");
}

TEST_F(InputManagerTest, DefaultAxesAreTheFifteenStandardAxes)
{
    const struct
    {
        // The order of the rows is part of the check: lookups break ties by position, and other
        // tests address axes by these indexes.
        const char* name;
        int type;
        const char* keys[4];  // positive, negative, alt. positive, alt. negative
        int axis;
        float gravity, dead, sensitivity;
        bool snap, invert;
    } expected[] = {
        {"Horizontal", 0, {"right", "left", "d", "a"}, 0, 3, 0.001f, 3, true, false},
        {"Vertical", 0, {"up", "down", "w", "s"}, 0, 3, 0.001f, 3, true, false},
        {"Fire1", 0, {"left ctrl", "", "mouse 0", ""}, 0, 1000, 0.001f, 1000, false, false},
        {"Fire2", 0, {"left alt", "", "mouse 1", ""}, 0, 1000, 0.001f, 1000, false, false},
        {"Fire3", 0, {"left cmd", "", "mouse 2", ""}, 0, 1000, 0.001f, 1000, false, false},
        {"Jump", 0, {"space", "", "", ""}, 0, 1000, 0.001f, 1000, false, false},
        {"Mouse X", 1, {"", "", "", ""}, 0, 0, 0, 0.1f, false, false},
        {"Mouse Y", 1, {"", "", "", ""}, 1, 0, 0, 0.1f, false, false},
        {"Mouse ScrollWheel", 1, {"", "", "", ""}, 2, 0, 0, 0.1f, false, false},
        {"Horizontal", 2, {"", "", "", ""}, 0, 0, 0.19f, 1, false, false},
        {"Vertical", 2, {"", "", "", ""}, 1, 0, 0.19f, 1, false, true},
        {"Fire1", 0, {"joystick button 0", "", "", ""}, 0, 1000, 0.001f, 1000, false, false},
        {"Fire2", 0, {"joystick button 1", "", "", ""}, 0, 1000, 0.001f, 1000, false, false},
        {"Fire3", 0, {"joystick button 2", "", "", ""}, 0, 1000, 0.001f, 1000, false, false},
        {"Jump", 0, {"joystick button 3", "", "", ""}, 0, 1000, 0.001f, 1000, false, false},
    };
    const std::vector<InputAxis>& axes = Input().GetAxes();
    // Stops the test on a size mismatch, because the loop indexes both lists with the same
    // counter.
    ASSERT_EQ(axes.size(), std::size(expected));
    for (size_t i = 0; i < axes.size(); ++i)
    {
        SCOPED_TRACE(i);
        const InputAxis& a = axes[i];
        const auto& e = expected[i];
        EXPECT_EQ(a.m_Name, e.name);
        EXPECT_EQ(a.m_DescriptiveName, "");
        EXPECT_EQ(a.m_DescriptiveNegativeName, "");
        EXPECT_EQ(a.m_Type, e.type);
        // Buttons are compared by name, so an empty entry in the table means a code that has no
        // name, such as 0.
        EXPECT_EQ(InputKeyCodeToName(a.m_PositiveButton), e.keys[0]);
        EXPECT_EQ(InputKeyCodeToName(a.m_NegativeButton), e.keys[1]);
        EXPECT_EQ(InputKeyCodeToName(a.m_AltPositiveButton), e.keys[2]);
        EXPECT_EQ(InputKeyCodeToName(a.m_AltNegativeButton), e.keys[3]);
        EXPECT_EQ(a.m_Axis, e.axis);
        EXPECT_EQ(a.m_JoyNum, 0);
        EXPECT_FLOAT_EQ(a.m_Gravity, e.gravity);
        EXPECT_FLOAT_EQ(a.m_Dead, e.dead);
        EXPECT_FLOAT_EQ(a.m_Sensitivity, e.sensitivity);
        EXPECT_EQ(a.m_Snap, e.snap);
        EXPECT_EQ(a.m_Invert, e.invert);
        EXPECT_EQ(a.GetValue(), 0.0f);
    }

    // An axis built from a name alone does not match the key axes above: it gets a sensitivity of
    // 0.1 and no gravity.
    InputAxis fresh("Custom");
    EXPECT_EQ(fresh.m_Name, "Custom");
    EXPECT_FLOAT_EQ(fresh.m_Dead, 0.001f);
    EXPECT_FLOAT_EQ(fresh.m_Sensitivity, 0.1f);
    EXPECT_EQ(fresh.m_Gravity, 0.0f);
}

TEST_F(InputManagerTest, SettersAndFlagsHoldWhatIsWritten)
{
    EXPECT_TRUE(Input().GetEatKeyPressOnTextFieldFocus());
    Input().SetEatKeyPressOnTextFieldFocus(false);
    EXPECT_FALSE(Input().GetEatKeyPressOnTextFieldFocus());

    EXPECT_TRUE(Input().GetSimulateMouseWithTouches());
    EXPECT_FALSE(Input().GetShouldQuit());
    Input().SetShouldQuit(true);
    EXPECT_TRUE(Input().GetShouldQuit());

    Input().SetTypedText("hi");
    Input().SetIMECompositionMode(2);
    Input().SetCompositionCursorPos(Vector2f(3.0f, 4.0f));
    // Typed text lasts one frame and is emptied here, while the composition mode and cursor
    // position are settings that stay.
    Input().InputEndFrame();
    EXPECT_EQ(Input().GetTypedText(), "");
    EXPECT_EQ(Input().GetIMECompositionMode(), 2);
    EXPECT_EQ(Input().GetCompositionCursorPos().y, 4.0f);
}

TEST_F(InputManagerTest, AxesAreStoredWithTheirKeysAsNames)
{
    std::vector<InputAxis>& axes = Input().GetAxes();
    // One axis keeps the expected bytes short; the remaining one is the Horizontal key axis.
    axes.resize(1);
    axes[0].m_DescriptiveName = "Go";
    axes[0].m_AltNegativeButton = 65;  // no name: written as ""

    Layout expected;
    expected.String("Horizontal").String("Go").String("");
    // The stored order is negative, positive, alternative negative, alternative positive, which
    // differs from the positive-first order of the default axes table.
    expected.String("left").String("right").String("").String("d");
    expected.F32(3).F32(0.001f).F32(3).U8(1).U8(0).Align();
    expected.I32(0).I32(0).I32(0);
    Layout whole;
    // The vector is stored as its element count followed by the elements.
    whole.I32(1);
    whole.bytes.insert(whole.bytes.end(), expected.bytes.begin(), expected.bytes.end());
    EXPECT_EQ(Write(Input()), whole.bytes);

    // Stored data with a key name that is not in the table reads as no key and writes back as "".
    Layout stored;
    stored.I32(2);
    // "Q" is unknown because only the lower-case letter has a name. The remaining fields get
    // distinct values, so a swapped pair would show up in the checks.
    stored.String("Turn").String("").String("").String("Q").String("e").String("").String("joystick 2 button 5");
    stored.F32(2).F32(0.25f).F32(4).U8(0).U8(1).Align().I32(2).I32(3).I32(4);
    stored.String("Empty").String("").String("").String("").String("").String("").String("");
    stored.F32(0).F32(0).F32(0).U8(0).U8(0).Align().I32(0).I32(0).I32(0);
    // The returned count has to cover the whole buffer; a smaller one means fields were skipped or
    // read too short.
    EXPECT_EQ(Read(stored.bytes, Input()), stored.bytes.size());
    ASSERT_EQ(axes.size(), 2u);
    const InputAxis& turn = axes[0];
    EXPECT_EQ(turn.m_Name, "Turn");
    EXPECT_EQ(turn.m_NegativeButton, 0);
    EXPECT_EQ(turn.m_PositiveButton, Key("e"));
    EXPECT_EQ(turn.m_AltNegativeButton, 0);
    // Joystick 2 button 5 is code 330 + 2 * 20 + 5 = 375.
    EXPECT_EQ(turn.m_AltPositiveButton, JoystickButtonKey(2, 5));
    EXPECT_FLOAT_EQ(turn.m_Gravity, 2.0f);
    EXPECT_FLOAT_EQ(turn.m_Dead, 0.25f);
    EXPECT_FLOAT_EQ(turn.m_Sensitivity, 4.0f);
    EXPECT_FALSE(turn.m_Snap);
    EXPECT_TRUE(turn.m_Invert);
    EXPECT_EQ(turn.m_Type, 2);
    EXPECT_EQ(turn.m_Axis, 3);
    EXPECT_EQ(turn.m_JoyNum, 4);

    std::vector<uint8_t> rewritten = Write(Input());
    Layout turnBack;
    turnBack.I32(2).String("Turn").String("").String("").String("").String("e").String("").String("joystick 2 button 5");
    // Guards the iterator arithmetic below, which would run past the end of a shorter buffer.
    ASSERT_GE(rewritten.size(), turnBack.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(rewritten.begin(), rewritten.begin() + turnBack.bytes.size()), turnBack.bytes);
    // The lost letter and its padding take up four bytes.
    EXPECT_EQ(rewritten.size(), stored.bytes.size() - 4);  // "Q" became ""
}

TEST_F(InputManagerTest, TypeTreeNamesTheAxisFieldsInStoredOrder)
{
    TypeTree root;
    TypeTreeTransfer transfer(root, 0, m_Input, sizeof(InputManager));
    Input().TransferTypeTree(transfer);
    EXPECT_EQ(root.m_FieldName, "Base");
    EXPECT_EQ(root.m_TypeName, "InputManager");
    ASSERT_EQ(root.m_Children.size(), 1u);
    const TypeTree& axes = root.m_Children.front();
    EXPECT_EQ(axes.m_FieldName, "m_Axes");
    EXPECT_EQ(axes.m_TypeName, "vector");
    // The flag that reports aligned descendants is masked out, leaving the vector's own flags to
    // compare.
    EXPECT_EQ(axes.m_MetaFlags & ~uint32_t(kAnyChildUsesAlignBytesFlag), 0x800u);
    const TypeTree& array = axes.m_Children.front();
    // The array node holds the size first and the element description last, hence back().
    ASSERT_EQ(array.m_Children.size(), 2u);
    const TypeTree& element = array.m_Children.back();
    EXPECT_EQ(element.m_FieldName, "data");
    EXPECT_EQ(element.m_TypeName, "InputAxis");

    const struct
    {
        const char* name;
        const char* type;
        // Inherited flags are added to these in the check, so 0x800 here changes nothing in the
        // sum; only the align flag on "invert" makes a field differ. That flag matches the padding
        // after the two bools in the stored bytes.
        uint32_t ownFlags;
    } fields[] = {
        {"m_Name", "string", 0}, {"descriptiveName", "string", 0}, {"descriptiveNegativeName", "string", 0},
        {"negativeButton", "string", 0x800}, {"positiveButton", "string", 0x800}, {"altNegativeButton", "string", 0},
        {"altPositiveButton", "string", 0}, {"gravity", "float", 0}, {"dead", "float", 0}, {"sensitivity", "float", 0x800},
        {"snap", "bool", 0}, {"invert", "bool", kAlignBytesFlag}, {"type", "int", 0x800}, {"axis", "int", 0}, {"joyNum", "int", 0},
    };
    ASSERT_EQ(element.m_Children.size(), std::size(fields));
    size_t i = 0;
    for (const TypeTree& child : element.m_Children)
    {
        SCOPED_TRACE(fields[i].name);
        EXPECT_EQ(child.m_FieldName, fields[i].name);
        EXPECT_EQ(child.m_TypeName, fields[i].type);
        // Every field inherits the vector's 0x800.
        EXPECT_EQ(child.m_MetaFlags & ~uint32_t(kAnyChildUsesAlignBytesFlag | kHiddenFieldFlag), 0x800u | fields[i].ownFlags);
        ++i;
    }
}

TEST_F(InputManagerTest, WithoutATimeManagerTheFrameDeltaIsZero)
{
    // Only the slot is emptied. The fixture still owns the time manager and deletes it in
    // TearDown.
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    Input().SetKeyState(Key("right"), true);
    Input().ProcessInput();
    // With a delta of 0 the step is 3 * 0 = 0, but the raw value comes from the held key alone and
    // still reads 1.
    EXPECT_EQ(Input().GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input().GetAxisRaw("Horizontal"), 1.0f);
}
