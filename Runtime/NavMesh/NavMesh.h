#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/SerializeTraits.h"

class NavQuery;
class TiledNavMesh;
struct NavMeshHit;
struct NavMeshPath;
struct PathFilter;

// A terrain whose height field gives agents their exact height: its world position and its data.
struct HeightmapData
{
    DECLARE_SERIALIZE(HeightmapData)
    Vector3f position = Vector3f(0, 0, 0);
    PPtr<Object> terrainData;
};

// The scene's baked navigation mesh: the tile blob m_MeshData and the terrains listed for heights.
// Awake after load builds the mesh and its query from the blob; the mesh-wide queries answer their
// empty result while none is built. Main thread.
class NavMesh : public NamedObject
{
public:
    static constexpr int kClassID = kClassNavMesh;
    enum { kQueryNodes = 2048 };

    NavMesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~NavMesh() override;
    int GetClassID() const override { return kClassID; }

    // The named-object part, m_MeshData (bytes, aligned to 4 after), m_Heightmaps; the remapping
    // walk visits each terrainData.
    DECLARE_OBJECT_SERIALIZE()
    // Create.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // Destroy, then builds the mesh and its query from m_MeshData (nothing for an empty blob);
    // "Creating NavMesh failed" and unloaded again when that fails.
    void Create();
    // Tells the manager, then deletes the query and the mesh.
    void Destroy();

    const TiledNavMesh* GetTiledNavMesh() const { return m_Mesh; }
    TiledNavMesh* GetTiledNavMesh() { return m_Mesh; }
    const NavQuery* GetNavQuery() const { return m_Query; }
    const Vector3f& GetQueryExtents() const { return m_QueryExtents; }

    std::vector<uint8_t>& GetMeshData() { return m_MeshData; }
    std::vector<HeightmapData>& GetHeightmaps() { return m_Heightmaps; }
    const std::vector<HeightmapData>& GetHeightmaps() const { return m_Heightmaps; }

    // The queries; filter is the caller's (a walkable mask, costs as given).
    bool Raycast(const Vector3f& source, const Vector3f& target, NavMeshHit& hit, const PathFilter& filter) const;
    // The polygon count of the path into path; its layer costs come from the layer table.
    int CalculatePath(const Vector3f& source, const Vector3f& target, const PathFilter& filter, NavMeshPath& path) const;
    bool FindClosestEdge(const Vector3f& position, NavMeshHit& hit, const PathFilter& filter) const;
    bool SamplePosition(const Vector3f& position, NavMeshHit& hit, const PathFilter& filter, float maxDistance) const;
    // Each ground polygon as a fan over its own copy of its vertices, at their polygon heights.
    void Triangulate(std::vector<Vector3f>& vertices, std::vector<int>& indices) const;

    // The answers of the script queries when the scene has no mesh.
    static void NoRaycastHit(const Vector3f& source, const Vector3f& target, NavMeshHit& hit);
    static void NoPositionHit(NavMeshHit& hit);

private:
    Vector3f m_QueryExtents = Vector3f(0, 0, 0);
    std::vector<uint8_t> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;
    TiledNavMesh* m_Mesh = nullptr;
    NavQuery* m_Query = nullptr;
};

void RegisterNavMeshClassID();
