// The sound layer against the libraries it stands on, each pair measured in the same run:
//   BM_Mix32Sources3DFor10sAgainstOpenAL  32 looping 3D sources around the listener mixed for 10 s
//       by our layer on its loopback output, and the same 32 clips as 32 OpenAL sources on a
//       loopback device rendered for 10 s;
//   BM_OggClipLoadAgainstOvRead, BM_MP3ClipLoadAgainstMpg123Read  a 10 s clip decoded whole by the
//       layer's sound creation, and the same file decoded by a plain ov_read / mpg123_read loop;
//   BM_WebMP3DecodeAgainstMpg123Read  the 10 s MP3 decoded whole by the layer through the engine's
//       web-file callbacks over a download holding all of it, against the mpg123_read loop over
//       the same bytes in memory;
//   BM_MixBlockWithCaptureDeviceAgainstWithout  1,000 mixer blocks of 8 playing sources while a
//       capture device records (ALSA's file plugin, set up before the output library starts),
//       against the same blocks with no recording.
// Counters: ours_ms and anchor_ms (means over the iterations) and ratio (their sums, ours / anchor).
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "Common/CaptureFileDevice.h"
#include "Common/GrowingDownload.h"
#include "Common/SoundMeasure.h"
#include "Common/TemporaryFolder.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioWebFile.h"

namespace
{
using namespace SoundTest;
// Both sides of a pair use this rate and length: 44,100 frames a second for 10 s is 441,000
// frames.
constexpr int kRate = 44100;
constexpr int kSources = 32;
constexpr int kSeconds = 10;

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The pair's times summed over the iterations: the counters give their means and the ratio of the
// sums, so one disturbed iteration does not make the figure.
struct PairTimes
{
    // Sums, not means. Pairs of (20, 10) and (20, 40) ms give a ratio of 40 / 50 = 0.8, where
    // averaging the two single ratios would give 1.25.
    double ours = 0.0;
    double anchor = 0.0;
    int count = 0;
    void Add(double oursMs, double anchorMs)
    {
        ours += oursMs;
        anchor += anchorMs;
        ++count;
    }
    void Report(benchmark::State& state) const
    {
        // With no pair added there is nothing to divide by, so no counters are set.
        if (count == 0)
            return;
        state.counters["ours_ms"] = ours / count;
        state.counters["anchor_ms"] = anchor / count;
        state.counters["ratio"] = ours / anchor;
    }
};

// Spreads the sources evenly over a circle of radius 5 in the horizontal plane, 11.25 degrees
// apart: source 0 is at (5, 0, 0) and source 8 at about (0, 0, 5).
Vector3f SourcePosition(int i)
{
    const double angle = 2.0 * kPi * i / kSources;
    return Vector3f(float(5.0 * std::cos(angle)), 0.0f, float(5.0 * std::sin(angle)));
}

// One second of each source's tone (16-bit mono WAV).
std::vector<std::vector<unsigned char>> SourceClips()
{
    // The level is divided by the number of sources, so 32 tones at 0.5 / 32 add up to 0.5 at
    // most. The frequencies run from 220 to 840 Hz in whole hertz, so a clip of one second holds
    // whole cycles and loops without a jump.
    std::vector<std::vector<unsigned char>> clips;
    for (int i = 0; i < kSources; ++i)
        clips.push_back(MakeToneWav(220.0 + 20.0 * i, 0.5 / kSources, kRate, kRate));
    return clips;
}

// A system on the loopback output with that many channels.
SoundKit::System* LoopbackSystem(int channels)
{
    using namespace SoundKit;
    // The output is chosen before init, which starts the system on it. The caller owns the system
    // and ends it with release().
    System* system = nullptr;
    System_Create(&system);
    system->setOutput(kOutputLoopback);
    system->init(channels, kInitNormal, nullptr);
    return system;
}

// Returns the milliseconds spent rendering; creating the system and sounds and releasing them lie
// outside the clock.
double MixWithOurLayer(const std::vector<std::vector<unsigned char>>& clips)
{
    using namespace SoundKit;
    // With 64 channels for 32 sources, no source has to take a channel from another.
    System* system = LoopbackSystem(64);
    for (int i = 0; i < kSources; ++i)
    {
        CreateSoundExInfo info{};
        info.cbsize = sizeof(info);
        // In memory mode the first argument of createSound is the data itself, so its size in
        // bytes has to be given here.
        info.length = unsigned(clips[size_t(i)].size());
        Sound* sound = nullptr;
        system->createSound(reinterpret_cast<const char*>(clips[size_t(i)].data()), kModeOpenMemory | kMode3D | kModeLoopNormal, &info, &sound);
        Channel channel;
        // Started paused, so that position and distances are in place before the source is first
        // heard; setPaused(false) then lets it run.
        system->playSound(kChannelFree, sound, true, &channel);
        const Vector3f position = SourcePosition(i), velocity(0.0f, 0.0f, 0.0f);
        channel.set3DAttributes(&position, &velocity);
        channel.set3DMinMaxDistance(1.0f, 500.0f);
        channel.setPaused(false);
    }
    std::vector<float> out(size_t(4096) * 2);
    const auto start = std::chrono::steady_clock::now();
    // Whole blocks are rendered: 441,000 / 4,096 rounds up to 108 blocks, or 442,368 frames,
    // slightly over 10 s. The OpenAL loop takes the same steps, so both sides render equally many
    // frames.
    for (int done = 0; done < kRate * kSeconds; done += 4096)
        system->RenderLoopback(out.data(), 4096);
    const double time = Milliseconds(start);
    benchmark::DoNotOptimize(out.data());
    system->release();
    return time;
}

// The counterpart of MixWithOurLayer, with the same clips, positions, distances and block size,
// and again with only the render loop on the clock.
double MixWithOpenAL(const std::vector<std::vector<unsigned char>>& clips)
{
    // The loopback calls belong to an OpenAL extension, so they are looked up by name at run time.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open(nullptr);
    // A loopback device has no hardware to take a format from, so the context states it: stereo
    // floats at 44,100 Hz, which is why the output buffer holds two floats per frame. The zero
    // ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kRate,
                                 ALC_MONO_SOURCES, kSources, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // The al calls below act on the current context, so this has to come before the first of them.
    alcMakeContextCurrent(context);
    std::vector<ALuint> buffers(kSources), sources(kSources);
    alGenBuffers(kSources, buffers.data());
    alGenSources(kSources, sources.data());
    for (int i = 0; i < kSources; ++i)
    {
        const std::vector<unsigned char>& wav = clips[size_t(i)];
        // OpenAL takes bare samples, so the 44 bytes of WAV header are skipped, leaving 88,200
        // bytes for one second of 16-bit mono. The clips have to be mono, as OpenAL does not place
        // stereo buffers in space.
        alBufferData(buffers[size_t(i)], AL_FORMAT_MONO16, wav.data() + 44, ALsizei(wav.size() - 44), kRate);
        alSourcei(sources[size_t(i)], AL_BUFFER, ALint(buffers[size_t(i)]));
        alSourcei(sources[size_t(i)], AL_LOOPING, AL_TRUE);
        const Vector3f position = SourcePosition(i);
        alSource3f(sources[size_t(i)], AL_POSITION, position.x, position.y, position.z);
        alSourcef(sources[size_t(i)], AL_REFERENCE_DISTANCE, 1.0f);
        alSourcef(sources[size_t(i)], AL_MAX_DISTANCE, 500.0f);
        alSourcePlay(sources[size_t(i)]);
    }
    std::vector<float> out(size_t(4096) * 2);
    const auto start = std::chrono::steady_clock::now();
    for (int done = 0; done < kRate * kSeconds; done += 4096)
        render(device, out.data(), 4096);
    const double time = Milliseconds(start);
    benchmark::DoNotOptimize(out.data());
    // The order matters: a buffer still attached to a source cannot be deleted, and the context
    // must be released and destroyed before its device is closed.
    alDeleteSources(kSources, sources.data());
    alDeleteBuffers(kSources, buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    return time;
}

void BM_Mix32Sources3DFor10sAgainstOpenAL(benchmark::State& state)
{
    const auto clips = SourceClips();
    PairTimes times;
    // C++ leaves the order of evaluating arguments open, so either side may run first. Each
    // therefore sets up and tears down everything it uses within its own call.
    for (auto _ : state)
        times.Add(MixWithOurLayer(clips), MixWithOpenAL(clips));
    times.Report(state);
}
BENCHMARK(BM_Mix32Sources3DFor10sAgainstOpenAL)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 10 s tone encoded by the command-line encoders into a file of its own.
std::vector<unsigned char> EncodedTone(const char* extension)
{
    // The process id keeps the files of two runs at the same time apart.
    const std::string wav = "/tmp/vezer_sound_benchmark_" + std::to_string(getpid()) + ".wav";
    WriteBytes(wav, MakeToneWav(441.0, 0.5, kRate, kRate * kSeconds, 2));
    const std::string encoded = EncodeWav(wav, extension);
    // If the encoder yields no file name, the result is an empty vector. The WAV file is removed
    // in either case.
    std::vector<unsigned char> bytes = encoded.empty() ? std::vector<unsigned char>() : ReadBytes(encoded);
    unlink(wav.c_str());
    if (!encoded.empty())
        unlink(encoded.c_str());
    return bytes;
}

// Milliseconds of one sample creation (decoded whole) on a fresh system.
double TimedSampleCreation(const char* nameOrData, uint32_t mode, SoundKit::CreateSoundExInfo& info)
{
    using namespace SoundKit;
    // Setting up the system stays off the clock, and no sound of an earlier iteration is present
    // in it.
    System* system = LoopbackSystem(8);
    Sound* sound = nullptr;
    const auto start = std::chrono::steady_clock::now();
    // What nameOrData points to depends on the mode: file bytes for LoadWithOurLayer, a stream
    // object for LoadThroughWebFile.
    system->createSound(nameOrData, mode | kMode2D | kModeCreateSample, &info, &sound);
    const double time = Milliseconds(start);
    // Read after the clock has stopped; it stays 0 if no sound was created.
    unsigned int length = 0;
    if (sound != nullptr)
        sound->getLength(&length, kTimeUnitPCM);
    benchmark::DoNotOptimize(length);
    system->release();
    return time;
}

// No sound type is named in info, so the same function serves the Ogg and the MP3 file.
double LoadWithOurLayer(const std::vector<unsigned char>& file)
{
    SoundKit::CreateSoundExInfo info{};
    info.cbsize = sizeof(info);
    info.length = unsigned(file.size());
    return TimedSampleCreation(reinterpret_cast<const char*>(file.data()), SoundKit::kModeOpenMemory, info);
}

// A read position over bytes it does not own; the vector must outlive it.
struct MemoryFile
{
    const std::vector<unsigned char>* bytes;
    size_t at = 0;
};

// Decodes from the start on every call, as the read position is new each time. Opening and
// clearing the decoder are timed along with the reads.
double DecodeWithOvRead(const std::vector<unsigned char>& file)
{
    MemoryFile memory{&file};
    ov_callbacks callbacks = {
        [](void* out, size_t size, size_t count, void* source) -> size_t {
            auto& m = *static_cast<MemoryFile*>(source);
            // Clamped to what is left, so a read at the end copies nothing and returns 0, which
            // vorbisfile takes as the end of the file. The result counts items, not bytes, hence
            // the division by size.
            const size_t n = std::min(size * count, m.bytes->size() - m.at);
            std::memcpy(out, m.bytes->data() + m.at, n);
            m.at += n;
            return size != 0 ? n / size : 0;
        },
        nullptr, nullptr, nullptr};
    // The null callbacks are seek, close and tell: without seek the file is read as a plain stream
    // from front to back, and without close ov_clear leaves the memory alone.
    const auto start = std::chrono::steady_clock::now();
    OggVorbis_File vorbis;
    long total = 0;
    if (ov_open_callbacks(&memory, &vorbis, nullptr, 0, callbacks) == 0)
    {
        char buffer[16384];
        int section = 0;
        // Asks for little-endian, 16-bit, signed samples. ov_read returns the bytes written, 0 at
        // the end and a negative value on an error, so both of the latter end the loop.
        for (long got; (got = ov_read(&vorbis, buffer, sizeof(buffer), 0, 2, 1, &section)) > 0;)
            total += got;
        ov_clear(&vorbis);
    }
    const double time = Milliseconds(start);
    benchmark::DoNotOptimize(total);
    return time;
}

// Creating the handle, feeding the file and deleting the handle are all timed, to stand against
// the layer's whole sample creation.
double DecodeWithMpg123Read(const std::vector<unsigned char>& file)
{
    const auto start = std::chrono::steady_clock::now();
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_open_feed(handle);
    // The entire file is fed at once, so when mpg123_read later asks for more input, all of it has
    // been decoded.
    mpg123_feed(handle, file.data(), file.size());
    std::vector<unsigned char> buffer(16384);
    size_t total = 0;
    for (;;)
    {
        size_t done = 0;
        const int result = mpg123_read(handle, buffer.data(), buffer.size(), &done);
        total += done;
        // MPG123_NEW_FORMAT only announces the output format, normally on the first read, so
        // decoding goes on after it. Any other result ends the loop, after the bytes that came
        // with it have been counted.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break;
    }
    mpg123_delete(handle);
    const double time = Milliseconds(start);
    benchmark::DoNotOptimize(total);
    return time;
}

void BM_OggClipLoadAgainstOvRead(benchmark::State& state)
{
    // Encoded once, ahead of the loop, so every iteration decodes the same bytes and the encoder
    // is not measured.
    const std::vector<unsigned char> file = EncodedTone("ogg");
    PairTimes times;
    for (auto _ : state)
        times.Add(LoadWithOurLayer(file), DecodeWithOvRead(file));
    times.Report(state);
}
BENCHMARK(BM_OggClipLoadAgainstOvRead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MP3ClipLoadAgainstMpg123Read(benchmark::State& state)
{
    // Comes before the first mpg123_new and outside the loop, so library set-up is not part of
    // either time.
    mpg123_init();
    const std::vector<unsigned char> file = EncodedTone("mp3");
    PairTimes times;
    for (auto _ : state)
        times.Add(LoadWithOurLayer(file), DecodeWithMpg123Read(file));
    times.Report(state);
}
BENCHMARK(BM_MP3ClipLoadAgainstMpg123Read)->Unit(benchmark::kMillisecond)->Iterations(5);

double LoadThroughWebFile(const std::vector<unsigned char>& file)
{
    using namespace SoundKit;
    // Filled and finished before the sound is created, so the figure holds decoding through the
    // callbacks and no waiting for data. The object lives on this stack frame, and
    // TimedSampleCreation releases its system before returning, so the stream outlasts its user.
    GrowingDownload download("http://127.0.0.1/tone.mp3", file.size());
    download.Append(file.data(), file.size());
    download.Finish();
    CreateSoundExInfo info{};
    info.cbsize = sizeof(info);
    info.decodebuffersize = 16384;
    info.suggestedsoundtype = kSoundTypeMPEG;
    SetWebFileCallbacks(info);
    // The name argument carries the stream's address. The static_cast comes first because a base
    // class may lie at another address than the whole object, and reinterpret_cast would not
    // adjust for that.
    return TimedSampleCreation(reinterpret_cast<const char*>(static_cast<AudioWebStream*>(&download)), kModeMPEGSearch, info);
}

void BM_WebMP3DecodeAgainstMpg123Read(benchmark::State& state)
{
    mpg123_init();
    const std::vector<unsigned char> file = EncodedTone("mp3");
    PairTimes times;
    for (auto _ : state)
        times.Add(LoadThroughWebFile(file), DecodeWithMpg123Read(file));
    times.Report(state);
}
BENCHMARK(BM_WebMP3DecodeAgainstMpg123Read)->Unit(benchmark::kMillisecond)->Iterations(5);

// The capture device's files, made and named before the output library's first use (static
// initialisation of this program); removed at its end.
struct CaptureDeviceForBenchmarks
{
    CaptureDeviceForBenchmarks()
    {
        const std::string raw = folder.Path() + "/tone.raw";
        // Each step runs only if the one before it succeeded, so the process is never pointed at a
        // half-written device.
        if (!folder.Path().empty() && WriteBytes(raw, CaptureFileDevice::MakeRawTone(440.0, 12000, kRate, kRate * 4)) &&
            CaptureFileDevice::Write(folder.Path(), raw))
            CaptureFileDevice::SetInThisProcess(folder.Path());
    }
    // Initialised before the constructor's body runs, so its path can be used there.
    TemporaryFolder folder{"capture_benchmark"};
} gCaptureDevice;

// Times 1,000 blocks of 1,024 frames, about 23 s of sound. recorded is written only when capture
// is true, so the run without recording may pass null.
double MixBlocks(bool capture, bool* recorded)
{
    using namespace SoundKit;
    System* system = LoopbackSystem(32);
    std::vector<Sound*> sounds;
    for (int i = 0; i < 8; ++i)
    {
        // Eight tones at a level of 0.05 add up to 0.4 at most.
        const std::vector<unsigned char> clip = MakeToneWav(220.0 + 40.0 * i, 0.05, kRate, kRate);
        CreateSoundExInfo info{};
        info.cbsize = sizeof(info);
        info.length = unsigned(clip.size());
        Sound* sound = nullptr;
        system->createSound(reinterpret_cast<const char*>(clip.data()), kModeOpenMemory | kMode2D | kModeLoopNormal, &info, &sound);
        Channel channel;
        system->playSound(kChannelFree, sound, false, &channel);
        sounds.push_back(sound);
    }
    Sound* recording = nullptr;
    if (capture)
    {
        CreateSoundExInfo info{};
        info.cbsize = sizeof(info);
        info.numchannels = 1;
        info.format = kFormatPCM16;
        info.defaultfrequency = kRate;
        // The length is in bytes: 44,100 frames of 2 bytes for 2 seconds, 176,400 in all.
        // Recording is started with looping on, so it goes on from the start once these are full.
        info.length = unsigned(kRate) * 2 * 2;
        system->createSound(nullptr, kMode2D | kModeSoftware | kModeOpenUser, &info, &recording);
        int drivers = 0;
        // The driver count is checked first, so recordStart is not called for driver 0 when there
        // is none.
        system->getRecordNumDrivers(&drivers);
        *recorded = drivers > 0 && system->recordStart(0, recording, true) == kOK;
    }
    std::vector<float> out(1024 * 2);
    // Recording has already started here, so opening the device is not timed, only what it adds
    // while blocks are mixed.
    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < 1000; ++block)
        system->RenderLoopback(out.data(), 1024);
    const double time = Milliseconds(start);
    benchmark::DoNotOptimize(out.data());
    system->release();
    return time;
}

void BM_MixBlockWithCaptureDeviceAgainstWithout(benchmark::State& state)
{
    PairTimes times;
    for (auto _ : state)
    {
        bool recorded = false;
        // Run as a statement of its own, not as an argument of Add, because recorded must be known
        // before the pair is counted.
        const double ours = MixBlocks(true, &recorded);
        if (!recorded)
        {
            // Without a recording there is no pair to compare, so the benchmark ends here and sets
            // no counters.
            state.SkipWithError("no capture device opened (ALSA's file plugin)");
            return;
        }
        times.Add(ours, MixBlocks(false, nullptr));
    }
    times.Report(state);
}
BENCHMARK(BM_MixBlockWithCaptureDeviceAgainstWithout)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
