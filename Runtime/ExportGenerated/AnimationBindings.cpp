/*
 * Lets scripts drive the engine's animation component, its states, clips and events. A call
 * resolves the managed object to its native counterpart, forwards to it and converts the result;
 * when nothing can be resolved, it returns a zero, false or null, or does nothing. Two kinds of
 * object are told apart: components and clips are engine objects found through
 * RequireNativeObject, while states and events keep a raw native pointer just behind the managed
 * object header. Events additionally carry a source number that decides whether scripts may write
 * them. The table at the end binds the script names to these functions.
 */
#include "Runtime/ExportGenerated/AnimationBindings.h"

#include <climits>
#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/RenderingBindingSupport.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Utilities/LogAssert.h"

// States aren't wrapped with ObjectToManagedWrapper as clips are; they go through the handle the
// state itself provides. A null state gives null without an exception, which callers such as
// Animation_GetState rely on to report that nothing was found.
MonoObject* AnimationStateToManagedWrapper(AnimationState* state)
{
    ScriptingManager* manager = GetScriptingManager();
    if (state == nullptr || manager == nullptr)
        return nullptr;
    return TrackedReferenceWrapper(state->WrapperHandle(), state, manager->GetWellKnownClasses().animationState);
}

namespace
{
// Converts the names and paths that scripts pass in to the std::string the native classes take.
std::string EngineString(MonoString* text) { return ManagedStringToStdString(text); }

// --- Animation ------------------------------------------------------------------------------

ManagedBoolean Animation_get_isPlaying(MonoObject* self)
{
    // The pattern for the component calls below: resolve first, then test, because the lookup can
    // come back with null and the function must still return a value to the script.
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr && animation->GetIsPlaying();
}

ManagedBoolean Animation_IsPlaying(MonoObject* self, MonoString* name)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr && animation->IsPlaying(EngineString(name));
}

ManagedBoolean Animation_Play(MonoObject* self, MonoString* name, int mode)
{
    // The mode goes to the component unchecked, and the result is the component's own answer.
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr && animation->Play(EngineString(name), mode);
}

ManagedBoolean Animation_PlayDefaultAnimation(MonoObject* self, int mode)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr && animation->PlayDefaultAnimation(mode);
}

void Animation_CrossFade(MonoObject* self, MonoString* name, float fadeLength, int mode)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->CrossFade(EngineString(name), fadeLength, mode);
}

void Animation_Blend(MonoObject* self, MonoString* name, float targetWeight, float fadeLength)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->Blend(EngineString(name), targetWeight, fadeLength);
}

MonoObject* Animation_CrossFadeQueued(MonoObject* self, MonoString* name, float fadeLength, int queue, int mode)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    // Hands back the state that was queued, so the script can adjust it; null when the component
    // queued none.
    return animation != nullptr ? AnimationStateToManagedWrapper(animation->QueueCrossFade(EngineString(name), fadeLength, queue, mode)) : nullptr;
}

MonoObject* Animation_PlayQueued(MonoObject* self, MonoString* name, int queue, int mode)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    // The same queueing as Animation_CrossFadeQueued with a fade length of 0, so both share one
    // native path.
    return animation != nullptr ? AnimationStateToManagedWrapper(animation->QueueCrossFade(EngineString(name), 0.0f, queue, mode)) : nullptr;
}

void Animation_INTERNAL_CALL_Stop(MonoObject* self)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->Stop();
}

void Animation_Internal_StopByName(MonoObject* self, MonoString* name)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->StopByName(EngineString(name));
}

void Animation_INTERNAL_CALL_Rewind(MonoObject* self)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->Rewind();
}

void Animation_Internal_RewindByName(MonoObject* self, MonoString* name)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->RewindByName(EngineString(name));
}

void Animation_INTERNAL_CALL_Sample(MonoObject* self)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->Sample();
}

void Animation_INTERNAL_CALL_SyncLayer(MonoObject* self, int layer)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->SyncLayer(layer);
}

MonoObject* Animation_GetState(MonoObject* self, MonoString* name)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    // A name without a state gives null and no exception, unlike an index without one in
    // Animation_GetStateAtIndex.
    return animation != nullptr ? AnimationStateToManagedWrapper(animation->GetState(EngineString(name))) : nullptr;
}

MonoObject* Animation_GetStateAtIndex(MonoObject* self, int index)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    if (animation == nullptr)
        return nullptr;
    // The index isn't compared with the state count here; a null from the component is what counts
    // as out of bounds.
    AnimationState* state = animation->GetStateAtIndex(index);
    if (state == nullptr)
    {
        // Raised rather than answered with a plain null, so that a script's loop running past the
        // end is noticed. The return is still needed to keep the null from going further.
        RaiseVezerException("%s", "Animation State out of bounds!");
        return nullptr;
    }
    return AnimationStateToManagedWrapper(state);
}

int Animation_GetStateCount(MonoObject* self)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr ? animation->GetStateCount() : 0;
}

void Animation_AddClip(MonoObject* self, MonoObject* clip, MonoString* newName, int firstFrame, int lastFrame, ManagedBoolean addLoopFrame)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    if (animation == nullptr)
        return;
    // Resolved after the component, so a bad component is reported before a bad clip. Without a
    // source clip nothing is added, and the frame range is handed on unchecked.
    if (AnimationClip* source = RequireNativeObject<AnimationClip>(clip))
        animation->AddClip(source, EngineString(newName), firstFrame, lastFrame, addLoopFrame != 0);
}

void Animation_RemoveClip(MonoObject* self, MonoObject* clip)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    if (animation == nullptr)
        return;
    // Removes by clip, while Animation_RemoveClip2 removes by name.
    if (AnimationClip* removed = RequireNativeObject<AnimationClip>(clip))
        animation->RemoveClip(removed);
}

void Animation_RemoveClip2(MonoObject* self, MonoString* name)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->RemoveClip2(EngineString(name));
}

int Animation_GetClipCount(MonoObject* self)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr ? animation->GetClipCount() : 0;
}

MonoObject* Animation_get_clip(MonoObject* self)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr ? ObjectToManagedWrapper(animation->GetClip()) : nullptr;
}

void Animation_set_clip(MonoObject* self, MonoObject* clip)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
    {
        // Not RequireNativeObject, unlike in Animation_AddClip: a null clip is a legal value here
        // and becomes instance ID 0. The component is given the clip's ID, not its pointer.
        Object* object = ManagedWrapperToObject(clip);
        animation->SetClip(object != nullptr ? object->GetInstanceID() : 0);
    }
}

ManagedBoolean Animation_get_playAutomatically(MonoObject* self)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr && animation->GetPlayAutomatically();
}

void Animation_set_playAutomatically(MonoObject* self, ManagedBoolean value)
{
    // ManagedBoolean is a number on this side, so a non-zero value counts as true.
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->SetPlayAutomatically(value != 0);
}

int Animation_get_wrapMode(MonoObject* self)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr ? animation->GetWrapMode() : 0;
}

void Animation_set_wrapMode(MonoObject* self, int mode)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->SetWrapMode(mode);
}

ManagedBoolean Animation_get_animatePhysics(MonoObject* self)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    return animation != nullptr && animation->GetAnimatePhysics();
}

void Animation_set_animatePhysics(MonoObject* self, ManagedBoolean value)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->SetAnimatePhysics(value != 0);
}

ManagedBoolean Animation_get_animateOnlyIfVisible(MonoObject* self)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    // A yes or no view of the culling type: true for BasedOnRenderers alone, so the types based on
    // clip or user bounds read as false.
    return animation != nullptr && animation->GetCullingType() == Animation::kCulling_BasedOnRenderers;
}

void Animation_set_animateOnlyIfVisible(MonoObject* self, ManagedBoolean value)
{
    // False selects AlwaysAnimate whatever was set before. Writing back the value just read can
    // therefore change the type: BasedOnClipBounds reads as false, and storing that false makes it
    // AlwaysAnimate.
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->SetCullingType(value != 0 ? Animation::kCulling_BasedOnRenderers : Animation::kCulling_AlwaysAnimate);
}

int Animation_get_cullingType(MonoObject* self)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    // Gives the exact type, which the boolean property above can't express.
    return animation != nullptr ? animation->GetCullingType() : 0;
}

void Animation_set_cullingType(MonoObject* self, int type)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
        animation->SetCullingType(type);
}

void Animation_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    Animation* animation = RequireNativeObject<Animation>(self);
    // The output stays untouched when there is no component.
    if (animation == nullptr)
        return;
    // The bounds come from whichever source the culling type uses: the user's box, the clips' box,
    // or zero for types that use no box.
    if (animation->GetCullingType() == Animation::kCulling_BasedOnUserBounds)
        *value = animation->GetUserAABB();
    else if (animation->GetCullingType() == Animation::kCulling_BasedOnClipBounds)
        *value = animation->GetClipBounds();
    else
        *value = AABB::zero;
}

void Animation_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    if (Animation* animation = RequireNativeObject<Animation>(self))
    {
        animation->SetUserAABB(*value);
        // Setting bounds also selects the culling type that uses them. Without this, the getter
        // above would go on returning the clips' box or zero instead of the value just stored.
        animation->SetCullingType(Animation::kCulling_BasedOnUserBounds);
    }
}

// --- AnimationState -------------------------------------------------------------------------

AnimationState* RequireState(MonoObject* self)
{
    // The managed state's first field, right behind the object header, is the native pointer. A
    // null object and a cleared pointer end up in the same exception.
    auto* state = self != nullptr ? ManagedField<AnimationState*>(self, GetManagedLayout().objectHeaderSize) : nullptr;
    if (state == nullptr)
        RaiseEmptyNullReferenceException();
    // Null after raising, so callers must test it before use.
    return state;
}

ManagedBoolean AnimationState_get_enabled(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    // The state calls below follow the same pattern as the component ones, with RequireState in
    // place of RequireNativeObject.
    return state != nullptr && state->GetEnabled();
}

void AnimationState_set_enabled(MonoObject* self, ManagedBoolean value)
{
    if (AnimationState* state = RequireState(self))
        state->SetEnabled(value != 0);
}

float AnimationState_get_weight(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    return state != nullptr ? state->GetWeight() : 0.0f;
}

void AnimationState_set_weight(MonoObject* self, float value)
{
    if (AnimationState* state = RequireState(self))
        state->SetWeight(value);
}

int AnimationState_get_wrapMode(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    return state != nullptr ? state->GetWrapMode() : 0;
}

void AnimationState_set_wrapMode(MonoObject* self, int mode)
{
    if (AnimationState* state = RequireState(self))
        state->SetWrapMode(mode);
}

float AnimationState_get_time(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    // Narrowed to the float that scripts see.
    return state != nullptr ? float(state->GetTime()) : 0.0f;
}

void AnimationState_set_time(MonoObject* self, float value)
{
    if (AnimationState* state = RequireState(self))
        state->SetTime(value);
}

float AnimationState_get_normalizedTime(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    // Time as a fraction of the length, divided in double before narrowing. It isn't wrapped to
    // 0..1: time 3 in a state of length 2 gives 1.5, the half standing for the position in the
    // second pass.
    return state != nullptr ? float(state->GetTime() / double(state->GetLength())) : 0.0f;
}

void AnimationState_set_normalizedTime(MonoObject* self, float value)
{
    if (AnimationState* state = RequireState(self))
        state->SetTime(value * state->GetLength());
}

float AnimationState_get_speed(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    return state != nullptr ? state->GetSpeed() : 0.0f;
}

void AnimationState_set_speed(MonoObject* self, float value)
{
    if (AnimationState* state = RequireState(self))
        state->SetSpeed(value);
}

float AnimationState_get_normalizedSpeed(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    // Speed as passes per second: speed 1 over a length of 2 gives 0.5.
    return state != nullptr ? state->GetSpeed() / state->GetLength() : 0.0f;
}

void AnimationState_set_normalizedSpeed(MonoObject* self, float value)
{
    // The inverse, so 0.5 with length 2 sets speed 1. It goes through SetSpeedDirect, whereas
    // AnimationState_set_speed uses SetSpeed; the two setters aren't interchangeable by name
    // alone.
    if (AnimationState* state = RequireState(self))
        state->SetSpeedDirect(value * state->GetLength());
}

float AnimationState_get_length(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    return state != nullptr ? state->GetLength() : 0.0f;
}

int AnimationState_get_layer(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    return state != nullptr ? state->GetLayer() : 0;
}

void AnimationState_set_layer(MonoObject* self, int layer)
{
    if (AnimationState* state = RequireState(self))
        state->SetLayer(layer);
}

MonoObject* AnimationState_get_clip(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    // A clip is an engine object, so it is wrapped by ObjectToManagedWrapper and not by the
    // state's tracked handle.
    return state != nullptr ? ObjectToManagedWrapper(state->GetClip()) : nullptr;
}

void AnimationState_AddMixingTransform(MonoObject* self, MonoObject* mix, ManagedBoolean recursive)
{
    // The state is checked before the transform, so when both are bad the state's exception is the
    // one raised first.
    AnimationState* state = RequireState(self);
    if (state == nullptr)
        return;
    if (Transform* transform = RequireNativeObject<Transform>(mix))
        state->AddMixingTransform(*transform, recursive != 0);
}

void AnimationState_RemoveMixingTransform(MonoObject* self, MonoObject* mix)
{
    AnimationState* state = RequireState(self);
    if (state == nullptr)
        return;
    // Needs a live transform as adding does; there is no removal by name or path here.
    if (Transform* transform = RequireNativeObject<Transform>(mix))
        state->RemoveMixingTransform(*transform);
}

MonoString* AnimationState_get_name(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    // Null, not an empty string, when the state can't be resolved.
    return state != nullptr ? NewManagedStringFromStdString(state->GetName()) : nullptr;
}

void AnimationState_set_name(MonoObject* self, MonoString* name)
{
    if (AnimationState* state = RequireState(self))
        state->SetName(EngineString(name));
}

int AnimationState_get_blendMode(MonoObject* self)
{
    AnimationState* state = RequireState(self);
    return state != nullptr ? state->GetBlendMode() : 0;
}

void AnimationState_set_blendMode(MonoObject* self, int mode)
{
    if (AnimationState* state = RequireState(self))
        state->SetBlendMode(mode);
}

// --- AnimationClip --------------------------------------------------------------------------

void AnimationClip_Internal_CreateAnimationClip(MonoObject* self)
{
    // The managed object exists already when this runs and has no native clip yet; this makes one
    // and ties the two together.
    auto* clip = static_cast<AnimationClip*>(CreateObjectOfClass(kClassAnimationClip, 0, kMemBaseObject, kCreateObjectDefault));
    // On failure the managed object stays unlinked, so later calls on it find no native clip.
    if (clip == nullptr)
        return;
    // A clip made from code has no stored data to load, so Reset gives it its starting values
    // before it is woken.
    clip->Reset();
    // Linked before AwakeAfterLoad, so that the clip has its wrapper by the time it wakes.
    LinkManagedWrapper(self, clip);
    clip->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

float AnimationClip_get_length(MonoObject* self)
{
    AnimationClip* clip = RequireNativeObject<AnimationClip>(self);
    if (clip == nullptr)
        return 0.0f;
    // GetRange fills in both ends, though one is used here.
    float start = 0.0f, stop = 0.0f;
    clip->GetRange(start, stop);
    // The length is the end of the range, not stop minus start: keys from 1 to 3 seconds give 3.
    // That is why the table binds get_stopTime to this function as well.
    return stop;
}

float AnimationClip_get_startTime(MonoObject* self)
{
    AnimationClip* clip = RequireNativeObject<AnimationClip>(self);
    if (clip == nullptr)
        return 0.0f;
    float start = 0.0f, stop = 0.0f;
    clip->GetRange(start, stop);
    // Greater than 0 when the range begins later; subtract it from get_length to get the span
    // between the first and last time.
    return start;
}

float AnimationClip_get_frameRate(MonoObject* self)
{
    AnimationClip* clip = RequireNativeObject<AnimationClip>(self);
    return clip != nullptr ? clip->GetSampleRate() : 0.0f;
}

// Turns the managed description of a curve, which is path, component type, property and keys, into
// what the clip stores. The type is reduced to a class ID and, for script components, to the
// instance ID of the script asset.
void AnimationClip_SetCurve(MonoObject* self, MonoString* path, MonoReflectionType* type, MonoString* property, MonoObject* curve)
{
    AnimationClip* clip = RequireNativeObject<AnimationClip>(self);
    if (clip == nullptr)
        return;
    ScriptingManager* manager = GetScriptingManager();
    // A missing type and a missing scripting manager share one exception, since the class can't be
    // looked up without either.
    if (type == nullptr || manager == nullptr)
    {
        RaiseNullReferenceException("%s", "(null)");
        return;
    }
    MonoClass* klass = manager->GetTypeRegistry().SystemTypeToScriptClass(type);
    const int classID = ScriptClassToClassID(klass);
    // Stays 0 for built-in component types, whose class ID is enough to name them.
    int script = 0;
    // Script components share this one class ID, so the script asset has to tell them apart.
    if (classID == kClassMonoBehaviour)
    {
        MonoScript* asset = FindMonoScriptForClass(klass);
        if (asset == nullptr)
        {
            // Logged, not raised: the calling script carries on, and the clip is left unchanged.
            ErrorString("The script class couldn't be found");
            return;
        }
        script = asset->GetInstanceID();
    }
    // A null curve is allowed and reaches the clip as a null pointer. Otherwise the pointer leads
    // to the native curve behind the managed record and is handed on as const.
    const auto* native = curve != nullptr ? static_cast<const AnimationCurve*>(ManagedRecordPointer(curve)) : nullptr;
    clip->SetCurve(EngineString(path), classID, script, EngineString(property), native);
}

void AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity(MonoObject* self)
{
    // Changes the clip's existing curves in place and returns nothing to the script.
    if (AnimationClip* clip = RequireNativeObject<AnimationClip>(self))
        clip->EnsureQuaternionContinuity();
}

void AnimationClip_INTERNAL_CALL_ClearCurves(MonoObject* self)
{
    if (AnimationClip* clip = RequireNativeObject<AnimationClip>(self))
        clip->ClearCurves();
}

int AnimationClip_get_wrapMode(MonoObject* self)
{
    AnimationClip* clip = RequireNativeObject<AnimationClip>(self);
    return clip != nullptr ? clip->GetWrapMode() : 0;
}

void AnimationClip_set_wrapMode(MonoObject* self, int mode)
{
    if (AnimationClip* clip = RequireNativeObject<AnimationClip>(self))
        clip->SetWrapMode(mode);
}

// Returns a reference into the managed object, so the same helper reads, sets and clears the
// pointer. It assumes that the pointer is the first field of the managed class and that the object
// isn't null.
AnimationEvent*& EventPointer(MonoObject* event) { return ManagedField<AnimationEvent*>(event, GetManagedLayout().objectHeaderSize); }
// The number right behind the pointer. With a 16-byte header and 8-byte pointers the pointer sits
// at 16 and this at 24; with 8 and 4 they sit at 8 and 12. The managed class must keep its fields
// in this order.
int32_t& EventSource(MonoObject* event) { return ManagedField<int32_t>(event, GetManagedLayout().objectHeaderSize + int(sizeof(void*))); }

void AnimationClip_AddEvent(MonoObject* self, MonoObject* event)
{
    AnimationClip* clip = RequireNativeObject<AnimationClip>(self);
    if (clip == nullptr)
        return;
    // The null object is tested first because EventPointer reads from it. The second test catches
    // an event that has been destroyed.
    if (event == nullptr || EventPointer(event) == nullptr)
    {
        RaiseNullReferenceException("%s", "(null)");
        return;
    }
    // The clip receives the event by reference, and the managed object goes on holding its
    // pointer.
    clip->AddEvent(*EventPointer(event));
}

void AnimationClip_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    if (AnimationClip* clip = RequireNativeObject<AnimationClip>(self))
        *value = clip->GetBounds();
}

void AnimationClip_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    if (AnimationClip* clip = RequireNativeObject<AnimationClip>(self))
        clip->SetBounds(*value);
}

// --- AnimationEvent -------------------------------------------------------------------------

void AnimationEvent_Create(MonoObject* self) { EventPointer(self) = new AnimationEvent(); }

void AnimationEvent_Destroy(MonoObject* self)
{
    // Deleting null does nothing, and the pointer is cleared afterwards, so a second Destroy is
    // harmless and a later read raises in ReadableEvent instead of touching freed memory.
    delete EventPointer(self);
    EventPointer(self) = nullptr;
}

// The event for reading; null (after raising) when the managed event has none.
AnimationEvent* ReadableEvent(MonoObject* self)
{
    AnimationEvent* event = EventPointer(self);
    // Reached after Destroy, or when no native event was ever attached to the object.
    if (event == nullptr)
        RaiseNullReferenceException("%s", "Animation Event is out of scope");
    return event;
}

// The event for writing: only a script's own event may be written.
AnimationEvent* WritableEvent(MonoObject* self)
{
    // A source of 1 marks the script's own event. The number is read here and written by none of
    // these functions.
    if (EventSource(self) != 1)
    {
        RaiseVezerException("%s", "AnimationEvents sent by an Animation Event callback may not modify the AnimationEvent data");
        // Checked before the pointer, so an event from a callback is refused with this message
        // even when its pointer is already gone.
        return nullptr;
    }
    // The script's own event may still have been destroyed, so the null test of ReadableEvent
    // applies to writing too.
    return ReadableEvent(self);
}

MonoString* AnimationEvent_get_data(MonoObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    // Also serves stringParameter: the table binds both property names to this getter and its
    // setter, so they are one value under two names.
    return event != nullptr ? NewManagedStringFromStdString(event->data) : nullptr;
}

void AnimationEvent_set_data(MonoObject* self, MonoString* value)
{
    // The setters go through WritableEvent and the getters through ReadableEvent, so a script can
    // read an event received in a callback but not change it. A refused write leaves the event as
    // it was.
    if (AnimationEvent* event = WritableEvent(self))
        event->data = EngineString(value);
}

MonoString* AnimationEvent_get_functionName(MonoObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    // Null, not an empty string, when the event can't be read.
    return event != nullptr ? NewManagedStringFromStdString(event->functionName) : nullptr;
}

void AnimationEvent_set_functionName(MonoObject* self, MonoString* value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->functionName = EngineString(value);
}

float AnimationEvent_get_time(MonoObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event != nullptr ? event->time : 0.0f;
}

void AnimationEvent_set_time(MonoObject* self, float value)
{
    // Changes the event object the script holds; nothing here tells a clip about it.
    if (AnimationEvent* event = WritableEvent(self))
        event->time = value;
}

float AnimationEvent_get_floatParameter(MonoObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event != nullptr ? event->floatParameter : 0.0f;
}

void AnimationEvent_set_floatParameter(MonoObject* self, float value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->floatParameter = value;
}

int AnimationEvent_get_intParameter(MonoObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    return event != nullptr ? event->intParameter : 0;
}

void AnimationEvent_set_intParameter(MonoObject* self, int value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->intParameter = value;
}

int AnimationEvent_get_messageOptions(MonoObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    // A plain integer in both directions, without a range check.
    return event != nullptr ? event->messageOptions : 0;
}

void AnimationEvent_set_messageOptions(MonoObject* self, int value)
{
    if (AnimationEvent* event = WritableEvent(self))
        event->messageOptions = value;
}

MonoObject* AnimationEvent_get_objectReferenceParameter(MonoObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    // Resolved from the stored reference at the time of the call, so the answer reflects whether
    // the object can be found now, not when it was set.
    return event != nullptr ? ObjectToManagedWrapper(event->objectReferenceParameter.Get()) : nullptr;
}

void AnimationEvent_set_objectReferenceParameter(MonoObject* self, MonoObject* value)
{
    if (AnimationEvent* event = WritableEvent(self))
    {
        // Null is legal and clears the reference with ID 0. The event stores the instance ID and
        // not the pointer, so it doesn't keep an address that could go stale.
        Object* object = ManagedWrapperToObject(value);
        event->objectReferenceParameter = PPtr<Object>(object != nullptr ? object->GetInstanceID() : 0);
    }
}

MonoObject* AnimationEvent_get_animationState(MonoObject* self)
{
    AnimationEvent* event = ReadableEvent(self);
    // Null without an exception when the event carries no state. Scripts can't set this one: the
    // table has a getter and no setter for it.
    return event != nullptr ? AnimationStateToManagedWrapper(event->animationState) : nullptr;
}

// Connects full script names to the functions above, and the strings must match the managed
// declarations exactly. Several names may share a function, as get_length and get_stopTime do. The
// INTERNAL_get and INTERNAL_set bounds entries pass the box by pointer, so their native functions
// return nothing. Changing a function's parameters means changing the managed declaration with it.
const InternalCallEntry kAnimationCallEntries[] = {
    // VezerEngine.Animation
    {"VezerEngine.Animation::get_clip", VEZER_ICALL(Animation_get_clip)},
    {"VezerEngine.Animation::set_clip", VEZER_ICALL(Animation_set_clip)},
    {"VezerEngine.Animation::get_playAutomatically", VEZER_ICALL(Animation_get_playAutomatically)},
    {"VezerEngine.Animation::set_playAutomatically", VEZER_ICALL(Animation_set_playAutomatically)},
    {"VezerEngine.Animation::get_wrapMode", VEZER_ICALL(Animation_get_wrapMode)},
    {"VezerEngine.Animation::set_wrapMode", VEZER_ICALL(Animation_set_wrapMode)},
    {"VezerEngine.Animation::INTERNAL_CALL_Stop", VEZER_ICALL(Animation_INTERNAL_CALL_Stop)},
    {"VezerEngine.Animation::Internal_StopByName", VEZER_ICALL(Animation_Internal_StopByName)},
    {"VezerEngine.Animation::Internal_RewindByName", VEZER_ICALL(Animation_Internal_RewindByName)},
    {"VezerEngine.Animation::INTERNAL_CALL_Rewind", VEZER_ICALL(Animation_INTERNAL_CALL_Rewind)},
    {"VezerEngine.Animation::INTERNAL_CALL_Sample", VEZER_ICALL(Animation_INTERNAL_CALL_Sample)},
    {"VezerEngine.Animation::get_isPlaying", VEZER_ICALL(Animation_get_isPlaying)},
    {"VezerEngine.Animation::IsPlaying", VEZER_ICALL(Animation_IsPlaying)},
    {"VezerEngine.Animation::Play", VEZER_ICALL(Animation_Play)},
    {"VezerEngine.Animation::CrossFade", VEZER_ICALL(Animation_CrossFade)},
    {"VezerEngine.Animation::Blend", VEZER_ICALL(Animation_Blend)},
    {"VezerEngine.Animation::CrossFadeQueued", VEZER_ICALL(Animation_CrossFadeQueued)},
    {"VezerEngine.Animation::PlayQueued", VEZER_ICALL(Animation_PlayQueued)},
    {"VezerEngine.Animation::AddClip", VEZER_ICALL(Animation_AddClip)},
    {"VezerEngine.Animation::RemoveClip", VEZER_ICALL(Animation_RemoveClip)},
    {"VezerEngine.Animation::RemoveClip2", VEZER_ICALL(Animation_RemoveClip2)},
    {"VezerEngine.Animation::GetClipCount", VEZER_ICALL(Animation_GetClipCount)},
    {"VezerEngine.Animation::PlayDefaultAnimation", VEZER_ICALL(Animation_PlayDefaultAnimation)},
    {"VezerEngine.Animation::INTERNAL_CALL_SyncLayer", VEZER_ICALL(Animation_INTERNAL_CALL_SyncLayer)},
    {"VezerEngine.Animation::GetState", VEZER_ICALL(Animation_GetState)},
    {"VezerEngine.Animation::GetStateAtIndex", VEZER_ICALL(Animation_GetStateAtIndex)},
    {"VezerEngine.Animation::GetStateCount", VEZER_ICALL(Animation_GetStateCount)},
    {"VezerEngine.Animation::get_animatePhysics", VEZER_ICALL(Animation_get_animatePhysics)},
    {"VezerEngine.Animation::set_animatePhysics", VEZER_ICALL(Animation_set_animatePhysics)},
    {"VezerEngine.Animation::get_animateOnlyIfVisible", VEZER_ICALL(Animation_get_animateOnlyIfVisible)},
    {"VezerEngine.Animation::set_animateOnlyIfVisible", VEZER_ICALL(Animation_set_animateOnlyIfVisible)},
    {"VezerEngine.Animation::get_cullingType", VEZER_ICALL(Animation_get_cullingType)},
    {"VezerEngine.Animation::set_cullingType", VEZER_ICALL(Animation_set_cullingType)},
    {"VezerEngine.Animation::INTERNAL_get_localBounds", VEZER_ICALL(Animation_INTERNAL_get_localBounds)},
    {"VezerEngine.Animation::INTERNAL_set_localBounds", VEZER_ICALL(Animation_INTERNAL_set_localBounds)},
    // VezerEngine.AnimationState
    {"VezerEngine.AnimationState::get_enabled", VEZER_ICALL(AnimationState_get_enabled)},
    {"VezerEngine.AnimationState::set_enabled", VEZER_ICALL(AnimationState_set_enabled)},
    {"VezerEngine.AnimationState::get_weight", VEZER_ICALL(AnimationState_get_weight)},
    {"VezerEngine.AnimationState::set_weight", VEZER_ICALL(AnimationState_set_weight)},
    {"VezerEngine.AnimationState::get_wrapMode", VEZER_ICALL(AnimationState_get_wrapMode)},
    {"VezerEngine.AnimationState::set_wrapMode", VEZER_ICALL(AnimationState_set_wrapMode)},
    {"VezerEngine.AnimationState::get_time", VEZER_ICALL(AnimationState_get_time)},
    {"VezerEngine.AnimationState::set_time", VEZER_ICALL(AnimationState_set_time)},
    {"VezerEngine.AnimationState::get_normalizedTime", VEZER_ICALL(AnimationState_get_normalizedTime)},
    {"VezerEngine.AnimationState::set_normalizedTime", VEZER_ICALL(AnimationState_set_normalizedTime)},
    {"VezerEngine.AnimationState::get_speed", VEZER_ICALL(AnimationState_get_speed)},
    {"VezerEngine.AnimationState::set_speed", VEZER_ICALL(AnimationState_set_speed)},
    {"VezerEngine.AnimationState::get_normalizedSpeed", VEZER_ICALL(AnimationState_get_normalizedSpeed)},
    {"VezerEngine.AnimationState::set_normalizedSpeed", VEZER_ICALL(AnimationState_set_normalizedSpeed)},
    {"VezerEngine.AnimationState::get_length", VEZER_ICALL(AnimationState_get_length)},
    {"VezerEngine.AnimationState::get_layer", VEZER_ICALL(AnimationState_get_layer)},
    {"VezerEngine.AnimationState::set_layer", VEZER_ICALL(AnimationState_set_layer)},
    {"VezerEngine.AnimationState::get_clip", VEZER_ICALL(AnimationState_get_clip)},
    {"VezerEngine.AnimationState::AddMixingTransform", VEZER_ICALL(AnimationState_AddMixingTransform)},
    {"VezerEngine.AnimationState::RemoveMixingTransform", VEZER_ICALL(AnimationState_RemoveMixingTransform)},
    {"VezerEngine.AnimationState::get_name", VEZER_ICALL(AnimationState_get_name)},
    {"VezerEngine.AnimationState::set_name", VEZER_ICALL(AnimationState_set_name)},
    {"VezerEngine.AnimationState::get_blendMode", VEZER_ICALL(AnimationState_get_blendMode)},
    {"VezerEngine.AnimationState::set_blendMode", VEZER_ICALL(AnimationState_set_blendMode)},
    // VezerEngine.AnimationClip
    {"VezerEngine.AnimationClip::Internal_CreateAnimationClip", VEZER_ICALL(AnimationClip_Internal_CreateAnimationClip)},
    {"VezerEngine.AnimationClip::get_length", VEZER_ICALL(AnimationClip_get_length)},
    {"VezerEngine.AnimationClip::get_startTime", VEZER_ICALL(AnimationClip_get_startTime)},
    {"VezerEngine.AnimationClip::get_stopTime", VEZER_ICALL(AnimationClip_get_length)},
    {"VezerEngine.AnimationClip::get_frameRate", VEZER_ICALL(AnimationClip_get_frameRate)},
    {"VezerEngine.AnimationClip::SetCurve", VEZER_ICALL(AnimationClip_SetCurve)},
    {"VezerEngine.AnimationClip::INTERNAL_CALL_EnsureQuaternionContinuity", VEZER_ICALL(AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity)},
    {"VezerEngine.AnimationClip::INTERNAL_CALL_ClearCurves", VEZER_ICALL(AnimationClip_INTERNAL_CALL_ClearCurves)},
    {"VezerEngine.AnimationClip::get_wrapMode", VEZER_ICALL(AnimationClip_get_wrapMode)},
    {"VezerEngine.AnimationClip::set_wrapMode", VEZER_ICALL(AnimationClip_set_wrapMode)},
    {"VezerEngine.AnimationClip::AddEvent", VEZER_ICALL(AnimationClip_AddEvent)},
    {"VezerEngine.AnimationClip::INTERNAL_get_localBounds", VEZER_ICALL(AnimationClip_INTERNAL_get_localBounds)},
    {"VezerEngine.AnimationClip::INTERNAL_set_localBounds", VEZER_ICALL(AnimationClip_INTERNAL_set_localBounds)},
    // VezerEngine.AnimationEvent
    {"VezerEngine.AnimationEvent::Create", VEZER_ICALL(AnimationEvent_Create)},
    {"VezerEngine.AnimationEvent::Destroy", VEZER_ICALL(AnimationEvent_Destroy)},
    {"VezerEngine.AnimationEvent::get_data", VEZER_ICALL(AnimationEvent_get_data)},
    {"VezerEngine.AnimationEvent::set_data", VEZER_ICALL(AnimationEvent_set_data)},
    {"VezerEngine.AnimationEvent::get_stringParameter", VEZER_ICALL(AnimationEvent_get_data)},
    {"VezerEngine.AnimationEvent::set_stringParameter", VEZER_ICALL(AnimationEvent_set_data)},
    {"VezerEngine.AnimationEvent::get_floatParameter", VEZER_ICALL(AnimationEvent_get_floatParameter)},
    {"VezerEngine.AnimationEvent::set_floatParameter", VEZER_ICALL(AnimationEvent_set_floatParameter)},
    {"VezerEngine.AnimationEvent::get_intParameter", VEZER_ICALL(AnimationEvent_get_intParameter)},
    {"VezerEngine.AnimationEvent::set_intParameter", VEZER_ICALL(AnimationEvent_set_intParameter)},
    {"VezerEngine.AnimationEvent::get_objectReferenceParameter", VEZER_ICALL(AnimationEvent_get_objectReferenceParameter)},
    {"VezerEngine.AnimationEvent::set_objectReferenceParameter", VEZER_ICALL(AnimationEvent_set_objectReferenceParameter)},
    {"VezerEngine.AnimationEvent::get_functionName", VEZER_ICALL(AnimationEvent_get_functionName)},
    {"VezerEngine.AnimationEvent::set_functionName", VEZER_ICALL(AnimationEvent_set_functionName)},
    {"VezerEngine.AnimationEvent::get_time", VEZER_ICALL(AnimationEvent_get_time)},
    {"VezerEngine.AnimationEvent::set_time", VEZER_ICALL(AnimationEvent_set_time)},
    {"VezerEngine.AnimationEvent::get_messageOptions", VEZER_ICALL(AnimationEvent_get_messageOptions)},
    {"VezerEngine.AnimationEvent::set_messageOptions", VEZER_ICALL(AnimationEvent_set_messageOptions)},
    {"VezerEngine.AnimationEvent::get_animationState", VEZER_ICALL(AnimationEvent_get_animationState)},
};
} // namespace

// Takes its extent from the array, so adding an entry above is enough to include it.
const InternalCallTable kAnimationInternalCalls = kAnimationCallEntries;
