#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

struct AvatarBuildDescription;

// The native side of VezerEngine.Avatar, AvatarBuilder and HumanTrait.
// Receivers and required arguments convert with the throwing conversion. Main thread.
ManagedBoolean Avatar_get_isValid(MonoObject* self);
ManagedBoolean Avatar_get_isHuman(MonoObject* self);
void Avatar_SetMuscleMinMax(MonoObject* self, int muscle, float minimum, float maximum);
void Avatar_SetParameter(MonoObject* self, int parameter, float value);

// The game object is checked before anything is made: null or destroyed raises
// NullReferenceException and makes no avatar.
MonoObject* AvatarBuilder_INTERNAL_CALL_BuildHumanAvatar(MonoObject* gameObject, const void* description);
MonoObject* AvatarBuilder_BuildGenericAvatar(MonoObject* gameObject, MonoString* rootMotionTransformName);
// A managed HumanDescription (the struct's data, as a by-reference argument passes it) read field by
// field: null arrays give empty lists, null strings empty names; a limit counts as given unless its
// useDefaultValues is 1.
AvatarBuildDescription ReadHumanDescription(const void* description);

int HumanTrait_get_MuscleCount();
int HumanTrait_get_BoneCount();
MonoArray* HumanTrait_get_MuscleName();
MonoArray* HumanTrait_get_BoneName();
int HumanTrait_MuscleFromBone(int bone, int axis);
int HumanTrait_BoneFromMuscle(int muscle);
ManagedBoolean HumanTrait_RequiredBone(int bone);
int HumanTrait_get_RequiredBoneCount();
ManagedBoolean HumanTrait_HasCollider(MonoObject* avatar, int bone);
float HumanTrait_GetMuscleDefaultMin(int muscle);
float HumanTrait_GetMuscleDefaultMax(int muscle);
