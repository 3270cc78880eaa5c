/*
 * Answers the script calls of VezerEngine.Input from two sources of state: the input manager,
 * which may be absent and is looked up and null-checked on each use, and the DeviceInput object,
 * which is used without a check. Key, mouse-button and named-button calls differ only in the
 * member function they pass to a shared helper, which validates the argument and then runs the
 * query. Bad key codes, key names and indexes raise a script exception, and the function still
 * returns a false or zeroed value. The table at the end makes the functions callable from scripts.
 */
#include "Runtime/ExportGenerated/InputBindings.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyCodes.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
// Code 0 stands for no key and is left out of the valid range, which ends at the last index of the
// key table.
constexpr int kFirstKeyCode = 1;
constexpr int kLastKeyCode = kKeyCodeCount - 1;

constexpr const char* kInvalidKeyCode = "Invalid KeyCode enum.";
// The only message with a placeholder, so it is passed as the format itself; the others go through
// "%s".
constexpr const char* kUnknownKeyName = "Input Key named: %s is unknown";
constexpr const char* kIndexOutOfBounds = "Index out of bounds.";
constexpr const char* kInternalError = "Internal error.";

// Pointers to const members let one helper serve the held, pressed and released queries. KeyQuery
// takes a key code and NameQuery a button name.
typedef bool (InputManager::*KeyQuery)(int) const;
typedef bool (InputManager::*NameQuery)(std::string_view) const;

// Takes 64 bits so that MouseButton can test its sum before narrowing it to int.
bool IsKeyCode(int64_t code) { return code >= kFirstKeyCode && code <= kLastKeyCode; }

// Does no range check of its own: callers must pass a code they have already validated or looked
// up. Without an input manager every key reads false.
ManagedBoolean ReadKey(int code, KeyQuery query)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && (input->*query)(code);
}

// Code 0 is no key; other codes outside the table are a script's mistake.
ManagedBoolean KeyByCode(int code, KeyQuery query)
{
    // Has to come before the range test, which would reject 0 and raise.
    if (code == kNoKey)
        return false;
    if (!IsKeyCode(code))
    {
        // A bad code raises even when there is no input manager, because the check comes before
        // ReadKey looks for one.
        RaiseVezerException("%s", kInvalidKeyCode);
        return false;
    }
    return ReadKey(code, query);
}

// Turns the name into a key code and then reads it as KeyByCode does. An unknown name comes back
// from the lookup as kNoKey, so here that value raises, whereas a script passing code 0 directly
// just gets false.
ManagedBoolean KeyByName(MonoString* name, KeyQuery query)
{
    const std::string text = ManagedStringToStdString(name);
    const int code = InputKeyNameToKeyCode(text);
    if (code == kNoKey)
    {
        RaiseVezerException(kUnknownKeyName, text.c_str());
        return false;
    }
    return ReadKey(code, query);
}

// Buttons past the table's mouse and joystick keys read false rather than raise.
ManagedBoolean MouseButton(int button, KeyQuery query)
{
    // Widened before the addition, because a large button number would overflow an int. Button 0
    // gives 323 and button 246 gives 569, the last valid code; button 247 gives 570 and reads
    // false.
    const int64_t code = int64_t(kMouseButton0Key) + button;
    // The narrowing cast is reached only after the range test has passed, so it loses nothing.
    return IsKeyCode(code) && ReadKey(int(code), query);
}

// Answers the query for the name's text: an ASCII name of up to 128 units narrowed on the stack
// (scripts read short literal names every frame), any other through the engine text.
template<class Query>
auto WithAxisName(MonoString* name, Query query)
{
    // The text lives in this buffer or in the local string below, so the query runs before the
    // function returns and must not keep the view or return anything that points into it. Both
    // paths must also yield the same type, since the return type is deduced.
    char buffer[128];
    const int length = ManagedAsciiStringToBuffer(name, buffer, int(sizeof(buffer)));
    // A negative length means the name did not go into the buffer. Zero is a valid length, so an
    // empty name takes the fast path too, and the view is bounded by the length rather than by a
    // terminator.
    if (length >= 0)
        return query(std::string_view(buffer, size_t(length)));
    const std::string text = ManagedStringToStdString(name);
    return query(std::string_view(text));
}

// Checks for the manager first, so no text is converted when there is nobody to ask.
ManagedBoolean ButtonByName(MonoString* name, NameQuery query)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && WithAxisName(name, [&](std::string_view text) { return (input->*query)(text); });
}
} // namespace

// Gives the address of the slot, not of the manager in it, so a reader sees whichever manager is
// there at the time. The reader must load the pointer from the slot, and only then add the offset
// from Input_GetKeyFlagsOffset to reach the flags.
intptr_t Input_GetKeyFlagsSlot() { return reinterpret_cast<intptr_t>(&GetManagerSlots().managers[kInputManagerSlot]); }
int Input_GetKeyFlagsOffset() { return int(InputManager::GetScriptKeyFlagsOffset()); }
// Valid indexes into the flags run from 0 to one less than this count, the same bound that
// kLastKeyCode uses.
int Input_GetKeyFlagsCount() { return kKeyCodeCount; }

ManagedBoolean Input_GetKeyInt(int key) { return KeyByCode(key, &InputManager::GetKey); }
ManagedBoolean Input_GetKeyDownInt(int key) { return KeyByCode(key, &InputManager::GetKeyDown); }
ManagedBoolean Input_GetKeyUpInt(int key) { return KeyByCode(key, &InputManager::GetKeyUp); }
ManagedBoolean Input_GetKeyString(MonoString* name) { return KeyByName(name, &InputManager::GetKey); }
ManagedBoolean Input_GetKeyDownString(MonoString* name) { return KeyByName(name, &InputManager::GetKeyDown); }
ManagedBoolean Input_GetKeyUpString(MonoString* name) { return KeyByName(name, &InputManager::GetKeyUp); }

float Input_GetAxis(MonoString* axisName)
{
    const InputManager* input = GetInputManagerPtr();
    // The name is converted only when there is a manager; without one the axis rests at 0.
    return input != nullptr ? WithAxisName(axisName, [&](std::string_view text) { return input->GetAxis(text); }) : 0.0f;
}

float Input_GetAxisRaw(MonoString* axisName)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? WithAxisName(axisName, [&](std::string_view text) { return input->GetAxisRaw(text); }) : 0.0f;
}

ManagedBoolean Input_GetButton(MonoString* buttonName) { return ButtonByName(buttonName, &InputManager::GetButton); }
ManagedBoolean Input_GetButtonDown(MonoString* buttonName) { return ButtonByName(buttonName, &InputManager::GetButtonDown); }
ManagedBoolean Input_GetButtonUp(MonoString* buttonName) { return ButtonByName(buttonName, &InputManager::GetButtonUp); }

// Mouse buttons are entries in the key table, so these three use the key queries rather than the
// named-button ones.
ManagedBoolean Input_GetMouseButton(int button) { return MouseButton(button, &InputManager::GetKey); }
ManagedBoolean Input_GetMouseButtonDown(int button) { return MouseButton(button, &InputManager::GetKeyDown); }
ManagedBoolean Input_GetMouseButtonUp(int button) { return MouseButton(button, &InputManager::GetKeyUp); }

ManagedBoolean Input_get_anyKey()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetAnyKey();
}

ManagedBoolean Input_get_anyKeyDown()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetAnyKeyDown();
}

MonoString* Input_get_inputString()
{
    const InputManager* input = GetInputManagerPtr();
    // Without a manager an empty text goes through the same conversion, so there is no separate
    // null result to handle here.
    return StdStringToManagedString(input != nullptr ? input->GetTypedText() : std::string());
}

Vector3f Input_get_mousePosition()
{
    const InputManager* input = GetInputManagerPtr();
    const Vector2f position = input != nullptr ? input->GetMousePosition() : Vector2f(0.0f, 0.0f);
    // The manager holds a two-dimensional position; z is filled with 0 because scripts expect a
    // Vector3.
    return Vector3f(position.x, position.y, 0.0f);
}

// A constant answer that does not depend on the input manager.
ManagedBoolean Input_get_mousePresent() { return true; }

ManagedBoolean Input_get_simulateMouseWithTouches()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetSimulateMouseWithTouches();
}

void Input_set_simulateMouseWithTouches(ManagedBoolean simulate)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetSimulateMouseWithTouches(simulate != 0);
}

void Input_ResetInputAxes() {}

MonoArray* Input_GetJoystickNames() { return StringVectorToManagedArray({}); }

ManagedBoolean Input_get_eatKeyPressOnTextFieldFocus()
{
    const InputManager* input = GetInputManagerPtr();
    // The result is not always the stored flag: with the flag off and a modal window open it is
    // true. Code that saves this value and writes it back during a modal window would therefore
    // switch the stored flag on.
    return input != nullptr && (input->GetEatKeyPressOnTextFieldFocus() || GUIHasModalWindow());
}

void Input_set_eatKeyPressOnTextFieldFocus(ManagedBoolean eat)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetEatKeyPressOnTextFieldFocus(eat != 0);
}

int Input_get_imeCompositionMode()
{
    const InputManager* input = GetInputManagerPtr();
    // Mode 0 is also what a missing manager reports, so a caller cannot tell the two apart.
    return input != nullptr ? input->GetIMECompositionMode() : 0;
}

void Input_set_imeCompositionMode(int mode)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetIMECompositionMode(mode);
}

MonoString* Input_get_compositionString()
{
    const InputManager* input = GetInputManagerPtr();
    return StdStringToManagedString(input != nullptr ? input->GetCompositionString() : std::string());
}

ManagedBoolean Input_get_imeIsSelected()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetIMEIsSelected();
}

void Input_INTERNAL_get_compositionCursorPos(Vector2f* value)
{
    // The output is written in both cases, so the caller's vector need not be initialised, but the
    // pointer must be valid.
    const InputManager* input = GetInputManagerPtr();
    *value = input != nullptr ? input->GetCompositionCursorPos() : Vector2f(0.0f, 0.0f);
}

void Input_INTERNAL_set_compositionCursorPos(const Vector2f* value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionCursorPos(*value);
}

int Input_get_touchCount() { return int(GetDeviceInput().GetTouchCount()); }

Touch Input_GetTouch(int index)
{
    Touch touch = {};
    DeviceInput& device = GetDeviceInput();
    // The negative test comes before the cast to unsigned. With two touches, indexes 0 and 1 pass
    // and 2 raises.
    if (index < 0 || unsigned(index) >= device.GetTouchCount())
    {
        RaiseVezerException("%s", kIndexOutOfBounds);
        return touch;
    }
    if (!device.GetTouch(unsigned(index), touch))
    {
        RaiseVezerException("%s", kInternalError);
        // Returns a fresh zeroed touch, because the failed copy may have written part of the local
        // one.
        return Touch{};
    }
    return touch;
}

// Saves scripts a second call in the common one-finger case. The output is zeroed first, so the
// early return for no touches leaves a defined value.
int Input_GetTouchCountAndFirst(Touch* first)
{
    *first = Touch{};
    DeviceInput& device = GetDeviceInput();
    const unsigned count = device.GetTouchCount();
    if (count == 0)
        return 0;
    // A failed copy clears the output again and returns 0 with the exception, so the count never
    // promises a touch that was not delivered.
    if (!device.GetTouch(0, *first))
    {
        *first = Touch{};
        RaiseVezerException("%s", kInternalError);
        return 0;
    }
    return int(count);
}

ManagedBoolean Input_get_multiTouchEnabled() { return GetDeviceInput().GetMultiTouchEnabled(); }
void Input_set_multiTouchEnabled(ManagedBoolean enabled) { GetDeviceInput().SetMultiTouchEnabled(enabled != 0); }
Vector3f Input_get_acceleration() { return GetDeviceInput().GetAcceleration(); }
int Input_get_accelerationEventCount() { return GetDeviceInput().GetAccelerationEventCount(); }

// A sample dropped between the count and the copy (the queue empties with a new frame's first
// sample) is out of bounds as well.
AccelerationEvent Input_GetAccelerationEvent(int index)
{
    AccelerationEvent event = {};
    DeviceInput& device = GetDeviceInput();
    // The order matters: the copy is tried only for an index already found to be in range, and
    // either failure ends in the same exception.
    if (index < 0 || index >= device.GetAccelerationEventCount() || !device.GetAccelerationEvent(index, event))
    {
        RaiseVezerException("%s", kIndexOutOfBounds);
        return AccelerationEvent{};
    }
    return event;
}

int Input_get_deviceOrientation() { return GetDeviceInput().GetDeviceOrientation(); }
ManagedBoolean Input_get_compensateSensors() { return GetDeviceInput().GetCompensateSensors(); }
void Input_set_compensateSensors(ManagedBoolean compensate) { GetDeviceInput().SetCompensateSensors(compensate != 0); }
ManagedBoolean Input_get_isGyroAvailable() { return GetDeviceInput().IsGyroAvailable(); }
int Input_mainGyroIndex_Internal() { return GetDeviceInput().GetMainGyroIndex(); }

namespace
{
// The runtime does not compare signatures, so a function's parameters and return type must be
// changed together with the managed declaration behind its name.
const InternalCallEntry kInputCallEntries[] = {
    // VezerEngine.Input
    {"VezerEngine.Input::GetKeyFlagsSlot", VEZER_ICALL(Input_GetKeyFlagsSlot)},
    {"VezerEngine.Input::GetKeyFlagsOffset", VEZER_ICALL(Input_GetKeyFlagsOffset)},
    {"VezerEngine.Input::GetKeyFlagsCount", VEZER_ICALL(Input_GetKeyFlagsCount)},
    {"VezerEngine.Input::GetKeyInt", VEZER_ICALL(Input_GetKeyInt)},
    {"VezerEngine.Input::GetKeyDownInt", VEZER_ICALL(Input_GetKeyDownInt)},
    {"VezerEngine.Input::GetKeyUpInt", VEZER_ICALL(Input_GetKeyUpInt)},
    {"VezerEngine.Input::GetKeyString", VEZER_ICALL(Input_GetKeyString)},
    {"VezerEngine.Input::GetKeyDownString", VEZER_ICALL(Input_GetKeyDownString)},
    {"VezerEngine.Input::GetKeyUpString", VEZER_ICALL(Input_GetKeyUpString)},
    {"VezerEngine.Input::GetAxis", VEZER_ICALL(Input_GetAxis)},
    {"VezerEngine.Input::GetAxisRaw", VEZER_ICALL(Input_GetAxisRaw)},
    {"VezerEngine.Input::GetButton", VEZER_ICALL(Input_GetButton)},
    {"VezerEngine.Input::GetButtonDown", VEZER_ICALL(Input_GetButtonDown)},
    {"VezerEngine.Input::GetButtonUp", VEZER_ICALL(Input_GetButtonUp)},
    {"VezerEngine.Input::GetMouseButton", VEZER_ICALL(Input_GetMouseButton)},
    {"VezerEngine.Input::GetMouseButtonDown", VEZER_ICALL(Input_GetMouseButtonDown)},
    {"VezerEngine.Input::GetMouseButtonUp", VEZER_ICALL(Input_GetMouseButtonUp)},
    {"VezerEngine.Input::get_anyKey", VEZER_ICALL(Input_get_anyKey)},
    {"VezerEngine.Input::get_anyKeyDown", VEZER_ICALL(Input_get_anyKeyDown)},
    {"VezerEngine.Input::get_inputString", VEZER_ICALL(Input_get_inputString)},
    {"VezerEngine.Input::get_mousePosition", VEZER_ICALL(Input_get_mousePosition)},
    {"VezerEngine.Input::get_mousePresent", VEZER_ICALL(Input_get_mousePresent)},
    {"VezerEngine.Input::get_simulateMouseWithTouches", VEZER_ICALL(Input_get_simulateMouseWithTouches)},
    {"VezerEngine.Input::set_simulateMouseWithTouches", VEZER_ICALL(Input_set_simulateMouseWithTouches)},
    {"VezerEngine.Input::ResetInputAxes", VEZER_ICALL(Input_ResetInputAxes)},
    {"VezerEngine.Input::GetJoystickNames", VEZER_ICALL(Input_GetJoystickNames)},
    {"VezerEngine.Input::get_eatKeyPressOnTextFieldFocus", VEZER_ICALL(Input_get_eatKeyPressOnTextFieldFocus)},
    {"VezerEngine.Input::set_eatKeyPressOnTextFieldFocus", VEZER_ICALL(Input_set_eatKeyPressOnTextFieldFocus)},
    {"VezerEngine.Input::get_imeCompositionMode", VEZER_ICALL(Input_get_imeCompositionMode)},
    {"VezerEngine.Input::set_imeCompositionMode", VEZER_ICALL(Input_set_imeCompositionMode)},
    {"VezerEngine.Input::get_compositionString", VEZER_ICALL(Input_get_compositionString)},
    {"VezerEngine.Input::get_imeIsSelected", VEZER_ICALL(Input_get_imeIsSelected)},
    {"VezerEngine.Input::INTERNAL_get_compositionCursorPos", VEZER_ICALL(Input_INTERNAL_get_compositionCursorPos)},
    {"VezerEngine.Input::INTERNAL_set_compositionCursorPos", VEZER_ICALL(Input_INTERNAL_set_compositionCursorPos)},
    {"VezerEngine.Input::get_touchCount", VEZER_ICALL(Input_get_touchCount)},
    {"VezerEngine.Input::GetTouch", VEZER_ICALL(Input_GetTouch)},
    {"VezerEngine.Input::GetTouchCountAndFirst", VEZER_ICALL(Input_GetTouchCountAndFirst)},
    {"VezerEngine.Input::get_multiTouchEnabled", VEZER_ICALL(Input_get_multiTouchEnabled)},
    {"VezerEngine.Input::set_multiTouchEnabled", VEZER_ICALL(Input_set_multiTouchEnabled)},
    {"VezerEngine.Input::get_acceleration", VEZER_ICALL(Input_get_acceleration)},
    {"VezerEngine.Input::get_accelerationEventCount", VEZER_ICALL(Input_get_accelerationEventCount)},
    {"VezerEngine.Input::GetAccelerationEvent", VEZER_ICALL(Input_GetAccelerationEvent)},
    {"VezerEngine.Input::get_deviceOrientation", VEZER_ICALL(Input_get_deviceOrientation)},
    {"VezerEngine.Input::get_compensateSensors", VEZER_ICALL(Input_get_compensateSensors)},
    {"VezerEngine.Input::set_compensateSensors", VEZER_ICALL(Input_set_compensateSensors)},
    {"VezerEngine.Input::get_isGyroAvailable", VEZER_ICALL(Input_get_isGyroAvailable)},
    {"VezerEngine.Input::mainGyroIndex_Internal", VEZER_ICALL(Input_mainGyroIndex_Internal)},
};
} // namespace

const InternalCallTable kInputInternalCalls = kInputCallEntries;
