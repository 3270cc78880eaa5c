#include "Runtime/Terrain/DetailDatabase.h"

#include <algorithm>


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
    m_PatchCount = std::clamp(resolution / (perPatch != 0 ? perPatch : samples), 0, 10000);
    m_PatchSamples = samples;
    m_Patches.clear();
    m_Patches.resize(size_t(m_PatchCount) * size_t(m_PatchCount));
}

void DetailDatabase::ResetDirtyDetails()
{
    for (DetailPatch& patch : m_Patches)
        patch.dirty = false;
}

bool DetailDatabase::IsPatchEmpty(int px, int pz) const { return m_Patches[size_t(px) + size_t(pz) * size_t(m_PatchCount)].numberOfObjects.empty(); }

bool DetailDatabase::IsPatchDirty(int px, int pz) const { return m_Patches[size_t(px) + size_t(pz) * size_t(m_PatchCount)].dirty; }

template<class Visit>
void DetailDatabase::ForCoveredPatches(int xBase, int yBase, int width, int height, Visit visit) const
{
    const int64_t s = m_PatchSamples, last = m_PatchCount - 1;
    const int64_t xEnd = int64_t(xBase) + width, yEnd = int64_t(yBase) + height;
    const int64_t px0 = std::clamp<int64_t>(xBase / s, 0, last), px1 = std::clamp<int64_t>(xEnd / s, 0, last);
    const int64_t pz0 = std::clamp<int64_t>(yBase / s, 0, last), pz1 = std::clamp<int64_t>(yEnd / s, 0, last);
    for (int64_t pz = pz0; pz <= pz1; ++pz)
        for (int64_t px = px0; px <= px1; ++px)
        {
            const int x0 = int(std::clamp<int64_t>(xBase - px * s, 0, s - 1)), x1 = int(std::clamp<int64_t>(xEnd - px * s, 0, s));
            const int y0 = int(std::clamp<int64_t>(yBase - pz * s, 0, s - 1)), y1 = int(std::clamp<int64_t>(yEnd - pz * s, 0, s));
            if (x0 >= x1 || y0 >= y1)
                continue;
            // Sample (sx, sy) of the patch is element (pz S + sy - yBase) width + (px S + sx - xBase).
            visit(size_t(px + pz * int64_t(m_PatchCount)), int(px), int(pz), x0, x1, y0, y1);
        }
}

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
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    out[(int64_t(pz) * s + sy - yBase) * width + (int64_t(px) * s + sx - xBase)] = patch.numberOfObjects[(l * size_t(s) + size_t(sy)) * size_t(s) + size_t(sx)];
        }
    });
}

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
        size_t l = std::find(patch.layerIndices.begin(), patch.layerIndices.end(), uint8_t(detailIndex)) - patch.layerIndices.begin();
        if (l == patch.layerIndices.size())
        {
            patch.layerIndices.push_back(uint8_t(detailIndex));
            patch.numberOfObjects.resize(patch.numberOfObjects.size() + layerSize, 0);
        }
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
        if (std::all_of(counts, counts + layerSize, [](uint8_t c) { return c == 0; }))
        {
            patch.numberOfObjects.erase(patch.numberOfObjects.begin() + std::ptrdiff_t(l * layerSize), patch.numberOfObjects.begin() + std::ptrdiff_t((l + 1) * layerSize));
            patch.layerIndices.erase(patch.layerIndices.begin() + std::ptrdiff_t(l));
        }
    });
    if (m_Owner != nullptr)
        m_Owner->NotifyUsers(kTerrainChangedDetail);
    ResetDirtyDetails();
}

void DetailDatabase::SetDetailPrototypes(const std::vector<DetailPrototype>& prototypes)
{
    m_DetailPrototypes = prototypes;
    m_PrototypesDirty = true;
    if (m_Owner != nullptr)
        m_Owner->NotifyUsers(kTerrainChangedReload);
}
