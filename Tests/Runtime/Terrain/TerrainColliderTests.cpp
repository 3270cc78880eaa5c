// The terrain collider over the kit's height field: the split of each cell as the height map reads
// it, in our rays and in the rigid-body library's shape; rebuilding on height changes and on new
// data, release when the data goes, static only, the pose, tree capsules, texture coordinates, a
// ball coming to rest on a slope, and the stored form.
#include "TerrainTestSupport.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsHeightField.h"
#include "External/Physics/PhysicsShape.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Terrain/TerrainCollider.h"

namespace
{
// Puts a physics manager in its slot for each test and offers two downward rays, one through the
// engine's queries and one through the library alone, so that both can be held against the height
// map.
class TerrainColliderTest : public TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        // Created directly, so it is reset and awakened by hand before it goes into the slot.
        m_Manager = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        m_Manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(kPhysicsManagerSlot, m_Manager);
    }
    void TearDown() override
    {
        // The base tear-down runs while the manager is still in its slot. Only then is the slot
        // cleared and the manager destroyed, in that order, so the slot never holds a dead
        // pointer.
        TerrainTest::TearDown();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectNow(m_Manager);
    }
    // A game object at the position with a collider on the data.
    TerrainCollider& MakeCollider(TerrainData& data, const Vector3f& position, const char* name = "Ground")
    {
        GameObject& ground = CreateGameObjectWithComponents(name, "Transform", nullptr);
        m_Made.push_back(ground.GetInstanceID());
        // The position is set before the data, because setting the data builds the shape and the
        // shape takes its pose from the transform.
        GetTransformOf(ground)->SetPosition(position);
        auto* collider = static_cast<TerrainCollider*>(AddComponentToGameObject(ground, kClassTerrainCollider));
        collider->SetTerrainData(data.GetInstanceID());
        // Being a user of the data is separate from the height map's own list of colliders. The
        // notices sent by NotifyUsers, including the one at the data's end, go to the game objects
        // added here.
        data.AddUser(&ground);
        return *collider;
    }
    // Starts at height 1000 and reaches down to -4000, on all layers, so any terrain height used
    // in these tests lies on the ray.
    static bool Down(float x, float z, RaycastHit& hit) { return RaycastClosest(Ray(Vector3f(x, 1000.0f, z), Vector3f(0, -1, 0)), 5000.0f, hit, ~0u); }
    // The library's ray against the kit shape's collision shape, as its ray test runs it.
    static bool BulletDown(const PhysicsShape& shape, float x, float z, float& y)
    {
        // A bare collision object on the stack, in no world, so the result depends on the shape
        // and pose alone. It borrows the shape and does not free it.
        btCollisionObject object;
        object.setCollisionShape(shape.GetCollisionShape());
        btTransform pose;
        pose.setIdentity();
        const Vector3f at = shape.GetGlobalPose().position;
        // Only the position is carried over; the rotation stays identity, which is what the
        // collider gives its shape.
        pose.setOrigin(btVector3(at.x, at.y, at.z));
        object.setWorldTransform(pose);
        btTransform from, to;
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(btVector3(x, 1000.0f, z));
        to.setOrigin(btVector3(x, -1000.0f, z));
        // The callback needs both end points as well, since it works out the hit point from them
        // and the hit fraction.
        btCollisionWorld::ClosestRayResultCallback callback(from.getOrigin(), to.getOrigin());
        btCollisionWorld::rayTestSingle(from, to, &object, object.getCollisionShape(), pose, callback);
        // On a miss y is left as it was, so callers must check the result first.
        if (!callback.hasHit())
            return false;
        y = callback.m_hitPointWorld.y();
        return true;
    }
    PhysicsManager* m_Manager = nullptr;
};

// Corners of square (4, 7) of a 33-sample map 32 × 32 units: (4,7) 1, (5,7) 4, (4,8) 9, (5,8) 16 world units.
void RaiseSquare(Heightmap& map)
{
    // A height of 1 is stored as 32766 steps, so with this size one step is one world unit and the
    // four corner heights are stored without rounding.
    map.SetSize(Vector3f(32, 32766, 32));
    const float values[4] = {1.0f / 32766, 4.0f / 32766, 9.0f / 32766, 16.0f / 32766};
    map.SetHeights(4, 7, 2, 2, values, false);
}
} // namespace

TEST_F(TerrainColliderTest, RaysAndTheLibrarysShapeFollowTheSplitOfEachCell)
{
    TerrainData& data = MakeTerrainData(33);
    RaiseSquare(data.GetHeightmap());
    // The offsets differ on all three axes, so swapped axes or a forgotten position would show in
    // the results.
    TerrainCollider& collider = MakeCollider(data, Vector3f(100, 5, -50));
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_EQ(kPhysicsShapeHeightField, collider.GetShape()->GetType());

    // Positions inside the cell as fractions, with the triangle each falls in: 0 where tx is
    // larger than ty, 1 where it is smaller. The last point lies on the diagonal.
    const struct
    {
        float tx, ty;
        uint32_t triangle;
    } points[] = {{0.75f, 0.25f, 0}, {0.25f, 0.75f, 1}, {0.6f, 0.1f, 0}, {0.1f, 0.6f, 1}, {0.5f, 0.5f, 0}};
    for (const auto& p : points)
    {
        // For (0.75, 0.25) the split from (4,7) to (5,8) gives 1 + 0.75 * 3 + 0.25 * 12 = 6.25, so
        // 11.25 with the pose. A split along the other diagonal would give 5.25 in the cell, far
        // outside the tolerance.
        const float expected = 5.0f + data.GetHeightmap().GetInterpolatedHeight((4.0f + p.tx) / 32.0f, (7.0f + p.ty) / 32.0f);
        RaycastHit hit;
        ASSERT_TRUE(Down(100.0f + 4.0f + p.tx, -50.0f + 7.0f + p.ty, hit)) << p.tx << "," << p.ty;
        EXPECT_NEAR(expected, hit.point.y, 1e-3f) << p.tx << "," << p.ty;
        EXPECT_EQ(&collider, hit.collider);
        // A point on the diagonal belongs to both triangles, so its face is not checked. Elsewhere
        // the face is twice the cell number plus the triangle, with cells counted along z first:
        // cell (4, 7) has faces 270 and 271.
        if (p.tx != p.ty)
            EXPECT_EQ(2 * (4 * 32 + 7) + p.triangle, hit.faceID);
        EXPECT_GT(hit.normal.y, 0.0f);
        float bullet = 0.0f;
        // The same point is asked of the library's shape directly, which would reveal a split that
        // differs from the one used by the engine's ray.
        ASSERT_TRUE(BulletDown(*collider.GetShape(), 100.0f + 4.0f + p.tx, -50.0f + 7.0f + p.ty, bullet));
        EXPECT_NEAR(expected, bullet, 1e-3f) << "library " << p.tx << "," << p.ty;
    }
    // Sample (0, 0) at height 0 sits at the pose; the far corner at (32, 0, 32) from it.
    RaycastHit hit;
    // The rays stay 0.01 inside the border, so rounding at the very edge cannot turn a hit into a
    // miss.
    ASSERT_TRUE(Down(100.01f, -49.99f, hit));
    EXPECT_NEAR(5.0f, hit.point.y, 1e-4f);
    ASSERT_TRUE(Down(131.99f, -18.01f, hit));
    EXPECT_NEAR(5.0f, hit.point.y, 1e-4f);
    // The terrain ends at x = 132, so this ray passes beside it.
    EXPECT_FALSE(Down(132.5f, -18.01f, hit));
    // Texture coordinates: the point over the size.
    ASSERT_TRUE(Down(108.0f, -42.0f, hit));
    // The point is taken relative to the pose and divided by the size: (108 - 100) / 32 and (-42 +
    // 50) / 32 are both 0.25.
    const Vector2f uv = RaycastHit::CalculateRaycastTexCoord(&collider, hit.barycentricCoordinate, hit.point, hit.faceID, false);
    EXPECT_FLOAT_EQ(0.25f, uv.x);
    EXPECT_FLOAT_EQ(0.25f, uv.y);
}

TEST_F(TerrainColliderTest, TheShapeFollowsHeightChangesNewDataAndTheDatasEnd)
{
    TerrainData& data = MakeTerrainData(33);
    data.GetHeightmap().SetSize(Vector3f(32, 10, 32));
    TerrainCollider& collider = MakeCollider(data, Vector3f(0, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Down(10.5f, 10.5f, hit));
    EXPECT_NEAR(0.0f, hit.point.y, 1e-5f);

    // One rectangle write: the shape is rebuilt on the new heights.
    std::vector<float> raised(4 * 4, 0.5f);
    // Samples 9 to 12 are raised on both axes, so the cell under (10.5, 10.5) has all four corners
    // at 0.5 * 10 = 5.
    data.GetHeightmap().SetHeights(9, 9, 4, 4, raised.data(), false);
    ASSERT_TRUE(Down(10.5f, 10.5f, hit));
    EXPECT_NEAR(5.0f, hit.point.y, 1e-3f);
    // A rebuild must not register the collider a second time.
    EXPECT_EQ(1u, data.GetHeightmap().GetColliders().Size());

    // A new size rescales it.
    data.GetHeightmap().SetSize(Vector3f(64, 20, 64));
    // Samples are now 2 units apart, so (21, 21) is the spot that was (10.5, 10.5), and its height
    // is 0.5 * 20 = 10.
    ASSERT_TRUE(Down(21.0f, 21.0f, hit));
    EXPECT_NEAR(10.0f, hit.point.y, 1e-3f);

    // The same data again changes nothing; other data rebuilds at once.
    PhysicsShape* shape = collider.GetShape();
    collider.SetTerrainData(data.GetInstanceID());
    // The same pointer shows that setting the current data again does not rebuild the shape.
    EXPECT_EQ(shape, collider.GetShape());
    TerrainData& other = MakeTerrainData(65);
    other.GetHeightmap().SetSize(Vector3f(10, 10, 10));
    collider.SetTerrainData(other.GetInstanceID());
    // Changing the data moves the registration: the old height map lets the collider go and the
    // new one lists it once.
    EXPECT_TRUE(data.GetHeightmap().GetColliders().Empty());
    EXPECT_EQ(1u, other.GetHeightmap().GetColliders().Size());
    // The new terrain is only 10 units wide, so a hit here could only come from the old shape.
    EXPECT_FALSE(Down(21.0f, 21.0f, hit));

    // Notices other than 256 leave the shape; 256 (the data's end) releases it.
    other.AddUser(&collider.GetGameObject());
    // Read again because the change of data replaced the shape noted earlier.
    shape = collider.GetShape();
    for (int flags : {1, 2, 4, 8, 16})
        other.NotifyUsers(flags);
    EXPECT_EQ(shape, collider.GetShape());
    // The notice reaches the collider because its game object was added as a user of this data
    // above.
    DestroyObjectNow(&other);
    EXPECT_EQ(nullptr, collider.GetShape());
    EXPECT_FALSE(Down(5.0f, 5.0f, hit));
}

TEST_F(TerrainColliderTest, StaticOnlyAndAxisAlignedAtTheWorldPosition)
{
    TerrainData& data = MakeTerrainData(33);
    data.GetHeightmap().SetSize(Vector3f(32, 10, 32));
    GameObject& moving = CreateGameObjectWithComponents("Moving", "Transform", "Rigidbody", nullptr);
    m_Made.push_back(moving.GetInstanceID());
    auto* collider = static_cast<TerrainCollider*>(AddComponentToGameObject(moving, kClassTerrainCollider));
    {
        ConsoleOutput console;
        // The body is not kinematic yet, so the collider reports the error and is left without a
        // shape.
        collider->SetTerrainData(data.GetInstanceID());
        EXPECT_NE(std::string::npos, console.Text().find("This collider has some illegal parameters.")) << console.Text();
    }
    EXPECT_EQ(nullptr, collider->GetShape());
    GetComponent<Rigidbody>(moving)->SetIsKinematic(true);
    // Once the body is kinematic the terrain counts as allowed, and an explicit build succeeds.
    collider->CreateShape(nullptr);
    EXPECT_NE(nullptr, collider->GetShape());

    // Rotated and scaled: still axis aligned at the world position.
    TerrainCollider& turned = MakeCollider(data, Vector3f(200, 0, 0), "Turned");
    Transform& transform = *GetTransformOf(turned.GetGameObject());
    transform.SetLocalEulerAngles(Vector3f(0, 45, 30));
    transform.SetLocalScale(Vector3f(3, 3, 3));
    // Builds again with the rotation and scale in place; the shape from MakeCollider was made
    // before the transform changed.
    turned.CreateShape(nullptr);
    const PhysicsPose pose = turned.GetShape()->GetGlobalPose();
    EXPECT_EQ(Vector3f(200, 0, 0), pose.position);
    EXPECT_EQ(Quaternionf::identity(), pose.rotation);
    RaycastHit hit;
    // This point is just inside the far corner of an unturned 32 by 32 square at x = 200.
    ASSERT_TRUE(Down(231.5f, 31.5f, hit));
    EXPECT_NEAR(0.0f, hit.point.y, 1e-5f);
}

TEST_F(TerrainColliderTest, TreesGetStaticCapsules)
{
    ASSERT_TRUE(IsPlayMode());
    GameObject& pine = CreateGameObjectWithComponents("Pine", "Transform", nullptr);
    m_Made.push_back(pine.GetInstanceID());
    auto* capsule = static_cast<CapsuleCollider*>(AddComponentToGameObject(pine, kClassCapsuleCollider));
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    capsule->SetCenter(Vector3f(0, 2, 0));
    // The prefab is inactive, so its own capsule takes no part in the scene, yet the trees still
    // take their measures from it.
    DeactivateGameObject(pine, kNormalDeactivate);
    GameObject& bush = CreateGameObjectWithComponents("Bush", "Transform", nullptr);
    m_Made.push_back(bush.GetInstanceID());

    TerrainData& data = MakeTerrainData(33);
    data.GetHeightmap().SetSize(Vector3f(100, 50, 200));
    TreeDatabase& trees = data.GetTreeDatabase();
    TreePrototype pinePrototype, bushPrototype;
    pinePrototype.prefab = &pine;
    bushPrototype.prefab = &bush;
    {
        // Its own scope keeps messages from setting the prototypes out of the console text checked
        // below.
        ConsoleOutput quiet;
        trees.SetTreePrototypes({pinePrototype, bushPrototype});
    }
    TreeInstance tree = {};
    // Tree positions are fractions of the terrain size, not world units.
    tree.position = Vector3f(0.5f, 0.1f, 0.25f);
    // A negative width scale still has to give a positive radius.
    tree.widthScale = -2.0f;
    tree.heightScale = 1.0f;
    TreeInstance flat = tree;
    flat.position = Vector3f(0.1f, 0.0f, 0.1f);
    flat.widthScale = 3.0f;
    flat.heightScale = 0.5f;
    TreeInstance shrub = tree;
    shrub.index = 1;
    TreeInstance stray = tree;
    // There are only two prototypes, so index 7 matches none; the tree is skipped with a message
    // and the others are still made.
    stray.index = 7;
    trees.GetInstances() = {tree, flat, shrub, stray};

    // Opened before the collider is made, because the tree capsules are built, and the message
    // written, while its data is being set.
    ConsoleOutput console;
    TerrainCollider& collider = MakeCollider(data, Vector3f(10, 1, 20));
    EXPECT_NE(std::string::npos, console.Text().find("Prototype for tree missing.")) << console.Text();
    ASSERT_EQ(2u, collider.GetTreeShapes().size()) << "the bush has no capsule";
    const PhysicsShape& first = *collider.GetTreeShapes()[0];
    EXPECT_EQ(kPhysicsShapeCapsule, first.GetType());
    // The radius is 0.5 * 2 = 1, with the sign of the width scale dropped.
    EXPECT_FLOAT_EQ(1.0f, first.GetRadius());
    // The shape's height leaves out the two round ends: 4 * 1 - 2 * 1 = 2.
    EXPECT_FLOAT_EQ(2.0f, first.GetHeight());
    const Vector3f at = first.GetGlobalPose().position;
    // Terrain position, plus the fraction times the size, plus the capsule's centre: x is 10 + 0.5
    // * 100, y is 1 + 0.1 * 50 + 2, z is 20 + 0.25 * 200.
    EXPECT_FLOAT_EQ(10 + 50, at.x);
    EXPECT_FLOAT_EQ(1 + 5 + 2, at.y);
    EXPECT_FLOAT_EQ(20 + 50, at.z);
    // Here 4 * 0.5 = 2 is less than twice the radius of 1.5, so the length of -1 is raised to a
    // tiny positive value.
    EXPECT_FLOAT_EQ(1e-5f, collider.GetTreeShapes()[1]->GetHeight()) << "a scaled height below twice the radius";
    EXPECT_FLOAT_EQ(1.5f, collider.GetTreeShapes()[1]->GetRadius());

    collider.ReleaseShape();
    EXPECT_TRUE(collider.GetTreeShapes().empty());
    // The switch takes effect at the next build, which is why the shape is released and created
    // again around it.
    collider.SetCreateTreeColliders(false);
    collider.CreateShape(nullptr);
    EXPECT_TRUE(collider.GetTreeShapes().empty());
}

TEST_F(TerrainColliderTest, ABallComesToRestOnASlope)
{
    TerrainData& data = MakeTerrainData(33);
    Heightmap& map = data.GetHeightmap();
    map.SetSize(Vector3f(64, 20, 64));
    std::vector<float> slope(33 * 33);
    // Samples up to 16 are flat; beyond them the ground climbs to 0.5 at sample 32, that is from
    // height 0 at x = 32 to 10 at x = 64.
    for (int j = 0; j < 33; ++j)
        for (int i = 0; i < 33; ++i)
            slope[size_t(j * 33 + i)] = std::max(0.0f, float(i - 16) / 16.0f) * 0.5f;
    map.SetHeights(0, 0, 33, 33, slope.data(), false);
    MakeCollider(data, Vector3f(0, 0, 0));

    GameObject& ball = CreateGameObjectWithComponents("Ball", "Transform", "SphereCollider", "Rigidbody", nullptr);
    m_Made.push_back(ball.GetInstanceID());
    GetComponent<SphereCollider>(ball)->SetRadius(0.5f);
    // The ground under x = 50 is about 5.6 high, so the ball falls onto the slope before it rolls.
    GetTransformOf(ball)->SetPosition(Vector3f(50, 12, 32));
    // The steps are run by hand, so the outcome does not depend on frame time.
    for (int i = 0; i < 600; ++i)
        m_Manager->SimulateFixedStep();
    const Vector3f rest = GetTransformOf(ball)->GetPosition();
    EXPECT_LT(rest.x, 40.0f) << "rolled down the slope";
    const float ground = map.GetInterpolatedHeight(rest.x / 64.0f, rest.z / 64.0f);
    // The centre rests about one radius above the ground. If the ball touches the slope, the
    // vertical gap is nearer 0.52, which the tolerance allows.
    EXPECT_NEAR(ground + 0.5f, rest.y, 0.1f);
}

TEST_F(TerrainColliderTest, StoredForm)
{
    using namespace RecordTransferTest;
    TerrainData& data = MakeTerrainData(33);
    TerrainCollider& collider = MakeCollider(data, Vector3f(0, 0, 0));
    // Trees get colliders unless this is turned off, so a false value after reading must have come
    // from the bytes.
    collider.SetCreateTreeColliders(false);
    const Bytes bytes = Write(collider);
    // The collider's part (game object, material, trigger, enabled, padding), then the data and the switch.
    Layout tail;
    // The reference to the data takes two integers, the instance ID and a zero, and the switch is
    // one last byte with no padding after it.
    tail.I32(data.GetInstanceID()).I32(0).U8(0);
    // Guards the subtraction from the end iterator below, which would be invalid on a shorter
    // buffer.
    ASSERT_GE(bytes.size(), tail.bytes.size());
    EXPECT_EQ(tail.bytes, Bytes(bytes.end() - long(tail.bytes.size()), bytes.end()));
    // What comes before the tail must end on a multiple of four, so the reference starts aligned.
    EXPECT_EQ(0u, (bytes.size() - tail.bytes.size()) % 4);
    auto* read = static_cast<TerrainCollider*>(ProduceObject<TerrainCollider>(kMemDefault, kCreateObjectDefault));
    // Read returns the number of bytes consumed; equality shows that nothing was left over.
    EXPECT_EQ(bytes.size(), Read(bytes, *read));
    EXPECT_EQ(&data, read->GetTerrainData());
    EXPECT_FALSE(read->GetCreateTreeColliders());
    // This object is not noted in m_Made, so the test frees it itself.
    DeleteObjectWithLabel(read);
}
