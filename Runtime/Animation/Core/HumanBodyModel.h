#pragma once

// The fixed body model every humanoid avatar is described against: 24 body bones, 52 body
// muscles, per hand 15 finger bones (3 * finger + phalange) and 20 finger muscles (4 * finger +
// finger muscle), with their names, the muscles of each bone's axes (x twist, y and z bending),
// the model's own bone hierarchy, the required bones, default masses and default frames. Lookups
// on static tables; arguments out of range give -1, false, null or the empty name.

#include <cstdint>

#include "Runtime/Animation/Core/AxesDescription.h"

namespace dadarir
{
enum BodyBone : int32_t
{
    kHips, kLeftUpperLeg, kRightUpperLeg, kLeftLowerLeg, kRightLowerLeg, kLeftFoot, kRightFoot, kSpine, kChest, kNeck, kHead,
    kLeftShoulder, kRightShoulder, kLeftUpperArm, kRightUpperArm, kLeftLowerArm, kRightLowerArm, kLeftHand, kRightHand,
    kLeftToes, kRightToes, kLeftEye, kRightEye, kJaw,
    kHumanBoneCount
};

constexpr int32_t kHumanMuscleCount = 52;
constexpr int32_t kFingerCount = 5;
constexpr int32_t kPhalangeCount = 3;
constexpr int32_t kFingerMuscleCount = 4;
constexpr int32_t kHandBoneTableCount = kFingerCount * kPhalangeCount;
constexpr int32_t kHandMuscleCount = kFingerCount * kFingerMuscleCount;
// Bits of the body bones a human description must map: 15 bones.
constexpr uint32_t kRequiredBoneMask = 0x7E4FFu;

// Default bone masses before normalisation, by body bone; they sum to kBodyDefaultMassSum.
inline constexpr float kBodyBoneDefaultMass[kHumanBoneCount] = {12, 10, 10, 4, 4, 0.8f, 0.8f, 2.5f, 24, 1, 4, 0.5f,
                                                                0.5f, 2, 2, 1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};
inline constexpr float kBodyDefaultMassSum = 82.5f;

const char* HumanBoneName(int32_t bone);
const char* HumanMuscleName(int32_t muscle);
const char* FingerName(int32_t finger);
const char* PhalangeName(int32_t phalange);
const char* FingerMuscleName(int32_t fingerMuscle);

// The model's parent of a body bone (-1 for the hips).
int32_t HumanBoneParent(int32_t bone);
bool IsRequiredBone(int32_t bone);
int32_t RequiredBoneCount();

// axis 0 x, 1 y, 2 z.
int32_t BodyMuscleFromBone(int32_t bone, int32_t axis);
int32_t BodyBoneFromMuscle(int32_t muscle);
// The axis of the muscle's bone it drives, or -1.
int32_t BodyAxisFromMuscle(int32_t muscle);
int32_t HandMuscleFromBone(int32_t handBone, int32_t axis);
int32_t HandBoneFromMuscle(int32_t handMuscle);

const AxesDescription* BodyAxesDescription(int32_t bone);
const AxesDescription* HandAxesDescription(int32_t handBone);
} // namespace dadarir
