/*
 * Implements the particle seed counter, the range and module-space conversions and the saturating
 * cast; only the counter keeps state between calls.
 */
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"

#include <limits>

namespace
{
constexpr uint32_t kSeedCounterStart = 0x1337u;
uint32_t gSeedCounter = kSeedCounterStart;
} // namespace

uint32_t NextParticleSeed() { return ++gSeedCounter; }

void ResetParticleSeedCounter() { gSeedCounter = kSeedCounterStart; }

void RangeToUnit(float min, float max, float& scale, float& offset)
{
    // min and max must differ, or this divides by zero. For [2, 6] the scale is 0.25 and the
    // offset -0.5, so 4 maps to 0.5.
    scale = 1.0f / (max - min);
    offset = -min / (max - min);
}

bool ModuleSpaceMatrix(Matrix4x4f& out, bool simulationInWorld, bool moduleInWorld, const Matrix4x4f& localToWorld)
{
    if (simulationInWorld == moduleInWorld)
    {
        out.SetIdentity();
        return false;
    }
    if (simulationInWorld)
        out = localToWorld;
    else
        Matrix4x4f::InvertAffine(localToWorld, out);
    return true;
}

bool ModuleSpaceMatrixPair(Matrix4x4f& into, Matrix4x4f& back, bool simulationInWorld, bool moduleInWorld, const Matrix4x4f& localToWorld)
{
    if (simulationInWorld == moduleInWorld)
    {
        into.SetIdentity();
        back.SetIdentity();
        return false;
    }
    Matrix4x4f inverse;
    Matrix4x4f::InvertAffine(localToWorld, inverse);
    // A world simulation with a local module needs world to local on the way in, hence the
    // inverse.
    into = simulationInWorld ? inverse : localToWorld;
    back = simulationInWorld ? localToWorld : inverse;
    return true;
}

int32_t SaturatingInt32(double v)
{
    // NaN is the one value unequal to itself; it would slip past both range tests below and make
    // the cast undefined.
    if (!(v == v))
        return 0;
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}
