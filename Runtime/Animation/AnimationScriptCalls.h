#pragma once

// What animation asks of the scripting host, which lives above it: the extent of a script
// behaviour's managed instance (where a bound script field may lie) and the call of an animation
// event's method on a behaviour. The player's wiring installs the host's implementation with the
// host; without one, behaviours have no instance and events call nothing. Main thread.

#include <cstddef>
#include <cstdint>

class Component;
struct AnimationEvent;

class AnimationScriptCalls
{
public:
    virtual ~AnimationScriptCalls() = default;

    // The address and byte size of the behaviour's managed instance; false when it has none.
    virtual bool GetInstanceExtent(Component& behaviour, const void*& start, size_t& size) { return false; }

    enum CallResult
    {
        kNoMethod,        // the behaviour has no instance or no method of that name
        kBadSignature,    // the method's parameters are not supported (the error was logged)
        kCalled,
    };
    // Calls the event's method on the behaviour with the argument its parameter type selects;
    // an exception it throws is handled inside, and a returned enumerator becomes a coroutine.
    virtual CallResult CallEventMethod(Component& behaviour, AnimationEvent& event) { return kNoMethod; }

    // A destroyed state's managed wrapper: its pointer to the state cleared, its handle freed.
    virtual void ReleaseStateWrapper(uint32_t handle) {}
};

AnimationScriptCalls& GetAnimationScriptCalls();
// Installs the implementation (null: none); it must outlive its installation.
void SetAnimationScriptCalls(AnimationScriptCalls* calls);
