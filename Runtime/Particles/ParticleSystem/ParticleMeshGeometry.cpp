/*
 * Expands particles into transformed copies of meshes. BuildParticleMeshSet gathers the usable
 * meshes once, CountParticleMeshChunk then finds how many particles fit a chunk, and
 * WriteParticleMeshChunk fills the buffers for that range. Counting and writing both pick the mesh
 * from the particle's seed through ChooseParticleMesh, so their totals agree as long as the set
 * and the seeds stay unchanged between them. The set borrows pointers into the meshes and the
 * triangle arrays, which must outlive it.
 */
#include "Runtime/Particles/ParticleSystem/ParticleMeshGeometry.h"

#include <cmath>
#include <cstring>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/ParticleSystem/ParticleDrawValues.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"

namespace
{
constexpr uint32_t kMeshChoiceConstant = 0xBC524E5Fu;
constexpr uint32_t kChunkVertexLimit = 65536;
constexpr uint32_t kChunkIndexLimit = 32000;
constexpr uint32_t kLayoutPlain = 13;
constexpr uint32_t kLayoutNormal = 15;
constexpr uint32_t kLayoutTangent = 47;

// These defaults need static storage, because a mesh set keeps pointers to them after Channel
// returns.
const float kNoNormal[3] = {0.0f, 0.0f, 0.0f};
const float kNoTangent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const float kNoUV[2] = {0.0f, 0.0f};

// With stride 0 the address base + stride * v is the same for every vertex, so the readers need no
// test for a missing channel.
void Channel(const VertexData& data, int channel, const void* missing, const uint8_t*& pointer, uint32_t& stride)
{
    pointer = data.HasChannel(channel) ? data.GetChannelPointer(channel) : nullptr;
    stride = pointer != nullptr ? data.GetChannelStride(channel) : 0;
    if (pointer == nullptr)
        pointer = static_cast<const uint8_t*>(missing);
}

// Copying bytes puts no alignment demand on the vertex stream, and widening the stride to size_t
// keeps the offset from wrapping at 32 bits.
Vector3f ReadVector3(const uint8_t* base, uint32_t stride, uint32_t v)
{
    Vector3f out;
    std::memcpy(&out, base + size_t(stride) * v, sizeof(out));
    return out;
}
} // namespace

ParticleMeshSet BuildParticleMeshSet(Mesh* const meshes[ParticleMeshSet::kMaxMeshes],
                                     const dynamic_array<uint16_t> triangles[ParticleMeshSet::kMaxMeshes])
{
    ParticleMeshSet set;
    for (int k = 0; k < ParticleMeshSet::kMaxMeshes; ++k)
    {
        Mesh* mesh = meshes[k];
        // Stopping here instead of skipping keeps the usable meshes in positions 0 to count - 1,
        // which ChooseParticleMesh relies on.
        if (triangles[k].empty() || mesh == nullptr)
            break;
        const VertexData& data = mesh->m_VertexData;
        if (data.GetVertexCount() == 0 || data.GetChannelPointer(kShaderChannelVertex) == nullptr)
            break;
        ParticleMeshSource& source = set.meshes[k];
        source.vertexCount = data.GetVertexCount();
        Channel(data, kShaderChannelVertex, nullptr, source.positions, source.positionStride);
        Channel(data, kShaderChannelNormal, kNoNormal, source.normals, source.normalStride);
        Channel(data, kShaderChannelTangent, kNoTangent, source.tangents, source.tangentStride);
        Channel(data, kShaderChannelColor, kWhite, source.colors, source.colorStride);
        Channel(data, kShaderChannelTexCoord0, kNoUV, source.uvs, source.uvStride);
        source.triangles = triangles[k].data();
        source.indexCount = uint32_t(triangles[k].size());
        set.count = k + 1;
    }
    // The test avoids a division by zero for an empty set.
    set.inverseCount = set.count > 0 ? 1.0f / float(set.count) : 0.0f;
    return set;
}

// Both ends of a range are inclusive and the lowest k wins: with two meshes, r = 0.5 picks mesh 0
// and r = 0.6 picks mesh 1. The final return covers a draw that rounding leaves outside the
// ranges, and an empty set.
int ChooseParticleMesh(const ParticleMeshSet& set, uint32_t randomSeed)
{
    // The first draw of a generator seeded with seed + the constant, written out.
    const uint32_t x = randomSeed + kMeshChoiceConstant;
    const uint32_t y = x * 0x6AB51B9Du + 0x714ACB3Fu;
    const uint32_t t = x ^ (x << 11);
    // The mask keeps 23 bits. y >> 19 has at most 13 bits, so it needs no mask of its own.
    const uint32_t b = ((t ^ y ^ (t >> 8)) & 0x7FFFFFu) ^ (y >> 19);
    const float r = XorshiftUnitFloat(b);
    for (int k = 0; k < set.count; ++k)
        if (float(k) * set.inverseCount <= r && r <= float(k + 1) * set.inverseCount)
            return k;
    return 0;
}

uint32_t ParticleMeshChannelMask(uint32_t requested)
{
    // The tangent is tested first because its layout also holds the normal; a request for the
    // tangent alone still gets both.
    if ((requested & (1u << kShaderChannelTangent)) != 0)
        return kLayoutTangent;
    return (requested & (1u << kShaderChannelNormal)) != 0 ? kLayoutNormal : kLayoutPlain;
}

uint32_t ParticleMeshVertexSize(uint32_t layoutMask)
{
    // Position 12, colour 4 and UV 8 bytes make 24; the normal adds 12 and the tangent 16. These
    // sizes must match what WriteParticleMeshChunk writes per vertex.
    return layoutMask == kLayoutTangent ? 52 : layoutMask == kLayoutNormal ? 36 : 24;
}

size_t CountParticleMeshChunk(const ParticleMeshSet& set, const ParticleSystemParticles& particles, size_t first, size_t count,
                              uint32_t& vertices, uint32_t& indices)
{
    vertices = indices = 0;
    size_t i = first;
    for (; i < count; ++i)
    {
        const ParticleMeshSource& mesh = set.meshes[ChooseParticleMesh(set, particles.randomSeed[i])];
        // The vertex test includes the particle about to join, the index test does not, so the
        // last mesh may carry the indices past the limit. With 24 vertices and 36 indices per
        // mesh, a chunk closes after 889 particles with 32,004 indices. The i > first test lets a
        // caller always advance, even with an oversized mesh.
        if (i > first && (vertices + mesh.vertexCount > kChunkVertexLimit || indices >= kChunkIndexLimit))
            break;
        vertices += mesh.vertexCount;
        indices += mesh.indexCount;
    }
    return i;
}

uint32_t WriteParticleMeshChunk(const ParticleMeshSet& set, uint32_t layoutMask, const ParticleSystemParticles& particles,
                                const ParticleDrawValues& values, size_t first, size_t end, void* vertices, uint16_t* indices)
{
    const bool normals = layoutMask != kLayoutPlain;
    const bool tangents = layoutMask == kLayoutTangent;
    uint8_t* out = static_cast<uint8_t*>(vertices);
    uint32_t base = 0, written = 0;
    const bool hasAxis = particles.UsesAxisOfRotation();
    for (size_t i = first; i < end; ++i)
    {
        const ParticleMeshSource& mesh = set.meshes[ChooseParticleMesh(set, particles.randomSeed[i])];
        Vector3f axis = hasAxis ? particles.axisOfRotation[i] : Vector3f(0.0f, 1.0f, 0.0f);
        const float length = Magnitude(axis);
        // The quaternion below needs a unit axis; one too short to normalise is replaced by +Y.
        axis = length > kParticleShortVector ? axis / length : Vector3f(0.0f, 1.0f, 0.0f);
        const float half = particles.rotation[i] * 0.5f;
        const float s = std::sin(half);
        Matrix4x4f m;
        m.SetTR(particles.position[i], Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half)));
        // Positions use the scaled matrix, while normals and tangents use m, so the particle size
        // does not change their length. The loops leave the translation column alone, otherwise
        // the size would also move the particle.
        Matrix4x4f scaled = m;
        const float size = values.size[i];
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                scaled.m_Data[column * 4 + row] *= size;
        const ColorRGBA32 tint = values.color[i];
        for (uint32_t v = 0; v < mesh.vertexCount; ++v)
        {
            const Vector3f position = scaled.MultiplyPoint3(ReadVector3(mesh.positions, mesh.positionStride, v));
            std::memcpy(out, &position, 12);
            out += 12;
            if (normals)
            {
                const Vector3f normal = m.MultiplyVector3(ReadVector3(mesh.normals, mesh.normalStride, v));
                std::memcpy(out, &normal, 12);
                out += 12;
            }
            const uint8_t* c = mesh.colors + size_t(mesh.colorStride) * v;
            const uint8_t p[4] = {tint.r, tint.g, tint.b, tint.a};
            // Adding 1 makes white neutral without a division by 255: 255 gives (256 * p) >> 8 =
            // p. A channel of 127 with a tint of 200 gives 25600 >> 8 = 100.
            for (int k = 0; k < 4; ++k)
                out[k] = uint8_t(((uint32_t(c[k]) + 1u) * p[k]) >> 8);
            out += 4;
            std::memcpy(out, mesh.uvs + size_t(mesh.uvStride) * v, 8);
            out += 8;
            // The tangent comes last in the vertex, after the UV. Its fourth component is copied
            // unturned, as it is not part of the direction.
            if (tangents)
            {
                float tangent[4];
                std::memcpy(tangent, mesh.tangents + size_t(mesh.tangentStride) * v, 16);
                const Vector3f turned = m.MultiplyVector3(Vector3f(tangent[0], tangent[1], tangent[2]));
                const float w[4] = {turned.x, turned.y, turned.z, tangent[3]};
                std::memcpy(out, w, 16);
                out += 16;
            }
        }
        // An incomplete triangle at the end of the list is dropped, so the returned count can be
        // below the total from CountParticleMeshChunk. Adding base moves the indices to this copy:
        // after one 24-vertex mesh, index 5 becomes 29.
        for (uint32_t k = 0; k + 3 <= mesh.indexCount; k += 3)
            for (uint32_t j = 0; j < 3; ++j)
                indices[written++] = uint16_t(mesh.triangles[k + j] + base);
        base += mesh.vertexCount;
    }
    return written;
}
