#pragma once

// The entry functions of the scene fuzz targets: any bytes as the stored form of the render
// settings, the lightmap settings, a light-probe group, the scene settings (with their occlusion
// data bound to the renderer scene), an occlusion area, an occlusion portal or a cloth renderer
// are read and their derived values taken; what was read must write, read and write again to the
// same bytes. They must neither crash, hang nor read or write outside their arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Common/TransferTestSupport.h"
#include "Fuzz/RendererFuzzTarget.h"
#include "Runtime/Camera/ClothRenderer.h"
#include "Runtime/Camera/LightProbeGroup.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneSettings.h"

namespace SceneFuzz
{
// The read and write-back of T, `inspect` run on the object read, then the stable write checked.
template<class T, class Inspect>
void ReadInspectAndCheck(const uint8_t* data, size_t size, bool awake, Inspect inspect)
{
    T* object = FuzzObjects::New<T>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *object, awake);
    inspect(*object);
    RecordTransferTest::CheckWritesStably<T>(written, awake);
    FuzzObjects::Destroy(object);
}

// Not awoken: the awake sets the scene's fog and the shaders' globals for the whole process.
inline int FuzzRenderSettingsRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    ReadInspectAndCheck<RenderSettings>(data, size, false, [](RenderSettings& settings) {
        settings.CheckConsistency();
        for (float distance : {0.0f, 1.0f, 1e4f, -1e30f})
            (void)settings.GetFogFactor(distance);
        (void)settings.GetAmbientLightInActiveColorSpace();
        (void)settings.GetSkyboxMaterial();
    });
    return 0;
}

inline int FuzzLightmapSettingsRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    ReadInspectAndCheck<LightmapSettings>(data, size, true, [](LightmapSettings& settings) {
        settings.RebuildTextureIDCache();
        (void)settings.IsDualLightmapsInForward();
        (void)settings.GetLightProbes();
    });
    return 0;
}

inline int FuzzLightProbeGroupRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    ReadInspectAndCheck<LightProbeGroup>(data, size, false, [](LightProbeGroup& group) { (void)group.GetEnabled(); });
    return 0;
}

// Awoken with a renderer scene: the occlusion data and its objects and portals become the scene's
// occlusion source until the settings are destroyed.
inline int FuzzSceneSettingsRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    if (GetRendererScenePtr() == nullptr)
        CreateRendererScene();
    ReadInspectAndCheck<SceneSettings>(data, size, true, [](SceneSettings& settings) {
        (void)settings.GetOcclusionData();
        (void)settings.GetQueryMode();
        for (const PPtr<Renderer>& object : settings.GetOcclusionObjects())
            (void)static_cast<Renderer*>(object);
    });
    return 0;
}

inline int FuzzOcclusionAreaRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    ReadInspectAndCheck<OcclusionArea>(data, size, true, [](OcclusionArea& area) {
        (void)area.GetCenter();
        (void)area.GetSize();
        (void)area.GetTargetResolution();
    });
    return 0;
}

inline int FuzzOcclusionPortalRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    ReadInspectAndCheck<OcclusionPortal>(data, size, true, [](OcclusionPortal& portal) {
        (void)portal.IsOpen();
        portal.SetOpen(!portal.GetStoredOpen());
        portal.SetOpen(!portal.GetStoredOpen());
    });
    return 0;
}

// As the other renderers: read, checked and awoken twice, its bounds taken and queued.
inline int FuzzClothRendererRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    if (GetRendererScenePtr() == nullptr)
        CreateRendererScene();
    RendererFuzz::ReadTwice<ClothRenderer>(data, size);
    return 0;
}
} // namespace SceneFuzz
