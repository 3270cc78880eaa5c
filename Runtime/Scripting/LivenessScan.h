#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// Which managed objects the scripts can still reach from chosen roots: the static fields of the
// loaded script classes (every class outside the core library, generic instances included), a
// behaviour's managed instance, a coroutine's managed object. The unused-asset collection asks it
// for the engine-object wrappers that stay reachable.
//
// The scan works on a snapshot of the managed heap taken with the world stopped: liveness_begin
// runs a full collection and, while every managed thread is still stopped after it, walks the heap
// (the runtime's heap walk) into native memory, every object with its class and the objects it
// references, and reads the static reference slots the collection reported. Scans then follow the
// snapshot without touching managed memory. Objects do not move between collections; when another
// collection has run since the snapshot (another thread allocated), the next scan takes a new
// snapshot first and forgets what was visited, so an object may then be reported a second time.
//
// Main thread only, between frames: nothing may run script code from liveness_begin to
// liveness_end, and a callback must not allocate managed objects.

struct LivenessState;

// At most 64 objects per call, each of the filter class or a class derived from it.
typedef void (*LivenessReportCallback)(MonoObject** objects, int count, void* userData);

constexpr int kLivenessReportBatch = 64;

// Starts following the runtime's static-field storage. Once, when the root domain exists and
// before any script assembly loads: static storage made before this is not seen. Later calls do
// nothing.
void InstallLivenessScan();
bool IsLivenessScanInstalled();

// Takes the snapshot. filter: the class whose instances (subclasses included, interfaces not) are
// reported; null reports every object. expectedCount sizes the lists (at least 1000 entries).
LivenessState* liveness_begin(MonoClass* filter, int expectedCount, LivenessReportCallback callback, void* userData);
// Reports the objects reachable from the static fields of the current domain's classes outside
// the core library. Objects reported by an earlier scan of the same state are not reported again.
void liveness_from_statics(LivenessState* state);
// Reports the objects reachable from the root (the root itself only when a path leads back to it).
void liveness_from_root(MonoObject* root, LivenessState* state);
// Frees the state; follows every liveness_begin.
void liveness_end(LivenessState* state);
// False when the snapshot could not be taken (no memory, or the runtime did not report the
// collection): the scans then report nothing, so callers must not take that for "unreachable".
bool liveness_is_complete(const LivenessState* state);

// Class predicates of the managed field serialization.
// The interface attribute, or a class standing for a generic parameter of a type or a method.
bool class_is_interface(MonoClass* klass);
bool class_is_abstract(MonoClass* klass);
