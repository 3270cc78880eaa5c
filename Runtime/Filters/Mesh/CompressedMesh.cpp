/*
 * Packs a mesh's indices, vertex channels and bone influences into bit vectors and decodes them
 * into a mesh. CompressMesh and DecompressMesh mirror each other, and much of the layout is
 * implied: vector lengths tell which channels exist, and directions and bone weights leave out
 * parts that the decoder derives. A change to one side therefore needs the matching change to the
 * other. DecompressMesh checks the counts that size its work before it touches the mesh; past that
 * point missing values clear one shared flag, which logs an error at the end but does not fail the
 * decode.
 */
#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// More values than any mesh takes: vectors claiming more are refused before anything is sized.
constexpr uint32_t kMaxDecodedValues = 1u << 24;

// The values a vector's stored bytes can hold, each value taking at least one bit: what a vector
// that sizes the decode may claim, so that the work of a decode stays within a fixed multiple of
// the bytes it was given. (Zero-bit values, all zero, are written only for all-zero integers.)
template<class Vector>
uint64_t ValuesStored(const Vector& vector)
{
    // Ten bytes at 16 bits hold 5 values. A bit size of 0 counts as 1, which keeps the division
    // defined.
    return uint64_t(vector.m_Data.size()) * 8 / std::max<uint32_t>(vector.m_BitSize, 1);
}
} // namespace

// From level 1 to 3 no field grows, so a higher level never asks for more bits per float; other
// levels yield zeros.
MeshCompressionBits GetMeshCompressionBits(int level)
{
    switch (level)
    {
    case 1: return {20, 16, 8, 8};
    case 2: return {16, 10, 8, 8};
    case 3: return {10, 8, 6, 6};
    default: return {0, 0, 0, 0};
    }
}

void CompressMesh(CompressedMesh& compressed, Mesh& mesh, int level)
{
    const MeshCompressionBits bits = GetMeshCompressionBits(level);
    const uint32_t n = mesh.m_VertexData.GetVertexCount();
    // The encoder reads float channels: a mesh in another layout is read through a float copy.
    VertexData floatCopy;
    // Points at the mesh's own data or at floatCopy, which is declared outside the branch so that
    // it outlives the packing below.
    const VertexData* data = &mesh.m_VertexData;
    if (!data->ConformsToChannelsLayout(kChannelsLayoutDefault) && data->GetDataPtr() != nullptr)
    {
        floatCopy.Resize(n, data->GetChannelMask(), kStreamsLayoutSingle, kChannelsLayoutDefault);
        CopyVertexDataChannels(n, data->GetChannelMask(), *data, floatCopy);
        data = &floatCopy;
    }
    // Vertex data not kept in memory ends the work here, with compressed untouched, its indices
    // included.
    if (data->GetDataPtr() == nullptr)
        return;

    if (uint8_t* positions = data->GetChannelPointer(kShaderChannelVertex))
        PackedBitVector::PackFloats(compressed.m_Vertices, reinterpret_cast<const float*>(positions), 3,
                                    data->GetChannelStride(kShaderChannelVertex), n, bits.positions, false);
    PackedBitVector::PackInts(compressed.m_Triangles, reinterpret_cast<const uint16_t*>(mesh.m_IndexBuffer.data()),
                              uint32_t(mesh.m_IndexBuffer.size() / 2));

    uint8_t* uv0 = data->GetChannelPointer(kShaderChannelTexCoord0);
    uint8_t* uv1 = data->GetChannelPointer(kShaderChannelTexCoord1);
    if (uv0 != nullptr && uv1 != nullptr)
    {
        // The whole of UV0 comes first and then the whole of UV1, 4 * n floats in all. That count
        // is how the decoder knows that UV1 exists: with 100 vertices, 400 floats mean both sets
        // and 200 mean UV0 alone.
        std::vector<float> uvs(size_t(4) * n);
        for (uint32_t v = 0; v < n; ++v)
        {
            std::memcpy(&uvs[2 * size_t(v)], uv0 + size_t(v) * data->GetChannelStride(kShaderChannelTexCoord0), 8);
            std::memcpy(&uvs[2 * size_t(n + v)], uv1 + size_t(v) * data->GetChannelStride(kShaderChannelTexCoord1), 8);
        }
        PackedBitVector::PackFloats(compressed.m_UV, uvs.data(), 2, 8, 2 * n, bits.uvs, true);
    }
    else if (uv0 != nullptr)
        PackedBitVector::PackFloats(compressed.m_UV, reinterpret_cast<const float*>(uv0), 2, data->GetChannelStride(kShaderChannelTexCoord0), n,
                                    bits.uvs, true);
    else if (uv1 != nullptr)
        ErrorStringObject("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs will be dropped.",
                          mesh.GetInstanceID());

    // x and y of unit vectors, with the signs that restore z (and w).
    auto packDirections = [&](int channel, PackedFloatVector& out, PackedIntVector& signs, int bitCount, bool withW) {
        uint8_t* p = data->GetChannelPointer(channel);
        if (p == nullptr)
            return;
        const uint32_t stride = data->GetChannelStride(channel);
        std::vector<float> xy(size_t(2) * n);
        // A normal needs one sign, for z; a tangent needs two, for z and w, side by side. Three
        // vertices give 3 or 6 entries.
        std::vector<uint32_t> s(size_t(withW ? 2 : 1) * n);
        for (uint32_t v = 0; v < n; ++v)
        {
            float c[4] = {};
            std::memcpy(c, p + size_t(v) * stride, withW ? 16 : 12);
            xy[2 * size_t(v)] = c[0];
            xy[2 * size_t(v) + 1] = c[1];
            if (withW)
            {
                // A component of exactly 0 is stored as not positive, so a w of 0 decodes as -1.
                s[2 * size_t(v)] = c[2] > 0.0f ? 1 : 0;
                s[2 * size_t(v) + 1] = c[3] > 0.0f ? 1 : 0;
            }
            else
                s[v] = c[2] > 0.0f ? 1 : 0;
        }
        PackedBitVector::PackFloats(out, xy.data(), 2, 8, n, bitCount, false);
        PackedBitVector::PackInts(signs, s.data(), uint32_t(s.size()));
    };
    packDirections(kShaderChannelNormal, compressed.m_Normals, compressed.m_NormalSigns, bits.normals, false);
    packDirections(kShaderChannelTangent, compressed.m_Tangents, compressed.m_TangentSigns, bits.tangents, true);

    if (uint8_t* colors = data->GetChannelPointer(kShaderChannelColor))
    {
        std::vector<uint32_t> words(n);
        for (uint32_t v = 0; v < n; ++v)
            std::memcpy(&words[v], colors + size_t(v) * data->GetChannelStride(kShaderChannelColor), 4);
        PackedBitVector::PackInts(compressed.m_Colors, words.data(), n);
    }

    if (!mesh.m_Skin.empty())
    {
        // Weights are stored in 31sts with no count per vertex. The decoder ends a vertex when its
        // weights reach 31 or after the third, so the encoder has to end it at the same place.
        std::vector<uint32_t> weights, bones;
        for (const BoneInfluence& influence : mesh.m_Skin)
        {
            // The highest slot with a non-zero weight, or 0 when slots 1 to 3 are all zero. Zeros
            // in lower slots are still stored, to keep the slots in order.
            int last = 0;
            for (int k = 3; k >= 1; --k)
                if (influence.weight[k] != 0.0f)
                {
                    last = k;
                    break;
                }
            uint32_t sum = 0;
            for (int k = 0; k <= 2; ++k)
            {
                const uint32_t q = uint32_t(std::max(0.0f, influence.weight[k]) * 31.0f);
                weights.push_back(q);
                bones.push_back(uint32_t(influence.boneIndex[k]));
                sum += q;
                if (k == last || k == 2 || sum >= 31)
                    break;
            }
            // The fourth weight is implied: four weights of 0.25 give 7, 7, 7 and a fourth bone,
            // for which the decoder takes 31 - 21 = 10. With fewer influences the loss from
            // truncation goes to the last weight, so that the sum reaches 31: 0.5 and 0.5 give 15
            // and 15, stored as 15 and 16.
            if (last == 3 && sum <= 30)
                bones.push_back(uint32_t(influence.boneIndex[3]));
            else if (sum <= 30)
                weights.back() += 31 - sum;
        }
        PackedBitVector::PackInts(compressed.m_Weights, weights.data(), uint32_t(weights.size()));
        PackedBitVector::PackInts(compressed.m_BoneIndices, bones.data(), uint32_t(bones.size()));
    }
}

bool DecompressMesh(const CompressedMesh& compressed, Mesh& mesh)
{
    const uint32_t n = compressed.m_Vertices.m_NumItems / 3;
    const char* refusal = nullptr;
    if (n >= kMaxMeshVertexCount)
        refusal = "it has more than 65535 vertices";
    for (uint32_t items : {compressed.m_Triangles.m_NumItems, compressed.m_BindPoses.m_NumItems, compressed.m_Weights.m_NumItems})
        if (items > kMaxDecodedValues)
            refusal = "a vector holds more values than a mesh can take";
    // The vectors whose counts size the decode; every other is read only as far as they go.
    const bool stored = compressed.m_Vertices.m_NumItems <= ValuesStored(compressed.m_Vertices) &&
                        compressed.m_Triangles.m_NumItems <= ValuesStored(compressed.m_Triangles) &&
                        compressed.m_BindPoses.m_NumItems <= ValuesStored(compressed.m_BindPoses) &&
                        compressed.m_Weights.m_NumItems <= ValuesStored(compressed.m_Weights);
    if (refusal == nullptr && !stored)
        refusal = "a vector claims more values than its bytes hold";
    // Nothing has been written to the mesh up to here, so a refusal leaves it as it was.
    if (refusal != nullptr)
    {
        ErrorStringObject(Format("Compressed mesh '%s' is refused: %s.", mesh.GetName(), refusal).c_str(), mesh.GetInstanceID());
        return false;
    }
    bool complete = true;

    const uint32_t indexCount = compressed.m_Triangles.m_NumItems;
    mesh.m_IndexBuffer.clear();
    mesh.m_IndexBuffer.resize_initialized(size_t(indexCount) * 2, 0);
    complete &= PackedBitVector::UnpackInts(compressed.m_Triangles, reinterpret_cast<uint16_t*>(mesh.m_IndexBuffer.data()), indexCount);

    uint32_t mask = 0;
    if (compressed.m_Vertices.m_NumItems != 0)
        mask |= kVertexMaskPosition;
    if (compressed.m_Normals.m_NumItems != 0)
        mask |= kVertexMaskNormal;
    if (compressed.m_UV.m_NumItems != 0)
        mask |= kVertexMaskUV0;
    // Only an exact 4 * n counts as a second set. The test on n keeps 0 == 0 from claiming UV1 for
    // a mesh without vertices.
    if (compressed.m_UV.m_NumItems == 4 * n && n != 0)
        mask |= kVertexMaskUV1;
    if (compressed.m_Tangents.m_NumItems != 0)
        mask |= kVertexMaskTangent;
    if (compressed.m_Colors.m_NumItems != 0)
        mask |= kVertexMaskColor;
    // Decoded into float channels; the awake after load lays them out for the device.
    mesh.m_Skin.clear();
    MeshReallocateVertices(mesh, n, mask, MeshPickStreamLayout(mesh), kChannelsLayoutDefault);
    const VertexData& data = mesh.m_VertexData;

    auto unpackChannel = [&](const PackedFloatVector& vector, int channel, uint32_t itemsPerVertex, uint32_t startItem) {
        if (uint8_t* p = data.GetChannelPointer(channel))
            complete &= PackedBitVector::UnpackFloats(vector, reinterpret_cast<float*>(p), itemsPerVertex, data.GetChannelStride(channel),
                                                      startItem, int(n));
    };
    unpackChannel(compressed.m_Vertices, kShaderChannelVertex, 3, 0);
    unpackChannel(compressed.m_UV, kShaderChannelTexCoord0, 2, 0);
    // UV1 starts 2 * n floats in, behind all of UV0: at item 200 for 100 vertices.
    if ((mask & kVertexMaskUV1) != 0)
        unpackChannel(compressed.m_UV, kShaderChannelTexCoord1, 2, 2 * n);

    if (compressed.m_BindPoses.m_NumItems != 0)
    {
        // Sixteen floats make a matrix, 64 bytes apart, and a remainder is ignored: 40 values give
        // 2 matrices. An empty vector leaves the mesh's bind poses as they are.
        const uint32_t matrices = compressed.m_BindPoses.m_NumItems / 16;
        mesh.m_BindPose.clear();
        mesh.m_BindPose.resize_initialized(matrices);
        if (matrices != 0)
            complete &= PackedBitVector::UnpackFloats(compressed.m_BindPoses, mesh.m_BindPose.data()->GetPtr(), 16, 64, 0, int(matrices));
    }

    // Normals and tangents: z from x and y (renormalised in the plane when x² + y² > 1), signed.
    auto unpackDirections = [&](const PackedFloatVector& vector, const PackedIntVector& signVector, int channel, bool withW) {
        uint8_t* p = data.GetChannelPointer(channel);
        if (p == nullptr)
            return;
        // Limited to n so that a longer vector cannot write past the channel; with a shorter one
        // the remaining vertices are not written here.
        const uint32_t pairs = std::min(vector.m_NumItems / 2, n);
        std::vector<float> xy(size_t(2) * pairs);
        complete &= PackedBitVector::UnpackFloats(vector, xy.data(), 2, 8, 0, int(pairs));
        const uint32_t signsPerVertex = withW ? 2 : 1;
        std::vector<uint32_t> signs(size_t(signsPerVertex) * pairs, 0);
        const uint32_t storedSigns = std::min<uint32_t>(signVector.m_NumItems, uint32_t(signs.size()));
        complete &= PackedBitVector::UnpackInts(signVector, signs.data(), storedSigns);
        // Missing signs stay 0, which reads as negative, and count as missing values.
        complete &= storedSigns == signs.size();
        const uint32_t stride = data.GetChannelStride(channel);
        for (uint32_t i = 0; i < pairs; ++i)
        {
            float x = xy[2 * size_t(i)], y = xy[2 * size_t(i) + 1];
            // x = 0.6 and y = 0 leave 0.64, so z is 0.8. Quantised values can fall outside the
            // unit circle: 0.8 and 0.7 leave -0.13, whose square root would be NaN, so they are
            // scaled to about 0.753 and 0.659 with z = 0. The length is above 1 in that case, so
            // the division is defined.
            const float zz = 1.0f - x * x - y * y;
            float z;
            if (zz >= 0.0f)
                z = std::sqrt(zz);
            else
            {
                const float length = std::sqrt(x * x + y * y);
                x /= length;
                y /= length;
                z = 0.0f;
            }
            if (signs[size_t(signsPerVertex) * i] == 0)
                z = -z;
            float out[4] = {x, y, z, 0.0f};
            if (withW)
                out[3] = signs[2 * size_t(i) + 1] != 0 ? 1.0f : -1.0f;
            std::memcpy(p + size_t(i) * stride, out, withW ? 16 : 12);
        }
    };
    unpackDirections(compressed.m_Normals, compressed.m_NormalSigns, kShaderChannelNormal, false);
    unpackDirections(compressed.m_Tangents, compressed.m_TangentSigns, kShaderChannelTangent, true);

    if (uint8_t* colors = data.GetChannelPointer(kShaderChannelColor))
    {
        const uint32_t count = std::min(compressed.m_Colors.m_NumItems, n);
        std::vector<uint32_t> words(count);
        complete &= PackedBitVector::UnpackInts(compressed.m_Colors, words.data(), count);
        for (uint32_t v = 0; v < count; ++v)
            std::memcpy(colors + size_t(v) * data.GetChannelStride(kShaderChannelColor), &words[v], 4);
    }

    if (compressed.m_Weights.m_NumItems != 0)
    {
        std::vector<uint32_t> weights(compressed.m_Weights.m_NumItems);
        complete &= PackedBitVector::UnpackInts(compressed.m_Weights, weights.data(), uint32_t(weights.size()));
        // The encoder writes at most four bones for three weights, so twice the weight count is
        // ample; the cap bounds the allocation whatever count m_BoneIndices claims.
        const uint32_t boneCount = std::min<uint32_t>(compressed.m_BoneIndices.m_NumItems, uint32_t(weights.size()) * 2);
        std::vector<uint32_t> bones(boneCount);
        complete &= PackedBitVector::UnpackInts(compressed.m_BoneIndices, bones.data(), boneCount);
        // Vertices without stored weights keep this default influence.
        mesh.m_Skin.resize_initialized(n, BoneInfluence{});
        // v is the vertex, j its slot, sum its 31sts so far and bone the read position in bones,
        // which runs apart from the weights because a fourth bone has no stored weight.
        uint32_t v = 0, j = 0, sum = 0, bone = 0;
        auto nextBone = [&]() -> int32_t {
            if (bone < bones.size())
                return int32_t(bones[bone++]);
            complete = false;
            return 0;
        };
        for (size_t w = 0; w < weights.size(); ++w)
        {
            if (v >= n)
            {
                complete = false; // weights past the last vertex
                break;
            }
            BoneInfluence& influence = mesh.m_Skin[v];
            const uint32_t q = weights[w];
            influence.weight[j] = float(double(q) / 31.0);
            influence.boneIndex[j] = nextBone();
            sum += q;
            // A full sum ends the vertex: 15 and 16 fill two slots, and the other two are cleared.
            if (sum >= 31)
            {
                for (uint32_t k = j + 1; k < 4; ++k)
                {
                    influence.weight[k] = 0.0f;
                    influence.boneIndex[k] = 0;
                }
                ++v;
                j = 0;
                sum = 0;
            }
            else if (j == 2)
            {
                // Three weights that stay below 31 mean that a fourth bone follows and gets the
                // rest: 7, 7, 7 leave 10/31. The encoder tops up vertices with fewer influences to
                // 31, so those end in the branch above.
                influence.weight[3] = float(double(31 - sum) / 31.0);
                influence.boneIndex[3] = nextBone();
                ++v;
                j = 0;
                sum = 0;
            }
            else
                ++j;
        }
    }
    if (!complete)
        ErrorStringObject(Format("Compressed mesh '%s' holds fewer values than its vectors need; the missing ones decode as zero.", mesh.GetName())
                              .c_str(),
                          mesh.GetInstanceID());
    // True even when values were missing; only a refusal returns false.
    return true;
}

// Writing and reading run through these same calls, which keeps the order and the names in step.
template<class TransferFunction>
void CompressedMesh::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Vertices, "m_Vertices");
    transfer.Transfer(m_UV, "m_UV");
    transfer.Transfer(m_BindPoses, "m_BindPoses");
    transfer.Transfer(m_Normals, "m_Normals");
    transfer.Transfer(m_Tangents, "m_Tangents");
    transfer.Transfer(m_Weights, "m_Weights");
    transfer.Transfer(m_NormalSigns, "m_NormalSigns");
    transfer.Transfer(m_TangentSigns, "m_TangentSigns");
    transfer.Transfer(m_BoneIndices, "m_BoneIndices");
    transfer.Transfer(m_Triangles, "m_Triangles");
    transfer.Transfer(m_Colors, "m_Colors");
}

template void CompressedMesh::Transfer(BinaryWriteTransfer&);
template void CompressedMesh::Transfer(BinaryReadTransfer&);
template void CompressedMesh::Transfer(PPtrRemapTransfer&);
template void CompressedMesh::Transfer(TypeTreeTransfer&);
