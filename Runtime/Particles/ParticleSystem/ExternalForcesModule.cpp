/*
 * Samples the scene's wind zones into plain records, then turns those records into velocity
 * changes. CollectWindZones fixes each zone's pulsing strength once, so every step run on the same
 * records sees the same wind. ApplyStep reads the records from the state, moves them into the
 * particles' space and touches no scene object.
 */
#include "Runtime/Particles/ParticleSystem/ExternalForcesModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemReadOnlyState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Terrain/WindZone.h"

template<class TransferFunction>
void ExternalForcesModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Multiplier, "multiplier");
}

template void ExternalForcesModule::Transfer(BinaryWriteTransfer& transfer);
template void ExternalForcesModule::Transfer(BinaryReadTransfer& transfer);
template void ExternalForcesModule::Transfer(TypeTreeTransfer& transfer);

void ExternalForcesModule::CollectWindZones(ParticleSystemState& state)
{
    WindZoneListType& list = WindZoneList();
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the clock reads 0, where all three cosines are 1 and the pulse is at
    // its peak.
    const float now = time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
    state.windZones.clear();
    for (WindZone* zone : list)
    {
        // A zone with no game object or no transform has no place or direction, so it gets no
        // record.
        const Transform* transform = zone->GetGameObjectPtr() != nullptr ? GetTransformOf(zone->GetGameObject()) : nullptr;
        if (transform == nullptr)
            continue;
        const Matrix4x4f m = transform->GetLocalToWorldMatrix();
        const float theta = float(M_PI) * zone->m_WindPulseFrequency * now;
        // The sum stays within -3 and 3, and the factor 0.333 brings it back to about -1 to 1.
        // With a main strength of 2 and a pulse magnitude of 0.5, the result stays between about 1
        // and 3.
        const float pulse = std::cos(theta) + std::cos(0.05f * theta) + std::cos(0.375f * theta);
        state.windZones.push_back(ParticleWindZone{transform->GetPosition(), m.GetAxisZ(), zone->m_Mode, zone->m_Radius,
                                                   zone->m_WindMain * (1.0f + zone->m_WindPulseMagnitude * 0.333f * pulse)});
    }
}

void ExternalForcesModule::ReleaseWindZones(ParticleSystemState& state)
{
    // Swapping with an empty temporary hands the storage over to be freed when the temporary dies;
    // clearing alone could keep it allocated.
    dynamic_array<ParticleWindZone>(kMemParticles).swap(state.windZones);
}

void ExternalForcesModule::ApplyStep(const ParticleSystemReadOnlyState& settings, const ParticleSystemState& state,
                                     ParticleSystemParticles& particles, size_t first, size_t end, float dt) const
{
    constexpr int kDirectional = 0;
    constexpr int kSpherical = 1;
    // Particles that move with the transform are stored in its local space, so zones are converted
    // into it; otherwise both are already in world space.
    const Matrix4x4f w = settings.moveWithTransform ? state.worldToLocal : Matrix4x4f::identity();
    const MinMaxAABB& box = state.minMaxAABB;
    const AABB bounds((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    for (const ParticleWindZone& zone : state.windZones)
    {
        const Vector3f p = w.MultiplyPoint3(zone.position);
        const float s = zone.strength * m_Multiplier;
        if (zone.mode == kDirectional)
        {
            // The push is the same for the whole range, so it is worked out once outside the loop.
            const Vector3f push = w.MultiplyVector3(zone.direction) * (s * dt);
            for (size_t i = first; i < end; ++i)
                particles.velocity[i] += push;
        }
        else if (zone.mode == kSpherical && BoundsTouchSphere(bounds, p, zone.radius))
        {
            for (size_t i = first; i < end; ++i)
            {
                const Vector3f v = p - particles.position[i];
                const float l = Magnitude(v);
                // A particle almost on the centre has no usable direction; the zero vector avoids
                // a division by a length near 0.
                const Vector3f n = l > kParticleShortVector ? v / l : Vector3f(0.0f, 0.0f, 0.0f);
                // Clamping leaves particles beyond the radius with no push, which matters because
                // the bounds test passes or rejects the system as a whole. At radius 10 and
                // distance 5, f is 0.5 and 0.75 of the strength applies.
                const float f = std::clamp(l / zone.radius, 0.0f, 1.0f);
                particles.velocity[i] += n * (s * (1.0f - f * f) * dt);
            }
        }
    }
}
