/*
 * Holds one lock-free atomic counter, whose relaxed increments order no other memory; the size
 * check lets its address pass as a plain 32-bit integer.
 */
#include "Runtime/Graphics/TextureSizeCount.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> gTextureSizeCount{0};
static_assert(sizeof(gTextureSizeCount) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "scripts read the count as a plain 32-bit value");
} // namespace

void NoteTextureSizeChange() { gTextureSizeCount.fetch_add(1, std::memory_order_relaxed); }

const uint32_t* GetTextureSizeCountAddress() { return reinterpret_cast<const uint32_t*>(&gTextureSizeCount); }
