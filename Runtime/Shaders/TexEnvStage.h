#pragma once

// One texture stage of a fixed-function pass: which texture property it samples, how its colour and
// alpha are combined, and its constant colour (a value or a property reference).

#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/TexEnv.h"

#include <cstdint>

class PropertySheet;

struct TexEnvStage
{
    FastPropertyName textureName;
    int texGenOverride = TexEnv::kTexGenNone;
    // Combiner words: bits 0-1 source B, 2-7 operand B, 8-14 operation, 15 three-operand form (8-9
    // source C, 11-12 operand C, 13-14 its operation), 16-17 source A, 18-23 operand A, 24-31 scale.
    uint32_t colorCombiner = 0;
    uint32_t alphaCombiner = 0;
    float constantColor[4] = {};
    // When valid the constant colour is read from the sheet.
    FastPropertyName constantColorName;
    bool hasConstantColor = false;

    // The stage's constant colour resolved against the sheet (and the global sheet).
    void ResolveConstantColor(const PropertySheet& sheet, float color[4]) const;
};
