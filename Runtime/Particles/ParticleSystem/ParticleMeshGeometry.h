#pragma once

// The vertices of the particle renderer's mesh mode: every particle a copy of one of up to four
// meshes, chosen by its seed, turned about its rotation axis by its rotation, scaled by its draw
// size, moved to its position and tinted by its draw colour, written in simulation space into
// chunks of the dynamic buffer drawn as 16-bit indexed triangle lists.

#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class Mesh;
class ParticleSystemParticles;
struct ParticleDrawValues;

// One usable mesh: its channels as pointer and stride (a missing channel is one default value with
// stride 0) and its cached triangle list.
struct ParticleMeshSource
{
    uint32_t vertexCount = 0;
    const uint8_t* positions = nullptr;
    uint32_t positionStride = 0;
    const uint8_t* normals = nullptr;
    uint32_t normalStride = 0;
    const uint8_t* tangents = nullptr;
    uint32_t tangentStride = 0;
    const uint8_t* colors = nullptr;
    uint32_t colorStride = 0;
    const uint8_t* uvs = nullptr;
    uint32_t uvStride = 0;
    const uint16_t* triangles = nullptr;
    uint32_t indexCount = 0;
};

struct ParticleMeshSet
{
    static constexpr int kMaxMeshes = 4;
    ParticleMeshSource meshes[kMaxMeshes];
    int count = 0;
    float inverseCount = 0.0f;
};

// The cache positions in order up to the first without triangles, mesh or vertex data.
ParticleMeshSet BuildParticleMeshSet(Mesh* const meshes[ParticleMeshSet::kMaxMeshes],
                                     const dynamic_array<uint16_t> triangles[ParticleMeshSet::kMaxMeshes]);
// The mesh of a particle with this seed: the first k with k/n <= r <= (k + 1)/n of its draw r.
int ChooseParticleMesh(const ParticleMeshSet& set, uint32_t randomSeed);

// The vertex layout for the channels a pass asks for: mask 13 (24 bytes: position, colour, UV0),
// 15 (36: adds the normal) or 47 (52: normal and tangent) when it asks for a tangent.
uint32_t ParticleMeshChannelMask(uint32_t requested);
uint32_t ParticleMeshVertexSize(uint32_t layoutMask);

// The end of the chunk that starts at first: particles join while its vertices stay at or below
// 65,536 and its indices before them below 32,000 (the first always joins). V and I are its totals.
size_t CountParticleMeshChunk(const ParticleMeshSet& set, const ParticleSystemParticles& particles, size_t first, size_t count,
                              uint32_t& vertices, uint32_t& indices);
// Writes [first, end)'s copies in the layout; returns the indices written.
uint32_t WriteParticleMeshChunk(const ParticleMeshSet& set, uint32_t layoutMask, const ParticleSystemParticles& particles,
                                const ParticleDrawValues& values, size_t first, size_t end, void* vertices, uint16_t* indices);
