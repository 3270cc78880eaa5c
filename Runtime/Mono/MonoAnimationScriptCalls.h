#pragma once

#include "Runtime/Animation/AnimationScriptCalls.h"

// The managed runtime's side of animation: script behaviours' instance extents for bound script
// fields, and animation event methods called with the argument their parameter selects. The
// player's wiring installs it with the script host; outside the runtime's life (before its start,
// from the start of its shut-down) it answers as without scripts.
class MonoAnimationScriptCalls : public AnimationScriptCalls
{
public:
    bool GetInstanceExtent(Component& behaviour, const void*& start, size_t& size) override;
    CallResult CallEventMethod(Component& behaviour, AnimationEvent& event) override;
    void ReleaseStateWrapper(uint32_t handle) override;
};

MonoAnimationScriptCalls& GetMonoAnimationScriptCalls();
