/*
 * Turns raw key, mouse and joystick state into named virtual axes and buttons. SetKeyState and the
 * other setters record state; ProcessInput folds the joysticks together and runs InputAxis::Update
 * on the axes, which read that state back through the manager. InputEndFrame then drops what
 * belongs to one frame, so it has to come after the frame's queries. Held keys, key edges and the
 * script byte table describe the same keys and have to change together.
 */
#include "Runtime/Input/InputManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// The time manager's active record: the frame clock outside the fixed-step loop. 0 without one.
float TimeManagerDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// How a default axis is set up.
enum DefaultAxisKind
{
    kDefaultKeyAxis,       // InputAxis::MakeKeyAxis (positive, negative, alt. positive, alt. negative)
    kDefaultButton,        // InputAxis::MakeButton (positive, alt. positive)
    kDefaultMouseAxis,     // InputAxis::MakeMouseAxis (axis)
    kDefaultJoystickAxis,  // InputAxis::MakeJoystickAxis (axis)
};

// The kind decides which columns count: a button row uses only positive and altPositive, and a
// mouse or joystick row uses axis but no keys.
struct DefaultAxisRow
{
    const char* name;
    DefaultAxisKind kind;
    // Key names; null for none.
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
    int axis;
    bool invert;
};

// The one table of default axes, in their order.
constexpr DefaultAxisRow kDefaultAxes[] = {
    {"Horizontal", kDefaultKeyAxis, "right", "left", "d", "a", 0, false},
    {"Vertical", kDefaultKeyAxis, "up", "down", "w", "s", 0, false},
    {"Fire1", kDefaultButton, "left ctrl", nullptr, "mouse 0", nullptr, 0, false},
    {"Fire2", kDefaultButton, "left alt", nullptr, "mouse 1", nullptr, 0, false},
    {"Fire3", kDefaultButton, "left cmd", nullptr, "mouse 2", nullptr, 0, false},
    {"Jump", kDefaultButton, "space", nullptr, nullptr, nullptr, 0, false},
    {"Mouse X", kDefaultMouseAxis, nullptr, nullptr, nullptr, nullptr, 0, false},
    {"Mouse Y", kDefaultMouseAxis, nullptr, nullptr, nullptr, nullptr, 1, false},
    {"Mouse ScrollWheel", kDefaultMouseAxis, nullptr, nullptr, nullptr, nullptr, 2, false},
    {"Horizontal", kDefaultJoystickAxis, nullptr, nullptr, nullptr, nullptr, 0, false},
    {"Vertical", kDefaultJoystickAxis, nullptr, nullptr, nullptr, nullptr, 1, true},
    {"Fire1", kDefaultButton, "joystick button 0", nullptr, nullptr, nullptr, 0, false},
    {"Fire2", kDefaultButton, "joystick button 1", nullptr, nullptr, nullptr, 0, false},
    {"Fire3", kDefaultButton, "joystick button 2", nullptr, nullptr, nullptr, 0, false},
    {"Jump", kDefaultButton, "joystick button 3", nullptr, nullptr, nullptr, 0, false},
};

// InputKeyNameToKeyCode takes a std::string, which must not be built from a null pointer, hence
// the test.
int KeyOfName(const char* name) { return name != nullptr ? InputKeyNameToKeyCode(name) : kNoKey; }

InputAxis MakeDefaultAxis(const DefaultAxisRow& row)
{
    InputAxis axis(row.name);
    switch (row.kind)
    {
    case kDefaultKeyAxis:
        axis.MakeKeyAxis(KeyOfName(row.positive), KeyOfName(row.negative), KeyOfName(row.altPositive), KeyOfName(row.altNegative));
        break;
    case kDefaultButton:
        axis.MakeButton(KeyOfName(row.positive), KeyOfName(row.altPositive));
        break;
    case kDefaultMouseAxis:
        axis.MakeMouseAxis(row.axis);
        break;
    case kDefaultJoystickAxis:
        axis.MakeJoystickAxis(row.axis);
        break;
    }
    // Set after the switch because MakeJoystickAxis clears m_Invert; set earlier, the joystick
    // "Vertical" row would lose its inversion.
    axis.m_Invert = row.invert;
    return axis;
}

// An axis button is stored as its key name: a code without a name writes "", a name that is not a
// key (or empty) reads as no key.
template<class TransferFunction>
void TransferKeyName(TransferFunction& transfer, int& code, const char* fieldName, uint32_t metaFlags)
{
    std::string name;
    if (transfer.IsWriting())
        name = InputKeyCodeToName(code);
    transfer.Transfer(name, fieldName, metaFlags);
    if (transfer.IsReading())
        code = InputKeyNameToKeyCode(name);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// InputAxis

void InputAxis::MakeKeyAxis(int positive, int negative, int altPositive, int altNegative)
{
    m_PositiveButton = positive;
    m_NegativeButton = negative;
    m_AltPositiveButton = altPositive;
    m_AltNegativeButton = altNegative;
    m_Type = kKeyOrButtonAxis;
    // At 3 units per second a held key takes a third of a second from 0 to 1; a 0.02 s frame adds
    // 0.06.
    m_Gravity = 3.0f;
    m_Sensitivity = 3.0f;
    m_Snap = true;
}

void InputAxis::MakeButton(int positive, int altPositive)
{
    m_PositiveButton = positive;
    m_NegativeButton = kNoKey;
    m_AltPositiveButton = altPositive;
    m_AltNegativeButton = kNoKey;
    m_Type = kKeyOrButtonAxis;
    // Makes the axis act as a switch: in a 0.016 s frame the step is 16, which Update clamps to 1.
    m_Gravity = 1000.0f;
    m_Sensitivity = 1000.0f;
    m_Snap = false;
}

void InputAxis::MakeMouseAxis(int axis)
{
    m_Axis = axis;
    m_Type = kMouseMovementAxis;
    m_Dead = 0.0f;
    m_Sensitivity = 0.1f;
}

void InputAxis::MakeJoystickAxis(int axis)
{
    m_Axis = axis;
    m_Type = kJoystickAxis;
    m_Gravity = 0.0f;
    m_Dead = 0.19f;
    m_Sensitivity = 1.0f;
    m_Snap = false;
    m_Invert = false;
}

void InputAxis::ApplyGravity(float deltaTime)
{
    // The clamp absorbs long frames: at gravity 3 and 0.02 s, 0.05 becomes 0 rather than -0.01.
    // Gravity 0 holds the value.
    if (m_Gravity != 0.0f && m_Value > 0.0f)
        m_Value = std::max(m_Value - m_Gravity * deltaTime, 0.0f);
    if (m_Value < 0.0f)
        m_Value = std::min(m_Value + m_Gravity * deltaTime, 0.0f);
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // An inverted axis keeps its value negated; undo that for the update.
    if (m_Invert)
        m_Value = -m_Value;

    switch (m_Type)
    {
    case kJoystickAxis:
    {
        m_RawValue = input.GetJoystickPosition(m_JoyNum, m_Axis);
        float v = m_RawValue * m_Sensitivity;
        // Sensitivity is applied before the dead zone, so raising it shrinks the stick travel that
        // reads 0. Past the dead zone the value starts from 0 instead of jumping: with m_Dead
        // 0.19, 0.595 gives (0.595 - 0.19) / 0.81 = 0.5.
        if (v > 1.0f)
            m_Value = 1.0f;
        else if (v < -1.0f)
            m_Value = -1.0f;
        else if (-m_Dead < v && v < m_Dead)
            m_Value = 0.0f;
        else if (v > 0.0f)
            m_Value = (v - m_Dead) / (1.0f - m_Dead);
        else
            m_Value = -((-v - m_Dead) / (1.0f - m_Dead));
        break;
    }
    case kMouseMovementAxis:
    {
        const Vector3f& delta = input.GetMouseDelta();
        float d = m_Axis == 1 ? delta.y : m_Axis == 0 ? delta.x : delta.z;
        m_RawValue = d;
        // Not scaled by deltaTime, because the delta is already one frame's movement. The result
        // is not clamped to 1 either.
        m_Value = d * m_Sensitivity;
        break;
    }
    case kKeyOrButtonAxis:
    {
        // GetKey also counts a key pressed and released within the frame, so a quick tap still
        // moves the axis.
        bool positive = input.GetKey(m_PositiveButton) || input.GetKey(m_AltPositiveButton);
        bool negative = input.GetKey(m_NegativeButton) || input.GetKey(m_AltNegativeButton);
        m_RawValue = 0.0f;
        // Opposite keys cancel in the raw value only: m_Value is held, with neither sensitivity
        // nor gravity applied.
        if (positive && negative)
            break;
        if (positive)
        {
            // Snapping spends this frame on reaching 0; the climb starts with the next. Without
            // snap, gravity helps to undo the old direction: at 3 and 3 with 0.02 s, -0.5 goes to
            // -0.44 and, still below 0, on to -0.38.
            if (m_Snap && m_Value < 0.0f)
                m_Value = 0.0f;
            else
            {
                m_Value += m_Sensitivity * deltaTime;
                if (m_Value < 0.0f)
                    m_Value += m_Gravity * deltaTime;
            }
            m_Value = std::min(m_Value, 1.0f);
            m_RawValue = 1.0f;
        }
        else if (negative)
        {
            if (m_Snap && m_Value > 0.0f)
                m_Value = 0.0f;
            else
            {
                m_Value -= m_Sensitivity * deltaTime;
                if (m_Value > 0.0f)
                    m_Value -= m_Gravity * deltaTime;
            }
            m_Value = std::max(m_Value, -1.0f);
            m_RawValue = -1.0f;
        }
        else
            ApplyGravity(deltaTime);
        break;
    }
    default:
        break;
    }

    if (m_Invert)
    {
        m_Value = -m_Value;
        m_RawValue = -m_RawValue;
    }
}

template<class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_DescriptiveName, "descriptiveName");
    transfer.Transfer(m_DescriptiveNegativeName, "descriptiveNegativeName");
    // Since buttons are stored by name, renaming a key in the name table makes axes saved with the
    // old name load with kNoKey.
    TransferKeyName(transfer, m_NegativeButton, "negativeButton", 0x800);
    TransferKeyName(transfer, m_PositiveButton, "positiveButton", 0x800);
    TransferKeyName(transfer, m_AltNegativeButton, "altNegativeButton", 0);
    TransferKeyName(transfer, m_AltPositiveButton, "altPositiveButton", 0);
    transfer.Transfer(m_Gravity, "gravity");
    transfer.Transfer(m_Dead, "dead");
    transfer.Transfer(m_Sensitivity, "sensitivity", 0x800);
    transfer.Transfer(m_Snap, "snap");
    transfer.Transfer(m_Invert, "invert");
    transfer.Align();
    transfer.Transfer(m_Type, "type", 0x800);
    transfer.Transfer(m_Axis, "axis");
    transfer.Transfer(m_JoyNum, "joyNum");
}

// ---------------------------------------------------------------------------------------------
// InputManager

InputManager::InputManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Has to precede MakeDefaultAxes: without the maps the lookups give kNoKey, and the default
    // axes would have no keys.
    InitKeyNames();
    MakeDefaultAxes();
}

InputManager::~InputManager() = default;

void InputManager::MakeDefaultAxes()
{
    m_Axes.clear();
    for (const DefaultAxisRow& row : kDefaultAxes)
        m_Axes.push_back(MakeDefaultAxis(row));
}

void InputManager::CheckConsistency() { ResetInputAxes(); }

// Axis values restart at 0 because the axes are made anew, but this body leaves key, mouse and
// joystick state alone.
void InputManager::Reset()
{
    GlobalGameManager::Reset();
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::SetKeyState(int code, bool down)
{
    if (!IsKeyCode(code))
        return;
    // Edges come from comparing with the old held state, so m_KeyHeld may be overwritten only
    // afterwards, and the script byte is rebuilt last. A press and release in one frame leave both
    // edges set: the byte reads 1 + 2 + 4 = 7 until InputEndFrame.
    if (down && !m_KeyHeld[code])
        m_KeyDownThisFrame.set(code);
    if (!down && m_KeyHeld[code])
        m_KeyUpThisFrame.set(code);
    m_KeyHeld[code] = down;
    UpdateScriptKeyFlags(code);
}

// Rebuilds the byte from the bitsets instead of patching it. The index is not checked here, so
// callers must pass a valid code.
void InputManager::UpdateScriptKeyFlags(int code)
{
    m_ScriptKeyFlags[code] = uint8_t((IsHeldOrPressed(code) ? kScriptKeyHeldOrPressed : 0) |
                                     (m_KeyDownThisFrame[code] ? kScriptKeyDown : 0) |
                                     (m_KeyUpThisFrame[code] ? kScriptKeyUp : 0));
}

size_t InputManager::GetScriptKeyFlagsOffset()
{
    // The manager derives from Object alone, which has virtual members, so the two share an address.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return offsetof(InputManager, m_ScriptKeyFlags);
#pragma GCC diagnostic pop
}

bool InputManager::GetKey(int code) const { return IsHeldOrPressed(code); }
bool InputManager::GetKeyDown(int code) const { return IsKeyCode(code) && m_KeyDownThisFrame[code]; }
bool InputManager::GetKeyUp(int code) const { return IsKeyCode(code) && m_KeyUpThisFrame[code]; }
bool InputManager::GetAnyKey() const { return m_KeyHeld.any() || m_KeyDownThisFrame.any(); }
bool InputManager::GetAnyKeyDown() const { return m_KeyDownThisFrame.any(); }

float InputManager::GetJoystickPosition(int joystick, int axis) const
{
    // m_JoyNum and m_Axis can come from stored axes, so this check keeps InputAxis::Update inside
    // the table.
    if (joystick < 0 || joystick >= kJoystickCount || axis < 0 || axis >= kJoystickAxisCount)
        return 0.0f;
    return m_JoystickAxes[joystick][axis];
}

// A value written to row 0 lasts only until ProcessInput, which rebuilds that row from the others.
void InputManager::SetJoystickPosition(int joystick, int axis, float value)
{
    if (joystick < 0 || joystick >= kJoystickCount || axis < 0 || axis >= kJoystickAxisCount)
        return;
    m_JoystickAxes[joystick][axis] = value;
}

void InputManager::ProcessInput()
{
    // Cleared first, or an old value would keep winning after a stick is let go. The sign survives
    // the fold: 0.3 on joystick 1 and -0.8 on joystick 2 give -0.8. Axes with m_JoyNum 0 read this
    // row, so folding precedes the updates.
    float* any = m_JoystickAxes[0];
    for (int i = 0; i < kJoystickAxisCount; ++i)
        any[i] = 0.0f;
    for (int j = 1; j < kJoystickCount; ++j)
    {
        for (int i = 0; i < kJoystickAxisCount; ++i)
        {
            if (std::fabs(m_JoystickAxes[j][i]) > std::fabs(any[i]))
                any[i] = m_JoystickAxes[j][i];
        }
    }

    float deltaTime = TimeManagerDeltaTime();
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::InputEndFrame()
{
    // Taken before the sets are cleared. Without edges the script bytes already match the held
    // keys, and the scan is skipped.
    const bool edges = m_KeyDownThisFrame.any() || m_KeyUpThisFrame.any();
    // The sets are cleared before the bytes are refreshed from them: a newly held key goes from 3
    // to 1, a released one from 4 to 0.
    m_KeyDownThisFrame.reset();
    m_KeyUpThisFrame.reset();
    if (edges)
        for (int code = 0; code < kKeyCodeCount; ++code)
            if (m_ScriptKeyFlags[code] != 0)
                UpdateScriptKeyFlags(code);
    m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
    m_TypedText.clear();
}

void InputManager::ResetInputAxes()
{
    for (InputAxis& axis : m_Axes)
        axis.ResetValue();
    // A key still physically down now counts as not held, with no up edge; the next SetKeyState
    // press makes a new down edge.
    m_KeyHeld.reset();
    m_KeyDownThisFrame.reset();
    m_KeyUpThisFrame.reset();
    std::fill(std::begin(m_ScriptKeyFlags), std::end(m_ScriptKeyFlags), uint8_t(0));
    for (auto& row : m_JoystickAxes)
        for (float& value : row)
            value = 0.0f;
    m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
}

float InputManager::GetAxis(std::string_view name) const
{
    float best = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        // The strict comparison keeps the earlier axis on equal magnitudes. The sign is kept: 0.4
        // and -0.7 give -0.7.
        if (axis.m_Name == name && std::fabs(axis.GetValue()) > std::fabs(best))
            best = axis.GetValue();
    }
    return best;
}

float InputManager::GetAxisRaw(std::string_view name) const
{
    float best = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        // The winner can differ from GetAxis: a key just pressed has raw value 1 and beats a
        // joystick at 0.7, though its smoothed 0.06 would lose.
        if (axis.m_Name == name && std::fabs(axis.GetValueRaw()) > std::fabs(best))
            best = axis.GetValueRaw();
    }
    return best;
}

bool InputManager::AnyAxisKeyIn(const KeyBits& bits, const InputAxis& axis) const
{
    for (int code : {axis.m_PositiveButton, axis.m_NegativeButton, axis.m_AltPositiveButton, axis.m_AltNegativeButton})
    {
        if (IsKeyCode(code) && bits[code])
            return true;
    }
    return false;
}

// Looks at the keys, not the axis value, so smoothing has no effect and the negative keys count
// too.
bool InputManager::GetButton(std::string_view name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.m_Name != name)
            continue;
        if (IsHeldOrPressed(axis.m_PositiveButton) || IsHeldOrPressed(axis.m_NegativeButton) ||
            IsHeldOrPressed(axis.m_AltPositiveButton) || IsHeldOrPressed(axis.m_AltNegativeButton))
            return true;
    }
    return false;
}

bool InputManager::GetButtonDown(std::string_view name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        // Edges belong to single keys: pressing a second key while the first is held reports true
        // again.
        if (axis.m_Name == name && axis.m_Type == kKeyOrButtonAxis && AnyAxisKeyIn(m_KeyDownThisFrame, axis))
            return true;
    }
    return false;
}

bool InputManager::GetButtonUp(std::string_view name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        // Releasing one key reports true even while another key of the axis is held, so GetButton
        // can be true in the same frame.
        if (axis.m_Name == name && axis.m_Type == kKeyOrButtonAxis && AnyAxisKeyIn(m_KeyUpThisFrame, axis))
            return true;
    }
    return false;
}

bool InputManager::GetEatKeyPressOnTextFieldFocus() const
{
    return m_EatKeyPressOnTextFieldFocus;
}

IMPLEMENT_OBJECT_SERIALIZE(InputManager)

// The global-manager base has no fields of its own.
template<class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Axes, "m_Axes", 0x800);
}

InputManager* GetInputManagerPtr() { return static_cast<InputManager*>(GetManagerInSlot(kInputManagerSlot)); }
// Dereferences without a null test, so call it only once the slot is filled.
InputManager& GetInputManager() { return *GetInputManagerPtr(); }

void RegisterInputManagerClassID()
{
    // The name maps live with the class, not with an instance. InitKeyNames returns at once when
    // they exist, so the constructor may call it too.
    RegisterClassCallbacks(kClassInputManager, [] { RegisterEngineClass<InputManager>(); }, InitKeyNames, nullptr, CleanupKeyNames);
}
