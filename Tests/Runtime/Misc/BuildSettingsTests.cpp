#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Utilities/Word.h"
#include "Common/TransferTestSupport.h"

using namespace RecordTransferTest;

namespace
{
struct BuildSettingsDeleter
{
    void operator()(BuildSettings* settings) const { DeleteObjectWithLabel(settings); }
};
typedef std::unique_ptr<BuildSettings, BuildSettingsDeleter> BuildSettingsPtr;

BuildSettingsPtr MakeBuildSettings()
{
    return BuildSettingsPtr(static_cast<BuildSettings*>(ProduceObject<BuildSettings>(kMemBaseObject, kCreateObjectFromNonMainThread)));
}

BuildSettingsPtr Loaded(const std::vector<std::string>& levels)
{
    BuildSettingsPtr settings = MakeBuildSettings();
    settings->levels = levels;
    settings->AwakeAfterLoad(kDidLoadFromDisk);
    return settings;
}

// Two levels, flags 0 1 0 1 / 1 0 1 around the reserved bytes (given here), version 4.2.0f4, two class hashes.
Bytes ExpectedRecord(uint8_t reserved)
{
    Layout layout;
    layout.I32(2).String("Assets/Main.scene").String("Assets/Levels/Forest.scene");
    for (int i = 0; i < 5; ++i)
        layout.U8(reserved);
    layout.U8(0);        // isEmbedded
    layout.U8(reserved);
    layout.U8(1).U8(0).U8(1); // hasShadows, hasSoftShadows, hasLocalLightShadows
    layout.U8(reserved);
    layout.U8(1).U8(0).U8(1); // enableDynamicBatching, isDebugBuild, usesOnMouseEvents
    layout.Align();
    layout.String("4.2.0f4").String(reserved != 0 ? "token" : "");
    layout.I32(2).I32(1).U32(0x11223344).I32(4).U32(0xAABBCCDD);
    return layout.bytes;
}
} // namespace

TEST(BuildSettingsTest, WritesTheRecordFieldByField)
{
    BuildSettingsPtr settings = MakeBuildSettings();
    settings->levels = {"Assets/Main.scene", "Assets/Levels/Forest.scene"};
    settings->hasSoftShadows = false;
    settings->isDebugBuild = false;
    settings->m_Version = "4.2.0f4";
    settings->runtimeClassHashes = {{4, 0xAABBCCDD}, {1, 0x11223344}};
    EXPECT_EQ(Write(*settings), ExpectedRecord(0));
}

TEST(BuildSettingsTest, ReadsTheRecordAndWritesReservedFieldsBackAsRead)
{
    const Bytes stored = ExpectedRecord(0x5A);
    BuildSettingsPtr settings = MakeBuildSettings();
    EXPECT_EQ(Read(stored, *settings), stored.size());
    EXPECT_EQ(settings->levels, (std::vector<std::string>{"Assets/Main.scene", "Assets/Levels/Forest.scene"}));
    EXPECT_FALSE(settings->isEmbedded);
    EXPECT_TRUE(settings->hasShadows);
    EXPECT_FALSE(settings->hasSoftShadows);
    EXPECT_TRUE(settings->hasLocalLightShadows);
    EXPECT_TRUE(settings->enableDynamicBatching);
    EXPECT_FALSE(settings->isDebugBuild);
    EXPECT_TRUE(settings->usesOnMouseEvents);
    EXPECT_EQ(settings->m_Version, "4.2.0f4");
    EXPECT_EQ(settings->GetClassHash(1), 0x11223344u);
    EXPECT_EQ(settings->GetClassHash(4), 0xAABBCCDDu);
    EXPECT_EQ(settings->GetClassHash(2), 0u);
    EXPECT_EQ(Write(*settings), stored);
}

TEST(BuildSettingsTest, CountsLargerThanTheDataLeaveEmptyContainers)
{
    Bytes tooManyLevels = Layout().I32(0x7FFFFFFF).String("x").bytes;
    BuildSettingsPtr settings = MakeBuildSettings();
    Read(tooManyLevels, *settings);
    EXPECT_TRUE(settings->levels.empty());

    // The record cut after the first of its two class hashes: two pairs cannot fit in 8 bytes.
    Bytes tooManyHashes = ExpectedRecord(0);
    tooManyHashes.resize(tooManyHashes.size() - 8);
    BuildSettingsPtr other = MakeBuildSettings();
    Read(tooManyHashes, *other);
    EXPECT_EQ(other->levels.size(), 2u);
    EXPECT_TRUE(other->runtimeClassHashes.empty());
}

TEST(BuildSettingsTest, TypeTreeNamesEveryFieldInTransferOrder)
{
    BuildSettingsPtr settings = MakeBuildSettings();
    const std::string tree = DescribeTypeTree(*settings, sizeof(BuildSettings));
    EXPECT_EQ(tree.substr(0, tree.find('\n')), "BuildSettings Base -1 0x8000");
    const char* const inOrder[] = {
        "  vector levels -1 0x8000\n    Array Array -1 0x8000\n      SInt32 size 4 0x0\n      string data -1 0x8000\n",
        "  bool reservedFlag0 1 0x0\n", "  bool reservedFlag4 1 0x0\n", "  bool isEmbedded 1 0x0\n", "  bool reservedFlag5 1 0x0\n",
        "  bool hasShadows 1 0x0\n", "  bool hasSoftShadows 1 0x0\n", "  bool hasLocalLightShadows 1 0x0\n", "  bool reservedFlag6 1 0x0\n",
        "  bool enableDynamicBatching 1 0x0\n", "  bool isDebugBuild 1 0x0\n", "  bool usesOnMouseEvents 1 0x4000\n",
        "  string m_Version -1 0x8000\n", "  string reservedText -1 0x8000\n",
        ("  map runtimeClassHashes -1 0x0\n    Array Array -1 0x0\n      SInt32 size 4 0x0\n      pair data 8 0x0\n        int first 4 0x0\n"
         "        UInt32 second 4 0x0\n"),
    };
    size_t at = 0;
    for (const char* part : inOrder)
    {
        size_t found = tree.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\nin\n" << tree;
        at = found + std::strlen(part);
    }
}

TEST(BuildSettingsTest, LevelsMapToDataFilesOnceLoaded)
{
    BuildSettingsPtr none = Loaded({});
    EXPECT_EQ(none->GetLevelCount(), 1);
    EXPECT_EQ(none->GetLevelPath(0), "mainData");
    EXPECT_EQ(none->GetLevelName(0), "");

    BuildSettingsPtr three = Loaded({"Assets/Main.scene", "Assets/Levels/Forest.scene", "Cave.scene"});
    EXPECT_EQ(three->GetLevelCount(), 3);
    const char* const dataFiles[] = {"mainData", "level0", "level1"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(three->GetLevelPath(i), dataFiles[i]);
    EXPECT_EQ(three->GetLevelPath(-1), "");
    EXPECT_EQ(three->GetLevelPath(3), "");
    EXPECT_EQ(three->GetLevelName(1), "Forest");
    EXPECT_EQ(three->GetLevelName(3), "");
    // The recorded paths stay as they were.
    EXPECT_EQ(three->levels[0], "Assets/Main.scene");
}

TEST(BuildSettingsTest, FindsLevelsByNameIgnoringCaseFolderAndExtension)
{
    BuildSettingsPtr settings = Loaded({"Assets/Main.scene", "Assets/A/Forest.scene", "Assets/B/forest.scene"});
    const struct
    {
        const char* name;
        int index;
    } cases[] = {{"main", 0}, {"MAIN", 0}, {"Forest", 1}, {"forest", 1}, {"Main.scene", -1}, {"Assets/Main", -1}, {"Cave", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(settings->FindLevelIndex(c.name), c.index) << c.name;
}

TEST(BuildSettingsTest, VersionIsPackedWhenLoaded)
{
    BuildSettingsPtr settings = MakeBuildSettings();
    EXPECT_EQ(settings->m_Version, "1.6.0");
    EXPECT_EQ(settings->GetPackedVersion(), int32_t(ParseVersionString("1.6.0")));
    settings->m_Version = "4.2.0f4";
    settings->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(settings->GetPackedVersion(), 0x04208004);
}

TEST(BuildSettingsTest, IsTheManagerInSlotEleven)
{
    EXPECT_EQ(GetBuildSettingsPtr(), nullptr);
    BuildSettingsPtr settings = MakeBuildSettings();
    SetManagerInSlot(kBuildSettingsSlot, settings.get());
    EXPECT_EQ(&GetBuildSettings(), settings.get());
    settings.reset(); // a destroyed manager leaves its slot
    EXPECT_EQ(GetBuildSettingsPtr(), nullptr);
}
