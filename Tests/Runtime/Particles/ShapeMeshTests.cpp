// The shape module on a mesh: surfaces by area, edges, vertices, a mesh without normals or colours,
// indices past the vertices, and the mesh's change messages.
#include "ParticleTestSupport.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace
{
// Adds meshes to the particle world. The fixture owns the meshes it makes and destroys them before
// the base class tears down the game objects, so the particle systems still exist when their mesh
// goes away.
class ShapeMeshTest : public ParticleWorldTest
{
protected:
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            DestroyObjectNow(mesh);
        ParticleWorldTest::TearDown();
    }
    // Two triangles in the x-y plane: one of area 3 at x < 0, one of area 1 at x > 10.
    Mesh& TwoTriangles(bool normals, const std::vector<int32_t>& indices = {0, 1, 2, 3, 4, 5})
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Meshes.push_back(mesh);
        // The areas are 2 x 3 / 2 = 3 and 1 x 2 / 2 = 1. The gap in x between the triangles lets a
        // test tell from the sign of x which one a particle came from.
        const Vector3f vertices[6] = {{-3, 0, 0}, {-1, 0, 0}, {-3, 3, 0}, {11, 0, 0}, {12, 0, 0}, {11, 2, 0}};
        MeshSetVertices(*mesh, vertices, 6);
        if (normals)
        {
            const Vector3f up[6] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
            MeshSetNormals(*mesh, up, 6);
        }
        MeshSetIndices(*mesh, indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles);
        return *mesh;
    }
    static ParticleSystem& Emitting(ParticleSystem& system, Mesh& mesh, int placement)
    {
        // Configure switches the shape module off, so it has to run before the shape is enabled.
        // The rate of 0 leaves Emit as the only source of particles, which makes the counts exact.
        // Placement 0 means vertices, 1 edges and 2 surfaces.
        Configure(system, 0.0f, 10.0f, 1.0f);
        ShapeModule& shape = system.GetShapeModule();
        shape.SetEnabled(true);
        shape.SetType(ShapeModule::kMesh);
        shape.SetPlacementMode(placement);
        shape.SetMesh(&mesh);
        return system;
    }
    std::vector<Mesh*> m_Meshes;
};

TEST_F(ShapeMeshTest, SurfacesSplitByAreaAndKeepTheirNormals)
{
    ParticleSystem& system = Emitting(MakeSystem(), TwoTriangles(true), 2);
    EXPECT_EQ(2u, system.GetShapeModule().GetMeshTriangleCount());
    // The limit has to allow the whole burst, or the count asserted below would not be reached.
    system.GetInitialModule().SetMaxNumParticles(4000);
    system.Emit(4000);
    ASSERT_EQ(4000u, system.GetParticleCount());
    int large = 0;
    for (const ParticleRecord& p : Records(system))
    {
        large += p.position.x < 0.0f ? 1 : 0;
        EXPECT_EQ(0.0f, p.position.z);
        EXPECT_NEAR(1.0f, p.velocity.z, 1e-5f) << "along the mesh normal at the start speed";
    }
    // For 4000 draws at 0.75 the standard deviation is about 0.007, so the tolerance of 0.03
    // leaves more than four of them for chance.
    EXPECT_NEAR(0.75, large / 4000.0, 0.03) << "three quarters on the triangle of area 3";

    // Edges: every point lies on a side of its triangle.
    ParticleSystem& edges = Emitting(MakeSystem(), TwoTriangles(true), 1);
    edges.Emit(200);
    for (const ParticleRecord& p : Records(edges))
    {
        // y = 0 holds the base of both triangles, and x = -3 and x = 11 their upright sides. The
        // slanted sides are x = -1 - 2y/3, which runs from (-1, 0) to (-3, 3), and x = 12 - y/2,
        // which runs from (12, 0) to (11, 2).
        const bool onSide = std::fabs(p.position.y) < 1e-4f || std::fabs(p.position.x + 3.0f) < 1e-4f || std::fabs(p.position.x - 11.0f) < 1e-4f ||
                            std::fabs(p.position.x + 1.0f + p.position.y * 2.0f / 3.0f) < 1e-3f ||
                            std::fabs(p.position.x - 12.0f + p.position.y * 0.5f) < 1e-3f;
        EXPECT_TRUE(onSide) << p.position.x << " " << p.position.y;
    }

    // Vertices: one of the six.
    ParticleSystem& vertices = Emitting(MakeSystem(), TwoTriangles(true), 0);
    vertices.Emit(50);
    for (const ParticleRecord& p : Records(vertices))
        EXPECT_TRUE(p.position == Vector3f(-3, 0, 0) || p.position == Vector3f(-1, 0, 0) || p.position == Vector3f(-3, 3, 0) ||
                    p.position == Vector3f(11, 0, 0) || p.position == Vector3f(12, 0, 0) || p.position == Vector3f(11, 2, 0));
}

TEST_F(ShapeMeshTest, AMeshWithoutNormalsOrColoursGivesStillParticlesOfTheirOwnColour)
{
    ParticleSystem& system = Emitting(MakeSystem(), TwoTriangles(false), 2);
    system.GetInitialModule().GetColor().maxColor = ColorRGBA32(200, 100, 50, 255);
    system.Emit(20);
    for (const ParticleRecord& p : Records(system))
    {
        EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), p.velocity) << "no direction without normals";
        EXPECT_EQ(ColorRGBA32(200, 100, 50, 255), p.color) << "white vertices leave the colour";
    }
    // A random direction needs no normals, so the start speed of 1 shows again. New particles are
    // appended, so back() is one of the five just emitted and not one of the still ones.
    system.GetShapeModule().SetRandomDirection(true);
    system.Emit(5);
    EXPECT_NEAR(1.0f, Magnitude(Records(system).back().velocity), 1e-5f);
}

TEST_F(ShapeMeshTest, IndicesPastTheVerticesBuildNoTable)
{
    Mesh& mesh = TwoTriangles(true);
    ParticleSystem& system = Emitting(MakeSystem(), mesh, 2);
    // The table is built from the mesh as it is; a bad index list empties it.
    mesh.m_SubMeshes[0].indexCount = 6;
    // The indices are stored as 16-bit values. Writing to the buffer directly tells the particle
    // system nothing, so the test sends the change message itself. Index 60 lies past the six
    // vertices and spoils only the second triangle, yet the whole table is emptied.
    uint16_t* indices = reinterpret_cast<uint16_t*>(mesh.m_IndexBuffer.data());
    indices[4] = 60;
    MessageData data;
    SendMessageToComponent(system, kOnDidModifyMesh, data);
    EXPECT_EQ(0u, system.GetShapeModule().GetMeshTriangleCount());
    system.Emit(3);
    for (const ParticleRecord& p : Records(system))
        EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), p.position) << "left where the initial module put it";

    indices[4] = 4;
    SendMessageToComponent(system, kOnDidModifyMesh, data);
    EXPECT_EQ(2u, system.GetShapeModule().GetMeshTriangleCount()) << "the change message rebuilds the tables";
    SendMessageToComponent(system, kOnDidModifyMeshDelete, data);
    // The old particle count is the index of the first new particle. The mesh object itself still
    // exists here and is destroyed in TearDown; the message alone makes the module stop using it.
    const size_t before = system.GetParticleCount();
    system.Emit(2);
    EXPECT_EQ(Vector3f(0.0f, 0.0f, 0.0f), Records(system)[before].position) << "a deleted mesh emits nothing of its own";
}
} // namespace
