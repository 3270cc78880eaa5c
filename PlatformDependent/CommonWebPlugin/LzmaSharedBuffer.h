#pragma once

#include <cstddef>

// The allocator of the LZMA decoders. A request of exactly kLzmaSharedBufferSize bytes (the 8 MiB
// dictionary) takes the one shared buffer while no other decoder holds it; every other request is
// an ordinary 16-byte-aligned allocation. Any thread.
constexpr size_t kLzmaSharedBufferSize = 0x800000;
void* LzmaBufferAlloc(size_t size);
void LzmaBufferFree(void* pointer);
// Whether a decoder holds the shared buffer now.
bool IsLzmaSharedBufferInUse();
