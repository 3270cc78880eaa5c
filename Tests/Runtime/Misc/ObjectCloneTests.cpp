/*
 * Clones small hierarchies and single assets and compares the copies with their sources, then
 * checks delayed destruction. Two test classes carry references and plain values through their
 * Transfer functions, so a clone shows what was written, read back and redirected into the copy.
 * The component also records its awakes in the shared event list, which reveals the name and
 * position a clone had when it woke. Clones belong to the test, which hands each to the fixture's
 * lists for cleanup; the destruction test drives the fake clock and the delayed calls by hand.
 */
#include "MiscTestSupport.h"

#include <cmath>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/ObjectClone.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// These share one class registry with the IDs 200 to 202 of the support header, so they must stay
// clear of them.
enum
{
    kClassCloneTestComponent = 211,
    kClassCloneTestAsset = 212,
};

// When set, the component's read walk leaves out m_Number (a walk that disagrees with its write).
bool gShortRead = false;

// A component with references into and out of its hierarchy; records its awakes with the world
// position its game object had then.
class CloneTestComponent : public Component
{
public:
    static constexpr int kClassID = kClassCloneTestComponent;
    CloneTestComponent(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // Runs the base awake first, then records one line. The position is rounded so that the text
    // can be compared exactly; without a game object or a Transform it reads -1.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override
    {
        Component::AwakeAfterLoad(mode);
        Transform* transform = GetGameObjectPtr() != nullptr ? GetTransformOf(GetGameObject()) : nullptr;
        Record(std::string(GetName()) + " awake " + std::to_string(int(mode)) + " at x " +
               std::to_string(transform != nullptr ? int(std::lround(transform->GetPosition().x)) : -1));
    }
    DECLARE_OBJECT_SERIALIZE()

    PPtr<Object> m_Target;
    // Nothing but the tests' use sets this apart from m_Target: whether either reference is
    // redirected depends on its object being part of the copied set.
    PPtr<Object> m_Outside;
    int32_t m_Number = 0;
};

// One walk serves writing and reading, so the order of the fields is the data format. Both
// directions must visit the same fields, which gShortRead breaks on purpose.
template<class TransferFunction>
void CloneTestComponent::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.Transfer(m_Target, "m_Target");
    transfer.Transfer(m_Outside, "m_Outside");
    // Only reading skips the number; writing still emits its four bytes, so the two byte counts
    // differ by 4.
    if (!(transfer.IsReading() && gShortRead))
        transfer.Transfer(m_Number, "m_Number");
}

class CloneTestAsset : public NamedObject
{
public:
    static constexpr int kClassID = kClassCloneTestAsset;
    CloneTestAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()

    PPtr<Object> m_Other;
    float m_Weight = 0;
};

// The name is passed through a local string because it is reached by GetName and SetName. When
// writing, the local supplies the current name; when reading, it is filled first and then stored.
template<class TransferFunction>
void CloneTestAsset::Transfer(TransferFunction& transfer)
{
    std::string name = GetName();
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        SetName(name.c_str());
    transfer.Transfer(m_Other, "m_Other");
    transfer.Transfer(m_Weight, "m_Weight");
}
} // namespace

IMPLEMENT_OBJECT_SERIALIZE(CloneTestComponent)
IMPLEMENT_OBJECT_SERIALIZE(CloneTestAsset)

namespace
{
// Cleans up from two lists: m_Roots holds parentless game objects, destroyed with their trees, and
// m_Objects holds the instance IDs of assets. A test has to add each clone to one of them, and a
// game object below a listed root must not be listed itself.
class ObjectCloneTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The engine has to be up before the classes are added, and RunClassRegistration follows
        // both registrations so that the tests can create these classes by ID.
        EnsureEngineForTests();
        RegisterObjectClass(kClassCloneTestComponent, kClassComponent, "CloneTestComponent", int(sizeof(CloneTestComponent)),
                            &ProduceObject<CloneTestComponent>, false);
        RegisterObjectClass(kClassCloneTestAsset, kClassNamedObject, "CloneTestAsset", int(sizeof(CloneTestAsset)), &ProduceObject<CloneTestAsset>, false);
        RunClassRegistration();
    }

    // The event list is shared by the tests, so lines from earlier ones would upset the counts and
    // exact comparisons here.
    void SetUp() override { Events().clear(); }

    void TearDown() override
    {
        // The flag is global; left set, it would make later clones lose m_Number.
        gShortRead = false;
        for (GameObject* root : m_Roots)
            DestroyTree(root);
        for (int id : m_Objects)
            DestroyObjectNow(FindObjectByInstanceID(id));
    }

    static void DestroyTree(GameObject* gameObject)
    {
        if (Transform* transform = GetTransformOf(*gameObject))
            for (int i = 0; i < transform->GetChildrenCount(); ++i)
                DestroyTree(transform->GetChild(i)->GetGameObjectPtr());
        // Going from the last index down keeps the remaining indices valid as components go. The
        // game object itself is destroyed after them.
        for (int i = gameObject->GetComponentCount() - 1; i >= 0; --i)
            DestroyObjectNow(gameObject->GetComponentAtIndex(i));
        DestroyObjectNow(gameObject);
    }

    // A game object with a Transform (under parent, at local x) and a test component.
    GameObject& MakeGameObject(const char* name, GameObject* parent, float x)
    {
        auto* gameObject = static_cast<GameObject*>(CreateObjectOfClass(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->Reset();
        gameObject->SetName(name);
        auto* transform = static_cast<Transform*>(CreateObjectOfClass(kClassTransform, 0, kMemBaseObject, kCreateObjectDefault));
        // The Transform goes in first, which puts the test component at index 1, where the
        // hierarchy test looks for it.
        AddComponentToList(*gameObject, *transform);
        transform->Reset();
        transform->SetLocalPosition(Vector3f(x, 0, 0));
        auto* component = static_cast<CloneTestComponent*>(CreateObjectOfClass(kClassCloneTestComponent, 0, kMemBaseObject, kCreateObjectDefault));
        AddComponentToList(*gameObject, *component);
        // Only a parentless object is listed, since DestroyTree reaches children through their
        // parent's Transform.
        if (parent != nullptr)
            transform->SetParent(GetTransformOf(*parent), false);
        else
            m_Roots.push_back(gameObject);
        return *gameObject;
    }

    CloneTestAsset& MakeAsset(const char* name)
    {
        auto* asset = static_cast<CloneTestAsset*>(CreateObjectOfClass(kClassCloneTestAsset, 0, kMemBaseObject, kCreateObjectDefault));
        asset->SetName(name);
        m_Objects.push_back(asset->GetInstanceID());
        return *asset;
    }

    // Dereferences the lookup unchecked, so the game object must have the component, as those from
    // MakeGameObject and their clones do.
    static CloneTestComponent& TestComponentOf(GameObject& gameObject) { return *static_cast<CloneTestComponent*>(GetComponentExact(gameObject, kClassCloneTestComponent)); }

    std::vector<GameObject*> m_Roots;
    std::vector<int> m_Objects;
};
} // namespace

TEST_F(ObjectCloneTest, CloningAComponentCopiesItsHierarchyWithReferencesIntoTheCopy)
{
    GameObject& root = MakeGameObject("Root", nullptr, 0);
    GameObject& child = MakeGameObject("Child", &root, 3);
    GameObject& grandChild = MakeGameObject("GrandChild", &child, 4);
    GameObject& outside = MakeGameObject("Outside", nullptr, 0);
    CloneTestAsset& asset = MakeAsset("Asset");
    // The layer is expected to be copied and the hide flags are not.
    root.SetLayer(5);
    root.SetHideFlags(kHideInHierarchy);
    TestComponentOf(root).m_Target = PPtr<Object>(GetTransformOf(grandChild));
    TestComponentOf(root).m_Outside = PPtr<Object>(&outside);
    TestComponentOf(root).m_Number = 17;
    // Points upwards: outside the copied set when the child is cloned, inside it when the root is.
    TestComponentOf(child).m_Target = PPtr<Object>(&root);
    TestComponentOf(child).m_Outside = PPtr<Object>(&asset);

    // Given a component, CloneObject copies its game object too and returns the counterpart of
    // that component, not the game object.
    Object* result = CloneObject(TestComponentOf(child)); // the child's whole subtree, not its parents
    ASSERT_NE(result, nullptr);
    auto* childClone = static_cast<CloneTestComponent*>(result);
    GameObject& cloneObject = childClone->GetGameObject();
    m_Roots.push_back(&cloneObject);

    EXPECT_NE(&cloneObject, &child);
    EXPECT_STREQ(cloneObject.GetName(), "Child(Clone)");
    Transform* cloneTransform = GetTransformOf(cloneObject);
    ASSERT_NE(cloneTransform, nullptr);
    EXPECT_EQ(cloneTransform->GetParent(), nullptr);
    // The local position is copied while the parent is dropped.
    EXPECT_FLOAT_EQ(cloneTransform->GetLocalPosition().x, 3);
    ASSERT_EQ(cloneTransform->GetChildrenCount(), 1);
    Transform* grandClone = cloneTransform->GetChild(0);
    EXPECT_NE(grandClone, GetTransformOf(grandChild));
    EXPECT_EQ(grandClone->GetParent(), cloneTransform);
    // Only the top object of a copy gets the "(Clone)" suffix.
    EXPECT_STREQ(grandClone->GetGameObject().GetName(), "GrandChild");
    ASSERT_EQ(grandClone->GetGameObject().GetComponentCount(), 2);
    EXPECT_EQ(grandClone->GetGameObject().GetComponentClassIDAtIndex(1), kClassCloneTestComponent);

    // A reference out of the copied set stays; the root is outside the copy of its child.
    EXPECT_EQ(childClone->m_Target.GetInstanceID(), root.GetInstanceID());
    EXPECT_EQ(childClone->m_Outside.GetInstanceID(), asset.GetInstanceID());

    // The whole hierarchy from the root: references inside it lead into the copy.
    Object* rootResult = CloneObject(root);
    ASSERT_NE(rootResult, nullptr);
    auto& rootClone = static_cast<GameObject&>(*rootResult);
    m_Roots.push_back(&rootClone);
    EXPECT_STREQ(rootClone.GetName(), "Root(Clone)");
    EXPECT_EQ(rootClone.GetLayer(), 5u);
    EXPECT_EQ(rootClone.GetHideFlags(), 0);
    EXPECT_EQ(root.GetHideFlags(), kHideInHierarchy);
    CloneTestComponent& rootCloneComponent = TestComponentOf(rootClone);
    EXPECT_EQ(rootCloneComponent.m_Number, 17);
    EXPECT_EQ(rootCloneComponent.m_Outside.GetInstanceID(), outside.GetInstanceID());
    Transform* copiedGrandChild = GetTransformOf(rootClone)->GetChild(0)->GetChild(0);
    EXPECT_EQ(rootCloneComponent.m_Target.GetInstanceID(), copiedGrandChild->GetInstanceID());
    GameObject& copiedChild = GetTransformOf(rootClone)->GetChild(0)->GetGameObject();
    EXPECT_STREQ(copiedChild.GetName(), "Child");
    EXPECT_EQ(TestComponentOf(copiedChild).m_Target.GetInstanceID(), rootClone.GetInstanceID());

    // The originals keep their own structure.
    EXPECT_STREQ(root.GetName(), "Root");
    EXPECT_EQ(GetTransformOf(root)->GetChildrenCount(), 1);
    EXPECT_EQ(TestComponentOf(root).m_Target.GetInstanceID(), GetTransformOf(grandChild)->GetInstanceID());

    // Every component of the copies was woken with mode 4.
    EXPECT_EQ(CountOf(Events(), "Root(Clone) awake 4 at x 0"), 1);
    // The count is 1 although the child was copied twice: the first copy was the top object and
    // woke as "Child(Clone)".
    EXPECT_EQ(CountOf(Events(), "Child awake 4 at x 3"), 1);
}

TEST_F(ObjectCloneTest, CloningAnAssetCopiesOnlyThatObject)
{
    CloneTestAsset& other = MakeAsset("Other");
    CloneTestAsset& asset = MakeAsset("Material");
    asset.m_Other = PPtr<Object>(&other);
    asset.m_Weight = 0.5f;
    asset.SetHideFlags(kDontSave);

    TempRemapTable table(kMemBaseObject);
    // The core step neither renames nor finishes the clone; it fills the table that
    // AwakeClonedObjects works from below.
    Object* result = CloneObjectCore(asset, table);
    ASSERT_NE(result, nullptr);
    m_Objects.push_back(result->GetInstanceID());
    // One entry: the asset itself. The referenced asset is not copied, so m_Other keeps its ID.
    EXPECT_EQ(table.Size(), 1u);
    auto& clone = static_cast<CloneTestAsset&>(*result);
    EXPECT_STREQ(clone.GetName(), "Material");
    EXPECT_EQ(clone.m_Other.GetInstanceID(), other.GetInstanceID());
    EXPECT_EQ(clone.m_Weight, 0.5f);
    EXPECT_LT(clone.GetInstanceID(), 0);
    AwakeClonedObjects(table);
    EXPECT_EQ(clone.GetHideFlags(), 0);

    // The full call, unlike the core step, adds the suffix.
    Object* named = CloneObject(asset);
    m_Objects.push_back(named->GetInstanceID());
    EXPECT_STREQ(named->GetName(), "Material(Clone)");
}

TEST_F(ObjectCloneTest, CloneObjectAtPlacesTheRootBeforeAnyCloneWakes)
{
    GameObject& parent = MakeGameObject("Parent", nullptr, 10);
    GameObject& child = MakeGameObject("Child", &parent, 1);
    // The events are not cleared after this, so the exact comparison below also requires that
    // building the objects woke none of them.
    MakeGameObject("Inner", &child, 2);

    // A 90 degree turn about y: sine and cosine of 45 degrees are both 0.7071.
    Quaternionf quarterTurn(0, 0.70710678f, 0, 0.70710678f);
    // Inner sits at local x 2, which the turn swings onto the z axis, so both clones wake at x
    // -20. Waking before placement would give 1 and 3, and placement without the turn -20 and -18.
    Object* result = CloneObjectAt(child, Vector3f(-20, 0, 0), quarterTurn);
    ASSERT_NE(result, nullptr);
    auto& clone = static_cast<GameObject&>(*result);
    m_Roots.push_back(&clone);
    Transform* transform = GetTransformOf(clone);
    EXPECT_EQ(transform->GetParent(), nullptr);
    EXPECT_NEAR(transform->GetPosition().x, -20, 1e-4);
    EXPECT_NEAR(transform->GetRotation().y, 0.70710678f, 1e-5);
    // Woken in the table's order, by ascending original ID: the inner object was made later (lower ID).
    EXPECT_EQ(Events(), (std::vector<std::string>{"Inner awake 4 at x -20", "Child(Clone) awake 4 at x -20"}));
}

TEST_F(ObjectCloneTest, ReportsACloneWhoseDataDoesNotReadBack)
{
    GameObject& original = MakeGameObject("Odd", nullptr, 0);
    TestComponentOf(original).m_Number = 3;
    gShortRead = true;
    ConsoleOutput console;
    Object* result = CloneObject(original);
    ASSERT_NE(result, nullptr);
    m_Roots.push_back(static_cast<GameObject*>(result));
    EXPECT_TRUE(console.Contains("Mismatched serialization while cloning 'Odd' (CloneTestComponent): wrote 20 bytes but read 16 bytes."));
    // The clone is still returned; the number that was not read keeps its initial 0 instead of 3.
    EXPECT_EQ(TestComponentOf(*static_cast<GameObject*>(result)).m_Number, 0);
}

namespace
{
class ScheduleDestroyTest : public PlayerFixture
{
protected:
    // The clock moves before the time manager samples it. Delayed calls are not run here, so each
    // test decides when and with which mask they run.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Advance(0.1);
            Time().Update();
        }
    }
};
} // namespace

TEST_F(ScheduleDestroyTest, DestroysInTheFirstFixedOrFrameRunAfterTheDelay)
{
    GameObject* doomed = MakeGameObject("Doomed");
    // Kept because the pointer must not be used once the object is destroyed; the lookup by ID
    // then gives null.
    const int doomedID = doomed->GetInstanceID();
    ScheduleDestroy(doomed, 0.5f);
    ScheduleDestroy(nullptr, -100.0f); // due at once, on instance ID 0: destroys nothing
    EXPECT_EQ(Calls().GetEntryCount(), 2u);

    // Runs the entry that is already due, taking the count from 2 to 1, and leaves the one with
    // the 0.5 s delay.
    Calls().Update(kRunDynamicFrameRate);
    EXPECT_EQ(Calls().GetEntryCount(), 1u);
    EXPECT_NE(FindObjectByInstanceID(doomedID), nullptr);

    // 0.2 s on the clock, short of the delay; the five frames below bring it to 0.7 s.
    Frames(2);
    Calls().Update(kRunFixedFrameRate); // not due yet
    EXPECT_NE(FindObjectByInstanceID(doomedID), nullptr);
    Frames(5);
    Calls().Update(kRunStartupFrame | kEndOfFrame); // not runs of the fixed or frame rate
    EXPECT_NE(FindObjectByInstanceID(doomedID), nullptr);
    // The entry has been due since before the previous call, but only a matching mask runs it. The
    // fixed rate does so here, just as the frame rate ran the other entry.
    Calls().Update(kRunFixedFrameRate);
    EXPECT_EQ(FindObjectByInstanceID(doomedID), nullptr);
    EXPECT_EQ(Calls().GetEntryCount(), 0u);
}
