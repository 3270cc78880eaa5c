#pragma once

// A human pose in muscle space: the body root, the look-at target and weights, the four limb goals
// (left foot, right foot, left hand, right hand), the two hands' finger muscles and the 52 body
// muscles. Positions are in units of the avatar's human scale.

#include "Runtime/Animation/Core/XForm.h"

namespace dadarir
{
struct HumanGoal
{
    xform m_X;
    float m_WeightT = 0;
    float m_WeightR = 0;
};

struct HandPose
{
    static constexpr int kDoFCount = 20;
    xform m_GrabX;
    float m_DoFArray[kDoFCount] = {};
    float m_Override = 0, m_CloseOpen = 0, m_InOut = 0, m_Grab = 0;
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
};
static_assert(sizeof(HumanGoal) == 64 && sizeof(HandPose) == 144 && sizeof(HumanPose) == 832 && alignof(HumanPose) == 16);
} // namespace dadarir
