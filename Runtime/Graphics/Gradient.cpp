/*
 * Turns colour and alpha keys into one sorted, byte-quantised record and evaluates it with integer
 * arithmetic. The setters convert floats, sort each key list by time and expand fewer than two
 * keys to a constant pair. Evaluate relies on what they leave behind: counts of 2 to 8, so that a
 * segment exists for any time. A record read through Transfer passes through ValidateCounts, which
 * restores the count rule but does not sort, so the blend helpers tolerate times out of order.
 */
#include "Runtime/Graphics/Gradient.h"

#include "Runtime/Serialize/SerializeMathTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
// The 16-bit time as a fraction scaled to 0..256 between two key times. Times outside the span
// (keys a file stored out of order) give its ends, so the blend never leaves 0..256.
uint32_t BlendWeight(uint32_t t, uint32_t t0, uint32_t t1)
{
    // The two tests also protect the division: past them t0 < t < t1 holds, so t1 - t0 is at least
    // 1 even when keys share a time.
    if (t <= t0)
        return 0;
    if (t >= t1)
        return 256;
    // The difference is at most 65535, so the shift by 16 still fits in 32 bits. With t0 = 0, t1 =
    // 65535 and t = 32768 the quotient is 32768 and the weight 128. Inside the span the result
    // stays at or below 255; 256 comes from the end test alone.
    return (((t - t0) << 16) / (t1 - t0)) >> 8;
}

// Weight 0 gives c0 and 256 gives exactly c1. At weight 128, 255 to 0 gives 255 - 128 = 127, and 0
// to 255 also gives 127.
uint8_t BlendByte(uint8_t c0, uint8_t c1, uint32_t weight)
{
    // Arithmetic shift: a falling channel rounds towards minus infinity, as the packed blend does.
    return uint8_t(int(c0) + ((int(c1) - int(c0)) * int(weight) >> 8));
}

// A stable exchange sort of the first count keys by their times: a key moves before its neighbour
// only when its time is strictly smaller. Only the chosen bytes move with the times.
template<class MoveBytes>
void SortKeysByTime(uint16_t* times, int count, MoveBytes swapBytes)
{
    // With at most eight keys, count full passes are cheap and always enough: each pass carries
    // the largest remaining time to its place.
    for (int pass = 0; pass < count; ++pass)
        for (int i = 0; i + 1 < count; ++i)
            if (times[i + 1] < times[i])
            {
                const uint16_t time = times[i];
                times[i] = times[i + 1];
                times[i + 1] = time;
                swapBytes(i, i + 1);
            }
}
} // namespace

Gradient::Gradient()
{
    // Transfer stores all eight slots whatever the counts say, so the unused ones need defined
    // values too.
    for (int i = 0; i < kMaxKeys; ++i)
    {
        m_Keys[i] = ColorRGBA32(0, 0, 0, 0);
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = m_AlphaTimes[1] = 65535;
    m_NumColorKeys = m_NumAlphaKeys = 2;
}

uint8_t Gradient::FloatToByte(float value) { return ColorChannelToByte(value); }

uint16_t Gradient::TimeToUInt16(float time)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up at
    // 0.
    if (!(time > 0.0f))
        return 0;
    if (time > 1.0f)
        return 65535;
    // 0.5 becomes 32767.5 + 0.5 = 32768. The range tests above keep the value within 16 bits
    // before the conversion.
    return uint16_t(time * 65535.0f + 0.5f);
}

void Gradient::SetColorKeys(const ColorKey* keys, int count)
{
    // A negative count acts as no keys, and keys past the eighth are dropped before sorting, even
    // if their times are earlier.
    const int n = count < 0 ? 0 : (count > kMaxKeys ? kMaxKeys : count);
    for (int i = 0; i < n; ++i)
    {
        // The a byte belongs to alpha key i and must survive, so the three colour bytes are
        // assigned one by one instead of the whole pixel.
        m_Keys[i].r = FloatToByte(keys[i].r);
        m_Keys[i].g = FloatToByte(keys[i].g);
        m_Keys[i].b = FloatToByte(keys[i].b);
        m_ColorTimes[i] = TimeToUInt16(keys[i].time);
    }
    m_NumColorKeys = uint8_t(n);
    SortKeysByTime(m_ColorTimes, n, [this](int a, int b) {
        // The swap leaves both a bytes where they are; exchanging whole pixels would reorder the
        // alpha keys against m_AlphaTimes.
        const ColorRGBA32 first = m_Keys[a];
        m_Keys[a].r = m_Keys[b].r, m_Keys[a].g = m_Keys[b].g, m_Keys[a].b = m_Keys[b].b;
        m_Keys[b].r = first.r, m_Keys[b].g = first.g, m_Keys[b].b = first.b;
    });
    if (n < 2)
    {
        // Evaluate needs a segment between two keys. A single key also loses its own time here,
        // which makes no difference to a constant colour.
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r, m_Keys[1].g = m_Keys[0].g, m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
}

// Mirrors SetColorKeys on the a bytes and m_AlphaTimes, leaving colours alone, so the two setters
// may run in either order.
void Gradient::SetAlphaKeys(const AlphaKey* keys, int count)
{
    const int n = count < 0 ? 0 : (count > kMaxKeys ? kMaxKeys : count);
    for (int i = 0; i < n; ++i)
    {
        m_Keys[i].a = FloatToByte(keys[i].alpha);
        m_AlphaTimes[i] = TimeToUInt16(keys[i].time);
    }
    m_NumAlphaKeys = uint8_t(n);
    SortKeysByTime(m_AlphaTimes, n, [this](int a, int b) {
        const uint8_t first = m_Keys[a].a;
        m_Keys[a].a = m_Keys[b].a;
        m_Keys[b].a = first;
    });
    if (n < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

void Gradient::SetKeys(const ColorKey* colorKeys, int colorCount, const AlphaKey* alphaKeys, int alphaCount)
{
    SetColorKeys(colorKeys, colorCount);
    SetAlphaKeys(alphaKeys, alphaCount);
}

ColorRGBA32 Gradient::Evaluate(float time) const
{
    const uint32_t t16 = TimeToUInt16(time);
    ColorRGBA32 result(255, 255, 255, 255);

    const int colorCount = m_NumColorKeys;
    // Clamping to the first and last key times holds the end colours outside the keys, and
    // guarantees that the loop stops at the last key at the latest.
    uint32_t tc = t16 < m_ColorTimes[0] ? m_ColorTimes[0] : t16;
    if (tc > m_ColorTimes[colorCount - 1])
        tc = m_ColorTimes[colorCount - 1];
    for (int i = 1; i < colorCount; ++i)
    {
        // The first key at or after the time ends the segment. With times 0, 100, 100, 65535, time
        // 100 gives key 1 and time 101 starts from key 2, so equal times make a hard step.
        if (tc > m_ColorTimes[i])
            continue;
        const uint32_t weight = BlendWeight(tc, m_ColorTimes[i - 1], m_ColorTimes[i]);
        const ColorRGBA32 c0 = m_Keys[i - 1], c1 = m_Keys[i];
        // The alpha blended here follows the colour times and is replaced by the alpha keys' own
        // blend below.
        result = ColorRGBA32(BlendByte(c0.r, c1.r, weight), BlendByte(c0.g, c1.g, weight), BlendByte(c0.b, c1.b, weight),
                             BlendByte(c0.a, c1.a, weight));
        break;
    }

    const int alphaCount = m_NumAlphaKeys;
    uint32_t ta = t16 < m_AlphaTimes[0] ? m_AlphaTimes[0] : t16;
    if (ta > m_AlphaTimes[alphaCount - 1])
        ta = m_AlphaTimes[alphaCount - 1];
    for (int j = 1; j < alphaCount; ++j)
    {
        if (ta > m_AlphaTimes[j])
            continue;
        const uint32_t weight = BlendWeight(ta, m_AlphaTimes[j - 1], m_AlphaTimes[j]);
        result.a = BlendByte(m_Keys[j - 1].a, m_Keys[j].a, weight);
        break;
    }
    return result;
}

void Gradient::ValidateCounts()
{
    // The counts index fixed arrays of eight, so a larger stored count must be cut before anything
    // evaluates the gradient.
    if (m_NumColorKeys > kMaxKeys)
        m_NumColorKeys = kMaxKeys;
    if (m_NumAlphaKeys > kMaxKeys)
        m_NumAlphaKeys = kMaxKeys;
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r, m_Keys[1].g = m_Keys[0].g, m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = 65535;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = 65535;
    }
}

// The three loops stay separate because their order is the stored layout: all pixels, all colour
// times, then all alpha times. Every slot is transferred regardless of the counts, which keeps the
// record the same size.
template<class TransferFunction>
void Gradient::Transfer(TransferFunction& transfer)
{
    // Every field inside "GradientNEW" carries node flag 1.
    constexpr uint32_t kFieldFlag = 1;
    static const char* const kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                          "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                          "atime4", "atime5", "atime6", "atime7"};
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeyNames[i], kFieldFlag);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i], kFieldFlag);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i], kFieldFlag);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kFieldFlag);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kFieldFlag);
    // Two single-byte counts end the record, so padding follows them before the next field.
    transfer.Align();
    if (transfer.IsReading())
        ValidateCounts();
}

// The template's body is visible in this source file alone, so each transfer type that uses it
// needs an instantiation here.
template void Gradient::Transfer(BinaryWriteTransfer& transfer);
template void Gradient::Transfer(BinaryReadTransfer& transfer);
template void Gradient::Transfer(TypeTreeTransfer& transfer);
