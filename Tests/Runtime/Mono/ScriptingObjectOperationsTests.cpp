/*
 * Exercises the operations scripts use on engine objects: sending messages, finding components and
 * objects, creating scriptable objects, destroying, scheduling calls by name, and comparing tags.
 * Some tests call the native functions directly, others enter through static managed methods that
 * return a string describing what happened, and several do both. Receivers write what they heard
 * to one shared managed log, so a test clears it, acts, then compares the whole text, which checks
 * order as well as content. The fixture records the instance IDs of the objects it makes and
 * destroys the survivors afterwards. Delayed work runs when a test pumps the delayed call manager
 * by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MonoTestSupport.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingObjectOperations.h"

namespace
{
// A null class gives a null type instead of being handed to Mono. The other result is the
// reflection object that managed code sees as System.Type, so it can be passed wherever a test
// method takes one.
MonoReflectionType* TypeOf(MonoClass* klass) { return klass != nullptr ? mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)) : nullptr; }
// The cast is valid because a Mono string is itself a Mono object. It lets a string serve as the
// message's argument, which the senders take as a plain object.
MonoObject* Text(const char* text) { return reinterpret_cast<MonoObject*>(mono_string_new(mono_domain_get(), text)); }

// Shared by the tests below: builders for game objects and components, thin wrappers for managed
// calls, and the bookkeeping that undoes it. Tests may destroy what they made, since cleanup goes
// by instance ID and not by pointer.
class ScriptingObjectOperationsTest : public ScriptingTest
{
protected:
    // Runs once before the first test of the suite. The host stays installed across the tests and
    // is removed in TearDownTestSuite, so no single test may remove it.
    static void SetUpTestSuite()
    {
        EnsureScriptingForTests();
        // The checked add of script behaviours goes through the script host's hooks.
        InstallScriptingHost();
    }
    static void TearDownTestSuite() { RemoveScriptingHost(); }

    // The base setup comes first because the next statement already runs managed code. The log is
    // static managed state that outlives a test, so it has to be emptied here or an earlier test's
    // entries would show up in the first comparison.
    void SetUp() override
    {
        ScriptingTest::SetUp();
        InvokeStatic("VezerTests.OperationLog:Clear()", nullptr);
        // A manager already in the slot is used as it is. When one is made here, m_DelayedCalls
        // becomes non-null, and that is what tells TearDown that the fixture owns it.
        if (GetDelayedCallManagerPtr() == nullptr)
        {
            m_DelayedCalls = CreateObjectOfClass(kClassDelayedCallManager, 0, kMemManager, kCreateObjectDefault);
            SetManagerInSlot(kDelayedCallManagerSlot, m_DelayedCalls);
        }
    }

    void TearDown() override
    {
        // Newest first, so a child made after its parent goes before it. An ID that no longer
        // resolves is skipped: the test may have destroyed the object, or it went together with
        // its parent.
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        {
            if (Object* object = FindObjectByInstanceID(*it))
                DestroyObjectChecked(object, true);
        }
        // Comes after the objects are gone, so the manager is still in place while they are
        // destroyed. The slot is emptied before the manager is deleted; otherwise
        // GetDelayedCallManagerPtr would return a dangling pointer to the next test.
        if (m_DelayedCalls != nullptr)
        {
            SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
            DestroyObjectNow(m_DelayedCalls);
        }
        // googletest runs TearDown even when SetUp failed fatally, so the runtime may not be up at
        // this point, and a managed call is made only when it is.
        if (runtime != nullptr && runtime->started)
            InvokeStatic("VezerTests.OperationLog:Clear()", nullptr);
    }

    // Makes a game object with just a Transform and records it for cleanup. The Transform is what
    // carries the hierarchy, so giving a parent means linking the two Transforms. The returned
    // reference dies with the object; tests that destroy it must take the instance ID first.
    GameObject& NewGameObject(GameObject* parent = nullptr)
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Operations", "Transform", nullptr);
        m_Made.push_back(gameObject.GetInstanceID());
        if (parent != nullptr)
            GetComponent<Transform>(gameObject)->SetParent(GetComponent<Transform>(*parent));
        return gameObject;
    }

    // Returns the script already registered for the class, or registers one, so repeated calls
    // share a script. Some tests call it and drop the result: creating a scriptable object by name
    // fails for a class that has no script yet.
    static MonoScript* ScriptOf(const char* className)
    {
        MonoClass* klass = TestClass(className);
        MonoScript* script = FindMonoScriptForClass(klass);
        if (script == nullptr)
            script = CreateMonoScriptForClass(klass);
        // The class is found by name through the script assembly manager, which this binary has
        // not: the test's scripting manager knows the assemblies.
        if (script != nullptr && script->GetClass() == nullptr)
            script->Rebuild(klass);
        return script;
    }

    // A script behaviour of the test class on the game object, its label field set.
    MonoBehaviour& AddScript(GameObject& gameObject, const char* className, const char* label = nullptr)
    {
        std::string error;
        Component* component = AddComponentToGameObject(gameObject, kClassMonoBehaviour, ScriptOf(className), &error);
        EXPECT_NE(component, nullptr) << className << ": " << error;
        MonoBehaviour& behaviour = *static_cast<MonoBehaviour*>(component);
        // The label is written after the component has been added, so anything the script runs
        // while being added still sees the field's initial value. Without a label the field is
        // left alone, and the receivers log whatever name they start with, such as "sender" or
        // "destroyer".
        if (label != nullptr)
        {
            MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(behaviour.GetInstance()), "label");
            // For a field of reference type Mono takes the object pointer itself as the value, not
            // the address of a variable holding it.
            mono_field_set_value(behaviour.GetInstance(), field, Text(label));
        }
        return behaviour;
    }

    // The same add function as for scripts, but with a null script, since the class ID alone
    // identifies an engine component.
    Component& AddEngineComponent(GameObject& gameObject, int classID)
    {
        std::string error;
        Component* component = AddComponentToGameObject(gameObject, classID, nullptr, &error);
        EXPECT_NE(component, nullptr) << error;
        return *component;
    }

    static std::string Log() { return InvokeForString("VezerTests.OperationLog:Read()", nullptr); }
    static void ClearLog() { InvokeStatic("VezerTests.OperationLog:Clear()", nullptr); }

    // Arguments follow Mono's invoke convention: objects are passed as their pointers, value types
    // such as bool and float as the address of a variable. Callers therefore keep named locals for
    // the latter. The vector is taken by value, so a braced list at the call site lives until the
    // managed method has returned.
    static std::string Call(const char* description, std::vector<void*> arguments)
    {
        return InvokeForString(description, arguments.data());
    }

    // One pass over the scheduled calls. Calls that are due run in it; those with a later time
    // stay queued, which is how the tests tell a delay of 0 from one of 5.
    static void RunDelayedCalls() { GetDelayedCallManager().Update(kRunDynamicFrameRate); }

    // Instance IDs in order of creation. Scriptable objects are added by the tests themselves,
    // because only NewGameObject records what it makes.
    std::vector<int> m_Made;
    // Set only when the fixture made the manager itself; null means the slot was already filled
    // and must be left alone in TearDown.
    Object* m_DelayedCalls = nullptr;
};

TEST_F(ScriptingObjectOperationsTest, SendMessageCallsEveryBehaviourOfAnActiveGameObjectInComponentOrder)
{
    GameObject& gameObject = NewGameObject();
    MonoBehaviour& first = AddScript(gameObject, "MessageReceiver", "a");
    // An engine component between the two scripts: the walk has to pass over it and still reach
    // the second script.
    AddEngineComponent(gameObject, kClassTestLamp);
    AddScript(gameObject, "OtherReceiver", "b");

    // The result tells whether some behaviour had the method. Here both do, and the log shows them
    // in the order they were added.
    EXPECT_TRUE(SendScriptMessage(gameObject, "OnPing", Text("x")));
    EXPECT_EQ(Log(), "a:OnPing(x);b:OnPing(x);");

    // Disabled behaviours receive it too; only the game object's activity counts.
    ClearLog();
    first.SetEnabled(false);
    // This send enters through the managed Component, with the method name as a managed string,
    // while the previous one called the native function with a C string. Both must give the same
    // walk.
    void* arguments[] = {first.GetInstance(), mono_string_new(mono_domain_get(), "OnPing"), Text("y")};
    InvokeStatic("VezerTests.ObjectOperationCalls:Send(VezerEngine.Component,string,object)", arguments);
    EXPECT_EQ(Log(), "a:OnPing(y);b:OnPing(y);");

    ClearLog();
    // OtherReceiver lacks this method, so one receiver is enough for true and the other is passed
    // over silently. A null argument reaches the method as a call without a value, logged as "()".
    EXPECT_TRUE(SendScriptMessage(gameObject, "OnOnlyHere", nullptr));
    EXPECT_EQ(Log(), "a:OnOnlyHere();");
    EXPECT_FALSE(SendScriptMessage(gameObject, "OnNobodyHasThis", nullptr));

    ClearLog();
    // The same message succeeded earlier, so the false that follows comes from the inactive game
    // object and not from a missing method.
    DeactivateGameObject(gameObject, kNormalDeactivate);
    EXPECT_FALSE(SendScriptMessage(gameObject, "OnPing", Text("z")));
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptingObjectOperationsTest, ScriptsSendMessagesByTheNameTheirTextHoldsUpToANul)
{
    GameObject& gameObject = NewGameObject();
    MonoBehaviour& receiver = AddScript(gameObject, "MessageReceiver", "r");
    const std::string longName =
        "OnAMessageWhoseNameRunsLongerThanTheSendersBufferForNamesReadInPlaceSoThatItIsReadThroughTheEngineTextAndStillFindsItsReceiverMethod";
    // Names are held with an explicit length because two of them contain a NUL. "OnPing\0Tail" is
    // 6 + 1 + 4 = 11 bytes and is read as "OnPing", so it arrives; "\0OnPing" is 7 bytes and is
    // cut before its first letter, so it does not. The near misses show that a prefix, an extra
    // letter or another case does not match. In the accented name the literal is split before "e",
    // which would otherwise be taken as a further digit of the hex escape.
    const struct
    {
        std::string name;  // UTF-8
        const char* log;
    } cases[] = {
        {"OnPing", "r:OnPing(v);"},
        {std::string("OnPing\0Tail", 11), "r:OnPing(v);"},
        {std::string("\0OnPing", 7), ""},
        {"OnPin", ""},
        {"OnPingX", ""},
        {"onPing", ""},
        {"", ""},
        {longName, "r:Long();"},
        {longName.substr(0, longName.size() - 1), ""},
        {"OnGr\xc3\xbc\xc3\x9f" "e", "r:OnGr\xc3\xbc\xc3\x9f" "e();"},
        {"OnGr\xc3\xbc\xc3\x9f", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearLog();
        // The length-taking form copies the bytes past an embedded NUL into the managed string.
        // With mono_string_new the string would already end there, and the cut made by the sender
        // would go untested.
        void* arguments[] = {receiver.GetInstance(), mono_string_new_len(mono_domain_get(), c.name.data(), unsigned(c.name.size())), Text("v")};
        InvokeStatic("VezerTests.ObjectOperationCalls:Send(VezerEngine.Component,string,object)", arguments);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(ScriptingObjectOperationsTest, ScriptSendsGoByTheStringsTextWhenItChangesAndWhileReceiversSendOthers)
{
    GameObject& quiet = NewGameObject();
    MonoBehaviour& q = AddScript(quiet, "MessageReceiver", "q");
    GameObject& busy = NewGameObject();
    // This receiver sends further messages from inside its own OnPing. MessageReceiver is added
    // after it, so the outer walk still has a behaviour to reach once those inner sends have
    // returned.
    MonoBehaviour& sender = AddScript(busy, "SendingReceiver");
    AddScript(busy, "MessageReceiver", "r");
    // One string throughout: sent again, it finds the name it was sent with before, unless its
    // units changed or other sends came between.
    MonoString* name = mono_string_new(mono_domain_get(), "OnPing");
    // The rows depend on their order, because they share one string object. A repeat finds the
    // name again; 'h' turns the same object into "OnPinh", which must not reach the method found a
    // moment ago; 'g' restores it. The sender's row then puts other names in between, and the last
    // row checks that "OnPing" is still found after that.
    const struct
    {
        MonoBehaviour* receiver;
        char last;  // the name's last unit, written into the same string
        const char* log;
    } cases[] = {
        {&q, 'g', "q:OnPing(v);"},
        {&q, 'g', "q:OnPing(v);"},
        {&q, 'h', ""},
        {&q, 'g', "q:OnPing(v);"},
        // The sender's own sends come while this one is still walking the behaviours.
        {&sender, 'g', "sender:OnPing(v);r:OnPing(v);"},
        {&q, 'g', "q:OnPing(v);"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.last << " " << c.log);
        // Index 5 is the last of the six UTF-16 units of "OnPing". Writing through the raw
        // characters changes the text while the object's address stays the same, so a lookup
        // remembered by address alone would give a stale answer.
        mono_string_chars(name)[5] = mono_unichar2(c.last);
        ClearLog();
        void* arguments[] = {c.receiver->GetInstance(), name, Text("v")};
        InvokeStatic("VezerTests.ObjectOperationCalls:Send(VezerEngine.Component,string,object)", arguments);
        EXPECT_EQ(Log(), c.log);
    }
}

// The managed method returns two answers joined by "|", the combined query and the two separate
// ones, and they have to agree. The behaviour counts as active only if its game object and the
// parent are both active, so one false flag among the three turns both answers to False.
TEST_F(ScriptingObjectOperationsTest, ABehaviourIsEnabledAndActiveInOneCallAsInTwo)
{
    GameObject& parent = NewGameObject();
    GameObject& gameObject = NewGameObject(&parent);
    MonoBehaviour& behaviour = AddScript(gameObject, "MessageReceiver", "b");
    const struct
    {
        bool enabled, active, parentActive;
        const char* answer;
    } cases[] = {
        {true, true, true, "True|True"},
        {false, true, true, "False|False"},
        {true, false, true, "False|False"},
        {true, true, false, "False|False"},
        {false, false, false, "False|False"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.enabled << c.active << c.parentActive);
        // The enabled flag and both activity states are set in every round, so no row inherits
        // anything from the one before.
        behaviour.SetEnabled(c.enabled);
        if (c.active)
            ActivateGameObject(gameObject);
        else
            DeactivateGameObject(gameObject, kNormalDeactivate);
        if (c.parentActive)
            ActivateGameObject(parent);
        else
            DeactivateGameObject(parent, kNormalDeactivate);
        EXPECT_EQ(Call("VezerTests.ObjectOperationCalls:EnabledAndActive(VezerEngine.Behaviour)", {behaviour.GetInstance()}), c.answer);
    }
}

TEST_F(ScriptingObjectOperationsTest, ReceiverDestroyingItsGameObjectEndsTheWalk)
{
    GameObject& gameObject = NewGameObject();
    AddScript(gameObject, "DestroyingReceiver");
    AddScript(gameObject, "MessageReceiver", "after");
    // Taken before the send, because the reference to the game object is no longer usable once the
    // receiver has destroyed it.
    const int id = gameObject.GetInstanceID();
    void* doom[] = {ObjectToManagedWrapper(&gameObject)};
    // Hands the game object to the log class as the one to destroy; DestroyingReceiver does so
    // when its OnPing arrives.
    InvokeStatic("VezerTests.OperationLog:Doom(VezerEngine.Object)", doom);

    // Still true, although the object is gone on return: one receiver was reached. The behaviour
    // labelled "after" must not appear in the log, as it was destroyed together with its game
    // object before its turn.
    EXPECT_TRUE(SendScriptMessage(gameObject, "OnPing", Text("now")));
    EXPECT_EQ(Log(), "destroyer:OnPing(now);");
    EXPECT_EQ(FindObjectByInstanceID(id), nullptr);
}

TEST_F(ScriptingObjectOperationsTest, AWalkGoesOnPastReceiversThatMakeOrDestroyOtherObjectsAndEndsWhereItsObjectGoes)
{
    // A row lists the scripts in the order they are added, the log the walk should leave, and
    // whether the game object is still there afterwards. In the second row the maker, "b" and the
    // self-destroying receiver are heard, while "c" comes after the destruction and is not.
    struct Case
    {
        std::vector<const char*> receivers;  // class names; a MessageReceiver takes the next label
        const char* log;
        bool survives;
    };
    const Case cases[] = {
        {{"MakingReceiver", "MessageReceiver"}, "maker:OnPing(x);b:OnPing(x);", true},
        {{"MakingReceiver", "MessageReceiver", "SelfDestroyingReceiver", "MessageReceiver"}, "maker:OnPing(x);b:OnPing(x);self:OnPing(x);", false},
        {{"MessageReceiver", "SelfDestroyingReceiver", "MessageReceiver"}, "b:OnPing(x);self:OnPing(x);", false},
        {{"SelfDestroyingReceiver", "MakingReceiver"}, "self:OnPing(x);", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.log);
        ClearLog();
        GameObject& gameObject = NewGameObject();
        const char* labels[] = {"b", "c"};
        int label = 0;
        // The names are compared by content, since equal literals need not share an address. Only
        // a MessageReceiver takes a label and moves the index on, so the first becomes "b" and the
        // second "c"; the two labels limit a row to two of them.
        for (const char* receiver : c.receivers)
            AddScript(gameObject, receiver, std::strcmp(receiver, "MessageReceiver") == 0 ? labels[label++] : nullptr);
        // The survival check below must go by ID, because the reference dangles in the rows where
        // the object destroys itself.
        const int id = gameObject.GetInstanceID();

        EXPECT_TRUE(SendScriptMessage(gameObject, "OnPing", Text("x")));
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(FindObjectByInstanceID(id) != nullptr, c.survives);
    }
}

TEST_F(ScriptingObjectOperationsTest, BroadcastGoesDownDepthFirstAndUpwardsGoesToTheRoot)
{
    GameObject& root = NewGameObject();
    GameObject& child = NewGameObject(&root);
    GameObject& grandchild = NewGameObject(&child);
    // Made after the grandchild and placed beside its parent. This tells the two walk orders
    // apart: depth first logs the grandchild before this one, breadth first would log it after.
    GameObject& secondChild = NewGameObject(&root);
    MonoBehaviour& rootReceiver = AddScript(root, "MessageReceiver", "root");
    AddScript(child, "MessageReceiver", "child");
    MonoBehaviour& deepest = AddScript(grandchild, "MessageReceiver", "grandchild");
    AddScript(secondChild, "MessageReceiver", "second");

    void* down[] = {rootReceiver.GetInstance(), mono_string_new(mono_domain_get(), "OnPing"), Text("1")};
    InvokeStatic("VezerTests.ObjectOperationCalls:Broadcast(VezerEngine.Component,string,object)", down);
    EXPECT_EQ(Log(), "root:OnPing(1);child:OnPing(1);grandchild:OnPing(1);second:OnPing(1);");

    ClearLog();
    // Starting at the deepest object, the walk visits it and then its ancestors. "second" is a
    // sibling branch and stays out of the log.
    void* up[] = {deepest.GetInstance(), mono_string_new(mono_domain_get(), "OnPing"), Text("2")};
    InvokeStatic("VezerTests.ObjectOperationCalls:Upwards(VezerEngine.Component,string,object)", up);
    EXPECT_EQ(Log(), "grandchild:OnPing(2);child:OnPing(2);root:OnPing(2);");

    // An inactive subtree is walked but nothing in it is active in the hierarchy.
    ClearLog();
    DeactivateGameObject(child, kNormalDeactivate);
    EXPECT_TRUE(BroadcastScriptMessage(root, "OnPing", Text("3")));
    EXPECT_EQ(Log(), "root:OnPing(3);second:OnPing(3);");
    ClearLog();
    // Starting the broadcast at the inactive child finds no one: the grandchild was not
    // deactivated itself, but it is inactive through its parent.
    EXPECT_FALSE(BroadcastScriptMessage(child, "OnPing", Text("4")));
    EXPECT_EQ(Log(), "");
}

TEST_F(ScriptingObjectOperationsTest, ComponentsByTypeAndByName)
{
    GameObject& gameObject = NewGameObject();
    AddEngineComponent(gameObject, kClassTestLamp);
    MonoBehaviour& receiver = AddScript(gameObject, "MessageReceiver", "m");
    AddScript(gameObject, "DerivedReceiver", "d");
    AddScript(gameObject, "OtherReceiver", "o");
    GameObject& child = NewGameObject(&gameObject);
    AddScript(child, "DerivedReceiver", "child");
    MonoObject* on = receiver.GetInstance();

    // The search returns the first match in component order. The lamp was added before the
    // scripts, so Behaviour finds it, while MonoBehaviour passes over it to the first script.
    // MessageReceiver gives the plain one even though a derived one follows. A type that is no
    // component, such as string, gives "none" and no error.
    struct TypeCase
    {
        MonoClass* type;
        const char* found;
    } typeCases[] = {
        {EngineClass("Behaviour"), "TestLamp"},           // engine class: derived classes count
        {EngineClass("Component"), "Transform"},          // the first component: the Transform
        {EngineClass("MonoBehaviour"), "MessageReceiver"},
        {TestClass("MessageReceiver"), "MessageReceiver"},
        {TestClass("DerivedReceiver"), "DerivedReceiver"},
        {TestClass("OtherReceiver"), "OtherReceiver"},
        {mono_get_string_class(), "none"},
    };
    for (const TypeCase& c : typeCases)
        EXPECT_EQ(Call("VezerTests.ObjectOperationCalls:ComponentOfType(VezerEngine.Component,System.Type)", {on, TypeOf(c.type)}), c.found)
            << mono_class_get_name(c.type);

    // The same lookup by class name. "Behaviour" finds the lamp through its base class, just as
    // the type does; an unknown name and the name of a class that no component here has both end
    // in "none".
    struct NameCase
    {
        const char* name;
        const char* found;
    } nameCases[] = {
        {"TestLamp", "TestLamp"}, {"Behaviour", "TestLamp"}, {"MessageReceiver", "MessageReceiver"},
        {"DerivedReceiver", "DerivedReceiver"}, {"NoSuchClass", "none"}, {"UserAsset", "none"},
    };
    for (const NameCase& c : nameCases)
        EXPECT_EQ(Call("VezerTests.ObjectOperationCalls:ComponentByName(VezerEngine.Component,string)", {on, mono_string_new(mono_domain_get(), c.name)}),
                  c.found)
            << c.name;

    // A script base class finds the derived scripts too; the typed form makes an array of the type.
    const char* components = "VezerTests.ObjectOperationCalls:ComponentsOfType(VezerEngine.Component,System.Type,bool,bool)";
    // As the calls below show, the first flag adds the children to the search and the second
    // includes inactive game objects. They are variables because the invoke needs their addresses.
    MonoBoolean no = 0, yes = 1;
    EXPECT_EQ(Call(components, {on, TypeOf(TestClass("MessageReceiver")), &no, &yes}), "Component: MessageReceiver DerivedReceiver");
    EXPECT_EQ(Call(components, {on, TypeOf(TestClass("MessageReceiver")), &yes, &yes}),
              "Component: MessageReceiver DerivedReceiver DerivedReceiver");
    // The text before the colon is the array's element type. The untyped search gives an array of
    // Component, this one an array of MessageReceiver, which managed code could not cast the other
    // to.
    EXPECT_EQ(Call("VezerTests.ObjectOperationCalls:TypedReceivers(VezerEngine.Component)", {on}), "MessageReceiver: m d child");
    // No match gives an empty array and not null, so scripts can loop over the result without a
    // check.
    EXPECT_EQ(Call(components, {on, TypeOf(mono_get_string_class()), &no, &yes}), "Component:");

    // Inactive game objects: the single search finds them, the gathering one only when asked to.
    DeactivateGameObject(gameObject, kNormalDeactivate);
    EXPECT_EQ(Call("VezerTests.ObjectOperationCalls:ComponentOfType(VezerEngine.Component,System.Type)", {on, TypeOf(TestClass("OtherReceiver"))}),
              "OtherReceiver");
    EXPECT_EQ(Call(components, {on, TypeOf(TestClass("OtherReceiver")), &yes, &no}), "Component:");
    EXPECT_EQ(Call(components, {on, TypeOf(TestClass("OtherReceiver")), &yes, &yes}), "Component: OtherReceiver");
}

// More matches than a search gathers on the stack: every one reaches the array, in walk order,
// the engine components' wrappers made during the search among them.
TEST_F(ScriptingObjectOperationsTest, SearchesWithManyMatchesReturnEveryMatchInOrder)
{
    GameObject& root = NewGameObject();
    MonoBehaviour& receiver = AddScript(root, "MessageReceiver", "m");
    std::string labels = "MessageReceiver: m";
    std::string components = "Component: Transform MessageReceiver";
    // The expected texts grow along with the hierarchy. With the root that makes 41 receivers and,
    // counting a Transform for each game object, 82 components. Alternating the class mixes exact
    // and derived matches, and the numbered labels r0 to r39 would reveal a lost, repeated or
    // misplaced entry.
    for (int i = 0; i < 40; ++i)
    {
        GameObject& child = NewGameObject(&root);
        const std::string label = "r" + std::to_string(i);
        AddScript(child, i % 2 == 0 ? "MessageReceiver" : "DerivedReceiver", label.c_str());
        labels += " " + label;
        components += i % 2 == 0 ? " Transform MessageReceiver" : " Transform DerivedReceiver";
    }
    MonoObject* on = receiver.GetInstance();
    MonoBoolean yes = 1;
    EXPECT_EQ(Call("VezerTests.ObjectOperationCalls:TypedReceivers(VezerEngine.Component)", {on}), labels);
    EXPECT_EQ(Call("VezerTests.ObjectOperationCalls:ComponentsOfType(VezerEngine.Component,System.Type,bool,bool)",
                   {on, TypeOf(EngineClass("Component")), &yes, &yes}),
              components);
}

// The three modes widen step by step. Scene objects leave out inactive, persistent and don't-save
// ones; assets and scene objects add the inactive and the persistent; the widest mode also adds
// the don't-save ones.
TEST_F(ScriptingObjectOperationsTest, FindObjectsOfTypeModesAndTypeErrors)
{
    GameObject& active = NewGameObject();
    MonoBehaviour& inScene = AddScript(active, "MessageReceiver", "scene");
    MonoBehaviour& derived = AddScript(active, "DerivedReceiver", "derived");
    AddScript(active, "OtherReceiver", "other");
    GameObject& inactive = NewGameObject();
    MonoBehaviour& asleep = AddScript(inactive, "MessageReceiver", "asleep");
    DeactivateGameObject(inactive, kNormalDeactivate);
    GameObject& hidden = NewGameObject();
    MonoBehaviour& dontSave = AddScript(hidden, "MessageReceiver", "hidden");
    // Qualified with Object:: to call the base class's version and set the flag on this behaviour
    // itself. Its game object stays active, so the flag alone keeps it out of the narrower modes.
    dontSave.Object::SetHideFlags(kDontSave);
    Component& persistentLamp = AddEngineComponent(active, kClassTestLamp);
    SetPersistentBit(&persistentLamp, true);

    // Builds the expected text from the objects' instance IDs in ascending order. The text from
    // find() is not sorted, so comparing the two also checks that results come back ordered by ID.
    auto ids = [](std::initializer_list<Object*> objects) {
        std::vector<int> sorted;
        for (Object* object : objects)
            sorted.push_back(object->GetInstanceID());
        std::sort(sorted.begin(), sorted.end());
        std::string text;
        for (int id : sorted)
            text += " " + std::to_string(id);
        return text;
    };
    // Writes a result as element class name, colon and IDs. A null array becomes "null", which
    // keeps a rejected type apart from a search without matches.
    auto find = [](MonoClass* klass, int mode) {
        MonoArray* found = FindAllObjectsOfType(TypeOf(klass), mode);
        if (found == nullptr)
            return std::string("null");
        std::string text = std::string(mono_class_get_name(mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(found))))) + ":";
        for (uintptr_t i = 0; i < mono_array_length(found); ++i)
            text += " " + std::to_string(ManagedWrapperInstanceID(mono_array_get(found, MonoObject*, i)));
        return text;
    };
    MonoClass* receiver = TestClass("MessageReceiver");
    EXPECT_EQ(find(receiver, kFindSceneObjects), "MessageReceiver:" + ids({&inScene, &derived}));
    EXPECT_EQ(find(receiver, kFindAssetsAndSceneObjects), "MessageReceiver:" + ids({&inScene, &derived, &asleep}));
    EXPECT_EQ(find(receiver, kFindAllObjects), "MessageReceiver:" + ids({&inScene, &derived, &asleep, &dontSave}));
    EXPECT_EQ(Call("VezerTests.ObjectOperationCalls:Find(System.Type)", {TypeOf(receiver)}), "MessageReceiver:" + ids({&inScene, &derived}));

    // Looks for the one lamp's ID in the text instead of comparing the whole result, so other
    // lamps that may be loaded do not matter.
    const std::string lamps = find(TestClass("TestLamp", "VezerEngine"), kFindSceneObjects);
    EXPECT_EQ(lamps.find(std::to_string(persistentLamp.GetInstanceID())), std::string::npos) << "persistent objects are no scene objects";
    EXPECT_NE(find(TestClass("TestLamp", "VezerEngine"), kFindAssetsAndSceneObjects).find(std::to_string(persistentLamp.GetInstanceID())),
              std::string::npos);
    // Makes the lamp an ordinary scene component again before cleanup destroys the game object it
    // sits on.
    SetPersistentBit(&persistentLamp, false);

    ConsoleOutput console;
    EXPECT_EQ(find(mono_get_string_class(), kFindSceneObjects), "null");
    EXPECT_EQ(FindAllObjectsOfType(nullptr, kFindSceneObjects), nullptr);
    EXPECT_TRUE(console.Contains("FindAllObjectsOfType: The type has to be derived from VezerEngine.Object. Type is String."));
    EXPECT_TRUE(console.Contains("FindAllObjectsOfType: Invalid Type"));
}

// Each way of making a scriptable object wakes it: "Awake", then "OnEnable".
TEST_F(ScriptingObjectOperationsTest, AMadeScriptableObjectHearsAwakeThenOnEnable)
{
    ScriptOf("JournalledAsset");
    // Reading the journal also empties it, which is why every later check expects exactly one
    // "Awake OnEnable ". This first read drops whatever was written earlier.
    InvokeForString("VezerTests.ObjectOperationCalls:TakeAssetJournal()", nullptr);
    MonoObject* byName = CreateScriptableObjectByName("JournalledAsset");
    ASSERT_NE(byName, nullptr);
    m_Made.push_back(ManagedWrapperInstanceID(byName));
    EXPECT_EQ(InvokeForString("VezerTests.ObjectOperationCalls:TakeAssetJournal()", nullptr), "Awake OnEnable ") << "by name";
    MonoObject* byType = CreateScriptableObjectFromType(TypeOf(TestClass("JournalledAsset")));
    ASSERT_NE(byType, nullptr);
    m_Made.push_back(ManagedWrapperInstanceID(byType));
    EXPECT_EQ(InvokeForString("VezerTests.ObjectOperationCalls:TakeAssetJournal()", nullptr), "Awake OnEnable ") << "by type";
    // The temporary vector lives until the end of the full expression, so the pointer from data()
    // stays valid for the whole managed call.
    MonoObject* byScript = InvokeStatic("VezerTests.ObjectOperationCalls:CreateByName(string)",
                                        std::vector<void*>{mono_string_new(mono_domain_get(), "JournalledAsset")}.data());
    ASSERT_NE(byScript, nullptr);
    m_Made.push_back(ManagedWrapperInstanceID(byScript));
    EXPECT_EQ(InvokeForString("VezerTests.ObjectOperationCalls:TakeAssetJournal()", nullptr), "Awake OnEnable ") << "ScriptableObject.CreateInstance";
    MonoObject* byScriptType = InvokeStatic("VezerTests.ObjectOperationCalls:CreateByType(System.Type)", std::vector<void*>{TypeOf(TestClass("JournalledAsset"))}.data());
    ASSERT_NE(byScriptType, nullptr);
    m_Made.push_back(ManagedWrapperInstanceID(byScriptType));
    EXPECT_EQ(InvokeForString("VezerTests.ObjectOperationCalls:TakeAssetJournal()", nullptr), "Awake OnEnable ") << "CreateInstance(Type)";
    ConsoleOutput console;
    MonoObject* made = InvokeStatic("VezerTests.ObjectOperationCalls:CreateJournalledWithNew()", nullptr);
    ASSERT_NE(made, nullptr);
    m_Made.push_back(ManagedWrapperInstanceID(made));
    EXPECT_EQ(InvokeForString("VezerTests.ObjectOperationCalls:TakeAssetJournal()", nullptr), "Awake OnEnable ") << "by new";
}

TEST_F(ScriptingObjectOperationsTest, ScriptableObjectsAreMadeFromScriptsOfTheirKindOnly)
{
    ScriptOf("CreatedAsset");
    // MessageReceiver gets a script on purpose: its creation must then fail because of its base
    // class, while LivenessLeaf, left without one, fails at the earlier lookup.
    ScriptOf("MessageReceiver");
    MonoObject* byName = InvokeStatic("VezerTests.ObjectOperationCalls:CreateByName(string)", std::vector<void*>{mono_string_new(mono_domain_get(), "CreatedAsset")}.data());
    ASSERT_NE(byName, nullptr);
    m_Made.push_back(ManagedWrapperInstanceID(byName));
    void* asArgument[] = {byName};
    EXPECT_EQ(InvokeForInt("VezerTests.ObjectOperationCalls:CreatedValue(VezerEngine.ScriptableObject)", asArgument), 7);
    // On the engine side a scriptable object is a MonoBehaviour too. What sets it apart from a
    // component is that it has no game object, as the next check states.
    MonoBehaviour* behaviour = DynamicObjectCast<MonoBehaviour>(ManagedWrapperToObject(byName));
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(behaviour->GetScriptType(), 1);

    MonoObject* byType = CreateScriptableObjectFromType(TypeOf(TestClass("CreatedAsset")));
    ASSERT_NE(byType, nullptr);
    m_Made.push_back(ManagedWrapperInstanceID(byType));

    // The messages are compared as exact text, wording included, so changing one in the runtime
    // means changing it here.
    struct Failure
    {
        const char* name;
        const char* message;
    } failures[] = {
        {"LivenessLeaf", "Instance of LivenessLeaf couldn't be created because there is no script with that name."},
        {"MessageReceiver", "Instance of MessageReceiver couldn't be created. The the script class needs to derive from ScriptableObject."},
    };
    for (const Failure& f : failures)
    {
        ConsoleOutput console;
        EXPECT_EQ(CreateScriptableObjectByName(f.name), nullptr);
        EXPECT_EQ(CreateScriptableObjectFromType(TypeOf(TestClass(f.name))), nullptr);
        // The count of 2 covers one failure by name and one by type: both ways must report the
        // same message, once each.
        EXPECT_EQ(console.Count(f.message), 2) << console.Text();
    }
    {
        ConsoleOutput console;
        EXPECT_EQ(CreateScriptableObjectByClass(nullptr), nullptr);
        EXPECT_TRUE(console.Contains("Instance couldn't be created because type was null."));
    }

    // "new" makes the engine object too, with a warning.
    ConsoleOutput console;
    MonoObject* made = InvokeStatic("VezerTests.ObjectOperationCalls:CreateWithNew()", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(console.Contains("VezerTests.CreatedAsset must be instantiated using the ScriptableObject.CreateInstance method instead of new CreatedAsset."))
        << console.Text();
    // An object made by "new" has to be fully connected: it has a real instance ID, and its
    // wrapper leads back to an engine object. That also lets cleanup find it.
    EXPECT_NE(ManagedWrapperInstanceID(made), 0);
    EXPECT_NE(ManagedWrapperToObject(made), nullptr);
    m_Made.push_back(ManagedWrapperInstanceID(made));
}

TEST_F(ScriptingObjectOperationsTest, DestroyDisablesBehavioursOfTheObjectAndItsChildrenAtOnceAndDestroysLater)
{
    GameObject& parent = NewGameObject();
    GameObject& child = NewGameObject(&parent);
    GameObject& grandchild = NewGameObject(&child);
    Behaviour& parentLamp = static_cast<Behaviour&>(AddEngineComponent(parent, kClassTestLamp));
    Behaviour& childLamp = static_cast<Behaviour&>(AddEngineComponent(child, kClassTestLamp));
    Behaviour& grandchildLamp = static_cast<Behaviour&>(AddEngineComponent(grandchild, kClassTestLamp));
    // Kept because the references cannot be used after the delayed run, which destroys the whole
    // hierarchy.
    const int ids[] = {parent.GetInstanceID(), child.GetInstanceID(), grandchild.GetInstanceID()};

    void* later[] = {ObjectToManagedWrapper(&parent), nullptr};
    float delay = 0.0f;
    // The delay is a value type, so its address is passed. With a delay of 0 the call is due in
    // the next run, and that is when the behaviours are disabled at the call itself.
    later[1] = &delay;
    InvokeStatic("VezerTests.ObjectOperationCalls:Destroy(VezerEngine.Object,single)", later);
    EXPECT_FALSE(parentLamp.GetEnabled());
    EXPECT_FALSE(childLamp.GetEnabled());
    EXPECT_TRUE(grandchildLamp.GetEnabled()) << "one level of children only";
    EXPECT_NE(FindObjectByInstanceID(ids[0]), nullptr) << "destroyed in the next delayed-call run";
    // Destroying the parent takes the child and grandchild along, so the grandchild's lamp, which
    // was left enabled until now, goes as well.
    RunDelayedCalls();
    for (int id : ids)
        EXPECT_EQ(FindObjectByInstanceID(id), nullptr);

    // A later destruction disables nothing now; null and dead wrappers are ignored.
    GameObject& other = NewGameObject();
    Behaviour& otherLamp = static_cast<Behaviour&>(AddEngineComponent(other, kClassTestLamp));
    // Not due in the run that follows, so both the object and its lamp must come through
    // unchanged.
    float longDelay = 5.0f;
    void* distant[] = {ObjectToManagedWrapper(&other), &longDelay};
    InvokeStatic("VezerTests.ObjectOperationCalls:Destroy(VezerEngine.Object,single)", distant);
    RunDelayedCalls();
    EXPECT_TRUE(otherLamp.GetEnabled());
    EXPECT_NE(FindObjectByInstanceID(other.GetInstanceID()), nullptr);
    ScriptDestroyObject(nullptr, 0.0f);
    // later[0] is the wrapper of the parent destroyed above. The managed object still exists but
    // has no engine object behind it, and the call has to accept that without effect.
    void* dead[] = {later[0], &delay};
    InvokeStatic("VezerTests.ObjectOperationCalls:Destroy(VezerEngine.Object,single)", dead);

    // At once: the checked destroy, and the unload of an asset.
    void* now[] = {ObjectToManagedWrapper(&otherLamp)};
    InvokeStatic("VezerTests.ObjectOperationCalls:DestroyNow(VezerEngine.Object)", now);
    // The lamp was the only Behaviour on this game object, so null shows it was removed within the
    // call, with no delayed run in between.
    EXPECT_EQ(GetComponent<Behaviour>(other), nullptr);
    // Not recorded in m_Made, because the unload below is expected to destroy it.
    Object* asset = CreateObjectOfClass(kClassTextAsset, 0, kMemBaseObject, kCreateObjectDefault);
    const int assetID = asset->GetInstanceID();
    void* unload[] = {ObjectToManagedWrapper(asset)};
    InvokeStatic("VezerTests.ObjectOperationCalls:Unload(VezerEngine.Object)", unload);
    EXPECT_EQ(FindObjectByInstanceID(assetID), nullptr);
    // Not for scene objects: they would leave their hierarchy pointing at them.
    ConsoleOutput console;
    void* unloadObject[] = {ObjectToManagedWrapper(&other)};
    InvokeStatic("VezerTests.ObjectOperationCalls:Unload(VezerEngine.Object)", unloadObject);
    EXPECT_NE(FindObjectByInstanceID(other.GetInstanceID()), nullptr);
    EXPECT_TRUE(console.Contains("UnloadAsset may only be used on individual assets and can not be used on GameObject's / Components"));
}

TEST_F(ScriptingObjectOperationsTest, InvokeByNameSchedulesCancelsAndChecksTheRepeatRate)
{
    GameObject& gameObject = NewGameObject();
    MonoObject* target = AddScript(gameObject, "InvokeTarget").GetInstance();
    MonoString* tick = mono_string_new(mono_domain_get(), "Tick");
    // Answers in two parts: whether the named method is scheduled on the target, and whether any
    // call is. With just "Tick" pending, asking for "Tock" therefore gives "no/any".
    const char* invoking = "VezerTests.InvokeTarget:Invoking(VezerTests.InvokeTarget,string)";

    InvokeStatic("VezerTests.InvokeTarget:InvokeOnce(VezerTests.InvokeTarget,string)", std::vector<void*>{target, tick}.data());
    EXPECT_EQ(Call(invoking, {target, tick}), "yes/any");
    EXPECT_EQ(Call(invoking, {target, mono_string_new(mono_domain_get(), "Tock")}), "no/any");
    // The call was made without repeating, so after this one run nothing is left scheduled and the
    // answer becomes "no/none".
    RunDelayedCalls();
    EXPECT_EQ(Log(), "invoke:Tick();");
    EXPECT_EQ(Call(invoking, {target, tick}), "no/none");

    // A rate of 0 is accepted as a call that does not repeat. Other rates must be above 0.00001:
    // the limit itself is refused, as are smaller and negative values, while 0.00002 passes. A
    // refusal reaches the script as an exception, which the managed side returns as type and
    // message.
    struct RateCase
    {
        float rate;
        const char* answer;
    } rates[] = {
        {0.000001f, "VezerEngine.VezerException|Invoke repeat rate has to be larger than 0.00001F)"},
        {0.00001f, "VezerEngine.VezerException|Invoke repeat rate has to be larger than 0.00001F)"},
        {-1.0f, "VezerEngine.VezerException|Invoke repeat rate has to be larger than 0.00001F)"},
        {0.0f, "scheduled"},
        {0.00002f, "scheduled"},
    };
    for (const RateCase& c : rates)
    {
        // The time of 10 keeps the accepted calls pending, so nothing is logged or used up while
        // the rates are tried.
        float time = 10.0f, rate = c.rate;
        EXPECT_EQ(Call("VezerTests.InvokeTarget:TryInvoke(VezerTests.InvokeTarget,string,single,single)", {target, tick, &time, &rate}), c.answer)
            << c.rate;
    }
    // Two calls are pending now, from the rates 0 and 0.00002. The cancel by name that follows has
    // to remove both, or the next answer would not be "no/none".
    EXPECT_EQ(Call(invoking, {target, tick}), "yes/any");
    InvokeStatic("VezerTests.InvokeTarget:Cancel(VezerTests.InvokeTarget,string)", std::vector<void*>{target, tick}.data());
    EXPECT_EQ(Call(invoking, {target, tick}), "no/none");

    // A repeating call runs and stays scheduled until cancelled.
    ClearLog();
    // Due at once and then every 1: the next run executes it a single time and puts it back, so it
    // has to be cancelled explicitly. This time the cancel takes no name.
    float now = 0.0f, everySecond = 1.0f;
    EXPECT_EQ(Call("VezerTests.InvokeTarget:TryInvoke(VezerTests.InvokeTarget,string,single,single)", {target, tick, &now, &everySecond}),
              "scheduled");
    RunDelayedCalls();
    EXPECT_EQ(Log(), "invoke:Tick();");
    EXPECT_EQ(Call(invoking, {target, tick}), "yes/any");
    InvokeStatic("VezerTests.InvokeTarget:CancelAll(VezerTests.InvokeTarget)", std::vector<void*>{target}.data());
    EXPECT_EQ(Call(invoking, {target, tick}), "no/none");
}

TEST_F(ScriptingObjectOperationsTest, TagsBuiltinResourcesAndEngineClasses)
{
    // A lookup result of -1 means the tag is unknown, so the tag table has not been filled yet.
    // The defaults are loaded only in that case, leaving an existing table as it is.
    if (TagFromName("Untagged") == -1)
        ResetTagsAndLayers();
    GameObject& gameObject = NewGameObject();
    MonoObject* on = AddScript(gameObject, "MessageReceiver").GetInstance();
    const char* compare = "VezerTests.ObjectOperationCalls:CompareTag(VezerEngine.Component,string)";
    EXPECT_EQ(Call(compare, {on, mono_string_new(mono_domain_get(), "Untagged")}), "same");
    EXPECT_EQ(Call(compare, {on, mono_string_new(mono_domain_get(), "Player")}), "different");
    // A tag that exists but is not the object's answers "different"; one that was never defined
    // raises an exception, so a misspelt tag does not pass for a mere mismatch.
    EXPECT_EQ(Call(compare, {on, mono_string_new(mono_domain_get(), "No Such Tag")}), "VezerEngine.VezerException|Tag: No Such Tag is not defined!");

    const char* resource = "VezerTests.ObjectOperationCalls:BuiltinResource(System.Type,string)";
    EXPECT_EQ(Call(resource, {TypeOf(EngineClass("Object")), mono_string_new(mono_domain_get(), "")}), "System.ArgumentException|Invalid path");
    // An unknown resource gives a null result, reported as "none", and not an exception.
    EXPECT_EQ(Call(resource, {TypeOf(EngineClass("Object")), mono_string_new(mono_domain_get(), "No Such Resource")}), "none");

    // True is expected for engine classes other than MonoBehaviour. MonoBehaviour itself and
    // scripts derived from it give false, and so does a null class, which callers may therefore
    // pass. The plain Behaviour still counts as an engine class here, despite the function's name.
    struct Case
    {
        MonoClass* klass;
        bool engineNotBehaviour;
    } cases[] = {
        {EngineClass("Component"), true},
        {EngineClass("Behaviour"), true},
        {EngineClass("ScriptableObject"), true},
        {EngineClass("MonoBehaviour"), false},
        {TestClass("MessageReceiver"), false},
        {TestClass("TestLamp", "VezerEngine"), false},  // in the engine namespace, from another assembly
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsEngineClassNotBehaviour(c.klass), c.engineNotBehaviour) << (c.klass != nullptr ? mono_class_get_name(c.klass) : "null");
}
}
