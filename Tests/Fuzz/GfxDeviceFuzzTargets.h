#pragma once

// Entry functions of the graphics-device fuzz targets. Each takes any bytes and must neither crash
// nor read outside its buffers. The libFuzzer mains in this folder call them, and the GfxDevice
// tests run them over their corpora and over hostile texts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Runtime/GfxDevice/opengles20/PatchGlslForAlphaTest.h"
#include "Runtime/GfxDevice/opengles20/PatchGlslForFog.h"
#include "Runtime/GfxDevice/opengles20/SplitGlslSource.h"

// First byte: bits 0-1 the fog mode, bit 2 room for two varyings, bits 3-5 the alpha-test function
// the fragment text is then patched for; the rest is the vertex text, a zero byte, then the
// fragment text (no zero byte: the fragment text is empty).
inline int FuzzGlslFogPatch(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    int fogMode = data[0] & 3;
    bool room = (data[0] >> 2) & 1;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t split = rest.find('\0');
    std::string vertex = rest.substr(0, split);
    std::string fragment = split == std::string::npos ? std::string() : rest.substr(split + 1);
    ReadGlslVersion(vertex);
    SkipPreprocessorLines(fragment);
    size_t position = split == std::string::npos ? 0 : split / 2;
    SkipStatement(rest, position);
    HasRoomForTwoFogVaryings(vertex, 8);
    size_t vertexSize = vertex.size(), fragmentSize = fragment.size();
    if (PatchGlslForFog(vertex, fragment, fogMode, room) && (vertex.size() < vertexSize || fragment.size() <= fragmentSize))
        __builtin_trap(); // a successful patch only adds text
    const size_t fogged = fragment.size();
    if (PatchGlslForAlphaTest(fragment, (data[0] >> 3) & 7) && fragment.size() <= fogged)
        __builtin_trap();
    return 0;
}

// Any bytes as a "!!GLES" program text.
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
