#pragma once

// Fuzz entries of the terrain's stored forms: each reads the bytes into a fresh object, awakes it
// as a load does, writes it back and checks the written form reads and writes the same again.

#include <cstddef>
#include <cstdint>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/WindZone.h"

namespace TerrainFuzz
{
template <class T>
int ReadStably(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    T* object = static_cast<T*>(ProduceObject<T>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *object, true);
    RecordTransferTest::CheckWritesStably<T>(written, true);
    DeleteObjectWithLabel(object);
    return 0;
}

inline int FuzzWindZoneRead(const uint8_t* data, size_t size) { return ReadStably<WindZone>(data, size); }
// The whole asset: its databases, the tree lists and the height map, checked as a load checks it.
inline int FuzzTerrainDataRead(const uint8_t* data, size_t size) { return ReadStably<TerrainData>(data, size); }
} // namespace TerrainFuzz
