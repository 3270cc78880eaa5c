// The crowd over a few frames on small meshes.
#include "NavMeshTestSupport.h"

#include "Runtime/NavMesh/Crowd.h"

#include <gtest/gtest.h>

using namespace NavMeshTest;

namespace
{
// Thirty steps make one second, so Run(30) lets a Walker cover at most 2 metres.
const float kStep = 1.0f / 30.0f;
// A 12 x 5 room; an island beyond a gap reached by an off-mesh link.
const char* const kCrowdRoom = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 6, "rows": ["............", "............", "............", "............", "............"], "height": 2})";
// The gap over x 4..6 cuts the floor in two, so the link from x 3.5 to x 6.5 is the only way
// across.
const char* const kCrowdIslands = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 8, "rows": ["....##....", "....##...."], "height": 2,
    "offMeshLinks": [ {"start": [3.5, 0, 0.5], "end": [6.5, 0, 0.5], "radius": 0.5} ]})";

// The extra flags are OR-ed onto the common set, so obstacle avoidance stays off unless a test
// asks for it. At these settings full speed is reached from rest in 2 / 8 = 0.25 seconds.
CrowdAgentSettings Walker(uint8_t extra = 0)
{
    CrowdAgentSettings s;
    s.radius = 0.4f;
    s.height = 2.0f;
    s.maxSpeed = 2.0f;
    s.maxAcceleration = 8.0f;
    s.updateFlags = CrowdAgentSettings::FlagSeparation | CrowdAgentSettings::FlagOptimiseVisibility | CrowdAgentSettings::FlagOptimiseTopology |
                    CrowdAgentSettings::FlagAutoBraking | CrowdAgentSettings::FlagAutoTraverseOffMeshLinks | extra;
    return s;
}

// The crowd is given a pointer into the mesh, so the mesh must stay the first member: it is then
// built before the crowd and destroyed after it.
struct World
{
    Mesh mesh;
    Crowd crowd;
    explicit World(const char* description) : mesh(description) { EXPECT_TRUE(crowd.Init(4, 5.0f, &mesh.mesh, 100)); }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            crowd.Update(kStep);
    }
    // The target polygon is looked up from x and z alone. The call only files the request; nothing
    // moves until Run steps the crowd.
    bool Send(int slot, const Vector3f& to) { return crowd.RequestMoveTarget(slot, mesh.At(to.x, to.z), to); }
};
} // namespace

TEST(Crowd, IdleAgentsStayAndAnEmptyCrowdDoesNothing)
{
    World w(kCrowdRoom);
    w.Run(3);
    const int a = w.crowd.AddAgent(Vector3f(2.5f, 0.3f, 2.5f), Walker());
    ASSERT_EQ(a, 0);
    EXPECT_EQ(w.crowd.GetAgent(a)->position, Vector3f(2.5f, 0, 2.5f)); // placed on the mesh
    w.Run(30);
    EXPECT_EQ(w.crowd.GetAgent(a)->state, AgentIdle);
    EXPECT_EQ(w.crowd.GetAgent(a)->position, Vector3f(2.5f, 0, 2.5f));
    // A point with no mesh near it gives slot -1, and GetAgent answers null for that slot, so a
    // failed add can be detected either way.
    EXPECT_EQ(w.crowd.AddAgent(Vector3f(50, 0, 50), Walker()), -1);
    EXPECT_EQ(w.crowd.GetAgent(-1), nullptr);
}

TEST(Crowd, WalksToItsTargetBrakesAndArrives)
{
    World w(kCrowdRoom);
    const int a = w.crowd.AddAgent(Vector3f(0.5f, 0, 2.5f), Walker());
    ASSERT_TRUE(w.Send(a, Vector3f(10.5f, 0, 2.5f)));
    // While its request waits in the queue the agent keeps its place.
    EXPECT_EQ(w.crowd.GetAgent(a)->state, AgentWalking);
    // The velocity is still zero before the first step, so without this one the loop below would
    // end at once.
    w.Run(1);
    bool braked = false;
    // Ends when the agent stands still. The 300 frames (10 seconds) are only a bound: 10 metres at
    // 2 m/s take about 5 seconds plus speeding up and braking.
    for (int i = 0; i < 300 && w.crowd.GetAgent(a)->velocity != Vector3f(0, 0, 0); ++i)
    {
        w.Run(1);
        // Latched each frame, because the flag is only looked at while the agent is still moving.
        braked = braked || w.crowd.GetAgent(a)->braking;
        EXPECT_LE(Magnitude(w.crowd.GetAgent(a)->velocity), 2.0f + 1e-3f);
    }
    const CrowdAgent& agent = *w.crowd.GetAgent(a);
    EXPECT_TRUE(braked);
    EXPECT_NEAR(agent.position.x, 10.5f, 0.05f);
    EXPECT_NEAR(agent.position.z, 2.5f, 0.05f);
    // The corridor is used up along the way, so on arrival only the polygon underfoot is left.
    EXPECT_EQ(agent.corridor.GetPathCount(), 1);
    EXPECT_NEAR(w.crowd.RemainingDistance(a), 0.0f, 0.05f);
}

TEST(Crowd, TwoAgentsOnOneSpotAreSeparatedSideways)
{
    World w(kCrowdRoom);
    // Both bound for the same place: pushed apart across their desired velocities, to either side.
    const int a = w.crowd.AddAgent(Vector3f(2.5f, 0, 2.5f), Walker(CrowdAgentSettings::FlagObstacleAvoidance));
    const int b = w.crowd.AddAgent(Vector3f(2.5f, 0, 2.5f), Walker(CrowdAgentSettings::FlagObstacleAvoidance));
    ASSERT_TRUE(w.Send(a, Vector3f(10.5f, 0, 2.5f)));
    ASSERT_TRUE(w.Send(b, Vector3f(10.5f, 0, 2.5f)));
    w.Run(10);
    const Vector3f pa = w.crowd.GetAgent(a)->position, pb = w.crowd.GetAgent(b)->position;
    EXPECT_GT(std::sqrt(DistanceSquared2D(pa, pb)), 0.05f);
    // A negative product means the two stand on opposite sides of the line z = 2.5; offsets of
    // -0.1 and 0.1 would give -0.01.
    EXPECT_LT((pa.z - 2.5f) * (pb.z - 2.5f), 0.0f);
}

TEST(Crowd, PriorityDecidesWhoAvoids)
{
    World w(kCrowdRoom);
    // Both settings come from one copy, so the priority is the only difference between the agents.
    CrowdAgentSettings important = Walker(CrowdAgentSettings::FlagObstacleAvoidance), ordinary = important;
    important.priority = 99;
    ordinary.priority = 49;
    const int high = w.crowd.AddAgent(Vector3f(2.5f, 0, 2.5f), important);
    // The agents are 0.7 apart, less than their two radii of 0.4 together, so distance cannot be
    // why one of them has no neighbour.
    const int low = w.crowd.AddAgent(Vector3f(3.2f, 0, 2.5f), ordinary);
    w.Run(1);
    // The important agent takes no less important one as its neighbour; the other sees it.
    EXPECT_EQ(w.crowd.GetAgent(high)->neighbourCount, 0);
    EXPECT_EQ(w.crowd.GetAgent(low)->neighbourCount, 1);
}

TEST(Crowd, TakesTheLinkAndWaitsWhileItIsOccupied)
{
    World w(kCrowdIslands);
    const int a = w.crowd.AddAgent(Vector3f(0.5f, 0, 0.5f), Walker());
    ASSERT_TRUE(w.Send(a, Vector3f(9.5f, 0, 0.5f)));
    const PolygonRef link = w.mesh.OffMeshLinks().at(0);
    // Another agent is on the link: this one waits at its start.
    w.mesh.mesh.SetOffMeshLinkOccupied(link, true);
    // Three seconds are ample for the 3 metres to the link's start, so the agent has come to rest
    // there when it is checked.
    w.Run(90);
    EXPECT_EQ(w.crowd.GetAgent(a)->state, AgentWaitingAtOffMeshLink);
    EXPECT_LT(w.crowd.GetAgent(a)->position.x, 4.0f);
    EXPECT_LT(Magnitude(w.crowd.GetAgent(a)->velocity), 0.05f);
    w.mesh.mesh.SetOffMeshLinkOccupied(link, false);
    bool crossed = false;
    // The loop runs on after the crossing is seen, because the position checked below is the
    // target's, well beyond the link's end.
    for (int i = 0; i < 200; ++i)
    {
        w.Run(1);
        crossed = crossed || w.crowd.GetAgent(a)->state == AgentOnOffMeshLink;
    }
    EXPECT_TRUE(crossed);
    EXPECT_NEAR(w.crowd.GetAgent(a)->position.x, 9.5f, 0.05f);
    // The crossing must hand the link back as free, or the next agent to arrive would wait at its
    // start.
    EXPECT_TRUE(w.mesh.mesh.IsOffMeshLinkFree(link));
}

TEST(Crowd, QueuedRequestsWaitTheirTurn)
{
    World w(kCrowdRoom);
    std::vector<int> slots;
    for (int i = 0; i < 10; ++i)
        slots.push_back(w.crowd.AddAgent(Vector3f(0.5f + float(i), 0, 0.5f), Walker()));
    // Ten agents in 16 slots agree with a capacity doubled twice, 4 to 8 to 16.
    EXPECT_EQ(w.crowd.GetAgentCapacity(), 16); // grown from 4
    // The targets run in the reverse order of the starts: slot 0 goes from x 0.5 to 11.5, slot 9
    // from 9.5 to 2.5, so the ways cross. Every request is accepted, including those the queue has
    // no room for yet.
    for (int slot : slots)
        ASSERT_TRUE(w.Send(slot, Vector3f(11.5f - float(slot), 0, 4.5f)));
    // Eight searches fit the queue; the last two wait in place and are queued later.
    w.Run(1);
    EXPECT_EQ(w.crowd.GetAgent(slots[9])->corridor.GetPathCount(), 1);
    EXPECT_EQ(w.crowd.GetAgent(slots[9])->position, Vector3f(9.5f, 0, 0.5f));
    // The longest way, slot 0's, is about 11.7 metres, or 5.9 seconds at full speed; 200 frames
    // give 6.7. The tolerance of 0.6 leaves room for agents that push each other aside near their
    // targets.
    w.Run(200);
    for (int slot : slots)
        EXPECT_NEAR(w.crowd.GetAgent(slot)->position.z, 4.5f, 0.6f) << slot;
}

TEST(Crowd, ObstacleSlotsAreReused)
{
    World w(kCrowdRoom);
    // Each declarator is a full initialisation of its own, so the three calls run from left to
    // right and the slots can be compared in order.
    const int a = w.crowd.AddObstacle(), b = w.crowd.AddObstacle(), c = w.crowd.AddObstacle();
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({0, 1, 2}));
    w.crowd.RemoveObstacle(b);
    EXPECT_EQ(w.crowd.GetObstacleCount(), 2);
    // Slot 1 was freed in the middle and is handed out again before any new slot; the next three
    // calls then have to go beyond slot 2.
    EXPECT_EQ(w.crowd.AddObstacle(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(w.crowd.AddObstacle(), 3);
    EXPECT_EQ(w.crowd.GetObstacleCount(), 6);

    // An agent standing where an obstacle stands is pushed away from it.
    const int agent = w.crowd.AddAgent(Vector3f(5.5f, 0, 2.5f), Walker(CrowdAgentSettings::FlagObstacleAvoidance));
    // The obstacle's centre is 0.3 from the agent's while their radii add up to 0.9, so they
    // overlap. It lies on the +x side, so the push goes towards smaller x.
    w.crowd.SetObstaclePosition(c, Vector3f(5.8f, 0, 2.5f));
    w.crowd.SetObstacleShape(c, 0.5f, 2.0f);
    w.Run(10);
    EXPECT_LT(w.crowd.GetAgent(agent)->position.x, 5.5f);
}

TEST(Crowd, AvoidanceTypeBeyondTheSetsIsClamped)
{
    World w(kCrowdRoom);
    CrowdAgentSettings s = Walker(CrowdAgentSettings::FlagObstacleAvoidance);
    s.obstacleAvoidanceType = 200;
    const int a = w.crowd.AddAgent(Vector3f(1.5f, 0, 1.5f), s);
    // The clamp is applied when the agent is added, so the stored settings already hold a usable
    // index.
    EXPECT_EQ(w.crowd.GetAgent(a)->settings.obstacleAvoidanceType, 7);
    // A neighbour beside its way makes it sample.
    w.crowd.AddAgent(Vector3f(2.5f, 0, 2.5f), Walker(CrowdAgentSettings::FlagObstacleAvoidance));
    ASSERT_TRUE(w.Send(a, Vector3f(8.5f, 0, 1.5f)));
    w.Run(30);
    // Passing x 2.0 after one second shows that the agent still makes headway with the clamped
    // type in use.
    EXPECT_GT(w.crowd.GetAgent(a)->position.x, 2.0f);
}
