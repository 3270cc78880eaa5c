/*
 * Checks how game objects and their components behave together: activation through a parent chain,
 * tag lists, layers, names, component lookup, message flags, references held as instance IDs, and
 * the repair of damaged component lists. The tests build small trees through the fixture and
 * attach recorder components that append a line to one shared event log for each callback. A
 * typical test sets up, clears the log, performs one operation and compares the whole log, so both
 * the number and the order of callbacks are checked. Console text is read from a ConsoleOutput
 * made before the call that logs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BaseClassesTestSupport.h"

namespace
{
using Events = std::vector<std::string>;

bool Listed(const GameObjectList& list, GameObject* gameObject)
{
    return std::find(list.begin(), list.end(), gameObject) != list.end();
}

// Gives the most recently appended object when a list appends at its end, which is how the tag
// test sees where a moved object lands. An empty list gives null.
GameObject* LastOf(const GameObjectList& list)
{
    GameObject* last = nullptr;
    for (GameObject* gameObject : list)
        last = gameObject;
    return last;
}

// The recorder's label is set before attaching, because attaching already logs an awake event that
// carries it. For a component type other than TestRecorder the labelling branch is discarded at
// compile time, so such a type needs no `who` member and a label passed for it is ignored.
template<class T>
T* Attach(GameObject& gameObject, const char* who = nullptr)
{
    T* component = NewComponent<T>();
    if constexpr (std::is_same_v<T, TestRecorder>)
        if (who != nullptr)
            component->who = who;
    AttachComponent(gameObject, *component);
    return component;
}

// Remembers what each test made and destroys what is left of it. Only game objects are tracked: a
// component that ends a test outside any game object's list must be destroyed by the test itself.
class GameObjectTest : public testing::Test
{
protected:
    // The event log outlives a single test, so lines left by an earlier test or its teardown would
    // otherwise show up in this one's comparisons.
    void SetUp() override { TestEvents().clear(); }
    void TearDown() override
    {
        // An object may be gone already, for instance together with the tree of a parent made
        // before it. The pointer is therefore not followed: the ID noted at creation is looked up,
        // and the object is destroyed only if that ID still leads to the same address.
        for (GameObject* gameObject : m_Made)
            if (FindObjectByInstanceID(m_IDs[gameObject]) == gameObject)
                DestroyGameObjectTree(gameObject);
    }
    // Objects start inactive and, with a Transform, have it as their component at index 0, so
    // anything attached later starts at index 1. Passing false for withTransform gives an object
    // with an empty component list, which has no place in a hierarchy.
    GameObject* Make(const char* name, GameObject* parent = nullptr, bool withTransform = true)
    {
        GameObject* gameObject = NewGameObject(name);
        if (withTransform)
            AddLinkedTransform(*gameObject, parent);
        m_Made.push_back(gameObject);
        m_IDs[gameObject] = gameObject->GetInstanceID();
        return gameObject;
    }

    std::vector<GameObject*> m_Made;
    // Holds the ID read while the object was certainly alive; teardown could not ask a destroyed
    // object for it.
    std::map<GameObject*, int> m_IDs;
};
}

TEST_F(GameObjectTest, DeactivationReachesChildrenBeforeTheParent)
{
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child", parent);
    GameObject* grandchild = Make("Grandchild", child);
    Attach<TestRecorder>(*parent, "parent");
    Attach<TestRecorder>(*child, "child");
    Attach<TestRecorder>(*grandchild, "grandchild");
    // Going from the bottom up, the first two calls only set the objects' own flags, since an
    // ancestor is still inactive. The last call makes all three active at once.
    ActivateGameObject(*grandchild);
    ActivateGameObject(*child);
    ActivateGameObject(*parent);
    ASSERT_TRUE(IsActive(*grandchild));

    TestEvents().clear();
    DeactivateGameObject(*parent, kNormalDeactivate);
    // The deepest object is told first, so a component hears of its deactivation before those on
    // its ancestors do.
    EXPECT_EQ((Events{"grandchild deactivate 0", "child deactivate 0", "parent deactivate 0"}), TestEvents());
    EXPECT_FALSE(IsActive(*child));
    // Being active takes the object's own flag and that of every ancestor. The child keeps its
    // flag, so activating the parent again is enough to bring it back.
    EXPECT_TRUE(child->IsSelfActive()) << "only the parent's own flag changed";
    const ActiveGameObjectLists& lists = GetActiveObjectLists();
    // None of the three was given a tag, so the untagged list is the one they would still be in.
    EXPECT_FALSE(Listed(lists.untagged, parent) || Listed(lists.untagged, child) || Listed(lists.untagged, grandchild));
}

TEST_F(GameObjectTest, ActivationAwakesNewlyActiveComponentsAfterTheWholeTree)
{
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child", parent);
    Attach<TestRecorder>(*parent, "parent");
    TestRecorder* childRecorder = Attach<TestRecorder>(*child, "child");
    EXPECT_EQ((Events{"parent awake 0", "child awake 0"}), TestEvents()) << "attached to inactive game objects";

    // The child's own flag is set, but its parent is inactive: nothing wakes, it is listed nowhere.
    TestEvents().clear();
    ActivateGameObject(*child);
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_FALSE(IsActive(*child));
    EXPECT_TRUE(TestEvents().empty());
    EXPECT_FALSE(Listed(GetActiveObjectLists().untagged, child));

    // Statics can be named inside a lambda that captures nothing, which is how the awake hook
    // below reaches them. They keep their values between runs of the test, hence the assignments
    // that follow.
    static GameObject* sParent;
    static bool sParentListedAtChildAwake;
    sParent = parent;
    sParentListedAtChildAwake = false;
    childRecorder->onAwake = [](TestRecorder&) { sParentListedAtChildAwake = sParent->GetActiveListNode().IsInList(); };
    ActivateGameObject(*parent);
    // The child wakes first although the parent is the object being activated. At that moment the
    // parent is already in an active list, which shows two passes: the whole tree is marked and
    // listed, and only then are components woken.
    EXPECT_EQ((Events{"child awake 8", "parent awake 8"}), TestEvents());
    EXPECT_TRUE(sParentListedAtChildAwake) << "the parent was walked before any component woke";
    EXPECT_TRUE(IsActive(*child));
    EXPECT_TRUE(Listed(GetActiveObjectLists().untagged, child));

    TestEvents().clear();
    ActivateGameObject(*parent);
    EXPECT_TRUE(TestEvents().empty()) << "already active";
    // An object that is already active gives no later activation pass, so attaching has to wake
    // the component at once.
    Attach<TestRecorder>(*child, "late");
    EXPECT_EQ((Events{"late awake 8"}), TestEvents()) << "attached to an active game object";
}

TEST_F(GameObjectTest, SetActiveRecursivelySetsEveryFlagBelow)
{
    GameObject* parent = Make("Parent");
    GameObject* child = Make("Child", parent);
    Attach<TestRecorder>(*child, "child");
    TestEvents().clear();
    // The child's own flag was never set. Activating the parent alone would leave the child
    // inactive; this call sets the flag on the way down, and the child's component still wakes
    // just once.
    SetActiveRecursively(*parent, true);
    EXPECT_TRUE(child->IsSelfActive());
    EXPECT_TRUE(IsActive(*child));
    EXPECT_EQ((Events{"child awake 8"}), TestEvents());
}

TEST_F(GameObjectTest, RefreshActivationFollowsANewParent)
{
    GameObject* inactiveParent = Make("Inactive");
    GameObject* child = Make("Child", inactiveParent);
    Attach<TestRecorder>(*child, "child");
    ActivateGameObject(*child);
    ASSERT_FALSE(IsActive(*child));

    // What the Transform does when reparenting to the root: change the parent, then refresh.
    auto* transform = static_cast<Transform*>(GetComponentExact(*child, kClassTransform));
    transform->RemoveFromParent();
    transform->GetParentInternal() = nullptr;
    // Cleared after the parent link has changed, so the awake event checked below can only come
    // from the refresh.
    TestEvents().clear();
    // The child's own flag has been set all along. Without a parent that flag alone decides, so
    // the refresh makes the child active with no further activation call.
    RefreshActivation(*child);
    EXPECT_TRUE(IsActive(*child));
    EXPECT_EQ((Events{"child awake 8"}), TestEvents());
}

TEST_F(GameObjectTest, ReenteringActivationFromDeactivateIsRefused)
{
    GameObject* gameObject = Make("Busy");
    TestRecorder* recorder = Attach<TestRecorder>(*gameObject, "busy");
    ActivateGameObject(*gameObject);
    // Calls back into activation of the same object while its deactivation is still running.
    recorder->onDeactivate = [](TestRecorder& self) { ActivateGameObjectTree(self.GetGameObject(), kNormalDeactivate); };
    TestEvents().clear();
    ConsoleOutput console;
    DeactivateGameObject(*gameObject, kNormalDeactivate);
    // The nested call is refused with a single message: no awake event appears, the outer
    // deactivation runs to its end, and the object finishes inactive.
    EXPECT_EQ(1, console.Count("GameObject is already being activated or deactivated."));
    EXPECT_EQ((Events{"busy deactivate 0"}), TestEvents());
    EXPECT_FALSE(IsActive(*gameObject));
    // The busy mark must be cleared once the outer call ends, or every later activation of this
    // object would be refused too.
    EXPECT_FALSE(gameObject->IsActivating());
}

TEST_F(GameObjectTest, TagChangeMovesAnActiveObjectBetweenLists)
{
    GameObject* a = Make("A", nullptr, false);
    GameObject* b = Make("B", nullptr, false);
    ActivateGameObject(*a);
    // Tagged while still inactive, so it is the activation that picks the tagged list. The other
    // object is active when its tag changes, which covers the move between lists.
    b->SetTag(6);
    ActivateGameObject(*b);
    const ActiveGameObjectLists& lists = GetActiveObjectLists();
    EXPECT_TRUE(Listed(lists.untagged, a));
    EXPECT_EQ(b, LastOf(lists.tagged));

    a->SetTag(5);
    EXPECT_FALSE(Listed(lists.untagged, a));
    // A moved object goes to the end of its new list, here behind the one that was tagged first.
    EXPECT_EQ(a, LastOf(lists.tagged));
    // Tag 0 means untagged, so this sends the object back to the first list.
    a->SetTag(0);
    EXPECT_EQ(a, LastOf(lists.untagged));
}

TEST_F(GameObjectTest, LayerOutsideTheRangeIsRefused)
{
    GameObject* gameObject = Make("Layered");
    Attach<TestHandlerBase>(*gameObject);
    gameObject->SetLayer(3);
    // Drops the event caused by the valid change to layer 3, so that the refused change can be
    // shown to cause none.
    TestEvents().clear();
    {
        ConsoleOutput console;
        // 32 is the first value past the highest layer, 31. The refusal leaves layer 3 in place
        // and does not notify the components.
        gameObject->SetLayer(32);
        EXPECT_TRUE(console.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
    }
    EXPECT_EQ(3u, gameObject->GetLayer());
    EXPECT_TRUE(TestEvents().empty());
    gameObject->SetLayer(31);
    EXPECT_EQ(31u, gameObject->GetLayer());
    EXPECT_EQ((Events{"handler-base(base) OnLayersChanged"}), TestEvents());
}

TEST_F(GameObjectTest, NamesOfGameObjectsAndComponents)
{
    GameObject* gameObject = Make("Named");
    // An empty name is ignored and the old one stays.
    gameObject->SetName("");
    EXPECT_STREQ("Named", gameObject->GetName());
    TestRecorder* recorder = Attach<TestRecorder>(*gameObject);
    // An attached component has no name of its own: reading or setting it goes through to the game
    // object. A component without a game object answers with its class name instead.
    EXPECT_STREQ("Named", recorder->GetName());
    recorder->SetName("Renamed");
    EXPECT_STREQ("Renamed", gameObject->GetName());

    TestRecorder* loose = NewComponent<TestRecorder>();
    EXPECT_STREQ("TestRecorder", loose->GetName());
    // No game object owns this component, so the fixture's teardown would not reach it.
    DestroyObjectNow(loose);
}

TEST_F(GameObjectTest, ComponentQueriesByExactAndDerivedClass)
{
    GameObject* gameObject = Make("Queries");
    TestRecorder* recorder = Attach<TestRecorder>(*gameObject);
    TestHandlerDerived* derived = Attach<TestHandlerDerived>(*gameObject);
    // The list is now Transform at 0, recorder at 1, derived handler at 2 and base handler at 3;
    // the indices below rely on this order of attaching.
    TestHandlerBase* base = Attach<TestHandlerBase>(*gameObject);

    EXPECT_EQ(GetComponentExact(*gameObject, kClassTransform), gameObject->GetComponentAtIndex(0));
    // The exact query passes over the derived handler at index 2 and finds the base handler at 3.
    // The derived query on the next line accepts a subclass and so stops at 2.
    EXPECT_EQ(base, GetComponentExact(*gameObject, kClassTestHandlerBase));
    EXPECT_EQ(derived, GetComponentDerived(*gameObject, kClassTestHandlerBase));
    EXPECT_EQ(recorder, GetComponent<TestRecorder>(*gameObject));
    EXPECT_EQ(2, CountComponentsDerivedFrom(*gameObject, kClassTestHandlerBase));
    EXPECT_EQ(nullptr, GetComponentDerived(*gameObject, kClassTestScriptLike));
    EXPECT_EQ(2, IndexOfComponent(*gameObject, derived));

    // Detaching removes the entry and clears the component's link to its game object but does not
    // destroy the component, which is why the test does that at the end.
    DetachComponentAt(*gameObject, 1);
    EXPECT_EQ(nullptr, recorder->GetGameObjectPtr());
    EXPECT_EQ(-1, IndexOfComponent(*gameObject, recorder));
    EXPECT_EQ(1, IndexOfComponent(*gameObject, derived)) << "later entries move down";
    DestroyObjectNow(recorder);
}

TEST_F(GameObjectTest, MessageFlagsAreTheUnionOfTheComponents)
{
    GameObject* gameObject = Make("Flags");
    TestRecorder* a = NewComponent<TestRecorder>();
    // Set before attaching, because the union of wanted flags is worked out when a component is
    // attached.
    a->wantedFlags = kWantsTransformChanged;
    TestRecorder* b = NewComponent<TestRecorder>();
    b->wantedFlags = kWantsVelocityChange;
    AttachComponent(*gameObject, *a);
    AttachComponent(*gameObject, *b);
    EXPECT_EQ(uint32_t(kWantsTransformChanged | kWantsVelocityChange), gameObject->GetSupportedMessages());
    // The first component was attached when only its own flag was known, so it must have been told
    // again once the second one widened the union.
    EXPECT_EQ(gameObject->GetSupportedMessages(), a->receivedFlags);
    EXPECT_EQ(gameObject->GetSupportedMessages(), b->receivedFlags);

    const int updates = a->flagUpdates;
    UpdateMessageFlags(*gameObject);
    EXPECT_EQ(updates, a->flagUpdates) << "unchanged flags are not passed on";

    TestEvents().clear();
    MarkGameObjectDestroying(*gameObject);
    EXPECT_EQ((Events{"recorder before-destroy", "recorder before-destroy"}), TestEvents());
    // Changes what the component wants, so that the missing update below is due to the destruction
    // and not to the flags being the same as before.
    a->wantedFlags = 0x100;
    UpdateMessageFlags(*gameObject);
    EXPECT_EQ(0u, gameObject->GetSupportedMessages());
    EXPECT_EQ(updates, a->flagUpdates) << "a game object being destroyed passes no flags";
}

TEST_F(GameObjectTest, HideFlagsReachEveryComponent)
{
    GameObject* gameObject = Make("Hidden");
    TestRecorder* recorder = Attach<TestRecorder>(*gameObject);
    gameObject->SetHideFlags(kDontSave);
    EXPECT_EQ(kDontSave, recorder->GetHideFlags());
    TestRecorder* late = Attach<TestRecorder>(*gameObject);
    EXPECT_EQ(kDontSave, late->GetHideFlags()) << "attaching gives the game object's flags";
}

TEST_F(GameObjectTest, EntriesHoldingInstanceIDsResolveOnFirstUse)
{
    GameObject* gameObject = Make("Loaded", nullptr, false);
    TestRecorder* recorder = NewComponent<TestRecorder>();
    // Builds by hand what loading leaves behind: the entry and the component's link back both hold
    // instance IDs instead of pointers. Pushing into the container directly skips the attach step,
    // which would set pointers.
    GameObject::ComponentPair entry{kClassTestRecorder, {}};
    entry.component.SetInstanceID(recorder->GetInstanceID());
    gameObject->GetComponentContainer().push_back(entry);
    recorder->GetGameObjectReference().SetInstanceID(gameObject->GetInstanceID());

    // Must come before GetComponentAtIndex, since that call resolves the entry.
    EXPECT_TRUE(gameObject->GetComponentContainer()[0].component.IsUnresolved());
    EXPECT_EQ(recorder->GetInstanceID(), gameObject->GetComponentContainer()[0].component.GetInstanceID());
    EXPECT_EQ(recorder, gameObject->GetComponentAtIndex(0));
    EXPECT_FALSE(gameObject->GetComponentContainer()[0].component.IsUnresolved());
    // Once resolved, the stored word is the component's plain address.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(recorder), gameObject->GetComponentContainer()[0].component.GetWord());
    // The link from component to game object resolves in the same way, on its first use.
    EXPECT_EQ(gameObject, GetGameObject(*recorder));
    EXPECT_FALSE(recorder->GetGameObjectReference().IsUnresolved());
}

TEST_F(GameObjectTest, CheckConsistencyRepairsALoadedGameObject)
{
    GameObject* gameObject = Make("Loaded", nullptr, false);
    GameObject* other = Make("Other", nullptr, false);
    // The entries go straight into the container, because attaching would set the links this test
    // needs broken or missing.
    GameObject::Container& entries = gameObject->GetComponentContainer();

    GameObject::ComponentPair missing{kClassTestRecorder, {}};
    missing.component.SetInstanceID(999998);  // neither live nor on disk
    entries.push_back(missing);
    TestRecorder* orphan = NewComponent<TestRecorder>();  // its game object reference is broken
    entries.push_back({kClassTestRecorder, orphan});
    TestHandlerBase* foreign = NewComponent<TestHandlerBase>();  // belongs to another game object
    // Makes the component belong to the other object first, so that the entry pushed next lists
    // something owned elsewhere.
    AddComponentToList(*other, *foreign);
    entries.push_back({kClassTestHandlerBase, foreign});

    ConsoleOutput console;
    gameObject->CheckConsistency();
    const std::string text = console.Text();

    EXPECT_NE(std::string::npos, text.find("Component TestRecorder could not be loaded when loading game object. Cleaning up!"));
    EXPECT_NE(std::string::npos, text.find("Component (TestRecorder) has a broken GameObject reference. Fixing!"));
    EXPECT_NE(std::string::npos, text.find("Failed to load component (TestHandlerBase)! Removing it!"));
    EXPECT_NE(std::string::npos, text.find("Transform component could not be found on game object. Adding one!"));

    // Of the three entries only the orphan stays, moving from index 1 to 0. The missing and the
    // foreign entry are removed, and a new Transform is appended at index 1.
    ASSERT_EQ(2, gameObject->GetComponentCount());
    EXPECT_EQ(orphan, gameObject->GetComponentAtIndex(0));
    EXPECT_EQ(gameObject, orphan->GetGameObjectPtr());
    EXPECT_EQ(kClassTransform, gameObject->GetComponentClassIDAtIndex(1));
    EXPECT_NE(nullptr, DynamicObjectCast<Transform>(gameObject->GetComponentAtIndex(1))) << "the repair produced and attached a Transform";
    // The foreign component is not destroyed. It is hidden and excluded from saving, and still
    // belongs to the other game object.
    EXPECT_EQ(kHideInHierarchy | kDontSave | kNotEditable, foreign->GetHideFlags());
    EXPECT_EQ(other, foreign->GetGameObjectPtr());
}

TEST_F(GameObjectTest, AnEntryLabelledWithAnotherClassIsNotReadAsThatClassBeforeTheRepair)
{
    // What a corrupt file leaves: the entry claims Transform and derived handler, the components
    // are a recorder and a base handler.
    GameObject* gameObject = Make("Mislabelled", nullptr, false);
    TestRecorder* recorder = NewComponent<TestRecorder>();
    TestHandlerBase* base = NewComponent<TestHandlerBase>();
    for (Component* component : {static_cast<Component*>(recorder), static_cast<Component*>(base)})
        AddComponentToList(*gameObject, *component);
    GameObject::Container& entries = gameObject->GetComponentContainer();
    // Only the labels are changed; the components behind them stay a recorder and a base handler.
    entries[0].classID = kClassTransform;
    entries[1].classID = kClassTestHandlerDerived;

    EXPECT_EQ(nullptr, GetComponentExact(*gameObject, kClassTransform));
    // By its real class the base handler would match this query. Its entry claims the derived
    // class, which the component is not, so the entry is passed over.
    EXPECT_EQ(nullptr, GetComponentDerived(*gameObject, kClassTestHandlerBase));
    EXPECT_EQ(nullptr, gameObject->GetComponentOfClaimedClassAtIndex(0));
    // The result does not matter here. The point is that the walk finishes without reading the
    // recorder as a Transform.
    IsActive(*gameObject);  // walks up through the Transform the first entry claims to hold

    ConsoleOutput console;
    gameObject->CheckConsistency();
    EXPECT_TRUE(console.Contains("CheckConsistency: Component entry (Transform) holds a TestRecorder. Fixing."));
    EXPECT_EQ(base, GetComponentDerived(*gameObject, kClassTestHandlerBase));
    EXPECT_EQ(recorder, GetComponentExact(*gameObject, kClassTestRecorder));
    // With the first entry relabelled as a recorder no Transform is left in the list, so the
    // repair has to add one.
    EXPECT_NE(nullptr, DynamicObjectCast<Transform>(GetComponentExact(*gameObject, kClassTransform)));
}

TEST_F(GameObjectTest, LookupsOfALongListFollowEveryChangeOfTheList)
{
    // Longer than the lists searched entry by entry: the lookups go through the index, which
    // must follow changes made through the container and by the game object itself.
    GameObject* gameObject = Make("Long");
    std::vector<TestRecorder*> recorders;
    for (int i = 0; i < 100; ++i)
        recorders.push_back(Attach<TestRecorder>(*gameObject));
    // The Transform takes index 0, so recorder i sits at i + 1. This lookup and the one after it
    // also make sure the index exists before the list changes.
    EXPECT_EQ(50, IndexOfComponent(*gameObject, recorders[49]));
    EXPECT_EQ(nullptr, GetComponentExact(*gameObject, kClassTestHandlerBase));

    TestHandlerBase* base = Attach<TestHandlerBase>(*gameObject);
    EXPECT_EQ(base, GetComponentExact(*gameObject, kClassTestHandlerBase)) << "an entry added after the index was built";
    // Removes recorder 0 and shifts the rest down by one, so from here on recorder i sits at index
    // i.
    DetachComponentAt(*gameObject, 1);
    EXPECT_EQ(-1, IndexOfComponent(*gameObject, recorders[0]));
    EXPECT_EQ(49, IndexOfComponent(*gameObject, recorders[49])) << "later entries moved down";

    // An entry holding an instance ID names its component before it resolves; one listed twice
    // is found at its first entry.
    GameObject::Container& entries = gameObject->GetComponentContainer();
    // Entry 10 now names recorder 70, which is also still listed at 70. Recorder 10 thereby drops
    // out of the list, and the first match for recorder 70 becomes 10.
    entries[10].component.SetInstanceID(recorders[70]->GetInstanceID());
    EXPECT_EQ(10, IndexOfComponent(*gameObject, recorders[70]));
    // Resolves the entry from ID to pointer; the lookup is repeated afterwards because the answer
    // must not depend on which form the entry holds.
    EXPECT_EQ(recorders[70], gameObject->GetComponentAtIndex(10));
    EXPECT_EQ(10, IndexOfComponent(*gameObject, recorders[70]));

    ConsoleOutput console;
    gameObject->CheckConsistency();
    EXPECT_TRUE(console.Contains("is listed twice. Removing the second entry."));
    EXPECT_EQ(10, IndexOfComponent(*gameObject, recorders[70]));
    EXPECT_EQ(-1, IndexOfComponent(*gameObject, recorders[10])) << "the entry it replaced";
    EXPECT_EQ(base, GetComponentExact(*gameObject, kClassTestHandlerBase));
    // These two are no longer in any list: one was detached, the other had its entry overwritten.
    DestroyObjectNow(recorders[0]);
    DestroyObjectNow(recorders[10]);
}

TEST_F(GameObjectTest, ComponentCheckConsistencyAttachesItselfWhenNotListed)
{
    GameObject* gameObject = Make("Owner");
    TestRecorder* recorder = NewComponent<TestRecorder>();
    // The component knows its game object, but the game object's list does not know the component.
    recorder->GetGameObjectReference() = gameObject;
    ConsoleOutput console;
    recorder->CheckConsistency();
    EXPECT_TRUE(console.Contains("CheckConsistency: GameObject does not reference component TestRecorder. Fixing."));
    // The component is appended behind the Transform at index 0.
    EXPECT_EQ(1, IndexOfComponent(*gameObject, recorder));
    recorder->CheckConsistency();
    EXPECT_EQ(2, gameObject->GetComponentCount()) << "a listed component is left alone";
}

// A held reference whose ID names an object of another class (what a corrupt file leaves) resolves
// to none, once, with one error, and is never used as the declared class.
TEST_F(GameObjectTest, AHeldReferenceToAnObjectOfAnotherClassResolvesToNone)
{
    GameObject* gameObject = Make("Owner");
    GameObject* other = Make("Other");
    ImmediatePtr<Component> component;
    component.SetInstanceID(other->GetInstanceID());
    ImmediatePtr<GameObject> owner;
    owner.SetInstanceID(gameObject->GetInstanceID());
    ConsoleOutput console;
    EXPECT_EQ(component.Get(), nullptr);
    // Asked twice on purpose: the first call turns the reference into none, so the second must
    // neither look the object up nor log again.
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_FALSE(component.IsUnresolved());
    EXPECT_EQ(1, console.Count("The object referenced as a Component (instance ID " + std::to_string(other->GetInstanceID()) +
                               ") is a GameObject: the reference reads as none"))
        << console.Text();
    EXPECT_EQ(owner.Get(), gameObject) << "a reference of the right class resolves";
}
