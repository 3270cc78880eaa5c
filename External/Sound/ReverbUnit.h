#pragma once

#include <vector>

namespace SoundKit
{
// A reverb rendered in line: its own OpenAL loopback device with one EAX reverb effect slot and
// one streaming source that sends only to it (its direct path muted). Process queues a block of
// the dry stereo signal and renders the same number of frames of the wet output at once. The
// caller holds the mixer lock; the thread's OpenAL context is restored after each call.
class ReverbUnit
{
public:
    // The reverb's properties in the units of the engine's reverb records (levels in millibels,
    // times in seconds, references in Hz, diffusion and density in percent).
    struct Properties
    {
        float room = -1000.0f, roomHF = -100.0f, roomLF = 0.0f;
        float decayTime = 1.49f, decayHFRatio = 0.83f, decayLFRatio = 1.0f;
        float reflections = -2602.0f, reflectionsDelay = 0.007f;
        float reverb = 200.0f, reverbDelay = 0.011f;
        float hfReference = 5000.0f, lfReference = 250.0f;
        float diffusion = 100.0f, density = 100.0f;
    };

    explicit ReverbUnit(int rate);
    ~ReverbUnit();
    ReverbUnit(const ReverbUnit&) = delete;
    ReverbUnit& operator=(const ReverbUnit&) = delete;

    // False when the loopback device or the effect could not be made (the unit then adds nothing).
    bool Ready() const { return m_Context != nullptr; }
    void SetProperties(const Properties& properties);
    // A room at -10000 mB sends nothing: Process adds nothing and renders nothing.
    bool IsSilent() const { return m_Silent; }
    // Adds frames of the wet output of the stereo input into out (both interleaved stereo).
    void Process(const float* in, float* out, int frames);
    // Drops the tail (and any queued input).
    void Reset();

private:
    int m_Rate;
    void* m_Device = nullptr;
    void* m_Context = nullptr;
    unsigned int m_Source = 0, m_Effect = 0, m_Slot = 0, m_Filter = 0;
    std::vector<unsigned int> m_Buffers, m_FreeBuffers;
    std::vector<float> m_Wet;
    bool m_Silent = false;
};
} // namespace SoundKit
