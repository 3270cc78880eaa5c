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
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/DetailDatabase.h"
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
// Detail patch meshes from outside counts: byte 0 the samples per patch (8 to 23), byte 1 the
// patches a side (1 to 4), byte 2 the density (in 200ths, past 1 clamped), byte 3 the prototypes
// (1 to 4), one byte each of their render modes, then counts (the byte less 32, times 2, so
// negative and past 255 both occur) layer after layer over the map. Every patch's mesh of every
// mode stays within the vertex budget and its indices within its vertices.
inline int FuzzDetailPatchMesh(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    StartObjectModelForTests();
    static Texture2D* texture = [] {
        auto* made = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        made->Reset();
        made->AwakeAfterLoad(kDefaultAwakeFromLoad);
        ResizeTexture2D(*made, 4, 4, kTexFormatRGBA32, true);
        return made;
    }();
    auto* terrain = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    terrain->Reset();
    terrain->GetHeightmap().SetResolution(33);
    DetailDatabase& details = terrain->GetDetailDatabase();
    const int samples = 8 + data[0] % 16;
    const int patches = 1 + data[1] % 4;
    const float density = float(data[2]) / 200.0f;
    const size_t prototypeCount = 1 + data[3] % 4;
    details.SetDetailResolution(samples * patches, samples);
    std::vector<DetailPrototype> prototypes(prototypeCount);
    size_t at = 4;
    for (DetailPrototype& prototype : prototypes)
    {
        prototype.prototypeTexture = PPtr<Texture2D>(texture);
        prototype.renderMode = at < size ? int(data[at++]) % 4 - 1 : 2;
    }
    details.SetDetailPrototypes(prototypes);
    const int side = samples * patches;
    std::vector<int> counts(size_t(side) * size_t(side));
    for (size_t layer = 0; layer < prototypeCount && at < size; ++layer)
    {
        for (int& count : counts)
            count = at < size ? (int(data[at++]) - 32) * 2 : 0;
        details.SetLayer(0, 0, side, side, int(layer), counts.data());
    }
    for (int pz = -1; pz <= patches; ++pz)
        for (int px = -1; px <= patches; ++px)
            for (int mode = -1; mode <= 3; ++mode)
            {
                Mesh* mesh = details.CreatePatchMesh(px, pz, Vector3f(100.0f, 20.0f, 100.0f), mode, density);
                if (mesh == nullptr)
                    continue;
                const uint32_t vertices = MeshGetVertexCount(*mesh);
                if (vertices == 0 || vertices > kDetailPatchVertexBudget || !MeshIndicesWithinVertexCount(*mesh, vertices))
                    __builtin_trap();
                DestroyObjectNow(mesh);
            }
    DestroyObjectNow(terrain);
    return 0;
}
} // namespace TerrainFuzz
