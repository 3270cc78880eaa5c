// The tree database: prototypes prepared from their prefabs (sizes from the mesh bounds, colours and
// cut-offs, material copies, the billboard shader), missing pieces, instance validation, placing on
// the height map and removing by radius.
#include "TerrainTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
const char* kBillboardShader = "Shader \"Test/Tree Billboard\" { SubShader { Pass { } } }\n";
const char* kTreeShader = "Shader \"Test/Tree Leaves\" {\n"
                          "Properties { _Color (\"Main Color\", Color) = (0.5,0.25,1,1) _Cutoff (\"Cutoff\", Float) = 0.25 }\n"
                          "SubShader { Pass { } }\n"
                          "Dependency \"BillboardShader\" = \"Test/Tree Billboard\"\n"
                          "}\n";
const char* kPlainShader = "Shader \"Test/Tree Plain\" { SubShader { Pass { } } }\n";

using TreeDatabaseTest = TerrainShaderTest;
} // namespace

TEST_F(TreeDatabaseTest, PrototypesArePreparedFromTheirPrefabs)
{
    // Made first so that the mapper already knows the billboard shader when the prototypes are
    // prepared and the dependency is looked up.
    MakeMaterial(kBillboardShader);
    Material& leaves = MakeMaterial(kTreeShader);
    Material& plain = MakeMaterial(kPlainShader);
    GameObject& oak = MakeTreePrefab("Oak", AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 0.5f)), {&leaves, &plain});
    GameObject& bare = CreateGameObjectWithComponents("Bare", "Transform", nullptr);
    m_Made.push_back(bare.GetInstanceID());

    TerrainData& data = MakeTerrainData(33, "Forest");
    MakeUser(data, "User");
    TreeDatabase& trees = data.GetTreeDatabase();
    TreePrototype gone;
    // An ID that none of the objects made here is given, so the pointer stands for a deleted
    // prefab.
    gone.prefab = PPtr<GameObject>(987654);
    TreePrototype oakPrototype;
    oakPrototype.prefab = &oak;
    oakPrototype.bendFactor = 0.3f;
    TreePrototype barePrototype;
    barePrototype.prefab = &bare;
    ConsoleOutput console;
    // Drops whatever was recorded while the data and its user were made; the list then shows what
    // SetTreePrototypes alone sends.
    Changes().clear();
    trees.SetTreePrototypes({oakPrototype, gone, barePrototype});
    const std::string text = console.Text();

    // One message for the whole call, although three prototypes were set and two of them can't be
    // prepared.
    EXPECT_EQ((std::vector<std::string>{"User 8"}), Changes());
    ASSERT_EQ(3u, trees.GetPrototypeData().size());
    const TreePrototypeData& prepared = trees.GetPrototypeData()[0];
    EXPECT_TRUE(prepared.prepared);
    // The box runs from y 0 to 4, so height and top are both 4. The width is 1.9 times the x
    // extent of 1, and the aspect ratio is 1.9 / 4 = 0.475.
    EXPECT_FLOAT_EQ(4.0f, prepared.height);
    EXPECT_FLOAT_EQ(4.0f, prepared.topHeight);
    EXPECT_FLOAT_EQ(1.9f, prepared.width);
    EXPECT_FLOAT_EQ(0.475f, prepared.aspectRatio);
    EXPECT_FLOAT_EQ(0.3f, prepared.bendFactor);
    // The second value belongs to the plain shader, which has no _Cutoff and falls back to 1.
    EXPECT_EQ((std::vector<float>{2.0f, 1.0f}), prepared.halfOverCutoff);
    EXPECT_EQ(0.25f, prepared.materialColors[0].g);
    EXPECT_EQ(1.0f, prepared.materialColors[1].g) << "white without _Color";
    ASSERT_EQ(2u, prepared.materials.size());
    // These copies belong to the database and are not in m_Made, so TearDown would not destroy
    // them. The end of the test checks that the database does.
    for (Material* copy : {prepared.materials[0], prepared.billboardMaterials[0], prepared.materials[1], prepared.billboardMaterials[1]})
    {
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(13, copy->GetHideFlags());
    }
    EXPECT_STREQ("Test/Tree Billboard", prepared.billboardMaterials[0]->GetShader()->GetName());
    EXPECT_STREQ("Test/Tree Plain", prepared.billboardMaterials[1]->GetShader()->GetName()) << "no dependency: its own shader";
    // The message doesn't stop the preparation: the oak is reported for its shader and is still
    // prepared above.
    EXPECT_NE(std::string::npos, text.find("The tree Oak must use the Nature/Soft Occlusion shader.")) << text;

    // The missing prefab and the prefab without a mesh keep their defaults.
    for (int i : {1, 2})
    {
        const TreePrototypeData& missing = trees.GetPrototypeData()[size_t(i)];
        EXPECT_FALSE(missing.prepared);
        EXPECT_EQ(1.0f, missing.height);
        EXPECT_TRUE(missing.materials.empty());
        // The index is in range, yet the result is null, so callers have to test the pointer and
        // not just the index.
        EXPECT_EQ(nullptr, trees.GetPreparedPrototype(i));
    }
    EXPECT_NE(std::string::npos, text.find("A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the Forest asset")) << text;
    EXPECT_NE(std::string::npos, text.find("The tree Bare couldn't be instanced because the prefab contains no valid mesh renderer")) << text;

    // Refreshing replaces the copies; destroying the data destroys them.
    const int firstCopy = prepared.materials[0]->GetInstanceID();
    {
        ConsoleOutput quiet;
        // Repeats the preparation, with the same two faulty prefabs still in the list; the console
        // object takes in what it prints.
        trees.RefreshPrototypes();
    }
    EXPECT_EQ(nullptr, FindObjectByInstanceID(firstCopy));
    // Read from the database again and not through the earlier reference, since refreshing may
    // have rebuilt the vector it points into.
    const int secondCopy = trees.GetPrototypeData()[0].materials[0]->GetInstanceID();
    // The ID of the data stays in m_Made, but TearDown finds no object for it and moves on.
    DestroyObjectNow(&data);
    EXPECT_EQ(nullptr, FindObjectByInstanceID(secondCopy));
}

TEST_F(TreeDatabaseTest, InstancesAreValidatedPlacedAndRemoved)
{
    TerrainData& data = MakeTerrainData(33);
    Heightmap& map = data.GetHeightmap();
    map.SetSize(Vector3f(32, 50, 32));
    // The height grows with x only, from 0 to 1 over 32 cells, so the normalised height at any x
    // equals x. This makes the expected y values below easy to read.
    std::vector<float> ramp(33 * 33);
    for (int j = 0; j < 33; ++j)
        for (int i = 0; i < 33; ++i)
            ramp[size_t(j * 33 + i)] = float(i) / 32.0f;
    map.SetHeights(0, 0, 33, 33, ramp.data(), false);
    MakeUser(data, "User");
    TreeDatabase& trees = data.GetTreeDatabase();
    {
        ConsoleOutput quiet;
        // Default prototypes have no prefab and stay unprepared, but they still count: valid
        // indices are now 0 to 2.
        trees.SetTreePrototypes(std::vector<TreePrototype>(3));
    }

    // x 1.7 and index 9 over three prototypes: x 1, index 2, y kept.
    Changes().clear();
    // GetInstances gives the list itself, so this assignment checks nothing; SetTreeInstances then
    // clamps the values in place and tells the users.
    trees.GetInstances() = {MakeTreeInstance(1.7f, 0.4f, -0.5f, 9), MakeTreeInstance(0.5f, 0.2f, 0.5f, -4)};
    trees.SetTreeInstances();
    EXPECT_EQ((std::vector<std::string>{"User 2"}), Changes());
    EXPECT_EQ(Vector3f(1, 0.4f, 0), trees.GetInstances()[0].position);
    EXPECT_EQ(2, trees.GetInstances()[0].index);
    EXPECT_EQ(0, trees.GetInstances()[1].index);

    // Added trees sample the height map where given, then clamp.
    trees.AddTree(MakeTreeInstance(0.25f, 0.9f, 0.5f, 1));
    EXPECT_NEAR(0.25f, trees.GetInstances().back().position.y, 1e-4f);
    // Past the low edge the ramp yields its edge value 0, and x is then clamped from -3 to 0.
    trees.AddTree(MakeTreeInstance(-3.0f, 0.9f, 0.5f, 1));
    EXPECT_NEAR(0.0f, trees.GetInstances().back().position.y, 1e-4f);
    EXPECT_EQ(0.0f, trees.GetInstances().back().position.x);
    // Until here the first two trees kept the y they were given, 0.4 and 0.2. Now they take the
    // ramp's height at x 1 and x 0.5.
    trees.RecalculateTreePositions();
    EXPECT_NEAR(1.0f, trees.GetInstances()[0].position.y, 1e-4f);
    EXPECT_NEAR(0.5f, trees.GetInstances()[1].position.y, 1e-4f);

    // Removing: radius 0 takes only trees exactly at the point, one exactly at the radius goes, the
    // prototype filter holds, and removing nothing tells nobody.
    trees.GetInstances() = {MakeTreeInstance(0.5f, 0, 0.5f, 0), MakeTreeInstance(0.5f, 0, 0.5f, 1), MakeTreeInstance(0.75f, 0, 0.5f, 0), MakeTreeInstance(0.5f, 0, 0.25f, 1),
                            MakeTreeInstance(0.9f, 0, 0.9f, 0)};
    trees.SetTreeInstances();
    Changes().clear();
    EXPECT_EQ(0, trees.RemoveTrees(Vector2f(0.1f, 0.1f), 0.2f, -1));
    EXPECT_TRUE(Changes().empty());
    // Two trees stand exactly at this point, and the filter takes the one of prototype 1.
    EXPECT_EQ(1, trees.RemoveTrees(Vector2f(0.5f, 0.5f), 0.0f, 1));
    EXPECT_EQ(4u, trees.GetInstances().size());
    EXPECT_EQ((std::vector<std::string>{"User 2"}), Changes());
    // Takes the tree at the point and the one at x 0.75, exactly 0.25 away. The tree at z 0.25 is
    // just as near but has prototype 1. These coordinates are exact in binary, so rounding can't
    // upset the comparison at the radius.
    EXPECT_EQ(2, trees.RemoveTrees(Vector2f(0.5f, 0.5f), 0.25f, 0));
    ASSERT_EQ(2u, trees.GetInstances().size());
    // The survivors keep their order in the list.
    EXPECT_EQ(Vector3f(0.5f, 0, 0.25f), trees.GetInstances()[0].position);
    EXPECT_EQ(Vector3f(0.9f, 0, 0.9f), trees.GetInstances()[1].position);

    // With no prototypes no index names prepared data.
    {
        ConsoleOutput quiet;
        // Setting prototypes also checks the stored trees again: with a count of 0 the largest
        // index is -1, and the first tree's index drops from 1 to that.
        trees.SetTreePrototypes({});
    }
    EXPECT_EQ(-1, trees.GetInstances()[0].index);
    EXPECT_EQ(nullptr, trees.GetPreparedPrototype(trees.GetInstances()[0].index));
}
