#pragma once

#include "Runtime/Audio/AudioFilter.h"

// The built-in filter of a soft-clipping distortion: its properties map one to one onto its unit's parameters.
class AudioDistortionFilter : public AudioFilter
{
public:
    static constexpr int kClassID = kClassAudioDistortionFilter;
    AudioDistortionFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Each property clamped to its range.
    void CheckConsistency() override;
    // The behaviour part, then the properties.
    DECLARE_OBJECT_SERIALIZE()
    void Update() override;

    float GetDistortionLevel() const { return m_DistortionLevel; }
    // Stored unclamped, pushed at once.
    void SetDistortionLevel(float value)
    {
        m_DistortionLevel = value;
        Update();
    }

private:
    float m_DistortionLevel = 0.5f;
};

void RegisterAudioDistortionFilterClassID();
