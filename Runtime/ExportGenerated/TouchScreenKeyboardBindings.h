#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

struct Rectf;

// The natives of VezerEngine.TouchScreenKeyboard and of its older name VezerEngine.iPhoneKeyboard
// (the same functions serve both). Each managed object holds in its one field the shell's record
// of its settings (ApplicationShell::CreateTouchScreenKeyboard), or zero; the queries read the
// shell's single keyboard. Main thread, but for Destroy.

// TouchScreenKeyboard_InternalConstructorHelperArguments: five 32-bit values, the flags 0 or 1.
struct TouchScreenKeyboardArguments
{
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

// iPhoneKeyboard_InternalConstructorHelperArguments, passed by value: a string, five 32-bit values
// and a string. On this host the runtime lays it out in 40 bytes (the second string after 4 bytes
// of padding); the fields are read at the runtime's own offsets.
struct iPhoneKeyboardArgumentBytes
{
    uint64_t words[5];
};

void TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(MonoObject* self, const TouchScreenKeyboardArguments* arguments,
                                                                       MonoString* text, MonoString* placeholder);
void iPhoneKeyboard_iPhoneKeyboard_InternalConstructorHelper(MonoObject* self, iPhoneKeyboardArgumentBytes arguments);
// Clears the field and frees the record; from the finaliser's thread the freeing is posted to the
// main run loop.
void TouchScreenKeyboard_Destroy(MonoObject* self);
// "" without a record.
MonoString* TouchScreenKeyboard_get_text(MonoObject* self);
// Nothing without a record.
void TouchScreenKeyboard_set_text(MonoObject* self, MonoString* text);
ManagedBoolean TouchScreenKeyboard_get_hideInput();
void TouchScreenKeyboard_set_hideInput(ManagedBoolean hidden);
// False without a record.
ManagedBoolean TouchScreenKeyboard_get_active(MonoObject* self);
void TouchScreenKeyboard_set_active(MonoObject* self, ManagedBoolean active);
ManagedBoolean TouchScreenKeyboard_get_done(MonoObject* self);
ManagedBoolean TouchScreenKeyboard_get_wasCanceled(MonoObject* self);
void TouchScreenKeyboard_INTERNAL_get_area(Rectf* area);
ManagedBoolean TouchScreenKeyboard_get_visible();

// The record of a managed keyboard object, or null (tests).
void* GetTouchScreenKeyboardRecord(MonoObject* self);
