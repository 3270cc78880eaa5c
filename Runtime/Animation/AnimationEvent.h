#pragma once

// One timed event of an animation clip: at clip time `time` the method `functionName` is called on
// every script behaviour of the animated game object that has it, with at most one argument chosen
// by the method's parameter type (data for a string, floatParameter, intParameter for an int or an
// enum, the object for an engine-object parameter, the whole event for an AnimationEvent).
// animationState is set only while the method runs.

#include <cstdint>
#include <string>

#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Animation;
class AnimationState;

struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    AnimationState* animationState = nullptr;  // run time only, never serialized

    static const char* GetTypeString() { return "AnimationEvent"; }
    // time, functionName, data, objectReferenceParameter, floatParameter, intParameter,
    // messageOptions.
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Calls the event's method on the script behaviours of the component's game object, in component
// order, with immediate destruction forbidden during each call. 0 when the game object is not
// active in the hierarchy, else 1.
int FireAnimationEvent(AnimationEvent& event, AnimationState* state, Animation& animation);
