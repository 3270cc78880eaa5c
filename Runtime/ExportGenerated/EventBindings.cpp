// The native side of VezerEngine.Event: every member reads or writes one field of the event record
// that the managed event's first field points to. A null event or record raises
// NullReferenceException with an empty message; Cleanup and InitPtr never raise. Main thread
// (Cleanup: the finalizer thread).
#include <cstring>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RecordBindings.h"
#include "Runtime/IMGUI/GUIEventRecord.h"
#include "Runtime/IMGUI/GUIEventType.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
GUIEventRecord* Require(MonoObject* self) { return RequireRecord<GUIEventRecord>(self); }

void Event_Init(MonoObject* self) { InitRecordOf<GUIEventRecord>(self); }
void Event_Cleanup(MonoObject* self) { CleanupRecordOf<GUIEventRecord>(self); }

void Event_InitCopy(MonoObject* self, MonoObject* other)
{
    const GUIEventRecord* source = Require(other);
    if (source == nullptr || self == nullptr)
        return;
    CleanupRecordOf<GUIEventRecord>(self);
    SetManagedRecordPointer(self, VEZER_NEW(GUIEventRecord, kMemDefault)(*source));
}

void Event_InitPtr(MonoObject* self, void* record) { SetManagedRecordPointer(self, record); }

int Event_get_rawType(MonoObject* self)
{
    const GUIEventRecord* record = Require(self);
    return record != nullptr ? record->type : 0;
}

int Event_get_type(MonoObject* self)
{
    const GUIEventRecord* record = Require(self);
    if (record == nullptr)
        return 0;
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? EventGetType(*state, *record) : record->type;
}

void Event_set_type(MonoObject* self, int value)
{
    if (GUIEventRecord* record = Require(self))
        record->type = value;
}

int Event_GetTypeForControl(MonoObject* self, int controlID)
{
    const GUIEventRecord* record = Require(self);
    if (record == nullptr)
        return 0;
    const IMGUIState* state = GetIMGUIStatePtr();
    return state != nullptr ? EventGetTypeForControl(*state, *record, controlID) : record->type;
}

void Event_INTERNAL_CALL_Internal_SetMousePosition(MonoObject* self, const Vector2f* value)
{
    if (GUIEventRecord* record = Require(self))
        record->mousePosition = *value;
}

void Event_Internal_GetMousePosition(MonoObject* self, Vector2f* value)
{
    const GUIEventRecord* record = Require(self);
    *value = record != nullptr ? record->mousePosition : Vector2f(0, 0);
}

void Event_INTERNAL_CALL_Internal_SetMouseDelta(MonoObject* self, const Vector2f* value)
{
    if (GUIEventRecord* record = Require(self))
        record->delta = *value;
}

void Event_Internal_GetMouseDelta(MonoObject* self, Vector2f* value)
{
    const GUIEventRecord* record = Require(self);
    *value = record != nullptr ? record->delta : Vector2f(0, 0);
}

// The plain fields: a getter and a setter each.
#define EVENT_FIELD(Type, name, field)                   \
    Type Event_get_##name(MonoObject* self)              \
    {                                                    \
        const GUIEventRecord* record = Require(self);    \
        return record != nullptr ? Type(record->field) : Type(0); \
    }                                                    \
    void Event_set_##name(MonoObject* self, Type value)  \
    {                                                    \
        if (GUIEventRecord* record = Require(self))      \
            record->field = static_cast<decltype(record->field)>(value); \
    }

EVENT_FIELD(int, button, button)
EVENT_FIELD(int, modifiers, modifiers)
EVENT_FIELD(float, pressure, pressure)
EVENT_FIELD(int, clickCount, clickCount)
EVENT_FIELD(uint16_t, character, character)
EVENT_FIELD(int, keyCode, keyCode)
#undef EVENT_FIELD

MonoString* Event_get_commandName(MonoObject* self)
{
    const GUIEventRecord* record = Require(self);
    return record != nullptr ? NewManagedString(record->GetCommandName()) : nullptr;
}

// A null name stores none, which reads back as "".
void Event_set_commandName(MonoObject* self, MonoString* value)
{
    GUIEventRecord* record = Require(self);
    if (record == nullptr)
        return;
    if (value == nullptr)
        record->SetCommandName(nullptr);
    else
        record->SetCommandName(ManagedStringToEngineString(value).c_str());
}

// Null points the state back at its own record.
void Event_Internal_SetNativeEvent(void* record)
{
    if (IMGUIState* state = GetIMGUIStatePtr())
        state->currentEvent = record != nullptr ? static_cast<GUIEventRecord*>(record) : &state->ownEvent;
}

void Event_Use(MonoObject* self)
{
    if (GUIEventRecord* record = Require(self))
        record->type = GUIEventRecord::kUsed;
}

const InternalCallEntry kEventCallEntries[] = {
    // VezerEngine.Event
    {"VezerEngine.Event::Init", VEZER_ICALL(Event_Init)},
    {"VezerEngine.Event::Cleanup", VEZER_ICALL(Event_Cleanup)},
    {"VezerEngine.Event::InitCopy", VEZER_ICALL(Event_InitCopy)},
    {"VezerEngine.Event::InitPtr", VEZER_ICALL(Event_InitPtr)},
    {"VezerEngine.Event::get_rawType", VEZER_ICALL(Event_get_rawType)},
    {"VezerEngine.Event::get_type", VEZER_ICALL(Event_get_type)},
    {"VezerEngine.Event::set_type", VEZER_ICALL(Event_set_type)},
    {"VezerEngine.Event::GetTypeForControl", VEZER_ICALL(Event_GetTypeForControl)},
    {"VezerEngine.Event::INTERNAL_CALL_Internal_SetMousePosition", VEZER_ICALL(Event_INTERNAL_CALL_Internal_SetMousePosition)},
    {"VezerEngine.Event::Internal_GetMousePosition", VEZER_ICALL(Event_Internal_GetMousePosition)},
    {"VezerEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta", VEZER_ICALL(Event_INTERNAL_CALL_Internal_SetMouseDelta)},
    {"VezerEngine.Event::Internal_GetMouseDelta", VEZER_ICALL(Event_Internal_GetMouseDelta)},
    {"VezerEngine.Event::get_button", VEZER_ICALL(Event_get_button)},
    {"VezerEngine.Event::set_button", VEZER_ICALL(Event_set_button)},
    {"VezerEngine.Event::get_modifiers", VEZER_ICALL(Event_get_modifiers)},
    {"VezerEngine.Event::set_modifiers", VEZER_ICALL(Event_set_modifiers)},
    {"VezerEngine.Event::get_pressure", VEZER_ICALL(Event_get_pressure)},
    {"VezerEngine.Event::set_pressure", VEZER_ICALL(Event_set_pressure)},
    {"VezerEngine.Event::get_clickCount", VEZER_ICALL(Event_get_clickCount)},
    {"VezerEngine.Event::set_clickCount", VEZER_ICALL(Event_set_clickCount)},
    {"VezerEngine.Event::get_character", VEZER_ICALL(Event_get_character)},
    {"VezerEngine.Event::set_character", VEZER_ICALL(Event_set_character)},
    {"VezerEngine.Event::get_keyCode", VEZER_ICALL(Event_get_keyCode)},
    {"VezerEngine.Event::set_keyCode", VEZER_ICALL(Event_set_keyCode)},
    {"VezerEngine.Event::get_commandName", VEZER_ICALL(Event_get_commandName)},
    {"VezerEngine.Event::set_commandName", VEZER_ICALL(Event_set_commandName)},
    {"VezerEngine.Event::Internal_SetNativeEvent", VEZER_ICALL(Event_Internal_SetNativeEvent)},
    {"VezerEngine.Event::Use", VEZER_ICALL(Event_Use)},
};
} // namespace

const InternalCallTable kEventInternalCalls = kEventCallEntries;
