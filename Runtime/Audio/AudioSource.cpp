/*
 * Plays a clip or a script filter on one main channel and any number of one-shot clips on channels
 * of their own. All of them feed the dry group, which normally sits under the wet group that
 * carries the filters, and that one goes into one of the manager's groups. Setters store a value
 * and push it to every live channel, and the frame or physics update refreshes position, velocity
 * and distance curves. When the last channel is gone, the filters are unchained and the source
 * leaves the manager, so the stop paths end in RemoveFiltersAndUnlink.
 */
#include "Runtime/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "External/Sound/ChannelGroup.h"
#include "External/Sound/DSP.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioFilterChain.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioScriptFilter.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
void SourceLog(const std::string& message, int mode, int instanceID)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, mode, instanceID);
}

// Only reports: the caller carries on after a failure, so any result it depends on, such as a new
// group's pointer, has to be checked separately.
void KitError(SoundKit::Result result, const char* what)
{
    if (result != SoundKit::kOK)
        SourceLog(std::string(what) + SoundKit::ResultText(result), kLogError, 0);
}

// The cast relies on the handler being registered for the AudioSource class alone. A filter added
// while the source exists joins the chain at once instead of at the next play.
void OnDidAddComponentMessage(Object* receiver, int, MessageData&) { static_cast<AudioSource*>(receiver)->AttachFilters(); }

Vector3f UnitOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    // Vectors of almost no length give zero rather than a division by a tiny number.
    return length > 1e-5f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// A curve's value at t clamped to its key range; its only key's value with one key.
float EvaluateClamped(AnimationCurve& curve, float t)
{
    // A single key means a constant, so the time range is not needed.
    if (curve.GetKeyCount() == 1)
        return curve.GetKey(0).value;
    float first = 0.0f, last = 0.0f;
    curve.GetCurveTimeRange(first, last);
    // With keys from 0 to 1, a source at one and a half times its maximum distance (t = 1.5) gets
    // the value at 1.
    return curve.EvaluateCurve(std::clamp(t, first, last));
}

// Replaces the whole curve, so any variation over distance is lost.
void SetSingleKey(AnimationCurve& curve, float value)
{
    const Keyframe key = MakeKeyframe(0.0f, value);
    curve.Assign(&key, 1);
}
} // namespace

// Channel user data is either a plain AudioSource pointer or a OneShot pointer with its lowest bit
// set. Both types are aligned, so that bit is free to tell them apart: 0x1001 means the OneShot at
// 0x1000, whose source is returned. Whoever sets the user data must keep to this scheme.
AudioSource* GetSourceFromChannelUserData(void* userData)
{
    if (userData == nullptr)
        return nullptr;
    const uintptr_t bits = reinterpret_cast<uintptr_t>(userData);
    if (bits & 1)
        return reinterpret_cast<AudioSource::OneShot*>(bits & ~uintptr_t(1))->source;
    return static_cast<AudioSource*>(userData);
}

AudioSource* GetSourceFromChannel(SoundKit::Channel channel)
{
    void* user = nullptr;
    // A channel whose user data can't be read counts as having no source.
    if (channel.getUserData(&user) != SoundKit::kOK)
        return nullptr;
    return GetSourceFromChannelUserData(user);
}

// Without a source the gain is 0, so such a channel is silent.
float SourceRolloffCallback(SoundKit::Channel* channel, float distance)
{
    AudioSource* source = channel != nullptr ? GetSourceFromChannel(*channel) : nullptr;
    return source != nullptr ? source->GetRolloffGain(distance) : 0.0f;
}

AudioSource::AudioSource(MemoryLabel label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_PlayingNode(this), m_ScheduledNode(this)
{
    // The curves must have a key before the first 3D update evaluates them: fully 3D panning and
    // no spread.
    SetSingleKey(m_PanLevelCurve, 1.0f);
    SetSingleKey(m_SpreadCurve, 0.0f);
    if (AudioManager* manager = GetAudioManagerPtr(); manager != nullptr && manager->GetSystem() != nullptr)
        ApplyAllSettings();
}

AudioSource::~AudioSource()
{
    // Each channel is stopped before its record is deleted, because the channel's user data points
    // at that record.
    for (OneShot* shot : m_OneShots)
    {
        shot->channel.stop();
        delete shot;
    }
    m_OneShots.clear();
    m_Channel.stop();
    // Released after the channels that play into the groups have been stopped.
    ReleaseGroups();
}

IMPLEMENT_OBJECT_SERIALIZE(AudioSource)

template<class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    AudioBehaviour::Transfer(transfer);
    // Remapping deals with object references only, and the clip is the only one this class stores.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        transfer.Transfer(m_Clip, "m_audioClip");
    else
    {
        transfer.SetVersion(3);
        transfer.Transfer(m_Clip, "m_audioClip");
        transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", 0x800);
        // Pads after the single bool so that the floats that follow start aligned; the later Align
        // calls do the same after their runs of bools. Moving a field across one changes the
        // stored layout.
        transfer.Align();
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_Pitch, "m_Pitch");
        transfer.Transfer(m_Loop, "Loop");
        transfer.Transfer(m_Mute, "Mute");
        transfer.Align();
        transfer.Transfer(m_Priority, "Priority");
        transfer.Transfer(m_DopplerLevel, "DopplerLevel");
        transfer.Transfer(m_MinDistance, "MinDistance");
        transfer.Transfer(m_MaxDistance, "MaxDistance");
        transfer.Transfer(m_Pan, "Pan2D");
        transfer.Transfer(m_RolloffMode, "rolloffMode");
        transfer.Transfer(m_BypassEffects, "BypassEffects");
        transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
        transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
        transfer.Align();
        transfer.Transfer(m_RolloffCurve, "rolloffCustomCurve");
        transfer.Transfer(m_PanLevelCurve, "panLevelCustomCurve");
        transfer.Transfer(m_SpreadCurve, "spreadCustomCurve");
    }
}

template void AudioSource::Transfer(BinaryWriteTransfer& transfer);
template void AudioSource::Transfer(BinaryReadTransfer& transfer);
template void AudioSource::Transfer(PPtrRemapTransfer& transfer);
template void AudioSource::Transfer(TypeTreeTransfer& transfer);

void AudioSource::CheckConsistency()
{
    AudioBehaviour::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0f, 3.0f);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0f, 5.0f);
    m_MinDistance = std::max(0.0f, m_MinDistance);
    // Keeps a small gap above the minimum: with 1 and 0.5 the maximum becomes about 1.000001.
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance + 1e-6f);
    if (m_RolloffCurve.GetKeyCount() == 0)
    {
        // Key times are fractions of the maximum distance, so this default runs from full gain at
        // the source to silence at the maximum.
        m_RolloffCurve.AddCurveKey(MakeKeyframe(0.0f, 1.0f));
        m_RolloffCurve.AddCurveKey(MakeKeyframe(1.0f, 0.0f));
    }
    else if (m_RolloffCurve.GetKeyCount() == 1)
    {
        m_RolloffCurve.GetKey(0).value = std::clamp(m_RolloffCurve.GetKey(0).value, 0.0f, 1.0f);
        // The key was changed in place through a reference, so cached curve data has to be dropped
        // by hand.
        m_RolloffCurve.InvalidateCurveCache();
    }
    // Both curves hold values from 0 to 1; the spread is a fraction of 360 degrees. Only an empty
    // or one-key curve is corrected, while a curve with more keys is left as it was drawn.
    for (auto [curve, value] : {std::pair<AnimationCurve*, float>{&m_PanLevelCurve, 1.0f}, {&m_SpreadCurve, 0.0f}})
    {
        if (curve->GetKeyCount() == 0)
            SetSingleKey(*curve, value);
        else if (curve->GetKeyCount() == 1)
        {
            curve->GetKey(0).value = std::clamp(curve->GetKey(0).value, 0.0f, 1.0f);
            curve->InvalidateCurveCache();
        }
    }
}

void AudioSource::Reset()
{
    AudioBehaviour::Reset();
    m_Pitch = 1.0f;
    m_Volume = 1.0f;
    m_Priority = 128;
    m_Loop = false;
    m_Pan = 0.0f;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_ConeInsideAngle = 360.0f;
    m_ConeOutsideAngle = 360.0f;
    m_ConeOutsideVolume = 1.0f;
    m_RolloffMode = 0;
    m_IgnoreListenerPause = false;
    m_Mute = m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_PlayOnAwake = true;
    // Emptied on purpose: CheckConsistency below gives each empty curve its default keys, so it
    // has to run after these three lines.
    m_RolloffCurve.Assign(nullptr, 0);
    m_PanLevelCurve.Assign(nullptr, 0);
    m_SpreadCurve.Assign(nullptr, 0);
    CheckConsistency();
}

void AudioSource::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    const bool active = IsActive();
    if (active)
        SetupGroups();
    ApplyAllSettings();
    // Seeds the position that velocity is measured from. Otherwise a source loaded at x = 100 with
    // a last position of 0 would, at 50 updates a second, seem to move at 5000 units a second.
    if (active && (int(mode) & 0xD) != 0)
        if (Transform* transform = GetComponent<Transform>(GetGameObject()))
            m_LastPosition = transform->GetPosition();
    // The base class runs last, when groups, settings and the last position are in place.
    AudioBehaviour::AwakeAfterLoad(mode);
}

void AudioSource::Deactivate(DeactivateOperation operation)
{
    if (int(operation) == 1)
        return;
    AudioBehaviour::Deactivate(operation);
    ReleaseGroups();
}

void AudioSource::ReleaseGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    // With no sound system there is nothing to release the groups through, so the pointers are
    // only forgotten. Null also tells SetupGroups to create new groups later.
    if (manager == nullptr || manager->GetSystemObject() == nullptr)
    {
        m_DryGroup = m_WetGroup = nullptr;
        return;
    }
    for (SoundKit::ChannelGroup** group : {&m_DryGroup, &m_WetGroup})
    {
        if (*group != nullptr)
            KitError((*group)->release(), "Sound failed to release a source group ... ");
        *group = nullptr;
    }
}

// Calls the setter with a channel, its volume scale and whether it is a one-shot. The main channel
// gets scale 1 and comes first; an empty main channel is skipped.
template<class Setter>
void AudioSource::ForEachChannel(Setter setter)
{
    if (m_Channel)
        setter(m_Channel, 1.0f, false);
    for (OneShot* shot : m_OneShots)
        setter(shot->channel, shot->volumeScale, true);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    // A one-shot's own scale multiplies the source's volume: 0.5 with a scale of 0.4 plays at 0.2,
    // and the main channel at 0.5.
    ForEachChannel([&](SoundKit::Channel channel, float scale, bool) { channel.setVolume(m_Volume * scale); });
}

void AudioSource::SetPitch(float pitch)
{
    // Infinite and NaN values are refused before anything is stored, so the previous pitch stays
    // in force. Finite values are not clamped here; the range of -3 to 3 is applied in
    // CheckConsistency.
    if (std::isinf(pitch))
    {
        SourceLog("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", kLogError, GetInstanceID());
        return;
    }
    if (std::isnan(pitch))
    {
        SourceLog("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", kLogError, GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    ForEachChannel([&](SoundKit::Channel channel, float, bool) {
        SoundKit::Sound* sound = nullptr;
        channel.getCurrentSound(&sound);
        float frequency = 0.0f;
        // Pitch scales the sound's own default rate, so each channel may get a different
        // frequency: 44100 at pitch 1.5 gives 66150. A channel without a sound, as when a script
        // filter plays, uses the output rate instead.
        if (sound != nullptr)
            sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
        else if (AudioManager* manager = GetAudioManagerPtr())
            frequency = float(manager->GetOutputRate());
        channel.setFrequency(frequency * m_Pitch);
    });
}

void AudioSource::SetPriority(int priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([&](SoundKit::Channel channel, float, bool) { channel.setPriority(m_Priority); });
}

void AudioSource::SetMinDistance(float distance)
{
    // The maximum is not adjusted here, so raising both distances takes the minimum first and then
    // the maximum.
    m_MinDistance = std::max(0.0f, distance);
    ForEachChannel([&](SoundKit::Channel channel, float, bool) { channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetMaxDistance(float distance)
{
    m_MaxDistance = std::max(m_MinDistance, distance);
    ForEachChannel([&](SoundKit::Channel channel, float, bool) { channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance); });
}

void AudioSource::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    ForEachChannel([&](SoundKit::Channel channel, float, bool) { channel.setPan(m_Pan); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    ForEachChannel([&](SoundKit::Channel channel, float, bool oneShot) {
        // One-shots never loop, even on a looping source; they would otherwise not end and would
        // stay in the list.
        channel.setMode(!oneShot && m_Loop ? SoundKit::kModeLoopNormal : SoundKit::kModeLoopOff);
    });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([&](SoundKit::Channel channel, float, bool) { channel.setMute(m_Mute); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([&](SoundKit::Channel channel, float, bool) { channel.set3DDopplerLevel(m_DopplerLevel); });
}

void AudioSource::SetConeSettings(float inside, float outside, float outsideVolume)
{
    m_ConeInsideAngle = inside;
    m_ConeOutsideAngle = outside;
    m_ConeOutsideVolume = std::clamp(outsideVolume, 0.0f, 1.0f);
    ForEachChannel([&](SoundKit::Channel channel, float, bool) {
        channel.set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    });
}

// Reports the first key only, which is the whole truth just for a curve with one key.
float AudioSource::GetPanLevel() const { return m_PanLevelCurve.GetKeyCount() > 0 ? m_PanLevelCurve.GetKey(0).value : 0.0f; }

// Nothing is sent to the channels here; the next 3D update evaluates the new curve.
void AudioSource::SetPanLevel(float level) { SetSingleKey(m_PanLevelCurve, std::clamp(level, 0.0f, 1.0f)); }

float AudioSource::GetSpread() const { return m_SpreadCurve.GetKeyCount() > 0 ? m_SpreadCurve.GetKey(0).value * 360.0f : 0.0f; }

// Degrees are stored as a fraction of the full circle: 90 becomes 0.25, and GetSpread turns it
// back into 90.
void AudioSource::SetSpread(float spread) { SetSingleKey(m_SpreadCurve, std::clamp(spread, 0.0f, 360.0f) / 360.0f); }

void AudioSource::SetBypassEffects(bool value)
{
    // The bypass flags act through routing or reverb sends, so each setter rebuilds the groups and
    // live channels follow at once.
    m_BypassEffects = value;
    SetupGroups();
}

void AudioSource::SetBypassListenerEffects(bool value)
{
    m_BypassListenerEffects = value;
    SetupGroups();
}

void AudioSource::SetBypassReverbZones(bool value)
{
    m_BypassReverbZones = value;
    SetupGroups();
}

void AudioSource::SetIgnoreListenerVolume(bool value)
{
    if (value == m_IgnoreListenerVolume)
        return;
    m_IgnoreListenerVolume = value;
    SetupGroups();
}

AudioClip* AudioSource::GetClip() const { return m_Clip; }

void AudioSource::SetClip(AudioClip* clip)
{
    // Setting the same clip again must not interrupt it. Instance IDs are compared, with 0
    // standing for no clip.
    if (m_Clip.GetInstanceID() == (clip != nullptr ? clip->GetInstanceID() : 0))
        return;
    // One-shots are stopped too, and this happens before the clip is replaced.
    Stop(true);
    m_Clip = clip;
}

// Sends every stored setting through its own setter, so the clamping there applies as well. Needed
// whenever a new channel joins, since a channel knows nothing of values set earlier.
void AudioSource::ApplyAllSettings()
{
    SetConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
    SetupGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    // Minimum before maximum: with 20 and 15 stored, the first call sends 20 and 15, and the
    // second lifts the maximum to 20.
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    if (AudioClip* clip = GetClip(); clip != nullptr && m_Channel)
        m_Channel.setMode(clip->Is3D() ? SoundKit::kMode3D : SoundKit::kMode2D);
}

// Creates missing groups and wires them for the current bypass flags; it can be called repeatedly.
// Playing calls it first because channels are put into the dry group.
void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetSystem() == nullptr)
        return;
    SoundKit::System* system = manager->GetSystem();
    if (m_DryGroup == nullptr)
        KitError(system->createChannelGroup("Dry Group", &m_DryGroup), "Sound failed to create a source group ... ");
    if (m_WetGroup == nullptr)
        KitError(system->createChannelGroup("Wet Group", &m_WetGroup), "Sound failed to create a source group ... ");
    // Creation may have failed above, and routing needs both groups.
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    // Two flags choose one of the manager's four groups: with or without listener effects, and
    // following or ignoring the listener's volume.
    SoundKit::ChannelGroup* target = m_BypassListenerEffects
                                         ? (m_IgnoreListenerVolume ? manager->GetGroupNoFXIgnoreVolume() : manager->GetGroupNoFXUseVolume())
                                         : (m_IgnoreListenerVolume ? manager->GetGroupFXIgnoreVolume() : manager->GetGroupFXUseVolume());
    if (target == nullptr)
        return;
    SoundKit::ChannelGroup* parent = nullptr;
    m_DryGroup->getParentGroup(&parent);
    if (m_BypassEffects)
    {
        // The dry group goes straight to the target, past the filters in the wet group, and is
        // moved only when it isn't there already.
        if (parent != target)
            KitError(target->addGroup(m_DryGroup), "Sound failed to route a source group ... ");
        SoundKit::DSP* head = nullptr;
        m_WetGroup->getDSPHead(&head);
        if (head != nullptr)
            KitError(head->disconnectAll(false, true), "Sound failed to route a source group ... ");
    }
    else
    {
        if (parent != m_WetGroup)
            KitError(m_WetGroup->addGroup(m_DryGroup), "Sound failed to route a source group ... ");
        // Done on every call, because an earlier bypass may have disconnected the wet group, and
        // because the target changes with the listener flags.
        KitError(target->addGroup(m_WetGroup), "Sound failed to route a source group ... ");
    }
    SoundKit::ReverbChannelProperties send{};
    // -10000 is the lowest room level that reverb zones accept; otherwise the send stays at 0, the
    // top of that range.
    if (m_BypassReverbZones)
        send.Room = -10000;
    ForEachChannel([&](SoundKit::Channel channel, float, bool) { channel.setReverbProperties(&send); });
}

void AudioSource::AttachFilters()
{
    if (m_WetGroup == nullptr || GetGameObjectPtr() == nullptr)
        return;
    std::vector<SoundKit::DSP*> units;
    CollectFilterDSPs(GetGameObject(), true, units);
    for (SoundKit::DSP* unit : units)
    {
        // The unit being played is the sound itself, so it must not also be chained as an effect
        // on that sound.
        if (unit == m_PlayedUnit)
            continue;
        // Taken out before being added, so calling this for every play or new component does not
        // chain a unit twice.
        KitError(unit->remove(), "Sound failed to take a filter out of its chain ... ");
        KitError(m_WetGroup->addDSP(unit, nullptr), "Sound failed to chain a source filter ... ");
    }
}

bool AudioSource::CanPlay()
{
    AudioManager* manager = GetAudioManagerPtr();
    // Disabled audio is refused silently, while a disabled source also logs a warning.
    if (manager == nullptr || manager->IsAudioDisabled())
        return false;
    if (!GetEnabled() || !IsActive())
    {
        SourceLog("Can not play a disabled audio source", kLogScriptingWarning, GetInstanceID());
        return false;
    }
    return true;
}

// Resumes a paused channel where it stands, or else stops the main channel and starts a new one.
// The new channel is fully set up before it is unpaused, so it is first heard with the right
// routing, settings and place.
void AudioSource::Play(double time)
{
    if (!CanPlay())
        return;
    AudioManager& manager = GetAudioManager();
    SetupGroups();
    AudioClip* clip = GetClip();
    // A clip that isn't ready leaves a channel that is already playing untouched.
    if (clip != nullptr && !clip->GetIsReadyToPlay())
        return;
    if (m_Channel)
    {
        m_Channel.setChannelGroup(m_DryGroup);
        bool paused = false;
        // Resuming neither rewinds nor uses the time argument.
        if (m_Channel.getPaused(&paused) == SoundKit::kOK && paused)
        {
            ApplyAllSettings();
            // A global pause holds the channel back unless the source ignores it; the manager is
            // told the same state.
            const bool pause = manager.IsAudioPaused() && !m_IgnoreListenerPause;
            m_Channel.setPaused(pause);
            m_PausedByScript = false;
            manager.AddPlayingSource(*this, pause);
            return;
        }
        // One-shots play on; only the main channel is replaced.
        Stop(false);
    }
    SoundKit::Channel channel;
    if (clip != nullptr)
        channel = clip->CreateChannel(this);
    else if (GetGameObjectPtr() != nullptr)
    {
        std::vector<SoundKit::DSP*> units;
        CollectFilterDSPs(GetGameObject(), true, units);
        if (!units.empty())
        {
            // User data marks a script filter's unit, and a built-in filter can't produce sound by
            // itself. Only the first collected unit is considered.
            void* user = nullptr;
            units[0]->getUserData(&user);
            if (user != nullptr)
            {
                // Linked both ways, so that DropPlayedUnit can clear the filter's pointer when
                // playback ends.
                static_cast<AudioScriptFilter*>(user)->m_PlayingSource = this;
                m_PlayedUnit = units[0];
                // The unit may still sit in the wet group's chain from earlier, and it has to
                // leave there before it plays as a sound.
                KitError(m_PlayedUnit->remove(), "Sound failed to take a filter out of its chain ... ");
                if (manager.GetSystem() != nullptr)
                    KitError(manager.GetSystem()->playDSP(SoundKit::kChannelFree, m_PlayedUnit, true, &channel),
                             "Sound failed to play a script filter ... ");
                KitError(channel.setMode(SoundKit::kMode3D), "Sound failed to play a script filter ... ");
            }
            else
                SourceLog(std::string("Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource (") +
                              GetGameObject().GetName() + ").",
                          kLogScriptingWarning, GetInstanceID());
        }
    }
    if (!channel)
        return;
    // Stored before ApplyAllSettings, since ForEachChannel reaches the main channel only through
    // this member.
    m_Channel = channel;
    m_Channel.setChannelGroup(m_DryGroup);
    AttachFilters();
    // The plain pointer, with its lowest bit clear, marks this as the main channel.
    m_Channel.setUserData(this);
    ApplyAllSettings();
    Update3DAttributes(m_Channel);
    m_Channel.setPosition(m_StartSample, SoundKit::kTimeUnitPCM);
    manager.ScheduleSource(*this, time);
    m_PausedByScript = false;
    const bool pause = manager.IsAudioPaused() && !m_IgnoreListenerPause;
    m_Channel.setPaused(pause);
    manager.AddPlayingSource(*this, pause);
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    if (!CanPlay())
        return;
    AudioManager& manager = GetAudioManager();
    SetupGroups();
    OneShot* shot = new OneShot();
    shot->channel = clip.CreateChannel(this);
    // Without a channel the record is discarded before anything can refer to it.
    if (!shot->channel)
    {
        delete shot;
        return;
    }
    shot->channel.setChannelGroup(m_DryGroup);
    AttachFilters();
    // The set low bit tells GetSourceFromChannelUserData that this is a one-shot record and not
    // the source itself.
    shot->channel.setUserData(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(shot) | 1));
    shot->clip = &clip;
    shot->volumeScale = volumeScale;
    shot->source = this;
    if (Transform* transform = GetComponent<Transform>(GetGameObject()))
    {
        const Vector3f position = transform->GetPosition();
        shot->channel.set3DAttributes(&position, nullptr);
    }
    // Listed before ApplyAllSettings so that the new channel is covered and its volume scale is
    // applied.
    m_OneShots.push_back(shot);
    ApplyAllSettings();
    const bool pause = manager.IsAudioPaused() && !m_IgnoreListenerPause;
    shot->channel.setPaused(pause);
    manager.AddPlayingSource(*this, pause);
}

void AudioSource::DropPlayedUnit()
{
    if (m_PlayedUnit == nullptr)
        return;
    m_PlayedUnit->remove();
    void* user = nullptr;
    m_PlayedUnit->getUserData(&user);
    // Clears the filter's link back, so it doesn't keep pointing at a source that no longer plays
    // it.
    if (user != nullptr)
        static_cast<AudioScriptFilter*>(user)->m_PlayingSource = nullptr;
    m_PlayedUnit = nullptr;
}

// Every path that ends a channel calls this, but it acts only once neither the main channel nor a
// one-shot remains; until then the filters are still in use.
void AudioSource::RemoveFiltersAndUnlink()
{
    if (m_Channel || !m_OneShots.empty())
        return;
    if (GetGameObjectPtr() != nullptr)
    {
        std::vector<SoundKit::DSP*> units;
        CollectFilterDSPs(GetGameObject(), false, units);
        for (SoundKit::DSP* unit : units)
            KitError(unit->remove(), "Sound failed to take a filter out of its chain ... ");
    }
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RemoveSource(*this);
}

void AudioSource::Stop(bool stopOneShots)
{
    m_HasScheduledStart = m_HasScheduledEnd = false;
    m_Channel.stop();
    // The handle is emptied so that the check in RemoveFiltersAndUnlink sees no main channel.
    m_Channel = SoundKit::Channel();
    // When false, running one-shots keep the filters chained and the source registered with the
    // manager.
    if (stopOneShots)
    {
        for (OneShot* shot : m_OneShots)
        {
            shot->channel.stop();
            delete shot;
        }
        m_OneShots.clear();
    }
    DropPlayedUnit();
    RemoveFiltersAndUnlink();
}

void AudioSource::ChannelGone(SoundKit::Channel channel)
{
    // Handles the end of one channel, main or one-shot; a channel that matches neither removes
    // nothing.
    if (channel == m_Channel)
    {
        m_HasScheduledStart = m_HasScheduledEnd = false;
        m_Channel.stop();
        m_Channel = SoundKit::Channel();
        DropPlayedUnit();
    }
    else
    {
        for (auto it = m_OneShots.begin(); it != m_OneShots.end(); ++it)
            if ((*it)->channel == channel)
            {
                (*it)->channel.stop();
                delete *it;
                // Erasing invalidates the iterator, so the loop must end here.
                m_OneShots.erase(it);
                break;
            }
    }
    RemoveFiltersAndUnlink();
}

void AudioSource::Pause()
{
    m_PausedByScript = true;
    m_Channel.setPaused(true);
}

// Counts as playing while held by a global pause: the channel is paused then, but not by the
// script. Only after Pause are the channel's own playing and paused states consulted.
bool AudioSource::IsPlaying() const
{
    SoundKit::Channel channel = m_Channel;
    bool paused = false;
    if (!channel || channel.getPaused(&paused) != SoundKit::kOK)
        return false;
    if (!m_PausedByScript)
        return true;
    bool playing = false;
    channel.isPlaying(&playing);
    return playing && !paused;
}

void AudioSource::PauseOneShots()
{
    for (OneShot* shot : m_OneShots)
        shot->channel.setPaused(true);
}

void AudioSource::ResumeOneShots()
{
    // One-shots stay paused when all audio is paused, unless the source ignores that pause.
    const bool pause = GetAudioManager().IsAudioPaused() && !m_IgnoreListenerPause;
    for (OneShot* shot : m_OneShots)
        shot->channel.setPaused(pause);
}

void AudioSource::SetScheduledStartTime(double time)
{
    if (!m_Channel)
        return;
    AudioManager& manager = GetAudioManager();
    // Seconds become output samples, moved on by the manager's paused samples: 2 seconds at 48000
    // with 4800 paused gives 100800. The flag set next lets ShiftScheduledTimes move this time
    // later.
    const uint64_t clock = uint64_t(time * manager.GetOutputRate()) + manager.GetPausedSamples();
    m_HasScheduledStart = true;
    // The 64-bit clock is passed as its high and low 32-bit halves.
    m_Channel.setDelay(SoundKit::kDelayDSPClockStart, unsigned(clock >> 32), unsigned(clock));
}

void AudioSource::SetScheduledEndTime(double time)
{
    if (!m_Channel)
        return;
    AudioManager& manager = GetAudioManager();
    const uint64_t clock = uint64_t(time * manager.GetOutputRate()) + manager.GetPausedSamples();
    m_HasScheduledEnd = true;
    m_Channel.setDelay(SoundKit::kDelayDSPClockEnd, unsigned(clock >> 32), unsigned(clock));
}

void AudioSource::ShiftScheduledTimes(uint64_t delta)
{
    if (!m_Channel)
        return;
    for (auto [has, type] : {std::pair<bool, int>{m_HasScheduledStart, SoundKit::kDelayDSPClockStart}, {m_HasScheduledEnd, SoundKit::kDelayDSPClockEnd}})
    {
        // Only times that were really scheduled are moved.
        if (!has)
            continue;
        unsigned int high = 0, low = 0;
        m_Channel.getDelay(type, &high, &low);
        // Joined into 64 bits before adding so that a carry reaches the high half: 0 and
        // 0xFFFFFFFF plus 1 becomes 1 and 0.
        const uint64_t shifted = (uint64_t(high) << 32 | low) + delta;
        m_Channel.setDelay(type, unsigned(shifted >> 32), unsigned(shifted));
    }
}

void AudioSource::Shutdown()
{
    // Playback ends first, then the filters' units go, and the groups that held them last.
    Stop(true);
    if (GameObject* gameObject = GetGameObjectPtr())
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Component* component = gameObject->GetComponentAtIndex(i);
            if (component == nullptr)
                continue;
            // Script components don't derive from the audio filter class, so they are recognised
            // by their owner interface instead.
            if (component->IsDerivedFrom(kClassAudioFilter))
                static_cast<AudioFilter*>(component)->ReleaseDSP();
            else if (AudioScriptFilterOwner* owner = dynamic_cast<AudioScriptFilterOwner*>(component))
                owner->DestroyAudioFilter();
        }
    ReleaseGroups();
}

float AudioSource::GetTime() const
{
    AudioClip* clip = GetClip();
    if (clip == nullptr)
        return 0.0f;
    SoundKit::Channel channel = m_Channel;
    unsigned int position = 0;
    if (channel && channel.getPosition(&position, SoundKit::kTimeUnitMS) == SoundKit::kOK)
        return float(position) / 1000.0f;
    // Without a readable channel, this is where the next play would start: sample 22050 of a 44100
    // clip gives 0.5.
    return clip->GetFrequency() > 0 ? float(m_StartSample) / float(clip->GetFrequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    // Moves the live channel, while the start sample below serves the next Play. At 44100, 1.5
    // seconds gives 1500 ms and sample 66150; negative times count as 0.
    m_Channel.setPosition(unsigned(std::max(0.0f, seconds) * 1000.0f), SoundKit::kTimeUnitMS);
    AudioClip* clip = GetClip();
    m_StartSample = clip != nullptr ? unsigned(std::max(0.0f, seconds) * float(clip->GetFrequency())) : 0;
}

unsigned int AudioSource::GetTimeSamples() const
{
    SoundKit::Channel channel = m_Channel;
    unsigned int position = 0;
    if (channel && channel.getPosition(&position, SoundKit::kTimeUnitPCM) == SoundKit::kOK)
        return position;
    return m_StartSample;
}

void AudioSource::SetTimeSamples(unsigned int samples)
{
    m_Channel.setPosition(samples, SoundKit::kTimeUnitPCM);
    m_StartSample = samples;
}

void AudioSource::GetOutputData(float* data, int count, int channelOffset)
{
    // Without a main channel the buffer is left as it was, and one-shots are not included.
    if (m_Channel)
        m_Channel.getWaveData(data, count, channelOffset);
}

void AudioSource::GetSpectrumData(float* data, int count, int channelOffset, int window)
{
    if (m_Channel)
        m_Channel.getSpectrum(data, count, channelOffset, window);
}

void AudioSource::Update()
{
    // Mode 0 means undecided, so the manager is asked. Mode 2 updates here and mode 1 in
    // FixedUpdate, so a source is not updated by both.
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = GetAudioManager().GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 2)
        Update3D();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0 && GetGameObjectPtr() != nullptr)
        m_VelocityUpdateMode = GetAudioManager().GetVelocityUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == 1)
        Update3D();
}

void AudioSource::Update3D()
{
    if (!GetEnabled() || !IsActive())
        return;
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        // Stays false if the call fails to fill it, so a dead channel is removed like a finished
        // one.
        bool playing = false;
        (*it)->channel.isPlaying(&playing);
        if (playing && Update3DAttributes((*it)->channel))
        {
            ++it;
            continue;
        }
        (*it)->channel.stop();
        delete *it;
        it = m_OneShots.erase(it);
    }
    if (m_Channel)
    {
        bool paused = false;
        // The main channel ended by itself; the handle is cleared so that no later call uses it.
        if (m_Channel.getPaused(&paused) == SoundKit::kErrInvalidHandle)
        {
            m_HasScheduledStart = m_HasScheduledEnd = false;
            m_Channel = SoundKit::Channel();
        }
        else if (!paused)
            Update3DAttributes(m_Channel);
    }
}

// Returns false only for an invalid channel, which makes Update3D drop a one-shot. Without a
// transform nothing is sent, but the channel is kept.
bool AudioSource::Update3DAttributes(SoundKit::Channel channel)
{
    bool playing = false;
    if (channel.isPlaying(&playing) == SoundKit::kErrInvalidHandle)
        return false;
    GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? GetComponent<Transform>(*gameObject) : nullptr;
    if (transform == nullptr)
        return true;
    const Vector3f position = transform->GetPosition();
    // A source on a game object with a rigidbody moves at the rigidbody's velocity, any other at
    // the speed of its position's change.
    Vector3f velocity;
    if (const auto* body = static_cast<const Rigidbody*>(GetComponentDerived(*gameObject, kClassRigidbody)))
        velocity = body->GetVelocity();
    else
    {
        const float inverseDelta = GetTimeManagerPtr() != nullptr ? GetTimeManager().GetInvDeltaTime() : 0.0f;
        // Moving 0.5 units in a step of 0.02 seconds gives a velocity of 25.
        velocity = (position - m_LastPosition) * inverseDelta;
    }
    const Vector3f direction = UnitOrZero(transform->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)));
    channel.set3DConeOrientation(&direction);
    channel.set3DAttributes(&position, &velocity);
    if (AudioListener* listener = GetAudioManager().GetActiveListener())
    {
        const float distance = Magnitude(position - listener->GetLastPosition());
        // Distance as a fraction of the maximum, the time axis shared by the curves below.
        const float t = m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f;
        channel.set3DPanLevel(EvaluateClamped(m_PanLevelCurve, t));
        if (GetClip() != nullptr)
            channel.set3DSpread(EvaluateClamped(m_SpreadCurve, t) * 360.0f);
        if (AudioLowPassFilter* lowPass = static_cast<AudioLowPassFilter*>(GetComponentDerived(*gameObject, kClassAudioLowPassFilter));
            lowPass != nullptr && lowPass->GetCustomCutoffCurve().GetKeyCount() > 1)
        {
            // Maps curve values to a cutoff in reverse: 0 gives 22000, 0.5 gives 11005 and 1 gives
            // 10. A curve with one key leaves the filter's own cutoff alone.
            lowPass->SetCutoffFrequency(EvaluateClamped(lowPass->GetCustomCutoffCurve(), t) * -21990.0f + 22000.0f);
            lowPass->Update();
        }
    }
    m_LastPosition = position;
    return true;
}

float AudioSource::GetRolloffGain(float distance)
{
    const float minimum = m_MinDistance, maximum = m_MaxDistance;
    float gain = 1.0f;
    switch (m_RolloffMode)
    {
    case 0:
    {
        float d = distance;
        const float scale = GetAudioManagerPtr() != nullptr ? GetAudioManager().GetRolloffScale() : 1.0f;
        // Only the part beyond the minimum is scaled: minimum 1, distance 11 and scale 0.5 give 6,
        // and so a gain of 1/6.
        if (minimum < d && scale != 1.0f)
            d = minimum + (d - minimum) * scale;
        gain = minimum / std::max(1e-6f, d);
        break;
    }
    // Falls in a straight line: from 0 to 500, distance 125 gives 0.75. An empty span gives full
    // gain instead of dividing by zero.
    case 1: gain = maximum - minimum <= 0.0f ? 1.0f : (maximum - distance) / (maximum - minimum); break;
    case 2: gain = maximum <= 0.0f ? 1.0f : m_RolloffCurve.EvaluateCurve(distance / maximum); break;
    default: break;
    }
    // Inside the minimum distance the first two modes exceed 1, so this limits them to full gain.
    return std::clamp(gain, 0.0f, 1.0f);
}

void AudioSource::AddToManager()
{
    // Starts only in play mode, and not when the source is already playing, since Play would
    // restart it.
    if (m_PlayOnAwake && IsPlayMode() && !IsPlaying() && IsActive() && GetEnabled())
        Play(0.0);
}

void AudioSource::RemoveFromManager() { Stop(true); }

void RegisterAudioSourceClassID()
{
    RegisterClassCallbacks(
        kClassAudioSource, [] { RegisterEngineClass<AudioSource>(); },
        [] { RegisterMessageHandler(AudioSource::kClassID, kOnDidAddComponent, &OnDidAddComponentMessage, kClassComponent); }, nullptr,
        nullptr);
}
