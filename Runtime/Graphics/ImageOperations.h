#pragma once

// Pixel access on any pixel block described by data, width, height and format (rows
// ComputeRowBytes apart, bottom row first): reads of single pixels, bilinear samples and
// rectangles, writes of single pixels and rectangles, and the view, flip and clear of image
// references. Reads take Alpha8, RGB24, RGBA32, ARGB32, BGRA32 and DXT1/3/5; writes Alpha8, RGB24,
// RGBA32 and ARGB32. Unsupported formats and bad rectangles log their message; single-pixel reads
// then give opaque white, block operations false with nothing written. Any thread.

#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"

#include <cstdint>

// Whether pixels of the format can be read, and written.
bool IsReadablePixelFormat(int format);
bool IsWritablePixelFormat(int format);

// Out-of-range coordinates clamp to the edge when clamp is set, else wrap (positive remainder);
// a zero-sized axis gives 0.
ColorRGBA32 ImageGetPixel32(const uint8_t* data, int width, int height, int format, bool clamp, int x, int y);
void ImageSetPixel(ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& color);
// u, v in 0..1 over the image, no half-texel offset.
ColorRGBAf ImageGetPixelBilinear(const uint8_t* data, int width, int height, int format, bool clamp, float u, float v);
// A rectangle as width x height colours, rows from y upward in memory order.
bool ImageGetPixelBlock(const uint8_t* data, int width, int height, int format, int x, int y, int blockWidth,
                        int blockHeight, ColorRGBAf* out);
bool ImageSetPixelBlock(uint8_t* data, int width, int height, int format, int x, int y, int blockWidth, int blockHeight,
                        int64_t arrayLength, const ColorRGBAf* colors);

// Reverses the row order in place.
void FlipImageY(ImageReference& image);
// channels: bit 0 the colour channels, bit 1 alpha.
void ClearImageToColor(ImageReference& image, const ColorRGBA32& color, int channels);
// A view of the rectangle clipped to the image; no pixels when nothing remains.
void GetSubImage(ImageReference& out, const ImageReference& image, int x, int y, int width, int height);
