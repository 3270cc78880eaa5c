/*
 * Runs start-up and level loading against files written for each test and checks which objects are
 * alive, what the manager slots hold and what was logged. The first tests cover global managers,
 * replacing and additive loads, and the two ways of destroying or unloading objects. The later
 * ones write a level from live objects whose links are deliberately broken, put the links back,
 * destroy the objects and load the file. Those loads have to log their message, leave a hierarchy
 * without contradictions or loops, and survive a frame and the destruction of everything. Where
 * several cases share a test, ResetWorld has to run before each, because they reuse the same file
 * names.
 */
#include "LevelLoadingTestSupport.h"
#include "SerializeTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/KeptObjects.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"
#include "Runtime/Utilities/File.h"

namespace
{
// The class of each global manager slot (local identifier = slot + 1 in "mainData").
const int kGlobalManagerClasses[] = {
    kClassPlayerSettings, kClassInputManager,  kClassTagManager,      kClassAudioManager,     kClassScriptMapper, kClassMonoManager,
    kClassGraphicsSettings, kClassTimeManager, kClassAnimationManager, kClassDelayedCallManager, kClassPhysicsManager, kClassBuildSettings,
    kClassQualitySettings, kClassResourceManager, kClassNetworkManager, kClassMasterServerInterface, kClassNavMeshLayers,
};

// Adds to the level loading fixture what these tests share: a complete "mainData", a world reset
// between cases, and a load that runs frames until the operation is done.
class SaveAndLoadHelperTest : public LevelLoadingTest
{
protected:
    // "mainData" with the manager of every global slot at slot + 1; classAt overrides the class at
    // a local identifier (-1 leaves it empty).
    void WriteMainData(const std::map<int32_t, int>& classAt = {})
    {
        TestData data(m_Folder);
        for (int slot = 0; slot < 17; ++slot)
        {
            const int32_t localId = slot + 1;
            auto found = classAt.find(localId);
            const int classID = found != classAt.end() ? found->second : kGlobalManagerClasses[slot];
            // Place takes an explicit local identifier, so skipping one slot leaves a gap and the
            // managers after it keep their own. With {5, -1}, identifier 5 is empty and the
            // manager of slot 5 is still at 6.
            if (classID == -1)
                continue;
            Object* object = CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault);
            ASSERT_NE(object, nullptr) << classID;
            object->Reset();
            data.Place("mainData", *object, localId);
        }
        ASSERT_TRUE(data.WriteAll());
    }

    // Gives an ID for a local identifier whether or not the file has an object there, so a test
    // can also ask about empty places such as 40.
    int MainDataId(int32_t localId) { return GetPersistentManager().FindLoadedObjectId("mainData", localId); }

    // Everything alive destroyed, a fresh persistent manager, empty slots.
    void ResetWorld()
    {
        // Objects are destroyed while the persistent manager they were loaded through still
        // exists. Replacing that manager matters because the cases write different content under
        // the same name, such as "level1", and a new one has no earlier state of that file.
        DestroyAllObjects();
        PersistentManager::Destroy();
        InitPersistentManager(2);
        LevelEvents().clear();
    }

    // The managers of every slot made fresh, as the first level's start does.
    static void CreateEmptyManagers()
    {
        // The queue is empty, so no slot finds a loaded manager and each gets a newly made one,
        // unless an object of its class is already alive.
        LoadedObjectQueue queue(kMemSerialization);
        AwakeLoadedManagers(queue);
    }

    static bool IsLoaded(const std::string& label) { return !FindTestGameObjects(label).empty(); }
    static GameObject& Only(const std::string& label)
    {
        // A function that returns a reference cannot use the ASSERT macros, which return void.
        // Several matches therefore fail the test but go on with the first, and no match makes
        // at(0) throw instead of reading past the end.
        std::vector<GameObject*> found = FindTestGameObjects(label);
        EXPECT_EQ(found.size(), 1u) << label;
        return *found.at(0);
    }

    static void LoadAndWait(const std::string& level, int index, int mode)
    {
        // The index also names the shared assets file, so index 1 goes with
        // "sharedassets1.assets". The operation belongs to the caller until Release and is not
        // touched after it.
        PreloadLevelOperation* operation =
            LoadLevelAsync(level, "sharedassets" + std::to_string(index) + ".assets", index, mode, false, GetPlayerLevelLoadFinisher());
        FramesUntilDone(*operation);
        EXPECT_TRUE(operation->IsDone());
        operation->Release();
    }
};

// Derived classes count as well, so kClassObject counts everything alive. Without a container to
// fill, the search only gives the number.
int CountLive(int classID)
{
    return FindAllObjectsOfClass(classID, nullptr, false);
}
} // namespace

// Start-up has two stages. The first fills only five slots from the file; the second fills the
// rest and makes a new manager where the file has none.
TEST_F(SaveAndLoadHelperTest, GlobalManagersLoadFromMainDataIntoTheirSlotsAndMissingOnesAreCreated)
{
    WriteMainData({{5, -1}});  // no script mapper at local identifier 5
    // Starts with a text so that the check for "" proves that success clears the message.
    std::string error = "unset";
    PreloadGlobalManagers(error, "mainData");
    EXPECT_EQ(error, "");
    for (int slot = 0; slot < 17; ++slot)
    {
        // The slots of the player settings, the input manager, the graphics settings, the build
        // settings and the quality settings. The others have to be null until the second stage.
        const bool preloaded = slot == 0 || slot == 1 || slot == 11 || slot == 6 || slot == 12;
        Object* manager = GetManagerInSlot(slot);
        EXPECT_EQ(manager != nullptr, preloaded) << slot;
        if (manager != nullptr)
        {
            // Having the ID of its place in "mainData" shows that the manager was read from the
            // file and not made anew.
            EXPECT_EQ(manager->GetInstanceID(), MainDataId(slot + 1)) << slot;
        }
    }

    LevelEvents().clear();
    PlayerLoadGlobalManagers(error, "mainData");
    EXPECT_EQ(error, "");
    for (int slot = 0; slot < 17; ++slot)
    {
        Object* manager = GetManagerInSlot(slot);
        ASSERT_NE(manager, nullptr) << slot;
        EXPECT_EQ(manager->GetHeaderClassID(), kGlobalManagerClasses[slot]) << slot;
        if (slot != kScriptMapperSlot)
        {
            EXPECT_EQ(manager->GetInstanceID(), MainDataId(slot + 1)) << slot;
        }
    }
    Object* scriptMapper = GetManagerInSlot(kScriptMapperSlot);
    // Objects made at run time have negative IDs, so the sign tells a manager created for an empty
    // place from one that was read. The number in the awake events differs likewise: 0 for this
    // new one, 1 for the MonoManager out of the file.
    EXPECT_LT(scriptMapper->GetInstanceID(), 0);
    EXPECT_STREQ(scriptMapper->GetName(), "ScriptMapper");
    EXPECT_EQ(CountLevelEvents("ScriptMapper awake 0"), 1);
    // The script assembly manager wakes (and would load the assemblies) while the managers load.
    EXPECT_EQ(CountLevelEvents("MonoManager awake 1"), 1);
    // Loading global managers leaves the level managers' slots empty; those are filled when a
    // level starts.
    for (int slot = kFirstLevelManagerSlot; slot < kManagerSlotCount; ++slot)
        EXPECT_EQ(GetManagerInSlot(slot), nullptr) << slot;
    // Later objects from files get IDs above the reserved range.
    EXPECT_GT(MainDataId(40), 10000);
}

// Each case breaks one thing and expects the exact text, including the line break that the second
// stage's messages end with and the first stage's do not. The number in a message is the slot, one
// less than the local identifier: a wrong object at 7 is reported as #6, one at 12 as #11.
TEST_F(SaveAndLoadHelperTest, BadManagerDataStopsStartUpWithItsMessage)
{
    struct Case
    {
        const char* what;
        std::map<int32_t, int> classAt;
        bool corruptFile;
        // Chooses the entry point: true runs PreloadGlobalManagers, false runs
        // PlayerLoadGlobalManagers alone.
        bool preload;
        std::function<void()> before;
        const char* error;
    };
    const Case cases[] = {
        {"no player settings", {{1, -1}}, false, true, nullptr, "Could not preload global game manager #0"},
        {"a corrupt file", {}, true, true, nullptr, "Could not preload global game manager #0"},
        {"a graphics settings of another class", {{7, kClassTimeManager}}, false, true, nullptr, "Could not preload global game manager #6"},
        {"another global manager where the build settings belong", {{12, kClassTimeManager}}, false, false, nullptr,
         "Could not load global game manager #11\n"},
        {"a second build settings alive", {}, false, false, [] { MakeObject<BuildSettings>(); },
         "PlayerLoadGlobalManagers:  Too many instances of BuildSettings\n"},
    };
    for (const Case& c : cases)
    {
        ResetWorld();
        if (c.corruptFile)
        {
            const Bytes garbage(300, 0xEE);
            ASSERT_TRUE(WriteBytesToFile(garbage.data(), garbage.size(), Path("mainData")));
        }
        else
            WriteMainData(c.classAt);
        // Has to come after ResetWorld, which would destroy the extra BuildSettings this step
        // makes.
        if (c.before)
            c.before();
        std::string error;
        if (c.preload)
            PreloadGlobalManagers(error, "mainData");
        else
            PlayerLoadGlobalManagers(error, "mainData");
        EXPECT_EQ(error, c.error) << c.what;
    }

    // An object that is no global manager where the build settings belong is ignored: a fresh one
    // takes the slot.
    ResetWorld();
    WriteMainData({{12, kClassLevelTestAsset}});
    std::string error;
    PlayerLoadGlobalManagers(error, "mainData");
    EXPECT_EQ(error, "");
    ASSERT_NE(GetManagerInSlot(kBuildSettingsSlot), nullptr);
    // The negative ID shows that the slot did not take the object at identifier 12 but a manager
    // made at run time.
    EXPECT_LT(GetManagerInSlot(kBuildSettingsSlot)->GetInstanceID(), 0);
}

TEST_F(SaveAndLoadHelperTest, SeveralManagersOfOneClassAreReportedOnceAndTheFirstByAddressIsUsed)
{
    TimeManager* first = MakeObject<TimeManager>();
    TimeManager* second = MakeObject<TimeManager>();
    LogCapture log;
    CreateEmptyManagers();
    EXPECT_EQ(log.Count("Multiple managers are loaded of type: TimeManager"), 1);
    // Which of the two has the lower address is up to the allocator, so the expected pointer is
    // computed. Expecting the first one made would pass or fail by chance.
    EXPECT_EQ(GetManagerInSlot(kTimeManagerSlot), std::min<Object*>(first, second));
    // Every other slot whose class exists got a manager of its own.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        EXPECT_NE(GetManagerInSlot(slot), nullptr) << slot;
}

// Sets up one object for every way of surviving or not surviving a replacing load: plain scene
// objects, a root marked with DontDestroyOnLoad and its children, an object with kDontSave of its
// own, and a prefab that belongs to a file.
TEST_F(SaveAndLoadHelperTest, ReplacingLoadDestroysTheSceneButKeepsMarkedObjectsAndTellsTheScripts)
{
    TestData data(m_Folder);
    GameObject& prefab = data.AddGameObject("prefab.assets", "prefab");
    GameObject& fresh = data.AddGameObject("level1", "new");
    data.AddGameObject("level1", "new.child", &fresh);
    data.Add<FakeManager<kClassSceneSettings, LevelGameManager>>("level1").m_Value = 7;
    // A global manager inside a level file. It must not be read, which the checks on the live
    // TimeManager's count and address show at the end.
    data.Add<TimeManager>("level1");
    (void)prefab;
    ASSERT_TRUE(data.WriteAll());

    CreateEmptyManagers();
    Object* timeManager = GetManagerInSlot(kTimeManagerSlot);
    Object* emptySceneSettings = GetManagerInSlot(kSceneSettingsSlot);
    ASSERT_NE(emptySceneSettings, nullptr);
    // The ID is noted because the load destroys this object: afterwards the pointer must not be
    // used, while the ID can still be looked up and has to give null.
    const int emptySceneSettingsID = emptySceneSettings->GetInstanceID();
    GameObject& old = MakeTestGameObject("old");
    MakeTestGameObject("old.child", &TransformOf(old));
    GameObject& kept = MakeTestGameObject("kept");
    MakeTestGameObject("kept.child", &TransformOf(kept));
    GameObject& flagged = MakeTestGameObject("flagged");
    // This object carries the flag on its own account, so it has to keep it after the load. The
    // objects under "kept" get the flag only for the duration of the load and have to lose it
    // again.
    flagged.SetHideFlags(kDontSave);
    GameObject& keptLoose = MakeTestGameObject("kept.loose.child", &TransformOf(kept));
    // Only the root is marked. Its two children are expected to survive with it.
    DontDestroyOnLoad(&kept);
    // The prefab stays referenced, so the unused-asset collection after the load keeps it.
    Object* loadedPrefab = DereferencePPtr(GetPersistentManager().FindLoadedObjectId("prefab.assets", 1));
    ASSERT_NE(loadedPrefab, nullptr);
    TestComponentOf(kept)->m_Asset = loadedPrefab;
    (void)keptLoose;
    LevelEvents().clear();

    LogCapture log;
    LoadAndWait("level1", 1, kLoadLevelReplacing);

    EXPECT_FALSE(IsLoaded("old"));
    EXPECT_FALSE(IsLoaded("old.child"));
    EXPECT_TRUE(IsLoaded("prefab")) << "persistent game objects are assets, not scene";
    EXPECT_TRUE(IsLoaded("flagged"));
    EXPECT_NE(Only("flagged").GetHideFlags() & kDontSave, 0);
    for (const char* survivor : {"kept", "kept.child", "kept.loose.child"})
    {
        ASSERT_TRUE(IsLoaded(survivor)) << survivor;
        EXPECT_EQ(Only(survivor).GetHideFlags() & kDontSave, 0) << survivor << ": the lent flag is taken back";
    }
    ASSERT_TRUE(IsLoaded("new"));
    ASSERT_TRUE(IsLoaded("new.child"));
    EXPECT_EQ(TransformOf(Only("new.child")).GetParent(), &TransformOf(Only("new")));
    EXPECT_EQ(CountLevelEvents("new awake 3"), 1);
    // The number is the index of the loaded level. Objects that came with the level and objects
    // that outlived the old one both hear of it, once each.
    EXPECT_EQ(CountLevelEvents("new OnLevelWasLoaded 1"), 1);
    EXPECT_EQ(CountLevelEvents("kept OnLevelWasLoaded 1"), 1);

    // The level's managers replaced the old level's; the level file's global manager was not read.
    EXPECT_EQ(FindObjectByInstanceID(emptySceneSettingsID), nullptr);
    auto* sceneSettings = dynamic_cast<FakeManager<kClassSceneSettings, LevelGameManager>*>(GetManagerInSlot(kSceneSettingsSlot));
    ASSERT_NE(sceneSettings, nullptr);
    EXPECT_EQ(sceneSettings->m_Value, 7);
    EXPECT_EQ(CountLive(kClassTimeManager), 1);
    EXPECT_EQ(GetManagerInSlot(kTimeManagerSlot), timeManager);

    EXPECT_TRUE(log.Contains("UnloadTime: "));
    EXPECT_TRUE(log.Contains("Unloading ")) << "the clean-up after the load collects unused assets";
    EXPECT_EQ(ApplicationGetLoadedLevel(), 1);
}

// Lightmap settings are the one level manager an additive load reads, because they are merged into
// the live ones. The value 7 in the scene settings would show up in the slot if those were read
// too.
TEST_F(SaveAndLoadHelperTest, AdditiveLoadKeepsTheSceneAndItsManagersAndReadsNoLevelManagerButLightmaps)
{
    TestData data(m_Folder);
    data.AddGameObject("level2", "added");
    data.Add<FakeManager<kClassSceneSettings, LevelGameManager>>("level2").m_Value = 7;
    data.Add<LightmapSettings>("level2");
    ASSERT_TRUE(data.WriteAll());
    CreateEmptyManagers();
    Object* sceneSettings = GetManagerInSlot(kSceneSettingsSlot);
    Object* lightmapSettings = GetManagerInSlot(kLightmapSettingsSlot);
    MakeTestGameObject("old");
    LevelEvents().clear();

    LoadAndWait("level2", 2, kLoadLevelAdditive);
    EXPECT_TRUE(IsLoaded("old"));
    EXPECT_TRUE(IsLoaded("added"));
    EXPECT_EQ(CountLevelEvents("added awake 3"), 1);
    // Both counts have to be 0: an additive load tells neither the old scripts nor the new ones
    // that a level was loaded.
    EXPECT_EQ(CountLevelEvents("old OnLevelWasLoaded 2") + CountLevelEvents("added OnLevelWasLoaded 2"), 0);
    EXPECT_EQ(GetManagerInSlot(kSceneSettingsSlot), sceneSettings);
    EXPECT_EQ(CountLive(kClassSceneSettings), 1) << "the level's scene settings were not read";
    EXPECT_EQ(GetManagerInSlot(kLightmapSettingsSlot), lightmapSettings);
    EXPECT_EQ(CountLive(kClassLightmapSettings), 1) << "the level's lightmap settings went after the merge";

    // A level file that cannot be read loads empty, with a message, and the load completes.
    const Bytes garbage(100, 0x11);
    ASSERT_TRUE(WriteBytesToFile(garbage.data(), garbage.size(), Path("level3")));
    LogCapture log;
    LoadAndWait("level3", 3, kLoadLevelAdditive);
    EXPECT_TRUE(log.Contains("The level file 'level3' could not be read"));
    EXPECT_TRUE(IsLoaded("old"));
}

// With 3 live lightmaps and 2 loaded ones, the loaded lightmaps land at positions 3 and 4. Loaded
// renderers therefore move up by 3, so 0 becomes 3 and 1 becomes 4, and the live list ends with 5
// entries.
TEST_F(SaveAndLoadHelperTest, AdditiveLightmapsAreAppendedAndTheLoadedRenderersShiftedPastTheLiveOnes)
{
    TestData data(m_Folder);
    for (int index : {0, 1, 254, 255})
    {
        GameObject& gameObject = MakeTestGameObject("r" + std::to_string(index));
        auto* renderer = static_cast<MeshRenderer*>(AddComponentInternal(gameObject, kClassMeshRenderer));
        ASSERT_NE(renderer, nullptr);
        // Setting -1 stores 255, which stands for no lightmap. Neither 255 nor 254 is moved by the
        // merge, unlike a real index into the list.
        renderer->SetLightmapIndex(index == 255 ? -1 : index);
        // The game object and its components are separate objects in the file, so each is placed
        // on its own.
        data.Place("level4", gameObject);
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            data.Place("level4", *gameObject.GetComponentAtIndex(i));
    }
    LightmapSettings& loaded = data.Add<LightmapSettings>("level4");
    loaded.SetLightmapsMode(kDualLightmapsMode);
    loaded.SetLightmaps(std::vector<LightmapData>(2));
    ASSERT_TRUE(data.WriteAll());

    CreateEmptyManagers();
    LightmapSettings& live = *GetLightmapSettingsPtr();
    // Differs from the loaded level's mode on purpose: the live mode wins and the difference is
    // logged.
    live.SetLightmapsMode(kSingleLightmapsMode);
    live.SetLightmaps(std::vector<LightmapData>(3));
    LogCapture log;
    LoadAndWait("level4", 4, kLoadLevelAdditive);

    for (auto [before, after] : std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {254, 254}, {255, 255}})
    {
        auto* renderer = static_cast<MeshRenderer*>(GetComponentExact(Only("r" + std::to_string(before)), kClassMeshRenderer));
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(int(renderer->GetLightmapIndexInt()), after) << before;
    }
    EXPECT_EQ(live.GetLightmapCount(), 5);
    EXPECT_TRUE(log.Contains("The loaded level has a different lightmaps mode than the current one. Current: Single Lightmaps. Loaded: Dual "
                             "Lightmaps. Will use: Single Lightmaps."));
    EXPECT_EQ(CountLive(kClassLightmapSettings), 1);
}

// Covers more than a level load does: the kDontSave object, the asset made at run time, the asset
// loaded from a file and all managers have to go as well, and no slot may keep a pointer to a
// destroyed manager.
TEST_F(SaveAndLoadHelperTest, DestroyAllObjectsLeavesNoObjectAndNoManagerInAnySlot)
{
    TestData data(m_Folder);
    data.Add<LevelTestAsset>("assets.assets");
    ASSERT_TRUE(data.WriteAll());
    CreateEmptyManagers();
    GameObject& root = MakeTestGameObject("root");
    MakeTestGameObject("child", &TransformOf(root));
    MakeTestGameObject("flagged").SetHideFlags(kDontSave);
    MakeObject<LevelTestAsset>();
    ASSERT_NE(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("assets.assets", 1)), nullptr);

    DestroyAllObjects();
    EXPECT_EQ(CountLive(kClassObject), 0);
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        EXPECT_EQ(GetManagerInSlot(slot), nullptr) << slot;
}

TEST_F(SaveAndLoadHelperTest, UnloadFileObjectsDestroysTheFilesObjectsAndForgetsTheirIDs)
{
    TestData data(m_Folder);
    data.Add<LevelTestAsset>("assets.assets");
    data.Add<LevelTestAsset>("other.assets");
    ASSERT_TRUE(data.WriteAll());
    const int id = GetPersistentManager().FindLoadedObjectId("assets.assets", 1);
    const int other = GetPersistentManager().FindLoadedObjectId("other.assets", 1);
    ASSERT_NE(DereferencePPtr(id), nullptr);
    ASSERT_NE(DereferencePPtr(other), nullptr);

    UnloadFileObjects("assets.assets");
    EXPECT_EQ(FindObjectByInstanceID(id), nullptr);
    EXPECT_NE(FindObjectByInstanceID(other), nullptr);
    // Asking for the same place again gives another ID, so the old one was truly forgotten. A
    // reference that still holds the old ID therefore cannot come back to life by loading the file
    // again.
    EXPECT_NE(GetPersistentManager().FindLoadedObjectId("assets.assets", 1), id);
}

namespace
{
// Writes "level1" holding the live game objects (each followed by its components) from path id 1,
// changed by corrupt while they are written and restored by restore before they are destroyed.
void WriteCorruptedLevel(const std::string& folder, const std::vector<GameObject*>& gameObjects, const std::function<void()>& corrupt,
                         const std::function<void()>& restore)
{
    // The order here decides the path IDs. With three objects each, a has 1 to 3 (game object,
    // Transform, test component), b has 4 to 6 and c has 7 to 9, and the expected messages name
    // these numbers. The list is taken before the corruption, so a component that corrupt removes
    // from its game object is still written.
    std::vector<Object*> objects;
    for (GameObject* gameObject : gameObjects)
    {
        objects.push_back(gameObject);
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            objects.push_back(gameObject->GetComponentAtIndex(i));
    }
    TestFileSet set;
    // All places are entered before the first object is added, so a reference to an object further
    // down the list can be given its path ID too.
    for (size_t i = 0; i < objects.size(); ++i)
        set.placed[objects[i]->GetInstanceID()] = {"level1", int32_t(i + 1)};
    corrupt();
    SerializedFileWriter writer(&set);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_TRUE(writer.AddObject(int32_t(i + 1), *objects[i]));
    EXPECT_TRUE(writer.WriteToFile(folder + "level1"));
    // The links have to be whole again before the destruction below, which goes through game
    // objects and hierarchies and would follow the broken ones.
    restore();
    DestroyRunTimeObjects();
}
} // namespace

// A file may name an object of any class where a reference is declared to one: such a reference
// reads as none with one error naming the file and path ID, and the level loads, wakes and is
// destroyed without ever using the object as the declared class. Path ids: a 1..3 (game object,
// Transform, test component), b 4..6.
TEST_F(SaveAndLoadHelperTest, AReferenceToAnObjectOfAnotherClassReadsAsNoneWithItsFileAndPathID)
{
    struct Case
    {
        const char* name;
        // Changes a and b as the corrupt file has them; answers the restore.
        std::function<std::function<void()>(GameObject& a, GameObject& b)> corrupt;
        const char* message;
    };
    const Case cases[] = {
        {"a game object in a component slot",
         [](GameObject& a, GameObject& b) -> std::function<void()> {
             // Adds an entry that claims the test component's class but holds the ID of b, a game
             // object at path ID 4. It goes at the end, so pop_back is enough to undo it.
             GameObject::ComponentPair& entry = a.GetComponentContainer().emplace_back();
             entry.classID = kClassLevelTestComponent;
             entry.component.SetInstanceID(b.GetInstanceID());
             return [&a] { a.GetComponentContainer().pop_back(); };
         },
         "The object at path ID 4 of 'level1' is a GameObject where the data expects a Component"},
        {"a transform as a component's game object",
         [](GameObject& a, GameObject& b) -> std::function<void()> {
             Component& component = *TestComponentOf(a);
             // Points the component at b's Transform, path ID 5, where a game object belongs. The
             // ID is set directly because the types would not allow the assignment.
             component.GetGameObjectReference().SetInstanceID(TransformOf(b).GetInstanceID());
             return [&a, &component] { component.GetGameObjectReference() = &a; };
         },
         "The object at path ID 5 of 'level1' is a Transform where the data expects a GameObject"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ResetWorld();
        GameObject& a = MakeTestGameObject("a");
        GameObject& b = MakeTestGameObject("b");
        // Filled by the corrupt step and called by the restore step. Both lambdas capture it by
        // reference, so this relies on WriteCorruptedLevel running corrupt first.
        std::function<void()> restore;
        WriteCorruptedLevel(m_Folder, {&a, &b}, [&] { restore = test.corrupt(a, b); }, [&] { restore(); });

        LogCapture log;
        LoadAndWait("level1", 1, kLoadLevelReplacing);
        Frame();
        EXPECT_EQ(log.Count("reads as none"), 1) << log.Text();
        EXPECT_TRUE(log.Contains(test.message)) << log.Text();
        EXPECT_TRUE(IsLoaded("b"));
        // Destroying everything is part of the check: a wrongly typed object that was kept as a
        // component or game object would be used here.
        DestroyAllObjects();
        EXPECT_EQ(FindAllObjectsOfClass(kClassGameObject, nullptr, false), 0);
    }
}

// A level's reference to a path id near the top of int (or below 0) names no object of the level:
// it reads as none and never lands on the ID of another object.
TEST_F(SaveAndLoadHelperTest, AReferenceToAPathIdBeyondTheLevelReadsAsNone)
{
    // The extremes of the range plus a negative number. Adding an offset to a path ID near
    // INT32_MAX would overflow, and a wrapped result could meet the ID of some other object.
    for (const int32_t pathId : {INT32_MAX, INT32_MAX - 1, 0x40000000, -2})
    {
        SCOPED_TRACE(pathId);
        ResetWorld();
        GameObject& a = MakeTestGameObject("a");
        LevelTestComponent& component = *TestComponentOf(a);
        // An ID no object has, placed by the locator at the path id.
        const int32_t missing = 987654;
        // The locator knows this ID only as a place in "level1", so the file gets a reference with
        // the path ID under test although no object is written there.
        component.m_Asset = PPtr<Object>(missing);
        TestFileSet set;
        set.placed[missing] = {"level1", pathId};
        SerializedFileWriter writer(&set);
        int32_t next = 1;
        for (Object* object : {static_cast<Object*>(&a), static_cast<Object*>(&TransformOf(a)), static_cast<Object*>(&component)})
        {
            set.placed[object->GetInstanceID()] = {"level1", next};
            ASSERT_TRUE(writer.AddObject(next++, *object));
        }
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "level1"));
        DestroyRunTimeObjects();

        LoadAndWait("level1", 1, kLoadLevelReplacing);
        ASSERT_TRUE(IsLoaded("a"));
        LevelTestComponent* loaded = TestComponentOf(Only("a"));
        ASSERT_NE(loaded, nullptr);
        // 0 is the ID of an empty reference. Comparing the ID and not the object is stricter: a
        // leftover ID without an object would also give null from Get.
        EXPECT_EQ(loaded->m_Asset.GetInstanceID(), 0);
    }
}

namespace
{
// Every live transform's links agree: each child listed once and naming it as its father, its father
// listing it once, and the fathers above it ending at a root.
void ExpectConsistentHierarchy()
{
    std::vector<Object*> transforms;
    FindAllObjectsOfClassAsObjects(kClassTransform, &transforms, false);
    for (Object* object : transforms)
    {
        Transform& transform = *static_cast<Transform*>(object);
        for (int i = 0; i < transform.GetChildrenCount(); ++i)
        {
            Transform* child = transform.GetChild(i);
            // ASSERT leaves only this helper, not the test that called it, so the caller continues
            // with its next check.
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->GetParent(), &transform);
            for (int j = 0; j < i; ++j)
                EXPECT_NE(transform.GetChild(j), child) << "a child listed twice";
        }
        if (Transform* father = transform.GetParent())
        {
            // The loop above goes from father to child; this one goes from child to father. Both
            // are needed, because a child whose father does not list it is never reached from
            // above.
            int listed = 0;
            for (int i = 0; i < father->GetChildrenCount(); ++i)
                listed += father->GetChild(i) == &transform ? 1 : 0;
            EXPECT_EQ(listed, 1);
        }
        const Transform* up = &transform;
        // Without a loop, a chain among n transforms arrives at null after at most n steps, so the
        // limit of n + 1 is enough and keeps the check from running forever. For b under the root
        // a, two steps reach null. If up is still set at the end, the chain loops.
        for (size_t steps = 0; up != nullptr && steps <= transforms.size(); ++steps)
            up = up->GetParent();
        EXPECT_EQ(up, nullptr) << "the fathers above a transform loop";
    }
}
} // namespace

// A level whose hierarchy links disagree is repaired or cut when it loads, before anything walks it:
// the frame and the destruction of everything walk only links that hold. Before the corruption a is
// the root with children b and c.
TEST_F(SaveAndLoadHelperTest, AHierarchyWhoseLinksDisagreeIsRepairedBeforeAnythingWalksIt)
{
    struct Case
    {
        const char* name;
        std::function<void(Transform& a, Transform& b, Transform& c)> corrupt;
        const char* message;
    };
    // The cases either make the two sides of a link disagree or make them agree on a loop. In the
    // first, a still lists c while c names b. The second has no expected text, so only the
    // repaired result is checked for it. In the fourth, a and b list and name each other, so a
    // check of single links would find nothing wrong and only following the fathers shows the
    // loop.
    const Case cases[] = {
        {"a child entry whose transform names another father", [](Transform& a, Transform& b, Transform& c) { c.GetParentInternal() = &b; },
         "CheckConsistency: Transform child has another parent"},
        {"a father that does not list its child",
         [](Transform& a, Transform& b, Transform& c) { a.GetChildrenInternal().erase(a.GetChildrenInternal().begin() + 1); }, nullptr},
        {"a child listed twice", [](Transform& a, Transform& b, Transform& c) { a.GetChildrenInternal().push_back(&b); },
         "CheckConsistency: Transform child is listed twice"},
        {"two transforms each the other's father",
         [](Transform& a, Transform& b, Transform& c) {
             a.GetParentInternal() = &b;
             b.GetChildrenInternal().push_back(&a);
         },
         "CheckConsistency: Transform is its own ancestor"},
        {"a transform its own father",
         [](Transform& a, Transform& b, Transform& c) {
             c.GetParentInternal() = &c;
             c.GetChildrenInternal().push_back(&c);
         },
         "CheckConsistency: Transform is its own ancestor"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ResetWorld();
        GameObject& a = MakeTestGameObject("a");
        GameObject& b = MakeTestGameObject("b", &TransformOf(a));
        GameObject& c = MakeTestGameObject("c", &TransformOf(a));
        Transform* transforms[] = {&TransformOf(a), &TransformOf(b), &TransformOf(c)};
        std::vector<Transform*> fathers;
        std::vector<std::vector<Transform*>> children;
        WriteCorruptedLevel(
            m_Folder, {&a, &b, &c},
            [&] {
                // The links are recorded in the same step that breaks them, just before the
                // corruption, so the restore below has the sound state to go back to.
                for (Transform* transform : transforms)
                {
                    fathers.push_back(transform->GetParent());
                    children.emplace_back();
                    for (int i = 0; i < transform->GetChildrenCount(); ++i)
                        children.back().push_back(transform->GetChild(i));
                }
                test.corrupt(*transforms[0], *transforms[1], *transforms[2]);
            },
            [&] {
                for (size_t i = 0; i < 3; ++i)
                {
                    // Writes fathers and child lists directly from the record. Nothing here
                    // follows a link, since at this point the links may form a loop.
                    transforms[i]->GetParentInternal() = fathers[i];
                    transforms[i]->GetChildrenInternal().clear();
                    for (Transform* child : children[i])
                        transforms[i]->GetChildrenInternal().push_back(child);
                }
            });

        LogCapture log;
        LoadAndWait("level1", 1, kLoadLevelReplacing);
        if (test.message != nullptr)
        {
            EXPECT_TRUE(log.Contains(test.message)) << log.Text();
        }
        for (const char* label : {"a", "b", "c"})
            EXPECT_TRUE(IsLoaded(label)) << label;
        // Checked before Frame and DestroyAllObjects, which walk the hierarchy: a loop that was
        // left in place is then reported here and does not first show as a hang or crash there.
        ExpectConsistentHierarchy();
        Frame();
        DestroyAllObjects();
        EXPECT_EQ(FindAllObjectsOfClass(kClassGameObject, nullptr, false), 0);
        EXPECT_EQ(FindAllObjectsOfClass(kClassTransform, nullptr, false), 0);
    }
}

namespace
{
// The links of a few live game objects as they were, put back before they are destroyed: the
// component lists, the components' game objects and the transforms' fathers and children.
class LinkSnapshot
{
public:
    // Has to be made before the links are broken, since it finds components, owners and children
    // by following them.
    explicit LinkSnapshot(const std::vector<GameObject*>& gameObjects)
    {
        for (GameObject* gameObject : gameObjects)
        {
            m_Lists.push_back({gameObject, std::vector<GameObject::ComponentPair>(gameObject->GetComponentContainer().begin(),
                                                                                   gameObject->GetComponentContainer().end())});
            for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            {
                Component* component = gameObject->GetComponentAtIndex(i);
                m_Owners.push_back({component, gameObject});
                // Only a Transform has a father and children; the cast below is valid because of
                // this test.
                if (component->GetClassID() != kClassTransform)
                    continue;
                auto* transform = static_cast<Transform*>(component);
                std::vector<Transform*> children;
                for (int j = 0; j < transform->GetChildrenCount(); ++j)
                    children.push_back(transform->GetChild(j));
                m_Links.push_back({transform, transform->GetParent(), children});
            }
        }
    }
    // Goes by the recorded pointers and overwrites whole lists, so it works however the links were
    // broken and whichever of them were. The objects themselves have to be alive still, as only
    // the links between them were copied.
    void Restore()
    {
        for (auto& [gameObject, list] : m_Lists)
        {
            gameObject->GetComponentContainer().clear();
            for (const GameObject::ComponentPair& entry : list)
                gameObject->GetComponentContainer().push_back(entry);
        }
        for (auto& [component, owner] : m_Owners)
            component->GetGameObjectReference() = owner;
        for (Link& link : m_Links)
        {
            link.transform->GetParentInternal() = link.father;
            link.transform->GetChildrenInternal().clear();
            for (Transform* child : link.children)
                link.transform->GetChildrenInternal().push_back(child);
        }
    }

private:
    struct Link
    {
        Transform* transform;
        Transform* father;
        std::vector<Transform*> children;
    };
    std::vector<std::pair<GameObject*, std::vector<GameObject::ComponentPair>>> m_Lists;
    std::vector<std::pair<Component*, GameObject*>> m_Owners;
    std::vector<Link> m_Links;
};

// Keeps both sides in step: the child leaves the old father's list, names the new father and is
// added to its list. It does not look for loops, which lets the cases build loops whose links all
// agree. A null father makes the child a root.
void SetFather(Transform& child, Transform* father)
{
    if (Transform* old = child.GetParent())
    {
        Transform::TransformComList& siblings = old->GetChildrenInternal();
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [&](ImmediatePtr<Transform>& entry) { return entry.Get() == &child; }),
                       siblings.end());
    }
    child.GetParentInternal() = father;
    if (father != nullptr)
        father->GetChildrenInternal().push_back(&child);
}

// Removes the first entry of the class and stops; with no such entry nothing changes. The
// component itself stays alive and still names its game object, so only one side of the link is
// broken.
void Unlist(GameObject& gameObject, int classID)
{
    GameObject::Container& list = gameObject.GetComponentContainer();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].classID == classID)
        {
            list.erase(list.begin() + i);
            return;
        }
}

// Every live game object's one Transform names it, and the game objects above any of them, found
// through their Transforms' fathers, end at a root.
void ExpectConsistentGameObjectHierarchy()
{
    std::vector<Object*> gameObjects;
    FindAllObjectsOfClassAsObjects(kClassGameObject, &gameObjects, false);
    for (Object* object : gameObjects)
    {
        GameObject* up = static_cast<GameObject*>(object);
        ASSERT_NE(GetComponentExact(*up, kClassTransform), nullptr);
        EXPECT_EQ(GetComponentExact(*up, kClassTransform)->GetGameObjectPtr(), up);
        // The same step limit as for the transforms, but each step goes from a game object to its
        // Transform, on to the father and to the game object that one names. A Transform naming a
        // foreign game object can close a loop here although the fathers alone end at a root.
        for (size_t steps = 0; up != nullptr && steps <= gameObjects.size(); ++steps)
        {
            Transform* father = static_cast<Transform*>(GetComponentExact(*up, kClassTransform))->GetParent();
            up = father != nullptr ? father->GetGameObjectPtr() : nullptr;
        }
        EXPECT_EQ(up, nullptr) << "the game objects above a game object loop";
    }
}
} // namespace

// A level whose hierarchy holds a cycle of any shape (fathers around a loop, a child list leading
// back up, a child under two fathers, a Transform or a component list naming the game object of
// another) is cut to a forest when it loads, before anything walks it: the checks' own repairs (a
// component its game object does not list is attached, which asks whether the game object is
// active and wakes the component) walk only links that hold. Before the corruption a is the root with children b and c;
// the files hold a, its Transform and test component, then b's and c's.
TEST_F(SaveAndLoadHelperTest, AHierarchyCycleOfAnyShapeIsCutBeforeAnythingWalksIt)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject& a, GameObject& b, GameObject& c)> corrupt;
        const char* message;
        // Once for each object repaired.
        int count = 1;
    };
    const Case cases[] = {
        {"three transforms around a loop of fathers",
         [](GameObject& a, GameObject& b, GameObject& c) {
             // c goes under b and a under c while b stays under a, so the fathers run a, c, b and
             // back to a. a's Transform, path ID 2, is the one cut.
             SetFather(TransformOf(c), &TransformOf(b));
             SetFather(TransformOf(a), &TransformOf(c));
         },
         "CheckConsistency: Transform is its own ancestor (path ID 2 of 'level1'). Cutting it from its parent."},
        {"a loop of fathers above a game object whose component is not listed",
         [](GameObject& a, GameObject& b, GameObject& c) {
             // Leaves b and c as each other's father with a hanging below b. Going up from a
             // enters the loop but never comes back to a, so a check that only watches for its
             // starting point would not end. The cut is made at b's Transform, path ID 5.
             SetFather(TransformOf(b), &TransformOf(c));
             SetFather(TransformOf(c), &TransformOf(b));
             SetFather(TransformOf(a), &TransformOf(b));
             // The unlisted component makes the load attach it to a again, and that repair asks
             // for the state of the game objects above a. The loop has to be cut before then.
             Unlist(a, kClassLevelTestComponent);
         },
         "CheckConsistency: Transform is its own ancestor (path ID 5 of 'level1'). Cutting it from its parent."},
        {"a Transform naming the game object below its child, above a component that is not listed",
         [](GameObject& a, GameObject& b, GameObject& c) {
             // The fathers are sound here: b is under a, a under c, and c is a root. The loop
             // exists only through game objects, because c's Transform names b, so going up from b
             // leads to a and back to b.
             SetFather(TransformOf(c), nullptr);
             SetFather(TransformOf(a), &TransformOf(c));
             TransformOf(c).GetGameObjectReference() = &b;
             Unlist(a, kClassLevelTestComponent);
         },
         "CheckConsistency: GameObject has a Transform already. Cutting this Transform from it and from the hierarchy."},
        {"a Transform listing itself as a child and naming a later game object that lists no Transform",
         [](GameObject& a, GameObject& b, GameObject& c) {
             // Two faults in one object: b's Transform is its own child and names c, while c lists
             // no Transform. The message is expected twice, as the count after it says.
             TransformOf(b).GetChildrenInternal().push_back(&TransformOf(b));
             TransformOf(b).GetGameObjectReference() = &c;
             Unlist(c, kClassTransform);
         },
         "CheckConsistency: GameObject has a Transform already. Cutting this Transform from it and from the hierarchy.", 2},
        {"a game object listing the Transform above it",
         [](GameObject& a, GameObject& b, GameObject& c) { b.GetComponentContainer()[0].component = &TransformOf(a); },
         "Failed to load component (Transform)! Removing it!"},
        {"a child listed under two fathers",
         [](GameObject& a, GameObject& b, GameObject& c) { TransformOf(c).GetChildrenInternal().push_back(&TransformOf(b)); },
         "CheckConsistency: Transform child has another parent"},
        {"a child list leading back up",
         [](GameObject& a, GameObject& b, GameObject& c) {
             // b lists a as a child while a, the root, names no father. Going up shows nothing
             // wrong; only going down through the child lists would run in a circle.
             TransformOf(b).GetChildrenInternal().push_back(&TransformOf(a));
             Unlist(b, kClassLevelTestComponent);
         },
         "CheckConsistency: Transform child has another parent"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ResetWorld();
        GameObject& a = MakeTestGameObject("a");
        GameObject& b = MakeTestGameObject("b", &TransformOf(a));
        GameObject& c = MakeTestGameObject("c", &TransformOf(a));
        LinkSnapshot snapshot({&a, &b, &c});
        WriteCorruptedLevel(m_Folder, {&a, &b, &c}, [&] { test.corrupt(a, b, c); }, [&] { snapshot.Restore(); });

        LogCapture log;
        LoadAndWait("level1", 1, kLoadLevelReplacing);
        // An exact count, so a repair that reports the same fault again, or reports sound objects
        // as well, fails too.
        EXPECT_EQ(log.Count(test.message), test.count) << log.Text();
        for (const char* label : {"a", "b", "c"})
            EXPECT_TRUE(IsLoaded(label)) << label;
        ExpectConsistentHierarchy();
        ExpectConsistentGameObjectHierarchy();
        Frame();
        DestroyAllObjects();
        EXPECT_EQ(FindAllObjectsOfClass(kClassGameObject, nullptr, false), 0);
        EXPECT_EQ(FindAllObjectsOfClass(kClassTransform, nullptr, false), 0);
    }
}

// A component that names no game object, and that no game object lists, is destroyed at load with
// one error naming its file and path ID: it never wakes, and no search by class finds it. A
// Transform's children are cut from it, and its game object gets a Transform of its own. Path ids:
// a 1..3 (game object, Transform, test component), b 4..6; b is a's child.
TEST_F(SaveAndLoadHelperTest, AComponentNamingNoGameObjectIsDroppedNamingItsFile)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject& a, GameObject& b)> corrupt;
        const char* message;
        int testComponents;  // left after the load
    };
    const Case cases[] = {
        {"a test component",
         [](GameObject& a, GameObject& b) {
             // Both sides of the link have to go. If only the game object's entry were missing,
             // the component would still name its owner and be attached to it again.
             TestComponentOf(a)->GetGameObjectReference() = nullptr;
             Unlist(a, kClassLevelTestComponent);
         },
         "The LevelTestComponent at path ID 3 of 'level1' names no game object. Dropping it.", 1},
        {"the Transform above a child",
         [](GameObject& a, GameObject& b) {
             TransformOf(a).GetGameObjectReference() = nullptr;
             Unlist(a, kClassTransform);
         },
         "The Transform at path ID 2 of 'level1' names no game object. Dropping it.", 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ResetWorld();
        GameObject& a = MakeTestGameObject("a");
        GameObject& b = MakeTestGameObject("b", &TransformOf(a));
        LinkSnapshot snapshot({&a, &b});
        WriteCorruptedLevel(m_Folder, {&a, &b}, [&] { test.corrupt(a, b); }, [&] { snapshot.Restore(); });

        LogCapture log;
        LoadAndWait("level1", 1, kLoadLevelReplacing);
        EXPECT_EQ(log.Count("names no game object"), 1) << log.Text();
        EXPECT_EQ(log.Count(test.message), 1) << log.Text();
        // Dropping a's test component leaves only b's, so 1. Dropping a's Transform leaves both
        // test components, so 2.
        EXPECT_EQ(FindAllObjectsOfClass(kClassLevelTestComponent, nullptr, false), test.testComponents);
        // Two in either case: in the first none is lost, in the second the dropped Transform is
        // replaced by a new one on a.
        EXPECT_EQ(FindAllObjectsOfClass(kClassTransform, nullptr, false), 2);
        // The test component writes the awake event, under its game object's name. The sum
        // therefore equals the number of components left, and a dropped one that had woken first
        // would make it too high.
        EXPECT_EQ(CountLevelEvents("a awake 3") + CountLevelEvents("b awake 3"), test.testComponents) << log.Text();
        EXPECT_TRUE(IsLoaded("b"));
        EXPECT_EQ(FindAllObjectsOfClass(kClassGameObject, nullptr, false), 2);
        ExpectConsistentHierarchy();
        ExpectConsistentGameObjectHierarchy();
        Frame();
        DestroyAllObjects();
        EXPECT_EQ(FindAllObjectsOfClass(kClassComponent, nullptr, false), 0);
    }
}

// A level whose shared assets file is missing names it; the references into it read as none.
TEST_F(SaveAndLoadHelperTest, AMissingSharedAssetsFileOfALevelIsNamed)
{
    // Both runs use the same level, so the run with the file present shows that the reference
    // works and that the message stays away when nothing is missing.
    for (const bool present : {true, false})
    {
        SCOPED_TRACE(present ? "present" : "missing");
        ResetWorld();
        TestData data(m_Folder);
        GameObject& user = data.AddGameObject("level1", "user");
        LevelTestAsset& asset = data.Add<LevelTestAsset>("sharedassets1.assets");
        TestComponentOf(user)->m_Asset = PPtr<Object>(asset.GetInstanceID());
        ASSERT_TRUE(data.WriteAll());
        if (!present)
        {
            // Removed only after WriteAll, so the level still holds a proper reference into the
            // file that is now gone. The result is checked, as a failed removal would leave
            // nothing to test.
            ASSERT_EQ(std::remove(Path("sharedassets1.assets").c_str()), 0);
        }

        LogCapture log;
        LoadAndWait("level1", 1, kLoadLevelReplacing);
        ASSERT_TRUE(IsLoaded("user"));
        EXPECT_EQ(TestComponentOf(Only("user"))->m_Asset.Get() != nullptr, present);
        EXPECT_EQ(log.Count("The shared assets file 'sharedassets1.assets' of the level 'level1' could not be read (No such file or directory): the "
                            "level's references into it read as none."),
                  present ? 0 : 1)
            << log.Text();
    }
}

// A game object's component entries may disagree with its components: an entry naming another
// class than its component's takes the component's, and a component listed twice keeps one entry,
// so that the game object keeps its one Transform (a second, added for the one not found by class,
// would be left linked into freed objects by the destruction). Before the corruption a is the
// root, b its child and c b's child.
TEST_F(SaveAndLoadHelperTest, ComponentEntriesThatDisagreeWithTheirComponentsLeaveOneTransform)
{
    struct Case
    {
        const char* name;
        std::function<std::function<void()>(GameObject& b)> corrupt;
        const char* message;
    };
    const Case cases[] = {
        {"a transform listed under another class",
         [](GameObject& b) -> std::function<void()> {
             // Entry 0 is the Transform's. Only the class written in the entry changes; the
             // component it refers to stays the same, so a search by class would miss the
             // Transform.
             b.GetComponentContainer()[0].classID = kClassLevelTestComponent;
             return [&b] { b.GetComponentContainer()[0].classID = kClassTransform; };
         },
         "CheckConsistency: Component entry (LevelTestComponent) holds a Transform. Fixing."},
        {"a transform listed twice",
         [](GameObject& b) -> std::function<void()> {
             b.GetComponentContainer().push_back(b.GetComponentContainer()[0]);
             return [&b] { b.GetComponentContainer().pop_back(); };
         },
         "CheckConsistency: Component (Transform) is listed twice. Removing the second entry."},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ResetWorld();
        GameObject& a = MakeTestGameObject("a");
        GameObject& b = MakeTestGameObject("b", &TransformOf(a));
        GameObject& c = MakeTestGameObject("c", &TransformOf(b));
        std::function<void()> restore;
        WriteCorruptedLevel(m_Folder, {&a, &b, &c}, [&] { restore = test.corrupt(b); }, [&] { restore(); });

        LogCapture log;
        LoadAndWait("level1", 1, kLoadLevelReplacing);
        EXPECT_TRUE(log.Contains(test.message)) << log.Text();
        // "Adding one" would mean that the load took the game object for one without a Transform
        // and gave it a second.
        EXPECT_FALSE(log.Contains("Adding one")) << log.Text();
        GameObject& loaded = Only("b");
        int transforms = 0;
        // Counts by the class of the component itself and not by the entry's classID, since the
        // entry is the part that was corrupted.
        for (int i = 0; i < loaded.GetComponentCount(); ++i)
            transforms += loaded.GetComponentAtIndex(i)->GetClassID() == kClassTransform ? 1 : 0;
        EXPECT_EQ(transforms, 1);
        ExpectConsistentHierarchy();
        Frame();
        DestroyAllObjects();
        EXPECT_EQ(FindAllObjectsOfClass(kClassGameObject, nullptr, false), 0);
        EXPECT_EQ(FindAllObjectsOfClass(kClassTransform, nullptr, false), 0);
    }
}
