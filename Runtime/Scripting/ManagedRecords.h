#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;

// Managed objects whose data lives in a native record (AnimationCurve, Gradient, RectOffset,
// GUIStyle) keep the record's address in their first instance field, right after the object
// header; the field's offset is the runtime's.

// The record address held by the object; null for null and for an object without a record.
void* ManagedRecordPointer(MonoObject* object);
void SetManagedRecordPointer(MonoObject* object, void* record);
// The record of an internal call's receiver or argument; for a null object or a null record it
// raises NullReferenceException with an empty message and answers null (the call then returns).
void* RequireManagedRecord(MonoObject* object);
template<class Record>
Record* RequireRecord(MonoObject* object)
{
    return static_cast<Record*>(RequireManagedRecord(object));
}

// A curve's record is the engine's AnimationCurve, a gradient's the engine's Gradient (both
// allocated with the standard operator new).
enum ManagedRecordKind
{
    kManagedRecordAnimationCurve = 0,
    kManagedRecordGradient = 1,
};

// A new default record (null when out of memory); its release.
void* CreateManagedRecord(ManagedRecordKind kind);
void DestroyManagedRecord(ManagedRecordKind kind, void* record);
// The record's own nodes, inside the "AnimationCurve" or "GradientNEW" node of its caller.
void TransferManagedRecord(ManagedRecordKind kind, void* record, TypeTreeTransfer& transfer);
void TransferManagedRecord(ManagedRecordKind kind, void* record, BinaryReadTransfer& transfer);
void TransferManagedRecord(ManagedRecordKind kind, void* record, BinaryWriteTransfer& transfer);
