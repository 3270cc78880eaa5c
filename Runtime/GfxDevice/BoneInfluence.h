#pragma once

#include <cstdint>
#include <type_traits>

#include "Runtime/Serialize/SerializeTraits.h"

// One vertex's skin: four weights, then the four bones they apply to (indices into the mesh's bind
// poses and the renderer's bones). 32 bytes, the layout of the serialized skin and of the script
// value BoneWeight; the CPU skinning kernels read it 16-byte aligned.
struct BoneInfluence
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(BoneInfluence)
    float weight[4];
    std::int32_t boneIndex[4];
};

// The two strongest influences of a vertex with their weights scaled to sum to 1: the record of
// two-bone skinning.
struct BoneInfluence2
{
    float weight[2];
    std::int32_t boneIndex[2];
};

static_assert(sizeof(BoneInfluence) == 32 && std::is_standard_layout_v<BoneInfluence>);
static_assert(sizeof(BoneInfluence2) == 16 && std::is_standard_layout_v<BoneInfluence2>);
