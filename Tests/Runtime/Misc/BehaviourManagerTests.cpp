#include "MiscTestSupport.h"

namespace
{
using Events_t = std::vector<std::string>;

class BehaviourManagerTest : public PlayerFixture
{
protected:
    // One frame's three passes, in the loop's order.
    void RunPasses()
    {
        GetFixedBehaviourManager().Update();
        GetBehaviourManager().Update();
        GetLateBehaviourManager().Update();
    }
};
}

TEST_F(BehaviourManagerTest, PassesRunBucketsInAscendingExecutionOrderThenInAddingOrder)
{
    GameObject* gameObject = MakeGameObject("Scripts");
    AddBehaviour(*gameObject, "late", 100);
    AddBehaviour(*gameObject, "first0", 0);
    AddBehaviour(*gameObject, "early", -50);
    AddBehaviour(*gameObject, "second0", 0);

    Events().clear();
    RunPasses();
    EXPECT_EQ((Events_t{"early FixedUpdate", "first0 FixedUpdate", "second0 FixedUpdate", "late FixedUpdate",
                        "early Update", "first0 Update", "second0 Update", "late Update",
                        "early LateUpdate", "first0 LateUpdate", "second0 LateUpdate", "late LateUpdate"}),
              Events());
}

TEST_F(BehaviourManagerTest, EachManagerCallsOnlyTheBehavioursAddedToIt)
{
    GameObject* gameObject = MakeGameObject("Scripts");
    AddBehaviour(*gameObject, "fixedOnly", 0, kUsesFixedUpdate);
    AddBehaviour(*gameObject, "lateOnly", 0, kUsesLateUpdate);
    AddBehaviour(*gameObject, "extra", 0, kUsesUpdateManager);

    Events().clear();
    RunPasses();
    EXPECT_EQ((Events_t{"fixedOnly FixedUpdate", "lateOnly LateUpdate"}), Events());
    GetUpdateManager().Update();
    EXPECT_EQ("extra Update", Events().back());
}

// What a behaviour does to itself or to others during its own Update, and what the same and the
// next frame's passes then call.
struct DuringPassCase
{
    const char* name;
    void (*act)(TestBehaviour& self, TestBehaviour& later, TestBehaviour& created);
    Events_t frame1;
    Events_t frame2;
};

TEST_F(BehaviourManagerTest, ChangesDuringAPassTakeEffectAsTheOrderRulesSay)
{
    const DuringPassCase cases[] = {
        {"enabling a behaviour of a higher bucket waits for the next pass",
         [](TestBehaviour& self, TestBehaviour&, TestBehaviour& created) { created.SetEnabled(true); },
         {"a Update", "b Update"},
         {"a Update", "b Update", "c Update"}},
        {"disabling and re-enabling itself moves it to the end of its bucket",
         [](TestBehaviour& self, TestBehaviour&, TestBehaviour&) {
             self.SetEnabled(false);
             self.SetEnabled(true);
         },
         {"a Update", "b Update"},
         {"b Update", "a Update"}},
        {"disabling a later behaviour of the bucket prevents its call",
         [](TestBehaviour&, TestBehaviour& later, TestBehaviour&) { later.SetEnabled(false); },
         {"a Update"},
         {"a Update"}},
        {"destroying a later behaviour prevents its call",
         [](TestBehaviour&, TestBehaviour& later, TestBehaviour&) {
             DestroyGameObjectAndComponents(later.GetGameObjectPtr());
         },
         {"a Update"},
         {"a Update"}},
    };

    for (const DuringPassCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject* first = MakeGameObject("A");
        GameObject* second = MakeGameObject("B");
        GameObject* third = MakeGameObject("C");
        const int ids[] = {first->GetInstanceID(), second->GetInstanceID(), third->GetInstanceID()};
        TestBehaviour* a = AddBehaviour(*first, "a", 0, kUsesUpdate);
        TestBehaviour* b = AddBehaviour(*second, "b", 0, kUsesUpdate);
        TestBehaviour* created = NewObject<TestBehaviour>();
        created->who = "c";
        created->executionOrder = 10;
        created->managers = kUsesUpdate;
        created->SetEnabled(false);
        AttachComponent(*third, *created);
        ASSERT_FALSE(created->IsAddedToManager());

        bool acted = false;
        a->onUpdate = [&](TestBehaviour& self) {
            if (!acted)
            {
                acted = true;
                c.act(self, *b, *created);
            }
        };

        Events().clear();
        GetBehaviourManager().Update();
        EXPECT_EQ(c.frame1, Events());
        Events().clear();
        GetBehaviourManager().Update();
        EXPECT_EQ(c.frame2, Events());

        // A case may have destroyed a game object: look each up by the ID taken while it lived.
        for (int instanceID : ids)
            if (GameObject* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceID(instanceID)))
                DestroyGameObject(gameObject);
        m_Made.clear();
    }
}

TEST_F(BehaviourManagerTest, EnabledBehavioursOfActiveGameObjectsAreInTheirManagers)
{
    GameObject* gameObject = MakeGameObject("Holder", false);
    TestBehaviour* behaviour = AddBehaviour(*gameObject, "b", 0, kUsesUpdate);
    EXPECT_FALSE(behaviour->IsAddedToManager()) << "an inactive game object keeps its behaviours out";

    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
    EXPECT_FALSE(behaviour->IsAddedToManager()) << "enabling on an inactive game object adds nothing";

    ActivateGameObject(*gameObject);
    EXPECT_TRUE(behaviour->IsAddedToManager());
    Events().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ((Events_t{"b Update"}), Events());

    DeactivateGameObject(*gameObject, kNormalDeactivate);
    EXPECT_FALSE(behaviour->IsAddedToManager());
    Events().clear();
    GetBehaviourManager().Update();
    EXPECT_TRUE(Events().empty());

    // The value is unchanged, so the game object's new activity is not looked at.
    ActivateGameObject(*gameObject);
    behaviour->UpdateEnabledState(false);
    behaviour->SetEnabled(true);
    EXPECT_FALSE(behaviour->IsAddedToManager());
}

TEST_F(BehaviourManagerTest, ADestroyedBehaviourLeavesEveryList)
{
    GameObject* gameObject = MakeGameObject("Holder");
    TestBehaviour* behaviour = AddBehaviour(*gameObject, "gone", 0);
    AddBehaviour(*gameObject, "stays", 0);
    DetachComponentAt(*gameObject, 0);
    DestroyObjectNow(behaviour);  // no deactivation: the list nodes unlink themselves

    Events().clear();
    RunPasses();
    EXPECT_EQ((Events_t{"stays FixedUpdate", "stays Update", "stays LateUpdate"}), Events());
}
