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
