// The serialized form of a Mesh (root "Base"/"Mesh", version 8): the fields in order with their
// alignment points, raw or compressed geometry, and the checks after a read.
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

// Each size is the sum of the fields transferred below, without padding: a blend shape vertex is
// three 12-byte vectors and a 4-byte index, 40 in all. Adding or reordering a member means
// changing its Transfer too.
static_assert(sizeof(SubMesh) == 44 && sizeof(BoneInfluence) == 32 && sizeof(MeshBlendShapeVertex) == 40,
              "fixed-layout records move in one copy and must match the stored bytes");

namespace
{
constexpr uint32_t kFieldFlag = 0x1;         // on each of the mesh's own fields

// A bind pose as stored: e00, e01, ... e33 row by row; element (r, c) is m[r + 4c] in memory.
struct SerializedMatrix
{
    DECLARE_SERIALIZE_NO_PPTR(Matrix4x4f)
    static constexpr uint32_t kSerializeMinimumEncodedSize = 64;
    float m[16];
};

template<class TransferFunction>
void SerializedMatrix::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                           "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
    // The loops walk row by row while memory runs column by column. The second value transferred
    // is r = 0, c = 1: it is named e01 and lives in m[4].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transfer.Transfer(m[r + 4 * c], kNames[4 * r + c]);
}

template<class TransferFunction>
void TransferBindPoses(TransferFunction& transfer, dynamic_array<Matrix4x4f>& poses)
{
    // The poses pass through these records because the stored element order differs from the order
    // in memory. They are filled before the transfer when not reading, and copied back after it
    // when reading.
    std::vector<SerializedMatrix> records;
    if constexpr (!TransferFunction::IsReading())
    {
        records.resize(poses.size());
        for (size_t i = 0; i < poses.size(); ++i)
            std::memcpy(records[i].m, poses[i].GetPtr(), sizeof(records[i].m));
    }
    transfer.Transfer(records, "m_BindPose", kFieldFlag);
    if constexpr (TransferFunction::IsReading())
    {
        poses.clear();
        // Left uninitialized because the loop below overwrites every matrix in full.
        poses.resize_uninitialized(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            std::memcpy(poses[i].GetPtr(), records[i].m, sizeof(records[i].m));
    }
}

// What a read must hold before anything addresses the data by its stored numbers; null when it does.
const char* FindInconsistency(const Mesh& mesh)
{
    const uint32_t vertexCount = mesh.m_VertexData.GetVertexCount();
    const uint64_t bytes = mesh.m_IndexBuffer.size();
    // Each index takes two bytes, so an odd size would leave half an index at the end.
    if (bytes % 2 != 0)
        return "its index buffer has an odd number of bytes";
    // The sum is done in 64 bits so that large stored numbers cannot wrap. With firstByte
    // 4294967294 and 3 indices, 32-bit arithmetic would give 4 and pass; here the end is
    // 4294967300 and is refused.
    for (const SubMesh& sub : mesh.m_SubMeshes)
        if (sub.firstByte % 2 != 0 || uint64_t(sub.firstByte) + 2 * uint64_t(sub.indexCount) > bytes)
            return "a submesh's indices lie outside the index buffer";
    // Comes after the range check, so every submesh's span is known to lie inside the index buffer
    // by now.
    if (!MeshIndicesWithinVertexCount(mesh, vertexCount))
        return "an index is not below the vertex count";
    // An empty skin is valid and means the mesh is not skinned; otherwise weights and vertices
    // pair up by position.
    if (!mesh.m_Skin.empty() && mesh.m_Skin.size() != vertexCount)
        return "its bone weights are not one per vertex";
    return nullptr;
}
} // namespace

template<class TransferFunction>
void SubMesh::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(firstByte, "firstByte");
    transfer.Transfer(indexCount, "indexCount");
    transfer.Transfer(topology, "topology");
    transfer.Transfer(firstVertex, "firstVertex");
    transfer.Transfer(vertexCount, "vertexCount");
    TransferAABB(transfer, localAABB, "localAABB", 0);
}

template<class TransferFunction>
void MeshBlendShape::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(firstVertex, "firstVertex");
    transfer.Transfer(vertexCount, "vertexCount");
    TransferVector3(transfer, aabbMinDelta, "aabbMinDelta");
    TransferVector3(transfer, aabbMaxDelta, "aabbMaxDelta");
    transfer.Transfer(hasNormals, "hasNormals");
    transfer.Transfer(hasTangents, "hasTangents");
}

template<class TransferFunction>
void MeshBlendShapeVertex::Transfer(TransferFunction& transfer)
{
    TransferVector3(transfer, vertex, "vertex");
    TransferVector3(transfer, normal, "normal");
    TransferVector3(transfer, tangent, "tangent");
    transfer.Transfer(index, "index");
}

template<class TransferFunction>
void BoneInfluence::Transfer(TransferFunction& transfer)
{
    // Weights first, then bone indices. The order must equal the one in memory, since these
    // records are also moved as whole blocks.
    transfer.Transfer(weight[0], "weight[0]");
    transfer.Transfer(weight[1], "weight[1]");
    transfer.Transfer(weight[2], "weight[2]");
    transfer.Transfer(weight[3], "weight[3]");
    transfer.Transfer(boneIndex[0], "boneIndex[0]");
    transfer.Transfer(boneIndex[1], "boneIndex[1]");
    transfer.Transfer(boneIndex[2], "boneIndex[2]");
    transfer.Transfer(boneIndex[3], "boneIndex[3]");
}

IMPLEMENT_OBJECT_SERIALIZE(Mesh)

template<class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(8);
    NamedObject::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return; // a mesh holds no references
    else
    {
        // Files hold R, G, B, A colours.
        const bool colorsWereInDeviceOrder = !TransferFunction::IsTypeTreeTransfer() && MeshConvertColorsFromDevice(*this);

        transfer.Transfer(m_SubMeshes, "m_SubMeshes", kFieldFlag);
        transfer.Transfer(m_Shapes, "m_Shapes", kFieldFlag);
        // Alignment points belong to the stored form. Writer and reader run this same sequence, so
        // moving or dropping one shifts the fields that follow it.
        transfer.Align();
        transfer.Transfer(m_ShapeVertices, "m_ShapeVertices", kFieldFlag);
        // Has to precede the geometry: when reading, the value just read here chooses between the
        // raw and the compressed branch below.
        transfer.Transfer(m_MeshCompression, "m_MeshCompression", kFieldFlag);
        transfer.Transfer(m_StreamCompression, "m_StreamCompression", kFieldFlag);
        transfer.Transfer(m_IsReadable, "m_IsReadable", kFieldFlag);
        transfer.Transfer(m_KeepVertices, "m_KeepVertices", kFieldFlag);
        transfer.Transfer(m_KeepIndices, "m_KeepIndices", kFieldFlag);
        transfer.Align();

        // Object copies always carry the raw geometry.
        const bool compressed = m_MeshCompression != 0 && !transfer.IsObjectCopy();
        // Stays true on the raw path, which has nothing to decode, so there FindInconsistency
        // alone decides whether the mesh is accepted.
        bool decoded = true;
        if (!compressed)
        {
            transfer.Transfer(m_IndexBuffer, "m_IndexBuffer", kFieldFlag);
            transfer.Align();
            transfer.Transfer(m_Skin, "m_Skin", kFieldFlag);
            TransferBindPoses(transfer, m_BindPose);
            transfer.Transfer(m_VertexData, "m_VertexData", kFieldFlag);
            transfer.Align();
            // An empty record keeps the field in its place, so both branches transfer the same
            // names in the same order.
            CompressedMesh none;
            transfer.Transfer(none, "m_CompressedMesh", kFieldFlag);
        }
        else
        {
            // The raw arrays are transferred from empty locals, because the geometry travels in
            // m_CompressedMesh instead. When reading, whatever arrives in them is dropped and the
            // mesh's own arrays are filled by DecompressMesh.
            dynamic_array<uint8_t> indexBuffer(kMemVertexData);
            dynamic_array<BoneInfluence> skin(kMemGeometry);
            VertexData vertexData;
            transfer.Transfer(indexBuffer, "m_IndexBuffer", kFieldFlag);
            transfer.Align();
            transfer.Transfer(skin, "m_Skin", kFieldFlag);
            // Bind poses are the exception: they go through the mesh's own array in the compressed
            // form too.
            TransferBindPoses(transfer, m_BindPose);
            transfer.Transfer(vertexData, "m_VertexData", kFieldFlag);
            transfer.Align();
            CompressedMesh packed;
            // Packing happens only for a real write; a type tree needs just the field's shape and
            // gets it from the empty record.
            if constexpr (TransferFunction::IsWriting())
                CompressMesh(packed, *this, m_MeshCompression);
            transfer.Transfer(packed, "m_CompressedMesh", kFieldFlag);
            if constexpr (TransferFunction::IsReading())
                decoded = DecompressMesh(packed, *this);
        }
        TransferAABB(transfer, m_LocalAABB, "m_LocalAABB", kFieldFlag);
        transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kFieldFlag);

        if constexpr (TransferFunction::IsReading())
        {
            // Checked only after the last field has been read, so a refused mesh has still
            // consumed all of its data. The test also covers decompressed geometry, whose indices
            // and weights come from stored numbers as well.
            const char* problem = decoded ? FindInconsistency(*this) : "its compressed geometry could not be decoded";
            if (problem != nullptr)
            {
                // A failed decode empties the mesh without a message from here; only an
                // inconsistency is reported at this point.
                if (decoded)
                    ErrorStringObject(Format("Mesh '%s' is refused and loads empty: %s.", GetName(), problem).c_str(), GetInstanceID());
                MeshMakeEmpty(*this);
            }
        }
        if (colorsWereInDeviceOrder)
            m_ColorsInDeviceOrder = true;
    }
}

// The template's body is in this source file, so each transfer type used elsewhere needs its
// instantiation here.
template void Mesh::Transfer(BinaryWriteTransfer& transfer);
template void Mesh::Transfer(BinaryReadTransfer& transfer);
template void Mesh::Transfer(PPtrRemapTransfer& transfer);
template void Mesh::Transfer(TypeTreeTransfer& transfer);
