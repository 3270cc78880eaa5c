#include "Runtime/Camera/VertexLitRenderLoop.h"

#include "External/ShaderScript/Pass.h"
#include "Runtime/Utilities/MurmurHash.h"

#include <cmath>

namespace
{
constexpr uint32_t kStateHashSeed = 0x9747B28Cu;

// The light count, then that many pointers.
bool SameLights(const void* a, const void* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    const auto countA = *static_cast<const int32_t*>(a);
    const auto countB = *static_cast<const int32_t*>(b);
    if (countA != countB)
        return false;
    const auto* lightsA = reinterpret_cast<const void* const*>(static_cast<const char*>(a) + sizeof(void*));
    const auto* lightsB = reinterpret_cast<const void* const*>(static_cast<const char*>(b) + sizeof(void*));
    for (int32_t i = 0; i < countA; ++i)
        if (lightsA[i] != lightsB[i])
            return false;
    return true;
}
} // namespace

bool IsVertexLitPassUsable(uint32_t qualityOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                           bool rgbmCapable)
{
    if ((requiredOptions & qualityOptions) != requiredOptions)
        return false;
    switch (lightMode)
    {
    case ShaderScript::kLightModeAlways: return true;
    case ShaderScript::kLightModeVertex: return !lightmapped;
    case ShaderScript::kLightModeVertexLM: return lightmapped && !rgbmCapable;
    case ShaderScript::kLightModeVertexLMRGBM: return lightmapped && rgbmCapable;
    default: return false;
    }
}

uint32_t VertexLitStateHash(int rendererType, int lightmapIndex, int staticBatchIndex, int materialIndex)
{
    const int32_t words[4] = {rendererType, lightmapIndex, staticBatchIndex, staticBatchIndex == 0 ? materialIndex : 0};
    return MurmurHash2(words, int(sizeof(words)), kStateHashSeed);
}

VertexLitBatchKey ImpossibleVertexLitBatchKey()
{
    return VertexLitBatchKey{-1, -1, 0.0f, 0.0f, nullptr, nullptr, -1, -1, nullptr, -1, {0.0f, 0.0f, 0.0f, 0.0f}};
}

bool CanBatchVertexLit(const VertexLitBatchKey& previous, const VertexLitBatchKey& key)
{
    const bool sameKey = previous.rendererType == key.rendererType && previous.transformType == key.transformType &&
                         previous.inverseScale == key.inverseScale && previous.lodFade == key.lodFade &&
                         previous.material == key.material && previous.shader == key.shader &&
                         previous.subShaderIndex == key.subShaderIndex && previous.passIndex == key.passIndex &&
                         previous.lightList == key.lightList && previous.lightmapIndex == key.lightmapIndex &&
                         previous.lightmapST[0] == key.lightmapST[0] && previous.lightmapST[1] == key.lightmapST[1] &&
                         previous.lightmapST[2] == key.lightmapST[2] && previous.lightmapST[3] == key.lightmapST[3];
    if (sameKey)
        return true;
    if (previous.rendererType != key.rendererType || previous.transformType != key.transformType ||
        previous.material != key.material || previous.shader != key.shader ||
        previous.subShaderIndex != key.subShaderIndex || previous.passIndex != key.passIndex)
        return false;
    if (!SameLights(previous.lightList, key.lightList))
        return false;
    if (!(std::fabs(previous.inverseScale - key.inverseScale) < 1e-6f) || !(std::fabs(previous.lodFade - key.lodFade) < 0.0625f))
        return false;
    return previous.lightmapIndex == key.lightmapIndex && previous.lightmapST[0] == key.lightmapST[0] &&
           previous.lightmapST[1] == key.lightmapST[1] && previous.lightmapST[2] == key.lightmapST[2] &&
           previous.lightmapST[3] == key.lightmapST[3];
}

bool VertexLitSortOpaque(const VertexLitSortFields& a, const VertexLitSortFields& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.firstPass != b.firstPass)
        return a.firstPass;
    if (a.stateHash != b.stateHash)
        return a.stateHash < b.stateHash;
    if (a.materialID != b.materialID)
        return a.materialID < b.materialID;
    if (a.passIndex != b.passIndex)
        return a.passIndex < b.passIndex;
    if (a.distance != b.distance)
        return a.distance > b.distance;
    return a.objectIndex < b.objectIndex;
}

bool VertexLitSortTransparent(const VertexLitSortFields& a, const VertexLitSortFields& b)
{
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    if (a.firstPass != b.firstPass)
        return a.firstPass;
    if (a.stateHash != b.stateHash)
        return a.stateHash < b.stateHash;
    if (a.materialID != b.materialID)
        return a.materialID < b.materialID;
    if (a.passIndex != b.passIndex)
        return a.passIndex < b.passIndex;
    return a.objectIndex < b.objectIndex;
}
