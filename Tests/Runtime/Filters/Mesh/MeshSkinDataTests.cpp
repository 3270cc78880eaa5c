/*
 * Checks how bone weights and bind poses set on a mesh change its vertex streams, which reduced
 * skin records and index ranges can be read back, and when the per-bone boxes are rebuilt. Each
 * test builds its own mesh and gives it vertices first, because the weight array is measured
 * against the vertex count. Bone boxes come last in that chain: they need positions, weights and
 * poses together.
 */
#include "Common/ConsoleOutput.h"
#include "Runtime/Filters/Mesh/MeshTestSupport.h"

#include <vector>

namespace
{
std::vector<BoneInfluence> Weights(uint32_t count, BoneInfluence each)
{
    return std::vector<BoneInfluence>(count, each);
}
} // namespace

TEST(MeshSkinData, BoneWeightsSwitchTheStreamLayoutAndAWrongCountKeepsTheOldSkin)
{
    MeshPtr mesh = NewMeshWithVertices(3);
    const std::vector<Vector2f> uvs(3, Vector2f(0.5f, 0.5f));
    MeshSetUv(*mesh, 0, uvs.data(), 3);
    EXPECT_EQ(mesh->m_VertexData.GetStream(0).channelMask, kVertexMaskPosition | kVertexMaskUV0);

    const std::vector<BoneInfluence> skin = Weights(3, {{1, 0, 0, 0}, {1, 0, 0, 0}});
    EXPECT_TRUE(MeshSetBoneWeights(*mesh, skin.data(), 3));
    EXPECT_EQ(mesh->m_Skin.size(), 3u);
    EXPECT_EQ(mesh->m_VertexData.GetStream(0).channelMask, kVertexMaskPosition) << "skin keeps UVs out of stream 0";
    EXPECT_EQ(mesh->m_VertexData.GetStream(1).channelMask, kVertexMaskUV0);
    std::vector<Vector3f> positions(3);
    MeshGetVertices(*mesh, positions.data());
    EXPECT_EQ(positions[2], Vector3f(2, 4, -2)) << "the vertices survive the new layout";

    {
        ConsoleOutput output;
        // Bone 5 marks the rejected array: had the setter stored any of it, m_Skin[0] would no
        // longer name bone 1 below.
        const std::vector<BoneInfluence> shorter = Weights(2, {{1, 0, 0, 0}, {5, 0, 0, 0}});
        EXPECT_FALSE(MeshSetBoneWeights(*mesh, shorter.data(), 2));
        EXPECT_TRUE(output.Contains(
            "Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."))
            << output.Text();
    }
    EXPECT_EQ(mesh->m_Skin.size(), 3u);
    EXPECT_EQ(mesh->m_Skin[0].boneIndex[0], 1);

    // A null array of length 0 removes the skin and counts as success; the UVs then move back
    // beside the positions.
    EXPECT_TRUE(MeshSetBoneWeights(*mesh, nullptr, 0));
    EXPECT_TRUE(mesh->m_Skin.empty());
    EXPECT_EQ(mesh->m_VertexData.GetStream(0).channelMask, kVertexMaskPosition | kVertexMaskUV0) << "back to one stream";
}

TEST(MeshSkinData, InfluenceRecordsBoneIndexRangeAndZeroSumWeights)
{
    MeshPtr mesh = NewMeshWithVertices(3);
    const BoneInfluence skin[3] = {
        {{0.5f, 0.25f, 0.25f, 0.0f}, {2, 1, 0, 6}}, // the zero-weight bone 6 still counts
        {{0.0f, 0.0f, 1.0f, 0.0f}, {1, 0, 2, 0}},   // the first two weights sum to 0
        {{1.0f, 0.0f, 0.0f, 0.0f}, {0, 0, 0, 0}},
    };
    ASSERT_TRUE(MeshSetBoneWeights(*mesh, skin, 3));
    EXPECT_EQ(MeshGetSkinInfluences(*mesh, 4), mesh->m_Skin.data());
    // The two-bone form keeps the first two influences and rescales them to sum to 1: 0.5 / 0.75 =
    // 2/3 and 0.25 / 0.75 = 1/3. A pair that sums to 0 becomes (1, 0) instead of NaN.
    const auto* two = static_cast<const BoneInfluence2*>(MeshGetSkinInfluences(*mesh, 2));
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two[0].weight[0], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 1.0f / 3.0f);
    EXPECT_EQ(two[0].boneIndex[0], 2);
    EXPECT_EQ(two[1].weight[0], 1.0f);
    EXPECT_EQ(two[1].weight[1], 0.0f);
    const auto* one = static_cast<const int32_t*>(MeshGetSkinInfluences(*mesh, 1));
    ASSERT_NE(one, nullptr);
    // The one-bone form takes the first index whatever its weight: vertex 1 yields bone 1 although
    // its whole weight is on bone 2.
    EXPECT_EQ(one[1], 1);
    EXPECT_EQ(MeshGetSkinInfluences(*mesh, 3), nullptr);

    EXPECT_EQ(MeshGetMaxBoneIndex(*mesh), 6);
    // The argument is a bone count, so the largest index must lie below it: index 6 fits 7 bones
    // but not 6.
    EXPECT_TRUE(MeshBoneIndicesWithin(*mesh, 7));
    EXPECT_FALSE(MeshBoneIndicesWithin(*mesh, 6));

    BoneInfluence negative[3] = {skin[0], skin[1], skin[2]};
    negative[1].boneIndex[3] = -1;
    // The setter stores a negative index and still succeeds; it shows up in the minimum and in the
    // range query, while the maximum stays 6.
    ASSERT_TRUE(MeshSetBoneWeights(*mesh, negative, 3));
    EXPECT_EQ(MeshGetMaxBoneIndex(*mesh), 6);
    EXPECT_EQ(MeshGetMinBoneIndex(*mesh), -1);
    EXPECT_FALSE(MeshBoneIndicesWithin(*mesh, 100)) << "a negative index would read before the matrices";

    MeshPtr bare = NewMeshWithVertices(2);
    EXPECT_EQ(MeshGetSkinInfluences(*bare, 4), nullptr);
    EXPECT_EQ(MeshGetMaxBoneIndex(*bare), 0);
}

TEST(MeshSkinData, BindPosesEmptyTheBoneBoxes)
{
    MeshPtr mesh = NewMeshWithVertices(3); // (0, 0, 0), (1, 2, -1), (2, 4, -2)
    const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {0, 0, 0, 0}}};
    ASSERT_TRUE(MeshSetBoneWeights(*mesh, skin, 3));
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    MeshSetBindposes(*mesh, poses, 2);

    const dynamic_array<MinMaxAABB>* boxes = &MeshGetBoneBounds(*mesh);
    ASSERT_EQ(boxes->size(), 2u);
    // All three vertices follow bone 0 under an identity pose, so this is the box of the raw
    // positions.
    EXPECT_EQ((*boxes)[0].m_Min, Vector3f(0, 0, -2));
    EXPECT_EQ((*boxes)[0].m_Max, Vector3f(2, 4, 0));
    EXPECT_TRUE((*boxes)[1].IsEmpty()) << "no vertex weights bone 1";

    // The same number of poses, moved: the boxes follow the new poses.
    poses[0].SetTranslate(Vector3f(10, 0, 0));
    // A cache for two poses would still match by count, so the setter has to empty it. The next
    // read then spans x from 0 + 10 to 2 + 10.
    MeshSetBindposes(*mesh, poses, 2);
    EXPECT_TRUE(mesh->m_CachedBonesAABB.empty());
    boxes = &MeshGetBoneBounds(*mesh);
    ASSERT_EQ(boxes->size(), 2u);
    EXPECT_EQ((*boxes)[0].m_Min, Vector3f(10, 0, -2));
    EXPECT_EQ((*boxes)[0].m_Max, Vector3f(12, 4, 0));
}
