#pragma once

// CPU skinning of one mesh: every vertex's position, normal and tangent carried by the weighted sum
// of up to four skin matrices. A job is described by a SkinMeshInfo that the skinned renderer fills
// on the main thread; the graphics device copies it into its queue, points outVertices at the
// mapped stream and runs SkinMeshJob on a worker ("VezerWorker") or on the main thread while it
// waits for the group. The vector kernels take the packed float skin stream; every other layout
// (extra channels in the stream, half or byte normals and tangents) goes through the portable loops.

#include <cstdint>

struct Matrix4x4f;

struct SkinMeshInfo
{
    int bonesPerVertex;        // 1, 2 or 4; any other value writes nothing
    const void* influences;    // int32 bone indices, BoneInfluence2 or BoneInfluence records
    int boneCount;             // 0: the vertices are copied unchanged
    const void* inVertices;    // position at offset 0 of each vertex, 32-bit floats
    void* outVertices;
    int inStride;
    int outStride;
    int copyOffset;            // bytes copied unchanged by the portable loops (a multiple of 4)
    int copySize;
    int normalOffset;
    int tangentOffset;
    bool hasNormals;
    bool hasTangents;
    int vertexCount;
    Matrix4x4f* skinMatrices;  // boneCount matrices, 64-byte aligned, label "Skinning"
    bool useDeviceSkinning;    // never set: both devices skin on the CPU
    void* deviceSkinning;
    // VertexFormat of the normal and the tangent in the stream (source and destination alike):
    // float, half (4 halves) or signed byte (4 bytes).
    std::uint8_t normalFormat;
    std::uint8_t tangentFormat;
};

// Every field zero or null (float formats).
void ResetSkinMeshInfo(SkinMeshInfo& info);
// skinMatrices := count matrices, 64-byte aligned, label "Skinning".
void AllocateSkinMatrices(SkinMeshInfo& info, int count);
// Frees skinMatrices when set and clears it.
void FreeSkinMatrices(SkinMeshInfo& info);

// Skins one job: a byte copy without bones, else the vector kernels when the layout is theirs,
// else the portable loops. Any thread; writes only outVertices.
void DeformSkinnedMesh(const SkinMeshInfo& info);
// The vector path: false (nothing written) unless the stream is the packed float skin stream
// (stride 12, 24 or 40 on both sides, normal at 12, tangent at 24, nothing to copy). scalarTwin
// runs the kernels' scalar twins, which give the same bits.
bool SkinMeshCPU(const SkinMeshInfo& info, bool scalarTwin = false);
// The portable path: any stride, channel offsets and copied words.
void SkinMeshGeneric(const SkinMeshInfo& info);
// The job entry the device queues: DeformSkinnedMesh on the device's copy of the record.
void SkinMeshJob(SkinMeshInfo& info);
// The packed vertex size of the kernels for the layout (12, 24 or 40).
int GetPackedSkinVertexSize(bool normals, bool tangents);
