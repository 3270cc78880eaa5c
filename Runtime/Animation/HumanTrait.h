#pragma once

// The body model in the scripts' numbering: bones 0-23 the body, 24-38 the left hand's, 39-53 the
// right hand's; muscles 0-51 the body, 52-71 the left hand's, 72-91 the right hand's. Numbers out
// of range give -1, false, 0 or the empty name.

#include <cstdint>
#include <string>
#include <vector>

class Avatar;

namespace HumanTrait
{
constexpr int32_t kBoneCount = 54;
constexpr int32_t kMuscleCount = 92;

// The names, built once.
const std::vector<std::string>& MuscleNames();
const std::vector<std::string>& BoneNames();
int32_t MuscleFromBone(int32_t bone, int32_t axis);
int32_t BoneFromMuscle(int32_t muscle);
bool RequiredBone(int32_t bone);
int32_t GetRequiredBoneCount();
// Whether a valid human avatar has a collider for the body bone.
bool HasCollider(const Avatar& avatar, int32_t bone);
float GetMuscleDefaultMin(int32_t muscle);
float GetMuscleDefaultMax(int32_t muscle);
} // namespace HumanTrait
