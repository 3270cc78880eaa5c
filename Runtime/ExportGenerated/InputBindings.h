#pragma once

#include <cstdint>

#include "Runtime/Input/DeviceInput.h"
#include "Runtime/Scripting/ScriptingTypes.h"

struct Vector2f;

// The native side of VezerEngine.Input. Keys, buttons, axes, the mouse and typed text are the
// input manager's (false, 0 and empty while there is none); touches and motion are the device's
// (DeviceInput). Key codes 1 to 569 are read, 0 reads false and any other code raises "Invalid
// KeyCode enum."; a key name that is no key raises "Input Key named: %s is unknown". Mouse button
// n is key 323 + n, and a button whose key falls outside 1 to 569 reads false. Touch and
// acceleration indexes outside [0, count) raise "Index out of bounds."; a touch gone between the
// count and the copy raises "Internal error.". Main thread.
// Where scripts read the key states without a call (InputManager::GetScriptKeyFlags): the address
// of the input manager's slot, the flag table's offset from the manager's address, and the number
// of key codes the table holds.
intptr_t Input_GetKeyFlagsSlot();
int Input_GetKeyFlagsOffset();
int Input_GetKeyFlagsCount();
ManagedBoolean Input_GetKeyInt(int key);
ManagedBoolean Input_GetKeyDownInt(int key);
ManagedBoolean Input_GetKeyUpInt(int key);
ManagedBoolean Input_GetKeyString(MonoString* name);
ManagedBoolean Input_GetKeyDownString(MonoString* name);
ManagedBoolean Input_GetKeyUpString(MonoString* name);
float Input_GetAxis(MonoString* axisName);
float Input_GetAxisRaw(MonoString* axisName);
ManagedBoolean Input_GetButton(MonoString* buttonName);
ManagedBoolean Input_GetButtonDown(MonoString* buttonName);
ManagedBoolean Input_GetButtonUp(MonoString* buttonName);
ManagedBoolean Input_GetMouseButton(int button);
ManagedBoolean Input_GetMouseButtonDown(int button);
ManagedBoolean Input_GetMouseButtonUp(int button);
ManagedBoolean Input_get_anyKey();
ManagedBoolean Input_get_anyKeyDown();
MonoString* Input_get_inputString();
Vector3f Input_get_mousePosition();
ManagedBoolean Input_get_mousePresent();
ManagedBoolean Input_get_simulateMouseWithTouches();
void Input_set_simulateMouseWithTouches(ManagedBoolean simulate);
// Does nothing on this platform.
void Input_ResetInputAxes();
// Always an empty array.
MonoArray* Input_GetJoystickNames();
// The input manager's flag, or true while the immediate-mode GUI has a modal window.
ManagedBoolean Input_get_eatKeyPressOnTextFieldFocus();
void Input_set_eatKeyPressOnTextFieldFocus(ManagedBoolean eat);
int Input_get_imeCompositionMode();
void Input_set_imeCompositionMode(int mode);
MonoString* Input_get_compositionString();
ManagedBoolean Input_get_imeIsSelected();
void Input_INTERNAL_get_compositionCursorPos(Vector2f* value);
void Input_INTERNAL_set_compositionCursorPos(const Vector2f* value);

int Input_get_touchCount();
Touch Input_GetTouch(int index);
// touchCount, and GetTouch(0) into first when there is a touch (else a zeroed touch).
int Input_GetTouchCountAndFirst(Touch* first);
ManagedBoolean Input_get_multiTouchEnabled();
void Input_set_multiTouchEnabled(ManagedBoolean enabled);
Vector3f Input_get_acceleration();
int Input_get_accelerationEventCount();
AccelerationEvent Input_GetAccelerationEvent(int index);
int Input_get_deviceOrientation();
ManagedBoolean Input_get_compensateSensors();
void Input_set_compensateSensors(ManagedBoolean compensate);
ManagedBoolean Input_get_isGyroAvailable();
int Input_mainGyroIndex_Internal();
