/*
 * Checks the bounding box of raycast segments, the overlap of a segment's bounds with a list of
 * boxes, and the slot that holds the raycast service. The slot is shared by the whole process, so
 * its test starts from null and puts null back.
 */
#include <gtest/gtest.h>

#include "External/Physics/PhysicsRaycast.h"
#include "Runtime/Geometry/SegmentBounds.h"
#include "Runtime/Math/AABB.h"

TEST(SegmentBounds, BoundsOfSegmentsAndTheirOverlapWithBoxes)
{
    const RaycastSegment one[1] = {{7, Vector3f(1, 5, 0), Vector3f(3, 2, -1)}};
    const MinMaxAABB box = CalculateSegmentsBounds(one, 1);
    // Minimum and maximum are taken per component: x comes from the start point, y and z from the
    // end point.
    EXPECT_EQ(box.m_Min, Vector3f(1, 2, -1));
    EXPECT_EQ(box.m_Max, Vector3f(3, 5, 0));
    // With a count of 0 a null pointer is accepted and the result is the empty box.
    EXPECT_TRUE(CalculateSegmentsBounds(nullptr, 0).IsEmpty());

    const AABB boxes[2] = {AABB(Vector3f(10, 10, 10), Vector3f(1, 1, 1)), AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1))};
    struct Case
    {
        Vector3f start, end;
        size_t boxCount;
        bool overlaps;
    };
    // The near box reaches from -1 to 1 on each axis, and touching counts, so x = 1 overlaps and
    // 1.01 does not. Lowering boxCount to 1 hides that box from the same segment.
    const Case cases[] = {
        {Vector3f(1, 0.5f, 0), Vector3f(1, 0.5f, 0), 2, true},   // a point on the second box's face
        {Vector3f(1.01f, 0, 0), Vector3f(1.01f, 0, 0), 2, false}, // just outside
        {Vector3f(-5, 0, 0), Vector3f(5, 0, 0), 2, true},        // passing through
        {Vector3f(-5, 0, 0), Vector3f(5, 0, 0), 1, false},       // only the far box
        {Vector3f(-5, 0, 0), Vector3f(5, 0, 0), 0, false},       // no boxes
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentBoundsOverlapAny(RaycastSegment{0, c.start, c.end}, boxes, c.boxCount), c.overlaps)
            << c.start.x << " .. " << c.end.x << " over " << c.boxCount;
}

TEST(SegmentBounds, TheRaycastSlotHoldsTheServiceWhilePhysicsRuns)
{
    EXPECT_EQ(GetRaycastInterface(), nullptr) << "before physics started";
    struct NoHits : PhysicsRaycast
    {
        int Raycast(const RaycastSegment*, int, RaycastSegmentHit*, uint32_t, bool) override { return 0; }
    } service;
    SetRaycastInterface(&service);
    EXPECT_EQ(GetRaycastInterface(), &service);
    // The service is a local object, so the slot must let go of it before the test returns.
    SetRaycastInterface(nullptr);
    EXPECT_EQ(GetRaycastInterface(), nullptr) << "after it shut down";
}
