#pragma once

// The animatable colour of the particle modules: a colour, a gradient over the normalised age, a
// random colour between two colours or between two gradients. Stored as "MinMaxGradient". Colours
// blend in integer steps on packed RGBA32 values (red in the low byte).

#include <cstdint>

#include "Runtime/Graphics/Gradient.h"
#include "Runtime/Math/Color32.h"

enum MinMaxGradientState
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientTwoColors = 2,
    kMinMaxGradientTwoGradients = 3,
};

class MinMaxGradient
{
public:
    DECLARE_SERIALIZE_NO_PPTR(MinMaxGradient)

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor = ColorRGBA32(255, 255, 255, 255);
    ColorRGBA32 maxColor = ColorRGBA32(255, 255, 255, 255);
    int16_t minMaxState = kMinMaxGradientColor;
};

// A gradient as the colours at its distinct key times (colour and alpha times merged), with each
// segment's reciprocal 2^24 / (time[k+1] - time[k]) + 1 for the integer blend.
struct SampledGradient
{
    static constexpr int kMaxSamples = 16;
    ColorRGBA32 samples[kMaxSamples];
    uint32_t times[kMaxSamples];
    uint32_t reciprocals[kMaxSamples];
    uint32_t count = 0;
};

// from + (to - from) x w / 256 on two channel pairs at once; w = 0 gives from.
uint32_t Lerp32(uint32_t from, uint32_t to, uint32_t w);
inline ColorRGBA32 Lerp32(ColorRGBA32 from, ColorRGBA32 to, uint32_t w)
{
    return ColorRGBA32::FromUInt32(Lerp32(from.GetUInt32(), to.GetUInt32(), w));
}

// The colour at normalised time t with random byte w (0..255); a state above 3 blends the two
// gradients.
ColorRGBA32 EvaluateMinMaxGradient(const MinMaxGradient& gradient, float t, uint32_t w);
void BuildSampledGradient(const Gradient& gradient, SampledGradient& out);
// The first table from the max gradient; the second, only in state 3, from the min gradient.
void BuildMinMaxGradientSamples(const MinMaxGradient& gradient, SampledGradient& max, SampledGradient& min);
// The colour at t (clamped to the sampled times); opaque white with fewer than two samples.
ColorRGBA32 EvaluateSampledGradient(const SampledGradient& samples, float t);

// A MinMaxGradient ready for many evaluations: the sampled tables of states 1 and 3 built once.
class MinMaxGradientEvaluator
{
public:
    explicit MinMaxGradientEvaluator(const MinMaxGradient& gradient) : m_Gradient(gradient)
    {
        BuildMinMaxGradientSamples(gradient, m_Max, m_Min);
    }
    // The colour at t with random byte w: the tables in states 1 and 3, EvaluateMinMaxGradient else.
    ColorRGBA32 Evaluate(float t, uint32_t w) const
    {
        if (m_Gradient.minMaxState == kMinMaxGradientGradient)
            return EvaluateSampledGradient(m_Max, t);
        if (m_Gradient.minMaxState == kMinMaxGradientTwoGradients)
            return Lerp32(EvaluateSampledGradient(m_Min, t), EvaluateSampledGradient(m_Max, t), w);
        return EvaluateMinMaxGradient(m_Gradient, t, w);
    }

private:
    const MinMaxGradient& m_Gradient;
    SampledGradient m_Max;
    SampledGradient m_Min;
};

// Each channel c x (f + 1) >> 8: a factor of 255 keeps the channel, 0 clears it.
inline ColorRGBA32 MultiplyColor(ColorRGBA32 c, ColorRGBA32 f)
{
    return ColorRGBA32(uint8_t((c.r * (f.r + 1)) >> 8), uint8_t((c.g * (f.g + 1)) >> 8), uint8_t((c.b * (f.b + 1)) >> 8),
                       uint8_t((c.a * (f.a + 1)) >> 8));
}
