/*
 * Checks the box, plane, ray, segment and triangle helpers on small inputs whose answers can be
 * worked out by hand, many of them against one shared box. Where two helpers answer related
 * questions, the tests tie them together: the sphere test must follow the squared distance, the
 * two matrix transforms must give one box, and the collecting cull must keep what the single test
 * keeps. Results that small floats hold exactly are compared with EXPECT_EQ, while results that
 * pass through a rotation go through Near. The tests share constants and no changing state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();
// The constructor takes a centre and half sizes, so an extent of 1 gives a box two units wide.
const AABB kUnit(Vector3f(1, 2, 3), Vector3f(1, 1, 1)); // from (0, 1, 2) to (2, 3, 4)

::testing::AssertionResult Near(const Vector3f& a, const Vector3f& b, float tolerance = 1e-5f)
{
    // The tolerance is a distance between the two points, not a limit per component; comparing
    // squares avoids a square root.
    if (SqrMagnitude(a - b) <= tolerance * tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y << ", " << b.z
                                         << ")";
}
} // namespace

TEST(Intersection, PointsAgainstABox)
{
    const struct
    {
        Vector3f p;
        bool inside;
        Vector3f closest;
        float sqrDistance;
    } cases[] = {
        {{1, 2, 3}, true, {1, 2, 3}, 0},      // centre
        {{2, 2, 3}, true, {2, 2, 3}, 0},      // on a face
        {{0, 1, 2}, true, {0, 1, 2}, 0},      // a corner
        {{3, 2, 3}, false, {2, 2, 3}, 1},     // beyond +x
        {{-1, 0, 6}, false, {0, 1, 4}, 6},    // beyond three faces: 1 + 1 + 4
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y << ", " << c.p.z);
        EXPECT_EQ(BoundsContains(kUnit, c.p), c.inside);
        EXPECT_EQ(SqrDistancePointAABB(c.p, kUnit), c.sqrDistance);
        // No squared distance can be -1, so a call that leaves the output unwritten fails the
        // check below.
        float sqrDistance = -1.0f;
        EXPECT_EQ(ClosestPointOnAABB(c.p, kUnit, sqrDistance), c.closest);
        EXPECT_EQ(sqrDistance, c.sqrDistance);
        // The comparison is strict: (3, 2, 3) lies exactly 1 from the box and a sphere of radius 1
        // there must not count as touching.
        EXPECT_EQ(BoundsTouchSphere(kUnit, c.p, 1.0f), c.sqrDistance < 1.0f);
    }
}

TEST(Intersection, BoxOverlapCountsTouchingOnlyWhenNotStrict)
{
    // Boxes touch on an axis when the centre distance equals the sum of the extents. Centres at x
    // = 1 and x = 3 with extents 1 and 1 give 2 = 2, an overlap but not a strict one; a centre at
    // 3.5 gives 2.5 > 2, and a gap on one axis is enough to part the boxes.
    const struct
    {
        AABB other;
        bool overlap, strict;
    } cases[] = {
        {AABB(Vector3f(1.5f, 2, 3), Vector3f(1, 1, 1)), true, true},
        {AABB(Vector3f(3, 2, 3), Vector3f(1, 1, 1)), true, false},   // face to face
        {AABB(Vector3f(3, 4, 5), Vector3f(1, 1, 1)), true, false},   // corner to corner
        {AABB(Vector3f(3.5f, 2, 3), Vector3f(1, 1, 1)), false, false},
        {AABB(Vector3f(1, 2, 6), Vector3f(0.5f, 0.5f, 0.5f)), false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(BoundsOverlap(kUnit, c.other), c.overlap) << c.other.m_Center.x;
        EXPECT_EQ(BoundsOverlapStrict(kUnit, c.other), c.strict) << c.other.m_Center.x;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(BoundsOverlap(c.other, kUnit), c.overlap);
    }
}

TEST(Intersection, CornersGrowthAndMinMaxBoxes)
{
    Vector3f corners[8];
    GetAABBCorners(kUnit, corners);
    // The checked entries fit an order in which bit 0 of the index picks the larger x, bit 1 the
    // larger y and bit 2 the larger z: 6 is binary 110, so y and z are large and x is small.
    EXPECT_EQ(corners[0], Vector3f(0, 1, 2));
    EXPECT_EQ(corners[1], Vector3f(2, 1, 2));
    EXPECT_EQ(corners[6], Vector3f(0, 3, 4));
    EXPECT_EQ(corners[7], Vector3f(2, 3, 4));

    const MinMaxAABB box(Vector3f(0, 1, 2), Vector3f(2, 3, 4));
    GetMinMaxAABBCorners(box, corners);
    // This order walks round the face at z = 2 and then the one at z = 4, so it differs from the
    // order above: corner 6 is (2, 3, 4) here and (0, 3, 4) there. Code that indexes corners
    // cannot swap one function for the other.
    const Vector3f expected[8] = {{0, 1, 2}, {2, 1, 2}, {2, 3, 2}, {0, 3, 2}, {0, 1, 4}, {2, 1, 4}, {2, 3, 4}, {0, 3, 4}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], expected[i]) << "corner " << i;
    EXPECT_EQ(MinMaxToAABB(box), kUnit);

    AABB grown = kUnit;
    // The x range 0 to 2 stretches to 0 to 4, which moves the centre to 2 and doubles the extent;
    // y and z already hold the point.
    GrowBoundsToPoint(grown, Vector3f(4, 2, 3));
    EXPECT_EQ(grown, AABB(Vector3f(2, 2, 3), Vector3f(2, 1, 1)));
    // A point already inside leaves the box as it was.
    GrowBoundsToPoint(grown, Vector3f(1, 2, 3));
    EXPECT_EQ(grown, AABB(Vector3f(2, 2, 3), Vector3f(2, 1, 1)));

    // Unions with the empty box.
    const MinMaxAABB empty;
    EXPECT_TRUE(empty.IsEmpty());
    // A minimum of +infinity loses every componentwise min against a finite value, so a union with
    // the empty box can take over the other box's minimum.
    EXPECT_EQ(empty.m_Min, Vector3f(kInf, kInf, kInf));
    const MinMaxAABB b(Vector3f(-1, 5, 0), Vector3f(1, 6, 1));
    MinMaxAABB u = MinMaxAABBUnion(empty, b);
    EXPECT_EQ(u.m_Min, b.m_Min);
    EXPECT_EQ(u.m_Max, b.m_Max);
    EXPECT_TRUE(MinMaxAABBUnion(empty, empty).IsEmpty());
    u = MinMaxAABBUnion(box, empty);
    EXPECT_EQ(u.m_Min, box.m_Min);
    u = MinMaxAABBUnion(box, b);
    // Each component is chosen separately: min(0, -1), min(1, 5), min(2, 0) gives (-1, 1, 0), a
    // corner that belongs to neither box.
    EXPECT_EQ(u.m_Min, Vector3f(-1, 1, 0));
    EXPECT_EQ(u.m_Max, Vector3f(2, 6, 4));
    // A box given upside down still adds both its corners.
    u = MinMaxAABBUnion(box, MinMaxAABB(Vector3f(5, 5, 5), Vector3f(-5, -5, -5)));
    EXPECT_EQ(u.m_Min, Vector3f(-5, -5, -5));
    EXPECT_EQ(u.m_Max, Vector3f(5, 5, 5));
    EXPECT_EQ(AABB::zero, AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
}

TEST(Intersection, TransformedBoxes)
{
    Matrix4x4f m;
    // Scale applies first, then rotation, then translation: the centre (1, 2, 3) becomes (2, 2,
    // 3), turns to (-2, 2, 3) and moves to (8, 2, 3).
    m.SetTRS(Vector3f(10, 0, 0), AxisAngleToQuaternion(Vector3f(0, 0, 1), float(M_PI / 2)), Vector3f(2, 1, 1));
    // x scaled by 2 then turned onto y: extent (1, 2, 1) around the centre turned and moved.
    const AABB affine = TransformBoundsAffine(kUnit, m);
    EXPECT_TRUE(Near(affine.m_Center, Vector3f(8, 2, 3)));
    EXPECT_TRUE(Near(affine.m_Extent, Vector3f(1, 2, 1)));
    // Bounding the eight transformed corners must give the same box, because an affine map carries
    // the corners to the extremes of the result.
    const AABB byCorners = TransformBoundsByCorners(kUnit, m);
    EXPECT_TRUE(Near(byCorners.m_Center, affine.m_Center));
    EXPECT_TRUE(Near(byCorners.m_Extent, affine.m_Extent));

    const Quaternionf q = AxisAngleToQuaternion(Vector3f(0, 1, 0), float(M_PI / 4));
    const AABB turned = TransformAABBByPositionRotation(AABB(Vector3f(1, 0, 0), Vector3f(1, 1, 1)), Vector3f(0, 5, 0), q);
    // A turn of 45 degrees about y takes (1, 0, 0) to (cos, 0, -sin), and the position then adds 5
    // to y. The extents on x and z become cos + sin, the square root of 2, while y is the axis and
    // keeps its extent.
    EXPECT_TRUE(Near(turned.m_Center, Vector3f(std::sqrt(0.5f), 5, -std::sqrt(0.5f))));
    EXPECT_TRUE(Near(turned.m_Extent, Vector3f(std::sqrt(2.0f), 1, std::sqrt(2.0f))));
    // The centre comes back, but the extents do not: turning the already grown box multiplies x
    // and z by the square root of 2 again, giving 2 instead of the first 1.
    const AABB back = InverseTransformAABB(turned, Vector3f(0, 5, 0), q);
    EXPECT_TRUE(Near(back.m_Center, Vector3f(1, 0, 0)));
    EXPECT_TRUE(Near(back.m_Extent, Vector3f(2, 1, 2))); // the box grows each way it turns
}

// A point is on the inner side of a plane when the dot product with the normal plus the distance
// is not negative, so the normal (-1, 0, 0) with 10 stands for x <= 10.
TEST(Intersection, PlaneAndSphereTests)
{
    // The planes x >= 0, x <= 10, y >= 0, y <= 10, z >= 0, z <= 10.
    const Plane planes[6] = {Plane(Vector3f(1, 0, 0), 0), Plane(Vector3f(-1, 0, 0), 10), Plane(Vector3f(0, 1, 0), 0),
                             Plane(Vector3f(0, -1, 0), 10), Plane(Vector3f(0, 0, 1), 0), Plane(Vector3f(0, 0, -1), 10)};
    // A box passes a plane when its centre's signed distance plus its reach along the normal is at
    // least 0. Against x >= 0, a centre at -1 with extent 1 gives exactly 0 and passes, while -1.5
    // gives -0.5 and fails.
    const struct
    {
        AABB box;
        bool inside;
    } boxes[] = {
        {AABB(Vector3f(5, 5, 5), Vector3f(1, 1, 1)), true},
        {AABB(Vector3f(-1, 5, 5), Vector3f(1, 1, 1)), true},     // touches x = 0
        {AABB(Vector3f(-1.5f, 5, 5), Vector3f(1, 1, 1)), false},
        {AABB(Vector3f(5, 5, 11.5f), Vector3f(1, 1, 1)), false}, // beyond the sixth plane only
    };
    for (const auto& c : boxes)
    {
        EXPECT_EQ(BoundsInsideFrustum(c.box, planes), c.inside) << c.box.m_Center.x;
        EXPECT_EQ(GeometryUtilityTestPlanesAABB(planes, 6, c.box), c.inside);
        // With normals along the axes, a sphere of radius 1 reaches as far as a box of extent 1,
        // so one expected value serves both shapes.
        EXPECT_EQ(SphereInsideFrustum(c.box.m_Center, 1.0f, planes), c.inside);
    }
    // Only the first three planes, or the planes of the mask's bits.
    const AABB beyondZ(Vector3f(5, 5, 11.5f), Vector3f(1, 1, 1));
    EXPECT_TRUE(GeometryUtilityTestPlanesAABB(planes, 3, beyondZ));
    // Bit i of the mask selects planes[i]. 0x1F leaves out the sixth plane, the one this box
    // fails, and 0x20 tests that plane alone; 0x3E below leaves out the first, the one a box at x
    // = -5 fails.
    EXPECT_TRUE(BoundsInsidePlanesMasked(beyondZ, planes, 0x1F));
    EXPECT_FALSE(BoundsInsidePlanesMasked(beyondZ, planes, 0x20));
    EXPECT_TRUE(BoundsInsidePlanesMasked(AABB(Vector3f(-5, 5, 5), Vector3f(1, 1, 1)), planes, 0x3E));
}

// The collecting cull keeps exactly the boxes BoundsInsidePlanes keeps, for every plane count (its
// four-wide path up to eight planes, the plain loop beyond), boxes that only touch a plane (the sum
// is 0 to the last bit), and boxes or planes holding infinities and NaNs.
TEST(Intersection, CollectingBoxesInsidePlanesKeepsWhatTheSingleTestKeeps)
{
    // A fixed seed gives the same number sequence on each run, so a failure can be repeated.
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; the division gives a
        // value from 0 up to but not including 1, which is then stretched to the range from -1 up
        // to but not including 1.
        return float(seed >> 8) / float(1 << 24) * 2.0f - 1.0f;
    };
    std::vector<AABB> boxes;
    for (int i = 0; i < 600; ++i)
        boxes.push_back(AABB(Vector3f(next() * 20, next() * 20, next() * 20), Vector3f(std::fabs(next()) * 4, std::fabs(next()) * 4, 0.5f)));
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // These six follow the 600 random boxes, and the total of 606 leaves two over when counted in
    // fours.
    for (const AABB& odd : {AABB(Vector3f(-1, 5, 5), Vector3f(1, 1, 1)), AABB(Vector3f(kInf, 0, 0), Vector3f(1, 1, 1)),
                            AABB(Vector3f(-kInf, 0, 0), Vector3f(0, 0, 0)), AABB(Vector3f(kNaN, 0, 0), Vector3f(1, 1, 1)),
                            AABB(Vector3f(0, 0, 0), Vector3f(kInf, 0, 0)), AABB(Vector3f(0.1f, 0.2f, 0.3f), Vector3f(0, 0, 0))})
        boxes.push_back(odd);
    std::vector<Plane> planes = {Plane(Vector3f(1, 0, 0), 0), Plane(Vector3f(0, 0, -1), 10)};
    for (int i = 0; i < 9; ++i)
    {
        Vector3f n(next(), next(), next());
        n = n / Magnitude(n);
        planes.push_back(Plane(n, next() * 8));
    }
    // Placed last, after two fixed and nine random planes, so the NaN takes part only at the full
    // count of 12 and cannot blur the smaller counts.
    planes.push_back(Plane(Vector3f(0, 1, 0), kNaN));

    // One slot per box, because with zero planes nothing rejects a box and each index may be
    // written.
    std::vector<int> inside(boxes.size());
    for (int count = 0; count <= int(planes.size()); ++count)
    {
        std::vector<int> expected;
        for (int b = 0; b < int(boxes.size()); ++b)
            if (BoundsInsidePlanes(boxes[size_t(b)], planes.data(), count))
                expected.push_back(b);
        const int kept = CollectBoundsInsidePlanes(boxes.data(), int(boxes.size()), planes.data(), count, inside.data());
        // The buffer is not cleared between rounds, so only the first kept entries belong to this
        // count. Comparing them as a sequence also requires ascending box order.
        EXPECT_EQ(std::vector<int>(inside.begin(), inside.begin() + kept), expected) << count << " planes";
    }
    // No boxes: nothing written.
    EXPECT_EQ(CollectBoundsInsidePlanes(boxes.data(), 0, planes.data(), 6, inside.data()), 0);
}

TEST(Intersection, RaysSegmentsAndTriangles)
{
    float entry = 0, exit = 0;
    // From inside: negative entry, positive exit.
    EXPECT_TRUE(IntersectRayAABB(Ray(Vector3f(1, 2, 3), Vector3f(1, 0, 0)), kUnit, entry, exit));
    // The origin sits at x = 1 between the faces at 0 and 2, so the distances along the ray are -1
    // and 1.
    EXPECT_EQ(entry, -1.0f);
    EXPECT_EQ(exit, 1.0f);
    // In front, pointing at it.
    EXPECT_TRUE(BoundsIntersectRay(Ray(Vector3f(-3, 2, 3), Vector3f(1, 0, 0)), kUnit, entry));
    EXPECT_EQ(entry, 3.0f);
    // Pointing away: the box lies behind the origin.
    EXPECT_FALSE(IntersectRayAABB(Ray(Vector3f(-3, 2, 3), Vector3f(-1, 0, 0)), kUnit, entry, exit));
    // Passing beside it.
    EXPECT_FALSE(IntersectRayAABB(Ray(Vector3f(-3, 5, 3), Vector3f(1, 0, 0)), kUnit, entry, exit));

    const Plane floor(Vector3f(0, 1, 0), -1); // y = 1
    Vector3f hit;
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(0, 3, 0), Vector3f(0, -1, 4), floor, hit));
    // The height falls from 3 to -1 and meets 1 after (3 - 1) / 4 = 0.5 of the way, where z is
    // half of 4.
    EXPECT_EQ(hit, Vector3f(0, 1, 2));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 3, 0), Vector3f(5, 3, 0), floor, hit)) << "parallel";
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 3, 0), Vector3f(0, 2, 0), floor, hit)) << "ends before the plane";

    EXPECT_EQ(TriangleArea(Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(0, 3, 0)), 6.0f);
    // Points on one line span no area, and the result must be exactly 0, not a small remainder.
    EXPECT_EQ(TriangleArea(Vector3f(1, 1, 1), Vector3f(2, 2, 2), Vector3f(3, 3, 3)), 0.0f);
}
