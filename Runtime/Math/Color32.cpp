#include "Runtime/Math/Color32.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
namespace
{
// One colour's four channels as 32-bit integers by ColorChannelToByte's rule. maxps returns its
// second operand when either is NaN, so NaN becomes 0 like every value not above 0; -0 becomes +0.
inline __m128i ChannelsToInts(const ColorRGBAf* c)
{
    const __m128 clamped = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&c->r), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

inline void StoreColor(uint8_t* out, __m128i bytes)
{
    const uint32_t word = uint32_t(_mm_cvtsi128_si32(bytes));
    std::memcpy(out, &word, sizeof(word));
}
} // namespace
#endif

void ColorRGBAfArrayToColorRGBA32(const ColorRGBAf* in, size_t count, uint8_t* out, size_t outStride)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Four colours a step: their sixteen channels (0..255) packed to bytes in memory order.
    for (; i + 4 <= count; i += 4)
    {
        const __m128i low = _mm_packs_epi32(ChannelsToInts(in + i), ChannelsToInts(in + i + 1));
        const __m128i high = _mm_packs_epi32(ChannelsToInts(in + i + 2), ChannelsToInts(in + i + 3));
        __m128i bytes = _mm_packus_epi16(low, high);
        uint8_t* to = out + i * outStride;
        if (outStride == sizeof(ColorRGBA32))
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
            continue;
        }
        for (int k = 0; k < 4; ++k, to += outStride, bytes = _mm_srli_si128(bytes, 4))
            StoreColor(to, bytes);
    }
    for (; i < count; ++i)
    {
        const __m128i words = _mm_packs_epi32(ChannelsToInts(in + i), _mm_setzero_si128());
        StoreColor(out + i * outStride, _mm_packus_epi16(words, words));
    }
#else
    for (; i < count; ++i)
    {
        const ColorRGBA32 c = ColorRGBAfToColorRGBA32(in[i]);
        std::memcpy(out + i * outStride, &c, sizeof(c));
    }
#endif
}
