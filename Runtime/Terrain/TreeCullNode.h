#pragma once

// The tree renderer's binary space-partitioning hierarchy of one terrain's trees. Every node holds a
// world-space box around all trees below it; only leaves hold trees (copies), at most the build
// limit of them when built and up to twice that through insertions. The renderer walks it once per
// camera: whole nodes too far or out of view are dropped, far leaves are drawn whole as billboards
// and the trees of near leaves are sorted one by one into meshes and loose billboards. A second
// walk picks the shadow casters outside the view. Distances are squared and horizontal (x and z).
// Main thread.

#include <memory>
#include <vector>

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/TreeInstance.h"

class Mesh;
struct TreePrototypeData;

// Where the trees stand: world position = normalised position x size + terrain position.
struct TreePlacement
{
    const std::vector<TreePrototypeData>* prototypes;
    Vector3f terrainPosition;
    Vector3f terrainSize;

    Vector3f WorldPosition(const TreeInstance& tree) const;
    // The prototype's prepared bounds scaled by (width, height, width) at the world position.
    MinMaxAABB TreeBox(const TreeInstance& tree) const;
    // Whether the tree's index names a prepared prototype: trees without one are left out.
    bool IsDrawable(const TreeInstance& tree) const;
};

// The distances of one render, squared: billboards up to B, meshes up to M + F.
struct TreeCullDistances
{
    float sqrBillboardDistance;  // B²
    float sqrMeshFadeDistance;   // (M + F)²
};

class TreeCullNode
{
public:
    static constexpr int kBuildLimit = 500;

    TreeCullNode() = default;
    ~TreeCullNode();
    TreeCullNode(const TreeCullNode&) = delete;
    TreeCullNode& operator=(const TreeCullNode&) = delete;

    // A hierarchy of the drawable trees, leaves of at most limit trees.
    static std::unique_ptr<TreeCullNode> Make(const std::vector<TreeInstance>& trees, const TreePlacement& placement, int limit = kBuildLimit);

    // Adds the tree down the split planes; false when the leaf reached holds 2 x limit trees or more.
    bool Insert(const TreeInstance& tree, const TreePlacement& placement, int limit = kBuildLimit);

    // The walk for a camera: the trees of near leaves into meshes (closer than M + F) or loose
    // billboards (closer than B), the far leaves into billboard leaves; farther halves first.
    void CullTrees(const Plane frustum[6], const Vector3f& camera, const TreeCullDistances& distances, const TreePlacement& placement,
                   std::vector<TreeInstance>& meshTrees, std::vector<TreeInstance>& looseBillboards, std::vector<TreeCullNode*>& billboardLeaves);
    // The walk for a shadow pass: trees closer than B that reach into the caster planes and lie
    // wholly outside the camera's frustum; nodes beyond the mesh distance m or B are dropped.
    void CullShadowCasters(const Plane* casterPlanes, int casterPlaneCount, const Plane frustum[6], const Vector3f& camera, float sqrShadowMeshDistance,
                           float sqrBillboardDistance, const TreePlacement& placement, std::vector<TreeInstance>& meshTrees);

    bool IsLeaf() const { return m_Positive == nullptr; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    AABB GetBounds() const { return MinMaxToAABB(m_Bounds); }
    const MinMaxAABB& GetMinMaxBounds() const { return m_Bounds; }
    const Plane& GetSplitPlane() const { return m_Split; }
    TreeCullNode* GetPositiveChild() const { return m_Positive.get(); }
    TreeCullNode* GetOtherChild() const { return m_Other.get(); }

    // The leaf's billboard mesh and its state (0 none, 1 used this frame, -1 kept from the last
    // frame) and view regions, kept for the billboard meshes.
    Mesh* billboardMesh = nullptr;
    int billboardMeshState = 0;
    int lastViewRegion = -1;
    int viewRegion = 0;

private:
    void Build(const TreePlacement& placement, int limit);
    void ComputeBounds(const TreePlacement& placement);
    void DropBillboardMesh();
    // The child nearer the camera last: the other child first when the camera is on the positive side.
    bool CameraOnPositiveSide(const Vector3f& camera) const;

    std::vector<TreeInstance> m_Instances;
    MinMaxAABB m_Bounds;
    Plane m_Split = Plane(Vector3f(1.0f, 0.0f, 0.0f), 0.0f);
    std::unique_ptr<TreeCullNode> m_Positive;
    std::unique_ptr<TreeCullNode> m_Other;
};

// The sum over x and z of the squared amount by which p lies outside the box (0 inside).
float HorizontalSqrDistanceToBox(const Vector3f& p, const MinMaxAABB& box);
