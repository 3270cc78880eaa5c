/*
 * Derives from a mesh's skin records what skinning reads: one- and two-bone records, the highest
 * bone index, an index range check and a box per bone. The functions share no state and do not
 * call one another; each reads the caller's arrays and returns a value or writes to storage the
 * caller supplies. The two Build functions write count records, so out must have room for that
 * many.
 */
#include "Runtime/Filters/Mesh/SkinInfluences.h"

#include <cstring>

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

void BuildTwoBoneInfluences(const BoneInfluence* skin, size_t count, BoneInfluence2* out)
{
    for (size_t i = 0; i < count; ++i)
    {
        const BoneInfluence& in = skin[i];
        // Weights 0.6 and 0.2 sum to 0.8 and come out as 0.75 and 0.25, so the two kept influences
        // carry the full weight again.
        const float sum = in.weight[0] + in.weight[1];
        BoneInfluence2& record = out[i];
        if (sum != 0.0f)
        {
            record.weight[0] = in.weight[0] / sum;
            record.weight[1] = in.weight[1] / sum;
        }
        else
        {
            record.weight[0] = 1.0f;
            record.weight[1] = 0.0f;
        }
        record.boneIndex[0] = in.boneIndex[0];
        record.boneIndex[1] = in.boneIndex[1];
    }
}

void BuildOneBoneInfluences(const BoneInfluence* skin, size_t count, std::int32_t* out)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = skin[i].boneIndex[0];
}

int ComputeMaxBoneIndex(const BoneInfluence* skin, size_t count)
{
    int largest = 0;
    for (size_t i = 0; i < count; ++i)
        for (std::int32_t index : skin[i].boneIndex)
            largest = index > largest ? index : largest;
    return largest;
}

bool SkinBoneIndicesInRange(const BoneInfluence* skin, size_t count, int bonesPerVertex, int boneCount, size_t* badVertex)
{
    const int read = bonesPerVertex < 1 ? 1 : bonesPerVertex > 4 ? 4 : bonesPerVertex;
    for (size_t i = 0; i < count; ++i)
    {
        for (int k = 0; k < read; ++k)
        {
            const std::int32_t index = skin[i].boneIndex[k];
            if (index < 0 || index >= boneCount)
            {
                if (badVertex != nullptr)
                    *badVertex = i;
                return false;
            }
        }
    }
    return true;
}

void UpdateBoneBounds(const std::uint8_t* positions, size_t stride, size_t vertexCount, const BoneInfluence* skin, size_t skinCount,
                      const Matrix4x4f* bindPoses, size_t boneCount, dynamic_array<MinMaxAABB>& boxes)
{
    // The box count is the sole sign of staleness: new positions or weights with an unchanged
    // boneCount leave the boxes as they were, so a caller that wants them rebuilt has to empty the
    // array first.
    if (boxes.size() == boneCount)
        return;
    const size_t kept = boxes.size() < boneCount ? boxes.size() : boneCount;
    dynamic_array<MinMaxAABB> resized;
    resized.reserve(boneCount);
    for (size_t b = 0; b < boneCount; ++b)
        resized.push_back(b < kept ? boxes[b] : MinMaxAABB());
    boxes.swap(resized);

    const size_t count = vertexCount < skinCount ? vertexCount : skinCount;
    for (size_t v = 0; v < count; ++v)
    {
        Vector3f p;
        std::memcpy(&p, positions + v * stride, sizeof p);
        for (int k = 0; k < 4; ++k)
        {
            const std::int32_t bone = skin[v].boneIndex[k];
            // The bone range test has to come before the box and the bind pose are indexed.
            if (skin[v].weight[k] > 0.0f && bone >= 0 && size_t(bone) < boneCount)
                boxes[size_t(bone)].Encapsulate(bindPoses[bone].MultiplyPoint3(p));
        }
    }
}
