#pragma once

// A human pose in muscle space: the body root, the look-at target and weights, the four limb goals
// (left foot, right foot, left hand, right hand), the two hands' finger muscles and the 52 body
// muscles. Positions are in units of the avatar's human scale.

#include <cstdint>

#include "Runtime/Animation/Core/XForm.h"

namespace dadarir
{
struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0;
    float m_WeightR = 0;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct HandPose
{
    static constexpr int kDoFCount = 20;
    xform m_GrabX;
    float m_DoFArray[kDoFCount] = {};
    float m_Override = 0, m_CloseOpen = 0, m_InOut = 0, m_Grab = 0;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct HumanPose
{
    static constexpr int kGoalCount = 4;
    static constexpr int kDoFCount = 52;
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    HumanGoal m_GoalArray[kGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[kDoFCount] = {};

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(HumanGoal) == 64 && sizeof(HandPose) == 144 && sizeof(HumanPose) == 832 && alignof(HumanPose) == 16);

struct Human;
struct Hand;
struct Skeleton;
struct SkeletonPose;
struct HumanPoseMask;

// The goals' slots.
enum AvatarIKGoal : int32_t { kLeftFootGoal, kRightFootGoal, kLeftHandGoal, kRightHandGoal };

// Identity transforms, every value 0.
void InitHumanPose(HumanPose& pose);
void InitHandPose(HandPose& pose);

// The operations act on the animated parts: the root, the goal transforms, the body and hand
// muscles. Look-at fields, goal weights and the hands' grab values keep what the caller stored.
void CopyHumanPose(HumanPose& dst, const HumanPose& src, bool musclesOnly);
// Parts outside the mask become 0 or the identity.
void CopyHumanPoseMasked(HumanPose& dst, const HumanPose& src, const HumanPoseMask& mask);
void CopyHandPoseMuscles(const HandPose& src, HandPose& dst);
void ClearHumanPoseMuscles(HumanPose& pose);
// dst = a o b for transforms, a + b for muscles.
void ComposeHumanPoses(HumanPose& dst, const HumanPose& a, const HumanPose& b);
// dst = a relative to b for transforms, a - b for muscles.
void SubtractHumanPose(HumanPose& dst, const HumanPose& a, const HumanPose& b);
void WeightHumanPose(HumanPose& dst, const HumanPose& src, float weight);
// Left and right exchanged about the body's x = 0 plane, in place.
void MirrorHumanPose(HumanPose& pose);
// dst must not be a source. Missing weight fills rotations with the identity.
void BlendHumanPoses(HumanPose& dst, const HumanPose* const* poses, const float* weights, uint32_t count);
void LerpHumanPoseMasked(HumanPose& dst, const HumanPose& src, float weight, const HumanPoseMask& mask);
void AddHumanPoseMasked(HumanPose& dst, const HumanPose& src, float weight, const HumanPoseMask& mask);
// Whether every leg muscle (18 to 33) is in the mask.
bool LegMusclesInMask(const HumanPoseMask& mask);
float4 GoalAxisRotation(int32_t goal);

// The muscles of optional bones the human does not map, moved to their neighbours.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose);
// The pose's muscles as local rotations of the human skeleton's bones (the hips untouched).
void ApplyHumanPoseMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local);
void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& local, int32_t bone);
void ApplyHandMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& pose, SkeletonPose& local);
} // namespace dadarir
