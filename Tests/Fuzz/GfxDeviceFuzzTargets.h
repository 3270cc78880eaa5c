#pragma once

// Entry functions of the graphics-device fuzz targets: any bytes as a program text; they must
// neither crash nor read outside their buffers. The libFuzzer mains in this folder call them, and
// the GfxDevice tests run them over hostile texts.

#include "Runtime/GfxDevice/opengles20/SplitGlslSource.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace GfxDeviceFuzz
{
inline int FuzzSplitGlslSource(const uint8_t* data, size_t size)
{
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::string vertex, fragment;
    SplitGlslSource(source, vertex, fragment);
    // Cutting only removes text: each stage is at most the whole source.
    if (vertex.size() > size || fragment.size() > size)
        __builtin_trap();
    return 0;
}
} // namespace GfxDeviceFuzz
