/*
 * Tests the skin helpers on plain arrays, with no mesh involved: reducing four influences to two
 * or one, finding the largest bone index, checking indices against a bone count, and gathering a
 * box per bone. The box array is both input and output, so what a call does depends on what the
 * previous one left in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/Filters/Mesh/SkinInfluences.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

TEST(SkinInfluences, ReducedRecordsAndLargestBone)
{
    const BoneInfluence skin[3] = {
        {{0.5f, 0.25f, 0.25f, 0.0f}, {3, 1, 2, 9}},  // the zero-weight bone 9 still counts as the largest
        {{0.0f, 0.0f, 1.0f, 0.0f}, {4, 5, 6, 7}},    // first two weights zero: (1, 0), not NaN
        {{1.0f, 0.0f, 0.0f, 0.0f}, {2, 0, 0, 0}},
    };
    BoneInfluence2 two[3];
    BuildTwoBoneInfluences(skin, 3, two);
    // The first two weights are divided by their sum, 0.75, giving 2/3 and 1/3; the third
    // influence is dropped.
    EXPECT_FLOAT_EQ(two[0].weight[0], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 1.0f / 3.0f);
    EXPECT_EQ(two[0].boneIndex[0], 3);
    EXPECT_EQ(two[0].boneIndex[1], 1);
    EXPECT_EQ(two[1].weight[0], 1.0f);
    EXPECT_EQ(two[1].weight[1], 0.0f);
    EXPECT_EQ(two[1].boneIndex[0], 4);
    EXPECT_EQ(two[2].weight[0], 1.0f);

    std::int32_t one[3];
    BuildOneBoneInfluences(skin, 3, one);
    EXPECT_EQ(one[0], 3);
    // The first index is taken without looking at its weight, so bone 4 is chosen although it
    // weighs 0.
    EXPECT_EQ(one[1], 4);
    EXPECT_EQ(one[2], 2);

    EXPECT_EQ(ComputeMaxBoneIndex(skin, 3), 9);
    EXPECT_EQ(ComputeMaxBoneIndex(nullptr, 0), 0);
}

TEST(SkinInfluences, BoneIndicesCheckedForWhatTheKernelReads)
{
    const BoneInfluence skin[2] = {{{1, 0, 0, 0}, {0, 1, 2, 7}}, {{1, 0, 0, 0}, {1, -1, 0, 0}}};
    // 99 is no vertex of this skin, so the checks below can tell that the position was written.
    size_t bad = 99;
    // The third argument is the number of influences read per vertex. With one, the 7 and the -1
    // in later slots do not matter.
    EXPECT_TRUE(SkinBoneIndicesInRange(skin, 2, 1, 3));
    EXPECT_FALSE(SkinBoneIndicesInRange(skin, 2, 2, 3, &bad)) << "a negative second index";
    EXPECT_EQ(bad, 1u);
    // Four influences expose faults in both vertices, and the one reported is the earlier, vertex
    // 0.
    EXPECT_FALSE(SkinBoneIndicesInRange(skin, 2, 4, 3, &bad)) << "index 7 of three bones";
    EXPECT_EQ(bad, 0u);
    EXPECT_FALSE(SkinBoneIndicesInRange(skin, 2, 4, 8)) << "the negative index fails whatever the bone count";
    // With no bones even index 0 is out of range.
    EXPECT_FALSE(SkinBoneIndicesInRange(skin, 1, 1, 0));
}

TEST(SkinInfluences, BoneBoxesInBindPoseSpace)
{
    const float positions[3][3] = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}, {{0, 1, 0, 0}, {2, 0, 0, 0}}};
    Matrix4x4f bindPoses[3];
    bindPoses[0].SetIdentity();
    bindPoses[1].SetTranslate(Vector3f(10, 0, 0));
    bindPoses[2].SetIdentity();
    dynamic_array<MinMaxAABB> boxes;
    // The stride of 12 bytes matches three packed floats. Weights choose which bones a vertex
    // counts for but do not scale it: vertex 1, half on bone 1, enters that box in full as (0 +
    // 10, 2, 0).
    UpdateBoneBounds(reinterpret_cast<const std::uint8_t*>(positions), 12, 3, skin, 3, bindPoses, 3, boxes);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].m_Min, Vector3f(0, 0, 0));
    EXPECT_EQ(boxes[0].m_Max, Vector3f(1, 2, 3)) << "vertex 2 weights bone 0 through its second influence";
    EXPECT_EQ(boxes[1].m_Min, Vector3f(10, 2, 0));
    EXPECT_EQ(boxes[1].m_Max, Vector3f(10, 2, 0));
    EXPECT_TRUE(boxes[2].IsEmpty()) << "bone 2 appears only with weight 0";

    // The same count keeps the boxes; a new count keeps the existing ones and grows them again.
    bindPoses[1].SetTranslate(Vector3f(20, 0, 0));
    // The boxes depend on the array's size alone here, so a caller whose poses changed must empty
    // it first to get fresh ones.
    UpdateBoneBounds(reinterpret_cast<const std::uint8_t*>(positions), 12, 3, skin, 3, bindPoses, 3, boxes);
    EXPECT_EQ(boxes[1].m_Max, Vector3f(10, 2, 0));
    // Box 1 still holds x = 10 from the first call and now takes in x = 20, so it spans both
    // poses.
    UpdateBoneBounds(reinterpret_cast<const std::uint8_t*>(positions), 12, 3, skin, 3, bindPoses, 2, boxes);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].m_Min, Vector3f(10, 2, 0));
    EXPECT_EQ(boxes[1].m_Max, Vector3f(20, 2, 0));
}
