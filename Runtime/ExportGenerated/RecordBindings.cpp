#include "Runtime/ExportGenerated/RecordBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
template<class Record>
void InitRecord(MonoObject* self)
{
    if (self != nullptr && ManagedRecordPointer(self) == nullptr)
        SetManagedRecordPointer(self, VEZER_NEW(Record, kMemDefault)());
}

// Runs on the runtime's finalizer thread.
template<class Record>
void CleanupRecord(MonoObject* self)
{
    Record* record = static_cast<Record*>(ManagedRecordPointer(self));
    if (record == nullptr)
        return;
    SetManagedRecordPointer(self, nullptr);
    VEZER_DELETE(record, kMemDefault);
}

void InitHookedRecord(MonoObject* self, ManagedRecordKind kind)
{
    if (self != nullptr && ManagedRecordPointer(self) == nullptr)
        SetManagedRecordPointer(self, CreateManagedRecord(kind));
}

void CleanupHookedRecord(MonoObject* self, ManagedRecordKind kind)
{
    void* record = ManagedRecordPointer(self);
    if (record == nullptr)
        return;
    SetManagedRecordPointer(self, nullptr);
    DestroyManagedRecord(kind, record);
}
}

void GUIStyle_Init(MonoObject* self) { InitRecord<GUIStyle>(self); }
void GUIStyle_Cleanup(MonoObject* self) { CleanupRecord<GUIStyle>(self); }
void RectOffset_Init(MonoObject* self) { InitRecord<RectOffset>(self); }
void RectOffset_Cleanup(MonoObject* self) { CleanupRecord<RectOffset>(self); }
void AnimationCurve_Init(MonoObject* self) { InitHookedRecord(self, kManagedRecordAnimationCurve); }
void AnimationCurve_Cleanup(MonoObject* self) { CleanupHookedRecord(self, kManagedRecordAnimationCurve); }
void Gradient_Init(MonoObject* self) { InitHookedRecord(self, kManagedRecordGradient); }
void Gradient_Cleanup(MonoObject* self) { CleanupHookedRecord(self, kManagedRecordGradient); }

namespace
{
const InternalCallEntry kInternalCalls[] = {
    // VezerEngine.AnimationCurve
    {"VezerEngine.AnimationCurve::Init", VEZER_ICALL(AnimationCurve_Init)},
    {"VezerEngine.AnimationCurve::Cleanup", VEZER_ICALL(AnimationCurve_Cleanup)},

    // VezerEngine.RectOffset
    {"VezerEngine.RectOffset::Init", VEZER_ICALL(RectOffset_Init)},
    {"VezerEngine.RectOffset::Cleanup", VEZER_ICALL(RectOffset_Cleanup)},

    // VezerEngine.GUIStyle
    {"VezerEngine.GUIStyle::Init", VEZER_ICALL(GUIStyle_Init)},
    {"VezerEngine.GUIStyle::Cleanup", VEZER_ICALL(GUIStyle_Cleanup)},
};
} // namespace

const InternalCallTable kRecordInternalCalls = kInternalCalls;
