#include "Runtime/Scripting/ManagedRecords.h"

#include <new>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Graphics/Gradient.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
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

void* RequireManagedRecord(MonoObject* object)
{
    void* record = ManagedRecordPointer(object);
    if (record == nullptr)
        RaiseEmptyNullReferenceException();
    return record;
}

void* CreateManagedRecord(ManagedRecordKind kind)
{
    if (kind == kManagedRecordAnimationCurve)
        return new (std::nothrow) AnimationCurve();
    return new (std::nothrow) Gradient();
}

void DestroyManagedRecord(ManagedRecordKind kind, void* record)
{
    if (kind == kManagedRecordAnimationCurve)
        delete static_cast<AnimationCurve*>(record);
    else
        delete static_cast<Gradient*>(record);
}

namespace
{
template<class TransferFunction>
void TransferRecordOfKind(ManagedRecordKind kind, void* record, TransferFunction& transfer)
{
    if (kind == kManagedRecordAnimationCurve)
        static_cast<AnimationCurve*>(record)->Transfer(transfer);
    else
        static_cast<Gradient*>(record)->Transfer(transfer);
}
}

void TransferManagedRecord(ManagedRecordKind kind, void* record, TypeTreeTransfer& transfer) { TransferRecordOfKind(kind, record, transfer); }
void TransferManagedRecord(ManagedRecordKind kind, void* record, BinaryReadTransfer& transfer) { TransferRecordOfKind(kind, record, transfer); }
void TransferManagedRecord(ManagedRecordKind kind, void* record, BinaryWriteTransfer& transfer) { TransferRecordOfKind(kind, record, transfer); }
