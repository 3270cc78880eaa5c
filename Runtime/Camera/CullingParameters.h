#pragma once

// What one cull of the renderer scene tests against: the culling planes (the six of the frustum
// and any the caller adds), the world-to-clip matrix and position for the occlusion runtime, the
// layer mask with per-layer cull distances, the level-of-detail view, and the two slots the cull
// fills for its duration.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"

#include <cstdint>

enum LayerCullMode
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

struct CullingParameters
{
    static constexpr int kMaxPlanes = 32;

    Plane planes[kMaxPlanes];
    int planeCount = 0;
    Matrix4x4f worldToClip = Matrix4x4f::identity();
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t layerMask = 0xFFFFFFFFu;
    float layerCullDistances[32] = {};
    int layerCullMode = kLayerCullNone;
    bool useOcclusion = false;

    // The level-of-detail view: position, vertical field of view in degrees, or the orthographic
    // size for an orthographic view.
    Vector3f lodPosition = Vector3f(0.0f, 0.0f, 0.0f);
    float lodFieldOfView = 60.0f;
    float lodOrthoSize = 5.0f;
    bool lodOrthographic = false;

    // Filled by the cull while it runs: one mask byte per LOD group, and the occlusion scratch.
    const uint8_t* lodMasks = nullptr;
    int lodMaskCount = 0;
    void* occlusionScratch = nullptr;
};
