// The tree culling hierarchy: how trees split into leaves, how far a leaf grows by insertion, and
// where a camera's walk sends each tree.
#include "Runtime/Terrain/TreeCullNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Terrain/TreeDatabase.h"

namespace
{
// One prepared prototype two metres high; trees on a 1000 x 10 x 1000 terrain at the origin.
struct Forest
{
    std::vector<TreePrototypeData> prototypes;
    TreePlacement placement;

    Forest()
    {
        prototypes.resize(1);
        prototypes[0].prepared = true;
        prototypes[0].bounds = AABB(Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.5f, 1.0f, 0.5f));
        placement = {&prototypes, Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1000.0f, 10.0f, 1000.0f)};
    }
    // A tree at world x, z.
    static TreeInstance At(float x, float z, int index = 0)
    {
        TreeInstance tree = {};
        tree.position = Vector3f(x / 1000.0f, 0.0f, z / 1000.0f);
        tree.widthScale = tree.heightScale = 1.0f;
        tree.index = index;
        return tree;
    }
    // Trees at x = 0.5, 1.5, ... on the line z = 100.
    static std::vector<TreeInstance> Row(int count)
    {
        std::vector<TreeInstance> trees;
        for (int i = 0; i < count; ++i)
            trees.push_back(At(float(i) + 0.5f, 100.0f));
        return trees;
    }
};

// Planes that hold everything.
struct OpenFrustum
{
    Plane planes[6];
    OpenFrustum()
    {
        for (Plane& plane : planes)
            plane = Plane(Vector3f(0.0f, 1.0f, 0.0f), 1e6f);
    }
};
} // namespace

TEST(TreeCullNode, SplitsAlongTheWiderAxisIntoLeavesOfTheLimit)
{
    Forest forest;
    auto row = TreeCullNode::Make(Forest::Row(1000), forest.placement);
    ASSERT_FALSE(row->IsLeaf());
    EXPECT_EQ(row->GetSplitPlane().GetNormal(), Vector3f(1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(row->GetPositiveChild()->IsLeaf());
    ASSERT_TRUE(row->GetOtherChild()->IsLeaf());
    EXPECT_EQ(row->GetPositiveChild()->GetInstances().size(), 500u);
    EXPECT_EQ(row->GetOtherChild()->GetInstances().size(), 500u);
    EXPECT_GT(row->GetPositiveChild()->GetInstances().front().position.x, 0.5f) << "the positive side is beyond the plane";
    // The root's box holds every tree's box: x from 0.5 - 0.5 to 999.5 + 0.5, y up to 2.
    EXPECT_EQ(row->GetBounds().GetMin(), Vector3f(0.0f, 0.0f, 99.5f));
    EXPECT_EQ(row->GetBounds().GetMax(), Vector3f(1000.0f, 2.0f, 100.5f));

    std::vector<TreeInstance> onePoint(501, Forest::At(10.0f, 10.0f));
    auto point = TreeCullNode::Make(onePoint, forest.placement);
    EXPECT_TRUE(point->IsLeaf());
    EXPECT_EQ(point->GetInstances().size(), 501u);

    // Equal x and z extents split along z; a tree without a prepared prototype is left out.
    std::vector<TreeInstance> square = {Forest::At(0, 0), Forest::At(4, 0), Forest::At(0, 4), Forest::At(4, 4), Forest::At(2, 2, 1), Forest::At(2, 2, -1)};
    auto squared = TreeCullNode::Make(square, forest.placement, 2);
    ASSERT_FALSE(squared->IsLeaf());
    EXPECT_EQ(squared->GetSplitPlane().GetNormal(), Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(squared->GetPositiveChild()->GetInstances().size() + squared->GetOtherChild()->GetInstances().size(), 4u);
}

TEST(TreeCullNode, ALeafTakesTreesUpToTwiceTheLimit)
{
    Forest forest;
    std::vector<TreeInstance> onePoint(501, Forest::At(10.0f, 10.0f));
    auto leaf = TreeCullNode::Make(onePoint, forest.placement);
    for (int i = 0; i < 498; ++i)
        ASSERT_TRUE(leaf->Insert(Forest::At(20.0f, 10.0f), forest.placement));
    EXPECT_EQ(leaf->GetInstances().size(), 999u);
    EXPECT_TRUE(leaf->Insert(Forest::At(30.0f, 10.0f), forest.placement)) << "999 trees take one more";
    EXPECT_FALSE(leaf->Insert(Forest::At(30.0f, 10.0f), forest.placement)) << "1,000 take none";
    EXPECT_EQ(leaf->GetBounds().GetMax().x, 30.5f);

    // Down the split planes, growing every box passed.
    auto row = TreeCullNode::Make(Forest::Row(1000), forest.placement);
    EXPECT_TRUE(row->Insert(Forest::At(900.0f, 300.0f), forest.placement));
    EXPECT_EQ(row->GetPositiveChild()->GetInstances().size(), 501u);
    EXPECT_EQ(row->GetBounds().GetMax().z, 300.5f);
    EXPECT_EQ(row->GetPositiveChild()->GetBounds().GetMax().z, 300.5f);
}

TEST(TreeCullNode, TheCameraWalkSortsTreesByTheirHorizontalDistance)
{
    Forest forest;
    OpenFrustum frustum;
    const Vector3f camera(0.0f, 50.0f, 0.0f);
    // A near tree keeps the leaf near; the other stands exactly 5 m away (squared 25).
    std::vector<TreeInstance> pair = {Forest::At(0.0f, 1.0f), Forest::At(3.0f, 4.0f)};
    struct Case
    {
        float sqrBillboard, sqrMeshFade;
        size_t meshes, loose;
    };
    const Case cases[] = {
        {100.0f, 25.0f, 1, 1}, // exactly at (M + F)²: a loose billboard
        {25.0f, 4.0f, 1, 0},   // exactly at B²: dropped
        {100.0f, 36.0f, 2, 0},
    };
    for (const Case& c : cases)
    {
        auto root = TreeCullNode::Make(pair, forest.placement);
        std::vector<TreeInstance> meshes, loose;
        std::vector<TreeCullNode*> leaves;
        root->CullTrees(frustum.planes, camera, {c.sqrBillboard, c.sqrMeshFade}, forest.placement, meshes, loose, leaves);
        EXPECT_EQ(meshes.size(), c.meshes) << c.sqrBillboard << ", " << c.sqrMeshFade;
        EXPECT_EQ(loose.size(), c.loose) << c.sqrBillboard << ", " << c.sqrMeshFade;
        EXPECT_TRUE(leaves.empty());
        if (c.loose == 1)
            EXPECT_EQ(loose[0].sortDistance, 25.0f);
    }

    // A leaf wholly beyond M + F is drawn whole as billboards; beyond B it is dropped.
    auto far = TreeCullNode::Make({Forest::At(30.0f, 40.0f)}, forest.placement);
    std::vector<TreeInstance> meshes, loose;
    std::vector<TreeCullNode*> leaves;
    far->CullTrees(frustum.planes, camera, {100.0f * 100.0f, 10.0f * 10.0f}, forest.placement, meshes, loose, leaves);
    EXPECT_EQ(leaves.size(), 1u);
    far->CullTrees(frustum.planes, camera, {40.0f * 40.0f, 10.0f * 10.0f}, forest.placement, meshes, loose, leaves);
    EXPECT_EQ(leaves.size(), 1u);
    EXPECT_TRUE(meshes.empty() && loose.empty());
}

// The farther half first: a camera beyond the plane visits the other child first, one on the plane
// the positive child.
TEST(TreeCullNode, TheWalkVisitsTheFartherHalfFirst)
{
    Forest forest;
    OpenFrustum frustum;
    const struct
    {
        float cameraX;
        bool positiveFirst;
    } cases[] = {{500.0f, true}, {600.0f, false}, {400.0f, true}};
    for (const auto& c : cases)
    {
        auto row = TreeCullNode::Make(Forest::Row(1000), forest.placement);
        std::vector<TreeInstance> meshes, loose;
        std::vector<TreeCullNode*> leaves;
        row->CullTrees(frustum.planes, Vector3f(c.cameraX, 10.0f, 100.0f), {1e8f, 1e8f}, forest.placement, meshes, loose, leaves);
        ASSERT_EQ(meshes.size(), 1000u);
        EXPECT_EQ(meshes.front().position.x > 0.5f, c.positiveFirst) << c.cameraX;
    }
}
