#pragma once

// The vertices of the particle renderer's billboard modes: four view-space corners a particle,
// written straight into a chunk of the dynamic buffer that the caller draws as quads with the view
// and world matrices the identity. The per-draw constants are computed once per draw.

#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class ParticleSystemParticles;
struct ParticleDrawValues;

// 52 bytes: position, normal, colour, UV0, tangent (channel mask 47). The tangent carries the next
// sheet frame's coordinates and the blend towards it.
struct ParticleQuadVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
    float tangent[4];
};
static_assert(sizeof(ParticleQuadVertex) == 52);

constexpr uint32_t kParticleQuadChannelMask = 47;
// The most particles one chunk of quads holds (21,332 vertices).
constexpr int kMaxParticlesPerChunk = 5333;

enum ParticleRenderMode
{
    kParticleRenderBillboard = 0,
    kParticleRenderStretched = 1,
    kParticleRenderHorizontal = 2,
    kParticleRenderVertical = 3,
    kParticleRenderMesh = 4,
};

// The renderer's settings the builders read.
struct ParticleQuadSettings
{
    int renderMode = kParticleRenderBillboard;
    float maxParticleSize = 0.5f;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    float normalDirection = 1.0f;
};

struct ParticleRenderConstants
{
    Matrix4x4f viewMatrix;
    Matrix4x4f modelView;
    Matrix4x4f inverseView;
    Vector3f cameraVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    int tilesX = 1, tilesY = 1;
    float tileCount = 1.0f;
    float tileWidth = 1.0f, tileHeight = 1.0f;
    // The size limit at view depth z is z x sizeFactor + sizeBias.
    float sizeFactor = 0.0f, sizeBias = 0.0f;
    Vector3f axisR = Vector3f(0.0f, 0.0f, 0.0f), axisU = Vector3f(0.0f, 0.0f, 0.0f);
    bool hasSheet = false;
    float cornerNormalFactor = 0.0f;
    Vector3f flatNormal = Vector3f(0.0f, 0.0f, 0.0f);
};

// The constants of a draw: the view, the simulation matrix, the camera's near-plane width, whether
// it is orthographic, its near distance and velocity, the sheet's tiles.
void BuildParticleRenderConstants(ParticleRenderConstants& out, const ParticleQuadSettings& settings, const Matrix4x4f& view,
                                  const Matrix4x4f& simulation, float nearPlaneWidth, bool orthographic, float nearClip,
                                  const Vector3f& cameraVelocity, int tilesX, int tilesY, bool hasSheet);

// Four vertices for each particle of [first, end) from out onwards, by the render mode; other
// modes write nothing. Returns the vertex after the last written.
ParticleQuadVertex* GenerateParticleQuads(ParticleQuadVertex* out, const ParticleRenderConstants& constants,
                                          const ParticleQuadSettings& settings, const ParticleSystemParticles& particles,
                                          const ParticleDrawValues& values, size_t first, size_t end);
