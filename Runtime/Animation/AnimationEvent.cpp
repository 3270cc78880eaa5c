/*
 * Offers an animation event to each MonoBehaviour on the animation's active GameObject, in
 * component order. The result 1 means the object was active, not that a handler ran.
 */
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationScriptCalls.h"
#include "Runtime/BaseClasses/GameObject.h"

int FireAnimationEvent(AnimationEvent& event, AnimationState* state, Animation& animation)
{
    GameObject* gameObject = animation.GetGameObjectPtr();
    if (gameObject == nullptr || !IsActive(*gameObject))
        return 0;
    AnimationScriptCalls& calls = GetAnimationScriptCalls();
    // The components are re-read by index on every round: a handler may add or destroy components.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != kClassMonoBehaviour)
            continue;
        Component* behaviour = gameObject->GetComponentAtIndex(i);
        if (behaviour == nullptr)
            continue;
        // The previous setting is restored rather than cleared, so an event fired from within a
        // handler does not lift the outer call's ban.
        const bool wasForbidden = IsImmediateDestroyForbidden();
        SetImmediateDestroyForbidden(1);
        event.animationState = state;
        calls.CallEventMethod(*behaviour, event);
        // The state is attached only during the call.
        event.animationState = nullptr;
        SetImmediateDestroyForbidden(wasForbidden ? 1 : 0);
    }
    return 1;
}
