#pragma once

// The vertex-lit rendering path: every object drawn with its shader's vertex-lit subshader (the
// "ALWAYS", "VERTEX", "VERTEXLM" and "VERTEXLMRGBM" passes), lit by fixed-function vertex lights and
// lightmaps; no per-pixel lights, no spherical harmonics, no shadows. One loop per camera; its
// arrays keep their capacity between calls. Rendering thread only.

#include <cstdint>
#include <vector>

class Material;
class Shader;

// Pass-record flags on this path (bits 0..7 hold the pass index).
enum VertexLitPassFlags : uint32_t
{
    kVertexLitPassIndexMask = 0xFF,
    kVertexLitFirstPass = 0x10000,
    kVertexLitMultiPass = 0x20000,
};

// Whether a pass of the vertex-lit subshader draws an object: every required option must be in the
// quality options; "ALWAYS" always, "VERTEX" without a lightmap, "VERTEXLM" with one on a device
// without RGBM lightmaps, "VERTEXLMRGBM" with one on a device with them; nothing else.
bool IsVertexLitPassUsable(uint32_t qualityOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                           bool rgbmCapable);

// The pass record's state hash: renderer type, lightmap index, static batch and, outside a static
// batch, the material slot.
uint32_t VertexLitStateHash(int rendererType, int lightmapIndex, int staticBatchIndex, int materialIndex);

// What decides whether two consecutive passes go into one draw-batcher run.
struct VertexLitBatchKey
{
    int rendererType;
    int transformType;
    float inverseScale;
    float lodFade;
    const Material* material;
    const Shader* shader;
    int subShaderIndex;
    int passIndex;
    // The object's vertex lights: a count and that many light pointers (null: none).
    const void* lightList;
    int lightmapIndex;
    float lightmapST[4];
};

// The key no pass matches.
VertexLitBatchKey ImpossibleVertexLitBatchKey();
// The same key, or equal renderer type, transform type, material, shader, subshader and pass, both
// light lists present with the same lights in order, inverse scales within 1e-6, LOD fades within
// 0.0625, equal lightmap index and tiling. Compared field by field.
bool CanBatchVertexLit(const VertexLitBatchKey& previous, const VertexLitBatchKey& key);

// The fields the orderings read of one pass record.
struct VertexLitSortFields
{
    int queue;
    bool firstPass;
    uint32_t stateHash;
    int materialID;
    int passIndex;
    float distance;
    int objectIndex;
};
// Opaque: queue, first passes first, state hash, material, pass, larger distance first, object.
bool VertexLitSortOpaque(const VertexLitSortFields& a, const VertexLitSortFields& b);
// Transparent: queue, smaller distance first, first passes first, state hash, material, pass, object.
bool VertexLitSortTransparent(const VertexLitSortFields& a, const VertexLitSortFields& b);
