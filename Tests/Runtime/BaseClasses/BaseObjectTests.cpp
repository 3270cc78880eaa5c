/*
 * Drives the class registry, the object registry, and the storage and scripting hooks through
 * their public functions, checking results and the order of side effects. One object model serves
 * the whole process, so tests destroy the objects they make and reset the global store, scripting
 * host and destroy guard they set. Fakes stand in for storage and scripting: they write a text
 * line per recorded call, and a test compares the whole list, which also catches extra or
 * reordered calls. Counts and IDs are mostly compared with values read earlier in the same test,
 * since other tests share the counter and the map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "BaseClassesTestSupport.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/InstanceIDMapChanges.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Tags.h"

namespace
{
// Passing instance ID 0 makes the registry hand out the next run-time ID, a negative even number.
// The caller owns the object and has to end it with DestroyObjectNow, or it stays in the shared
// map.
Object* NewPlainObject() { return CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefault); }

// Records what the object registry asks of the persistent manager.
class RecordingStore : public PersistentObjectStore
{
public:
    // Answers loadResult whatever the ID, so a test can tell that a lookup's result came from the
    // store, and the recorded line tells which load path was taken.
    Object* LoadObjectThreaded(int id) override
    {
        calls.push_back("threaded " + std::to_string(id));
        return loadResult;
    }
    Object* LoadObject(int id) override
    {
        calls.push_back("load " + std::to_string(id));
        return loadResult;
    }
    bool IsInstanceIdOnDisk(int id) override
    {
        calls.push_back("on-disk " + std::to_string(id));
        return id == onDiskID;
    }
    void MakeUnpersistent(int id, int mode) override
    {
        // The lookup runs inside the call, so the suffix shows whether the object was still in the
        // map at the moment the store was asked.
        calls.push_back("unpersistent " + std::to_string(id) + " " + std::to_string(mode) +
                        (FindObjectByInstanceID(id) != nullptr ? " (still registered)" : ""));
        // Clears the bit so that the object is no longer persistent when the caller carries on
        // with destroying it.
        if (Object* object = FindObjectByInstanceID(id))
            SetPersistentBit(object, false);
    }
    // Fixed arithmetic in place of a real file table: instance ID 48 becomes file 3, local ID 24.
    // The reverse doubles the local ID and ignores the file, so {1, 21} becomes 42.
    void InstanceIdToFileObjectId(int id, FileAndLocalID& out) override { out = {3, id / 2}; }
    int FileObjectIdToInstanceId(const FileAndLocalID& in) override { return in.pathID * 2; }

    std::vector<std::string> calls;
    Object* loadResult = nullptr;
    int onDiskID = 0;
};

// Installs a store for the length of a test. The destructor sets no store rather than the earlier
// one, so scopes must not be nested. Declare it after the store: locals are destroyed in reverse
// order, so the global pointer is cleared before the store dies.
class StoreScope
{
public:
    explicit StoreScope(PersistentObjectStore& store) { SetPersistentObjectStore(&store); }
    ~StoreScope() { SetPersistentObjectStore(nullptr); }
};
}

// The relation includes the class itself and runs one way only: derived to base is true, base to
// derived false. IDs without a class, including negative ones, must answer false.
TEST(ClassRegistry, DerivationMatrixAnswersTheClassTree)
{
    struct Case
    {
        int classID, baseClassID;
        bool derived;
    } cases[] = {
        {kClassGameObject, kClassGameObject, true},
        {kClassGameObject, kClassEditorExtension, true},
        {kClassGameObject, kClassObject, true},
        {kClassGameObject, kClassComponent, false},
        {kClassTagManager, kClassGlobalGameManager, true},
        {kClassTagManager, kClassGameManager, true},
        {kClassTagManager, kClassLevelGameManager, false},
        {kClassGameManager, kClassEditorExtension, false},
        {kClassTestHandlerDerived, kClassTestHandlerBase, true},
        {kClassTestHandlerDerived, kClassComponent, true},
        {kClassTestHandlerBase, kClassTestHandlerDerived, false},
        {kClassNamedObject, kClassEditorExtension, true},
        {7, kClassObject, false},      // no class has ID 7
        {kClassCount, kClassObject, false},
        {-1, kClassObject, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.derived, IsDerivedFromClassID(c.classID, c.baseClassID)) << c.classID << " from " << c.baseClassID;
}

// A class registered once the start has built the matrix (the shell registers one that way) is
// derived from its bases like the others.
TEST(ClassRegistry, AClassRegisteredAfterTheStartIsDerivedFromItsBases)
{
    // Nothing here undoes this registration, so the class remains in the shared registry for tests
    // that run later in the process.
    RegisterObjectClass(kClassTestLateComponent, kClassComponent, "TestLateComponent", int(sizeof(Component)), nullptr, true);
    EXPECT_TRUE(IsDerivedFromClassID(kClassTestLateComponent, kClassTestLateComponent));
    EXPECT_TRUE(IsDerivedFromClassID(kClassTestLateComponent, kClassComponent));
    EXPECT_TRUE(IsDerivedFromClassID(kClassTestLateComponent, kClassEditorExtension));
    EXPECT_TRUE(IsDerivedFromClassID(kClassTestLateComponent, kClassObject));
    EXPECT_FALSE(IsDerivedFromClassID(kClassTestLateComponent, kClassGameManager));
    std::vector<int> components;
    // With false the list keeps abstract classes, so the check below does not depend on whether
    // the late class counts as one.
    ListDerivedClasses(kClassComponent, components, false);
    EXPECT_NE(std::find(components.begin(), components.end(), int(kClassTestLateComponent)), components.end());
}

TEST(ClassRegistry, NamesAndBasesOfRegisteredClasses)
{
    EXPECT_EQ(kClassGameObject, ClassIDOfName("GameObject"));
    EXPECT_EQ(kClassTagManager, ClassIDOfNameCString("TagManager"));
    EXPECT_EQ(-1, ClassIDOfName("NoSuchClass"));
    EXPECT_EQ("Object", ClassNameOfID(kClassObject));
    EXPECT_EQ("GlobalGameManager", ClassNameOfID(kClassGlobalGameManager));
    EXPECT_EQ("", ClassNameOfID(7));
    EXPECT_EQ("", ClassNameOfID(kMessageParamInt));
    EXPECT_EQ(kClassGlobalGameManager, BaseClassIDOf(kClassTagManager));
    // The root is its own base, so a walk up the chain has to stop when the answer repeats.
    EXPECT_EQ(kClassObject, BaseClassIDOf(kClassObject));
    EXPECT_EQ(0, BaseClassIDOf(7));

    const ClassRecord* record = GetClassRecord(kClassGameObject);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(int(sizeof(GameObject)), record->size);
    EXPECT_FALSE(record->isAbstract);
    // Compares addresses: base points at the registry's own record of the base class, not at a
    // copy.
    EXPECT_EQ(GetClassRecord(kClassEditorExtension), record->base);
    EXPECT_TRUE(GetClassRecord(kClassNamedObject)->isAbstract);
    EXPECT_EQ(nullptr, GetClassRecord(kClassNamedObject)->factory);
}

TEST(ClassRegistry, ListDerivedClassesSkipsAbstractOnRequest)
{
    std::vector<int> concrete, all;
    ListDerivedClasses(kClassComponent, concrete, true);
    ListDerivedClasses(kClassComponent, all, false);
    // The order is ascending class ID, not order of registration.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // The class asked about is itself part of the answer when it is not abstract.
    EXPECT_EQ(kClassComponent, concrete.front()) << "Component is registered non-abstract";
    EXPECT_NE(concrete.end(), std::find(concrete.begin(), concrete.end(), kClassTestHandlerDerived));
    EXPECT_EQ(concrete.end(), std::find(concrete.begin(), concrete.end(), kClassTestAbstractComponent));
    EXPECT_NE(all.end(), std::find(all.begin(), all.end(), kClassTestAbstractComponent));
    EXPECT_EQ(all.end(), std::find(all.begin(), all.end(), kClassGameObject));

    std::vector<int> managers;
    ListDerivedClasses(kClassGameManager, managers, true);
    EXPECT_NE(managers.end(), std::find(managers.begin(), managers.end(), kClassTagManager));
    // Skipping an abstract class does not cut off what lies below it: GlobalGameManager is left
    // out while TagManager, which derives from it, is listed.
    EXPECT_EQ(managers.end(), std::find(managers.begin(), managers.end(), kClassGlobalGameManager));
}

TEST(ClassRegistry, DuplicateClassCallbacksAreLoggedAndReplaced)
{
    // Function pointers cannot capture, so the counters are statics: zero them for this run.
    static int firstCalls;
    static int secondCalls;
    firstCalls = 0;
    secondCalls = 0;
    ConsoleOutput console;
    RegisterClassCallbacks(219, nullptr, [] { ++firstCalls; }, nullptr, nullptr);
    RegisterClassCallbacks(219, nullptr, [] { ++secondCalls; }, nullptr, nullptr);
    EXPECT_EQ(1, console.Count("ClassID: 219 is already registered. ClassID's have to be unique"));
    // The later registration wins although it is reported as a duplicate: the first counter stays
    // at 0 and the second goes to 1.
    RunClassInitialize();
    EXPECT_EQ(0, firstCalls);
    EXPECT_EQ(1, secondCalls);

    // Forgotten callbacks do not run, and the class ID registers as new again.
    UnregisterClassCallbacks(219);
    // secondCalls is not zeroed in between, so a callback that was still registered would raise it
    // to 2.
    RunClassInitialize();
    EXPECT_EQ(1, secondCalls);
    // A second capture is needed because the first one already holds the duplicate message from
    // above.
    ConsoleOutput again;
    RegisterClassCallbacks(219, nullptr, [] { ++firstCalls; }, nullptr, nullptr);
    EXPECT_FALSE(again.Contains("already registered"));
    UnregisterClassCallbacks(219);
}

// Covers both ways to have nothing to call: NamedObject has a record with a null factory, and ID 7
// has no record at all. Both give null.
TEST(ClassRegistry, ClassesWithoutFactoryProduceNothing)
{
    EXPECT_EQ(nullptr, CreateObjectOfClass(kClassObject, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(nullptr, CreateObjectOfClass(kClassGameManager, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(nullptr, CreateObjectOfClass(kClassNamedObject, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(nullptr, CreateObjectOfClass(7, 0, kMemBaseObject, kCreateObjectDefault));
}

TEST(ObjectRegistry, RunTimeIDsCountDownFromMinusTwelveInStepsOfTwo)
{
    // Reads the ID kept from the process's first object, so the check holds however many objects
    // other tests made before.
    EXPECT_EQ(-12, FirstRunTimeInstanceID());
    Object* a = NewPlainObject();
    Object* b = NewPlainObject();
    // Holds only while nothing else creates an object between the two calls, because they draw on
    // one counter.
    EXPECT_EQ(a->GetInstanceID() - 2, b->GetInstanceID());
    EXPECT_EQ(0, a->GetInstanceID() & 1);
    DestroyObjectNow(a);
    DestroyObjectNow(b);
}

TEST(ObjectRegistry, ReservingLowIDsSkipsToMinusTenThousandOnce)
{
    Object* before = NewPlainObject();
    ReserveLowInstanceIDs();
    Object* after = NewPlainObject();
    // If before has ID -40, min(-40, -10000) - 2 gives -10002. If the counter had already passed
    // the mark, say at -10050, the reserve changes nothing and the next ID is -10052.
    EXPECT_EQ(std::min(before->GetInstanceID(), -10000) - 2, after->GetInstanceID());
    // Were this call to set the counter back to -10000, the next object would get -10002 again and
    // could collide with a live one.
    ReserveLowInstanceIDs();
    Object* again = NewPlainObject();
    EXPECT_EQ(after->GetInstanceID() - 2, again->GetInstanceID()) << "the counter is already below -9,999";
    DestroyObjectNow(before);
    DestroyObjectNow(after);
    DestroyObjectNow(again);
}

TEST(ObjectRegistry, CreatedObjectsAreStampedFoundAndFreedWithTheirLabel)
{
    Object* object = CreateObjectOfClass(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(nullptr, object);
    // Copied out because the object's memory is gone after DestroyObjectNow, and the lookups that
    // follow need the ID.
    const int id = object->GetInstanceID();
    EXPECT_EQ(kClassGameObject, object->GetHeaderClassID());
    EXPECT_EQ(kMemBaseObject, object->GetMemoryLabel());
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_EQ(object, FindObjectByInstanceID(id));
    EXPECT_EQ(object, FindObjectByInstanceIDNoLock(id));
    EXPECT_EQ(object, DereferencePPtr(id));
    EXPECT_EQ(object, ObjectForInstanceIDAnyThread(id));
    EXPECT_TRUE(IsInstanceIDAvailable(id));
    // The cast goes by the class tree: a matching class gives the same pointer, an unrelated one
    // gives null.
    EXPECT_EQ(static_cast<GameObject*>(object), DynamicObjectCast<GameObject>(object));
    EXPECT_EQ(nullptr, DynamicObjectCast<Component>(object));
    EXPECT_EQ("GameObject", ObjectClassName(object));

    DestroyObjectNow(object);
    EXPECT_EQ(nullptr, FindObjectByInstanceID(id));
    EXPECT_EQ(nullptr, DereferencePPtr(id));
    EXPECT_FALSE(IsInstanceIDAvailable(id));
    DestroyObjectNow(nullptr);  // ignored
}

// Another thread's lookup does not wait for a thread holding the object-creation lock: it answers
// from the map as it stands.
TEST(ObjectRegistry, LookupsOnOtherThreadsAnswerWhileTheCreationLockIsHeld)
{
    Object* object = NewPlainObject();
    const int id = object->GetInstanceID();
    LockObjectCreation();
    // std::launch::async forces a second thread. A deferred call would run on this thread, which
    // already holds the lock, and would show nothing about waiting.
    std::future<std::pair<Object*, Object*>> found = std::async(std::launch::async, [id] {
        return std::make_pair(FindObjectByInstanceID(id), ObjectForInstanceIDAnyThread(id));
    });
    // Bounded and done before the unlock: a lookup that waits for the lock gives a failed
    // expectation after ten seconds instead of a hang.
    const bool answered = found.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Has to come before found.get(), which would otherwise wait forever for a lookup that is
    // blocked on this lock.
    UnlockObjectCreation();
    EXPECT_TRUE(answered);
    EXPECT_EQ(std::make_pair(object, object), found.get());
    DestroyObjectNow(object);
    EXPECT_EQ(nullptr, std::async(std::launch::async, [id] { return FindObjectByInstanceID(id); }).get());
}

// Checks the packing of one 32-bit word: bits 0 to 13 hold the memory label, bit 14 stays 0, bits
// 15 to 18 hold the hide flags, bit 19 the persistent bit and bits 20 to 31 the class ID.
TEST(ObjectRegistry, HeaderWordHoldsLabelHideFlagsPersistentBitAndClassID)
{
    Object* object = CreateObjectOfClass(kClassTagManager, 0, kMemManager, kCreateObjectDefault);
    // Deliberately wider than the four-bit field. Unmasked, 0xFF shifted by 15 would fill bits 15
    // to 22 and spill into the persistent bit and the class ID.
    object->SetHideFlags(0xFF);
    SetPersistentBit(object, true);
    const uint32_t header = object->GetHeaderWord();
    EXPECT_EQ(uint32_t(kMemManager), header & 0x3FFF);
    EXPECT_EQ(0u, header & (1u << 14));
    EXPECT_EQ(15u, (header >> 15) & 15u) << "flags & 15";
    EXPECT_EQ(1u, (header >> 19) & 1u);
    EXPECT_EQ(uint32_t(kClassTagManager), header >> 20);
    // Destroying a persistent object first turns to the store, and none is installed in this test,
    // so the bit goes off beforehand.
    SetPersistentBit(object, false);
    DestroyObjectNow(object);
}

TEST(ObjectRegistry, CreationModesDecideRegistration)
{
    Object* normal = CreateObjectOfClass(kClassEditorExtension, 1000002, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(normal, FindObjectByInstanceID(1000002));

    // The NoLock mode leaves locking to the caller, so the creation lock is held around the call.
    LockObjectCreation();
    Object* held = CreateObjectOfClass(kClassEditorExtension, 1000004, kMemBaseObject, kCreateObjectDefaultNoLock);
    UnlockObjectCreation();
    EXPECT_EQ(held, FindObjectByInstanceID(1000004));

    // The mode decides, not the thread: even here on the test's own thread the object gets its ID
    // and class but stays out of the map until RegisterObjectInstance.
    Object* threaded = CreateObjectOfClass(kClassEditorExtension, 1000006, kMemBaseObject, kCreateObjectFromNonMainThread);
    EXPECT_EQ(1000006, threaded->GetInstanceID());
    EXPECT_EQ(kClassEditorExtension, threaded->GetHeaderClassID());
    EXPECT_EQ(nullptr, FindObjectByInstanceID(1000006)) << "its creator enters it later";
    RegisterObjectInstance(threaded);
    EXPECT_EQ(threaded, FindObjectByInstanceID(1000006));

    // A second object under a registered ID leaves the first in the map.
    Object* duplicate = CreateObjectOfClass(kClassEditorExtension, 1000002, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(normal, FindObjectByInstanceID(1000002));
    // The duplicate is not the object the map holds under 1000002, so it is freed directly, and
    // the entry is left for normal's own destroy.
    DeleteObjectWithLabel(duplicate);

    for (Object* object : {normal, held, threaded})
        DestroyObjectNow(object);
}

// Callers that skip a lookup while the count stands (a message walk over a game object's
// behaviours) rely on it moving whenever any object enters or leaves the map.
TEST(ObjectRegistry, TheChangeCountMovesWhenAnObjectEntersOrLeavesTheMapAndNotOnLookups)
{
    uint64_t count = InstanceIDMapChangeCount();
    // Compares and then takes the new count as the baseline, so each call reports only what
    // happened since the previous one.
    const auto moved = [&count] {
        const uint64_t now = InstanceIDMapChangeCount();
        const bool changed = now != count;
        count = now;
        return changed;
    };
    Object* made = NewPlainObject();
    EXPECT_TRUE(moved()) << "made with a run-time ID";
    Object* given = CreateObjectOfClass(kClassEditorExtension, 1000008, kMemBaseObject, kCreateObjectDefault);
    EXPECT_TRUE(moved()) << "made under a given ID";
    LockObjectCreation();
    Object* held = CreateObjectOfClass(kClassEditorExtension, 0, kMemBaseObject, kCreateObjectDefaultNoLock);
    UnlockObjectCreation();
    EXPECT_TRUE(moved()) << "made under the held lock";
    Object* threaded = CreateObjectOfClass(kClassEditorExtension, 1000010, kMemBaseObject, kCreateObjectFromNonMainThread);
    // Discards whatever creating the object did to the count, so that the next check is about
    // RegisterObjectInstance alone.
    moved();
    RegisterObjectInstance(threaded);
    EXPECT_TRUE(moved()) << "entered by its creator";

    EXPECT_EQ(made, FindObjectByInstanceID(made->GetInstanceID()));
    EXPECT_EQ(given, DereferencePPtr(1000008));
    // A miss must leave the count alone just as the two hits above do.
    EXPECT_EQ(nullptr, FindObjectByInstanceID(-1000000));
    EXPECT_FALSE(moved()) << "lookups";

    for (Object* object : {made, given, held, threaded})
    {
        DestroyObjectNow(object);
        EXPECT_TRUE(moved()) << "destroyed";
    }
}

TEST(ObjectRegistry, FindAllObjectsOfClassCountsOrListsSorted)
{
    const int before = FindAllObjectsOfClass(kClassTestGlobalManager, nullptr, false);
    std::vector<Object*> made;
    // The IDs are out of order and a negative run-time ID follows, so a list in order of creation
    // would fail the sorted checks.
    for (int id : {2000010, 2000004, 2000008})
        made.push_back(CreateObjectOfClass(kClassTestGlobalManager, id, kMemBaseObject, kCreateObjectDefault));
    made.push_back(CreateObjectOfClass(kClassTestGlobalManager, 0, kMemBaseObject, kCreateObjectDefault));

    EXPECT_EQ(before + 4, FindAllObjectsOfClass(kClassTestGlobalManager, nullptr, false));
    std::vector<int> ids;
    // Asking for a base class finds objects of derived classes too. Since before counts test
    // managers alone, the equality also needs no other global manager, such as a TagManager, to be
    // alive.
    EXPECT_EQ(before + 4, FindAllObjectsOfClass(kClassGlobalGameManager, &ids, true));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(2000010, ids.back());
    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(kClassGameManager, &objects, true);
    EXPECT_TRUE(std::is_sorted(objects.begin(), objects.end(), [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); }));

    for (Object* object : made)
        DestroyObjectNow(object);
    EXPECT_EQ(before, FindAllObjectsOfClass(kClassTestGlobalManager, nullptr, false));
}

TEST(ObjectRegistry, DestroyCallsListenersWhileTheObjectIsStillFound)
{
    struct Heard
    {
        std::vector<std::string> lines;
    } heard;
    // Listeners are plain function pointers and cannot capture, so the log travels through the
    // user pointer.
    auto listener = [](void* user, Object* sender, int type) {
        auto* h = static_cast<Heard*>(user);
        h->lines.push_back("event " + std::to_string(type) + (FindObjectByInstanceID(sender->GetInstanceID()) == sender ? " found" : " gone"));
    };
    auto other = [](void* user, Object* sender, int type) { static_cast<Heard*>(user)->lines.push_back("other"); };

    Object* object = NewPlainObject();
    AddEventCallback(object, listener, &heard);
    AddEventCallback(object, other, &heard);
    AddEventCallback(object, other, &heard);
    RemoveEventCallback(object, other, &heard);   // removes one of the two
    // A registration is identified by function and user pointer together, so this one with nullptr
    // does not match the one made with &heard.
    RemoveEventCallback(object, listener, nullptr);  // unknown pair: ignored
    InvokeEventCallbacks(object, kBecameVisibleEvent);
    EXPECT_EQ((std::vector<std::string>{"other", "event 0 found"}), heard.lines) << "newest first";

    heard.lines.clear();
    const int id = object->GetInstanceID();
    DestroyObjectNow(object);
    // Destroying sends event 2 to the same listeners, before the object leaves the map.
    EXPECT_EQ((std::vector<std::string>{"other", "event 2 found"}), heard.lines);
    EXPECT_EQ(nullptr, FindObjectByInstanceID(id));
}

TEST(ObjectRegistry, DestructorsMayDestroyFurtherObjects)
{
    // A listener that destroys another object runs under the (recursive) creation mutex.
    Object* first = NewPlainObject();
    Object* second = NewPlainObject();
    const int secondID = second->GetInstanceID();
    // second travels as the user pointer and is destroyed in the middle of first's destruction, so
    // the test must not destroy it again afterwards.
    AddEventCallback(first, [](void* user, Object*, int) { DestroyObjectNow(static_cast<Object*>(user)); }, second);
    DestroyObjectNow(first);
    EXPECT_EQ(nullptr, FindObjectByInstanceID(secondID));
}

TEST(ObjectRegistry, NamedObjectKeepsItsName)
{
    // NamedObject is abstract in the registry; its behaviour is reached through a stack instance.
    NamedObject named(kMemBaseObject, kCreateObjectDefault);
    EXPECT_STREQ("", named.GetName());
    named.SetName("Grass");
    EXPECT_STREQ("Grass", named.GetName());
    named.SetName("");
    EXPECT_STREQ("", named.GetName());
}

TEST(PersistentStoreSeam, LoadOnDemandAsksTheStoreForPositiveIDsOnly)
{
    RecordingStore store;
    StoreScope scope(store);
    // Zero and negative IDs end at the map: run-time IDs count down from below zero, so there is
    // nothing to load for them.
    EXPECT_EQ(nullptr, DereferencePPtr(0));
    EXPECT_EQ(nullptr, DereferencePPtr(-40000));
    EXPECT_TRUE(store.calls.empty());

    Object* loaded = NewPlainObject();
    // loaded is registered under its own negative ID, not under 5000000. Each lookup of 5000000
    // therefore misses the map and asks the store again, which gives the two equal lines in the
    // expected list.
    store.loadResult = loaded;
    EXPECT_EQ(loaded, DereferencePPtr(5000000));
    EXPECT_EQ(loaded, LoadObjectByInstanceID(5000000));
    EXPECT_EQ(nullptr, LoadObjectByInstanceID(-20));

    Object* fromThread = nullptr;
    // Off the main thread the request arrives at LoadObject instead of LoadObjectThreaded. The
    // join also makes fromThread ready to read.
    std::thread([&] { fromThread = ObjectForInstanceIDAnyThread(5000002); }).join();
    EXPECT_EQ(loaded, fromThread);

    store.onDiskID = 5000004;
    EXPECT_TRUE(IsInstanceIDAvailable(5000004));
    EXPECT_FALSE(IsInstanceIDAvailable(5000006));

    FileAndLocalID pair;
    InstanceIDToFileAndLocalID(48, pair);
    EXPECT_EQ(3, pair.fileID);
    EXPECT_EQ(24, pair.pathID);
    int id = 0;
    LocalIDToInstanceID({1, 21}, id);
    EXPECT_EQ(42, id);

    // The ID conversions leave no line because those two store methods record nothing. The lookups
    // of 0, -40000 and -20 are absent because they did not get as far as the store.
    EXPECT_EQ((std::vector<std::string>{"threaded 5000000", "threaded 5000000", "load 5000002", "on-disk 5000004", "on-disk 5000006"}),
              store.calls);
    DestroyObjectNow(loaded);
}

TEST(PersistentStoreSeam, DestroyingAPersistentObjectFirstRemovesItFromItsFile)
{
    RecordingStore store;
    StoreScope scope(store);
    Object* object = NewPlainObject();
    const int id = object->GetInstanceID();
    SetPersistentBit(object, true);
    DestroyObjectNow(object);
    // Destroying passes mode 1, and the store is asked while the ID still resolves, so it can find
    // the object it has to detach.
    EXPECT_EQ((std::vector<std::string>{"unpersistent " + std::to_string(id) + " 1 (still registered)"}), store.calls);

    store.calls.clear();
    Object* unloaded = NewPlainObject();
    const int unloadedID = unloaded->GetInstanceID();
    // Unloading differs in two ways: it passes mode 0, and it asks the store even though this
    // object's persistent bit was not set.
    UnloadObjectByInstanceID(unloadedID);
    EXPECT_EQ((std::vector<std::string>{"unpersistent " + std::to_string(unloadedID) + " 0 (still registered)"}), store.calls);
    EXPECT_EQ(nullptr, FindObjectByInstanceID(unloadedID));

    store.calls.clear();
    Object* plain = NewPlainObject();
    DestroyObjectNow(plain);
    EXPECT_TRUE(store.calls.empty()) << "a non-persistent object is not the store's business";
}

namespace
{
// Kept at namespace scope because the host in the test is a local struct, and a local struct's
// methods cannot use the enclosing function's automatic variables.
struct WrapperLog
{
    std::vector<std::string> lines;
    Object* cached = nullptr;
} gWrapperLog;

// A non-null marker that the tests only compare as a pointer. It points at no real object, so it
// must not be dereferenced.
ScriptingObject* FakeWrapper() { return reinterpret_cast<ScriptingObject*>(uintptr_t(0x1000)); }
}

TEST(ScriptingSeam, DestroyUnlinksTheWrapperAndFreesItsHandle)
{
    gWrapperLog = {};
    struct RecordingHost : ScriptingHost
    {
        uint32_t NewPinnedGCHandle(ScriptingObjectPtr) override
        {
            gWrapperLog.lines.push_back("pin");
            // Any recognisable value would do: seeing it again in the free line proves that the
            // handle taken is the handle given back.
            return 77;
        }
        void FreeGCHandle(uint32_t handle) override { gWrapperLog.lines.push_back("free " + std::to_string(handle)); }
        void SetManagedWrapperCachedPointer(ScriptingObjectPtr, Object* object) override
        {
            gWrapperLog.lines.push_back(object == nullptr ? "clear pointer" : "set pointer");
            gWrapperLog.cached = object;
        }
    } host;
    // The host lives on this test's stack, so it has to be uninstalled before the test returns,
    // which the later call with nullptr does.
    SetScriptingHost(&host);

    Object* object = NewPlainObject();
    // Set by hand because linking a wrapper only pins it and does not call
    // SetManagedWrapperCachedPointer. The null found at the end must then come from the destroy.
    gWrapperLog.cached = object;
    SetCachedScriptingObject(object, FakeWrapper());
    EXPECT_EQ(FakeWrapper(), object->GetCachedScriptingObject());
    EXPECT_EQ(77u, object->GetGCHandle());
    DestroyObjectNow(object);
    // The order matters: the wrapper's pointer is cleared while the pinned handle still keeps the
    // wrapper alive, and only then is the handle freed.
    EXPECT_EQ((std::vector<std::string>{"pin", "clear pointer", "free 77"}), gWrapperLog.lines);
    EXPECT_EQ(nullptr, gWrapperLog.cached) << "scripts see the object as destroyed";

    SetScriptingHost(nullptr);
    Object* quiet = NewPlainObject();
    SetCachedScriptingObject(quiet, FakeWrapper());
    EXPECT_EQ(0u, quiet->GetGCHandle()) << "without a scripting host no handle is taken";
    SetCachedScriptingObject(quiet, nullptr);
    EXPECT_EQ(nullptr, quiet->GetCachedScriptingObject());
    DestroyObjectNow(quiet);
}

TEST(ObjectRegistry, ImmediateDestroyGuardIsBitZero)
{
    // 3 is binary 11, so bit 0 is set and destroying is forbidden. 2 is binary 10: not zero, yet
    // bit 0 is clear, so it is allowed.
    SetImmediateDestroyForbidden(3);
    EXPECT_TRUE(IsImmediateDestroyForbidden());
    SetImmediateDestroyForbidden(2);
    EXPECT_FALSE(IsImmediateDestroyForbidden());
    // The guard is shared by the whole process, so it goes back to 0 for the tests that follow.
    SetImmediateDestroyForbidden(0);
}

TEST(ObjectRegistry, MarkKnownInstanceIDsClearsLiveOnes)
{
    Object* live = NewPlainObject();
    int ids[] = {live->GetInstanceID(), 123456, 0};
    // The caller holds the creation lock around the marking, which compares the array with the map
    // and overwrites IDs in place: a live ID becomes 0, while 123456, which names no object,
    // stays.
    LockObjectCreation();
    MarkKnownInstanceIDs(ids, 3);
    UnlockObjectCreation();
    EXPECT_EQ(0, ids[0]);
    EXPECT_EQ(123456, ids[1]);
    DestroyObjectNow(live);
}
