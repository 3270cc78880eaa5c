/*
 * Places one reverb in the scene and keeps it in step with the component's transform, distances
 * and preset. Enabling the zone creates the sound layer's reverb on first use, activates it and
 * registers the zone with the audio manager; disabling only deactivates it, and the destructor
 * releases it. Changes go into the members first, are then clamped or overwritten by the preset,
 * and reach the reverb through Apply. The frame update sends only position and distances.
 */
#include "Runtime/Audio/AudioReverbZone.h"

#include <algorithm>

#include "External/Sound/Reverb.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/ReverbPresets.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// One T is deduced from all three arguments, so an int property needs int limits and a float
// property float literals, or the call does not compile.
template<class T>
void Bound(T& value, T low, T high)
{
    value = value < low ? low : (value > high ? high : value);
}
} // namespace

AudioReverbZone::AudioReverbZone(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this)
{
    // Preset 1 is already selected by its member initializer, so its row replaces the initial
    // property values from the class.
    ApplyPresetToProperties();
}

AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
    m_Node.RemoveFromList();
}

IMPLEMENT_OBJECT_SERIALIZE(AudioReverbZone)

template<class TransferFunction>
void AudioReverbZone::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_MinDistance, "m_MinDistance");
        transfer.Transfer(m_MaxDistance, "m_MaxDistance");
        transfer.Transfer(m_ReverbPreset, "m_ReverbPreset");
        transfer.Transfer(m_Room, "m_Room");
        transfer.Transfer(m_RoomHF, "m_RoomHF");
        transfer.Transfer(m_DecayTime, "m_DecayTime");
        transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio");
        transfer.Transfer(m_Reflections, "m_Reflections");
        transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay");
        transfer.Transfer(m_Reverb, "m_Reverb");
        transfer.Transfer(m_ReverbDelay, "m_ReverbDelay");
        transfer.Transfer(m_HFReference, "m_HFReference");
        transfer.Transfer(m_RoomRolloffFactor, "m_RoomRolloffFactor");
        transfer.Transfer(m_Diffusion, "m_Diffusion");
        transfer.Transfer(m_Density, "m_Density");
        transfer.Transfer(m_LFReference, "m_LFReference");
        transfer.Transfer(m_RoomLF, "m_RoomLF");
    }
}

template void AudioReverbZone::Transfer(BinaryWriteTransfer& transfer);
template void AudioReverbZone::Transfer(BinaryReadTransfer& transfer);
template void AudioReverbZone::Transfer(PPtrRemapTransfer& transfer);
template void AudioReverbZone::Transfer(TypeTreeTransfer& transfer);

void AudioReverbZone::Reset()
{
    Behaviour::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    ApplyPresetToProperties();
}

void AudioReverbZone::CheckConsistency()
{
    Behaviour::CheckConsistency();
    ClampProperties();
}

void AudioReverbZone::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeAfterLoad(mode);
    // Under a built-in preset the row overwrites whatever property values were loaded, and this
    // must come before Apply so that members and reverb agree.
    ApplyPresetToProperties();
    Apply();
}

SoundKit::ReverbProperties AudioReverbZone::GetReverbProperties(int preset) const
{
    // Negative numbers fall through to the zone's own properties as well, not just 27 and above.
    if (preset >= 0 && preset < kReverbPresetCount)
        return ReverbPresetRow(preset);
    SoundKit::ReverbProperties p{};
    p.Instance = 0;
    p.Environment = -1;
    p.EnvDiffusion = 1.0f;
    p.Room = m_Room;
    p.RoomHF = m_RoomHF;
    p.RoomLF = m_RoomLF;
    p.DecayTime = m_DecayTime;
    p.DecayHFRatio = m_DecayHFRatio;
    p.DecayLFRatio = 1.0f;
    p.Reflections = m_Reflections;
    p.ReflectionsDelay = m_ReflectionsDelay;
    p.Reverb = m_Reverb;
    p.ReverbDelay = m_ReverbDelay;
    p.ModulationTime = 0.25f;
    p.ModulationDepth = 0.0f;
    p.HFReference = m_HFReference;
    p.LFReference = m_LFReference;
    p.Diffusion = m_Diffusion;
    p.Density = m_Density;
    p.Flags = 0x33F;
    return p;
}

void AudioReverbZone::ApplyPresetToProperties()
{
    const SoundKit::ReverbProperties p = GetReverbProperties(m_ReverbPreset);
    m_Room = p.Room;
    m_RoomHF = p.RoomHF;
    m_RoomLF = p.RoomLF;
    m_DecayTime = p.DecayTime;
    m_DecayHFRatio = p.DecayHFRatio;
    m_Reflections = p.Reflections;
    m_ReflectionsDelay = p.ReflectionsDelay;
    m_Reverb = p.Reverb;
    m_ReverbDelay = p.ReverbDelay;
    m_HFReference = p.HFReference;
    m_LFReference = p.LFReference;
    m_Diffusion = p.Diffusion;
    m_Density = p.Density;
    m_RoomRolloffFactor = 0.0f;
}

void AudioReverbZone::ClampProperties()
{
    // The minimum is settled first because it is the lower limit of the maximum: with 20 and 15
    // the maximum becomes 20, and with -5 and -8 both become 0.
    m_MinDistance = std::max(m_MinDistance, 0.0f);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    Bound(m_Room, -10000, 0);
    Bound(m_RoomHF, -10000, 0);
    Bound(m_RoomLF, -10000, 0);
    Bound(m_DecayTime, 0.1f, 20.0f);
    Bound(m_DecayHFRatio, 0.1f, 2.0f);
    Bound(m_Reflections, -10000, 1000);
    Bound(m_ReflectionsDelay, 0.0f, 0.3f);
    Bound(m_Reverb, -10000, 2000);
    Bound(m_ReverbDelay, 0.0f, 0.1f);
    // Both reference frequencies have narrower ranges here than in the reverb filter, which allows
    // 20 to 20000 and 20 to 10000.
    Bound(m_HFReference, 1000.0f, 20000.0f);
    Bound(m_LFReference, 20.0f, 1000.0f);
    Bound(m_RoomRolloffFactor, 0.0f, 10.0f);
    Bound(m_Diffusion, 0.0f, 100.0f);
    Bound(m_Density, 0.0f, 100.0f);
}

void AudioReverbZone::Apply()
{
    if (m_KitReverb == nullptr)
        return;
    // A zone without a game object or transform is placed at the origin.
    const Transform* transform = GetGameObjectPtr() != nullptr ? GetComponent<Transform>(GetGameObject()) : nullptr;
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    m_KitReverb->set3DAttributes(&position, m_MinDistance, m_MaxDistance);
    // Under a built-in preset this is the table's row, not the members, so a property changed by
    // hand is heard only under the user preset.
    const SoundKit::ReverbProperties properties = GetReverbProperties(m_ReverbPreset);
    m_KitReverb->setProperties(&properties);
}

void AudioReverbZone::CreateReverb()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetSystem() == nullptr)
        return;
    // A zone that was disabled still has its reverb, so enabling it again skips creation and only
    // reactivates and refreshes it.
    if (m_KitReverb == nullptr)
    {
        const SoundKit::Result result = manager->GetSystem()->createReverb(&m_KitReverb);
        if (result != SoundKit::kOK)
        {
            const std::string message = std::string("Sound failed to create a reverb zone ... ") + SoundKit::ResultText(result);
            LogString(message.c_str(), 0, __FILE__, __LINE__, kLogError, GetInstanceID());
            // Null marks the zone as having no reverb; Apply and Update then do nothing, and the
            // next enabling tries again.
            m_KitReverb = nullptr;
            return;
        }
    }
    m_KitReverb->setActive(true);
    // Position, distances and properties are sent before the system update that follows, so that
    // update already works with them.
    Apply();
    manager->GetSystem()->update();
}

void AudioReverbZone::ReleaseReverb()
{
    if (m_KitReverb == nullptr)
        return;
    m_KitReverb->release();
    m_KitReverb = nullptr;
}

void AudioReverbZone::AddToManager()
{
    CreateReverb();
    // The zone is registered even when no reverb could be made.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AddReverbZone(*this);
}

void AudioReverbZone::RemoveFromManager()
{
    // Deactivated but not released, so the pointer stays valid for the next enabling.
    if (m_KitReverb != nullptr)
        m_KitReverb->setActive(false);
    // Without a manager the zone unlinks its own list node, so it never stays in a list after
    // being disabled.
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveReverbZone(*this);
    else
        m_Node.RemoveFromList();
}

void AudioReverbZone::Update()
{
    if (m_KitReverb == nullptr)
        return;
    const Transform* transform = GetComponent<Transform>(GetGameObject());
    const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    m_KitReverb->set3DAttributes(&position, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::SetMinDistance(float value)
{
    // Raising the minimum can push the maximum up: 20 against a maximum of 15 leaves both at 20.
    m_MinDistance = value;
    ClampProperties();
    Apply();
}

void AudioReverbZone::SetMaxDistance(float value)
{
    // A maximum below the minimum is lifted to it: 5 against a minimum of 10 is stored as 10.
    m_MaxDistance = value;
    ClampProperties();
    Apply();
}

// The preset reaches the reverb at once (the change would otherwise wait for another setter).
void AudioReverbZone::SetReverbPreset(int preset)
{
    if (preset == m_ReverbPreset)
        return;
    m_ReverbPreset = preset;
    ApplyPresetToProperties();
    Apply();
}

void RegisterAudioReverbZoneClassID()
{
    RegisterClassCallbacks(kClassAudioReverbZone, [] { RegisterEngineClass<AudioReverbZone>(); }, nullptr, nullptr, nullptr);
}
