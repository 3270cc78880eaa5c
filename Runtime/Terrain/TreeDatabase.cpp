#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/TerrainTransfers.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void DestroyCopies(std::vector<Material*>& materials)
{
    for (Material*& material : materials)
    {
        if (material != nullptr)
            DestroyObjectNow(material);
        material = nullptr;
    }
}
// Into 0..1; not-a-number gives 0.
float ClampToUnit(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }
} // namespace

template<class TransferFunction>
void TreeInstance::Transfer(TransferFunction& transfer)
{
    TransferVector3(transfer, position, "position");
    transfer.Transfer(widthScale, "widthScale");
    transfer.Transfer(heightScale, "heightScale");
    transfer.Transfer(color, "color");
    transfer.Transfer(lightmapColor, "lightmapColor");
    transfer.Transfer(index, "index");
}

template<class TransferFunction>
void TreePrototype::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(prefab, "prefab");
    transfer.Transfer(bendFactor, "bendFactor");
}

INSTANTIATE_TERRAIN_TRANSFERS(TreeInstance)
INSTANTIATE_TERRAIN_TRANSFERS(TreePrototype)

TreeDatabase::~TreeDatabase() { DestroyPrototypeData(); }

const TreePrototypeData* TreeDatabase::GetPreparedPrototype(int index) const
{
    if (index < 0 || index >= int(m_PrototypeData.size()) || !m_PrototypeData[size_t(index)].prepared)
        return nullptr;
    return &m_PrototypeData[size_t(index)];
}

void TreeDatabase::DestroyPrototypeData()
{
    for (TreePrototypeData& data : m_PrototypeData)
    {
        DestroyCopies(data.materials);
        DestroyCopies(data.billboardMaterials);
    }
    m_PrototypeData.clear();
}

void TreeDatabase::RefreshPrototypes()
{
    DestroyPrototypeData();
    m_PrototypeData.resize(m_Prototypes.size());
    for (size_t i = 0; i < m_Prototypes.size(); ++i)
        PreparePrototype(m_PrototypeData[i], m_Prototypes[i]);
    m_Owner->NotifyUsers(kTerrainChangedReload);
}

void TreeDatabase::PreparePrototype(TreePrototypeData& data, const TreePrototype& prototype)
{
    data.prefab = prototype.prefab.GetInstanceID();
    GameObject* prefab = prototype.prefab.Get();
    if (prefab == nullptr)
    {
        char message[512];
        std::snprintf(message, sizeof(message),
                      "A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the %s asset in a scene and make it "
                      "reference only tree prefabs that exist.",
                      m_Owner->GetName());
        ErrorStringObject(message, m_Owner->GetInstanceID());
        return;
    }
    const std::string name = prefab->GetName();
    auto* filter = static_cast<MeshFilter*>(GetComponentDerived(*prefab, kClassMeshFilter));
    auto* renderer = static_cast<Renderer*>(GetComponentDerived(*prefab, kClassRenderer));
    Mesh* mesh = filter != nullptr ? filter->GetSharedMesh().Get() : nullptr;
    if (mesh == nullptr || renderer == nullptr)
    {
        WarningStringObject(("The tree " + name + " couldn't be instanced because the prefab contains no valid mesh renderer").c_str(),
                            prefab->GetInstanceID());
        return;
    }
    data.mesh = mesh;
    const int count = renderer->GetMaterialCount();
    for (int i = 0; i < count; ++i)
        if (PPtr<Material>(renderer->GetMaterial(i)).Get() == nullptr)
        {
            WarningStringObject(("The tree " + name + " couldn't be instanced because one of the materials is missing").c_str(), prefab->GetInstanceID());
            return;
        }
    data.halfOverCutoff.assign(size_t(count), 0.0f);
    data.materials.assign(size_t(count), nullptr);
    data.materialColors.assign(size_t(count), ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f));
    data.billboardMaterials.assign(size_t(count), nullptr);
    for (int i = 0; i < count; ++i)
        if (!PrepareMaterial(data, i, *PPtr<Material>(renderer->GetMaterial(i)).Get()))
            WarningStringObject(("The tree " + name + " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not work correctly.")
                                    .c_str(),
                                prefab->GetInstanceID());

    const AABB& bounds = mesh->m_LocalAABB;
    const Vector3f min = bounds.GetMin();
    const Vector3f max = bounds.GetMax();
    data.bounds = bounds;
    data.height = 2.0f * bounds.GetExtent().y;
    data.topHeight = bounds.GetCenter().y + bounds.GetExtent().y;
    data.width = 1.9f * std::max({std::fabs(min.x), std::fabs(max.x), std::fabs(min.z), std::fabs(max.z)});
    data.aspectRatio = data.width / data.height;
    data.bendFactor = prototype.bendFactor;
    data.prepared = true;
}

bool TreeDatabase::PrepareMaterial(TreePrototypeData& data, int index, Material& material)
{
    if (index < 0 || index >= int(data.materials.size()))
        return true;
    static const FastPropertyName kColor("_Color");
    static const FastPropertyName kCutoff("_Cutoff");
    data.materialColors[size_t(index)] = material.HasProperty(kColor) ? material.GetColor(kColor) : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    data.halfOverCutoff[size_t(index)] = material.HasProperty(kCutoff) ? 0.5f / material.GetFloat(kCutoff) : 1.0f;
    for (Material** copy : {&data.materials[size_t(index)], &data.billboardMaterials[size_t(index)]})
    {
        if (*copy != nullptr)
            DestroyObjectNow(*copy);
        *copy = Material::CreateMaterialCopy(material, kTerrainObjectHideFlags);
    }
    Material* billboard = data.billboardMaterials[size_t(index)];
    Shader* shader = billboard != nullptr ? billboard->GetShader() : nullptr;
    Shader* dependency = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    if (dependency == nullptr)
        return false;
    billboard->SetShader(dependency);
    return true;
}

void TreeDatabase::SetTreePrototypes(const std::vector<TreePrototype>& prototypes)
{
    m_Prototypes = prototypes;
    ValidateTrees();
    RefreshPrototypes();
}

void TreeDatabase::SetTreeInstances()
{
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainChangedTrees);
}

float TreeDatabase::PlacedHeight(const Vector3f& position) const
{
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const float scale = heightmap.GetScale().y;
    const float height = heightmap.GetInterpolatedHeight(position.x, position.z);
    return scale != 0.0f ? height / scale : 0.0f;
}

void TreeDatabase::AddTree(const TreeInstance& tree)
{
    m_Instances.push_back(tree);
    m_Instances.back().position.y = PlacedHeight(tree.position);
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainChangedTrees);
}

int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex)
{
    std::vector<TreeInstance> kept;
    kept.reserve(m_Instances.size());
    const float reach = radius * radius;
    for (const TreeInstance& tree : m_Instances)
    {
        const float dx = tree.position.x - position.x;
        const float dz = tree.position.z - position.y;
        const bool ofPrototype = prototypeIndex == -1 || prototypeIndex == tree.index;
        if (!(ofPrototype && dx * dx + dz * dz <= reach))
            kept.push_back(tree);
    }
    const int removed = int(m_Instances.size() - kept.size());
    if (removed == 0)
        return 0;
    m_Instances.swap(kept);
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainChangedTrees);
    return removed;
}

void TreeDatabase::RecalculateTreePositions()
{
    for (TreeInstance& tree : m_Instances)
        tree.position.y = PlacedHeight(tree.position);
    ValidateTrees();
    m_Owner->NotifyUsers(kTerrainChangedTrees);
}

void TreeDatabase::ValidateTrees()
{
    // With no prototypes the upper clamp is −1: such trees name no prototype and are skipped by
    // whatever reads prototype data (GetPreparedPrototype).
    const int last = int(m_Prototypes.size()) - 1;
    for (TreeInstance& tree : m_Instances)
    {
        tree.position.x = ClampToUnit(tree.position.x);
        tree.position.y = ClampToUnit(tree.position.y);
        tree.position.z = ClampToUnit(tree.position.z);
        if (tree.index < 0)
            tree.index = 0;
        if (tree.index > last)
            tree.index = last;
    }
}
