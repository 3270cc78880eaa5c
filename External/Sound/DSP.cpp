/*
 * Runs one effect at a time over a block of interleaved float samples, in place. Control calls
 * store values in m_Parameters and raise m_CoeffDirty; the filters and the reverb pick the change
 * up at their next Process call, while echo, distortion and chorus read their parameters afresh
 * for each block. Filter history, delay lines and sweep phase live in the unit, so one block
 * continues where the last one ended. The setters for bypass and parameters, reset, remove and
 * release take the system's recursive lock; Process takes none and relies on its caller holding
 * it.
 */
#include "External/Sound/DSP.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "External/Sound/ChannelGroup.h"
#include "External/Sound/ReverbUnit.h"
#include "External/Sound/System.h"

namespace SoundKit
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr float kMaxEchoMs = 5000.0f;
}

DSP::DSP(System& system, int type) : m_System(system), m_Type(type)
{
    // m_CoeffDirty starts out true, so these defaults reach the filter or the reverb on the first
    // block without a setParameter call.
    switch (type)
    {
    case kDSPTypeLowPass:
    case kDSPTypeHighPass:
        m_Parameters[0] = 5000.0f;
        m_Parameters[1] = 1.0f;
        break;
    case kDSPTypeEcho:
        m_Parameters[kEchoDelay] = 500.0f;
        m_Parameters[kEchoDecayRatio] = 0.5f;
        m_Parameters[kEchoMaxChannels] = 0.0f;
        m_Parameters[kEchoDryMix] = 1.0f;
        m_Parameters[kEchoWetMix] = 1.0f;
        break;
    case kDSPTypeDistortion: m_Parameters[kDistortionLevel] = 0.5f; break;
    case kDSPTypeChorus:
        m_Parameters[kChorusDryMix] = 0.5f;
        m_Parameters[kChorusWetMix1] = 0.5f;
        m_Parameters[kChorusWetMix2] = 0.5f;
        m_Parameters[kChorusWetMix3] = 0.5f;
        m_Parameters[kChorusDelay] = 40.0f;
        m_Parameters[kChorusRate] = 0.8f;
        m_Parameters[kChorusDepth] = 0.03f;
        break;
    case kDSPTypeSFXReverb:
    {
        // The reverb of a plain room until set.
        const ReverbUnit::Properties room;
        // The list is copied from index 0 upwards, so its order has to match the kSFXReverb
        // indices that Process reads by name. The leading 0 is the dry level in mB, which is full
        // level.
        const float values[] = {0.0f, room.room, room.roomHF, room.decayTime, room.decayHFRatio, room.reflections, room.reflectionsDelay,
                                room.reverb, room.reverbDelay, room.diffusion, room.density, room.hfReference, room.roomLF, room.lfReference};
        std::copy(std::begin(values), std::end(values), m_Parameters);
        break;
    }
    default: break;
    }
}

DSP::~DSP()
{
    // A unit destroyed while still in a chain takes itself out, or the group would keep a dangling
    // pointer.
    if (m_Owner != nullptr)
        m_Owner->RemoveDSP(this);
}

Result DSP::release()
{
    // A head unit belongs to its group and cannot be released on its own.
    if (m_HeadOf != nullptr)
        return kErrInvalidParam;
    System& system = m_System;
    // The guard refers to the mutex inside the System, not to anything in this unit, so unlocking
    // after delete this touches no freed memory. The mutex being recursive lets a caller that
    // already holds the lock release a unit.
    std::lock_guard<std::recursive_mutex> lock(system.Lock());
    system.ForgetDSP(this);
    delete this;
    return kOK;
}

Result DSP::remove()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (m_Owner != nullptr)
        m_Owner->RemoveDSP(this);
    return kOK;
}

Result DSP::setBypass(bool bypass)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Bypass = bypass;
    return kOK;
}

Result DSP::getBypass(bool* bypass)
{
    if (bypass == nullptr)
        return kErrInvalidParam;
    *bypass = m_Bypass;
    return kOK;
}

Result DSP::setParameter(int index, float value)
{
    // NaN would pass through the clamps below, and once in a filter's history or an echo's
    // feedback it would stay there.
    if (index < 0 || index >= kDSPParameterCount || !std::isfinite(value))
        return kErrInvalidParam;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // The cutoff is in Hz and the resonance is used as Q. Process lowers the cutoff further if the
    // output rate cannot carry it.
    if ((m_Type == kDSPTypeLowPass || m_Type == kDSPTypeHighPass) && index == 0)
        value = std::clamp(value, 10.0f, 22000.0f);
    if ((m_Type == kDSPTypeLowPass || m_Type == kDSPTypeHighPass) && index == 1)
        value = std::clamp(value, 1.0f, 10.0f);
    // The upper limit is also the length the echo's delay line is sized for.
    if (m_Type == kDSPTypeEcho && index == kEchoDelay)
        value = std::clamp(value, 10.0f, kMaxEchoMs);
    if (m_Type == kDSPTypeDistortion)
        value = std::clamp(value, 0.0f, 1.0f);
    m_Parameters[index] = value;
    m_CoeffDirty = true;
    return kOK;
}

Result DSP::getParameter(int index, float* value)
{
    if (index < 0 || index >= kDSPParameterCount || value == nullptr)
        return kErrInvalidParam;
    *value = m_Parameters[index];
    return kOK;
}

Result DSP::setUserData(void* data)
{
    m_UserData = data;
    return kOK;
}

Result DSP::getUserData(void** data)
{
    if (data == nullptr)
        return kErrInvalidParam;
    *data = m_UserData;
    return kOK;
}

Result DSP::getType(int* type)
{
    if (type == nullptr)
        return kErrInvalidParam;
    *type = m_Type;
    return kOK;
}

// Leaves a mark on the group and moves no pointers. The first argument is ignored, and a call on
// an ordinary unit or with outputs false succeeds without effect.
Result DSP::disconnectAll(bool, bool outputs)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (m_HeadOf != nullptr && outputs)
        m_HeadOf->m_OutputCut = true;
    return kOK;
}

Result DSP::reset()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Clears the history of both channels, two times four values. Parameters and coefficients
    // stay, and the delay position may stay too, since every cell of the line is now silent.
    std::fill(&m_Biquad[0][0], &m_Biquad[0][0] + 8, 0.0);
    std::fill(m_Delay.begin(), m_Delay.end(), 0.0f);
    if (m_Reverb != nullptr)
        m_Reverb->Reset();
    return kOK;
}

// m_Bypass is not looked at here, so skipping a bypassed unit is up to the caller.
void DSP::Process(float* buffer, int frames, int channels)
{
    const int rate = m_System.OutputRate();
    switch (m_Type)
    {
    case kDSPTypeLowPass:
    case kDSPTypeHighPass:
    {
        if (m_CoeffDirty)
        {
            // Second-order sections of the usual bilinear design, Q from the resonance.
            const double f = std::min<double>(m_Parameters[0], rate * 0.499);
            // w is the cutoff as an angle per sample. The ceiling of 0.499 times the rate keeps it
            // below pi: at 22050 Hz output a cutoff of 22000 is taken as about 11003.
            const double w = 2.0 * kPi * f / rate;
            const double alpha = std::sin(w) / (2.0 * std::max(0.1f, m_Parameters[1]));
            const double c = std::cos(w);
            const double a0 = 1.0 + alpha;
            double b0, b1, b2;
            // The low-pass numerators sum to 2(1 - c), as do the denominators, so a constant
            // signal passes at gain 1. The high-pass numerators sum to zero and block it.
            if (m_Type == kDSPTypeLowPass)
            {
                b0 = (1.0 - c) / 2.0;
                b1 = 1.0 - c;
                b2 = (1.0 - c) / 2.0;
            }
            else
            {
                b0 = (1.0 + c) / 2.0;
                b1 = -(1.0 + c);
                b2 = (1.0 + c) / 2.0;
            }
            // Stored as b0, b1, b2, a1, a2, divided by a0 so that the sample loop needs no
            // division.
            m_Coeff[0] = float(b0 / a0);
            m_Coeff[1] = float(b1 / a0);
            m_Coeff[2] = float(b2 / a0);
            m_Coeff[3] = float(-2.0 * c / a0);
            m_Coeff[4] = float((1.0 - alpha) / a0);
            m_CoeffDirty = false;
        }
        // History exists for two channels; further ones would pass unfiltered.
        for (int ch = 0; ch < channels && ch < 2; ++ch)
        {
            double* z = m_Biquad[ch];
            for (int i = 0; i < frames; ++i)
            {
                const double x = buffer[i * channels + ch];
                const double y = m_Coeff[0] * x + m_Coeff[1] * z[0] + m_Coeff[2] * z[1] - m_Coeff[3] * z[2] - m_Coeff[4] * z[3];
                // z holds the last two inputs, then the last two outputs. The older value is
                // overwritten first, or both would end up the same.
                z[1] = z[0];
                z[0] = x;
                z[3] = z[2];
                z[2] = y;
                buffer[i * channels + ch] = float(y);
            }
        }
        break;
    }
    case kDSPTypeEcho:
    {
        const size_t maxFrames = size_t(kMaxEchoMs / 1000.0f * rate) + 1;
        // The line is allocated on the first block and again if the channel count or rate changes,
        // which drops the echoes in it. At 48000 Hz it holds 240001 frames.
        if (m_Delay.size() != maxFrames * size_t(channels))
        {
            m_Delay.assign(maxFrames * size_t(channels), 0.0f);
            m_DelayAt = 0;
        }
        // A delay of 0 would read the cell about to be overwritten, which is the oldest one, so at
        // least one frame is used. 500 ms at 48000 Hz gives 24000.
        const size_t delay = std::clamp<size_t>(size_t(m_Parameters[kEchoDelay] / 1000.0f * rate), 1, maxFrames - 1);
        const float decay = std::clamp(m_Parameters[kEchoDecayRatio], 0.0f, 1.0f);
        const float dry = m_Parameters[kEchoDryMix], wet = m_Parameters[kEchoWetMix];
        for (int i = 0; i < frames; ++i)
        {
            // Adding maxFrames first keeps the unsigned subtraction from wrapping below zero.
            const size_t read = (m_DelayAt + maxFrames - delay) % maxFrames;
            for (int ch = 0; ch < channels; ++ch)
            {
                const float x = buffer[i * channels + ch];
                const float echoed = m_Delay[read * size_t(channels) + size_t(ch)];
                // The echo is fed back into the line: with a decay of 0.5 and a wet mix of 1, a
                // single 1.0 returns as 1.0, 0.5, 0.25 and so on.
                m_Delay[m_DelayAt * size_t(channels) + size_t(ch)] = x + echoed * decay;
                buffer[i * channels + ch] = x * dry + echoed * wet;
            }
            m_DelayAt = (m_DelayAt + 1) % maxFrames;
        }
        break;
    }
    case kDSPTypeDistortion:
    {
        // The cap keeps 1 - level above zero; k then tops out near 1998.
        const float level = std::min(m_Parameters[kDistortionLevel], 0.999f);
        const float k = 2.0f * level / (1.0f - level);
        for (int i = 0; i < frames * channels; ++i)
        {
            const float x = buffer[i];
            // Full scale stays at full scale for any k, while quieter samples are lifted: at level
            // 0.5, k is 2 and 0.25 becomes 0.75 / 1.5 = 0.5. The clamp catches input beyond full
            // scale.
            buffer[i] = std::clamp((1.0f + k) * x / (1.0f + k * std::fabs(x)), -1.0f, 1.0f);
        }
        break;
    }
    case kDSPTypeChorus:
    {
        // Three taps swept 90 degrees apart around the delay.
        const size_t maxFrames = size_t(0.2 * rate) + 2;
        if (m_Delay.size() != maxFrames * size_t(channels))
        {
            m_Delay.assign(maxFrames * size_t(channels), 0.0f);
            m_DelayAt = 0;
        }
        // The delay is at most 100 ms and the sweep at most as wide again, so the 200 ms line
        // covers the longest lag. The defaults at 48000 Hz give 1920 frames, swept by 57.6 either
        // way.
        const double base = std::clamp(double(m_Parameters[kChorusDelay]), 0.1, 100.0) / 1000.0 * rate;
        const double depth = std::clamp(double(m_Parameters[kChorusDepth]), 0.0, 1.0) * base;
        const double phaseStep = 2.0 * kPi * std::clamp(double(m_Parameters[kChorusRate]), 0.0, 20.0) / rate;
        for (int i = 0; i < frames; ++i)
        {
            // The frame is written before any tap reads, because at a lag of one frame the
            // interpolation also touches the newest cell.
            for (int ch = 0; ch < channels; ++ch)
                m_Delay[m_DelayAt * size_t(channels) + size_t(ch)] = buffer[i * channels + ch];
            for (int ch = 0; ch < channels; ++ch)
            {
                float sum = buffer[i * channels + ch] * m_Parameters[kChorusDryMix];
                for (int tap = 0; tap < 3; ++tap)
                {
                    const double lag = std::clamp(base + depth * std::sin(m_Phase + tap * kPi / 2.0), 1.0, double(maxFrames - 2));
                    const double at = double(m_DelayAt) - lag + double(maxFrames);
                    // The lag is fractional, so two neighbouring frames are blended: position
                    // 7681.75 takes a quarter of frame 7681 and three quarters of 7682.
                    const size_t i0 = size_t(at) % maxFrames, i1 = (i0 + 1) % maxFrames;
                    const float t = float(at - std::floor(at));
                    const float v = m_Delay[i0 * size_t(channels) + size_t(ch)] * (1.0f - t) + m_Delay[i1 * size_t(channels) + size_t(ch)] * t;
                    // Relies on the three wet mix indices being consecutive.
                    sum += v * m_Parameters[kChorusWetMix1 + tap];
                }
                buffer[i * channels + ch] = sum;
            }
            m_DelayAt = (m_DelayAt + 1) % maxFrames;
            m_Phase += phaseStep;
        }
        break;
    }
    case kDSPTypeSFXReverb:
    {
        // The dry signal at its level, and the wet one rendered in line from the same block.
        if (m_Reverb == nullptr)
            m_Reverb = std::make_unique<ReverbUnit>(rate);
        if (m_CoeffDirty)
        {
            ReverbUnit::Properties p;
            p.room = m_Parameters[kSFXReverbRoom];
            p.roomHF = m_Parameters[kSFXReverbRoomHF];
            p.roomLF = m_Parameters[kSFXReverbRoomLF];
            p.decayTime = m_Parameters[kSFXReverbDecayTime];
            p.decayHFRatio = m_Parameters[kSFXReverbDecayHFRatio];
            p.reflections = m_Parameters[kSFXReverbReflectionsLevel];
            p.reflectionsDelay = m_Parameters[kSFXReverbReflectionsDelay];
            p.reverb = m_Parameters[kSFXReverbReverbLevel];
            p.reverbDelay = m_Parameters[kSFXReverbReverbDelay];
            p.diffusion = m_Parameters[kSFXReverbDiffusion];
            p.density = m_Parameters[kSFXReverbDensity];
            p.hfReference = m_Parameters[kSFXReverbHFReference];
            p.lfReference = m_Parameters[kSFXReverbLFReference];
            m_Reverb->SetProperties(p);
            m_CoeffDirty = false;
        }
        // The reverb needs the input at full level, but the buffer is scaled down to the dry part
        // first, hence the copy.
        m_Scratch.assign(buffer, buffer + size_t(frames) * channels);
        // -10000 mB is silence, as for the room.
        const float level = m_Parameters[kSFXReverbDryLevel];
        // 2000 mB is a factor of ten, so -2000 gives 0.1. The formula alone would leave 0.00001 at
        // -10000, and levels above 0 are held at 1.
        const float dry = level <= -10000.0f ? 0.0f : std::clamp(std::pow(10.0f, level / 2000.0f), 0.0f, 1.0f);
        for (int i = 0; i < frames * channels; ++i)
            buffer[i] *= dry;
        m_Reverb->Process(m_Scratch.data(), buffer, frames);
        break;
    }
    case kDSPTypeUnknown:
        // The callback reads from a copy and writes to the buffer, so it may write in any order
        // without spoiling its own input. Without a callback the audio passes unchanged.
        if (m_Read != nullptr)
        {
            m_Scratch.assign(buffer, buffer + size_t(frames) * channels);
            DSPState state{this, nullptr, 0};
            m_Read(&state, m_Scratch.data(), buffer, unsigned(frames), channels, channels);
        }
        break;
    default: break;
    }
}
} // namespace SoundKit
