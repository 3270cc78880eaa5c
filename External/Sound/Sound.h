#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
class Decoder;

// A sound: a sample (its frames held decoded, in its own PCM format) or a stream (one decoder,
// read by at most one channel at a time). Made by System::createSound; freed by release.
class Sound
{
public:
    ~Sound();

    Result release();
    Result getLength(unsigned int* length, int unit);
    Result getFormat(int* type, int* format, int* channels, int* bits);
    Result getDefaults(float* frequency, float* volume, float* pan, int* priority);
    Result setDefaults(float frequency, float volume, float pan, int priority);
    Result getMode(uint32_t* mode);
    Result setMode(uint32_t mode);
    Result setUserData(void* data);
    Result getUserData(void** data);
    // Bytes held: sample data, or the stream's decode buffer and encoded bytes.
    Result getMemoryInfo(unsigned int bits, unsigned int eventBits, unsigned int* used, void* details);
    // A sample's PCM bytes from offset for length (clamped to the data); unlock is a no-op.
    Result lock(unsigned int offset, unsigned int length, void** first, void** second, unsigned int* firstLength,
                unsigned int* secondLength);
    Result unlock(void* first, void* second, unsigned int firstLength, unsigned int secondLength);
    Result getOpenState(int* state, unsigned int* percentBuffered, bool* starving);

    // Kit internals (the lock is held).
    explicit Sound(System& system);
    bool IsStream() const { return m_Decoder != nullptr; }
    int Channels() const { return m_Channels; }
    int Format() const { return m_Format; }
    unsigned int FrameCount() const { return m_Frames; }
    float Frequency() const { return m_Frequency; }
    // Frame f of a sample as floats (channels values); 16-bit frames, the common case, inline.
    void ReadSampleFrame(unsigned int frame, float* out) const
    {
        if (m_Format != kFormatPCM16)
        {
            ReadSampleFrameOfFormat(frame, out);
            return;
        }
        const unsigned char* p = m_Data.data() + size_t(frame) * size_t(m_Channels) * 2;
        for (int c = 0; c < m_Channels; ++c, p += 2)
        {
            int16_t v;
            std::memcpy(&v, p, 2);
            out[c] = float(v) * (1.0f / 32768.0f);
        }
    }
    void ReadSampleFrameOfFormat(unsigned int frame, float* out) const;
    // The next frame of a stream (false at its end; silence while its bytes are late).
    bool ReadStreamFrame(float* out);
    // Moves a stream's reading to frame.
    void SeekStream(unsigned int frame);
    // Whether a channel reads this stream now.
    bool m_StreamInUse = false;

    System& m_System;
    uint32_t m_Mode = 0;
    int m_Type = kSoundTypeUnknown;
    int m_Format = kFormatPCM16;
    int m_Channels = 1;
    int m_Bits = 16;
    unsigned int m_Frames = 0;
    float m_Frequency = 44100.0f;
    float m_DefaultVolume = 1.0f, m_DefaultPan = 0.0f;
    int m_DefaultPriority = 128;
    void* m_UserData = nullptr;
    std::vector<unsigned char> m_Data;  // sample frames in m_Format
    std::unique_ptr<Decoder> m_Decoder;  // streams
    std::vector<float> m_StreamChunk;     // decoded frames waiting to be read
    size_t m_StreamChunkAt = 0;
    unsigned int m_StreamFrame = 0;       // frame of the next read
    bool m_StarvedInBlock = false;        // the decoder found its bytes late in the block of
    uint64_t m_StarvedAtClock = 0;        // this mixer clock
    unsigned int m_EncodedBytes = 0;
};
} // namespace SoundKit
