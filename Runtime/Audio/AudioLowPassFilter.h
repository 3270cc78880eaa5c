#pragma once

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Audio/AudioFilter.h"

// The built-in filter of a low-pass filter: its properties map one to one onto its unit's parameters.
// Its level curve over distance / max distance drives the cutoff from the source on the same
// game object (curve value 0: 22000 Hz, 1: 10 Hz) once it has two keys or more.
class AudioLowPassFilter : public AudioFilter
{
public:
    static constexpr int kClassID = kClassAudioLowPassFilter;
    AudioLowPassFilter(MemoryLabel label, ObjectCreationMode mode);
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
    float GetLowpassResonanceQ() const { return m_LowpassResonanceQ; }
    // Stored unclamped, pushed at once.
    void SetLowpassResonanceQ(float value)
    {
        m_LowpassResonanceQ = value;
        Update();
    }
    AnimationCurve& GetCustomCutoffCurve() { return m_LowpassLevelCustomCurve; }

private:
    AnimationCurve m_LowpassLevelCustomCurve;
    float m_CutoffFrequency = 5000.0f;
    float m_LowpassResonanceQ = 1.0f;
};

void RegisterAudioLowPassFilterClassID();
