#pragma once

#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Utilities/MemoryManager.h"

// The native side of the managed classes that keep a native record in their first field:
// "Init" gives the object a new default record, "Cleanup" (from the finalizer) frees it.
void AnimationCurve_Init(MonoObject* self);
void AnimationCurve_Cleanup(MonoObject* self);
void Gradient_Init(MonoObject* self);
void Gradient_Cleanup(MonoObject* self);

// A new default Record for an object that has none yet.
template<class Record>
void InitRecordOf(MonoObject* self)
{
    if (self != nullptr && ManagedRecordPointer(self) == nullptr)
        SetManagedRecordPointer(self, VEZER_NEW(Record, kMemDefault)());
}

// Frees the object's Record, if any; never raises. Runs on the runtime's finalizer thread.
template<class Record>
void CleanupRecordOf(MonoObject* self)
{
    Record* record = static_cast<Record*>(ManagedRecordPointer(self));
    if (record == nullptr)
        return;
    SetManagedRecordPointer(self, nullptr);
    VEZER_DELETE(record, kMemDefault);
}
