// Stand-in until the label-routed manager lands: every label is served by the system heap.
#include "Runtime/Utilities/MemoryManager.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

const char* GetMemoryLabelName(MemoryLabel label)
{
    static const char* const kNames[] = {
#define VEZER_OWNER_NAME(name) #name,
        VEZER_MEMORY_OWNERS(VEZER_OWNER_NAME)
#undef VEZER_OWNER_NAME
        "MemLabelSeperator",
#define VEZER_TEMP_NAME(name) #name "Temp",
        VEZER_MEMORY_OWNERS(VEZER_TEMP_NAME)
#undef VEZER_TEMP_NAME
    };
    return label >= 0 && label < kMemLabelCount ? kNames[label] : "Custom";
}

static size_t RaiseAlignment(size_t alignment) { return alignment < 16 ? 16 : (alignment + 15) & ~size_t(15); }

void* LabeledAlignedAlloc(size_t size, size_t alignment, MemoryLabel, int, const char*, int)
{
    void* p = nullptr;
    return posix_memalign(&p, RaiseAlignment(alignment), size ? size : 1) == 0 ? p : nullptr;
}

void* LabeledAlloc(size_t size, MemoryLabel label, int, const char* file, int line)
{
    return LabeledAlignedAlloc(size, 16, label, 0, file, line);
}

void* LabeledCalloc(size_t count, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    void* p = LabeledAlignedAlloc(count * size, alignment, label, options, file, line);
    if (p)
        std::memset(p, 0, count * size);
    return p;
}

void* LabeledRealloc(void* ptr, size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    void* p = LabeledAlignedAlloc(size, alignment, label, options, file, line);
    if (p && ptr)
    {
        size_t old = malloc_usable_size(ptr);
        std::memcpy(p, ptr, old < size ? old : size);
        std::free(ptr);
    }
    return p;
}

void LabeledFree(void* ptr, MemoryLabel) { std::free(ptr); }

void SetUpCurrentThreadMemory() {}
void TearDownCurrentThreadMemory() {}
