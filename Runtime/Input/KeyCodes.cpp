/*
 * Gives key codes their names and finds codes again by name. InitKeyNames expands the ranges of
 * one constant table through NameOfCode into gKeyCodeToName, then inverts that map into
 * gKeyNameToCode; the two lookups only read them. Both pointers are process-wide and used without
 * locking. They are null until InitKeyNames and again after CleanupKeyNames, when lookups report
 * no key or no name.
 */
#include "Runtime/Input/KeyCodes.h"

#include <cstdio>
#include <map>
#include <new>

#include "Runtime/Utilities/MemoryManager.h"

namespace
{
// How a row of the name table names its codes.
enum KeyNameRule
{
    kNameLiteral,         // the one code `first` is named `text`
    kNameAsciiCharacter,  // each code is named by the one character with that code
    kNameNumbered,        // code c is named printf(text, firstNumber + c - first)
    kNameJoystickButton,  // code c is named printf(text, joystick, button) of c = 330 + 20 * joystick + button
};

// Covers first to last, both included. For the two numbered rules text is a printf format, so its
// %d count has to match what NameOfCode passes: one number for kNameNumbered, two for
// kNameJoystickButton.
struct KeyNameRow
{
    int first;
    int last;
    KeyNameRule rule;
    const char* text;
    int firstNumber;
};

// The one table of key names. Codes it does not cover have no name: 1..7, 10, 11, 14..18, 20..26,
// 28..31, 37, 65..90, 123..126, 128..159 and 297..299.
constexpr KeyNameRow kKeyNameTable[] = {
    {8, 8, kNameLiteral, "backspace", 0},
    {9, 9, kNameLiteral, "tab", 0},
    {12, 12, kNameLiteral, "clear", 0},
    {13, 13, kNameLiteral, "return", 0},
    {19, 19, kNameLiteral, "pause", 0},
    {27, 27, kNameLiteral, "escape", 0},
    {32, 32, kNameLiteral, "space", 0},
    {33, 36, kNameAsciiCharacter, nullptr, 0},
    {38, 64, kNameAsciiCharacter, nullptr, 0},
    {91, 122, kNameAsciiCharacter, nullptr, 0},
    {127, 127, kNameLiteral, "delete", 0},
    {160, 255, kNameNumbered, "world %d", 0},
    {256, 265, kNameNumbered, "[%d]", 0},  // keypad digits
    {266, 266, kNameLiteral, "[.]", 0},
    {267, 267, kNameLiteral, "[/]", 0},
    {268, 268, kNameLiteral, "[*]", 0},
    {269, 269, kNameLiteral, "[-]", 0},
    {270, 270, kNameLiteral, "[+]", 0},
    {271, 271, kNameLiteral, "enter", 0},
    {272, 272, kNameLiteral, "equals", 0},
    {273, 273, kNameLiteral, "up", 0},
    {274, 274, kNameLiteral, "down", 0},
    {275, 275, kNameLiteral, "right", 0},
    {276, 276, kNameLiteral, "left", 0},
    {277, 277, kNameLiteral, "insert", 0},
    {278, 278, kNameLiteral, "home", 0},
    {279, 279, kNameLiteral, "end", 0},
    {280, 280, kNameLiteral, "page up", 0},
    {281, 281, kNameLiteral, "page down", 0},
    {282, 296, kNameNumbered, "f%d", 1},
    {300, 300, kNameLiteral, "numlock", 0},
    {301, 301, kNameLiteral, "caps lock", 0},
    {302, 302, kNameLiteral, "scroll lock", 0},
    {303, 303, kNameLiteral, "right shift", 0},
    {304, 304, kNameLiteral, "left shift", 0},
    {305, 305, kNameLiteral, "right ctrl", 0},
    {306, 306, kNameLiteral, "left ctrl", 0},
    {307, 307, kNameLiteral, "right alt", 0},
    {308, 308, kNameLiteral, "left alt", 0},
    {309, 309, kNameLiteral, "right cmd", 0},
    {310, 310, kNameLiteral, "left cmd", 0},
    {311, 311, kNameLiteral, "left super", 0},
    {312, 312, kNameLiteral, "right super", 0},
    {313, 313, kNameLiteral, "alt gr", 0},
    {314, 314, kNameLiteral, "compose", 0},
    {315, 315, kNameLiteral, "help", 0},
    {316, 316, kNameLiteral, "print screen", 0},
    {317, 317, kNameLiteral, "sys req", 0},
    {318, 318, kNameLiteral, "break", 0},
    {319, 319, kNameLiteral, "menu", 0},
    {320, 320, kNameLiteral, "power", 0},
    {321, 321, kNameLiteral, "euro", 0},
    {322, 322, kNameLiteral, "undo", 0},
    {kMouseButton0Key, kMouseButton0Key + kMouseButtonCount - 1, kNameNumbered, "mouse %d", 0},
    {JoystickButtonKey(0, 0), JoystickButtonKey(0, kJoystickButtonCount - 1), kNameNumbered, "joystick button %d", 0},
    {JoystickButtonKey(1, 0), JoystickButtonKey(kJoystickCount - 1, kJoystickButtonCount - 1), kNameJoystickButton, "joystick %d button %d", 0},
};

typedef std::map<int, std::string> KeyCodeToNameMap;
typedef std::map<std::string, int> KeyNameToCodeMap;

// Null means not built. InitKeyNames tests only this pointer, so the two have to be set and
// cleared together.
KeyCodeToNameMap* gKeyCodeToName = nullptr;
KeyNameToCodeMap* gKeyNameToCode = nullptr;

// The maps are owned by the input manager's source file for memory accounting.
const char* const kKeyNamesOwnerFile = "Runtime/Input/InputManager";

template<class T>
T* NewKeyMap()
{
    void* memory = LabeledAlignedAlloc(sizeof(T), alignof(T), kMemManager, kAllocateOptionNone, kKeyNamesOwnerFile, __LINE__);
    // The allocation is raw memory, so the map is constructed in place; CleanupKeyNames releases
    // it under the same kMemManager label.
    return new (memory) T();
}

std::string NameOfCode(const KeyNameRow& row, int code)
{
    // The longest name, "joystick 11 button 19", takes 21 characters plus the terminator; snprintf
    // would cut off anything beyond 31.
    char buffer[32];
    switch (row.rule)
    {
    case kNameLiteral:
        return row.text;
    case kNameAsciiCharacter:
        return std::string(1, char(code));
    case kNameNumbered:
        // Code 284 in the row that starts at 282 with firstNumber 1 gives 1 + 284 - 282 = 3, so
        // "f3".
        std::snprintf(buffer, sizeof(buffer), row.text, row.firstNumber + code - row.first);
        return buffer;
    case kNameJoystickButton:
        // Code 357 is 27 past the first joystick button: 27 / 20 = 1 and 27 % 20 = 7 give
        // "joystick 1 button 7".
        std::snprintf(buffer, sizeof(buffer), row.text, (code - kJoystickButton0Key) / kJoystickButtonCount,
                      (code - kJoystickButton0Key) % kJoystickButtonCount);
        return buffer;
    }
    return std::string();
}
} // namespace

void InitKeyNames()
{
    if (gKeyCodeToName != nullptr)
        return;
    gKeyCodeToName = NewKeyMap<KeyCodeToNameMap>();
    gKeyNameToCode = NewKeyMap<KeyNameToCodeMap>();
    for (const KeyNameRow& row : kKeyNameTable)
    {
        // If rows overlapped, the later row would replace the name of a shared code.
        for (int code = row.first; code <= row.last; ++code)
            (*gKeyCodeToName)[code] = NameOfCode(row, code);
    }
    gKeyNameToCode->clear();
    // Goes through the codes in ascending order, so if two codes shared a name, the higher one
    // would win the reverse lookup.
    for (const auto& entry : *gKeyCodeToName)
        (*gKeyNameToCode)[entry.second] = entry.first;
}

void CleanupKeyNames()
{
    VEZER_DELETE(gKeyCodeToName, kMemManager);
    VEZER_DELETE(gKeyNameToCode, kMemManager);
    // Null pointers keep the lookups off the freed maps and let a later InitKeyNames build them
    // again.
    gKeyCodeToName = nullptr;
    gKeyNameToCode = nullptr;
}

int InputKeyNameToKeyCode(const std::string& name)
{
    if (gKeyNameToCode == nullptr)
        return kNoKey;
    // Uses find because operator[] would add an entry for an unknown name.
    auto found = gKeyNameToCode->find(name);
    return found != gKeyNameToCode->end() ? found->second : kNoKey;
}

std::string InputKeyCodeToName(int code)
{
    if (gKeyCodeToName == nullptr)
        return std::string();
    auto found = gKeyCodeToName->find(code);
    // Returns a copy, so the result stays valid after CleanupKeyNames.
    return found != gKeyCodeToName->end() ? found->second : std::string();
}
