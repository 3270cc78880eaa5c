#pragma once

// The engine's own: the per-pixel generators and the storage of computed pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"

struct SubstanceColour
{
    float c[4];
};

// What one generator reads: its four inputs' values, the image of an image input, the graph's
// "$randomseed" and "$time".
struct SubstanceGeneratorInputs
{
    SubstanceColour values[4] = {};
    const SubstanceTextureInput* image = nullptr;
    int32_t seed = 0;
    float time = 0.0f;
};

// The colour of pixel (x, y) of a width x height output, channels in [0, 1].
SubstanceColour EvaluateSubstanceGenerator(uint32_t generator, const SubstanceGeneratorInputs& inputs, uint32_t x,
                                           uint32_t y, uint32_t width, uint32_t height);

// Bytes of the stored chain: RGBA32 or PVRTC 4 bits per pixel, every level from width x height to 1 x 1.
size_t SubstanceChainSize(uint32_t format, uint32_t width, uint32_t height);
// Writes the chain of the RGBA32 top level into destination (SubstanceChainSize bytes).
void StoreSubstanceChain(uint32_t format, const std::vector<uint8_t>& top, uint32_t width, uint32_t height,
                         uint8_t* destination);
