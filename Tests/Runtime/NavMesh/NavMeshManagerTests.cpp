// The navigation manager and the settings objects: stepping the crowd with the clock, loading and
// unloading meshes with agents registered, the agent list, and the layer table.
#include "Runtime/NavMesh/NavMeshManager.h"

#include "Common/LoggedLines.h"
#include "Common/TransferTestSupport.h"
#include "NavMeshEngineTestSupport.h"

using namespace NavMeshTest;

namespace
{
// Adds nothing to EngineTest, from which the settings, the clock and the helpers for scenes,
// agents and frames come.
class NavMeshManagerTest : public EngineTest
{
};
} // namespace

TEST_F(NavMeshManagerTest, TheSettingsClassPublishesTheManager)
{
    // Has to come first, since two null pointers would pass the comparison below.
    ASSERT_NE(GetNavMeshManager(), nullptr);
    EXPECT_EQ(GetNavMeshManagerInterface(), GetNavMeshManager());
}

TEST_F(NavMeshManagerTest, AgentsWalkWithTheClockAndStandStillWhenItIsPaused)
{
    LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    // A slot of -1 means the agent is not in the crowd, and then the walk below would test
    // nothing.
    ASSERT_NE(agent.GetCrowdSlot(), -1);
    ASSERT_TRUE(agent.SetDestination(Vector3f(5.5f, 0, 5.5f)));
    Frames(15);
    // Kept as a copy, so that the position after the pause is compared with a value that cannot
    // move along with the agent.
    const Vector3f moved = PositionOf(agent);
    EXPECT_GT(moved.x, 0.6f);
    m_Time->SetTimeScale(0.0f);
    Frames(3);
    // Exact equality: with a time scale of 0 the frames may not shift the agent at all.
    EXPECT_EQ(PositionOf(agent), moved);
    m_Time->SetTimeScale(1.0f);
    Frames(120);
    EXPECT_NEAR(PositionOf(agent).x, 5.5f, 0.05f);
    EXPECT_NEAR(PositionOf(agent).z, 5.5f, 0.05f);
}

TEST_F(NavMeshManagerTest, ALevelWithoutMeshKeepsAgentsRegisteredAndTheNextMeshTakesThemBack)
{
    LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    ASSERT_NE(agent.GetCrowdSlot(), -1);
    {
        LoggedLines log;
        // Plays the load of a level that has no mesh. The log lives only in this block, so it
        // covers just this step, which must not write a line.
        m_Settings->SetNavMesh(nullptr);
        m_Settings->AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_TRUE(log.All().empty());
    }
    EXPECT_EQ(agent.GetCrowdSlot(), -1);
    EXPECT_EQ(GetNavMeshManager()->GetNavQuery(), nullptr);
    // Leaving the crowd is not unregistering: the agent loses its slot but keeps its place in the
    // manager's list, and through that the next mesh finds it.
    ASSERT_EQ(GetNavMeshManager()->GetAgents().size(), 1u);
    // A frame must also run with an agent registered and no mesh loaded.
    Frame();

    LoadScene(kRoom);
    EXPECT_NE(agent.GetCrowdSlot(), -1);
}

TEST_F(NavMeshManagerTest, AMeshWithoutFirstTileChangesNothing)
{
    NavMesh& scene = LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    const int slot = agent.GetCrowdSlot();
    // Every cell blocked: the data holds no tile.
    NavMesh& empty = MakeMesh(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "height": 2, "rows": ["##"]})");
    // The mesh object exists, so what is tested is a mesh without tiles and not a null pointer.
    ASSERT_NE(empty.GetTiledNavMesh(), nullptr);
    GetNavMeshManager()->LoadMesh(empty.GetTiledNavMesh(), nullptr);
    // The refused mesh replaces nothing: the manager keeps the scene's mesh and the agent its
    // slot.
    EXPECT_EQ(GetNavMeshManager()->GetTiledNavMesh(), scene.GetTiledNavMesh());
    EXPECT_EQ(agent.GetCrowdSlot(), slot);
}

TEST_F(NavMeshManagerTest, UnregisteringMovesTheLastAgentIntoTheFreedPlace)
{
    LoadScene(kRoom);
    NavMeshAgent& first = MakeAgent(Vector3f(0.5f, 0, 0.5f), "First");
    MakeAgent(Vector3f(2.5f, 0, 0.5f), "Second");
    NavMeshAgent& third = MakeAgent(Vector3f(4.5f, 0, 0.5f), "Third");
    EXPECT_EQ(third.GetManagerIndex(), 2);
    first.SetEnabled(false);
    EXPECT_EQ(first.GetManagerIndex(), -1);
    EXPECT_EQ(first.GetCrowdSlot(), -1);
    ASSERT_EQ(GetNavMeshManager()->GetAgents().size(), 2u);
    // The list goes from First, Second, Third to Third, Second. The moved agent's stored index has
    // to follow, from 2 to 0, or it would no longer name the agent's own place.
    EXPECT_EQ(GetNavMeshManager()->GetAgents()[0], &third);
    EXPECT_EQ(third.GetManagerIndex(), 0);
}

TEST_F(NavMeshManagerTest, DestroyingTheSceneMeshTakesAgentsOutOfTheCrowd)
{
    NavMesh& scene = LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    ASSERT_NE(agent.GetCrowdSlot(), -1);
    // Calling Create on the loaded mesh is enough: the manager lets go of its query and the agent
    // loses its slot, though the NavMesh object itself lives on.
    scene.Create();
    EXPECT_EQ(agent.GetCrowdSlot(), -1);
    EXPECT_EQ(GetNavMeshManager()->GetNavQuery(), nullptr);
}

TEST_F(NavMeshManagerTest, LayerNamesAndCosts)
{
    NavMeshLayers& layers = *GetNavMeshLayers();
    struct Case
    {
        const char* name;
        int layer;
    };
    // A name that no layer has gives -1.
    for (const Case& c : {Case{"Not Walkable", 0}, Case{"Default", 1}, Case{"Jump", 2}, Case{"", 3}, Case{"Walkway", -1}})
        EXPECT_EQ(layers.GetLayerFromName(c.name), c.layer) << c.name;
    EXPECT_EQ(layers.GetLayerCost(2), 2.0f);
    // Created after the valid calls, so the count of two belongs to the two bad indices. Layers
    // run from 0 to 31, which makes 32 the first index past the end. Reading it yields 0.
    LoggedLines log;
    EXPECT_EQ(layers.GetLayerCost(32), 0.0f);
    layers.SetLayerCost(-1, 3.0f);
    EXPECT_EQ(log.Matching("Index out of bounds").size(), 2u);
}

TEST_F(NavMeshManagerTest, ALayerCostChangeReachesEveryAgentAndStampsPathsStale)
{
    LoadScene(kRoom);
    NavMeshAgent& walking = MakeAgent(Vector3f(0.5f, 0, 0.5f), "Walking");
    NavMeshAgent& idle = MakeAgent(Vector3f(5.5f, 0, 0.5f), "Idle");
    ASSERT_TRUE(walking.SetDestination(Vector3f(5.5f, 0, 5.5f)));
    Frames(2);
    ASSERT_TRUE(walking.GetHasPath());
    // Checked before the change, so that the stale mark afterwards can only come from the new
    // cost.
    ASSERT_FALSE(walking.GetIsPathStale());
    GetNavMeshLayers()->SetLayerCost(1, 5.0f);
    EXPECT_EQ(walking.GetLayerCost(1), 5.0f);
    // The agent without a destination takes the cost too, so a path it asks for later uses it.
    EXPECT_EQ(idle.GetLayerCost(1), 5.0f);
    EXPECT_EQ(GetNavMeshLayers()->GetLayerCost(1), 5.0f);
    EXPECT_TRUE(walking.GetIsPathStale());
}

TEST_F(NavMeshManagerTest, LayersAndSettingsStoredForms)
{
    NavMeshLayers& layers = *GetNavMeshLayers();
    const std::vector<uint8_t> written = RecordTransferTest::Write(layers);
    // 32 entries of a name (length and characters aligned), a cost and an edit type.
    size_t expected = 0;
    // Characters are padded to a multiple of 4. "Default" has 7, padded to 8, so its entry takes 4
    // + 8 + 8 = 20 bytes, and "Jump" takes 4 + 4 + 8 = 16.
    for (int layer = 0; layer < 32; ++layer)
        expected += 4 + (layers.GetLayer(layer).name.size() + 3) / 4 * 4 + 8;
    EXPECT_EQ(written.size(), expected);
    const std::string tree = RecordTransferTest::DescribeTypeTree(layers, sizeof(NavMeshLayers));
    EXPECT_NE(tree.find("NavMeshLayerData Built-in Layer 2"), std::string::npos) << tree;
    EXPECT_NE(tree.find("NavMeshLayerData User Layer 28"), std::string::npos) << tree;

    EXPECT_EQ(RecordTransferTest::Write(*m_Settings).size(), 8u);
}
