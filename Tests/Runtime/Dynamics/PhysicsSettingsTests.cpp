// The physics manager's settings, layer matrix and collider-pair switch, and the stored forms of
// the manager, the primitive colliders and the physic material against hand-written bytes.
#include "DynamicsTestSupport.h"

#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsMaterial.h"
#include "External/Physics/PhysicsScene.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsQueries.h"
#include "Runtime/Dynamics/RaycastHit.h"

#include <cmath>

namespace
{
using namespace RecordTransferTest;

// The manager's stored form: gravity, no default material, the five kit settings, the solver
// count, the trigger switch and a matrix of `words` words.
Bytes ManagerFixture(int solverCount, int words, uint32_t word = 0xFFFFFFFFu)
{
    // The calls chain in stored order, so moving one shifts every later field. The missing default
    // material takes two 32-bit zeros, and the padding after the one-byte trigger switch belongs
    // to the form.
    Layout layout;
    layout.F32(0.0f).F32(-20.0f).F32(0.0f)
        .I32(0).I32(0)
        .F32(3.0f).F32(0.25f).F32(0.5f).F32(9.0f).F32(0.02f)
        .I32(solverCount)
        .U8(1).Align()
        .I32(words);
    // Each row gets the same word, so 0xFFFFFF7F clears bit 7 in all rows, while row 7 still has
    // bit 0 set.
    for (int i = 0; i < words; ++i)
        layout.U32(word);
    return layout.bytes;
}

// The collider part: no game object, no material, the trigger bit, enabled.
Layout ColliderPart(bool trigger)
{
    // The two bytes, trigger and enabled, sit side by side and are padded together; an Align
    // between them would change the size and fail the comparisons below.
    Layout layout;
    layout.I32(0).I32(0).I32(0).I32(0).U8(trigger ? 1 : 0).U8(1).Align();
    // The layout itself is returned, not its bytes, so that each caller can chain the shape's own
    // fields after the common part.
    return layout;
}

// Makes an object without Reset or AwakeAfterLoad: the caller either fills it with Read or makes
// those calls itself, and later hands it to DestroyObjectNow.
template <class T>
T* Produce()
{
    return static_cast<T*>(CreateObjectOfClass(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

class PhysicsSettingsTest : public DynamicsTest
{
};
} // namespace

TEST_F(PhysicsSettingsTest, SettingsClampRoundAndReadBack)
{
    PhysicsManager& manager = Manager();
    // Solver counts are held to 1..100: 0 comes back as 1, 500 as 100, and 12 is left alone.
    manager.SetSolverIterationCount(0);
    EXPECT_EQ(1, manager.GetSolverIterationCount());
    manager.SetSolverIterationCount(500);
    EXPECT_EQ(100, manager.GetSolverIterationCount());
    manager.SetSolverIterationCount(12);
    EXPECT_EQ(12, manager.GetSolverIterationCount());

    // Squaring 0.3 and taking the root again can round the last bit, hence a tolerance for the two
    // sleep values where the unsquared settings are compared more tightly.
    manager.SetSleepVelocity(0.3f);
    EXPECT_NEAR(0.3f, manager.GetSleepVelocity(), 1e-6f) << "kept squared, read back as the root";
    manager.SetSleepAngularVelocity(0.2f);
    EXPECT_NEAR(0.2f, manager.GetSleepAngularVelocity(), 1e-6f);
    manager.SetBounceThreshold(1.5f);
    EXPECT_FLOAT_EQ(1.5f, manager.GetBounceThreshold());
    manager.SetMaxAngularVelocity(11.0f);
    EXPECT_FLOAT_EQ(11.0f, manager.GetMaxAngularVelocity());
    manager.SetMinPenetrationForPenalty(0.05f);
    EXPECT_FLOAT_EQ(0.05f, manager.GetMinPenetrationForPenalty());
    manager.SetGravity(Vector3f(0.0f, -3.0f, 0.0f));
    EXPECT_EQ(Vector3f(0.0f, -3.0f, 0.0f), manager.GetGravity());
}

TEST_F(PhysicsSettingsTest, TheLayerMatrixIsSymmetricAndBadLayersChangeNothing)
{
    PhysicsManager& manager = Manager();
    // A set bit in the matrix means that two layers collide, so ignoring a pair clears bits and
    // the untouched pair answers false.
    EXPECT_FALSE(manager.GetIgnoreLayerCollision(3, 7));
    manager.IgnoreLayerCollision(3, 7, true);
    EXPECT_TRUE(manager.GetIgnoreLayerCollision(3, 7));
    EXPECT_TRUE(manager.GetIgnoreLayerCollision(7, 3)) << "both ways";
    // The pair lives in two places, bit 7 of row 3 (0x80) and bit 3 of row 7 (0x08); both must be
    // cleared or the answer would depend on argument order.
    EXPECT_EQ(0u, manager.GetLayerCollisionMatrix()[3] & (1u << 7));
    EXPECT_EQ(0u, manager.GetLayerCollisionMatrix()[7] & (1u << 3));
    EXPECT_FALSE(manager.GetIgnoreLayerCollision(3, 6));

    // A copy, not a reference, so that the comparison after the bad calls sees the matrix as it
    // stood before them.
    const std::vector<uint32_t> before = manager.GetLayerCollisionMatrix();
    {
        PhysicsLog log;
        // Layer 40 lies past the last row, so the call must log and write nothing, even though its
        // other layer is valid.
        manager.IgnoreLayerCollision(3, 40, true);
        EXPECT_TRUE(log.Contains("layer numbers must be between 0 and 31"));
        // A query with a bad layer answers false, the same as for a pair that collides.
        EXPECT_FALSE(manager.GetIgnoreLayerCollision(-1, 3));
    }
    EXPECT_EQ(before, manager.GetLayerCollisionMatrix());
    // The arguments are swapped on purpose: undoing the pair as (7, 3) must also undo what (3, 7)
    // set.
    manager.IgnoreLayerCollision(7, 3, false);
    EXPECT_FALSE(manager.GetIgnoreLayerCollision(3, 7));
}

TEST_F(PhysicsSettingsTest, ACollisionPairNeedsBothShapes)
{
    GameObject& a = Make("A", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject& b = Make("B", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider& first = AddBox(a, Vector3f(1.0f, 1.0f, 1.0f));
    BoxCollider& second = AddBox(b, Vector3f(1.0f, 1.0f, 1.0f));
    // One disabled collider is enough for the refusal; the first box stays enabled, and both game
    // objects stay active.
    second.SetEnabled(false);
    PhysicsLog log;
    Manager().IgnoreCollision(first, second, true);
    EXPECT_TRUE(log.Contains("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision"));
}

TEST_F(PhysicsSettingsTest, TheManagerRoundTripsItsStoredFormAndMendsABadMatrixAndSolverCount)
{
    // With bit 7 clear in row 0, layers 0 and 7 ignore each other after loading. Row 7 keeps bit
    // 0, so the matrix is not symmetric, and the write-back below shows that loading leaves it as
    // stored.
    const Bytes fixture = ManagerFixture(8, 32, 0xFFFFFF7Fu);
    // The returned count equals the fixture's size when the whole form was consumed, with no bytes
    // left over.
    EXPECT_EQ(fixture.size(), Read(fixture, Manager()));
    Manager().AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(Vector3f(0.0f, -20.0f, 0.0f), Manager().GetGravity());
    EXPECT_EQ(8, Manager().GetSolverIterationCount());
    EXPECT_NEAR(0.25f, Manager().GetSleepVelocity(), 1e-6f);
    EXPECT_FLOAT_EQ(0.02f, Manager().GetMinPenetrationForPenalty());
    EXPECT_TRUE(Manager().GetIgnoreLayerCollision(0, 7));
    // Byte equality needs values that survive squaring and rooting: 0.25 and 0.5 have exact binary
    // squares, 0.0625 and 0.25.
    EXPECT_EQ(fixture, Write(Manager())) << "the kit's settings are written back as read";

    PhysicsLog log;
    // Two faults in one form: a matrix two rows short and a solver count above the limit. No
    // AwakeAfterLoad follows, so the mending must be done by the read itself.
    const Bytes shortMatrix = ManagerFixture(500, 30, 0u);
    EXPECT_EQ(shortMatrix.size(), Read(shortMatrix, Manager()));
    EXPECT_TRUE(log.Contains("m_LayerCollisionMatrix holds 30 words instead of 32"));
    EXPECT_TRUE(log.Contains("m_SolverIterationCount 500 is outside 1..100"));
    // An assertion, because the next lines index rows 29 and 30.
    ASSERT_EQ(32u, Manager().GetLayerCollisionMatrix().size());
    EXPECT_EQ(0u, Manager().GetLayerCollisionMatrix()[29]);
    // The previous load left 0xFFFFFF7F in this row, so a full word shows real padding and not a
    // leftover.
    EXPECT_EQ(0xFFFFFFFFu, Manager().GetLayerCollisionMatrix()[30]) << "padded layers collide with all";
    EXPECT_EQ(100, Manager().GetSolverIterationCount());
    EXPECT_TRUE(Manager().GetRaycastsHitTriggers());
}

TEST_F(PhysicsSettingsTest, CollidersAndMaterialsRoundTripTheirStoredForms)
{
    {
        BoxCollider* box = Produce<BoxCollider>();
        // Size comes before centre in the stored form; the zero depth must come back as it is.
        const Bytes fixture = ColliderPart(true).F32(2.0f).F32(3.0f).F32(0.0f).F32(0.5f).F32(0.0f).F32(-1.0f).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *box));
        EXPECT_TRUE(box->GetIsTrigger());
        EXPECT_EQ(Vector3f(2.0f, 3.0f, 0.0f), box->GetSize());
        EXPECT_EQ(Vector3f(0.5f, 0.0f, -1.0f), box->GetCenter());
        EXPECT_EQ(fixture, Write(*box));
        DestroyObjectNow(box);
    }
    {
        SphereCollider* sphere = Produce<SphereCollider>();
        // The radius precedes the centre, and the distinct centre values would expose swapped
        // axes.
        const Bytes fixture = ColliderPart(false).F32(0.75f).F32(1.0f).F32(2.0f).F32(3.0f).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *sphere));
        EXPECT_FLOAT_EQ(0.75f, sphere->GetRadius());
        EXPECT_EQ(Vector3f(1.0f, 2.0f, 3.0f), sphere->GetCenter());
        EXPECT_EQ(fixture, Write(*sphere));
        DestroyObjectNow(sphere);
    }
    {
        CapsuleCollider* capsule = Produce<CapsuleCollider>();
        // The order is radius, height, direction, centre, with the direction as a 32-bit integer
        // between floats.
        const Bytes fixture = ColliderPart(false).F32(0.5f).F32(3.0f).I32(2).F32(0.0f).F32(1.0f).F32(0.0f).bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *capsule));
        EXPECT_EQ(2, capsule->GetDirection());
        EXPECT_FLOAT_EQ(3.0f, capsule->GetHeight());
        EXPECT_EQ(fixture, Write(*capsule));

        PhysicsLog log;
        // The same bytes with only the direction spoiled.
        const Bytes corrupt = ColliderPart(false).F32(0.5f).F32(3.0f).I32(7).F32(0.0f).F32(1.0f).F32(0.0f).bytes;
        Read(corrupt, *capsule);
        EXPECT_TRUE(log.Contains("m_Direction 7 is not an axis"));
        // The capsule held direction 2 from the first read, so 1 shows that a bad value is
        // replaced by a default and not ignored.
        EXPECT_EQ(1, capsule->GetDirection());
        DestroyObjectNow(capsule);
    }
    {
        PhysicMaterial* material = Produce<PhysicMaterial>();
        // After the name come two frictions, the bounciness and then the two combine modes,
        // friction before bounce. The remaining five floats are checked only through the
        // write-back.
        const Bytes fixture = Layout()
                                  .String("Ice")
                                  .F32(0.05f).F32(0.1f).F32(0.9f)
                                  .I32(2).I32(3)
                                  .F32(1.0f).F32(0.0f).F32(0.0f)
                                  .F32(0.2f).F32(0.3f)
                                  .bytes;
        EXPECT_EQ(fixture.size(), Read(fixture, *material));
        EXPECT_STREQ("Ice", material->GetName());
        EXPECT_FLOAT_EQ(0.9f, material->GetBounciness());
        EXPECT_EQ(3, material->GetBounceCombine());
        EXPECT_EQ(fixture, Write(*material));

        PhysicsLog log;
        // One mode lies above the range and the other below it, so both ends of the check are
        // exercised.
        const Bytes corrupt = Layout().String("Bad").F32(0.0f).F32(0.0f).F32(0.0f).I32(9).I32(-1)
                                  .F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).bytes;
        Read(corrupt, *material);
        EXPECT_TRUE(log.Contains("frictionCombine 9 is not a combine mode"));
        EXPECT_TRUE(log.Contains("bounceCombine -1 is not a combine mode"));
        // The earlier read left 2 here; a bad mode falls back to 0.
        EXPECT_EQ(0, material->GetFrictionCombine());
        DestroyObjectNow(material);
    }
}

TEST_F(PhysicsSettingsTest, AColliderMaterialInstanceIsMadeOnceAndNamedAfterItsSource)
{
    GameObject& crate = Make("Crate", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider& box = AddBox(crate, Vector3f(1.0f, 1.0f, 1.0f));
    // With no source material an instance is still made, and its name starts from "Default".
    PhysicMaterial* own = GetPhysicMaterialInstance(nullptr, box);
    ASSERT_NE(nullptr, own);
    EXPECT_STREQ("Default (Instance)", own->GetName());
    // Passing the instance back must return the same pointer; otherwise repeated access would pile
    // up copies with a growing "(Instance)" suffix.
    EXPECT_EQ(own, GetPhysicMaterialInstance(own, box)) << "the collider's own instance is kept";

    PhysicMaterial* shared = Produce<PhysicMaterial>();
    shared->Reset();
    shared->SetName("Rubber");
    shared->SetBounciness(0.8f);
    shared->AwakeAfterLoad(kDefaultAwakeFromLoad);
    // This material is not the box's own instance, so a copy is made that carries its values, here
    // the bounciness 0.8.
    PhysicMaterial* copy = GetPhysicMaterialInstance(shared, box);
    ASSERT_NE(shared, copy);
    EXPECT_STREQ("Rubber (Instance)", copy->GetName());
    EXPECT_FLOAT_EQ(0.8f, copy->GetBounciness());
    // The test destroys both instances and the source itself.
    DestroyObjectNow(copy);
    DestroyObjectNow(own);
    DestroyObjectNow(shared);
}

// The scene's default material is friction 0.6 (both), no restitution, averaged, however the
// manager came up: awoken before or after it is put in its slot, after a manager that had a
// physic material of its own, or on a scene made anew while no manager is in the slot.
TEST_F(PhysicsSettingsTest, TheScenesDefaultMaterialIsTheSameWhicheverOrderTheManagerStartsIn)
{
    // The scene is looked up on each call, because it may be made anew during the test and a kept
    // material pointer could then be stale.
    const auto standard = [] { return GetPhysicsScene()->GetMaterialFromIndex(0)->GetDescription(); };
    const auto expectDefault = [&](const char* start) {
        const PhysicsMaterialDescription d = standard();
        EXPECT_FLOAT_EQ(0.6f, d.dynamicFriction) << start;
        EXPECT_FLOAT_EQ(0.6f, d.staticFriction) << start;
        EXPECT_EQ(0.0f, d.restitution) << start;
        EXPECT_EQ(0u, d.flags) << start;
        EXPECT_EQ(int(kPhysicsCombineAverage), d.frictionCombineMode) << start;
    };
    expectDefault("awoken before its slot");

    PhysicMaterial* ice = Produce<PhysicMaterial>();
    ice->Reset();
    ice->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ice->SetDynamicFriction(0.05f);
    Manager().SetDefaultMaterial(PPtr<PhysicMaterial>(ice));
    EXPECT_FLOAT_EQ(0.05f, standard().dynamicFriction) << "the manager's own material stands in";
    // The slot is emptied first, so the next manager is reset and awoken while no manager can be
    // found there, and the ice friction of 0.05 must not linger in the scene.
    SetManagerInSlot(kPhysicsManagerSlot, nullptr);
    auto* next = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
    next->Reset();
    next->AwakeAfterLoad(kDefaultAwakeFromLoad);
    expectDefault("made after a manager with a material of its own");

    // The slot is still empty here, so the new scene cannot take its default material from a
    // manager found there.
    next->RecreateSceneIfEmpty();
    expectDefault("a scene made anew with no manager in the slot");
    SetManagerInSlot(kPhysicsManagerSlot, next);
    next->AwakeAfterLoad(kDefaultAwakeFromLoad);
    expectDefault("awoken in its slot");
    // The fixture's manager goes back before `next` is destroyed, so the slot does not point to a
    // dead object. This relies on Manager() naming the fixture's manager, not the slot's.
    SetManagerInSlot(kPhysicsManagerSlot, &Manager());
    DestroyObjectNow(next);
    // The reference is dropped before the material it names is destroyed.
    Manager().SetDefaultMaterial(PPtr<PhysicMaterial>());
    DestroyObjectNow(ice);
}
