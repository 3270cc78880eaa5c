#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/KeyCodes.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/SerializeTraits.h"

class InputManager;

enum InputAxisType
{
    kKeyOrButtonAxis = 0,
    kMouseMovementAxis = 1,
    kJoystickAxis = 2,
};

// One virtual input axis: a key pair (with alternatives) that moves a value between -1 and 1 at
// `sensitivity` units per second and lets it fall back at `gravity`, a mouse movement scaled by
// `sensitivity`, or a joystick axis with a dead zone. Several axes may share a name; the queries by
// name take the value of largest magnitude among them. Copied by value.
class InputAxis
{
public:
    DECLARE_SERIALIZE_NO_PPTR(InputAxis)

    // Empty names, no keys, type 0, axis 0, gravity 0, dead 0.001, sensitivity 0.1.
    InputAxis() = default;
    explicit InputAxis(const std::string& name) : m_Name(name) {}
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // Advances the axis by one frame of deltaTime seconds, reading the keys, the mouse delta and
    // the joystick table of the input manager.
    virtual void Update(const InputManager& input, float deltaTime);
    // Moves a key axis towards 0 at `gravity` units per second, never past 0.
    void ApplyGravity(float deltaTime);

    float GetValue() const { return m_Value; }
    // The unsmoothed value: -1, 0 or 1 for a key axis, the smoothed value for the other types.
    float GetValueRaw() const { return m_Type == kKeyOrButtonAxis ? m_RawValue : m_Value; }
    void ResetValue() { m_Value = m_RawValue = 0.0f; }

    // Set-up of a freshly made axis (the rows of the default axes).
    void MakeKeyAxis(int positive, int negative, int altPositive, int altNegative);
    void MakeButton(int positive, int altPositive);
    void MakeMouseAxis(int axis);
    void MakeJoystickAxis(int axis);

    std::string m_Name;
    std::string m_DescriptiveName;          // text for the positive direction; kept, not used
    std::string m_DescriptiveNegativeName;  // text for the negative direction; kept, not used
    int m_PositiveButton = kNoKey;
    int m_NegativeButton = kNoKey;
    int m_AltPositiveButton = kNoKey;
    int m_AltNegativeButton = kNoKey;
    int m_JoyNum = 0;  // joystick row read by a joystick axis, 0 for all joysticks
    int m_Type = kKeyOrButtonAxis;
    float m_Value = 0.0f;     // the smoothed value (not serialized); stored negated while m_Invert is set
    float m_RawValue = 0.0f;  // not serialized
    // Mouse axes: 0 x, 1 y, anything else the scroll wheel. Joystick axes: 0..19.
    int m_Axis = 0;
    float m_Gravity = 0.0f;       // units per second
    float m_Dead = 0.001f;        // dead zone of a joystick axis
    float m_Sensitivity = 0.1f;   // units per second for key axes, a scale for the others
    bool m_Snap = false;          // a key axis jumps to 0 when the opposite direction is pressed
    bool m_Invert = false;
};

// The engine's store of input state and the owner of the virtual axes (manager slot 1). The shell
// writes key and button states, the mouse position and delta through the setters below; the player
// loop calls ProcessInput at the start of a frame and InputEndFrame after rendering; scripts read
// the rest. Only m_Axes is serialized; the axis buttons are stored as key names. Main thread only.
class InputManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassInputManager;

    // Makes the default axes (building the key-name maps first if the class initialisation has not).
    InputManager(MemoryLabel label, ObjectCreationMode mode);
    ~InputManager() override;
    int GetClassID() const override { return kClassID; }
    // Resets all input state (ResetInputAxes).
    void CheckConsistency() override;
    // The default axes again, the composition string cleared.
    void Reset() override;

    DECLARE_OBJECT_SERIALIZE()

    // Replaces the axes with the 15 default axes.
    void MakeDefaultAxes();
    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    // Start of a frame: folds the joysticks into row 0 (per axis the value of largest magnitude,
    // the lowest row winning ties) and updates every axis with the frame's delta time.
    virtual void ProcessInput();
    // End of a frame: clears the down and up edges, the mouse delta and the typed text.
    virtual void InputEndFrame();
    // Zeroes every axis, key state, joystick value and the mouse delta.
    virtual void ResetInputAxes();

    // A press (down) or release of key `code` (below kKeyCodeCount; others are ignored). A press of
    // a held key or a release of a key that is not held makes no edge.
    void SetKeyState(int code, bool down);

    // Key queries; code 0 and codes outside the table read false. A key pressed and released within
    // one frame reads as held for that frame.
    bool GetKey(int code) const;
    bool GetKeyDown(int code) const;
    bool GetKeyUp(int code) const;
    bool GetAnyKey() const;
    bool GetAnyKeyDown() const;

    // The key states again, one byte per key code that scripts read without a call: bit
    // kScriptKeyHeldOrPressed is GetKey, kScriptKeyDown GetKeyDown, kScriptKeyUp GetKeyUp. Kept
    // equal to the queries above by every change of the key states.
    static constexpr uint8_t kScriptKeyHeldOrPressed = 1;
    static constexpr uint8_t kScriptKeyDown = 2;
    static constexpr uint8_t kScriptKeyUp = 4;
    const uint8_t* GetScriptKeyFlags() const { return m_ScriptKeyFlags; }
    // Where the table starts from the address of the manager's Object.
    static size_t GetScriptKeyFlagsOffset();

    // Queries by axis name; an unknown name reads 0 or false.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // 0 when either index is outside the 12 x 20 table.
    float GetJoystickPosition(int joystick, int axis) const;
    // For a platform joystick source; indices outside the table are ignored.
    void SetJoystickPosition(int joystick, int axis, float value);

    // Pixels.
    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    // x, y and scroll wheel; zeroed at the end of every frame.
    const Vector3f& GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(const Vector3f& delta) { m_MouseDelta = delta; }

    const std::string& GetTypedText() const { return m_TypedText; }
    void SetTypedText(const std::string& text) { m_TypedText = text; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }
    const Vector2f& GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }
    bool GetIMEIsSelected() const { return m_IMEIsSelected; }
    void SetIMEIsSelected(bool selected) { m_IMEIsSelected = selected; }
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool input) { m_TextFieldInput = input; }
    // The stored flag (scripts also see true while the immediate-mode GUI has a modal window).
    bool GetEatKeyPressOnTextFieldFocus() const;
    void SetEatKeyPressOnTextFieldFocus(bool eat) { m_EatKeyPressOnTextFieldFocus = eat; }
    // Stored and reported only: the touch-to-mouse emulation runs whatever its value.
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }
    // Set by the application's quit, cleared by its cancel; the shell ends the process after the
    // frame in which it is set.
    bool GetShouldQuit() const { return m_QuitRequested; }
    virtual void SetShouldQuit(bool quit) { m_QuitRequested = quit; }

private:
    typedef std::bitset<kKeyCodeCount> KeyBits;

    static bool IsKeyCode(int code) { return code > kNoKey && code < kKeyCodeCount; }
    bool IsHeldOrPressed(int code) const { return IsKeyCode(code) && (m_KeyHeld[code] || m_KeyDownThisFrame[code]); }
    bool AnyAxisKeyIn(const KeyBits& bits, const InputAxis& axis) const;
    void UpdateScriptKeyFlags(int code);

    std::vector<InputAxis> m_Axes;
    KeyBits m_KeyHeld;
    KeyBits m_KeyDownThisFrame;
    KeyBits m_KeyUpThisFrame;
    uint8_t m_ScriptKeyFlags[kKeyCodeCount] = {};
    Vector3f m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
    Vector2f m_MousePosition = Vector2f(0.0f, 0.0f);
    float m_JoystickAxes[kJoystickCount][kJoystickAxisCount] = {};
    std::string m_TypedText;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos = Vector2f(0.0f, 0.0f);
    bool m_TextFieldInput = false;
    bool m_EatKeyPressOnTextFieldFocus = true;
    int m_IMECompositionMode = 0;
    bool m_IMEIsSelected = false;
    bool m_QuitRequested = false;
    bool m_SimulateMouseWithTouches = true;
};

// The manager in slot 1 (none before the global settings are loaded).
InputManager* GetInputManagerPtr();
InputManager& GetInputManager();

void RegisterInputManagerClassID();
