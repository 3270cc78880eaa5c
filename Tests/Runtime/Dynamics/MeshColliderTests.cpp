// The cooking memory stream, our cooked mesh format, mesh colliders (shared and private cooks,
// rebuilds, rays with faces and texture coordinates, bodies resting on meshes), raycast colliders
// and constant forces, with the stored forms of the three classes against hand-written bytes.
#include "DynamicsTestSupport.h"

#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsCooking.h"
#include "External/Physics/PhysicsShape.h"
#include "External/Physics/PhysicsTriangleMesh.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Misc/BehaviourManager.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
using namespace RecordTransferTest;

// The direction has unit length, so a hit's distance reads directly as the drop in y: from y 3 to
// a surface at y 0 gives 3.
Ray Down(const Vector3f& from)
{
    Ray ray;
    ray.m_Origin = from;
    ray.m_Direction = Vector3f(0.0f, -1.0f, 0.0f);
    return ray;
}

class MeshColliderTest : public DynamicsTest
{
protected:
    // The base teardown runs first, while the meshes still exist, and the meshes go afterwards.
    // The list holds raw pointers, so a test that destroys one of its meshes itself must also take
    // it out of the list, or it would be destroyed twice here.
    void TearDown() override
    {
        DynamicsTest::TearDown();
        for (Mesh* mesh : m_Meshes)
            DestroyObjectNow(mesh);
        m_Meshes.clear();
    }

    // The returned reference stays owned by the fixture, which records the mesh before filling it.
    // An empty UV list leaves that set unwritten, which is how a test gets a mesh with one UV set
    // or none.
    Mesh& MakeMesh(const std::vector<Vector3f>& vertices, const std::vector<int32_t>& triangles, const std::vector<Vector2f>& uv0 = {},
                   const std::vector<Vector2f>& uv1 = {})
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Meshes.push_back(mesh);
        MeshSetVertices(*mesh, vertices.data(), uint32_t(vertices.size()));
        if (!uv0.empty())
            MeshSetUv(*mesh, 0, uv0.data(), uint32_t(uv0.size()));
        if (!uv1.empty())
            MeshSetUv(*mesh, 1, uv1.data(), uint32_t(uv1.size()));
        MeshSetIndices(*mesh, triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        return *mesh;
    }

    // A 10 x 10 ground at y 0, two triangles facing up, its UVs the corners of the unit square.
    Mesh& Ground()
    {
        // Triangle 0 covers the half where x is greater than z and triangle 1 the other half. The
        // winding decides the facing: for 0, 2, 1 the edges (10, 0, 10) and (10, 0, 0) have a
        // cross product along +y. A point's UV is ((x + 5) / 10, (z + 5) / 10).
        return MakeMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }

    // A unit cube's eight corners around the origin, as twelve outward triangles.
    Mesh& Cube()
    {
        std::vector<Vector3f> v;
        // Each bit of the index picks the sign on one axis: bit 0 for x, bit 1 for y, bit 2 for z.
        // Corner 5, binary 101, is (0.5, -0.5, 0.5). The triangle list below relies on this
        // numbering.
        for (int i = 0; i < 8; ++i)
            v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        return MakeMesh(v, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    }

    // Convexity is set before the mesh, so the kind of shape is already chosen when the mesh
    // arrives. The mesh must outlive its use by the collider, which the fixture's list sees to.
    MeshCollider& AddMeshCollider(GameObject& gameObject, Mesh& mesh, bool convex = false)
    {
        MeshCollider& collider = Add<MeshCollider>(gameObject);
        collider.SetConvex(convex);
        collider.SetSharedMesh(PPtr<Mesh>(&mesh));
        return collider;
    }

    // Meshes made by MakeMesh, to be destroyed in TearDown.
    std::vector<Mesh*> m_Meshes;
};
} // namespace

TEST(PhysicsMemoryStream, ReadsAndGrowsAsItsBufferRules)
{
    const uint8_t three[3] = {1, 2, 3};
    PhysicsMemoryStream inPlace(three, 3);
    // A dword needs four bytes and there are three, so the read yields 0 and leaves the position
    // alone. The byte and word reads that follow depend on that: they still start at the first
    // byte.
    EXPECT_EQ(0u, inPlace.ReadDword());
    EXPECT_EQ(0u, inPlace.GetReadPosition());
    EXPECT_EQ(1, inPlace.ReadByte());
    // The low byte comes first: the bytes 2 and 3 read as 0x0302.
    EXPECT_EQ(0x0302, inPlace.ReadWord());
    EXPECT_EQ(3u, inPlace.GetReadPosition());

    struct Case
    {
        uint32_t length;
        uint32_t store;
        uint32_t capacity; // after the store
    };
    // An empty stream gets 4096 bytes for a small store, while a store of 5000 gets twice its
    // size. With 8 bytes reserved, storing 4 keeps the capacity, but storing 8 already grows it by
    // 4096 although it would just fit.
    for (const Case c : {Case{0, 1, 4096}, Case{0, 4096, 4096}, Case{0, 5000, 10000}, Case{8, 4, 8}, Case{8, 8, 8 + 4096}})
    {
        PhysicsMemoryStream stream(c.length);
        std::vector<uint8_t> bytes(c.store, 7);
        stream.StoreBuffer(bytes.data(), c.store);
        EXPECT_EQ(c.capacity, stream.GetCapacity()) << c.length << " + " << c.store;
        // The length given to the constructor is room, not content: writing begins at 0 whatever
        // was reserved.
        EXPECT_EQ(c.store, stream.GetWritePosition());
    }

    // A written stream reads back what was written and no further.
    PhysicsMemoryStream written;
    written.StoreDword(0xABCD1234u).StoreFloat(2.5f).StoreDouble(-1.25).StoreByte(9);
    EXPECT_EQ(0xABCD1234u, written.ReadDword());
    EXPECT_FLOAT_EQ(2.5f, written.ReadFloat());
    EXPECT_DOUBLE_EQ(-1.25, written.ReadDouble());
    EXPECT_EQ(9, written.ReadByte());
    // The four values take 4 + 4 + 8 + 1 = 17 bytes. Reading stops at the write position, not at
    // the much larger capacity, so one more byte reads as 0 and the position stays at 17.
    EXPECT_EQ(0, written.ReadByte());
    EXPECT_EQ(17u, written.GetReadPosition());
}

TEST(PhysicsCookingFormat, MeshesRoundTripAndDamagedStreamsAreRefusedNamingTheField)
{
    PhysicsCooking cooking;
    const Vector3f points[4] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    PhysicsTriangleMeshDescription description;
    description.vertexCount = 4;
    description.triangleCount = 2;
    description.pointStride = sizeof(Vector3f);
    // Three 16-bit indices make one triangle, hence 6 bytes; the stride has to agree with the
    // 16-bit flag below.
    description.triangleStride = 6;
    description.points = points;
    description.triangles = triangles;
    description.flags = kCooking16BitIndices | kCookingFlipNormals;
    PhysicsMemoryStream cooked;
    ASSERT_TRUE(cooking.CookTriangleMesh(description, cooked));
    // The cooked layout is five dwords of header, four vertices of 12 bytes and six indices
    // widened to 32 bits: 20 + 48 + 24 = 92 bytes. The damage offsets further down are counted
    // from the same layout.
    EXPECT_EQ(4u * 5 + 4 * 12 + 6 * 4, cooked.GetWritePosition());
    PhysicsTriangleMesh* mesh = cooking.CreateTriangleMesh(cooked);
    ASSERT_NE(nullptr, mesh);
    EXPECT_TRUE(mesh->IsFlipped());
    // Flipping swaps the second and third index of each triangle, so 0, 1, 2 becomes 0, 2, 1 and
    // 0, 2, 3 becomes 0, 3, 2.
    EXPECT_EQ((std::vector<uint32_t>{0, 2, 1, 0, 3, 2}), mesh->GetIndices());
    cooking.ReleaseTriangleMesh(mesh);

    // A tetrahedron's hull keeps its four corners and four faces.
    PhysicsConvexMeshDescription convex;
    convex.vertexCount = 4;
    convex.pointStride = sizeof(Vector3f);
    convex.points = points;
    convex.flags = kCookingComputeConvexHull;
    PhysicsMemoryStream hull;
    ASSERT_TRUE(cooking.CookConvexMesh(convex, hull));
    PhysicsConvexMesh* made = cooking.CreateConvexMesh(hull);
    ASSERT_NE(nullptr, made);
    cooking.ReleaseConvexMesh(made);

    // The copy is bounded by the write position, so the reading done by CreateTriangleMesh has no
    // effect on it. Each damaged case starts again from these bytes and so has exactly one wrong
    // word.
    const std::vector<uint8_t> good(cooked.GetData(), cooked.GetData() + cooked.GetWritePosition());
    struct Damage
    {
        // Byte offset into the cooked stream of the word to overwrite.
        size_t at;
        uint32_t word;
        // A part of the expected log line, enough to show which field was refused.
        const char* message;
    };
    const float nan = std::nanf("");
    uint32_t nanWord;
    // Copying the bytes keeps the bit pattern of the NaN; converting the float to an integer would
    // not.
    std::memcpy(&nanWord, &nan, 4);
    // The first five offsets are the header's dwords. Vertices start at 20, so 20 + 12 is the x of
    // vertex 1. Indices start at 68, and 16 bytes on is the fifth of them, index 1 of triangle 1;
    // it gets 4, one past the last valid vertex number, 3.
    for (const Damage d : {Damage{0, 0x12345678u, "its tag 0x12345678"}, Damage{4, 2, "its format version 2"}, Damage{8, 6, "its flags 0x6"},
                           Damage{12, 1000000, "its vertex count 1000000 does not fit"}, Damage{16, 9, "its triangle count 9 does not fit"},
                           Damage{20 + 12, nanWord, "vertex 1 is not finite"}, Damage{20 + 48 + 16, 4, "index 1 of triangle 1 names vertex 4 of 4"}})
    {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + d.at, &d.word, 4);
        PhysicsMemoryStream damaged(bytes.data(), uint32_t(bytes.size()));
        PhysicsLog log;
        EXPECT_EQ(nullptr, cooking.CreateTriangleMesh(damaged)) << d.message;
        EXPECT_TRUE(log.Contains(d.message)) << d.message;
    }
    // The cuts fall inside the tag, inside the flags, inside the triangle count, and one byte
    // short of the full 92, so both an incomplete header and an incomplete body must be refused.
    for (size_t cut : {size_t(3), size_t(10), size_t(19), good.size() - 1})
    {
        PhysicsMemoryStream truncated(good.data(), uint32_t(cut));
        PhysicsLog log;
        EXPECT_EQ(nullptr, cooking.CreateTriangleMesh(truncated)) << cut;
        EXPECT_TRUE(log.Contains("The cooked triangle mesh cannot be read")) << cut;
    }
}

TEST_F(MeshColliderTest, RaysHitTheMeshWithItsFaceBarycentricAndTextureCoordinate)
{
    // The second UV set is the first one doubled, so an answer taken from the wrong set shows up
    // as a wrong number.
    Mesh& ground = MakeMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                            {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    MeshCollider& collider = AddMeshCollider(Make("Ground", Vector3f(0, 0, 0)), ground);
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_TRUE(collider.UsesSharedCookedMesh());

    struct Case
    {
        Vector3f from;
        uint32_t face;
        Vector2f uv;
        Vector2f uv2;
    };
    // At (2.5, -2.5) the first set gives (7.5 / 10, 2.5 / 10) = (0.75, 0.25), and x above z means
    // face 0. The last ray goes down exactly on vertex 0, which both triangles share: a corner
    // still counts as a hit, and face 0 is the one expected.
    for (const Case c : {Case{{2.5f, 3, -2.5f}, 0, {0.75f, 0.25f}, {1.5f, 0.5f}}, Case{{-2.5f, 3, 2.5f}, 1, {0.25f, 0.75f}, {0.5f, 1.5f}},
                         Case{{-5, 3, -5}, 0, {0, 0}, {0, 0}}})
    {
        RaycastHit hit;
        ASSERT_TRUE(RaycastClosest(Down(c.from), 10.0f, hit, 0xFFFFFFFFu)) << c.from.x;
        EXPECT_EQ(&collider, hit.collider);
        EXPECT_NEAR(3.0f, hit.distance, 1e-5f);
        EXPECT_NEAR(1.0f, hit.normal.y, 1e-5f);
        EXPECT_EQ(c.face, hit.faceID);
        const Vector2f uv = RaycastHit::CalculateRaycastTexCoord(hit.collider, hit.barycentricCoordinate, hit.point, hit.faceID, false);
        const Vector2f uv2 = RaycastHit::CalculateRaycastTexCoord(hit.collider, hit.barycentricCoordinate, hit.point, hit.faceID, true);
        EXPECT_NEAR(c.uv.x, uv.x, 1e-5f);
        EXPECT_NEAR(c.uv.y, uv.y, 1e-5f);
        EXPECT_NEAR(c.uv2.x, uv2.x, 1e-5f);
        EXPECT_NEAR(c.uv2.y, uv2.y, 1e-5f);
    }

    // From below the ray meets the back of the triangle, its normal facing the ray.
    Ray up = Down(Vector3f(1, -2, 1));
    up.m_Direction = Vector3f(0, 1, 0);
    RaycastHit below;
    ASSERT_TRUE(RaycastClosest(up, 10.0f, below, 0xFFFFFFFFu));
    EXPECT_NEAR(-1.0f, below.normal.y, 1e-5f);

    // A mesh with one UV set answers the first for the second; a box collider answers (0, 0).
    MeshCollider& plain = AddMeshCollider(Make("Plain", Vector3f(20, 0, 0)), Ground());
    RaycastHit hit;
    // The collider sits at x 20, so world x 22.5 is 2.5 on the mesh and u is 0.75 again. Had the
    // lookup used world coordinates, the result would differ.
    ASSERT_TRUE(RaycastClosest(Down(Vector3f(22.5f, 1, -2.5f)), 10.0f, hit, 0xFFFFFFFFu));
    EXPECT_EQ(&plain, hit.collider);
    const Vector2f fallback = RaycastHit::CalculateRaycastTexCoord(hit.collider, hit.barycentricCoordinate, hit.point, hit.faceID, true);
    EXPECT_NEAR(0.75f, fallback.x, 1e-5f);
    BoxCollider& box = AddBox(Make("Box", Vector3f(0, 10, 0)), Vector3f(1, 1, 1));
    EXPECT_EQ(Vector2f(0, 0), RaycastHit::CalculateRaycastTexCoord(&box, Vector2f(0.5f, 0.5f), Vector3f(0, 10, 0), 0, false));
    EXPECT_EQ(Vector2f(0, 0), RaycastHit::CalculateRaycastTexCoord(nullptr, Vector2f(0.5f, 0.5f), Vector3f(0, 10, 0), 0, false));
}

TEST_F(MeshColliderTest, UnscaledCollidersShareTheMeshsCookScaledOnesCookAndReleaseTheirOwn)
{
    Mesh& ground = Ground();
    MeshCollider& first = AddMeshCollider(Make("First", Vector3f(0, 0, 0)), ground);
    MeshCollider& second = AddMeshCollider(Make("Second", Vector3f(0, -5, 0)), ground);
    ASSERT_NE(nullptr, first.GetShape());
    ASSERT_NE(nullptr, second.GetShape());
    // Comparing pointers, not contents, is what shows that both colliders use a single cook, and
    // the next check that this cook is the one held by the mesh.
    EXPECT_EQ(first.GetShape()->GetTriangleMesh(), second.GetShape()->GetTriangleMesh());
    EXPECT_EQ(MeshGetSharedTriangleMesh(ground), first.GetShape()->GetTriangleMesh());

    // Destroying one leaves the other's cooked mesh in place.
    DestroyObjectChecked(&first);
    RaycastHit hit;
    // With the ground at y 0 gone, the ray from y 1 goes on to the second one at y -5, a distance
    // of 6. A hit at 1 would mean the destroyed collider was still in the scene.
    ASSERT_TRUE(RaycastClosest(Down(Vector3f(1, 1, 1)), 20.0f, hit, 0xFFFFFFFFu));
    EXPECT_EQ(&second, hit.collider);
    EXPECT_NEAR(6.0f, hit.distance, 1e-5f);

    // Scaled: a private copy with the scale in its vertices; a new scale cooks again.
    GameObject& scaled = Make("Scaled", Vector3f(100, 0, 0));
    GetTransformOf(scaled)->SetLocalScale(Vector3f(2, 1, 2));
    MeshCollider& own = AddMeshCollider(scaled, ground);
    ASSERT_NE(nullptr, own.GetShape());
    EXPECT_FALSE(own.UsesSharedCookedMesh());
    // At scale 2 the ground reaches from x 90 to 110, unscaled only to 105. A hit at 109 therefore
    // needs the scale to be in the collision mesh.
    ASSERT_TRUE(RaycastClosest(Down(Vector3f(109, 1, 9)), 5.0f, hit, 0xFFFFFFFFu));
    EXPECT_EQ(&own, hit.collider);
    // The bounds are in the shape's own space: 5 times the scale of 2 is 10, without the object's
    // position of 100.
    EXPECT_FLOAT_EQ(10.0f, own.GetShape()->GetTriangleMesh()->GetBounds().max.x);
    // Changing the scale replaces the private cook, so the shape and its mesh are fetched anew
    // below instead of being kept from before.
    GetTransformOf(scaled)->SetLocalScale(Vector3f(3, 1, 3));
    ASSERT_NE(nullptr, own.GetShape());
    EXPECT_FLOAT_EQ(15.0f, own.GetShape()->GetTriangleMesh()->GetBounds().max.x);
    // x 114 and z 14 lie inside the new half size of 15 but outside the former 10, so a stale cook
    // would miss.
    EXPECT_TRUE(RaycastClosest(Down(Vector3f(114, 1, 14)), 5.0f, hit, 0xFFFFFFFFu));
    EXPECT_FALSE(own.UsesSharedCookedMesh());
}

TEST_F(MeshColliderTest, SettingsRebuildOnlyWhenTheyChangeAndADeletedMeshTakesTheShape)
{
    Mesh& cube = Cube();
    GameObject& gameObject = Make("Rock", Vector3f(0, 0, 0));
    MeshCollider& collider = AddMeshCollider(gameObject, cube);
    PhysicsShape* shape = collider.GetShape();
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(kPhysicsShapeMesh, shape->GetType());
    // Setting the same mesh again must keep the very same shape object; a needless rebuild would
    // show as a different pointer.
    collider.SetSharedMesh(PPtr<Mesh>(&cube));
    EXPECT_EQ(shape, collider.GetShape());

    // Switching to convex replaces the shape, so the pointer taken above must not be used from
    // here on.
    collider.SetConvex(true);
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_EQ(kPhysicsShapeConvex, collider.GetShape()->GetType());
    EXPECT_EQ(MeshGetSharedConvexMesh(cube), collider.GetShape()->GetConvexMesh());
    collider.SetSmoothSphereCollisions(true);
    EXPECT_EQ(kPhysicsMeshSmoothSphereCollisions, collider.GetShape()->GetMeshFlags());

    // The hull answers rays from outside and inside.
    RaycastHit hit;
    // The cube's top is at y 0.5, so a ray from y 3 travels 2.5. It comes down off the centre,
    // away from the face's middle.
    ASSERT_TRUE(RaycastClosest(Down(Vector3f(0.1f, 3, 0.2f)), 10.0f, hit, 0xFFFFFFFFu));
    EXPECT_NEAR(2.5f, hit.distance, 1e-5f);
    EXPECT_NEAR(1.0f, hit.normal.y, 1e-5f);
    // This ray starts at the centre of the hull. Starting inside counts as a hit at distance 0,
    // not as a miss or as a hit on the far wall.
    ASSERT_TRUE(collider.Raycast(Down(Vector3f(0, 0, 0)), 10.0f, hit));
    EXPECT_EQ(0.0f, hit.distance);

    // A disabled collider builds nothing, however its transform moves.
    collider.SetEnabled(false);
    EXPECT_EQ(nullptr, collider.GetShape());
    GetTransformOf(gameObject)->SetPosition(Vector3f(0, 1, 0));
    EXPECT_EQ(nullptr, collider.GetShape());
    collider.SetEnabled(true);
    ASSERT_NE(nullptr, collider.GetShape());

    DestroyObjectNow(&cube);
    // The test has destroyed the cube itself, so the list must forget it before TearDown walks it.
    m_Meshes.clear();
    EXPECT_EQ(nullptr, collider.GetShape());
    // The collider now stands at y 1 and would fill 0.5 to 1.5 in the ray's path, so a miss shows
    // that the shape has left the scene as well as the collider.
    EXPECT_FALSE(RaycastClosest(Down(Vector3f(0, 3, 0)), 10.0f, hit, 0xFFFFFFFFu));
}

TEST_F(MeshColliderTest, AFreshColliderTakesTheMeshFiltersMesh)
{
    Mesh& cube = Cube();
    GameObject& gameObject = Make("Crate", Vector3f(0, 0, 0));
    // The filter has to hold its mesh before the collider is added, because the collider picks the
    // mesh up while being added; nothing sets it on the collider afterwards.
    Add<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(&cube));
    MeshCollider& collider = Add<MeshCollider>(gameObject);
    EXPECT_EQ(cube.GetInstanceID(), collider.GetSharedMesh().GetInstanceID());
    EXPECT_NE(nullptr, collider.GetShape());
}

TEST_F(MeshColliderTest, ABoxRestsOnACookedGroundAndAConvexRockOnTheBox)
{
    AddMeshCollider(Make("Ground", Vector3f(0, 0, 0)), Ground());
    GameObject& crate = Make("Crate", Vector3f(0, 2, 0));
    AddBox(crate, Vector3f(1, 1, 1));
    Add<Rigidbody>(crate);
    // The rock drops once the crate stands on the ground (landing on the ground's inner edge may
    // shift it sideways), a little off the crate's centre.
    Step(60);
    // The position is read after the crate has settled. The rock's centre starts 1.5 above the
    // crate's, and with half a unit of each cube in between that leaves a drop of 0.5.
    GameObject& rock = Make("Rock", GetTransformOf(crate)->GetPosition() + Vector3f(0.1f, 1.5f, 0));
    AddMeshCollider(rock, Cube(), true);
    Rigidbody& rockBody = Add<Rigidbody>(rock);
    EXPECT_NEAR(1.0f, rockBody.GetMass(), 1e-4f);
    Step(200);
    // Unit cubes stacked on y 0 have their centres at 0.5 and 1.5. A body that sank through the
    // mesh or slid off the crate would end well outside the 0.05 allowed.
    EXPECT_NEAR(0.5f, GetTransformOf(crate)->GetPosition().y, 0.05f);
    EXPECT_NEAR(1.5f, GetTransformOf(rock)->GetPosition().y, 0.05f);
}

TEST_F(MeshColliderTest, ARaycastColliderIsAThinCapsuleDownFromItsCentre)
{
    GameObject& gameObject = Make("Feeler", Vector3f(0, 5, 0));
    RaycastCollider& feeler = Add<RaycastCollider>(gameObject);
    feeler.SetCenter(Vector3f(0, 1, 0));
    feeler.SetLength(2.0f);
    ASSERT_NE(nullptr, feeler.GetShape());
    EXPECT_FLOAT_EQ(1e-5f, feeler.GetShape()->GetRadius());
    EXPECT_FLOAT_EQ(2.0f, feeler.GetShape()->GetHeight());
    // The centre offset marks the upper end, not the middle: the capsule starts at 5 + 1 = 6 and
    // runs 2 down to 4, so its pose sits halfway, at 5.
    EXPECT_NEAR(5.0f, feeler.GetShape()->GetGlobalPose().position.y, 1e-5f);
    // Its axis runs along the world y: a ray across at 4.5 meets it, one at 3.5 passes below.
    Ray across;
    across.m_Origin = Vector3f(-1, 4.5f, 0);
    across.m_Direction = Vector3f(1, 0, 0);
    RaycastHit hit;
    EXPECT_TRUE(RaycastClosest(across, 5.0f, hit, 0xFFFFFFFFu));
    across.m_Origin.y = 3.5f;
    EXPECT_FALSE(RaycastClosest(across, 5.0f, hit, 0xFFFFFFFFu));

    struct Case
    {
        float length;
        float scaleY;
        bool trigger;
        float height;
        float radius;
    };
    // A length of 0 still gives a height of 1e-5, so the shape never degenerates to nothing. The
    // scale counts by its absolute value, 2 times -3 giving 6. A trigger gets the wider radius of
    // 0.05.
    for (const Case c : {Case{0.0f, 1.0f, false, 1e-5f, 1e-5f}, Case{2.0f, -3.0f, false, 6.0f, 1e-5f}, Case{1.0f, 1.0f, true, 1.0f, 0.05f}})
    {
        GetTransformOf(gameObject)->SetLocalScale(Vector3f(1, c.scaleY, 1));
        feeler.SetIsTrigger(c.trigger);
        feeler.SetLength(c.length);
        // Building the shape here, after scale, trigger flag and length are all set, makes the
        // measured shape reflect the three together.
        feeler.CreateShape(nullptr);
        ASSERT_NE(nullptr, feeler.GetShape());
        EXPECT_FLOAT_EQ(c.height, feeler.GetShape()->GetHeight()) << c.length << " " << c.scaleY;
        EXPECT_FLOAT_EQ(c.radius, feeler.GetShape()->GetRadius()) << c.trigger;
    }
}

TEST_F(MeshColliderTest, ABoardOnRaycastLegsRestsWithTheirEndsOnTheGround)
{
    // On a box and on a cooked mesh: four legs of 0.5 down from the board's corners.
    for (const bool meshGround : {false, true})
    {
        // Both grounds have their surface at y 0: the box is 1 high and so is centred at -0.5,
        // while the mesh is flat at its own origin.
        GameObject& ground = Make("Ground", Vector3f(0, meshGround ? 0.0f : -0.5f, 0));
        if (meshGround)
            AddMeshCollider(ground, Ground());
        else
            AddBox(ground, Vector3f(10, 1, 10));
        GameObject& board = Make("Board", Vector3f(0, 1, 0));
        AddBox(board, Vector3f(1, 0.1f, 1));
        for (const Vector3f corner : {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 0, -0.5f), Vector3f(-0.5f, 0, 0.5f), Vector3f(0.5f, 0, 0.5f)})
        {
            // Each leg is a child of the board without a rigidbody of its own; the one body is
            // added to the board after all four legs are in place.
            RaycastCollider& leg = Add<RaycastCollider>(Make("Leg", Vector3f(0, 1, 0) + corner, &board));
            leg.SetCenter(Vector3f(0, 0, 0));
            leg.SetLength(0.5f);
        }
        Add<Rigidbody>(board);
        Step(150);
        const Transform& placed = *GetTransformOf(board);
        // Standing on its legs, the board has its centre 0.5 up. Lying on its own box it would be
        // at 0.05, so the check tells the two apart.
        EXPECT_NEAR(0.5f, placed.GetPosition().y, 0.02f) << (meshGround ? "mesh" : "box") << ": the legs' ends on the ground";
        // A rotation's w is the cosine of half its angle, so near 1 means hardly turned. The
        // absolute value is taken because a quaternion and its negative are the same rotation.
        EXPECT_NEAR(1.0f, std::fabs(placed.GetRotation().w), 1e-3f) << "level";
        // Both objects go before the next pass, or the second board would also have the box ground
        // beneath it and the mesh would not be tested alone.
        DestroyGameObjectHierarchy(board);
        DestroyGameObjectHierarchy(ground);
    }

    // A leg whose start lies inside a box meets none of its surface: the body falls through it.
    GameObject& block = Make("Block", Vector3f(0, 0, 0));
    AddBox(block, Vector3f(1, 1, 1));
    GameObject& probe = Make("Probe", Vector3f(0, 0.25f, 0));
    RaycastCollider& leg = Add<RaycastCollider>(probe);
    leg.SetCenter(Vector3f(0, 0, 0));
    // The leg starts at y 0.25, inside the block's range of -0.5 to 0.5, and ends at -0.75, so it
    // leaves through the underside.
    leg.SetLength(1.0f);
    Add<Rigidbody>(probe);
    // A reference body falls from the same height at x 5, clear of the block. Comparing the two
    // heights avoids writing down a drop that depends on gravity and the step length.
    GameObject& falling = Make("Falling", Vector3f(5, 0.25f, 0));
    AddBox(falling, Vector3f(0.1f, 0.1f, 0.1f));
    Add<Rigidbody>(falling);
    Step(25);
    EXPECT_NEAR(GetTransformOf(falling)->GetPosition().y, GetTransformOf(probe)->GetPosition().y, 1e-4f) << "as in free fall";
}

TEST_F(MeshColliderTest, AConstantForcePushesItsRigidbodyEachFixedStep)
{
    GameObject& gameObject = Make("Rocket", Vector3f(0, 0, 0));
    AddBox(gameObject, Vector3f(1, 1, 1));
    Rigidbody& body = Add<Rigidbody>(gameObject);
    body.SetUseGravity(false);
    ConstantForce& force = Add<ConstantForce>(gameObject);
    force.m_Force = Vector3f(2, 0, 0);
    force.m_RelativeForce = Vector3f(0, 0, 1);
    // The force is applied by the behaviour update, and the physics step then turns it into
    // velocity. Stepping alone would leave the body at rest.
    auto fixedSteps = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            GetFixedBehaviourManager().Update();
            Step();
        }
    };
    fixedSteps(50);
    // Fifty steps under a force of 2 give a speed of 2, which corresponds to one second at unit
    // mass. The relative force of 1 along the local z shows up on the world z because nothing
    // turns the body.
    EXPECT_NEAR(2.0f, body.GetVelocity().x, 1e-3f);
    EXPECT_NEAR(1.0f, body.GetVelocity().z, 1e-3f);

    // Disabled: nothing applied, nothing logged; kinematic: the same.
    PhysicsLog quiet;
    force.SetEnabled(false);
    fixedSteps(10);
    // With gravity off and the force disabled, the speed must stay exactly where the first fifty
    // steps left it.
    EXPECT_NEAR(2.0f, body.GetVelocity().x, 1e-3f);
    force.SetEnabled(true);
    body.SetIsKinematic(true);
    fixedSteps(10);
    EXPECT_TRUE(PhysicsLog::Lines().empty());

    // Without a rigidbody: the error on every step.
    DestroyObjectChecked(&body, true);
    fixedSteps(3);
    int errors = 0;
    // The whole line is compared, so the wording here has to match the logged text letter for
    // letter. Counting matches gives one for each of the three steps, not a single warning.
    for (const std::string& line : PhysicsLog::Lines())
        errors += line == "ConstantForce requires a Rigidbody component, but non is present." ? 1 : 0;
    EXPECT_EQ(3, errors);
}

TEST_F(MeshColliderTest, TheNewClassesRoundTripTheirStoredForms)
{
    // The leading fields that both collider classes store. Each block below extends a copy, so the
    // additions of one do not reach the other.
    Layout collider;
    collider.I32(0).I32(0).I32(0).I32(0).U8(0).U8(1).Align();
    {
        auto* mesh = static_cast<MeshCollider*>(CreateObjectOfClass(kClassMeshCollider, 0, kMemBaseObject, kCreateObjectDefault));
        const Bytes fixture = Layout(collider).U8(1).U8(1).Align().I32(0).I32(0).bytes;
        // Read must consume the entire fixture; a shorter count would mean a field was left out or
        // has another width.
        EXPECT_EQ(fixture.size(), Read(fixture, *mesh));
        EXPECT_TRUE(mesh->GetConvex());
        EXPECT_TRUE(mesh->GetSmoothSphereCollisions());
        // Writing back must give the same bytes, padding included, which catches a field that is
        // read but not written or written in another order.
        EXPECT_EQ(fixture, Write(*mesh));
        DestroyObjectNow(mesh);
    }
    {
        auto* feeler = static_cast<RaycastCollider*>(CreateObjectOfClass(kClassRaycastCollider, 0, kMemBaseObject, kCreateObjectDefault));
        // Three floats for the centre come first and the length last. Their values differ where it
        // matters, so a swap of the two would be noticed.
        const Bytes fixture = Layout(collider).F32(0.0f).F32(1.5f).F32(0.0f).F32(2.0f).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *feeler));
        EXPECT_EQ(Vector3f(0, 1.5f, 0), feeler->GetCenter());
        EXPECT_FLOAT_EQ(2.0f, feeler->GetLength());
        EXPECT_EQ(fixture, Write(*feeler));
        DestroyObjectNow(feeler);
    }
    {
        auto* force = static_cast<ConstantForce*>(CreateObjectOfClass(kClassConstantForce, 0, kMemBaseObject, kCreateObjectDefault));
        Layout layout;
        layout.I32(0).I32(0).U8(1).Align();
        // The twelve floats count up from 0 and fill four vectors in turn. The first must be (0,
        // 1, 2) and the last (9, 10, 11), so a vector stored out of place shows by its numbers.
        for (int i = 0; i < 12; ++i)
            layout.F32(float(i));
        const Bytes fixture = layout.bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *force));
        EXPECT_EQ(Vector3f(0, 1, 2), force->m_Force);
        EXPECT_EQ(Vector3f(9, 10, 11), force->m_RelativeTorque);
        EXPECT_EQ(fixture, Write(*force));
        DestroyObjectNow(force);
    }
}
