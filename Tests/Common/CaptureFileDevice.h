#pragma once

// A real capture device for the recording tests: the output library's ALSA capture reading a raw
// file through ALSA's file plugin. Its folder holds ".asoundrc" (the pcm "vezercapture": the file
// plugin over the null device, reading the raw file) and the library's configuration naming that
// pcm as the capture device. The library reads its configuration once per process, so the
// variables go to a new process (or are set before the library's first use). Playback stays on
// the null driver. The file is not paced by a clock: tests check samples, never timing.

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/SoundMeasure.h"

namespace CaptureFileDevice
{
// Mono 16-bit little-endian samples of a sine (the raw file's form).
inline std::vector<unsigned char> MakeRawTone(double frequency, int peak, int rate, int frames)
{
    std::vector<unsigned char> raw(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i)
    {
        const auto v = int16_t(std::lround(peak * std::sin(2.0 * SoundTest::kPi * frequency * i / rate)));
        raw[size_t(i) * 2] = uint8_t(uint16_t(v) & 0xFF);
        raw[size_t(i) * 2 + 1] = uint8_t(uint16_t(v) >> 8);
    }
    return raw;
}

// Writes the two configuration files into folder for the raw file; false when one cannot be written.
inline bool Write(const std::string& folder, const std::string& rawFile)
{
    const std::string asoundrc = "pcm.vezercapture { type file; slave.pcm \"null\"; file \"/dev/null\"; infile \"" + rawFile +
                                 "\"; format \"raw\" }\n";
    const std::string conf = "[alsa]\ncapture = vezercapture\n";
    return SoundTest::WriteBytes(folder + "/.asoundrc", std::vector<unsigned char>(asoundrc.begin(), asoundrc.end())) &&
           SoundTest::WriteBytes(folder + "/alsoft.conf", std::vector<unsigned char>(conf.begin(), conf.end()));
}

// The process's variables ("NAME=value") that make the device.
inline std::vector<std::string> Environment(const std::string& folder)
{
    return {"HOME=" + folder, "ALSOFT_CONF=" + folder + "/alsoft.conf", "ALSOFT_DRIVERS=null,alsa"};
}

// The same without moving the process's home (a player that keeps its folders there): ALSA
// reads its own configuration and then the device's file.
inline std::vector<std::string> EnvironmentKeepingHome(const std::string& folder)
{
    return {"ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:" + folder + "/.asoundrc", "ALSOFT_CONF=" + folder + "/alsoft.conf",
            "ALSOFT_DRIVERS=null,alsa"};
}

// EnvironmentKeepingHome in this process, before the output library's first use.
inline void SetInThisProcess(const std::string& folder)
{
    for (const std::string& variable : EnvironmentKeepingHome(folder))
    {
        const size_t equals = variable.find('=');
        setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
}
} // namespace CaptureFileDevice
