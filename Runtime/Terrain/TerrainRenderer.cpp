/*
 * Picks, evens out and draws the patches of one terrain's quadtree. Nodes lie in one vector,
 * finest level first and root last, and the walks enter at that last element. Step 1 writes the
 * wanted states, step 2 splits patches that are too coarse beside finer ones, and step 3 compares
 * state with previousState to create, refresh or destroy meshes. All linked terrains must finish
 * step 1 before one starts step 2, since a later Choose would overwrite forced splits, and finish
 * step 2 before step 3, since edge masks read neighbours' states.
 */
#include "Runtime/Terrain/TerrainRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
// Hidden, never saved: meshes built at run time.
constexpr int kTerrainMeshHideFlags = 4;
} // namespace

// The splat materials get the parameter, not m_TerrainData, because members are initialised in
// declaration order and m_TerrainData comes later. m_Levels must be set before BuildNodes, which
// derives the vector indexes from it.
TerrainRenderer::TerrainRenderer(int terrainDataInstanceID, const Vector3f& position, int lightmapIndex)
    : m_SplatMaterials(std::make_unique<SplatMaterials>(terrainDataInstanceID)), m_Position(position), m_TerrainData(terrainDataInstanceID),
      m_LightmapIndex(lightmapIndex)
{
    if (TerrainData* data = GetTerrainData())
        m_Levels = data->GetHeightmap().GetLevels();
    BuildNodes();
}

TerrainRenderer::~TerrainRenderer()
{
    ReleaseAll();
    // ReleaseAll goes by state alone, and a step 1 without a following step 3 can leave a mesh on
    // a node already marked hidden or split; this loop catches those.
    for (TerrainPatchNode& node : m_Nodes)
        DestroyMesh(node);
    m_SplatMaterials.reset();
}

TerrainData* TerrainRenderer::GetTerrainData() const { return FindObjectByInstanceIDAs<TerrainData>(m_TerrainData); }

// Sets this side of the link only; the other terrain needs its own call. The raw pointers are
// followed on later frames, so links must be set anew before a linked renderer is destroyed.
void TerrainRenderer::SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom)
{
    m_Left = left;
    m_Top = top;
    m_Right = right;
    m_Bottom = bottom;
    RefreshLinks();
}

void TerrainRenderer::RefreshOwnMap()
{
    TerrainData* data = GetTerrainData();
    m_Links.heightmap = data != nullptr ? &data->GetHeightmap() : nullptr;
}

// A linked renderer counts only while its terrain data exists.
void TerrainRenderer::RefreshLinks()
{
    RefreshOwnMap();
    auto link = [](TerrainRenderer* other) -> const TerrainNeighborLinks* {
        if (other == nullptr)
            return nullptr;
        other->RefreshOwnMap();
        return other->m_Links.heightmap != nullptr ? &other->m_Links : nullptr;
    };
    m_Links.left = link(m_Left);
    m_Links.top = link(m_Top);
    m_Links.right = link(m_Right);
    m_Links.bottom = link(m_Bottom);
}

// Skips the levels finer than the wanted one, then counts row by row. With m_Levels = 2 the levels
// hold 16, 4 and 1 nodes, so patch (1, 1) of level 1 is at 16 + 1 + 1 * 2 = 19 and the root at 20.
int TerrainRenderer::IndexOf(int px, int py, int level) const
{
    int index = 0;
    for (int k = 0; k < level; ++k)
        index += 1 << (2 * (m_Levels - k));
    return index + px + py * (1 << (m_Levels - level));
}

TerrainPatchNode& TerrainRenderer::Node(int px, int py, int level) { return m_Nodes[size_t(IndexOf(px, py, level))]; }

void TerrainRenderer::BuildNodes()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    const Heightmap& map = data->GetHeightmap();
    const size_t count = size_t(map.GetPatchCount());
    // A node does not free its mesh when it is dropped, so the surplus ones are cleared before
    // resize. The remaining nodes keep mesh and states but may move, so pointers to nodes must not
    // be held across this call.
    for (size_t i = count; i < m_Nodes.size(); ++i)
        DestroyMesh(m_Nodes[i]);
    m_Nodes.resize(count);
    for (int level = 0; level <= m_Levels; ++level)
        for (int py = 0; py < (1 << (m_Levels - level)); ++py)
            for (int px = 0; px < (1 << (m_Levels - level)); ++px)
            {
                TerrainPatchNode& node = Node(px, py, level);
                node.px = px;
                node.py = py;
                node.level = level;
                node.error = map.GetPatchError(px, py, level);
                const AABB local = map.GetPatchBounds(px, py, level);
                node.bounds = AABB(local.GetCenter() + m_Position, local.GetExtent());
            }
}

void TerrainRenderer::ReloadPrecomputedError()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    for (TerrainPatchNode& node : m_Nodes)
        node.error = data->GetHeightmap().GetPatchError(node.px, node.py, node.level);
}

void TerrainRenderer::ReloadBounds()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    for (TerrainPatchNode& node : m_Nodes)
    {
        const AABB local = data->GetHeightmap().GetPatchBounds(node.px, node.py, node.level);
        node.bounds = AABB(local.GetCenter() + m_Position, local.GetExtent());
    }
}

void TerrainRenderer::ReloadAll()
{
    ReleaseAll();
    m_SplatMaterials->Cleanup();
    TerrainData* data = GetTerrainData();
    m_Levels = data != nullptr ? data->GetHeightmap().GetLevels() : 0;
    m_SplatMaterials = std::make_unique<SplatMaterials>(m_TerrainData);
    BuildNodes();
}

void TerrainRenderer::ReleaseAll()
{
    for (TerrainPatchNode& node : m_Nodes)
    {
        if (node.state == kPatchDrawn)
            DestroyMesh(node);
        node.state = node.previousState = kPatchHidden;
    }
}

void TerrainRenderer::DestroyMesh(TerrainPatchNode& node)
{
    if (node.mesh != nullptr)
        DestroyObjectNow(node.mesh);
    node.mesh = nullptr;
    // Real masks run from 0 to 15, so -1 matches none.
    node.edgeMask = -1;
}

TerrainPatchNode* TerrainRenderer::FindNode(int px, int py, int level, TerrainRenderer** owner)
{
    if (level < 0)
        return nullptr;
    TerrainRenderer* current = this;
    // Two rounds at most: this terrain, then one neighbour. A patch off a corner would need two
    // crossings and ends as null. On crossing, the coordinate is rewritten for the neighbour: px =
    // -1 at level 0 becomes 3 on a left terrain with 2 levels.
    for (int steps = 0; steps < 2 && current != nullptr && current->GetTerrainData() != nullptr && current->m_Levels >= level; ++steps)
    {
        const int d = 1 << (current->m_Levels - level);
        if (px >= 0 && px < d && py >= 0 && py < d)
        {
            if (owner != nullptr)
                *owner = current;
            return &current->Node(px, py, level);
        }
        if (px == -1 && current->m_Left != nullptr)
        {
            current = current->m_Left;
            px = (1 << (current->m_Levels - level)) - 1;
        }
        else if (px == d && current->m_Right != nullptr)
        {
            current = current->m_Right;
            px = 0;
        }
        else if (py == d && current->m_Top != nullptr)
        {
            current = current->m_Top;
            py = 0;
        }
        else if (py == -1 && current->m_Bottom != nullptr)
        {
            current = current->m_Bottom;
            py = (1 << (current->m_Levels - level)) - 1;
        }
        else
            return nullptr;
    }
    return nullptr;
}

void TerrainRenderer::HideDescendants(TerrainPatchNode& node)
{
    if (node.level == 0)
        return;
    for (int c = 0; c < 4; ++c)
    {
        TerrainPatchNode& child = Node(2 * node.px + (c & 1), 2 * node.py + (c >> 1), node.level - 1);
        // Stops at hidden children, relying on the rule that nothing below a hidden node is in
        // use.
        if (child.state != kPatchHidden)
        {
            child.state = kPatchHidden;
            HideDescendants(child);
        }
    }
}

void TerrainRenderer::RenderStep1(const Camera& camera, int maxLodLevel, float tolerance, float baseMapDistance)
{
    if (m_Nodes.empty())
        return;
    RefreshLinks();
    m_MaxLodLevel = maxLodLevel < 0 ? 0 : std::min(maxLodLevel, m_Levels);
    m_CameraPosition = camera.GetPosition();
    const float n = camera.GetNear();
    const float h = camera.GetPixelRect().height;
    // Reduces to h / (2 * tolerance * tan(fov / 2)), the distance per unit of error at which a
    // patch is fine enough. With fov 90, h 1000 and tolerance 5 it is 100, so a patch with error 2
    // is drawn beyond 200 units and split when nearer.
    m_LodFactor = (n / std::fabs(n * std::tan(camera.GetFov() * float(M_PI) / 360.0f))) / (2.0f * tolerance / h);
    m_SqrBaseMapDistance = baseMapDistance * baseMapDistance;
    Choose(m_Nodes.back());
}

void TerrainRenderer::Choose(TerrainPatchNode& node)
{
    const float d2 = SqrDistancePointAABB(m_CameraPosition, node.bounds);
    const float reach = node.error * m_LodFactor;
    // An infinite error makes reach infinite, so the patch is split down to m_MaxLodLevel however
    // far away it is. The level test also ends the recursion before children of level -1 are asked
    // for.
    if (d2 > reach * reach || node.level == m_MaxLodLevel)
    {
        node.state = kPatchDrawn;
        node.nearCamera = d2 < m_SqrBaseMapDistance;
        HideDescendants(node);
        return;
    }
    node.state = kPatchSplit;
    for (int c = 0; c < 4; ++c)
        Choose(Node(2 * node.px + (c & 1), 2 * node.py + (c >> 1), node.level - 1));
}

void TerrainRenderer::RenderStep2()
{
    if (!m_Nodes.empty())
        LimitLevels(m_Nodes.back());
}

void TerrainRenderer::LimitLevels(TerrainPatchNode& node)
{
    if (node.state == kPatchHidden)
        return;
    if (node.state == kPatchSplit)
    {
        for (int c = 0; c < 4; ++c)
            LimitLevels(Node(2 * node.px + (c & 1), 2 * node.py + (c >> 1), node.level - 1));
        return;
    }
    CheckSides(node);
}

namespace
{
// The side neighbours in side order: −x, +x, +z, −z.
const int kSideStepX[4] = {-1, 1, 0, 0};
const int kSideStepY[4] = {0, 0, 1, -1};
} // namespace

void TerrainRenderer::CheckSides(TerrainPatchNode& node)
{
    for (int side = 0; side < 4; ++side)
    {
        TerrainRenderer* owner = nullptr;
        TerrainPatchNode* neighbour = FindNode(node.px + kSideStepX[side], node.py + kSideStepY[side], node.level, &owner);
        // A drawn neighbour has the same level, and a split one is finer and gets its own check. A
        // neighbour that is its terrain's root has no parent to test.
        if (neighbour == nullptr || neighbour->state != kPatchHidden || neighbour->level == owner->m_Levels)
            continue;
        // A hidden neighbour is fine while its parent is in use, one level coarser. For patch (4,
        // 0) the -x neighbour is (3, 0) with parent (1, 0); if that is hidden too, the drawn
        // ancestor is at least two levels coarser and must be split.
        TerrainPatchNode& parent = owner->Node(neighbour->px / 2, neighbour->py / 2, neighbour->level + 1);
        if (parent.state == kPatchHidden)
            ForceSplit(*owner, parent);
    }
}

// Makes node drawn by splitting its parent, after bringing the parent into use the same way. With
// level 3 drawn and a level 1 node wanted, level 3 is split first, then the level 2 parent.
void TerrainRenderer::ForceSplit(TerrainRenderer& renderer, TerrainPatchNode& node)
{
    if (node.level >= renderer.m_Levels)
        return;
    TerrainPatchNode& parent = renderer.Node(node.px / 2, node.py / 2, node.level + 1);
    if (parent.state == kPatchHidden)
        ForceSplit(renderer, parent);
    if (parent.state != kPatchDrawn)
        return;
    TerrainPatchNode* children[4];
    for (int c = 0; c < 4; ++c)
    {
        children[c] = &renderer.Node(2 * parent.px + (c & 1), 2 * parent.py + (c >> 1), parent.level - 1);
        children[c]->state = kPatchDrawn;
        children[c]->nearCamera = SqrDistancePointAABB(renderer.m_CameraPosition, children[c]->bounds) < renderer.m_SqrBaseMapDistance;
        renderer.HideDescendants(*children[c]);
    }
    // The finer children may now sit beside patches two levels coarser, so the split spreads
    // outwards, across terrains if needed.
    for (TerrainPatchNode* child : children)
        renderer.CheckSides(*child);
    parent.state = kPatchSplit;
}

// A bit stays clear only where the neighbour is hidden, which after step 2 means a patch one level
// coarser is drawn there. With that on the +x side (bit 1) alone, the mask is 1 + 4 + 8 = 13.
int TerrainRenderer::GetEdgeMask(const TerrainPatchNode& node)
{
    int mask = 0;
    for (int side = 0; side < 4; ++side)
    {
        const TerrainPatchNode* neighbour = FindNode(node.px + kSideStepX[side], node.py + kSideStepY[side], node.level);
        if (neighbour == nullptr || neighbour->state != kPatchHidden)
            mask |= 1 << side;
    }
    return mask;
}

void TerrainRenderer::RenderStep3(Camera& camera, int layer, bool castShadows, Material* templateMaterial)
{
    if (m_Nodes.empty())
        return;
    m_Layer = layer;
    m_CastShadows = castShadows;
    // Fetched anew before each drawing walk, because ReloadAll replaces the object these pointers
    // come from.
    m_PassMaterials = &m_SplatMaterials->GetSplatMaterials(templateMaterial, m_PassCount);
    m_BaseMapMaterial = m_SplatMaterials->GetBaseMapMaterial(templateMaterial);
    UpdateAndDraw(m_Nodes.back(), camera);
}

void TerrainRenderer::UpdateAndDraw(TerrainPatchNode& node, Camera& camera)
{
    const int state = node.state;
    const int previous = node.previousState;
    auto releaseChildren = [&]() {
        if (node.level == 0)
            return;
        for (int c = 0; c < 4; ++c)
            ReleaseSubtree(Node(2 * node.px + (c & 1), 2 * node.py + (c >> 1), node.level - 1));
    };
    if (state == kPatchDrawn)
    {
        const int mask = GetEdgeMask(node);
        // A drawn node without a mesh, left so when the terrain data was missing, takes the else
        // branch and tries again.
        if (previous == kPatchDrawn && node.mesh != nullptr)
        {
            if (std::isinf(node.error))
                if (TerrainData* data = GetTerrainData())
                    data->GetHeightmap().UpdatePatchMesh(*node.mesh, node.px, node.py, node.level, &m_Links);
            if (mask != node.edgeMask)
            {
                Heightmap::UpdatePatchIndices(*node.mesh, mask);
                node.edgeMask = mask;
            }
        }
        else
            CreatePatchMesh(node, mask);
        Draw(node, camera);
        if (previous == kPatchSplit)
            releaseChildren();
    }
    else if (state == kPatchSplit)
    {
        if (previous == kPatchDrawn)
            DestroyMesh(node);
        for (int c = 0; c < 4; ++c)
            UpdateAndDraw(Node(2 * node.px + (c & 1), 2 * node.py + (c >> 1), node.level - 1), camera);
    }
    else
    {
        if (previous == kPatchDrawn)
            DestroyMesh(node);
        else if (previous == kPatchSplit)
            releaseChildren();
    }
    node.previousState = state;
}

// Goes by previousState, because state already holds the new choice while previousState tells
// which nodes got a mesh in the last step 3.
void TerrainRenderer::ReleaseSubtree(TerrainPatchNode& node)
{
    if (node.previousState == kPatchSplit && node.level > 0)
        for (int c = 0; c < 4; ++c)
            ReleaseSubtree(Node(2 * node.px + (c & 1), 2 * node.py + (c >> 1), node.level - 1));
    else if (node.previousState == kPatchDrawn)
        DestroyMesh(node);
    node.previousState = kPatchHidden;
}

void TerrainRenderer::CreatePatchMesh(TerrainPatchNode& node, int edgeMask)
{
    DestroyMesh(node);
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kTerrainMeshHideFlags);
    data->GetHeightmap().UpdatePatchMesh(*mesh, node.px, node.py, node.level, &m_Links);
    Heightmap::UpdatePatchIndices(*mesh, edgeMask);
    node.mesh = mesh;
    node.edgeMask = edgeMask;
}

void TerrainRenderer::Draw(TerrainPatchNode& node, Camera& camera)
{
    if (node.mesh == nullptr)
        return;
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    auto submit = [&](Material* material) {
        if (material == nullptr)
            return;
        void* memory = AllocateIntermediateRenderer();
        if (memory == nullptr)
            return;
        IntermediateRenderer* renderer =
            NewMeshIntermediateRenderer(memory, matrix, node.mesh, material->GetInstanceID(), m_Layer, m_CastShadows, true, 0);
        renderer->SetLightmapIndex(m_LightmapIndex);
        AddIntermediateRenderer(renderer, &camera.GetIntermediateRenderers());
    };
    // Each pass is a renderer of its own on the same mesh, so two passes submit twice; a far patch
    // submits once with the base map.
    if (node.nearCamera && m_PassMaterials != nullptr)
        for (int pass = 0; pass < m_PassCount; ++pass)
            submit((*m_PassMaterials)[size_t(pass)]);
    else
        submit(m_BaseMapMaterial);
}
