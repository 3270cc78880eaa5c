#pragma once

// Software decoding of compressed texture blocks into RGBA32 pixels (bytes R, G, B, A): PVRTC 1
// (2 and 4 bits per pixel), DXT1/3/5, ETC1 and the ETC2 family with EAC alpha. ATC and formats
// 38 to 44 have no decoder. Any thread; no shared state.

#include <cstddef>
#include <cstdint>

// Whether the format has a decoder.
bool CanDecompressTextureFormat(int format);

// Decodes a width x height image of sourceSize bytes. Output rows are outputWidth pixels long.
// PVRTC writes the pixels inside both width x height and the output; the 4 x 4 block formats
// write every pixel of their blocks (ceil(width / 4) x ceil(height / 4)) that lies inside the
// output. Blocks past the end of the source decode as zero bytes. False, nothing written, for
// formats without a decoder or sides below 1.
bool DecompressTextureBlocks(int format, int width, int height, const uint8_t* source, size_t sourceSize,
                             int outputWidth, int outputHeight, uint32_t* output);

// The same with the source holding ComputeTextureSize (width, height, format) bytes.
bool TextureDecompressLevel(int format, int width, int height, int mip, const uint8_t* source, int outputWidth,
                            int outputHeight, uint32_t* output);
