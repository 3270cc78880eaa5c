#pragma once

// The entry function of the web-file reader's fuzz target:
//   FuzzWebFileRead   the first byte is the setting (low two bits: WAV, raw PCM, MPEG or an
//                     unnamed type; bit 2: a download of unknown length; the rest seeds the
//                     split), the other bytes a file arriving in pieces of any size, with gaps
//                     where nothing comes, read through the web-file callbacks: a real-time
//                     stream mixed block by block on the loopback output while it arrives, then
//                     the whole download decoded as a sample. None may crash, hang or read
//                     outside what has arrived.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/GrowingDownload.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"
#include "Runtime/Audio/AudioWebFile.h"

namespace WebClipFuzz
{
inline SoundKit::CreateSoundExInfo WebFileInfo(AudioWebStream& download, int type)
{
    SoundKit::CreateSoundExInfo info{};
    info.cbsize = sizeof(info);
    info.decodebuffersize = 16384;
    info.suggestedsoundtype = type;
    info.format = SoundKit::kFormatPCM16;
    info.numchannels = 2;
    info.defaultfrequency = 22050;
    SetWebFileCallbacks(info);
    info.userdata = &download;
    return info;
}

inline const char* NameOf(AudioWebStream& download) { return reinterpret_cast<const char*>(&download); }

inline int FuzzWebFileRead(const uint8_t* data, size_t size)
{
    using namespace SoundKit;
    if (size < 1)
        return 0;
    const uint8_t setting = data[0];
    const uint8_t* file = data + 1;
    const size_t fileSize = size - 1;
    static const int kTypes[] = {kSoundTypeWAV, kSoundTypeRaw, kSoundTypeMPEG, kSoundTypeUnknown};
    const int type = kTypes[setting & 3];
    const uint32_t mode = (type == kSoundTypeRaw ? uint32_t(kModeOpenRaw) : 0u) | kMode2D | kModeLoopOff;
    System* system = nullptr;
    if (System_Create(&system) != kOK)
        return 0;
    if (system->setOutput(kOutputLoopback) != kOK || system->init(8, kInitNormal, nullptr) != kOK)
    {
        system->release();
        return 0;
    }
    std::vector<float> out(256 * 2);
    {
        GrowingDownload download("http://127.0.0.1/fuzz", (setting & 4) ? 0 : fileSize);
        download.realTime = true;
        CreateSoundExInfo info = WebFileInfo(download, type);
        uint32_t random = 0x9E3779B9u ^ uint32_t(setting >> 3);
        Sound* sound = nullptr;
        Channel channel;
        size_t at = 0;
        for (int round = 0; round < 4096 && (at < fileSize || round < 2); ++round)
        {
            random = random * 1664525u + 1013904223u;
            // A quarter of the rounds nothing arrives.
            const size_t piece = (random >> 30) == 0 ? 0 : std::min<size_t>(fileSize - at, 1 + (random >> 8) % 700);
            if (piece != 0)
                download.Append(file + at, piece);
            at += piece;
            if (sound == nullptr && system->createSound(NameOf(download), mode | kModeCreateStream, &info, &sound) == kOK)
                system->playSound(kChannelFree, sound, false, &channel);
            system->RenderLoopback(out.data(), 256);
        }
        download.Finish();
        if (sound == nullptr && system->createSound(NameOf(download), mode | kModeCreateStream, &info, &sound) == kOK)
            system->playSound(kChannelFree, sound, false, &channel);
        bool playing = sound != nullptr;
        for (int block = 0; block < 64 && playing; ++block)
        {
            system->RenderLoopback(out.data(), 256);
            playing = channel.isPlaying(&playing) == kOK && playing;
        }
        if (sound != nullptr)
            sound->release();
    }
    {
        GrowingDownload download("http://127.0.0.1/fuzz", fileSize);
        download.Append(file, fileSize);
        download.Finish();
        CreateSoundExInfo info = WebFileInfo(download, type);
        Sound* sound = nullptr;
        if (system->createSound(NameOf(download), mode | kModeCreateSample, &info, &sound) == kOK)
            sound->release();
    }
    system->release();
    return 0;
}
} // namespace WebClipFuzz
