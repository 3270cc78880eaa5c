#include "Runtime/ExportGenerated/CoroutineBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Scripting/ManagedLayout.h"

void Coroutine_ReleaseCoroutine(MonoObject* self)
{
    if (self == nullptr)
        return;
    Coroutine*& record = ManagedField<Coroutine*>(self, GetManagedLayout().objectHeaderSize);
    Coroutine* released = record;
    // The object lets go once: a second release (an explicit one before the finaliser's) finds none.
    record = nullptr;
    Coroutine::ReleaseChecked(released);
}

namespace
{
const InternalCallEntry kCoroutineCallEntries[] = {
    // VezerEngine.Coroutine
    {"VezerEngine.Coroutine::ReleaseCoroutine", VEZER_ICALL(Coroutine_ReleaseCoroutine)},
};
} // namespace

const InternalCallTable kCoroutineInternalCalls = kCoroutineCallEntries;
