#pragma once

// The pixel routines the graphics devices call when they cannot take a texture's format: the
// block decoder (compressed formats to 32-bit RGBA) and the pixel blitter (one uncompressed format
// to another). Tests may install fakes in their place.

#include <cstdint>

// A view of pixels owned elsewhere: rows of rowBytes bytes, bottom row first. The pixel pointer is
// kept only for pixel-addressable formats and positive sides; every image operation on a
// reference without pixels does nothing.
struct ImageReference
{
    int format = 0; // TextureFormat
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    uint8_t* pixels = nullptr;
};

void InitImageReference(ImageReference& image, int width, int height, int rowBytes, int format, uint8_t* pixels);

// Decodes a compressed image (width x height in format) into RGBA32 pixels at destination, rows
// of destWidth pixels; the destination holds max(width, destWidth) x max(height, destHeight)
// pixels. False, the destination untouched, for formats without a decoder (ATC, 38 to 44).
bool TextureDecompress(int format, int width, int height, const uint8_t* source, int destWidth, int destHeight,
                       uint32_t* destination);
// Copies the source into the destination converting the format: mode 0 the rectangle both share,
// 1 nearest scaling, 2 bilinear scaling (nearest between different formats). False when either
// image has no pixels or the blit was refused (it logged why).
bool CopyImageConverted(ImageReference& destination, const ImageReference& source, int scalingMode);

typedef bool (*TextureDecompressFunction)(int, int, int, const uint8_t*, int, int, uint32_t*);
typedef bool (*CopyImageConvertedFunction)(ImageReference&, const ImageReference&, int);
// Installs replacements (null: back to the real routines).
void SetImageConversionFunctions(TextureDecompressFunction decompress, CopyImageConvertedFunction blit);
