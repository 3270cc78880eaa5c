#pragma once

// The detail layers of a terrain (grass and small meshes), embedded in its TerrainData: the
// prototypes, the detail map split into square patches of per-sample counts, the waving-grass
// settings and the textures for the detail atlas. Its stored record also carries the tree
// database's two lists, which it only passes through. From a patch's counts it builds one mesh per
// render mode, each instance placed by a generator reseeded per sample, so a rebuilt patch looks
// as before. Main thread, except PrepareAtlasOnLoadingThread.

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/LineStorage.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Mesh;
class TerrainData;
class TreeDatabase;

enum DetailRenderMode
{
    kDetailBillboard = 0,
    kDetailMeshLit = 1,
    kDetailMeshGrass = 2,
};

// Most vertices of one patch mesh: its indices fit 16 bits.
constexpr uint32_t kDetailPatchVertexBudget = 50000;

// The instances a sample of count c places at the density: trunc(c density + (D - 0.5) / 64), D the
// 8 x 8 ordered-dither value of (sx, sy), so a block of equal counts averages c density and c at
// density 1 gives c.
int DetailInstanceCount(int count, float density, int sx, int sy);

// A prototype's source mesh, rebuilt by RefreshPrototypes; the UVs are mapped into the atlas.
struct DetailPrototypeMesh
{
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint16_t> triangles;
};

struct DetailPrototype
{
    DECLARE_SERIALIZE(DetailPrototype)
    PPtr<GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    float noiseSpread = 10.0f;
    float bendFactor = 1.0f;
    ColorRGBAf healthyColor = ColorRGBAf(67.0f / 255.0f, 249.0f / 255.0f, 42.0f / 255.0f, 1.0f);
    ColorRGBAf dryColor = ColorRGBAf(205.0f / 255.0f, 188.0f / 255.0f, 26.0f / 255.0f, 1.0f);
    float lightmapFactor = 1.0f;
    int renderMode = 2;
    int usePrototypeMesh = 0;
    // Not stored.
    DetailPrototypeMesh mesh;
};

struct DetailPatch
{
    DECLARE_SERIALIZE_NO_PPTR(DetailPatch)
    AABB bounds = AABB::zero;
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;
    // Counts changed by the current SetLayer call; not stored.
    bool dirty = false;
};

class DetailDatabase
{
public:
    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_TreeDatabase(trees) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    DECLARE_SERIALIZE(DetailDatabase)

    const std::vector<DetailPrototype>& GetDetailPrototypes() const { return m_DetailPrototypes; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    const ColorRGBAf& GetWavingGrassTint() const { return m_WavingGrassTint; }
    // Stored as given; nobody is told.
    void SetWavingGrassStrength(float value) { m_WavingGrassStrength = value; }
    void SetWavingGrassAmount(float value) { m_WavingGrassAmount = value; }
    void SetWavingGrassSpeed(float value) { m_WavingGrassSpeed = value; }
    void SetWavingGrassTint(const ColorRGBAf& value) { m_WavingGrassTint = value; }

    // A new empty grid of resolution / perPatch patches a side (0..10000) of perPatch samples a
    // side (8..1000); nobody is told.
    void SetDetailResolution(int resolution, int perPatch);
    void ResetDirtyDetails();
    bool IsPatchEmpty(int px, int pz) const;
    bool IsPatchDirty(int px, int pz) const;
    // The rectangles below are in detail-map samples; out of the map they are clamped to its edge
    // patches. The caller's arrays hold width x height values, row by row.
    // The prototype indices present in the rectangle, ascending, into out when given; their count.
    int GetSupportedLayers(int xBase, int yBase, int width, int height, int* out) const;
    // The counts of one prototype into out (left as they are where the prototype has none).
    void GetLayer(int xBase, int yBase, int width, int height, int detailIndex, int* out) const;
    // Writes the counts of one prototype, each clamped to 0..255; a layer left all zero is removed.
    // The users are told with flag 16 while the changed patches are marked dirty.
    void SetLayer(int xBase, int yBase, int width, int height, int detailIndex, const int* values);
    void SetPrototypesDirty() { m_PrototypesDirty = true; }
    // Replaces the prototypes, rebuilds their meshes and the atlas; flag 8.
    void SetDetailPrototypes(const std::vector<DetailPrototype>& prototypes);
    // Every prototype's mesh (a prefab's mesh, a quad of its texture, or nothing) and the atlas of
    // their textures, or registers and uploads the atlas packed on the loading thread.
    void RefreshPrototypes();
    void RefreshPrototypesIfDirty();
    // Packs the atlas unregistered, without the device, when every preloaded texture is in memory.
    void PrepareAtlasOnLoadingThread();
    Texture2D* GetAtlas() const { return m_Atlas; }
    // The patch's mesh of one render mode, owned by the caller; null when it has nothing of that
    // mode. size is the terrain's; density in [0, 1] thins every sample by dither.
    Mesh* CreatePatchMesh(int px, int pz, const Vector3f& size, int mode, float density);
    // After a load: a patch grid that is not PC x PC, or a patch whose counts do not match its
    // layers, is refused with an error naming the field and emptied. False when anything was.
    bool ValidateAfterLoad(const char* terrainName, int instanceID);

private:
    // The patches a rectangle covers, rows outer, and the covered samples of each.
    template<class Visit>
    void ForCoveredPatches(int xBase, int yBase, int width, int height, Visit visit) const;

    bool m_PrototypesDirty = true;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    TerrainData* m_Owner;
    TreeDatabase* m_TreeDatabase;
    int m_PatchCount = 0;
    int m_PatchSamples = 8;
    std::vector<StoredPoint> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint = ColorRGBAf(0.7f, 0.6f, 0.5f, 0.0f);
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    Texture2D* m_Atlas = nullptr;
    std::vector<Rectf> m_AtlasRects;
};
