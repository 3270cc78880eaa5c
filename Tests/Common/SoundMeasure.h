#pragma once

// Fixtures and measurements for the sound tests: tone files made in memory, and the level and
// frequency of rendered stereo blocks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace SoundTest
{
constexpr double kPi = 3.14159265358979323846;

// A PCM WAV file of a sine (amplitude, frequency Hz) of frames frames; bits 8, 16, 24, 32
// integer or 32 float (isFloat).
inline std::vector<unsigned char> MakeToneWav(double frequency, double amplitude, int rate, int frames, int channels = 1,
                                              int bits = 16, bool isFloat = false)
{
    const int bytes = bits / 8;
    std::vector<unsigned char> out(44 + size_t(frames) * channels * bytes);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(out.data() + at, &v, 2); };
    std::memcpy(out.data(), "RIFF", 4);
    put32(4, uint32_t(out.size() - 8));
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, isFloat ? 3 : 1);
    put16(22, uint16_t(channels));
    put32(24, uint32_t(rate));
    put32(28, uint32_t(rate * channels * bytes));
    put16(32, uint16_t(channels * bytes));
    put16(34, uint16_t(bits));
    std::memcpy(out.data() + 36, "data", 4);
    put32(40, uint32_t(frames * channels * bytes));
    unsigned char* p = out.data() + 44;
    for (int i = 0; i < frames; ++i)
    {
        const double v = amplitude * std::sin(2.0 * kPi * frequency * i / rate);
        for (int c = 0; c < channels; ++c, p += bytes)
        {
            if (isFloat)
            {
                const float f = float(v);
                std::memcpy(p, &f, 4);
            }
            else if (bits == 8)
                p[0] = uint8_t(std::clamp(int(std::lround(v * 127.0)) + 128, 0, 255));
            else
            {
                const int64_t s = std::llround(v * (double(int64_t(1) << (bits - 1)) - 1.0));
                std::memcpy(p, &s, size_t(bytes));
            }
        }
    }
    return out;
}

// A 16-bit mono PCM WAV file of the samples (each in -1 .. 1).
inline std::vector<unsigned char> MakeMonoWav(const std::vector<double>& samples, int rate)
{
    std::vector<unsigned char> out = MakeToneWav(0.0, 0.0, rate, int(samples.size()));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const int16_t s = int16_t(std::clamp(std::lround(samples[i] * 32767.0), -32768L, 32767L));
        std::memcpy(out.data() + 44 + i * 2, &s, 2);
    }
    return out;
}

// The amplitude of the sinusoid of that frequency in one channel of stereo frames [from, to)
// (correlation with a sine and a cosine; other tones leak little over windows of many periods).
inline double ToneAmplitude(const std::vector<float>& stereo, int channel, int rate, double frequency, size_t from, size_t to)
{
    to = std::min(to, stereo.size() / 2);
    if (to <= from)
        return 0.0;
    double re = 0.0, im = 0.0;
    const double w = 2.0 * kPi * frequency / rate;
    for (size_t i = from; i < to; ++i)
    {
        const double x = stereo[i * 2 + size_t(channel)];
        re += x * std::cos(w * double(i));
        im += x * std::sin(w * double(i));
    }
    return 2.0 * std::sqrt(re * re + im * im) / double(to - from);
}

// How many separate times the tone is heard in the left channel of a mix: runs of consecutive
// 1024-frame windows (half overlapping) in which its amplitude is above 0.12.
inline int TimesHeard(const std::vector<float>& stereo, int rate, double frequency)
{
    int runs = 0;
    bool loud = false;
    for (size_t from = 0; from + 1024 <= stereo.size() / 2; from += 512)
    {
        const bool now = ToneAmplitude(stereo, 0, rate, frequency, from, from + 1024) > 0.12;
        if (now && !loud)
            ++runs;
        loud = now;
    }
    return runs;
}

// RMS of one channel of stereo frames [from, to).
inline double Rms(const std::vector<float>& stereo, int channel, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, stereo.size() / 2);
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += double(stereo[i * 2 + size_t(channel)]) * stereo[i * 2 + size_t(channel)];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

inline double Peak(const std::vector<float>& stereo, int channel, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, stereo.size() / 2);
    double peak = 0.0;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, double(std::fabs(stereo[i * 2 + size_t(channel)])));
    return peak;
}

// Frequency from upward zero crossings of one channel over [from, to), interpolated.
inline double ZeroCrossingFrequency(const std::vector<float>& stereo, int channel, int rate, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, stereo.size() / 2);
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
    {
        const float a = stereo[(i - 1) * 2 + size_t(channel)], b = stereo[i * 2 + size_t(channel)];
        if (a < 0.0f && b >= 0.0f)
        {
            const double at = double(i - 1) + double(-a) / double(b - a);
            if (first < 0.0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    }
    return crossings > 0 ? crossings * double(rate) / (last - first) : 0.0;
}

// The first frame whose sample on the channel exceeds the threshold in magnitude (SIZE_MAX: none).
inline size_t FirstSoundFrame(const std::vector<float>& stereo, int channel, float threshold = 1e-4f)
{
    for (size_t i = 0; i < stereo.size() / 2; ++i)
        if (std::fabs(stereo[i * 2 + size_t(channel)]) > threshold)
            return i;
    return SIZE_MAX;
}
// Writes bytes to path; false when the file cannot be written.
inline bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        unsigned char chunk[65536];
        while (size_t got = std::fread(chunk, 1, sizeof(chunk), file))
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(file);
    }
    return bytes;
}

// The frames of a 16-bit stereo PCM WAV file (the recorded mix) as floats; false for other files
// or a header whose data size disagrees with the file's length.
inline bool ReadStereo16Wav(const std::vector<unsigned char>& file, std::vector<float>& stereo, int& rate)
{
    auto le16 = [&](size_t at) { return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8; };
    auto le32 = [&](size_t at) { return le16(at) | le16(at + 2) << 16; };
    if (file.size() < 44 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVEfmt ", 8) != 0 ||
        le16(20) != 1 || le16(22) != 2 || le16(34) != 16 || std::memcmp(file.data() + 36, "data", 4) != 0 ||
        le32(40) != file.size() - 44 || le32(4) != file.size() - 8)
        return false;
    rate = int(le32(24));
    stereo.resize((file.size() - 44) / 2);
    for (size_t i = 0; i < stereo.size(); ++i)
        stereo[i] = float(int16_t(le16(44 + i * 2))) / 32768.0f;
    return true;
}

// Encodes a WAV file into "ogg" (oggenc) or "mp3" (lame, constant 128 kbit/s) beside it; the
// encoded file's path, or empty when the encoder failed.
inline std::string EncodeWav(const std::string& wavPath, const std::string& extension)
{
    const std::string out = wavPath.substr(0, wavPath.size() - 4) + "." + extension;
    std::string command;
    if (extension == "ogg")
        command = "oggenc -Q -q 6 -o '" + out + "' '" + wavPath + "'";
    else if (extension == "mp3")
        command = "lame --quiet --nores -b 128 '" + wavPath + "' '" + out + "'";
    else
        return std::string();
    return std::system(command.c_str()) == 0 ? out : std::string();
}
} // namespace SoundTest
