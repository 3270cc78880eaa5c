/*
 * Runs tables of points and rays against a box reaching from -1 to 1 on each axis, checking
 * containment, squared distance and ray intersection. Results are compared exactly, which works
 * because the inputs were picked to give whole numbers.
 */
#include "Runtime/Math/AABB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Math/Ray.h"

namespace
{
const AABB kUnitBox(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}

TEST(AABB, ContainsIncludesTheFacesAndNaN)
{
    const struct
    {
        // A NaN coordinate fails no comparison and so never excludes the point, but another
        // coordinate still can: y = 5 is outside whatever x is.
        Vector3f p;
        bool inside;
    } cases[] = {
        {{1.0f, 0.0f, 0.0f}, true},   {{-1.0f, -1.0f, -1.0f}, true}, {{1.0001f, 0.0f, 0.0f}, false},
        {{0.0f, -1.5f, 0.0f}, false}, {{0.0f, 0.0f, 2.0f}, false},   {{kNaN, 0.0f, 0.0f}, true},
        {{kNaN, 5.0f, 0.0f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundsContains(kUnitBox, c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
    // A negative extent: centre - extent lies above centre + extent, so nothing is inside.
    EXPECT_FALSE(BoundsContains(AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(-1.0f, 1.0f, 1.0f)), Vector3f(0.0f, 0.0f, 0.0f)));
}

TEST(AABB, SqrDistanceTable)
{
    const struct
    {
        // Sums the squared overshoot per axis: (-2, -3, -4) gives 1 + 4 + 9 = 14. Points inside or
        // on a face give 0.
        Vector3f p;
        float expected;
    } cases[] = {
        {{3.0f, 0.0f, 0.0f}, 4.0f}, {{2.0f, 2.0f, 0.0f}, 2.0f}, {{0.5f, 0.5f, 0.5f}, 0.0f},
        {{1.0f, 0.0f, 0.0f}, 0.0f}, {{-2.0f, -3.0f, -4.0f}, 14.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqrDistancePointAABB(c.p, kUnitBox), c.expected) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(AABB, IntersectRayTable)
{
    const struct
    {
        Vector3f origin, direction;
        bool hit;
        // Distances along the ray. From inside the box the entry is negative, -1 at the centre;
        // when the exit is negative too, the box lies behind and counts as a miss. Rows that miss
        // leave both unused.
        float entry, exit;
    } cases[] = {
        {{-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, 4.0f, 6.0f},
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, -1.0f, 1.0f},
        {{-5.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 0.0f, 0.0f},
        {{5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 0.0f, 0.0f},   // box behind the ray
        {{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, 4.0f, 6.0f},
        {{1.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, 2.0f, 4.0f},    // along a face
        {{0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false, 0.0f, 0.0f},   // zero direction outside the y slab
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true, -kInfinity, kInfinity},
    };
    for (const auto& c : cases)
    {
        // A marker no row expects, so a write to entry on a miss shows.
        float entry = 123.0f, exit = 123.0f;
        const bool hit = BoundsIntersectRay(Ray(c.origin, c.direction), kUnitBox, entry, exit);
        EXPECT_EQ(hit, c.hit) << c.origin.x << " " << c.origin.y;
        if (hit && c.hit)
        {
            EXPECT_EQ(entry, c.entry) << c.origin.x << " " << c.origin.y;
            EXPECT_EQ(exit, c.exit) << c.origin.x << " " << c.origin.y;
        }
        else
        {
            EXPECT_EQ(entry, 123.0f) << "a miss writes nothing";
        }
    }
}
