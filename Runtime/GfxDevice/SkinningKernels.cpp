/*
 * Skins tightly packed float vertices: each vertex's influence record selects and weights
 * matrices, the blended matrix transforms position, normal and tangent, and the tangent's w is
 * copied. SkinScalar and SkinVector do the same arithmetic in the same order, so any change to one
 * has to be mirrored in the other. A macro turns the templates into plain functions, which two
 * tables index by bone count and layout. GetSkinKernel and GetSkinKernelScalar return an entry
 * from those tables, or null when no kernel fits.
 */
#include "Runtime/GfxDevice/SkinningKernels.h"

#include <cstdint>
#include <cstring>

#include "Runtime/GfxDevice/BoneInfluence.h"
#include "Runtime/Math/Matrix4x4.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Built without floating-point contraction: a fused multiply-add would change the bits the vector
// kernels share with their scalar twins.

namespace
{
// The byte step from one vertex's record to the next; with one bone the record is a bare index
// without a weight.
template<int Bones>
constexpr size_t kInfluenceSize = Bones == 1 ? sizeof(std::int32_t) : Bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence);

// B = w0 M[i0] + w1 M[i1] + w2 M[i2] + w3 M[i3] per element, left to right.
template<int Bones>
inline void BlendScalar(const Matrix4x4f* matrices, const std::uint8_t* record, float b[16])
{
    if constexpr (Bones == 1)
    {
        std::int32_t index;
        std::memcpy(&index, record, sizeof index);
        std::memcpy(b, matrices[index].m_Data, sizeof(float) * 16);
    }
    else if constexpr (Bones == 2)
    {
        const BoneInfluence2& in = *reinterpret_cast<const BoneInfluence2*>(record);
        const float* m0 = matrices[in.boneIndex[0]].m_Data;
        const float* m1 = matrices[in.boneIndex[1]].m_Data;
        // Weights are used as given, not normalised. Weights 0.75 and 0.25 on x translations 4 and
        // 8 give b[12] = 3 + 2 = 5.
        for (int e = 0; e < 16; ++e)
            b[e] = in.weight[0] * m0[e] + in.weight[1] * m1[e];
    }
    else
    {
        const BoneInfluence& in = *reinterpret_cast<const BoneInfluence*>(record);
        const float* m0 = matrices[in.boneIndex[0]].m_Data;
        const float* m1 = matrices[in.boneIndex[1]].m_Data;
        const float* m2 = matrices[in.boneIndex[2]].m_Data;
        const float* m3 = matrices[in.boneIndex[3]].m_Data;
        for (int e = 0; e < 16; ++e)
            b[e] = in.weight[0] * m0[e] + in.weight[1] * m1[e] + in.weight[2] * m2[e] + in.weight[3] * m3[e];
    }
}

// The source must span whole vertices, as the loop tests only the start of each one; an empty
// range writes nothing.
template<int Bones, int Floats>
void SkinScalar(const Matrix4x4f* matrices, const void* source, const void* sourceEnd, const void* influences, void* destination)
{
    const float* src = static_cast<const float*>(source);
    const float* end = static_cast<const float*>(sourceEnd);
    const std::uint8_t* record = static_cast<const std::uint8_t*>(influences);
    std::uint8_t* dst = static_cast<std::uint8_t*>(destination);
    while (src < end)
    {
        float b[16];
        BlendScalar<Bones>(matrices, record, b);
        float out[10];
        // Matrices are column-major, so b[4 + r] is row r of the second column. Position has an
        // implied w of 1, hence the last column is added unmultiplied.
        for (int r = 0; r < 3; ++r)
            out[r] = b[r] * src[0] + b[4 + r] * src[1] + b[8 + r] * src[2] + b[12 + r];
        // Directions skip the translation column and are not renormalised: a matrix that scales by
        // 2 doubles the normal's length.
        if constexpr (Floats >= 6)
            for (int r = 0; r < 3; ++r)
                out[3 + r] = b[r] * src[3] + b[4 + r] * src[4] + b[8 + r] * src[5];
        if constexpr (Floats == 10)
        {
            for (int r = 0; r < 3; ++r)
                out[6 + r] = b[r] * src[6] + b[4 + r] * src[7] + b[8 + r] * src[8];
            // The fourth tangent component is carried over and takes no part in the transform.
            out[9] = src[9];
        }
        std::memcpy(dst, out, sizeof(float) * Floats);
        src += Floats;
        dst += sizeof(float) * Floats;
        record += kInfluenceSize<Bones>;
    }
}

#if defined(__SSE2__)
// The blended matrix, one column per register. The fourth lane holds the bottom row, which never
// reaches the output.
struct Blend
{
    __m128 c0, c1, c2, c3;
};

// An unaligned load, so the kernels themselves do not depend on the alignment of the matrices.
inline __m128 Column(const Matrix4x4f& m, int c) { return _mm_loadu_ps(m.m_Data + 4 * c); }

// Adds onto the running sum, which keeps the scalar twin's left-to-right order; float addition
// regrouped could round differently.
inline void Accumulate(Blend& b, const Matrix4x4f& m, float weight)
{
    const __m128 w = _mm_set1_ps(weight);
    b.c0 = _mm_add_ps(b.c0, _mm_mul_ps(w, Column(m, 0)));
    b.c1 = _mm_add_ps(b.c1, _mm_mul_ps(w, Column(m, 1)));
    b.c2 = _mm_add_ps(b.c2, _mm_mul_ps(w, Column(m, 2)));
    b.c3 = _mm_add_ps(b.c3, _mm_mul_ps(w, Column(m, 3)));
}

template<int Bones>
inline Blend BlendVector(const Matrix4x4f* matrices, const std::uint8_t* record)
{
    if constexpr (Bones == 1)
    {
        std::int32_t index;
        std::memcpy(&index, record, sizeof index);
        const Matrix4x4f& m = matrices[index];
        return {Column(m, 0), Column(m, 1), Column(m, 2), Column(m, 3)};
    }
    else
    {
        // Relies on the record holding all weights first, then all indices: indices start at byte
        // 8 for two bones and byte 16 for four. The scalar twin goes through the struct fields, so
        // a changed record layout must be matched here.
        const float* weight = reinterpret_cast<const float*>(record);
        const std::int32_t* index = reinterpret_cast<const std::int32_t*>(record + sizeof(float) * Bones);
        const Matrix4x4f& m0 = matrices[index[0]];
        const __m128 w0 = _mm_set1_ps(weight[0]);
        // Starts from the first product, not from zero: adding a negative zero to positive zero
        // would lose the sign the scalar twin keeps.
        Blend b = {_mm_mul_ps(w0, Column(m0, 0)), _mm_mul_ps(w0, Column(m0, 1)), _mm_mul_ps(w0, Column(m0, 2)),
                   _mm_mul_ps(w0, Column(m0, 3))};
        for (int k = 1; k < Bones; ++k)
            Accumulate(b, matrices[index[k]], weight[k]);
        return b;
    }
}

// Sums x, y, z, then translation, in the order of the scalar expression, to round alike.
inline __m128 TransformPoint(const Blend& b, const float* p)
{
    __m128 r = _mm_add_ps(_mm_mul_ps(b.c0, _mm_set1_ps(p[0])), _mm_mul_ps(b.c1, _mm_set1_ps(p[1])));
    r = _mm_add_ps(r, _mm_mul_ps(b.c2, _mm_set1_ps(p[2])));
    return _mm_add_ps(r, b.c3);
}

inline __m128 TransformDirection(const Blend& b, const float* d)
{
    const __m128 r = _mm_add_ps(_mm_mul_ps(b.c0, _mm_set1_ps(d[0])), _mm_mul_ps(b.c1, _mm_set1_ps(d[1])));
    return _mm_add_ps(r, _mm_mul_ps(b.c2, _mm_set1_ps(d[2])));
}

// Writes exactly 12 bytes: the low two lanes, then the third lane moved down to the first.
inline void Store3(float* out, __m128 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(out), v);
    _mm_store_ss(out + 2, _mm_movehl_ps(v, v));
}

// Source and destination must not overlap: in the 3 and 6 float layouts the wide store of a
// vertex's last item spills into the first float of the next vertex, which has not been read yet.
template<int Bones, int Floats>
void SkinVector(const Matrix4x4f* matrices, const void* source, const void* sourceEnd, const void* influences, void* destination)
{
    const float* src = static_cast<const float*>(source);
    const float* end = static_cast<const float*>(sourceEnd);
    const std::uint8_t* record = static_cast<const std::uint8_t*>(influences);
    float* dst = static_cast<float*>(destination);
    while (src < end)
    {
        // Only a hint that cannot fault, so pointing past the end of the stream near the last
        // vertices does no harm.
        _mm_prefetch(reinterpret_cast<const char*>(src) + 256, _MM_HINT_T0);
        if constexpr (Bones == 4)
            _mm_prefetch(reinterpret_cast<const char*>(record) + 256, _MM_HINT_T0);
        const Blend b = BlendVector<Bones>(matrices, record);
        const __m128 position = TransformPoint(b, src);
        __m128 normal = _mm_setzero_ps(), tangent = _mm_setzero_ps();
        if constexpr (Floats >= 6)
            normal = TransformDirection(b, src + 3);
        if constexpr (Floats == 10)
            tangent = TransformDirection(b, src + 6);
        // Indexed by Floats - 1 because this expression is compiled for every layout; a literal 9
        // would lie outside the shorter vertices.
        const float tangentW = Floats == 10 ? src[Floats - 1] : 0.0f;
        src += Floats;
        record += kInfluenceSize<Bones>;
        // src has already advanced, so this asks whether another vertex follows. With two 6-float
        // vertices the first sees 6 < 12 and stores wide, the second sees 12 < 12 and stores
        // exactly.
        if (src < end)
        {
            // Each 3-float item written 16 bytes wide; its spare lane is overwritten by the next item.
            _mm_storeu_ps(dst, position);
            if constexpr (Floats >= 6)
                _mm_storeu_ps(dst + 3, normal);
        }
        else
        {
            // The last vertex at its exact size: nothing beyond the destination is touched.
            Store3(dst, position);
            if constexpr (Floats >= 6)
                Store3(dst + 3, normal);
        }
        if constexpr (Floats == 10)
        {
            // Four lanes at float 6 end with the vertex's tenth float, so the last vertex needs no
            // special case. The w has to be written afterwards, since this store overwrites its
            // place.
            _mm_storeu_ps(dst + 6, tangent);
            dst[9] = tangentW;
        }
        dst += Floats;
    }
}
#endif
} // namespace

#if defined(__SSE2__)
#define VEZER_VECTOR_SKIN SkinVector
#else
// Without SSE2 both names of a kernel run the scalar loop.
#define VEZER_VECTOR_SKIN SkinScalar
#endif

#define VEZER_DEFINE_SKIN_KERNEL(name, bones, floats)                                                                    \
    void SkinVertices##name(const Matrix4x4f* skinMatrices, const void* source, const void* sourceEnd, const void* influences, \
                            void* destination)                                                                          \
    {                                                                                                                    \
        VEZER_VECTOR_SKIN<bones, floats>(skinMatrices, source, sourceEnd, influences, destination);                      \
    }                                                                                                                    \
    void SkinVertices##name##Scalar(const Matrix4x4f* skinMatrices, const void* source, const void* sourceEnd,            \
                                    const void* influences, void* destination)                                           \
    {                                                                                                                    \
        SkinScalar<bones, floats>(skinMatrices, source, sourceEnd, influences, destination);                             \
    }

// The digit is the bone count; P, PN and PNT vertices take 3, 6 and 10 floats.
VEZER_DEFINE_SKIN_KERNEL(P1, 1, 3)
VEZER_DEFINE_SKIN_KERNEL(PN1, 1, 6)
VEZER_DEFINE_SKIN_KERNEL(PNT1, 1, 10)
VEZER_DEFINE_SKIN_KERNEL(P2, 2, 3)
VEZER_DEFINE_SKIN_KERNEL(PN2, 2, 6)
VEZER_DEFINE_SKIN_KERNEL(PNT2, 2, 10)
VEZER_DEFINE_SKIN_KERNEL(P4, 4, 3)
VEZER_DEFINE_SKIN_KERNEL(PN4, 4, 6)
VEZER_DEFINE_SKIN_KERNEL(PNT4, 4, 10)
#undef VEZER_DEFINE_SKIN_KERNEL
#undef VEZER_VECTOR_SKIN

namespace
{
int LayoutIndex(bool normals, bool tangents) { return tangents ? 2 : normals ? 1 : 0; }
// Counts without a kernel, such as 3, give -1, which Pick must test before indexing.
int BonesIndex(int bonesPerVertex) { return bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1; }

// Rows follow BonesIndex and columns LayoutIndex; both tables must keep that order.
const SkinKernel kVectorKernels[3][3] = {{SkinVerticesP1, SkinVerticesPN1, SkinVerticesPNT1},
                                         {SkinVerticesP2, SkinVerticesPN2, SkinVerticesPNT2},
                                         {SkinVerticesP4, SkinVerticesPN4, SkinVerticesPNT4}};
const SkinKernel kScalarKernels[3][3] = {{SkinVerticesP1Scalar, SkinVerticesPN1Scalar, SkinVerticesPNT1Scalar},
                                         {SkinVerticesP2Scalar, SkinVerticesPN2Scalar, SkinVerticesPNT2Scalar},
                                         {SkinVerticesP4Scalar, SkinVerticesPN4Scalar, SkinVerticesPNT4Scalar}};

SkinKernel Pick(const SkinKernel (&table)[3][3], int bonesPerVertex, bool normals, bool tangents)
{
    const int bones = BonesIndex(bonesPerVertex);
    // LayoutIndex maps tangents alone to the full layout, whose kernel would read a normal the
    // stream does not have, so that pair is refused here. Four bones with normals only give
    // table[2][1], the PN4 kernel.
    if (bones < 0 || (tangents && !normals))
        return nullptr;
    return table[bones][LayoutIndex(normals, tangents)];
}
} // namespace

SkinKernel GetSkinKernel(int bonesPerVertex, bool normals, bool tangents) { return Pick(kVectorKernels, bonesPerVertex, normals, tangents); }

SkinKernel GetSkinKernelScalar(int bonesPerVertex, bool normals, bool tangents)
{
    return Pick(kScalarKernels, bonesPerVertex, normals, tangents);
}
