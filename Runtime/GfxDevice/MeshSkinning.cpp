/*
 * Moves mesh vertices by their bone matrices on the CPU. DeformSkinnedMesh copies the vertices
 * when there are no bones, and otherwise offers the work to SkinMeshCPU, which runs a kernel on
 * tightly packed float layouts and answers false for other layouts. SkinMeshGeneric then does the
 * work with strides, offsets and formats taken from the info, blending one matrix per vertex and
 * applying it to position, normal and tangent. The matrices must be allocated and filled before
 * either path runs.
 */
#include "Runtime/GfxDevice/MeshSkinning.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/BoneInfluence.h"
#include "Runtime/GfxDevice/SkinningKernels.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Half.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/MemoryManager.h"

// Built without floating-point contraction: the portable loops form their sums in the kernels'
// order, so that both paths give the same bits on the packed layouts.

namespace
{
// The size of one matrix of 16 floats, so each matrix in the array starts on a 64-byte boundary.
constexpr int kSkinMatrixAlignment = 64;

inline void Touch(const void* p) { __builtin_prefetch(p); }

void Prefetch(const void* start, size_t bytes)
{
    const std::uint8_t* p = static_cast<const std::uint8_t*>(start);
    // One touch per 32 bytes: 100 bytes touch offsets 0, 32, 64 and 96.
    for (size_t offset = 0; offset < bytes; offset += 32)
        Touch(p + offset);
}

// Builds the vertex's matrix as the weighted sum of its bones' matrices. Influences run parallel
// to the vertices, and their type depends on the bone count: with one bone it is a bare index
// without a weight, so the matrix is copied. Weights are used as given, so they should sum to 1:
// weights 0.75 and 0.25 on elements 4 and 8 give 5. Bone indices are not checked and must lie
// within skinMatrices.
template<int Bones>
inline void Blend(const Matrix4x4f* matrices, const void* influences, int vertex, float b[16])
{
    if constexpr (Bones == 1)
    {
        const std::int32_t index = static_cast<const std::int32_t*>(influences)[vertex];
        std::memcpy(b, matrices[index].m_Data, sizeof(float) * 16);
    }
    else if constexpr (Bones == 2)
    {
        const BoneInfluence2& in = static_cast<const BoneInfluence2*>(influences)[vertex];
        const float* m0 = matrices[in.boneIndex[0]].m_Data;
        const float* m1 = matrices[in.boneIndex[1]].m_Data;
        for (int e = 0; e < 16; ++e)
            b[e] = in.weight[0] * m0[e] + in.weight[1] * m1[e];
    }
    else
    {
        const BoneInfluence& in = static_cast<const BoneInfluence*>(influences)[vertex];
        const float* m0 = matrices[in.boneIndex[0]].m_Data;
        const float* m1 = matrices[in.boneIndex[1]].m_Data;
        const float* m2 = matrices[in.boneIndex[2]].m_Data;
        const float* m3 = matrices[in.boneIndex[3]].m_Data;
        for (int e = 0; e < 16; ++e)
            b[e] = in.weight[0] * m0[e] + in.weight[1] * m1[e] + in.weight[2] * m2[e] + in.weight[3] * m3[e];
    }
}

// The matrix is stored by columns, with the translation in elements 12 to 14. The bottom row is
// not read and there is no division by w.
inline void TransformPoint(const float b[16], const float in[3], float out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = b[r] * in[0] + b[4 + r] * in[1] + b[8 + r] * in[2] + b[12 + r];
}

// Leaves out the translation, which must not move a direction. The result is not normalised, so
// scale in the matrix stays in its length.
inline void TransformDirection(const float b[16], const float in[3], float out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = b[r] * in[0] + b[4 + r] * in[1] + b[8 + r] * in[2];
}

// A normal or tangent in the stream's format: float (3 or 4 floats), half or signed byte (always
// four components stored; the fourth is the tangent's w, or padding for the normal).
void ReadDirection(const std::uint8_t* p, int format, int components, float out[4])
{
    // A normal fills only three elements, so the fourth gets a defined value first.
    out[3] = 0.0f;
    switch (format)
    {
    case kChannelFormatFloat16:
        for (int k = 0; k < components; ++k)
        {
            std::uint16_t h;
            // Copying the bytes avoids any need for p to be aligned to two bytes.
            std::memcpy(&h, p + 2 * k, sizeof h);
            out[k] = HalfToFloat(h);
        }
        break;
    case kChannelFormatByte:
        // The signed byte -128 would give about -1.008, so it is held at -1; 127 gives exactly 1.
        for (int k = 0; k < components; ++k)
            out[k] = std::max(float(std::int8_t(p[k])) / 127.0f, -1.0f);
        break;
    default:
        std::memcpy(out, p, sizeof(float) * size_t(components));
        break;
    }
}

void WriteDirection(std::uint8_t* p, int format, int components, const float in[4])
{
    switch (format)
    {
    case kChannelFormatFloat16:
        for (int k = 0; k < components; ++k)
        {
            const std::uint16_t h = FloatToHalf(in[k]);
            std::memcpy(p + 2 * k, &h, sizeof h);
        }
        break;
    case kChannelFormatByte:
        for (int k = 0; k < components; ++k)
        {
            // Skinning can lengthen a direction beyond 1. Unclamped, 1.2 would become 152 and wrap
            // to -104 as a signed byte; clamped, it is stored as 127.
            const float clamped = std::min(std::max(in[k], -1.0f), 1.0f);
            p[k] = std::uint8_t(std::int8_t(std::lround(clamped * 127.0f)));
        }
        break;
    default:
        std::memcpy(p, in, sizeof(float) * size_t(components));
        break;
    }
}

// Normal and tangent: 3 and 4 components; the w of a tangent is copied as it is.
template<int Bones, bool Normals, bool Tangents>
void SkinGeneric(const SkinMeshInfo& info)
{
    const std::uint8_t* src = static_cast<const std::uint8_t*>(info.inVertices);
    std::uint8_t* dst = static_cast<std::uint8_t*>(info.outVertices);
    // The copy works in whole 4-byte words, so copySize is meant to be a multiple of 4.
    const int words = info.copySize / 4;
    for (int v = 0; v < info.vertexCount; ++v)
    {
        // Only a hint for vertices ahead; near the end of the buffer it may point past the data
        // without a fault.
        Touch(src + 256);
        float b[16];
        Blend<Bones>(info.skinMatrices, info.influences, v, b);

        float position[3], skinned[4];
        std::memcpy(position, src, sizeof position);
        TransformPoint(b, position, skinned);
        std::memcpy(dst, skinned, sizeof(float) * 3);
        if constexpr (Normals)
        {
            float normal[4];
            ReadDirection(src + info.normalOffset, info.normalFormat, 3, normal);
            TransformDirection(b, normal, skinned);
            skinned[3] = 0.0f;
            WriteDirection(dst + info.normalOffset, info.normalFormat, 3, skinned);
        }
        if constexpr (Tangents)
        {
            float tangent[4];
            ReadDirection(src + info.tangentOffset, info.tangentFormat, 4, tangent);
            TransformDirection(b, tangent, skinned);
            // TransformDirection fills three elements only, so w has to be set before the write.
            skinned[3] = tangent[3];
            WriteDirection(dst + info.tangentOffset, info.tangentFormat, 4, skinned);
        }
        // The range sits at the same offset in the input and output vertex, even when the strides
        // differ.
        if (words > 0)
            std::memcpy(dst + info.copyOffset, src + info.copyOffset, size_t(words) * 4);
        src += info.inStride;
        dst += info.outStride;
    }
}

// Turns the run-time bone count into a template argument, so the vertex loop has no branch on it.
// Counts other than 1, 2 and 4 write nothing.
template<bool Normals, bool Tangents>
void SkinGenericForBones(const SkinMeshInfo& info)
{
    switch (info.bonesPerVertex)
    {
    case 1: SkinGeneric<1, Normals, Tangents>(info); break;
    case 2: SkinGeneric<2, Normals, Tangents>(info); break;
    case 4: SkinGeneric<4, Normals, Tangents>(info); break;
    default: break;
    }
}
} // namespace

void ResetSkinMeshInfo(SkinMeshInfo& info)
{
    // This also drops the skinMatrices pointer without freeing it, so FreeSkinMatrices has to come
    // first when the info holds an allocation.
    info = SkinMeshInfo{};
    info.normalFormat = kChannelFormatFloat;
    info.tangentFormat = kChannelFormatFloat;
}

// At least one matrix is allocated, even for a count of 0. The contents are not set here, and a
// pointer already in the info is overwritten, not freed.
void AllocateSkinMatrices(SkinMeshInfo& info, int count)
{
    info.skinMatrices = static_cast<Matrix4x4f*>(
        VEZER_MALLOC_ALIGNED(kMemSkinning, size_t(std::max(count, 1)) * sizeof(Matrix4x4f), kSkinMatrixAlignment));
}

void FreeSkinMatrices(SkinMeshInfo& info)
{
    if (info.skinMatrices != nullptr)
        VEZER_FREE(kMemSkinning, info.skinMatrices);
    // Cleared so that a second call does nothing.
    info.skinMatrices = nullptr;
}

// Position takes 12 bytes, normal 12 and tangent 16, so the full vertex is 12 + 12 + 16 = 40.
int GetPackedSkinVertexSize(bool normals, bool tangents) { return tangents ? 40 : normals ? 24 : 12; }

// True means the work is finished, including when there was nothing to do; false means nothing was
// written and the caller must use SkinMeshGeneric. scalarTwin picks the kernel from
// GetSkinKernelScalar instead.
bool SkinMeshCPU(const SkinMeshInfo& info, bool scalarTwin)
{
    if (info.hasTangents && !info.hasNormals)
        return false;
    // The kernels step by the packed size and read floats: anything else is the portable path's.
    const int packed = GetPackedSkinVertexSize(info.hasNormals, info.hasTangents);
    if (info.inStride != packed || info.outStride != packed || info.copySize != 0)
        return false;
    if (info.hasNormals && (info.normalOffset != 12 || info.normalFormat != kChannelFormatFloat))
        return false;
    if (info.hasTangents && (info.tangentOffset != 24 || info.tangentFormat != kChannelFormatFloat))
        return false;
    const SkinKernel kernel = scalarTwin ? GetSkinKernelScalar(info.bonesPerVertex, info.hasNormals, info.hasTangents)
                                         : GetSkinKernel(info.bonesPerVertex, info.hasNormals, info.hasTangents);
    if (kernel == nullptr)
        return true; // an unknown bone count writes nothing on either path
    if (info.vertexCount <= 0)
        return true;

    // Capped at 4096 bytes, which is 64 matrices.
    Prefetch(info.skinMatrices, std::min<size_t>(size_t(info.boneCount) * 64, 4096));
    const std::uint8_t* source = static_cast<const std::uint8_t*>(info.inVertices);
    // Starts at the second vertex and covers at most 512 bytes. The count check above keeps
    // vertexCount - 1 from being negative.
    Prefetch(source + info.inStride, std::min<size_t>(size_t(info.vertexCount - 1) * size_t(info.inStride), 512));
    // One past the last vertex: 100 vertices of 24 bytes end 2400 bytes after source.
    const void* end = source + size_t(info.vertexCount) * size_t(info.inStride);
    kernel(info.skinMatrices, source, end, info.influences, info.outVertices);
    return true;
}

void SkinMeshGeneric(const SkinMeshInfo& info)
{
    if (info.vertexCount <= 0)
        return;
    if (info.hasNormals && info.hasTangents)
        SkinGenericForBones<true, true>(info);
    else if (info.hasNormals)
        SkinGenericForBones<true, false>(info);
    else
        SkinGenericForBones<false, false>(info);
}

void DeformSkinnedMesh(const SkinMeshInfo& info)
{
    if (info.boneCount == 0)
    {
        // The block is copied whole with the input stride, so the output needs the same layout and
        // room for inStride x vertexCount bytes, and the two buffers must not overlap.
        if (info.vertexCount > 0 && info.inVertices != nullptr && info.outVertices != nullptr)
            std::memcpy(info.outVertices, info.inVertices, size_t(info.inStride) * size_t(info.vertexCount));
        return;
    }
    if (info.outVertices == nullptr || info.inVertices == nullptr || info.skinMatrices == nullptr)
        return;
    if (SkinMeshCPU(info))
        return;
    SkinMeshGeneric(info);
}

// The info is only read, so its matrices still have to be freed by whoever allocated them.
void SkinMeshJob(SkinMeshInfo& info) { DeformSkinnedMesh(info); }
