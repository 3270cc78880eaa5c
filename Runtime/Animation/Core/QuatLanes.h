#pragma once

// Four quaternions held transposed, one per lane: xs holds their x, ys their y, and so on. The
// operations are those of the scalar quaternion functions in their order, lane by lane, so each
// lane gives the bits the scalar function gives for its quaternion.

#if defined(__SSE__)
#include <limits>
#include <xmmintrin.h>

namespace dadarir
{
// Each lane's Dot4 of a and b: ((x * x' + y * y') + z * z') + w * w'.
[[gnu::always_inline]] inline __m128 Dot4Lanes(__m128 ax, __m128 ay, __m128 az, __m128 aw, __m128 bx, __m128 by, __m128 bz, __m128 bw)
{
    return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(ax, bx), _mm_mul_ps(ay, by)), _mm_mul_ps(az, bz)), _mm_mul_ps(aw, bw));
}

// Each lane's QuatNormalize in place: one over the square root of the squares' sum (both correctly
// rounded, as the scalar ones), the identity where the sum is not positive and finite.
[[gnu::always_inline]] inline void NormalizeQuatLanes(__m128& xs, __m128& ys, __m128& zs, __m128& ws)
{
    const __m128 lengthSquared = Dot4Lanes(xs, ys, zs, ws, xs, ys, zs, ws);
    const __m128 valid = _mm_and_ps(_mm_cmpgt_ps(lengthSquared, _mm_setzero_ps()),
                                    _mm_cmplt_ps(lengthSquared, _mm_set1_ps(std::numeric_limits<float>::infinity())));
    const __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(lengthSquared));
    xs = _mm_and_ps(valid, _mm_mul_ps(xs, inverse));
    ys = _mm_and_ps(valid, _mm_mul_ps(ys, inverse));
    zs = _mm_and_ps(valid, _mm_mul_ps(zs, inverse));
    ws = _mm_or_ps(_mm_and_ps(valid, _mm_mul_ps(ws, inverse)), _mm_andnot_ps(valid, _mm_set1_ps(1.0f)));
}
} // namespace dadarir
#endif
