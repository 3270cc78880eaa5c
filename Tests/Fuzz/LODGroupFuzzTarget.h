#pragma once

// The entry function of the LOD group fuzz target: any bytes as the stored form of a LOD group are
// read, awoken, registered with the LOD manager and culled once; what was read must write, read
// and write again to the same bytes. It must neither crash nor read or write outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/LODManager.h"

namespace LODGroupFuzz
{
inline int FuzzLODGroupRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    CreateLODManager();
    LODGroup* first = FuzzObjects::New<LODGroup>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *first, true);
    first->Register();
    CullingParameters parameters;
    parameters.lodPosition = Vector3f(0.0f, 0.0f, 3.0f);
    GetLODManager().ComputeLODMasks(parameters);
    parameters.lodOrthographic = true;
    GetLODManager().ComputeLODMasks(parameters);
    for (int level = -1; level <= first->GetLODCount(); ++level)
        first->ForceLOD(level);
    const int index = first->GetLODGroupIndex();
    for (int mask : {0, 1, 3, 0xFF})
        GetLODManager().GetLODFade(index, mask);
    first->Unregister();
    RecordTransferTest::CheckWritesStably<LODGroup>(written, true);
    FuzzObjects::Destroy(first);
    return 0;
}
} // namespace LODGroupFuzz
