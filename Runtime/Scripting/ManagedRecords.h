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

// The curve and gradient records belong to the animation and particle code. That code hands the
// scripting host how to make, free and transfer them; until it has, a managed curve or gradient
// gets no record and script fields of that type are not transferred, in any kind alike.
enum ManagedRecordKind
{
    kManagedRecordAnimationCurve = 0,
    kManagedRecordGradient = 1,
    kManagedRecordKindCount
};

struct ManagedRecordFunctions
{
    void* (*create)();  // a new default record
    void (*destroy)(void* record);
    // The record's own nodes, inside the "AnimationCurve" or "GradientNEW" node of its caller.
    void (*transferTypeTree)(void* record, TypeTreeTransfer& transfer);
    void (*transferRead)(void* record, BinaryReadTransfer& transfer);
    void (*transferWrite)(void* record, BinaryWriteTransfer& transfer);
};

// functions must stay valid while set; null removes them. Main thread, before scripts run.
void SetManagedRecordFunctions(ManagedRecordKind kind, const ManagedRecordFunctions* functions);
// Null when none are set.
const ManagedRecordFunctions* GetManagedRecordFunctions(ManagedRecordKind kind);
