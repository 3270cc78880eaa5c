#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Runtime/Utilities/dynamic_array.h"

// Strict UTF-8 to UTF-16. Well-formed UTF-8 only (lead bytes 0xC2-0xF4, the narrowed second-byte
// ranges after 0xE0, 0xED, 0xF0 and 0xF4): an ill-formed sequence fails the whole call with count
// 0. A sequence cut off by the end of the input ends the conversion there, successfully, with the
// units produced before it. output must hold length units (never more units than bytes).
bool UTF8ToUTF16(const char* bytes, size_t length, uint16_t* output, size_t* outCount);

// Converts text into an array of 16-bit units: sized to the byte length, converted, then sized to
// the units produced (0 on failure).
bool UTF8ToUTF16Array(std::string_view text, dynamic_array<uint16_t>& units);
