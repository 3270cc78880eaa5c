/*
 * Ties native asynchronous operations to managed objects and serves the scripts' properties on
 * them. NewManagedAsyncOperation stores the operation's pointer in the managed object, and the
 * property members read it back through RequireOperation and forward to the operation.
 * AsyncOperation_InternalDestroy empties the field and gives up the reference, after which those
 * members raise.
 */
#include "Runtime/ExportGenerated/AsyncOperationBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The pointer lies straight after the object header, so the header size is its offset. A field put
// before it in the managed class would make every access here hit the wrong memory.
AsyncOperation** OperationField(MonoObject* self) { return &ManagedField<AsyncOperation*>(self, GetManagedLayout().objectHeaderSize); }

// The operation, or null after raising.
AsyncOperation* RequireOperation(MonoObject* self)
{
    AsyncOperation* operation = ManagedAsyncOperation(self);
    if (operation == nullptr)
        RaiseEmptyNullReferenceException();
    return operation;
}
} // namespace

MonoObject* NewManagedAsyncOperation(AsyncOperation* operation, MonoClass* klass)
{
    if (operation == nullptr)
        return nullptr;
    MonoObject* object = NewManagedObject(klass);
    if (object == nullptr)
    {
        // The caller has already given up its reference, so with no managed object to hold it the
        // operation would leak unless released here.
        operation->Release();
        return nullptr;
    }
    *OperationField(object) = operation;
    return object;
}

MonoObject* NewManagedAsyncOperation(AsyncOperation* operation)
{
    ScriptingManager* manager = GetScriptingManager();
    // With no scripting manager the class is null, and the other overload then releases the
    // operation.
    return NewManagedAsyncOperation(operation, manager != nullptr ? manager->GetWellKnownClasses().asyncOperation : nullptr);
}

// The acquire load pairs with the exchange in AsyncOperation_InternalDestroy, which can run on
// another thread. No reference is added for the caller, so the pointer is good for as long as the
// managed object keeps its own.
AsyncOperation* ManagedAsyncOperation(MonoObject* self) { return self != nullptr ? __atomic_load_n(OperationField(self), __ATOMIC_ACQUIRE) : nullptr; }

void AsyncOperation_InternalDestroy(MonoObject* self)
{
    if (self == nullptr)
        return;
    // Once only, whoever calls; the last reference deletes the operation on this thread.
    if (AsyncOperation* operation = __atomic_exchange_n(OperationField(self), nullptr, __ATOMIC_ACQ_REL))
        operation->Release();
}

ManagedBoolean AsyncOperation_get_isDone(MonoObject* self)
{
    AsyncOperation* operation = RequireOperation(self);
    // Control returns here after a raise, so the null test guards the call and false is a mere
    // filler; the other getters do the same with their zero values.
    return operation != nullptr && operation->IsDone();
}

float AsyncOperation_get_progress(MonoObject* self)
{
    AsyncOperation* operation = RequireOperation(self);
    return operation != nullptr ? operation->GetProgress() : 0.0f;
}

int AsyncOperation_get_priority(MonoObject* self)
{
    AsyncOperation* operation = RequireOperation(self);
    return operation != nullptr ? operation->GetPriority() : 0;
}

void AsyncOperation_set_priority(MonoObject* self, int priority)
{
    AsyncOperation* operation = RequireOperation(self);
    if (operation == nullptr)
        return;
    // A negative priority is logged as an error and replaced, not refused: -3 is set as 0, while 5
    // goes through unchanged.
    if (priority < 0)
    {
        LogString("Priority can't be set to negative value", 0, "", 45, kLogError, 0);
        priority = 0;
    }
    operation->SetPriority(priority);
}

ManagedBoolean AsyncOperation_get_allowSceneActivation(MonoObject* self)
{
    AsyncOperation* operation = RequireOperation(self);
    return operation != nullptr && operation->GetAllowSceneActivation();
}

void AsyncOperation_set_allowSceneActivation(MonoObject* self, ManagedBoolean allow)
{
    if (AsyncOperation* operation = RequireOperation(self))
        operation->SetAllowSceneActivation(allow != 0);
}

namespace
{
// InternalDestroy is listed with the properties because the managed finaliser reaches it through
// this table too.
const InternalCallEntry kAsyncOperationCallEntries[] = {
    // VezerEngine.AsyncOperation
    {"VezerEngine.AsyncOperation::InternalDestroy", VEZER_ICALL(AsyncOperation_InternalDestroy)},
    {"VezerEngine.AsyncOperation::get_isDone", VEZER_ICALL(AsyncOperation_get_isDone)},
    {"VezerEngine.AsyncOperation::get_progress", VEZER_ICALL(AsyncOperation_get_progress)},
    {"VezerEngine.AsyncOperation::get_priority", VEZER_ICALL(AsyncOperation_get_priority)},
    {"VezerEngine.AsyncOperation::set_priority", VEZER_ICALL(AsyncOperation_set_priority)},
    {"VezerEngine.AsyncOperation::get_allowSceneActivation", VEZER_ICALL(AsyncOperation_get_allowSceneActivation)},
    {"VezerEngine.AsyncOperation::set_allowSceneActivation", VEZER_ICALL(AsyncOperation_set_allowSceneActivation)},
};
} // namespace

const InternalCallTable kAsyncOperationInternalCalls = kAsyncOperationCallEntries;
