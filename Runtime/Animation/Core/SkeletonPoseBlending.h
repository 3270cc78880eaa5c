#pragma once

// How generic animation mixes on a skeleton: the difference of two poses, the weighted blend of
// several, a layer applied over the layers below by override or by addition, and the mean
// position of flagged nodes. The node count of the destination bounds every loop.

#include <cstdint>

#include "Runtime/Animation/Core/Float4.h"

namespace dadarir
{
struct Skeleton;
struct SkeletonPose;
struct xform;

// Both flag bits a layer operation needs on a node: inside the mask, animated by the layer.
constexpr uint32_t kNodeLayerBlendFlags = 0x03000000u;
// Any bit of these selects a node for the average position.
constexpr uint32_t kNodeAveragePositionFlags = 0x007F7000u;

// out[i] = b[i]^-1 o a[i]; out may be a.
void SubtractSkeletonPose(SkeletonPose& out, const SkeletonPose& a, const SkeletonPose& b);
// A node's scale of one blended pose raised to its weight (|s|^w per lane), kept from the last
// blend: the powers are dear, and a scale and its weight mostly hold from frame to frame (a scale
// no clip animates comes from the default pose; a state plays at a steady weight).
struct ScalePowerMemo
{
    float4 m_Scale;
    float4 m_Power;
    float m_Weight = 0;
    bool m_Known = false;
};

// The scales of the last blend whose every pose held numbered scales: the poses' numbers, the
// weights and each node's blended scale. A scale number names the scales (all four lanes) of every
// node of one pose for as long as the memo lives; 0 names none. Poses of a clip animating no scale
// hold the default pose's from frame to frame, so their blend's scales are made again and again.
struct ScaleBlendMemo
{
    uint32_t m_Capacity = 0, m_NodeCapacity = 0;
    uint32_t m_Count = 0, m_Nodes = 0; // the kept blend's poses (0: none kept) and nodes
    uint64_t* m_Fills = nullptr;       // m_Capacity
    float* m_Weights = nullptr;        // m_Capacity
    float4* m_Scales = nullptr;        // m_NodeCapacity
};

// The weights are not renormalised; missing weight (below 1) is filled with the identity rotation.
// memos, when given, holds per pose null or one memo per node of out; the result is the same.
// scaleFills, when given with scaleMemo, holds per pose its scale number or 0: poses with the
// numbers and weights of the memo's blend take its scales, the same bits, without their powers.
void BlendSkeletonPoses(SkeletonPose& out, const SkeletonPose* const* poses, const float* weights, uint32_t count,
                        ScalePowerMemo* const* memos = nullptr, const uint64_t* scaleFills = nullptr, ScaleBlendMemo* scaleMemo = nullptr);

// The last blend of up to m_Capacity poses of m_Nodes nodes: what it read (each pose's transforms
// and the weights) and what it made. A human clip's pose is the default pose every frame, and its
// state mostly plays at a steady weight, so its layer blends the same bits again.
struct SkeletonBlendMemo
{
    uint32_t m_Capacity = 0, m_Nodes = 0;
    uint32_t m_Count = 0;       // the poses of the kept blend; 0: none kept
    float* m_Weights = nullptr; // m_Capacity
    xform* m_Poses = nullptr;   // m_Capacity x m_Nodes, pose by pose
    xform* m_Result = nullptr;  // m_Nodes
    // m_Capacity, or null: the fill number a kept pose was known by (its bits then not copied into
    // m_Poses), 0 for a pose kept by its bits.
    uint64_t* m_Fills = nullptr;
};
// BlendSkeletonPoses, the result copied from memo when the poses' first out.m_Count transforms and
// the weights have the bits of the kept blend's (the blend reads nothing else): the same bits. A
// blend the memo cannot hold (more poses, another node count) is made as without it. fills, when
// given (and the memo has m_Fills), holds per pose the number of a fill whose bits the pose still
// holds, or 0: a pose with the kept pose's number has its bits and is neither compared nor copied.
// A number names one set of bits for as long as the memo lives.
// scaleFills and scaleMemo as above, for the blend made when the result is not the memo's.
void BlendSkeletonPoses(SkeletonPose& out, const SkeletonPose* const* poses, const float* weights, uint32_t count, ScalePowerMemo* const* memos,
                        SkeletonBlendMemo& memo, const uint64_t* fills = nullptr, const uint64_t* scaleFills = nullptr,
                        ScaleBlendMemo* scaleMemo = nullptr);
void BlendSkeletonPoseOverride(SkeletonPose& dst, const SkeletonPose& src, const float4& weight, const uint32_t* flags);
void BlendSkeletonPoseAdditive(SkeletonPose& dst, const SkeletonPose& src, const float4& weight, const uint32_t* flags);
// The mean t of the flagged nodes with fewer than maximumDepth ancestors (-1: any depth); the zero
// vector when there is none.
void AverageFlaggedNodePosition(float4& out, const Skeleton& skeleton, const SkeletonPose& pose, const uint32_t* flags, int32_t maximumDepth);
} // namespace dadarir
