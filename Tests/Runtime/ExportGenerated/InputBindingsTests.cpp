/*
 * Checks what scripts read from the input natives, by calling managed methods that return their
 * readings as one string. Two sources feed them: an InputManager in the manager slot for keys,
 * axes, mouse and text, and an installed DeviceInput for touches and sensors. InputBindings sets
 * up both, with a scripted device whose fields the tests write directly. InputOnTheShell replaces
 * that device with the shell's own and drives it from a played touch script. Press and release
 * edges last until InputEndFrame, so the place of that call decides what a query sees.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <climits>
#include <string>
#include <vector>

#include "Classes/DeviceInputIPhone.h"
#include "Classes/PlayerWiring.h"
#include "Classes/ScreenManagerIPhone.h"
#include "Classes/iPhoneInput.h"
#include "Common/ConsoleOutput.h"
#include "Platform/InputFeed.h"
#include "Platform/InputScript.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/DeviceInput.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIWindowList.h"

namespace
{
// A device whose touches, samples and sensor readings the test sets, and which records what the
// scripts asked of it.
class ScriptedDevice : public DeviceInput
{
public:
    // The count can be made larger than what GetTouch is able to copy. With two touches and one
    // vanishing it is 3, so index 2 passes a check against the count and then fails in the copy.
    unsigned GetTouchCount() override { return unsigned(touches.size()) + vanishingTouches; }
    bool GetTouch(unsigned index, Touch& out) override
    {
        // The index is unsigned, so one comparison covers every bad value.
        if (index >= touches.size())
            return false;
        out = touches[index];
        return true;
    }
    bool GetMultiTouchEnabled() override { return multiTouch; }
    void SetMultiTouchEnabled(bool enabled) override { multiTouch = enabled; }
    Vector3f GetAcceleration() override { return acceleration; }
    int GetAccelerationEventCount() override { return int(events.size()) + vanishingEvents; }
    bool GetAccelerationEvent(int index, AccelerationEvent& out) override
    {
        // The index is signed here; the sign is tested first, so that the cast sees only values
        // from 0 up.
        if (index < 0 || size_t(index) >= events.size())
            return false;
        out = events[size_t(index)];
        return true;
    }
    // Scripts read this value as LandscapeRight.
    int GetDeviceOrientation() override { return 4; }
    bool GetCompensateSensors() override { return compensate; }
    void SetCompensateSensors(bool value) override { compensate = value; }
    bool IsGyroAvailable() override { return true; }
    // Each gyro getter returns a different reading, so a native wired to the wrong getter shows in
    // the text. The values are exact in binary and print without rounding.
    Vector3f GetGyroRotationRate(int) override { return Vector3f(1.0f, 2.0f, 3.0f); }
    Vector3f GetGyroRotationRateUnbiased(int) override { return Vector3f(4.0f, 5.0f, 6.0f); }
    Vector3f GetGyroGravity(int) override { return Vector3f(0.0f, -1.0f, 0.0f); }
    Vector3f GetGyroUserAcceleration(int) override { return Vector3f(0.5f, 0.25f, 0.125f); }
    Quaternionf GetGyroAttitude(int) override { return Quaternionf(0.5f, -0.5f, 0.5f, -0.5f); }
    bool GetGyroEnabled(int) override { return gyroEnabled; }
    void SetGyroEnabled(int, bool enabled) override { gyroEnabled = enabled; }
    float GetGyroUpdateInterval(int) override { return interval; }
    void SetGyroUpdateInterval(int, float seconds) override { interval = seconds; }
    // The time has a fraction on purpose: floats near 1700000000 are 128 apart, so passing it
    // through a float anywhere would lose the .25.
    CompassInfo GetCompassData() override { return CompassInfo{12.5f, 14.25f, Vector3f(-3.0f, 7.0f, 40.0f), 1700000000.25}; }
    bool GetCompassEnabled() override { return compassEnabled; }
    void SetCompassEnabled(bool enabled) override { compassEnabled = enabled; }
    bool GetLocationEnabledByUser() override { return true; }
    int GetLocationStatus() override { return locationStatus; }
    LocationInfo GetLastLocation() override { return location; }
    void StartLocation(float accuracy, float distance) override
    {
        // Recorded as whole numbers: accuracy 5 and distance 10 give "5/10".
        started.push_back(std::to_string(int(accuracy)) + "/" + std::to_string(int(distance)));
        // Starting goes no further than this state; a test that needs a running service sets
        // locationStatus itself.
        locationStatus = kLocationServiceInitializing;
    }
    void StopLocation() override { locationStatus = kLocationServiceStopped; }

    std::vector<Touch> touches;
    unsigned vanishingTouches = 0;  // counted, gone by the copy
    std::vector<AccelerationEvent> events;
    // Works for samples as vanishingTouches does for touches: counted, but refused by the copy.
    int vanishingEvents = 0;
    Vector3f acceleration = Vector3f(0.0f, 0.0f, 0.0f);
    bool multiTouch = false;
    bool compensate = true;
    bool gyroEnabled = false;
    float interval = 0.0f;
    bool compassEnabled = false;
    int locationStatus = kLocationServiceStopped;
    LocationInfo location = {0.0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::string> started;
};

class InputBindings : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // Kept so that TearDown can put back whatever manager was in the slot before the test.
        m_Previous = GetManagerInSlot(kInputManagerSlot);
        input = static_cast<InputManager*>(ProduceObject<InputManager>(kMemDefault, kCreateObjectDefault));
        SetManagerInSlot(kInputManagerSlot, input);
        InstallDeviceInput(&device);
    }

    void TearDown() override
    {
        // The device is a member of the fixture, so it has to be uninstalled before the fixture is
        // destroyed.
        InstallDeviceInput(nullptr);
        // The slot is switched back before the delete, or it would hold a pointer to a deleted
        // manager.
        SetManagerInSlot(kInputManagerSlot, m_Previous);
        DeleteObjectWithLabel(input);
        ScriptHostTest::TearDown();
    }

    // mono_string_new decodes UTF-8, so the two bytes \xC3\xA9 arrive in the script as one
    // character.
    static MonoString* Text(const std::string& text) { return mono_string_new(mono_domain_get(), text.c_str()); }

    // The signature names the parameter types and so picks the managed method; the arguments must
    // match it in number and order. An empty list is passed as null.
    std::string Call(const char* signature, std::vector<void*> arguments = {})
    {
        return InvokeForString((std::string("VezerTests.InputCalls:") + signature).c_str(), arguments.empty() ? nullptr : arguments.data());
    }

    // The kind picks the query: "" asks whether the key is held, "Down" and "Up" ask for the edges
    // of the current frame.
    std::string KeyByCode(const char* kind, int code) { return Call("KeyByCode(string,int)", {Text(kind), &code}); }
    std::string KeyByName(const char* kind, const char* name) { return Call("KeyByName(string,string)", {Text(kind), Text(name)}); }
    std::string MouseButton(const char* kind, int button) { return Call("MouseButton(string,int)", {Text(kind), &button}); }

    InputManager* input = nullptr;
    ScriptedDevice device;

private:
    Object* m_Previous = nullptr;
};

// Only the finger, position and phase vary. The other fields are the same for each touch and
// appear in the expected strings as "(1.5 -2) 0.25 2".
Touch MakeTouch(int finger, float x, float y, int phase)
{
    return Touch{finger, Vector2f(x, y), Vector2f(1.5f, -2.0f), 0.25f, 2, phase};
}
} // namespace

TEST_F(InputBindings, KeyCodesOutsideTheTableRaiseAndCodeZeroIsNoKey)
{
    // 569 and 1 are the last and first real keys. The codes just outside, 570 and -1, raise, while
    // 0 answers False without an exception.
    input->SetKeyState(569, true);
    input->SetKeyState(1, true);
    const char* const kInvalid = "VezerException: Invalid KeyCode enum.";
    for (const char* kind : {"", "Down", "Up"})
    {
        // The keys were pressed and not released, so in this frame they are held and down but not
        // up.
        const bool up = std::string(kind) == "Up";
        EXPECT_EQ(KeyByCode(kind, 0), "False") << kind;
        EXPECT_EQ(KeyByCode(kind, 569), up ? "False" : "True") << kind;
        EXPECT_EQ(KeyByCode(kind, 1), up ? "False" : "True") << kind;
        EXPECT_EQ(KeyByCode(kind, 568), "False") << kind;
        EXPECT_EQ(KeyByCode(kind, 570), kInvalid) << kind;
        EXPECT_EQ(KeyByCode(kind, -1), kInvalid) << kind;
        EXPECT_EQ(KeyByCode(kind, INT_MIN), kInvalid) << kind;
    }
    // Ends the frame of the press, so that the release below gives a new Up edge in a frame of its
    // own.
    input->InputEndFrame();
    input->SetKeyState(569, false);
    EXPECT_EQ(KeyByCode("Up", 569), "True");
    EXPECT_EQ(KeyByCode("", 569), "False");
}

// Scripts read the key states from the flag table of the manager in the slot, without a call: the
// table must equal the queries after every kind of change, and follow the slot.
TEST_F(InputBindings, KeysReadWithoutACallFollowEveryChangeAndTheManagerInTheSlot)
{
    auto tableMatchesQueries = [](const InputManager& manager) {
        // Starts at 1 because code 0 is no key. The lambda returns an assertion result instead of
        // a bool, so a failure names the first key that differs.
        for (int code = 1; code < kKeyCodeCount; ++code)
        {
            const uint8_t flags = manager.GetScriptKeyFlags()[code];
            if (((flags & InputManager::kScriptKeyHeldOrPressed) != 0) != manager.GetKey(code) ||
                ((flags & InputManager::kScriptKeyDown) != 0) != manager.GetKeyDown(code) ||
                ((flags & InputManager::kScriptKeyUp) != 0) != manager.GetKeyUp(code))
                return testing::AssertionFailure() << "key " << code;
        }
        return testing::AssertionSuccess();
    };
    const int space = 32, a = 97;
    // Pressed and released within one frame: held, down and up for that frame only.
    input->SetKeyState(space, true);
    // A release in the same frame does not take back the press: the held query stays True until
    // the frame ends, so a short tap is not lost.
    input->SetKeyState(space, false);
    input->SetKeyState(a, true);
    EXPECT_TRUE(tableMatchesQueries(*input));
    for (const char* kind : {"", "Down", "Up"})
        EXPECT_EQ(KeyByCode(kind, space), "True") << kind;
    // The edges go for both keys. The space key was already released and reads False everywhere,
    // while the other one stays held.
    input->InputEndFrame();
    EXPECT_TRUE(tableMatchesQueries(*input));
    for (const char* kind : {"", "Down", "Up"})
        EXPECT_EQ(KeyByCode(kind, space), "False") << kind;
    EXPECT_EQ(KeyByCode("", a), "True");
    EXPECT_EQ(KeyByCode("Down", a), "False");
    input->SetKeyState(a, true); // a press of a held key makes no edge
    EXPECT_EQ(KeyByCode("Down", a), "False");
    // Called on the native manager, this drops held keys too, and the flag table has to follow.
    input->ResetInputAxes();
    EXPECT_TRUE(tableMatchesQueries(*input));
    EXPECT_EQ(KeyByCode("", a), "False");

    // Another manager in the slot is the one read; none reads false.
    auto* other = static_cast<InputManager*>(ProduceObject<InputManager>(kMemDefault, kCreateObjectDefault));
    // The key is pressed before this manager is in the slot; its table must be right without any
    // script having read it.
    other->SetKeyState(a, true);
    EXPECT_TRUE(tableMatchesQueries(*other));
    SetManagerInSlot(kInputManagerSlot, other);
    EXPECT_EQ(KeyByCode("", a), "True");
    // With an empty slot the queries answer False and raise nothing.
    SetManagerInSlot(kInputManagerSlot, nullptr);
    for (const char* kind : {"", "Down", "Up"})
        EXPECT_EQ(KeyByCode(kind, a), "False") << kind;
    // The first manager goes back before the other is deleted. Its keys were reset above, so the
    // False that follows shows that the reads have left the other manager, where the key is still
    // held.
    SetManagerInSlot(kInputManagerSlot, input);
    EXPECT_EQ(KeyByCode("", a), "False");
    DeleteObjectWithLabel(other);
}

TEST_F(InputBindings, KeyNamesAreLookedUpAndUnknownNamesRaiseWithTheName)
{
    // Codes 97 and 304 are the keys that the names "a" and "left shift" stand for.
    input->SetKeyState(97, true);
    input->SetKeyState(304, true);
    for (const char* kind : {"", "Down"})
    {
        EXPECT_EQ(KeyByName(kind, "a"), "True") << kind;
        EXPECT_EQ(KeyByName(kind, "left shift"), "True") << kind;
        EXPECT_EQ(KeyByName(kind, "b"), "False") << kind;
    }
    EXPECT_EQ(KeyByName("Up", "a"), "False");
    for (const char* kind : {"", "Down", "Up"})
    {
        // Names are matched with their case: "a" is a key and "A" is not. The exception repeats
        // the name as it was given.
        EXPECT_EQ(KeyByName(kind, "A"), "VezerException: Input Key named: A is unknown") << kind;
        EXPECT_EQ(KeyByName(kind, "no such key"), "VezerException: Input Key named: no such key is unknown") << kind;
        EXPECT_EQ(KeyByName(kind, ""), "VezerException: Input Key named:  is unknown") << kind;
    }
}

TEST_F(InputBindings, MouseButtonsAreKeysFromMouse0AndButtonsPastTheTableReadFalse)
{
    input->SetKeyState(MouseButtonKey(0), true);
    input->SetKeyState(569, true);
    input->SetKeyState(1, true);
    // Button n is key 323 + n, so button 246 is key 569 and button -322 is key 1. Buttons outside
    // the table answer False where a key code would raise. For INT_MAX the sum does not fit in an
    // int, so the row also covers the range check on extreme values.
    const struct
    {
        int button;
        const char* held;
    } cases[] = {
        {0, "True"}, {1, "False"}, {246, "True"},   // key 569
        {247, "False"}, {INT_MAX, "False"},        // past the table: no exception
        {-322, "True"}, {-323, "False"}, {INT_MIN, "False"},  // key 1; key 0; far below
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MouseButton("", c.button), c.held) << c.button;
        EXPECT_EQ(MouseButton("Down", c.button), c.held) << c.button;
        EXPECT_EQ(MouseButton("Up", c.button), "False") << c.button;
    }
    input->InputEndFrame();
    input->SetKeyState(MouseButtonKey(0), false);
    EXPECT_EQ(MouseButton("Up", 0), "True");
    EXPECT_EQ(MouseButton("", 0), "False");
}

TEST_F(InputBindings, AxesOfOneNameGiveTheLargestMagnitudeAndUnknownNamesReadNeutral)
{
    // This is the manager's own list, by reference, so the axes put in below are the ones that
    // scripts read.
    std::vector<InputAxis>& axes = input->GetAxes();
    axes.clear();
    InputAxis first("Twin");
    first.m_Value = 0.3f;
    first.m_RawValue = 1.0f;
    InputAxis second("Twin");
    second.m_Value = -0.7f;
    second.m_RawValue = -1.0f;
    // Only the second axis of the name has a button, so the button queries must look past the
    // first match.
    second.MakeButton(304, 0);
    InputAxis tie("Tie");
    tie.m_Value = 0.5f;
    InputAxis tieSecond("Tie");
    tieSecond.m_Value = -0.5f;
    axes = {first, second, tie, tieSecond};

    input->SetKeyState(304, true);
    auto axes_text = [&](const char* name) { return Call("Axes(string)", {Text(name)}); };
    // Of 0.3 and -0.7 the second is larger in magnitude and keeps its sign. The raw values 1 and
    // -1 are equal in magnitude, so the first stays. The three flags are the button held, down and
    // up.
    EXPECT_EQ(axes_text("Twin"), "-0.7 1 True True False");  // raw: the first of equal magnitude
    EXPECT_EQ(axes_text("Tie"), "0.5 0 False False False");
    EXPECT_EQ(axes_text("twin"), "0 0 False False False");    // names are exact
    EXPECT_EQ(axes_text("Nope"), "0 0 False False False");
    input->InputEndFrame();
    input->SetKeyState(304, false);
    // The button now shows only its release, while the axis values stay as the test set them.
    EXPECT_EQ(axes_text("Twin"), "-0.7 1 False False True");
}

// Each read must find its own axis whatever name came before it (longer, shorter, of the same
// length, a prefix), for short ASCII names, a name too long for the stack and a name not ASCII.
TEST_F(InputBindings, EachNameReadsItsOwnAxisWhateverNameWasReadBefore)
{
    const std::string longName(200, 'L');
    // The values differ from row to row, so reading the axis of another row cannot give the
    // expected text.
    struct AxisCase
    {
        const char* name;
        float value;
        const char* read;
    } cases[] = {
        {"Mouse ScrollWheel", 0.25f, "0.25 0 False False False"},
        {"Mouse", 0.5f, "0.5 0 False False False"},
        {"Twin", -0.75f, "-0.75 0 False False False"},
        {"Twim", 0.125f, "0.125 0 False False False"},
        {"Ti\xc3\xa9", 1.0f, "1 0 False False False"},
        {"Ti", -0.5f, "-0.5 0 False False False"},
        {"", 0.0f, "0 0 False False False"},
        {longName.c_str(), -2.0f, "-2 0 False False False"},
    };
    std::vector<InputAxis>& axes = input->GetAxes();
    axes.clear();
    for (const AxisCase& c : cases)
    {
        // The row with the empty name gets no axis and must read neutral.
        if (*c.name == '\0')
            continue;
        InputAxis axis(c.name);
        axis.m_Value = c.value;
        axes.push_back(axis);
    }
    auto axes_text = [&](const char* name) { return Call("Axes(string)", {Text(name)}); };
    // Indexes into cases, arranged so that names follow different predecessors. 2, 3, 2 switches
    // between "Twin" and "Twim", which differ only in the last letter; 4, 5, 4 switches between
    // the non-ASCII name and its prefix "Ti"; 5, 7, 1 goes from a short name to the 200-letter one
    // and back.
    const int order[] = {0, 1, 2, 3, 2, 4, 5, 4, 6, 0, 5, 7, 1, 3, 7, 6, 2};
    for (int i : order)
        EXPECT_EQ(axes_text(cases[i].name), cases[i].read) << cases[i].name;
    // Neither a trailing space nor the first 128 letters of the long name may match: the
    // comparison covers the full length.
    EXPECT_EQ(axes_text("Mouse ScrollWheel "), "0 0 False False False");
    EXPECT_EQ(axes_text(longName.substr(0, 128).c_str()), "0 0 False False False");
}

TEST_F(InputBindings, MouseTextAndFlagsComeFromTheInputManager)
{
    input->SetMousePosition(Vector2f(12.5f, 300.0f));
    input->SetTypedText("h\xC3\xA9");
    EXPECT_EQ(Call("Mouse()"), "(12.5 300 0) True False False [h\xC3\xA9]");
    // A key press turns on the second and third flags. After InputEndFrame the second stays, as
    // the key is still held, while the third and the typed text are gone.
    input->SetKeyState(13, true);
    EXPECT_EQ(Call("Mouse()"), "(12.5 300 0) True True True [h\xC3\xA9]");
    input->InputEndFrame();
    EXPECT_EQ(Call("Mouse()"), "(12.5 300 0) True True False []");

    // ResetInputAxes does nothing on this platform: the held key stays.
    EXPECT_EQ(Call("ResetAndJoysticks()"), "0 False");
    input->SetKeyState(97, true);
    EXPECT_EQ(Call("ResetAndJoysticks()"), "0 True");

    input->SetCompositionString("kana");
    input->SetIMEIsSelected(true);
    bool eat = false;
    bool simulate = false;
    int mode = 2;
    float x = 3.5f;
    float y = -4.0f;
    // The script writes these settings and reads them back. The last two fields come from the
    // composition text and the selected flag set just above.
    EXPECT_EQ(Call("TextInput(bool,bool,int,single,single)", {&eat, &simulate, &mode, &x, &y}), "False False 2 (3.5 -4) [kana] True");
    // The native getters show that the written values reached the manager.
    EXPECT_EQ(input->GetIMECompositionMode(), 2);
    EXPECT_EQ(input->GetCompositionCursorPos().x, 3.5f);
    EXPECT_FALSE(input->GetSimulateMouseWithTouches());
}

// The input manager answers for a modal window of the immediate-mode GUI.
TEST_F(InputBindings, EatKeyPressIsTheFlagOrAModalGUIWindow)
{
    // Another test may have left a dispatcher in place; it is destroyed at the end only if this
    // test made it.
    const bool made = GetGUIEventDispatcherPtr() == nullptr;
    CreateGUIEventDispatcher();
    // With the flag off, the True below can come only from the modal window.
    input->SetEatKeyPressOnTextFieldFocus(false);
    EXPECT_FALSE(InvokeForBool("VezerTests.InputCalls:EatKeyPressOnTextFieldFocus()", nullptr));
    // A modal window kept by the dispatcher between events.
    std::unique_ptr<GUIWindowList>& windows = GetGUIEventDispatcher().GetSavedState().windows;
    windows = std::make_unique<GUIWindowList>();
    windows->modalWindow = std::make_unique<GUIWindow>();
    EXPECT_TRUE(InvokeForBool("VezerTests.InputCalls:EatKeyPressOnTextFieldFocus()", nullptr));
    // The saved state belongs to the dispatcher, which may outlive this test, so the window must
    // not stay in it.
    windows.reset();
    if (made)
        DestroyGUIEventDispatcher();
}

TEST_F(InputBindings, TouchesAreCopiedWholeAndBadIndexesRaise)
{
    device.touches = {MakeTouch(3, 10.0f, 20.0f, kTouchPhaseBegan), MakeTouch(7, 100.25f, 200.5f, kTouchPhaseEnded)};
    EXPECT_EQ(Call("Touches()"), "2|3 (10 20) (1.5 -2) 0.25 2 Began|7 (100.25 200.5) (1.5 -2) 0.25 2 Ended");
    // Two touches make 0 and 1 the valid indexes; 2 is the first one past them.
    for (int index : {2, -1, INT_MIN})
        EXPECT_EQ(Call("GetTouch(int)", {&index}), "VezerException: Index out of bounds.") << index;

    // Counted, but gone by the time of the copy.
    device.vanishingTouches = 1;
    // Three touches are counted and two can be copied. Index 2 is within the count, so the failed
    // copy gives a different error from a bad index.
    int index = 2;
    EXPECT_EQ(Call("GetTouch(int)", {&index}), "VezerException: Internal error.");
    // The touches that are still there can be read as before.
    index = 1;
    EXPECT_EQ(Call("GetTouch(int)", {&index}), "7 (100.25 200.5) (1.5 -2) 0.25 2 Ended");
}

TEST_F(InputBindings, TheTouchCountWithTheFirstTouchAnswersAsTheSeparateCalls)
{
    // The record a script gets as the first touch when there is none: all fields zero, and a zero
    // phase prints as Began.
    const std::string zeroed = "0 (0 0) (0 0) 0 0 Began";
    const std::string first = "3 (10 20) (1.5 -2) 0.25 2 Began";
    // Each answer holds the same facts twice: count and first touch from the combined call, then
    // from the separate calls. With no touches the second half ends after the count, as there is
    // no touch to fetch.
    const struct
    {
        std::vector<Touch> touches;
        unsigned vanishing;
        std::string answer;
    } cases[] = {
        {{}, 0, "0|" + zeroed + "|0|"},
        {{MakeTouch(3, 10.0f, 20.0f, kTouchPhaseBegan)}, 0, "1|" + first + "|1|" + first},
        {{MakeTouch(3, 10.0f, 20.0f, kTouchPhaseBegan), MakeTouch(7, 100.25f, 200.5f, kTouchPhaseEnded)}, 0, "2|" + first + "|2|" + first},
        // Counted, but gone by the time of the copy: the error GetTouch(0) raises.
        {{}, 1, "VezerException: Internal error."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        device.touches = c.touches;
        device.vanishingTouches = c.vanishing;
        EXPECT_EQ(Call("CountAndFirstTouch()"), c.answer);
    }
}

TEST_F(InputBindings, AccelerationSamplesAreCopiedWholeAndBadIndexesRaise)
{
    device.acceleration = Vector3f(0.0f, -1.0f, 0.5f);
    // 0.015625 is 1/64, exact in a float, so it prints without rounding.
    device.events = {AccelerationEvent{Vector3f(0.25f, 0.5f, -1.0f), 0.0f}, AccelerationEvent{Vector3f(0.0f, -1.0f, 0.5f), 0.015625f}};
    EXPECT_EQ(Call("Accelerations()"), "(0 -1 0.5) 2|(0.25 0.5 -1) 0|(0 -1 0.5) 0.015625");
    for (int index : {2, -1})
        EXPECT_EQ(Call("GetAccelerationEvent(int)", {&index}), "VezerException: Index out of bounds.") << index;
    // A sample the queue dropped between the count and the copy.
    device.vanishingEvents = 1;
    // Two samples are there and three are counted. Unlike a vanished touch, a vanished sample
    // gives the same error as a bad index.
    int index = 2;
    EXPECT_EQ(Call("GetAccelerationEvent(int)", {&index}), "VezerException: Index out of bounds.");
}

TEST_F(InputBindings, DeviceFlagsAndSensorsReachTheDevice)
{
    bool multiTouch = true;
    bool compensate = false;
    // The script sets both flags and reads them back; the checks below look at the device itself.
    EXPECT_EQ(Call("Device(bool,bool)", {&multiTouch, &compensate}), "True False LandscapeRight True");
    EXPECT_TRUE(device.multiTouch);
    EXPECT_FALSE(device.compensate);

    bool enable = true;
    float interval = 0.125f;
    EXPECT_EQ(Call("Gyro(bool,single)", {&enable, &interval}), "True (1 2 3) (4 5 6) (0 -1 0) (0.5 0.25 0.125) (0.5 -0.5 0.5 -0.5) True 0.125");
    EXPECT_TRUE(device.gyroEnabled);

    EXPECT_EQ(Call("Compass(bool)", {&enable}), "True 12.5 14.25 (-3 7 40) 1700000000.25 True");
    // Switching the compass off changes only the last field, as the scripted readings do not
    // depend on it.
    enable = false;
    EXPECT_EQ(Call("Compass(bool)", {&enable}), "True 12.5 14.25 (-3 7 40) 1700000000.25 False");
}

TEST_F(InputBindings, LocationStartsWithTenMetreDefaultsAndWarnsWhileNotRunning)
{
    // The first field is how many of accuracy and distance the script passes; the rest take the
    // default of 10. One argument gives "5/10", with accuracy from the script and distance by
    // default.
    struct
    {
        int arguments;
        const char* started;
    } cases[] = {{0, "10/10"}, {1, "5/10"}, {2, "5/3"}};
    for (const auto& c : cases)
    {
        int arguments = c.arguments;
        float accuracy = 5.0f;
        float distance = 3.0f;
        bool stop = true;
        // The script also stops the service, so each row begins from the stopped state.
        EXPECT_EQ(Call("StartLocation(int,single,single,bool)", {&arguments, &accuracy, &distance, &stop}), "True Stopped");
        EXPECT_EQ(device.started.back(), c.started);
    }

    const char* const kWarning = "Location service updates are not enabled. Check Handheld.locationServiceStatus before querying last location.\n";
    {
        // In a scope of its own, so that this capture has ended before the next one starts.
        ConsoleOutput console;
        EXPECT_EQ(Call("LastLocation()"), "0 0 0 0 0 0 Stopped");
        // The whole text is compared, so the warning must appear exactly once. The location itself
        // is still returned, as zeros here.
        EXPECT_EQ(console.Text(), kWarning);
    }
    device.location = LocationInfo{1700000000.5, 59.5f, 10.75f, 12.0f, 5.0f, 3.0f};
    device.locationStatus = kLocationServiceRunning;
    ConsoleOutput console;
    EXPECT_EQ(Call("LastLocation()"), "1700000000.5 59.5 10.75 12 5 3 Running");
    // While the service is running the same read must not warn.
    EXPECT_EQ(console.Text(), "");
}

// The older class names read the same device through the same natives: the same records, the same
// exceptions and the same console warning.
TEST_F(InputBindings, OlderNamesReadTheSameTouchesSamplesAndLocation)
{
    device.touches = {MakeTouch(3, 10.0f, 20.0f, kTouchPhaseBegan), MakeTouch(7, 100.25f, 200.5f, kTouchPhaseEnded)};
    // Each touch repeats its "(1.5 -2)" and 0.25 at the end: the older record gives them a second
    // time, and both readings must agree.
    EXPECT_EQ(Call("OlderTouches()"), "2|3 (10 20) (1.5 -2) 0.25 2 Began (1.5 -2) 0.25|7 (100.25 200.5) (1.5 -2) 0.25 2 Ended (1.5 -2) 0.25");
    for (int index : {2, -1})
        EXPECT_EQ(Call("OlderGetTouch(int)", {&index}), "VezerException: Index out of bounds.") << index;
    device.vanishingTouches = 1;
    int index = 2;
    EXPECT_EQ(Call("OlderGetTouch(int)", {&index}), "VezerException: Internal error.");

    device.acceleration = Vector3f(0.0f, -1.0f, 0.5f);
    device.events = {AccelerationEvent{Vector3f(0.25f, 0.5f, -1.0f), 0.015625f}};
    // The sample's 0.015625 is also read twice and must agree.
    EXPECT_EQ(Call("OlderAccelerations()"), "(0 -1 0.5) 1|(0.25 0.5 -1) 0.015625 0.015625");
    index = 1;
    EXPECT_EQ(Call("OlderGetAccelerationEvent(int)", {&index}), "VezerException: Index out of bounds.");

    bool multiTouch = true;
    EXPECT_EQ(Call("OlderDevice(bool)", {&multiTouch}), "True LandscapeRight");
    EXPECT_TRUE(device.multiTouch);

    struct
    {
        int arguments;
        const char* started;
    } cases[] = {{0, "10/10"}, {1, "5/10"}, {2, "5/3"}};
    for (const auto& c : cases)
    {
        int arguments = c.arguments;
        float accuracy = 5.0f;
        float distance = 3.0f;
        bool stop = true;
        // The answer here includes the state between start and stop: Initializing, as the device's
        // StartLocation leaves it.
        EXPECT_EQ(Call("OlderStartLocation(int,single,single,bool)", {&arguments, &accuracy, &distance, &stop}), "True Initializing Stopped");
        EXPECT_EQ(device.started.back(), c.started);
    }
    {
        ConsoleOutput console;
        EXPECT_EQ(Call("OlderLastLocation()"), "0 0 0 0 0 0 Stopped");
        EXPECT_EQ(console.Text(), "Location service updates are not enabled. Check Handheld.locationServiceStatus before querying last location.\n");
    }
    device.location = LocationInfo{1700000000.5, 59.5f, 10.75f, 12.0f, 5.0f, 3.0f};
    device.locationStatus = kLocationServiceRunning;
    ConsoleOutput console;
    EXPECT_EQ(Call("OlderLastLocation()"), "1700000000.5 59.5 10.75 12 5 3 Running");
    EXPECT_EQ(console.Text(), "");
}

// Without an installed device the scripts see no touches and idle sensors.
TEST_F(InputBindings, WithoutADeviceThereAreNoTouchesOrSamples)
{
    InstallDeviceInput(nullptr);
    EXPECT_EQ(Call("Touches()"), "0");
    EXPECT_EQ(Call("Accelerations()"), "(0 0 0) 0");
    int index = 0;
    // With a count of 0 even index 0 is out of range, so the error is the one for a bad index and
    // not the one for a failed copy.
    EXPECT_EQ(Call("GetTouch(int)", {&index}), "VezerException: Index out of bounds.");
}

namespace
{
// The scripts over the shell's own touch table: the feed plays a script of touches on a 320 x 480
// point view of a 640 x 960 pixel screen (2 pixels a point, y up), and each frame closes the input
// frame as the shell does before the player loop.
class InputOnTheShell : public InputBindings
{
protected:
    void SetUp() override
    {
        // The base installs the scripted device first; the line after replaces it with the shell's
        // own, so the order cannot be turned round.
        InputBindings::SetUp();
        InstallDeviceInput(&GetDeviceInputIPhone());
        CreateScreenManager();
        // With the 320 x 480 view below this gives the 2 pixels a point used in the expected
        // positions.
        GetScreenManagerIPhone()->SetNativeResolution(640, 960);
        ResetInputFeed();
        SetInputViewSize(320.0f, 480.0f);
        SetTouchEventHandler(&ProcessTouchEvents);
        SetInputViewProvider(&MainDisplayView);
        // Clears the touch table, so that no finger from an earlier test is counted.
        InitTouches();
    }

    void TearDown() override
    {
        // The handler goes first, so that nothing more reaches the shell's touch table while the
        // feed is reset and the table cleared.
        SetTouchEventHandler(nullptr);
        ResetInputFeed();
        InitTouches();
        UpdateTouchFrame();
        ReleaseScreenManager();
        // Last, since the base uninstalls the device and deletes the input manager.
        InputBindings::TearDown();
    }

    void Play(const char* text)
    {
        InputScript script;
        // Parse has to return 0, or the script is not installed.
        ASSERT_EQ(script.Parse(text), 0);
        SetInputScript(script);
    }

    void NextFrame()
    {
        // Closing the frame comes first, so that the old edges are gone before the feed delivers
        // new touches. After the feed it would also wipe the edges those touches have just made.
        input->InputEndFrame();
        InputFeedBeginFrame();
        UpdateTouchFrame();
    }
};
} // namespace

TEST_F(InputOnTheShell, TwoFingersAreTwoTouchesAndTwoMouseButtonsAtTheirMidpoint)
{
    Play("frame 1 touch 0 began 10 20\n"
         "frame 1 touch 1 began 30 40\n"
         "frame 2 touch 1 ended 30 40\n");
    NextFrame();
    // Point (10, 20) becomes x = 10 * 2 = 20 and y = (480 - 20) * 2 = 920; point (30, 40) becomes
    // (60, 880) the same way.
    EXPECT_EQ(Call("Touches()"), "2|0 (20 920) (0 0) 0 1 Began|1 (60 880) (0 0) 0 1 Began");
    int index = 2;
    EXPECT_EQ(Call("GetTouch(int)", {&index}), "VezerException: Index out of bounds.");
    EXPECT_EQ(MouseButton("", 0), "True");
    EXPECT_EQ(MouseButton("", 1), "True");
    EXPECT_EQ(MouseButton("", 2), "False");
    // The midpoint of (20, 920) and (60, 880) is (40, 900). The first 11 characters hold just the
    // position, without the flags and text after it.
    EXPECT_EQ(Call("Mouse()").substr(0, 11), "(40 900 0) ");

    // The lifted finger is reported once as ended (a frame of the feed, 1/60 s, after it began), then
    // is gone; button 1 goes up with it.
    NextFrame();
    EXPECT_EQ(Call("Touches()"), "2|0 (20 920) (0 0) 0 1 Stationary|1 (60 880) (0 0) 0.01666667 1 Ended");
    EXPECT_EQ(MouseButton("Up", 1), "True");
    NextFrame();
    // The remaining finger keeps its id and position, and button 0 stays held with it.
    EXPECT_EQ(Call("Touches()"), "1|0 (20 920) (0 0) 0 1 Stationary");
    EXPECT_EQ(MouseButton("", 0), "True");
    EXPECT_EQ(MouseButton("", 1), "False");
}
