#pragma once

#include "Runtime/Misc/Behaviour.h"

namespace SoundKit
{
class DSP;
}

// The base of the built-in effect components: each owns one unit of the sound layer of the type
// its subclass names. A source or listener on the same game object chains the units of its
// filters in component order; enabling and disabling a filter only switches its unit's bypass.
class AudioFilter : public Behaviour
{
public:
    static constexpr int kClassID = kClassAudioFilter;
    static constexpr int kNoUnit = 65536;

    AudioFilter(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~AudioFilter() override;
    int GetClassID() const override { return kClassID; }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Pushes every property into the unit (nothing without one).
    void Update() override {}

    void CreateDSP();
    // The unit, made first when missing; null when it cannot be made.
    SoundKit::DSP* GetDSP();
    SoundKit::DSP* GetDSPIfCreated() const { return m_DSP; }
    void ReleaseDSP();

protected:
    int m_DSPType = kNoUnit;
    SoundKit::DSP* m_DSP = nullptr;
};

void RegisterAudioFilterClassID();
