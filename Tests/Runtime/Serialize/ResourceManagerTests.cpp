/*
 * Writes small asset files with TestData, loads them back through the persistent manager and
 * checks what ResourceManager answers from them. One group covers the path table and the
 * dependency lists that an instance carries, a second the static table of built-in resources,
 * which has to be filled by InitializeBuiltinResources before look-ups find anything. The last
 * test needs no file: it compares the serialized bytes of a manager with a layout built by hand.
 * Objects are named by file and local identifier, which IdOf turns into instance IDs, and
 * dereferencing such an ID is what loads the object.
 */
#include "LevelLoadingTestSupport.h"
#include "SerializeTestSupport.h"

#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
class ResourceManagerTest : public LevelLoadingTest
{
protected:
    int IdOf(const std::string& pathName, int32_t localId) { return GetPersistentManager().FindLoadedObjectId(pathName, localId); }

    // Walks a half-open range, so an empty range gives an empty vector. An entry whose object
    // cannot be had appears as "(none)", which makes a failed comparison readable instead of
    // dereferencing null.
    static std::vector<std::string> NamesIn(ResourceManager::range entries)
    {
        std::vector<std::string> names;
        for (auto it = entries.first; it != entries.second; ++it)
        {
            Object* object = it->second.Get();
            names.push_back(object != nullptr ? object->GetName() : "(none)");
        }
        return names;
    }
};
} // namespace

// Several objects may share one path. "Icons/Hero" and "icons/hero" fold to the same key, so a
// look-up has to separate the entries by class, while FindRange gives them all in the order they
// were added.
TEST_F(ResourceManagerTest, ResourcesAreFoundByCaseFoldedPathAndByClass)
{
    TestData data(m_Folder);
    auto& texture = data.Add<FakeAsset<kClassTexture2D>>("resources.assets");
    texture.SetName("hero texture");
    auto& heroData = data.Add<LevelTestAsset>("resources.assets");
    heroData.SetName("hero data");
    auto& player = data.Add<LevelTestAsset>("resources.assets");
    player.SetName("player");
    auto& secondPlayer = data.Add<LevelTestAsset>("resources.assets");
    secondPlayer.SetName("second player");
    GameObject& prefab = data.AddGameObject("resources.assets", "hero prefab");
    // Local identifier 14 is the place of this manager in "mainData": its slot is 13, and
    // identifiers there are slot + 1.
    auto& manager = data.Add<ResourceManager>("mainData", 14);
    manager.AddResource("Icons/Hero", texture.GetInstanceID());
    manager.AddResource("icons/hero", heroData.GetInstanceID());
    manager.AddResource("Player", player.GetInstanceID());
    manager.AddResource("PLAYER", secondPlayer.GetInstanceID());
    manager.AddResource("Prefabs/Hero", prefab.GetInstanceID());
    ASSERT_TRUE(data.WriteAll());

    // Read back from the file, as start-up reads it.
    auto* resources = dynamic_cast<ResourceManager*>(DereferencePPtr(IdOf("mainData", 14)));
    ASSERT_NE(resources, nullptr);
    // The manager read from the file has to be put into its slot by hand, because this test
    // dereferences it directly and does not run the start-up that fills the slots.
    SetManagerInSlot(kResourceManagerSlot, resources);
    ASSERT_EQ(GetResourceManagerSlot(), resources);

    for (const char* path : {"player", "Player", "PLAYER"})
        EXPECT_EQ(NamesIn(resources->FindRange(path)), (std::vector<std::string>{"player", "second player"})) << path;
    // A path has to match as a whole: "Players" begins with the known key "player" and still finds
    // nothing.
    EXPECT_TRUE(NamesIn(resources->FindRange("Players")).empty());

    // A base class matches too, and then the first entry added wins: both objects under
    // "icons/hero" are named objects, so asking for that class gives the texture. Asking a
    // prefab's path for a component class gives the component on the game object, which answers
    // with the game object's name, "hero prefab". A known path without a fitting object gives
    // null, just like an unknown path.
    const struct
    {
        const char* path;
        int classID;
        const char* found;  // the name of the object found, null for none
    } cases[] = {
        {"ICONS/HERO", kClassTexture2D, "hero texture"},
        {"icons/hero", kClassLevelTestAsset, "hero data"},
        {"icons/hero", kClassNamedObject, "hero texture"},
        {"prefabs/hero", kClassLevelTestComponent, "hero prefab"},
        {"prefabs/hero", kClassTexture2D, nullptr},
        {"icons/villain", kClassTexture2D, nullptr},
    };
    for (const auto& c : cases)
    {
        Object* object = resources->FindResource(c.path, c.classID);
        if (c.found == nullptr)
        {
            EXPECT_EQ(object, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(object, nullptr) << c.path;
        EXPECT_TRUE(object->IsDerivedFrom(c.classID)) << c.path;
        EXPECT_STREQ(object->GetName(), c.found) << c.path;
    }
}

TEST_F(ResourceManagerTest, DependenciesLoadTransitivelyEachOnceThroughCycles)
{
    TestData data(m_Folder);
    for (const char* name : {"a", "b", "c", "d"})
        data.Add<LevelTestAsset>("deps.assets").SetName(name);
    ASSERT_TRUE(data.WriteAll());
    // The four assets got the local identifiers 1 to 4 in the order they were added to the file.
    // Looking the IDs up loads nothing yet, which the awake events below depend on.
    const int a = IdOf("deps.assets", 1), b = IdOf("deps.assets", 2), c = IdOf("deps.assets", 3), d = IdOf("deps.assets", 4);

    ResourceManager* resources = MakeObject<ResourceManager>();
    // a and b name each other, and both name c. Preloading a goes depth first: a's list brings b,
    // b's list brings a and then c, and the c in a's own list is already there. Hence the order b,
    // a, c, each waking once.
    resources->AddDependencies(b, {a, c});
    resources->AddDependencies(a, {b, c});
    LevelEvents().clear();
    resources->PreloadDependencies(a);
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"b awake 1", "a awake 1", "c awake 1"}));
    // No list reaches d, so it stays unloaded. Preloading d itself below also wakes nothing, as
    // only the dependencies are loaded and not the asset asked for.
    EXPECT_EQ(FindObjectByInstanceID(d), nullptr);

    // An asset without dependencies: nothing.
    LevelEvents().clear();
    resources->PreloadDependencies(d);
    EXPECT_TRUE(LevelEvents().empty());
}

TEST_F(ResourceManagerTest, BuiltinResourcesAreFoundByNameAndClassInTheEnginesResourceFile)
{
    TestData data(m_Folder);
    data.Add<FakeAsset<kClassMaterial>>("default resources", 10100).SetName("Arial material");
    data.Add<FakeAsset<kClassFont>>("default resources", 10102).SetName("Arial font");
    data.Add<FakeAsset<kClassTexture2D>>("default resources", 10103).SetName("Arial texture");
    // Listed as the "Terrain" script, but of another class.
    data.Add<LevelTestAsset>("default resources", 12000).SetName("not a script");
    ASSERT_TRUE(data.WriteAll());
    // The built-in table looks into a file of this name; the remap leads it to the one written in
    // the test folder. The key is in lower case, while the look-up below spells it "Library/..."
    // and still arrives at the same IDs.
    GetPersistentManager().SetPathRemap("library/vezer default resources", Path("default resources"));

    EXPECT_EQ(ResourceManager::GetBuiltinResource(kClassFont, "Arial.ttf"), nullptr) << "the table is empty before start-up fills it";
    ASSERT_TRUE(InitializeBuiltinResources());

    // One name is listed three times with different classes and local identifiers, so name and
    // class together choose the entry. Comparing instance IDs proves that the object came from
    // that very place in the file.
    const struct
    {
        int classID;
        int32_t localId;
        const char* name;
    } arial[] = {{kClassFont, 10102, "Arial font"}, {kClassTexture2D, 10103, "Arial texture"}, {kClassMaterial, 10100, "Arial material"}};
    for (const auto& c : arial)
    {
        Object* object = ResourceManager::GetBuiltinResource(c.classID, "Arial.ttf");
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->GetInstanceID(), IdOf("Library/vezer default resources", c.localId));
        EXPECT_STREQ(object->GetName(), c.name);
    }
    {
        LogCapture log;
        EXPECT_EQ(ResourceManager::GetBuiltinResource(kClassFont, "Comic.ttf"), nullptr);
        EXPECT_EQ(ResourceManager::GetBuiltinResource(kClassMaterial, "Cube.fbx"), nullptr);
        EXPECT_EQ(log.Text(), "") << "pairs the table does not list are not reported";
    }
    // "Terrain" is listed for the script class, but the object at its identifier is a
    // LevelTestAsset. Unlike an unlisted pair, a listed one that cannot be given is reported.
    LogCapture log;
    EXPECT_EQ(ResourceManager::GetBuiltinResource(kClassMonoScript, "Terrain"), nullptr);
    EXPECT_TRUE(log.Contains("The resource Terrain could not be loaded from the resource file!"));
}

// A listed resource the file cannot give is reported once per entry however often it is looked up
// (callers look their missing shaders up on every draw); a refilled table reports it again; once
// the file is there the look-up gives the object without a word.
TEST_F(ResourceManagerTest, AnUnreadableBuiltinResourceIsReportedOncePerEntryUntilTheTableIsRefilled)
{
    // No file has been written yet, so the remap leads to a path with nothing behind it and every
    // listed resource fails to load.
    GetPersistentManager().SetPathRemap("library/vezer default resources", Path("default resources"));
    ASSERT_TRUE(InitializeBuiltinResources());
    const std::string fontError = "The resource Arial.ttf could not be loaded from the resource file!";
    const auto lookUps = [](int classID, int times) {
        Object* last = nullptr;
        for (int i = 0; i < times; ++i)
            last = ResourceManager::GetBuiltinResource(classID, "Arial.ttf");
        return last;
    };
    {
        LogCapture log;
        EXPECT_EQ(lookUps(kClassFont, 5), nullptr);
        EXPECT_EQ(log.Count(fontError), 1) << log.Text();
        EXPECT_EQ(lookUps(kClassMaterial, 5), nullptr);
        EXPECT_EQ(log.Count(fontError), 2) << "the material is an entry of its own under the same name\n" << log.Text();
    }
    {
        LogCapture log;
        // Refilling starts from an empty table, so the entries are new ones that have not reported
        // anything. The single message after five look-ups shows both that it comes again and that
        // it does not repeat.
        GetBuiltinResourceTable().Clear();
        ASSERT_TRUE(InitializeBuiltinResources());
        EXPECT_EQ(lookUps(kClassFont, 5), nullptr);
        EXPECT_EQ(log.Count(fontError), 1) << "reported again after the table is refilled\n" << log.Text();
    }

    TestData data(m_Folder);
    data.Add<FakeAsset<kClassFont>>("default resources", 10102).SetName("Arial font");
    ASSERT_TRUE(data.WriteAll());
    LogCapture log;
    // The font entry has failed five times since the refill, yet it now finds the object: a failed
    // look-up is not remembered as final, only its message is held back.
    Object* font = lookUps(kClassFont, 3);
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "Arial font");
    EXPECT_EQ(log.Text(), "");
}

TEST(ResourceManagerRecord, StoresItsTableAndDependenciesInTheirFileLayoutAndSortsDependenciesWhenRead)
{
    // In file mode this store answers instance ID 1000 x m_FileID + m_PathID.
    FakePersistentStore store;
    ResourceManager* manager = MakeObject<ResourceManager>();
    // With the store's rule, 1007 is file 1, path 7; 5 is file 0, path 5; and 2003 is file 2, path
    // 3. Paths and dependencies are both added out of order, so the expected bytes also prove the
    // sorting and the folding of "A" to "a".
    manager->AddResource("bcde", 1007);
    manager->AddResource("A", 5);
    manager->AddDependencies(1007, {5});
    manager->AddDependencies(5, {1007, 2003});

    dynamic_array<uint8_t> buffer(kMemSerializationTemp);
    ASSERT_TRUE(WriteObjectToBuffer(*manager, buffer, kTransferFileMode));
    ByteBuilder expected;
    expected.LE32(2);                                                   // m_Container: two pairs, by key
    expected.LE32(1).Raw({'a', 0, 0, 0}).LE32(0).LE32(5);               // "a" aligned, then (0, 5)
    expected.LE32(4).Raw({'b', 'c', 'd', 'e'}).LE32(1).LE32(7);         // "bcde", then (1, 7)
    expected.LE32(2);                                                   // m_DependentAssets, by asset ID
    expected.LE32(0).LE32(5).LE32(2).LE32(1).LE32(7).LE32(2).LE32(3);   // 5 -> 1007, 2003
    expected.LE32(1).LE32(7).LE32(1).LE32(0).LE32(5);                   // 1007 -> 5
    EXPECT_EQ(Bytes(buffer.begin(), buffer.end()), expected.bytes);

    // The dependencies read in another order come out sorted by asset.
    ByteBuilder unsorted;
    // An empty container, then two dependency entries with no dependencies each, the one for 1007
    // ahead of the one for 5. Reading goes into the manager that still holds the earlier data,
    // which has to be replaced and not added to.
    unsorted.LE32(0).LE32(2);
    unsorted.LE32(1).LE32(7).LE32(0);
    unsorted.LE32(0).LE32(5).LE32(0);
    dynamic_array<uint8_t> input(kMemSerializationTemp);
    input.assign(unsorted.bytes.data(), unsorted.bytes.data() + unsorted.bytes.size());
    ASSERT_TRUE(ReadObjectFromBuffer(*manager, input, kTransferFileMode));
    EXPECT_EQ(manager->GetContainer().first, manager->GetContainer().second) << "reading empties the table";
    ASSERT_EQ(manager->GetDependentAssets().size(), 2u);
    EXPECT_EQ(manager->GetDependentAssets()[0].m_Object.GetInstanceID(), 5);
    EXPECT_EQ(manager->GetDependentAssets()[1].m_Object.GetInstanceID(), 1007);
    DestroyObjectNow(manager);
}
