#pragma once

#include "Runtime/Audio/AudioFilter.h"

// The built-in filter of an echo (delay line with feedback): its properties map one to one onto its unit's parameters.
class AudioEchoFilter : public AudioFilter
{
public:
    static constexpr int kClassID = kClassAudioEchoFilter;
    AudioEchoFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Each property clamped to its range.
    void CheckConsistency() override;
    // The behaviour part, then the properties.
    DECLARE_OBJECT_SERIALIZE()
    void Update() override;

    unsigned int GetDelay() const { return m_Delay; }
    // Stored unclamped, pushed at once.
    void SetDelay(unsigned int value)
    {
        m_Delay = value;
        Update();
    }
    float GetDecayRatio() const { return m_DecayRatio; }
    // Stored unclamped, pushed at once.
    void SetDecayRatio(float value)
    {
        m_DecayRatio = value;
        Update();
    }
    float GetDryMix() const { return m_DryMix; }
    // Stored unclamped, pushed at once.
    void SetDryMix(float value)
    {
        m_DryMix = value;
        Update();
    }
    float GetWetMix() const { return m_WetMix; }
    // Stored unclamped, pushed at once.
    void SetWetMix(float value)
    {
        m_WetMix = value;
        Update();
    }

private:
    unsigned int m_Delay = 500;
    float m_DecayRatio = 0.5f;
    float m_DryMix = 1.0f;
    float m_WetMix = 1.0f;
};

void RegisterAudioEchoFilterClassID();
