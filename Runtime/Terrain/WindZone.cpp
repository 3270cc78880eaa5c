/*
 * Turns the active wind zones into one wind vector for a box: xyz is direction times strength, w
 * is turbulence. Zones link themselves into one global list through their own node, and
 * ComputeWindAtBounds adds up what each listed zone's ComputeWind returns. Loaded settings are
 * checked for finite values first, because one NaN would spread through that sum to every box.
 */
#include "Runtime/Terrain/WindZone.h"

#include <cmath>
#include <string>

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/NeverDestroyed.h"

WindZoneListType& WindZoneList()
{
    // Kept alive past static destruction, so a zone destroyed late can still unlink from it.
    static NeverDestroyed<WindZoneListType> list;
    return *list;
}

// The list holds bare nodes, so a zone must unlink before its memory goes.
WindZone::~WindZone() { m_Node.RemoveFromList(); }

void WindZone::Reset()
{
    Behaviour::Reset();
    m_Mode = 0;
    m_Radius = 20.0f;
    m_WindMain = 1.0f;
    m_WindTurbulence = 1.0f;
    m_WindPulseMagnitude = 0.5f;
    m_WindPulseFrequency = 0.01f;
}

IMPLEMENT_OBJECT_SERIALIZE(WindZone)

template<class TransferFunction>
void WindZone::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    // A remap pass only concerns object references, and these fields are plain numbers.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Mode, "m_Mode");
        transfer.Transfer(m_Radius, "m_Radius");
        transfer.Transfer(m_WindMain, "m_WindMain");
        transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
        transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
        transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
    }
}

// The template body is visible only here, so each transfer type used elsewhere needs its
// instantiation in this list.
template void WindZone::Transfer(BinaryWriteTransfer& transfer);
template void WindZone::Transfer(BinaryReadTransfer& transfer);
template void WindZone::Transfer(PPtrRemapTransfer& transfer);
template void WindZone::Transfer(TypeTreeTransfer& transfer);

// The fallbacks repeat the values in Reset and must change together with them. Only NaN and
// infinity are replaced; zero and negative values pass.
void WindZone::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    const struct
    {
        float* field;
        float fallback;
        const char* name;
    } fields[] = {{&m_Radius, 20.0f, "m_Radius"},
                  {&m_WindMain, 1.0f, "m_WindMain"},
                  {&m_WindTurbulence, 1.0f, "m_WindTurbulence"},
                  {&m_WindPulseMagnitude, 0.5f, "m_WindPulseMagnitude"},
                  {&m_WindPulseFrequency, 0.01f, "m_WindPulseFrequency"}};
    for (const auto& f : fields)
    {
        if (std::isfinite(*f.field))
            continue;
        ErrorStringObject(("WindZone " + std::string(f.name) + " is not a finite number; it is set to its default").c_str(), GetInstanceID());
        *f.field = f.fallback;
    }
    Behaviour::AwakeAfterLoad(mode);
}

void WindZone::AddToManager() { WindZoneList().PushBack(m_Node); }

void WindZone::RemoveFromManager() { m_Node.RemoveFromList(); }

Vector4f WindZone::ComputeWind(const AABB& bounds, float time) const
{
    const Vector3f& center = bounds.GetCenter();
    // The position terms shift the phase by 1 radian per 10 units along x or z, so neighbouring
    // boxes don't pulse in unison. At the default frequency 0.01, the fastest cosine repeats every
    // 200 seconds.
    const float phase = time * float(M_PI) * m_WindPulseFrequency + 0.1f * center.x + 0.1f * center.z;
    // 0.333, not a third: the pulse of the defaults at phase 0 is 1.4995.
    const float pulse = m_WindPulseMagnitude * ((std::cos(phase) + std::cos(0.375f * phase) + std::cos(0.05f * phase)) * 0.333f) + 1.0f;

    const Transform* transform = GetGameObjectPtr() != nullptr ? GetTransformOf(GetGameObject()) : nullptr;
    // Mode 0 blows everywhere with equal strength along the zone's forward axis; any other value
    // blows outward from its position.
    if (m_Mode == 0)
    {
        Vector3f direction = transform != nullptr ? transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)) : Vector3f(0.0f, 0.0f, 1.0f);
        direction = Normalize(direction);
        return Vector4f(direction * (m_WindMain * pulse), m_WindTurbulence * pulse);
    }

    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    // Measured to the box, not its centre, and quadratic: with radius 20, a box 10 away gets 1 -
    // 100/400 = 0.75, and one 20 away gets nothing.
    const float falloff = 1.0f - SqrDistancePointAABB(position, bounds) / (m_Radius * m_Radius);
    // Not greater than 0 also catches NaN (radius 0 at the zone's own position).
    if (!(falloff > 0.0f))
        return Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    // Aims above the box's centre, so a zone level with the centre also pushes slightly upward.
    const Vector3f target(center.x, center.y + 0.5f * bounds.GetExtent().y, center.z);
    const Vector3f direction = Normalize(target - position);
    const float strength = pulse * falloff;
    return Vector4f(direction * (m_WindMain * strength), m_WindTurbulence * strength);
}

Vector4f ComputeWindAtBounds(const WindZoneListType& list, const AABB& bounds, float time)
{
    // Opposing directions cancel in xyz, while turbulence in w still adds up. An empty list gives
    // zero wind.
    Vector4f wind(0.0f, 0.0f, 0.0f, 0.0f);
    for (const WindZone* zone : list)
    {
        wind += zone->ComputeWind(bounds, time);
    }
    return wind;
}

Vector4f ComputeWindAtBounds(const WindZoneListType& list, const AABB& bounds)
{
    const TimeManager* time = GetTimeManagerPtr();
    return ComputeWindAtBounds(list, bounds, time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f);
}

void RegisterWindZoneClassID()
{
    RegisterClassCallbacks(WindZone::kClassID, [] { RegisterEngineClass<WindZone>(); }, nullptr, nullptr, nullptr);
}
