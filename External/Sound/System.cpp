/*
 * Runs the mixer's central object: it creates and owns groups, sounds, DSP units and reverbs,
 * starts playbacks in a fixed table of channel slots, and turns them into stereo float blocks.
 * Setup calls store rate, block size and output type, which init uses to size the tables and start
 * the Output; after that those settings are refused until close. For each block, MixBlock mixes
 * the active channels into their groups' buffers through MixChannel, folds the group tree into the
 * master, lets the reverbs add to it and advances the frame clock. Public calls and the mixer
 * share this state under one recursive lock, and a Channel handle reaches its slot through
 * Resolve, which compares generations.
 */
#include "External/Sound/System.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "External/Sound/ChannelGroup.h"
#include "External/Sound/ChannelState.h"
#include "External/Sound/DSP.h"
#include "External/Sound/Decoder.h"
#include "External/Sound/Output.h"
#include "External/Sound/RecordDriver.h"
#include "External/Sound/Reverb.h"
#include "External/Sound/SampleMix.h"
#include "External/Sound/Sound.h"
#include "External/Sound/UserFile.h"

namespace SoundKit
{
namespace
{
// The most recently constructed System, returned by Current().
System* gCurrent = nullptr;
// World units per second when the distance factor is 1; MixChannel multiplies it by
// m_DistanceFactor, so a factor of 100 gives 34000.
constexpr float kSpeedOfSound = 340.0f;
constexpr float kPi = 3.14159265358979f;

struct MemoryHooks
{
    AllocHook alloc = nullptr;
    ReallocHook realloc = nullptr;
    FreeHook free = nullptr;
} gHooks;

// UTF-16 (two zero units ending it) to UTF-8, for names passed with kModeUnicode.
std::string Utf16ToUtf8(const char* bytes)
{
    // Units are assembled byte by byte as little-endian, so the name needs no alignment. A
    // surrogate pair joins into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600, written as F0 9F 98 80.
    std::string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    for (;; p += 2)
    {
        uint32_t unit = uint32_t(p[0]) | uint32_t(p[1]) << 8;
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit < 0xDC00)
        {
            // Looking ahead cannot pass the terminator: the current unit is not zero, so at least
            // the two zero bytes follow it.
            const uint32_t low = uint32_t(p[2]) | uint32_t(p[3]) << 8;
            if (low >= 0xDC00 && low < 0xE000)
            {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                p += 2;
            }
        }
        if (unit < 0x80)
            out.push_back(char(unit));
        else if (unit < 0x800)
        {
            out.push_back(char(0xC0 | unit >> 6));
            out.push_back(char(0x80 | (unit & 0x3F)));
        }
        else if (unit < 0x10000)
        {
            out.push_back(char(0xE0 | unit >> 12));
            out.push_back(char(0x80 | (unit >> 6 & 0x3F)));
            out.push_back(char(0x80 | (unit & 0x3F)));
        }
        else
        {
            out.push_back(char(0xF0 | unit >> 18));
            out.push_back(char(0x80 | (unit >> 12 & 0x3F)));
            out.push_back(char(0x80 | (unit >> 6 & 0x3F)));
            out.push_back(char(0x80 | (unit & 0x3F)));
        }
    }
    return out;
}

// v * 32768 rounded half away from zero (std::lround's rule) and clamped to 16 bits; NaN gives
// -32768. Inline arithmetic instead of the library call: in double, x + 0.5 is exact for every
// float x of the 16-bit range, so truncating it rounds as lround does.
inline int16_t PCM16Of(float v)
{
    const double x = double(v * 32768.0f);
    // Written as a negated comparison so that NaN takes this branch too; with x <= -32768.0 a NaN
    // would go on to the int conversion, which is undefined for it.
    if (!(x > -32768.0))
        return -32768;
    if (x >= 32767.0)
        return 32767;
    // Truncation goes towards zero, so the half is added with the sign of x: 2.5 becomes int(3.0)
    // = 3 and -2.5 becomes int(-3.0) = -3.
    return int16_t(x >= 0.0 ? int(x + 0.5) : int(x - 0.5));
}

typedef float FloatLanes __attribute__((vector_size(16)));
typedef int32_t IntLanes __attribute__((vector_size(16)));
typedef int16_t PCM16Lanes __attribute__((vector_size(8)));

// Decoded floats to 16-bit samples, little-endian as the sample data holds them; four a step by
// PCM16Of's rule in float lanes: the clamped product truncated, then moved a step away from zero
// where its fraction (exact: x minus its truncation) is a half or more.
void StorePCM16Samples(const float* in, size_t count, unsigned char* out)
{
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        FloatLanes x;
        // Copied with memcpy because neither the decoder's floats nor the sample bytes need be
        // aligned to a vector.
        std::memcpy(&x, in + i, sizeof(x));
        x *= 32768.0f;
        x = x > -32768.0f ? x : -32768.0f;  // NaN too
        // Both limits apply before the integer conversion, since converting a lane outside the int
        // range is undefined. They are whole numbers, so a clamped lane has no fraction and the
        // rounding step cannot push it out of the 16-bit range.
        x = x < 32767.0f ? x : 32767.0f;
        IntLanes rounded = __builtin_convertvector(x, IntLanes);
        const FloatLanes fraction = x - __builtin_convertvector(rounded, FloatLanes);
        // A true comparison is -1, so subtracting it adds one. For 2.5 the truncation is 2 with
        // fraction 0.5, and 2 - (-1) = 3; for -2.5 it is -2 with fraction -0.5, and -2 + (-1) =
        // -3.
        rounded = rounded - (fraction >= 0.5f) + (fraction <= -0.5f);  // comparisons give -1 or 0
        const PCM16Lanes samples = __builtin_convertvector(rounded, PCM16Lanes);
        std::memcpy(out + i * 2, &samples, sizeof(samples));
    }
    // The last one to three samples go through the scalar form of the same rule, so a value's
    // result does not depend on where it falls in the block.
    for (; i < count; ++i)
    {
        const int16_t s = PCM16Of(in[i]);
        std::memcpy(out + i * 2, &s, 2);
    }
}

// Writes one float sample in the given PCM format and leaves p untouched for an unknown one. The
// caller must provide BytesPerSample(format) bytes at p.
void StoreSample(unsigned char* p, int format, float v)
{
    switch (format)
    {
    // 8-bit PCM is unsigned with silence at 128: -1.0 gives 0, 0.0 gives 128, and 1.0 gives 256,
    // which is clamped to 255.
    case kFormatPCM8: p[0] = uint8_t(std::clamp(int(std::lround(v * 128.0f)) + 128, 0, 255)); break;
    case kFormatPCM16:
    {
        const int16_t s = PCM16Of(v);
        std::memcpy(p, &s, 2);
        break;
    }
    case kFormatPCM24:
    {
        const int32_t s = int32_t(std::clamp(std::llround(double(v) * 8388608.0), -8388608LL, 8388607LL));
        p[0] = uint8_t(s);
        p[1] = uint8_t(s >> 8);
        p[2] = uint8_t(s >> 16);
        break;
    }
    case kFormatPCM32:
    {
        // Scaled in double and clamped in 64 bits, because full scale does not fit: 1.0 gives
        // 2147483648, one more than an int32_t holds, and must come down to 2147483647 before
        // narrowing.
        const int32_t s = int32_t(std::clamp(std::llround(double(v) * 2147483648.0), -2147483648LL, 2147483647LL));
        std::memcpy(p, &s, 4);
        break;
    }
    case kFormatPCMFloat: std::memcpy(p, &v, 4); break;
    default: break;
    }
}
} // namespace

const char* ResultText(int result)
{
    switch (result)
    {
    case kOK: return "No errors.";
    case kErrChannelAlloc: return "Error trying to allocate a channel.";
    case kErrFileBad: return "Error loading file.";
    case kErrFileCouldNotSeek: return "Couldn't perform seek operation.";
    case kErrFileEOF: return "End of file unexpectedly reached while trying to read essential data (truncated data?).";
    case kErrFileNotFound: return "File not found.";
    case kErrFormat: return "Unsupported file or audio format.";
    case kErrInitialized: return "Cannot call this command after System::init.";
    case kErrInvalidHandle: return "An invalid object handle was used.";
    case kErrInvalidParam: return "An invalid parameter was passed to this function.";
    case kErrMemory: return "Not enough memory or resources.";
    case kErrNotReady: return "The specified sound is still in use by the event system, or is not ready.";
    case kErrOutputInit: return "Error initializing output device.";
    case kErrRecord: return "An error occurred trying to initialize the recording device.";
    case kErrUninitialized: return "This command failed because System::init or System::setDriver was not called.";
    case kErrUnsupported: return "A command issued was not supported by this object.";
    default: return "Unknown error.";
    }
}

int BytesPerSample(int format)
{
    switch (format)
    {
    case kFormatPCM8: return 1;
    case kFormatPCM16: return 2;
    case kFormatPCM24: return 3;
    case kFormatPCM32:
    case kFormatPCMFloat: return 4;
    default: return 0;
    }
}

// The new System becomes the one Current() returns. The caller ends it with release, which deletes
// it.
Result System_Create(System** system)
{
    if (system == nullptr)
        return kErrInvalidParam;
    *system = new System();
    return kOK;
}

// The build has no debug output.
Result Debug_SetLevel(int) { return kErrUnsupported; }

// Stores the three hooks as one set, replacing the former set; the pool, its length and the type
// flags are ignored.
Result Memory_Initialize(void*, int, AllocHook alloc, ReallocHook realloc, FreeHook free, unsigned int)
{
    gHooks = {alloc, realloc, free};
    return kOK;
}

// The mix recording: a 16-bit stereo WAV whose sizes are written when it ends.
struct System::MixRecorder
{
    // Owned by the recorder and closed by its destructor; it stays null when SetMixRecording could
    // not open the path.
    FILE* file = nullptr;
    uint32_t frames = 0;
    int rate = 44100;

    // Rewrites the 44 header bytes in place from the current frame count, then returns to the end
    // of the file so that the next block is appended and does not overwrite samples.
    void Header()
    {
        // A frame is two channels of two bytes. With 1000 frames the data size is 4000 and the
        // RIFF size is 4036, which is the whole file less the eight bytes of the RIFF tag and size
        // field.
        const uint32_t dataBytes = frames * 4;
        unsigned char h[44];
        std::memcpy(h, "RIFF", 4);
        const uint32_t riff = 36 + dataBytes;
        std::memcpy(h + 4, &riff, 4);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        const uint32_t fmtSize = 16;
        const uint16_t tag = 1, channels = 2, bits = 16, align = 4;
        const uint32_t r = uint32_t(rate), bytesPerSecond = r * 4;
        std::memcpy(h + 16, &fmtSize, 4);
        std::memcpy(h + 20, &tag, 2);
        std::memcpy(h + 22, &channels, 2);
        std::memcpy(h + 24, &r, 4);
        std::memcpy(h + 28, &bytesPerSecond, 4);
        std::memcpy(h + 32, &align, 2);
        std::memcpy(h + 34, &bits, 2);
        std::memcpy(h + 36, "data", 4);
        std::memcpy(h + 40, &dataBytes, 4);
        std::fseek(file, 0, SEEK_SET);
        std::fwrite(h, 1, 44, file);
        std::fseek(file, 0, SEEK_END);
    }
    // The header's sizes follow every block, so the file is whole however the process ends.
    void Append(const float* stereo, int count, int outputRate)
    {
        rate = outputRate;
        std::vector<unsigned char> bytes(size_t(count) * 4);
        for (int i = 0; i < count * 2; ++i)
            StoreSample(bytes.data() + i * 2, kFormatPCM16, stereo[i]);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        frames += uint32_t(count);
        Header();
    }
    ~MixRecorder()
    {
        if (file != nullptr)
        {
            Header();
            std::fclose(file);
        }
    }
};

// The master group exists from construction on, before init, because new groups are attached to it
// and playbacks start in it. It is listed in m_Groups like the others, so MixBlock clears its
// buffer too.
System::System()
{
    gCurrent = this;
    m_Master = new ChannelGroup(*this, "master");
    m_Groups.push_back(m_Master);
}

// close comes first: it ends the playbacks and stops the output, so no block is being mixed while
// the objects it would read are deleted.
System::~System()
{
    close();
    // This loop and the ones after it walk copies of the lists, so that an erase made through the
    // Forget methods during a deletion cannot invalidate the iteration.
    for (Sound* sound : std::vector<Sound*>(m_Sounds))
        delete sound;
    for (DSP* dsp : std::vector<DSP*>(m_DSPs))
        delete dsp;
    for (Reverb* reverb : std::vector<Reverb*>(m_Reverbs))
        delete reverb;
    for (ChannelGroup* group : std::vector<ChannelGroup*>(m_Groups))
        delete group;
    // A System made later may have taken the place over, and it must stay current when this one
    // goes.
    if (gCurrent == this)
        gCurrent = nullptr;
}

System* System::Current() { return gCurrent; }

Result System::setOutput(int output)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    m_OutputType = output;
    return kOK;
}

Result System::getOutput(int* output)
{
    if (output == nullptr)
        return kErrInvalidParam;
    *output = m_OutputType;
    return kOK;
}

Result System::getNumDrivers(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The device probe runs once per System and its answer is kept, so later calls are cheap and a
    // device that appears afterwards does not change the count.
    if (!m_DeviceProbed)
    {
        m_HasDevice = Output::HasPlaybackDevice();
        m_DeviceProbed = true;
    }
    *count = m_HasDevice ? 1 : 0;
    return kOK;
}

Result System::getDriver(int* driver)
{
    if (driver == nullptr)
        return kErrInvalidParam;
    *driver = 0;
    return kOK;
}

Result System::setDriver(int driver) { return driver == 0 ? kOK : kErrInvalidParam; }

Result System::getDriverCaps(int, int* caps, int* minFrequency, int* speakerMode)
{
    if (caps != nullptr)
        *caps = kCapsNone;
    if (minFrequency != nullptr)
        *minFrequency = 8000;
    if (speakerMode != nullptr)
        *speakerMode = kSpeakerStereo;
    return kOK;
}

Result System::setSpeakerMode(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    if (mode < kSpeakerRaw || mode > kSpeakerSRS5_1Matrix)
        return kErrInvalidParam;
    // Kept for getSpeakerMode; MixBlock produces interleaved stereo in every mode.
    m_SpeakerMode = mode;
    return kOK;
}

Result System::getSpeakerMode(int* mode)
{
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = m_SpeakerMode;
    return kOK;
}

Result System::setDSPBufferSize(unsigned int length, int count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    // Length is in frames per block. It must be settled before init, which sizes m_LastBlock from
    // it and passes both numbers to the Output.
    if (length < 64 || length > 8192 || count < 2 || count > 16)
        return kErrInvalidParam;
    m_BlockLength = length;
    m_BlockCount = count;
    return kOK;
}

Result System::getDSPBufferSize(unsigned int* length, int* count)
{
    if (length != nullptr)
        *length = m_BlockLength;
    if (count != nullptr)
        *count = m_BlockCount;
    return kOK;
}

Result System::setSoftwareFormat(int rate, int, int, int, int)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    if (rate < 8000 || rate > 192000)
        return kErrInvalidParam;
    m_Rate = rate;
    return kOK;
}

Result System::getSoftwareFormat(int* rate, int* format, int* outputChannels, int* maxInputChannels, int* resampler, int* bits)
{
    if (rate != nullptr)
        *rate = m_Rate;
    if (format != nullptr)
        *format = kFormatPCMFloat;
    if (outputChannels != nullptr)
        *outputChannels = 2;
    if (maxInputChannels != nullptr)
        *maxInputChannels = 6;
    if (resampler != nullptr)
        *resampler = 1;
    if (bits != nullptr)
        *bits = 32;
    return kOK;
}

Result System::setStreamBufferSize(unsigned int size, int)
{
    if (size == 0)
        return kErrInvalidParam;
    m_StreamBufferSize = size;
    return kOK;
}

Result System::getStreamBufferSize(unsigned int* size, int* unit)
{
    if (size != nullptr)
        *size = m_StreamBufferSize;
    if (unit != nullptr)
        *unit = kTimeUnitRawBytes;
    return kOK;
}

// Builds the channel table and starts the output. The lock is held throughout, so a block
// requested by a newly started output waits until the table is ready and m_Initialized is set.
Result System::init(int maxChannels, unsigned int, void*)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    // A handle keeps slot number plus one in 12 bits, with 0 meaning no channel, so 4095 is the
    // largest table that Resolve can address.
    if (maxChannels < 1 || maxChannels > 4095)
        return kErrInvalidParam;
    m_Channels.assign(size_t(maxChannels), ChannelState());
    m_LastBlock.assign(size_t(m_BlockLength) * 2, 0.0f);
    int type = m_OutputType;
    if (type == kOutputAutoDetect)
    {
        int drivers = 0;
        // getNumDrivers takes the mixer lock again, which works because the mutex is recursive.
        getNumDrivers(&drivers);
        if (drivers == 0)
            type = kOutputNoSound;
    }
    m_Output = std::make_unique<Output>(*this, type, m_Rate, m_BlockLength, m_BlockCount);
    if (!m_Output->Start())
    {
        // m_Initialized is still false here, so the caller can choose another output type and call
        // init again.
        m_Output.reset();
        return kErrOutputInit;
    }
    m_Initialized = true;
    return kOK;
}

// Ends playbacks and output but keeps sounds, groups, DSP units and reverbs, so init may follow. A
// second call finds nothing active and no output, and does no harm.
Result System::close()
{
    std::unique_ptr<Output> output;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        for (ChannelState& state : m_Channels)
            if (state.active)
                EndChannel(state);
        // Moved to a local so that the Output can be destroyed after the lock is dropped;
        // meanwhile RenderLoopback sees an uninitialized system and returns an error.
        output = std::move(m_Output);
        m_Initialized = false;
        m_Record.reset();
    }
    // The output thread takes the lock for each block: stop it without holding it. A mix
    // recording goes on after a restart (the clock does too).
    output.reset();
    return kOK;
}

// Deletes the object itself together with the sounds, DSP units, reverbs and groups still listed
// in it, so none of those pointers may be used afterwards.
Result System::release()
{
    delete this;
    return kOK;
}

// Mixing is driven by the output, not by this call, so there is nothing to advance and the result
// just tells whether init has succeeded.
Result System::update()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return m_Initialized ? kOK : kErrUninitialized;
}

Result System::setCallback(SystemCallback callback)
{
    m_Callback = callback;
    return kOK;
}

Result System::set3DRolloffCallback(RolloffCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_RolloffCallback = callback;
    return kOK;
}

Result System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The factor is the number of world units in a metre and scales the speed of sound in the
    // Doppler division; zero or less would make that speed zero or negative.
    if (distanceFactor <= 0.0f)
        return kErrInvalidParam;
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return kOK;
}

Result System::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale)
{
    if (dopplerScale != nullptr)
        *dopplerScale = m_DopplerScale;
    if (distanceFactor != nullptr)
        *distanceFactor = m_DistanceFactor;
    if (rolloffScale != nullptr)
        *rolloffScale = m_RolloffScale;
    return kOK;
}

Result System::set3DListenerAttributes(int listener, const Vector3f* position, const Vector3f* velocity, const Vector3f* forward,
                                       const Vector3f* up)
{
    // There is one listener, index 0. A null vector keeps the former value, so a caller may update
    // the position alone.
    if (listener != 0)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (position != nullptr)
        m_ListenerPosition = *position;
    if (velocity != nullptr)
        m_ListenerVelocity = *velocity;
    if (forward != nullptr)
        m_ListenerForward = *forward;
    if (up != nullptr)
        m_ListenerUp = *up;
    return kOK;
}

Result System::getMasterChannelGroup(ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    *group = m_Master;
    return kOK;
}

Result System::createChannelGroup(const char* name, ChannelGroup** group)
{
    if (group == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    ChannelGroup* made = new ChannelGroup(*this, name != nullptr ? name : "");
    m_Groups.push_back(made);
    // A new group mixes into the master until it is added elsewhere.
    m_Master->addGroup(made);
    *group = made;
    return kOK;
}

// Picks one of three sources (PCM callbacks, a file served by the owner, or memory or a path),
// gets a decoder from it, then keeps the decoder for a stream or runs it to the end for a sample.
// From the null check on, every failure leaves *sound null, and the unique_ptr frees the
// half-built sound.
Result System::createSound(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound)
{
    if (sound == nullptr)
        return kErrInvalidParam;
    *sound = nullptr;
    // Checked before any other field is read, since a caller built with a different struct layout
    // would have its fields misread.
    if (info != nullptr && info->cbsize != int(sizeof(CreateSoundExInfo)))
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    auto made = std::make_unique<Sound>(*this);
    made->m_Mode = mode;
    const bool stream = (mode & (kModeCreateStream)) != 0;
    std::unique_ptr<Decoder> decoder;
    if (mode & kModeOpenUser)
    {
        // These checks also protect the division by frameBytes below: with at least one channel
        // and a known format it cannot be zero.
        if (info == nullptr || info->numchannels < 1 || info->numchannels > 8 || info->defaultfrequency < 1 ||
            BytesPerSample(info->format) == 0)
            return kErrInvalidParam;
        // Stereo 16-bit gives 4 bytes a frame, so a length of 176400 bytes is 44100 frames; bytes
        // beyond the last whole frame are dropped.
        const unsigned int frameBytes = unsigned(info->numchannels * BytesPerSample(info->format));
        decoder = OpenUserDecoder(made.get(), info->pcmreadcallback, info->pcmsetposcallback, info->format, info->numchannels,
                                  info->defaultfrequency, info->length / frameBytes);
        made->m_Type = kSoundTypeUser;
        made->m_UserData = info->userdata;
        if (info->pcmreadcallback == nullptr)
        {
            // No reader: a silent sample of that length that the owner fills with lock.
            made->m_Format = info->format;
            made->m_Channels = info->numchannels;
            made->m_Bits = BytesPerSample(info->format) * 8;
            made->m_Frequency = float(info->defaultfrequency);
            made->m_Frames = info->length / frameBytes;
            // Silence is 128 in unsigned 8-bit data and zero bytes in the other formats.
            made->m_Data.assign(size_t(made->m_Frames) * frameBytes, info->format == kFormatPCM8 ? 128 : 0);
            m_Sounds.push_back(made.get());
            *sound = made.release();
            return kOK;
        }
    }
    else if (info != nullptr && info->useropen != nullptr)
    {
        // The owner serves the file; the name goes to its open callback as it is.
        Result result = kOK;
        // Open and OpenUserFileDecoder report their reason through result, which goes back to the
        // caller as it is; this is how a not-ready answer can reach the engine.
        std::unique_ptr<UserFile> file = UserFile::Open(nameOrData, *info, &result);
        if (file == nullptr)
            return result;
        if (file->SizeKnown())
            made->m_EncodedBytes = file->Size();
        decoder = OpenUserFileDecoder(std::move(file), mode, *info, &result);
        if (decoder == nullptr)
            return result;
        made->m_UserData = info->userdata;
    }
    else
    {
        auto bytes = std::make_shared<ByteSource>();
        if (nameOrData == nullptr)
            return kErrInvalidParam;
        if (mode & (kModeOpenMemory | kModeOpenMemoryPoint))
        {
            if (info == nullptr)
                return kErrInvalidParam;
            const auto* data = reinterpret_cast<const unsigned char*>(nameOrData);
            if (mode & kModeOpenMemoryPoint)
                bytes->Borrow(data, info->length);
            else
                bytes->Own(data, info->length);
        }
        else
        {
            // kModeUnicode names are two bytes a character and usually contain zero bytes, so they
            // must be converted before being treated as a C string.
            const std::string path = (mode & kModeUnicode) ? Utf16ToUtf8(nameOrData) : std::string(nameOrData);
            if (!ByteSource::FromFile(path, info != nullptr ? info->fileoffset : 0, info != nullptr ? info->length : 0, *bytes))
                return kErrFileNotFound;
        }
        made->m_EncodedBytes = unsigned(bytes->size);
        Result result = kOK;
        decoder = OpenDecoder(bytes, info != nullptr ? info->suggestedsoundtype : kSoundTypeUnknown, &result);
        if (decoder == nullptr)
            return result;
        if (info != nullptr)
            made->m_UserData = info->userdata;
    }
    // From here the decoder's own description counts, not the caller's info, because the sample
    // data is stored in the decoder's format and played at its rate.
    made->m_Type = decoder->type;
    made->m_Format = decoder->format;
    made->m_Channels = decoder->channels;
    made->m_Bits = BytesPerSample(decoder->format) * 8;
    made->m_Frequency = float(decoder->rate);
    made->m_Frames = decoder->frames;
    if (stream)
        made->m_Decoder = std::move(decoder);
    else
    {
        // A sample: every frame decoded now, kept in the decoder's format.
        const int sampleBytes = BytesPerSample(made->m_Format);
        std::vector<float> chunk(size_t(4096) * made->m_Channels);
        unsigned int total = 0;
        for (;;)
        {
            const unsigned int got = decoder->Read(chunk.data(), 4096);
            if (got == 0)
                break;
            // Grown chunk by chunk because the length may be unknown (m_Frames 0). The write
            // pointer is taken after the resize, which may move the data.
            made->m_Data.resize((size_t(total) + got) * made->m_Channels * sampleBytes);
            unsigned char* p = made->m_Data.data() + size_t(total) * made->m_Channels * sampleBytes;
            if (made->m_Format == kFormatPCM16)
                StorePCM16Samples(chunk.data(), size_t(got) * made->m_Channels, p);
            else
                for (size_t i = 0; i < size_t(got) * made->m_Channels; ++i, p += sampleBytes)
                    StoreSample(p, made->m_Format, chunk[i]);
            total += got;
            // With a known length the loop stops as soon as it is reached: 10000 frames read as
            // 4096, 4096 and 1808 need no fourth Read. With length 0 it runs until Read returns
            // nothing.
            if (made->m_Frames != 0 && total >= made->m_Frames)
                break;
        }
        // The count actually decoded replaces the announced one, so a file that ends early cannot
        // make playback read past m_Data.
        made->m_Frames = total;
    }
    // Listed while the unique_ptr still owns it, so a push_back that throws does not leak the
    // sound.
    m_Sounds.push_back(made.get());
    *sound = made.release();
    return kOK;
}

Result System::createStream(const char* nameOrData, uint32_t mode, CreateSoundExInfo* info, Sound** sound)
{
    return createSound(nameOrData, mode | kModeCreateStream, info, sound);
}

Result System::createDSPByType(int type, DSP** dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    *dsp = nullptr;
    // Rejects types that have no built-in unit before anything is allocated; callback units are
    // made by createDSP.
    switch (type)
    {
    case kDSPTypeLowPass:
    case kDSPTypeHighPass:
    case kDSPTypeEcho:
    case kDSPTypeDistortion:
    case kDSPTypeChorus:
    case kDSPTypeSFXReverb: break;
    default: return kErrUnsupported;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *dsp = new DSP(*this, type);
    m_DSPs.push_back(*dsp);
    return kOK;
}

Result System::createDSP(const DSPDescription* description, DSP** dsp)
{
    if (dsp == nullptr || description == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Takes just the read callback and the user data from the description, which the caller may
    // discard afterwards. The unknown type marks a unit that is not built in.
    DSP* made = new DSP(*this, kDSPTypeUnknown);
    made->m_Read = description->read;
    made->m_UserData = description->userdata;
    m_DSPs.push_back(made);
    *dsp = made;
    return kOK;
}

Result System::createReverb(Reverb** reverb)
{
    if (reverb == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *reverb = new Reverb(*this);
    m_Reverbs.push_back(*reverb);
    return kOK;
}

void System::ForgetReverb(Reverb* reverb) { m_Reverbs.erase(std::remove(m_Reverbs.begin(), m_Reverbs.end(), reverb), m_Reverbs.end()); }

Result System::playSound(int index, Sound* sound, bool paused, Channel* channel)
{
    if (sound == nullptr)
        return kErrInvalidParam;
    return PlayInto(index, sound, nullptr, paused, channel);
}

Result System::playDSP(int index, DSP* dsp, bool paused, Channel* channel)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    return PlayInto(index, nullptr, dsp, paused, channel);
}

// Starts a playback of either a sound or a DSP unit; playSound and playDSP pass exactly one of
// them non-null, and the mixer tells the two kinds apart by that.
Result System::PlayInto(int index, Sound* sound, DSP* dsp, bool paused, Channel* channel)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    // The system picks the slot itself, so kChannelReuse and explicit slot numbers are refused.
    if (index != kChannelFree)
        return kErrInvalidParam;
    if (sound != nullptr && sound->IsStream() && sound->m_StreamInUse)
    {
        // A stream plays on one channel at a time: the new playback takes it over.
        for (ChannelState& state : m_Channels)
            if (state.active && state.sound == sound)
                EndChannel(state);
    }
    int slot = -1;
    for (size_t i = 0; i < m_Channels.size(); ++i)
        if (!m_Channels[i].active)
        {
            slot = int(i);
            break;
        }
    // A full table refuses the new playback; no running channel is displaced, whatever its
    // priority.
    if (slot < 0)
        return kErrChannelAlloc;
    ChannelState& state = m_Channels[size_t(slot)];
    // The generation outlives the reset of the slot. Were it reset as well, a handle from an
    // earlier playback in this slot could match the new one and control it.
    const uint32_t generation = state.generation;
    state = ChannelState();
    state.generation = generation;
    state.active = true;
    state.sound = sound;
    state.dsp = dsp;
    state.group = m_Master;
    state.paused = paused;
    if (sound != nullptr)
    {
        state.mode = sound->m_Mode;
        state.frequency = sound->m_Frequency;
        state.volume = sound->m_DefaultVolume;
        state.pan = sound->m_DefaultPan;
        state.priority = sound->m_DefaultPriority;
        if (sound->IsStream())
        {
            sound->m_StreamInUse = true;
            // Rewound now, as an earlier playback may have left the decoder anywhere. MixChannel
            // seeks once more, to state.frame, when it first mixes the channel.
            sound->SeekStream(0);
        }
    }
    else
    {
        state.mode = kMode2D;
        state.frequency = float(m_Rate);
    }
    const int channels = sound != nullptr ? sound->m_Channels : 2;
    // The size of these two frames is also the channel count that MixChannel works with. A DSP
    // unit counts as stereo, matching the block it generates.
    state.previous.assign(size_t(channels), 0.0f);
    state.current.assign(size_t(channels), 0.0f);
    if (channel != nullptr)
        *channel = Channel(state.Handle(slot));
    return kOK;
}

Result System::getChannelsPlaying(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *count = int(std::count_if(m_Channels.begin(), m_Channels.end(), [](const ChannelState& s) { return s.active; }));
    return kOK;
}

Result System::getDSPClock(unsigned int* high, unsigned int* low)
{
    // Both halves are taken under one lock, so they belong to the same clock value: 4294967301
    // mixed frames read as high 1 and low 5.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (high != nullptr)
        *high = unsigned(m_Clock >> 32);
    if (low != nullptr)
        *low = unsigned(m_Clock);
    return kOK;
}

Result System::getWaveData(float* values, int numValues, int channelOffset)
{
    return m_Master->getWaveData(values, numValues, channelOffset);
}

// Splits a handle into slot number plus one (low 12 bits) and generation (upper 20 bits): 0x5003
// means m_Channels[2] with generation 5. Returns null for a zero slot, a slot beyond the table, a
// free slot or an old generation. Call it with the lock held and use the pointer only while
// holding it, as the mixer can end the channel.
ChannelState* System::Resolve(uint32_t handle)
{
    const uint32_t slot = (handle & 0xFFF);
    if (slot == 0 || slot > m_Channels.size())
        return nullptr;
    ChannelState& state = m_Channels[slot - 1];
    if (!state.active || state.generation != (handle >> 12))
        return nullptr;
    return &state;
}

// Frees a slot and makes its handles stale by moving the generation on. A stream is marked free
// for its next playback; the sound or unit itself is not deleted.
void System::EndChannel(ChannelState& state)
{
    if (state.sound != nullptr && state.sound->IsStream())
        state.sound->m_StreamInUse = false;
    state.active = false;
    // The generation has 20 bits in the handle, so it wraps from 0xFFFFF and skips 0 to restart at
    // 1. An old handle can match again only after its slot has ended 1048575 playbacks.
    state.generation = (state.generation + 1) & 0xFFFFF;
    if (state.generation == 0)
        state.generation = 1;
    state.sound = nullptr;
    state.dsp = nullptr;
}

// Playbacks in a group that goes away continue in the master. Like the other Forget methods it
// takes no lock itself, so the caller must hold the mixer lock while these lists change.
void System::ForgetGroup(ChannelGroup* group)
{
    for (ChannelState& state : m_Channels)
        if (state.active && state.group == group)
            state.group = m_Master;
    m_Groups.erase(std::remove(m_Groups.begin(), m_Groups.end(), group), m_Groups.end());
}

// Channels playing the unit end here, since they would otherwise keep a pointer to it and run it
// in the next block.
void System::ForgetDSP(DSP* dsp)
{
    for (ChannelState& state : m_Channels)
        if (state.active && state.dsp == dsp)
            EndChannel(state);
    m_DSPs.erase(std::remove(m_DSPs.begin(), m_DSPs.end(), dsp), m_DSPs.end());
}

// Ends the sound's playbacks before the sound leaves the list, so the mixer cannot read samples
// through a dangling pointer.
void System::ForgetSound(Sound* sound)
{
    for (ChannelState& state : m_Channels)
        if (state.active && state.sound == sound)
            EndChannel(state);
    m_Sounds.erase(std::remove(m_Sounds.begin(), m_Sounds.end(), sound), m_Sounds.end());
}

// Renders synchronously on the caller's thread; out must hold two floats per frame. An output that
// refuses the request gives kErrUnsupported.
Result System::RenderLoopback(float* out, int frames)
{
    if (out == nullptr || frames < 0)
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized || m_Output == nullptr)
        return kErrUninitialized;
    return m_Output->Render(out, frames) ? kOK : kErrUnsupported;
}

Result System::SetMixRecording(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The running recording is finished first, so its file is complete and closed before the new
    // path is opened, even when both are the same. If the open fails, no recording is active.
    m_MixRecorder.reset();
    if (path.empty())
        return kOK;
    auto recorder = std::make_unique<MixRecorder>();
    recorder->file = std::fopen(path.c_str(), "wb");
    if (recorder->file == nullptr)
        return kErrFileNotFound;
    recorder->rate = m_Rate;
    // Written at once, so the file is a valid WAV with no samples even if no block follows.
    recorder->Header();
    m_MixRecorder = std::move(recorder);
    return kOK;
}

namespace
{
// Constant-power gains of a pan in -1 .. 1.
void PanGains(float pan, float& left, float& right)
{
    // Maps the pan to an angle from 0 to a quarter turn, so the squares of the two gains add up to
    // 1. Pan 0 gives 0.707 on both sides; pan 1 gives left 0 and right 1.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
    left = std::cos(angle);
    right = std::sin(angle);
}
} // namespace

// Adds one block of a channel to its group's buffer: finds the part of the block in which it
// sounds, works out gain, pan and pitch once, then steps through the source with linear
// interpolation. It may end the channel, after which state.sound is null, so each EndChannel is
// followed by a return or is the last step.
void System::MixChannel(ChannelState& state, float* groupBuffer, int frames)
{
    Sound* sound = state.sound;
    const int channels = int(state.previous.size());
    // Cleared before the early returns, so a paused or still waiting channel leaves silence here
    // and not its previous block.
    state.lastBlock.assign(size_t(frames) * 2, 0.0f);
    if (state.paused)
        return;
    int first = 0;
    int last = frames;
    // With the clock at 1000 and 512 frames, a start at 1200 gives first = 200, while a start at
    // 1512 or later leaves the whole block silent. A start already passed begins at frame 0.
    if (state.hasStart && state.startClock > m_Clock)
    {
        if (state.startClock >= m_Clock + uint64_t(frames))
            return;
        first = int(state.startClock - m_Clock);
    }
    bool endsHere = false;
    // In the same block an end at 1300 gives last = 300. An end at exactly 1512 is left to the
    // next block, where last is 0 and the channel ends without sounding. A paused channel has
    // returned above, so its end clock takes effect only once it is resumed.
    if (state.hasEnd && state.endClock < m_Clock + uint64_t(frames))
    {
        last = state.endClock > m_Clock ? int(state.endClock - m_Clock) : 0;
        endsHere = true;
    }

    // Gains and rate of this block.
    float gain = state.mute ? 0.0f : state.volume;
    float pan = state.pan;
    float pitch = 1.0f;
    if ((state.mode & kMode3D) && sound != nullptr)
    {
        const Vector3f offset = state.position - m_ListenerPosition;
        const float distance = Magnitude(offset);
        float attenuation = 0.0f;
        if ((state.mode & k3DCustomRolloff) && m_RolloffCallback != nullptr)
        {
            // The state does not hold its own slot number, so it is found by address to build the
            // handle for the callback. That handle is a local: a callback that wants to keep it
            // must copy the value, not the pointer.
            for (size_t i = 0; i < m_Channels.size(); ++i)
                if (&m_Channels[i] == &state)
                {
                    Channel handle(state.Handle(int(i)));
                    attenuation = std::clamp(m_RolloffCallback(&handle, distance), 0.0f, 1.0f);
                    break;
                }
        }
        else
        {
            // Inverse distance law: with minimum 1, maximum 100 and rolloff scale 1, a distance of
            // 4 gives 1 / (1 + 3) = 0.25. Below the minimum the gain is 1 and beyond the maximum
            // it stops falling. std::clamp requires that minDistance does not exceed maxDistance.
            const float d = std::clamp(distance, state.minDistance, state.maxDistance);
            attenuation = state.minDistance / std::max(1e-6f, state.minDistance + (d - state.minDistance) * m_RolloffScale);
            attenuation = std::min(attenuation, 1.0f);
        }
        // Cone: the angle between the source's facing and the direction to the listener.
        float cone = 1.0f;
        if (state.coneInside < 360.0f || state.coneOutside < 360.0f)
        {
            const float facing = Magnitude(state.coneOrientation);
            // A source without a facing, or one at the listener's position, has no defined angle
            // and keeps the full cone gain.
            if (facing > 1e-6f && distance > 1e-6f)
            {
                // Rounding can bring the cosine slightly past 1, for which acos returns NaN.
                const float cosine = std::clamp(Dot(state.coneOrientation / facing, (m_ListenerPosition - state.position) / distance), -1.0f, 1.0f);
                const float angle = std::acos(cosine) * 360.0f / kPi;  // full cone angle of that direction
                const float inside = std::min(state.coneInside, state.coneOutside);
                const float outside = std::max(state.coneInside, state.coneOutside);
                // Between the cones the gain falls linearly. With cones of 60 and 120 degrees and
                // outside volume 0.2, a listener 45 degrees off the axis has angle 90, half way,
                // and hears 1 - 0.8 * 0.5 = 0.6.
                if (angle >= outside)
                    cone = state.coneOutsideVolume;
                else if (angle > inside)
                    cone = 1.0f + (state.coneOutsideVolume - 1.0f) * (angle - inside) / std::max(1e-6f, outside - inside);
            }
        }
        // Direction in the listener's frame: right = up x forward (left-handed, y up, z forward).
        float pan3D = 0.0f;
        if (distance > 1e-6f)
        {
            const Vector3f right = NormalizeSafe(Cross(m_ListenerUp, m_ListenerForward));
            // A source straight to the right gives 1, one ahead or behind gives 0. Spread narrows
            // this towards the centre: 180 degrees halves it and 360 removes it.
            pan3D = Dot(offset / distance, right) * (1.0f - std::clamp(state.spread / 360.0f, 0.0f, 1.0f));
        }
        const float level = std::clamp(state.panLevel, 0.0f, 1.0f);
        // The pan level blends the 2D and 3D results: 0 keeps plain volume and pan, 1 is fully
        // positional. A 3D gain of 0.25 at level 0.5 gives 1 - 0.75 * 0.5 = 0.625.
        gain *= 1.0f + (attenuation * cone - 1.0f) * level;
        pan = pan + (pan3D - pan) * level;
        // Doppler: the rate seen through the two speeds along the line between them.
        const float scale = m_DopplerScale * state.dopplerLevel;
        if (scale > 0.0f && distance > 1e-6f)
        {
            const float c = kSpeedOfSound * m_DistanceFactor;
            const Vector3f line = offset / distance;
            // The line points from listener to source, so a positive listener speed closes the gap
            // and a positive source speed widens it. Limiting both to 0.9 c keeps the divisor at
            // 0.1 c or more. A source approaching at 34 with c = 340 gives 340 / 306, about 1.11.
            const float listenerTowards = std::clamp(Dot(m_ListenerVelocity, line), -0.9f * c, 0.9f * c);
            const float sourceAway = std::clamp(Dot(state.velocity, line), -0.9f * c, 0.9f * c);
            const float ratio = (c + listenerTowards) / (c + sourceAway);
            // A scale above 1 can exaggerate a falling ratio below zero, so the pitch stops at 0,
            // where the playback stands still.
            pitch = std::max(0.0f, 1.0f + (ratio - 1.0f) * scale);
        }
    }
    float leftGain, rightGain;
    if (channels == 1)
        PanGains(pan, leftGain, rightGain);
    else
    {
        // Sounds with two or more channels get a balance, not a pan: each side stays at full level
        // until the pan moves away from it. Pan 0.5 gives left 0.5 and right 1.
        leftGain = std::min(1.0f, 1.0f - pan);
        rightGain = std::min(1.0f, 1.0f + pan);
    }
    leftGain *= gain;
    rightGain *= gain;
    // Source frames per output frame: a 22050 Hz sound in a 44100 Hz mix steps by 0.5. The sign of
    // the frequency is dropped, so a negative one plays forwards.
    const double step = double(std::fabs(state.frequency)) * pitch / m_Rate;

    std::vector<float> generated;
    if (state.dsp != nullptr)
    {
        // A played unit makes its block from silence.
        generated.assign(size_t(frames) * 2, 0.0f);
        if (!state.dsp->m_Bypass)
            state.dsp->Process(generated.data(), frames, 2);
    }
    // When a mode carries both loop bits, the loop-off bit wins.
    const bool loop = (state.mode & kModeLoopNormal) && !(state.mode & kModeLoopOff);
    auto readFrame = [&](float* into) -> bool {
        if (sound == nullptr)
            return false;
        if (!sound->IsStream())
        {
            if (state.frame + 1 >= sound->m_Frames)
            {
                if (!loop || sound->m_Frames == 0)
                    return false;
                // Fetches the frame after state.frame without moving state.frame; the stepping
                // loop below does that. At the last frame the remainder is 0, so a looping sample
                // interpolates from its end straight into its start.
                sound->ReadSampleFrame((state.frame + 1) % sound->m_Frames, into);
                return true;
            }
            sound->ReadSampleFrame(state.frame + 1, into);
            return true;
        }
        if (sound->ReadStreamFrame(into))
            return true;
        if (!loop)
            return false;
        // One rewind and one retry: a stream that yields nothing even from its start returns false
        // here and cannot spin forever.
        sound->SeekStream(0);
        return sound->ReadStreamFrame(into);
    };
    // Loads the first two frames for interpolation in the first audible block, not when the
    // playback starts, so the position state.frame has by then is used.
    if (!state.primed && sound != nullptr)
    {
        if (!sound->IsStream())
        {
            if (sound->m_Frames == 0)
            {
                EndChannel(state);
                return;
            }
            // The position may lie beyond the end, so it is limited to the last frame.
            sound->ReadSampleFrame(std::min(state.frame, sound->m_Frames - 1), state.previous.data());
            if (!readFrame(state.current.data()))
                state.atEnd = true;
        }
        else
        {
            sound->SeekStream(state.frame);
            if (!sound->ReadStreamFrame(state.previous.data()))
            {
                EndChannel(state);
                return;
            }
            if (!sound->ReadStreamFrame(state.current.data()))
                state.atEnd = true;
        }
        state.primed = true;
    }
    // Sounds that CanMixSampleFrames accepts are mixed by MixSampleFrames with the gains, step and
    // limits worked out above; the loop below handles the rest. A false result means that the
    // playback has finished.
    if (sound != nullptr && CanMixSampleFrames(*sound, state))
    {
        SampleMixTargets targets;
        targets.group = groupBuffer;
        // A null bus means no reverb send, either because the channel has it off or because
        // MixBlock found no active reverb and left the bus empty.
        targets.bus = !state.reverbOff && !m_ReverbBus.empty() ? m_ReverbBus.data() : nullptr;
        targets.last = state.lastBlock.data();
        targets.leftGain = leftGain;
        targets.rightGain = rightGain;
        targets.step = step;
        targets.loop = loop;
        if (!MixSampleFrames(state, *sound, targets, first, last) || endsHere)
            EndChannel(state);
        return;
    }

    for (int i = first; i < last; ++i)
    {
        float left, right;
        if (state.dsp != nullptr)
        {
            left = generated[size_t(i) * 2];
            right = generated[size_t(i) * 2 + 1];
        }
        else
        {
            const float t = float(state.fraction);
            if (channels == 1)
            {
                // Linear interpolation: with previous 0.2, current 0.6 and fraction 0.25 the value
                // is 0.3.
                const float v = state.previous[0] + (state.current[0] - state.previous[0]) * t;
                left = right = v;
            }
            else
            {
                // This path takes the first two channels as left and right; further channels of
                // the sound are not mixed.
                left = state.previous[0] + (state.current[0] - state.previous[0]) * t;
                right = state.previous[1] + (state.current[1] - state.previous[1]) * t;
            }
        }
        left *= leftGain;
        right *= rightGain;
        groupBuffer[size_t(i) * 2] += left;
        groupBuffer[size_t(i) * 2 + 1] += right;
        if (!state.reverbOff && !m_ReverbBus.empty())
        {
            // The reverb gets the signal after the channel's own gains but before the group's
            // effects and volume.
            m_ReverbBus[size_t(i) * 2] += left;
            m_ReverbBus[size_t(i) * 2 + 1] += right;
        }
        state.lastBlock[size_t(i) * 2] = left;
        state.lastBlock[size_t(i) * 2 + 1] = right;
        // A DSP unit has no source frames to step through, so it never runs out here and plays
        // until its end clock or an explicit stop.
        if (state.dsp != nullptr)
            continue;
        state.fraction += step;
        // Each pass moves one source frame on: a step of 2.5 from fraction 0 makes two passes and
        // leaves 0.5. The loop must read the skipped frames too, because a stream can only be read
        // in order.
        while (state.fraction >= 1.0)
        {
            state.fraction -= 1.0;
            // atEnd is tested one crossing after it is set, so the last frame is still heard.
            // Three frames at step 1 play f0, f1 and f2; the second crossing finds no next frame
            // and sets atEnd, and the third ends the channel.
            if (state.atEnd)
            {
                EndChannel(state);
                return;
            }
            state.previous.swap(state.current);
            state.frame = sound->IsStream() || state.frame + 1 < sound->m_Frames ? state.frame + 1 : 0;
            if (!readFrame(state.current.data()))
            {
                // The last frame fades towards silence instead of towards stale data left in the
                // buffer by the swap.
                std::fill(state.current.begin(), state.current.end(), 0.0f);
                state.atEnd = true;
            }
        }
    }
    if (endsHere)
        EndChannel(state);
}

// Produces one block of stereo frames in out, which must hold two floats per frame. The caller
// must hold the mixer lock, as channels, groups and reverbs are walked without taking it here.
void System::MixBlock(float* out, int frames)
{
    // Groups mix bottom-up: children before parents (creation order puts parents first, but a
    // group may be moved under a later one, so walk the tree).
    for (ChannelGroup* group : m_Groups)
        group->m_Buffer.assign(size_t(frames) * 2, 0.0f);
    // An empty bus is the sign for MixChannel and the code below that no reverb is listening, so
    // the sends cost nothing then.
    const bool reverbs = std::any_of(m_Reverbs.begin(), m_Reverbs.end(), [](const Reverb* r) { return r->m_Active; });
    if (reverbs)
        m_ReverbBus.assign(size_t(frames) * 2, 0.0f);
    else
        m_ReverbBus.clear();
    // Channels of a paused group are skipped entirely, so their positions stand still until the
    // group resumes.
    for (ChannelState& state : m_Channels)
        if (state.active && state.group != nullptr && !state.group->m_Paused)
            MixChannel(state, state.group->m_Buffer.data(), frames);
    struct Walker
    {
        static void Finish(ChannelGroup* group, int frames)
        {
            for (ChannelGroup* child : group->m_Children)
            {
                // The child is completed, with its own effects and volume applied, before it is
                // added to the parent. It is completed even when muted or cut off, so its effects
                // keep running and its last block stays current.
                Finish(child, frames);
                if (child->m_OutputCut || child->m_Mute)
                    continue;
                for (size_t i = 0; i < size_t(frames) * 2; ++i)
                    group->m_Buffer[i] += child->m_Buffer[i];
            }
            // The chain runs in list order on the sum of the group's channels and children. Volume
            // comes after it, so lowering the group also lowers echo or reverb tails made in the
            // chain.
            for (DSP* dsp : group->m_Chain)
                if (!dsp->m_Bypass)
                    dsp->Process(group->m_Buffer.data(), frames, 2);
            for (size_t i = 0; i < size_t(frames) * 2; ++i)
                group->m_Buffer[i] *= group->m_Volume;
            group->m_LastBlock = group->m_Buffer;
        }
    };
    Walker::Finish(m_Master, frames);
    // The zones hear the bus by their weight at the listener.
    for (Reverb* reverb : m_Reverbs)
        if (reverb->m_Active && !m_ReverbBus.empty())
        {
            // A reverb that has sounded goes on rendering outside its sphere: its tail decays.
            const float weight = reverb->Weight(m_ListenerPosition);
            if (weight > 0.0f || reverb->m_Unit != nullptr)
                reverb->Process(m_ReverbBus.data(), m_Master->m_Buffer.data(), frames, weight);
        }
    // The reverbs wrote to the master's buffer after Finish had saved it, so it is saved again to
    // match what goes out.
    if (!m_ReverbBus.empty())
        m_Master->m_LastBlock = m_Master->m_Buffer;
    std::memcpy(out, m_Master->m_Buffer.data(), size_t(frames) * 2 * sizeof(float));
    if (m_MixRecorder != nullptr)
        m_MixRecorder->Append(out, frames, m_Rate);
    // Advanced after the channels are mixed, so they all measure their delays from the same block
    // start, and two channels with the same start clock begin on the same frame.
    m_Clock += uint64_t(frames);
    if (m_Record != nullptr)
        m_Record->Advance(frames, m_Rate);
}
} // namespace SoundKit
