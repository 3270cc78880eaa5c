#pragma once

// The entry function of the block-decoder fuzz target. Byte 0 the format, bytes 1 and 2 the width
// and height (1 to 64), byte 3 the output padding (0 to 7 pixels added to each side); the rest are
// the blocks, copied into a buffer of exactly ComputeTextureSize bytes (zeros past the data). The
// output holds max(side, output side) pixels on each axis, as callers size it. It must neither
// crash nor touch memory outside the two buffers.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"

namespace TextureDecompressFuzz
{
inline int FuzzTextureDecompress(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int format = data[0] % 48;
    const int width = 1 + data[1] % 64, height = 1 + data[2] % 64;
    const int outputWidth = std::max(width, 4) + (data[3] & 7), outputHeight = std::max(height, 4) + ((data[3] >> 3) & 7);
    const int64_t sourceSize = ComputeTextureSize(width, height, format);
    std::vector<uint8_t> source(size_t(sourceSize > 0 ? sourceSize : 0));
    if (!source.empty())
        std::memcpy(source.data(), data + 4, std::min(source.size(), size - 4));
    std::vector<uint32_t> output(size_t(std::max(width, outputWidth)) * size_t(std::max(height, outputHeight)));
    TextureDecompress(format, width, height, source.empty() ? data : source.data(), outputWidth, outputHeight, output.data());
    return 0;
}
} // namespace TextureDecompressFuzz
