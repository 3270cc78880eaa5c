/*
 * Follows engine messages from their static definitions to delivery: the IDs that names receive,
 * what is reported while the registry is made, and which components a broadcast reaches and in
 * what order. The handlers of the test components append lines to the shared list TestEvents();
 * delivery tests clear it after their setup and compare it whole, so a missing, extra or misplaced
 * call shows up. Some tests install a handler of their own by creating the registry, registering
 * and then building the class tables. They end with RebuildMessageRegistry(), since the registry
 * is shared with the tests that run later.
 */
#include <gtest/gtest.h>

#include "BaseClassesTestSupport.h"
#include "Runtime/BaseClasses/EngineMessages.h"

// A second definition of a built-in name shares its ID; a test-only name with two definitions
// that disagree is reported when the registry is made.
static EngineMessage gSecondTriggerEnter("OnTriggerEnter", 1, kClassCollider);
// The pair disagrees in both the option argument (1 against 0) and the parameter type, so one
// rebuild gives both kinds of report. Statics of one file are constructed from top to bottom, so
// the int definition comes first, and it is the one expected to stay.
static EngineMessage gConflictA("TestConflictingMessage", 1, kMessageParamInt);
static EngineMessage gConflictB("TestConflictingMessage", 0, kMessageParamFloat);

namespace
{
using Events = std::vector<std::string>;

// Gives a test one game object to receive messages, made on first use and destroyed with its
// components after the test.
class MessageTest : public testing::Test
{
protected:
    // The list outlives a test, so lines left by an earlier one have to go first.
    void SetUp() override { TestEvents().clear(); }
    void TearDown() override
    {
        // Null when the test never asked for the object, or when it gave it up because a handler
        // destroys it. Without the check such an object would be destroyed twice.
        if (m_GameObject != nullptr)
            DestroyGameObjectTree(m_GameObject);
    }
    // The object is activated before anything is attached to it. Attaching to it therefore writes
    // event lines of its own, which is why tests clear the list after adding components. Once
    // m_GameObject has been set to null, another call would make a second object.
    GameObject& Owner()
    {
        if (m_GameObject == nullptr)
        {
            m_GameObject = NewGameObject("Receiver");
            ActivateGameObject(*m_GameObject);
        }
        return *m_GameObject;
    }
    // Components land on the object in call order, which is the order a broadcast is expected to
    // visit them in.
    template<class T>
    T* Add()
    {
        T* component = NewComponent<T>();
        AttachComponent(Owner(), *component);
        return component;
    }

    GameObject* m_GameObject = nullptr;
};
}

// An ID is the position of the name in byte order: "OnCollision2DEnter" (9) comes before
// "OnCollisionEnter" (12) because '2' sorts below 'E'. A new built-in name therefore shifts the
// IDs after it and this table with them. TestConflictingMessage sorts behind "ShiftLightmapIndex"
// (49), so it moves none of the rows.
TEST(EngineMessages, IDsAreTheOrderOfTheNames)
{
    const struct
    {
        const EngineMessage& message;
        int id;
    } table[] = {
        {kOnTriggerEnter, 44}, {kOnTriggerExit, 45}, {kOnTriggerStay, 46}, {kOnCollisionEnter, 12}, {kOnCollisionExit, 13},
        {kOnCollisionStay, 14}, {kOnCollision2DEnter, 9}, {kOnCollision2DExit, 10}, {kOnCollision2DStay, 11}, {kOnJointBreak, 31},
        {kOnTransformChanged, 43}, {kOnParticleCollision, 35}, {kOnDidModifyMeshValidity, 24}, {kOnDidModifyMeshDelete, 23},
        {kOnDidModifyMeshBounds, 22}, {kOnDidModifyMesh, 20}, {kOnDidModifyMeshBlendShapeCount, 21}, {kOnLayersChanged, 32},
        {kOnDestroyedComponent, -1}, {kOnDidAddComponent, 17}, {kOnBecameVisible, 8}, {kOnBecameInvisible, 7},
        {kOnWillRenderObject, 47}, {kOnPreCull, 39}, {kOnPostRender, 38}, {kOnPreRender, 40}, {kOnControllerColliderHit, 16},
        {kOnAnimatorMove, 2}, {kOnAnimatorMoveBuiltin, 3}, {kOnAnimatorIK, 1}, {kForceRecreateCollider, 0}, {kShiftLightmapIndex, 49},
        {kOnServerInitialized, 41}, {kOnPlayerConnected, 36}, {kOnConnectedToServer, 15}, {kOnPlayerDisconnected, 37},
        {kOnDisconnectedFromServer, 28}, {kOnFailedToConnect, 29}, {kOnFailedToConnectToMasterServer, 30},
        {kOnDisconnectedFromMasterServer, 27}, {kOnMasterServerEvent, 34}, {kOnLevelWasLoaded, 33}, {kOnApplicationPause, 5},
        {kOnApplicationFocus, 4}, {kOnApplicationQuit, 6}, {kOnTerrainChanged, 42}, {kSetLightmapIndex, 48},
        {kOnDidModifyAnimatorController, 18}, {kOnDidModifyMotion, 25}, {kOnDidVelocityChange, 26}, {kOnDidModifyAvatar, 19},
    };
    // IDs 0 to 49 once each, plus the one message that has no ID.
    static_assert(sizeof(table) / sizeof(table[0]) == 51);
    const MessageRegistry& registry = GetMessageRegistry();
    for (const auto& row : table)
    {
        EXPECT_EQ(row.id, row.message.messageID) << row.message.name;
        // The row with -1 has no place in the registry to look up by number; its lookup by name is
        // checked after the loop.
        if (row.id >= 0)
        {
            EXPECT_STREQ(row.message.name, registry.MessageNameOf(row.id));
            EXPECT_EQ(row.message.parameterType, registry.MessageParameterClassIDOf(row.id));
            EXPECT_EQ(row.id, registry.MessageIDOfName(row.message.name));
        }
    }
    EXPECT_EQ(44, gSecondTriggerEnter.messageID) << "all definitions of one name share the ID";
    EXPECT_STREQ("NetworkPlayer", registry.GetEngineMessage(kOnPlayerConnected.messageID).scriptParameterClass);
    EXPECT_EQ(-1, registry.MessageIDOfName("OnDestroyedComponent"));
}

TEST(EngineMessages, ConflictingDefinitionsAreReportedAndTheFirstStays)
{
    std::string text;
    {
        // The reports are made while the registry is built, so it has to be built again with the
        // console captured. The text is copied out because the capture ends with the block.
        ConsoleOutput console;
        RebuildMessageRegistry();
        text = console.Text();
    }
    EXPECT_NE(std::string::npos, text.find("There are conflicting definitions of the message: TestConflictingMessage. The parameter of one "
                                           "message has to be the same across all definitions of that message."));
    EXPECT_NE(std::string::npos, text.find("There are conflicting options of the message: TestConflictingMessage"));
    // This name also has two definitions, but they agree, so sharing a name alone is no conflict.
    EXPECT_EQ(std::string::npos, text.find("conflicting definitions of the message: OnTriggerEnter"));
    const int id = GetMessageRegistry().MessageIDOfName("TestConflictingMessage");
    EXPECT_EQ(kMessageParamInt, GetMessageRegistry().MessageParameterClassIDOf(id));
    // The losing definition still gets the shared ID, so sending through it reaches the same
    // message.
    EXPECT_EQ(id, gConflictB.messageID);
}

TEST(EngineMessages, HandlerWithTheWrongParameterTypeIsLeftOut)
{
    std::string text;
    {
        ConsoleOutput console;
        RebuildMessageRegistry();
        text = console.Text();
    }
    EXPECT_NE(std::string::npos, text.find("The message: OnTransformChanged in the class with classID: 203 uses a parameter type that is "
                                           "different from the message's parameter type: 100001 != 100000."));
    const MessageRegistry& registry = GetMessageRegistry();
    EXPECT_FALSE(registry.ClassHandlesMessage(kClassTestMismatch, kOnTransformChanged.messageID));
    // TestMismatch loses just the one handler whose type disagrees. Its other handler stays
    // registered, so the class as a whole is not shut out.
    EXPECT_TRUE(registry.ClassHandlesMessage(kClassTestMismatch, kForceRecreateCollider.messageID)) << "type 0 is not checked";
    EXPECT_TRUE(registry.ClassHandlesMessage(kClassTestRecorder, kOnTransformChanged.messageID)) << "the matching type is accepted";
}

TEST_F(MessageTest, BroadcastReachesHandlingClassesInComponentOrder)
{
    Add<TestMismatch>();
    TestRecorder* recorder = Add<TestRecorder>();
    recorder->who = "first";
    Add<TestHandlerBase>();
    TestRecorder* second = Add<TestRecorder>();
    second->who = "second";
    // Drops what attaching wrote, so that the comparison below sees the broadcast alone.
    TestEvents().clear();

    MessageData change = MessageData::FromInt(3);
    BroadcastEngineMessage(Owner(), kOnTransformChanged, change);
    EXPECT_EQ((Events{"first OnTransformChanged 3", "second OnTransformChanged 3"}), TestEvents())
        << "the mismatched handler never receives it";

    TestEvents().clear();
    MessageData none;
    BroadcastEngineMessage(Owner(), kForceRecreateCollider, none);
    // Of the three classes attached here, TestMismatch is the one that handles this message, and
    // it sits first in the list. It shows that the silence above came from the rejected handler
    // and not from the component being skipped.
    EXPECT_EQ((Events{"mismatch ForceRecreateCollider"}), TestEvents());

    TestEvents().clear();
    // Sent to one component: the first recorder has the same handler but must stay silent.
    SendMessageToComponent(*second, kOnLayersChanged, none);
    SendMessageFromComponent(*recorder, kOnBecameVisible, none);  // nobody handles it
    EXPECT_EQ((Events{"second OnLayersChanged"}), TestEvents());
    EXPECT_TRUE(AnyComponentHandles(Owner(), kOnTransformChanged));
    EXPECT_FALSE(AnyComponentHandles(Owner(), kOnJointBreak));
}

TEST_F(MessageTest, SubclassInheritsOrReplacesItsBaseHandlers)
{
    Add<TestHandlerBase>();
    TestEvents().clear();
    Add<TestHandlerDerived>();
    // The bracketed word tells which object ran the base class's handler. TestHandlerDerived has
    // its own OnDidAddComponent, which runs in place of the base one, and the newly attached
    // component also hears of its own arrival.
    EXPECT_EQ((Events{"handler-base(base) OnDidAddComponent added TestHandlerDerived", "handler-derived OnDidAddComponent added TestHandlerDerived"}),
              TestEvents());

    TestEvents().clear();
    Owner().SetLayer(2);
    // The derived class has no handler for this message, so the inherited one runs, with the
    // derived object as the receiver.
    EXPECT_EQ((Events{"handler-base(base) OnLayersChanged", "handler-base(derived) OnLayersChanged"}), TestEvents());
}

TEST_F(MessageTest, ScriptCatchAllReceivesOnlyScriptMessages)
{
    TestScriptLike* script = Add<TestScriptLike>();
    const MessageRegistry& registry = GetMessageRegistry();
    // The catch-all makes the class count as a handler of the messages whose option bit 0 is set.
    // OnTriggerEnter is defined with option 1 above, so it is covered; OnTransformChanged is not,
    // and its broadcast below must leave no line.
    EXPECT_TRUE(registry.ClassHandlesMessage(kClassTestScriptLike, kOnTriggerEnter.messageID));
    EXPECT_TRUE(registry.ClassHandlesMessage(kClassTestScriptLike, kOnApplicationQuit.messageID));
    EXPECT_FALSE(registry.ClassHandlesMessage(kClassTestScriptLike, kOnTransformChanged.messageID)) << "option bit 0 is clear";
    EXPECT_FALSE(registry.ClassHandlesMessage(kClassTestScriptLike, kOnDidAddComponent.messageID));

    TestEvents().clear();
    MessageData none;
    BroadcastEngineMessage(Owner(), kOnApplicationQuit, none);
    MessageData change = MessageData::FromInt(1);
    BroadcastEngineMessage(Owner(), kOnTransformChanged, change);
    EXPECT_EQ((Events{"script OnApplicationQuit"}), TestEvents());

    EXPECT_TRUE(AnyComponentHandles(Owner(), kOnApplicationQuit));
    EXPECT_TRUE(registry.WillClassHandleMessage(script, kClassTestScriptLike, kOnApplicationQuit.messageID));
    // From here the class tables are unchanged but this object declines. ClassHandlesMessage
    // answers for a class, while WillClassHandleMessage and AnyComponentHandles also ask the
    // object.
    script->hasMethods = false;
    EXPECT_FALSE(AnyComponentHandles(Owner(), kOnApplicationQuit)) << "the can-handle check answers for scripts";
    EXPECT_FALSE(registry.WillClassHandleMessage(script, kClassTestScriptLike, kOnApplicationQuit.messageID));
}

namespace
{
// Stands in for the recorder's own handler and attaches one more recorder during the broadcast.
void AddRecorderOnce(Object* receiver, int, MessageData&)
{
    auto* self = static_cast<TestRecorder*>(receiver);
    TestEvents().push_back(self->who + " layers");
    if (self->who == "adder")
    {
        // Renamed before attaching, so that a further call on this component cannot add another
        // one.
        self->who = "adder-done";
        TestRecorder* added = NewComponent<TestRecorder>();
        added->who = "added";
        AttachComponent(self->GetGameObject(), *added);
    }
}
}

TEST_F(MessageTest, BroadcastRereadsTheListAfterEveryHandler)
{
    // Point the recorder's "OnLayersChanged" at a handler that adds a component on first call.
    CreateMessageRegistry();
    // The handler has to be registered between creating the registry and building the class
    // tables, because delivery works from the built tables.
    RegisterMessageHandler(kClassTestRecorder, kOnLayersChanged, AddRecorderOnce, 0);
    BuildClassMessageTables();

    TestRecorder* adder = Add<TestRecorder>();
    adder->who = "adder";
    TestEvents().clear();
    MessageData none;
    BroadcastEngineMessage(Owner(), kOnLayersChanged, none);
    // The new recorder is appended behind the running one. Its awake line comes from the attach
    // inside the handler, then the same broadcast goes on to it. A loop with its end fixed at the
    // start would stop before "added layers".
    EXPECT_EQ((Events{"adder layers", "added awake 8", "added layers"}), TestEvents());

    // Puts the recorder's normal handler back for later tests.
    RebuildMessageRegistry();
}

namespace
{
// The line is written before the destruction, because self and its name are gone afterwards.
void DestroyOwnGameObject(Object* receiver, int, MessageData&)
{
    auto* self = static_cast<TestRecorder*>(receiver);
    TestEvents().push_back(self->who + " layers");
    if (self->who == "destroyer")
        DestroyGameObjectTree(&self->GetGameObject());
}
} // namespace

TEST_F(MessageTest, BroadcastStopsWhenAHandlerDestroysTheGameObject)
{
    CreateMessageRegistry();
    RegisterMessageHandler(kClassTestRecorder, kOnLayersChanged, DestroyOwnGameObject, 0);
    BuildClassMessageTables();

    Add<TestRecorder>()->who = "destroyer";
    Add<TestRecorder>()->who = "second";
    // The reference is taken before the fixture lets go of the object; calling Owner() later would
    // make a new one.
    GameObject& owner = Owner();
    m_GameObject = nullptr; // the handler destroys it
    TestEvents().clear();
    MessageData none;
    BroadcastEngineMessage(owner, kOnLayersChanged, none);
    // The second recorder is told of its destruction but never gets the message: nothing of the
    // freed list may be read once the handler returns.
    EXPECT_EQ((Events{"destroyer layers", "destroyer before-destroy", "second before-destroy"}), TestEvents());

    RebuildMessageRegistry();
}

namespace
{
// A handler is a plain function and cannot carry state, so its target is global. Null means
// already destroyed, which makes the second broadcast destroy nothing.
GameObject* gBystander = nullptr;

void DestroyBystander(Object* receiver, int, MessageData&)
{
    auto* self = static_cast<TestRecorder*>(receiver);
    TestEvents().push_back(self->who + " layers");
    if (self->who == "destroyer" && gBystander != nullptr)
    {
        DestroyGameObjectTree(gBystander);
        gBystander = nullptr;
    }
}
} // namespace

// Objects leaving the registry during a handler make the broadcast look its game object up again;
// it is still there, so the later components get the message too (also in later broadcasts).
TEST_F(MessageTest, BroadcastGoesOnWhenAHandlerDestroysAnotherObject)
{
    CreateMessageRegistry();
    RegisterMessageHandler(kClassTestRecorder, kOnLayersChanged, DestroyBystander, 0);
    BuildClassMessageTables();

    Add<TestRecorder>()->who = "destroyer";
    Add<TestRecorder>()->who = "second";
    gBystander = NewGameObject("Bystander");
    TestEvents().clear();
    MessageData none;
    BroadcastEngineMessage(Owner(), kOnLayersChanged, none);
    EXPECT_EQ(nullptr, gBystander);
    BroadcastEngineMessage(Owner(), kOnLayersChanged, none);
    // Two broadcasts of two lines each. Losing "second layers" in either would mean that the
    // destruction of an unrelated object had ended the delivery.
    EXPECT_EQ((Events{"destroyer layers", "second layers", "destroyer layers", "second layers"}), TestEvents());

    RebuildMessageRegistry();
}

TEST(EngineMessages, NothingIsDeliveredToAGameObjectWithoutHandlers)
{
    GameObject* gameObject = NewGameObject("Empty");
    MessageData none;
    BroadcastEngineMessage(*gameObject, kOnLayersChanged, none);
    // This message has ID -1, so the broadcast must also cope with a message that has no entry in
    // any table.
    BroadcastEngineMessage(*gameObject, kOnDestroyedComponent, none);
    EXPECT_FALSE(AnyComponentHandles(*gameObject, kOnLayersChanged));
    DestroyObjectNow(gameObject);
}
