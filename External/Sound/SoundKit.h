#pragma once

// Our sound layer: a software mixer with the object model the audio engine drives - one System,
// Sounds (decoded samples or streams), Channels (one playback of a sound or of a DSP unit),
// ChannelGroups (a tree the channels mix through, each with a DSP chain) and DSP units (built-in
// effects and callback units). The mix goes out through OpenAL Soft: a device's streaming source,
// a loopback device that the caller renders synchronously, or nowhere (no-sound output paced by
// the wall clock). Only this folder includes the OpenAL, Vorbis and mpg123 headers.
//
// Threads: every public call takes the system's mixer lock, so the engine may call from any
// thread; the mixer (an output thread, or the caller of RenderLoopback) runs the rolloff callback,
// PCM callbacks and DSP read callbacks with that lock held.

#include <cstdint>

#include "Runtime/Math/Vector3.h"

namespace SoundKit
{
class System;
class Sound;
class ChannelGroup;
class DSP;
class Reverb;

// Result codes. The engine tests kOK, kErrFormat (a format the decoders do not read) and
// kErrInvalidHandle (a channel that has ended); a null object or handle answers kErrInvalidParam.
// User-file callbacks answer kErrNotReady for bytes that have not arrived yet, kErrFileEOF at the
// end of the file and kErrFileCouldNotSeek for a refused seek.
enum Result : int
{
    kOK = 0,
    kErrChannelAlloc = 3,
    kErrFileBad = 19,
    kErrFileCouldNotSeek = 20,
    kErrFileEOF = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialized = 28,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrOutputInit = 60,
    kErrRecord = 67,
    kErrUninitialized = 73,
    kErrUnsupported = 74,
};

// A fixed text for every code ("Unknown error." for others).
const char* ResultText(int result);

// Sound and channel mode bits.
enum Mode : uint32_t
{
    kModeDefault = 0,
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenMemoryPoint = 0x10000000,
    kModeOpenRaw = 0x1000,
    kModeUnicode = 0x1000000,
    kModeMPEGSearch = 0x4000,
    kModeAccurateTime = 0x4000,  // the decoders always know exact lengths
    kModeIgnoreTags = 0x2000000,
    k3DCustomRolloff = 0x4000000,
};

enum TimeUnit : int
{
    kTimeUnitMS = 1,
    kTimeUnitPCM = 2,
    kTimeUnitPCMBytes = 4,
    kTimeUnitRawBytes = 8,
};

// Container or codec of a sound.
enum SoundType : int
{
    kSoundTypeUnknown = 0,
    kSoundTypeAIFF = 2,
    kSoundTypeGCADPCM = 9,
    kSoundTypeIT = 10,
    kSoundTypeMOD = 12,
    kSoundTypeMPEG = 13,
    kSoundTypeOggVorbis = 14,
    kSoundTypeRaw = 16,
    kSoundTypeS3M = 17,
    kSoundTypeUser = 19,
    kSoundTypeWAV = 20,
    kSoundTypeXM = 21,
    kSoundTypeXMA = 22,
    kSoundTypeAudioQueue = 24,
};

enum SoundFormat : int
{
    kFormatNone = 0,
    kFormatPCM8 = 1,
    kFormatPCM16 = 2,
    kFormatPCM24 = 3,
    kFormatPCM32 = 4,
    kFormatPCMFloat = 5,
};
// Bytes of one sample of a PCM format (0 for none).
int BytesPerSample(int format);

enum OutputType : int
{
    kOutputAutoDetect = 0,
    kOutputNoSound = 1,
    kOutputLoopback = 2,  // rendered by System::RenderLoopback
};

enum SpeakerMode : int
{
    kSpeakerRaw = 0,
    kSpeakerMono = 1,
    kSpeakerStereo = 2,
    kSpeakerQuad = 3,
    kSpeakerSurround = 4,
    kSpeaker5Point1 = 5,
    kSpeaker7Point1 = 6,
    kSpeakerSRS5_1Matrix = 7,
};

enum InitFlags : uint32_t
{
    kInitNormal = 0,
    kInitEnableProfile = 0x20,
};

enum ChannelIndex : int
{
    kChannelFree = -1,
    kChannelReuse = -2,
};

enum DelayType : int
{
    kDelayDSPClockStart = 1,
    kDelayDSPClockEnd = 2,
};

enum DSPType : int
{
    kDSPTypeUnknown = 0,
    kDSPTypeMixer = 1,
    kDSPTypeLowPass = 3,
    kDSPTypeHighPass = 5,
    kDSPTypeEcho = 6,
    kDSPTypeDistortion = 8,
    kDSPTypeChorus = 12,
    kDSPTypeSFXReverb = 17,
    kDSPTypeForceInt = 65536,
};

// Parameter indices of the built-in units.
enum
{
    kLowPassCutoff = 0,     // Hz, 10 .. 22000
    kLowPassResonance = 1,  // Q, 1 .. 10
    kHighPassCutoff = 0,
    kHighPassResonance = 1,
    kEchoDelay = 0,     // ms, 10 .. 5000
    kEchoDecayRatio = 1,  // 0 .. 1
    kEchoMaxChannels = 2,
    kEchoDryMix = 3,
    kEchoWetMix = 4,
    kDistortionLevel = 0,  // 0 .. 1
    kChorusDryMix = 0,
    kChorusWetMix1 = 1,
    kChorusWetMix2 = 2,
    kChorusWetMix3 = 3,
    kChorusDelay = 4,   // ms
    kChorusRate = 5,    // Hz
    kChorusDepth = 6,   // 0 .. 1
    // The reverb unit: levels in millibels, times in seconds, references in Hz, percentages.
    kSFXReverbDryLevel = 0,
    kSFXReverbRoom = 1,
    kSFXReverbRoomHF = 2,
    kSFXReverbDecayTime = 3,
    kSFXReverbDecayHFRatio = 4,
    kSFXReverbReflectionsLevel = 5,
    kSFXReverbReflectionsDelay = 6,
    kSFXReverbReverbLevel = 7,
    kSFXReverbReverbDelay = 8,
    kSFXReverbDiffusion = 9,
    kSFXReverbDensity = 10,
    kSFXReverbHFReference = 11,
    kSFXReverbRoomLF = 12,
    kSFXReverbLFReference = 13,
    kDSPParameterCount = 16,
};

// Driver capability bits; a record driver's sample formats are its output-format bits.
enum Caps : int
{
    kCapsNone = 0,
    kCapsOutputMultichannel = 0x4,
    kCapsOutputFormatPCM8 = 0x8,
    kCapsOutputFormatPCM16 = 0x10,
    kCapsOutputFormatPCM24 = 0x20,
    kCapsOutputFormatPCM32 = 0x40,
    kCapsOutputFormatPCMFloat = 0x80,
};

// A script-fed sound's reader: fill length bytes of the sound's format; a stream is read on the
// mixer; a sample once at creation.
typedef Result (*PCMReadCallback)(Sound* sound, void* data, unsigned int length);
typedef Result (*PCMSetPositionCallback)(Sound* sound, int subsound, unsigned int position, int units);
// The gain (0 .. 1) of a 3D channel of a custom-rolloff sound at that distance; runs on the mixer.
typedef float (*RolloffCallback)(class Channel* channel, float distance);
// A sound's file served by its owner (the creation info's user-file callbacks; the name given to
// createSound goes to open as it is). Open reports the file size (0xFFFFFFFF when unknown), a
// handle and user data that the other three get. Read copies what is there and never waits: kOK
// when it filled the request, kErrNotReady when fewer bytes have arrived so far (read again
// later), kErrFileEOF at the end of the file. Streams read on the mixer thread.
typedef Result (*FileOpenCallback)(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
typedef Result (*FileCloseCallback)(void* handle, void* userData);
typedef Result (*FileReadCallback)(void* handle, void* buffer, unsigned int sizeBytes, unsigned int* bytesRead, void* userData);
typedef Result (*FileSeekCallback)(void* handle, unsigned int position, void* userData);
// Device-list change notices; type 0 is "the device list changed".
typedef Result (*SystemCallback)(System* system, int type, void* data1, void* data2);

// Sound creation details. cbsize is sizeof(CreateSoundExInfo).
struct CreateSoundExInfo
{
    int cbsize;
    unsigned int length;      // bytes of memory data or of the file part; a user sound's bytes
    unsigned int fileoffset;  // start of the file part
    int numchannels;          // user and raw sounds
    int defaultfrequency;     // user and raw sounds
    int format;               // user and raw sounds (SoundFormat)
    unsigned int decodebuffersize;
    int initialsubsound;
    int numsubsounds;
    int* inclusionlist;
    int inclusionlistnum;
    PCMReadCallback pcmreadcallback;
    PCMSetPositionCallback pcmsetposcallback;
    void* nonblockcallback;
    const char* dlsname;
    const char* encryptionkey;
    int maxpolyphony;
    void* userdata;
    int suggestedsoundtype;  // SoundType; unknown probes the bytes
    FileOpenCallback useropen;
    FileCloseCallback userclose;
    FileReadCallback userread;
    FileSeekCallback userseek;
    unsigned int speakermap;
    ChannelGroup* initialsoundgroup;
    unsigned int initialseekposition;
    int initialseekpostype;
    int ignoresetfilesystem;
    int cddaforceaspi;
    int audioqueuepolicy;  // 0 hardware first, 1 software only
    unsigned int minmidigranularity;
    int nonblockthreadid;
};

// A 3D reverb's properties: levels in millibels, times in seconds, references in Hz, diffusion and
// density in percent. Environment, EnvDiffusion, modulation and flags are kept, not used.
struct ReverbProperties
{
    int Instance;
    int Environment;
    float EnvDiffusion;
    int Room;
    int RoomHF;
    int RoomLF;
    float DecayTime;
    float DecayHFRatio;
    float DecayLFRatio;
    int Reflections;
    float ReflectionsDelay;
    int Reverb;
    float ReverbDelay;
    float ModulationTime;
    float ModulationDepth;
    float HFReference;
    float LFReference;
    float Diffusion;
    float Density;
    unsigned int Flags;
};

// A reverb send: Room -10000 sends nothing.
struct ReverbChannelProperties
{
    int Direct;
    int Room;
    unsigned int Flags;
    DSP* ConnectionPoint;
};

// What a DSP read callback gets: the unit being run.
struct DSPState
{
    DSP* instance;
    void* plugindata;
    unsigned short speakermask;
};
// Reads length frames of inChannels interleaved floats from in, writes length frames of
// outChannels to out (the kit passes equal counts).
typedef Result (*DSPReadCallback)(DSPState* state, float* in, float* out, unsigned int length, int inChannels, int outChannels);

struct DSPDescription
{
    char name[32];
    unsigned int version;
    int channels;
    void* create;
    void* release;
    void* reset;
    DSPReadCallback read;
    void* setposition;
    int numparameters;
    void* paramdesc;
    void* setparameter;
    void* getparameter;
    void* config;
    int configwidth;
    int configheight;
    void* userdata;
};

// One playback of a sound or a DSP unit: a handle (index and generation) that goes stale when
// the playback ends (every call then answers kErrInvalidHandle). A zero handle answers
// kErrInvalidParam. Copyable value.
class Channel
{
public:
    Channel() = default;
    explicit Channel(uint32_t handle) : m_Handle(handle) {}
    uint32_t GetHandle() const { return m_Handle; }
    explicit operator bool() const { return m_Handle != 0; }
    bool operator==(const Channel& other) const { return m_Handle == other.m_Handle; }

    Result stop();
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    Result isPlaying(bool* playing);
    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);
    Result setPan(float pan);
    Result setMute(bool mute);
    Result setPriority(int priority);
    Result setMode(uint32_t mode);
    Result getMode(uint32_t* mode);
    Result setPosition(unsigned int position, int unit);
    Result getPosition(unsigned int* position, int unit);
    Result setChannelGroup(ChannelGroup* group);
    Result setUserData(void* data);
    Result getUserData(void** data);
    Result getCurrentSound(Sound** sound);
    Result setDelay(int type, unsigned int high, unsigned int low);
    Result getDelay(int type, unsigned int* high, unsigned int* low);
    Result set3DAttributes(const Vector3f* position, const Vector3f* velocity);
    Result set3DMinMaxDistance(float minDistance, float maxDistance);
    Result set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume);
    Result set3DConeOrientation(const Vector3f* orientation);
    Result set3DPanLevel(float level);
    Result set3DSpread(float degrees);
    Result set3DDopplerLevel(float level);
    Result setReverbProperties(const ReverbChannelProperties* properties);
    // The last numValues samples of one output channel of this playback.
    Result getWaveData(float* values, int numValues, int channelOffset);
    Result getSpectrum(float* values, int numValues, int channelOffset, int window);

private:
    uint32_t m_Handle = 0;
};

// The number of the kit (one System per process; its handles resolve against it).
Result System_Create(System** system);
Result Debug_SetLevel(int level);

typedef void* (*AllocHook)(unsigned int size, unsigned int type);
typedef void* (*ReallocHook)(void* pointer, unsigned int size, unsigned int type);
typedef void (*FreeHook)(void* pointer, unsigned int type);
// The kit's own large buffers (decoded samples, mix buffers) go through these hooks.
Result Memory_Initialize(void* pool, int poolLength, AllocHook alloc, ReallocHook realloc, FreeHook free, unsigned int typeFlags);
} // namespace SoundKit
