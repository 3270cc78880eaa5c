// The data builder's navigation meshes: a NavMesh asset built from a mesh description, whose data
// loads into a mesh the level's settings reach, and refused descriptions naming their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DataBuilderTestSupport.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/OffMeshLink.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/NavMeshBuilder.h"

namespace
{
// Builds levels around a navigation mesh described in JSON, then either loads the result and
// follows its off-mesh link or checks the refusal. BuildAssets fills m_Result, OpenBuiltFolder
// maps the files it lists into a new persistent manager, and Loaded searches those files by class,
// so the three must run in that order. The mesh shared by most cases is a floor of two rows of
// four cells with a single link, which makes 0 the one valid link index.
const char* kMesh = R"({ "origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "height": 2, "rows": ["....", "...."],
    "offMeshLinks": [ { "start": [0.5, 0, 0.5], "end": [3.5, 0, 1.5], "radius": 0.3, "biDirectional": true, "area": 2 } ] })";

class DataBuilderNavMeshTest : public DataBuilderFolderTest
{
protected:
    DataBuilderNavMeshTest() : DataBuilderFolderTest("databuilder_navmesh_") {}
    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }

    bool BuildAssets(const std::string& assets, const std::string& gameObjects = "")
    {
        m_Result = DataBuildResult();
        return BuildDataFolder(R"({ "levels": [ { "gameObjects": [ )" + gameObjects + R"( ], "assets": [ )" + assets + " ] } ] }", m_Folder, m_Result);
    }
    // The Transform comes first, so the link component is components[1], the index the expected
    // errors name.
    static std::string LinkObject(const std::string& link)
    {
        return R"({ "name": "Link", "components": [ { "class": "Transform" }, { "class": "OffMeshLink", "navMeshLink": )" + link + " } ] }";
    }
    void OpenBuiltFolder()
    {
        InitPersistentManager(2);
        // The loaders ask for bare names such as mainData; the remap leads each one to the file in
        // this test's folder.
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
    }
    // The first object of the class among the built file's first local identifiers (the folder
    // opened first).
    template<class T>
    T* Loaded(const char* file)
    {
        // Searching by class keeps the tests free of the order in which the builder numbers
        // objects. An object numbered above 128 would not be found.
        for (int32_t pathId = 1; pathId <= 128; ++pathId)
            if (T* object = dynamic_cast<T*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId(file, pathId))))
                return object;
        // Callers assert on null before they use the object.
        return nullptr;
    }

    DataBuildResult m_Result;
};
} // namespace

TEST_F(DataBuilderNavMeshTest, TheDescriptionBecomesMeshDataThatLoads)
{
    ASSERT_TRUE(BuildAssets(std::string(R"({ "class": "NavMesh", "name": "Floor", "navMesh": )") + kMesh + " }"))
        << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    NavMesh* mesh = Loaded<NavMesh>("sharedassets0.assets");
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetTiledNavMesh(), nullptr);
    EXPECT_STREQ(mesh->GetName(), "Floor");
    // The link's reference as the builder names it for an OffMeshLink component.
    const std::vector<uint32_t> links = OffMeshLinkPolygonRefs(mesh->GetMeshData());
    // The description has one link, so one reference is expected; the assertion also guards
    // links[0] below.
    ASSERT_EQ(links.size(), 1u);
    // The reference is worked out from the stored mesh data, and looking it up in the loaded mesh
    // shows that both agree on it.
    EXPECT_NE(mesh->GetTiledNavMesh()->OffMeshLinkByRef(links[0]), nullptr);
}

// The component names the mesh by its id and the link by its index in offMeshLinks. The two
// objects end up in different files, the mesh in sharedassets0.assets and the component in
// mainData, so both are loaded before their references are compared.
TEST_F(DataBuilderNavMeshTest, ALinkComponentTakesTheReferenceOfItsMeshLink)
{
    ASSERT_TRUE(BuildAssets(std::string(R"({ "class": "NavMesh", "id": "floor", "navMesh": )") + kMesh + " }",
                            LinkObject(R"({ "navMesh": "floor", "link": 0 })")))
        << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    NavMesh* mesh = Loaded<NavMesh>("sharedassets0.assets");
    OffMeshLink* link = Loaded<OffMeshLink>("mainData");
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetNavPolyRef(), OffMeshLinkPolygonRefs(mesh->GetMeshData()).at(0));
}

TEST_F(DataBuilderNavMeshTest, BadNavMeshDescriptionsAreErrorsNamingTheKey)
{
    // Among the link cases, index 1 is just past the end of a mesh with one link, and the last one
    // leaves the index out altogether.
    const struct
    {
        std::string asset;
        std::string error;
        // Last, so that cases about the asset alone can omit it and get an empty string, which
        // builds a level without game objects.
        std::string gameObject;
    } cases[] = {
        {R"({ "class": "Texture2D", "navMesh": { } })", "levels[0].assets[0].navMesh: only a NavMesh takes a navMesh description"},
        {std::string(R"({ "class": "NavMesh", "navMesh": )") + kMesh + R"(, "fields": { "m_MeshData": [] } })",
         "levels[0].assets[0].fields.m_MeshData: the navMesh description gives the mesh data"},
        {R"({ "class": "NavMesh", "navMesh": { "origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "height": 2, "rows": 3 } })",
         "levels[0].assets[0].navMesh.rows"},
        {std::string(R"({ "class": "NavMesh", "id": "floor", "navMesh": )") + kMesh + " }",
         "levels[0].gameObjects[0].components[1].navMeshLink.link: the mesh 'floor' has 1 off-mesh links", LinkObject(R"({ "navMesh": "floor", "link": 1 })")},
        {std::string(R"({ "class": "NavMesh", "id": "floor", "navMesh": )") + kMesh + " }",
         "levels[0].gameObjects[0].components[1].navMeshLink.navMesh: 'nowhere' is no NavMesh", LinkObject(R"({ "navMesh": "nowhere", "link": 0 })")},
        {std::string(R"({ "class": "NavMesh", "id": "floor", "navMesh": )") + kMesh + " }",
         "levels[0].gameObjects[0].components[1].navMeshLink: expected", LinkObject(R"({ "navMesh": "floor" })")},
    };
    for (const auto& c : cases)
    {
        // The last three cases share the same asset text, so the trace needs the game object to
        // tell them apart.
        SCOPED_TRACE(c.asset + c.gameObject);
        EXPECT_FALSE(BuildAssets(c.asset, c.gameObject));
        // An expected text need only begin one of the errors, in any position: the rows case gives
        // just the place and leaves the wording open.
        const bool found = std::any_of(m_Result.errors.begin(), m_Result.errors.end(),
                                       [&](const std::string& e) { return e.compare(0, c.error.size(), c.error) == 0; });
        EXPECT_TRUE(found) << testing::PrintToString(m_Result.errors);
        // A refused build must not leave a level file behind. The cases share one folder, so a
        // file written by one would fail the later ones too.
        EXPECT_FALSE(IsRegularFile(m_Folder + "/mainData"));
    }
}
