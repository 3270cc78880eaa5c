/*
 * Gives new particles a start point in an ellipsoid shell and a start velocity. SetupParticles
 * walks the records from firstIndex on, lets InitParticle fill each one, then grows the emitter's
 * bounds by the resulting position. InitParticle passes one generator through its steps, so their
 * order decides which random number ends up in which property.
 */
#include "Runtime/Particles/EllipsoidParticleEmitter.h"

#include <cmath>

#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// Lengths at or below this, and NaN, give the zero vector, because the compare is a strict
// greater-than.
constexpr float kMinDirectionLength = 0.00001f;

// v / length, or zero when the length is too small to divide by.
Vector3f DirectionOrZero(const Vector3f& v, float length) { return length > kMinDirectionLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f); }
} // namespace

EllipsoidParticleEmitter::~EllipsoidParticleEmitter() = default;

IMPLEMENT_OBJECT_SERIALIZE(EllipsoidParticleEmitter)

template<class TransferFunction>
void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    ParticleEmitter::Transfer(transfer);
    transfer.Align();
    TransferVector3(transfer, m_Ellipsoid, "m_Ellipsoid", 2048);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

template void EllipsoidParticleEmitter::Transfer(BinaryWriteTransfer& transfer);
template void EllipsoidParticleEmitter::Transfer(BinaryReadTransfer& transfer);
template void EllipsoidParticleEmitter::Transfer(PPtrRemapTransfer& transfer);
template void EllipsoidParticleEmitter::Transfer(TypeTreeTransfer& transfer);

void EllipsoidParticleEmitter::SetupParticles(LegacyParticleArray& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation,
                                              size_t firstIndex)
{
    const float frameDeltaTime = LegacyFrameDeltaTime();
    for (size_t i = firstIndex; i < particles.size(); ++i)
    {
        InitParticle(particles[i], baseVelocity, rotation, frameDeltaTime);
        m_Info.aabb.Encapsulate(particles[i].position);
    }
}

void EllipsoidParticleEmitter::InitParticle(LegacyParticle& particle, const Vector3f& baseVelocity, const Matrix3x3f& rotation,
                                            float frameDeltaTime) const
{
    XorshiftState& generator = GetLegacyParticleGenerator(kLegacyEllipsoidGenerator);
    InitParticleEnergy(generator, particle, frameDeltaTime);
    // The path point and its spread draw first, then the three draws of the offset.
    PlaceOnPath(generator, particle, baseVelocity, rotation, Vector3f(0.0f, 0.0f, 0.0f), frameDeltaTime);
    // Equal steps in height cover equal areas of a unit sphere, so an even draw for z spreads the
    // directions evenly before m_Ellipsoid stretches them. A draw of 0.25 gives z = 0.5 and s =
    // sqrt(0.75), about 0.866.
    const float z = 1.0f - 2.0f * XorshiftUnitFloat(XorshiftNext(generator));
    const float theta = (1.0f - XorshiftUnitFloat(XorshiftNext(generator))) * 2.0f * 3.1415927f;
    const float range = LegacyRandomRange(generator, m_MinEmitterRange, 1.0f);
    // Volume grows with the cube of the radius, so the cube root keeps particles from crowding at
    // the centre. With m_MinEmitterRange at 0.125, c runs from 0.5 to 1.
    const float c = std::pow(range, 0.33333334f);
    const float s = std::sqrt(1.0f - z * z);
    const Vector3f p(m_Ellipsoid.x * s * std::cos(theta) * c, m_Ellipsoid.y * s * std::sin(theta) * c, m_Ellipsoid.z * z * c);
    particle.position += rotation.MultiplyVector3(p);

    particle.velocity = baseVelocity;
    RandomizeMotion(generator, particle, rotation);

    // At a right angle to p in the xz plane, so it circles the y axis: p = (3, 0, 4) gives (0.8,
    // 0, -0.6).
    const Vector3f v1 = DirectionOrZero(Vector3f(p.z, 0.0f, -p.x), std::sqrt(p.x * p.x + p.z * p.z));
    const Vector3f v2 = DirectionOrZero(Vector3f(p.x, 0.0f, -p.y), std::sqrt(p.x * p.x + p.y * p.y));
    // Points from the centre out through the particle, so a positive tangentVelocity.z pushes it
    // outward.
    const Vector3f v3 = DirectionOrZero(p, Magnitude(p));
    particle.velocity += rotation.MultiplyVector3(tangentVelocity.x * v1) + rotation.MultiplyVector3(tangentVelocity.y * v2) +
                         rotation.MultiplyVector3(tangentVelocity.z * v3);
    FinishParticle(generator, particle);
}

void RegisterEllipsoidParticleEmitterClassID()
{
    RegisterClassCallbacks(EllipsoidParticleEmitter::kClassID, [] { RegisterEngineClass<EllipsoidParticleEmitter>(); }, nullptr, nullptr,
                           nullptr);
}
