/*
 * Keeps terrain details as a square grid of patches and turns a patch into a mesh on request. A
 * patch holds a list of prototype indices and, per entry, a block of m_PatchSamples squared byte
 * counts; code that edits one must edit the other. SetLayer and GetLayer move rectangles of counts
 * between the grid and a caller's array through ForCoveredPatches. RefreshPrototypes builds the
 * prototypes' geometry and their shared atlas, which a loading thread may have packed already, and
 * CreatePatchMesh combines geometry, counts and heightmap. ValidateAfterLoad empties loaded data
 * whose sizes disagree.
 */
#include "Runtime/Terrain/DetailDatabase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/TextureAtlas.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/PerlinNoise.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/TerrainTransfers.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Utilities/LogAssert.h"

template<class TransferFunction>
void DetailPrototype::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(prototype, "prototype");
    transfer.Transfer(prototypeTexture, "prototypeTexture");
    transfer.Transfer(minWidth, "minWidth");
    transfer.Transfer(maxWidth, "maxWidth");
    transfer.Transfer(minHeight, "minHeight");
    transfer.Transfer(maxHeight, "maxHeight");
    transfer.Transfer(noiseSpread, "noiseSpread");
    transfer.Transfer(bendFactor, "bendFactor");
    transfer.Transfer(healthyColor, "healthyColor");
    transfer.Transfer(dryColor, "dryColor");
    transfer.Transfer(lightmapFactor, "lightmapFactor");
    transfer.Transfer(renderMode, "renderMode");
    transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
}

template<class TransferFunction>
void DetailPatch::Transfer(TransferFunction& transfer)
{
    TransferAABB(transfer, bounds, "bounds", 0);
    // Both arrays hold single bytes and can have any length, so each is followed by an alignment
    // that puts the next field back on its boundary. Dropping one would shift what is read after
    // it.
    transfer.Transfer(layerIndices, "layerIndices");
    transfer.Align();
    transfer.Transfer(numberOfObjects, "numberOfObjects");
    transfer.Align();
}

template<class TransferFunction>
void DetailDatabase::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Patches, "m_Patches");
    transfer.Transfer(m_DetailPrototypes, "m_DetailPrototypes");
    transfer.Transfer(m_PatchCount, "m_PatchCount");
    transfer.Transfer(m_PatchSamples, "m_PatchSamples");
    transfer.Transfer(m_RandomRotations, "m_RandomRotations");
    transfer.Transfer(m_WavingGrassTint, "WavingGrassTint");
    transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
    transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
    transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
    // The tree lists belong to the tree database but are stored inside the detail record, so
    // m_TreeDatabase must exist before a transfer. Their place in this sequence is part of the
    // stored layout.
    transfer.Transfer(m_TreeDatabase->GetInstances(), "m_TreeInstances");
    transfer.Transfer(m_TreeDatabase->GetTreePrototypes(), "m_TreePrototypes");
    transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
}

INSTANTIATE_TERRAIN_TRANSFERS(DetailPrototype)
INSTANTIATE_TERRAIN_TRANSFERS(DetailPatch)
INSTANTIATE_TERRAIN_TRANSFERS(DetailDatabase)

void DetailDatabase::SetDetailResolution(int resolution, int perPatch)
{
    // A request of 0 samples per patch divides by the clamped count.
    const int samples = std::clamp(perPatch, 8, 1000);
    // A resolution of 512 with 16 samples per patch gives 32 patches a side. The division drops a
    // remainder, so 520 gives 32 as well.
    m_PatchCount = std::clamp(resolution / (perPatch != 0 ? perPatch : samples), 0, 10000);
    m_PatchSamples = samples;
    // Old counts are discarded, not resampled. Without the clear, the resize would keep the
    // patches whose index still exists, with blocks of the old sample count.
    m_Patches.clear();
    m_Patches.resize(size_t(m_PatchCount) * size_t(m_PatchCount));
}

void DetailDatabase::ResetDirtyDetails()
{
    for (DetailPatch& patch : m_Patches)
        patch.dirty = false;
}

// Patches lie row by row: patch (3, 2) of a grid 32 wide is element 3 + 2 x 32 = 67. The
// coordinates are not checked, so the caller keeps both within 0 and m_PatchCount - 1.
bool DetailDatabase::IsPatchEmpty(int px, int pz) const { return m_Patches[size_t(px) + size_t(pz) * size_t(m_PatchCount)].numberOfObjects.empty(); }

bool DetailDatabase::IsPatchDirty(int px, int pz) const { return m_Patches[size_t(px) + size_t(pz) * size_t(m_PatchCount)].dirty; }

// Calls visit once for each patch that overlaps the sample rectangle, passing the overlap in the
// patch's own samples with exclusive ends. With 16 samples per patch, xBase 10 and width 20 cover
// samples 10-15 of patch 0 and 0-13 of patch 1. The grid must have at least one patch, since
// std::clamp requires a lower bound that is not above the upper one; the callers return early for
// an empty grid.
template<class Visit>
void DetailDatabase::ForCoveredPatches(int xBase, int yBase, int width, int height, Visit visit) const
{
    const int64_t s = m_PatchSamples, last = m_PatchCount - 1;
    // The sums are 64-bit so that a base and a size near the int limit cannot overflow.
    const int64_t xEnd = int64_t(xBase) + width, yEnd = int64_t(yBase) + height;
    // The end is exclusive, yet a rectangle that ends on a patch border still selects the next
    // patch. Its range then comes out empty and is skipped below: an end of 32 with 16 samples
    // selects patch 2 with x1 = 0.
    const int64_t px0 = std::clamp<int64_t>(xBase / s, 0, last), px1 = std::clamp<int64_t>(xEnd / s, 0, last);
    const int64_t pz0 = std::clamp<int64_t>(yBase / s, 0, last), pz1 = std::clamp<int64_t>(yEnd / s, 0, last);
    for (int64_t pz = pz0; pz <= pz1; ++pz)
        for (int64_t px = px0; px <= px1; ++px)
        {
            // A start past the edge patch's last sample covers none of it (clamped to S - 1 it would
            // address elements before the caller's array).
            const int x0 = int(std::clamp<int64_t>(xBase - px * s, 0, s)), x1 = int(std::clamp<int64_t>(xEnd - px * s, 0, s));
            const int y0 = int(std::clamp<int64_t>(yBase - pz * s, 0, s)), y1 = int(std::clamp<int64_t>(yEnd - pz * s, 0, s));
            if (x0 >= x1 || y0 >= y1)
                continue;
            // Sample (sx, sy) of the patch is element (pz S + sy - yBase) width + (px S + sx - xBase).
            visit(size_t(px + pz * int64_t(m_PatchCount)), int(px), int(pz), x0, x1, y0, y1);
        }
}

// Lists the prototypes present in the patches the rectangle touches, in ascending order, and
// returns how many there are. The test is per patch, so a layer counts even when its samples
// inside the rectangle are all 0. With out null just the number is returned, which lets a caller
// size the array first.
int DetailDatabase::GetSupportedLayers(int xBase, int yBase, int width, int height, int* out) const
{
    if (m_PatchCount < 1)
    {
        ErrorString("Terrain has zero detail resolution");
        return 0;
    }
    std::vector<bool> present(m_DetailPrototypes.size(), false);
    ForCoveredPatches(xBase, yBase, width, height, [&](size_t index, int, int, int, int, int, int) {
        for (uint8_t layer : m_Patches[index].layerIndices)
            if (layer < present.size())
                present[layer] = true;
    });
    int count = 0;
    for (size_t i = 0; i < present.size(); ++i)
        if (present[i])
        {
            if (out != nullptr)
                out[count] = int(i);
            ++count;
        }
    return count;
}

// Copies one prototype's counts into out, a row-major array of width x height. An element is
// written only where a covered patch has the layer; the others, also those beyond the terrain,
// keep the caller's values, so the array has to be initialised beforehand.
void DetailDatabase::GetLayer(int xBase, int yBase, int width, int height, int detailIndex, int* out) const
{
    if (m_PatchCount <= 0)
    {
        ErrorString("Terrain has zero detail resolution");
        return;
    }
    const int s = m_PatchSamples;
    ForCoveredPatches(xBase, yBase, width, height, [&](size_t index, int px, int pz, int x0, int x1, int y0, int y1) {
        const DetailPatch& patch = m_Patches[index];
        if (patch.numberOfObjects.size() != patch.layerIndices.size() * size_t(s) * size_t(s))
            return; // a damaged patch is read as empty
        for (size_t l = 0; l < patch.layerIndices.size(); ++l)
        {
            if (patch.layerIndices[l] != detailIndex)
                continue;
            // Counts are stored layer by layer and then row by row: slot 1, sy 2, sx 3 with 16
            // samples is (1 x 16 + 2) x 16 + 3 = 291.
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    out[(int64_t(pz) * s + sy - yBase) * width + (int64_t(px) * s + sx - xBase)] = patch.numberOfObjects[(l * size_t(s) + size_t(sy)) * size_t(s) + size_t(sx)];
        }
    });
}

// Writes a rectangle of counts for one prototype, adding the layer to a patch on demand and
// dropping it when no count is left. Values are clamped to 0-255, the range of a stored byte, and
// samples beyond the terrain are ignored.
void DetailDatabase::SetLayer(int xBase, int yBase, int width, int height, int detailIndex, const int* values)
{
    if (unsigned(detailIndex) >= m_DetailPrototypes.size())
    {
        ErrorString("Detail index out of bounds in DetailDatabase.SetLayers");
        return;
    }
    if (m_PatchCount <= 0)
    {
        ErrorString("Terrain has zero detail resolution");
        return;
    }
    const int s = m_PatchSamples;
    const size_t layerSize = size_t(s) * size_t(s);
    ForCoveredPatches(xBase, yBase, width, height, [&](size_t index, int px, int pz, int x0, int x1, int y0, int y1) {
        DetailPatch& patch = m_Patches[index];
        if (patch.numberOfObjects.size() != patch.layerIndices.size() * layerSize)
        {
            patch.layerIndices.clear(); // a damaged patch starts empty
            patch.numberOfObjects.clear();
        }
        // The slot is the layer's position within this patch, not the prototype index: with
        // layerIndices {4, 1}, prototype 1 has slot 1 and its counts start at layerSize.
        size_t l = std::find(patch.layerIndices.begin(), patch.layerIndices.end(), uint8_t(detailIndex)) - patch.layerIndices.begin();
        if (l == patch.layerIndices.size())
        {
            // The index and its zeroed block are added together to keep the two arrays in step. If
            // the written values are all 0, the removal below takes both away again and this call
            // does not mark the patch dirty.
            patch.layerIndices.push_back(uint8_t(detailIndex));
            patch.numberOfObjects.resize(patch.numberOfObjects.size() + layerSize, 0);
        }
        // Taken after the resize, which may move the storage.
        uint8_t* counts = patch.numberOfObjects.data() + l * layerSize;
        for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx)
            {
                const int value = std::clamp(values[(int64_t(pz) * s + sy - yBase) * width + (int64_t(px) * s + sx - xBase)], 0, 255);
                uint8_t& stored = counts[size_t(sy) * size_t(s) + size_t(sx)];
                if (stored != value)
                {
                    stored = uint8_t(value);
                    patch.dirty = true;
                }
            }
        // The whole block is tested, not just the written rectangle, because samples outside it
        // may still hold counts. Erasing a slot moves the later slots of both arrays down by one.
        if (std::all_of(counts, counts + layerSize, [](uint8_t c) { return c == 0; }))
        {
            patch.numberOfObjects.erase(patch.numberOfObjects.begin() + std::ptrdiff_t(l * layerSize), patch.numberOfObjects.begin() + std::ptrdiff_t((l + 1) * layerSize));
            patch.layerIndices.erase(patch.layerIndices.begin() + std::ptrdiff_t(l));
        }
    });
    // The dirty flags set above last for the duration of this notification, in which users can
    // query IsPatchDirty. Resetting them first would hide which patches changed.
    if (m_Owner != nullptr)
        m_Owner->NotifyUsers(kTerrainChangedDetail);
    ResetDirtyDetails();
}

void DetailDatabase::SetDetailPrototypes(const std::vector<DetailPrototype>& prototypes)
{
    // Patches keep their layer indices, which now refer to positions in the new list;
    // CreatePatchMesh skips those past its end. Geometry and atlas are rebuilt before the
    // notification so that users react to finished prototypes.
    m_DetailPrototypes = prototypes;
    RefreshPrototypes();
    if (m_Owner != nullptr)
        m_Owner->NotifyUsers(kTerrainChangedReload);
}

DetailDatabase::~DetailDatabase()
{
    if (m_Atlas == nullptr)
        return;
    // An atlas that RefreshPrototypes never took over from the loading thread still has ID 0 and
    // is deleted directly; one with an ID goes through the regular object destruction.
    if (m_Atlas->GetInstanceID() != 0)
        DestroyObjectNow(m_Atlas);
    else
        DeleteObjectWithLabel(m_Atlas);
}

namespace
{
constexpr int kMaxAtlasSize = 2048;

// The prototype's mesh from its prefab (a renderer with one material and a mesh with UVs and
// triangles) or a quad of its texture; its texture for the atlas, or null. Nothing is logged.
Texture2D* BuildPrototypeMesh(DetailPrototype& prototype)
{
    // Emptied first, so that an early return leaves no vertices and CreatePatchMesh skips the
    // prototype. A mesh prototype whose material has no 2D main texture also returns null, but
    // keeps its geometry.
    DetailPrototypeMesh& mesh = prototype.mesh;
    mesh.vertices.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.triangles.clear();
    if (prototype.usePrototypeMesh != 0)
    {
        GameObject* prefab = prototype.prototype.Get();
        auto* renderer = prefab != nullptr ? static_cast<Renderer*>(GetComponentDerived(*prefab, kClassRenderer)) : nullptr;
        auto* filter = prefab != nullptr ? static_cast<MeshFilter*>(GetComponentDerived(*prefab, kClassMeshFilter)) : nullptr;
        Material* material = renderer != nullptr && renderer->GetMaterialCount() == 1 ? PPtr<Material>(renderer->GetMaterial(0)).Get() : nullptr;
        Mesh* source = filter != nullptr ? filter->GetSharedMesh().Get() : nullptr;
        if (material == nullptr || source == nullptr)
            return nullptr;
        const uint32_t count = MeshGetVertexCount(*source);
        const uint32_t channels = MeshGetChannelMask(*source);
        dynamic_array<int> triangles;
        MeshGetTriangles(*source, triangles);
        // A prototype past the vertex budget could never be placed; its indices would not fit 16 bits.
        if (count == 0 || count > kDetailPatchVertexBudget || (channels & (1u << kShaderChannelTexCoord0)) == 0 || triangles.empty())
            return nullptr;
        mesh.vertices.resize(count);
        MeshGetVertices(*source, mesh.vertices.data());
        mesh.uvs.resize(count);
        MeshGetUv(*source, 0, mesh.uvs.data());
        // White is the neutral value of Modulate, so a mesh without vertex colours shows the plain
        // instance tint. The upward normals below are a default in the same way.
        mesh.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
        if ((channels & (1u << kShaderChannelColor)) != 0)
            MeshGetColors32(*source, mesh.colors.data());
        mesh.normals.assign(count, Vector3f(0.0f, 1.0f, 0.0f));
        if ((channels & (1u << kShaderChannelNormal)) != 0)
            MeshGetNormals(*source, mesh.normals.data());
        mesh.triangles.reserve(triangles.size());
        // An index outside the mesh is pulled to the nearest valid vertex, so later passes can use
        // it unchecked: with 24 vertices, 30 becomes 23.
        for (int index : triangles)
            mesh.triangles.push_back(uint16_t(std::clamp<int>(index, 0, int(count) - 1)));
        static const FastPropertyName kMainTex("_MainTex");
        Texture* texture = material->GetTexture(kMainTex);
        return texture != nullptr && texture->GetClassID() == kClassTexture2D ? static_cast<Texture2D*>(texture) : nullptr;
    }
    Texture2D* texture = prototype.prototypeTexture.Get();
    if (texture == nullptr)
        return nullptr;
    // A unit quad standing on its base, opaque at the top and transparent at the base. Lit as
    // a vertex-lit mesh it faces straight up.
    mesh.vertices = {Vector3f(-0.5f, 0.0f, 0.0f), Vector3f(-0.5f, 1.0f, 0.0f), Vector3f(0.5f, 1.0f, 0.0f), Vector3f(0.5f, 0.0f, 0.0f)};
    // The corner order is left base, left top, right top, right base. CreatePatchMesh lists its
    // billboard corners in the same order, so a change here must be made there too, or texture and
    // shape no longer match.
    mesh.uvs = {Vector2f(0.0f, 0.0f), Vector2f(0.0f, 1.0f), Vector2f(1.0f, 1.0f), Vector2f(1.0f, 0.0f)};
    mesh.colors = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255), ColorRGBA32(160, 160, 160, 0)};
    mesh.normals.assign(4, Vector3f(0.0f, 1.0f, 0.0f));
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    return texture;
}

// The dither matrix: entry (sx & 7) x 8 + (sy & 7) of the values 1 to 64.
constexpr uint8_t kDetailDither[64] = {1,  49, 13, 61, 4,  52, 16, 64, 33, 17, 45, 29, 36, 20, 48, 32, 9,  57, 5,  53, 12, 60,
                                       8,  56, 41, 25, 37, 21, 44, 28, 40, 24, 3,  51, 15, 63, 2,  50, 14, 62, 35, 19, 47, 31,
                                       34, 18, 46, 30, 11, 59, 7,  55, 10, 58, 6,  54, 43, 27, 39, 23, 42, 26, 38, 22};

uint8_t ToColorByte(float value)
{
    // The negated comparison also sends NaN to 0. Within the range the value is rounded: 0.5 gives
    // 127.5 + 0.5 = 128.
    if (!(value > 0.0f))
        return 0;
    return value > 1.0f ? 255 : uint8_t(value * 255.0f + 0.5f);
}

// Adding 1 makes 255 neutral on either side: 255 with 128 gives 255 x 129 / 256 = 128 after
// truncation. The quad's base value 160 with 128 gives 80.
uint8_t Modulate(uint8_t prototype, uint8_t instance) { return uint8_t((unsigned(prototype) * (unsigned(instance) + 1u)) >> 8); }
} // namespace

// Scales a count by the density and lets the dither matrix decide how the fraction rounds, so that
// thinning spreads evenly over neighbouring samples. A count of 3 at density 0.5 is 1.5: dither
// values up to 32 give 1 and those from 33 give 2, which averages 1.5 over an 8 x 8 block. Density
// 1 returns the count itself, as the added term stays below 1, and density 0 returns 0.
int DetailInstanceCount(int count, float density, int sx, int sy)
{
    const float dither = float(kDetailDither[(sx & 7) * 8 + (sy & 7)]);
    return int(float(count) * density + (dither - 0.5f) / 64.0f);
}

// Rebuilds the geometry of all prototypes, then settles the atlas in one of three ways: it creates
// and packs a new one, repacks the existing one, or adopts the one packed on the loading thread.
// The texture coordinates are moved into the atlas last, when the rectangles are known.
void DetailDatabase::RefreshPrototypes()
{
    const size_t n = m_DetailPrototypes.size();
    std::vector<Texture2D*> textures(n, nullptr);
    for (size_t i = 0; i < n; ++i)
        textures[i] = BuildPrototypeMesh(m_DetailPrototypes[i]);

    std::vector<Rectf> rects(n, Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    // Instance ID 0 marks an atlas from PrepareAtlasOnLoadingThread. The answer is taken now
    // because adopting the atlas assigns an ID, after which the final awake call could not tell
    // the cases apart.
    const bool packedOnLoadingThread = m_Atlas != nullptr && m_Atlas->GetInstanceID() == 0;
    if (m_Atlas == nullptr)
    {
        m_Atlas = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        m_Atlas->Reset();
        m_Atlas->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Atlas->SetHideFlags(kTerrainObjectHideFlags);
        m_Atlas->InitTexture(2, 2, kTexFormatARGB32, kTextureInitMipMaps, 1);
        m_Atlas->SetWrapMode(kTexWrapClamp);
    }
    if (!packedOnLoadingThread)
    {
        if (n != 0)
            PackTextureAtlas(*m_Atlas, kMaxAtlasSize, int(n), textures.data(), rects.data(), 0, true, false);
    }
    else
    {
        AllocateInstanceIDLocked(m_Atlas);
        m_Atlas->SetHideFlags(kTerrainObjectHideFlags);
        m_Atlas->SetWrapMode(kTexWrapClamp);
        // Matched to the prototypes by position; a prototype past the preloaded list gets none.
        for (size_t i = 0; i < n && i < m_AtlasRects.size(); ++i)
            rects[i] = m_AtlasRects[i];
    }
    // Maps the prototype's 0-1 coordinates into its rectangle: with a rectangle at (0.5, 0) of
    // size 0.5 x 0.25, uv (1, 1) becomes (1, 0.25). This is correct once per build, which holds
    // because BuildPrototypeMesh has just written fresh coordinates.
    for (size_t i = 0; i < n; ++i)
        for (Vector2f& uv : m_DetailPrototypes[i].mesh.uvs)
            uv = Vector2f(rects[i].x + uv.x * rects[i].width, rects[i].y + uv.y * rects[i].height);
    if (packedOnLoadingThread)
        m_Atlas->AwakeAfterLoad(kDefaultAwakeFromLoad);
    m_PrototypesDirty = false;
}

void DetailDatabase::RefreshPrototypesIfDirty()
{
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

// Packs the atlas ahead of time from the preload list, all or nothing. If an entry is not loaded
// or is not a 2D texture, or if packing fails, m_Atlas stays null and RefreshPrototypes packs the
// atlas itself.
void DetailDatabase::PrepareAtlasOnLoadingThread()
{
    if (m_PreloadTextureAtlasData.empty() || m_Atlas != nullptr)
        return;
    std::vector<Texture2D*> textures;
    for (const PPtr<Texture2D>& entry : m_PreloadTextureAtlasData)
    {
        Object* object = ObjectForInstanceIDAnyThread(entry.GetInstanceID());
        if (object == nullptr || object->GetClassID() != kClassTexture2D)
            return;
        textures.push_back(static_cast<Texture2D*>(object));
    }
    auto* atlas = static_cast<Texture2D*>(ProduceObject<Texture2D>(kMemTexture, kCreateObjectDefault));
    atlas->Reset();
    atlas->AwakeOnLoadingThread();
    m_AtlasRects.assign(textures.size(), Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    if (!PackTextureAtlas(*atlas, kMaxAtlasSize, int(textures.size()), textures.data(), m_AtlasRects.data(), 0, false, false))
    {
        DeleteObjectWithLabel(atlas);
        m_AtlasRects.clear();
        return;
    }
    // Published last, when pixels and rectangles are complete. The object still has no instance
    // ID, which is how RefreshPrototypes and the destructor recognise it.
    m_Atlas = atlas;
}

// Builds one mesh from the layers of a patch whose prototypes use the given render mode, or
// returns null when nothing would be placed. It sizes the layers, counts the vertices and then
// writes them; the last two passes must visit samples in the same order and make the same
// decisions, since the vertex buffer is sized from the count. Prototypes need built geometry, and
// m_Owner must be set because the heightmap comes from it.
Mesh* DetailDatabase::CreatePatchMesh(int px, int pz, const Vector3f& size, int mode, float density)
{
    const int pc = m_PatchCount;
    if (px < 0 || pz < 0 || px >= pc || pz >= pc)
        return nullptr;
    density = std::clamp(density, 0.0f, 1.0f); // NaN stays NaN and places nothing below
    if (!(density >= 0.0f))
        return nullptr;
    const DetailPatch& patch = m_Patches[size_t(px) + size_t(pz) * size_t(pc)];
    const int s = m_PatchSamples;
    const size_t layerSize = size_t(s) * size_t(s);
    if (patch.numberOfObjects.size() != patch.layerIndices.size() * layerSize)
        return nullptr;

    // Size pass: each eligible layer's allowance under the vertex budget.
    struct Layer
    {
        size_t index;
        const DetailPrototype* prototype;
        uint32_t allowed;
    };
    std::vector<Layer> layers;
    uint32_t vertexTotal = 0, indexTotal = 0;
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const size_t p = patch.layerIndices[l];
        if (p >= m_DetailPrototypes.size())
            continue;
        const DetailPrototype& prototype = m_DetailPrototypes[p];
        // A prototype without geometry has to be skipped here, as the divisions below use its
        // vertex count as the divisor.
        const uint32_t nv = uint32_t(prototype.mesh.vertices.size());
        // Billboard corners exist for a four-vertex quad only.
        if (prototype.renderMode != mode || nv == 0 || (mode == kDetailBillboard && nv != 4))
            continue;
        const uint8_t* counts = patch.numberOfObjects.data() + l * layerSize;
        int64_t total = 0;
        for (int sy = 0; sy < s; ++sy)
            for (int sx = 0; sx < s; ++sx)
                if (const int c = counts[size_t(sy) * size_t(s) + size_t(sx)]; c != 0)
                    total += DetailInstanceCount(c, density, sx, sy);
        // Whole instances only: with 100 vertices left and 8 per instance, at most 12 are allowed.
        // Earlier layers of the patch take their share first, so a full budget starves the later
        // ones.
        const uint32_t allowed = uint32_t(std::min<int64_t>(total, (kDetailPatchVertexBudget - vertexTotal) / nv));
        layers.push_back({l, &prototype, allowed});
        vertexTotal += allowed * nv;
        indexTotal += allowed * uint32_t(prototype.mesh.triangles.size());
    }
    if (vertexTotal == 0 || indexTotal == 0)
        return nullptr;

    // The instances of a sample: its count under what is left of the vertex budget after the
    // instances before it, never past the size pass's allowance (it differs when the budget binds).
    auto instancesAt = [&](const Layer& layer, int c, int sx, int sy, uint32_t v, uint32_t placed) {
        const uint32_t nv = uint32_t(layer.prototype->mesh.vertices.size());
        // The count is capped before the density is applied: a count of 10 with room for 4 at
        // density 0.5 yields 2, where the size pass reckoned with 5. As the density is at most 1,
        // the result never exceeds the room left.
        const int budget = int((kDetailPatchVertexBudget - v) / nv);
        const int n = DetailInstanceCount(std::min(c, budget), density, sx, sy);
        return int(std::min<int64_t>(n, int64_t(layer.allowed) - placed));
    };
    // Count pass: the vertices placed, so that they are written straight into the mesh.
    uint32_t vertexCount = 0;
    for (const Layer& layer : layers)
    {
        const uint32_t nv = uint32_t(layer.prototype->mesh.vertices.size());
        const uint8_t* counts = patch.numberOfObjects.data() + layer.index * layerSize;
        uint32_t placed = 0;
        for (int sy = 0; sy < s; ++sy)
            for (int sx = 0; sx < s; ++sx)
                if (const int c = counts[size_t(sy) * size_t(s) + size_t(sx)]; c != 0)
                    if (const int n = instancesAt(layer, c, sx, sy, vertexCount, placed); n > 0)
                    {
                        placed += uint32_t(n);
                        vertexCount += uint32_t(n) * nv;
                    }
    }

    auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kTerrainObjectHideFlags);
    const bool billboard = mode == kDetailBillboard;
    // Billboards get a tangent channel on top of the five that the other modes fill; it carries
    // each corner's offset from the root.
    const uint32_t channels = billboard ? 0x3Fu : 0x1Fu;
    MeshClear(*mesh, true);
    MeshResizeVertices(*mesh, vertexCount, channels);
    VertexData& data = mesh->m_VertexData;
    StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(data, kShaderChannelVertex);
    StridedChannelIterator<Vector3f> normals = GetVector3ChannelIterator(data, kShaderChannelNormal);
    StridedChannelIterator<ColorRGBA32> colors = GetColorChannelIterator(data, kShaderChannelColor);
    StridedChannelIterator<Vector2f> uv0 = GetVector2ChannelIterator(data, kShaderChannelTexCoord0);
    StridedChannelIterator<Vector2f> uv1 = GetVector2ChannelIterator(data, kShaderChannelTexCoord1);
    StridedChannelIterator<Vector4f> tangents;
    if (billboard)
        tangents = GetVector4ChannelIterator(data, kShaderChannelTangent);
    // Sized for the full allowances, an upper limit; the number of indices really written is
    // tracked in i and passed on at the end.
    std::vector<uint16_t> indices(indexTotal);

    const Heightmap& heightmap = m_Owner->GetHeightmap();
    Heightmap::NormalCell normalCell;
    // The number of samples along one side of the terrain: 32 patches of 16 samples make 512, and
    // a sample then spans 1/512 of the side.
    const float r = float(pc) * float(s);
    const float step = 1.0f / r;
    uint32_t v = 0, i = 0;
    float largestHeight = 0.0f, largestHalfWidth = 0.0f;
    for (const Layer& layer : layers)
    {
        const DetailPrototype& prototype = *layer.prototype;
        const DetailPrototypeMesh& source = prototype.mesh;
        const uint32_t nv = uint32_t(source.vertices.size());
        const uint32_t ni = uint32_t(source.triangles.size());
        const uint8_t* counts = patch.numberOfObjects.data() + layer.index * layerSize;
        uint32_t placed = 0;
        for (int sy = 0; sy < s; ++sy)
            for (int sx = 0; sx < s; ++sx)
            {
                const int c = counts[size_t(sy) * size_t(s) + size_t(sx)];
                if (c == 0)
                    continue;
                const int n = instancesAt(layer, c, sx, sy, v, placed);
                if (n <= 0)
                    continue;
                placed += uint32_t(n);
                // The seed depends on the patch, the layer's slot and the sample, so a rebuild
                // puts the instances back in the same places, and a lower count keeps the first
                // ones. Patch (1, 2) of 32, slot 0, sy 1, sx 3 with 16 samples gives 34 x 1013 +
                // 19 = 34461.
                XorshiftState random = SeededXorshiftState(uint32_t((int64_t(px) * pc + pz) * 1013 + (int64_t(layer.index) * s + sy) * s + sx));
                for (int k = 0; k < n; ++k)
                {
                    const float r1 = XorshiftUnitFloat(XorshiftNext(random));
                    const float r2 = XorshiftUnitFloat(XorshiftNext(random));
                    // A normalised position inside the sample's cell: px 2 of 32, sx 4 of 16 and
                    // r1 0.5 give 0.0625 + 0.0078125 + 0.0009765625 = 0.0712890625, about 71.3 on
                    // a terrain 1000 wide.
                    const float u = (float(px) / float(pc) + float(sx) / r) + r1 * step;
                    const float w = (float(pz) / float(pc) + float(sy) / r) + r2 * step;
                    const Vector3f pos(u * size.x, heightmap.GetInterpolatedHeight(u, w), w * size.z);
                    // The noise depends on the position alone, so close neighbours look alike. It
                    // drives colour and size together: 1 means the healthy colour at maximum size,
                    // 0 the dry colour at minimum size.
                    const float noise = PerlinNoiseToUnit(PerlinNoise(pos.x * prototype.noiseSpread, pos.z * prototype.noiseSpread));
                    const ColorRGBAf tint = prototype.healthyColor * noise + prototype.dryColor * (1.0f - noise);
                    const ColorRGBA32 instance(ToColorByte(tint.r), ToColorByte(tint.g), ToColorByte(tint.b), ToColorByte(tint.a));
                    for (uint32_t j = 0; j < nv; ++j)
                    {
                        const ColorRGBA32 p = source.colors[j];
                        colors[v + j] = ColorRGBA32(Modulate(p.r, instance.r), Modulate(p.g, instance.g), Modulate(p.b, instance.b), Modulate(p.a, instance.a));
                        // The second coordinate set is the root's place on the terrain, the same
                        // for all vertices of the instance.
                        uv1[v + j] = Vector2f(u, w);
                        uv0[v + j] = source.uvs[j];
                    }
                    if (billboard)
                    {
                        // With heights from 1 to 2, a noise of 0.25 gives 1.25. The largest values
                        // are remembered because the positions alone do not show how far the quads
                        // reach.
                        const float height = prototype.minHeight + (prototype.maxHeight - prototype.minHeight) * noise;
                        const float halfWidth = prototype.minWidth * 0.5f + (prototype.maxWidth - prototype.minWidth) * 0.5f * noise;
                        largestHeight = std::max(largestHeight, height);
                        largestHalfWidth = std::max(largestHalfWidth, halfWidth);
                        const Vector3f normal = heightmap.GetInterpolatedNormal(u, w, normalCell);
                        const float corners[4][2] = {{-halfWidth, 0.0f}, {-halfWidth, height}, {halfWidth, height}, {halfWidth, 0.0f}};
                        for (uint32_t j = 0; j < 4; ++j)
                        {
                            // All four corners sit on the root and differ only in the tangent,
                            // from which the shader spreads the quad.
                            positions[v + j] = pos;
                            normals[v + j] = normal;
                            tangents[v + j] = Vector4f(corners[j][0], corners[j][1], 0.0f, 0.0f);
                        }
                    }
                    else
                    {
                        // A third draw from the sequence, taken after the two for the position,
                        // turns the instance about the vertical axis by up to a full circle.
                        // Reordering the draws would move existing details.
                        const float angle = XorshiftUnitFloat(XorshiftNext(random)) * 6.283185f;
                        const Quaternionf q(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f));
                        const float width = prototype.minWidth * (1.0f - noise) + prototype.maxWidth * noise;
                        const float height = prototype.minHeight * (1.0f - noise) + prototype.maxHeight * noise;
                        Matrix4x4f matrix;
                        matrix.SetTRS(pos, q, Vector3f(width, height, width));
                        // Mesh grass takes the normal of the ground for all its vertices, so it is
                        // lit like the terrain below it. Other meshes keep their own normals,
                        // turned with the instance.
                        const Vector3f groundNormal = mode == kDetailMeshGrass ? heightmap.GetInterpolatedNormal(u, w, normalCell) : Vector3f();
                        for (uint32_t j = 0; j < nv; ++j)
                        {
                            positions[v + j] = matrix.MultiplyPoint3(source.vertices[j]);
                            normals[v + j] = mode == kDetailMeshGrass ? groundNormal : RotateVectorByQuat(q, j < source.normals.size() ? source.normals[j] : Vector3f(0.0f, 1.0f, 0.0f));
                        }
                    }
                    // Triangles are shifted by the vertices already written: the second quad's 0,
                    // 1, 2, 2, 3, 0 become 4, 5, 6, 6, 7, 4.
                    for (uint32_t j = 0; j < ni; ++j)
                        indices[i + j] = uint16_t(source.triangles[j] + v);
                    v += nv;
                    i += ni;
                }
            }
    }

    MeshSetIndicesChecked(*mesh, indices.data(), i, 0, kPrimitiveTriangles, kMeshIndices16Bit);
    MeshMarkDataChanged(*mesh, channels, true);
    // Must come before the billboard enlargement, which starts from these bounds and would
    // otherwise be overwritten.
    MeshRecalculateBounds(*mesh);
    if (billboard)
    {
        // The bounds hold the instance roots: room for the quads the shader spreads from them.
        AABB bounds = mesh->m_LocalAABB;
        // Sideways the larger of height and half width is added. Upwards, centre and extent each
        // grow by half the height, so the bottom stays and the top rises: a largest height of 2
        // adds 1 to both and lifts the top by 2.
        const float e = std::max(largestHalfWidth, largestHeight);
        Vector3f extent = bounds.GetExtent(), center = bounds.GetCenter();
        extent.x += e;
        extent.z += e;
        extent.y += largestHeight / 2.0f;
        center.y += largestHeight / 2.0f;
        MeshSetBounds(*mesh, AABB(center, extent));
    }
    return mesh;
}

// Checks loaded details against the sizes the other methods rely on, and returns false if
// something had to be emptied. A wrong grid empties all details, while a wrong patch loses just
// its own layers.
bool DetailDatabase::ValidateAfterLoad(const char* terrainName, int instanceID)
{
    std::string field;
    if (m_PatchCount < 0 || m_PatchCount > 10000 || m_PatchSamples < 1 || m_PatchSamples > 1000)
        field = m_PatchCount < 0 || m_PatchCount > 10000 ? "m_PatchCount" : "m_PatchSamples";
    else if (m_Patches.size() != size_t(m_PatchCount) * size_t(m_PatchCount))
        field = "m_Patches";
    if (!field.empty())
    {
        ErrorStringObject(("Terrain data '" + std::string(terrainName) + "' has damaged details: " + field +
                           " does not match a grid of m_PatchCount x m_PatchCount patches; the details are emptied")
                              .c_str(),
                          instanceID);
        // These values form a valid empty grid, on which the layer methods report zero detail
        // resolution instead of indexing patches.
        m_PatchCount = 0;
        m_PatchSamples = 8;
        m_Patches.clear();
        return false;
    }
    const size_t layerSize = size_t(m_PatchSamples) * size_t(m_PatchSamples);
    bool sound = true;
    for (size_t p = 0; p < m_Patches.size(); ++p)
    {
        DetailPatch& patch = m_Patches[p];
        const char* damaged = nullptr;
        if (patch.numberOfObjects.size() != patch.layerIndices.size() * layerSize)
            damaged = "numberOfObjects does not hold m_PatchSamples² counts per entry of layerIndices";
        else if (std::any_of(patch.layerIndices.begin(), patch.layerIndices.end(), [&](uint8_t l) { return l >= m_DetailPrototypes.size(); }))
            damaged = "layerIndices names a prototype past m_DetailPrototypes";
        if (damaged == nullptr)
            continue;
        ErrorStringObject(("Terrain data '" + std::string(terrainName) + "' has a damaged detail patch " + std::to_string(p) + ": " + damaged +
                           "; the patch is emptied")
                              .c_str(),
                          instanceID);
        // Both arrays are emptied together, since no layers and no counts satisfy the size rule;
        // the remaining patches are still checked.
        patch.layerIndices.clear();
        patch.numberOfObjects.clear();
        sound = false;
    }
    return sound;
}
