#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/BoneInfluence.h"

template<class T> class dynamic_array;
struct Matrix4x4f;
struct MinMaxAABB;

// What a mesh derives from its skin for the skinned renderer and CPU skinning: the reduced records
// of one- and two-bone skinning, the largest bone index, the check that makes the kernels' matrix
// reads safe, and per-bone boxes in bind-pose space.

// Per vertex its first two influences with weights w0 / (w0 + w1) and w1 / (w0 + w1); a vertex whose
// two weights sum to 0 (new vertices of a grown mesh have zero skin) gets (1, 0) instead of NaN.
void BuildTwoBoneInfluences(const BoneInfluence* skin, size_t count, BoneInfluence2* out);
// Per vertex its first bone index.
void BuildOneBoneInfluences(const BoneInfluence* skin, size_t count, std::int32_t* out);
// The largest of all four bone indices of every influence, whatever its weight, starting from 0
// (no skin gives 0).
int ComputeMaxBoneIndex(const BoneInfluence* skin, size_t count);
// True when the bone indices a kernel of bonesPerVertex bones reads (the first 1, 2 or all 4 of
// each influence) all lie in [0, boneCount). False names the first vertex that does not.
bool SkinBoneIndicesInRange(const BoneInfluence* skin, size_t count, int bonesPerVertex, int boneCount, size_t* badVertex = nullptr);
// The per-bone boxes: when boxes holds boneCount boxes it is left as it is; otherwise it is resized
// to boneCount (new boxes empty, existing ones kept) and every position is carried by the bind pose
// of each bone it is weighted to (weight > 0) and grows that bone's box. Positions step by stride
// bytes; vertices and influences are walked together up to the end of either; influences naming a
// bone without a bind pose are passed over.
void UpdateBoneBounds(const std::uint8_t* positions, size_t stride, size_t vertexCount, const BoneInfluence* skin, size_t skinCount,
                      const Matrix4x4f* bindPoses, size_t boneCount, dynamic_array<MinMaxAABB>& boxes);
