/*
 * Looks up a label's name in a table indexed by the label's number; the static_assert stops the
 * build when names and labels differ in count.
 */
#include "Runtime/Utilities/MemoryLabels.h"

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
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == kMemLabelCount);
    return label >= 0 && label < kMemLabelCount ? kNames[label] : "Custom";
}
