/*
 * Tests Transform from its local pose up to the world: classification of scales, world queries,
 * cached matrices and kept positions, reparenting, path lookup, repair of loaded links and the
 * stream form. Many tests work out one result in two ways, such as the cached matrix against a
 * product in doubles, or a position setter against InverseTransformPoint, and the strictest
 * compare float bits. Make() builds real game objects and records them for the teardown, and
 * Listen() adds a recorder whose lines show which change masks were sent. Links are written
 * directly through the Internal accessors where a test needs a state that SetParent would refuse
 * or keep in step. Validity flags and unresolved references have to be checked before the getters
 * that refresh or resolve them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>

#include "BaseClassesTestSupport.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Math/MathTestHelpers.h"
#include "Runtime/Serialize/SerializeTestSupport.h"

namespace
{
using Events = std::vector<std::string>;

constexpr float kTolerance = 0.00001f;

Quaternionf AboutY(float degrees) { return AxisAngleToQuaternion(Vector3f(0, 1, 0), degrees * kDeg2Rad); }
Quaternionf AboutX(float degrees) { return AxisAngleToQuaternion(Vector3f(1, 0, 0), degrees * kDeg2Rad); }

// Game objects with real transforms; everything made is destroyed after the test.
class TransformTest : public testing::Test
{
protected:
    void SetUp() override { TestEvents().clear(); }
    void TearDown() override
    {
        for (auto& [gameObject, instanceID] : m_Made)
        {
            // A test may have destroyed the object already. The stored address is compared but not
            // followed until the lookup by ID has returned the same object, so a dead pointer is
            // never read.
            if (FindObjectByInstanceID(instanceID) != gameObject)
                continue;
            // Components are destroyed one at a time, without going down to the children, since
            // the children are in the map themselves. The map is ordered by address, so a parent
            // may go before or after its child. The entry is erased first, so the object never
            // lists a destroyed component.
            while (gameObject->GetComponentCount() > 0)
            {
                Component* component = gameObject->GetComponentAtIndex(0);
                gameObject->GetComponentContainer().erase(gameObject->GetComponentContainer().begin());
                DestroyObjectNow(component);
            }
            DestroyObjectNow(gameObject);
        }
    }

    // A game object named name with a reset Transform, under parent when given (local pose kept).
    Transform* Make(const char* name, Transform* parent = nullptr)
    {
        GameObject* gameObject = NewGameObject(name);
        m_Made[gameObject] = gameObject->GetInstanceID();
        auto* transform = static_cast<Transform*>(CreateObjectOfClass(kClassTransform, 0, kMemBaseObject, kCreateObjectDefault));
        AddComponentToList(*gameObject, *transform);
        // Starts from a known pose with no parent; the link to the parent follows.
        transform->Reset();
        if (parent != nullptr)
        {
            EXPECT_TRUE(transform->SetParent(parent, false));
        }
        return transform;
    }
    // The pose is set after the parent, so the arguments are local values whatever the parent's
    // pose is.
    Transform* Make(const char* name, Transform* parent, const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
    {
        Transform* transform = Make(name, parent);
        transform->SetLocalTRS(position, rotation, scale);
        return transform;
    }

    // Attaches a recorder named who, so that the transform sends "OnTransformChanged".
    TestRecorder* Listen(Transform* transform, const char* who)
    {
        auto* recorder = NewComponent<TestRecorder>();
        recorder->who = who;
        AttachComponent(transform->GetGameObject(), *recorder);
        return recorder;
    }

    // The instance ID is kept beside the address so that the teardown can tell a living object
    // from a stale pointer.
    std::map<GameObject*, int> m_Made;
};

// Comparing bits tells 0.0 from -0.0, which the float comparison treats as equal, and leaves no
// room for rounding.
uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

// "type name flags" per node, indented by depth.
void DescribeNodes(const TypeTree& node, int depth, std::string& out)
{
    char line[160];
    // The "%*s" with an empty string yields the two spaces per level. A line longer than the
    // buffer would be cut, not overrun it.
    std::snprintf(line, sizeof(line), "%*s%s %s 0x%x\n", depth * 2, "", node.m_TypeName.c_str(), node.m_FieldName.c_str(), node.m_MetaFlags);
    out += line;
    for (const TypeTree& child : node.m_Children)
        DescribeNodes(child, depth + 1, out);
}

// 4x4 product in double precision, the reference for the cached float chain.
struct Matrix4d
{
    // Element (row, column) is at row + 4 * column, the same layout as Matrix4x4f, so the elements
    // can be compared index by index.
    double m[16];
    static Matrix4d From(const Matrix4x4f& f)
    {
        Matrix4d d;
        for (int i = 0; i < 16; ++i)
            d.m[i] = f[i];
        return d;
    }
    Matrix4d operator*(const Matrix4d& b) const
    {
        Matrix4d c;
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
            {
                double sum = 0;
                // Row of the left matrix times column of the right one, so a * b applies b first,
                // as parent * child requires.
                for (int k = 0; k < 4; ++k)
                    sum += m[r + 4 * k] * b.m[k + 4 * col];
                c.m[r + 4 * col] = sum;
            }
        return c;
    }
};
}

TEST_F(TransformTest, ScaleKindClassifiesTheLocalScale)
{
    // Kind 0 is unit scale, 1 uniform, 2 non-uniform, and 4 is added for a mirror. An odd number
    // of negative axes mirrors: (-1, 1, 1) gives 2 + 4 = 6, while (-1, -1, 1) amounts to a half
    // turn and stays 2. A difference of 0.00005 still counts as equal, one of 0.001 does not.
    const struct
    {
        Vector3f scale;
        int kind;
    } cases[] = {
        {{1, 1, 1}, 0}, {{2, 2, 2}, 1}, {{1, 1, 1.00005f}, 0}, {{1, 1, 1.001f}, 2},
        {{-1, -1, -1}, 6}, {{-1, 1, 1}, 6}, {{-1, -1, 1}, 2}, {{0.5f, 2, 1}, 2},
    };
    Transform* t = Make("Scaled");
    for (const auto& c : cases)
    {
        t->SetLocalScale(c.scale);
        EXPECT_EQ(c.kind, t->GetScaleKind()) << c.scale.x << ", " << c.scale.y << ", " << c.scale.z;
    }
}

TEST_F(TransformTest, ChainTypeCountsMirrorsAndDropsUniformUnderNonUniform)
{
    // The mirror bit of the child toggles that of the parent, while the bit for non-uniform scale
    // stays once set. Two mirrored transforms are 6 and 6, which gives 2. A uniform parent (1)
    // over a non-uniform child (2) gives 2 and not 3, because uniform is dropped beside
    // non-uniform.
    const struct
    {
        Vector3f parent, child;
        uint32_t type;
    } cases[] = {
        {{-1, 1, 1}, {-1, 1, 1}, 2},  // two mirrors cancel
        {{-1, 1, 1}, {1, 1, 1}, 6},
        {{2, 2, 2}, {1, 1, 1}, 1},
        {{2, 2, 2}, {1, 3, 1}, 2},
        {{1, 1, 1}, {1, 1, 1}, 0},
    };
    Transform* parent = Make("Parent");
    Transform* child = Make("Child", parent);
    for (const auto& c : cases)
    {
        parent->SetLocalScale(c.parent);
        child->SetLocalScale(c.child);
        Matrix4x4f matrix;
        // Setting the scales made both caches stale, so this call has to work through the chain;
        // the two calls after it must reach the same type by their own routes.
        EXPECT_EQ(c.type, child->CalculateTransformMatrix(matrix)) << "cached, parent x " << c.parent.x;
        EXPECT_EQ(c.type, GetTransformChainType(*child));
        Vector3f position;
        Quaternionf rotation;
        EXPECT_EQ(c.type, child->GetPositionRotationScaleKind(position, rotation));
        // The cache of a child computed after its parent's takes the parent's bits.
        child->SendTransformChanged(kPositionChanged);
        // Only the child was marked as changed, so the parent's cache is still valid and its type
        // is combined from there instead of from the parent's local scale.
        EXPECT_EQ(c.type, child->CalculateTransformMatrix(matrix)) << "from a valid parent cache";
    }
}

TEST_F(TransformTest, RootPoseIsItsLocalPose)
{
    Transform* root = Make("Root");
    root->SetLocalTRS(Vector3f(1, 2, 3), AboutY(30), Vector3f(2, 3, 4));
    EXPECT_EQ(Vector3f(1, 2, 3), root->GetPosition());

    // The length is the square root of 8, so both non-zero parts are stored as 2 / 2.828 = 0.7071.
    root->SetRotation(Quaternionf(0, 2, 0, 2));
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(Near(root->GetLocalRotation(), Quaternionf(0, h, 0, h), kTolerance)) << "stored normalised";

    Matrix4x4f trs;
    trs.SetTRS(Vector3f(1, 2, 3), root->GetLocalRotation(), Vector3f(2, 3, 4));
    // The scale is non-uniform, so this holds only if the inverse undoes position, rotation and
    // scale in the reverse order.
    EXPECT_TRUE(Near(root->GetWorldToLocalMatrix() * trs, Matrix4x4f::identity(), kTolerance));
    EXPECT_TRUE(Near(root->GetLocalToWorldMatrix(), trs, kTolerance));
}

TEST_F(TransformTest, WorldQueriesFollowTheParentChain)
{
    // Parent at (1, 2, 3), a quarter turn about y, scale 2: its local x axis points along world -z.
    Transform* parent = Make("Parent", nullptr, Vector3f(1, 2, 3), AboutY(90), Vector3f(2, 2, 2));
    Transform* child = Make("Child", parent, Vector3f(1, 0, 0), AboutX(90), Vector3f(1, 1, 1));

    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3),
    // which gives (1, 2, 1).
    EXPECT_TRUE(Near(child->GetPosition(), Vector3f(1, 2, 1), kTolerance));
    EXPECT_TRUE(SameRotation(child->GetRotation(), AboutY(90) * AboutX(90), kTolerance));
    // (0, 1, 0) turns to (0, 0, 1) in the child, scales to (0, 0, 2), turns to (2, 0, 0) in the parent.
    EXPECT_TRUE(Near(child->TransformPoint(Vector3f(0, 1, 0)), Vector3f(3, 2, 1), kTolerance));
    EXPECT_TRUE(Near(child->InverseTransformPoint(Vector3f(1, 2, 1)), Vector3f(0, 0, 0), kTolerance));
    // A direction takes the rotation alone: the result keeps length 1 in spite of the parent's
    // scale of 2 and ignores its position.
    EXPECT_TRUE(Near(parent->TransformDirection(Vector3f(1, 0, 0)), Vector3f(0, 0, -1), kTolerance));
    EXPECT_TRUE(Near(parent->InverseTransformDirection(Vector3f(0, 0, -1)), Vector3f(1, 0, 0), kTolerance));
    EXPECT_TRUE(Near(child->GetLossyScale(), Vector3f(2, 2, 2), kTolerance));

    Matrix4x4f expected;
    expected.SetTRS(Vector3f(1, 2, 1), AboutY(90) * AboutX(90), Vector3f(2, 2, 2));
    EXPECT_TRUE(Near(child->GetLocalToWorldMatrix(), expected, kTolerance));
    EXPECT_TRUE(Near(child->GetWorldToLocalMatrix() * expected, Matrix4x4f::identity(), kTolerance));

    child->SetPosition(Vector3f(1, 2, -1));
    EXPECT_TRUE(Near(child->GetLocalPosition(), Vector3f(2, 0, 0), kTolerance)) << "four units along the parent's x axis, halved by its scale";
    // Places the child so that its local point (0, 1, 0) lands on (5, 5, 5). That point lies (2,
    // 0, 0) from the child in world space, so the child itself goes to (3, 5, 5).
    child->SetPositionWithLocalOffset(Vector3f(5, 5, 5), Vector3f(0, 1, 0));
    EXPECT_TRUE(Near(child->TransformPoint(Vector3f(0, 1, 0)), Vector3f(5, 5, 5), kTolerance));
}

TEST_F(TransformTest, ZeroScaleMapsToZeroInInverseConversions)
{
    Transform* flat = Make("Flat", nullptr, Vector3f(0, 0, 0), Quaternionf::identity(), Vector3f(2, 0, 1));
    // On each axis the point is divided by the scale: 3 / 2 = 1.5 and 3 / 1 = 3. On the flat axis
    // 7 / 0 would be infinite, and 0 is returned instead.
    EXPECT_EQ(Vector3f(1.5f, 0, 3), flat->InverseTransformPoint(Vector3f(3, 7, 3)));
    // The matrix route must agree, so its inverse also needs a zero row for that axis and not
    // infinities.
    const Vector3f viaMatrix = flat->GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(3, 7, 3));
    EXPECT_EQ(Vector3f(1.5f, 0, 3), viaMatrix);
}

TEST_F(TransformTest, NormalisingSettersAndEulerAngles)
{
    Transform* t = Make("Turned");
    t->SetLocalRotation(Quaternionf(0, 0, 0, 0));
    // A zero quaternion has no length to divide by, so the setter stores identity instead of NaNs.
    EXPECT_EQ(Quaternionf::identity(), t->GetLocalRotation());

    t->SetLocalEulerAngles(Vector3f(-30, 0, 0));
    const Vector3f euler = t->GetLocalEulerAngles();
    // The angle is read back in the range from 0 to 360, so -30 returns as 330.
    EXPECT_NEAR(330.0f, euler.x, 0.001f);
    EXPECT_NEAR(0.0f, euler.y, 0.001f);
    EXPECT_NEAR(0.0f, euler.z, 0.001f);
}

TEST_F(TransformTest, RotateAroundTurnsAboutTheAxisAndIgnoresAZeroAxis)
{
    Transform* parent = Make("Parent", nullptr, Vector3f(0, 0, 0), AboutY(90), Vector3f(1, 1, 1));
    Transform* child = Make("Child", parent);
    Listen(child, "child");
    TestEvents().clear();

    child->RotateAround(Vector3f(0, 0, 0), 1.0f);
    // An axis of length 0.001 counts as zero just as the true zero axis above does. Both calls
    // return before writing or sending anything.
    child->RotateAroundLocal(Vector3f(0.001f, 0, 0), 1.0f);
    EXPECT_EQ(Quaternionf::identity(), child->GetLocalRotation());
    EXPECT_TRUE(TestEvents().empty()) << "nothing sent for a zero axis";

    // World x is the child's local z; a quarter turn about it.
    child->RotateAround(Vector3f(1, 0, 0), kHalfPI);
    // A world turn goes in front of the existing world rotation. The parent stays as it was, so
    // the child's local rotation takes up the whole change.
    EXPECT_TRUE(SameRotation(child->GetRotation(), AboutX(90) * AboutY(90), kTolerance));
    child->RotateAroundLocal(Vector3f(0, 3, 0), kPI);
    // The axis of length 3 is normalised first: a longer axis does not turn further. A local turn
    // goes in front of the local rotation, which here was the quarter turn about z.
    EXPECT_TRUE(SameRotation(child->GetLocalRotation(), AboutY(180) * AxisAngleToQuaternion(Vector3f(0, 0, 1), kHalfPI), kTolerance));
    // One message for each turn that took place, with mask 2 for rotation alone.
    EXPECT_EQ((Events{"child OnTransformChanged 2", "child OnTransformChanged 2"}), TestEvents());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndSendsEachSetterThenParent)
{
    Transform* oldParent = Make("Old", nullptr, Vector3f(1, 0, 0), AboutY(90), Vector3f(2, 2, 2));
    Transform* newParent = Make("New", nullptr, Vector3f(0, 5, 0), AboutX(45), Vector3f(1, 1, 1));
    Transform* child = Make("Child", oldParent, Vector3f(1, 1, 1), AboutX(10), Vector3f(1, 1, 1));
    Transform* grandchild = Make("Grandchild", child);
    Listen(child, "child");
    Listen(grandchild, "grand");
    // The world pose is noted before the move, as it is the only reference afterwards.
    const Vector3f position = child->GetPosition();
    const Quaternionf rotation = child->GetRotation();
    TestEvents().clear();

    ASSERT_TRUE(child->SetParent(newParent, true));
    // Mask bits: 1 position, 2 rotation, 32 parent, and a scale change sends 11. Keeping the world
    // pose means rotation, position and scale are set one after the other, each sending on its
    // own, with the parent message last. The grandchild gets 3 where the child gets 2, because a
    // turning parent also moves what hangs below it; in the same way 32 becomes 33.
    EXPECT_EQ((Events{"child OnTransformChanged 2", "grand OnTransformChanged 3", "child OnTransformChanged 1", "grand OnTransformChanged 1",
                      "child OnTransformChanged 11", "grand OnTransformChanged 11", "child OnTransformChanged 32",
                      "grand OnTransformChanged 33"}),
              TestEvents());
    EXPECT_EQ(newParent, child->GetParent());
    EXPECT_EQ(0, oldParent->GetChildrenCount());
    EXPECT_TRUE(Near(child->GetPosition(), position, 0.0001f));
    EXPECT_TRUE(SameRotation(child->GetRotation(), rotation, kTolerance));
    // The new parent has scale 1, so the child's local scale has to become 2.
    EXPECT_TRUE(Near(child->GetLossyScale(), Vector3f(2, 2, 2), 0.0001f)) << "the old world scale moved into the local scale";

    TestEvents().clear();
    const Vector3f local = child->GetLocalPosition();
    ASSERT_TRUE(child->SetParent(nullptr, false));
    // Without the pose to keep no setter runs, and one message carries the whole change: 32 + 11 =
    // 43.
    EXPECT_EQ((Events{"child OnTransformChanged 43", "grand OnTransformChanged 43"}), TestEvents());
    EXPECT_EQ(local, child->GetPosition()) << "without keeping the pose the local values become the world ones";
    EXPECT_EQ(0, newParent->GetChildrenCount());
}

TEST_F(TransformTest, ReparentingIsRefusedOntoItselfADescendantOrABusyParent)
{
    Transform* root = Make("Root");
    Transform* child = Make("Child", root);
    Transform* grandchild = Make("Grandchild", child);
    Transform* other = Make("Other");

    EXPECT_FALSE(child->SetParent(child));
    // Accepting this would close a loop, and walks to the root would not end.
    EXPECT_FALSE(child->SetParent(grandchild));
    EXPECT_EQ(root, child->GetParent());
    EXPECT_EQ(child, root->GetChild(0));

    // A parent that is being destroyed: refused without a message.
    MarkGameObjectDestroying(other->GetGameObject());
    {
        // This refusal is expected to be silent, in contrast to the one for a parent that is
        // changing its active state.
        ConsoleOutput console;
        EXPECT_FALSE(child->SetParent(other));
        EXPECT_EQ("", console.Text());
    }

    // A parent that is being deactivated: refused with the message, from its own Deactivate.
    Transform* busy = Make("Busy");
    TestRecorder* recorder = Listen(busy, "busy");
    ActivateGameObject(busy->GetGameObject());
    // Static, so that the callback below can reach them without capturing anything.
    static Transform* sMover;
    static bool sResult;
    sMover = child;
    // Starts as true, so the test also fails when the callback is never run.
    sResult = true;
    recorder->onDeactivate = [](TestRecorder& self) { sResult = sMover->SetParent(GetTransformOf(self.GetGameObject())); };
    ConsoleOutput console;
    DeactivateGameObject(busy->GetGameObject(), kNormalDeactivate);
    EXPECT_FALSE(sResult);
    EXPECT_EQ(1, console.Count("Cannot change GameObject hierarchy while activating or deactivating the parent."));
    EXPECT_EQ(root, child->GetParent());
}

TEST_F(TransformTest, SettingTheSameParentMovesTheChildToTheEnd)
{
    Transform* root = Make("Root");
    Transform* a = Make("A", root);
    Transform* b = Make("B", root);
    Listen(a, "a");
    TestEvents().clear();
    // The parent is the same, but the call is not a no-op: the child leaves its place, is entered
    // again at the end and sends the full mask 43.
    ASSERT_TRUE(a->SetParent(root, false));
    EXPECT_EQ(b, root->GetChild(0));
    EXPECT_EQ(a, root->GetChild(1));
    EXPECT_EQ((Events{"a OnTransformChanged 43"}), TestEvents());

    // Takes away the list entry alone. The two directions of the link are out of step afterwards,
    // so a caller has to set the parent itself if it wants a root.
    a->RemoveFromParent();
    EXPECT_EQ(1, root->GetChildrenCount());
    EXPECT_EQ(root, a->GetParent()) << "the parent reference stays";
}

TEST_F(TransformTest, ChangesInvalidateTheWholeSubtree)
{
    Transform* root = Make("Root");
    Transform* child = Make("Child", root, Vector3f(1, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Transform* grandchild = Make("Grandchild", child, Vector3f(0, 1, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    // Asking for the leaf's matrix fills the caches of the transforms above it as well, which
    // gives the next check its starting state.
    EXPECT_EQ(Vector3f(1, 1, 0), grandchild->GetLocalToWorldMatrix().GetPosition());
    EXPECT_TRUE(root->IsWorldCacheValid() && child->IsWorldCacheValid() && grandchild->IsWorldCacheValid());
    // Cleared by hand, so that a flag seen later can come from the next change only.
    for (Transform* t : {root, child, grandchild})
        t->SetHasChanged(false);

    root->SetLocalPosition(Vector3f(10, 0, 0));
    EXPECT_FALSE(child->IsWorldCacheValid() || grandchild->IsWorldCacheValid());
    EXPECT_TRUE(root->GetHasChanged() && child->GetHasChanged() && grandchild->GetHasChanged());
    // The root's 10 plus the child's 1 along x, and the grandchild's own 1 along y.
    EXPECT_EQ(Vector3f(11, 1, 0), grandchild->GetLocalToWorldMatrix().GetPosition());
    // The value was already refreshed by the grandchild's query, which passes through the child.
    EXPECT_EQ(Vector3f(11, 0, 0), child->GetLocalToWorldMatrix().GetPosition()) << "refreshed on the way";

    root->SetLocalScale(Vector3f(2, 2, 2));
    // The scale doubles the offsets below the root but not the root's own position: 10 + 2 * 1 =
    // 12 and 2 * 1 = 2.
    EXPECT_EQ(Vector3f(12, 2, 0), grandchild->GetLocalToWorldMatrix().GetPosition());

    // A leaf nobody listens to takes the same marks from a set as from the walk.
    EXPECT_TRUE(grandchild->IsWorldCacheValid());
    grandchild->SetHasChanged(false);
    const uint32_t writes = grandchild->GetPoseWrites();
    // The target is a world position, and the set must mark the cache stale and move the count of
    // pose writes, although this transform has neither children nor listeners.
    grandchild->SetPosition(Vector3f(5, 5, 5));
    EXPECT_FALSE(grandchild->IsWorldCacheValid());
    EXPECT_TRUE(grandchild->GetHasChanged());
    EXPECT_NE(writes, grandchild->GetPoseWrites());
}

TEST_F(TransformTest, DeepHierarchyMatchesTheProductOfLocalMatrices)
{
    // Deeper than the 31-entry stack, so one slice is refreshed by the unstacked walk.
    Transform* t = Make("Level0", nullptr, Vector3f(0.1f, 0.2f, 0.3f), AboutY(3), Vector3f(1, 1, 1));
    Matrix4x4f local;
    // The reference multiplies the transforms' own local matrices, so a difference can come only
    // from how the chain is combined.
    local.SetTRS(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
    Matrix4d expected = Matrix4d::From(local);
    std::vector<Transform*> chain{t};
    for (int level = 1; level <= 40; ++level)
    {
        // Levels 7, 14, 21, 28 and 35 are non-uniform. Below them the product is no longer a plain
        // position, rotation and scale, so a walk that combined those three would drift away from
        // the matrices.
        const Vector3f scale = level % 7 == 0 ? Vector3f(1.01f, 0.99f, 1.0f) : Vector3f(1, 1, 1);
        t = Make("Level", t, Vector3f(0.5f, -0.25f, 0.125f * float(level % 3)), AboutX(float(level)) * AboutY(2), scale);
        local.SetTRS(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
        // The child's matrix goes on the right, since its local pose is applied before that of its
        // ancestors.
        expected = expected * Matrix4d::From(local);
        chain.push_back(t);
    }
    ASSERT_EQ(40, t->GetHierarchyDepth());
    const Matrix4x4f actual = t->GetLocalToWorldMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], actual[i], 0.0005) << "element " << i;
    // The position has its own route to the root; it has to agree with the matrix built through
    // the caches.
    EXPECT_TRUE(Near(actual.GetPosition(), t->GetPosition(), 0.0005f));
    // The leaf and 30 ancestors were stacked; level 9 above them was refreshed by one walk to the
    // root, which leaves the levels above it stale.
    for (int level = 0; level <= 40; ++level)
        EXPECT_EQ(level >= 9, chain[level]->IsWorldCacheValid()) << "level " << level;

    // A change in the middle, then the leaf again from the valid caches above it.
    chain[20]->SetLocalPosition(chain[20]->GetLocalPosition() + Vector3f(1, 0, 0));
    // Staleness goes down from level 20 and not up, so the next refresh can stop at level 19.
    EXPECT_TRUE(chain[19]->IsWorldCacheValid());
    EXPECT_TRUE(Near(t->GetLocalToWorldMatrix().GetPosition(), t->GetPosition(), 0.0005f));
}

// A world position is kept between reads and the count of pose changes moves only when one was
// kept: every read must still see every change before it, however the changes and reads interleave.
TEST_F(TransformTest, KeptWorldPositionsFollowEveryChangeWithOrWithoutReadsBetween)
{
    Transform* root = Make("Root", nullptr, Vector3f(1, 2, 3), AboutY(30), Vector3f(2, 2, 2));
    Transform* middle = Make("Middle", root, Vector3f(0, 1, 0), AboutX(45), Vector3f(1, 1, 1));
    Transform* leaf = Make("Leaf", middle, Vector3f(0, 0, 1), Quaternionf::identity(), Vector3f(1, 1, 1));
    // The walk from the leaf up, never kept.
    auto walked = [](const Transform* t) { return t->TransformPoint(Vector3f(0, 0, 0)); };
    EXPECT_TRUE(Near(walked(leaf), leaf->GetPosition(), kTolerance));
    EXPECT_TRUE(Near(walked(middle), middle->GetPosition(), kTolerance));

    // Several changes with no read between them, then reads.
    root->SetLocalPosition(Vector3f(5, 0, 0));
    // The three writes hit two different ancestors with no read between them. If the count moves
    // only for the first one, the later ones must still be seen.
    middle->SetLocalRotation(AboutY(90));
    root->SetLocalScale(Vector3f(1, 3, 1));
    EXPECT_TRUE(Near(walked(leaf), leaf->GetPosition(), kTolerance));
    EXPECT_TRUE(Near(walked(middle), middle->GetPosition(), kTolerance));
    // A change right after a read, and one through the storage the animation sampler writes.
    middle->SetLocalPosition(Vector3f(0, -2, 0));
    EXPECT_TRUE(Near(walked(leaf), leaf->GetPosition(), kTolerance));
    // The assignment goes through a reference, so no setter sees the new value, and yet the leaf
    // below must not return its kept position.
    middle->GetLocalPositionStorage() = Vector3f(4, 0, 0);
    EXPECT_TRUE(Near(walked(leaf), leaf->GetPosition(), kTolerance));

    // World positions set and read back, on a chain deeper than the walk's 31-entry stack too.
    leaf->SetPosition(Vector3f(-3, 7, 2));
    EXPECT_TRUE(Near(Vector3f(-3, 7, 2), leaf->GetPosition(), 0.0001f));
    Transform* deep = leaf;
    for (int level = 0; level < 40; ++level)
        deep = Make("Level", deep, Vector3f(0.5f, -0.25f, 0.125f), AboutX(float(level)), Vector3f(1, 1, 1));
    for (const Vector3f& target : {Vector3f(1, 2, 3), Vector3f(-4, 0.5f, 9)})
    {
        // Each target is read back twice, from the kept position and by the walk. The second
        // target shows that the first one was not held on to. The tolerance is wider because
        // rounding adds up over more than 40 levels.
        deep->SetPosition(target);
        EXPECT_TRUE(Near(target, deep->GetPosition(), 0.001f));
        EXPECT_TRUE(Near(target, walked(deep), 0.001f));
    }
}

TEST_F(TransformTest, SplitScaleSeparatesNonUniformScale)
{
    Transform* parent = Make("Parent", nullptr, Vector3f(1, 2, 3), AboutY(90), Vector3f(1, 2, 1));
    Transform* child = Make("Child", parent, Vector3f(1, 0, 0), Quaternionf::identity(), Vector3f(1, 1, 1));
    Matrix4x4f matrix, scale;
    float uniform = 0;
    // Type 2 means non-uniform: the matrix is left with rotation and position, the scale goes into
    // a matrix of its own, and the single factor stays 1. Multiplying the two gives the full
    // matrix back.
    EXPECT_EQ(2u, child->CalculateTransformMatrixSplitScale(matrix, scale, uniform));
    EXPECT_EQ(1.0f, uniform);
    EXPECT_TRUE(Near(matrix, child->GetLocalToWorldMatrixNoScale(), kTolerance));
    EXPECT_TRUE(Near(matrix * scale, child->GetLocalToWorldMatrix(), kTolerance));
    Matrix4x4f viaCache;
    // Reaches the same scale matrix starting from the cached world matrix.
    EXPECT_EQ(2u, child->CalculateScaleMatrix(viaCache));
    EXPECT_TRUE(Near(viaCache, scale, kTolerance));

    parent->SetLocalScale(Vector3f(3, 3, 3));
    // A uniform scale is not split off. The factor 3 stays inside the matrix and is also returned,
    // while the scale matrix is exactly identity. Callers have to look at the type to know which
    // of the two carries the scale.
    EXPECT_EQ(1u, child->CalculateTransformMatrixSplitScale(matrix, scale, uniform));
    EXPECT_EQ(3.0f, uniform);
    EXPECT_TRUE(Near(scale, Matrix4x4f::identity(), 0));
    EXPECT_TRUE(Near(matrix, child->GetLocalToWorldMatrix(), kTolerance));
}

TEST_F(TransformTest, PathLookupBelowATransform)
{
    Transform* root = Make("Root");
    Transform* a1 = Make("A", root);
    Transform* a2 = Make("A", root);
    Transform* sibling = Make("Sibling", root);
    // Under the first A there is a C but no B, so "A/B" runs into a dead end there and has to go
    // on to the second A.
    Make("C", a1);
    Transform* b = Make("B", a2);
    Transform* dots = Make("..x", root);

    EXPECT_EQ(b, root->FindRelativeTransformWithPath("A/B")) << "every child named A is tried";
    EXPECT_EQ(sibling, a1->FindRelativeTransformWithPath("../Sibling"));
    EXPECT_EQ(root, a1->FindRelativeTransformWithPath(".."));
    // There is nothing above a root, so the lookup ends with null, and so does any path that
    // continues from there.
    EXPECT_EQ(nullptr, root->FindRelativeTransformWithPath(".."));
    EXPECT_EQ(nullptr, root->FindRelativeTransformWithPath("../A"));
    EXPECT_EQ(dots, root->FindRelativeTransformWithPath("..x")) << "two dots and more are a plain name";
    EXPECT_EQ(nullptr, root->FindRelativeTransformWithPath("a")) << "case-sensitive";
    // C exists, but under the first A and not under B: each part is looked for only among the
    // children of the transform found so far.
    EXPECT_EQ(nullptr, root->FindRelativeTransformWithPath("A/B/C"));
}

TEST_F(TransformTest, PathLookupFromTheActiveGameObjects)
{
    Transform* holder = Make("Holder");
    Transform* nestedRoot = Make("Root", holder);
    Transform* nestedChild = Make("Child", nestedRoot);
    Transform* root = Make("Root");
    Transform* inactiveChild = Make("Child", root);
    Transform* otherRoot = Make("Root");
    Transform* activeChild = Make("Child", otherRoot);
    // Children's own flags first, then the roots in list order; inactiveChild keeps its flag clear.
    for (Transform* t : {nestedChild, nestedRoot, activeChild, holder, root, otherRoot})
        ActivateGameObject(t->GetGameObject());
    ASSERT_FALSE(IsActive(inactiveChild->GetGameObject()));

    // A leading slash admits only objects without a parent.
    EXPECT_EQ(root, FindActiveTransformWithPath("/Root")) << "the nested Root has a parent";
    // Without the slash any active object may match the first part. The nested Root comes ahead of
    // the others, so its child is the one returned.
    EXPECT_EQ(nestedChild, FindActiveTransformWithPath("Root/Child"));
    // The first top-level Root has a Child that is inactive. The lookup does not give up there but
    // goes on to the next Root with the same name.
    EXPECT_EQ(activeChild, FindActiveTransformWithPath("/Root/Child")) << "the inactive child is skipped";
    EXPECT_EQ(nullptr, FindActiveTransformWithPath("/"));
    EXPECT_EQ(nullptr, FindActiveTransformWithPath("Nobody"));
}

TEST_F(TransformTest, PathLookupStopsPastTheNestingLimit)
{
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    // Each "B/../" goes two levels deeper (into B, back into A); the lookup starts at level 1.
    auto path = [](int pairs) {
        std::string text;
        for (int i = 0; i < pairs; ++i)
            text += "B/../";
        return text + "B";
    };
    // 1 + 2 * 999 = 1999 levels still pass and 1 + 2 * 1000 = 2001 do not, so the limit lies
    // between the two.
    EXPECT_EQ(b, a->FindRelativeTransformWithPath(path(999).c_str())) << "1,999 levels";
    EXPECT_EQ(nullptr, a->FindRelativeTransformWithPath(path(1000).c_str())) << "2,001 levels";
    // The same transform is asked again right after the refusal. A depth counter left raised by
    // the aborted lookup would make this simple path fail too.
    EXPECT_EQ(b, a->FindRelativeTransformWithPath("B")) << "the counter unwinds";
}

TEST_F(TransformTest, CheckConsistencyRepairsLoadedValuesAndLinks)
{
    Transform* parent = Make("Parent");
    Transform* child = Make("Child");
    Transform* stranger = Make("Stranger");
    Transform* strangersParent = Make("Elsewhere");

    // The child names the parent, which does not list it; the parent lists a stranger with
    // another parent and an entry that cannot be loaded.
    child->GetParentInternal() = parent;
    // Direct writes set one side of a link alone, as a damaged load would leave it; SetParent
    // would have kept both sides in step.
    stranger->GetParentInternal() = strangersParent;
    parent->GetChildrenInternal().push_back(stranger);
    ImmediatePtr<Transform> missing;
    // No object has this ID, so resolving the entry yields nothing.
    missing.SetInstanceID(999996);
    parent->GetChildrenInternal().push_back(missing);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A NaN or an infinity in the position and the scale, and a NaN in the rotation, to see how
    // far each repair reaches.
    child->SetLocalTRS(Vector3f(nan, 1, inf), Quaternionf(nan, 0, 0, 1), Vector3f(1, -inf, 1));
    ConsoleOutput console;
    // The child goes first and enters itself in the parent's list. The parent's own check then has
    // one good entry to keep and two bad ones to drop.
    child->CheckConsistency();
    parent->CheckConsistency();

    // The position and the scale are repaired per component: the finite 1 values survive and the
    // others become 0. A rotation makes no sense with one part replaced, so it becomes identity as
    // a whole.
    EXPECT_EQ(Vector3f(0, 1, 0), child->GetLocalPosition());
    EXPECT_EQ(Vector3f(1, 0, 1), child->GetLocalScale());
    EXPECT_EQ(Quaternionf::identity(), child->GetLocalRotation());
    // The stranger is dropped because its own parent link names another transform. The child's
    // link decides, not the parent's list.
    ASSERT_EQ(1, parent->GetChildrenCount());
    EXPECT_EQ(child, parent->GetChild(0));
    EXPECT_EQ(1, console.Count("CheckConsistency: Transform child can't be loaded"));
    EXPECT_EQ(1, console.Count("CheckConsistency: Transform child has another parent"));
}

TEST_F(TransformTest, CheckConsistencyOfALongChildListKeepsOneEntryPerChildInOrder)
{
    // Longer than the lists searched entry by entry; children checked in and out of list order.
    Transform* parent = Make("Parent");
    std::vector<Transform*> children;
    for (int i = 0; i < 40; ++i)
    {
        children.push_back(Make(("Child" + std::to_string(i)).c_str()));
        children.back()->GetParentInternal() = parent;
        // Child 7 names the parent but is missing from its list; it has to add itself when it is
        // checked.
        if (i != 7)
            parent->GetChildrenInternal().push_back(children.back());
    }
    // Three second entries: 3 and 39 at the end, and 0 in the middle at index 20. The copy at
    // index 20 pushes later children back by one, so a position remembered from before the insert
    // would be wrong.
    parent->GetChildrenInternal().push_back(children[3]);
    parent->GetChildrenInternal().push_back(children[39]);
    parent->GetChildrenInternal().insert(parent->GetChildrenInternal().begin() + 20, children[0]);

    ConsoleOutput console;
    // Jumps forwards and backwards in the list, so a search that assumes the next child follows
    // the last one must still find every entry. Children that are already listed must not be
    // entered again.
    for (int i : {0, 1, 2, 30, 7, 8, 39})
        children[i]->CheckConsistency();
    parent->CheckConsistency();

    EXPECT_EQ(3, console.Count("CheckConsistency: Transform child is listed twice. Removing the second entry."));
    std::vector<Transform*> expected;
    for (int i = 0; i < 40; ++i)
        if (i != 7)
            expected.push_back(children[i]);
    // Child 7 was entered at the end by its own check, behind the duplicates that the parent's
    // check then removes. The first entry of each child stays where it was, so the rest keep their
    // order.
    expected.push_back(children[7]);
    ASSERT_EQ(int(expected.size()), parent->GetChildrenCount());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], parent->GetChild(int(i))) << i;
}

TEST_F(TransformTest, ListenersFollowTheGameObjectsHandlers)
{
    Transform* t = Make("Watched");
    // No component handles OnTransformChanged yet, so the transform does not need to send
    // anything.
    EXPECT_FALSE(t->GetNotifyChanges());
    TestRecorder* recorder = Listen(t, "watcher");
    EXPECT_TRUE(t->GetNotifyChanges());
    TestEvents().clear();
    t->SetLocalPosition(Vector3f(1, 0, 0));
    t->SetLocalScale(Vector3f(2, 1, 1));
    t->Reset();
    // Masks: 1 for a position, 11 for a scale and 43 for a reset, which also counts as a change of
    // parent.
    EXPECT_EQ((Events{"watcher OnTransformChanged 1", "watcher OnTransformChanged 11", "watcher OnTransformChanged 43"}), TestEvents());

    GameObject& gameObject = t->GetGameObject();
    // Detached first, so that the game object works out its handlers again and does not list a
    // destroyed component.
    DetachComponentAt(gameObject, IndexOfComponent(gameObject, recorder));
    DestroyObjectNow(recorder);
    EXPECT_FALSE(t->GetNotifyChanges());
}

TEST_F(TransformTest, StreamFormIsThePoseThenTheHierarchyReferences)
{
    Transform* parent = Make("Parent");
    const Quaternionf rotation = AboutY(90);
    Transform* t = Make("Moved", parent, Vector3f(1, 2, 3), rotation, Vector3f(1, 1, 2));
    Transform* first = Make("First", t);
    Transform* second = Make("Second", t);

    auto write = [](Transform& transform, uint32_t options) {
        // The full stream is 76 bytes, so it runs over the end of a 64-byte block and the writer
        // has to change blocks.
        TestBlockWriter sink(64);
        BinaryWriteTransfer transfer;
        transfer.Init(sink, options);
        transform.TransferWrite(transfer);
        transfer.End();
        return sink.Contents();
    };
    ByteBuilder pose;
    pose.LE32(uint32_t(t->GetGameObject().GetInstanceID())).LE32(0);
    // The rotation comes first, then the position and the scale, ten floats in all.
    for (float value : {rotation.x, rotation.y, rotation.z, rotation.w, 1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 2.0f})
        pose.LE32(FloatBits(value));
    ByteBuilder full = pose;
    // The number of children, each as a reference of two words, and the father last.
    full.LE32(2).LE32(uint32_t(first->GetInstanceID())).LE32(0).LE32(uint32_t(second->GetInstanceID())).LE32(0);
    full.LE32(uint32_t(parent->GetInstanceID())).LE32(0);
    EXPECT_EQ(full.bytes, write(*t, 0));
    // A copy also drops the game object reference, which is the first 8 bytes of the pose.
    EXPECT_EQ(Bytes(pose.bytes.begin() + 8, pose.bytes.end()), write(*t, kTransferObjectCopy)) << "no hierarchy in copies";

    // Read back into a bare transform: references stay instance IDs until first use.
    auto* copy = static_cast<Transform*>(CreateObjectOfClass(kClassTransform, 0, kMemBaseObject, kCreateObjectDefault));
    // Blocks of 16 bytes put a boundary inside the rotation, which lies at bytes 8 to 24, so the
    // read has to join values from two blocks.
    TestBlockSource source(full.bytes, 16);
    BinaryReadTransfer read;
    read.Init(source, 0, full.bytes.size(), 0);
    copy->TransferRead(read);
    // Every byte was consumed: a field that was skipped or read twice would show here before the
    // single values are looked at.
    EXPECT_EQ(full.bytes.size(), read.End());
    EXPECT_EQ(Vector3f(1, 2, 3), copy->GetLocalPosition());
    EXPECT_EQ(rotation, copy->GetLocalRotation());
    EXPECT_EQ(2, copy->GetScaleKind()) << "classified when read";
    ASSERT_EQ(2, copy->GetChildrenCount());
    // Checked before GetChild and GetParent, which replace the held ID by the object.
    EXPECT_TRUE(copy->GetChildrenInternal()[1].IsUnresolved());
    EXPECT_TRUE(copy->GetParentInternal().IsUnresolved());
    EXPECT_EQ(second, copy->GetChild(1));
    // GetChild resolved the entry in the list itself, so a second call needs no lookup by ID.
    EXPECT_FALSE(copy->GetChildrenInternal()[1].IsUnresolved());
    EXPECT_EQ(parent, copy->GetParent());
    EXPECT_EQ(&t->GetGameObject(), copy->GetGameObjectPtr());
    // The copy names a game object that does not list it. The reference is cut so that destroying
    // the copy leaves that game object alone.
    copy->GetGameObjectReference() = nullptr;
    DestroyObjectNow(copy);

    TypeTree tree;
    TypeTreeTransfer describe(tree, 0, t, sizeof(Transform));
    t->TransferTypeTree(describe);
    std::string text;
    DescribeNodes(tree, 0, text);
    EXPECT_EQ("Transform Base 0x0\n"
              "  PPtr<GameObject> m_GameObject 0x10041\n"
              "    SInt32 m_FileID 0x10041\n"
              "    SInt32 m_PathID 0x10041\n"
              "  Quaternionf m_LocalRotation 0x200800\n"
              "    float x 0x200800\n"
              "    float y 0x200800\n"
              "    float z 0x200800\n"
              "    float w 0x200800\n"
              "  Vector3f m_LocalPosition 0x200800\n"
              "    float x 0x200800\n"
              "    float y 0x200800\n"
              "    float z 0x200800\n"
              "  Vector3f m_LocalScale 0x200800\n"
              "    float x 0x200800\n"
              "    float y 0x200800\n"
              "    float z 0x200800\n"
              "  vector m_Children 0x10041\n"
              "    Array Array 0x10041\n"
              "      SInt32 size 0x10041\n"
              "      PPtr<Transform> data 0x10041\n"
              "        SInt32 m_FileID 0x10041\n"
              "        SInt32 m_PathID 0x10041\n"
              "  PPtr<Transform> m_Father 0x10001\n"
              "    SInt32 m_FileID 0x10001\n"
              "    SInt32 m_PathID 0x10001\n",
              text);
}

namespace
{
// Loading the object of the one instance ID it holds runs what the woken objects' checks would do
// to the parent's children list, and answers the loaded transform (or none).
class ListEditingStore : public PersistentObjectStore
{
public:
    Object* LoadObjectThreaded(int instanceID) override
    {
        // Other IDs answer null without running the edit, so the edit happens exactly at the
        // chosen entry.
        if (instanceID != id)
            return nullptr;
        // Runs before the answer is returned, while the caller is still in the middle of resolving
        // a list entry. Whatever the caller held into the list may be dead afterwards.
        onLoad();
        return loaded;
    }
    int id = 0;
    std::function<void()> onLoad;
    Transform* loaded = nullptr;
};
}

TEST_F(TransformTest, CheckConsistencyHoldsWhenResolvingAChildEditsTheList)
{
    // A child that is not in memory yet, then two listed children; its load either empties the list
    // (the woken children cut themselves away) or makes it grow past its storage (more children
    // enter themselves).
    for (const bool empties : {true, false})
    {
        SCOPED_TRACE(empties ? "list emptied" : "list grown");
        Transform* parent = Make("Parent");
        Transform* first = Make("First");
        Transform* second = Make("Second");
        std::vector<Transform*> entering;
        // A reference to the parent's own list, used by the load callback to edit it under the
        // running check.
        auto& list = parent->GetChildrenInternal();
        ImmediatePtr<Transform> notLoaded;
        notLoaded.SetInstanceID(999994);
        list.push_back(notLoaded);
        for (Transform* child : {first, second})
        {
            child->GetParentInternal() = parent;
            list.push_back(child);
        }
        ListEditingStore store;
        store.id = 999994;
        // Captures this iteration's variables by reference, so the store must not be reachable
        // after the iteration ends.
        store.onLoad = [&]
        {
            if (empties)
            {
                first->GetParentInternal() = nullptr;
                second->GetParentInternal() = nullptr;
                // The parent links were cleared first, so the children agree with the empty list.
                // The check must notice that the entry it was working on no longer exists.
                list.clear();
                return;
            }
            // Forty entries on top of three force the list to move its storage. A reference or
            // iterator taken before the load would point into freed memory.
            for (int i = 0; i < 40; ++i)
            {
                entering.push_back(Make(("Entering" + std::to_string(i)).c_str()));
                entering.back()->GetParentInternal() = parent;
                list.push_back(entering.back());
            }
        };
        SetPersistentObjectStore(&store);
        ConsoleOutput console;
        parent->CheckConsistency();
        // The store is a local of this iteration, so it is taken out before it goes away, and
        // before the teardown can look anything up.
        SetPersistentObjectStore(nullptr);

        std::vector<Transform*> expected;
        if (!empties)
        {
            // The entry that could not be loaded is gone, the two listed children keep their order
            // and the entering ones follow. With the list emptied there is nothing left to drop,
            // so nothing is reported either.
            expected = {first, second};
            expected.insert(expected.end(), entering.begin(), entering.end());
        }
        ASSERT_EQ(int(expected.size()), parent->GetChildrenCount());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(expected[i], parent->GetChild(int(i))) << i;
        EXPECT_EQ(empties ? 0 : 1, console.Count("CheckConsistency: Transform child can't be loaded"));
    }
}

// A transform's count of pose writes must move with every write that may change its local or world
// pose (its own, an ancestor's, its place in the hierarchy), however the write is made, and stay for
// reads and for writes to transforms outside its chain: a reader skips an unmoved transform.
TEST_F(TransformTest, PoseWritesMoveForEveryChangeOfTheTransformOrAnAncestorAndOnlyThen)
{
    // One way of reading or writing, together with the names of the transforms whose count has to
    // move for it.
    struct Case
    {
        const char* write;
        std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> apply;
        const char* moved;  // which of root, middle, leaf and other count the write
    };
    // Setters move the count of the transform and of those below it, and setting an equal value
    // counts too, since no comparison is made. Taking a storage reference is different: the
    // sampler's row expects the middle alone, without the leaf.
    const Case cases[] = {
        {"world position read", [](Transform&, Transform&, Transform& l, Transform&) { l.GetPosition(); }, ""},
        {"matrix read", [](Transform&, Transform&, Transform& l, Transform&) { l.GetLocalToWorldMatrix(); }, ""},
        {"local position", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalPosition(Vector3f(1, 0, 0)); }, "middle leaf"},
        {"the same local position", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalPosition(m.GetLocalPosition()); }, "middle leaf"},
        {"local rotation", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalRotation(AboutY(10)); }, "root middle leaf"},
        {"local scale", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalScale(Vector3f(1, 1, 2)); }, "leaf"},
        {"local pose at once", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalTRS(Vector3f(0, 1, 0), AboutX(5), Vector3f(2, 2, 2)); }, "middle leaf"},
        {"world position", [](Transform&, Transform& m, Transform&, Transform&) { m.SetPosition(Vector3f(3, 3, 3)); }, "middle leaf"},
        {"world rotation", [](Transform&, Transform&, Transform& l, Transform&) { l.SetRotation(AboutX(20)); }, "leaf"},
        {"leaf's world position", [](Transform&, Transform&, Transform& l, Transform&) { l.SetPosition(Vector3f(-2, 0, 5)); }, "leaf"},
        {"silent write back", [](Transform&, Transform& m, Transform&, Transform&) { m.SetPositionAndRotationSilently(Vector3f(0, 0, 1), AboutY(1)); }, "middle leaf"},
        {"sampler's storage", [](Transform&, Transform& m, Transform&, Transform&) { m.GetLocalRotationStorage() = AboutX(7); }, "middle"},
        {"pose writer's storage", [](Transform&, Transform&, Transform& l, Transform&) { l.GetLocalScaleStorageUncounted() = Vector3f(3, 3, 3); }, "leaf"},
        {"reparented", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o); }, "middle leaf"},
        {"reset", [](Transform&, Transform& m, Transform&, Transform&) { m.Reset(); }, "middle leaf"},
        {"another root moved", [](Transform&, Transform&, Transform&, Transform& o) { o.SetLocalPosition(Vector3f(9, 0, 0)); }, "other"},
    };
    for (const Case& c : cases)
    {
        // A fresh hierarchy per case, so that no kept position or count from an earlier write
        // decides the result.
        Transform* root = Make("Root", nullptr, Vector3f(1, 2, 3), AboutY(30), Vector3f(2, 2, 2));
        Transform* middle = Make("Middle", root, Vector3f(0, 1, 0), AboutX(45), Vector3f(1, 1, 1));
        Transform* leaf = Make("Leaf", middle, Vector3f(0, 0, 1), Quaternionf::identity(), Vector3f(1, 1, 1));
        Transform* other = Make("Other");
        const Transform* all[] = {root, middle, leaf, other};
        const char* names[] = {"root", "middle", "leaf", "other"};
        uint32_t before[4];
        for (int i = 0; i < 4; ++i)
        {
            before[i] = all[i]->GetPoseWrites();
            // A new transform that has been posed already has a count other than 0.
            EXPECT_NE(0u, before[i]) << c.write;
        }
        c.apply(*root, *middle, *leaf, *other);
        std::string moved;
        // Joins the names in the fixed order root, middle, leaf, other, so the expected strings
        // have to use that order as well.
        for (int i = 0; i < 4; ++i)
            if (all[i]->GetPoseWrites() != before[i])
                moved += std::string(moved.empty() ? "" : " ") + names[i];
        EXPECT_EQ(c.moved, moved) << c.write;
    }
}

// The position setters undo each ancestor's rotation through rows made once per rotation: however
// an ancestor's rotation was written since the last set (the father's or the root's above it), the
// next set takes the world point into the parent's space with the rotation as it is now, to the
// bits of the plain conversion.
TEST_F(TransformTest, WorldPositionSetsFollowEveryWriteOfAnAncestorsRotation)
{
    struct Case
    {
        const char* writer;
        std::function<void(Transform& middle)> write;
    };
    // The rows cover setters, references written from outside, turns and a rotation that is not of
    // unit length. Writing the same value again is included as well: rows made anew or kept must
    // both give the right point.
    const Case cases[] = {
        {"local setter", [](Transform& m) { m.SetLocalRotation(AboutX(70)); }},
        {"world setter", [](Transform& m) { m.SetRotation(AboutY(-35)); }},
        {"all three", [](Transform& m) { m.SetLocalTRS(Vector3f(0, 1, 0), AboutX(10), Vector3f(1, 1, 1)); }},
        {"handed-out storage", [](Transform& m) { m.GetLocalRotationStorage() = AboutY(120); }},
        {"uncounted storage", [](Transform& m) { m.GetLocalRotationStorageUncounted() = AboutX(-80); }},
        {"turn", [](Transform& m) { m.RotateAroundLocal(Vector3f(0, 0, 1), 0.5f); }},
        {"silent write back", [](Transform& m) { m.SetPositionAndRotationSilently(Vector3f(0, 1, 0), AboutY(5)); }},
        {"unnormalised", [](Transform& m) { m.GetLocalRotationStorage() = Quaternionf(0.0f, 0.6f, 0.0f, 0.9f); }},
        {"same value again", [](Transform& m) { m.SetLocalRotation(m.GetLocalRotation()); }},
    };
    for (const Case& c : cases)
    {
        for (const bool writeRoot : {false, true})
        {
            SCOPED_TRACE(c.writer);
            SCOPED_TRACE(writeRoot ? "the root's rotation" : "the father's rotation");
            Transform* root = Make("Root", nullptr, Vector3f(1, 2, 3), AboutY(30), Vector3f(2, 2, 2));
            Transform* middle = Make("Middle", root, Vector3f(0, 1, 0), AboutX(45), Vector3f(1, 1, 1));
            Transform* leaf = Make("Leaf", middle);
            // This first set makes the rows for the rotations as they are now. Without it the
            // write below would come before any rows exist, and stale ones could not be found.
            leaf->SetPosition(Vector3f(4, -1, 2));
            c.write(writeRoot ? *root : *middle);
            // The first target meets the changed rotation, and the second meets rows that were
            // made for it by the first.
            for (const Vector3f& target : {Vector3f(-3, 7, 2), Vector3f(0.25f, 0, -9)})
            {
                leaf->SetPosition(target);
                // The parent's plain conversion reads the rotation directly, so it is the
                // reference whichever ancestor was written.
                const Vector3f expected = middle->InverseTransformPoint(target);
                EXPECT_EQ(FloatBits(expected.x), FloatBits(leaf->GetLocalPosition().x));
                EXPECT_EQ(FloatBits(expected.y), FloatBits(leaf->GetLocalPosition().y));
                EXPECT_EQ(FloatBits(expected.z), FloatBits(leaf->GetLocalPosition().z));
            }
        }
    }
}

// The position setters' walk undoes each ancestor's pose through its kept rotation rows; for any
// pose (turns that leave exact and signed zeros in the matrix, an unnormalised rotation, mirrored,
// non-uniform and zero scales) and a chain of one, two (walked without the stack), three, or deeper
// than the walk's stack, it lands on the bits of the plain conversion.
TEST_F(TransformTest, WorldPositionSetsLandOnThePlainConversionsBitsForEveryAncestorPose)
{
    struct Pose
    {
        Vector3f position;
        Quaternionf rotation;
        Vector3f scale;
    };
    // A half turn written out exactly: its matrix gets true zeros, some of them negative, where
    // one made from an angle would have small remainders.
    const Quaternionf halfTurnAboutZ(0.0f, 0.0f, 1.0f, 0.0f);
    const Quaternionf unnormalised(0.1f, 0.6f, -0.2f, 0.9f);
    const struct
    {
        const char* poses;
        std::vector<Pose> ancestors;  // from the root down, repeated to the depth
        int depth;
    } cases[] = {
        {"turned, unit scale", {{Vector3f(1, 2, 3), AboutY(30), Vector3f(1, 1, 1)}, {Vector3f(0, 1, 0), AboutX(45), Vector3f(1, 1, 1)}}, 2},
        {"half turns", {{Vector3f(-1, 0, 4), halfTurnAboutZ, Vector3f(1, 1, 1)}, {Vector3f(0, -2, 0), AboutY(180), Vector3f(1, 1, 1)}}, 2},
        {"unnormalised", {{Vector3f(0.5f, 0, 0), unnormalised, Vector3f(1, 1, 1)}}, 1},
        {"uniform and mirrored", {{Vector3f(1, 2, 3), AboutY(-60), Vector3f(2, 2, 2)}, {Vector3f(3, 0, 1), AboutX(20), Vector3f(-1, -1, -1)}}, 3},
        {"non-uniform", {{Vector3f(0, 0, 1), AboutX(33), Vector3f(1, -3, 0.5f)}, {Vector3f(2, 1, 0), AboutY(71), Vector3f(0.2f, 5, 1)}}, 2},
        {"a zero scale", {{Vector3f(1, 1, 1), AboutY(15), Vector3f(0, 2, 1)}}, 1},
        {"deeper than the stack", {{Vector3f(0.1f, 0.2f, 0.3f), AboutY(7), Vector3f(1, 1, 1)}, {Vector3f(0, 0.5f, 0), AboutX(-11), Vector3f(1.1f, 1.1f, 1.1f)}, {Vector3f(0.3f, 0, 0), unnormalised, Vector3f(0.9f, 1, 1.2f)}}, 40},
    };
    // Among the targets are a negative zero, a value of a million and 5.0e-39, which is below the
    // smallest normal float. Reordered or merged float operations would show in the bits there.
    const Vector3f targets[] = {Vector3f(-3, 7, 2),           Vector3f(0.25f, -0.0f, 1.0e6f),     Vector3f(1.0e-3f, 5.0e-39f, -8),
                                Vector3f(0.1f, 0.7f, -0.3f), Vector3f(123.456f, -7.89f, 0.001f), Vector3f(-5.5f, 3.3f, 9.1f)};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.poses);
        Transform* father = nullptr;
        for (int i = 0; i < c.depth; ++i)
        {
            // The poses repeat from the root down: a depth of 3 with two poses uses the first, the
            // second and the first again.
            const Pose& pose = c.ancestors[size_t(i) % c.ancestors.size()];
            father = Make("Ancestor", father, pose.position, Quaternionf::identity(), pose.scale);
            // Stored as given: the setters would normalise an unnormalised rotation.
            father->GetLocalRotationStorage() = pose.rotation;
        }
        Transform* leaf = Make("Leaf", father);
        for (const Vector3f& target : targets)
        {
            const Vector3f expected = father->InverseTransformPoint(target);
            for (int setter = 0; setter < 2; ++setter)
            {
                SCOPED_TRACE(setter == 0 ? "SetPosition" : "SetPositionAndRotation");
                // Parks the leaf elsewhere, so a setter that did nothing could not pass on the
                // result left by the one before it.
                leaf->SetLocalPosition(Vector3f(9, 9, 9));
                if (setter == 0)
                    leaf->SetPosition(target);
                else
                    leaf->SetPositionAndRotation(target, AboutX(5));
                EXPECT_EQ(FloatBits(expected.x), FloatBits(leaf->GetLocalPosition().x));
                EXPECT_EQ(FloatBits(expected.y), FloatBits(leaf->GetLocalPosition().y));
                EXPECT_EQ(FloatBits(expected.z), FloatBits(leaf->GetLocalPosition().z));
            }
        }
    }
}

// A world position set walks up through fathers still held as instance IDs (as a read leaves
// them), resolving each in place on the way, and lands where it lands through resolved links; an ID
// that names no transform ends the chain there.
TEST_F(TransformTest, WorldPositionSetsResolveFathersStillHeldAsIDs)
{
    // The flags choose which links are turned back into IDs, and whether the middle's ID names an
    // existing transform.
    const struct
    {
        const char* held;
        bool leafsFather, middlesFather, middlesFatherMissing;
    } cases[] = {
        {"the leaf's father", true, false, false},
        {"the middle's father", false, true, false},
        {"both", true, true, false},
        {"the middle's father, naming no transform", false, true, true},
    };
    const Vector3f target(-3, 7, 2);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.held);
        Transform* root = Make("Root", nullptr, Vector3f(1, 2, 3), AboutY(30), Vector3f(2, 2, 2));
        Transform* middle = Make("Middle", root, Vector3f(0, 1, 0), AboutX(45), Vector3f(1, 1, 1));
        Transform* leaf = Make("Leaf", middle);
        // Cuts the chain at the middle first, so the expected point is worked out for a middle
        // that is a root, which is how an ID without a transform must behave.
        if (c.middlesFatherMissing)
            middle->GetParentInternal() = nullptr;
        // Worked out before any ID is planted: this walk would otherwise meet the held links
        // first, and the setter would find them resolved.
        const Vector3f expected = middle->InverseTransformPoint(target);
        if (c.leafsFather)
            leaf->GetParentInternal().SetInstanceID(middle->GetInstanceID());
        // The ID 999993 belongs to no object; the other choice is the root's real ID.
        if (c.middlesFather)
            middle->GetParentInternal().SetInstanceID(c.middlesFatherMissing ? 999993 : root->GetInstanceID());
        leaf->SetPosition(target);
        EXPECT_EQ(FloatBits(expected.x), FloatBits(leaf->GetLocalPosition().x));
        EXPECT_EQ(FloatBits(expected.y), FloatBits(leaf->GetLocalPosition().y));
        EXPECT_EQ(FloatBits(expected.z), FloatBits(leaf->GetLocalPosition().z));
        // The walk stores the object in the link itself. The ID that names nothing also counts as
        // resolved afterwards, to null, so later walks do not look it up again.
        EXPECT_FALSE(leaf->GetParentInternal().IsUnresolved());
        EXPECT_FALSE(middle->GetParentInternal().IsUnresolved());
        EXPECT_EQ(middle, leaf->GetParent());
        EXPECT_EQ(c.middlesFatherMissing ? nullptr : root, middle->GetParent());
        middle->GetParentInternal() = root;  // as the root's child list has it, for the teardown
    }
}
