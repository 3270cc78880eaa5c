/*
 * Keeps the settings and playback state of a sound-emitting scene component and links them to
 * mixer channels. Playback state has two forms: a single channel handle for the main clip, and one
 * separately allocated record for each one-shot. Calls arrive from game code through the play,
 * stop and setting methods, while the mixer comes back with only a channel, whose user data leads
 * to the owning source. Two embedded list nodes and the small schedule accessors let outside code
 * track a source without holding state of its own for it.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "External/Sound/SoundKit.h"
#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"

// A declaration is enough here because the clip is used only by pointer, by reference and inside
// PPtr; code that reaches into a clip needs its full header.
class AudioClip;

// The component that plays clips at its position: one main channel (Play), fire-and-forget
// one-shot channels (PlayOneShot), and two private groups ("Dry Group" into "Wet Group", which
// carries the game object's filters) into one of the manager's four routing groups. Its 3D
// behaviour follows three curves over distance / max distance: rolloff, pan level and spread.
// Main thread, except the rolloff callback (mixer thread, under the mixer lock).
class AudioSource : public AudioBehaviour
{
public:
    static constexpr int kClassID = kClassAudioSource;

    // One PlayOneShot playback.
    struct OneShot
    {
        SoundKit::Channel channel;
        PPtr<AudioClip> clip;
        // Kept per playback, since several one-shots of one source can overlap with different
        // scales.
        float volumeScale = 1.0f;
        // Leads from a tagged record back to its owner: user data 0x1001 has bit 0 set, so the
        // record is at 0x1000 and this field gives the source. It has to be set before the record
        // is used for such a lookup, or the lookup yields null.
        AudioSource* source = nullptr;
    };

    AudioSource(MemoryLabel label, ObjectCreationMode mode);
    ~AudioSource() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    // Node version 3: the behaviour part, "m_audioClip", "m_PlayOnAwake" (0x800), ..., the three
    // curves "rolloffCustomCurve", "panLevelCustomCurve", "spreadCustomCurve".
    DECLARE_OBJECT_SERIALIZE()

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // 0 now; positive: that audio time; negative: after -time seconds.
    void Play(double time = 0.0);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Pause();
    bool IsPlaying() const;
    void SetScheduledStartTime(double time);
    void SetScheduledEndTime(double time);
    void ShiftScheduledTimes(uint64_t delta);
    void PauseOneShots();
    void ResumeOneShots();
    void ChannelGone(SoundKit::Channel channel);
    void Shutdown();
    void AttachFilters();
    void SetupGroups();
    void ApplyAllSettings();
    void Update3D();
    bool Update3DAttributes(SoundKit::Channel channel);
    // The distance gain by rolloff mode, 0 .. 1.
    float GetRolloffGain(float distance);

    float GetTime() const;
    void SetTime(float seconds);
    // Sample positions are exact where float seconds are not: from 256 s on, neighbouring floats
    // lie 1/32768 s apart, which is more than one sample at 44100 Hz.
    unsigned int GetTimeSamples() const;
    void SetTimeSamples(unsigned int samples);
    void GetOutputData(float* data, int count, int channelOffset);
    void GetSpectrumData(float* data, int count, int channelOffset, int window);

    AudioClip* GetClip() const;
    void SetClip(AudioClip* clip);
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    float GetPan() const { return m_Pan; }
    void SetPan(float pan);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute);
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetDopplerLevel(float level);
    float GetConeInsideAngle() const { return m_ConeInsideAngle; }
    float GetConeOutsideAngle() const { return m_ConeOutsideAngle; }
    float GetConeOutsideVolume() const { return m_ConeOutsideVolume; }
    void SetConeSettings(float inside, float outside, float outsideVolume);
    int GetRolloffMode() const { return m_RolloffMode; }
    // Only stores the mode and touches no channel, so a change is heard once the rolloff gain is
    // next computed.
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    // Pan level and spread have no scalar field; their curves are the only storage, so these
    // accessors and the curve getters below work on the same data.
    float GetPanLevel() const;
    void SetPanLevel(float level);
    float GetSpread() const;
    void SetSpread(float spread);
    bool GetBypassEffects() const { return m_BypassEffects; }
    void SetBypassEffects(bool value);
    bool GetBypassListenerEffects() const { return m_BypassListenerEffects; }
    void SetBypassListenerEffects(bool value);
    bool GetBypassReverbZones() const { return m_BypassReverbZones; }
    void SetBypassReverbZones(bool value);
    bool GetIgnoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool value);
    bool GetIgnoreListenerPause() const { return m_IgnoreListenerPause; }
    void SetIgnoreListenerPause(bool value) { m_IgnoreListenerPause = value; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    void SetVelocityUpdateMode(int mode) { m_VelocityUpdateMode = mode; }
    // Hands out the live curve, so an edit changes this source directly and no setter runs
    // afterwards.
    AnimationCurve& GetRolloffCurve() { return m_RolloffCurve; }
    AnimationCurve& GetPanLevelCurve() { return m_PanLevelCurve; }
    AnimationCurve& GetSpreadCurve() { return m_SpreadCurve; }

    SoundKit::Channel GetChannel() const { return m_Channel; }
    // The list is read-only but the records it points to are not. Adding or removing a one-shot
    // during a loop over it invalidates the iterators.
    const std::vector<OneShot*>& GetOneShots() const { return m_OneShots; }
    // Returned by reference because list code must link the node inside this source, not a copy.
    ListNode<AudioSource>& GetPlayingNode() { return m_PlayingNode; }
    ListNode<AudioSource>& GetScheduledNode() { return m_ScheduledNode; }
    double GetScheduledTime() const { return m_ScheduledTime; }
    // Stores the number alone; the start flag is changed separately, so a caller has to keep the
    // two in step.
    void SetScheduledTime(double time) { m_ScheduledTime = time; }
    bool HasScheduledStart() const { return m_HasScheduledStart; }
    bool HasScheduledEnd() const { return m_HasScheduledEnd; }
    void SetHasScheduledStart(bool value) { m_HasScheduledStart = value; }
    bool IsPausedByScript() const { return m_PausedByScript; }

private:
    void RemoveFiltersAndUnlink();
    void DropPlayedUnit();
    void ReleaseGroups();
    bool CanPlay();
    // Has no body here, so the definition must be visible where it is instantiated; the inline
    // accessors above cannot rely on it.
    template<class Setter>
    void ForEachChannel(Setter setter);

    AnimationCurve m_PanLevelCurve;
    AnimationCurve m_SpreadCurve;
    AnimationCurve m_RolloffCurve;
    // With both angles at 360 no direction lies outside the cone, so the outside volume has no
    // effect until the angles are narrowed.
    float m_ConeInsideAngle = 360.0f;
    float m_ConeOutsideAngle = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    // Also the scale of the three curves' horizontal axis: at the default 500, a distance of 125
    // samples them at 0.25. Raising it to 1000 moves the same distance to 0.125, so it reshapes
    // pan level and spread as well as a custom rolloff.
    float m_MaxDistance = 500.0f;
    float m_Pan = 0.0f;
    float m_Pitch = 1.0f;
    float m_Volume = 1.0f;
    int m_RolloffMode = 0;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    bool m_IgnoreListenerPause = false;
    // Holds pointers so that growth of the vector never moves a record, whose address may be in
    // use as a channel's user data.
    std::vector<OneShot*> m_OneShots;
    PPtr<AudioClip> m_Clip;
    ListNode<AudioSource> m_PlayingNode;
    SoundKit::Channel m_Channel;
    // Separate from the playing node, so a source can be in a playing list and a scheduled list at
    // once.
    ListNode<AudioSource> m_ScheduledNode;
    double m_ScheduledTime = 0.0;
    // Both groups start as null, so code that can run before they are set up has to test them.
    SoundKit::ChannelGroup* m_DryGroup = nullptr;
    SoundKit::ChannelGroup* m_WetGroup = nullptr;
    bool m_IgnoreListenerVolume = false;
    bool m_PlayOnAwake = true;
    // These flags, not the time, tell whether a start or an end is scheduled; a time of 0.0 is
    // also just the initial value.
    bool m_HasScheduledStart = false;
    bool m_HasScheduledEnd = false;
    int m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition;
    unsigned int m_StartSample = 0;
    // Starts true, so a newly built source reports itself as paused by script before anything has
    // played.
    bool m_PausedByScript = true;
    SoundKit::DSP* m_PlayedUnit = nullptr;
};

// The owner of a channel from its user data: null for none, a one-shot record's source when bit 0
// is set, else the source itself.
AudioSource* GetSourceFromChannelUserData(void* userData);
AudioSource* GetSourceFromChannel(SoundKit::Channel channel);
// The sound layer's rolloff callback (mixer thread).
float SourceRolloffCallback(SoundKit::Channel* channel, float distance);

void RegisterAudioSourceClassID();
