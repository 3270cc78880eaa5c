#pragma once

#include <memory>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
class ReverbUnit;

// A 3D reverb: a sphere around a position, full inside the minimum distance, fading linearly to
// nothing at the maximum. Every active reverb renders the system's one reverb bus (what every
// channel not opted out sends) scaled by its weight at the listener, and the wet outputs are
// added to the mix. Made by System::createReverb, active from the start; freed by release.
class Reverb
{
public:
    Result release();
    Result setActive(bool active);
    Result getActive(bool* active);
    Result set3DAttributes(const Vector3f* position, float minDistance, float maxDistance);
    Result get3DAttributes(Vector3f* position, float* minDistance, float* maxDistance);
    Result setProperties(const ReverbProperties* properties);
    Result getProperties(ReverbProperties* properties);

    // Kit internals (the lock is held).
    explicit Reverb(System& system);
    ~Reverb();
    // The share of the bus the reverb hears with the listener there (0 .. 1).
    float Weight(const Vector3f& listener) const;
    // Adds the wet output of the weighted bus into out.
    void Process(const float* bus, float* out, int frames, float weight);

    System& m_System;
    bool m_Active = true;
    Vector3f m_Position;
    float m_MinDistance = 0.0f, m_MaxDistance = 0.0f;
    ReverbProperties m_Properties{};
    std::unique_ptr<ReverbUnit> m_Unit;
    std::vector<float> m_Scaled;
};
} // namespace SoundKit
