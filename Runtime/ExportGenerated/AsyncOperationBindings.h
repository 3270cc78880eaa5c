#pragma once

// The native side of VezerEngine.AsyncOperation and the wrapping of engine operations for scripts.
// The managed object's first field holds one reference on the operation, given back by its
// finaliser (the collector's thread: the release is atomic and the operation may go there). A
// member called on an object without an operation raises NullReferenceException with an empty
// message.
#include "Runtime/Scripting/ScriptingTypes.h"

class AsyncOperation;

// A new managed object of the class (VezerEngine.AsyncOperation or a subclass), no constructor run,
// adopting the caller's reference on the operation; null (the reference released) when the class or
// the operation is missing.
MonoObject* NewManagedAsyncOperation(AsyncOperation* operation, MonoClass* klass);
MonoObject* NewManagedAsyncOperation(AsyncOperation* operation);
// The operation the managed object holds; null for null or none.
AsyncOperation* ManagedAsyncOperation(MonoObject* self);

void AsyncOperation_InternalDestroy(MonoObject* self);
ManagedBoolean AsyncOperation_get_isDone(MonoObject* self);
float AsyncOperation_get_progress(MonoObject* self);
int AsyncOperation_get_priority(MonoObject* self);
void AsyncOperation_set_priority(MonoObject* self, int priority);
ManagedBoolean AsyncOperation_get_allowSceneActivation(MonoObject* self);
void AsyncOperation_set_allowSceneActivation(MonoObject* self, ManagedBoolean allow);
