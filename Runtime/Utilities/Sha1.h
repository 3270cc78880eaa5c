#pragma once

#include <cstddef>
#include <string>

// The SHA-1 digest of the bytes as 40 lowercase hexadecimal digits.
std::string Sha1Hex(const void* bytes, size_t length);
inline std::string Sha1Hex(const std::string& text) { return Sha1Hex(text.data(), text.size()); }
