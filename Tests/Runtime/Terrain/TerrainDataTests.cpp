// Terrain data: its users and their notifications, the notice of destruction, the awake after load,
// and its stored form byte by byte.
#include "TerrainTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Misc/GameObjectUtility.h"

TEST_F(TerrainTest, UsersAreAnOrderedSetAndGoneUsersAreSkipped)
{
    TerrainData& data = MakeTerrainData(33);
    GameObject& a = MakeUser(data, "A");
    GameObject& b = MakeUser(data, "B");
    EXPECT_FALSE(data.AddUser(&a));
    EXPECT_TRUE(data.AddUser(nullptr));
    EXPECT_TRUE(data.HasUser(nullptr));
    EXPECT_EQ(3u, data.GetUsers().size());
    Changes().clear();
    data.NotifyUsers(16);
    EXPECT_EQ((std::vector<std::string>{a.GetInstanceID() < b.GetInstanceID() ? "A 16" : "B 16", a.GetInstanceID() < b.GetInstanceID() ? "B 16" : "A 16"}),
              Changes());

    // A destroyed user stays in the set and is skipped.
    const int bID = b.GetInstanceID();
    DestroyObjectChecked(&b);
    EXPECT_EQ(1u, data.GetUsers().count(bID));
    Changes().clear();
    data.NotifyUsers(1);
    EXPECT_EQ((std::vector<std::string>{"A 1"}), Changes());
    EXPECT_EQ(1, data.RemoveUser(&a));
    EXPECT_EQ(0, data.RemoveUser(&a));

    // Destruction tells every live user once, with 256.
    data.AddUser(&a);
    Changes().clear();
    DestroyObjectNow(&data);
    EXPECT_EQ((std::vector<std::string>{"A 256"}), Changes());
}

TEST_F(TerrainTest, StoredFormRoundTripsAndAwakeTellsTheUsersToReload)
{
    using namespace RecordTransferTest;
    TerrainData& data = MakeTerrainData(33, "Hills");
    data.GetHeightmap().SetSize(Vector3f(64, 10, 32));
    const float h = 0.5f;
    data.GetHeightmap().SetHeights(1, 2, 1, 1, &h, false);
    TreeInstance tree = {};
    tree.position = Vector3f(0.25f, 0.5f, 0.75f);
    tree.widthScale = 2.0f;
    tree.heightScale = 3.0f;
    tree.color = ColorRGBA32(1, 2, 3, 4);
    tree.lightmapColor = ColorRGBA32(5, 6, 7, 8);
    tree.sortDistance = 99.0f;
    data.GetTreeDatabase().GetInstances().push_back(tree);
    const Bytes bytes = Write(data);

    Layout expected;
    expected.String("Hills");
    // m_SplatDatabase: no splats, no alpha textures, resolutions 512 and 512.
    expected.I32(0).I32(0).I32(512).I32(512);
    // m_DetailDatabase: no patches or prototypes, 0 patches of 8 samples, no rotations, the tint
    // and the three wave values, one tree of 32 bytes, no prototypes, no atlas textures.
    expected.I32(0).I32(0).I32(0).I32(8).I32(0).F32(0.7f).F32(0.6f).F32(0.5f).F32(0.0f).F32(0.5f).F32(0.5f).F32(0.5f);
    expected.I32(1).F32(0.25f).F32(0.5f).F32(0.75f).F32(2.0f).F32(3.0f).U32(0x04030201).U32(0x08070605).I32(0);
    expected.I32(0).I32(0);
    // m_Heightmap: 1089 heights padded to 4, 5 errors, 10 min/max, no material, 33, 33, 1, the scale.
    expected.I32(33 * 33);
    for (int i = 0; i < 33 * 33; ++i)
    {
        const int16_t v = i == 1 * 33 + 2 ? 16383 : 0;
        expected.U8(uint8_t(v)).U8(uint8_t(v >> 8));
    }
    expected.Align();
    expected.I32(5);
    for (float e : data.GetHeightmap().GetPrecomputedError())
        expected.F32(e);
    expected.I32(10);
    for (float m : data.GetHeightmap().GetMinMaxPatchHeights())
        expected.F32(m);
    expected.I32(0).I32(0).I32(33).I32(33).I32(1).F32(2.0f).F32(10.0f).F32(1.0f);
    EXPECT_EQ(expected.bytes, bytes);

    TerrainData& read = MakeTerrainData(0, "Copy");
    MakeUser(read, "User");
    EXPECT_EQ(bytes.size(), Read(bytes, read));
    Changes().clear();
    read.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ((std::vector<std::string>{"User 8", "User 8"}), Changes()) << "the tree refresh's, then the data's own";
    EXPECT_EQ(bytes, Write(read));
    EXPECT_EQ(0.0f, read.GetTreeDatabase().GetInstances()[0].sortDistance);
    EXPECT_FLOAT_EQ(5.0f, read.GetHeightmap().GetHeight(1, 2));

    // The type tree's top fields and the tree record's.
    const std::string tree_ = DescribeTypeTree(data, sizeof(TerrainData));
    size_t at = 0;
    for (const char* field : {"SplatDatabase m_SplatDatabase", "int m_AlphamapResolution", "DetailDatabase m_DetailDatabase", "ColorRGBA WavingGrassTint",
                              "TreeInstance data", "ColorRGBA color", "int index", "TreePrototype data", "PPtr<GameObject> prefab",
                              "Heightmap m_Heightmap", "SInt16 data", "PPtr<PhysicMaterial> m_DefaultPhysicMaterial", "Vector3f m_Scale"})
    {
        at = tree_.find(field, at);
        ASSERT_NE(std::string::npos, at) << field << "\n" << tree_;
    }
}
