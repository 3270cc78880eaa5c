/*
 * Supplies what the level loading tests share: test classes that record their loading steps,
 * builders for data files, and a fixture that resets the engine around each test. Objects are
 * created in memory, placed into named files and written out; the run-time originals are then
 * destroyed, so whatever a test finds afterwards was loaded. Awakes and messages append lines to
 * one event list, which tests count or compare. Loading can run on another thread, so those
 * appends take a lock, and the tests advance the main-thread side frame by frame.
 */
#include "Common/EngineTestBoot.h"
#include "Common/TestAreas.h"
#include "LevelLoadingTestSupport.h"

#include <algorithm>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Thread.h"

// Shared by all test assets and empty by default. A test sets one to act in the middle of a load,
// and TearDown clears both, since they may refer to the test's local variables.
std::function<void(LevelTestAsset&)> LevelTestAsset::s_OnLoadingThreadAwake;
std::function<void(LevelTestAsset&)> LevelTestAsset::s_OnAwake;

// Hands out the list itself without taking the lock, so a caller may use it directly only while no
// loading thread can add events.
std::vector<std::string>& LevelEvents()
{
    static std::vector<std::string> events;
    return events;
}

namespace
{
// Guards the event list, which is written from the main thread and from the loading thread.
std::mutex gEventsMutex;
}

void LevelEvent(const std::string& line)
{
    std::lock_guard<std::mutex> lock(gEventsMutex);
    LevelEvents().push_back(line);
}

// Counts whole-line matches, so the text must include the label, the step and its number exactly
// as recorded.
int CountLevelEvents(const std::string& line)
{
    std::lock_guard<std::mutex> lock(gEventsMutex);
    int count = 0;
    for (const std::string& event : LevelEvents())
        count += event == line ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------------------------------------
// Test classes

IMPLEMENT_OBJECT_SERIALIZE(LevelTestAsset)

template<class TransferFunction>
void LevelTestAsset::Transfer(TransferFunction& transfer)
{
    // The name is kept by the base class and reached through functions, so it passes through a
    // local copy and is stored back only when reading.
    std::string name = GetName();
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        SetName(name.c_str());
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Other, "m_Other");
}

void LevelTestAsset::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // The mode is recorded as a number, which lets a test tell one way of awaking from another.
    LevelEvent(std::string(GetName()) + " awake " + std::to_string(int(mode)));
    if (s_OnAwake)
        s_OnAwake(*this);
}

void LevelTestAsset::AwakeOnLoadingThread()
{
    // Cleared first, so the event still ends in a valid, empty name if the call fails. The
    // thread's name is what shows where the awake ran.
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    LevelEvent(std::string(GetName()) + " thread " + name);
    if (s_OnLoadingThreadAwake)
        s_OnLoadingThreadAwake(*this);
}

IMPLEMENT_OBJECT_SERIALIZE(LevelTestComponent)

template<class TransferFunction>
void LevelTestComponent::Transfer(TransferFunction& transfer)
{
    // The base class's fields come first and must stay first: data is read in the order it was
    // written.
    Component::Transfer(transfer);
    transfer.Transfer(m_Label, "m_Label");
    transfer.Transfer(m_Asset, "m_Asset");
}

void LevelTestComponent::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Component::AwakeAfterLoad(mode);
    LevelEvent(m_Label + " awake " + std::to_string(int(mode)));
}

namespace
{
// The cast holds because this handler is registered for the test component's class alone, and
// GetInt fits because both messages are registered with an int parameter.
void RecordMessage(Object* receiver, int messageID, MessageData& data)
{
    auto* component = static_cast<LevelTestComponent*>(receiver);
    LevelEvent(component->m_Label + " " + GetMessageRegistry().MessageNameOf(messageID) + " " + std::to_string(data.GetInt()));
}

template<class T>
void Register()
{
    // The lambda captures nothing and takes its class from the template argument, so it can be
    // passed as a plain function.
    RegisterClassCallbacks(T::kClassID, [] { RegisterEngineClass(T::kClassID, int(sizeof(T)), &ProduceObject<T>); }, nullptr, nullptr, nullptr);
}

template<int ID>
using GlobalStandIn = FakeManager<ID, GlobalGameManager>;
template<int ID>
using LevelStandIn = FakeManager<ID, LevelGameManager>;

// The stand-ins and the loading tests' own classes.
void RegisterLevelLoadingClasses()
{
    Register<GlobalStandIn<kClassAudioManager>>();
    Register<GlobalStandIn<kClassScriptMapper>>();
    Register<GlobalStandIn<kClassMonoManager>>();
    Register<GlobalStandIn<kClassAnimationManager>>();
    // The loader calls the physics manager itself, so its stand-in is one.
    Register<FakeManager<kClassPhysicsManager, PhysicsManager>>();
    Register<GlobalStandIn<kClassNetworkManager>>();
    Register<GlobalStandIn<kClassMasterServerInterface>>();
    Register<GlobalStandIn<kClassNavMeshLayers>>();
    Register<LevelStandIn<kClassSceneSettings>>();
    Register<LevelStandIn<kClassRenderSettings>>();
    Register<LevelStandIn<kClassHaloManager>>();
    Register<LevelStandIn<kClassNavMeshSettings>>();
    Register<FakeAsset<kClassMaterial>>();
    Register<FakeAsset<kClassTexture2D>>();
    Register<FakeAsset<kClassFont>>();
    Register<FakeAsset<kClassMonoScript>>();
    RegisterClassCallbacks(
        kClassLevelTestAsset,
        [] { RegisterObjectClass(kClassLevelTestAsset, kClassNamedObject, "LevelTestAsset", int(sizeof(LevelTestAsset)), &ProduceObject<LevelTestAsset>, false); },
        nullptr, nullptr, nullptr);
    // Two callbacks are given: the first registers the class, the second its message handlers,
    // which need the class to exist.
    RegisterClassCallbacks(
        kClassLevelTestComponent,
        [] {
            RegisterObjectClass(kClassLevelTestComponent, kClassComponent, "LevelTestComponent", int(sizeof(LevelTestComponent)),
                                &ProduceObject<LevelTestComponent>, false);
        },
        [] {
            RegisterMessageHandler(kClassLevelTestComponent, kOnLevelWasLoaded, RecordMessage, kMessageParamInt);
            RegisterMessageHandler(kClassLevelTestComponent, kShiftLightmapIndex, RecordMessage, kMessageParamInt);
        },
        nullptr, nullptr);

}

// Registers the engine's classes and the stand-ins before any test runs: classes registered later
// by other tests of this binary under the same IDs (without factories) then change nothing.
class LevelLoadingEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // Starts the object model only when tests of this area take part in the run, so other
        // tests of the binary do not pay for it or get its classes.
        if (TestsOfAreaRun(__FILE__))
            StartObjectModelForTests(&RegisterLevelLoadingClasses);
    }
};

// Initialised before main, so the environment is in place when the tests start. The test framework
// owns the object and deletes it.
[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new LevelLoadingEnvironment);
}

// ---------------------------------------------------------------------------------------------
// Data files

bool TestFileSet::Locate(int32_t instanceID, std::string& pathName, int32_t& pathId)
{
    // An object without a recorded place gives false and leaves both outputs as they were.
    auto found = placed.find(instanceID);
    if (found == placed.end())
        return false;
    pathName = found->second.first;
    pathId = found->second.second;
    return true;
}

void TestFileBuilder::Add(int32_t pathId, Object& object)
{
    m_Writer.AddObject(pathId, object);
    m_Set.placed[object.GetInstanceID()] = {m_PathName, pathId};
}

// Numbers the game object, then its components, then each child's tree in the same way, and
// returns the next free ID. From 10, an object with two components takes 10 to 12, a child like it
// takes 13 to 15, and 16 is returned.
int32_t TestFileBuilder::AddGameObjectTree(int32_t firstPathId, GameObject& gameObject)
{
    int32_t pathId = firstPathId;
    Add(pathId++, gameObject);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        Add(pathId++, *gameObject.GetComponentAtIndex(i));
    Transform& transform = TransformOf(gameObject);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        pathId = AddGameObjectTree(pathId, transform.GetChild(i)->GetGameObject());
    return pathId;
}

// The parent may be null for a root. The child is not placed with its parent's tree, so each
// object made here goes into the file named in its own call.
GameObject& TestData::AddGameObject(const std::string& file, const std::string& label, GameObject* parent)
{
    GameObject& gameObject = MakeTestGameObject(label, parent != nullptr ? &TransformOf(*parent) : nullptr);
    Place(file, gameObject);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        Place(file, *gameObject.GetComponentAtIndex(i));
    return gameObject;
}

// An ID of 0 means the next free one. A given ID moves the counter past itself but never back:
// with 3 next, placing at 7 makes 8 next, and placing at 2 after that leaves it at 8. The object
// is kept by address, so it must live until WriteAll.
void TestData::Place(const std::string& file, Object& object, int32_t pathId)
{
    File& entry = m_Files[file];
    if (pathId == 0)
        pathId = entry.next;
    entry.next = std::max(entry.next, pathId + 1);
    entry.objects.push_back({pathId, &object});
}

bool TestData::WriteAll()
{
    // Every object's place is recorded before anything is written, because an object may refer to
    // one that comes later or sits in another file.
    TestFileSet set;
    for (const auto& [name, file] : m_Files)
        for (const auto& [pathId, object] : file.objects)
            set.placed[object->GetInstanceID()] = {name, pathId};
    bool written = true;
    for (const auto& [name, file] : m_Files)
    {
        SerializedFileWriter writer(&set);
        // The call stands before the test of the earlier result, so one failure does not keep the
        // remaining objects and files from being written.
        for (const auto& [pathId, object] : file.objects)
            written = writer.AddObject(pathId, *object) && written;
        written = writer.WriteToFile(m_Folder + name) && written;
    }
    // Ends the life of the objects just written, so references from AddGameObject are invalid from
    // here on. The file list is cleared next because it holds their addresses.
    DestroyRunTimeObjects();
    m_Files.clear();
    return written;
}

// The label becomes both the object's name and the component's label, which is what searches and
// event lines use. The null argument ends the list of component names.
GameObject& MakeTestGameObject(const std::string& label, Transform* parent)
{
    GameObject& gameObject = CreateGameObjectWithComponents(label.c_str(), "Transform", "LevelTestComponent", nullptr);
    TestComponentOf(gameObject)->m_Label = label;
    if (parent != nullptr)
        TransformOf(gameObject).SetParent(parent);
    return gameObject;
}

// The object must have a transform, as the result is dereferenced without a check.
Transform& TransformOf(GameObject& gameObject)
{
    return *static_cast<Transform*>(GetComponentExact(gameObject, kClassTransform));
}

LevelTestComponent* TestComponentOf(GameObject& gameObject)
{
    return static_cast<LevelTestComponent*>(GetComponentExact(gameObject, kClassLevelTestComponent));
}

// Searches through the test components and compares their labels, not the objects' names. A
// component without a game object is skipped, and several objects may share a label.
std::vector<GameObject*> FindTestGameObjects(const std::string& label)
{
    std::vector<GameObject*> found;
    std::vector<Object*> components;
    FindAllObjectsOfClassAsObjects(kClassLevelTestComponent, &components, true);
    for (Object* object : components)
    {
        auto* component = static_cast<LevelTestComponent*>(object);
        if (component->m_Label == label && component->GetGameObjectPtr() != nullptr)
            found.push_back(component->GetGameObjectPtr());
    }
    return found;
}

void DestroyRunTimeObjects()
{
    // By ID: destroying a hierarchy frees its children, which may come later in the list.
    std::vector<int> gameObjects;
    FindAllObjectsOfClass(kClassGameObject, &gameObjects, false);
    for (int instanceID : gameObjects)
        if (instanceID < 0)
            if (Object* object = FindObjectByInstanceIDNoLock(instanceID))
                DestroyObjectChecked(object);
    std::vector<int> ids;
    // Collected only after the game objects are gone, so this second pass deals with what they did
    // not take along, such as assets. Each ID is looked up again for the same reason as above.
    FindAllObjectsOfClass(kClassObject, &ids, false);
    for (int instanceID : ids)
        if (instanceID < 0)
            if (Object* object = FindObjectByInstanceIDNoLock(instanceID))
                DestroyObjectNow(object);
}

// ---------------------------------------------------------------------------------------------
// Fixture

void LevelLoadingTest::SetUp()
{
    // The process ID and the test's name make the folder unique to this test. The closing slash is
    // needed because file names are appended directly.
    m_Folder = testing::TempDir() + "levels_" + std::to_string(getpid()) + "_" + testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    DeletePathRecursively(m_Folder);
    MakeDirectories(m_Folder);
    m_PreviousDirectory = GetCurrentDirectory();
    // Lets the tests and the loader use relative file names. The previous directory is kept for
    // TearDown.
    SetCurrentDirectory(m_Folder);
    InitPersistentManager(2);
    // Empties the manager slots, so a test starts without managers left by an earlier one.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        SetManagerInSlot(slot, nullptr);
    ResetPlayerStateForTests();
    LevelEvents().clear();
}

void LevelLoadingTest::TearDown()
{
    // The scheduler goes first, so no load is still at work on the objects and the persistent
    // manager that are destroyed next.
    PreloadScheduler::Destroy();
    DestroyAllObjects();
    PersistentManager::Destroy();
    GetBuiltinResourceTable().Clear();
    LevelTestAsset::s_OnAwake = nullptr;
    LevelTestAsset::s_OnLoadingThreadAwake = nullptr;
    ResetPlayerStateForTests();
    // Leaves the folder before deleting it, so the process is not left in a directory that no
    // longer exists.
    SetCurrentDirectory(m_PreviousDirectory);
    DeletePathRecursively(m_Folder);
}

void LevelLoadingTest::Frame()
{
    PreloadScheduler::Get().UpdateMainThread();
}

// Returns the number of frames taken, 0 if the operation was already done. It gives up at the
// maximum, and an operation may also finish on exactly that frame, so a caller who needs certainty
// asks IsDone.
int LevelLoadingTest::FramesUntilDone(AsyncOperation& operation, int maximum)
{
    int frames = 0;
    while (!operation.IsDone() && frames < maximum)
    {
        Frame();
        ++frames;
        // Gives the loading thread time to work; without the pause the frames could run out before
        // it got anywhere.
        Thread::SleepSeconds(0.001);
    }
    // The completion and the scheduler's reference go in the step after the finish.
    Frame();
    return frames;
}
