// Velocity sampling against discs and walls.
#include "Runtime/NavMesh/AvoidanceSampleLog.h"
#include "Runtime/NavMesh/AvoidanceSampler.h"

#include <gtest/gtest.h>

namespace
{
struct Sampler
{
    AvoidanceSampler* sampler = AvoidanceSampler::Create();
    Sampler() { sampler->Init(8, 8); }
    ~Sampler() { AvoidanceSampler::Delete(sampler); }
    AvoidanceSampler* operator->() { return sampler; }
};

AvoidanceParams Set(int divisions, int rings, int depth)
{
    AvoidanceParams p;
    p.divisions = uint8_t(divisions);
    p.rings = uint8_t(rings);
    p.depth = uint8_t(depth);
    return p;
}
} // namespace

TEST(AvoidanceSampler, NothingToAvoidAndNoSpeed)
{
    Sampler s;
    const Vector3f zero(0, 0, 0), desired(1, 0, 0);
    Vector3f result;
    EXPECT_EQ(s->SampleAdaptive(zero, 0.5f, 2.0f, zero, desired, zero, result, AvoidanceParams(), nullptr), 0);
    EXPECT_EQ(result, desired);
    s->AddDisc(Vector3f(3, 0, 0), 0.5f, 0.5f, zero, zero);
    EXPECT_EQ(s->SampleAdaptive(zero, 0.5f, 0.0f, zero, desired, zero, result, AvoidanceParams(), nullptr), 0);
    EXPECT_EQ(result, zero);
}

TEST(AvoidanceSampler, CandidateCountsOfTheCrowdsSets)
{
    Sampler s;
    const Vector3f zero(0, 0, 0), desired(1, 0, 0);
    s->AddDisc(Vector3f(3, 0, 0), 0.5f, 0.5f, zero, zero);
    Vector3f result;
    EXPECT_LE(s->SampleAdaptive(zero, 0.5f, 2.0f, zero, desired, zero, result, Set(5, 2, 1), nullptr), 11);
    EXPECT_GT(s->SampleAdaptive(zero, 0.5f, 2.0f, zero, desired, zero, result, Set(7, 3, 3), nullptr), 11);
    EXPECT_LE(s->SampleAdaptive(zero, 0.5f, 2.0f, zero, desired, zero, result, Set(7, 3, 3), nullptr), 66);
    // A grid of one candidate a side samples adaptively instead of dividing by zero.
    AvoidanceParams grid = Set(5, 2, 1);
    grid.gridSize = 1;
    EXPECT_EQ(s->SampleGrid(zero, 0.5f, 2.0f, zero, desired, zero, result, grid, nullptr),
              s->SampleAdaptive(zero, 0.5f, 2.0f, zero, desired, zero, result, Set(5, 2, 1), nullptr));
    grid.gridSize = 5;
    EXPECT_GT(s->SampleGrid(zero, 0.5f, 2.0f, zero, desired, zero, result, grid, nullptr), 0);
    EXPECT_TRUE(std::isfinite(result.x) && std::isfinite(result.z));
}

TEST(AvoidanceSampler, DiscAtTheAgentsOwnPlaceFacesX)
{
    Sampler s;
    const Vector3f p(1, 0, 1), zero(0, 0, 0);
    s->AddDisc(Vector3f(1.001f, 0, 1.001f), 0.5f, 0.5f, zero, zero);
    Vector3f result;
    s->SampleAdaptive(p, 0.5f, 2.0f, zero, Vector3f(1, 0, 0), zero, result, AvoidanceParams(), nullptr);
    const Vector3f& d = s->GetDisc(0).direction;
    EXPECT_NEAR(d.x, 1.0f, 1e-5f);
    EXPECT_GT(d.z, 0.0f);
    EXPECT_NEAR(SqrMagnitude(d), 1.0f, 1e-5f);
}

TEST(AvoidanceSampler, SteersAroundADiscAheadAndNotIntoATouchedWall)
{
    Sampler s;
    const Vector3f zero(0, 0, 0), desired(2, 0, 0);
    s->AddDisc(Vector3f(1.5f, 0, 0), 0.5f, 1.0f, zero, zero);
    Vector3f result;
    s->SampleAdaptive(zero, 0.5f, 2.0f, zero, desired, zero, result, AvoidanceParams(), nullptr);
    EXPECT_GT(std::fabs(result.z), 0.1f); // sideways around the disc
    EXPECT_GT(result.x, 0.0f);

    // Touching the wall z = 0 below the agent and heading into it: those candidates score the full
    // impact penalty of 10. Walls run as the mesh's edges do, clockwise round the walkable side
    // seen from above: this one towards -x.
    Sampler wall;
    wall->AddSegment(Vector3f(5, 0, 0), Vector3f(-5, 0, 0));
    AvoidanceSampleLog* log = AvoidanceSampleLog::Create(256);
    wall->SampleAdaptive(zero, 0.5f, 2.0f, zero, Vector3f(0, 0, -1), zero, result, Set(7, 3, 1), log);
    ASSERT_GT(log->GetCount(), 0);
    int into = 0;
    for (int i = 0; i < log->GetCount(); ++i)
        if (log->GetVelocity(i).z < -0.01f)
        {
            ++into;
            EXPECT_GE(log->GetPenalty(i), 10.0f);
        }
    // The desired velocity points into the wall: so does every candidate around it.
    EXPECT_EQ(into, log->GetCount());
    AvoidanceSampleLog::Delete(log);
}
