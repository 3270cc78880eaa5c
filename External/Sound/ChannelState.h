#pragma once

#include <cstdint>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
// One slot of the system's channel pool: a live playback while active. Its handle is
// (generation << 12) | (slot + 1); ending a playback bumps the generation.
struct ChannelState
{
    uint32_t generation = 1;
    bool active = false;
    Sound* sound = nullptr;
    DSP* dsp = nullptr;
    ChannelGroup* group = nullptr;
    void* userData = nullptr;
    uint32_t mode = 0;
    bool paused = false;
    bool mute = false;
    float volume = 1.0f;
    float frequency = 44100.0f;
    float pan = 0.0f;
    int priority = 128;
    // Resampler: the frame at the read position and the next one, and the fraction between.
    std::vector<float> previous, current;
    double fraction = 0.0;
    unsigned int frame = 0;  // frame number of previous
    bool atEnd = false;      // current lies past the end
    bool primed = false;
    uint64_t startClock = 0, endClock = 0;
    bool hasStart = false, hasEnd = false;
    // 3D.
    Vector3f position = Vector3f::zero(), velocity = Vector3f::zero(), coneOrientation{0.0f, 0.0f, 1.0f};
    float minDistance = 1.0f, maxDistance = 10000.0f;
    float coneInside = 360.0f, coneOutside = 360.0f, coneOutsideVolume = 1.0f;
    float panLevel = 1.0f, spread = 0.0f, dopplerLevel = 1.0f;
    bool reverbOff = false;
    std::vector<float> lastBlock;  // this playback's last output, stereo

    uint32_t Handle(int slot) const { return (generation << 12) | uint32_t(slot + 1); }
};
} // namespace SoundKit
