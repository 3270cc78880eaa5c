#pragma once

// The static description of one human bone's muscle-space frame, and the set-up that turns it and
// a reference pose into the node's Axes.

#include <cstdint>

#include "Runtime/Animation/Core/Float4.h"

namespace dadarir
{
struct Skeleton;
struct SkeletonPose;

struct AxesDescription
{
    float4 m_Rotation;     // unnormalised; shifts the zero of the muscle values
    float m_ZAxisHint[3];  // the frame's z axis turns towards it
    float m_MinDegrees[3];
    float m_MaxDegrees[3];
    float m_Sign[3];
    uint32_t m_Type;
    // The frame's x axis: 0 towards the child, 1 +x, 2 +y, 3 +z, -1 -x, -2 -y, any other -z.
    int32_t m_AxisCode;
};

// pi / 180 as the single-precision constant the set-up and the limit setters use.
inline constexpr float kDegreesToRadians = 0.0174532924f;

// Writes the node's Axes from the description and the global reference pose: child gives the bone's
// direction (-1: none), side non-zero for the left side (zero mirrors), lengthFactor scales the
// bone's length. A node without axes is left alone; a degenerate frame falls back to the identity.
void SetupNodeAxes(const Skeleton& skeleton, const SkeletonPose& global, const AxesDescription& description, int32_t node, int32_t child,
                   int32_t side, float lengthFactor);

// The rotation whose matrix has the columns x, y, z (an orthonormal frame); its major component
// positive.
float4 QuatFromFrame(const float4& x, const float4& y, const float4& z);
} // namespace dadarir
