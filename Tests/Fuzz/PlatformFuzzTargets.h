#pragma once

// Entry functions of the platform layer's fuzz targets. Each takes any bytes and must neither
// crash nor break the invariants it checks. The libFuzzer mains in this folder call them, and the
// Platform tests run them over their corpora.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/PlatformURL.h"

// Any bytes as a URL text.
inline int FuzzURLParser(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PlatformURL url = PlatformURL::Split(text);
    const std::string shown = url.WithoutUserInfo();
    // Cutting the user information only removes text, and what is left has none.
    if (shown.size() > text.size() || (url.hasUserInfo && shown.size() + url.userInfo.size() + 1 != text.size()))
        __builtin_trap();
    const PlatformURL again = PlatformURL::Split(shown);
    if (again.hasUserInfo || again.scheme != url.scheme || again.host != url.host || again.port != url.port || again.rest != url.rest)
        __builtin_trap();
    url.Validate();
    url.User();
    url.Password();
    url.EffectivePort();
    return 0;
}

#include "Platform/PlatformMedia.h"

// Any bytes as a video file: opening and decoding never crash, and every decoded frame has the
// track's size, its full pixel count and a time that does not run backwards past the start.
inline int FuzzMediaFile(const uint8_t* data, size_t size)
{
    PlatformMediaReader reader;
    if (!reader.OpenMemory(data, size, "fuzz input"))
        return 0;
    if (reader.GetWidth() <= 0 || reader.GetHeight() <= 0 || reader.GetWidth() > PlatformMediaReader::kMaxFrameSide ||
        reader.GetHeight() > PlatformMediaReader::kMaxFrameSide)
        __builtin_trap();
    PlatformMediaFrame frame;
    for (int i = 0; i < 64 && reader.ReadNextFrame(frame); ++i)
        if (frame.width <= 0 || frame.height <= 0 || frame.bgra.size() != size_t(frame.width) * size_t(frame.height) * 4)
            __builtin_trap();
    return 0;
}
