#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"

// The list of assets a level needs, read before the level itself: the object at local identifier 1
// of each level's "sharedassets<n>.assets" file. Fields: m_Name, then m_Assets, a vector of
// PPtr<Object> (instance IDs in memory).
class PreloadData : public NamedObject
{
public:
    static constexpr int kClassID = kClassPreloadData;

    PreloadData(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
    bool QueryClassFlag() const override { return true; }
    DECLARE_OBJECT_SERIALIZE()

    std::vector<PPtr<Object>> m_Assets;
};

// The object as a PreloadData, or none.
inline PreloadData* CastToPreloadData(Object* object) { return DynamicObjectCast<PreloadData>(object); }

void RegisterPreloadDataClassID();
