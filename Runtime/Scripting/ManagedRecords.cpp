#include "Runtime/Scripting/ManagedRecords.h"

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"

namespace
{
const ManagedRecordFunctions* gRecordFunctions[kManagedRecordKindCount] = {};

// The offset of the first instance field the class itself declares, -1 when it declares none.
int RecordFieldOffset(MonoClass* klass)
{
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0)
            return int(mono_field_get_offset(field));
    }
    return -1;
}
}

void* ManagedRecordPointer(MonoObject* object)
{
    if (object == nullptr)
        return nullptr;
    const int offset = RecordFieldOffset(mono_object_get_class(object));
    return offset >= 0 ? ManagedField<void*>(object, offset) : nullptr;
}

void SetManagedRecordPointer(MonoObject* object, void* record)
{
    if (object == nullptr)
        return;
    const int offset = RecordFieldOffset(mono_object_get_class(object));
    if (offset >= 0)
        ManagedField<void*>(object, offset) = record;
}

void SetManagedRecordFunctions(ManagedRecordKind kind, const ManagedRecordFunctions* functions)
{
    if (kind >= 0 && kind < kManagedRecordKindCount)
        gRecordFunctions[kind] = functions;
}

const ManagedRecordFunctions* GetManagedRecordFunctions(ManagedRecordKind kind)
{
    return kind >= 0 && kind < kManagedRecordKindCount ? gRecordFunctions[kind] : nullptr;
}
