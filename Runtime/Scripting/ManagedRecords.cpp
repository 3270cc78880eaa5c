#include "Runtime/Scripting/ManagedRecords.h"

#include <atomic>
#include <cstdint>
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
int LookUpRecordFieldOffset(MonoClass* klass)
{
    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0)
            return int(mono_field_get_offset(field));
    }
    return -1;
}

// The offsets found so far, one slot a class: the address of the object's vtable (its class in the
// root domain, read from the object's header without a call into the runtime) shifted up 16 bits
// with the offset plus one in the low 16 (0: an empty slot), so that a slot is claimed and read
// whole. The root domain is never unloaded, so a vtable's address stays its class's for the
// process. The record classes are few; once every slot is taken, further classes are looked up on
// each call. Any thread.
constexpr size_t kOffsetSlots = 64;
std::atomic<uint64_t> gRecordFieldOffsets[kOffsetSlots];

int RecordFieldOffset(MonoObject* object)
{
    const uintptr_t vtable = reinterpret_cast<uintptr_t>(object->vtable);
    const uint64_t key = uint64_t(vtable) << 16;
    size_t slot = (vtable >> 4) % kOffsetSlots;
    for (size_t probe = 0; probe < kOffsetSlots; ++probe, slot = (slot + 1) % kOffsetSlots)
    {
        uint64_t entry = gRecordFieldOffsets[slot].load(std::memory_order_acquire);
        if ((entry & ~uint64_t(0xFFFF)) == key)
            return int(entry & 0xFFFF) - 1;
        if (entry == 0)
        {
            const int offset = LookUpRecordFieldOffset(mono_object_get_class(object));
            const uint64_t made = key | uint64_t(uint16_t(offset + 1));
            if (gRecordFieldOffsets[slot].compare_exchange_strong(entry, made, std::memory_order_acq_rel) || entry == made)
                return offset;
            // Another class took the slot meanwhile: go on probing.
        }
    }
    return LookUpRecordFieldOffset(mono_object_get_class(object));
}
}

void* ManagedRecordPointer(MonoObject* object)
{
    if (object == nullptr)
        return nullptr;
    const int offset = RecordFieldOffset(object);
    return offset >= 0 ? ManagedField<void*>(object, offset) : nullptr;
}

void SetManagedRecordPointer(MonoObject* object, void* record)
{
    if (object == nullptr)
        return;
    const int offset = RecordFieldOffset(object);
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
