/*
 * Evaluates the animatable colours, either straight from the gradients or through tables built
 * beforehand. BuildSampledGradient merges a gradient's key times into one sorted table, and
 * EvaluateSampledGradient finds the segment and blends inside it, both counting time in integers
 * from 0 to 65535. The blends made here go through Lerp32, with a weight that reaches 256 for the
 * tables.
 */
#include "Runtime/Particles/ParticleSystem/MinMaxGradient.h"

#include <algorithm>

#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

template<class TransferFunction>
void MinMaxGradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    transfer.Transfer(minColor, "minColor");
    transfer.Transfer(maxColor, "maxColor");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
}

template void MinMaxGradient::Transfer(BinaryWriteTransfer& transfer);
template void MinMaxGradient::Transfer(BinaryReadTransfer& transfer);
template void MinMaxGradient::Transfer(TypeTreeTransfer& transfer);

uint32_t Lerp32(uint32_t from, uint32_t to, uint32_t w)
{
    // A negative difference wraps modulo 2^32 and borrows across the pair, but adding from and
    // masking restores each channel, rounded down. From 0 to 255, w = 128 gives 127 and w = 255
    // gives 254.
    const uint32_t rb = ((from & 0x00FF00FFu) + ((((to & 0x00FF00FFu) - (from & 0x00FF00FFu)) * w) >> 8)) & 0x00FF00FFu;
    const uint32_t ga = ((from & 0xFF00FF00u) + (((to >> 8) & 0x00FF00FFu) - ((from & 0xFF00FF00u) >> 8)) * w) & 0xFF00FF00u;
    return rb | ga;
}

ColorRGBA32 EvaluateMinMaxGradient(const MinMaxGradient& gradient, float t, uint32_t w)
{
    switch (gradient.minMaxState)
    {
    case kMinMaxGradientColor: return gradient.maxColor;
    case kMinMaxGradientGradient: return gradient.maxGradient.Evaluate(t);
    case kMinMaxGradientTwoColors: return Lerp32(gradient.minColor, gradient.maxColor, w);
    default: return Lerp32(gradient.minGradient.Evaluate(t), gradient.maxGradient.Evaluate(t), w);
    }
}

void BuildSampledGradient(const Gradient& gradient, SampledGradient& out)
{
    uint32_t times[SampledGradient::kMaxSamples];
    int n = 0;
    for (int i = 0; i < gradient.GetColorKeyCount() && n < SampledGradient::kMaxSamples; ++i)
        times[n++] = gradient.GetColorTime(i);
    for (int i = 0; i < gradient.GetAlphaKeyCount() && n < SampledGradient::kMaxSamples; ++i)
        times[n++] = gradient.GetAlphaTime(i);
    // Repeated times: each later equal time is overwritten by the list's last and compared again.
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n;)
        {
            if (times[k] == times[j])
                times[k] = times[--n];
            else
                ++k;
        }
    // Removing repeats moves late times forward, so the sort has to follow it; the segment search
    // relies on rising times.
    std::stable_sort(times, times + n);
    out.count = uint32_t(n);
    for (int i = 0; i < n; ++i)
    {
        out.times[i] = times[i];
        out.samples[i] = gradient.Evaluate(float(double(times[i]) / 65535.0));
    }
    for (int k = 0; k + 1 < n; ++k)
    {
        const uint32_t span = std::max<uint32_t>(1, times[k + 1] - times[k]);
        // The + 1 lets the weight reach 256 at the segment's end. A span of 65535 gives 257, and
        // (257 x 65535) >> 16 is 256; with 256 it would be 255, short of the next colour.
        out.reciprocals[k] = (1u << 24) / span + 1;
    }
}

void BuildMinMaxGradientSamples(const MinMaxGradient& gradient, SampledGradient& max, SampledGradient& min)
{
    BuildSampledGradient(gradient.maxGradient, max);
    if (gradient.minMaxState == kMinMaxGradientTwoGradients)
        BuildSampledGradient(gradient.minGradient, min);
}

ColorRGBA32 EvaluateSampledGradient(const SampledGradient& s, float t)
{
    // NaN fails both comparisons and goes to 0.
    const float scaled = t > 1.0f ? 65535.0f : (t > 0.0f ? t * 65535.0f : 0.0f);
    uint32_t t16 = uint32_t(scaled + 0.5f);
    const int n = int(s.count);
    if (n < 2)
        return ColorRGBA32(255, 255, 255, 255);
    // After the clamp the search below finds a segment. With times 0 and 65535, t = 0.5 becomes
    // 32768 and a weight of 128.
    t16 = std::clamp(t16, s.times[0], s.times[n - 1]);
    for (int k = 0; k + 1 < n; ++k)
    {
        if (s.times[k + 1] < t16)
            continue;
        const uint32_t weight = (s.reciprocals[k] * (t16 - s.times[k])) >> 16;
        return Lerp32(s.samples[k], s.samples[k + 1], weight);
    }
    return ColorRGBA32(255, 255, 255, 255);
}
