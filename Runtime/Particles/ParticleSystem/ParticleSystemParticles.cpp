/*
 * Stores particles as parallel arrays, one per attribute, where index i across them is one
 * particle. Rotational speed, rotation axis and emit accumulators are optional: a flag or a count
 * says whether their arrays are in use, and the per-particle methods test it before touching them.
 * Resizing leaves new slots unset, so whoever grows the count must write them before they are
 * read. The bulk copies never resize; their callers size the arrays first. A new attribute has to
 * be added to the resize, add, copy, swap, append and record paths alike, or it drifts out of step
 * with its particle.
 */
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"

#include <utility>

namespace
{
// Brings one attribute array to n elements, reserving first when the capacity is too small or the
// array does not own its storage.
template<class T>
void Resize(dynamic_array<T>& array, size_t n)
{
    // Exactly n, no growth factor: the arrays are sized to the maximum a system holds.
    if (array.capacity() < n || !array.owns_data())
        array.reserve(n);
    // Elements gained here have no defined value until the caller writes them.
    array.resize_uninitialized(n);
}
} // namespace

ParticleSystemParticles::ParticleSystemParticles()
    : position(kMemDynamicArray), velocity(kMemDynamicArray), animatedVelocity(kMemDynamicArray), axisOfRotation(kMemDynamicArray),
      rotation(kMemDynamicArray), rotationalSpeed(kMemDynamicArray), size(kMemDynamicArray), color(kMemDynamicArray),
      randomSeed(kMemDynamicArray), lifetime(kMemDynamicArray), startLifetime(kMemDynamicArray),
      emitAccumulator{dynamic_array<float>(kMemDynamicArray), dynamic_array<float>(kMemDynamicArray)}
{
}

// Optional arrays not in use keep whatever size they had; the SetUses methods and
// SetNumEmitAccumulators bring them to the current count when they are switched on.
void ParticleSystemParticles::SetParticleCount(size_t n)
{
    Resize(position, n);
    Resize(velocity, n);
    Resize(animatedVelocity, n);
    Resize(rotation, n);
    Resize(size, n);
    Resize(color, n);
    Resize(randomSeed, n);
    Resize(lifetime, n);
    Resize(startLifetime, n);
    if (usesRotationalSpeed)
        Resize(rotationalSpeed, n);
    if (usesAxisOfRotation)
        Resize(axisOfRotation, n);
    for (int k = 0; k < numEmitAccumulators; ++k)
        Resize(emitAccumulator[k], n);
}

// Takes the record's values except its animated velocity and accumulators, which start at zero for
// the new particle.
void ParticleSystemParticles::AddParticle(const ParticleRecord& record)
{
    // Read before growing: the old count is the index of the new slot.
    const size_t i = GetParticleCount();
    SetParticleCount(i + 1);
    position[i] = record.position;
    velocity[i] = record.velocity;
    animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    lifetime[i] = record.lifetime;
    startLifetime[i] = record.startLifetime;
    size[i] = record.size;
    rotation[i] = record.rotation;
    if (usesRotationalSpeed)
        rotationalSpeed[i] = record.rotationalSpeed;
    color[i] = record.color;
    randomSeed[i] = record.randomSeed;
    if (usesAxisOfRotation)
        axisOfRotation[i] = record.axisOfRotation;
    for (int k = 0; k < numEmitAccumulators; ++k)
        emitAccumulator[k][i] = 0.0f;
}

// Writes slots 0 to n - 1 in place, so the particle count must already be at least n. Record
// fields for attributes not in use are dropped.
void ParticleSystemParticles::CopyFromRecords(const ParticleRecord* records, size_t n)
{
    for (size_t i = 0; i < n; ++i)
    {
        const ParticleRecord& r = records[i];
        position[i] = r.position;
        velocity[i] = r.velocity;
        animatedVelocity[i] = r.animatedVelocity;
        if (usesAxisOfRotation)
            axisOfRotation[i] = r.axisOfRotation;
        rotation[i] = r.rotation;
        if (usesRotationalSpeed)
            rotationalSpeed[i] = r.rotationalSpeed;
        size[i] = r.size;
        color[i] = r.color;
        randomSeed[i] = r.randomSeed;
        lifetime[i] = r.lifetime;
        startLifetime[i] = r.startLifetime;
        for (int k = 0; k < numEmitAccumulators; ++k)
            emitAccumulator[k][i] = r.emitAccumulator[k];
    }
}

void ParticleSystemParticles::CopyToRecords(ParticleRecord* records, size_t n) const
{
    for (size_t i = 0; i < n; ++i)
    {
        ParticleRecord& r = records[i];
        r.position = position[i];
        r.velocity = velocity[i];
        r.animatedVelocity = animatedVelocity[i];
        // Every record field gets a value whatever the layout: +Z stands in for an absent axis, 0
        // for an absent speed or accumulator.
        r.axisOfRotation = usesAxisOfRotation ? axisOfRotation[i] : Vector3f(0.0f, 0.0f, 1.0f);
        r.rotation = rotation[i];
        r.rotationalSpeed = usesRotationalSpeed ? rotationalSpeed[i] : 0.0f;
        r.size = size[i];
        r.color = color[i];
        r.randomSeed = randomSeed[i];
        r.lifetime = lifetime[i];
        r.startLifetime = startLifetime[i];
        for (int k = 0; k < kMaxEmitAccumulators; ++k)
            r.emitAccumulator[k] = k < numEmitAccumulators ? emitAccumulator[k][i] : 0.0f;
    }
}

// Overwrites slot to and leaves from unchanged, so the particle exists twice until the caller
// drops one.
void ParticleSystemParticles::CopyParticle(size_t to, size_t from)
{
    position[to] = position[from];
    velocity[to] = velocity[from];
    animatedVelocity[to] = animatedVelocity[from];
    rotation[to] = rotation[from];
    size[to] = size[from];
    color[to] = color[from];
    randomSeed[to] = randomSeed[from];
    lifetime[to] = lifetime[from];
    startLifetime[to] = startLifetime[from];
    if (usesRotationalSpeed)
        rotationalSpeed[to] = rotationalSpeed[from];
    if (usesAxisOfRotation)
        axisOfRotation[to] = axisOfRotation[from];
    for (int k = 0; k < numEmitAccumulators; ++k)
        emitAccumulator[k][to] = emitAccumulator[k][from];
}

void ParticleSystemParticles::SwapParticles(size_t a, size_t b)
{
    std::swap(position[a], position[b]);
    std::swap(velocity[a], velocity[b]);
    std::swap(animatedVelocity[a], animatedVelocity[b]);
    std::swap(rotation[a], rotation[b]);
    std::swap(size[a], size[b]);
    std::swap(color[a], color[b]);
    std::swap(randomSeed[a], randomSeed[b]);
    std::swap(lifetime[a], lifetime[b]);
    std::swap(startLifetime[a], startLifetime[b]);
    if (usesRotationalSpeed)
        std::swap(rotationalSpeed[a], rotationalSpeed[b]);
    if (usesAxisOfRotation)
        std::swap(axisOfRotation[a], axisOfRotation[b]);
    for (int k = 0; k < numEmitAccumulators; ++k)
        std::swap(emitAccumulator[k][a], emitAccumulator[k][b]);
}

// Fills the gap with the last particle, so removal costs the same at any index but does not keep
// order. With 4 particles, removing 1 moves particle 3 into slot 1 and leaves 3. A loop that
// removes at i must look at i again before moving on. The index must be below the count, so the
// set cannot be empty.
void ParticleSystemParticles::RemoveParticle(size_t i)
{
    const size_t last = GetParticleCount() - 1;
    if (i != last)
        CopyParticle(i, last);
    SetParticleCount(last);
}

// Writes from's particles into slots at to at + n - 1, which must already exist. The two layouts
// may differ: attributes only the source has are skipped, those only the target has get defaults.
void ParticleSystemParticles::AppendParticles(const ParticleSystemParticles& from, size_t at, bool copyAxis, bool copyAccumulators)
{
    const size_t n = from.GetParticleCount();
    for (size_t j = 0; j < n; ++j)
    {
        const size_t i = at + j;
        position[i] = from.position[j];
        velocity[i] = from.velocity[j];
        animatedVelocity[i] = from.animatedVelocity[j];
        rotation[i] = from.rotation[j];
        if (usesRotationalSpeed)
            rotationalSpeed[i] = from.usesRotationalSpeed ? from.rotationalSpeed[j] : 0.0f;
        size[i] = from.size[j];
        color[i] = from.color[j];
        randomSeed[i] = from.randomSeed[j];
        lifetime[i] = from.lifetime[j];
        startLifetime[i] = from.startLifetime[j];
        // Without copyAxis, or copyAccumulators below, these slots keep their present content,
        // which is undefined if they were just grown.
        if (copyAxis && usesAxisOfRotation)
            axisOfRotation[i] = from.usesAxisOfRotation ? from.axisOfRotation[j] : Vector3f(0.0f, 0.0f, 1.0f);
        if (copyAccumulators)
            for (int k = 0; k < numEmitAccumulators; ++k)
                emitAccumulator[k][i] = k < from.numEmitAccumulators ? from.emitAccumulator[k][j] : 0.0f;
    }
}

// Sets every particle's axis to +Y, even when axes were already in use, so a repeated call
// discards the stored ones.
void ParticleSystemParticles::SetUsesAxisOfRotation()
{
    usesAxisOfRotation = true;
    Resize(axisOfRotation, GetParticleCount());
    for (Vector3f& axis : axisOfRotation)
        axis = Vector3f(0.0f, 1.0f, 0.0f);
}

// Like the axis, a repeated call resets all speeds to 0.
void ParticleSystemParticles::SetUsesRotationalSpeed()
{
    usesRotationalSpeed = true;
    Resize(rotationalSpeed, GetParticleCount());
    for (float& speed : rotationalSpeed)
        speed = 0.0f;
}

// Sizes and zeroes only the newly enabled accumulators: going from 1 to 2 clears the second and
// keeps the first one's values. Lowering the count just stops their use, and raising it again
// starts them from 0.
void ParticleSystemParticles::SetNumEmitAccumulators(int k)
{
    for (int i = numEmitAccumulators; i < k && i < kMaxEmitAccumulators; ++i)
    {
        Resize(emitAccumulator[i], GetParticleCount());
        for (float& value : emitAccumulator[i])
            value = 0.0f;
    }
    // Set after the loop, which starts from the old count; requests above the maximum are clamped
    // to it.
    numEmitAccumulators = k < kMaxEmitAccumulators ? k : kMaxEmitAccumulators;
}
