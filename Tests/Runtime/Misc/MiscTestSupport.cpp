/*
 * Supplies the player-loop tests with a shared event log, a clock they control, recording
 * components and a fixture that builds and clears the player state around each test. Test
 * behaviours and message receivers write a line through Record() when called and then run an
 * optional hook, so tests check order by comparing strings. The engine's object model starts once
 * per process, while the time and delayed call managers are created anew for each test. The
 * fixture remembers instance IDs instead of pointers, so a test may destroy its own objects before
 * TearDown looks for them.
 */
#include "Common/EngineTestBoot.h"
#include "MiscTestSupport.h"
#include "RecordingSubsystems.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
template<class T>
void RegisterTestClass(int classID, int baseClassID, const char* name)
{
    RegisterObjectClass(classID, baseClassID, name, int(sizeof(T)), &ProduceObject<T>, false);
}

// Registered for the test receiver class alone, which makes the cast valid. An int or bool
// parameter is appended as a number, so a message carrying 2 gives "<who> <message> 2"; other
// messages give the bare two words.
void ReceiverHandler(Object* receiver, int messageID, MessageData& data)
{
    auto* self = static_cast<TestReceiver*>(receiver);
    const std::string message = GetMessageRegistry().MessageNameOf(messageID);
    std::string line = self->who + " " + message;
    if (data.type == kMessageParamInt || data.type == kMessageParamBool)
        line += " " + std::to_string(data.GetInt());
    Record(line);
    if (self->onMessage)
        self->onMessage(*self, message);
}

void RegisterReceiverHandlers()
{
    RegisterMessageHandler(kClassTestReceiver, kOnLevelWasLoaded, ReceiverHandler, kMessageParamInt);
    RegisterMessageHandler(kClassTestReceiver, kOnApplicationPause, ReceiverHandler, kMessageParamBool);
    RegisterMessageHandler(kClassTestReceiver, kOnApplicationQuit, ReceiverHandler, 0);
}

}

void RegisterMiscTestClasses()
{
    RegisterClassCallbacks(kClassTestBehaviour, [] { RegisterTestClass<TestBehaviour>(kClassTestBehaviour, kClassBehaviour, "TestBehaviour"); },
                           nullptr, nullptr, nullptr);
    // Unlike the other two classes, the receiver passes a second callback, which registers its
    // message handlers.
    RegisterClassCallbacks(kClassTestReceiver, [] { RegisterTestClass<TestReceiver>(kClassTestReceiver, kClassComponent, "TestReceiver"); },
                           RegisterReceiverHandlers, nullptr, nullptr);
    RegisterClassCallbacks(kClassTestGameManager, [] {
        RegisterTestClass<TestGameManager>(kClassTestGameManager, kClassGlobalGameManager, "TestGameManager");
    }, nullptr, nullptr, nullptr);
}

void EnsureEngineForTests()
{
    static bool done = false;
    if (done)
        return;
    // Set before the start, so that a nested call during start-up returns at once instead of
    // starting the object model again.
    done = true;
    StartObjectModelForTests(&RegisterMiscTestClasses);
}

std::vector<std::string>& Events()
{
    // A static inside the function is built on first use, so recording works whatever the order in
    // which other static objects are initialised.
    static std::vector<std::string> events;
    return events;
}

namespace
{
std::function<void()>& BeforeRecord()
{
    static std::function<void()> observer;
    return observer;
}
} // namespace

void SetBeforeRecord(std::function<void()> observer) { BeforeRecord() = std::move(observer); }

namespace
{
void (*gSubsystemObserver)() = nullptr;
}

void SetSubsystemRecordObserver(void (*observer)()) { gSubsystemObserver = observer; }

// The line is added last, so an observer sees the log without it, and lines the observer records
// come before it. If an observer records "x" while "y" is being recorded, the log reads "x", "y".
void Record(const std::string& line)
{
    // The observer is detached while it runs, since its own Record() calls would otherwise call it
    // again without end. It is put back before the second observer runs, so lines recorded there
    // do reach it.
    if (void (*observer)() = gSubsystemObserver)
    {
        // The observer may record lines of its own.
        gSubsystemObserver = nullptr;
        observer();
        gSubsystemObserver = observer;
    }
    if (BeforeRecord())
    {
        // The observer may record lines of its own.
        std::function<void()> observer = std::move(BeforeRecord());
        observer();
        BeforeRecord() = std::move(observer);
    }
    Events().push_back(line);
}

// Passing the index after an earlier hit as from checks order: in {"a", "b", "a"}, searching for
// "a" from 1 gives 2. A missing line, or a from past the end, gives -1.
int IndexOf(const std::vector<std::string>& events, const std::string& line, int from)
{
    for (int i = from; i < int(events.size()); ++i)
        if (events[i] == line)
            return i;
    return -1;
}

int CountOf(const std::vector<std::string>& events, const std::string& line)
{
    int count = 0;
    // Whole lines are compared, so counting "wait" leaves out "wait cleaned".
    for (const std::string& event : events)
        count += event == line ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------------------------------------

void TestBehaviour::Update()
{
    Record(who + " Update");
    if (onUpdate)
        onUpdate(*this);
}

void TestBehaviour::FixedUpdate()
{
    Record(who + " FixedUpdate");
    if (onFixedUpdate)
        onFixedUpdate(*this);
}

void TestBehaviour::LateUpdate()
{
    Record(who + " LateUpdate");
    if (onLateUpdate)
        onLateUpdate(*this);
}

// The managers mask and executionOrder are read here, so both must be set before the behaviour is
// added. The GUI node is added without an order.
void TestBehaviour::AddToManager()
{
    if (managers & kUsesUpdate)
        GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
    if (managers & kUsesFixedUpdate)
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
    if (managers & kUsesLateUpdate)
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    if (managers & kUsesUpdateManager)
        GetUpdateManager().AddBehaviour(m_UpdateManagerNode, executionOrder);
    if (managers & kUsesGUI)
        GUIEventDispatcherAddBehaviour(m_GUINode);
}

bool TestBehaviour::CallOnGUI(int layoutFlag, int skinMode)
{
    // Without a GUI state the event type is recorded as -1. The result is the hook's, or false
    // when there is none; the two parameters do not affect it.
    const IMGUIState* state = GetIMGUIStatePtr();
    Record(who + " OnGUI(" + std::to_string(state != nullptr ? state->currentEvent->type : -1) + ")");
    return onGUI ? onGUI(*this) : false;
}

void TestBehaviour::RemoveFromManager()
{
    // Every node is removed whatever the mask says, so a test that changes managers while the
    // behaviour is registered leaves no node behind in a list.
    GetBehaviourManager().RemoveBehaviour(m_UpdateNode);
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
    GetLateBehaviourManager().RemoveBehaviour(m_LateUpdateNode);
    GetUpdateManager().RemoveBehaviour(m_UpdateManagerNode);
    m_GUINode.RemoveFromList();
}

// Returned by reference so that tests can move the time; the value outlives a test, which is why
// SetUp puts it back to 100.
double& FakeNow()
{
    static double now = 100.0;
    return now;
}

double FakeClock() { return FakeNow(); }

// ---------------------------------------------------------------------------------------------

void PlayerFixture::SetUp()
{
    // Comes first because the managers created below need their classes registered.
    EnsureEngineForTests();
    Events().clear();
    RemoveRecordingSubsystems();
    ResetPlayerStateForTests();
    FakeNow() = 100.0;
    // Installed before the time manager exists, so that any time it reads from then on is the fake
    // one.
    SetRealTimeSource(FakeClock);
    SetManagerInSlot(kTimeManagerSlot, CreateObjectOfClass(kClassTimeManager, 0, kMemManager, kCreateObjectDefault));
    SetManagerInSlot(kDelayedCallManagerSlot, CreateObjectOfClass(kClassDelayedCallManager, 0, kMemManager, kCreateObjectDefault));
}

void PlayerFixture::TearDown()
{
    // Game objects go first, newest to oldest, while the managers in the slots still exist. An ID
    // whose object the test has already destroyed finds nothing and is skipped.
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        if (auto* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceID(*it)))
            DestroyGameObject(gameObject);
    m_Made.clear();
    for (int instanceID : m_Managers)
        if (Object* manager = FindObjectByInstanceID(instanceID))
        {
            // Slots are emptied before the manager is destroyed, so the later pass over the slots
            // cannot meet a dangling pointer. The search goes on after a hit because one manager
            // may sit in several slots.
            for (int slot = 0; slot < kManagerSlotCount; ++slot)
                if (GetManagerInSlot(slot) == manager)
                    SetManagerInSlot(slot, nullptr);
            DestroyObjectNow(manager);
        }
    m_Managers.clear();
    // Takes what m_Managers does not list: the time and delayed call managers from SetUp, and
    // build settings installed by a test.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        if (Object* manager = GetManagerInSlot(slot))
            DestroyObjectNow(manager);
    RemoveRecordingSubsystems();
    ResetPlayerStateForTests();
    SetRealTimeSource(nullptr);
    SetNavMeshManagerInterface(nullptr);
    // Destroying objects can record lines too, so the log is cleared once everything is gone.
    Events().clear();
}

GameObject* PlayerFixture::MakeGameObject(const char* name, bool active)
{
    auto* gameObject = static_cast<GameObject*>(CreateObjectOfClass(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->Reset();
    gameObject->SetName(name);
    if (active)
        ActivateGameObject(*gameObject);
    // Just the game object is listed for TearDown; components attached to it later are not tracked
    // separately.
    m_Made.push_back(gameObject->GetInstanceID());
    return gameObject;
}

TestBehaviour* PlayerFixture::AddBehaviour(GameObject& gameObject, const char* who, int executionOrder, unsigned managers)
{
    auto* behaviour = NewObject<TestBehaviour>();
    // The fields are filled in before attaching, because attaching can lead to AddToManager(),
    // which reads the mask and the order.
    behaviour->who = who;
    behaviour->executionOrder = executionOrder;
    behaviour->managers = managers;
    AttachComponent(gameObject, *behaviour);
    return behaviour;
}

TestReceiver* PlayerFixture::AddReceiver(GameObject& gameObject, const char* who)
{
    auto* receiver = NewObject<TestReceiver>();
    receiver->who = who;
    AttachComponent(gameObject, *receiver);
    return receiver;
}

void DestroyGameObjectAndComponents(GameObject* gameObject)
{
    MarkGameObjectDestroying(*gameObject);
    // Each pass takes the component at index 0 and detaches it, so the count falls until the loop
    // ends. The pointer is fetched first, as index 0 means another component afterwards; an empty
    // entry is simply dropped.
    while (gameObject->GetComponentCount() > 0)
    {
        Component* component = gameObject->GetComponentAtIndex(0);
        DetachComponentAt(*gameObject, 0);
        if (component != nullptr)
        {
            // By now the component has left the list, so code reacting to the deactivation no
            // longer finds it on the game object.
            component->Deactivate(kWillDestroyGameObjectDeactivate);
            DestroyObjectNow(component);
        }
    }
    DestroyObjectNow(gameObject);
}

TestGameManager* PlayerFixture::InstallManager(int slot, const char* name)
{
    auto* manager = NewObject<TestGameManager>();
    manager->name = name;
    SetManagerInSlot(slot, manager);
    // Listing the ID makes TearDown clear the manager's slots and destroy it.
    m_Managers.push_back(manager->GetInstanceID());
    return manager;
}

BuildSettings* PlayerFixture::InstallBuildSettings(std::vector<std::string> levels)
{
    auto* settings = NewObject<BuildSettings>();
    // The levels are in place before the awake call, as they would be after loading from disk. The
    // settings are not listed in m_Managers; TearDown finds them through their slot.
    settings->levels = std::move(levels);
    settings->AwakeAfterLoad(kDidLoadFromDisk);
    SetManagerInSlot(kBuildSettingsSlot, settings);
    return settings;
}
