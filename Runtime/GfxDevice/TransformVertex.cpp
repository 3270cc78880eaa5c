/*
 * Transforms runs of vertices by one matrix and writes them packed. TransformVertices asks
 * KernelEntry whether the channels form one interleaved stream; if they do, it calls a kernel from
 * the table, otherwise the strided loop. The kernels are instances of two templates over group and
 * word count, stamped out by macros, and the vector template is used only where SSE2 is available.
 * The two routes treat directions differently: kernels apply the 3x3 as it stands, the loop a
 * rescaled copy.
 */
#include "Runtime/GfxDevice/TransformVertex.h"

#include <cmath>
#include <cstring>

#include "Runtime/Math/Matrix4x4.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Built without floating-point contraction: a fused multiply-add would change the bits the vector
// kernels share with their scalar twins.

namespace
{
// The values index the channel and stride arrays callers pass and also match the order of the
// packed output, so they can't be renumbered alone.
enum Channel
{
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kUV0 = 3,
    kUV1 = 4,
    kTangent = 5,
    kChannelCount = 6
};

// Both parameters are fixed at compile time, so the loop carries no layout tests. A written vertex
// takes 12, 24 or 40 bytes by group plus 4 x Words: group 2 with 5 words makes 60.
template<int Group, int Words>
void TransformScalar(const void* position, const void* positionEnd, const void* words, const Matrix4x4f& matrix, void* destination,
                     size_t stride, const void* tangent)
{
    const float* m = matrix.m_Data;
    const std::uint8_t* p = static_cast<const std::uint8_t*>(position);
    const std::uint8_t* end = static_cast<const std::uint8_t*>(positionEnd);
    const std::uint8_t* w = static_cast<const std::uint8_t*>(words);
    const std::uint8_t* t = static_cast<const std::uint8_t*>(tangent);
    std::uint8_t* dst = static_cast<std::uint8_t*>(destination);
    // The end is tested after the body, so an empty range would still read and write one vertex.
    // With 3 vertices of stride 32 the end is 96 bytes on, and the loop visits offsets 0, 32 and
    // 64.
    do
    {
        float in[6];
        // Position and normal are read in one copy, which is why the normal must directly follow
        // the position in the source.
        std::memcpy(in, p, sizeof(float) * (Group == 0 ? 3 : 6));
        float out[6];
        // The translation comes first in the sum, then x, y and z. Float addition depends on its
        // order, so this must change together with TransformVector or the two stop agreeing bit
        // for bit.
        for (int r = 0; r < 3; ++r)
            out[r] = m[12 + r] + m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2];
        if constexpr (Group >= 1)
            for (int r = 0; r < 3; ++r)
                out[3 + r] = m[r] * in[3] + m[4 + r] * in[4] + m[8 + r] * in[5];
        const size_t head = sizeof(float) * (Group == 0 ? 3 : 6);
        std::memcpy(dst, out, head);
        dst += head;
        // With no words the pointer is neither read nor advanced, so it may be null.
        if constexpr (Words > 0)
        {
            std::memcpy(dst, w, 4 * Words);
            dst += 4 * Words;
            w += stride;
        }
        // The tangent has its own cursor because KernelEntry checks its stride but not its
        // distance from the position.
        if constexpr (Group == 2)
        {
            float tin[4];
            std::memcpy(tin, t, sizeof tin);
            float tout[4];
            for (int r = 0; r < 3; ++r)
                tout[r] = m[r] * tin[0] + m[4 + r] * tin[1] + m[8 + r] * tin[2];
            tout[3] = tin[3];
            std::memcpy(dst, tout, sizeof tout);
            dst += sizeof tout;
            t += stride;
        }
        p += stride;
    } while (p < end);
}

#if defined(__SSE2__)
// Writes exactly 12 bytes: two floats in one store, then the third lane moved down and stored
// alone. A 16-byte store would run past the destination's end on a last vertex that ends with
// these three floats.
inline void Store3(std::uint8_t* out, __m128 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(out), v);
    _mm_store_ss(reinterpret_cast<float*>(out + 8), _mm_movehl_ps(v, v));
}

// Keeps each matrix column in a register and multiplies it by one broadcast coordinate, so a
// single sum yields x, y and z together. The fourth lane is computed too but never stored.
template<int Group, int Words>
void TransformVector(const void* position, const void* positionEnd, const void* words, const Matrix4x4f& matrix, void* destination,
                     size_t stride, const void* tangent)
{
    const __m128 c0 = _mm_loadu_ps(matrix.m_Data + 0);
    const __m128 c1 = _mm_loadu_ps(matrix.m_Data + 4);
    const __m128 c2 = _mm_loadu_ps(matrix.m_Data + 8);
    const __m128 c3 = _mm_loadu_ps(matrix.m_Data + 12);
    const std::uint8_t* p = static_cast<const std::uint8_t*>(position);
    const std::uint8_t* end = static_cast<const std::uint8_t*>(positionEnd);
    const std::uint8_t* w = static_cast<const std::uint8_t*>(words);
    const std::uint8_t* t = static_cast<const std::uint8_t*>(tangent);
    std::uint8_t* dst = static_cast<std::uint8_t*>(destination);
    do
    {
        // A prefetch is a hint that raises no fault, so the address may lie beyond the source's
        // end. At a stride of 32 it runs 16 vertices ahead.
        _mm_prefetch(reinterpret_cast<const char*>(p) + 512, _MM_HINT_T0);
        const float* in = reinterpret_cast<const float*>(p);
        __m128 pos = _mm_add_ps(c3, _mm_mul_ps(c0, _mm_set1_ps(in[0])));
        pos = _mm_add_ps(pos, _mm_mul_ps(c1, _mm_set1_ps(in[1])));
        pos = _mm_add_ps(pos, _mm_mul_ps(c2, _mm_set1_ps(in[2])));
        Store3(dst, pos);
        dst += 12;
        if constexpr (Group >= 1)
        {
            // Directions leave out c3, since a translation must not change them.
            __m128 n = _mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(in[3])), _mm_mul_ps(c1, _mm_set1_ps(in[4])));
            n = _mm_add_ps(n, _mm_mul_ps(c2, _mm_set1_ps(in[5])));
            Store3(dst, n);
            dst += 12;
        }
        if constexpr (Words > 0)
        {
            std::memcpy(dst, w, 4 * Words);
            dst += 4 * Words;
            w += stride;
        }
        if constexpr (Group == 2)
        {
            const float* tin = reinterpret_cast<const float*>(t);
            __m128 v = _mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(tin[0])), _mm_mul_ps(c1, _mm_set1_ps(tin[1])));
            v = _mm_add_ps(v, _mm_mul_ps(c2, _mm_set1_ps(tin[2])));
            Store3(dst, v);
            // w is taken from the source because the fourth lane holds the matrix's bottom row
            // applied to the tangent.
            std::memcpy(dst + 12, tin + 3, sizeof(float));
            dst += 16;
            t += stride;
        }
        p += stride;
    } while (p < end);
}
#define VEZER_VECTOR_TRANSFORM TransformVector
#else
// Without SSE2 the plain names run the scalar template as well, so both tables stay complete.
#define VEZER_VECTOR_TRANSFORM TransformScalar
#endif
} // namespace

// Gives each declared name and its Scalar twin a body; only the first goes through the macro that
// selects the vector template.
#define VEZER_DEFINE_TRANSFORM_KERNEL(name, group, words)                                                                \
    void TransformVertices##name(const void* position, const void* positionEnd, const void* wordsBegin, const Matrix4x4f& matrix, \
                                 void* destination, size_t stride, const void* tangent)                                  \
    {                                                                                                                    \
        VEZER_VECTOR_TRANSFORM<group, words>(position, positionEnd, wordsBegin, matrix, destination, stride, tangent);   \
    }                                                                                                                    \
    void TransformVertices##name##Scalar(const void* position, const void* positionEnd, const void* wordsBegin,          \
                                         const Matrix4x4f& matrix, void* destination, size_t stride, const void* tangent) \
    {                                                                                                                    \
        TransformScalar<group, words>(position, positionEnd, wordsBegin, matrix, destination, stride, tangent);          \
    }
#define VEZER_DEFINE_TRANSFORM_GROUP(prefix, group)                                                                      \
    VEZER_DEFINE_TRANSFORM_KERNEL(prefix##0, group, 0)                                                                   \
    VEZER_DEFINE_TRANSFORM_KERNEL(prefix##1, group, 1)                                                                   \
    VEZER_DEFINE_TRANSFORM_KERNEL(prefix##2, group, 2)                                                                   \
    VEZER_DEFINE_TRANSFORM_KERNEL(prefix##3, group, 3)                                                                   \
    VEZER_DEFINE_TRANSFORM_KERNEL(prefix##4, group, 4)                                                                   \
    VEZER_DEFINE_TRANSFORM_KERNEL(prefix##5, group, 5)
VEZER_DEFINE_TRANSFORM_GROUP(P, 0)
VEZER_DEFINE_TRANSFORM_GROUP(PN, 1)
VEZER_DEFINE_TRANSFORM_GROUP(PNT, 2)
#undef VEZER_DEFINE_TRANSFORM_GROUP
#undef VEZER_DEFINE_TRANSFORM_KERNEL
#undef VEZER_VECTOR_TRANSFORM

#define VEZER_TRANSFORM_ROW(prefix, suffix)                                                                              \
    TransformVertices##prefix##0##suffix, TransformVertices##prefix##1##suffix, TransformVertices##prefix##2##suffix,     \
        TransformVertices##prefix##3##suffix, TransformVertices##prefix##4##suffix, TransformVertices##prefix##5##suffix
const TransformVertexKernel TransformVertexKernelTable[kTransformVertexKernelCount] = {
    VEZER_TRANSFORM_ROW(P, ), VEZER_TRANSFORM_ROW(PN, ), VEZER_TRANSFORM_ROW(PNT, )};
// Rows and the entries within them must keep this order in both tables, as KernelEntry computes
// the index by arithmetic.
const TransformVertexKernel TransformVertexScalarKernelTable[kTransformVertexKernelCount] = {
    VEZER_TRANSFORM_ROW(P, Scalar), VEZER_TRANSFORM_ROW(PN, Scalar), VEZER_TRANSFORM_ROW(PNT, Scalar)};
#undef VEZER_TRANSFORM_ROW

// Reads each channel through its own pointer and stride, so separate streams and gaps are allowed.
// The position is read without a null test.
void TransformVerticesStrided(std::uint8_t* destination, const float matrix[16], const std::uint8_t* const channels[6],
                              const int strides[6], int count)
{
    const float* m = matrix;
    // Normals by the 3x3 divided by the length of its first column, so that a uniform scale leaves
    // them unit length.
    const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    // A uniform scale of 2 gives length 2 and s = 0.5, which leaves the bare rotation. Scales of
    // 2, 4, 4 leave columns of length 1, 2, 2, so a normal along y comes out doubled. A near-zero
    // column would make the quotient explode, hence the factor 1.
    const float s = length > 0.000001f ? 1.0f / length : 1.0f;
    float n[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            n[3 * c + r] = m[4 * c + r] * s;

    const std::uint8_t* src[kChannelCount];
    for (int c = 0; c < kChannelCount; ++c)
        src[c] = channels[c];
    std::uint8_t* dst = destination;
    for (int v = 0; v < count; ++v)
    {
        float in[4];
        std::memcpy(in, src[kPosition], sizeof(float) * 3);
        float out[4];
        // The translation is added last here but first in the kernels, so the low bits of a
        // position may differ between the two routes.
        for (int r = 0; r < 3; ++r)
            out[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r];
        std::memcpy(dst, out, 12);
        dst += 12;
        if (src[kNormal] != nullptr)
        {
            std::memcpy(in, src[kNormal], sizeof(float) * 3);
            for (int r = 0; r < 3; ++r)
                out[r] = n[r] * in[0] + n[3 + r] * in[1] + n[6 + r] * in[2];
            std::memcpy(dst, out, 12);
            dst += 12;
        }
        if (src[kColor] != nullptr)
        {
            std::memcpy(dst, src[kColor], 4);
            dst += 4;
        }
        // An absent channel takes no room in the output: position and UV0 alone make a vertex of
        // 12 + 8 = 20 bytes.
        for (int c = kUV0; c <= kUV1; ++c)
        {
            if (src[c] != nullptr)
            {
                std::memcpy(dst, src[c], 8);
                dst += 8;
            }
        }
        if (src[kTangent] != nullptr)
        {
            std::memcpy(in, src[kTangent], sizeof(float) * 4);
            for (int r = 0; r < 3; ++r)
                out[r] = n[r] * in[0] + n[3 + r] * in[1] + n[6 + r] * in[2];
            out[3] = in[3];
            std::memcpy(dst, out, 16);
            dst += 16;
        }
        // Null pointers must stay null, because the tests above would take an advanced one for a
        // present channel at the next vertex.
        for (int c = 0; c < kChannelCount; ++c)
            if (src[c] != nullptr)
                src[c] += strides[c];
    }
}

namespace
{
// The kernel entry for the channels, or -1 when their layout is not the one stream in channel
// order that the kernels read.
int KernelEntry(const std::uint8_t* const channels[6], const int strides[6], bool multiStream)
{
    const std::uint8_t* position = channels[kPosition];
    const std::uint8_t* normal = channels[kNormal];
    const std::uint8_t* tangent = channels[kTangent];
    // The kernels stop on p < end, so a zero or negative stride would end them after one vertex;
    // the strided loop counts vertices instead.
    if (multiStream || position == nullptr || strides[kPosition] <= 0 || (tangent != nullptr && normal == nullptr))
        return -1;
    // A kernel gets a single stride and advances all its cursors by it.
    for (int c = 1; c < kChannelCount; ++c)
        if (channels[c] != nullptr && strides[c] != strides[kPosition])
            return -1;
    if (normal != nullptr && normal != position + 12)
        return -1;
    // The copied words: colour (1), UV0 (2), UV1 (2), one contiguous run.
    const std::uint8_t* color = channels[kColor];
    const std::uint8_t* uv0 = channels[kUV0];
    const std::uint8_t* uv1 = channels[kUV1];
    // The two checks below link neighbours through UV0, so without it a gap between colour and UV1
    // would go unnoticed.
    if (color != nullptr && uv1 != nullptr && uv0 == nullptr)
        return -1;
    if (color != nullptr && uv0 != nullptr && uv0 != color + 4)
        return -1;
    if (uv0 != nullptr && uv1 != nullptr && uv1 != uv0 + 8)
        return -1;
    // Colour and both UVs give 1 + 2 + 2 = 5 words; with a tangent the entry is 2 x 6 + 5 = 17,
    // the table's last.
    const int words = (color != nullptr ? 1 : 0) + (uv0 != nullptr ? 2 : 0) + (uv1 != nullptr ? 2 : 0);
    const int group = tangent != nullptr ? 2 : normal != nullptr ? 1 : 0;
    return group * 6 + words;
}
} // namespace

void TransformVertices(std::uint8_t* destination, const float matrix[16], const std::uint8_t* const channels[6], const int strides[6],
                       int count, bool multiStream)
{
    // Both routes read the position unconditionally, and a kernel handles one vertex even for an
    // empty range, so these cases must leave here.
    if (count <= 0 || channels[kPosition] == nullptr)
        return;
    const int entry = KernelEntry(channels, strides, multiStream);
    if (entry < 0)
    {
        TransformVerticesStrided(destination, matrix, channels, strides, count);
        return;
    }
    Matrix4x4f m;
    std::memcpy(m.m_Data, matrix, sizeof m.m_Data);
    // The run starts at the first present channel, KernelEntry having checked that the others
    // follow it. With none present this is null, and the chosen kernel has a word count of 0.
    const std::uint8_t* words = channels[kColor] != nullptr ? channels[kColor] : channels[kUV0] != nullptr ? channels[kUV0] : channels[kUV1];
    const size_t stride = size_t(strides[kPosition]);
    TransformVertexKernelTable[entry](channels[kPosition], channels[kPosition] + size_t(count) * stride, words, m, destination, stride,
                                      channels[kTangent]);
}
