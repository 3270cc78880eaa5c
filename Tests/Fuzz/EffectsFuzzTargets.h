#pragma once

// The entry functions of the effect fuzz targets: any bytes as the stored form of a flare (its
// element quads built for every texture layout), a lens flare, a halo (its fade and strip) or a
// projector (checked, its matrices computed); what was read must write, read and write again to
// the same bytes. They must neither crash, hang nor read or write outside their arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/Projector.h"

namespace EffectsFuzz
{
inline int FuzzFlareRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    Flare* flare = FuzzObjects::New<Flare>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *flare, false);
    const size_t count = flare->GetElements().size();
    if (count <= 64)
    {
        std::vector<FlareVertex> quads(count * 4 + 4);
        const int layout = flare->GetTextureLayout();
        for (const int l : {layout, 0, 6, -1})
        {
            flare->SetTextureLayout(l);
            BuildFlareQuads(*flare, Vector3f(0.25f, -0.5f, 2.0f), 0.75f, ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f), 0.01f, 0.01f,
                            quads.data());
        }
        flare->SetTextureLayout(layout);
        for (const FlareElement& element : flare->GetElements())
            GetFlareImageRect(layout, element.m_ImageIndex, 0.0f, 0.0f);
    }
    RecordTransferTest::CheckWritesStably<Flare>(written, false);
    FuzzObjects::Destroy(flare);
    return 0;
}

inline int FuzzLensFlareRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    LensFlare* lens = FuzzObjects::New<LensFlare>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *lens, false);
    lens->GetFlare();
    RecordTransferTest::CheckWritesStably<LensFlare>(written, false);
    FuzzObjects::Destroy(lens);
    return 0;
}

inline int FuzzHaloRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    Halo* halo = FuzzObjects::New<Halo>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *halo, false);
    HaloEntry entry;
    entry.color = halo->GetColor();
    entry.size = halo->GetSize();
    entry.position = Vector3f(0.0f, 0.0f, -4.0f);
    for (const float z : {-0.5f, -4.0f, -1e30f, 0.0f})
        HaloFade(z, entry.size);
    std::vector<HaloVertex> strip(21);
    BuildHaloStrip(std::vector<HaloEntry>(1, entry), Matrix4x4f::identity(), 0xFFFFFFFFu, strip.data());
    RecordTransferTest::CheckWritesStably<Halo>(written, false);
    FuzzObjects::Destroy(halo);
    return 0;
}

inline int FuzzProjectorRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    Projector* projector = FuzzObjects::New<Projector>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *projector, false);
    projector->CheckConsistency();
    projector->GetQueue();
    Matrix4x4f projection, distance, clip;
    projector->GetProjectionMatrix(projection);
    projector->CalculateMatrices(Matrix4x4f::identity(), projection, distance, clip);
    RecordTransferTest::CheckWritesStably<Projector>(written, false);
    FuzzObjects::Destroy(projector);
    return 0;
}
} // namespace EffectsFuzz
