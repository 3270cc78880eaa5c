#pragma once

#include "Runtime/Audio/AudioFilter.h"

// The built-in filter of a three-tap chorus: its properties map one to one onto its unit's parameters.
class AudioChorusFilter : public AudioFilter
{
public:
    static constexpr int kClassID = kClassAudioChorusFilter;
    AudioChorusFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Each property clamped to its range.
    void CheckConsistency() override;
    // The behaviour part, then the properties.
    DECLARE_OBJECT_SERIALIZE()
    void Update() override;

    float GetDryMix() const { return m_DryMix; }
    // Stored unclamped, pushed at once.
    void SetDryMix(float value)
    {
        m_DryMix = value;
        Update();
    }
    float GetWetMix1() const { return m_WetMix1; }
    // Stored unclamped, pushed at once.
    void SetWetMix1(float value)
    {
        m_WetMix1 = value;
        Update();
    }
    float GetWetMix2() const { return m_WetMix2; }
    // Stored unclamped, pushed at once.
    void SetWetMix2(float value)
    {
        m_WetMix2 = value;
        Update();
    }
    float GetWetMix3() const { return m_WetMix3; }
    // Stored unclamped, pushed at once.
    void SetWetMix3(float value)
    {
        m_WetMix3 = value;
        Update();
    }
    float GetDelay() const { return m_Delay; }
    // Stored unclamped, pushed at once.
    void SetDelay(float value)
    {
        m_Delay = value;
        Update();
    }
    float GetRate() const { return m_Rate; }
    // Stored unclamped, pushed at once.
    void SetRate(float value)
    {
        m_Rate = value;
        Update();
    }
    float GetDepth() const { return m_Depth; }
    // Stored unclamped, pushed at once.
    void SetDepth(float value)
    {
        m_Depth = value;
        Update();
    }

private:
    float m_DryMix = 0.5f;
    float m_WetMix1 = 0.5f;
    float m_WetMix2 = 0.5f;
    float m_WetMix3 = 0.5f;
    float m_Delay = 40.0f;
    float m_Rate = 0.8f;
    float m_Depth = 0.03f;
};

void RegisterAudioChorusFilterClassID();
