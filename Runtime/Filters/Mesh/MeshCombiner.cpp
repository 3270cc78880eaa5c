/*
 * Joins submeshes from several source meshes into one target mesh, optionally moving each by its
 * own matrix. CombineMeshes does the checking before the target is touched, then runs a vertex
 * pass, an index pass, a bounds update and a layout update, in that order. The two passes share no
 * table of offsets: both walk the records in the same order and skip the same ones, and the index
 * pass rebuilds each mesh's first vertex by summing vertex counts. A change to which records one
 * pass skips must therefore be made in the other, or later indices point at the wrong vertices.
 */
#include "Runtime/Filters/Mesh/MeshCombiner.h"

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>

namespace
{
// How far the matrix may stray before ComputeMatrixScaleType stops treating its scale as uniform.
constexpr float kScaleTolerance = 0.00001f;

// Decides which records add vertices. CombineMeshIndices reaches the same answer through its null
// and zero-count tests plus the submesh test in CombineSubMeshIndices.
bool IsValidRecord(const CombineInstance& record)
{
    return record.mesh != nullptr && MeshGetVertexCount(*record.mesh) != 0 && record.subMeshIndex >= 0 &&
           uint32_t(record.subMeshIndex) < MeshGetSubMeshCount(*record.mesh);
}

// x and y scale, z and w shift. The comparison is exact, so a shift of 0.001 already counts as a
// tiling and gives the target a second UV set.
bool IsIdentityTiling(const Vector4f& t) { return t.x == 1.0f && t.y == 1.0f && t.z == 0.0f && t.w == 0.0f; }

bool HasChannel(const Mesh& mesh, int channel) { return mesh.m_VertexData.HasChannel(channel); }

// Takes the sign of the determinant of the upper 3x3 part; translation plays no part. Scale (-1,
// 1, 1) gives -1 and mirrors, while (-1, -1, 1) gives 1 and does not, because two flips make a
// rotation. A flattening matrix with determinant 0 counts as not mirroring.
bool IsMirroring(const Matrix4x4f& m)
{
    const float det = m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1)) -
                      m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0)) +
                      m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
    return det < 0.0f;
}

// The matrix normals go through, and whether they need renormalising.
Matrix4x4f NormalMatrix(const Matrix4x4f& transform, bool& nonUniform)
{
    float scale = 1.0f;
    const TransformType type = ComputeMatrixScaleType(transform, scale, kScaleTolerance);
    nonUniform = (type & kNonUniformScaleTransform) != 0;
    Matrix4x4f normal;
    if (!nonUniform)
    {
        // With one scale on all axes the directions are already right, so dividing it out keeps
        // unit normals at unit length: for scale 2, an entry of 2 becomes 2 * 0.5 = 1.
        normal = transform;
        const float inverse = 1.0f / scale;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                normal.Get(r, c) *= inverse;
        return normal;
    }
    // Under uneven scale a normal stays perpendicular to its surface only through the inverse
    // transpose. Scale (2, 1, 1) multiplies a normal's x by 0.5, which changes its length, hence
    // the flag telling the caller to normalise.
    Matrix4x4f inverse;
    Matrix4x4f::InvertAffine(transform, inverse);
    normal = inverse;
    normal.Transpose();
    return normal;
}

// Appends one record's triangles to out, renumbered for the target's vertex array. An invalid
// submesh returns before the running offset moves, matching the vertex pass, which copied nothing
// for it.
void CombineSubMeshIndices(const CombineInstance& record, bool useVertexOffset, bool applyMatrices,
                           uint32_t& runningOffset, std::vector<int32_t>& out)
{
    if (record.subMeshIndex < 0 || uint32_t(record.subMeshIndex) >= MeshGetSubMeshCount(*record.mesh))
        return;
    // With useVertexOffset the record states where its vertices start; otherwise the start is the
    // sum of the meshes before it. After a mesh of 4 vertices, index 2 of the next becomes 6.
    const uint32_t offset = useVertexOffset ? uint32_t(record.vertexOffset) : runningOffset;
    // Advances by the whole mesh, not just the vertices the submesh uses, because the vertex pass
    // copies whole meshes. A mesh listed twice is copied twice.
    runningOffset += MeshGetVertexCount(*record.mesh);
    dynamic_array<int> triangles(kMemGeometryTemp);
    MeshGetSubMeshTriangles(*record.mesh, triangles, uint32_t(record.subMeshIndex));
    // Marks where this record begins, so that a reversal leaves earlier records in the list alone.
    // Reversing 0 1 2 3 4 5 gives 5 4 3 2 1 0: the same two triangles, each wound the other way.
    const size_t start = out.size();
    for (int index : triangles)
        out.push_back(int32_t(offset + uint32_t(index)));
    // A mirroring matrix turns the winding round; reversing the list turns it back.
    if (applyMatrices && IsMirroring(record.transform))
        std::reverse(out.begin() + std::ptrdiff_t(start), out.end());
}
} // namespace

// A first walk counts vertices and picks the channels, a second fills temporary arrays, and only
// then is the target cleared and written.
void CombineMeshVertices(const CombineInstances& records, const std::string& name, Mesh& target, bool useMatrices)
{
    uint32_t vertexTotal = 0;
    uint32_t bindPoseTotal = 0;
    // One record with a channel is enough to give it to the whole target. Records lacking it are
    // padded below, so each array ends up with vertexTotal elements.
    bool normals = false, colors = false, uv0 = false, uv1 = false, tangents = false, skin = false;
    for (const CombineInstance& record : records)
    {
        if (!IsValidRecord(record))
            continue;
        const Mesh& mesh = *record.mesh;
        vertexTotal += MeshGetVertexCount(mesh);
        normals |= HasChannel(mesh, kShaderChannelNormal);
        colors |= HasChannel(mesh, kShaderChannelColor);
        uv0 |= HasChannel(mesh, kShaderChannelTexCoord0);
        // A lightmap tiling needs a second UV set to be stored in, even when no source mesh has
        // one.
        uv1 |= HasChannel(mesh, kShaderChannelTexCoord1) || !IsIdentityTiling(record.lightmapTilingOffset);
        tangents |= HasChannel(mesh, kShaderChannelTangent);
        skin |= !mesh.m_Skin.empty() && !mesh.m_BindPose.empty();
        bindPoseTotal += uint32_t(mesh.m_BindPose.size());
    }

    std::vector<Vector3f> positions, outNormals;
    std::vector<Vector4f> outTangents;
    std::vector<Vector2f> outUV0, outUV1;
    std::vector<ColorRGBA32> outColors;
    std::vector<BoneInfluence> outSkin;
    std::vector<Matrix4x4f> outBindPoses;
    positions.reserve(vertexTotal);

    // Reused between records to save allocations. The getters write nothing for an absent channel,
    // which would leave the previous mesh's values here, so the optional channels are tested with
    // HasChannel first.
    std::vector<Vector3f> scratch3;
    std::vector<Vector4f> scratch4;
    std::vector<Vector2f> scratch2;
    std::vector<ColorRGBA32> scratchColors;
    for (const CombineInstance& record : records)
    {
        if (!IsValidRecord(record))
            continue;
        const Mesh& mesh = *record.mesh;
        const uint32_t count = MeshGetVertexCount(mesh);

        // This size also serves the normals read into the same buffer further down.
        scratch3.resize(count);
        MeshGetVertices(mesh, scratch3.data());
        for (const Vector3f& p : scratch3)
            positions.push_back(useMatrices ? record.transform.MultiplyPoint3(p) : p);

        bool nonUniform = false;
        Matrix4x4f normalMatrix;
        if (useMatrices && (normals || tangents))
            normalMatrix = NormalMatrix(record.transform, nonUniform);
        // The filler normal (0, 1, 0) is written as it is, without the record's matrix.
        if (normals)
        {
            if (HasChannel(mesh, kShaderChannelNormal))
            {
                MeshGetNormals(mesh, scratch3.data());
                for (const Vector3f& n : scratch3)
                {
                    Vector3f value = n;
                    if (useMatrices)
                    {
                        value = normalMatrix.MultiplyVector3(n);
                        if (nonUniform)
                            value = NormalizeSafe(value);
                    }
                    outNormals.push_back(value);
                }
            }
            else
                outNormals.insert(outNormals.end(), count, Vector3f(0.0f, 1.0f, 0.0f));
        }
        if (tangents)
        {
            if (HasChannel(mesh, kShaderChannelTangent))
            {
                scratch4.resize(count);
                MeshGetTangents(mesh, scratch4.data());
                for (const Vector4f& t : scratch4)
                {
                    Vector4f value = t;
                    if (useMatrices)
                    {
                        Vector3f xyz = normalMatrix.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                        if (nonUniform)
                            xyz = NormalizeSafe(xyz);
                        value = Vector4f(xyz.x, xyz.y, xyz.z, t.w);
                    }
                    outTangents.push_back(value);
                }
            }
            else
                outTangents.insert(outTangents.end(), count, Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
        }
        if (uv0)
        {
            if (HasChannel(mesh, kShaderChannelTexCoord0))
            {
                scratch2.resize(count);
                MeshGetUv(mesh, 0, scratch2.data());
                outUV0.insert(outUV0.end(), scratch2.begin(), scratch2.end());
            }
            else
                outUV0.insert(outUV0.end(), count, Vector2f(0.0f, 0.0f));
        }
        // A mesh without a second UV set lends its first, and the tiling applies to either. UV
        // (0.5, 0.5) with tiling (0.25, 0.25, 0.5, 0) becomes (0.625, 0.125). With neither set the
        // result is zero, untiled.
        if (uv1)
        {
            const bool hasUV1 = HasChannel(mesh, kShaderChannelTexCoord1);
            if (hasUV1 || HasChannel(mesh, kShaderChannelTexCoord0))
            {
                scratch2.resize(count);
                MeshGetUv(mesh, hasUV1 ? 1 : 0, scratch2.data());
                const Vector4f& t = record.lightmapTilingOffset;
                for (const Vector2f& uv : scratch2)
                    outUV1.push_back(IsIdentityTiling(t) ? uv : Vector2f(uv.x * t.x + t.z, uv.y * t.y + t.w));
            }
            else
                outUV1.insert(outUV1.end(), count, Vector2f(0.0f, 0.0f));
        }
        if (colors)
        {
            if (HasChannel(mesh, kShaderChannelColor))
            {
                scratchColors.resize(count);
                MeshGetColors32(mesh, scratchColors.data());
                outColors.insert(outColors.end(), scratchColors.begin(), scratchColors.end());
            }
            else
                outColors.insert(outColors.end(), count, ColorRGBA32(255, 255, 255, 255));
        }
        if (skin)
        {
            // Must be read before this mesh's bind poses are appended. If earlier records brought
            // 3 poses, bone 1 of this mesh becomes bone 4.
            const int32_t boneOffset = int32_t(outBindPoses.size());
            // A mesh without one influence per vertex gets zeroed influences, keeping the skin
            // array in step with the vertices.
            if (mesh.m_Skin.size() == count)
            {
                for (const BoneInfluence& influence : mesh.m_Skin)
                {
                    BoneInfluence moved = influence;
                    for (int32_t& bone : moved.boneIndex)
                        bone += boneOffset;
                    outSkin.push_back(moved);
                }
            }
            else
                outSkin.insert(outSkin.end(), count, BoneInfluence{{0, 0, 0, 0}, {0, 0, 0, 0}});
            outBindPoses.insert(outBindPoses.end(), mesh.m_BindPose.begin(), mesh.m_BindPose.end());
        }
    }

    // The sources have been copied out by now. Positions are set first, so the vertices exist when
    // the other channels arrive.
    MeshClear(target, false);
    target.SetName(name.c_str());
    MeshSetVertices(target, positions.data(), vertexTotal);
    if (normals)
        MeshSetNormals(target, outNormals.data(), vertexTotal);
    if (tangents)
        MeshSetTangents(target, outTangents.data(), vertexTotal);
    if (uv0)
        MeshSetUv(target, 0, outUV0.data(), vertexTotal);
    if (uv1)
        MeshSetUv(target, 1, outUV1.data(), vertexTotal);
    if (colors)
        MeshSetColors32(target, outColors.data(), vertexTotal);
    // Emptied even when no record is skinned, so the target keeps no earlier skin.
    target.m_Skin.clear();
    target.m_BindPose.clear();
    if (skin)
    {
        target.m_Skin.assign(outSkin.data(), outSkin.data() + outSkin.size());
        target.m_BindPose.assign(outBindPoses.data(), outBindPoses.data() + outBindPoses.size());
    }
    (void)bindPoseTotal;
}

// Expects the target to hold the vertices of these same records, in this order, unless the records
// supply their own offsets.
void CombineMeshIndices(const CombineInstances& records, Mesh& target, bool mergeSubMeshes, bool useVertexOffsets,
                        bool applyMatrices)
{
    uint32_t runningOffset = 0;
    std::vector<int32_t> indices;
    if (mergeSubMeshes)
    {
        MeshSetSubMeshCount(target, 1);
        for (const CombineInstance& record : records)
            if (record.mesh != nullptr && MeshGetVertexCount(*record.mesh) != 0)
                CombineSubMeshIndices(record, useVertexOffsets, applyMatrices, runningOffset, indices);
        MeshSetIndicesChecked(target, indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, kMeshIndices32Bit);
        return;
    }
    // One submesh per record, skipped ones included: they are set with zero indices, so submesh i
    // still belongs to record i.
    MeshSetSubMeshCount(target, uint32_t(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
    {
        // Only the list restarts for each submesh. The running offset carries on, since the
        // submeshes share one vertex array.
        indices.clear();
        if (records[i].mesh != nullptr && MeshGetVertexCount(*records[i].mesh) != 0)
            CombineSubMeshIndices(records[i], useVertexOffsets, applyMatrices, runningOffset, indices);
        MeshSetIndicesChecked(target, indices.data(), uint32_t(indices.size()), uint32_t(i), kPrimitiveTriangles,
                              kMeshIndices32Bit);
    }
}

// Returns false, with the target unchanged, for an unreadable mesh, a target among its own
// sources, an unsupported topology or too many vertices. Null meshes and bad submesh indices only
// warn and are left out.
bool CombineMeshes(const CombineInstances& records, Mesh& target, bool mergeSubMeshes, bool useMatrices)
{
    if (!MeshGetIsReadable(target))
    {
        ErrorStringObject(Format("Cannot combine into mesh that does not allow access: %s", target.GetName()).c_str(),
                          target.GetInstanceID());
        return false;
    }
    uint32_t vertexTotal = 0;
    for (size_t i = 0; i < records.size(); ++i)
    {
        const CombineInstance& record = records[i];
        if (record.mesh == nullptr)
        {
            WarningStringObject(Format("Combine mesh instance %zu is null.", i).c_str(), 0);
            continue;
        }
        const Mesh& mesh = *record.mesh;
        // Kept in a variable because a bad index does not end the checks: the mesh must still be
        // readable and differ from the target.
        const bool validSubMesh = record.subMeshIndex >= 0 && uint32_t(record.subMeshIndex) < MeshGetSubMeshCount(mesh);
        if (!validSubMesh)
            WarningStringObject(Format("Submesh index %d is invalid for mesh %s.", record.subMeshIndex, mesh.GetName()).c_str(),
                                mesh.GetInstanceID());
        if (!MeshGetIsReadable(mesh))
        {
            ErrorStringObject(Format("Cannot combine mesh that does not allow access: %s", mesh.GetName()).c_str(),
                              mesh.GetInstanceID());
            return false;
        }
        // The vertex pass clears the target, so the index pass would find this source's submeshes
        // gone.
        if (&mesh == &target)
        {
            ErrorStringObject(Format("Cannot combine into a mesh that is also in the CombineInstances input: %s",
                                     mesh.GetName()).c_str(),
                              target.GetInstanceID());
            return false;
        }
        if (!validSubMesh)
            continue;
        const int topology = mesh.m_SubMeshes[size_t(record.subMeshIndex)].topology;
        if (topology != kPrimitiveTriangles && topology != kPrimitiveTriangleStrip && topology != kPrimitiveQuads)
        {
            ErrorStringObject(Format("Cannot combine submesh %d of mesh %s: only triangles, strips and quads combine.",
                                     record.subMeshIndex, mesh.GetName()).c_str(),
                              mesh.GetInstanceID());
            return false;
        }
        vertexTotal += MeshGetVertexCount(mesh);
    }
    // The sum is limited because the target stores its indices in 16 bits.
    if (vertexTotal >= kMaxMeshVertexCount)
    {
        ErrorStringObject(Format("Cannot combine meshes into %s: %u vertices in all, the most a mesh may have is 65535.",
                                 target.GetName(), vertexTotal).c_str(),
                          target.GetInstanceID());
        return false;
    }
    // An own copy of the characters, so the name handed back to SetName does not rest on the
    // target's storage.
    const std::string name = target.GetName();
    CombineMeshVertices(records, name, target, useMatrices);
    // Follows the vertex pass, whose MeshClear would wipe indices set earlier. The bounds come
    // later still, as they depend on the new geometry.
    CombineMeshIndices(records, target, mergeSubMeshes, false, useMatrices);
    MeshRecalculateBounds(target);
    // The skin was assigned straight to its field, without the stream layout switch that
    // MeshSetBoneWeights makes, so the layout is brought into line here.
    MeshConformVertexLayout(target);
    return true;
}
