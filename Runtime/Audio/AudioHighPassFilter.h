#pragma once

#include "Runtime/Audio/AudioFilter.h"

// The built-in filter of a high-pass filter: its properties map one to one onto its unit's parameters.
class AudioHighPassFilter : public AudioFilter
{
public:
    static constexpr int kClassID = kClassAudioHighPassFilter;
    AudioHighPassFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Each property clamped to its range.
    void CheckConsistency() override;
    // The behaviour part, then the properties.
    DECLARE_OBJECT_SERIALIZE()
    void Update() override;

    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    // Stored unclamped, pushed at once.
    void SetCutoffFrequency(float value)
    {
        m_CutoffFrequency = value;
        Update();
    }
    float GetHighpassResonanceQ() const { return m_HighpassResonanceQ; }
    // Stored unclamped, pushed at once.
    void SetHighpassResonanceQ(float value)
    {
        m_HighpassResonanceQ = value;
        Update();
    }

private:
    float m_CutoffFrequency = 5000.0f;
    float m_HighpassResonanceQ = 1.0f;
};

void RegisterAudioHighPassFilterClassID();
