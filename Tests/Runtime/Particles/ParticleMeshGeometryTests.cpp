/*
 * Checks how a particle picks its mesh, how many mesh copies go into one chunk, and how the copies
 * are written out as vertices and indices. The fixture makes small meshes with matching triangle
 * lists and packs them into a set of up to four slots, which the tests hand to the choosing,
 * counting and writing functions. The lists behind a set belong to the fixture and are refilled
 * for each new set, so only the latest set may be used.
 */
#include "ParticleTestSupport.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Particles/ParticleSystem/ParticleDrawValues.h"
#include "Runtime/Particles/ParticleSystem/ParticleMeshGeometry.h"

namespace
{
class ParticleMeshGeometryTest : public ParticleWorldTest
{
protected:
    void TearDown() override
    {
        // The fixture creates these meshes itself and so destroys them itself, before the base
        // class takes down the world.
        for (Mesh* mesh : m_Meshes)
            DestroyObjectNow(mesh);
        ParticleWorldTest::TearDown();
    }

    // A mesh of vertexCount vertices along x (vertex v at (v, 1, 0)) and indexCount indices, with
    // normals, tangents and UVs, and colours when colour is given.
    Mesh& MakeMesh(uint32_t vertexCount, uint32_t indexCount, const ColorRGBA32* colour = nullptr)
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Meshes.push_back(mesh);
        // Normals, tangents and UVs are the same for all vertices, so only the position tells one
        // vertex from another.
        std::vector<Vector3f> positions(vertexCount), normals(vertexCount, Vector3f(1, 0, 0));
        std::vector<Vector4f> tangents(vertexCount, Vector4f(0, 0, 1, -1));
        std::vector<Vector2f> uvs(vertexCount, Vector2f(0.25f, 0.75f));
        for (uint32_t v = 0; v < vertexCount; ++v)
            positions[v] = Vector3f(float(v), 1.0f, 0.0f);
        MeshSetVertices(*mesh, positions.data(), vertexCount);
        MeshSetNormals(*mesh, normals.data(), vertexCount);
        MeshSetTangents(*mesh, tangents.data(), vertexCount);
        MeshSetUv(*mesh, 0, uvs.data(), vertexCount);
        if (colour != nullptr)
        {
            std::vector<ColorRGBA32> colours(vertexCount, *colour);
            MeshSetColors32(*mesh, colours.data(), vertexCount);
        }
        // One list is added per mesh, even for an indexCount of 0, which keeps m_Triangles in step
        // with m_Meshes.
        m_Triangles.emplace_back(kMemDynamicArray);
        // The indices wrap around: 2 vertices and 3 indices give 0, 1, 0. A vertexCount of 0 is
        // allowed only with an indexCount of 0, because of the modulo.
        for (uint32_t i = 0; i < indexCount; ++i)
            m_Triangles.back().push_back(uint16_t(i % vertexCount));
        return *mesh;
    }

    // The meshes in their slots with their triangle lists; valid until the next call.
    ParticleMeshSet Set(std::initializer_list<Mesh*> meshes)
    {
        // There are four slots, so at most four meshes may be passed.
        Mesh* slots[4] = {};
        int k = 0;
        for (Mesh* mesh : meshes)
        {
            slots[k] = mesh;
            // Cleared before the search, so a null mesh, which matches nothing, ends up with an
            // empty list.
            m_Lists[k].clear();
            for (size_t m = 0; m < m_Meshes.size(); ++m)
                if (m_Meshes[m] == mesh)
                    m_Lists[k] = m_Triangles[m];
            ++k;
        }
        // Empties the lists that an earlier call with more meshes may have filled.
        for (; k < 4; ++k)
            m_Lists[k].clear();
        return BuildParticleMeshSet(slots, m_Lists);
    }

    static ParticleSystemParticles Particles(size_t n)
    {
        ParticleSystemParticles particles;
        particles.SetParticleCount(n);
        // Turned on for all particles here because a test writes axisOfRotation.
        particles.SetUsesAxisOfRotation();
        for (size_t i = 0; i < n; ++i)
        {
            particles.position[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.rotation[i] = 0.0f;
            particles.randomSeed[i] = uint32_t(i) * 7919u;
        }
        return particles;
    }

    // Entry i of m_Triangles holds the indices of entry i of m_Meshes.
    std::vector<Mesh*> m_Meshes;
    std::vector<dynamic_array<uint16_t>> m_Triangles;
    dynamic_array<uint16_t> m_Lists[4];
};

TEST_F(ParticleMeshGeometryTest, TheSeedChoosesTheMeshLikeTheParticleGenerator)
{
    Mesh& a = MakeMesh(3, 3);
    Mesh& b = MakeMesh(4, 6);
    const ParticleMeshSet two = Set({&a, &b});
    ASSERT_EQ(2, two.count);
    int counts[2] = {};
    for (uint32_t seed = 0; seed < 2000; ++seed)
    {
        // Repeats the draw independently: the seed plus the same offset, one step of the
        // generator, then a float from 0 to 1. With two meshes 0.3 picks the first and 0.7 the
        // second, and exactly 0.5 still belongs to the first.
        XorshiftState stream = SeededXorshiftState(seed + 0xBC524E5Fu);
        const float r = XorshiftUnitFloat(XorshiftNext(stream));
        const int chosen = ChooseParticleMesh(two, seed);
        EXPECT_EQ(r <= 0.5f ? 0 : 1, chosen) << seed << " r " << r;
        ++counts[chosen];
    }
    // About 1000 of the 2000 seeds should fall to each mesh, with a standard deviation of about
    // 22, so 900 leaves ample room.
    EXPECT_GT(counts[0], 900);
    EXPECT_GT(counts[1], 900);

    // The walk stops at the first slot without triangles or mesh.
    EXPECT_EQ(1, Set({&a, nullptr, &b}).count);
    EXPECT_EQ(0, Set({}).count);
}

TEST_F(ParticleMeshGeometryTest, ChunksStopAtTheVertexAndIndexLimits)
{
    // The two limits work differently. A 2,731st copy of 24 vertices would make 65,544, too many
    // for 16-bit indices, so it is left out. The index limit closes a chunk only once it is
    // passed, so the 889th copy of 36 indices still goes in. A single mesh of 33,000 indices
    // therefore gets a chunk to itself instead of none.
    struct Case
    {
        uint32_t vertices, indices;
        size_t firstChunk;
    };
    // 24 x 2,730 = 65,520 vertices; 36 x 888 = 31,968 indices before the 889th.
    const Case cases[] = {{24, 6, 2730}, {24, 36, 889}, {3, 33000, 1}};
    for (const Case& c : cases)
    {
        const ParticleMeshSet set = Set({&MakeMesh(c.vertices, c.indices)});
        const ParticleSystemParticles particles = Particles(5000);
        uint32_t v = 0, i = 0;
        EXPECT_EQ(c.firstChunk, CountParticleMeshChunk(set, particles, 0, 5000, v, i)) << c.vertices << "/" << c.indices;
        EXPECT_EQ(c.firstChunk * c.vertices, v);
        EXPECT_EQ(c.firstChunk * c.indices, i);
        // The function returns an end index, not a count: the second chunk of the first case ends
        // at 2730 + min(2730, 2270) = 5000. The totals of the first chunk are passed in again, so
        // the function has to start them from zero itself.
        EXPECT_EQ(c.firstChunk + std::min<size_t>(c.firstChunk, 5000 - c.firstChunk),
                  CountParticleMeshChunk(set, particles, c.firstChunk, 5000, v, i));
    }
}

TEST_F(ParticleMeshGeometryTest, CopiesAreTurnedScaledMovedAndTintedInThePassLayout)
{
    // Position, colour and UV are present in all three layouts and take 12 + 4 + 8 = 24 bytes.
    // Normals add 12 to make 36, and tangents add 16 more to make 52.
    EXPECT_EQ(13u, ParticleMeshChannelMask(1u << kShaderChannelColor));
    EXPECT_EQ(15u, ParticleMeshChannelMask(1u << kShaderChannelNormal));
    EXPECT_EQ(47u, ParticleMeshChannelMask(1u << kShaderChannelTangent)) << "tangents bring normals";
    EXPECT_EQ(24u, ParticleMeshVertexSize(13));
    EXPECT_EQ(36u, ParticleMeshVertexSize(15));
    EXPECT_EQ(52u, ParticleMeshVertexSize(47));

    const ColorRGBA32 black(0, 0, 0, 0);
    Mesh& plain = MakeMesh(2, 3);
    Mesh& dark = MakeMesh(2, 3, &black);
    ParticleSystemParticles particles = Particles(1);
    particles.position[0] = Vector3f(10.0f, 0.0f, 0.0f);
    // A zero axis turns about y: a quarter turn takes +x to -z.
    particles.axisOfRotation[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.rotation[0] = float(M_PI) * 0.5f;
    ParticleDrawValues values;
    values.Reserve(1);
    values.size[0] = 2.0f;
    values.color[0] = ColorRGBA32(200, 100, 50, 255);

    struct Vertex52
    {
        Vector3f position, normal;
        ColorRGBA32 color;
        Vector2f uv;
        float tangent[4];
    };
    // The writer fills this struct as raw memory, so it must have no padding.
    static_assert(sizeof(Vertex52) == 52);
    std::vector<Vertex52> out(2);
    uint16_t indices[3];
    // The return value is the number of indices written, 3 for the one copy.
    EXPECT_EQ(3u, WriteParticleMeshChunk(Set({&plain}), 47, particles, values, 0, 1, out.data(), indices));
    // Vertex 1 at (1, 1, 0): scaled by 2, turned to (0, 2, -2), moved by 10 along x.
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(Vector3f(10.0f, 2.0f, -2.0f)[axis], out[1].position[axis], 1e-5f) << axis;
        EXPECT_NEAR(Vector3f(0.0f, 0.0f, -1.0f)[axis], out[1].normal[axis], 1e-5f) << "turned, not scaled " << axis;
        EXPECT_NEAR(Vector3f(1.0f, 0.0f, 0.0f)[axis], out[1].tangent[axis], 1e-5f) << axis;
    }
    // The tangent's fourth component is a sign and not a direction, so the turn leaves it as it
    // was.
    EXPECT_EQ(-1.0f, out[1].tangent[3]);
    EXPECT_EQ(0.25f, out[1].uv.x);
    EXPECT_EQ(200, out[1].color.r) << "no mesh colour: (255 + 1) x p >> 8 = p";
    EXPECT_EQ(50, out[1].color.b);
    EXPECT_EQ(0, indices[0]);
    EXPECT_EQ(1, indices[1]);

    // The 24-byte layout: position, colour, UV; a mesh colour of 0 gives (1 x p) >> 8.
    std::vector<uint8_t> small(2 * 24);
    WriteParticleMeshChunk(Set({&dark}), 13, particles, values, 0, 1, small.data(), indices);
    Vector3f position;
    // The buffer is plain bytes, so the values are copied out. Vertex 1 starts at byte 24, with
    // its colour at offset 12 and its UV at offset 16.
    std::memcpy(&position, small.data() + 24, 12);
    EXPECT_NEAR(2.0f, position.y, 1e-5f);
    EXPECT_EQ(200 >> 8, small[24 + 12]);
    EXPECT_EQ(255 >> 8, small[24 + 15]);
    float uv[2];
    std::memcpy(uv, small.data() + 24 + 16, 8);
    EXPECT_EQ(0.75f, uv[1]);

    // Two copies of a two-vertex mesh: the second's indices start at its vertex base.
    ParticleSystemParticles two = Particles(2);
    ParticleDrawValues twoValues;
    twoValues.Reserve(2);
    twoValues.size[0] = twoValues.size[1] = 1.0f;
    twoValues.color[0] = twoValues.color[1] = ColorRGBA32(255, 255, 255, 255);
    std::vector<uint8_t> medium(4 * 36);
    uint16_t six[6];
    // Each copy has the indices 0, 1, 0, and the second adds the base 2, so the six are 0, 1, 0,
    // 2, 3, 2.
    EXPECT_EQ(6u, WriteParticleMeshChunk(Set({&plain}), 15, two, twoValues, 0, 2, medium.data(), six));
    EXPECT_EQ(2, six[3]);
    EXPECT_EQ(3, six[4]);
}
} // namespace
