#pragma once

#include "Runtime/Audio/AudioFilter.h"

// The built-in reverb filter: its properties map one to one onto its unit's parameters, except the
// room rolloff and the preset, which never reach the unit. While a preset 0 .. 26 is selected,
// every push first copies the preset's values over the properties it sets, so those properties
// act on their own only under the user preset (27).
class AudioReverbFilter : public AudioFilter
{
public:
    static constexpr int kClassID = kClassAudioReverbFilter;
    AudioReverbFilter(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }
    void Reset() override;
    // Each property clamped to its range (the reflections delay and the preset are not).
    void CheckConsistency() override;
    // The behaviour part, then the properties in their stored order.
    DECLARE_OBJECT_SERIALIZE()
    // The preset's values, then every passed property into the unit.
    void Update() override;

    // Copies the selected preset's row (0 .. 26) into the properties; the user preset copies nothing.
    void ApplyPreset();
    int GetReverbPreset() const { return m_ReverbPreset; }
    void SetReverbPreset(int preset);

    // The properties, in memory order; setters store unclamped and push at once.
    enum Property
    {
        kDryLevel,
        kRoom,
        kRoomHF,
        kRoomRolloff,
        kDecayTime,
        kDecayHFRatio,
        kReflectionsLevel,
        kReflectionsDelay,
        kReverbLevel,
        kReverbDelay,
        kDiffusion,
        kDensity,
        kHFReference,
        kRoomLF,
        kLFReference,
        kPropertyCount,
    };
    float GetProperty(Property property) const { return m_Properties[property]; }
    void SetProperty(Property property, float value)
    {
        m_Properties[property] = value;
        Update();
    }

private:
    float m_Properties[kPropertyCount];
    int m_ReverbPreset = 27;
};

void RegisterAudioReverbFilterClassID();
