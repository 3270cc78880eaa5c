/*
 * Backs the managed Animator members with the native Animator behind each wrapper. Instance calls
 * resolve the wrapper first and return a fallback value when there is no native object. Parameter
 * calls come in a name form and an ID form that meet at the same 32-bit hash: ByName computes it
 * with StringToHash, ByID takes it as given, and both report a failing status through the
 * animator. The remaining calls mostly forward, converting booleans, structs, wrappers and arrays
 * on the way. No state is kept here. The table at the end binds the managed names to the
 * functions.
 */
#include "Runtime/ExportGenerated/AnimatorBindings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Core/ValueNameTable.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Utilities/Crc32.h"

// These structs cross the managed boundary by value or by pointer without field-by-field
// conversion, so their sizes must equal those of the managed structs. The checks catch a size
// change at build time, but not two fields of equal size being swapped.
static_assert(sizeof(AnimatorStateInfo) == 20 && sizeof(AnimatorTransitionInfo) == 12);
static_assert(sizeof(ManagedMatchTargetWeightMask) == 16);

// Turns a parameter name into the ID that the ID forms accept. A null name gives 0. The unsigned
// hash is returned as a signed int, so a hash with its top bit set looks negative to scripts;
// 0xFFFFFFFF comes out as -1, and the cast back to uint32_t in ByID restores the same bits.
int Animator_StringToHash(MonoString* name)
{
    if (name == nullptr)
        return 0;
    // The UTF-8 of an ASCII text is its units' low bytes, zero units included.
    const std::string text = ManagedStringToStdString(name);
    // The cast to unsigned char is needed where char is signed: the byte 0xC3 would otherwise read
    // as -61, compare below 0x80 and pass for ASCII.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
    // The ASCII branch is given an explicit length, so a zero inside the text is hashed with the
    // rest; "a", zero, "b" counts as three bytes. The other branch passes a C string, which ends
    // at the first zero byte. Both must give the hashes the animator's parameters are stored
    // under, or lookups by name would miss.
    return int(ascii ? Crc32Finish(Crc32Update(Crc32Begin(), text.data(), text.size())) : dadarir::HashValueName(text.c_str()));
}

namespace
{
// Parameter calls: the name hashed as StringToHash does, a failing status reported with the name,
// or with "Hash <id>" for the ID forms.
template<class Call>
void ByName(Animator& animator, MonoString* name, Call call)
{
    // The call runs at once, inside this function, which is why callers can pass lambdas that
    // capture their locals by reference. The name is converted to text a second time only when
    // there is an error to report.
    const int status = call(uint32_t(Animator_StringToHash(name)));
    if (status != Animator::kParameterDone)
        animator.ReportParameterError(status, ManagedStringToStdString(name));
}

// The counterpart of ByName for a hash computed beforehand. No name is at hand here, so the error
// report carries the number instead.
template<class Call>
void ByID(Animator& animator, int id, Call call)
{
    // Conversion to unsigned wraps modulo 2 to the 32nd, so a negative ID is a normal hash and not
    // an error; -2 becomes 0xFFFFFFFE.
    const int status = call(uint32_t(id));
    if (status != Animator::kParameterDone)
        animator.ReportParameterErrorById(status, uint32_t(id));
}

// The curve test answers true for status 4; the other failures are reported and answer false.
int CurveStatus(const Animator& animator, uint32_t id, bool& controlled)
{
    // Three outcomes are folded into two channels. Controlled by a curve sets the flag and returns
    // done, plain done leaves the flag false and returns done, and any other status leaves the
    // flag false and is returned as it is. Without the first mapping, ByName and ByID would report
    // a positive answer as an error.
    const int status = animator.IsParameterControlledByCurve(id);
    controlled = status == Animator::kParameterControlledByCurve;
    return controlled ? Animator::kParameterDone : status;
}

// Builds the managed array of clips and weights for one layer; current picks the current state,
// otherwise the next one. The native list is gathered first, because its size fixes the length of
// the array. Having no clips gives an empty array, whereas null means that the scripting manager
// or the element class is not available.
MonoArray* ClipStateToManaged(const Animator& animator, int layer, bool current)
{
    std::vector<AnimatorClipWeight> clips;
    animator.GetAnimationClipState(layer, current, clips);
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->GetWellKnownClasses().animationInfo : nullptr;
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(klass, int(clips.size()));
    for (size_t i = 0; i < clips.size(); ++i)
    {
        // The elements are structs stored inline, not references, so the address is computed from
        // the element size: element 2 starts two sizes past the first. ManagedAnimationInfo must
        // therefore match the managed struct exactly.
        auto* element = reinterpret_cast<ManagedAnimationInfo*>(mono_array_addr_with_size(array, sizeof(ManagedAnimationInfo), i));
        // The clip is a managed reference written into a heap object, so it has to go through the
        // write barrier; a plain assignment could leave the garbage collector unaware of it. The
        // weight below is a plain number and needs none.
        mono_gc_wbarrier_generic_store(&element->clip, InstanceIDToManagedWrapper(clips[i].clipInstanceID));
        element->weight = clips[i].weight;
    }
    return array;
}
} // namespace

// Opens an instance call: it declares the local animator from the parameter, which must be named
// self, and leaves the function with the fallback when there is none. Void functions pass an empty
// argument, which yields a bare return. It expands to several statements, so it must stand at
// function level and not as the body of an unbraced if.
#define VEZER_ANIMATOR(fallback)                                 \
    Animator* animator = RequireNativeObject<Animator>(self);    \
    if (animator == nullptr)                                     \
        return fallback

float Animator_GetFloatString(MonoObject* self, MonoString* name)
{
    VEZER_ANIMATOR(0);
    // Starting from 0 keeps the result defined when the lookup fails and nothing is written; the
    // error is reported, but the getter still returns normally. The other parameter getters follow
    // the same pattern.
    float value = 0;
    ByName(*animator, name, [&](uint32_t id) { return animator->GetFloat(id, value); });
    return value;
}

float Animator_GetFloatID(MonoObject* self, int id)
{
    // The ID form differs from the string form just in skipping the hash step, so a script can
    // hash a name once and reuse the number for later calls.
    VEZER_ANIMATOR(0);
    float value = 0;
    ByID(*animator, id, [&](uint32_t hash) { return animator->GetFloat(hash, value); });
    return value;
}

void Animator_SetFloatString(MonoObject* self, MonoString* name, float value)
{
    VEZER_ANIMATOR();
    ByName(*animator, name, [&](uint32_t id) { return animator->SetFloat(id, value); });
}

void Animator_SetFloatID(MonoObject* self, int id, float value)
{
    VEZER_ANIMATOR();
    ByID(*animator, id, [&](uint32_t hash) { return animator->SetFloat(hash, value); });
}

void Animator_SetFloatStringDamp(MonoObject* self, MonoString* name, float value, float dampTime, float deltaTime)
{
    VEZER_ANIMATOR();
    // The value, damp time and delta time are all floats, so a swapped pair would still compile;
    // their order has to follow SetFloatDamp.
    ByName(*animator, name, [&](uint32_t id) { return animator->SetFloatDamp(id, value, dampTime, deltaTime); });
}

void Animator_SetFloatIDDamp(MonoObject* self, int id, float value, float dampTime, float deltaTime)
{
    VEZER_ANIMATOR();
    ByID(*animator, id, [&](uint32_t hash) { return animator->SetFloatDamp(hash, value, dampTime, deltaTime); });
}

ManagedBoolean Animator_GetBoolString(MonoObject* self, MonoString* name)
{
    VEZER_ANIMATOR(false);
    // A native bool is used as the out parameter because ManagedBoolean is a separate type; the
    // conversion happens on return.
    bool value = false;
    ByName(*animator, name, [&](uint32_t id) { return animator->GetBool(id, value); });
    return value;
}

ManagedBoolean Animator_GetBoolID(MonoObject* self, int id)
{
    VEZER_ANIMATOR(false);
    bool value = false;
    ByID(*animator, id, [&](uint32_t hash) { return animator->GetBool(hash, value); });
    return value;
}

void Animator_SetBoolString(MonoObject* self, MonoString* name, ManagedBoolean value)
{
    VEZER_ANIMATOR();
    // Comparing with 0 turns any nonzero managed value into true, so 2 and 1 are stored alike.
    ByName(*animator, name, [&](uint32_t id) { return animator->SetBool(id, value != 0); });
}

void Animator_SetBoolID(MonoObject* self, int id, ManagedBoolean value)
{
    VEZER_ANIMATOR();
    ByID(*animator, id, [&](uint32_t hash) { return animator->SetBool(hash, value != 0); });
}

int Animator_GetIntegerString(MonoObject* self, MonoString* name)
{
    VEZER_ANIMATOR(0);
    // The local is int32_t, to suit the reference that GetInteger fills, and is then returned as
    // int.
    int32_t value = 0;
    ByName(*animator, name, [&](uint32_t id) { return animator->GetInteger(id, value); });
    return value;
}

int Animator_GetIntegerID(MonoObject* self, int id)
{
    VEZER_ANIMATOR(0);
    int32_t value = 0;
    ByID(*animator, id, [&](uint32_t hash) { return animator->GetInteger(hash, value); });
    return value;
}

void Animator_SetIntegerString(MonoObject* self, MonoString* name, int value)
{
    VEZER_ANIMATOR();
    ByName(*animator, name, [&](uint32_t id) { return animator->SetInteger(id, value); });
}

void Animator_SetIntegerID(MonoObject* self, int id, int value)
{
    VEZER_ANIMATOR();
    ByID(*animator, id, [&](uint32_t hash) { return animator->SetInteger(hash, value); });
}

Vector3f Animator_GetVectorString(MonoObject* self, MonoString* name)
{
    // Declared ahead of the macro because it doubles as the fallback: the same zero vector is
    // returned for a missing animator and for a failed lookup that writes nothing.
    Vector3f value(0, 0, 0);
    VEZER_ANIMATOR(value);
    ByName(*animator, name, [&](uint32_t id) { return animator->GetVector(id, value); });
    return value;
}

Vector3f Animator_GetVectorID(MonoObject* self, int id)
{
    Vector3f value(0, 0, 0);
    VEZER_ANIMATOR(value);
    ByID(*animator, id, [&](uint32_t hash) { return animator->GetVector(hash, value); });
    return value;
}

void Animator_INTERNAL_CALL_SetVectorString(MonoObject* self, MonoString* name, const Vector3f* value)
{
    VEZER_ANIMATOR();
    // The vector arrives by pointer and is read inside the lambda, after the animator has been
    // resolved. The pointer itself is not tested, so the caller must supply a valid one.
    ByName(*animator, name, [&](uint32_t id) { return animator->SetVector(id, *value); });
}

void Animator_INTERNAL_CALL_SetVectorID(MonoObject* self, int id, const Vector3f* value)
{
    VEZER_ANIMATOR();
    ByID(*animator, id, [&](uint32_t hash) { return animator->SetVector(hash, *value); });
}

Quaternionf Animator_GetQuaternionString(MonoObject* self, MonoString* name)
{
    // The fallback here is all zeros, not the identity rotation that get_deltaRotation and
    // get_targetRotation fall back to. Code that uses the result as a rotation cannot treat the
    // two alike.
    Quaternionf value(0, 0, 0, 0);
    VEZER_ANIMATOR(value);
    ByName(*animator, name, [&](uint32_t id) { return animator->GetQuaternion(id, value); });
    return value;
}

Quaternionf Animator_GetQuaternionID(MonoObject* self, int id)
{
    Quaternionf value(0, 0, 0, 0);
    VEZER_ANIMATOR(value);
    ByID(*animator, id, [&](uint32_t hash) { return animator->GetQuaternion(hash, value); });
    return value;
}

void Animator_INTERNAL_CALL_SetQuaternionString(MonoObject* self, MonoString* name, const Quaternionf* value)
{
    VEZER_ANIMATOR();
    ByName(*animator, name, [&](uint32_t id) { return animator->SetQuaternion(id, *value); });
}

void Animator_INTERNAL_CALL_SetQuaternionID(MonoObject* self, int id, const Quaternionf* value)
{
    VEZER_ANIMATOR();
    ByID(*animator, id, [&](uint32_t hash) { return animator->SetQuaternion(hash, *value); });
}

ManagedBoolean Animator_IsParameterControlledByCurveString(MonoObject* self, MonoString* name)
{
    VEZER_ANIMATOR(false);
    bool controlled = false;
    // The answer travels through the captured flag, while the returned status only decides whether
    // an error is reported. A failing lookup therefore reports and answers false.
    ByName(*animator, name, [&](uint32_t id) { return CurveStatus(*animator, id, controlled); });
    return controlled;
}

ManagedBoolean Animator_IsParameterControlledByCurveID(MonoObject* self, int id)
{
    VEZER_ANIMATOR(false);
    bool controlled = false;
    ByID(*animator, id, [&](uint32_t hash) { return CurveStatus(*animator, hash, controlled); });
    return controlled;
}

// Properties and calls that forward one to one.
#define VEZER_ANIMATOR_GET(type, name, fallback, expression) \
    type Animator_##name(MonoObject* self)                    \
    {                                                         \
        VEZER_ANIMATOR(fallback);                             \
        return expression;                                    \
    }
// The setter form names its parameter value, and the statement passed in refers to it by that
// name. It also serves one-argument methods that are not properties, such as Update and
// StartRecording.
#define VEZER_ANIMATOR_SET(type, name, statement) \
    void Animator_##name(MonoObject* self, type value) \
    {                                              \
        VEZER_ANIMATOR();                          \
        statement;                                 \
    }

// The second argument of a getter is what scripts receive without an animator, and it is not zero
// throughout: the human scale falls back to 1, rotations to identity and the playback time to -1.
// Void methods without arguments use the getter form with an empty fallback, since C++ allows
// returning a void expression from a void function. Boolean setters compare with 0 first.
// Controllers and avatars cross as wrappers, converted in each direction.
VEZER_ANIMATOR_GET(ManagedBoolean, get_isHuman, false, animator->GetIsHuman())
VEZER_ANIMATOR_GET(float, get_humanScale, 1, animator->GetHumanScale())
VEZER_ANIMATOR_GET(Vector3f, get_deltaPosition, Vector3f(0, 0, 0), animator->GetDeltaPosition())
VEZER_ANIMATOR_GET(Quaternionf, get_deltaRotation, Quaternionf(0, 0, 0, 1), animator->GetDeltaRotation())
VEZER_ANIMATOR_GET(ManagedBoolean, get_applyRootMotion, false, animator->GetApplyRootMotion())
VEZER_ANIMATOR_SET(ManagedBoolean, set_applyRootMotion, animator->SetApplyRootMotion(value != 0))
VEZER_ANIMATOR_GET(ManagedBoolean, get_animatePhysics, false, animator->GetAnimatePhysics())
VEZER_ANIMATOR_SET(ManagedBoolean, set_animatePhysics, animator->SetAnimatePhysics(value != 0))
VEZER_ANIMATOR_GET(float, get_gravityWeight, 0, animator->GetGravityWeight())
VEZER_ANIMATOR_GET(ManagedBoolean, get_stabilizeFeet, false, animator->GetStabilizeFeet())
VEZER_ANIMATOR_SET(ManagedBoolean, set_stabilizeFeet, animator->SetStabilizeFeet(value != 0))
VEZER_ANIMATOR_GET(int, get_layerCount, 0, animator->GetLayerCountForScripts())
VEZER_ANIMATOR_GET(float, get_feetPivotActive, 0, animator->GetFeetPivotActive())
VEZER_ANIMATOR_SET(float, set_feetPivotActive, animator->SetFeetPivotActive(value))
VEZER_ANIMATOR_GET(float, get_pivotWeight, 0, animator->GetPivotWeight())
VEZER_ANIMATOR_GET(Vector3f, get_pivotPosition, Vector3f(0, 0, 0), animator->GetPivotPosition())
VEZER_ANIMATOR_GET(ManagedBoolean, get_isMatchingTarget, false, animator->IsMatchingTarget())
VEZER_ANIMATOR_GET(float, get_speed, 0, animator->GetSpeed())
VEZER_ANIMATOR_SET(float, set_speed, animator->SetSpeed(value))
VEZER_ANIMATOR_GET(Vector3f, get_targetPosition, Vector3f(0, 0, 0), animator->GetTargetPosition())
VEZER_ANIMATOR_GET(Quaternionf, get_targetRotation, Quaternionf(0, 0, 0, 1), animator->GetTargetRotationForScripts())
VEZER_ANIMATOR_GET(int, get_cullingMode, 0, animator->GetCullingMode())
VEZER_ANIMATOR_SET(int, set_cullingMode, animator->SetCullingMode(value))
VEZER_ANIMATOR_GET(MonoObject*, get_runtimeAnimatorController, nullptr, ObjectToManagedWrapper(animator->GetRuntimeAnimatorController()))
VEZER_ANIMATOR_SET(MonoObject*, set_runtimeAnimatorController, animator->SetRuntimeAnimatorControllerFromScript(ManagedWrapperToObject(value)))
VEZER_ANIMATOR_GET(MonoObject*, get_avatar, nullptr, ObjectToManagedWrapper(animator->GetAvatar()))
VEZER_ANIMATOR_SET(MonoObject*, set_avatar, animator->SetAvatar(ManagedWrapperToTyped<Avatar>(value)))
VEZER_ANIMATOR_GET(ManagedBoolean, get_layersAffectMassCenter, false, animator->GetLayersAffectMassCenter())
VEZER_ANIMATOR_SET(ManagedBoolean, set_layersAffectMassCenter, animator->SetLayersAffectMassCenter(value != 0))
VEZER_ANIMATOR_GET(float, get_leftFeetBottomHeight, 0, animator->GetLeftFeetBottomHeight())
VEZER_ANIMATOR_GET(float, get_rightFeetBottomHeight, 0, animator->GetRightFeetBottomHeight())
VEZER_ANIMATOR_GET(ManagedBoolean, get_logWarnings, false, animator->GetLogWarnings())
VEZER_ANIMATOR_SET(ManagedBoolean, set_logWarnings, animator->SetLogWarnings(value != 0))
VEZER_ANIMATOR_GET(ManagedBoolean, get_isInManagerList, false, animator->GetIsInManagerList())
VEZER_ANIMATOR_SET(float, ForceStateNormalizedTime, animator->ForceStateTime(value))
VEZER_ANIMATOR_SET(ManagedBoolean, InterruptMatchTarget, animator->InterruptTargetMatching(value != 0))
VEZER_ANIMATOR_SET(float, Update, animator->UpdateNow(value))
VEZER_ANIMATOR_GET(void, StartPlayback, , animator->StartPlayback())
VEZER_ANIMATOR_GET(void, StopPlayback, , animator->StopPlayback())
VEZER_ANIMATOR_SET(int, StartRecording, animator->StartRecording(value))
VEZER_ANIMATOR_GET(void, StopRecording, , animator->StopRecording())
VEZER_ANIMATOR_GET(float, get_playbackTime, -1, animator->GetPlaybackTime())
VEZER_ANIMATOR_SET(float, set_playbackTime, animator->SetPlaybackTime(value))
VEZER_ANIMATOR_GET(float, get_recorderStartTime, 0, animator->GetRecorderStartTime())
VEZER_ANIMATOR_SET(float, set_recorderStartTime, (void)value)
VEZER_ANIMATOR_GET(float, get_recorderStopTime, 0, animator->GetRecorderStopTime())
VEZER_ANIMATOR_SET(float, set_recorderStopTime, (void)value)

#undef VEZER_ANIMATOR_GET
#undef VEZER_ANIMATOR_SET

// Struct properties through out and in pointers.
void Animator_INTERNAL_get_rootPosition(MonoObject* self, Vector3f* value)
{
    *value = Vector3f(0, 0, 0);
    // The out value is filled before this check because the macro can return early; with the order
    // reversed, the caller's struct would stay unwritten when there is no animator.
    VEZER_ANIMATOR();
    *value = animator->GetRootPosition();
}

void Animator_INTERNAL_set_rootPosition(MonoObject* self, const Vector3f* value)
{
    VEZER_ANIMATOR();
    // Dereferenced only once the animator is known to exist, so a call on a missing one does not
    // read the struct.
    animator->SetRootPosition(*value);
}

void Animator_INTERNAL_get_rootRotation(MonoObject* self, Quaternionf* value)
{
    *value = Quaternionf(0, 0, 0, 1);
    // The default written above is identity, so a caller without an animator still holds a valid
    // rotation.
    VEZER_ANIMATOR();
    *value = animator->GetRootRotation();
}

void Animator_INTERNAL_set_rootRotation(MonoObject* self, const Quaternionf* value)
{
    VEZER_ANIMATOR();
    animator->SetRootRotation(*value);
}

void Animator_INTERNAL_get_bodyPosition(MonoObject* self, Vector3f* value)
{
    *value = Vector3f(0, 0, 0);
    VEZER_ANIMATOR();
    *value = animator->GetBodyPosition();
}

void Animator_INTERNAL_set_bodyPosition(MonoObject* self, const Vector3f* value)
{
    VEZER_ANIMATOR();
    animator->SetBodyPosition(*value);
}

void Animator_INTERNAL_get_bodyRotation(MonoObject* self, Quaternionf* value)
{
    *value = Quaternionf(0, 0, 0, 1);
    VEZER_ANIMATOR();
    *value = animator->GetBodyRotation();
}

void Animator_INTERNAL_set_bodyRotation(MonoObject* self, const Quaternionf* value)
{
    VEZER_ANIMATOR();
    animator->SetBodyRotation(*value);
}

// IK goals and look-at.
Vector3f Animator_GetIKPosition(MonoObject* self, int goal)
{
    VEZER_ANIMATOR(Vector3f(0, 0, 0));
    // The goal number goes to the animator as given; no range check takes place in this function
    // or in the other IK calls below.
    return animator->GetIKPosition(goal);
}

void Animator_INTERNAL_CALL_SetIKPosition(MonoObject* self, int goal, const Vector3f* position)
{
    VEZER_ANIMATOR();
    animator->SetIKPosition(goal, *position);
}

Quaternionf Animator_GetIKRotation(MonoObject* self, int goal)
{
    // Identity is the fallback here, so a missing animator reads as no rotation.
    VEZER_ANIMATOR(Quaternionf(0, 0, 0, 1));
    return animator->GetIKRotation(goal);
}

void Animator_INTERNAL_CALL_SetIKRotation(MonoObject* self, int goal, const Quaternionf* rotation)
{
    VEZER_ANIMATOR();
    animator->SetIKRotation(goal, *rotation);
}

float Animator_GetIKPositionWeight(MonoObject* self, int goal)
{
    VEZER_ANIMATOR(0);
    return animator->GetIKPositionWeight(goal);
}

void Animator_SetIKPositionWeight(MonoObject* self, int goal, float weight)
{
    VEZER_ANIMATOR();
    animator->SetIKPositionWeight(goal, weight);
}

float Animator_GetIKRotationWeight(MonoObject* self, int goal)
{
    VEZER_ANIMATOR(0);
    return animator->GetIKRotationWeight(goal);
}

void Animator_SetIKRotationWeight(MonoObject* self, int goal, float weight)
{
    VEZER_ANIMATOR();
    animator->SetIKRotationWeight(goal, weight);
}

void Animator_INTERNAL_CALL_SetLookAtPosition(MonoObject* self, const Vector3f* position)
{
    VEZER_ANIMATOR();
    animator->SetLookAtPosition(*position);
}

void Animator_SetLookAtWeight(MonoObject* self, float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    VEZER_ANIMATOR();
    // Five floats in a row give the compiler nothing to tell them apart: overall, body, head,
    // eyes, clamp is the order to keep.
    animator->SetLookAtWeight(weight, bodyWeight, headWeight, eyesWeight, clampWeight);
}

// Layers and their states.
MonoString* Animator_GetLayerName(MonoObject* self, int layer)
{
    VEZER_ANIMATOR(nullptr);
    // The native name is a std::string, so a new managed string is created for each call; scripts
    // that ask often allocate each time.
    return NewManagedStringFromStdString(animator->GetLayerName(layer));
}

float Animator_GetLayerWeight(MonoObject* self, int layer)
{
    VEZER_ANIMATOR(0);
    return animator->GetLayerWeight(layer);
}

void Animator_SetLayerWeight(MonoObject* self, int layer, float weight)
{
    VEZER_ANIMATOR();
    animator->SetLayerWeight(layer, weight);
}

AnimatorStateInfo Animator_GetCurrentAnimatorStateInfo(MonoObject* self, int layer)
{
    // Value initialization clears the struct before the check, so the fallback and any field left
    // unwritten read as zero.
    AnimatorStateInfo info{};
    VEZER_ANIMATOR(info);
    // The flag selects the state: true reads the current one, and GetNextAnimatorStateInfo passes
    // false for the one being moved to. The result of the query itself is not passed on to the
    // script.
    animator->GetAnimatorStateInfo(layer, true, info);
    return info;
}

AnimatorStateInfo Animator_GetNextAnimatorStateInfo(MonoObject* self, int layer)
{
    AnimatorStateInfo info{};
    VEZER_ANIMATOR(info);
    animator->GetAnimatorStateInfo(layer, false, info);
    return info;
}

AnimatorTransitionInfo Animator_GetAnimatorTransitionInfo(MonoObject* self, int layer)
{
    AnimatorTransitionInfo info{};
    VEZER_ANIMATOR(info);
    // As with the state queries, the struct starts cleared, and it is returned whether or not the
    // animator filled it.
    animator->GetAnimatorTransitionInfo(layer, info);
    return info;
}

MonoArray* Animator_GetCurrentAnimationClipState(MonoObject* self, int layer)
{
    VEZER_ANIMATOR(nullptr);
    // Shares one builder with the next-state call below; the flag is the only difference between
    // them.
    return ClipStateToManaged(*animator, layer, true);
}

MonoArray* Animator_GetNextAnimationClipState(MonoObject* self, int layer)
{
    VEZER_ANIMATOR(nullptr);
    return ClipStateToManaged(*animator, layer, false);
}

ManagedBoolean Animator_IsInTransition(MonoObject* self, int layer)
{
    VEZER_ANIMATOR(false);
    return animator->IsInTransition(layer);
}

// Targets and bones.
void Animator_INTERNAL_CALL_MatchTarget(MonoObject* self, const Vector3f* position, const Quaternionf* rotation, int target,
                                        const ManagedMatchTargetWeightMask* mask, float startNormalizedTime, float targetNormalizedTime)
{
    VEZER_ANIMATOR();
    // The mask is taken apart here: the native call receives the position weights and the rotation
    // weight as separate arguments. The start time precedes the target time, and both are floats,
    // so swapping them would go unnoticed by the compiler.
    animator->MatchTarget(*position, *rotation, target, mask->positionXYZWeight, mask->rotationWeight, startNormalizedTime, targetNormalizedTime);
}

void Animator_SetTarget(MonoObject* self, int target, float targetNormalizedTime)
{
    VEZER_ANIMATOR();
    animator->SetTarget(target, targetNormalizedTime);
}

ManagedBoolean Animator_IsControlled(MonoObject* self, MonoObject* transform)
{
    VEZER_ANIMATOR(false);
    // A second wrapper has to be resolved, and this happens after the animator, so when both are
    // missing the failure is raised for the animator alone. The null test in the return then stops
    // the evaluation before the transform is dereferenced, and the answer is false.
    Transform* native = RequireNativeObject<Transform>(transform);
    return native != nullptr && animator->IsControlled(*native);
}

MonoObject* Animator_GetBoneTransform(MonoObject* self, int humanBone)
{
    VEZER_ANIMATOR(nullptr);
    // Goes the opposite way to IsControlled: a native transform is turned into its managed
    // wrapper.
    return ObjectToManagedWrapper(animator->GetBoneTransform(humanBone));
}

#undef VEZER_ANIMATOR

namespace
{
// Derives both the managed name and the function from one token, so they cannot drift apart.
// GetFloatID yields the text "VezerEngine.Animator::GetFloatID" and the function
// Animator_GetFloatID. Renaming a function therefore also changes the name under which managed
// code finds it.
#define VEZER_ANIMATOR_CALL(name) {"VezerEngine.Animator::" #name, VEZER_ICALL(Animator_##name)}
// A function defined above becomes reachable through the table only once it is listed here, so a
// new member needs both its definition and an entry. The functions made by the property macros are
// listed like the handwritten ones.
const InternalCallEntry kAnimatorCallEntries[] = {
    VEZER_ANIMATOR_CALL(StringToHash),
    VEZER_ANIMATOR_CALL(GetFloatString),
    VEZER_ANIMATOR_CALL(GetFloatID),
    VEZER_ANIMATOR_CALL(SetFloatString),
    VEZER_ANIMATOR_CALL(SetFloatID),
    VEZER_ANIMATOR_CALL(SetFloatStringDamp),
    VEZER_ANIMATOR_CALL(SetFloatIDDamp),
    VEZER_ANIMATOR_CALL(GetBoolString),
    VEZER_ANIMATOR_CALL(GetBoolID),
    VEZER_ANIMATOR_CALL(SetBoolString),
    VEZER_ANIMATOR_CALL(SetBoolID),
    VEZER_ANIMATOR_CALL(GetIntegerString),
    VEZER_ANIMATOR_CALL(GetIntegerID),
    VEZER_ANIMATOR_CALL(SetIntegerString),
    VEZER_ANIMATOR_CALL(SetIntegerID),
    VEZER_ANIMATOR_CALL(GetVectorString),
    VEZER_ANIMATOR_CALL(GetVectorID),
    VEZER_ANIMATOR_CALL(INTERNAL_CALL_SetVectorString),
    VEZER_ANIMATOR_CALL(INTERNAL_CALL_SetVectorID),
    VEZER_ANIMATOR_CALL(GetQuaternionString),
    VEZER_ANIMATOR_CALL(GetQuaternionID),
    VEZER_ANIMATOR_CALL(INTERNAL_CALL_SetQuaternionString),
    VEZER_ANIMATOR_CALL(INTERNAL_CALL_SetQuaternionID),
    VEZER_ANIMATOR_CALL(IsParameterControlledByCurveString),
    VEZER_ANIMATOR_CALL(IsParameterControlledByCurveID),
    VEZER_ANIMATOR_CALL(get_isHuman),
    VEZER_ANIMATOR_CALL(get_humanScale),
    VEZER_ANIMATOR_CALL(get_deltaPosition),
    VEZER_ANIMATOR_CALL(get_deltaRotation),
    VEZER_ANIMATOR_CALL(INTERNAL_get_rootPosition),
    VEZER_ANIMATOR_CALL(INTERNAL_set_rootPosition),
    VEZER_ANIMATOR_CALL(INTERNAL_get_rootRotation),
    VEZER_ANIMATOR_CALL(INTERNAL_set_rootRotation),
    VEZER_ANIMATOR_CALL(get_applyRootMotion),
    VEZER_ANIMATOR_CALL(set_applyRootMotion),
    VEZER_ANIMATOR_CALL(get_animatePhysics),
    VEZER_ANIMATOR_CALL(set_animatePhysics),
    VEZER_ANIMATOR_CALL(get_gravityWeight),
    VEZER_ANIMATOR_CALL(INTERNAL_get_bodyPosition),
    VEZER_ANIMATOR_CALL(INTERNAL_set_bodyPosition),
    VEZER_ANIMATOR_CALL(INTERNAL_get_bodyRotation),
    VEZER_ANIMATOR_CALL(INTERNAL_set_bodyRotation),
    VEZER_ANIMATOR_CALL(GetIKPosition),
    VEZER_ANIMATOR_CALL(INTERNAL_CALL_SetIKPosition),
    VEZER_ANIMATOR_CALL(GetIKRotation),
    VEZER_ANIMATOR_CALL(INTERNAL_CALL_SetIKRotation),
    VEZER_ANIMATOR_CALL(GetIKPositionWeight),
    VEZER_ANIMATOR_CALL(SetIKPositionWeight),
    VEZER_ANIMATOR_CALL(GetIKRotationWeight),
    VEZER_ANIMATOR_CALL(SetIKRotationWeight),
    VEZER_ANIMATOR_CALL(INTERNAL_CALL_SetLookAtPosition),
    VEZER_ANIMATOR_CALL(SetLookAtWeight),
    VEZER_ANIMATOR_CALL(get_stabilizeFeet),
    VEZER_ANIMATOR_CALL(set_stabilizeFeet),
    VEZER_ANIMATOR_CALL(get_layerCount),
    VEZER_ANIMATOR_CALL(GetLayerName),
    VEZER_ANIMATOR_CALL(GetLayerWeight),
    VEZER_ANIMATOR_CALL(SetLayerWeight),
    VEZER_ANIMATOR_CALL(GetCurrentAnimatorStateInfo),
    VEZER_ANIMATOR_CALL(GetNextAnimatorStateInfo),
    VEZER_ANIMATOR_CALL(GetAnimatorTransitionInfo),
    VEZER_ANIMATOR_CALL(GetCurrentAnimationClipState),
    VEZER_ANIMATOR_CALL(GetNextAnimationClipState),
    VEZER_ANIMATOR_CALL(IsInTransition),
    VEZER_ANIMATOR_CALL(get_feetPivotActive),
    VEZER_ANIMATOR_CALL(set_feetPivotActive),
    VEZER_ANIMATOR_CALL(get_pivotWeight),
    VEZER_ANIMATOR_CALL(get_pivotPosition),
    VEZER_ANIMATOR_CALL(INTERNAL_CALL_MatchTarget),
    VEZER_ANIMATOR_CALL(InterruptMatchTarget),
    VEZER_ANIMATOR_CALL(get_isMatchingTarget),
    VEZER_ANIMATOR_CALL(get_speed),
    VEZER_ANIMATOR_CALL(set_speed),
    VEZER_ANIMATOR_CALL(ForceStateNormalizedTime),
    VEZER_ANIMATOR_CALL(SetTarget),
    VEZER_ANIMATOR_CALL(get_targetPosition),
    VEZER_ANIMATOR_CALL(get_targetRotation),
    VEZER_ANIMATOR_CALL(IsControlled),
    VEZER_ANIMATOR_CALL(GetBoneTransform),
    VEZER_ANIMATOR_CALL(get_cullingMode),
    VEZER_ANIMATOR_CALL(set_cullingMode),
    VEZER_ANIMATOR_CALL(StartPlayback),
    VEZER_ANIMATOR_CALL(StopPlayback),
    VEZER_ANIMATOR_CALL(StartRecording),
    VEZER_ANIMATOR_CALL(StopRecording),
    VEZER_ANIMATOR_CALL(get_playbackTime),
    VEZER_ANIMATOR_CALL(set_playbackTime),
    VEZER_ANIMATOR_CALL(get_recorderStartTime),
    VEZER_ANIMATOR_CALL(set_recorderStartTime),
    VEZER_ANIMATOR_CALL(get_recorderStopTime),
    VEZER_ANIMATOR_CALL(set_recorderStopTime),
    VEZER_ANIMATOR_CALL(get_runtimeAnimatorController),
    VEZER_ANIMATOR_CALL(set_runtimeAnimatorController),
    VEZER_ANIMATOR_CALL(get_avatar),
    VEZER_ANIMATOR_CALL(set_avatar),
    VEZER_ANIMATOR_CALL(get_layersAffectMassCenter),
    VEZER_ANIMATOR_CALL(set_layersAffectMassCenter),
    VEZER_ANIMATOR_CALL(get_leftFeetBottomHeight),
    VEZER_ANIMATOR_CALL(get_rightFeetBottomHeight),
    VEZER_ANIMATOR_CALL(get_logWarnings),
    VEZER_ANIMATOR_CALL(set_logWarnings),
    VEZER_ANIMATOR_CALL(Update),
    VEZER_ANIMATOR_CALL(get_isInManagerList),
};
#undef VEZER_ANIMATOR_CALL
} // namespace

// Stands outside the unnamed namespace so that it can be named from elsewhere, while the entries
// stay private. It is initialized from the whole array, so adding an entry needs no separate count
// to be updated. The array has static storage and outlives any use of the table during the run.
const InternalCallTable kAnimatorInternalCalls = kAnimatorCallEntries;
