/*
 * Builds small graphs of native objects and managed wrappers, runs CollectUnusedAssets over them
 * and checks by instance ID which objects survive. The test classes show their references through
 * TransferRemap, and the main fixture marks objects that were already alive as don't-save, so that
 * a collection concerns only what the test made. Those new objects are noted by ID in m_Made and
 * destroyed in TearDown, which also puts the old flags back. A collection frees objects, so tests
 * read the IDs of the ones that may go before calling Collect. Its argument decides whether
 * references held only by scripts count.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MonoTestSupport.h"
#include "ScriptHostTestSupport.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/GarbageCollectSharedAssets.h"
#include "Runtime/Mono/MonoScript.h"
#include "Common/ScriptingHostForTests.h"
#include "Runtime/Mono/MonoScriptingHost.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/PreloadData.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Numbers the engine's class table leaves free, below the test classes of this binary, so that the
// scripting manager's class table keeps its size.
enum GarbageCollectTestClassID
{
    kClassGcTestAsset = 171,      // NamedObject with references
    kClassGcTestComponent = 172,  // Component with references
    kClassGcTestLoader = 173,     // NamedObject whose reference walk makes an object, as a load would
};

// Adds a list of references to an engine base class. The collection learns of references through
// TransferRemap, so the call to Base must stay: without it, whatever the base class refers to
// would be left out of the walk.
template<class Base, int ID>
class WithReferences : public Base
{
public:
    // Make<T> creates by this number and then casts to T without a check, so SetUpTestSuite has to
    // register the same number with the same class.
    static constexpr int kClassID = ID;
    WithReferences(MemoryLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void TransferRemap(PPtrRemapTransfer& transfer) override
    {
        Base::TransferRemap(transfer);
        transfer.Transfer(m_References, "m_References");
    }
    std::vector<PPtr<Object>> m_References;
};
using GcTestAsset = WithReferences<NamedObject, kClassGcTestAsset>;
using GcTestComponent = WithReferences<Component, kClassGcTestComponent>;

class GcTestLoader : public NamedObject
{
public:
    static constexpr int kClassID = kClassGcTestLoader;
    GcTestLoader(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void TransferRemap(PPtrRemapTransfer&) override
    {
        // The guard limits this to one new object however often the walk visits the loader. The
        // new object is not passed to the transfer, so no reference leads the marking to it;
        // m_Loaded only keeps its ID for the test.
        if (m_Loaded == 0)
            m_Loaded = CreateObjectOfClass(kClassGcTestAsset, 0, kMemBaseObject, kCreateObjectDefault)->GetInstanceID();
    }
    int m_Loaded = 0;
};

class UnusedAssetCollectionTest : public ScriptingTest
{
protected:
    static void SetUpTestSuite()
    {
        // The order matters here: the runtime comes first, then the three registrations, then
        // RunClassRegistration, and only then the class table that gives the new classes their
        // wrappers.
        ScriptingTestRuntime& runtime = EnsureScriptingForTests();
        // The parent class number has to agree with the C++ base of the class, and the size and
        // producer have to belong to the same type, since objects are later created from the
        // number alone.
        RegisterObjectClass(kClassGcTestAsset, kClassNamedObject, "GcTestAsset", int(sizeof(GcTestAsset)), &ProduceObject<GcTestAsset>, false);
        RegisterObjectClass(kClassGcTestComponent, kClassComponent, "GcTestComponent", int(sizeof(GcTestComponent)),
                            &ProduceObject<GcTestComponent>, false);
        RegisterObjectClass(kClassGcTestLoader, kClassNamedObject, "GcTestLoader", int(sizeof(GcTestLoader)), &ProduceObject<GcTestLoader>, false);
        RunClassRegistration();
        // Wrappers for the new classes.
        if (runtime.manager != nullptr)
            runtime.manager->RebuildClassIDTable();
        // Script behaviours are added through the script host's hooks.
        InstallScriptingHost();
    }
    // Undoes only the script host. The classes registered above stay registered for the rest of
    // the process.
    static void TearDownTestSuite() { RemoveScriptingHost(); }

    void SetUp() override
    {
        ScriptingTest::SetUp();
        // What other tests of this process left alive is kept out of reach: don't-save objects are roots.
        std::vector<Object*> existing;
        FindAllObjectsOfClassAsObjects(kClassObject, &existing, false);
        for (Object* object : existing)
        {
            // The flags are saved before the next line changes them. An object with flags 0 is
            // stored as 0, carries kDontSave during the test and gets 0 back in TearDown.
            m_Protected.emplace_back(object->GetInstanceID(), object->GetHideFlags());
            // The qualified call runs Object's own SetHideFlags even where a derived class
            // overrides it. Other flags are kept because kDontSave is added with a bitwise or.
            object->Object::SetHideFlags(object->GetHideFlags() | kDontSave);
        }
        InvokeStatic("VezerTests.LivenessStatics:Clear()", nullptr);
    }

    void TearDown() override
    {
        // Managed code can only be called on a started runtime, so a test that ended before that
        // point skips this call.
        if (runtime != nullptr && runtime->started)
            InvokeStatic("VezerTests.LivenessStatics:Clear()", nullptr);
        // Looking up each ID again skips objects the collection has already destroyed, as well as
        // IDs listed twice or removed along with an earlier entry. Stored pointers could not tell
        // these cases apart.
        for (int instanceID : m_Made)
        {
            if (Object* object = FindObjectByInstanceID(instanceID))
                DestroyObjectNow(object);
        }
        // A protected object may have been destroyed during the test, so its flags are restored
        // only if the ID still finds it.
        for (const auto& [instanceID, flags] : m_Protected)
        {
            if (Object* object = FindObjectByInstanceID(instanceID))
                object->Object::SetHideFlags(flags);
        }
    }

    // Creates an object of a registered class and lists it for TearDown. An instanceID of 0 leaves
    // the choice of ID to the engine, which is why the ID is read back from the object. The
    // returned reference is valid only until a collection destroys the object.
    template<class T>
    T& Make(int instanceID = 0)
    {
        T* object = static_cast<T*>(CreateObjectOfClass(T::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(object->GetInstanceID());
        return *object;
    }
    // The persistent bit marks the asset as loaded from a file, which matters together with a
    // fixed instance ID. By default the asset is one made at run time.
    GcTestAsset& Asset(int instanceID = 0, bool persistent = false)
    {
        GcTestAsset& asset = Make<GcTestAsset>(instanceID);
        SetPersistentBit(&asset, persistent);
        return asset;
    }
    // A scene game object with one component of the class.
    template<class T>
    T& SceneComponent()
    {
        // Both objects are listed separately in m_Made, because a test may destroy the component
        // and keep the game object.
        GameObject& gameObject = Make<GameObject>();
        T& component = Make<T>();
        AddComponentToList(gameObject, component);
        return component;
    }

    // Takes an ID and not an object, so it can also be asked about objects that have been freed.
    static bool Alive(int instanceID) { return FindObjectByInstanceID(instanceID) != nullptr; }

    // A script behaviour of the test class on a new scene game object.
    MonoBehaviour& SceneScript(const char* className)
    {
        // One script serves each class: an existing one is looked up first and a new one is made
        // only if there is none. It must have its class before the behaviour is added, since the
        // behaviour is created from it.
        MonoClass* klass = TestClass(className);
        MonoScript* script = FindMonoScriptForClass(klass);
        if (script == nullptr)
            script = CreateMonoScriptForClass(klass);
        // Found by name through the script assembly manager, which this binary has not.
        if (script->GetClass() == nullptr)
            script->Rebuild(klass);
        // A script that was found and not made here is listed too, so it is destroyed with the
        // test and a later test starts with a new one.
        m_Made.push_back(script->GetInstanceID());
        GameObject& gameObject = CreateGameObjectWithComponents("Collected", "Transform", nullptr);
        m_Made.push_back(gameObject.GetInstanceID());
        std::string error;
        Component* behaviour = AddComponentToGameObject(gameObject, kClassMonoBehaviour, script, &error);
        EXPECT_NE(behaviour, nullptr) << error;
        // Torn down with the rest, so no behaviour outlives its game object into later tests.
        if (behaviour != nullptr)
            m_Made.push_back(behaviour->GetInstanceID());
        return *static_cast<MonoBehaviour*>(behaviour);
    }

    // Runs one collection and answers what it printed.
    static std::string Collect(bool scanManagedHeap)
    {
        // The capture has to exist before the collection prints its report, and the text is
        // returned as a string because the capture ends with this function.
        ConsoleOutput console;
        CollectUnusedAssets(scanManagedHeap);
        return console.Text();
    }

    // Instance IDs and not pointers, since a collection may free the objects before TearDown runs.
    std::vector<int> m_Made;
    // Pairs of instance ID and the hide flags the object had before SetUp changed them.
    std::vector<std::pair<int, int>> m_Protected;
};

// The scene holds renderer to material to texture, a chain of two references, so the marking has
// to go on past the first asset. Next to it orphan points to reachedFromOrphan, which shows that a
// reference from an unused asset keeps nothing alive.
TEST_F(UnusedAssetCollectionTest, AssetsReachedFromSceneComponentsStayAndTheRestIsDestroyed)
{
    GcTestAsset& texture = Asset();
    GcTestAsset& material = Asset();
    material.m_References.push_back(&texture);
    GcTestComponent& renderer = SceneComponent<GcTestComponent>();
    renderer.m_References.push_back(&material);
    GcTestAsset& orphan = Asset();
    GcTestAsset& reachedFromOrphan = Asset();
    orphan.m_References.push_back(&reachedFromOrphan);
    const int ids[] = {texture.GetInstanceID(), material.GetInstanceID(), orphan.GetInstanceID(), reachedFromOrphan.GetInstanceID()};
    const int gameObject = renderer.GetGameObjectReference().GetInstanceID();

    std::string console = Collect(false);
    // The two are orphan and reachedFromOrphan. The number is exact only because SetUp turned all
    // earlier objects into roots.
    EXPECT_NE(console.find("\nUnloading 2 unused Assets to reduce memory usage. Loaded Objects now: "), std::string::npos) << console;
    EXPECT_TRUE(Alive(ids[0]) && Alive(ids[1]));
    EXPECT_FALSE(Alive(ids[2]) || Alive(ids[3]));
    EXPECT_TRUE(Alive(renderer.GetInstanceID()) && Alive(gameObject));

    // Once the renderer is gone, nothing reaches the material and its texture.
    DestroyObjectNow(&renderer);
    // Now material and texture make up the two. The renderer was their only link to a root, and
    // the game object it sat on holds no reference to them.
    console = Collect(false);
    EXPECT_NE(console.find("\nUnloading 2 unused Assets"), std::string::npos) << console;
    EXPECT_FALSE(Alive(ids[0]) || Alive(ids[1]));
    EXPECT_TRUE(Alive(gameObject)) << "scene game objects are never collected";
}

TEST_F(UnusedAssetCollectionTest, RootsAndLeavesDecideWhatStays)
{
    // Don't-save assets are roots, and what they reach stays.
    GcTestAsset& kept = Asset();
    // This flag alone makes the asset a root; no scene object refers to it.
    kept.SetHideFlags(kDontSave);
    GcTestAsset& keptByKept = Asset();
    kept.m_References.push_back(&keptByKept);
    // A list of a leaf class (here a level's preload list, itself kept) is never followed.
    PreloadData& preload = Make<PreloadData>();
    preload.SetHideFlags(kDontSave);
    GcTestAsset& namedByPreload = Asset();
    preload.m_Assets.push_back(PPtr<Object>(namedByPreload.GetInstanceID()));
    // Loaded from a file: a prefab's game object and component are candidates like any asset.
    GameObject& prefab = Make<GameObject>();
    GcTestComponent& prefabPart = Make<GcTestComponent>();
    AddComponentToList(prefab, prefabPart);
    // Both parts need the bit: as scene objects they would stay. Their link to each other does not
    // save them, since no root leads to either.
    SetPersistentBit(&prefab, true);
    SetPersistentBit(&prefabPart, true);
    // A scene game object without components: never collected.
    GameObject& bare = Make<GameObject>();
    // The collection frees objects: take their IDs while they live.
    const int keptID = kept.GetInstanceID(), keptByKeptID = keptByKept.GetInstanceID();
    const int preloadID = preload.GetInstanceID(), namedByPreloadID = namedByPreload.GetInstanceID();
    const int prefabID = prefab.GetInstanceID(), prefabPartID = prefabPart.GetInstanceID();
    const int bareID = bare.GetInstanceID();

    // Four of the seven objects made here are expected to stay: two assets, the preload list and
    // the bare game object. The asset named by the list goes although the list itself is kept.
    Collect(false);
    EXPECT_TRUE(Alive(keptID));
    EXPECT_TRUE(Alive(keptByKeptID));
    EXPECT_TRUE(Alive(preloadID));
    EXPECT_FALSE(Alive(namedByPreloadID));
    EXPECT_FALSE(Alive(prefabID));
    EXPECT_FALSE(Alive(prefabPartID));
    EXPECT_TRUE(Alive(bareID));
}

// Each round uses fixed IDs on one side of the limit: 2002 and 2004 in the first, 64002 and 64004
// in the second. One ID of each pair is referenced and the other is not, so both kinds of lookup
// are tested for keeping and for destroying.
TEST_F(UnusedAssetCollectionTest, InstanceIDsFromFilesMapTheSameWhetherSmallOrLarge)
{
    // Below 64000 the IDs map through the flat array, from 64000 on through the hash map.
    for (int base : {2000, 64000})
    {
        SCOPED_TRACE(base);
        GcTestAsset& referenced = Asset(base + 2, true);
        GcTestAsset& unreferenced = Asset(base + 4, true);
        // Its ID is chosen by the engine, so the component's list mixes an ID from a file with one
        // given at run time.
        GcTestAsset& runTime = Asset();
        GcTestComponent& component = SceneComponent<GcTestComponent>();
        component.m_References.push_back(&referenced);
        component.m_References.push_back(&runTime);

        Collect(false);
        EXPECT_TRUE(Alive(base + 2));
        EXPECT_FALSE(Alive(base + 4));
        EXPECT_TRUE(Alive(runTime.GetInstanceID()));
        (void)unreferenced;
    }
}

// Nothing is made here and everything older is a root, so the count must be 0, and the report must
// still be printed in full.
TEST_F(UnusedAssetCollectionTest, ReportShowsZeroWithoutUnusedAssetsAndThePhaseTimes)
{
    const std::string console = Collect(false);
    EXPECT_NE(console.find("\nUnloading 0 unused Assets to reduce memory usage. Loaded Objects now: "), std::string::npos) << console;
    EXPECT_NE(console.find(".\nTotal: "), std::string::npos);
    EXPECT_NE(console.find(" ms (FindLiveObjects: "), std::string::npos);
    EXPECT_NE(console.find(" ms CreateObjectMapping: "), std::string::npos);
    EXPECT_NE(console.find(" ms MarkObjects: "), std::string::npos);
    // The two spaces before DeleteObjects are part of the expected text.
    EXPECT_NE(console.find(" ms  DeleteObjects: "), std::string::npos);
    // With fewer than six characters the subtraction below would wrap around and substr would
    // throw, so the test stops here first.
    ASSERT_GE(console.size(), 6u);
    EXPECT_EQ(console.substr(console.size() - 6), " ms)\n\n") << console;
}

TEST_F(UnusedAssetCollectionTest, MarkingThatLoadsAnObjectIsReportedAndTheObjectStays)
{
    GcTestLoader& loader = Make<GcTestLoader>();
    // As a root the loader is certain to be walked, and the walk is what creates the extra object
    // in the middle of the marking.
    loader.SetHideFlags(kDontSave);
    const std::string console = Collect(false);
    EXPECT_NE(console.find("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes."), std::string::npos)
        << console;
    // A value other than 0 proves that the walk reached the loader; without this the next check
    // would say nothing.
    ASSERT_NE(loader.m_Loaded, 0);
    EXPECT_TRUE(Alive(loader.m_Loaded));
    // The object was not created through Make, so it has to be listed by hand to be destroyed in
    // TearDown.
    m_Made.push_back(loader.m_Loaded);
}

TEST_F(UnusedAssetCollectionTest, ScriptStaticFieldKeepsAnAssetWhenTheManagedHeapIsScanned)
{
    GcTestAsset& asset = Asset();
    const int id = asset.GetInstanceID();
    MonoObject* wrapper = ObjectToManagedWrapper(&asset);
    ASSERT_NE(wrapper, nullptr);
    void* arguments[] = {wrapper};
    InvokeStatic("VezerTests.LivenessStatics:HoldInCycle(object)", arguments);

    // The scan runs first because the second collection destroys the asset. The static field is
    // the same both times, so only the argument explains the different results.
    Collect(true);
    EXPECT_TRUE(Alive(id));
    Collect(false);
    EXPECT_FALSE(Alive(id)) << "without the scan nothing sees the static field";
    EXPECT_EQ(ManagedWrapperToObject(wrapper), nullptr) << "the script sees the destroyed asset as null";
}

// Coroutines: RunningCoroutineKeepsWhatItsEnumeratorHolds.
TEST_F(UnusedAssetCollectionTest, BehaviourInstanceFieldsKeepTheirAssets)
{
    GcTestAsset& inField = Asset();
    GcTestAsset& inArray = Asset();
    TestMonoBehaviour& behaviour = SceneComponent<TestMonoBehaviour>();
    // The managed instance is created and linked by hand, without a script asset. SceneScript
    // takes the full path instead, and there the serialized fields count as well.
    MonoObject* instance = LinkManagedWrapper(NewManagedObject(TestClass("UnusedAssetHolder")), &behaviour);
    ASSERT_NE(instance, nullptr);
    void* holdArguments[] = {instance, ObjectToManagedWrapper(&inField)};
    InvokeStatic("VezerTests.UnusedAssetHolder:Hold(VezerTests.UnusedAssetHolder,VezerEngine.Object)", holdArguments);
    void* moreArguments[] = {instance, ObjectToManagedWrapper(&inArray)};
    InvokeStatic("VezerTests.UnusedAssetHolder:HoldMore(VezerTests.UnusedAssetHolder,VezerEngine.Object)", moreArguments);

    Collect(true);
    EXPECT_TRUE(Alive(inField.GetInstanceID()));
    EXPECT_TRUE(Alive(inArray.GetInstanceID()));

    // Both assets are still alive at this point, and the next collection frees them, so this is
    // the last moment to read their IDs.
    const int ids[] = {inField.GetInstanceID(), inArray.GetInstanceID()};
    Collect(false);
    for (int id : ids)
        EXPECT_FALSE(Alive(id)) << "this behaviour serializes no fields, so only the managed scan sees them";
}

// Neither behaviour has a game object, so neither is kept as part of a scene. The static field
// leads to the managed instance, from there to the native behaviour held, and through its field on
// to reachedByHeld.
TEST_F(UnusedAssetCollectionTest, UnattachedBehaviourIsUnloadedUnlessAScriptHoldsIt)
{
    TestMonoBehaviour& loose = Make<TestMonoBehaviour>();
    TestMonoBehaviour& held = Make<TestMonoBehaviour>();
    GcTestAsset& reachedByHeld = Asset();
    MonoObject* heldInstance = LinkManagedWrapper(NewManagedObject(TestClass("UnusedAssetHolder")), &held);
    void* holdArguments[] = {heldInstance, ObjectToManagedWrapper(&reachedByHeld)};
    InvokeStatic("VezerTests.UnusedAssetHolder:Hold(VezerTests.UnusedAssetHolder,VezerEngine.Object)", holdArguments);
    void* staticArguments[] = {heldInstance};
    InvokeStatic("VezerTests.LivenessStatics:HoldInField(object)", staticArguments);
    const int looseID = loose.GetInstanceID();

    Collect(true);
    EXPECT_FALSE(Alive(looseID));
    EXPECT_TRUE(Alive(held.GetInstanceID()));
    EXPECT_TRUE(Alive(reachedByHeld.GetInstanceID()));
}

// The same two calls as in the test with a hand-linked instance, but on a behaviour with a real
// script. Hold fills a field that is serialized and HoldMore one that is not, so only inArray
// depends on the scan.
TEST_F(UnusedAssetCollectionTest, SerializedScriptFieldsKeepTheirAssetsAndTheHeapScanSeesTheOthers)
{
    GcTestAsset& inField = Asset();
    GcTestAsset& inArray = Asset();
    MonoBehaviour& holder = SceneScript("UnusedAssetHolder");
    void* holdArguments[] = {holder.GetInstance(), ObjectToManagedWrapper(&inField)};
    InvokeStatic("VezerTests.UnusedAssetHolder:Hold(VezerTests.UnusedAssetHolder,VezerEngine.Object)", holdArguments);
    void* moreArguments[] = {holder.GetInstance(), ObjectToManagedWrapper(&inArray)};
    InvokeStatic("VezerTests.UnusedAssetHolder:HoldMore(VezerTests.UnusedAssetHolder,VezerEngine.Object)", moreArguments);

    Collect(true);
    EXPECT_TRUE(Alive(inField.GetInstanceID()));
    EXPECT_TRUE(Alive(inArray.GetInstanceID()));
    EXPECT_TRUE(Alive(holder.GetScriptInstanceID())) << "the behaviour's script";

    // Without the scan only the serialized field (a reference the remap pass visits) counts.
    const int arrayOnly = inArray.GetInstanceID();
    Collect(false);
    EXPECT_TRUE(Alive(inField.GetInstanceID()));
    EXPECT_FALSE(Alive(arrayOnly));
}

TEST_F(UnusedAssetCollectionTest, RunningCoroutineKeepsWhatItsEnumeratorHolds)
{
    Object* delayedCalls = nullptr;
    // A manager is created only if the slot is empty. Otherwise delayedCalls stays null, and the
    // end of the test leaves the existing manager alone.
    if (GetDelayedCallManagerPtr() == nullptr)
    {
        delayedCalls = CreateObjectOfClass(kClassDelayedCallManager, 0, kMemManager, kCreateObjectDefault);
        SetManagerInSlot(kDelayedCallManagerSlot, delayedCalls);
    }
    GcTestAsset& waitedFor = Asset();
    MonoBehaviour& behaviour = SceneScript("UnusedAssetCoroutines");
    ASSERT_NE(behaviour.StartCoroutineByName("HoldWhileWaiting", ObjectToManagedWrapper(&waitedFor)), nullptr);
    // The coroutine must still be waiting. Had it finished at once, its enumerator would no longer
    // hold the asset and the test would prove nothing.
    ASSERT_FALSE(behaviour.GetCoroutineList().Empty());

    Collect(true);
    EXPECT_TRUE(Alive(waitedFor.GetInstanceID()));
    behaviour.StopAllCoroutines();
    const int id = waitedFor.GetInstanceID();
    // The managed heap is scanned both times, so stopping the coroutine is the only change that
    // can release the asset.
    Collect(true);
    EXPECT_FALSE(Alive(id));

    if (delayedCalls != nullptr)
    {
        // The slot is emptied before the object is destroyed, so that it does not point to a dead
        // manager.
        SetManagerInSlot(kDelayedCallManagerSlot, nullptr);
        DestroyObjectNow(delayedCalls);
    }
}
}

namespace
{
// The script host's own behaviours, with the scripts of the test assembly.
class UnusedScriptBehaviourTest : public ScriptHostTest
{
};
}

// This fixture does not protect older objects by itself, so the test saves, changes and restores
// the flags as the other fixture does. The one behaviour left without the flag is what the
// collection may unload.
TEST_F(UnusedScriptBehaviourTest, AnUnreferencedScriptableObjectHearsOnDisableBeforeItIsUnloaded)
{
    MonoBehaviour* asset = NewUnattachedBehaviour(Script("TableAsset"));
    ASSERT_NE(asset, nullptr);
    const int assetID = asset->GetInstanceID();
    // Everything else alive is kept out of reach: don't-save objects are roots.
    std::vector<std::pair<int, int>> protectedFlags;
    std::vector<Object*> existing;
    FindAllObjectsOfClassAsObjects(kClassObject, &existing, false);
    for (Object* object : existing)
    {
        if (object == asset)
            continue;
        protectedFlags.emplace_back(object->GetInstanceID(), object->GetHideFlags());
        object->Object::SetHideFlags(object->GetHideFlags() | kDontSave);
    }
    // Drops what was logged while the behaviour was created, so the later read shows only what the
    // collection caused.
    TakeJournal();

    {
        ConsoleOutput console;
        CollectUnusedAssets(false);
    }
    EXPECT_EQ(FindObjectByInstanceID(assetID), nullptr);
    const std::string journal = TakeJournal();
    // Comparing the whole text also rules out a second notice or any other message.
    EXPECT_EQ(journal, "asset OnDisable") << "the notice comes before the unload";

    for (auto [instanceID, flags] : protectedFlags)
        if (Object* object = FindObjectByInstanceID(instanceID))
            object->Object::SetHideFlags(flags);
}
