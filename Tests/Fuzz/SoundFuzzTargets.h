#pragma once

// The entry function of the sound fuzz target:
//   FuzzSoundDecode   the bytes are a sound file (WAV, AIFF, Ogg or MP3): opened from memory by the
//                     sound kit as a decoded sample and as a compressed one, played and mixed for a
//                     few blocks through the loopback output.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "External/Sound/ChannelGroup.h"
#include "External/Sound/Sound.h"
#include "External/Sound/System.h"

namespace SoundFuzz
{
inline int FuzzSoundDecode(const uint8_t* data, size_t size)
{
    using namespace SoundKit;
    System* system = nullptr;
    if (System_Create(&system) != kOK)
        return 0;
    if (system->setOutput(kOutputLoopback) == kOK && system->init(8, kInitNormal, nullptr) == kOK)
    {
        for (uint32_t create : {uint32_t(kModeCreateSample), uint32_t(kModeCreateCompressedSample)})
        {
            CreateSoundExInfo info{};
            info.cbsize = sizeof(info);
            info.length = unsigned(size);
            Sound* sound = nullptr;
            if (system->createSound(reinterpret_cast<const char*>(data), kModeOpenMemory | kMode2D | kModeLoopOff | create, &info,
                                    &sound) != kOK ||
                sound == nullptr)
                continue;
            Channel channel;
            if (system->playSound(kChannelFree, sound, false, &channel) == kOK)
            {
                std::vector<float> out(1024 * 2);
                for (int block = 0; block < 4; ++block)
                    system->RenderLoopback(out.data(), 1024);
            }
            sound->release();
        }
    }
    system->release();
    return 0;
}
} // namespace SoundFuzz
