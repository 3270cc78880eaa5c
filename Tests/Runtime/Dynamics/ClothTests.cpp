// Interactive cloth: property ranges and their messages, welded or separate render buffers, a flag
// pinned to a pole falling only where it is free, pause and resume through the pause count, the
// random acceleration, tearing (welded and separate buffers, attachments, the reserved room) and the
// stored form against hand-written bytes.
#include "DynamicsTestSupport.h"

#include "Common/LoggedLines.h"
#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsSoftCloth.h"
#include "Runtime/Dynamics/InteractiveCloth.h"
#include "Runtime/Filters/Mesh/Mesh.h"

#include <cmath>
#include <functional>

namespace
{
using namespace RecordTransferTest;

// Adds meshes to the physics fixture. Tests make a grid, hand it to a cloth component and look
// both at the kit cloth, which simulates, and at the cloth arrays, which are drawn.
class ClothTest : public DynamicsTest
{
protected:
    void TearDown() override
    {
        // The base fixture goes first, so the meshes outlive whatever it tears down. They are kept
        // by id rather than by pointer, so a mesh that is already gone is simply skipped.
        DynamicsTest::TearDown();
        for (int id : m_Meshes)
            if (Object* mesh = FindObjectByInstanceID(id))
                DestroyObjectNow(mesh);
        m_Meshes.clear();
    }

    // A square of cells x cells going down from the origin in the XY plane (or along z in the XZ
    // plane, flat), its vertices shared (seamed: the first corner repeated with other UVs).
    Mesh& MakeGrid(int cells, float size, bool seamed = false, bool flat = false)
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Meshes.push_back(mesh->GetInstanceID());
        std::vector<Vector3f> positions;
        std::vector<Vector3f> normals;
        std::vector<Vector2f> uvs;
        for (int y = 0; y <= cells; ++y)
            for (int x = 0; x <= cells; ++x)
            {
                // Vertex (x, y) gets the index y * (cells + 1) + x. The tests depend on this
                // order: in a grid of 6 cells, 0 to 6 are the first row, 6 is its far end and 48
                // the last corner.
                const float across = size * float(x) / float(cells), along = size * float(y) / float(cells);
                positions.push_back(flat ? Vector3f(across, 0.0f, along) : Vector3f(across, -along, 0.0f));
                normals.push_back(Vector3f(0.0f, 0.0f, -1.0f));
                uvs.push_back(Vector2f(float(x) / float(cells), float(y) / float(cells)));
            }
        std::vector<int32_t> indices;
        const int row = cells + 1;
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x)
            {
                const int a = y * row + x;
                // Two triangles per cell that share the diagonal from a + 1 to a + row; for 2
                // cells the first cell gives 0, 1, 3 and 1, 4, 3. The tearing test's table of
                // corner offsets repeats this order, so the two must change together.
                indices.insert(indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
            }
        if (seamed)
        {
            // The copy has the position and normal of vertex 0 but other UVs, so it can be welded
            // for the simulation and not for drawing. Vertex 0 belongs to the first triangle only;
            // once indices[0] names the copy, no triangle uses the original, though it still
            // counts as a mesh vertex. With 2 cells there are 10 vertices and indices[0] is 9.
            positions.push_back(positions[0]);
            normals.push_back(normals[0]);
            uvs.push_back(Vector2f(0.5f, 0.5f));
            indices[0] = int32_t(positions.size() - 1);
        }
        MeshSetVertices(*mesh, positions.data(), uint32_t(positions.size()));
        MeshSetNormals(*mesh, normals.data(), uint32_t(normals.size()));
        MeshSetUv(*mesh, 0, uvs.data(), uint32_t(uvs.size()));
        MeshSetSubMeshCount(*mesh, 1);
        MeshSetIndicesChecked(*mesh, indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, kMeshIndices32Bit);
        return *mesh;
    }

    InteractiveCloth& MakeCloth(const char* name, const Vector3f& position, Mesh& mesh)
    {
        GameObject& object = Make(name, position);
        InteractiveCloth& cloth = Add<InteractiveCloth>(object);
        // The component is added without a mesh; handing it one is what gives it a kit cloth.
        cloth.SetMesh(PPtr<Mesh>(&mesh));
        return cloth;
    }

    std::vector<int> m_Meshes;
};

TEST_F(ClothTest, PropertiesAreCheckedStoredAndPassedOn)
{
    InteractiveCloth& cloth = MakeCloth("flag", Vector3f(0.0f, 0.0f, 0.0f), MakeGrid(4, 1.0f));
    ASSERT_NE(nullptr, cloth.GetKitCloth());
    // Each row sets a value outside its range and names the bound it is corrected to together with
    // the message logged. The value is clamped and stored, not refused.
    const struct
    {
        std::function<void()> set;
        std::function<float()> get;
        float stored;
        const char* message;
    } cases[] = {
        {[&] { cloth.SetBendingStiffness(1.5f); }, [&] { return cloth.GetBendingStiffness(); }, 1.0f, "value must be smaller than or equal to 1"},
        {[&] { cloth.SetThickness(-1.0f); }, [&] { return cloth.GetThickness(); }, 0.0f, "value must be greater than 0"},
        {[&] { cloth.SetDamping(-0.5f); }, [&] { return cloth.GetDamping(); }, 0.0f, "value must be greater than or equal to 0"},
        {[&] { cloth.SetFriction(2.0f); }, [&] { return cloth.GetFriction(); }, 1.0f, "value must be smaller than or equal to 1"},
        {[&] { cloth.SetPressure(-3.0f); }, [&] { return cloth.GetPressure(); }, 0.0f, "value must be greater than or equal to 0"},
    };
    for (const auto& c : cases)
    {
        // A fresh log for each row, so a message left from an earlier row cannot satisfy this one.
        PhysicsLog log;
        c.set();
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_EQ(c.stored, c.get()) << c.message;
    }
    // This reference belongs to the present kit cloth. It is read before the density change below,
    // which replaces that cloth, and the later checks fetch the kit cloth again.
    const PhysicsClothDescription& kit = cloth.GetKitCloth()->GetDescription();
    EXPECT_EQ(1.0f, kit.bendingStiffness);
    EXPECT_TRUE((kit.flags & kPhysicsClothBending) != 0);
    EXPECT_GT(kit.thickness, 0.0f) << "a value corrected to 0 reaches the kit as the smallest positive one";
    cloth.SetBendingStiffness(0.0f);
    EXPECT_EQ(0u, cloth.GetKitCloth()->GetFlags() & kPhysicsClothBending) << "0 switches bending off";
    // The pressure was clamped to 0 by the table; a positive value switches the kit's pressure
    // flag on.
    cloth.SetPressure(3.0f);
    EXPECT_TRUE((cloth.GetKitCloth()->GetFlags() & kPhysicsClothPressure) != 0);
    EXPECT_EQ(3.0f, cloth.GetKitCloth()->GetDescription().pressure);

    // A density change builds the kit cloth anew.
    PhysicsSoftCloth* before = cloth.GetKitCloth();
    cloth.SetDensity(2.0f);
    EXPECT_EQ(2.0f, cloth.GetKitCloth()->GetDensity());
    (void)before;
    {
        PhysicsLog log;
        cloth.SetDensity(-1.0f);
        EXPECT_TRUE(log.Contains("value must be greater than 0"));
    }
    // As with the thickness, the component stores the corrected 0 while the kit is built with a
    // small positive density, so a kit cloth still exists.
    EXPECT_EQ(0.0f, cloth.GetDensity());
    ASSERT_NE(nullptr, cloth.GetKitCloth());
    EXPECT_GT(cloth.GetKitCloth()->GetDensity(), 0.0f);
}

// Two vertex counts matter here: simulated vertices, welded by position, and render vertices,
// which must stay apart where UVs differ. A remap from mesh to simulated vertices exists only when
// the two differ.
TEST_F(ClothTest, SharedVerticesRenderWeldedAndASeamGetsSeparateBuffers)
{
    InteractiveCloth& welded = MakeCloth("welded", Vector3f(0.0f, 0.0f, 0.0f), MakeGrid(2, 1.0f));
    EXPECT_TRUE(welded.RendersWelded());
    EXPECT_TRUE(welded.GetVertexRemap().empty());
    EXPECT_EQ(9u, welded.GetNumVertices());
    EXPECT_EQ(9u, welded.GetClothArrays().drawVertexCount);
    // Four cells of two triangles with three corners each: 4 * 2 * 3 = 24.
    EXPECT_EQ(24u, welded.GetClothArrays().drawIndexCount);

    InteractiveCloth& seamed = MakeCloth("seamed", Vector3f(0.0f, 0.0f, 0.0f), MakeGrid(2, 1.0f, true));
    EXPECT_FALSE(seamed.RendersWelded()) << "the repeated corner has other UVs";
    EXPECT_EQ(9u, seamed.GetNumVertices()) << "welded by position for the simulation";
    ASSERT_EQ(10u, seamed.GetVertexRemap().size());
    // Mesh vertices 0 and 9 are the corner and its copy; both name the same simulated vertex.
    EXPECT_EQ(seamed.GetVertexRemap()[0], seamed.GetVertexRemap()[9]);
    EXPECT_EQ(10u, seamed.GetClothArrays().drawVertexCount) << "one render vertex per mesh vertex";
    Step(5);
    // The render arrays receive the simulation's results only through this call, so it has to come
    // before they are read.
    seamed.UpdateClothArrays();
    const ClothMeshArrays& arrays = seamed.GetClothArrays();
    EXPECT_EQ(arrays.vertices[0], arrays.vertices[9]) << "both copies take the simulated vertex";
    // Vertex 4 is the grid's middle and starts at y -0.5. Nothing holds this cloth, so anything
    // lower shows that it fell.
    EXPECT_LT(arrays.vertices[4].y, -0.5f) << "the cloth fell";
}

TEST_F(ClothTest, AFlagPinnedToAPoleHangsFromItAndPausesWithItsCount)
{
    // A pole along z at the origin and a two-metre flag spread out flat beside it.
    GameObject& pole = Make("pole", Vector3f(0.0f, 0.0f, 1.0f));
    // The box spans x -0.05 to 0.05 and z -1 to 3. It therefore encloses the flag's whole first
    // column, at x 0, while the next column at x 0.33 is free.
    AddBox(pole, Vector3f(0.1f, 0.1f, 4.0f));
    InteractiveCloth& cloth = *[&] {
        GameObject& object = Make("flag", Vector3f(0.0f, 0.0f, 0.0f));
        InteractiveCloth& made = Add<InteractiveCloth>(object);
        ClothAttachment attachment;
        attachment.m_Collider = PPtr<Collider>(GetComponent<BoxCollider>(pole));
        // The attachment and the stiffness are in place before SetMesh builds the kit cloth, so
        // the cloth is attached from its first step.
        made.GetAttachedColliders().push_back(attachment);
        made.SetStretchingStiffness(1.0f);
        made.SetBendingStiffness(0.5f);
        made.SetMesh(PPtr<Mesh>(&MakeGrid(6, 2.0f, false, true)));
        return &made;
    }();
    ASSERT_NE(nullptr, cloth.GetKitCloth());
    Step(100);
    // Held by reference, so the checks below see the same arrays before and after
    // UpdateClothArrays clears the waiting mark.
    const ClothMeshArrays& arrays = cloth.GetClothArrays();
    EXPECT_EQ(1, arrays.waitingResults) << "new results wait for the renderer";
    cloth.UpdateClothArrays();
    EXPECT_EQ(0, arrays.waitingResults);
    EXPECT_NEAR(0.0f, arrays.vertices[0].x, 1e-4f) << "a vertex on the pole stays there";
    EXPECT_NEAR(0.0f, arrays.vertices[0].y, 1e-4f);
    // The far end of the first row, which started at (2, 0, 0), two units from the pole.
    const Vector3f farCorner = arrays.vertices[6];
    EXPECT_LT(farCorner.y, -1.0f) << "the free edge swung down";
    EXPECT_LT(std::fabs(farCorner.x), 1.5f);
    // The rest length is 2, so the limit of 2.4 allows a stretch of a fifth.
    EXPECT_LT(Magnitude(Vector3f(farCorner.x, farCorner.y, 0.0f)), 2.4f) << "the cloth stretches little";

    // Disabled: paused, static; enabled: on again.
    cloth.SetEnabled(false);
    EXPECT_EQ(1, cloth.GetPauseCount());
    EXPECT_TRUE(cloth.GetKitCloth()->IsSleeping());
    EXPECT_TRUE((cloth.GetKitCloth()->GetFlags() & (kPhysicsClothStatic | kPhysicsClothDisableCollision)) ==
                (kPhysicsClothStatic | kPhysicsClothDisableCollision));
    // Vertex 20 is row 2, column 6 (2 * 7 + 6), on the free edge, where movement would show first.
    const Vector3f held = cloth.GetKitCloth()->GetPosition(20);
    Step(20);
    EXPECT_EQ(held, cloth.GetKitCloth()->GetPosition(20)) << "a paused cloth does not move";
    // Being invisible is a second reason to pause, so the count goes to 2 and enabling brings it
    // only to 1. The cloth wakes when the last reason is gone, in whatever order they end.
    cloth.ChangeActiveCount(true);
    cloth.SetEnabled(true);
    EXPECT_EQ(1, cloth.GetPauseCount()) << "still invisible";
    cloth.ChangeActiveCount(false);
    EXPECT_FALSE(cloth.GetKitCloth()->IsSleeping());
    EXPECT_EQ(0u, cloth.GetKitCloth()->GetFlags() & (kPhysicsClothStatic | kPhysicsClothDisableCollision));

    // Detached from the pole the whole flag falls.
    cloth.DetachFromCollider(GetComponent<BoxCollider>(pole));
    Step(30);
    // Vertex 0 was one of the pinned ones, held at y 0 until now.
    EXPECT_LT(cloth.GetKitCloth()->GetPosition(0).y, -0.5f);
}

// A curtain hanging from a bar along its top edge, pulled down hard.
struct TearRun
{
    uint32_t meshVertices = 0;
    uint32_t simulated = 0;
    bool teared = false;
    bool pressure = false;
};

// Runs the same pull four times: welded or separate buffers, with and without a tear factor. The
// untorn runs are the control, showing that the pull alone changes neither the vertex count nor
// the pressure.
TEST_F(ClothTest, AnOverstretchedClothTearsWithinItsReservedRoom)
{
    for (const bool seamed : {false, true})
        for (const float tearFactor : {0.0f, 0.2f})
        {
            SCOPED_TRACE(std::string(seamed ? "separate buffers" : "welded") + (tearFactor > 0.0f ? ", tearing" : ", not tearing"));
            GameObject& bar = Make("bar", Vector3f(0.5f, 0.0f, 0.0f));
            // The bar reaches from x -0.1 to 1.1 and is 0.05 thick, so it holds the seven vertices
            // of the top row at y 0 and misses the next row at y -0.17.
            AddBox(bar, Vector3f(1.2f, 0.05f, 0.05f));
            GameObject& object = Make("curtain", Vector3f(0.0f, 0.0f, 0.0f));
            InteractiveCloth& cloth = Add<InteractiveCloth>(object);
            ClothAttachment attachment;
            attachment.m_Collider = PPtr<Collider>(GetComponent<BoxCollider>(bar));
            cloth.GetAttachedColliders().push_back(attachment);
            cloth.SetTearFactor(tearFactor);
            cloth.SetPressure(1.0f);
            cloth.SetExternalAcceleration(Vector3f(0.0f, -300.0f, 0.0f));
            cloth.SetMesh(PPtr<Mesh>(&MakeGrid(6, 1.0f, seamed)));
            ASSERT_NE(nullptr, cloth.GetKitCloth());
            const uint32_t welded = cloth.GetNumVertices();
            // Seven by seven. The seamed mesh has 50 vertices but welds to the same 49, so both
            // layouts simulate the same cloth.
            EXPECT_EQ(49u, welded);
            // 49 render vertices when welded and 50 with the seam; the later comparison is made
            // against this start, not against the welded count.
            const uint32_t renderBefore = cloth.GetClothArrays().drawVertexCount;
            for (int frame = 0; frame < 40; ++frame)
            {
                // Hands the component's acceleration straight to the kit cloth before each step,
                // so the full pull acts throughout.
                cloth.GetKitCloth()->SetExternalAcceleration(cloth.GetExternalAcceleration());
                Step();
                // Carried over after every step, so the render arrays have to follow the tears as
                // they come and not in one final copy.
                cloth.UpdateClothArrays();
            }
            const PhysicsSoftCloth& kit = *cloth.GetKitCloth();
            const uint32_t vertices = kit.GetNumberOfVertices();
            const ClothMeshArrays& arrays = cloth.GetClothArrays();
            if (tearFactor == 0.0f)
            {
                // The last vertex hung at y -1 at first; half a unit of stretch is allowed,
                // falling is not.
                EXPECT_GT(kit.GetPosition(48).y, -1.5f) << "it hangs, stretched";
                EXPECT_EQ(welded, vertices) << "a cloth that may not tear only stretches";
                EXPECT_FALSE(cloth.GetIsTeared());
                EXPECT_TRUE((kit.GetFlags() & kPhysicsClothPressure) != 0);
                DestroyGameObjectHierarchy(object);
                DestroyGameObjectHierarchy(bar);
                continue;
            }
            EXPECT_LT(kit.GetPosition(48).y, -10.0f) << "the curtain tore off the bar and fell";
            // Vertex 3 is the middle of the pinned top row. The cloth gives way below it, while
            // the attachment itself keeps hold.
            EXPECT_NEAR(0.0f, kit.GetPosition(3).y, 1e-4f) << "the pinned edge stays";
            EXPECT_GT(vertices, welded) << "the strained links split vertices";
            EXPECT_LE(vertices, 2 * welded) << "within the room reserved for tearing";
            EXPECT_TRUE(cloth.GetIsTeared());
            EXPECT_EQ(0u, kit.GetFlags() & kPhysicsClothPressure) << "a torn cloth holds no pressure";
            EXPECT_EQ(vertices, cloth.GetNumVertices());
            // Each split adds one vertex on both sides. If 49 simulated vertices became 60, a
            // welded cloth would draw 60 and a seamed one 50 + 11 = 61.
            EXPECT_EQ(renderBefore + (vertices - welded), arrays.drawVertexCount) << "one render vertex per new vertex";
            // Tearing points corners at other vertices but neither adds nor removes triangles: 36
            // cells with 6 corners each.
            EXPECT_EQ(6u * 6u * 6u, arrays.drawIndexCount) << "the triangles stay";
            // Every render corner shows its triangle's simulated vertex, and new vertices carry
            // the UVs of the corners they took over.
            const std::vector<uint16_t>& triangles = kit.GetDescription().triangles;
            ASSERT_EQ(size_t(6 * 6 * 6), triangles.size());
            for (size_t t = 0; t < triangles.size(); ++t)
            {
                // Both indices are checked before they are used to read the arrays.
                ASSERT_LT(triangles[t], vertices);
                ASSERT_LT(arrays.indices[t], arrays.drawVertexCount);
                EXPECT_EQ(kit.GetPosition(triangles[t]), arrays.vertices[arrays.indices[t]]) << "corner " << t;
            }
            const std::vector<Vector2f>& uvs = arrays.uv0;
            for (size_t t = 0; t < triangles.size(); ++t)
            {
                const Vector2f uv = uvs[arrays.indices[t]];
                // The grid's UVs follow the triangle's corner in the untorn mesh.
                const int cell = int(t / 6), corner = int(t % 6);
                const int x = cell % 6, y = cell / 6;
                const int offsets[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
                const Vector2f expected(float(x + offsets[corner][0]) / 6.0f, float(y + offsets[corner][1]) / 6.0f);
                // With the seam, corner 0 uses the repeated vertex, whose UV is (0.5, 0.5) and not
                // the grid's value.
                if (!(seamed && t == 0))
                    EXPECT_EQ(expected, uv) << "corner " << t;
            }
            // The next run puts a bar and a curtain in the same place, so these have to go first.
            DestroyGameObjectHierarchy(object);
            DestroyGameObjectHierarchy(bar);
        }
}

TEST_F(ClothTest, TearableAttachmentsLetGoAndTearingStopsAtTheReservedRoom)
{
    // The same curtain and pull on an attachment that may tear, and on one that may not.
    for (const bool tearable : {false, true})
    {
        GameObject& bar = Make("bar", Vector3f(0.5f, 0.0f, 0.0f));
        AddBox(bar, Vector3f(1.2f, 0.05f, 0.05f));
        GameObject& object = Make("curtain", Vector3f(0.0f, 0.0f, 0.0f));
        InteractiveCloth& cloth = Add<InteractiveCloth>(object);
        ClothAttachment attachment;
        attachment.m_Collider = PPtr<Collider>(GetComponent<BoxCollider>(bar));
        // The only difference between the two runs; the tear factor is set for both and takes
        // effect only when the attachment may tear.
        attachment.m_Tearable = tearable;
        cloth.GetAttachedColliders().push_back(attachment);
        cloth.SetAttachmentTearFactor(0.1f);
        cloth.SetMesh(PPtr<Mesh>(&MakeGrid(4, 1.0f)));
        ASSERT_NE(nullptr, cloth.GetKitCloth());
        cloth.GetKitCloth()->SetExternalAcceleration(Vector3f(0.0f, -300.0f, 0.0f));
        Step(30);
        // No tear factor is set for the cloth, so all 5 * 5 vertices remain and only the hold on
        // the bar can give way.
        EXPECT_EQ(25u, cloth.GetKitCloth()->GetNumberOfVertices()) << "the cloth itself may not tear";
        // Vertex 2 is the middle of the top row, on the bar at y 0.
        if (tearable)
            EXPECT_LT(cloth.GetKitCloth()->GetPosition(2).y, -10.0f) << "the attachment let go of the top edge";
        else
            EXPECT_NEAR(0.0f, cloth.GetKitCloth()->GetPosition(2).y, 1e-4f) << "the attachment holds";
        DestroyGameObjectHierarchy(object);
        DestroyGameObjectHierarchy(bar);
    }

    // A cloth pulled apart by two corners, with room for two more vertices than it has.
    PhysicsClothDescription description;
    const int row = 5;
    for (int y = 0; y < row; ++y)
        for (int x = 0; x < row; ++x)
            description.points.push_back(Vector3f(0.25f * float(x), 0.0f, 0.25f * float(y)));
    for (int y = 0; y + 1 < row; ++y)
        for (int x = 0; x + 1 < row; ++x)
        {
            const uint16_t a = uint16_t(y * row + x);
            description.triangles.insert(description.triangles.end(), {a, uint16_t(a + 1), uint16_t(a + row), uint16_t(a + 1), uint16_t(a + row + 1), uint16_t(a + row)});
        }
    // 25 points plus 2, so the cloth can split twice at most before the buffers are full.
    const uint32_t room = uint32_t(description.points.size()) + 2;
    std::vector<Vector3f> positions(room);
    // Parents start at 0xFFFF, above every valid index, so an entry the kit never wrote would fail
    // the comparisons at the end.
    std::vector<uint16_t> indices(description.triangles.size()), parents(room, 0xFFFF);
    uint32_t vertexCount = 0, indexCount = 0, parentCount = 0;
    // The description holds bare pointers into the local vectors and counters. They must neither
    // be resized nor go out of scope until the kit cloth is released.
    description.meshData = {positions.data(), nullptr, room, &vertexCount, indices.data(), uint32_t(indices.size()), &indexCount,
                            parents.data(), room, &parentCount};
    description.flags = kPhysicsClothTearable;
    description.tearFactor = 1.2f;
    description.stretchingStiffness = 0.05f;
    PhysicsSoftCloth* kit = PhysicsSoftCloth::Create(*GetPhysicsScene(), description);
    ASSERT_NE(nullptr, kit);
    // The parent table is filled when the cloth is created, before any step has run.
    EXPECT_EQ(25u, parentCount);
    for (int step = 0; step < 20; ++step)
    {
        // Pulls corners 0 and 24 apart along the diagonal. Each position is read anew because the
        // corners move, and the force is to act where they are now.
        kit->AddDirectedForceAtPos(kit->GetPosition(0), Vector3f(-20.0f, 0.0f, -20.0f), 0.01f, kPhysicsVelocityChange);
        kit->AddDirectedForceAtPos(kit->GetPosition(24), Vector3f(20.0f, 0.0f, 20.0f), 0.01f, kPhysicsVelocityChange);
        Step();
    }
    // Exact equality on purpose: the pull has to use up the whole room, and the kit must not go
    // past it.
    EXPECT_EQ(room, kit->GetNumberOfVertices()) << "tearing stops when the room is taken";
    EXPECT_EQ(room, vertexCount);
    EXPECT_EQ(room, parentCount);
    for (uint32_t v = 0; v < 25; ++v)
        EXPECT_EQ(v, parents[v]) << "a mesh vertex is its own parent";
    for (uint32_t v = 25; v < room; ++v)
        EXPECT_LT(parents[v], v) << "a new vertex names the one it split from";
    // No component owns this cloth, so it is released by hand, while the buffers it writes to
    // still exist.
    PhysicsSoftCloth::Release(*kit);
}

TEST_F(ClothTest, TheRandomAccelerationStaysWithinItsAmplitude)
{
    InteractiveCloth& cloth = MakeCloth("flag", Vector3f(0.0f, 0.0f, 0.0f), MakeGrid(2, 1.0f));
    cloth.SetExternalAcceleration(Vector3f(0.0f, -1.0f, 0.0f));
    cloth.SetRandomAcceleration(Vector3f(2.0f, 0.0f, 0.0f));
    bool varied = false;
    float first = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        // Called directly, so that each round draws a new random part without stepping the scene.
        cloth.FixedUpdate();
        const Vector3f a = cloth.GetKitCloth()->GetExternalAcceleration();
        // The random part is added to the fixed one: x ranges from above -2 up to 2. The axes with
        // amplitude 0 keep the fixed acceleration exactly.
        EXPECT_GT(a.x, -2.0f);
        EXPECT_LE(a.x, 2.0f);
        EXPECT_EQ(-1.0f, a.y);
        EXPECT_EQ(0.0f, a.z);
        if (i == 0)
            first = a.x;
        // Compared with the first draw only; one different value in twenty shows that the
        // acceleration is drawn anew.
        varied = varied || a.x != first;
    }
    EXPECT_TRUE(varied);
}

TEST_F(ClothTest, StoredFormMatchesHandWrittenBytes)
{
    auto* cloth = static_cast<InteractiveCloth*>(CreateObjectOfClass(kClassInteractiveCloth, 0, kMemBaseObject, kCreateObjectDefault));
    // One-byte flags are followed by Align before the next wider value. The attachment list is a
    // count followed by its elements, each a collider reference and two flags; 1 and 0 show which
    // flag comes first.
    const Bytes fixture = Layout()
                              .I32(0).I32(0).U8(1).Align()                // game object, enabled
                              .F32(0.5f).F32(0.8f).F32(0.1f).F32(0.3f)     // bending, stretching, damping, thickness
                              .U8(1).U8(1).Align()                          // gravity, self-collision
                              .F32(0.0f).F32(-1.0f).F32(0.0f).F32(2.0f).F32(0.0f).F32(0.0f)
                              .I32(0).I32(0)                                // mesh
                              .F32(0.4f).F32(1.5f).F32(2.0f).F32(0.25f).F32(0.75f).F32(0.3f).F32(1.0f)
                              .I32(1).I32(0).I32(0).U8(1).U8(0).Align()     // one attachment
                              .bytes;
    EXPECT_EQ(fixture.size(), Read(fixture, *cloth));
    EXPECT_EQ(0.8f, cloth->GetStretchingStiffness());
    EXPECT_TRUE(cloth->GetSelfCollision());
    EXPECT_EQ(Vector3f(2.0f, 0.0f, 0.0f), cloth->GetRandomAcceleration());
    EXPECT_EQ(1.5f, cloth->GetDensity());
    EXPECT_EQ(0.75f, cloth->GetAttachmentTearFactor());
    EXPECT_EQ(1.0f, cloth->GetTearFactor());
    ASSERT_EQ(1u, cloth->GetAttachedColliders().size());
    EXPECT_TRUE(cloth->GetAttachedColliders()[0].m_TwoWayInteraction);
    EXPECT_FALSE(cloth->GetAttachedColliders()[0].m_Tearable);
    EXPECT_EQ(fixture, Write(*cloth));
    const std::string tree = DescribeTypeTree(*cloth, sizeof(InteractiveCloth));
    for (const char* node : {"InteractiveCloth Base", "Vector3f m_RandomAcceleration", "ClothAttachment data", "bool m_Tearable", "float m_TearFactor"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
    DestroyObjectNow(cloth);
}
} // namespace

#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Dynamics/SkinnedCloth.h"
#include "Runtime/Utilities/JobScheduler.h"

namespace
{
// Builds on the grid helpers of the interactive cloth and plays the part of the renderer: it hands
// skinned vertices to the cloth, simulates and reads the result from the same buffer.
class SkinnedClothTest : public ClothTest
{
protected:
    // A skinned cloth over a grid mesh on a skinned renderer; its skinning output is the grid
    // itself, moved by offset.
    SkinnedCloth& MakeCape(const char* name, int cells)
    {
        GameObject& object = Make(name, Vector3f(0.0f, 0.0f, 0.0f));
        SkinnedMeshRenderer& renderer = Add<SkinnedMeshRenderer>(object);
        Mesh& mesh = MakeGrid(cells, 1.0f);
        // The mesh is on the renderer before the cloth is added, because the cloth builds from the
        // renderer's mesh when it is added and gets no kit cloth without one.
        renderer.SetSharedMesh(PPtr<Mesh>(&mesh));
        SkinnedCloth& cloth = Add<SkinnedCloth>(object);
        return cloth;
    }

    // Positions then normals, one record of 24 bytes per vertex, as a renderer hands them over.
    static std::vector<float> Skinned(Mesh& mesh, const Vector3f& offset)
    {
        const uint32_t count = MeshGetVertexCount(mesh);
        std::vector<Vector3f> positions(count);
        MeshGetVertices(mesh, positions.data());
        std::vector<float> records;
        for (const Vector3f& p : positions)
            records.insert(records.end(), {p.x + offset.x, p.y + offset.y, p.z + offset.z, 0.0f, 0.0f, -1.0f});
        return records;
    }
};

TEST_F(SkinnedClothTest, VerticesStayWithinTheirDistanceOfTheSkinAndFadeIn)
{
    {
        GameObject& bare = Make("bare", Vector3f(0.0f, 0.0f, 0.0f));
        Add<SkinnedMeshRenderer>(bare);
        EXPECT_EQ(nullptr, Add<SkinnedCloth>(bare).GetSkinnedKitCloth()) << "a renderer without a mesh gives no cloth";
    }
    SkinnedCloth& cloth = MakeCape("cape", 4);
    ASSERT_NE(nullptr, cloth.GetSkinnedKitCloth());
    SkinnedMeshRenderer* renderer = GetComponent<SkinnedMeshRenderer>(cloth.GetGameObject());
    // The cloth registers itself with the renderer as the receiver of the skinning output;
    // disabling it at the end of the test must undo this.
    EXPECT_EQ(static_cast<SkinnedClothSink*>(&cloth), renderer->GetCloth());
    ASSERT_EQ(25u, cloth.GetCoefficients().size());
    EXPECT_EQ(0.05f, cloth.GetCoefficients()[0].maxDistance);

    // Coefficients of the wrong length change nothing.
    std::vector<ClothConstrainCoefficients> coefficients(25);
    // 24 entries for 25 vertices: refused as a whole, with false as the answer.
    EXPECT_FALSE(cloth.SetCoefficients(coefficients.data(), 24));
    for (ClothConstrainCoefficients& c : coefficients)
        c.maxDistance = 0.2f;
    coefficients[0].maxDistance = 0.0f; // a pinned corner
    ASSERT_TRUE(cloth.SetCoefficients(coefficients.data(), 25));

    Mesh& mesh = *static_cast<Mesh*>(renderer->GetSharedMesh());
    std::vector<float> records = Skinned(mesh, Vector3f(0.0f, 0.0f, 0.0f));
    // The cloth keeps these pointers and writes its result over the positions during the
    // simulation, so records has to stay alive and unmoved until the step is done.
    cloth.SetSkinnedVertices(records.data(), records.data() + 3, nullptr, 24);
    // Fading in: the weight rises by the frame time over 0.1 s (none in these tests: a jump is
    // forced with a fade time of 0).
    cloth.SetEnabledFading(true, 0.0f);
    // SetEnabledFading only states the goal; LateUpdate moves the weight, and with a fade time of
    // 0 it gets there in one call.
    cloth.LateUpdate();
    EXPECT_EQ(1.0f, cloth.GetFadeWeight());
    for (int i = 0; i < 30; ++i)
    {
        // The previous step left the cloth's result in records, so the skin is built again. The
        // assignment can also move the storage, which is why the pointers are handed over anew
        // each time.
        records = Skinned(mesh, Vector3f(0.0f, 0.0f, 0.0f));
        cloth.SetSkinnedVertices(records.data(), records.data() + 3, nullptr, 24);
        SimulateClothScenes(0.02f, Vector3f(0.0f, -9.81f, 0.0f), true);
    }
    // The lambda returns a copy, and the const reference keeps that copy alive to the end of the
    // test.
    const std::vector<Vector3f>& skin = [&] {
        static std::vector<Vector3f> positions;
        positions.resize(25);
        MeshGetVertices(mesh, positions.data());
        return positions;
    }();
    float lowest = 0.0f;
    for (uint32_t i = 0; i < 25; ++i)
    {
        const Vector3f written(records[i * 6], records[i * 6 + 1], records[i * 6 + 2]);
        // No vertex may be further from its skinned place than its maxDistance of 0.2, with a
        // little room for rounding.
        EXPECT_LE(Magnitude(written - skin[i]), 0.2f + 1e-4f) << i;
        lowest = std::min(lowest, written.y - skin[i].y);
    }
    // Guards against a cloth that does nothing, which would pass every distance check above.
    EXPECT_LT(lowest, -0.1f) << "gravity pulled the cloth to its limits";
    // A maxDistance of 0 leaves no freedom, so the pinned corner is compared exactly.
    EXPECT_EQ(Vector3f(records[0], records[1], records[2]), skin[0]) << "the pinned corner keeps to the skin";

    // Fading out over no time: weight 0 and the component disabled.
    cloth.SetEnabledFading(false, 0.0f);
    cloth.LateUpdate();
    EXPECT_EQ(0.0f, cloth.GetFadeWeight());
    EXPECT_FALSE(cloth.GetEnabled());
    EXPECT_EQ(nullptr, renderer->GetCloth());
}

TEST_F(SkinnedClothTest, ScenesSteppedOnTheWorkersEqualOneThread)
{
    CreateJobScheduler(2);
    std::vector<SkinnedCloth*> capes;
    for (int i = 0; i < 6; ++i)
        capes.push_back(&MakeCape("cape", 6));
    // Sized once for all capes, so the inner buffers stay put while the cloths hold pointers into
    // them.
    std::vector<std::vector<float>> records(capes.size());
    auto run = [&](bool workers) {
        for (size_t c = 0; c < capes.size(); ++c)
        {
            Mesh& mesh = *static_cast<Mesh*>(GetComponent<SkinnedMeshRenderer>(capes[c]->GetGameObject())->GetSharedMesh());
            records[c] = Skinned(mesh, Vector3f(0.0f, 0.0f, 0.0f));
            capes[c]->SetEnabledFading(true, 0.0f);
            // Switching off and on again makes both runs begin from the same state; otherwise the
            // second would carry on from where the first had left the cloth. The fade is set again
            // afterwards and brought to full weight by LateUpdate.
            capes[c]->SetEnabled(false);
            capes[c]->SetEnabled(true);
            capes[c]->SetEnabledFading(true, 0.0f);
            capes[c]->LateUpdate();
            // Handed over once per run; after the 20 steps the same buffers hold the final
            // vertices, which are joined in cape order.
            capes[c]->SetSkinnedVertices(records[c].data(), records[c].data() + 3, nullptr, 24);
        }
        for (int step = 0; step < 20; ++step)
            SimulateClothScenes(0.02f, Vector3f(0.0f, -9.81f, 0.0f), workers);
        std::vector<float> all;
        for (const std::vector<float>& r : records)
            all.insert(all.end(), r.begin(), r.end());
        return all;
    };
    const std::vector<float> threaded = run(true);
    const std::vector<float> single = run(false);
    // Compared without tolerance: how the scenes are shared among the workers may not change a
    // single value.
    EXPECT_EQ(threaded, single);
    DestroyJobScheduler();
}

// A mesh the kit refuses (a corner at NaN): each kind of cloth logs "Failed cooking cloth" once, as
// an error about the component, however often it tries, and has no kit cloth.
TEST_F(SkinnedClothTest, ARefusedMeshLogsFailedCookingOnceAndGivesNoKitCloth)
{
    // Each call makes a new mesh, so a test can tell the same refused mesh from another one. The
    // corner is spoiled after the grid is complete, and nothing else about the mesh differs.
    auto refused = [&]() -> Mesh& {
        Mesh& mesh = MakeGrid(2, 1.0f);
        std::vector<Vector3f> positions(MeshGetVertexCount(mesh));
        MeshGetVertices(mesh, positions.data());
        positions[0].x = std::nanf("");
        MeshSetVertices(mesh, positions.data(), uint32_t(positions.size()));
        return mesh;
    };
    // The two kinds get their mesh in different ways, the interactive one through SetMesh and the
    // skinned one from its renderer, and each has its own accessor for the kit cloth. The rows
    // hide that from the loop.
    const struct
    {
        const char* kind;
        std::function<Cloth&(GameObject&, PPtr<Mesh>)> make;
        std::function<bool(Cloth&)> hasKitCloth;
    } kinds[] = {
        {"interactive",
         [&](GameObject& object, PPtr<Mesh> mesh) -> Cloth& {
             InteractiveCloth& cloth = Add<InteractiveCloth>(object);
             cloth.SetMesh(mesh);
             return cloth;
         },
         [](Cloth& cloth) { return cloth.GetKitCloth() != nullptr; }},
        {"skinned",
         [&](GameObject& object, PPtr<Mesh> mesh) -> Cloth& {
             Add<SkinnedMeshRenderer>(object).SetSharedMesh(mesh);
             return Add<SkinnedCloth>(object);
         },
         [](Cloth& cloth) { return static_cast<SkinnedCloth&>(cloth).GetSkinnedKitCloth() != nullptr; }},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.kind);
        GameObject& object = Make(kind.kind, Vector3f(0.0f, 0.0f, 0.0f));
        const PPtr<Mesh> mesh(&refused());
        // Listening starts after the mesh is made and before the component is, so the line counted
        // comes from building the cloth.
        LoggedLines logged;
        Cloth& cloth = kind.make(object, mesh);
        const std::vector<LoggedLines::Line> told = logged.Matching("Failed cooking cloth");
        // Stops the test unless there is exactly one line, since the checks below read the first.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].message, "Failed cooking cloth");
        EXPECT_EQ(LogTypeFromMode(told[0].mode), kLogTypeError);
        EXPECT_EQ(told[0].instanceID, cloth.GetInstanceID());
        EXPECT_FALSE(kind.hasKitCloth(cloth));
    }
    // Built again on the same refused mesh (the game object activated anew) it tells nothing more;
    // another refused mesh tells again.
    {
        InteractiveCloth& cloth = MakeCloth("again", Vector3f(0.0f, 0.0f, 0.0f), refused());
        // Created after the first refusal has been logged, so only the attempts that follow are
        // counted.
        LoggedLines logged;
        SetActiveRecursively(cloth.GetGameObject(), false);
        SetActiveRecursively(cloth.GetGameObject(), true);
        EXPECT_TRUE(logged.Matching("Failed cooking cloth").empty());
        // The silence belongs to one mesh, not to the component: giving it a different refused
        // mesh brings one new line.
        cloth.SetMesh(PPtr<Mesh>(&refused()));
        EXPECT_EQ(logged.Matching("Failed cooking cloth").size(), 1u);
        EXPECT_EQ(nullptr, cloth.GetKitCloth());
    }
    // A sound mesh says nothing.
    LoggedLines logged;
    EXPECT_NE(nullptr, MakeCape("cape", 2).GetSkinnedKitCloth());
    EXPECT_NE(nullptr, MakeCloth("flag", Vector3f(0.0f, 0.0f, 0.0f), MakeGrid(2, 1.0f)).GetKitCloth());
    EXPECT_TRUE(logged.Matching("Failed cooking cloth").empty());
}

TEST_F(SkinnedClothTest, StoredFormMatchesHandWrittenBytes)
{
    auto* cloth = static_cast<SkinnedCloth*>(CreateObjectOfClass(kClassSkinnedCloth, 0, kMemBaseObject, kCreateObjectDefault));
    // The tail is a count of 2 and four floats for each coefficient. The second one reads 0.3,
    // 0.2, 0.4, 0.1, and its sphere radius of 0.4 is the third, so a changed field order would
    // show. The two floats before the count are the world velocity and acceleration scales.
    const Bytes fixture = Layout()
                              .I32(0).I32(0).U8(1).Align()
                              .F32(0.0f).F32(1.0f).F32(0.0f).F32(0.2f).U8(1).U8(0).Align()
                              .F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f)
                              .F32(0.25f).F32(2.0f)
                              .I32(2).F32(0.1f).F32(0.0f).F32(0.5f).F32(0.0f).F32(0.3f).F32(0.2f).F32(0.4f).F32(0.1f)
                              .bytes;
    // The reader has to use up exactly the bytes laid out above, and writing the object again must
    // give the same bytes.
    EXPECT_EQ(fixture.size(), Read(fixture, *cloth));
    EXPECT_EQ(0.25f, cloth->GetWorldVelocityScale());
    EXPECT_EQ(2.0f, cloth->GetWorldAccelerationScale());
    ASSERT_EQ(2u, cloth->GetCoefficients().size());
    EXPECT_EQ(0.4f, cloth->GetCoefficients()[1].collisionSphereRadius);
    EXPECT_EQ(fixture, Write(*cloth));
    const std::string tree = DescribeTypeTree(*cloth, sizeof(SkinnedCloth));
    for (const char* node : {"ClothConstrainCoefficients data", "float collisionSphereDistance", "float m_WorldAccelerationScale"})
        EXPECT_NE(tree.find(node), std::string::npos) << node << "\n" << tree;
    DestroyObjectNow(cloth);
}
} // namespace
