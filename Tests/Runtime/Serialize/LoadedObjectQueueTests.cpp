/*
 * Checks in which order a LoadedObjectQueue wakes its objects, using recorders that append a line
 * to one shared list when woken. The fixture registers the class tree, empties that list and
 * installs a scripting host that reads execution orders from the recorders themselves. Tests add
 * recorders to a queue, wake them and compare the whole list, so a wrong order, a missing awake
 * and a repeated one all fail. Objects made outside the registry go through Lock before they are
 * woken.
 */
#include "SerializeTestSupport.h"

#include <functional>

#include "Runtime/Serialize/LoadedObjectQueue.h"

namespace
{
std::vector<std::string> gAwakes;

// An object of any class ID that records "<name> <mode>" when woken, then runs onAwake.
class AwakeRecorder : public Object
{
public:
    AwakeRecorder(MemoryLabel label, ObjectCreationMode) : Object(label) {}
    int GetClassID() const override { return classID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override
    {
        // Recorded before the callback runs, so an awake that destroys other objects is listed
        // ahead of whatever it causes. The mode appears as its number: kDidLoadFromDiskThreaded
        // gives "manager 3".
        gAwakes.push_back(name + " " + std::to_string(int(mode)));
        if (onAwake)
            onAwake();
    }

    int classID = kClassObject;
    std::string name;
    int executionOrder = 0;
    std::function<void()> onAwake;
};

// The scripting host's answer: a behaviour's execution order is the one the test gave it.
struct ExecutionOrderHost : ScriptingHost
{
    // The cast is unchecked, so a behaviour queued while this host is installed has to be an
    // AwakeRecorder.
    int GetScriptExecutionOrder(Object* behaviour) override { return static_cast<AwakeRecorder*>(behaviour)->executionOrder; }
};

// The registry rows the bucket choice tests against: the real class IDs and bases.
void RegisterBucketClasses()
{
    const int rows[][2] = {
        {18, 0}, {2, 18}, {1, 18}, {4, 2}, {8, 2}, {54, 2}, {9, 0}, {6, 9}, {55, 6}, {130, 18}, {21, 130}, {156, 130}, {27, 130}, {28, 27},
    };
    // Each row is a class ID and the ID of its base. The name is read straight from the lookup, so
    // a new row needs an ID that FindEngineClassInfo knows.
    for (const auto& row : rows)
        RegisterObjectClass(row[0], row[1], FindEngineClassInfo(row[0])->name, int(sizeof(AwakeRecorder)), nullptr, false);
    RunClassRegistration();
}

class LoadedObjectQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterBucketClasses();
        // The list is a global that outlives the fixture; lines left by one test would break the
        // next one's comparison.
        gAwakes.clear();
        SetScriptingHost(&m_Host);
    }
    void TearDown() override
    {
        for (int instanceID : m_Made)
            DestroyObjectNow(FindObjectByInstanceID(instanceID));
        // The host is a member of the fixture, so the engine's pointer to it has to be cleared
        // before the fixture goes away.
        SetScriptingHost(nullptr);
    }

    // A run-time object (negative IDs, falling as they are made).
    AwakeRecorder* Make(int classID, const char* name, int executionOrder = 0)
    {
        // ID 0 keeps Unregistered from noting the object in m_Made. It is noted below under its
        // allocated ID, so TearDown meets it once.
        AwakeRecorder* object = Unregistered(classID, name, 0);
        object->executionOrder = executionOrder;
        AllocateInstanceIDLocked(object);
        m_Made.push_back(object->GetInstanceID());
        return object;
    }

    // An object with the ID given and its class in the header, not in the registry yet (as the
    // loading thread leaves them).
    AwakeRecorder* Unregistered(int classID, const char* name, int instanceID)
    {
        AwakeRecorder* object = static_cast<AwakeRecorder*>(ProduceObject<AwakeRecorder>(kMemBaseObject, kCreateObjectFromNonMainThread));
        object->classID = classID;
        object->name = name;
        object->SetInstanceID(instanceID);
        object->StampClassID(classID);
        if (instanceID != 0)
            m_Made.push_back(instanceID);
        return object;
    }

    // Destroyed at the end when still registered.
    std::vector<int> m_Made;
    ExecutionOrderHost m_Host;
};
} // namespace

TEST_F(LoadedObjectQueueTest, ClassesGoToTheirBuckets)
{
    // The numbers follow the waking order of AwakeAll: 0 managers, 1 assets, 2 rigidbodies, 3 game
    // objects and transforms, 4 terrain data, 5 behaviours.
    const struct
    {
        int classID;
        int bucket;
    } cases[] = {
        {kClassRigidbody, 2}, {kClassMonoBehaviour, 5}, {kClassTerrainData, 4}, {kClassGameObject, 3}, {kClassTransform, 3},
        {kClassPhysicsManager, 0}, {kClassGlobalGameManager, 0}, {kClassMaterial, 1}, {kClassTexture2D, 1}, {kClassSerializeTestObject, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadedObjectQueue::BucketOf(c.classID), c.bucket) << c.classID;
}

TEST_F(LoadedObjectQueueTest, AwakeAllWakesManagersAssetsRigidbodiesComponentsTerrainThenScripts)
{
    LoadedObjectQueue queue(kMemBaseObject);
    // Made in this order, so the later ones have the lower IDs.
    AwakeRecorder* behaviour = Make(kClassMonoBehaviour, "behaviour");
    AwakeRecorder* terrain = Make(kClassTerrainData, "terrain");
    AwakeRecorder* transform = Make(kClassTransform, "transform");
    AwakeRecorder* gameObject = Make(kClassGameObject, "gameObject");
    AwakeRecorder* rigidbody = Make(kClassRigidbody, "rigidbody");
    AwakeRecorder* material = Make(kClassMaterial, "material");
    AwakeRecorder* manager = Make(kClassPhysicsManager, "manager");
    for (AwakeRecorder* object : {transform, behaviour, terrain, gameObject, material, rigidbody, manager})
        queue.Add(*object);
    EXPECT_EQ(queue.Size(), 7u);

    // Within a bucket the lower instance ID wakes first. gameObject was made after transform, so
    // its ID is lower and it precedes transform although it was added later.
    queue.AwakeAll(kDidLoadFromDiskThreaded);
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"manager 3", "material 3", "rigidbody 3", "gameObject 3", "transform 3", "terrain 3", "behaviour 3"}));
}

TEST_F(LoadedObjectQueueTest, AwakeBucketWakesOnlyThatBucketByInstanceID)
{
    LoadedObjectQueue queue(kMemBaseObject);
    AwakeRecorder* first = Make(kClassPhysicsManager, "first");
    AwakeRecorder* second = Make(kClassGlobalGameManager, "second");
    queue.Add(*first);
    queue.Add(*Make(kClassMaterial, "material"));
    queue.Add(*second);
    // Both managers share bucket 0; second has the lower ID and wakes first although added last.
    // The material in bucket 1 stays asleep, and is the one object left after ClearBucket(0).
    queue.AwakeBucket(0, kDidLoadFromDiskThreaded);
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"second 3", "first 3"}));

    queue.ClearBucket(0);
    EXPECT_EQ(queue.Size(), 1u);
    queue.ClearAll();
    EXPECT_EQ(queue.Size(), 0u);
}

TEST_F(LoadedObjectQueueTest, LockRegistersObjectsReadOffTheMainThreadBeforeTheyWake)
{
    LoadedObjectQueue queue(kMemBaseObject);
    queue.Reserve(4);
    AwakeRecorder* a = Unregistered(kClassTransform, "a", 5002);
    AwakeRecorder* b = Unregistered(kClassGameObject, "b", 5000);
    queue.Add(*a);
    queue.Add(*b);
    EXPECT_EQ(FindObjectByInstanceID(5000), nullptr);

    // Until this call the registry cannot find either object. Afterwards they wake by ID, 5000
    // before 5002, the reverse of how they were added.
    queue.Lock();
    EXPECT_EQ(FindObjectByInstanceID(5000), b);
    EXPECT_EQ(FindObjectByInstanceID(5002), a);
    queue.AwakeAll(kDidLoadFromDiskThreaded);
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"b 3", "a 3"}));
}

TEST_F(LoadedObjectQueueTest, AwakeScriptsKeepsInsertionOrderAndSortsBehavioursByExecutionOrder)
{
    LoadedObjectQueue queue(kMemBaseObject);
    AwakeRecorder* late = Make(kClassMonoBehaviour, "late", 50);
    AwakeRecorder* early = Make(kClassMonoBehaviour, "early", -100);
    AwakeRecorder* madeFirst = Make(kClassMonoBehaviour, "madeFirst", 0);
    AwakeRecorder* madeSecond = Make(kClassMonoBehaviour, "madeSecond", 0);
    AwakeRecorder* transform = Make(kClassTransform, "transform");
    AwakeRecorder* gameObject = Make(kClassGameObject, "gameObject");
    for (AwakeRecorder* object : {late, madeSecond, transform, early, madeFirst, gameObject})
        queue.Add(*object);

    // Here the other objects keep insertion order, so transform precedes gameObject despite its
    // higher ID. Behaviours follow by execution order: -100, 0, 0, 50. The tie goes to madeFirst,
    // whose negative ID is the higher one, although madeSecond was added earlier.
    queue.AwakeScripts(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"transform 4", "gameObject 4", "early 4", "madeFirst 4", "madeSecond 4", "late 4"}));
}

TEST_F(LoadedObjectQueueTest, EqualExecutionOrdersWakeTheHigherInstanceIDFirst)
{
    LoadedObjectQueue queue(kMemBaseObject);
    AwakeRecorder* lower = Unregistered(kClassMonoBehaviour, "20", 20);
    AwakeRecorder* higher = Unregistered(kClassMonoBehaviour, "30", 30);
    queue.Add(*lower);
    queue.Add(*higher);
    queue.Lock();
    // Ties run opposite to the buckets of AwakeAll: ID 30 wakes before 20 here, though 20 was
    // added first.
    queue.AwakeScripts(kActivateAwakeFromLoad);
    EXPECT_EQ(gAwakes, (std::vector<std::string>{"30 8", "20 8"}));
}

TEST_F(LoadedObjectQueueTest, AnObjectDestroyedByAnEarlierAwakeIsSkipped)
{
    LoadedObjectQueue queue(kMemBaseObject);
    AwakeRecorder* victim = Make(kClassTransform, "victim");
    AwakeRecorder* killer = Make(kClassMaterial, "killer");
    // The material's bucket 1 wakes before the transform's bucket 3, so the victim is already
    // destroyed when its turn comes and must leave no line in the list.
    killer->onAwake = [victim] { DestroyObjectNow(victim); };
    queue.Add(*victim);
    queue.Add(*killer);
    LogCapture log;
    queue.AwakeAll(kDidLoadFromDiskThreaded);
    EXPECT_EQ(gAwakes, std::vector<std::string>{"killer 3"});
    EXPECT_EQ(log.Text(), "");
}
