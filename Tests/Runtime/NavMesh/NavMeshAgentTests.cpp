// Navigation agents, obstacles and off-mesh link components on a loaded scene mesh.
#include "Runtime/NavMesh/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "Common/LoggedLines.h"
#include "Common/TransferTestSupport.h"
#include "NavMeshEngineTestSupport.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/NavMeshHit.h"
#include "Runtime/NavMesh/NavMeshPath.h"
#include "Runtime/NavMesh/OffMeshLinkData.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

using namespace NavMeshTest;

namespace
{

// Two rooms joined by a drop: the upper floor (x 0..4) at height 0, a gap, the lower one (x 6..10)
// at height 0 too, crossed by one link from (3.5, 0, 1.5) to (6.5, 0, 1.5).
const char* kLinked = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 16, "height": 2, "radius": 0.5,
    "rows": ["....##....", "....##....", "....##....", "....##...."],
    "offMeshLinks": [{"start": [3.5, 0, 1.5], "end": [6.5, 0, 1.5], "radius": 0.4, "biDirectional": false, "area": 2}]})";

// Adds only a suite name. EngineTest gives each test new settings and a fixed clock; there is no
// scene mesh until the test calls LoadScene.
class NavMeshAgentTest : public EngineTest
{
};
} // namespace

TEST_F(NavMeshAgentTest, WithoutMeshAnAgentWarnsAndItsGuardedCallsLogTheirNames)
{
    // Must exist before the agent is made, since the warning is logged while the component is
    // being added.
    LoggedLines log;
    NavMeshAgent& agent = MakeAgent(Vector3f(1, 0, 1));
    EXPECT_EQ(log.Matching("Failed to create agent because there is no valid NavMesh").size(), 1u);
    EXPECT_EQ(agent.GetCrowdSlot(), -1);
    // Being registered with the manager and having a crowd slot are separate: the agent gets its
    // index even though it could not be placed.
    EXPECT_NE(agent.GetManagerIndex(), -1);

    EXPECT_FALSE(agent.SetDestination(Vector3f(2, 0, 2)));
    EXPECT_EQ(agent.GetRemainingDistance(), INFINITY);
    NavMeshHit hit = {};
    EXPECT_FALSE(agent.FindClosestEdge(hit));
    NavMeshPath path;
    EXPECT_FALSE(agent.CalculatePolygonPath(Vector3f(2, 0, 2), path));
    // Starts with the closing quote of the method name, which the loop below puts in front of it.
    const char* const kSentence = "\" can only be called on an active agent that has been placed on a NavMesh.";
    // FindClosestEdge reports itself as DistanceToEdge, so the logged names are not always the C++
    // ones. Each guarded call must log exactly one line.
    for (const char* name : {"SetDestination", "GetRemainingDistance", "DistanceToEdge", "CalculatePolygonPath"})
        EXPECT_EQ(log.Matching(std::string("\"") + name + kSentence).size(), 1u) << name;
    // Unguarded members answer their neutral values.
    EXPECT_EQ(agent.GetPathStatus(), kPathInvalid);
    EXPECT_EQ(agent.GetVelocity(), Vector3f(0, 0, 0));
    // With no crowd agent to ask, the answer is the position the game object was given.
    EXPECT_EQ(agent.GetNextPosition(), Vector3f(1, 0, 1));
    EXPECT_EQ(agent.GetPathEndPosition().x, INFINITY);
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshIsNotPlaced)
{
    LoadScene(kRoom);
    LoggedLines log;
    NavMeshAgent& agent = MakeAgent(Vector3f(30, 0, 30));
    EXPECT_EQ(agent.GetCrowdSlot(), -1);
    // An assertion that ends the test, because the next line indexes the first logged line.
    ASSERT_EQ(log.Matching("Failed to create agent because it is not close enough to the NavMesh").size(), 1u);
    EXPECT_EQ(log.All()[0].instanceID, agent.GetInstanceID());
}

TEST_F(NavMeshAgentTest, ADestinationOnTheSamePolygonOnlyAdjustsTheTarget)
{
    LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    ASSERT_TRUE(agent.SetDestination(Vector3f(5.2f, 0, 5.2f)));
    EXPECT_TRUE(agent.GetPathPending());
    // The search finishes within some frames of stepping; the bound of ten keeps a stuck request
    // from hanging the test.
    for (int i = 0; i < 10 && agent.GetPathPending(); ++i)
        Frame();
    ASSERT_FALSE(agent.GetPathPending());
    // Kept for comparison: adjusting the target may shorten the corridor but must not lengthen it.
    const int corridorLength = CrowdAgentOf(agent).corridor.GetPathCount();
    // Both (5.2, 5.2) and (5.7, 5.7) lie in the room's last cell, so the corridor found before
    // still ends on the right polygon.
    EXPECT_TRUE(agent.SetDestination(Vector3f(5.7f, 0, 5.7f)));
    // The adjustment moves the corridor's end within the next step, with no new search.
    Frame();
    EXPECT_FALSE(agent.GetPathPending());
    EXPECT_EQ(CrowdAgentOf(agent).corridor.GetTarget(), Vector3f(5.7f, 0, 5.7f));
    EXPECT_LE(CrowdAgentOf(agent).corridor.GetPathCount(), corridorLength);
    EXPECT_EQ(agent.GetDestination(), Vector3f(5.7f, 0, 5.7f));
    // Cell (4, 5) is another polygon, so here a new search is needed and the path is pending
    // again.
    EXPECT_TRUE(agent.SetDestination(Vector3f(4.5f, 0, 5.5f)));
    EXPECT_TRUE(agent.GetPathPending());
}

TEST_F(NavMeshAgentTest, AnAgentWithinItsStoppingDistanceIsHeldUntilThePathIsReset)
{
    LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    agent.SetStoppingDistance(2.0f);
    ASSERT_TRUE(agent.SetDestination(Vector3f(5.5f, 0, 0.5f)));
    // Three seconds give the agent time to come within 2 metres of a target 5 metres away and to
    // stop.
    Frames(90);
    const float remaining = agent.GetRemainingDistance();
    EXPECT_LT(remaining, 2.0f);
    // The lower bound shows that the agent really stopped short and did not walk on to the
    // destination.
    EXPECT_GT(remaining, 1.0f);
    const Vector3f held = PositionOf(agent);
    Frames(10);
    EXPECT_NEAR(PositionOf(agent).x, held.x, 0.05f);
    // Being held does not drop the path: it stays complete although the agent never reaches its
    // end.
    EXPECT_EQ(agent.GetPathStatus(), kPathComplete);
}

TEST_F(NavMeshAgentTest, SettersClampAsTheConsistencyCheckDoes)
{
    // No scene is loaded, so the setters run here on an agent without a crowd slot.
    NavMeshAgent& agent = MakeAgent(Vector3f(0, 0, 0));
    agent.SetSpeed(-1.0f);
    agent.SetRadius(0.0f);
    agent.SetHeight(-3.0f);
    agent.SetAvoidancePriority(120);
    agent.SetObstacleAvoidanceType(9);
    // NaN compares false with everything, so it needs care in a clamp; it has to come out as 0.
    agent.SetAcceleration(std::nanf(""));
    EXPECT_EQ(agent.GetSpeed(), 0.0f);
    // Radius and height have a small positive floor, while speed may go down to zero.
    EXPECT_EQ(agent.GetRadius(), 1e-5f);
    EXPECT_EQ(agent.GetHeight(), 1e-5f);
    EXPECT_EQ(agent.GetAvoidancePriority(), 99);
    EXPECT_EQ(agent.GetObstacleAvoidanceType(), 7);
    EXPECT_EQ(agent.GetAcceleration(), 0.0f);
    agent.SetSpeed(1e30f);
    // This is 1e15 rounded to the nearest float, the upper limit for speed.
    EXPECT_EQ(agent.GetSpeed(), 999999986991104.0f);
}

TEST_F(NavMeshAgentTest, TheCrowdRadiusFollowsTheLargerHorizontalScale)
{
    LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(2.5f, 0, 2.5f));
    // The radius takes the larger of the x and z scales, 0.5 * max(2, 3) = 1.5, and the height
    // takes the y scale, 2 * 1 = 2. No frame is run, so the change of scale must reach the crowd
    // by itself.
    GetTransformOf(agent.GetGameObject())->SetLocalScale(Vector3f(2, 1, 3));
    EXPECT_FLOAT_EQ(CrowdAgentOf(agent).settings.radius, 1.5f);
    EXPECT_FLOAT_EQ(CrowdAgentOf(agent).settings.height, 2.0f);
    EXPECT_EQ(CrowdAgentOf(agent).settings.priority, 49);
}

TEST_F(NavMeshAgentTest, TheFacingTurnsTowardsTheVelocityWithoutOvershooting)
{
    LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 2.5f));
    // More than 3000 per frame at 30 frames per second, far beyond the quarter turn needed, so a
    // turn not limited to the remaining angle would shoot past it.
    agent.SetAngularSpeed(100000.0f);
    ASSERT_TRUE(agent.SetDestination(Vector3f(5.5f, 0, 2.5f)));
    for (int i = 0; i < 30; ++i)
    {
        Frame();
        // The angles are in radians, and the limit is half of pi. Each frame is checked, since an
        // overshoot could be corrected again before the last one.
        const float yaw = QuaternionToEuler(GetTransformOf(agent.GetGameObject())->GetRotation()).y;
        // Walking along +x: the facing reaches 90 degrees and never passes it.
        EXPECT_LE(yaw, 1.5707964f + 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(QuaternionToEuler(GetTransformOf(agent.GetGameObject())->GetRotation()).y, 1.5707964f, 0.05f);
}

TEST_F(NavMeshAgentTest, TheBaseOffsetRaisesTheTransformAboveTheMeshPoint)
{
    LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    agent.SetBaseOffset(1.0f);
    // Setting the offset moves the transform at once, before any frame is run.
    EXPECT_NEAR(PositionOf(agent).y, 1.0f, 1e-5f);
    ASSERT_TRUE(agent.SetDestination(Vector3f(3.5f, 0, 0.5f)));
    Frames(10);
    // The write-back did not come back to the agent as a move of its own.
    EXPECT_NEAR(PositionOf(agent).y, 1.0f, 1e-5f);
    // The crowd keeps the point on the mesh, and the offset is added only on the way out to the
    // transform. If it leaked back, the two heights would no longer differ by exactly 1.
    EXPECT_NEAR(CrowdAgentOf(agent).position.y, 0.0f, 1e-5f);
    EXPECT_GT(PositionOf(agent).x, 0.6f);
    EXPECT_EQ(agent.GetNextPosition(), PositionOf(agent));
}

TEST_F(NavMeshAgentTest, AnInvalidCorridorIsRepathedToTheStoredDestinationInTheSameFrame)
{
    NavMesh& scene = LoadScene(kLinked);
    // A second mesh built from the same description gives the same reference, so it can name the
    // link in the scene's mesh too.
    const PolygonRef link = Mesh(kLinked).OffMeshLinks().at(0);
    NavMeshAgent& repathing = MakeAgent(Vector3f(0.5f, 0, 1.5f), "Repathing");
    NavMeshAgent& keeping = MakeAgent(Vector3f(0.5f, 0, 3.5f), "Keeping");
    // Repathing is the setting that differs between the two agents. Both must cross the same link,
    // so switching it off spoils both corridors.
    keeping.SetAutoRepath(false);
    for (NavMeshAgent* agent : {&repathing, &keeping})
        ASSERT_TRUE(agent->SetDestination(Vector3f(9.5f, 0, 1.5f)));
    // Both searches have to be finished first, or a pending path could be taken for a repath
    // below.
    for (int i = 0; i < 10 && (repathing.GetPathPending() || keeping.GetPathPending()); ++i)
        Frame();
    ASSERT_EQ(repathing.GetPathStatus(), kPathComplete);
    // The link on both corridors no longer passes the filter: the corridors turn invalid.
    scene.GetTiledNavMesh()->SetOffMeshLinkActivated(link, false);
    // One frame must both notice the broken corridor and file the new request, so the first agent
    // is already pending when it returns, while the other is left with an invalid path.
    Frame();
    EXPECT_TRUE(repathing.GetPathPending());
    EXPECT_FALSE(keeping.GetPathPending());
    EXPECT_EQ(keeping.GetPathStatus(), kPathInvalid);
    for (int i = 0; i < 10 && repathing.GetPathPending(); ++i)
        Frame();
    // Without the link the target beyond the drop cannot be reached.
    EXPECT_EQ(repathing.GetPathStatus(), kPathPartial);
}

TEST_F(NavMeshAgentTest, PathsCanBeCalculatedCopiedAndSet)
{
    LoadScene(kRoom);
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 0.5f));
    NavMeshPath path;
    ASSERT_TRUE(agent.CalculatePolygonPath(Vector3f(5.5f, 0, 5.5f), path));
    EXPECT_EQ(path.status, kPathComplete);
    ASSERT_TRUE(agent.SetPath(path));
    // The path is taken over as it is, without a search, so nothing is pending.
    EXPECT_FALSE(agent.GetPathPending());
    NavMeshPath copy;
    agent.CopyPathTo(copy);
    EXPECT_EQ(copy.polygonCount, path.polygonCount);
    EXPECT_EQ(copy.status, kPathComplete);
    // A path that was never calculated is refused.
    NavMeshPath invalid;
    EXPECT_FALSE(agent.SetPath(invalid));
}

TEST_F(NavMeshAgentTest, TheStoredFormHoldsTheFieldsInOrder)
{
    NavMeshAgent& agent = MakeAgent(Vector3f(0, 0, 0));
    agent.SetRadius(0.75f);
    agent.SetWalkableMask(5);
    const std::vector<uint8_t> written = RecordTransferTest::Write(agent);
    // The behaviour's part (game object reference 8, enabled 1 aligned to 4), six 4-byte fields,
    // three flags aligned, four 4-byte fields.
    ASSERT_EQ(written.size(), 12u + 24u + 4u + 16u);
    float radius;
    // The radius is the first field after the 12 bytes of the behaviour. The bytes are copied out
    // because a byte buffer must not be read through a float pointer.
    std::memcpy(&radius, written.data() + 12, 4);
    EXPECT_EQ(radius, 0.75f);
    uint32_t mask;
    // Offset 48: 12 bytes of behaviour, 24 of fields, 4 of flags, then two more 4-byte fields
    // before the mask.
    std::memcpy(&mask, written.data() + 12 + 24 + 4 + 8, 4);
    EXPECT_EQ(mask, 5u);
    // A second agent, still with its initial values, shows that what is read back comes from the
    // bytes.
    NavMeshAgent& again = MakeAgent(Vector3f(0, 0, 0), "Again");
    RecordTransferTest::Read(written, again);
    EXPECT_EQ(again.GetRadius(), 0.75f);
    EXPECT_EQ(again.GetWalkableMask(), 5u);
}

TEST_F(NavMeshAgentTest, AnObstacleEntersTheCrowdWithItsScaledShape)
{
    NavMeshObstacle& early = MakeObstacle(Vector3f(1, 0, 1));
    EXPECT_EQ(early.GetCrowdSlot(), -1);
    LoadScene(kRoom);
    // Mesh loads do not re-add obstacles.
    EXPECT_EQ(early.GetCrowdSlot(), -1);
    NavMeshObstacle& obstacle = MakeObstacle(Vector3f(2, 0, 2));
    // The larger horizontal scale widens the radius, 0.5 * max(1, 2) = 1, and the y scale raises
    // the height, 2 * 3 = 6.
    GetTransformOf(obstacle.GetGameObject())->SetLocalScale(Vector3f(1, 3, 2));
    ASSERT_NE(obstacle.GetCrowdSlot(), -1);
    float radius = 0.0f, height = 0.0f;
    obstacle.CrowdShape(radius, height);
    EXPECT_FLOAT_EQ(radius, 1.0f);
    EXPECT_FLOAT_EQ(height, 6.0f);
    // Only the obstacle made after the load is counted.
    EXPECT_EQ(SceneCrowd().GetObstacleCount(), 1);

    GetTransformOf(obstacle.GetGameObject())->SetPosition(Vector3f(3, 0, 3));
    // Moving the transform alone gives the obstacle no velocity; what SetVelocity stores is what
    // is read back.
    EXPECT_EQ(obstacle.GetVelocity(), Vector3f(0, 0, 0));
    obstacle.SetVelocity(Vector3f(1, 0, 0));
    EXPECT_EQ(obstacle.GetVelocity(), Vector3f(1, 0, 0));
    // Disabling gives the slot back, so the crowd's count falls with it.
    obstacle.SetEnabled(false);
    EXPECT_EQ(obstacle.GetCrowdSlot(), -1);
    EXPECT_EQ(SceneCrowd().GetObstacleCount(), 0);
}

TEST_F(NavMeshAgentTest, AnAgentCrossesTheLinkAndReportsIt)
{
    NavMesh& scene = LoadScene(kLinked);
    NavMeshAgent& agent = MakeAgent(Vector3f(0.5f, 0, 1.5f));
    ASSERT_TRUE(agent.SetDestination(Vector3f(9.5f, 0, 1.5f)));
    // Enough for the path to be found, so that the link ahead on the corridor is known while the
    // agent is still far from it.
    Frames(2);
    OffMeshLinkData next = {};
    agent.GetNextOffMeshLinkData(next);
    ASSERT_EQ(next.valid, 1);
    EXPECT_EQ(next.activated, 1);
    EXPECT_EQ(next.startPosition, Vector3f(3.5f, 0, 1.5f));
    bool wasOnLink = false;
    // Stops on the first frame on the link, because the current link's data has to be read while
    // the agent is still there.
    for (int i = 0; i < 200 && !wasOnLink; ++i)
    {
        Frame();
        wasOnLink = agent.GetIsOnOffMeshLink();
    }
    ASSERT_TRUE(wasOnLink);
    OffMeshLinkData current = {};
    agent.GetCurrentOffMeshLinkData(current);
    EXPECT_EQ(current.valid, 1);
    EXPECT_EQ(current.endPosition, Vector3f(6.5f, 0, 1.5f));
    Frames(200);
    EXPECT_NEAR(PositionOf(agent).x, 9.5f, 0.1f);
    (void)scene;
}

TEST_F(NavMeshAgentTest, ALinkComponentMirrorsItsStateIntoTheMesh)
{
    NavMesh& scene = LoadScene(kLinked);
    TiledNavMesh& mesh = *scene.GetTiledNavMesh();
    const PolygonRef ref = Mesh(kLinked).OffMeshLinks().at(0);
    GameObject& g = MakeGameObject("Link", "OffMeshLink", Vector3f(0, 0, 0));
    OffMeshLink& link = *GetComponent<OffMeshLink>(g);

    // Reference 0: the mesh is left alone.
    const uint32_t counter = mesh.GetChangeCounter();
    link.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(mesh.GetChangeCounter(), counter);

    // The reference is set before the write, so the stored form carries it and the read below does
    // not lose it.
    link.SetNavPolyRef(ref);
    std::vector<uint8_t> written = RecordTransferTest::Write(link);
    // m_Activated is the stored form's last byte.
    written.back() = 0;
    // Reading only fills the fields; the awake that follows carries the flag and the owner into
    // the mesh. Going through the stored form tests the load path and not the setter.
    RecordTransferTest::Read(written, link);
    link.AwakeAfterLoad(kDidLoadFromDisk);
    uint16_t state = 0;
    ASSERT_TRUE(NavStatusSucceeded(mesh.GetOffMeshLinkState(ref, state)));
    EXPECT_EQ(state & kNavLinkActivated, 0);
    int32_t owner = 0;
    mesh.GetOffMeshLinkOwner(ref, owner);
    // The mesh keeps the component's instance ID as the link's owner.
    EXPECT_EQ(owner, link.GetInstanceID());

    const uint32_t before = mesh.GetChangeCounter();
    // The link is already off, so this is a repeat and must not count as a change: calculated
    // paths are stamped with this counter.
    link.SetActivated(false);
    EXPECT_EQ(mesh.GetChangeCounter(), before);
    link.SetActivated(true);
    mesh.GetOffMeshLinkState(ref, state);
    EXPECT_NE(state & kNavLinkActivated, 0);
    EXPECT_FALSE(link.GetOccupied());
}
