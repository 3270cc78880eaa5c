#include "Runtime/ExportGenerated/RecordBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"

namespace
{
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

void AnimationCurve_Init(MonoObject* self) { InitHookedRecord(self, kManagedRecordAnimationCurve); }
void AnimationCurve_Cleanup(MonoObject* self) { CleanupHookedRecord(self, kManagedRecordAnimationCurve); }
void Gradient_Init(MonoObject* self) { InitHookedRecord(self, kManagedRecordGradient); }
void Gradient_Cleanup(MonoObject* self) { CleanupHookedRecord(self, kManagedRecordGradient); }

namespace
{
const InternalCallEntry kRecordCallEntries[] = {
    // VezerEngine.AnimationCurve
    {"VezerEngine.AnimationCurve::Init", VEZER_ICALL(AnimationCurve_Init)},
    {"VezerEngine.AnimationCurve::Cleanup", VEZER_ICALL(AnimationCurve_Cleanup)},
};
} // namespace

const InternalCallTable kRecordInternalCalls = kRecordCallEntries;
