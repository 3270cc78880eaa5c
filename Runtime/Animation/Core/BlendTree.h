#pragma once

// A blend tree's evaluation: the current parameter values turned into a short list of weighted
// clip leaves and a blended duration. Every record is made once per state and motion set; the
// evaluation allocates nothing.

#include <cstdint>

#include "Runtime/Animation/Core/BlendTreeConstant.h"
#include "Runtime/Math/Vector2.h"

namespace dadarir
{
struct ValueArray;

struct BlendTreeInput
{
    ValueArray* m_BlendValues = nullptr; // laid out by the tree's m_BlendEventArrayConstant; null without
};

struct BlendTreeLeaf
{
    float m_Weight = 0;
    uint32_t m_ClipID = 0; // kNoClip ends the list
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0;
};

struct BlendTreeOutput
{
    BlendTreeLeaf* m_LeafArray = nullptr;
    uint32_t m_LeafCapacity = 0;
    float m_Duration = 0; // seconds, the leaves' durations by their weights; 1 without leaves
};

// Scratch of one evaluation, one entry per node of the tree.
struct BlendTreeWorkspace
{
    uint32_t m_NodeCount = 0;
    float* m_NodeWeightArray = nullptr;
    float* m_ChildWeightArray = nullptr;  // the weights of the node being split
    Vector2f* m_ChildInputArray = nullptr; // per child the input relative to it (freeform types)
};

// Null when the allocator has no memory (what was made is freed); the frees accept null.
BlendTreeInput* MakeBlendTreeInput(const BlendTreeConstant& tree, memory::Allocator& allocator);
void FreeBlendTreeInput(BlendTreeInput* input, memory::Allocator& allocator);
BlendTreeOutput* MakeBlendTreeOutput(const BlendTreeConstant& tree, uint32_t leafCapacity, memory::Allocator& allocator);
void FreeBlendTreeOutput(BlendTreeOutput* output, memory::Allocator& allocator);
BlendTreeWorkspace* MakeBlendTreeWorkspace(const BlendTreeConstant& tree, memory::Allocator& allocator);
void FreeBlendTreeWorkspace(BlendTreeWorkspace* workspace, memory::Allocator& allocator);

// Evaluates a tree that FindBlendTreeFault passes. Leaves past the output's capacity are dropped.
void RunBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output, BlendTreeWorkspace& workspace);

// The largest number of leaves the tree can weigh at once: what leaf capacities are sized from.
uint32_t MaxBlendedLeafCount(const BlendTreeConstant& tree);

// The weight computations of the node types, into weights[0 .. n-1].
void Weights1D(const float* thresholds, uint32_t n, float x, float* weights);
void WeightsSimpleDirectional(const Vector2f* positions, uint32_t n, Vector2f p, float* weights);
void WeightsFreeformDirectional(const Blend2dDataConstant& data, Vector2f p, float* weights, Vector2f* childInputs);
void WeightsFreeformCartesian(const Blend2dDataConstant& data, Vector2f p, float* weights, Vector2f* childInputs);
} // namespace dadarir
