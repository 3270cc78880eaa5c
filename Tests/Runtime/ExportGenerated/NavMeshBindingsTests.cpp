// Navigation from scripts: the static queries with and without a scene mesh, paths and their
// cached corners, agents on and off the mesh.
#include "Runtime/ExportGenerated/NavMeshBindings.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "ScriptDeviceTestSupport.h"
#include "Tools/DataBuilder/NavMeshImporter.h"

namespace
{
// Gives each test navigation settings of its own and puts the previous manager back afterwards.
// The room is loaded only by the tests that ask for it, so the others see a scene without a mesh.
class NavMeshBindingsTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_SavedSettings = GetManagerInSlot(kNavMeshSettingsSlot);
        m_Settings = static_cast<NavMeshSettings*>(CreateObjectOfClass(kClassNavMeshSettings, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInSlot(kNavMeshSettingsSlot, m_Settings);
        // Layers are created only if the slot is empty. A non-null m_Layers therefore means that
        // this fixture made them and has to remove them again.
        if (GetManagerInSlot(kNavMeshLayersSlot) == nullptr)
        {
            m_Layers = CreateObjectOfClass(kClassNavMeshLayers, 0, kMemBaseObject, kCreateObjectDefault);
            SetManagerInSlot(kNavMeshLayersSlot, m_Layers);
        }
    }
    void TearDown() override
    {
        // The manager lets go of the loaded mesh first, because the objects behind it are
        // destroyed further down.
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->LoadMesh(nullptr, nullptr);
        // The slot gets its former object back before m_Settings is destroyed, so it does not
        // point at a dead object in between.
        SetManagerInSlot(kNavMeshSettingsSlot, m_SavedSettings);
        DestroyObjectNow(m_Settings);
        if (m_Layers != nullptr)
        {
            SetManagerInSlot(kNavMeshLayersSlot, nullptr);
            DestroyObjectNow(m_Layers);
        }
        if (m_Mesh != nullptr)
            DestroyObjectNow(m_Mesh);
        ScriptHostTest::TearDown();
    }
    // A 6 x 6 room of 1-metre cells from the origin becomes the scene's mesh.
    void LoadRoom()
    {
        // Kept in the member before anything can fail, so TearDown destroys the mesh even when the
        // data below is rejected.
        m_Mesh = static_cast<NavMesh*>(CreateObjectOfClass(kClassNavMesh, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<std::string> errors;
        ASSERT_TRUE(WriteNavMeshData(nlohmann::json::parse(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 8, "height": 2, "radius": 0.5,
            "rows": ["......", "......", "......", "......", "......", "......"]})"),
                                     "navMesh", m_Mesh->GetMeshData(), errors));
        // The mesh wakes up with its data already written, then goes to the settings, which wake
        // last and so already hold it.
        m_Mesh->AwakeAfterLoad(kDidLoadFromDisk);
        m_Settings->SetNavMesh(m_Mesh);
        m_Settings->AwakeAfterLoad(kDidLoadFromDisk);
    }

    NavMeshSettings* m_Settings = nullptr;
    NavMesh* m_Mesh = nullptr;
    Object* m_SavedSettings = nullptr;
    // Stays null when the slot was filled before the test; TearDown then leaves the layers alone.
    Object* m_Layers = nullptr;
};
} // namespace

TEST_F(NavMeshBindingsTest, StaticQueriesWithoutMeshAnswerTheirEmptyResults)
{
    std::string log;
    EXPECT_EQ("False,3,5,False;False,True,True;0,0;False,Invalid;2,-1,2,0", CallQuietly("VezerTests.NavigationCalls:WithoutMesh()", nullptr, log))
        << log;
    // Exactly one: of all the queries made without a mesh, a single one may complain about an
    // index.
    EXPECT_EQ(CountInText(log, "Index out of bounds"), 1u) << log;
}

TEST_F(NavMeshBindingsTest, PathsKeepTheirCornersUntilCleared)
{
    LoadRoom();
    std::string log;
    EXPECT_EQ("Invalid,0;True,Complete,2,5.5,True;False,0;False,0;144,216;True,0,True", CallQuietly("VezerTests.NavigationCalls:Paths()", nullptr, log))
        << log;
}

TEST_F(NavMeshBindingsTest, AgentsOffTheMeshAnswerNeutrallyAndNamePlacedOperations)
{
    LoadRoom();
    std::string log;
    EXPECT_EQ("Invalid,0,Invalid;NullReferenceException|(null);True,True,0,Good,True;False,4.5;False,True",
              CallQuietly("VezerTests.NavigationCalls:Agents()", nullptr, log))
        << log;
    // The room is loaded here, so this message is about the agent's distance from the mesh and not
    // about a missing mesh. Both messages must come once each, which also rules out the other
    // agent members logging the same text.
    EXPECT_EQ(CountInText(log, "Failed to create agent because it is not close enough to the NavMesh"), 1u) << log;
    EXPECT_EQ(CountInText(log, "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."), 1u) << log;
}
