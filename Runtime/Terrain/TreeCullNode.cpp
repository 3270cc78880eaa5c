/*
 * Builds, extends and walks the tree hierarchy. Make copies the drawable trees into a root that
 * Build splits in two again and again; Insert follows the same planes down to a leaf. A node
 * either is a leaf or has both children and a split plane. The two culling walks append to the
 * caller's lists and write sortDistance into the leaves' own trees, so they must not run at once
 * on one hierarchy.
 */
#include "Runtime/Terrain/TreeCullNode.h"

#include <algorithm>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Terrain/TreeDatabase.h"

namespace
{
float HorizontalSqrDistance(const Vector3f& a, const Vector3f& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

void Grow(MinMaxAABB& bounds, const MinMaxAABB& box)
{
    bounds.Encapsulate(box.m_Min);
    bounds.Encapsulate(box.m_Max);
}

// Zero counts as the other side in Build and Insert alike, so an inserted tree goes down the side
// a build would have chosen.
float SideOf(const Plane& plane, const Vector3f& p) { return Dot(plane.m_Normal, p) + plane.m_Distance; }
} // namespace

Vector3f TreePlacement::WorldPosition(const TreeInstance& tree) const
{
    return Vector3f(tree.position.x * terrainSize.x, tree.position.y * terrainSize.y, tree.position.z * terrainSize.z) + terrainPosition;
}

bool TreePlacement::IsDrawable(const TreeInstance& tree) const
{
    return prototypes != nullptr && tree.index >= 0 && tree.index < int(prototypes->size()) && (*prototypes)[size_t(tree.index)].prepared;
}

// Indexes the prototypes unchecked, so IsDrawable must hold first, as Make and Insert ensure.
MinMaxAABB TreePlacement::TreeBox(const TreeInstance& tree) const
{
    const Vector3f w = WorldPosition(tree);
    const AABB& bounds = (*prototypes)[size_t(tree.index)].bounds;
    const Vector3f s(tree.widthScale, tree.heightScale, tree.widthScale);
    const Vector3f c = bounds.GetCenter(), e = bounds.GetExtent();
    const Vector3f a = w + Scale(c - e, s), b = w + Scale(c + e, s);
    // A negative scale swaps the corners: x from -1 to 3 scaled by -1 gives 1 and -3, put back in
    // order as -3 to 1.
    return MinMaxAABB(Min(a, b), Max(a, b));
}

float HorizontalSqrDistanceToBox(const Vector3f& p, const MinMaxAABB& box)
{
    float sum = 0.0f;
    for (int axis : {0, 2})
    {
        const float v = p[axis];
        // For a box of x 10 to 20 and z 0 to 5, the point x 7, z 9 lies 3 and 4 outside, giving 9
        // + 16 = 25.
        const float outside = v < box.m_Min[axis] ? box.m_Min[axis] - v : (v > box.m_Max[axis] ? v - box.m_Max[axis] : 0.0f);
        sum += outside * outside;
    }
    return sum;
}

TreeCullNode::~TreeCullNode() { DropBillboardMesh(); }

void TreeCullNode::DropBillboardMesh()
{
    if (billboardMesh != nullptr)
        DestroyObjectNow(billboardMesh);
    billboardMesh = nullptr;
    billboardMeshState = 0;
}

std::unique_ptr<TreeCullNode> TreeCullNode::Make(const std::vector<TreeInstance>& trees, const TreePlacement& placement, int limit)
{
    auto root = std::make_unique<TreeCullNode>();
    root->m_Instances.reserve(trees.size());
    for (const TreeInstance& tree : trees)
        if (placement.IsDrawable(tree))
            root->m_Instances.push_back(tree);
    root->Build(placement, limit);
    return root;
}

void TreeCullNode::ComputeBounds(const TreePlacement& placement)
{
    // Without trees the box stays empty, and both walks drop the node by that.
    m_Bounds = MinMaxAABB();
    if (m_Instances.empty())
        return;
    const Vector3f first = placement.WorldPosition(m_Instances.front());
    m_Bounds = MinMaxAABB(first, first);
    for (const TreeInstance& tree : m_Instances)
        Grow(m_Bounds, placement.TreeBox(tree));
}

void TreeCullNode::Build(const TreePlacement& placement, int limit)
{
    ComputeBounds(placement);
    if (int(m_Instances.size()) <= limit)
        return;
    MinMaxAABB positions;
    for (const TreeInstance& tree : m_Instances)
        positions.Encapsulate(placement.WorldPosition(tree));
    const Vector3f extent = (positions.m_Max - positions.m_Min) * 0.5f;
    // Trees all on one spot can't be parted by a vertical plane, so the leaf stays above the
    // limit.
    if (extent.x < 1e-6f && extent.z < 1e-6f)
        return;
    const Vector3f normal = extent.x > extent.z ? Vector3f(1.0f, 0.0f, 0.0f) : Vector3f(0.0f, 0.0f, 1.0f);
    const Vector3f centre = (positions.m_Min + positions.m_Max) * 0.5f;
    // Positions spanning x 0 to 100 and z 0 to 40 give a plane at x = 50: a tree at x 70 has side
    // value 20 and goes to positive, one at exactly 50 to other.
    const Plane split(normal, -Dot(normal, centre));

    auto positive = std::make_unique<TreeCullNode>();
    auto other = std::make_unique<TreeCullNode>();
    for (const TreeInstance& tree : m_Instances)
        (SideOf(split, placement.WorldPosition(tree)) > 0.0f ? positive : other)->m_Instances.push_back(tree);
    // An empty half would mean repeating the same split without end. Nothing but the bounds of
    // this node has been set yet, so it simply remains a leaf.
    if (positive->m_Instances.empty() || other->m_Instances.empty())
        return;
    m_Split = split;
    m_Instances.clear();
    m_Instances.shrink_to_fit();
    m_Positive = std::move(positive);
    m_Other = std::move(other);
    m_Positive->Build(placement, limit);
    m_Other->Build(placement, limit);
}

bool TreeCullNode::Insert(const TreeInstance& tree, const TreePlacement& placement, int limit)
{
    // Leaving out an undrawable tree counts as success; false means a full leaf only.
    if (!placement.IsDrawable(tree))
        return true;
    const MinMaxAABB box = placement.TreeBox(tree);
    TreeCullNode* node = this;
    while (!node->IsLeaf())
    {
        // Boxes on the way grow before the leaf has accepted the tree; after a refusal they may be
        // larger than needed but still enclose everything below.
        Grow(node->m_Bounds, box);
        node = SideOf(node->m_Split, placement.WorldPosition(tree)) > 0.0f ? node->m_Positive.get() : node->m_Other.get();
    }
    node->lastViewRegion = -1;
    if (node->billboardMeshState != 0)
        node->DropBillboardMesh();
    if (node->m_Instances.empty())
    {
        node->m_Instances.push_back(tree);
        node->ComputeBounds(placement);
        return true;
    }
    // Leaves aren't split here: with limit 500 one takes trees until it holds 1000. The 64-bit
    // product can't overflow.
    if (int64_t(node->m_Instances.size()) >= 2 * int64_t(limit))
        return false;
    node->m_Instances.push_back(tree);
    Grow(node->m_Bounds, box);
    return true;
}

bool TreeCullNode::CameraOnPositiveSide(const Vector3f& camera) const { return SideOf(m_Split, camera) > 0.0f; }

void TreeCullNode::CullTrees(const Plane frustum[6], const Vector3f& camera, const TreeCullDistances& distances, const TreePlacement& placement,
                             std::vector<TreeInstance>& meshTrees, std::vector<TreeInstance>& looseBillboards, std::vector<TreeCullNode*>& billboardLeaves)
{
    const float distance = HorizontalSqrDistanceToBox(camera, m_Bounds);
    if (m_Bounds.IsEmpty() || distance > distances.sqrBillboardDistance || !BoundsInsideFrustum(GetBounds(), frustum))
        return;
    if (!IsLeaf())
    {
        const bool positive = CameraOnPositiveSide(camera);
        TreeCullNode* first = positive ? m_Other.get() : m_Positive.get();
        TreeCullNode* second = positive ? m_Positive.get() : m_Other.get();
        // Farther half first, so leaves reach the lists roughly back to front.
        first->CullTrees(frustum, camera, distances, placement, meshTrees, looseBillboards, billboardLeaves);
        second->CullTrees(frustum, camera, distances, placement, meshTrees, looseBillboards, billboardLeaves);
        return;
    }
    // Even the box's nearest point is beyond mesh range, so the leaf is taken whole and its trees'
    // sortDistance is left as it was.
    if (distance > distances.sqrMeshFadeDistance)
    {
        billboardLeaves.push_back(this);
        return;
    }
    for (TreeInstance& tree : m_Instances)
    {
        if (!BoundsInsideFrustum(MinMaxToAABB(placement.TreeBox(tree)), frustum))
            continue;
        tree.sortDistance = HorizontalSqrDistance(camera, placement.WorldPosition(tree));
        // With squared limits of 2500 and 40000, a tree 45 away (2025) becomes a mesh, one 60 away
        // (3600) a loose billboard, and one at exactly 50 a billboard too.
        if (tree.sortDistance < distances.sqrMeshFadeDistance)
            meshTrees.push_back(tree);
        else if (tree.sortDistance < distances.sqrBillboardDistance)
            looseBillboards.push_back(tree);
    }
}

void TreeCullNode::CullShadowCasters(const Plane* casterPlanes, int casterPlaneCount, const Plane frustum[6], const Vector3f& camera,
                                     float sqrShadowMeshDistance, float sqrBillboardDistance, const TreePlacement& placement,
                                     std::vector<TreeInstance>& meshTrees)
{
    // sqrShadowMeshDistance limits whole nodes only; trees in a leaf that is kept are measured
    // against sqrBillboardDistance.
    if (m_Bounds.IsEmpty() || HorizontalSqrDistanceToBox(camera, m_Bounds) > sqrShadowMeshDistance ||
        SqrDistancePointAABB(camera, GetBounds()) > sqrBillboardDistance)
        return;
    if (!IsLeaf())
    {
        const bool positive = CameraOnPositiveSide(camera);
        TreeCullNode* first = positive ? m_Other.get() : m_Positive.get();
        TreeCullNode* second = positive ? m_Positive.get() : m_Other.get();
        first->CullShadowCasters(casterPlanes, casterPlaneCount, frustum, camera, sqrShadowMeshDistance, sqrBillboardDistance, placement, meshTrees);
        second->CullShadowCasters(casterPlanes, casterPlaneCount, frustum, camera, sqrShadowMeshDistance, sqrBillboardDistance, placement, meshTrees);
        return;
    }
    for (TreeInstance& tree : m_Instances)
    {
        tree.sortDistance = HorizontalSqrDistance(camera, placement.WorldPosition(tree));
        const AABB box = MinMaxToAABB(placement.TreeBox(tree));
        if (tree.sortDistance < sqrBillboardDistance && BoundsInsidePlanes(box, casterPlanes, casterPlaneCount) && !BoundsInsideFrustum(box, frustum))
            meshTrees.push_back(tree);
    }
}
