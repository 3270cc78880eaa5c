#pragma once

// The light pre-pass rendering path, over a camera's opaque list in three stages: the base stage
// draws every object's "PREPASSBASE" pass into a screen-sized normals buffer and writes per-pixel
// classification bits into the stencil; the lighting stage (PrePassLightBuffer) adds every visible
// light into a light buffer through those bits; the final stage draws every object's
// "PREPASSFINAL" pass, which reads the light buffer. Objects without a pre-pass subshader go back
// to the caller for the forward loop. Rendering thread only; one camera at a time.

#include "Runtime/Math/Vector3.h"

#include <cstdint>

// Stencil classification bits written by the base stage (bit 0 is never written).
enum PrePassStencilBits
{
    kPrePassStencilObject = 0x80,
    kPrePassStencilDynamic = 0x40,
    kPrePassStencilBeyondShadows = 0x20,
};

// The layers some light leaves out (the union of the complements of the lights' culling masks, a
// mask of 0 counting as all layers); the first four of them, from layer 0 up, get the stencil bits
// 4, 3, 2 and 1; every other layer -1.
struct LightLayerStencilBits
{
    uint32_t excludedLayers = 0;
    int excludedCount = 0;
    int layerBit[32];
};
void CalculateLightLayerStencilBits(const uint32_t* cullingMasks, int lightCount, LightLayerStencilBits& bits);

// A base-stage object's stencil reference: 0x80 when lightmapped or lit by light probes, else 0xC0;
// 0x20 more beyond the shadow distance; the layer's bit when it has one.
int PrePassBaseStencilReference(bool lightmappedOrProbeLit, bool withinShadowDistance, int layerStencilBit);

// Within the shadow distance unless the object's view depth, less its bounds' extent along the view
// direction, is beyond it.
bool IsWithinShadowDistance(float viewDepth, float shadowDistance, const Vector3f& viewDirection,
                            const Vector3f& boundsExtents);

// The sort record's state hash: transform type, inverse scale, LOD fade, material, shader, pre-pass
// subshader and static batch, as 32-bit words.
uint32_t PrePassStateHash(int transformType, float inverseScale, float lodFade, int materialID, int shaderID,
                          int subShaderIndex, int staticBatchIndex);

struct PrePassSortFields
{
    int queue;
    uint32_t stateHash;
    float distance;
};
// Queue, state hash, larger distance first (nearest first under perspective sorting).
bool PrePassSort(const PrePassSortFields& a, const PrePassSortFields& b);

// How one light is drawn into the light buffer: one or two passes, each with a stencil reference
// and read mask. A light's lightmapping class is 2 for an area light, else 0 unless it was
// lightmapped, else its lightmapping setting.
struct PrePassLightStencilPasses
{
    int count = 0;
    int reference[2] = {0, 0};
    int readMask[2] = {0, 0};
};
int LightmapClassOf(int lightType, bool actuallyLightmapped, int lightmapping);
// Class 0: pixels of every pre-pass object; class 1 without dual lightmaps: dynamic objects only;
// else dynamic objects and then the others. The layers the light leaves out that have a stencil
// bit join the read mask, so their pixels fail.
PrePassLightStencilPasses CalculateLightStencilPasses(int lightmapClass, int lightmapsMode, uint32_t cullingMask,
                                                      const LightLayerStencilBits& bits);
