#pragma once

// The trees of a terrain, embedded in its TerrainData: the stored prototypes (a prefab and a bend
// factor each) and instances, and per prototype the data derived at run time from its prefab (the
// mesh, copies of its materials, colours, cut-offs and sizes) for the renderers and the collider.
// The two stored lists are written inside the detail database's record. Main thread.

#include <vector>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TreeInstance.h"

class TerrainData;

struct TreePrototypeData
{
    int prefab = 0;
    PPtr<Mesh> mesh;
    std::vector<float> halfOverCutoff;
    std::vector<Material*> materials;
    std::vector<ColorRGBAf> materialColors;
    std::vector<Material*> billboardMaterials;
    float height = 1.0f;
    float topHeight = 1.0f;
    float width = 1.0f;
    float aspectRatio = 1.0f;
    AABB bounds = AABB::zero;
    float bendFactor = 1.0f;
    // Whether the prefab gave a mesh: a record without one draws and collides as nothing.
    bool prepared = false;
};

class TreeDatabase
{
public:
    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~TreeDatabase();
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    std::vector<TreePrototype>& GetTreePrototypes() { return m_Prototypes; }
    const std::vector<TreePrototype>& GetTreePrototypes() const { return m_Prototypes; }
    const std::vector<TreePrototypeData>& GetPrototypeData() const { return m_PrototypeData; }
    // The prepared record of an instance's prototype, null when the index names none or the
    // prototype could not be prepared.
    const TreePrototypeData* GetPreparedPrototype(int index) const;

    // Rebuilds every prototype's data from its prefab; notifies 8.
    void RefreshPrototypes();
    // Replaces the prototypes, validates the instances, refreshes (notifies 8).
    void SetTreePrototypes(const std::vector<TreePrototype>& prototypes);
    // After the instance list was replaced: validates; notifies 2.
    void SetTreeInstances();
    // Appends the tree with its y from the height map, validates; notifies 2.
    void AddTree(const TreeInstance& tree);
    // Removes the trees of the prototype (−1: any) within the radius of the normalised x/z point;
    // the number removed (notifies 2 when any).
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);
    // Every tree's y from the height map, validated; notifies 2.
    void RecalculateTreePositions();
    // Positions clamped to 0..1, indices to the prototypes.
    void ValidateTrees();

private:
    void PreparePrototype(TreePrototypeData& data, const TreePrototype& prototype);
    bool PrepareMaterial(TreePrototypeData& data, int index, Material& material);
    void DestroyPrototypeData();
    float PlacedHeight(const Vector3f& position) const;

    TerrainData* m_Owner;
    std::vector<TreePrototype> m_Prototypes;
    std::vector<TreeInstance> m_Instances;
    std::vector<TreePrototypeData> m_PrototypeData;
};
