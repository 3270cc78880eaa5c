#pragma once

// A colour gradient of up to eight colour keys and eight alpha keys, the record the particle
// modules evaluate and a managed Gradient owns. The r, g and b bytes of keys[i] belong to colour
// key i, its a byte to alpha key i, so the two key lists share one array and stay independent.
// Times are 16-bit fractions of the unit interval (0 is 0.0, 65535 is 1.0); a valid gradient has
// 2 to 8 keys of each kind, sorted by time. Stored as "GradientNEW". Evaluation only reads, so any
// number of threads may evaluate one gradient while nobody sets its keys.

#include <cstdint>

#include "Runtime/Math/Color32.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Gradient
{
public:
    DECLARE_SERIALIZE_NO_PPTR(GradientNEW)

    static constexpr int kMaxKeys = 8;

    // Five floats: red, green, blue, alpha (not used here), time; the script's GradientColorKey.
    struct ColorKey
    {
        float r, g, b, a, time;
    };
    // Two floats: alpha, time; the script's GradientAlphaKey.
    struct AlphaKey
    {
        float alpha, time;
    };

    // Two opaque white keys of each kind at 0 and 1.
    Gradient();

    // The first min(count, 8) keys, clamped to 0..1, sorted by time (equal times keep their order);
    // below two keys the gradient becomes constant: key 1 takes key 0's colour at times 0 and 1
    // (with no key at all key 0 keeps the colour it had).
    void SetColorKeys(const ColorKey* keys, int count);
    void SetAlphaKeys(const AlphaKey* keys, int count);
    void SetKeys(const ColorKey* colorKeys, int colorCount, const AlphaKey* alphaKeys, int alphaCount);

    // The colour at the time (clamped to 0..1), piecewise linear between the keys in integer steps.
    ColorRGBA32 Evaluate(float time) const;

    int GetColorKeyCount() const { return m_NumColorKeys; }
    int GetAlphaKeyCount() const { return m_NumAlphaKeys; }
    ColorRGBA32 GetKey(int index) const { return m_Keys[index]; }
    uint16_t GetColorTime(int index) const { return m_ColorTimes[index]; }
    uint16_t GetAlphaTime(int index) const { return m_AlphaTimes[index]; }

    // Conversions of the stored forms: a float to a byte and a time to 16 bits (clamp to 0..1,
    // scale, add 0.5, truncate; NaN gives 0).
    static uint8_t FloatToByte(float value);
    static uint16_t TimeToUInt16(float time);

private:
    // After a read: fewer than two keys of a kind make it constant, more than eight are cut to eight.
    void ValidateCounts();

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};
