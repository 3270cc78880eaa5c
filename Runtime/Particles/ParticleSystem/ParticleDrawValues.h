#pragma once

// The per-draw values the render-time module pass fills for the particles a draw takes: colours
// and sizes after the look modules, and sheet positions while a texture sheet animates (the array
// exists from the first draw that needed it). Owned by the draw; main thread.

#include "Runtime/Math/Color32.h"
#include "Runtime/Utilities/dynamic_array.h"

struct ParticleDrawValues
{
    dynamic_array<ColorRGBA32> color{kMemParticlesTemp};
    dynamic_array<float> size{kMemParticlesTemp};
    dynamic_array<float> sheetIndex{kMemParticlesTemp};
    bool hasSheetIndex = false;

    // Arrays for n particles.
    void Reserve(size_t n)
    {
        color.resize_uninitialized(n);
        size.resize_uninitialized(n);
        if (hasSheetIndex)
            sheetIndex.resize_uninitialized(n);
    }
    // Keeps the arrays in step with a swap of two particles.
    void Swap(size_t a, size_t b)
    {
        std::swap(color[a], color[b]);
        std::swap(size[a], size[b]);
        if (hasSheetIndex)
            std::swap(sheetIndex[a], sheetIndex[b]);
    }
};
