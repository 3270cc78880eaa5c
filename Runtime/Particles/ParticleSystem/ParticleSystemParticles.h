#pragma once

// The particles of one system, one array per attribute (structure of arrays). The count is the
// element count of position; every present array has the same count. Removing particle i moves the
// last particle into slot i, so scripts and loops that remove address particles by index and look
// at slot i again. A system's particles are touched by its own update job or by the main thread.

#include <cstdint>

#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

// The 84-byte record in which particles cross the script boundary: 21 four-byte words, no pointer.
struct ParticleRecord
{
    Vector3f position;
    Vector3f velocity;
    Vector3f animatedVelocity;
    Vector3f axisOfRotation;
    float rotation;
    float rotationalSpeed;
    float size;
    ColorRGBA32 color;
    uint32_t randomSeed;
    float lifetime;
    float startLifetime;
    float emitAccumulator[2];

    static constexpr int GetSize() { return 84; }
};
static_assert(sizeof(ParticleRecord) == ParticleRecord::GetSize());

class ParticleSystemParticles
{
public:
    static constexpr int kMaxEmitAccumulators = 2;

    ParticleSystemParticles();

    size_t GetParticleCount() const { return position.size(); }
    // Every present array sized to n; an array below capacity n is reallocated to exactly n. New
    // elements are not initialised.
    void SetParticleCount(size_t n);

    // Appends one particle from a record: animated velocity 0, accumulators in use 0.
    void AddParticle(const ParticleRecord& record);
    // The first n particles from or to records (the caller sets the count and the optional arrays).
    void CopyFromRecords(const ParticleRecord* records, size_t n);
    void CopyToRecords(ParticleRecord* records, size_t n) const;
    void CopyParticle(size_t to, size_t from);
    void SwapParticles(size_t a, size_t b);
    // The last particle into slot i, the count one less.
    void RemoveParticle(size_t i);
    // Every particle of from copied to [at, at + from's count); the count was grown by the caller.
    void AppendParticles(const ParticleSystemParticles& from, size_t at, bool copyAxis, bool copyAccumulators);

    bool UsesAxisOfRotation() const { return usesAxisOfRotation; }
    bool UsesRotationalSpeed() const { return usesRotationalSpeed; }
    int GetNumEmitAccumulators() const { return numEmitAccumulators; }
    // The array sized to the count and filled with (0, 1, 0).
    void SetUsesAxisOfRotation();
    // The array sized to the count and zeroed.
    void SetUsesRotationalSpeed();
    // Accumulators from the current number up to k sized to the count and zeroed.
    void SetNumEmitAccumulators(int k);

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    dynamic_array<Vector3f> animatedVelocity;
    dynamic_array<Vector3f> axisOfRotation;
    dynamic_array<float> rotation;
    dynamic_array<float> rotationalSpeed;
    dynamic_array<float> size;
    dynamic_array<ColorRGBA32> color;
    dynamic_array<uint32_t> randomSeed;
    dynamic_array<float> lifetime;
    dynamic_array<float> startLifetime;
    dynamic_array<float> emitAccumulator[kMaxEmitAccumulators];

private:
    bool usesAxisOfRotation = false;
    bool usesRotationalSpeed = false;
    int numEmitAccumulators = 0;
};
