/*
 * Connects the managed keyboard classes TouchScreenKeyboard and iPhoneKeyboard to the application
 * shell, which owns the actual keyboard. A constructor helper has the shell create a keyboard and
 * keeps the returned record in the managed object; Destroy takes it out again and gives it back to
 * the shell. In between, a null record means that the object has no keyboard, and most members
 * test for it before they ask the shell. Apart from destroying and activating, the shell is asked
 * without the record, so its answers are about the keyboard it has at the time.
 */
#include "Runtime/ExportGenerated/TouchScreenKeyboardBindings.h"

#include <cstring>
#include <string>

#include "Runtime/ExportGenerated/DeferToMainThread.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"

// The size is part of the contract with the managed side: a changed native struct stops the build
// here instead of shifting fields at run time.
static_assert(sizeof(TouchScreenKeyboardArguments) == 20);
// With 8-byte pointers, two strings and five 4-byte values take 2 x 8 + 5 x 4 = 36 bytes, rounded
// up to 40 for pointer alignment.
static_assert(sizeof(iPhoneKeyboardArgumentBytes) == 40);

namespace
{
// Where the runtime puts each field of iPhoneKeyboard_InternalConstructorHelperArguments, relative
// to the start of the value (not of a boxed copy). Read once, from the assembly of the keyboard
// class that passes it.
struct iPhoneKeyboardArgumentOffsets
{
    // Set only when the class was found, its size fits and all seven fields were located; the
    // offsets mean nothing before that.
    bool valid = false;
    int text, keyboardType, autocorrection, multiline, secure, alert, placeholder;
};

// The lookup runs on the first call, with that call's keyboard; later calls get the stored result
// whatever object they pass. A failed lookup is stored as well and is not tried again.
const iPhoneKeyboardArgumentOffsets& ArgumentOffsets(MonoObject* keyboard)
{
    static iPhoneKeyboardArgumentOffsets offsets = [keyboard] {
        iPhoneKeyboardArgumentOffsets result;
        MonoImage* image = mono_class_get_image(mono_object_get_class(keyboard));
        MonoClass* klass = mono_class_from_name(image, "VezerEngine", "iPhoneKeyboard_InternalConstructorHelperArguments");
        if (klass == nullptr)
            return result;
        uint32_t alignment = 0;
        // A value of another size would not fit the byte block it arrives in, so no offset into it
        // could be relied on.
        if (mono_class_value_size(klass, &alignment) != int(sizeof(iPhoneKeyboardArgumentBytes)))
            return result;
        // Mono counts field offsets from the start of the boxed object, header included, but the
        // argument arrives as a bare value. With a 16-byte header, a field reported at 24 lies at
        // byte 8.
        const int header = GetManagedLayout().objectHeaderSize;
        bool found = true;
        auto offsetOf = [&](const char* name) {
            MonoClassField* field = mono_class_get_field_from_name(klass, name);
            // One missing field keeps this false for good, whatever the later lookups find, so the
            // 0 returned for it is not used as an offset.
            found = found && field != nullptr;
            return field != nullptr ? int(mono_field_get_offset(field)) - header : 0;
        };
        result.text = offsetOf("text");
        result.keyboardType = offsetOf("keyboardType");
        result.autocorrection = offsetOf("autocorrection");
        result.multiline = offsetOf("multiline");
        result.secure = offsetOf("secure");
        result.alert = offsetOf("alert");
        result.placeholder = offsetOf("textPlaceholder");
        result.valid = found;
        return result;
    }();
    return offsets;
}

// Copies the bytes instead of casting the pointer, which keeps the read valid for any alignment
// and type of the words. The offset is not checked here: it must come from a valid ArgumentOffsets
// result.
template<class T>
T ReadAt(const iPhoneKeyboardArgumentBytes& bytes, int offset)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(bytes.words) + offset, sizeof(T));
    return value;
}

// Shared by both constructor helpers. The result is the shell's record, or null when there is no
// shell, and the caller has to store it, as nothing else here keeps it.
void* Create(MonoString* text, int type, bool autocorrection, bool multiline, bool secure, bool alert, MonoString* placeholder)
{
    ApplicationShell* shell = GetApplicationShell();
    if (shell == nullptr)
        return nullptr;
    // Named locals keep the converted text alive through the shell call; the pointers given to the
    // shell end with this function.
    const std::string textUtf8 = ManagedStringToStdString(text);
    const std::string placeholderUtf8 = ManagedStringToStdString(placeholder);
    // A null text stays null, so the shell can tell it from an empty one, while the placeholder is
    // always passed as a string.
    return shell->CreateTouchScreenKeyboard(text != nullptr ? textUtf8.c_str() : nullptr, type, autocorrection, multiline, secure, alert,
                                            placeholderUtf8.c_str());
}

void DestroyRecord(void* record)
{
    // Hands over itself and the record; when the call was deferred, this run must stop, or the
    // record would be destroyed twice.
    if (DeferToMainThread(DestroyRecord, record))
        return;
    if (ApplicationShell* shell = GetApplicationShell())
        shell->DestroyTouchScreenKeyboard(record);
}
} // namespace

void* GetTouchScreenKeyboardRecord(MonoObject* self) { return ManagedRecordPointer(self); }

// The flags arrive as integers and any nonzero value counts as true. When no keyboard could be
// made, null is stored, which the other members read as having none.
void TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper(MonoObject* self, const TouchScreenKeyboardArguments* arguments,
                                                                       MonoString* text, MonoString* placeholder)
{
    SetManagedRecordPointer(self, Create(text, int(arguments->keyboardType), arguments->autocorrection != 0, arguments->multiline != 0,
                                         arguments->secure != 0, arguments->alert != 0, placeholder));
}

// Takes the arguments by value as raw bytes and picks them out at the offsets the runtime reports,
// so the order of the managed fields need not be known here. Without valid offsets it returns
// before creating anything and leaves the record pointer as it was.
void iPhoneKeyboard_iPhoneKeyboard_InternalConstructorHelper(MonoObject* self, iPhoneKeyboardArgumentBytes arguments)
{
    const iPhoneKeyboardArgumentOffsets& at = ArgumentOffsets(self);
    if (!at.valid)
        return;
    // Flags are read as whole 4-byte words, and the strings as references to managed objects that
    // Create converts at once.
    SetManagedRecordPointer(self, Create(ReadAt<MonoString*>(arguments, at.text), int(ReadAt<uint32_t>(arguments, at.keyboardType)),
                                         ReadAt<uint32_t>(arguments, at.autocorrection) != 0, ReadAt<uint32_t>(arguments, at.multiline) != 0,
                                         ReadAt<uint32_t>(arguments, at.secure) != 0, ReadAt<uint32_t>(arguments, at.alert) != 0,
                                         ReadAt<MonoString*>(arguments, at.placeholder)));
}

void TouchScreenKeyboard_Destroy(MonoObject* self)
{
    void* record = ManagedRecordPointer(self);
    // Cleared before the record is destroyed, so a second Destroy finds null and does nothing, and
    // no member uses the record while its destruction waits for the main thread.
    SetManagedRecordPointer(self, nullptr);
    if (record != nullptr)
        DestroyRecord(record);
}

MonoString* TouchScreenKeyboard_get_text(MonoObject* self)
{
    ApplicationShell* shell = GetApplicationShell();
    // Without a keyboard the answer is an empty string and not null, so scripts can use it
    // unchecked.
    if (ManagedRecordPointer(self) == nullptr || shell == nullptr)
        return NewManagedString("");
    return NewManagedStringFromStdString(shell->GetTouchScreenKeyboardText());
}

void TouchScreenKeyboard_set_text(MonoObject* self, MonoString* text)
{
    ApplicationShell* shell = GetApplicationShell();
    if (ManagedRecordPointer(self) != nullptr && shell != nullptr)
        shell->SetTouchScreenKeyboardText(ManagedStringToStdString(text).c_str());
}

// A setting of the shell and not of one keyboard: no object is passed, and it can be read and set
// before any keyboard exists.
ManagedBoolean TouchScreenKeyboard_get_hideInput()
{
    ApplicationShell* shell = GetApplicationShell();
    return shell != nullptr && shell->IsTouchScreenKeyboardInputHidden();
}

void TouchScreenKeyboard_set_hideInput(ManagedBoolean hidden)
{
    if (ApplicationShell* shell = GetApplicationShell())
        shell->SetTouchScreenKeyboardInputHidden(hidden != 0);
}

ManagedBoolean TouchScreenKeyboard_get_active(MonoObject* self)
{
    ApplicationShell* shell = GetApplicationShell();
    return ManagedRecordPointer(self) != nullptr && shell != nullptr && shell->IsTouchScreenKeyboardActive();
}

void TouchScreenKeyboard_set_active(MonoObject* self, ManagedBoolean active)
{
    ApplicationShell* shell = GetApplicationShell();
    // The record goes along here, unlike in the getter, so the shell knows which keyboard is
    // meant.
    if (void* record = ManagedRecordPointer(self); record != nullptr && shell != nullptr)
        shell->SetTouchScreenKeyboardActive(record, active != 0);
}

ManagedBoolean TouchScreenKeyboard_get_done(MonoObject* self)
{
    ApplicationShell* shell = GetApplicationShell();
    return ManagedRecordPointer(self) != nullptr && shell != nullptr && shell->IsTouchScreenKeyboardDone();
}

ManagedBoolean TouchScreenKeyboard_get_wasCanceled(MonoObject* self)
{
    ApplicationShell* shell = GetApplicationShell();
    return ManagedRecordPointer(self) != nullptr && shell != nullptr && shell->WasTouchScreenKeyboardCanceled();
}

// The rectangle is zeroed first, so without a shell the caller gets an empty area and not leftover
// values; the shell then fills in the four members.
void TouchScreenKeyboard_INTERNAL_get_area(Rectf* area)
{
    *area = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    if (ApplicationShell* shell = GetApplicationShell())
        shell->GetTouchScreenKeyboardArea(area->x, area->y, area->width, area->height);
}

// Asks the shell the same question as get_active but without an object, so it can be true while
// get_active is false for an object that has no record.
ManagedBoolean TouchScreenKeyboard_get_visible()
{
    ApplicationShell* shell = GetApplicationShell();
    return shell != nullptr && shell->IsTouchScreenKeyboardActive();
}

namespace
{
// Both managed classes share the same functions, since each keeps its record in the same way. Only
// the constructor helpers differ, and iPhoneKeyboard has no get_wasCanceled. A change to a shared
// function therefore reaches both classes.
const InternalCallEntry kTouchScreenKeyboardCallEntries[] = {
    // VezerEngine.TouchScreenKeyboard
    {"VezerEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper", VEZER_ICALL(TouchScreenKeyboard_TouchScreenKeyboard_InternalConstructorHelper)},
    {"VezerEngine.TouchScreenKeyboard::Destroy", VEZER_ICALL(TouchScreenKeyboard_Destroy)},
    {"VezerEngine.TouchScreenKeyboard::get_text", VEZER_ICALL(TouchScreenKeyboard_get_text)},
    {"VezerEngine.TouchScreenKeyboard::set_text", VEZER_ICALL(TouchScreenKeyboard_set_text)},
    {"VezerEngine.TouchScreenKeyboard::get_hideInput", VEZER_ICALL(TouchScreenKeyboard_get_hideInput)},
    {"VezerEngine.TouchScreenKeyboard::set_hideInput", VEZER_ICALL(TouchScreenKeyboard_set_hideInput)},
    {"VezerEngine.TouchScreenKeyboard::get_active", VEZER_ICALL(TouchScreenKeyboard_get_active)},
    {"VezerEngine.TouchScreenKeyboard::set_active", VEZER_ICALL(TouchScreenKeyboard_set_active)},
    {"VezerEngine.TouchScreenKeyboard::get_done", VEZER_ICALL(TouchScreenKeyboard_get_done)},
    {"VezerEngine.TouchScreenKeyboard::get_wasCanceled", VEZER_ICALL(TouchScreenKeyboard_get_wasCanceled)},
    {"VezerEngine.TouchScreenKeyboard::INTERNAL_get_area", VEZER_ICALL(TouchScreenKeyboard_INTERNAL_get_area)},
    {"VezerEngine.TouchScreenKeyboard::get_visible", VEZER_ICALL(TouchScreenKeyboard_get_visible)},

    // VezerEngine.iPhoneKeyboard
    {"VezerEngine.iPhoneKeyboard::iPhoneKeyboard_InternalConstructorHelper", VEZER_ICALL(iPhoneKeyboard_iPhoneKeyboard_InternalConstructorHelper)},
    {"VezerEngine.iPhoneKeyboard::Destroy", VEZER_ICALL(TouchScreenKeyboard_Destroy)},
    {"VezerEngine.iPhoneKeyboard::get_text", VEZER_ICALL(TouchScreenKeyboard_get_text)},
    {"VezerEngine.iPhoneKeyboard::set_text", VEZER_ICALL(TouchScreenKeyboard_set_text)},
    {"VezerEngine.iPhoneKeyboard::get_hideInput", VEZER_ICALL(TouchScreenKeyboard_get_hideInput)},
    {"VezerEngine.iPhoneKeyboard::set_hideInput", VEZER_ICALL(TouchScreenKeyboard_set_hideInput)},
    {"VezerEngine.iPhoneKeyboard::get_active", VEZER_ICALL(TouchScreenKeyboard_get_active)},
    {"VezerEngine.iPhoneKeyboard::set_active", VEZER_ICALL(TouchScreenKeyboard_set_active)},
    {"VezerEngine.iPhoneKeyboard::get_done", VEZER_ICALL(TouchScreenKeyboard_get_done)},
    {"VezerEngine.iPhoneKeyboard::INTERNAL_get_area", VEZER_ICALL(TouchScreenKeyboard_INTERNAL_get_area)},
    {"VezerEngine.iPhoneKeyboard::get_visible", VEZER_ICALL(TouchScreenKeyboard_get_visible)},
};
} // namespace

const InternalCallTable kTouchScreenKeyboardInternalCalls = kTouchScreenKeyboardCallEntries;
