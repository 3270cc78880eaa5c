#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

namespace SoundKit
{
class System;
class Sound;
class ChannelGroup;
class Channel;
struct CreateSoundExInfo;
enum Result : int;
}
class AudioSource;
class AudioListener;
class AudioClip;
class AudioReverbZone;
class AudioWebStream;
class GameObject;

// The scripting host's pair of managed sample arrays (script-fed clips and script filters). The
// manager owns the one instance; the host makes it on first use.
class AudioScriptBuffers
{
public:
    virtual ~AudioScriptBuffers() = default;
};

// The project's audio settings and the owner of the sound layer's system: it starts, restarts
// and shuts the system down, builds the routing groups every source plays through, keeps the
// registries of listeners, playing and paused sources, scheduled starts and reverb zones, and
// runs the two audio passes of each frame. Global game manager in slot 3. Main thread.
class AudioManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassAudioManager;

    AudioManager(MemoryLabel label, ObjectCreationMode mode);
    ~AudioManager() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // "m_Volume" (meta 0x800), "Rolloff Scale", "m_SpeedOfSound", "Doppler Factor",
    // "Default Speaker Mode", "m_DSPBufferSize", "m_DisableAudio".
    DECLARE_OBJECT_SERIALIZE()

    bool StartSoundSystem();
    void ShutdownSoundSystem();
    void RestartSoundSystem();
    // True for result 0; otherwise stores the code and the layer's text and logs message + text.
    bool CheckKitResult(int result, const char* message);
    void SetSpeakerMode(int mode);
    int GetSpeakerMode() const { return m_SpeakerMode; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    int GetDriverCaps() const { return m_DriverCaps; }
    // Without a system nothing changes, not even the stored value.
    void SetListenerVolume(float volume);
    float GetListenerVolume() const { return m_ListenerVolume; }

    SoundKit::Sound* CreateSound(const char* nameOrData, SoundKit::CreateSoundExInfo& info, uint32_t mode, bool hardware);
    // A sound reading the download through the web-file callbacks: a stream in real time (it plays
    // what has arrived and waits in silence for the rest), else a sample decoded whole. Null on
    // failure, the layer's code and text kept (kErrNotReady: too little has arrived yet).
    SoundKit::Sound* CreateSoundFromWeb(AudioWebStream* download, bool is3D, int type, int format, int frequency, int channels,
                                        bool realTime);
    // A channel of the sound, paused when asked or while the global pause holds; none on failure.
    SoundKit::Channel PlaySound(SoundKit::Sound* sound, bool paused);
    void UpdateListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up, const Vector3f& forward);
    // 1 (fixed pass) when the game object or an ancestor carries a rigidbody, else 2.
    int GetVelocityUpdateMode(GameObject& gameObject) const;

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* GetActiveListener();
    void AddPlayingSource(AudioSource& source, bool paused);
    void RemoveSource(AudioSource& source);
    void AddReverbZone(AudioReverbZone& zone);
    void RemoveReverbZone(AudioReverbZone& zone);

    // Scheduled playback and the mixer clock.
    void ScheduleSource(AudioSource& source, double time);
    void ProcessScheduledSources();
    // Seconds of mixer output outside the global pause.
    double GetDSPTime();
    uint64_t GetPausedSamples() const { return m_PausedTime; }
    uint64_t GetDSPClock() const;
    int GetOutputRate() const;
    void SetAudioPaused(bool paused);
    bool IsAudioPaused() const { return m_IsPaused; }

    AudioScriptBuffers* GetScriptAudioBuffers() const { return m_ScriptBuffers.get(); }
    void SetScriptAudioBuffers(std::unique_ptr<AudioScriptBuffers> buffers) { m_ScriptBuffers = std::move(buffers); }

    // Microphone: the recording drivers by name (duplicates suffixed " 1", " 2" ...).
    std::vector<std::string> GetMicrophoneDevices();
    int FindMicrophoneDevice(const std::string& name);
    void GetMicrophoneDeviceCaps(int driver, int* minFrequency, int* maxFrequency);
    // The instance ID of a new clip named "Microphone" recording into it, 0 on refusal.
    int StartMicrophone(int driver, bool loop, int lengthSeconds, int frequency);
    void EndMicrophone(int driver);
    bool IsMicrophoneRecording(int driver);
    unsigned int GetMicrophonePosition(int driver);

    void FixedUpdate();
    void Update();

private:
    // A created sound plays once (loop off); a failure keeps the layer's code and text, null.
    SoundKit::Sound* FinishCreatedSound(SoundKit::Result result, SoundKit::Sound* sound);
    // The recording's sound: mono, in the driver's preferred format, frequency x length samples.
    SoundKit::Sound* CreateRecordSound(int driver, int lengthSeconds, int frequency);

public:

    SoundKit::System* GetSystem() const { return m_Running ? m_System : nullptr; }
    SoundKit::System* GetSystemObject() const { return m_System; }
    SoundKit::ChannelGroup* GetGroupFXIgnoreVolume() const { return m_FXIgnoreVolume; }
    SoundKit::ChannelGroup* GetGroupFXUseVolume() const { return m_FXUseVolume; }
    SoundKit::ChannelGroup* GetGroupNoFXIgnoreVolume() const { return m_NoFXIgnoreVolume; }
    SoundKit::ChannelGroup* GetGroupNoFXUseVolume() const { return m_NoFXUseVolume; }
    float GetRolloffScale() const { return m_RolloffScale; }
    void SetRolloffScale(float scale) { m_RolloffScale = scale; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    float GetVolume() const { return m_Volume; }
    bool IsAudioDisabled() const { return m_DisableAudio; }
    void SetDisableAudio(bool disable) { m_DisableAudio = disable; }
    void SetDSPBufferSize(int length) { m_DSPBufferSize = length; }
    int GetDSPBufferSizeSetting() const { return m_DSPBufferSize; }
    int GetLastResult() const { return m_LastResult; }
    const std::string& GetLastErrorText() const { return m_LastErrorText; }
    // The output the next start opens: 0 the device (or none), 2 the loopback device (tests).
    static void SetOutputOverride(int output);
    // Every block mixed by the next system made is written to that WAV file (the player's
    // "-recordAudio"); empty: none.
    static void SetMixRecordingPath(const std::string& path);
    List<AudioSource>& GetPlayingSources() { return m_Sources; }
    List<AudioSource>& GetPausedSources() { return m_PausedSources; }

private:
    bool OpenOutput();
    // Every script component's filter unit: destroyed (shutdown), or fetched again and bypassed
    // exactly when its behaviour is disabled (restart).
    void DestroyScriptFilters();
    void RecreateScriptFilters();

    float m_Volume = 1.0f;
    float m_ListenerVolume = 1.0f;
    float m_RolloffScale = 1.0f;
    bool m_IsPaused = false;
    List<AudioSource> m_Sources;
    List<AudioSource> m_PausedSources;
    List<AudioListener> m_Listeners;
    List<AudioSource> m_ScheduledSources;
    List<AudioReverbZone> m_ReverbZones;
    std::map<std::string, int> m_MicrophoneDevices;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    SoundKit::System* m_System = nullptr;
    SoundKit::ChannelGroup* m_Master = nullptr;
    SoundKit::ChannelGroup* m_FXIgnoreVolume = nullptr;
    SoundKit::ChannelGroup* m_FXUseVolume = nullptr;
    SoundKit::ChannelGroup* m_NoFXIgnoreVolume = nullptr;
    SoundKit::ChannelGroup* m_NoFXUseVolume = nullptr;
    int m_SpeakerMode = 2;
    int m_ActiveSpeakerMode = 2;
    int m_DriverCaps = 0;
    int m_DriverSpeakerMode = 2;
    int m_DSPBufferSize = 0;
    std::string m_LastErrorText;
    int m_LastResult = 0;
    std::unique_ptr<AudioScriptBuffers> m_ScriptBuffers;
    uint64_t m_PausedTime = 0;
    uint64_t m_PauseStart = 0;
    bool m_DisableAudio = false;
    bool m_Running = false;
};

AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();
// The global pause of all audio (the player's pause and the listener's script pause).
void SetAudioPaused(bool paused);

void RegisterAudioManagerClassID();
