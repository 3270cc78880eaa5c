#include "Runtime/Camera/PrePassRenderLoop.h"

#include "Runtime/Utilities/MurmurHash.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kStateHashSeed = 0x9747B28Cu;
constexpr int kLightTypeArea = 3;
constexpr int kDualLightmaps = 1;

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

void CalculateLightLayerStencilBits(const uint32_t* cullingMasks, int lightCount, LightLayerStencilBits& bits)
{
    bits.excludedLayers = 0;
    for (int i = 0; i < lightCount; ++i)
        bits.excludedLayers |= cullingMasks[i] == 0 ? 0xFFFFFFFFu : ~cullingMasks[i];
    bits.excludedCount = 0;
    int next = 4;
    for (int layer = 0; layer < 32; ++layer)
    {
        bits.layerBit[layer] = -1;
        if ((bits.excludedLayers & (1u << layer)) == 0)
            continue;
        ++bits.excludedCount;
        if (next >= 1)
            bits.layerBit[layer] = next--;
    }
}

int PrePassBaseStencilReference(bool lightmappedOrProbeLit, bool withinShadowDistance, int layerStencilBit)
{
    int reference = lightmappedOrProbeLit ? kPrePassStencilObject : kPrePassStencilObject | kPrePassStencilDynamic;
    if (!withinShadowDistance)
        reference |= kPrePassStencilBeyondShadows;
    if (layerStencilBit >= 0)
        reference |= 1 << layerStencilBit;
    return reference;
}

bool IsWithinShadowDistance(float viewDepth, float shadowDistance, const Vector3f& viewDirection,
                            const Vector3f& boundsExtents)
{
    if (viewDepth <= shadowDistance)
        return true;
    const float extent = std::fabs(viewDirection.x) * boundsExtents.x + std::fabs(viewDirection.y) * boundsExtents.y +
                         std::fabs(viewDirection.z) * boundsExtents.z;
    return viewDepth - extent <= shadowDistance;
}

uint32_t PrePassStateHash(int transformType, float inverseScale, float lodFade, int materialID, int shaderID,
                          int subShaderIndex, int staticBatchIndex)
{
    const uint32_t words[7] = {uint32_t(transformType), FloatBits(inverseScale), FloatBits(lodFade), uint32_t(materialID),
                               uint32_t(shaderID),      uint32_t(subShaderIndex), uint32_t(staticBatchIndex)};
    return MurmurHash2(words, int(sizeof(words)), kStateHashSeed);
}

bool PrePassSort(const PrePassSortFields& a, const PrePassSortFields& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.stateHash != b.stateHash)
        return a.stateHash < b.stateHash;
    return a.distance > b.distance;
}

int LightmapClassOf(int lightType, bool actuallyLightmapped, int lightmapping)
{
    if (lightType == kLightTypeArea)
        return 2;
    return actuallyLightmapped ? lightmapping : 0;
}

PrePassLightStencilPasses CalculateLightStencilPasses(int lightmapClass, int lightmapsMode, uint32_t cullingMask,
                                                      const LightLayerStencilBits& bits)
{
    PrePassLightStencilPasses passes;
    if (lightmapClass == 0)
    {
        passes.count = 1;
        passes.reference[0] = 0x80;
        passes.readMask[0] = 0x80;
    }
    else if (lightmapClass == 1 && lightmapsMode != kDualLightmaps)
    {
        passes.count = 1;
        passes.reference[0] = 0xC0;
        passes.readMask[0] = 0xC0;
    }
    else
    {
        passes.count = 2;
        passes.reference[0] = 0xC0;
        passes.readMask[0] = 0xC0;
        passes.reference[1] = 0x80;
        passes.readMask[1] = 0xE0;
    }
    int excluded = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && bits.layerBit[layer] >= 0)
            excluded |= 1 << bits.layerBit[layer];
    for (int i = 0; i < passes.count; ++i)
        passes.readMask[i] |= excluded;
    return passes;
}
