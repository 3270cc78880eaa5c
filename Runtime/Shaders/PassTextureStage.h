#pragma once

// One texture stage of a fixed-function pass (a SetTexture command): the texture property it
// samples, an optional matrix property for its coordinates, how its colour and alpha are combined,
// and its constant colour (a value or a property reference). A pass holds its stages as one array,
// and hands the device their resolved records (TextureStage).

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/VectorValue.h"

#include <cstdint>

class PropertySheet;
struct TextureStage;

struct PassTextureStage
{
    // The texture property (-1: none).
    FastPropertyName textureName;
    // The matrix property of the stage's coordinates (-1: the environment's own matrix).
    FastPropertyName matrixName;
    // Combiner words: bits 0-1 source B, 2-7 operand B, 8-14 operation, 15 three-operand form (8-9
    // source C, 11-12 operand C, 13-14 its operation), 16-17 source A, 18-23 operand A, 24-31 scale.
    // A new stage modulates the texture by the previous stage, colour and alpha.
    uint32_t colorCombiner = 0x01010000u;
    uint32_t alphaCombiner = 0x01050004u;
    // Read only when hasConstantColor is set.
    ShaderScript::VectorValue constantColor;
    bool hasConstantColor = false;
};

// The device's records of count stages: the property IDs, the combiner words, and the dimension of
// each stage's texture and its constant colour resolved against sheet (null: the global sheet).
void ResolveTextureStages(const PassTextureStage* stages, int count, const PropertySheet* sheet, TextureStage* out);
