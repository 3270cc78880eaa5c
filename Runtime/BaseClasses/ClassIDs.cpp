#include "Runtime/BaseClasses/ClassIDs.h"

namespace
{
const EngineClassInfo kEngineClasses[] = {
#define VEZER_CLASS_ROW(id, name, base, isAbstract) {id, #name, base, isAbstract},
    VEZER_ENGINE_CLASSES(VEZER_CLASS_ROW)
#undef VEZER_CLASS_ROW
};

constexpr int kEngineClassRows = int(sizeof(kEngineClasses) / sizeof(kEngineClasses[0]));
static_assert(kEngineClassRows == 135, "the engine has 135 classes");

// Rows by class ID, built once; the table is sorted, so a lookup could also bisect, but a direct
// index keeps registration and the message table free of searches.
struct ClassIndex
{
    const EngineClassInfo* byID[kClassCount] = {};
    ClassIndex()
    {
        for (const EngineClassInfo& row : kEngineClasses)
            byID[row.classID] = &row;
    }
};
}

const EngineClassInfo* FindEngineClassInfo(int classID)
{
    static const ClassIndex index;
    if (classID < 0 || classID >= kClassCount)
        return nullptr;
    return index.byID[classID];
}

const EngineClassInfo* GetEngineClassTable(int* count)
{
    if (count)
        *count = kEngineClassRows;
    return kEngineClasses;
}
