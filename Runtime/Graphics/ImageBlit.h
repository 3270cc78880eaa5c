#pragma once

// Whole-image operations over the pixel blitter: copy with conversion and nearest or bilinear
// scaling, clearing chosen channels to one colour, and flipping rows in place. Images are views;
// a null pixel pointer or a zero side makes every operation a no-op.

#include "Runtime/Graphics/PixelFormat.h"

#include <cstdint>

struct PixelImage
{
    int width = 0;
    int height = 0;
    int rowBytes = 0; // distance between row starts
    PixelFormat format;
    uint8_t* pixels = nullptr;
};

enum BlitMode
{
    kBlitModeCopy = 0,     // the rectangle both share, from the first row and column
    kBlitModeNearest = 1,  // scale with nearest samples
    kBlitModeBilinear = 2, // scale with bilinear filtering (nearest between different formats)
};

// Sides are limited to 32767 so that the 16.16 steps fit. Returns false, writing nothing, when
// the blit is refused (float layouts that need converting, sides too large, no routine); true
// when it ran or had nothing to do.
bool BlitImage(PixelImage& destination, const PixelImage& source, int mode);
// colour: one BGRA32 pixel (blue in the lowest byte); channels bit 0 the colour (or luminance)
// channels, bit 1 alpha.
void ClearImage(PixelImage& image, uint32_t colour, int channels);
void FlipImage(PixelImage& image);

constexpr int kMaxBlitImageSide = 32767;
