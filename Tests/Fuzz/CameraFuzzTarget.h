#pragma once

// The entry function of the camera fuzz target: any bytes as the stored form of a camera (and of
// the graphics settings) are read and checked; the camera's matrices, pixel rectangle and culling
// planes are computed; what was read must write, read and write again to the same bytes. It must
// neither crash nor read or write outside its arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/GraphicsSettings.h"

namespace CameraFuzz
{
inline int FuzzCameraRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    Camera* camera = FuzzObjects::New<Camera>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *camera, false);
    camera->CheckConsistency();
    camera->UpdateImplicitAspect();
    camera->GetWorldToClipMatrix();
    camera->GetProjectionNear();
    camera->GetProjectionFar();
    CullingParameters parameters;
    camera->CalculateCullingParameters(parameters, false);
    RecordTransferTest::CheckWritesStably<Camera>(written, false);
    FuzzObjects::Destroy(camera);

    GraphicsSettings* settings = FuzzObjects::New<GraphicsSettings>();
    const std::vector<uint8_t> settingsWritten = RecordTransferTest::ReadAndWriteBack(data, size, *settings, false);
    RecordTransferTest::CheckWritesStably<GraphicsSettings>(settingsWritten, false);
    FuzzObjects::Destroy(settings);
    return 0;
}
} // namespace CameraFuzz
