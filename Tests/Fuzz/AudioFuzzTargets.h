#pragma once

// The entry functions of the audio fuzz targets: any bytes as the stored form of an audio clip, an
// audio source, one of the six effect filters (the first byte picks the kind) or a reverb zone,
// read without a game object or a sound system. What a read makes must write, read and write again
// to the same bytes. None may crash, hang or read outside the input.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"

namespace AudioFuzz
{
template <class T>
int ReadStably(const uint8_t* data, size_t size)
{
    StartObjectModelForTests();
    return RecordTransferTest::ReadStably<T>(data, size);
}

inline int FuzzAudioClipRead(const uint8_t* data, size_t size) { return ReadStably<AudioClip>(data, size); }
inline int FuzzAudioSourceRead(const uint8_t* data, size_t size) { return ReadStably<AudioSource>(data, size); }
inline int FuzzAudioReverbZoneRead(const uint8_t* data, size_t size) { return ReadStably<AudioReverbZone>(data, size); }

inline int FuzzAudioFilterRead(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    switch (data[0] % 6)
    {
    case 0: return ReadStably<AudioLowPassFilter>(data + 1, size - 1);
    case 1: return ReadStably<AudioHighPassFilter>(data + 1, size - 1);
    case 2: return ReadStably<AudioEchoFilter>(data + 1, size - 1);
    case 3: return ReadStably<AudioDistortionFilter>(data + 1, size - 1);
    case 4: return ReadStably<AudioChorusFilter>(data + 1, size - 1);
    default: return ReadStably<AudioReverbFilter>(data + 1, size - 1);
    }
}
} // namespace AudioFuzz
