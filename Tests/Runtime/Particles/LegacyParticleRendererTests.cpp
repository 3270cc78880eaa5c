/*
 * Builds the quads of legacy particles on the CPU and compares corners, normals, texture
 * coordinates, draw order and bounds with values worked out by hand. The fixture puts an emitter
 * and a renderer on one game object, fills the emitter's particle list directly and never steps
 * it, so the tests see just the particles they pushed. WithParticles must run before Quads,
 * because it sets the emitter that Quads reads. The camera has an identity view, which makes the
 * expected positions both world and view space. The tile table and bounds tests ask the renderer
 * directly and build no quads.
 */
#include "LegacyParticleTestSupport.h"

#include <cmath>

namespace
{
class LegacyRendererTest : public LegacyParticleTest
{
protected:
    // An emitter with a renderer and the particles given; local space at the origin, so particle
    // space is world space.
    ParticleRenderer& WithParticles(const std::vector<LegacyParticle>& particles, int mode)
    {
        // An emission rate of 0 keeps the list to the particles pushed here. Each call makes a new
        // emitter, so a test that loops over cases starts every case with an empty list, and
        // m_Emitter follows the latest one.
        m_Emitter = &MakeEmitter(0.0f, 1.0f);
        m_Emitter->useWorldSpace = true;
        ParticleRenderer& renderer = Add<ParticleRenderer>(m_Emitter->GetGameObject());
        renderer.m_StretchParticles = mode;
        for (const LegacyParticle& p : particles)
            m_Emitter->GetParticles().push_back(p);
        // The info carries its own copy of the flag, and it is set by hand because the fixture
        // runs no emitter step.
        m_Emitter->GetInfo().useWorldSpace = true;
        return renderer;
    }
    std::vector<LegacyParticleVertex> Quads(ParticleRenderer& renderer)
    {
        // Four vertices for each particle, sized up front because the builder gets a bare pointer
        // and cannot grow the buffer. Particle i fills vertices 4i to 4i + 3.
        std::vector<LegacyParticleVertex> vertices(4 * m_Emitter->GetParticleCount());
        LegacyParticleCamera camera;
        camera.view = Matrix4x4f::identity();
        BuildLegacyParticleQuads(renderer, *m_Emitter, camera, vertices.data());
        return vertices;
    }
    // Null until WithParticles has run. The scene owns the emitter; this is only a borrowed
    // pointer.
    EllipsoidParticleEmitter* m_Emitter = nullptr;
};

void ExpectCorner(const Vector3f& expected, const Vector3f& actual, const char* what, int corner)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what << " corner " << corner;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what << " corner " << corner;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what << " corner " << corner;
}
} // namespace

// Corners of the camera-facing cases run clockwise as seen on screen, starting top left for the
// plain billboard. Size 1 gives half extents of 0.5. A quarter turn moves corner 0 from (-0.5,
// 0.5) to (0.5, 0.5), which is clockwise too. The horizontal quad lies in the xz plane, so its
// extent shows in z, from -4.5 to -5.5, and y stays 0. The two stretched modes start from opposite
// edges, which keeps the winding the same when the tail changes side.
TEST_F(LegacyRendererTest, EachModeBuildsItsCorners)
{
    // One particle of size 1 five units in front of the camera (view space looks down -z).
    const Vector3f P(0.0f, 0.0f, -5.0f);
    struct Case
    {
        const char* what;
        int mode;
        Vector3f velocity;
        float rotation;
        Vector3f corners[4];
    } cases[] = {
        {"billboard", 0, {0, 0, 0}, 0.0f, {{-0.5f, 0.5f, -5}, {0.5f, 0.5f, -5}, {0.5f, -0.5f, -5}, {-0.5f, -0.5f, -5}}},
        {"sorted, one particle", 2, {0, 0, 0}, 0.0f, {{-0.5f, 0.5f, -5}, {0.5f, 0.5f, -5}, {0.5f, -0.5f, -5}, {-0.5f, -0.5f, -5}}},
        {"out of range draws as 0", 7, {0, 0, 0}, 0.0f, {{-0.5f, 0.5f, -5}, {0.5f, 0.5f, -5}, {0.5f, -0.5f, -5}, {-0.5f, -0.5f, -5}}},
        {"rotated billboard", 0, {0, 0, 0}, 3.1415927f / 2.0f, {{0.5f, 0.5f, -5}, {0.5f, -0.5f, -5}, {-0.5f, -0.5f, -5}, {-0.5f, 0.5f, -5}}},
        {"horizontal", 4, {0, 0, 0}, 0.0f, {{-0.5f, 0, -4.5f}, {0.5f, 0, -4.5f}, {0.5f, 0, -5.5f}, {-0.5f, 0, -5.5f}}},
        // Stretched backwards along +x at speed 1: the tail lies length scale 2 x size behind.
        {"stretched", 3, {1, 0, 0}, 0.0f, {{0, -0.5f, -5}, {-2, -0.5f, -5}, {-2, 0.5f, -5}, {0, 0.5f, -5}}},
        {"stretched forward", 1, {1, 0, 0}, 0.0f, {{0, 0.5f, -5}, {2, 0.5f, -5}, {2, -0.5f, -5}, {0, -0.5f, -5}}},
    };
    for (const Case& c : cases)
    {
        LegacyParticle p = Particle(P, c.velocity, 1.0f);
        p.rotation = c.rotation;
        ParticleRenderer& renderer = WithParticles({p}, c.mode);
        const std::vector<LegacyParticleVertex> v = Quads(renderer);
        for (int k = 0; k < 4; ++k)
        {
            ExpectCorner(c.corners[k], v[size_t(k)].position, c.what, k);
            // The normal is +z, towards the camera, in every mode, even for the horizontal quad,
            // whose plane faces along y.
            EXPECT_EQ(Vector3f(0, 0, 1), v[size_t(k)].normal);
        }
    }
}

TEST_F(LegacyRendererTest, TheFirstRotatedParticleTurnsEveryLaterOneToTheRotatingForm)
{
    LegacyParticle flat = Particle(Vector3f(0, 0, -5), Vector3f(0, 0, 0), 1.0f);
    LegacyParticle turned = flat;
    turned.rotation = 0.5f;
    // The order flat, turned, flat is the point of the test: the first and third particles are
    // identical, so a difference between their quads can only come from the rotated one between
    // them.
    ParticleRenderer& renderer = WithParticles({flat, turned, flat}, kLegacyHorizontalBillboard);
    const std::vector<LegacyParticleVertex> v = Quads(renderer);
    EXPECT_NEAR(-0.5f, v[0].position.x, 1e-5f) << "before: a square along the axes";
    // Vertex 8 is corner 0 of the third particle. In the plain form it would lie at x -0.5, z
    // -4.5.
    EXPECT_NEAR(0.5f, v[8].position.x, 1e-5f) << "after: a diamond, corner 0 on axis a";
    EXPECT_NEAR(-5.0f, v[8].position.z, 1e-5f);
}

TEST_F(LegacyRendererTest, SheetFramesFollowTheRemainingEnergy)
{
    // The frame comes from the age, 1 - energy / start energy, times 4 tiles. Energy 0.5 gives
    // frame 2 and u 0.5; 0.8 gives 0.8, still frame 0; 0.2 gives 3.2, frame 3 and u 0.75. At
    // energy 0 the age is 1 and the sheet is back at frame 0, and an energy above the start energy
    // also shows frame 0.
    struct Case
    {
        float energy;
        float u0;
    } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f, 0.0f}, {0.8f, 0.0f}, {0.2f, 0.75f}};
    for (const Case& c : cases)
    {
        LegacyParticle p = Particle(Vector3f(0, 0, -5), Vector3f(0, 0, 0), 1.0f);
        // Only the energy changes; the start energy stays 1, so the number is also the fraction of
        // life left.
        p.energy = c.energy;
        ParticleRenderer& renderer = WithParticles({p}, kLegacyBillboard);
        renderer.SetUvAnimationXTile(4);
        const std::vector<LegacyParticleVertex> v = Quads(renderer);
        EXPECT_FLOAT_EQ(c.u0, v[0].uv.x) << "energy " << c.energy << " of 1 on a 4 x 1 sheet";
        EXPECT_FLOAT_EQ(c.u0 + 0.25f, v[1].uv.x);
        // v is 1 along the top edge and 0 along the bottom one.
        EXPECT_FLOAT_EQ(1.0f, v[0].uv.y);
        EXPECT_FLOAT_EQ(0.0f, v[2].uv.y);
    }
}

TEST_F(LegacyRendererTest, TheTileTableFollowsTheGridAndRefusesOverflowingCounts)
{
    ParticleRenderer& renderer = WithParticles({}, kLegacyBillboard);
    EXPECT_TRUE(renderer.GetUvTiles().empty()) << "a 1 x 1 grid has no table";
    renderer.SetUvAnimationXTile(2);
    renderer.SetUvAnimationYTile(2);
    ASSERT_EQ(4u, renderer.GetUvTiles().size());
    // With v pointing up, the top left tile starts at v 0.5, and the last of the four is the
    // bottom right one at (0.5, 0).
    EXPECT_EQ(Rectf(0.0f, 0.5f, 0.5f, 0.5f), renderer.GetUvTiles()[0]) << "row by row from the top left";
    EXPECT_EQ(Rectf(0.5f, 0.0f, 0.5f, 0.5f), renderer.GetUvTiles()[3]);
    renderer.SetUvAnimationXTile(0);
    EXPECT_EQ(1, renderer.GetUvAnimationXTile());
    const Rectf one(0, 0, 1, 1);
    // At four floats a rectangle, 2^28 of them take 2^32 bytes, which a 32-bit size wraps to 0.
    // The pointer has a single rectangle behind it, so the count must be refused before anything
    // is copied.
    renderer.SetUvTiles(&one, 1u << 28);
    EXPECT_TRUE(renderer.GetUvTiles().empty()) << "a count with its top bits set leaves the table empty";
    renderer.SetUvAnimationCycles(-2.0f);
    EXPECT_EQ(0.0f, renderer.GetUvAnimationCycles());
}

TEST_F(LegacyRendererTest, TheSortedModeLeavesTheParticlesBackToFront)
{
    std::vector<LegacyParticle> particles;
    for (float z : {-2.0f, -9.0f, -5.0f, -1.0f})
        particles.push_back(Particle(Vector3f(0, 0, z), Vector3f(0, 0, 0), 1.0f));
    ParticleRenderer& renderer = WithParticles(particles, kLegacySortedBillboard);
    // Called for its side effect: the sort reorders the emitter's own particle list, not just the
    // vertices, so the vertices are dropped here.
    Quads(renderer);
    const float expected[4] = {-9.0f, -5.0f, -2.0f, -1.0f};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], m_Emitter->GetParticles()[size_t(i)].position.z) << "farthest first";
}

TEST_F(LegacyRendererTest, BoundsComeFromTheEmitterPaddedByTheLargestSize)
{
    ParticleRenderer& renderer = WithParticles({Particle(Vector3f(1, 2, 3), Vector3f(1, 0, 0), 1.0f)}, kLegacyStretched);
    // Box and largest size are written into the info by hand, as an emitter step would not have
    // run yet.
    m_Emitter->GetInfo().aabb.Encapsulate(Vector3f(1, 2, 3));
    m_Emitter->GetInfo().maxEmitterParticleSize = 2.0f;
    // Must follow the changes to the info, so that the bounds read next are worked out from them.
    renderer.SetTransformDirty();
    const AABB& world = renderer.GetTransformInfo().worldAABB;
    // Half the diagonal of a unit square is 0.7071, so a square of size 2 reaches 1.4142 from its
    // centre at any rotation. With a tail of 2 along -x, the box runs in x from 1 - 2 - 1.4142 =
    // -2.4142 to 2.4142.
    const float pad = 2.0f * 0.70710677f;
    EXPECT_NEAR(1.0f - 2.0f - pad, world.GetMin().x, 1e-5f) << "grown by the stretched tail";
    EXPECT_NEAR(1.0f + pad, world.GetMax().x, 1e-5f);
    EXPECT_NEAR(2.0f + pad, world.GetMax().y, 1e-5f);
}
