#pragma once

#include <cstddef>
#include <cstdint>

struct SubstanceRenderHandle;

// What the materials linked in one batch share: the linked data and the render handle made from
// it. The last material to release it frees both.
struct SubstanceData
{
    // Linked data: the package's stored copy (ownedByPackage) or a private copy under label
    // Substance.
    uint8_t* linkedData = nullptr;
    size_t linkedSize = 0;
    bool ownedByPackage = false;
    SubstanceRenderHandle* renderHandle = nullptr;
    int32_t budgetLevel = 0;
    // A ProceduralCacheSize value.
    int32_t cacheSize = 4;
    int32_t referenceCount = 0;
};

// Releases the handle and frees the private linked data and the record.
void FreeSubstanceData(SubstanceData* data);
