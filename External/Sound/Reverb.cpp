/*
 * Feeds a share of the mixer's reverb bus through a ReverbUnit according to how far the listener
 * is from this reverb. Setters store their values under the system lock, Weight turns a listener
 * position into a share, and Process scales the bus by it and lets the unit add the wet signal to
 * the output. The unit is made by the first Process that needs it, so properties set earlier wait
 * in m_Properties until then.
 */
#include "External/Sound/Reverb.h"

#include <algorithm>
#include <mutex>

#include "External/Sound/ReverbUnit.h"
#include "External/Sound/System.h"

namespace SoundKit
{
namespace
{
ReverbUnit::Properties UnitProperties(const ReverbProperties& p)
{
    ReverbUnit::Properties unit;
    unit.room = float(p.Room);
    unit.roomHF = float(p.RoomHF);
    unit.roomLF = float(p.RoomLF);
    unit.decayTime = p.DecayTime;
    unit.decayHFRatio = p.DecayHFRatio;
    unit.decayLFRatio = p.DecayLFRatio;
    unit.reflections = float(p.Reflections);
    unit.reflectionsDelay = p.ReflectionsDelay;
    unit.reverb = float(p.Reverb);
    unit.reverbDelay = p.ReverbDelay;
    unit.hfReference = p.HFReference;
    unit.lfReference = p.LFReference;
    unit.diffusion = p.Diffusion;
    unit.density = p.Density;
    return unit;
}
} // namespace

Reverb::Reverb(System& system) : m_System(system)
{
    // Until set: a room that sends nothing.
    m_Properties.Room = -10000;
    m_Properties.DecayTime = 1.0f;
    m_Properties.DecayHFRatio = m_Properties.DecayLFRatio = 1.0f;
    m_Properties.HFReference = 5000.0f;
    m_Properties.LFReference = 250.0f;
}

Reverb::~Reverb() = default;

Result Reverb::release()
{
    // The guard unlocks after this object is deleted, so the system is reached through a local
    // reference and not through the member.
    System& system = m_System;
    std::lock_guard<std::recursive_mutex> lock(system.Lock());
    system.ForgetReverb(this);
    delete this;
    return kOK;
}

Result Reverb::setActive(bool active)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Only the step from active to inactive resets the unit, so an old tail is not heard when the
    // reverb is switched on again.
    if (m_Active && !active && m_Unit != nullptr)
        m_Unit->Reset();
    m_Active = active;
    return kOK;
}

Result Reverb::getActive(bool* active)
{
    if (active == nullptr)
        return kErrInvalidParam;
    *active = m_Active;
    return kOK;
}

Result Reverb::set3DAttributes(const Vector3f* position, float minDistance, float maxDistance)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (position != nullptr)
        m_Position = *position;
    // The maximum is never left below the minimum: 10 and 5 are stored as 10 and 10, a sphere with
    // a hard edge.
    m_MinDistance = std::max(0.0f, minDistance);
    m_MaxDistance = std::max(m_MinDistance, maxDistance);
    return kOK;
}

Result Reverb::get3DAttributes(Vector3f* position, float* minDistance, float* maxDistance)
{
    if (position != nullptr)
        *position = m_Position;
    if (minDistance != nullptr)
        *minDistance = m_MinDistance;
    if (maxDistance != nullptr)
        *maxDistance = m_MaxDistance;
    return kOK;
}

Result Reverb::setProperties(const ReverbProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Properties = *properties;
    if (m_Unit != nullptr)
        m_Unit->SetProperties(UnitProperties(m_Properties));
    return kOK;
}

Result Reverb::getProperties(ReverbProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    *properties = m_Properties;
    return kOK;
}

float Reverb::Weight(const Vector3f& listener) const
{
    const float distance = Magnitude(listener - m_Position);
    if (distance <= m_MinDistance)
        return 1.0f;
    if (distance >= m_MaxDistance)
        return 0.0f;
    // Here the distance lies strictly between the two limits, so the divisor is above zero. With
    // limits 10 and 30, a listener 25 away gets 5 / 20 = 0.25.
    return (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance);
}

void Reverb::Process(const float* bus, float* out, int frames, float weight)
{
    // Tested before the unit is made, so a reverb left at its initial room level never opens a
    // device.
    if (m_Properties.Room <= -10000)
        return;
    if (m_Unit == nullptr)
    {
        m_Unit = std::make_unique<ReverbUnit>(m_System.OutputRate());
        m_Unit->SetProperties(UnitProperties(m_Properties));
    }
    // The bus is shared, so the weighted signal goes into a buffer of this reverb's own, two
    // floats per frame.
    m_Scaled.resize(size_t(frames) * 2);
    for (size_t i = 0; i < m_Scaled.size(); ++i)
        m_Scaled[i] = bus[i] * weight;
    m_Unit->Process(m_Scaled.data(), out, frames);
}
} // namespace SoundKit
