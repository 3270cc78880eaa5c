#pragma once

// The entry functions of the light fuzz targets: any bytes as the stored form of a light (checked,
// its derived values computed) or of light probes (checked on read, then every cell's weights, the
// walk from every start and the blended coefficients at points in and around the probes); what
// was read must write, read and write again to the same bytes. The walk target builds probe data
// from compact bytes instead (see FuzzLightProbeWalk), so that most inputs pass the checks and the
// walk meets cells of every shape. They must neither crash, hang nor read or write outside their
// arrays.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Fuzz/FuzzObjects.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"

namespace LightFuzz
{
inline int FuzzLightRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    Light* light = FuzzObjects::New<Light>();
    const std::vector<uint8_t> written = RecordTransferTest::ReadAndWriteBack(data, size, *light, false);
    light->CheckConsistency();
    light->Precalc();
    light->GetQuadAttenuation();
    light->AttenuateSquaredDistance(4.0f);
    RecordTransferTest::CheckWritesStably<Light>(written, false);
    FuzzObjects::Destroy(light);
    return 0;
}

inline int FuzzLightProbesRead(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    LightProbes* probes = FuzzObjects::New<LightProbes>();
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
    FuzzObjects::Destroy(probes);
    return 0;
}
// Probe data from bytes, every value one byte: the probe count n (1..16) and cell count t (1..16);
// per probe x, y, z (each byte / 8, signed); per cell three corners (byte mod n), a fourth corner
// (byte mod (n + 2) - 2: -2 and -1 make an outer cell of the quadratic or cubic kind), four
// neighbours (byte mod (t + 1) - 1: -1 names none and fails the check) and twelve matrix entries
// (byte / 16, signed); per probe a hull ray (as a position). The remaining bytes, three at a time,
// are points. Short inputs end the data early, with zeros for the rest. Each point is looked up from
// every start cell and from the cell found last, as a renderer's cached index goes; every lookup
// must end in a cell of the data (-1 only when it has none).
inline int FuzzLightProbeWalk(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    size_t at = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    auto coordinate = [&](float scale) { return float(int8_t(next())) / scale; };
    const int probes = 1 + next() % 16;
    const int cells = 1 + next() % 16;
    dynamic_array<LightProbeVector> positions, rays;
    dynamic_array<LightProbeCoefficients> coefficients;
    dynamic_array<Tetrahedron> tetrahedra;
    for (int i = 0; i < probes; ++i)
    {
        const float x = coordinate(8.0f), y = coordinate(8.0f), z = coordinate(8.0f);
        positions.push_back(LightProbeVector{x, y, z});
        LightProbeCoefficients sh;
        for (int k = 0; k < 27; ++k)
            sh.sh[k] = float(i + 1) + float(k) * 0.01f;
        coefficients.push_back(sh);
    }
    for (int c = 0; c < cells; ++c)
    {
        Tetrahedron cell;
        for (int i = 0; i < 3; ++i)
            cell.indices[i] = next() % probes;
        cell.indices[3] = next() % (probes + 2) - 2;
        for (int i = 0; i < 4; ++i)
            cell.neighbors[i] = next() % (cells + 1) - 1;
        for (float& entry : cell.matrix)
            entry = coordinate(16.0f);
        tetrahedra.push_back(cell);
    }
    for (int i = 0; i < probes; ++i)
    {
        const float x = coordinate(8.0f), y = coordinate(8.0f), z = coordinate(8.0f);
        rays.push_back(LightProbeVector{x, y, z});
    }

    LightProbes* lightProbes = FuzzObjects::New<LightProbes>();
    lightProbes->SetData(positions, coefficients, tetrahedra, rays);
    float weights[4], parameter = 0.0f, sh[27];
    int cached = -1;
    // At least the origin, then the points of the input, at most 64 of them.
    int points = 0;
    do
    {
        const float x = coordinate(4.0f), y = coordinate(4.0f), z = coordinate(4.0f);
        const Vector3f point(x, y, z);
        const int count = lightProbes->GetTetrahedronCount();
        for (int start = 0; start < count; ++start)
        {
            int index = start;
            GetInterpolatedLightProbe(*lightProbes, point, nullptr, sh, index, weights, parameter);
            if (index < 0 || index >= count)
                __builtin_trap();
        }
        GetInterpolatedLightProbe(*lightProbes, point, nullptr, sh, cached, weights, parameter);
        if (cached < -1 || cached >= count || (count > 0 && cached < 0))
            __builtin_trap();
    } while (at < size && ++points < 64);
    FuzzObjects::Destroy(lightProbes);
    return 0;
}
} // namespace LightFuzz
