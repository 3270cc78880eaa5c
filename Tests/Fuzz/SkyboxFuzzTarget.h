#pragma once

// The entry function of the skybox fuzz target: any bytes as the stored form of a skybox, its
// material resolved; what was read must write, read and write again to the same bytes. It must
// neither crash, hang nor read or write outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/Skybox.h"

namespace SkyboxFuzz
{
inline int FuzzSkyboxRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    Skybox* skybox = FuzzObjects::New<Skybox>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *skybox, false);
    skybox->GetSkyboxMaterial();
    RecordTransferTest::CheckWritesStably<Skybox>(written, false);
    FuzzObjects::Destroy(skybox);
    return 0;
}
} // namespace SkyboxFuzz
