#pragma once

// One texture stage of a fixed-function pass as the device takes it: the texture and matrix
// properties it reads through the pass's ShaderPropertySource, its two combiner words, and the
// sampling dimension and constant colour the shader side resolved.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

struct TextureStage
{
    // Property IDs (FastPropertyName indices): the texture (-1: none), the matrix of its
    // coordinates (-1: the texture's own matrix).
    int textureID = -1;
    int matrixID = -1;
    // Combiner words: bits 0-1 source B, 2-7 operand B, 8-14 operation, 15 three-operand form (8-9
    // source C, 11-12 operand C, 13-14 its operation), 16-17 source A, 18-23 operand A, 24-31 scale.
    // A new stage modulates the texture by the previous stage, colour and alpha.
    uint32_t colorCombiner = 0x01010000u;
    uint32_t alphaCombiner = 0x01050004u;
    // The TextureDimension of the bound texture.
    int dimension = kTexDim2D;
    // Read only when hasConstantColor is set.
    bool hasConstantColor = false;
    float constantColor[4] = {};
};
