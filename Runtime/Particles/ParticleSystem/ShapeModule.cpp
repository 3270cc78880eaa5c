#include "Runtime/Particles/ParticleSystem/ShapeModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
constexpr float kMinRadius = 0.01f;
constexpr float kMaxAngle = 90.0f;
// Below this squared length a cross product gives no rotation axis.
constexpr double kShortAxis = 0.01;

float ConeAngle(float degrees) { return degrees / 360.0f * (2.0f * kPI); }
} // namespace

template<class TransferFunction>
void ShapeModule::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(m_Type, "type");
    transfer.Transfer(m_Radius, "radius");
    transfer.Transfer(m_Angle, "angle");
    transfer.Transfer(m_Length, "length");
    transfer.Transfer(m_BoxX, "boxX");
    transfer.Transfer(m_BoxY, "boxY");
    transfer.Transfer(m_BoxZ, "boxZ");
    transfer.Transfer(m_PlacementMode, "placementMode");
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_RandomDirection, "randomDirection");
    transfer.Align();
}

template void ShapeModule::Transfer(BinaryWriteTransfer& transfer);
template void ShapeModule::Transfer(BinaryReadTransfer& transfer);
template void ShapeModule::Transfer(PPtrRemapTransfer& transfer);
template void ShapeModule::Transfer(TypeTreeTransfer& transfer);

void ShapeModule::Validate()
{
    m_Type = std::clamp(m_Type, int(kSphere), int(kConeVolumeShell));
    m_PlacementMode = std::clamp(m_PlacementMode, 0, 2);
    // Written so that NaN lands on the lower bound.
    m_Angle = m_Angle >= 0.0f ? std::min(m_Angle, kMaxAngle) : 0.0f;
    m_Radius = m_Radius > kMinRadius ? m_Radius : kMinRadius;
    for (float* size : {&m_Length, &m_BoxX, &m_BoxY, &m_BoxZ})
        *size = *size > 0.0f ? *size : 0.0f;
}

void ShapeModule::Reseed(const ParticleSystemReadOnlyState& settings)
{
    m_Random = SeededXorshiftState(settings.randomSeed != 0 ? settings.randomSeed : NextParticleSeed());
}

Vector3f ShapeModule::DiscPoint()
{
    const float phi = 2.0f * kPI * (1.0f - Draw());
    const float r = std::sqrt(1.0f - Draw());
    return Vector3f(r * std::cos(phi), r * std::sin(phi), 0.0f);
}

Vector3f ShapeModule::CirclePoint()
{
    const float phi = 2.0f * kPI * (1.0f - Draw());
    const Vector3f b(std::cos(phi), std::sin(phi), 0.0f);
    const float length = Magnitude(b);
    return length > kParticleShortVector ? b / length : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f ShapeModule::UnitSphere()
{
    const float z = 1.0f - 2.0f * Draw();
    const float phi = 2.0f * kPI * (1.0f - Draw());
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3f(s * std::cos(phi), s * std::sin(phi), z);
}

void ShapeModule::EmitShape(ParticleSystemParticles& particles, const Matrix4x4f& m, const Vector3f& emitterScale, size_t first)
{
    const float alpha = ConeAngle(m_Angle);
    const float sinAlpha = std::sin(alpha), cosAlpha = std::cos(alpha);
    auto coneDirection = [&](const Vector3f& b) { return Vector3f(b.x * sinAlpha, b.y * sinAlpha, cosAlpha); };
    for (size_t i = first; i < particles.GetParticleCount(); ++i)
    {
        Vector3f p, d;
        bool randomDirection = m_RandomDirection;
        switch (m_Type)
        {
        case kSphere:
        case kHemisphere:
        {
            const Vector3f onSphere = UnitSphere();
            p = onSphere * (std::cbrt(Draw()) * m_Radius);
            break;
        }
        case kSphereShell:
        case kHemisphereShell: p = UnitSphere() * m_Radius; break;
        case kCone:
        case kConeShell:
        {
            const Vector3f b = m_Type == kCone ? DiscPoint() : CirclePoint();
            p = Vector3f(b.x * m_Radius, b.y * m_Radius, 0.0f);
            // The flag picks an independent base point to aim by; the particle stays in the cone.
            d = coneDirection(m_RandomDirection ? DiscPoint() : b);
            randomDirection = false;
            break;
        }
        case kBox:
            p.x = m_BoxX * 0.5f * (1.0f - 2.0f * Draw());
            p.y = m_BoxY * 0.5f * (1.0f - 2.0f * Draw());
            p.z = m_BoxZ * 0.5f * (1.0f - 2.0f * Draw());
            d = Vector3f(0.0f, 0.0f, 1.0f);
            break;
        case kConeVolume:
        case kConeVolumeShell:
        {
            const Vector3f b = m_Type == kConeVolume ? DiscPoint() : CirclePoint();
            d = coneDirection(b);
            const float length = Magnitude(d);
            const Vector3f n = length > kParticleShortVector ? d / length : Vector3f(0.0f, 0.0f, 0.0f);
            p = Vector3f(b.x * m_Radius, b.y * m_Radius, 0.0f) + n * (Draw() * m_Length);
            break;
        }
        default:
            // A mesh without tables built leaves the particles as the initial module put them.
            continue;
        }
        if (m_Type == kHemisphere || m_Type == kHemisphereShell)
            p.z = std::fabs(p.z);
        if (m_Type <= kHemisphereShell)
            d = p;
        ApplyShape(m, emitterScale, particles, i, p, d, randomDirection);
    }
}

void ShapeModule::ApplyShape(const Matrix4x4f& m, const Vector3f& emitterScale, ParticleSystemParticles& particles, size_t i,
                             Vector3f p, Vector3f d, bool randomDirection)
{
    if (randomDirection)
        d = UnitSphere();
    const float length = Magnitude(d);
    d = length > kParticleShortVector ? d / length : Vector3f(0.0f, 0.0f, 0.0f);
    p = Scale(p, emitterScale);
    const Vector3f offset = m.MultiplyPoint3(p) - m.GetPosition();
    particles.position[i] += offset;
    particles.velocity[i] = m.MultiplyVector3(d * Magnitude(particles.velocity[i]));
    if (particles.UsesAxisOfRotation())
    {
        Vector3f axis = Cross(Vector3f(0.0f, 0.0f, 1.0f), d);
        if (double(SqrMagnitude(axis)) <= kShortAxis)
            axis = Cross(Vector3f(0.0f, 0.0f, 1.0f), offset);
        if (double(SqrMagnitude(axis)) <= kShortAxis)
            axis = Vector3f(0.0f, 1.0f, 0.0f);
        particles.axisOfRotation[i] = axis / Magnitude(axis);
    }
}

void ShapeModule::ShapeBounds(MinMaxAABB& box, const Vector3f& emitterScale, float nearDistance, float farDistance) const
{
    const float r = m_Radius;
    const float alpha = ConeAngle(m_Angle);
    const float sinAlpha = std::sin(alpha);
    Vector3f shapeMin(0.0f, 0.0f, 0.0f), shapeMax(0.0f, 0.0f, 0.0f);
    switch (m_Type)
    {
    case kSphere:
    case kSphereShell: shapeMin = Vector3f(-r, -r, -r), shapeMax = Vector3f(r, r, r); break;
    case kHemisphere:
    case kHemisphereShell: shapeMin = Vector3f(-r, -r, 0.0f), shapeMax = Vector3f(r, r, r); break;
    case kCone:
    case kConeShell: shapeMin = Vector3f(-r, -r, 0.0f), shapeMax = Vector3f(r, r, 0.0f); break;
    case kBox:
        shapeMax = Vector3f(m_BoxX, m_BoxY, m_BoxZ) * 0.5f;
        shapeMin = shapeMax * -1.0f;
        break;
    case kConeVolume:
    case kConeVolumeShell:
    {
        // A point of the volume flies from its base point along the normalised cone direction, so
        // one near the axis reaches the full length; the rim reaches length x cos(angle).
        const float c = r + m_Length * sinAlpha;
        shapeMin = Vector3f(-c, -c, 0.0f), shapeMax = Vector3f(c, c, m_Type == kConeVolume ? m_Length : m_Length * std::cos(alpha));
        break;
    }
    default: break;  // a mesh without tables: the zero box
    }
    shapeMin = Scale(shapeMin, emitterScale);
    shapeMax = Scale(shapeMax, emitterScale);

    Vector3f dirMin, dirMax;
    const bool cone = m_Type == kCone || m_Type == kConeShell;
    if (m_RandomDirection)
    {
        if (cone)
            dirMin = Vector3f(-sinAlpha, -sinAlpha, 0.0f), dirMax = Vector3f(sinAlpha, sinAlpha, 1.0f);
        else
            dirMin = Vector3f(-1.0f, -1.0f, -1.0f), dirMax = Vector3f(1.0f, 1.0f, 1.0f);
        nearDistance = std::fabs(nearDistance);
        farDistance = std::fabs(farDistance);
    }
    else if (m_Type == kSphere || m_Type == kSphereShell || m_Type == kMesh)
        dirMin = Vector3f(-1.0f, -1.0f, -1.0f), dirMax = Vector3f(1.0f, 1.0f, 1.0f);
    else if (m_Type == kHemisphere || m_Type == kHemisphereShell)
        dirMin = Vector3f(-1.0f, -1.0f, 0.0f), dirMax = Vector3f(1.0f, 1.0f, 1.0f);
    else if (m_Type == kBox)
        dirMin = Vector3f(0.0f, 0.0f, 0.0f), dirMax = Vector3f(0.0f, 0.0f, 1.0f);
    else
        dirMin = Vector3f(-sinAlpha, -sinAlpha, 0.0f), dirMax = Vector3f(sinAlpha, sinAlpha, 1.0f);

    for (int axis = 0; axis < 3; ++axis)
    {
        const float lo = std::min({dirMin[axis] * nearDistance, dirMax[axis] * nearDistance, shapeMin[axis], shapeMin[axis] + dirMin[axis] * farDistance});
        const float hi = std::max({dirMin[axis] * nearDistance, dirMax[axis] * nearDistance, shapeMax[axis], shapeMax[axis] + dirMax[axis] * farDistance});
        box.m_Min[axis] = std::min(box.m_Min[axis], lo);
        box.m_Max[axis] = std::max(box.m_Max[axis], hi);
    }
}
