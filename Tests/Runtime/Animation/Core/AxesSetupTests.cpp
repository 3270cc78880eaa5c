// Muscle-space frames from bone descriptions: the frame by axis code and hint, lengths, the side
// flag's mirroring, limits, and a reference pose reading as zero values.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Core/AxesDescription.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"

using namespace ConstantTest;

namespace
{
// Parent 0 and node 1 (with axes), a child 2 at distance 2 along the node's +y.
struct Bones
{
    // The allocator is declared first because the two members below are made from it while the
    // object is being built, in the order of declaration.
    memory::ChainedAllocator allocator{8192};
    Skeleton* skeleton = MakeSkeleton(allocator, 3, 0, 0);
    SkeletonPose* global = CreateSkeletonPose(*skeleton, allocator);
    Bones()
    {
        // The skeleton is made without axes; one record is added by hand and node 1 is pointed at
        // it. Frame reads that same record after a setup.
        skeleton->m_AxesCount = 1;
        skeleton->m_AxesArray.Set(ConstructArray<Axes>(allocator, 1));
        skeleton->m_Node[1].m_AxesId = 0;
        // The poses are global, so the child's distance from the node is 3 - 1 = 2. The rotations
        // that a test does not set are left as CreateSkeletonPose made them.
        global->m_X[1].t = Vector3(0, 1, 0);
        global->m_X[2].t = Vector3(0, 3, 0);
    }
    ~Bones() { allocator.ReleaseAll(); }
    Axes& Frame() { return skeleton->m_AxesArray[0]; }
};

// Fixes what the tests do not vary: no rotation, limits of 40 degrees either way and signs (1, -1,
// 1). The code and the hint choose the frame.
AxesDescription Description(int32_t code, float hx, float hy, float hz)
{
    return AxesDescription{{0, 0, 0, 1}, {hx, hy, hz}, {-40, -40, -40}, {40, 40, 40}, {1, -1, 1}, 1, code};
}

// Compares by component, so q and -q differ here although they are the same rotation. A caller
// that does not care about the sign must bring both to the same one first.
void ExpectQuat(const float4& q, const float4& expected, const char* what)
{
    EXPECT_NEAR(q.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(q.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(q.z, expected.z, 1e-6f) << what;
    EXPECT_NEAR(q.w, expected.w, 1e-6f) << what;
}
} // namespace

TEST(AxesSetup, FrameByAxisCodeAndHint)
{
    struct Case
    {
        int32_t code;
        float4 hint;
        float4 frame;
    };
    const float h = 0.70710678f;
    // Code 1 takes +x as the frame's x axis, code 3 takes +z; the hint gives the z axis. With code
    // 1 and the hint along y, z has to turn onto y: a quarter turn of -90 degrees about x, which
    // is (-h, 0, 0, h).
    const Case cases[] = {
        {1, Vector3(0, 0, 1), {0, 0, 0, 1}},
        {1, Vector3(0, 1, 0), {-h, 0, 0, h}},
        {3, Vector3(0, 1, 0), {-0.5f, -0.5f, -0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        Bones bones;
        // After the description come the node, its child or -1 for none, the side flag, and the
        // length, which becomes a factor when there is a child.
        SetupNodeAxes(*bones.skeleton, *bones.global, Description(c.code, c.hint.x, c.hint.y, c.hint.z), 1, -1, 1, 1);
        const float4 q = bones.Frame().m_PostQ;
        // The frame may come out as q or -q, so the expected one is flipped to the side that the
        // result is on.
        const float4 expected = Dot4(q, c.frame) < 0 ? -c.frame : c.frame;
        ExpectQuat(q, expected, std::to_string(c.code).c_str());
        // With no rotation in the parent, the node or the description, nothing sets the two apart,
        // so they must agree in sign too; hence the comparison with q itself.
        ExpectQuat(bones.Frame().m_PreQ, q, "parent and node at the identity");
    }
    // Codes 5 and -3 both take -z as the x axis.
    float4 frames[2];
    int i = 0;
    for (int32_t code : {5, -3})
    {
        Bones bones;
        SetupNodeAxes(*bones.skeleton, *bones.global, Description(code, 0, 1, 0), 1, -1, 1, 1);
        frames[i++] = bones.Frame().m_PostQ;
        ExpectQuat(QuatRotate(bones.Frame().m_PostQ, Vector3(1, 0, 0)), Vector3(0, 0, -1), "x axis");
        ExpectQuat(QuatRotate(bones.Frame().m_PostQ, Vector3(0, 0, 1)), Vector3(0, 1, 0), "z along the hint");
    }
    ExpectQuat(frames[0], frames[1], "5 as -3");
}

TEST(AxesSetup, NoChildWithCodeZeroTakesTheIdentityFrame)
{
    Bones bones;
    bones.global->m_X[1].q = AboutY(0.4f);
    bones.global->m_X[0].q = AboutZ(0.2f);
    AxesDescription description = Description(0, 1, 0, 0);
    // The rotation is not of unit length, and the expected value is normalised, so the setup has
    // to do that as well.
    description.m_Rotation = {-0.268f, 0, 0, 1};
    SetupNodeAxes(*bones.skeleton, *bones.global, description, 1, -1, 1, 0.1f);
    // The frame is the identity in global space. Seen from the node it is the inverse of the
    // node's rotation, and seen from the parent the inverse of the parent's, with the
    // description's rotation applied.
    ExpectQuat(bones.Frame().m_PostQ, QuatConj(AboutY(0.4f)), "post");
    ExpectQuat(bones.Frame().m_PreQ, QuatNormalize(QuatMul(QuatConj(AboutZ(0.2f)), description.m_Rotation)), "pre");
    // Without a child there is no distance to scale, so the 0.1 passed in is the length itself.
    EXPECT_NEAR(bones.Frame().m_Length, 0.1f, 1e-7f);
}

TEST(AxesSetup, ChildGivesLengthAndDirection)
{
    Bones bones;
    SetupNodeAxes(*bones.skeleton, *bones.global, Description(0, 1, 0, 0), 1, 2, 1, -0.5f);
    // The child is 2 away and the factor is -0.5: the size gives the length, 0.5 x 2 = 1, and the
    // sign only turns the direction.
    EXPECT_NEAR(bones.Frame().m_Length, 1, 1e-6f);
    const float4 x = QuatRotate(bones.Frame().m_PostQ, Vector3(1, 0, 0));
    EXPECT_NEAR(x.y, -1, 1e-6f) << "a negative factor points from the child to the node";
    const float4 z = QuatRotate(bones.Frame().m_PostQ, Vector3(0, 0, 1));
    EXPECT_NEAR(z.x, 1, 1e-6f) << "z along the hint";
}

TEST(AxesSetup, SideFlagMirrorsSignsAndRotationAndLimitsTurnToRadians)
{
    Bones left, right;
    // Code 1 with the hint along z gives the identity frame on both sides, so the differences
    // below come from the side flag alone.
    AxesDescription description = Description(1, 0, 0, 1);
    description.m_Rotation = {0, 0.268f, 0.364f, 1};
    SetupNodeAxes(*left.skeleton, *left.global, description, 1, -1, 1, 1);
    SetupNodeAxes(*right.skeleton, *right.global, description, 1, -1, 0, 1);
    ExpectQuat(left.Frame().m_Sgn, {1, -1, 1, 1}, "left signs");
    // Flag 0 is the right side. From the description's (1, -1, 1) and the left's w of 1, the signs
    // of x, z and w turn over, while y keeps its -1.
    ExpectQuat(right.Frame().m_Sgn, {-1, -1, -1, -1}, "right signs");
    // This is the conjugate of the description's rotation times -1, the same turn backwards. The
    // comparison keeps the sign, so it pins down which of the two forms is stored.
    ExpectQuat(right.Frame().m_PreQ, QuatNormalize({0, 0.268f, 0.364f, -1}), "the inverse rotation");
    // 40 degrees are 0.6981317 radians. The limit's unused w stays 0.
    EXPECT_NEAR(left.Frame().m_Limit.m_Min.x, -0.6981317f, 1e-7f);
    EXPECT_NEAR(left.Frame().m_Limit.m_Max.z, 0.6981317f, 1e-7f);
    EXPECT_EQ(left.Frame().m_Limit.m_Max.w, 0);
    EXPECT_EQ(left.Frame().m_Type, 1u);
}

TEST(AxesSetup, ReferencePoseReadsAsZeroAndDegenerateFramesFallBack)
{
    Bones bones;
    // Parent and node get unrelated rotations and the child lies off the axes, so a zero below
    // cannot come from a simple pose.
    bones.global->m_X[0].q = AboutX(0.3f);
    bones.global->m_X[1].q = QuatNormalize({0.2f, 0.1f, -0.4f, 1});
    bones.global->m_X[2].t = Vector3(1, 2, 0.5f);
    SetupNodeAxes(*bones.skeleton, *bones.global, Description(0, 0, 0, 1), 1, 2, 1, 1);
    SkeletonPose& local = *CreateSkeletonPose(*bones.skeleton, bones.allocator);
    // The frames were set up from the global pose, while RotationToAxes reads a local one, so the
    // same pose is converted first. Read in its own frames it must give zero for each axis.
    GlobalToLocalPose(*bones.skeleton, *bones.global, local);
    float4 values;
    RotationToAxes(values, *bones.skeleton, local, 1);
    EXPECT_NEAR(values.x, 0, 1e-5f);
    EXPECT_NEAR(values.y, 0, 1e-5f);
    EXPECT_NEAR(values.z, 0, 1e-5f);

    // A child on the node itself: the identity frame, nothing non-finite.
    Bones degenerate;
    // The direction from node to child has no length and cannot be normalised, so the setup must
    // fall back before it divides. The length is then 0 times the factor.
    degenerate.global->m_X[2].t = degenerate.global->m_X[1].t;
    SetupNodeAxes(*degenerate.skeleton, *degenerate.global, Description(0, 0, 0, 1), 1, 2, 1, 1);
    ExpectQuat(degenerate.Frame().m_PostQ, {0, 0, 0, 1}, "identity");
    EXPECT_EQ(degenerate.Frame().m_Length, 0);
}
