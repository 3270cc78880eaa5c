/*
 * Checks the link between engine objects and their managed wrappers from both ends. An object
 * reaches its wrapper through its cached scripting object, and a wrapper reaches its object
 * through a cached pointer or, when that is not set, through its instance ID, which may make the
 * persistent store load the object. The tests follow that link as it is created, raced for by two
 * threads, cleared by destruction and read by scripts. DiskStore stands in for loading and counts
 * its calls, so a test can tell a lookup from a load.
 */
#include "MonoTestSupport.h"

#include <thread>

#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingThreads.h"

using ManagedWrappers = ScriptingTest;

namespace
{
// The answer comes from script code, so it shows what a script gets when it compares a wrapper
// with null, which can be true for a wrapper that still exists.
bool ScriptSeesNull(MonoObject* wrapper)
{
    void* args[] = {wrapper};
    return InvokeForBool("VezerTests.Calls:IsNull(VezerEngine.Object)", args);
}

bool ScriptSeesEqual(MonoObject* a, MonoObject* b)
{
    void* args[] = {a, b};
    return InvokeForBool("VezerTests.Calls:AreEqual(VezerEngine.Object,VezerEngine.Object)", args);
}

// Serves objects "on disk": a positive instance ID not in the registry is made on request.
class DiskStore : public PersistentObjectStore
{
public:
    Object* LoadObjectThreaded(int instanceID) override
    {
        ++loads;
        Object* object = CreateObjectOfClass(kClassTestLamp, instanceID, kMemBaseObject, kCreateObjectDefault);
        loaded = object;
        return object;
    }
    Object* LoadObject(int instanceID) override
    {
        ++loads;
        loaded = CreateObjectOfClass(kClassTestLamp, instanceID, kMemBaseObject, kCreateObjectFromNonMainThread);
        return loaded;
    }
    // Counts both load routes together; an unchanged count shows that an object was found without
    // the store.
    int loads = 0;
    // Holds the latest object made, so a test can compare it and delete it. The store itself does
    // not free it.
    Object* loaded = nullptr;
};

// Installs a store for the length of a test and sets none at the end; it does not put an earlier
// store back. Declare it after the store it refers to, so that it is destroyed first and the
// engine is not left with a pointer to a dead store.
class StoreScope
{
public:
    explicit StoreScope(PersistentObjectStore& store) { SetPersistentObjectStore(&store); }
    ~StoreScope() { SetPersistentObjectStore(nullptr); }
};
}

// Each object gets one wrapper, and asking again returns the same one. The heater case expects the
// class Behaviour, so the managed class need not carry the engine class's own name, whereas the
// lamp has a managed class of its own.
TEST_F(ManagedWrappers, WrapperIsMadeOnceWithTheClassOfItsEngineClass)
{
    struct Case
    {
        int classID;
        MonoClass* klass;
    } cases[] = {
        {kClassGameObject, EngineClass("GameObject")},
        {kClassTransform, EngineClass("Transform")},
        {kClassTestHeater, EngineClass("Behaviour")},
        {kClassTestLamp, TestClass("TestLamp", "VezerEngine")},
    };
    for (const Case& c : cases)
    {
        Object* object = NewTestObject(c.classID);
        MonoObject* wrapper = ObjectToManagedWrapper(object);
        ASSERT_NE(wrapper, nullptr) << c.classID;
        EXPECT_EQ(mono_object_get_class(wrapper), c.klass);
        EXPECT_EQ(ObjectToManagedWrapper(object), wrapper);
        // The link is checked in both directions: the object's cached reference and GC handle lead
        // to the wrapper, and the wrapper's instance ID and cached pointer lead back.
        EXPECT_EQ(ManagedObjectOf(object->GetCachedScriptingObject()), wrapper);
        EXPECT_NE(object->GetGCHandle(), 0u);
        EXPECT_EQ(ManagedWrapperInstanceID(wrapper), object->GetInstanceID());
        EXPECT_EQ(ManagedWrapperCachedPointer(wrapper), object);
        EXPECT_EQ(ManagedWrapperToObject(wrapper), object);
        DestroyObjectNow(object);
    }
    EXPECT_EQ(ObjectToManagedWrapper(nullptr), nullptr);
}

// The engine writes the wrapper's fields where the runtime lays out VezerEngine.Object.
TEST_F(ManagedWrappers, ScriptsReadTheInstanceIDTheEngineWrote)
{
    Object* object = NewTestObject(kClassTestLamp);
    int instanceID = object->GetInstanceID();
    // An int is a value type, so the argument is its address. The same array serves again after
    // the object is destroyed, when the ID must yield "none".
    void* args[] = {&instanceID};
    EXPECT_EQ(InvokeForString("VezerTests.Calls:ClassOfWrapper(int)", args), "VezerEngine.TestLamp " + std::to_string(instanceID));

    MonoClass* objectClass = EngineClass("Object");
    MonoClassField* cachedPtr = mono_class_get_field_from_name(objectClass, "m_CachedPointer");
    ASSERT_NE(cachedPtr, nullptr);
    // The engine writes this field at a stored offset, so the offset must equal the one the
    // runtime reports. Reading the field through Mono afterwards confirms that the pointer written
    // there is the object's.
    EXPECT_EQ(int(mono_field_get_offset(cachedPtr)), GetManagedLayout().wrapperCachedPointerOffset);
    void* pointer = nullptr;
    mono_field_get_value(ObjectToManagedWrapper(object), cachedPtr, &pointer);
    EXPECT_EQ(pointer, object);
    DestroyObjectNow(object);
    EXPECT_EQ(InvokeForString("VezerTests.Calls:ClassOfWrapper(int)", args), "none");
}

// The request must also leave nothing cached on the object, not just return null.
TEST_F(ManagedWrappers, ScriptBehaviourWithoutInstanceHasNoWrapper)
{
    Object* behaviour = NewTestObject(kClassMonoBehaviour);
    EXPECT_EQ(ObjectToManagedWrapper(behaviour), nullptr);
    EXPECT_EQ(behaviour->GetCachedScriptingObject(), nullptr);
    DestroyObjectNow(behaviour);
}

// Wrappers outlive their objects here. Destruction clears the cached pointer, after which the
// wrapper counts as null for scripts and for the engine's own comparison alike.
TEST_F(ManagedWrappers, DestroyingTheObjectClearsTheCachedPointerAndScriptsSeeNull)
{
    Object* first = NewTestObject(kClassTestLamp);
    Object* second = NewTestObject(kClassTestLamp);
    MonoObject* a = ObjectToManagedWrapper(first);
    MonoObject* b = ObjectToManagedWrapper(second);
    EXPECT_FALSE(ScriptSeesNull(a));
    EXPECT_FALSE(ScriptSeesEqual(a, b));
    EXPECT_TRUE(ScriptSeesEqual(a, a));

    DestroyObjectNow(first);
    EXPECT_EQ(ManagedWrapperCachedPointer(a), nullptr);
    EXPECT_EQ(ManagedWrapperToObject(a), nullptr);
    EXPECT_TRUE(ScriptSeesNull(a));
    EXPECT_TRUE(CompareBaseObjects(a, nullptr));
    // One destroyed and one live object are not equal, even though the first now compares equal to
    // null.
    EXPECT_FALSE(ScriptSeesEqual(a, b));

    DestroyObjectNow(second);
    EXPECT_TRUE(ScriptSeesEqual(a, b));  // two destroyed objects are both null
    EXPECT_TRUE(CompareBaseObjects(nullptr, nullptr));
}

TEST_F(ManagedWrappers, WrapperOfAnUnloadedObjectLoadsIt)
{
    DiskStore store;
    StoreScope scope(store);
    const int instanceID = 4242;
    // This wrapper is built by hand and given an instance ID but no link to an object, so the
    // lookup cannot use a cached pointer and has to go through the store.
    MonoObject* wrapper = mono_object_new(runtime->domain, EngineClass("Behaviour"));
    SetManagedWrapperInstanceID(wrapper, instanceID);
    Object* object = ManagedWrapperToObject(wrapper);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetInstanceID(), instanceID);
    EXPECT_EQ(store.loads, 1);
    // The instance-ID route links the loaded object's own wrapper.
    MonoObject* linked = InstanceIDToManagedWrapper(instanceID);
    // Loading did not adopt the handmade wrapper: the object gets a different one. The load count
    // stays at 1 because the object is found by its ID from now on.
    EXPECT_NE(linked, wrapper);
    EXPECT_EQ(ManagedWrapperToObject(linked), object);
    EXPECT_EQ(store.loads, 1);
    DestroyObjectNow(object);
    EXPECT_EQ(InstanceIDToManagedWrapper(0), nullptr);
}

TEST_F(ManagedWrappers, SerializedReferencesOnTheLoadingThreadReadMissingObjects)
{
    Object* live = NewTestObject(kClassTestLamp);
    DiskStore store;
    StoreScope scope(store);
    MonoObject* liveWrapper = nullptr;
    MonoObject* loadedWrapper = nullptr;
    // Starts as a non-null dummy, so the later check for null proves that the thread stored a
    // result for ID 0.
    MonoObject* none = reinterpret_cast<MonoObject*>(1);
    std::thread loader([&] {
        // The thread must be attached to the domain before it touches managed objects, and it
        // detaches before it ends.
        AttachScriptingThread(runtime->domain);
        liveWrapper = SerializedReferenceToManagedWrapper(live->GetInstanceID(), true);
        loadedWrapper = SerializedReferenceToManagedWrapper(5000, true);
        none = SerializedReferenceToManagedWrapper(0, true);
        DetachScriptingThread();
    });
    loader.join();
    // Of the three references, the live object yields its usual wrapper and ID 0 yields null, both
    // without the store. ID 5000 accounts for the single load.
    EXPECT_EQ(liveWrapper, ObjectToManagedWrapper(live));
    ASSERT_NE(store.loaded, nullptr);
    EXPECT_EQ(ManagedWrapperCachedPointer(loadedWrapper), store.loaded);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(store.loads, 1);
    // The loaded object was not entered into the registry; its creator would do that.
    SetCachedScriptingObject(store.loaded, nullptr);
    DeleteObjectWithLabel(store.loaded);
    DestroyObjectNow(live);
}

// Whichever thread links its wrapper first, both must return that one, and the object must hold
// it. The race is repeated for 20 rounds with a fresh object each time, since a single run may not
// make the threads overlap.
TEST_F(ManagedWrappers, ThreadsRacingToWrapOneObjectGetTheOneLinkedWrapper)
{
    for (int round = 0; round < 20; ++round)
    {
        Object* object = NewTestObject(kClassTestLamp);
        MonoObject* results[2] = {};
        // The lambda captures the round's locals by reference. That holds because both threads are
        // joined before the results are read and the round ends, and each thread writes its own
        // slot.
        auto wrap = [&](int slot) {
            AttachScriptingThread(runtime->domain);
            results[slot] = ObjectToManagedWrapper(object);
            DetachScriptingThread();
        };
        std::thread first(wrap, 0), second(wrap, 1);
        first.join();
        second.join();
        ASSERT_NE(results[0], nullptr);
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(ManagedObjectOf(object->GetCachedScriptingObject()), results[0]);
        DestroyObjectNow(object);
    }
}

// The first link wins. Linking a second wrapper returns the first and leaves the second without a
// cached pointer, so callers must go on with the returned wrapper, not the one they passed in.
TEST_F(ManagedWrappers, LinkKeepsAWrapperLinkedMeanwhile)
{
    Object* object = NewTestObject(kClassTestLamp);
    MonoObject* first = NewManagedWrapperForClassID(kClassTestLamp);
    MonoObject* second = NewManagedWrapperForClassID(kClassTestLamp);
    EXPECT_EQ(LinkManagedWrapper(first, object), first);
    EXPECT_EQ(LinkManagedWrapper(second, object), first);
    EXPECT_EQ(ManagedWrapperCachedPointer(second), nullptr);
    DestroyObjectNow(object);
}

TEST_F(ManagedWrappers, TrackedRecordsKeepOneWrapperHoldingTheirAddress)
{
    // The record lives on the stack and the wrapper stores its address, so the handle is freed by
    // hand at the end, before the record goes out of scope.
    TrackedReferenceBase record;
    MonoClass* klass = TestClass("TrackedThing");
    MonoObject* wrapper = TrackedReferenceWrapper(&record, klass);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(record.m_GCHandle, 0u);
    // The second request finds the wrapper through the handle kept in the record and does not make
    // another.
    EXPECT_EQ(TrackedReferenceWrapper(&record, klass), wrapper);
    void* address = nullptr;
    mono_field_get_value(wrapper, mono_class_get_field_from_name(klass, "m_Ptr"), &address);
    EXPECT_EQ(address, &record);
    EXPECT_EQ(TrackedReferenceWrapper(nullptr, klass), nullptr);
    FreeGCHandle(record.m_GCHandle);
}

// The typed lookup tests the class on the cached-pointer path as well: a live wrapper of another
// class gives null, and so do null and a destroyed object.
TEST_F(ManagedWrappers, TypedLookupFollowsTheClassTreeOnEveryPath)
{
    Object* transform = NewTestObject(kClassTransform);
    Object* lamp = NewTestObject(kClassTestLamp);
    Object* gameObject = NewTestObject(kClassGameObject);
    MonoObject* transformWrapper = ObjectToManagedWrapper(transform);
    MonoObject* lampWrapper = ObjectToManagedWrapper(lamp);
    MonoObject* gameObjectWrapper = ObjectToManagedWrapper(gameObject);
    ASSERT_EQ(ManagedWrapperCachedPointer(transformWrapper), transform) << "the fast path is taken";
    // One row for each wrapper, one column for each requested type. A transform is a component but
    // not a behaviour, a lamp is both, and a game object is neither, so each row draws the line at
    // a different place in the class tree.
    struct Case
    {
        MonoObject* wrapper;
        Object* asObject;
        Object* asGameObject;
        Object* asComponent;
        Object* asBehaviour;
    } cases[] = {
        {transformWrapper, transform, nullptr, transform, nullptr},
        {lampWrapper, lamp, nullptr, lamp, lamp},
        {gameObjectWrapper, gameObject, gameObject, nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ManagedWrapperToTyped<Object>(c.wrapper), c.asObject);
        EXPECT_EQ(ManagedWrapperToTyped<GameObject>(c.wrapper), c.asGameObject);
        EXPECT_EQ(ManagedWrapperToTyped<Component>(c.wrapper), c.asComponent);
        EXPECT_EQ(ManagedWrapperToTyped<Behaviour>(c.wrapper), c.asBehaviour);
    }
    DestroyObjectNow(transform);
    DestroyObjectNow(lamp);
    DestroyObjectNow(gameObject);
    // After destruction even a type that matched before gives null.
    EXPECT_EQ(ManagedWrapperToTyped<Component>(transformWrapper), nullptr);
    EXPECT_EQ(ManagedWrapperToTyped<Object>(gameObjectWrapper), nullptr);
}
