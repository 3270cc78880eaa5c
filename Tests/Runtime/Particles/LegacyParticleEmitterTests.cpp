/*
 * Checks how legacy emitters create and store particles: how many a step adds, the limit on their
 * number, the conversion to and from script records, and where the ellipsoid and mesh emitters
 * place them. Simulate emits by rate and step time, whereas EmitParticles adds a requested number
 * at once, so the placement tests use the latter with a rate of 0 or none set. Without an animator
 * the particles do not age, which makes the count a direct record of what was emitted.
 * ResetEmitterPosition is called before particles are placed by hand.
 */
#include "LegacyParticleTestSupport.h"

#include <cmath>
#include <cstddef>

#include "Common/LoggedLines.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"

// The records scripts share with the engine: no pointers, the same bytes on every host.
TEST(LegacyParticleLayout, RecordsHaveTheirSharedLayouts)
{
    // Four colour bytes at offset 44 close the engine's record at 48, while the script record has
    // four floats there and ends at 60. A field that is added or moved in either one breaks the
    // build here.
    static_assert(sizeof(LegacyParticle) == 48 && offsetof(LegacyParticle, size) == 24 && offsetof(LegacyParticle, energy) == 36 &&
                  offsetof(LegacyParticle, color) == 44);
    static_assert(sizeof(ManagedLegacyParticle) == 60 && offsetof(ManagedLegacyParticle, rotation) == 28 &&
                  offsetof(ManagedLegacyParticle, startEnergy) == 40 && offsetof(ManagedLegacyParticle, color) == 44);
    static_assert(sizeof(LegacyParticleVertex) == 36 && offsetof(LegacyParticleVertex, color) == 24 && offsetof(LegacyParticleVertex, uv) == 28);
    // The checks above are done at compile time, so nothing is left to run.
    SUCCEED();
}

TEST_F(LegacyParticleTest, StreamEmissionKeepsItsFractionAndStopsAtTheReservedStorage)
{
    // Without an animator nothing ages: the count is what was emitted.
    struct Case
    {
        // In the full row each step asks for 5 particles, so 100 steps would make 500, but rate x
        // energy = 50 x 2 holds the count at 100.
        float rate, energy, dt;
        int steps;
        size_t expected;
    } cases[] = {
        {10.0f, 3.0f, 0.01f, 100, 10},   // a tenth of a particle a step, carried over
        {8.0f, 3.0f, 0.125f, 8, 8},
        {50.0f, 2.0f, 0.1f, 100, 100},   // rate x energy = 100 reserved; full means no more
        {0.0f, 3.0f, 0.1f, 10, 0},
        {10.0f, 0.0f, 0.1f, 10, 0},      // no energy: no capacity
        {-5.0f, 3.0f, 0.1f, 10, 0},
    };
    for (const Case& c : cases)
    {
        // Each row gets its own emitter, so its count and carried fraction start from zero.
        EllipsoidParticleEmitter& emitter = MakeEmitter(c.rate, c.energy);
        for (int i = 0; i < c.steps; ++i)
            emitter.Simulate(c.dt);
        EXPECT_EQ(c.expected, emitter.GetParticleCount()) << c.rate << " per second, energy " << c.energy;
    }
}

TEST_F(LegacyParticleTest, AOneShotEmitterBurstsOnlyWhenItsParticlesAreGone)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(10.0f, 0.5f, true);
    emitter.m_OneShot = true;
    // The whole burst of 10 comes in one step. For a one-shot emitter the rate is the size of the
    // burst and is not multiplied by the 0.1.
    emitter.Simulate(0.1f);
    EXPECT_EQ(10u, emitter.GetParticleCount());
    int steps = 1;
    // The loop ends at the first change of the count, so finding 0 afterwards shows that all ten
    // died in the same step. The burst's own step counts as the first: 0.501 is down to 0.001
    // after five and used up in the sixth.
    while (emitter.GetParticleCount() == 10 && steps < 20)
        emitter.Simulate(0.1f), ++steps;
    EXPECT_EQ(0u, emitter.GetParticleCount()) << "the burst dies together";
    EXPECT_EQ(6, steps) << "energy 0.5 plus the frame's 0.001 lasts six steps of 0.1";
    emitter.Simulate(0.1f);
    EXPECT_EQ(10u, emitter.GetParticleCount()) << "the next burst follows the step after";
}

TEST_F(LegacyParticleTest, TheParticleLimitHoldsForEveryWayIn)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.0f, 1.0f);
    std::vector<ManagedLegacyParticle> many(16240, ManagedLegacyParticle{});
    // Particles without energy are dropped by SetParticles, so each needs some to count towards
    // the limit.
    for (ManagedLegacyParticle& p : many)
        p.energy = 1.0f;
    emitter.SetParticles(many.data(), int(many.size()));
    emitter.ResetEmitterPosition();
    emitter.EmitParticles(20, 0.0f);
    EXPECT_EQ(16250u, emitter.GetParticleCount()) << "20 asked, 10 fit";
    {
        // This log is closed with its block, before the next one starts listening for the message
        // about too many particles.
        LoggedLines log;
        emitter.Emit3(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 1.0f, 1.0f, ColorRGBA32(1, 2, 3, 4), 0.0f, 0.0f);
        EXPECT_EQ(16250u, emitter.GetParticleCount());
        EXPECT_TRUE(log.All().empty()) << "silently at the limit";
    }
    // One more than the limit. SetParticles replaces what is there, so the count shows the cut to
    // 16250 and not an append to a full emitter.
    many.resize(16251, many[0]);
    LoggedLines log;
    emitter.SetParticles(many.data(), int(many.size()));
    EXPECT_EQ(16250u, emitter.GetParticleCount());
    EXPECT_EQ(1u, log.Matching("You are assigning more than 16250 particles").size());
}

TEST_F(LegacyParticleTest, ScriptParticlesConvertBothWaysAndTheDeadAreDropped)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.0f, 1.0f);
    ManagedLegacyParticle in[3] = {};
    // The middle particle has no energy and is dropped, which moves the third to index 1.
    const float energies[3] = {1.0f, 0.0f, 2.0f};
    for (int i = 0; i < 3; ++i)
    {
        in[i].position = Vector3f(float(i), 0.0f, 0.0f);
        in[i].energy = energies[i];
        in[i].startEnergy = 0.5f;
        in[i].rotation = 90.0f;
        in[i].angularVelocity = -45.0f;
        // Colours are clamped and rounded to bytes: 1.5 becomes 255, -1 becomes 0 and 0.5 x 255 =
        // 127.5 becomes 128.
        in[i].color[0] = 1.5f, in[i].color[1] = -1.0f, in[i].color[2] = 0.5f, in[i].color[3] = 1.0f;
    }
    emitter.SetParticles(in, 3);
    ASSERT_EQ(2u, emitter.GetParticleCount());
    const LegacyParticle& first = emitter.GetParticles()[0];
    EXPECT_FLOAT_EQ(3.1415927f / 2.0f, first.rotation);
    EXPECT_EQ(1.0f, first.startEnergy) << "raised to the energy";
    EXPECT_EQ(ColorRGBA32(255, 0, 128, 255), first.color);
    EXPECT_EQ(2.0f, emitter.GetParticles()[1].position.x) << "the third follows the first";
    EXPECT_EQ(0.0f, emitter.GetInfo().aabb.m_Min.x);
    EXPECT_EQ(2.0f, emitter.GetInfo().aabb.m_Max.x) << "the bounds hold every element, the dropped one too";

    ManagedLegacyParticle out[2] = {};
    emitter.GetParticles(out, 0, 2);
    EXPECT_NEAR(90.0f, out[0].rotation, 1e-4f);
    EXPECT_NEAR(-45.0f, out[1].angularVelocity, 1e-4f);
    // The byte is what comes back, so the 0.5 that went in returns as about 0.502.
    EXPECT_FLOAT_EQ(128.0f / 255.0f, out[0].color[2]);
    LoggedLines log;
    out[0].energy = 42.0f;
    // Two particles from index 1 would need three, and there are two. The request is refused as a
    // whole, not shortened to the one that exists.
    emitter.GetParticles(out, 1, 2);
    EXPECT_EQ(1u, log.Matching("Reading out of bounds particles").size());
    EXPECT_EQ(42.0f, out[0].energy) << "nothing copied";
}

TEST_F(LegacyParticleTest, TheEllipsoidShellIsFilledBetweenItsInnerRangeAndItsSurface)
{
    // The inner radius is the cube root of the range, since 0.5 x 0.5 x 0.5 = 0.125. The radii
    // leave 0.0001 for rounding.
    struct Case
    {
        float minRange, innerRadius, outerRadius;
        Vector3f ellipsoid;
    } cases[] = {
        {1.0f, 0.9999f, 1.0001f, Vector3f(2.0f, 1.0f, 3.0f)},   // the surface
        {0.125f, 0.4999f, 1.0001f, Vector3f(2.0f, 1.0f, 3.0f)}, // the outer half of the radius
        {0.0f, 0.0f, 1.0001f, Vector3f(1.0f, 1.0f, 1.0f)},
        {0.5f, 0.0f, 0.0f, Vector3f(0.0f, 0.0f, 0.0f)},          // the path point only
    };
    for (const Case& c : cases)
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter(0.0f, 1.0f);
        emitter.m_Ellipsoid = c.ellipsoid;
        emitter.m_MinEmitterRange = c.minRange;
        // A scale of 5 would push the particles far outside the expected radii if the ellipsoid
        // took it into account.
        GetComponent<Transform>(emitter.GetGameObject())->SetLocalScale(Vector3f(5.0f, 5.0f, 5.0f));
        emitter.ResetEmitterPosition();
        emitter.EmitParticles(200, 0.0f);
        float smallest = 2.0f, largest = 0.0f;
        for (const LegacyParticle& p : emitter.GetParticles())
        {
            // Dividing by the half axes maps the ellipsoid onto the unit sphere, so one pair of
            // radii fits every shape. The zero ellipsoid cannot be divided by and is compared as
            // it is.
            const Vector3f q = c.ellipsoid.x > 0.0f ? Vector3f(p.position.x / c.ellipsoid.x, p.position.y / c.ellipsoid.y, p.position.z / c.ellipsoid.z)
                                                     : p.position;
            smallest = std::min(smallest, Magnitude(q));
            largest = std::max(largest, Magnitude(q));
        }
        EXPECT_GE(smallest, c.innerRadius) << "range " << c.minRange << ": the scale does not enter";
        EXPECT_LE(largest, c.outerRadius) << "range " << c.minRange;
    }
}

class LegacyMeshEmitterTest : public LegacyParticleTest
{
protected:
    // The fixture keeps every mesh from MakeMesh and destroys them here, ahead of the base class's
    // own clean-up.
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            DestroyObjectNow(mesh);
        LegacyParticleTest::TearDown();
    }
    Mesh& MakeMesh(const std::vector<Vector3f>& vertices, const std::vector<int32_t>& indices, int topology)
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Meshes.push_back(mesh);
        MeshSetVertices(*mesh, vertices.data(), uint32_t(vertices.size()));
        MeshSetIndices(*mesh, indices.data(), uint32_t(indices.size()), 0, topology);
        return *mesh;
    }
    // Passing null leaves out the mesh filter altogether, which gives an emitter without a mesh.
    MeshParticleEmitter& MakeMeshEmitter(Mesh* mesh)
    {
        GameObject& gameObject = MakeObject("mesh emitter");
        auto& emitter = Add<MeshParticleEmitter>(gameObject);
        emitter.minEnergy = emitter.maxEnergy = 1.0f;
        if (mesh != nullptr)
        {
            auto& filter = Add<MeshFilter>(gameObject);
            filter.SetSharedMesh(PPtr<Mesh>(mesh));
        }
        emitter.ResetEmitterPosition();
        return emitter;
    }
    std::vector<Mesh*> m_Meshes;
};

TEST_F(LegacyMeshEmitterTest, TheSystematicWalkTakesTheVerticesInOrderAcrossSteps)
{
    // The walk goes through the four vertices and not the six indices, which would give 2, 4, 6,
    // 2, 6, 8.
    Mesh& mesh = MakeMesh({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {0, 1, 2, 0, 2, 3}, kPrimitiveTriangles);
    MeshParticleEmitter& emitter = MakeMeshEmitter(&mesh);
    EXPECT_EQ(mesh.GetInstanceID(), emitter.GetSharedMesh().GetInstanceID()) << "the mesh filter hands its mesh over";
    emitter.m_Systematic = true;
    emitter.m_InterpolateTriangles = true;  // the walk wins
    // The scale is set after ResetEmitterPosition and still counts, because vertices are
    // transformed when they are emitted.
    GetComponent<Transform>(emitter.GetGameObject())->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    emitter.EmitParticles(6, 0.0f);
    const float expected[6] = {2, 4, 6, 8, 2, 4};
    ASSERT_EQ(6u, emitter.GetParticleCount());
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(expected[i], emitter.GetParticles()[size_t(i)].position.x) << "particle " << i << ", scaled by the transform";
    // Six particles over four vertices wrap once, and 6 - 4 = 2.
    EXPECT_EQ(2, emitter.GetVertexCounter()) << "the next step starts at vertex 2";
}

TEST_F(LegacyMeshEmitterTest, MeshesThatCannotBeReadFallBackToThePathPoint)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> indices;
        int topology;
        bool interpolate;
    } cases[] = {
        {"no mesh", {}, kPrimitiveTriangles, false},
        {"an index past the vertices", {0, 1, 2}, kPrimitiveTriangles, true},
    };
    for (const Case& c : cases)
    {
        Mesh* mesh = c.indices.empty() ? nullptr : &MakeMesh({{5, 0, 0}, {6, 0, 0}, {7, 0, 0}}, c.indices, c.topology);
        // The indices are set while all three vertices exist, and shrinking the mesh afterwards is
        // what leaves index 2 out of range.
        if (mesh != nullptr)
            MeshResizeVertices(*mesh, 2, MeshGetChannelMask(*mesh));  // index 2 now lies past the vertices
        MeshParticleEmitter& emitter = MakeMeshEmitter(mesh);
        emitter.m_InterpolateTriangles = c.interpolate;
        emitter.EmitParticles(5, 0.0f);
        // The particles are still emitted; the fallback changes their place and not their number.
        // The vertices lie at x = 5 and beyond, so a position of zero cannot have come from the
        // mesh.
        ASSERT_EQ(5u, emitter.GetParticleCount()) << c.what;
        for (const LegacyParticle& p : emitter.GetParticles())
            EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), p.position) << c.what;
    }
}

TEST_F(LegacyMeshEmitterTest, StripTrianglesSkipTheDegenerateOnesAndAllDegenerateEnds)
{
    // Triangles (0,0,1) and (0,1,1) are degenerate; (1,2,3) is the only usable one.
    Mesh& mesh = MakeMesh({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {0, 0, 1, 1, 2, 3}, kPrimitiveTriangleStrip);
    MeshParticleEmitter& emitter = MakeMeshEmitter(&mesh);
    emitter.m_InterpolateTriangles = true;
    emitter.EmitParticles(50, 0.0f);
    for (const LegacyParticle& p : emitter.GetParticles())
        EXPECT_GE(p.position.x + p.position.y, 0.0f);
    int onFar = 0;
    for (const LegacyParticle& p : emitter.GetParticles())
        onFar += p.position.x > 0.0f ? 1 : 0;
    // The usable triangle touches x = 0 at one corner, so nearly every point in it counts. Points
    // taken from a degenerate triangle at the origin would pull the number down.
    EXPECT_GT(onFar, 40) << "the usable triangle (1, 2, 3) reaches x > 0 almost everywhere";

    // All three triangles, (0,0,1), (0,1,1) and (1,1,1), repeat an index, so the search for a
    // usable one has to give up instead of going round forever.
    Mesh& flat = MakeMesh({{3, 0, 0}, {4, 0, 0}}, {0, 0, 1, 1, 1}, kPrimitiveTriangleStrip);
    MeshParticleEmitter& stuck = MakeMeshEmitter(&flat);
    stuck.m_InterpolateTriangles = true;
    stuck.EmitParticles(5, 0.0f);
    ASSERT_EQ(5u, stuck.GetParticleCount()) << "a strip of degenerate triangles ends";
    EXPECT_EQ(3.0f, stuck.GetParticles()[0].position.x) << "at the strip's first vertex";
}
