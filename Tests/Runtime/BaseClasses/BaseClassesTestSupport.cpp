/*
 * Prepares the object model for the base-class tests and gives them helpers to build and destroy
 * game objects. A global test environment starts the model with test classes whose message
 * handlers and overrides append text lines to one shared list, TestEvents, so a test can compare
 * the order of calls as strings. The game object helpers link and unlink transforms directly, and
 * the message registry can be rebuilt with the test handlers put back.
 */
#include "Common/EngineTestBoot.h"
#include "Common/TestAreas.h"
#include "BaseClassesTestSupport.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
// Stays 0 until the environment's SetUp has run with this area's tests selected.
int gFirstInstanceID = 0;

// Writes one line: who, the message's name, then its payload if it is a component or an int. An
// int payload of 3 ends the line with " 3"; other payload types, such as bool, add nothing.
void RecordMessage(Object* receiver, int messageID, MessageData& data, const char* who)
{
    std::string line = std::string(who) + " " + GetMessageRegistry().MessageNameOf(messageID);
    if (data.type == kClassComponent && data.data != 0)
        line += " added " + ObjectClassName(data.GetPointer<Object>());
    if (data.type == kMessageParamInt)
        line += " " + std::to_string(data.GetInt());
    TestEvents().push_back(line);
}

void BaseHandler(Object* receiver, int messageID, MessageData& data)
{
    // The temporary string lives until the call returns, so its c_str() stays valid throughout
    // RecordMessage.
    RecordMessage(receiver, messageID, data, ("handler-base(" + static_cast<TestHandlerBase*>(receiver)->who + ")").c_str());
}

void DerivedAddHandler(Object* receiver, int messageID, MessageData& data)
{
    RecordMessage(receiver, messageID, data, "handler-derived");
}

void MismatchHandler(Object* receiver, int messageID, MessageData& data) { RecordMessage(receiver, messageID, data, "mismatch"); }

void ScriptCatchAll(Object* receiver, int messageID, MessageData& data) { RecordMessage(receiver, messageID, data, "script"); }

// Answers from the receiver's own flag whatever the message is, so a test can switch the catch-all
// handler on or off for each object.
bool ScriptCanHandle(Object* receiver, int messageID, MessageData& data)
{
    return static_cast<TestScriptLike*>(receiver)->hasMethods;
}

void RecorderHandler(Object* receiver, int messageID, MessageData& data)
{
    RecordMessage(receiver, messageID, data, static_cast<TestRecorder*>(receiver)->who.c_str());
}

// Runs both as a class callback at start-up and from RebuildMessageRegistry. The last argument
// names the parameter type, 0 for none.
void RegisterTestMessageHandlers()
{
    RegisterMessageHandler(kClassTestHandlerBase, kOnLayersChanged, BaseHandler, 0);
    RegisterMessageHandler(kClassTestHandlerBase, kOnDidAddComponent, BaseHandler, kClassComponent);
    RegisterMessageHandler(kClassTestHandlerDerived, kOnDidAddComponent, DerivedAddHandler, kClassComponent);
    // TestRecorder registers this same message with an int parameter, so the two classes disagree
    // on its type.
    RegisterMessageHandler(kClassTestMismatch, kOnTransformChanged, MismatchHandler, kMessageParamBool);
    RegisterMessageHandler(kClassTestMismatch, kForceRecreateCollider, MismatchHandler, 0);
    RegisterAllMessagesHandler(kClassTestScriptLike, ScriptCatchAll, ScriptCanHandle);
    RegisterMessageHandler(kClassTestRecorder, kOnLayersChanged, RecorderHandler, 0);
    RegisterMessageHandler(kClassTestRecorder, kOnTransformChanged, RecorderHandler, kMessageParamInt);
}

// An abstract class gets a null producer. ProduceObject<T> is still compiled for it, so T must be
// a type that function accepts.
template<class T>
void RegisterTestClass(int classID, int baseClassID, const char* name, bool isAbstract = false)
{
    RegisterObjectClass(classID, baseClassID, name, int(sizeof(T)), isAbstract ? nullptr : &ProduceObject<T>, isAbstract);
}

// Handlers for all the test classes hang on TestHandlerBase's entry alone, which keeps them from
// being registered once per class.
void RegisterTestClasses()
{
    RegisterClassCallbacks(kClassTestRecorder, [] { RegisterTestClass<TestRecorder>(kClassTestRecorder, kClassComponent, "TestRecorder"); },
                           nullptr, nullptr, nullptr);
    // The derived class registers its base first, as engine classes do.
    RegisterClassCallbacks(kClassTestHandlerBase, [] { RegisterTestClass<TestHandlerBase>(kClassTestHandlerBase, kClassComponent, "TestHandlerBase"); },
                           RegisterTestMessageHandlers, nullptr, nullptr);
    RegisterClassCallbacks(kClassTestHandlerDerived, [] {
        RegisterTestClass<TestHandlerDerived>(kClassTestHandlerDerived, kClassTestHandlerBase, "TestHandlerDerived");
    }, nullptr, nullptr, nullptr);
    RegisterClassCallbacks(kClassTestMismatch, [] { RegisterTestClass<TestMismatch>(kClassTestMismatch, kClassComponent, "TestMismatch"); },
                           nullptr, nullptr, nullptr);
    RegisterClassCallbacks(kClassTestScriptLike, [] { RegisterTestClass<TestScriptLike>(kClassTestScriptLike, kClassComponent, "TestScriptLike"); },
                           nullptr, nullptr, nullptr);
    RegisterClassCallbacks(kClassTestAbstractComponent, [] {
        // Has no C++ type of its own: Component stands in, and the flag makes it abstract.
        RegisterTestClass<Component>(kClassTestAbstractComponent, kClassComponent, "TestAbstractComponent", true);
    }, nullptr, nullptr, nullptr);
    RegisterClassCallbacks(kClassTestGlobalManager, [] {
        RegisterTestClass<TestGlobalManager>(kClassTestGlobalManager, kClassGlobalGameManager, "TestGlobalManager");
    }, nullptr, nullptr, nullptr);
}

class ObjectModelEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (!TestsOfAreaRun(__FILE__))
            return;
        StartObjectModelForTests(&RegisterTestClasses);

        // Created before any test runs, to learn the first ID given out after start-up; only the
        // number is kept.
        Object* first = CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault);
        gFirstInstanceID = first->GetInstanceID();
        DestroyObjectNow(first);
    }
};

// GoogleTest owns and deletes the environment. The variable exists so that its initializer
// registers it before the tests run.
[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new ObjectModelEnvironment);
}

// Built on first use, so it is ready whatever the order of static initialization. Nothing here
// empties it: lines add up until a caller clears them.
std::vector<std::string>& TestEvents()
{
    static std::vector<std::string> events;
    return events;
}

int FirstRunTimeInstanceID() { return gFirstInstanceID; }

void TestRecorder::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    TestEvents().push_back(who + " awake " + std::to_string(int(mode)));
    if (auto callback = onAwake)
    {
        // Cleared before the call, so the callback runs once even if it causes another awake; the
        // local copy keeps it alive meanwhile.
        onAwake = nullptr;
        callback(*this);
    }
}

void TestRecorder::Deactivate(DeactivateOperation operation)
{
    // Logged before the callback, so events the callback causes come after this line.
    TestEvents().push_back(who + " deactivate " + std::to_string(int(operation)));
    if (auto callback = onDeactivate)
    {
        onDeactivate = nullptr;
        callback(*this);
    }
}

void TestRecorder::OnBeforeDestroy() { TestEvents().push_back(who + " before-destroy"); }

// Keeps the latest flags and counts the calls, so a repeated update with equal flags still shows.
void TestRecorder::SetGameObjectMessageFlags(uint32_t flags)
{
    receivedFlags = flags;
    ++flagUpdates;
}

// Returns an object to which no component has been added, not even a transform; AddLinkedTransform
// supplies one.
GameObject* NewGameObject(const char* name)
{
    auto* gameObject = static_cast<GameObject*>(CreateObjectOfClass(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->Reset();
    gameObject->SetName(name);
    return gameObject;
}

// Links both sides by hand, the child's parent pointer and the parent's child list. A parent
// passed in must already have its transform, since the result of the lookup is used unchecked.
Transform* AddLinkedTransform(GameObject& gameObject, GameObject* parent)
{
    Transform* transform = NewComponent<QuietTransform>();
    AddComponentToList(gameObject, *transform);
    if (parent != nullptr)
    {
        auto* parentTransform = static_cast<Transform*>(GetComponentExact(*parent, kClassTransform));
        transform->GetParentInternal() = parentTransform;
        parentTransform->GetChildrenInternal().push_back(ImmediatePtr<Transform>(transform));
    }
    return transform;
}

void DestroyGameObjectTree(GameObject* gameObject)
{
    if (gameObject == nullptr)
        return;
    if (auto* transform = static_cast<Transform*>(GetComponentExact(*gameObject, kClassTransform)))
    {
        // Each nested call removes its transform from this one, so the count drops and child 0 is
        // the next child.
        while (transform->GetChildrenCount() > 0)
            DestroyGameObjectTree(transform->GetChild(0)->GetGameObjectPtr());
        transform->RemoveFromParent();
    }
    // Marked before the components go, so the object already counts as being destroyed while they
    // are detached.
    MarkGameObjectDestroying(*gameObject);
    while (gameObject->GetComponentCount() > 0)
    {
        // Fetched before detaching, because slot 0 then no longer refers to it. The transform goes
        // here too, after its links are cut.
        Component* component = gameObject->GetComponentAtIndex(0);
        DetachComponentAt(*gameObject, 0);
        DestroyObjectNow(component);
    }
    DestroyObjectNow(gameObject);
}

// The order matters: handlers go into the new registry, and the class tables are built last so
// that they include them.
void RebuildMessageRegistry()
{
    CreateMessageRegistry();
    RegisterTestMessageHandlers();
    BuildClassMessageTables();
}

