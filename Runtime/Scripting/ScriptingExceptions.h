#pragma once

#include <cstddef>

#include "Runtime/Scripting/ScriptingTypes.h"

// The exceptions internal calls raise when a script misuses the engine. A raiser formats its
// message (at most 5,119 bytes; longer texts are cut), builds the exception and leaves it pending
// on the calling thread. The caller returns at once, with any value, without touching engine state
// again: the runtime throws the exception into the calling script as soon as the internal call has
// returned, so C++ destructors of the call run normally. Only on threads attached to the runtime,
// from code a script called.

constexpr size_t kScriptExceptionMessageSize = 5120;

void RaiseScriptException(const char* nameSpace, const char* className, const char* format, ...) __attribute__((format(printf, 3, 4)));
void RaiseSystemException(const char* className, const char* format, ...) __attribute__((format(printf, 2, 3)));
// VezerEngine.VezerException, from the engine's scripting assembly.
void RaiseVezerException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A NullReferenceException with an empty message: the wrapper given holds no engine object.
void RaiseEmptyNullReferenceException();

// Leaves the exception pending on the calling thread (see above).
void RaiseManagedException(MonoException* exception);

// A new, uninitialised wrapper of the managed class registered for the class ID, from the published
// class vtables; the caller fills its instance ID and cached pointer. Null for a class ID without a
// managed class (every ID before the assemblies load).
MonoObject* NewManagedWrapperForClassID(int classID);
// The concrete scripting manager publishes its per-class-ID vtables (current domain) after every
// class-table rebuild, and an empty table when it resets; the array stays the manager's.
void PublishManagedClassVTables(MonoVTable* const* vtables, size_t count);
