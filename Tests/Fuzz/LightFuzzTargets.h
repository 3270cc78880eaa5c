#pragma once

// The entry functions of the light fuzz targets: any bytes as the stored form of a light (checked,
// its derived values computed) or of light probes (checked on read, then every cell's weights, the
// walk from every start and the blended coefficients at points in and around the probes); what
// was read must write, read and write again to the same bytes. They must neither crash, hang nor
// read or write outside their arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"

namespace LightFuzz
{
inline int FuzzLightRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    Light* light = static_cast<Light*>(ProduceObject<Light>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *light, false);
    light->CheckConsistency();
    light->Precalc();
    light->GetQuadAttenuation();
    light->AttenuateSquaredDistance(4.0f);
    RecordTransferTest::CheckWritesStably<Light>(written, false);
    DeleteObjectWithLabel(light);
    return 0;
}

inline int FuzzLightProbesRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    LightProbes* probes = static_cast<LightProbes*>(ProduceObject<LightProbes>(kMemDefault, kCreateObjectDefault));
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *probes, false);
    float weights[4], parameter = 0.0f, sh[27];
    const int count = probes->GetTetrahedronCount();
    for (int i = 0; i < count && i < 64; ++i)
    {
        probes->GetTetrahedronWeights(i, Vector3f(0.25f, 0.5f, 0.75f), weights, parameter);
        int index = i;
        GetInterpolatedLightProbe(*probes, Vector3f(float(i) - 3.0f, 2.0f, -1.0f), nullptr, sh, index, weights, parameter);
    }
    for (const Vector3f& p : {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1e6f, -1e6f, 3.0f), Vector3f(0.1f, 0.2f, 0.3f)})
    {
        int index = -1;
        GetInterpolatedLightProbe(*probes, p, nullptr, sh, index, weights, parameter);
    }
    std::vector<float> coefficients(size_t(probes->GetProbeCount()) * 27, 0.5f);
    probes->SetCoefficients(coefficients.data(), int(coefficients.size()));
    RecordTransferTest::CheckWritesStably<LightProbes>(written, false);
    DeleteObjectWithLabel(probes);
    return 0;
}
} // namespace LightFuzz
