#pragma once

// The pixel routines the graphics devices call when they cannot take a texture's format: the
// block decoder (compressed formats to 32-bit RGBA) and the pixel blitter (one uncompressed format
// to another). The texture subsystem installs them; until it does, each logs an error and answers
// false, and the upload that needed it stops. Tests install fakes. Main thread.

#include <cstdint>

// A described pixel buffer: rows of rowBytes bytes, bottom row first.
struct ImageReference
{
    int format = 0; // TextureFormat
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    uint8_t* pixels = nullptr;
};

void InitImageReference(ImageReference& image, int width, int height, int rowBytes, int format, uint8_t* pixels);

// Decodes a compressed image (width x height in format) into 32-bit RGBA pixels at destination,
// which holds destWidth x destHeight pixels (at least 4 x 4).
bool TextureDecompress(int format, int width, int height, const uint8_t* source, int destWidth, int destHeight,
                       uint32_t* destination);
// Copies the source into the destination converting the format (scaling mode 0: same size).
bool CopyImageConverted(ImageReference& destination, const ImageReference& source, int scalingMode);

typedef bool (*TextureDecompressFunction)(int, int, int, const uint8_t*, int, int, uint32_t*);
typedef bool (*CopyImageConvertedFunction)(ImageReference&, const ImageReference&, int);
// Installs the routines (null: back to the logging stand-ins).
void SetImageConversionFunctions(TextureDecompressFunction decompress, CopyImageConvertedFunction blit);
