#pragma once

#include <string>

// Key codes: 0 .. kKeyCodeCount - 1, 0 meaning no key. Mouse button n (0..6) is key 323 + n;
// button b (0..19) of joystick j (0..11, joystick 0 standing for any joystick) is key
// 330 + 20 * j + b. Every named code has exactly one name (the table in KeyCodes.cpp); names are
// matched exactly and case-sensitively ("a" is a key, "A" is not).

constexpr int kKeyCodeCount = 570;
constexpr int kNoKey = 0;
constexpr int kMouseButtonCount = 7;
constexpr int kJoystickCount = 12;          // row 0 is "any joystick"
constexpr int kJoystickButtonCount = 20;
constexpr int kJoystickAxisCount = 20;

constexpr int kMouseButton0Key = 323;
constexpr int kJoystickButton0Key = 330;

constexpr int MouseButtonKey(int button) { return kMouseButton0Key + button; }
constexpr int JoystickButtonKey(int joystick, int button) { return kJoystickButton0Key + kJoystickButtonCount * joystick + button; }

static_assert(JoystickButtonKey(kJoystickCount - 1, kJoystickButtonCount - 1) == kKeyCodeCount - 1);

// Builds the two process-wide key-name maps (code -> name, name -> code) from the name table; a
// second call does nothing. Run by the input manager's class initialisation, before any input
// manager is made. Main thread.
void InitKeyNames();
// Frees both maps (class clean-up); lookups answer 0 and "" afterwards until InitKeyNames again.
void CleanupKeyNames();

// 0 for a name that is not a key (and before InitKeyNames).
int InputKeyNameToKeyCode(const std::string& name);
// The empty string for a code without a name (and before InitKeyNames).
std::string InputKeyCodeToName(int code);
