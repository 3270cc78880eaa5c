#pragma once

// A node's muscle-space frame: through it the node's local rotation converts to three axis values
// and back (-1 at the lower limit, +1 at the upper, 0 where conj(m_PreQ) * q * m_PostQ is the
// identity).

#include <cstdint>

#include "Runtime/Animation/Core/Float4.h"

namespace dadarir
{
// Per-axis limits in radians (x, y, z; w unread).
struct Limit
{
    float4 m_Min;
    float4 m_Max;

    static const char* GetTypeString() { return "Limit"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 32;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(Limit) == 32 && alignof(Limit) == 16);

struct Axes
{
    float4 m_PreQ{0, 0, 0, 1};  // the frame in the parent's space
    float4 m_PostQ{0, 0, 0, 1}; // the frame in the node's own space
    float4 m_Sgn{1, 1, 1, 1};   // only the sign bits of x, y, z count (types 0 to 2)
    // A positive minimum and a negative maximum make the limit scaling the identity.
    Limit m_Limit{{1, 1, 1, 1}, {-1, -1, -1, -1}};
    float m_Length = 1;
    uint32_t m_Type = 3; // 0 plain, 1 swing after twist, 2 twist after swing, 3 Euler z y x; others as 0

    static const char* GetTypeString() { return "Axes"; }
    static constexpr int kTypeTreeVersion = 1;
    static constexpr uint32_t kStreamMinimumSize = 88;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};
static_assert(sizeof(Axes) == 96 && alignof(Axes) == 16);

struct Skeleton;
struct SkeletonPose;

// The node's axis values (w 0) from its local rotation in the pose; a node without a frame gives
// the tangents of the half angles of its rotation.
void RotationToAxes(float4& out, const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
// The node's local rotation in the pose from axis values; t and s are not touched.
void AxesToRotation(const Skeleton& skeleton, SkeletonPose& pose, const float4& values, int32_t node);

// The same conversions for one frame and one rotation.
float4 AxesValuesOfRotation(const Axes& axes, const float4& q);
float4 RotationOfAxesValues(const Axes& axes, const float4& values);

// A rational tangent, its argument clamped just inside +-pi/2 (the muscle-to-rotation one).
float TanApprox(float a);
} // namespace dadarir
