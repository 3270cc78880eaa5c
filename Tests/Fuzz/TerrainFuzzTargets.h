#pragma once

// Fuzz entries of the terrain's stored forms: each reads the bytes into a fresh object, awakes it
// as a load does, writes it back and checks the written form reads and writes the same again.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "External/Physics/PhysicsHeightField.h"
#include "Runtime/Terrain/TerrainCollider.h"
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
inline int FuzzTerrainColliderRead(const uint8_t* data, size_t size) { return ReadStably<TerrainCollider>(data, size); }

// The kit's height field from outside samples: two bytes each of rows and columns (2 to 64), then
// samples; a rectangle write from the rest, then rays and spheres across it.
inline int FuzzHeightFieldSamples(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int rows = 2 + data[0] % 63;
    const int columns = 2 + data[2] % 63;
    std::vector<PhysicsHeightFieldSample> samples(size_t(rows) * size_t(columns));
    const size_t available = std::min((size - 4) / 4, samples.size());
    std::memcpy(samples.data(), data + 4, available * 4);
    PhysicsHeightFieldDescription description;
    description.rows = rows;
    description.columns = columns;
    description.samples = samples.data();
    std::unique_ptr<PhysicsHeightField> field = PhysicsHeightField::Create(description);
    if (field == nullptr)
        __builtin_trap();
    const int startRow = data[1] % (rows + 2) - 1;
    const int startColumn = data[3] % (columns + 2) - 1;
    field->ModifySamples(startRow, startColumn, 2, 3, 12, samples.data());
    const float scales[3] = {1.0f / 32766.0f, 0.5f, 2.0f};
    for (size_t i = 0; i + 6 <= std::min<size_t>(size, 64); i += 6)
    {
        const Vector3f origin(float(int8_t(data[i])), float(int8_t(data[i + 1])) * 0.25f, float(int8_t(data[i + 2])));
        Vector3f direction{float(int8_t(data[i + 3])), float(int8_t(data[i + 4])), float(int8_t(data[i + 5]))};
        const float length = Magnitude(direction);
        direction = length > 0.0f ? direction / length : Vector3f(0.0f, -1.0f, 0.0f);
        PhysicsRaycastHit hit;
        if (field->Raycast(origin, direction, 500.0f, scales[0], scales[1], scales[2], hit) && (hit.faceID >= uint32_t(2 * (rows - 1) * (columns - 1))))
            __builtin_trap();
        field->OverlapsSphere(origin, float(data[i] % 8), scales[0], scales[1], scales[2]);
    }
    return 0;
}
} // namespace TerrainFuzz
