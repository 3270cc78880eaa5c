/*
 * Raises glibc malloc's mmap and trim thresholds, which also turns off their dynamic adjustment.
 */
#include "Platform/KeepFreedHeap.h"

#include <malloc.h>

namespace
{
constexpr int kTrimThreshold = 64 * 1024 * 1024;
constexpr int kMappingThreshold = 32 * 1024 * 1024;
} // namespace

void KeepFreedHeap()
{
    mallopt(M_MMAP_THRESHOLD, kMappingThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
}
