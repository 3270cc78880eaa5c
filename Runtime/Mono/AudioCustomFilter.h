#pragma once

#include "Runtime/Audio/AudioScriptFilter.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class MonoBehaviour;

// The sound layer's unit of a script component whose class has "OnAudioFilterRead": each block
// (mixer thread, mixer lock held) goes to the script as a float array with the channel count and
// comes back from it. A disabled behaviour, a missing instance or a script exception leaves the
// block as it came (the filter passes audio through).
class AudioCustomFilter : public AudioScriptFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour& owner);
    ~AudioCustomFilter() override;

    void CreateDSP();
    SoundKit::DSP* GetOrCreateDSP();
    SoundKit::DSP* GetDSP() const { return m_DSP; }
    // Stops a source that plays this unit, then frees the unit.
    void ReleaseDSP();

    // One block: length frames of channels floats from input to output.
    void Read(const float* input, float* output, unsigned int length, int channels);

private:
    MonoDomain* m_Domain = nullptr;
    SoundKit::DSP* m_DSP = nullptr;
    MonoBehaviour& m_Behaviour;
};
