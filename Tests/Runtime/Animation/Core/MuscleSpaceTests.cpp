// Muscle space: axis values of rotations and back for every conversion type, limits and signs,
// the singular and half-turn cases, and nodes without a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Runtime/Animation/Core/ConstantTestSupport.h"

using namespace ConstantTest;

namespace
{
constexpr float kPi = 3.14159265f;

// A one-node skeleton with one frame and its pose.
struct OneNode
{
    // Declared first so that it exists before the constructor body takes the skeleton and pose
    // from it.
    memory::ChainedAllocator allocator{4096};
    Skeleton* skeleton;
    SkeletonPose* pose;
    Axes* axes;
    explicit OneNode(bool withAxes = true)
    {
        skeleton = CreateSkeleton(1, withAxes ? 1 : 0, allocator);
        skeleton->m_Node[0].m_AxesId = withAxes ? 0 : -1;
        // Without a frame there is nothing to point at, so tests that pass false must not
        // dereference this.
        axes = skeleton->m_AxesArray.Get();
        pose = CreateSkeletonPose(*skeleton, allocator);
    }
    ~OneNode() { allocator.ReleaseAll(); }
    // The rotation goes through the shared pose, so each call to this or to RotationOf replaces
    // the node's previous rotation.
    float4 ValuesOf(const float4& q)
    {
        pose->m_X[0].q = q;
        float4 out;
        RotationToAxes(out, *skeleton, *pose, 0);
        return out;
    }
    float4 RotationOf(const float4& values)
    {
        AxesToRotation(*skeleton, *pose, values, 0);
        return pose->m_X[0].q;
    }
};


void ExpectSameRotation(const float4& a, const float4& b, float tolerance)
{
    // The absolute dot product treats q and -q as equal. It is cos(angle / 2), so a tolerance of
    // 1e-6 still lets through a difference of about 0.003 radians.
    EXPECT_NEAR(std::fabs(Dot4(a, b)), 1.0f, tolerance) << a.x << " " << a.y << " " << a.z << " " << a.w << " vs " << b.x << " " << b.y << " " << b.z << " " << b.w;
}

void SetLimits(Axes& axes, float4 minimum, float4 maximum)
{
    axes.m_Limit.m_Min = minimum;
    axes.m_Limit.m_Max = maximum;
}
} // namespace

TEST(MuscleSpace, NodeWithoutAxesUsesTangentsOfHalfAngles)
{
    OneNode node(false);
    const float4 identity = node.ValuesOf(QuatIdentity());
    EXPECT_EQ(identity.x, 0);
    EXPECT_EQ(identity.w, 0);
    const float4 halfTurn = node.ValuesOf({1, 0, 0, 0});
    EXPECT_NEAR(halfTurn.x, 1000000.0f, 1.0f) << "w 0 stands in as 0.000001";
    ExpectSameRotation(node.RotationOf({0, 0, 0, 0}), QuatIdentity(), 1e-7f);
    // The value in between is tan(0.35), about 0.365, on y.
    ExpectSameRotation(node.RotationOf(node.ValuesOf(AboutY(0.7f))), AboutY(0.7f), 1e-6f);
}

TEST(MuscleSpace, DefaultFrameGivesEulerAnglesInRadians)
{
    OneNode node;
    const float4 v = node.ValuesOf(AboutZ(0.3f));
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, 0, 1e-6f);
    EXPECT_NEAR(v.z, 0.3f, 1e-6f);
    ExpectSameRotation(node.RotationOf(v), AboutZ(0.3f), 1e-6f);

    // z * y * x order: a compound rotation round-trips through its three angles.
    const float4 q = QuatMul(QuatMul(AboutZ(0.4f), AboutY(-0.5f)), AboutX(0.6f));
    // Three different angles, one of them negative, would expose swapped axes, a wrong order or a
    // lost sign.
    const float4 angles = node.ValuesOf(q);
    EXPECT_NEAR(angles.x, 0.6f, 1e-5f);
    EXPECT_NEAR(angles.y, -0.5f, 1e-5f);
    EXPECT_NEAR(angles.z, 0.4f, 1e-5f);
    ExpectSameRotation(node.RotationOf(angles), q, 1e-6f);
}

TEST(MuscleSpace, EulerSingularBranches)
{
    OneNode node;
    // t = x z - w y at 0.4999995 and its negative: y pinned at -pi/2 or pi/2, z 0.
    const float t = 0.4999995f;
    // With x = z = s and y = 0, x z - w y is s * s = t. Normalising then moves it slightly closer
    // to 0.5, the largest value a unit quaternion can give.
    const float s = std::sqrt(t);
    const float4 up = node.ValuesOf(QuatNormalize({s, 0, s, 0.0001f}));
    EXPECT_NEAR(up.y, -kPi / 2, 1e-6f);
    EXPECT_EQ(up.z, 0);
    const float4 down = node.ValuesOf(QuatNormalize({s, 0, -s, 0.0001f}));
    EXPECT_NEAR(down.y, kPi / 2, 1e-6f);
    EXPECT_EQ(down.z, 0);
    // Just below the threshold the regular branch runs.
    const float4 regular = node.ValuesOf(AboutY(-1.5f));
    EXPECT_NEAR(regular.y, -1.5f, 1e-4f);
}

TEST(MuscleSpace, TypesZeroToTwoRoundTripWithTheirFrames)
{
    // A fixed seed makes a failure repeat with the same values.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (uint32_t type : {0u, 1u, 2u, 7u})
    {
        OneNode node;
        node.axes->m_Type = type;
        node.axes->m_PreQ = QuatNormalize({0.2f, -0.1f, 0.3f, 1});
        node.axes->m_PostQ = QuatNormalize({-0.1f, 0.2f, 0.05f, 1});
        node.axes->m_Sgn = {-1, 1, -1, 1};
        // The two halves of each range differ, so scaling by the wrong limit would show in the
        // round trip.
        SetLimits(*node.axes, {-0.8f, -0.9f, -1.2f, 0}, {0.7f, 1.1f, 1.0f, 0});
        for (int i = 0; i < 20; ++i)
        {
            // Values in -1..1 become at most 1.2 radians under these limits. That is below pi/2,
            // which keeps type 0 clear of its singular branches.
            const float4 values{unit(random), unit(random), unit(random), 0};
            const float4 q = node.RotationOf(values);
            const float4 back = node.ValuesOf(q);
            EXPECT_NEAR(back.x, values.x, 1e-4f) << "type " << type;
            EXPECT_NEAR(back.y, values.y, 1e-4f) << "type " << type;
            EXPECT_NEAR(back.z, values.z, 1e-4f) << "type " << type;
            EXPECT_EQ(back.w, 0);
        }
        // Zero values are the frame's neutral orientation.
        ExpectSameRotation(node.RotationOf({0, 0, 0, 0}), QuatMul(node.axes->m_PreQ, QuatConj(node.axes->m_PostQ)), 1e-6f);
    }
}

TEST(MuscleSpace, TypeSevenConvertsAsTypeZero)
{
    OneNode zero, seven;
    zero.axes->m_Type = 0;
    seven.axes->m_Type = 7;
    const float4 q = QuatNormalize({0.2f, 0.3f, -0.1f, 1});
    const float4 a = zero.ValuesOf(q), b = seven.ValuesOf(q);
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}

TEST(MuscleSpace, LimitsScaleEachHalfRange)
{
    struct Case
    {
        // The limits and the angle are radians about x; the value is the expected axis value.
        float minimum, maximum, angle, value;
    };
    // An angle is divided by the size of the limit on its own side: 0.3 against 0.6 gives 0.5. A
    // limit of 0 on that side gives 0 instead of a division by zero. When the limit on that side
    // has the other sign, as with -0.3 and a minimum of 0.6, the angle passes through unscaled.
    const Case cases[] = {
        {-0.6f, 0.6f, -0.3f, -0.5f}, {-0.6f, 0.6f, 0.3f, 0.5f}, {0, 0.6f, -0.3f, 0}, {-0.6f, 0, 0.3f, 0},
        {0.6f, 0.6f, -0.3f, -0.3f},  {-0.6f, -0.6f, 0.3f, 0.3f},
    };
    for (const Case& c : cases)
    {
        OneNode node;
        node.axes->m_Type = 0;
        SetLimits(*node.axes, {c.minimum, 1, 1, 0}, {c.maximum, 1, 1, 0});
        EXPECT_NEAR(node.ValuesOf(AboutX(c.angle)).x, c.value, 1e-5f) << c.minimum << " " << c.maximum << " " << c.angle;
    }
}

TEST(MuscleSpace, SignsFlipTypesZeroToTwoOnly)
{
    for (uint32_t type : {0u, 3u})
    {
        OneNode plain, flipped;
        plain.axes->m_Type = flipped.axes->m_Type = type;
        flipped.axes->m_Sgn = {-1, 1, 1, 1};
        const float a = plain.ValuesOf(AboutX(0.4f)).x, b = flipped.ValuesOf(AboutX(0.4f)).x;
        // Type 3 ignores m_Sgn, so the flipped frame must read the same value as the plain one.
        EXPECT_NEAR(b, type == 3 ? a : -a, 1e-6f) << type;
    }
}

TEST(MuscleSpace, SwingAndTwistOrdersDifferOnlyWhenCombined)
{
    OneNode one, two;
    one.axes->m_Type = 1;
    two.axes->m_Type = 2;
    // The first rotation is pure twist about x and the second pure swing, its x being 0. With one
    // part missing, the order in which they are combined cannot matter.
    for (const float4 q : {AboutX(0.5f), QuatNormalize({0, 0.2f, 0.3f, 1})})
    {
        const float4 a = one.ValuesOf(q), b = two.ValuesOf(q);
        EXPECT_NEAR(a.y, b.y, 1e-6f);
        EXPECT_NEAR(a.z, b.z, 1e-6f);
    }
    // Moving a swing across a twist of 0.5 turns the swing's axis about x by that angle, so the
    // two orders share the swing differently between y and z.
    const float4 both = QuatMul(QuatNormalize({0, 0.2f, 0.3f, 1}), AboutX(0.5f));
    const float4 a = one.ValuesOf(both), b = two.ValuesOf(both);
    EXPECT_GT(std::fabs(a.y - b.y) + std::fabs(a.z - b.z), 0.05f);
}

TEST(MuscleSpace, AnglesBeyondAHalfTurnClampTheHalfAngle)
{
    OneNode node;
    node.axes->m_Type = 0;
    // The half angles 2 and 1.6 both exceed pi/2, about 1.571, so both inputs end at the same
    // clamped turn. Unclamped, a turn of 4.0 would equal one of 2.28 the other way, and x would be
    // negative with w positive.
    const float4 q = node.RotationOf({4.0f, 0, 0, 0}); // half angle 2 beyond the clamp
    ExpectSameRotation(node.RotationOf({3.2f, 0, 0, 0}), q, 1e-6f);
    EXPECT_GT(q.x, 0) << "still a turn the same way";
    EXPECT_NEAR(QuatAngle(q), kPi, 1e-3f);
}
