#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowCasters.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshGPUBuffers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/PerlinNoise.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposter.h"
#include "Runtime/Terrain/WindZone.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr float kDegToRad = 0.017453292f;
constexpr int kHiddenMeshFlags = 4;

// The sort direction of each view region around a leaf, x and z.
constexpr float kRegionDirections[9][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

struct TreeLightProperties
{
    FastPropertyName directions[TreeRenderer::kLightSlots] = {FastPropertyName("_TerrainTreeLightDirections0"), FastPropertyName("_TerrainTreeLightDirections1"),
                                                              FastPropertyName("_TerrainTreeLightDirections2"), FastPropertyName("_TerrainTreeLightDirections3")};
    FastPropertyName colors[TreeRenderer::kLightSlots] = {FastPropertyName("_TerrainTreeLightColors0"), FastPropertyName("_TerrainTreeLightColors1"),
                                                          FastPropertyName("_TerrainTreeLightColors2"), FastPropertyName("_TerrainTreeLightColors3")};
};

const TreeLightProperties& LightProperties()
{
    static const TreeLightProperties properties;
    return properties;
}

Mesh* NewBillboardMesh(const char* name)
{
    auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kHiddenMeshFlags);
    mesh->SetName(name);
    return mesh;
}

// Quads in the given order of trees: 4k, 4k+1, 4k+2, 4k+2, 4k+1, 4k+3.
void SetQuadIndices(Mesh& mesh, const std::vector<uint32_t>& order)
{
    std::vector<uint16_t> indices(order.size() * 6);
    for (size_t q = 0; q < order.size(); ++q)
    {
        const uint16_t k = uint16_t(order[q] * 4);
        const uint16_t quad[6] = {k, uint16_t(k + 1), uint16_t(k + 2), uint16_t(k + 2), uint16_t(k + 1), uint16_t(k + 3)};
        std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(q * 6));
    }
    MeshSetIndicesChecked(mesh, indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, kMeshIndices16Bit);
    MeshMarkDataChanged(mesh, 0, true);
}

void SortFarthestFirst(std::vector<TreeInstance>& trees)
{
    std::stable_sort(trees.begin(), trees.end(), [](const TreeInstance& a, const TreeInstance& b) { return a.sortDistance > b.sortDistance; });
}

// A negative maximum compares as a huge unsigned number: no limit.
size_t ExcessOver(size_t count, int maximum) { return count > size_t(uint32_t(maximum)) ? count - size_t(uint32_t(maximum)) : 0; }

Vector3f ForwardOf(const Transform* transform)
{
    return transform != nullptr ? RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 0.0f, 1.0f)) : Vector3f(0.0f, 0.0f, 1.0f);
}
} // namespace

TreeEffectiveDistances TreeEffectiveDistances::From(const TreeRenderArguments& arguments, bool impostersSupported)
{
    if (!impostersSupported)
        return {arguments.meshDistance, arguments.meshDistance, 0.0f};
    TreeEffectiveDistances d;
    d.billboardDistance = arguments.billboardDistance;
    d.meshDistance = std::min(arguments.meshDistance, arguments.billboardDistance);
    d.fadeLength = arguments.fadeLength < 0.0f ? 0.0f : std::min(arguments.fadeLength, arguments.billboardDistance - d.meshDistance);
    return d;
}

TreeBend ComputeTreeBend(const AABB& box, float bendAmount, float time)
{
    TreeBend bend;
    bend.wind = ComputeWindAtBounds(WindZoneList(), box, time);
    const Vector4f& v = bend.wind;
    const float h = std::sqrt(v.x * v.x + v.z * v.z);
    Quaternionf main = Quaternionf::identity();
    if (h > 1e-5f)
    {
        const float angle = bendAmount * 7.0f * kDegToRad * h;
        const float s = std::sin(angle / 2.0f);
        main = Quaternionf(v.z / h * s, 0.0f, -v.x / h * s, std::cos(angle / 2.0f));
    }
    const Vector3f c = box.GetCenter();
    const float nx = PerlinNoise(0.22f * c.x - 4.7f * time, 9.005f * c.x);
    const float nz = PerlinNoise(0.22f * c.z - 4.3f * time, 9.005f * c.z);
    const float flutter = bendAmount * kDegToRad * v.w;
    const Quaternionf turn = EulerToQuaternion(Vector3f(0.7f * PerlinNoiseToUnit(nx) * flutter, 0.0f, 0.5f * PerlinNoiseToUnit(nz) * flutter));
    QuaternionToMatrix4x4(main * turn, bend.matrix);
    return bend;
}

TreeRenderer::TreeRenderer(TerrainData& data, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(data.GetInstanceID()), m_Position(position), m_LightmapIndex(lightmapIndex)
{
    TreeDatabase& database = data.GetTreeDatabase();
    bool anyMaterial = false;
    for (const TreePrototypeData& prototype : database.GetPrototypeData())
        anyMaterial = anyMaterial || (prototype.prepared && std::any_of(prototype.materials.begin(), prototype.materials.end(),
                                                                        [](const Material* m) { return m != nullptr; }));
    if (!anyMaterial)
        return;
    m_TerrainSize = data.GetHeightmap().GetSize();
    m_Imposter = std::make_unique<TreeImposter>(database);

    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/TerrainEngine/BillboardTree") : nullptr;
    if (shader == nullptr)
    {
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in Graphics settings.");
        shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
    }
    if (shader != nullptr)
    {
        static const FastPropertyName kMainTex("_MainTex");
        m_BillboardMaterial = Material::CreateMaterial(*shader, kTerrainObjectHideFlags);
        if (m_BillboardMaterial->HasProperty(kMainTex))
            m_BillboardMaterial->SetTexture(kMainTex, m_Imposter->GetTexture());
    }
    if (!database.GetInstances().empty())
        RebuildHierarchy();
}

TreeRenderer::~TreeRenderer() { Cleanup(); }

TreeDatabase* TreeRenderer::GetDatabase() const
{
    if (IsInert())
        return nullptr;
    TerrainData* data = FindObjectByInstanceIDAs<TerrainData>(m_TerrainData);
    return data != nullptr ? &data->GetTreeDatabase() : nullptr;
}

TreePlacement TreeRenderer::GetPlacement(const TreeDatabase& database) const
{
    return TreePlacement{&database.GetPrototypeData(), m_Position, m_TerrainSize};
}

void TreeRenderer::RebuildHierarchy()
{
    TreeDatabase* database = GetDatabase();
    if (database == nullptr)
        return;
    m_BillboardNodes.clear();
    m_Root.reset();
    if (!database->GetInstances().empty())
        m_Root = TreeCullNode::Make(database->GetInstances(), GetPlacement(*database), TreeCullNode::kBuildLimit);
}

void TreeRenderer::ReloadTrees() { RebuildHierarchy(); }

void TreeRenderer::InjectTree(const TreeInstance& tree)
{
    TreeDatabase* database = GetDatabase();
    if (database == nullptr)
        return;
    if (m_Root == nullptr || !m_Root->Insert(tree, GetPlacement(*database), TreeCullNode::kBuildLimit))
        RebuildHierarchy();
}

void TreeRenderer::InvalidateImposters()
{
    if (m_Imposter != nullptr)
        m_Imposter->Invalidate();
}

void TreeRenderer::ReleaseBillboardMeshes()
{
    for (TreeCullNode* leaf : m_BillboardNodes)
    {
        if (leaf->billboardMesh != nullptr)
            DestroyObjectNow(leaf->billboardMesh);
        leaf->billboardMesh = nullptr;
        leaf->billboardMeshState = 0;
    }
    m_BillboardNodes.clear();
    if (m_LooseBillboardMesh != nullptr)
        DestroyObjectNow(m_LooseBillboardMesh);
    m_LooseBillboardMesh = nullptr;
}

void TreeRenderer::Cleanup()
{
    ReleaseBillboardMeshes();
    if (m_BillboardMaterial != nullptr)
        DestroyObjectNow(m_BillboardMaterial);
    m_BillboardMaterial = nullptr;
    m_Imposter.reset();
    m_Root.reset();
    m_MeshTrees.clear();
    m_LooseBillboards.clear();
}

// Billboard meshes ------------------------------------------------------------------------------

void TreeRenderer::BuildBillboardMesh(Mesh& mesh, const std::vector<TreeInstance>& trees, const TreePlacement& placement,
                                      const TreeImposter& imposter, bool withIndices)
{
    const uint32_t count = uint32_t(trees.size());
    MeshResizeVertices(mesh, count * 4, kBillboardChannels);
    VertexData& data = mesh.m_VertexData;
    StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(data, kShaderChannelVertex);
    StridedChannelIterator<ColorRGBA32> colors = GetColorChannelIterator(data, kShaderChannelColor);
    StridedChannelIterator<Vector2f> uv0 = GetVector2ChannelIterator(data, kShaderChannelTexCoord0);
    StridedChannelIterator<Vector2f> uv1 = GetVector2ChannelIterator(data, kShaderChannelTexCoord1);
    MinMaxAABB bounds;
    for (uint32_t k = 0; k < count; ++k)
    {
        const TreeInstance& tree = trees[k];
        const TreePrototypeData& p = (*placement.prototypes)[size_t(tree.index)];
        const Vector3f w = placement.WorldPosition(tree);
        const float sw = tree.widthScale, sh = tree.heightScale;
        const float m = std::max(p.height, p.width), halfWidth = p.width * sw / 2.0f;
        const float bottom = -((p.height - p.topHeight) + (m - p.height) / 2.0f) * sh;
        const float top = (p.topHeight + (m - p.height) / 2.0f) * sh;
        const Rectf area = imposter.GetArea(tree.index);
        const float u0 = area.x, u1 = area.x + area.width, v = m * sw / 2.0f;
        const ColorRGBAf tint = ColorRGBA32ToColorRGBAf(tree.color) * ColorRGBA32ToColorRGBAf(tree.lightmapColor);
        const ColorRGBA32 color = ColorRGBAfToColorRGBA32(tint);
        const Vector2f texture[4] = {Vector2f(u0, -v), Vector2f(u1, -v), Vector2f(u0, v), Vector2f(u1, v)};
        const Vector2f corner[4] = {Vector2f(-halfWidth, bottom), Vector2f(halfWidth, bottom), Vector2f(-halfWidth, top), Vector2f(halfWidth, top)};
        for (uint32_t j = 0; j < 4; ++j)
        {
            positions[k * 4 + j] = w;
            colors[k * 4 + j] = color;
            uv0[k * 4 + j] = texture[j];
            uv1[k * 4 + j] = corner[j];
        }
        const Vector3f centre(w.x, w.y + (p.topHeight - p.height / 2.0f) * sh, w.z);
        const Vector3f extent(halfWidth, p.height * sh / 2.0f, halfWidth);
        if (k == 0)
            bounds = MinMaxAABB(centre - extent, centre + extent);
        else
        {
            bounds.Encapsulate(centre - extent);
            bounds.Encapsulate(centre + extent);
        }
    }
    MeshSetBounds(mesh, count > 0 ? MinMaxToAABB(bounds) : AABB::zero);
    MeshMarkDataChanged(mesh, kBillboardChannels, false);
    if (withIndices)
    {
        std::vector<uint32_t> order(count);
        for (uint32_t k = 0; k < count; ++k)
            order[k] = k;
        SetQuadIndices(mesh, order);
    }
}

int TreeRenderer::ComputeViewRegion(const Vector3f& camera, const MinMaxAABB& box)
{
    const int x = camera.x <= box.m_Min.x ? 0 : (camera.x <= box.m_Max.x ? 1 : 2);
    const int z = camera.z > box.m_Max.z ? 0 : (camera.z > box.m_Min.z ? 1 : 2);
    return x + 3 * z;
}

void TreeRenderer::ReorderBillboardQuads(TreeCullNode& leaf)
{
    if (leaf.billboardMesh == nullptr || leaf.viewRegion == leaf.lastViewRegion)
        return;
    leaf.lastViewRegion = leaf.viewRegion;
    const std::vector<TreeInstance>& trees = leaf.GetInstances();
    std::vector<uint32_t> order(trees.size());
    for (uint32_t k = 0; k < order.size(); ++k)
        order[k] = k;
    if (leaf.viewRegion != 4)
    {
        const float dx = kRegionDirections[leaf.viewRegion][0], dz = kRegionDirections[leaf.viewRegion][1];
        std::vector<float> keys(trees.size());
        for (size_t k = 0; k < trees.size(); ++k)
            keys[k] = trees[k].position.x * dx + trees[k].position.z * dz;
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    }
    SetQuadIndices(*leaf.billboardMesh, order);
}

void TreeRenderer::AcquireNodeBillboardMesh(TreeCullNode& leaf, const TreePlacement& placement)
{
    if (leaf.billboardMeshState == 0)
    {
        leaf.billboardMesh = NewBillboardMesh("tree billboard");
        BuildBillboardMesh(*leaf.billboardMesh, leaf.GetInstances(), placement, *m_Imposter, false);
        leaf.lastViewRegion = -1;
    }
    leaf.billboardMeshState = 1;
    m_BillboardNodes.push_back(&leaf);
}

void TreeRenderer::DrawBillboardMesh(Mesh& mesh, int layer, Camera& camera)
{
    if (m_BillboardMaterial == nullptr)
        return;
    void* memory = AllocateIntermediateRenderer();
    if (memory == nullptr)
        return;
    IntermediateRenderer* renderer =
        NewMeshIntermediateRenderer(memory, Matrix4x4f::identity(), &mesh, m_BillboardMaterial->GetInstanceID(), layer, true, true, 0);
    renderer->CopyCustomProperties(m_Block);
    AddIntermediateRenderer(renderer, &camera.GetIntermediateRenderers());
}

// Mesh trees ------------------------------------------------------------------------------------

void TreeRenderer::DrawMeshTree(const TreeInstance& tree, const TreePlacement& placement, int submesh, int layer, bool shadows, Camera& camera)
{
    const TreePrototypeData& p = (*placement.prototypes)[size_t(tree.index)];
    Mesh* mesh = p.mesh;
    void* memory = AllocateIntermediateRenderer();
    if (mesh == nullptr || memory == nullptr)
        return;
    const float sw = tree.widthScale, sh = tree.heightScale;
    const Vector3f c = mesh->m_LocalAABB.GetCenter(), e = mesh->m_LocalAABB.GetExtent();
    const AABB bounds(Vector3f(c.x, c.y + e.y * (sh - 1.0f), c.z), Vector3f(e.x * sw, e.y * sh, e.z * sw));
    Matrix4x4f matrix;
    matrix.SetTranslate(placement.WorldPosition(tree));
    IntermediateRenderer* renderer = NewIntermediateRenderer(memory, matrix, bounds, p.materials[size_t(submesh)]->GetInstanceID(), layer, shadows,
                                                             shadows, submesh, int(MeshGetSubMeshCount(*mesh)));
    renderer->SetMesh(mesh->GetInstanceID());
    renderer->CopyCustomProperties(m_Block);
    renderer->SetLightmapIndex(m_LightmapIndex != -1 ? 254 : -1);
    AddIntermediateRenderer(renderer, &camera.GetIntermediateRenderers());
}

void TreeRenderer::SetLights(Light* const* lights, int lightCount)
{
    const TreeLightProperties& names = LightProperties();
    PropertySheet& sheet = GetGlobalProperties();
    const int lit = std::clamp(lightCount, 0, kLightSlots);
    for (int i = 0; i < kLightSlots; ++i)
    {
        Light* light = i < lit ? lights[i] : nullptr;
        if (light == nullptr)
        {
            sheet.SetVectorComponents(names.colors[i], 0.0f, 0.0f, 0.0f, 0.0f);
            continue;
        }
        const Vector3f direction = -ForwardOf(GetTransformOf(light->GetGameObject()));
        sheet.SetVectorComponents(names.directions[i], direction.x, direction.y, direction.z, 0.0f);
        const ColorRGBAf color = light->GetColor() * light->GetIntensity();
        sheet.SetVectorComponents(names.colors[i], color.r, color.g, color.b, color.a);
    }
    if (RenderSettings* settings = GetRenderSettingsPtr())
    {
        const ColorRGBAf ambient = settings->GetAmbientLight() * 0.5f;
        const float values[4] = {ambient.r, ambient.g, ambient.b, ambient.a};
        GetGfxDevice().SetAmbient(values);
    }
}

void TreeRenderer::Render(Camera& camera, Light* const* lights, int lightCount, const TreeRenderArguments& arguments)
{
    TreeDatabase* database = GetDatabase();
    if (m_Root == nullptr || database == nullptr)
        return;
    static const FastPropertyName kMainTex("_MainTex");
    const bool supported = TreeImposter::IsSupportedByDevice();
    if (supported != m_Imposter->IsSupported())
    {
        ReleaseBillboardMeshes();
        m_Imposter = std::make_unique<TreeImposter>(*database);
        if (m_BillboardMaterial != nullptr && m_BillboardMaterial->HasProperty(kMainTex))
            m_BillboardMaterial->SetTexture(kMainTex, m_Imposter->GetTexture());
    }

    const TreeEffectiveDistances d = TreeEffectiveDistances::From(arguments, supported);
    m_SqrBillboardDistance = d.billboardDistance * d.billboardDistance;
    m_SqrMeshDistance = d.meshDistance * d.meshDistance;
    m_FadeLength = d.fadeLength;
    m_SqrMeshFadeDistance = (d.meshDistance + d.fadeLength) * (d.meshDistance + d.fadeLength);

    Transform* eye = GetTransformOf(camera.GetGameObject());
    const Vector3f cameraPosition = eye != nullptr ? eye->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f forward = ForwardOf(eye);
    Plane frustum[kPlaneFrustumCount];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), frustum);

    const TreePlacement placement = GetPlacement(*database);
    std::vector<TreeCullNode*> previous;
    previous.swap(m_BillboardNodes);
    for (TreeCullNode* leaf : previous)
        if (leaf->billboardMeshState == 1)
            leaf->billboardMeshState = -1;
    m_MeshTrees.clear();
    m_LooseBillboards.clear();
    std::vector<TreeCullNode*> leaves;
    m_Root->CullTrees(frustum, cameraPosition, TreeCullDistances{m_SqrBillboardDistance, m_SqrMeshFadeDistance}, placement, m_MeshTrees,
                      m_LooseBillboards, leaves);
    if (supported)
        for (TreeCullNode* leaf : leaves)
        {
            leaf->viewRegion = ComputeViewRegion(cameraPosition, leaf->GetMinMaxBounds());
            AcquireNodeBillboardMesh(*leaf, placement);
            ReorderBillboardQuads(*leaf);
        }
    for (TreeCullNode* leaf : previous)
        if (leaf->billboardMeshState == -1)
        {
            if (leaf->billboardMesh != nullptr)
                DestroyObjectNow(leaf->billboardMesh);
            leaf->billboardMesh = nullptr;
            leaf->billboardMeshState = 0;
        }

    SortFarthestFirst(m_MeshTrees);
    if (const size_t excess = ExcessOver(m_MeshTrees.size(), arguments.maxMeshTrees))
    {
        m_LooseBillboards.insert(m_LooseBillboards.end(), m_MeshTrees.begin(), m_MeshTrees.begin() + std::ptrdiff_t(excess));
        m_MeshTrees.erase(m_MeshTrees.begin(), m_MeshTrees.begin() + std::ptrdiff_t(excess));
    }
    SortFarthestFirst(m_LooseBillboards);

    SetLights(lights, lightCount);

    float squashFactor = 1.0f;
    if (supported)
    {
        m_Imposter->Update(camera);
        float pitchTerm = 0.0f;
        m_Imposter->GetSquashParameters(pitchTerm, squashFactor);
        static const FastPropertyName kRight("_TreeBillboardCameraRight");
        static const FastPropertyName kUp("_TreeBillboardCameraUp");
        static const FastPropertyName kFront("_TreeBillboardCameraFront");
        static const FastPropertyName kPos("_TreeBillboardCameraPos");
        static const FastPropertyName kDistances("_TreeBillboardDistances");
        const Matrix4x4f& axes = m_Imposter->GetCameraToWorld();
        m_Block.Clear();
        const float right[4] = {axes.Get(0, 0), axes.Get(1, 0), axes.Get(2, 0), 0.0f};
        const float up[4] = {axes.Get(0, 1), axes.Get(1, 1), axes.Get(2, 1), squashFactor};
        const float front[4] = {axes.Get(0, 2), axes.Get(1, 2), axes.Get(2, 2), 0.0f};
        const float pos[4] = {cameraPosition.x, cameraPosition.y, cameraPosition.z, pitchTerm};
        const float distances[4] = {m_SqrBillboardDistance, 0.0f, 0.0f, 0.0f};
        m_Block.AddVector(kRight, right);
        m_Block.AddVector(kUp, up);
        m_Block.AddVector(kFront, front);
        m_Block.AddVector(kPos, pos);
        m_Block.AddVector(kDistances, distances);
        for (TreeCullNode* leaf : m_BillboardNodes)
            if (leaf->billboardMesh != nullptr)
                DrawBillboardMesh(*leaf->billboardMesh, arguments.layer, camera);
        if (!m_LooseBillboards.empty())
        {
            if (m_LooseBillboardMesh == nullptr)
            {
                m_LooseBillboardMesh = NewBillboardMesh("");
                MeshMarkDynamic(*m_LooseBillboardMesh);
            }
            BuildBillboardMesh(*m_LooseBillboardMesh, m_LooseBillboards, placement, *m_Imposter, true);
            DrawBillboardMesh(*m_LooseBillboardMesh, arguments.layer, camera);
        }
    }

    MeshTreePass pass;
    pass.forward = forward;
    pass.squashFactor = squashFactor;
    pass.meshDistance = d.meshDistance;
    QueueMeshTrees(placement, pass, arguments.layer, camera);
}

void TreeRenderer::RenderShadowCasters(Light& light, Camera& camera, float meshDistance, int maxMeshTrees, int layer)
{
    TreeDatabase* database = GetDatabase();
    if (m_Root == nullptr || database == nullptr)
        return;
    m_SqrMeshDistance = meshDistance * meshDistance;
    Plane frustum[kPlaneFrustumCount];
    const Matrix4x4f& worldToClip = camera.GetWorldToClipMatrix();
    ExtractProjectionPlanes(worldToClip, frustum);
    Matrix4x4f clipToWorld;
    Matrix4x4f::Invert(worldToClip, clipToWorld);
    Transform* eye = GetTransformOf(camera.GetGameObject());
    const Vector3f cameraPosition = eye != nullptr ? eye->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    Matrix4x4f lightMatrix = Matrix4x4f::identity();
    if (Transform* lightTransform = GetTransformOf(light.GetGameObject()))
        lightMatrix.SetTRS(lightTransform->GetPosition(), lightTransform->GetRotation(), Vector3f(1.0f, 1.0f, 1.0f));
    Plane casters[kMaxShadowCasterPlanes];
    const int casterCount = CalculateLightCasterCullingPlanes(frustum, clipToWorld, cameraPosition, 1.0f, 1.0f, light.GetType(), lightMatrix, casters);

    const TreePlacement placement = GetPlacement(*database);
    m_MeshTrees.clear();
    m_Root->CullShadowCasters(casters, casterCount, frustum, cameraPosition, m_SqrMeshDistance, m_SqrBillboardDistance, placement, m_MeshTrees);
    if (const size_t excess = ExcessOver(m_MeshTrees.size(), maxMeshTrees))
    {
        SortFarthestFirst(m_MeshTrees);
        m_MeshTrees.erase(m_MeshTrees.begin(), m_MeshTrees.begin() + std::ptrdiff_t(excess));
    }

    MeshTreePass pass;
    pass.shadowCasters = true;
    QueueMeshTrees(placement, pass, layer, camera);
}

void TreeRenderer::QueueMeshTrees(const TreePlacement& placement, const MeshTreePass& pass, int layer, Camera& camera)
{
    static const FastPropertyName kBendTree("_TerrainEngineBendTree");
    static const FastPropertyName kColor("_Color");
    static const FastPropertyName kCutoff("_Cutoff");
    static const FastPropertyName kScale("_Scale");
    static const FastPropertyName kSquashPlaneNormal("_SquashPlaneNormal");
    static const FastPropertyName kSquashAmount("_SquashAmount");
    static const FastPropertyName kWind("_Wind");
    const TimeManager* time = GetTimeManagerPtr();
    const float t = time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
    for (const TreeInstance& tree : m_MeshTrees)
    {
        const TreePrototypeData& p = (*placement.prototypes)[size_t(tree.index)];
        Mesh* mesh = p.mesh;
        if (mesh == nullptr)
            continue;
        float fade = 1.0f;
        if (!pass.shadowCasters && m_FadeLength >= 1e-6f)
        {
            const float x = std::clamp((pass.meshDistance + m_FadeLength - std::sqrt(tree.sortDistance)) / m_FadeLength, 0.0f, 1.0f);
            fade = 3.0f * x * x - 2.0f * x * x * x;
        }
        const TreeBend bend = ComputeTreeBend(MinMaxToAABB(placement.TreeBox(tree)), fade * p.bendFactor, t);
        // The tree's colour times its light-map colour, in bytes: (c x (l + 1)) >> 8.
        auto channel = [](uint8_t c, uint8_t l) { return float((int(c) * (int(l) + 1)) >> 8) / 255.0f; };
        const ColorRGBAf c(channel(tree.color.r, tree.lightmapColor.r), channel(tree.color.g, tree.lightmapColor.g),
                           channel(tree.color.b, tree.lightmapColor.b), channel(tree.color.a, tree.lightmapColor.a));
        const int submeshes = std::min(int(MeshGetSubMeshCount(*mesh)), int(p.materials.size()));
        for (int i = 0; i < submeshes; ++i)
        {
            if (p.materials[size_t(i)] == nullptr)
                continue;
            m_Block.Clear();
            m_Block.AddMatrix(kBendTree, bend.matrix.GetPtr());
            if (!pass.shadowCasters)
            {
                const ColorRGBAf color = p.materialColors[size_t(i)] * c;
                const float colorValues[4] = {color.r, color.g, color.b, color.a};
                m_Block.AddVector(kColor, colorValues);
            }
            m_Block.AddFloat(kCutoff, pass.shadowCasters ? 0.525f : 0.5f / p.halfOverCutoff[size_t(i)]);
            const float scale[4] = {tree.widthScale, tree.heightScale, tree.widthScale, 1.0f};
            m_Block.AddVector(kScale, scale);
            const Vector3f& n = pass.forward;
            const float squashPlane[4] = {n.x, n.y, n.z, pass.shadowCasters ? 0.0f : 0.5f * p.width * tree.widthScale * pass.squashFactor};
            m_Block.AddVector(kSquashPlaneNormal, squashPlane);
            m_Block.AddFloat(kSquashAmount, fade + (1.0f - fade) * 0.04f);
            const float wind[4] = {bend.wind.x, bend.wind.y, bend.wind.z, bend.wind.w};
            m_Block.AddVector(kWind, wind);
            DrawMeshTree(tree, placement, i, layer, fade >= 1.0f, camera);
        }
    }
}
