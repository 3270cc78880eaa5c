#include "External/Sound/SampleMix.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "External/Sound/ChannelState.h"
#include "External/Sound/Sound.h"

namespace SoundKit
{
namespace
{
// Sample c of the frame at p as the sound's ReadSampleFrame gives it.
inline float SampleAt(const unsigned char* p, int c)
{
    int16_t v;
    std::memcpy(&v, p + c * 2, 2);
    return float(v) * (1.0f / 32768.0f);
}

// The read position of one channel while a block mixes: frame `frame` in p, the next in c.
template<int kChannels>
struct SampleCursor
{
    const unsigned char* data;
    unsigned int count;  // frames of the sample
    bool loop;
    unsigned int frame;
    double fraction;
    bool atEnd;
    float p0, p1, c0, c1;

    // The next frame into c (wrapping when looping; silence and the end mark past the end).
    void ReadNext()
    {
        unsigned int next = frame + 1;
        if (next >= count)
        {
            if (!loop || count == 0)
            {
                c0 = c1 = 0.0f;
                atEnd = true;
                return;
            }
            next %= count;
        }
        const unsigned char* at = data + size_t(next) * kChannels * 2;
        c0 = SampleAt(at, 0);
        if (kChannels == 2)
            c1 = SampleAt(at, 1);
    }
    // One source frame on; false when the frame in c lay past the end.
    bool Advance()
    {
        if (atEnd)
            return false;
        p0 = c0;
        p1 = c1;
        frame = frame + 1 < count ? frame + 1 : 0;
        ReadNext();
        return true;
    }
};

// Two output frames of stereo floats: the lanes of MixRun.
typedef float MixLanes __attribute__((vector_size(16)));
typedef int32_t MixSampleLanes __attribute__((vector_size(16)));

// n frames from `at`, scaled by the gains, into the buffers from the run's first output frame on;
// the buffers overlap neither each other nor the sample's data. Two frames a step, each lane the
// same conversion, product and sum as the per-frame loop.
template<int kChannels, bool kBus>
void MixRun(const unsigned char* __restrict at, int n, float leftGain, float rightGain, float* __restrict group,
            float* __restrict bus, float* __restrict own)
{
    const MixLanes gains = {leftGain, rightGain, leftGain, rightGain};
    const MixLanes scale = {1.0f / 32768.0f, 1.0f / 32768.0f, 1.0f / 32768.0f, 1.0f / 32768.0f};
    int k = 0;
    for (; k + 2 <= n; k += 2)
    {
        int16_t v[kChannels * 2];
        std::memcpy(v, at + size_t(k) * kChannels * 2, sizeof(v));
        const MixSampleLanes samples = kChannels == 2 ? MixSampleLanes{v[0], v[1], v[2], v[3]} : MixSampleLanes{v[0], v[0], v[1], v[1]};
        const MixLanes mixed = __builtin_convertvector(samples, MixLanes) * scale * gains;
        MixLanes sum;
        std::memcpy(&sum, group + 2 * k, sizeof(sum));
        sum += mixed;
        std::memcpy(group + 2 * k, &sum, sizeof(sum));
        if (kBus)
        {
            std::memcpy(&sum, bus + 2 * k, sizeof(sum));
            sum += mixed;
            std::memcpy(bus + 2 * k, &sum, sizeof(sum));
        }
        std::memcpy(own + 2 * k, &mixed, sizeof(mixed));
    }
    for (; k < n; ++k)
    {
        const float v0 = SampleAt(at + size_t(k) * kChannels * 2, 0);
        const float left = v0 * leftGain;
        const float right = (kChannels == 2 ? SampleAt(at + size_t(k) * kChannels * 2, 1) : v0) * rightGain;
        group[2 * k] += left;
        group[2 * k + 1] += right;
        if (kBus)
        {
            bus[2 * k] += left;
            bus[2 * k + 1] += right;
        }
        own[2 * k] = left;
        own[2 * k + 1] = right;
    }
}

template<int kChannels, bool kBus>
bool MixFrames(ChannelState& state, const Sound& sound, const SampleMixTargets& t, int first, int last)
{
    SampleCursor<kChannels> cursor{sound.m_Data.data(), sound.m_Frames, t.loop, state.frame, state.fraction, state.atEnd,
                                   state.previous[0], kChannels == 2 ? state.previous[1] : 0.0f,
                                   state.current[0], kChannels == 2 ? state.current[1] : 0.0f};
    float* const group = t.group;
    float* const bus = t.bus;
    float* const own = t.last;
    const float leftGain = t.leftGain, rightGain = t.rightGain;
    bool playing = true;
    int i = first;
    while (i < last)
    {
        // At the output rate on a whole frame, each output frame is the frame at the read position
        // (the interpolation's weight of the next one is zero): a run of them up to the sample's
        // last frame mixes as scaled frames.
        if (t.step == 1.0 && cursor.fraction == 0.0 && !cursor.atEnd && cursor.frame + 1 < cursor.count)
        {
            const int run = int(std::min<unsigned int>(unsigned(last - i), cursor.count - 1 - cursor.frame));
            MixRun<kChannels, kBus>(cursor.data + size_t(cursor.frame) * kChannels * 2, run, leftGain, rightGain, group + size_t(i) * 2,
                                    kBus ? bus + size_t(i) * 2 : nullptr, own + size_t(i) * 2);
            i += run;
            cursor.frame += unsigned(run) - 1;
            cursor.ReadNext();
            cursor.Advance();
            continue;
        }
        const float fraction = float(cursor.fraction);
        float left, right;
        if (kChannels == 1)
        {
            const float v = cursor.p0 + (cursor.c0 - cursor.p0) * fraction;
            left = right = v;
        }
        else
        {
            left = cursor.p0 + (cursor.c0 - cursor.p0) * fraction;
            right = cursor.p1 + (cursor.c1 - cursor.p1) * fraction;
        }
        left *= leftGain;
        right *= rightGain;
        const size_t o = size_t(i) * 2;
        group[o] += left;
        group[o + 1] += right;
        if (kBus)
        {
            bus[o] += left;
            bus[o + 1] += right;
        }
        own[o] = left;
        own[o + 1] = right;
        ++i;
        cursor.fraction += t.step;
        while (cursor.fraction >= 1.0)
        {
            cursor.fraction -= 1.0;
            if (!cursor.Advance())
            {
                playing = false;
                break;
            }
        }
        if (!playing)
            break;
    }
    state.frame = cursor.frame;
    state.fraction = cursor.fraction;
    state.atEnd = cursor.atEnd;
    state.previous[0] = cursor.p0;
    state.current[0] = cursor.c0;
    if (kChannels == 2)
    {
        state.previous[1] = cursor.p1;
        state.current[1] = cursor.c1;
    }
    return playing;
}
} // namespace

bool CanMixSampleFrames(const Sound& sound, const ChannelState& state)
{
    return !sound.IsStream() && sound.Format() == kFormatPCM16 && (sound.Channels() == 1 || sound.Channels() == 2) &&
           state.dsp == nullptr && int(state.previous.size()) == sound.Channels();
}

bool MixSampleFrames(ChannelState& state, const Sound& sound, const SampleMixTargets& targets, int first, int last)
{
    if (sound.Channels() == 1)
        return targets.bus != nullptr ? MixFrames<1, true>(state, sound, targets, first, last)
                                      : MixFrames<1, false>(state, sound, targets, first, last);
    return targets.bus != nullptr ? MixFrames<2, true>(state, sound, targets, first, last)
                                  : MixFrames<2, false>(state, sound, targets, first, last);
}
} // namespace SoundKit
