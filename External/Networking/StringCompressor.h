#pragma once

// Texts in bit streams, Huffman coded with a fixed code of ours ("language 0", built from the
// letter frequencies of English text, every byte value with a code): the byte count and the bit
// count as compressed counts, then the bits. Texts are UTF-8 bytes; a text of `maxBytes` bytes or
// more is cut to maxBytes - 1. Decoding is bounded by both counts and the stream: a text that does
// not decode whole is refused.

#include <cstdint>
#include <string>

class BitStream;

namespace StringCompressor
{
void EncodeString(const std::string& text, uint32_t maxBytes, BitStream& out, int language = 0);
// False (text empty, the stream where it was) for a malformed or too long text, or another language.
bool DecodeString(std::string& text, uint32_t maxBytes, BitStream& in, int language = 0);
} // namespace StringCompressor
