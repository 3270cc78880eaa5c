#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class AnimationState;

// The native side of VezerEngine.Animation, AnimationState, AnimationClip and AnimationEvent; the
// internal calls are reached through the table only. A state's managed wrapper is the state's own
// cached one (made when none is alive); a destroyed state clears its wrapper's pointer, and every
// member of a wrapper without a state raises NullReferenceException (empty message). Main thread.

// The managed wrapper of the state; null for null.
MonoObject* AnimationStateToManagedWrapper(AnimationState* state);
