#pragma once

// What one evaluation of a played clip is asked for: the normalized times now and at the
// previous evaluation, the target-matching target and its time, and how it plays.

#include <cstdint>

namespace dadarir
{
struct ClipInput
{
    float m_Time = 0;
    float m_PreviousTime = 0;
    int32_t m_TargetIndex = 0; // AvatarTarget: 0 root, 1 body, 2 left foot, 3 right foot, 4 left hand, 5 right hand
    float m_TargetTime = 1;
    bool m_Reverse = false;
    bool m_Mirror = false; // exclusive-or with the clip's own (human clips only)
    float m_CycleOffset = 0; // added to the clip's
};
} // namespace dadarir
