#pragma once

// The height field of a terrain, embedded in its TerrainData: a square grid of 16-bit heights whose
// side is 16·2^L + 1 samples for a level count L (sample (x, y) at x·m_Height + y, each in
// [0, 32766] for the normalised height value/32766), the scale that turns grid positions and stored
// heights into distances, and the level-of-detail data of a quadtree of 17 × 17-sample patches: per
// patch of every level its geometric error (world units; +infinity while a delayed change has not
// been recomputed) and its lowest and highest normalised height. Level 0 is the finest, m_Levels
// the root; the arrays hold level 0 first, within a level rows of y with x fastest. Main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/LinkedList.h"

class Mesh;
class PhysicsHeightField;
struct TerrainNeighborLinks;
struct PhysicsHeightFieldSample;
class TerrainCollider;
class TerrainData;

// The largest side a resolution request gets; a larger request is capped with a warning.
constexpr int kMaxHeightmapResolution = 4097;
// The stored value of the normalised height 1.
constexpr int kMaxHeightmapValue = 32766;

class Heightmap
{
public:
    explicit Heightmap(TerrainData* owner);
    // Releases the shapes of the colliders built on it (they survive), then the physics height field.
    ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    DECLARE_SERIALIZE(Heightmap)

    // The sample count a request gives: L from the power of two not below request/17, at least 1;
    // 16·2^L + 1 (requests up to 50 give 33, 513 gives 513). Capped at kMaxHeightmapResolution.
    static int GetAdjustedSize(int requested);
    static int LevelsForRequest(int requested);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    // (scale.x·(width − 1), scale.y, scale.z·(height − 1)).
    Vector3f GetSize() const;
    const std::vector<int16_t>& GetHeights() const { return m_Heights; }
    int16_t GetRawHeight(int index) const { return m_Heights[size_t(index)]; }
    PPtr<PhysicMaterial> GetDefaultPhysicMaterial() const { return m_DefaultPhysicMaterial; }
    void SetDefaultPhysicMaterial(PPtr<PhysicMaterial> material) { m_DefaultPhysicMaterial = material; }

    // Queries; sample indices are clamped to the grid, normalised coordinates are not.
    float GetHeight(int x, int y) const;
    float GetInterpolatedHeight(float u, float v) const;
    Vector3f GetNormal(int x, int y) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    // The same, keeping the four sample normals of the last grid square in `cell` for the next
    // point in that square (a fresh cell holds none).
    struct NormalCell
    {
        int x = -1, y = -1;
        Vector3f corners[4];
    };
    Vector3f GetInterpolatedNormal(float u, float v, NormalCell& cell) const;
    // Degrees between the interpolated normal and straight up.
    float GetSteepness(float u, float v) const;
    // Normalised heights of the rectangle into out[j·width + i]; false (nothing written) when the
    // rectangle does not lie inside the grid.
    bool GetHeights(int xBase, int yBase, int width, int height, float* out) const;
    // True when the rectangle has sizes ≥ 0 and lies inside the grid (sums taken in 64 bits).
    bool IsInsideGrid(int xBase, int yBase, int width, int height) const;

    // The patch quadtree.
    int GetPatchCount() const;
    int GetPatchIndex(int px, int py, int level) const;
    float GetPatchError(int px, int py, int level) const { return m_PrecomputedError[size_t(GetPatchIndex(px, py, level))]; }
    float GetPatchErrorAt(int index) const { return m_PrecomputedError[size_t(index)]; }
    // The patch's box in the terrain's local space.
    AABB GetPatchBounds(int px, int py, int level) const;
    const std::vector<float>& GetPrecomputedError() const { return m_PrecomputedError; }
    const std::vector<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }

    // Changes; each ends by notifying the owner's users.
    // A grid of zeros of the adjusted size; flag 1.
    void SetResolution(int requested);
    // New scale from the size; every patch recomputed; flag 1.
    void SetSize(const Vector3f& size);
    // Normalised heights values[j·width + i] quantised into the rectangle; the rectangle's patches
    // recomputed (errors marked +infinity when delayLod); flag 4 when delayed, else 1. False, with
    // nothing changed, when the rectangle is not inside the grid.
    bool SetHeights(int xBase, int yBase, int width, int height, const float* values, bool delayLod);
    // Recomputes every patch marked by a delayed change, in ascending patch index; their indices.
    std::vector<int> ComputeDelayedLod();

    // The quantisation of a normalised height: v·32766 + 0.5 truncated (taken down below 0), clamped.
    static int16_t QuantizeHeight(float value);

    // Patch meshes. A height read that first moves an out-of-range sample into the neighbour
    // across that border (x, then y, each time with the links of the terrain reached), clamped in
    // the height map reached; links null: this map alone. The Sobel normal over those reads.
    float GetHeightRespectingNeighbors(int x, int y, const TerrainNeighborLinks* links) const;
    Vector3f GetNormalRespectingNeighbors(int x, int y, const TerrainNeighborLinks* links) const;
    // The patch's 17 × 17 vertices (positions in the terrain's space, the first UV over the whole
    // terrain, neighbour-aware normals) into the mesh, with the patch bounds.
    void UpdatePatchMesh(Mesh& mesh, int px, int py, int level, const TerrainNeighborLinks* links) const;
    // Submesh 0 of the mesh: the cached strip of the edge mask.
    static void UpdatePatchIndices(Mesh& mesh, int edgeMask);

    // The physics height field: made (or refreshed when it exists; it may fail and stay absent),
    // refreshed from the heights, the colliders on it asked to build their shapes again, both after
    // a load. Sample (x, y) is row x, column y; every sample carries the default physic material's
    // kit index with the tessellation flag.
    void CreateHeightField();
    void UpdateHeightField();
    void RecreateColliders();
    void AwakeHeightField();
    PhysicsHeightField* GetHeightField() const { return m_HeightField.get(); }
    // The kit material index of the samples: the default physic material's, 0 without one.
    int GetMaterialIndex() const;
    // The colliders whose shapes are built on this map, in the order they linked.
    List<TerrainCollider>& GetColliders() { return m_Colliders; }

    // Checks a loaded map: sides 16·2^L + 1 with L ≥ 1 and arrays of the sizes they imply, values in
    // range, a finite scale. A map that fails is logged, naming the terrain data and the field, and
    // replaced by a flat 33 × 33 map; false then.
    bool ValidateAfterLoad(const char* terrainName, int instanceID);

private:
    friend class TerrainData;
    void SplitNormalized(float u, float v, int& x, int& y, float& tx, float& ty) const;
    void RecomputeLod(int xBase, int yBase, int width, int height, bool delayed);
    float ComputePatchError(int px, int py, int level) const;
    void UpdatePatchMinMax(int px, int py, int level);
    void NotifyOwner(int flags);
    void ResetToLevels(int levels);
    PhysicsHeightFieldSample MakeSample(int16_t height) const;
    // The grid changed shape or scale: the height field refreshed, the colliders rebuilt.
    void GridChanged();

    TerrainData* m_Owner;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale = Vector3f(1.0f, 1.0f, 1.0f);
    List<TerrainCollider> m_Colliders;
    std::unique_ptr<PhysicsHeightField> m_HeightField;
};
