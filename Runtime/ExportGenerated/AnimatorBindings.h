#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Animator; the internal calls are reached through the table only.
// The receiver converts with the throwing conversion; avatar and controller arguments pass as no
// object when null or unusable. Main thread.

// The managed AnimationInfo: the clip's wrapper (a reference, stored with the collector's barrier)
// and its weight.
struct ManagedAnimationInfo
{
    MonoObject* clip;
    float weight;
};

// The managed MatchTargetWeightMask, passed by reference.
struct ManagedMatchTargetWeightMask
{
    Vector3f positionXYZWeight;
    float rotationWeight;
};

// The CRC-32 of the name's bytes (its UTF-16 units when all are ASCII, else its UTF-8 up to the
// first zero byte); 0 for null and "".
int Animator_StringToHash(MonoString* name);
