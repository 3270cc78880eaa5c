#pragma once

#include <memory>
#include <vector>

#include "External/Sound/SoundKit.h"

namespace SoundKit
{
// A processing unit: a built-in effect (low-pass, high-pass, echo, distortion, chorus, reverb) or
// a unit of a callback description. Lives in at most one group chain; bypassed units pass audio
// through unchanged. A unit played on a channel (System::playDSP) generates from silence.
class ReverbUnit;

class DSP
{
public:
    Result release();
    // Takes the unit out of the chain that holds it (no chain: nothing to do).
    Result remove();
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    Result setParameter(int index, float value);
    Result getParameter(int index, float* value);
    Result setUserData(void* data);
    Result getUserData(void** data);
    Result getType(int* type);
    // On a group's head unit with outputs true: the group stops feeding its parent.
    Result disconnectAll(bool inputs, bool outputs);
    Result reset();

    // Kit internals (the lock is held).
    DSP(System& system, int type);
    ~DSP();
    // Processes frames of stereo in place (channels 2).
    void Process(float* buffer, int frames, int channels);

    System& m_System;
    int m_Type;
    bool m_Bypass = false;
    void* m_UserData = nullptr;
    DSPReadCallback m_Read = nullptr;
    ChannelGroup* m_Owner = nullptr;       // the chain holding it
    ChannelGroup* m_HeadOf = nullptr;      // a group's head unit
    float m_Parameters[kDSPParameterCount] = {};
    // Filter state per channel, delay lines.
    double m_Biquad[2][4] = {};
    float m_Coeff[5] = {};
    bool m_CoeffDirty = true;
    std::vector<float> m_Delay;
    size_t m_DelayAt = 0;
    double m_Phase = 0.0;
    std::vector<float> m_Scratch;
    std::unique_ptr<ReverbUnit> m_Reverb;  // the reverb unit's effect, made on first use
};
} // namespace SoundKit
