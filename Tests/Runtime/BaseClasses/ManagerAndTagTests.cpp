/*
 * Covers two tables shared by the whole program: the slots that hold the game managers, and the
 * names of tags and layers. The manager tests compare the slot table with the registered classes
 * and check that destroying a manager clears its own slot and no other. The tag tests fill the
 * tables through ReadTagManager, as loading the saved data would, then look names and numbers up
 * in both directions and collect the data for writing. Since the tables outlive a test, the tag
 * fixture empties them after each one.
 */
#include <gtest/gtest.h>

#include "BaseClassesTestSupport.h"
#include "Runtime/BaseClasses/Tags.h"

TEST(ManagerSlots, ExpectedClassIDsFollowTheSlotNames)
{
    ManagerSlots table = {};
    // Fills a local table, so the check does not depend on what start-up put in the shared one;
    // that one is looked at only at the end.
    FillManagerClassIDs(table);
    EXPECT_EQ(kClassTagManager, table.classIDs[kTagManagerSlot]);
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        // A slot expects its class when that class's code is in this program, else nothing.
        const int classID = ClassIDOfNameCString(ManagerSlotClassName(slot));
        EXPECT_EQ(classID, table.classIDs[slot]) << ManagerSlotClassName(slot);
        if (classID != -1)
        {
            // The slot's position decides the kind of manager: those before kFirstLevelManagerSlot
            // are global, the rest belong to a level.
            EXPECT_TRUE(IsDerivedFromClassID(classID, slot < kFirstLevelManagerSlot ? kClassGlobalGameManager : kClassLevelGameManager));
        }
    }
    EXPECT_STREQ("NavMeshSettings", ManagerSlotClassName(kNavMeshSettingsSlot));
    EXPECT_STREQ("TimeManager", ManagerSlotClassName(7));
    EXPECT_EQ(GetManagerSlots().classIDs[kTagManagerSlot], kClassTagManager);
}

TEST(ManagerSlots, DestroyedManagerLeavesItsSlot)
{
    Object* held = CreateObjectOfClass(kClassTestGlobalManager, 0, kMemManager, kCreateObjectDefault);
    // Same class as the first but never put in a slot, so destroying it shows that a slot is
    // cleared by the identity of the object and not by its class.
    Object* unslotted = CreateObjectOfClass(kClassTestGlobalManager, 0, kMemManager, kCreateObjectDefault);
    Object* saved[kManagerSlotCount];
    // A copy of every slot taken before the change, to show at the end that the other slots were
    // left alone.
    std::copy(std::begin(GetManagerSlots().managers), std::end(GetManagerSlots().managers), saved);

    SetManagerInSlot(kTimeManagerSlot, held);
    EXPECT_EQ(held, GetManagerInSlot(kTimeManagerSlot));
    EXPECT_EQ(held, GetGameManager(kTimeManagerSlot));
    DestroyObjectNow(unslotted);
    EXPECT_EQ(held, GetManagerInSlotRaw(kTimeManagerSlot)) << "a manager in no slot leaves the table alone";
    DestroyObjectNow(held);
    EXPECT_EQ(nullptr, GetManagerInSlot(kTimeManagerSlot));
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        if (slot != kTimeManagerSlot)
        {
            EXPECT_EQ(saved[slot], GetManagerInSlot(slot));
        }
}

TEST(ManagerSlots, ManagersAreNamedAfterTheirClassAndPlayModeHolds)
{
    Object* manager = CreateObjectOfClass(kClassTagManager, 0, kMemManager, kCreateObjectDefault);
    EXPECT_STREQ("TagManager", manager->GetName());
    EXPECT_TRUE(manager->QueryClassFlag());
    DestroyObjectNow(manager);
    EXPECT_TRUE(IsPlayMode());
}

namespace
{
class TagsTest : public testing::Test
{
protected:
    void TearDown() override { CleanupTagsAndLayers(); }
};

void ReadTagManager(const std::vector<std::string>& tags, std::vector<std::pair<int, std::string>> layers = {})
{
    // Layers not listed keep an empty name. The index is used unchecked, so callers must pass 0 to
    // kLayerCount - 1.
    std::string names[kLayerCount];
    for (auto& [index, name] : layers)
        names[index] = name;
    TagManager::ApplyReadData(tags, names);
}
}

TEST_F(TagsTest, TablesAreEmptyUntilTheTagManagerIsRead)
{
    // The fixture cleans up only after a test, so this one empties the tables itself before
    // checking them in that state.
    CleanupTagsAndLayers();
    EXPECT_EQ(-1, TagFromName("Untagged"));
    EXPECT_EQ(-1, TagFromName("MainCamera"));
    EXPECT_EQ("", NameOfLayer(0));

    // Even a read without any saved names registers the built-in tags and layers.
    ReadTagManager({});
    struct
    {
        const char* name;
        int tag;
    } builtins[] = {{"Untagged", 0}, {"Respawn", 1}, {"Finish", 2}, {"EditorOnly", 3}, {"MainCamera", 5}, {"Player", 6}, {"GameController", 7}};
    for (const auto& b : builtins)
    {
        EXPECT_EQ(b.tag, TagFromName(b.name)) << b.name;
        EXPECT_EQ(b.name, NameOfTag(b.tag));
    }
    // The built-in tags leave a gap at 4 and the built-in layers one at 3; a number without a name
    // gives an empty string and no error.
    EXPECT_EQ("", NameOfTag(4));
    EXPECT_EQ(-1, TagFromName("Enemy"));
    EXPECT_EQ(0, LayerFromName("Default"));
    EXPECT_EQ(1, LayerFromName("TransparentFX"));
    EXPECT_EQ(2, LayerFromName("Ignore Raycast"));
    EXPECT_EQ(4, LayerFromName("Water"));
    EXPECT_EQ("", NameOfLayer(3));
}

TEST_F(TagsTest, ReadTagsAreNumberedFromTwentyThousandAndWriteBackStable)
{
    ReadTagManager({"Enemy", ""}, {{3, "Ignored"}, {8, "Ground"}, {31, "Top"}});
    // A tag read from the list gets 20000 plus its position, so the order of the list decides the
    // numbers.
    EXPECT_EQ(20000, TagFromName("Enemy"));
    EXPECT_EQ("", NameOfTag(20001));
    EXPECT_EQ(20001, TagFromName(""));
    EXPECT_EQ("", NameOfLayer(3)) << "saved names of layers 0..7 are ignored";
    EXPECT_EQ(8, LayerFromName("Ground"));
    EXPECT_EQ("Top", NameOfLayer(31));

    std::vector<std::string> written;
    std::string layers[kLayerCount];
    TagManager::CollectWriteData(written, layers);
    EXPECT_EQ((std::vector<std::string>{"Enemy", ""}), written) << "no second empty entry";
    // The built-in layers are written out along with the user's own, though reading ignores the
    // saved names of 0 to 7.
    EXPECT_EQ("Water", layers[4]);
    EXPECT_EQ("Ground", layers[8]);

    // Reads back exactly what was written. If the list came out longer, it would grow with every
    // load and save.
    ReadTagManager(written, {});
    TagManager::CollectWriteData(written, layers);
    EXPECT_EQ((std::vector<std::string>{"Enemy", ""}), written);

    ReadTagManager({"Enemy"});
    TagManager::CollectWriteData(written, layers);
    EXPECT_EQ((std::vector<std::string>{"Enemy", ""}), written) << "the written list always ends with an empty name";
}

TEST_F(TagsTest, DuplicateNamesAreLoggedAndTheFirstKept)
{
    ReadTagManager({});
    ConsoleOutput console;
    // Layer 9 has no name yet but the name is taken by layer 4. The clash is logged, 9 still gets
    // the name, and looking the name up keeps giving 4.
    SetLayerName(9, "Water");
    AddTagName(20000, "Player");
    // Here the number is the one taken: tag 5 is MainCamera, so the new name is refused
    // altogether.
    AddTagName(5, "Camera2");
    // Layer 9 received a name three calls earlier despite the logged clash, so now it counts as
    // taken.
    SetLayerName(9, "Other");
    const std::string text = console.Text();
    EXPECT_NE(std::string::npos, text.find("Default GameObject BitMask: Water already registered"));
    EXPECT_NE(std::string::npos, text.find("Default GameObject Tag: Player already registered"));
    EXPECT_NE(std::string::npos, text.find("Default GameObject Tag for name: Camera2 already registered"));
    EXPECT_NE(std::string::npos, text.find("Default GameObject BitMask for name: Other already registered"));
    EXPECT_EQ("Water", NameOfLayer(9)) << "an empty layer still takes the name";
    EXPECT_EQ(4, LayerFromName("Water"));
    EXPECT_EQ(6, TagFromName("Player"));
    EXPECT_EQ("MainCamera", NameOfTag(5));
    EXPECT_EQ("Player", NameOfTag(20000));
}

TEST_F(TagsTest, LayerIndexOutsideTheTableIsRefused)
{
    ReadTagManager({});
    for (int index : {32, -1, 1000})
    {
        // A new capture for each index, so that every one must log its own message.
        ConsoleOutput console;
        EXPECT_EQ("", NameOfLayer(index));
        EXPECT_TRUE(console.Contains("Layer index out of bounds")) << index;
    }
}
