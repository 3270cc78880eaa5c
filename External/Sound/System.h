#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
struct ChannelState;
class Output;
class RecordDriver;

// The kit's one system: output, channel pool, group tree, 3D listener, mixer clock.
// Created by System_Create; every call takes the mixer lock.
class System
{
public:
    System();
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // The system that channel handles resolve against (the last created; null after release).
    static System* Current();

    Result setOutput(int output);
    Result getOutput(int* output);
    // One driver when a playback device opens, none otherwise (no-sound output then).
    Result getNumDrivers(int* count);
    Result getDriver(int* driver);
    Result setDriver(int driver);
    Result getDriverCaps(int driver, int* caps, int* minFrequency, int* speakerMode);
    Result setSpeakerMode(int mode);
    Result getSpeakerMode(int* mode);
    // Block length in frames (64 .. 8192) and block count of the output queue; before init.
    Result setDSPBufferSize(unsigned int length, int count);
    Result getDSPBufferSize(unsigned int* length, int* count);
    // Output rate 8000 .. 192000 (before init); the mixer always mixes stereo float.
    Result setSoftwareFormat(int rate, int format, int outputChannels, int maxInputChannels, int resampler);
    Result getSoftwareFormat(int* rate, int* format, int* outputChannels, int* maxInputChannels, int* resampler, int* bits);
    Result setStreamBufferSize(unsigned int size, int unit);
    Result getStreamBufferSize(unsigned int* size, int* unit);
    Result init(int maxChannels, unsigned int flags, void* driverData);
    // Stops every channel and the output; objects stay until released.
    Result close();
    // close, then the object is deleted.
    Result release();
    // Ends channels whose delayed end passed; on an output with its own thread nothing else.
    Result update();

    Result setCallback(SystemCallback callback);
    Result set3DRolloffCallback(RolloffCallback callback);
    Result set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    Result get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);
    Result set3DListenerAttributes(int listener, const Vector3f* position, const Vector3f* velocity, const Vector3f* forward,
                                   const Vector3f* up);

    Result getMasterChannelGroup(ChannelGroup** group);
    Result createChannelGroup(const char* name, ChannelGroup** group);
    // nameOrData: a UTF-8 path (or UTF-16 with kModeUnicode), the bytes (kModeOpenMemory, length
    // in info), or null (kModeOpenUser). Unreadable data answers kErrFormat.
    Result createSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound);
    Result createStream(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound);
    Result createDSPByType(int type, DSP** dsp);
    Result createDSP(const DSPDescription* description, DSP** dsp);
    // A 3D reverb, active, sending nothing until its properties are set.
    Result createReverb(Reverb** reverb);
    Result playSound(int index, Sound* sound, bool paused, Channel* channel);
    Result playDSP(int index, DSP* dsp, bool paused, Channel* channel);
    Result getChannelsPlaying(int* count);
    // Output frames mixed since init.
    Result getDSPClock(unsigned int* high, unsigned int* low);
    // The mix of the master group's last block.
    Result getWaveData(float* values, int numValues, int channelOffset);

    // Recording. The drivers: "File" (a WAV file given by SetRecordSourceFile) when a test names
    // one, then the output library's capture devices in its order; listed again by every
    // getRecordNumDrivers. Caps: a capture device's sample formats; rates 8,000 to 48,000.
    Result getRecordNumDrivers(int* count);
    Result getRecordDriverInfo(int driver, char* name, int nameLength);
    Result getRecordDriverCaps(int driver, int* caps, int* minFrequency, int* maxFrequency);
    Result recordStart(int driver, Sound* sound, bool loop);
    Result recordStop(int driver);
    Result getRecordPosition(int driver, unsigned int* position);
    Result isRecording(int driver, bool* recording);
    // Tests: a record driver named "File" fed from a WAV file at real-time pace (empty: none).
    static void SetRecordSourceFile(const std::string& path);

    // Loopback output: mixes frames and renders them through the loopback device into
    // out (frames x 2 floats).
    Result RenderLoopback(float* out, int frames);
    // Every later mixed block is appended to a 16-bit stereo WAV file at that path, through
    // close and init, until the system is released (empty stops and finishes the file).
    Result SetMixRecording(const std::string& path);

    // Mixer internals used by the kit's own objects (the lock is held).
    std::recursive_mutex& Lock() { return m_Lock; }
    ChannelState* Resolve(uint32_t handle);
    void ForgetGroup(ChannelGroup* group);
    void ForgetDSP(DSP* dsp);
    void ForgetSound(Sound* sound);
    void ForgetReverb(Reverb* reverb);
    void EndChannel(ChannelState& state);
    int OutputRate() const { return m_Rate; }
    unsigned int BlockLength() const { return m_BlockLength; }
    uint64_t Clock() const { return m_Clock; }
    RolloffCallback GetRolloffCallback() const { return m_RolloffCallback; }
    // Mixes one block of frames (<= the block length) into out (stereo); the lock is held.
    void MixBlock(float* out, int frames);

private:
    friend class Output;
    Result PlayInto(int index, Sound* sound, DSP* dsp, bool paused, Channel* channel);
    void MixChannel(ChannelState& state, float* groupBuffer, int frames);

    std::recursive_mutex m_Lock;
    int m_OutputType = kOutputAutoDetect;
    int m_SpeakerMode = kSpeakerStereo;
    int m_Rate = 44100;
    unsigned int m_BlockLength = 1024;
    int m_BlockCount = 4;
    unsigned int m_StreamBufferSize = 16384;
    bool m_Initialized = false;
    bool m_DeviceProbed = false;
    bool m_HasDevice = false;
    uint64_t m_Clock = 0;
    SystemCallback m_Callback = nullptr;
    RolloffCallback m_RolloffCallback = nullptr;
    float m_DopplerScale = 1.0f, m_DistanceFactor = 1.0f, m_RolloffScale = 1.0f;
    // The listener stands at the origin at rest until the engine places it.
    Vector3f m_ListenerPosition = Vector3f::zero(), m_ListenerVelocity = Vector3f::zero();
    Vector3f m_ListenerForward{0.0f, 0.0f, 1.0f}, m_ListenerUp{0.0f, 1.0f, 0.0f};
    std::vector<ChannelState> m_Channels;
    std::vector<ChannelGroup*> m_Groups;  // every group made, the master first
    std::vector<DSP*> m_DSPs;
    std::vector<Sound*> m_Sounds;
    std::vector<Reverb*> m_Reverbs;
    std::vector<float> m_ReverbBus;  // this block's sends of every channel not opted out, stereo
    ChannelGroup* m_Master = nullptr;
    std::unique_ptr<Output> m_Output;
    void ListRecordDrivers();
    bool IsFileRecordDriver(int driver) const;
    std::unique_ptr<RecordDriver> m_Record;
    std::vector<std::string> m_RecordDrivers;
    bool m_RecordDriversListed = false;
    std::vector<float> m_LastBlock;  // the master's last mix, stereo
    struct MixRecorder;
    std::unique_ptr<MixRecorder> m_MixRecorder;
};
} // namespace SoundKit
