/*
 * Builds, multiplies, inverts and classifies column-major 4x4 matrices and applies them to arrays
 * of vectors. Rotations come from quaternions through one shared helper, after which the builders
 * add translation and then scale. Products run through SSE columns where available and otherwise
 * through a scalar loop with the same order of sums. There are two inverses: a pivoting one for
 * general matrices and a shorter one that takes the last row as (0, 0, 0, 1). Both report failure
 * with false and a zeroed destination.
 */
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    // Indices 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i)
        m_Data[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& e : m_Data)
        e = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::Copy(const Matrix4x4f& source)
{
    std::memcpy(m_Data, source.m_Data, sizeof(m_Data));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetFromMatrix3x3(const Matrix3x3f& m)
{
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
        // Clears the last row and column together; the corner (3, 3) is outside this loop and is
        // set after it.
        Get(3, c) = 0.0f;
        Get(c, 3) = 0.0f;
    }
    m_Data[15] = 1.0f;
    return *this;
}

void Matrix3x3ToMatrix4x4(const Matrix3x3f& source, Matrix4x4f& destination)
{
    destination.SetFromMatrix3x3(source);
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& v)
{
    SetIdentity();
    m_Data[0] = v.x;
    m_Data[5] = v.y;
    m_Data[10] = v.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& v)
{
    SetIdentity();
    SetPosition(v);
    return *this;
}

// With the axes as rows, a vector multiplied on the right yields its dot products with x, y and z.
// For orthonormal axes that is the inverse of the rotation SetAxesAndPosition would build.
Matrix4x4f& Matrix4x4f::SetRowsFromAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    for (int c = 0; c < 3; ++c)
    {
        Get(0, c) = x[c];
        Get(1, c) = y[c];
        Get(2, c) = z[c];
        Get(3, c) = 0.0f;
    }
    m_Data[12] = m_Data[13] = m_Data[14] = 0.0f;
    m_Data[15] = 1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetAxesAndPosition(const Vector3f& position, const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    const Vector3f* columns[4] = {&x, &y, &z, &position};
    for (int c = 0; c < 4; ++c)
    {
        Get(0, c) = columns[c]->x;
        Get(1, c) = columns[c]->y;
        Get(2, c) = columns[c]->z;
        Get(3, c) = 0.0f;
    }
    m_Data[15] = 1.0f;
    return *this;
}

namespace
{
// Upper 3x3 of m = rotation matrix of q (not normalised), the rest untouched.
inline void SetRotationPart(Matrix4x4f& m, const Quaternionf& q)
{
    // The formula holds for a unit quaternion; another length distorts the matrix. For q = (0, 0,
    // 0.7071, 0.7071), zz and wz are both 1, so column 0 becomes (0, 1, 0): a quarter turn about
    // z.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;

    m.m_Data[0] = 1.0f - (yy + zz);
    m.m_Data[1] = xy + wz;
    m.m_Data[2] = xz - wy;

    m.m_Data[4] = xy - wz;
    m.m_Data[5] = 1.0f - (xx + zz);
    m.m_Data[6] = yz + wx;

    m.m_Data[8] = xz + wy;
    m.m_Data[9] = yz - wx;
    m.m_Data[10] = 1.0f - (xx + yy);
}
}

void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& m)
{
    SetRotationPart(m, q);
    m.m_Data[3] = m.m_Data[7] = m.m_Data[11] = 0.0f;
    m.m_Data[12] = m.m_Data[13] = m.m_Data[14] = 0.0f;
    m.m_Data[15] = 1.0f;
}

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& m)
{
    // Only the upper 3x3 of r is filled in, and only that part is read back.
    Matrix4x4f r;
    SetRotationPart(r, q);
    m = Matrix4x4ToMatrix3x3(r);
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& q)
{
    // This call clears the translation, so the position has to be stored after it.
    QuaternionToMatrix4x4(q, *this);
    SetPosition(position);
    return *this;
}

// Gives T x R x S: scale acts first, along the unrotated axes, by multiplying whole columns. Row 3
// can be skipped because SetTR leaves zeros in its first three places.
Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& q, const Vector3f& scale)
{
    SetTR(position, q);
    for (int r = 0; r < 3; ++r)
    {
        m_Data[r] *= scale.x;
        m_Data[4 + r] *= scale.y;
        m_Data[8 + r] *= scale.z;
    }
    return *this;
}

// The inverse of T x R is the opposite rotation followed by the rotated, negated position. The
// conjugate is the inverse only for a unit q.
Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& q)
{
    QuaternionToMatrix4x4(Conjugate(q), *this);
    // Needs the rotation written by the line before. For position (1, 0, 0) and a quarter turn
    // about z, the stored translation is (0, 1, 0).
    SetPosition(MultiplyVector3(-position));
    return *this;
}

// Multiplies by a scale on the right, unlike SetScale, which replaces the matrix. The translation
// column stays as it is, and row 3 is included so that projective matrices come out right too.
Matrix4x4f& Matrix4x4f::Scale(const Vector3f& v)
{
    for (int r = 0; r < 4; ++r)
    {
        m_Data[r] *= v.x;
        m_Data[4 + r] *= v.y;
        m_Data[8 + r] *= v.z;
    }
    return *this;
}

// Multiplies by a translation on the right, so v is measured along this matrix's own axes: on a
// matrix that scales by 2, v = (1, 0, 0) moves the origin by 2.
Matrix4x4f& Matrix4x4f::Translate(const Vector3f& v)
{
    for (int r = 0; r < 4; ++r)
        m_Data[12 + r] += m_Data[r] * v.x + m_Data[4 + r] * v.y + m_Data[8 + r] * v.z;
    return *this;
}

// Column j of out = a.c0 x b(0, j) + a.c1 x b(1, j) + a.c2 x b(2, j) + a.c3 x b(3, j), summed left
// to right with every product rounded first (this file is built without contraction), so the
// vector and scalar forms give the same bits.
void Matrix4x4fMultiplyScalar(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    // Elements of a and b are still read after parts of out are written, so out must be a separate
    // matrix.
    for (int j = 0; j < 4; ++j)
        for (int r = 0; r < 4; ++r)
            out.m_Data[r + 4 * j] = a.m_Data[r] * b.m_Data[4 * j] + a.m_Data[r + 4] * b.m_Data[4 * j + 1]
                                  + a.m_Data[r + 8] * b.m_Data[4 * j + 2] + a.m_Data[r + 12] * b.m_Data[4 * j + 3];
}

#if defined(__SSE__)
namespace
{
struct Columns
{
    __m128 c0, c1, c2, c3;
};

inline Columns LoadColumns(const Matrix4x4f& m)
{
    // Unaligned loads, so a matrix needs no 16-byte alignment.
    return {_mm_loadu_ps(m.m_Data + 0), _mm_loadu_ps(m.m_Data + 4), _mm_loadu_ps(m.m_Data + 8), _mm_loadu_ps(m.m_Data + 12)};
}

inline __m128 CombineColumns(const Columns& a, const float* bj)
{
    // The sum keeps the scalar form's order, c0 to c3. Regrouping it would change the rounding and
    // break the bit-for-bit match.
    __m128 sum = _mm_mul_ps(a.c0, _mm_set1_ps(bj[0]));
    sum = _mm_add_ps(sum, _mm_mul_ps(a.c1, _mm_set1_ps(bj[1])));
    sum = _mm_add_ps(sum, _mm_mul_ps(a.c2, _mm_set1_ps(bj[2])));
    return _mm_add_ps(sum, _mm_mul_ps(a.c3, _mm_set1_ps(bj[3])));
}

inline void MultiplyColumns(const Columns& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    for (int j = 0; j < 4; ++j)
        _mm_storeu_ps(out.m_Data + 4 * j, CombineColumns(a, b.m_Data + 4 * j));
}
} // namespace
#endif

// Callers should keep out apart from a and b, since the scalar branch depends on it whatever the
// SSE branch allows.
void Matrix4x4fMultiply(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
#if defined(__SSE__)
    MultiplyColumns(LoadColumns(a), b, out);
#else
    Matrix4x4fMultiplyScalar(a, b, out);
#endif
}

void TransposeMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination)
{
    // The local copy lets destination be the source.
    Matrix4x4f t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m_Data[c + 4 * r] = source.m_Data[r + 4 * c];
    destination = t;
}

void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Matrix4x4fMultiply(a[i], b[i], out[i]);
}

// Computes base x (a[i] x b[i]). Each inner product is complete before out[i] is written, so out
// may be the same array as a or b, but base must not lie inside out.
void MultiplyMatrixArrayWithBase4x4Scalar(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                          size_t count)
{
    Matrix4x4f product;
    for (size_t i = 0; i < count; ++i)
    {
        Matrix4x4fMultiplyScalar(a[i], b[i], product);
        Matrix4x4fMultiplyScalar(base, product, out[i]);
    }
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count)
{
#if defined(__SSE__)
    // The next element's A is loaded while this element's products are formed.
    const Columns baseColumns = LoadColumns(base);
    Columns nextA = LoadColumns(a[0]);
    Matrix4x4f product;
    for (size_t i = 0; i < count; ++i)
    {
        const Columns ai = nextA;
        // The check stops the look-ahead from reading past the end of a on the last element.
        if (i + 1 < count)
            nextA = LoadColumns(a[i + 1]);
        MultiplyColumns(ai, b[i], product);
        MultiplyColumns(baseColumns, product, out[i]);
    }
#else
    MultiplyMatrixArrayWithBase4x4Scalar(base, a, b, out, count);
#endif
}

Matrix4x4f& Matrix4x4f::MultiplyInPlace(const Matrix4x4f& other)
{
    // A separate product is needed because the multiply may read its inputs while writing its
    // output.
    Matrix4x4f product;
    Matrix4x4fMultiply(*this, other, product);
    return Copy(product);
}

// Treats the last row of both inputs as (0, 0, 0, 1) without reading it, so a projection must not
// be passed here. Working in r lets c be either input.
void MultiplyAffineMatrices(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& c)
{
    Matrix4x4f r;
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 4; ++col)
            r.Get(row, col) = a.Get(row, 0) * b.Get(0, col) + a.Get(row, 1) * b.Get(1, col) + a.Get(row, 2) * b.Get(2, col);
        // Stands for a's translation times the 1 in b's corner, which is why it applies to column
        // 3 alone.
        r.Get(row, 3) += a.Get(row, 3);
    }
    r.m_Data[3] = r.m_Data[7] = r.m_Data[11] = 0.0f;
    r.m_Data[15] = 1.0f;
    c = r;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int r = 0; r < 4; ++r)
    {
        // Starting past the diagonal visits each pair once; a full loop would swap every pair back
        // again.
        for (int c = r + 1; c < 4; ++c)
        {
            float t = Get(r, c);
            Get(r, c) = Get(c, r);
            Get(c, r) = t;
        }
    }
    return *this;
}

// Elements are widened first, so products and differences are formed in double.
double Matrix4x4f::GetDeterminant() const
{
    double m00 = Get(0, 0), m01 = Get(0, 1), m02 = Get(0, 2), m03 = Get(0, 3);
    double m10 = Get(1, 0), m11 = Get(1, 1), m12 = Get(1, 2), m13 = Get(1, 3);
    double m20 = Get(2, 0), m21 = Get(2, 1), m22 = Get(2, 2), m23 = Get(2, 3);
    double m30 = Get(3, 0), m31 = Get(3, 1), m32 = Get(3, 2), m33 = Get(3, 3);

    // Expansion along row 0 with the 2x2 minors of rows 2 and 3.
    double s01 = m20 * m31 - m21 * m30, s02 = m20 * m32 - m22 * m30, s03 = m20 * m33 - m23 * m30;
    double s12 = m21 * m32 - m22 * m31, s13 = m21 * m33 - m23 * m31, s23 = m22 * m33 - m23 * m32;
    return m00 * (m11 * s23 - m12 * s13 + m13 * s12)
         - m01 * (m10 * s23 - m12 * s03 + m13 * s02)
         + m02 * (m10 * s13 - m11 * s03 + m13 * s01)
         - m03 * (m10 * s12 - m11 * s02 + m12 * s01);
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    // Half the angle in radians: 90 degrees gives about 0.785 and a cotangent of 1.
    float halfFov = fovDegrees * 0.5f / 360.0f * 2.0f * kPI;
    float cotangent = std::cos(halfFov) / std::sin(halfFov);
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Has to follow the call above, which writes the plain cotangent here. An aspect of 2 halves
    // the x factor and leaves y alone.
    m_Data[0] = cotangent / aspect;
    return *this;
}

// The view looks down -z and w becomes -z. Depth runs from -1 at zNear to 1 at zFar: with 1 and 3
// the depth terms are -2 and -3, so z = -3 gives 3 / 3 = 1. The two distances must differ.
Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    SetZero();
    float depth = zNear - zFar;
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    m_Data[10] = (zFar + zNear) / depth;
    m_Data[11] = -1.0f;
    m_Data[14] = zFar * (zNear * 2.0f) / depth;
    return *this;
}

// Maps the box linearly onto -1 to 1 on each axis, with w staying 1. For left 0 and right 10 the x
// terms are 0.2 and -1, so 0 goes to -1 and 10 to 1. No pair of limits may be equal.
Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    float width = right - left, height = top - bottom, depth = zFar - zNear;
    m_Data[0] = 2.0f / width;
    m_Data[5] = 2.0f / height;
    m_Data[10] = -2.0f / depth;
    m_Data[12] = -(right + left) / width;
    m_Data[13] = -(top + bottom) / height;
    m_Data[14] = -(zFar + zNear) / depth;
    m_Data[15] = 1.0f;
    return *this;
}

bool Matrix4x4f::Invert(const Matrix4x4f& source, Matrix4x4f& destination)
{
    // Gauss-Jordan on the augmented rows [row i of source | row i of the identity]. Pivots are
    // chosen by comparing neighbours from the bottom up; ties keep the upper row. Zero tests are
    // exact, so nearly singular matrices give large values rather than failing.
    float rows[4][8];
    // Copying the source before anything is written is what allows destination to be the same
    // matrix.
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            rows[i][j] = source.Get(i, j);
            rows[i][4 + j] = (i == j) ? 1.0f : 0.0f;
        }
    }
    // Pivoting exchanges these pointers and leaves the row data in place.
    float* r0 = rows[0];
    float* r1 = rows[1];
    float* r2 = rows[2];
    float* r3 = rows[3];
    auto swapRows = [](float*& a, float*& b) { float* t = a; a = b; b = t; };
    auto fail = [&destination]() { destination.SetZero(); return false; };

    // Column 0.
    if (std::fabs(r3[0]) > std::fabs(r2[0])) swapRows(r3, r2);
    if (std::fabs(r2[0]) > std::fabs(r1[0])) swapRows(r2, r1);
    // After the three comparisons r0 has the largest magnitude: 1, 2, 3, 4 from top to bottom
    // becomes 4, 1, 2, 3. A zero pivot therefore means that the whole column is zero.
    if (std::fabs(r1[0]) > std::fabs(r0[0])) swapRows(r1, r0);
    if (r0[0] == 0.0f)
        return fail();

    float m1 = r1[0] / r0[0], m2 = r2[0] / r0[0], m3 = r3[0] / r0[0];
    // Starts at 1 because the entries being eliminated in column 0 are not read again and can keep
    // stale values.
    for (int j = 1; j < 4; ++j)
    {
        float s = r0[j];
        r1[j] -= m1 * s; r2[j] -= m2 * s; r3[j] -= m3 * s;
    }
    for (int j = 4; j < 8; ++j)
    {
        float s = r0[j];
        // The right half starts as the identity, so many of its entries are zero and need no
        // update.
        if (s != 0.0f) { r1[j] -= m1 * s; r2[j] -= m2 * s; r3[j] -= m3 * s; }
    }

    // Column 1.
    if (std::fabs(r3[1]) > std::fabs(r2[1])) swapRows(r3, r2);
    if (std::fabs(r2[1]) > std::fabs(r1[1])) swapRows(r2, r1);
    if (r1[1] == 0.0f)
        return fail();

    m2 = r2[1] / r1[1];
    m3 = r3[1] / r1[1];
    for (int j = 2; j < 4; ++j)
    {
        r2[j] -= m2 * r1[j];
        r3[j] -= m3 * r1[j];
    }
    for (int j = 4; j < 8; ++j)
    {
        float s = r1[j];
        if (s != 0.0f) { r2[j] -= m2 * s; r3[j] -= m3 * s; }
    }

    // Column 2.
    if (std::fabs(r3[2]) > std::fabs(r2[2])) swapRows(r3, r2);
    if (r2[2] == 0.0f)
        return fail();

    m3 = r3[2] / r2[2];
    for (int j = 3; j < 8; ++j)
        r3[j] -= m3 * r2[j];

    // With only one row left there is nothing to swap in, so a zero here is final.
    if (r3[3] == 0.0f)
        return fail();

    // Back substitution on the right half.
    float s = 1.0f / r3[3];
    for (int j = 4; j < 8; ++j)
        r3[j] *= s;

    // Works from the bottom up: r3 is already a finished row of the inverse, and each row above
    // subtracts the finished ones before being divided by its own pivot.
    m2 = r2[3];
    s = 1.0f / r2[2];
    for (int j = 4; j < 8; ++j)
        r2[j] = s * (r2[j] - r3[j] * m2);
    m1 = r1[3];
    for (int j = 4; j < 8; ++j)
        r1[j] -= r3[j] * m1;
    float m0 = r0[3];
    for (int j = 4; j < 8; ++j)
        r0[j] -= r3[j] * m0;

    m1 = r1[2];
    s = 1.0f / r1[1];
    // r1 is scaled only now, once the parts due to r3 and r2 are both gone.
    for (int j = 4; j < 8; ++j)
        r1[j] = s * (r1[j] - r2[j] * m1);
    m0 = r0[2];
    for (int j = 4; j < 8; ++j)
        r0[j] -= r2[j] * m0;

    m0 = r0[1];
    s = 1.0f / r0[0];
    for (int j = 4; j < 8; ++j)
        r0[j] = s * (r0[j] - r1[j] * m0);

    // The pointers are in pivot order. The identity half moved with every swap, so the rows can be
    // written out without undoing the exchanges.
    const float* result[4] = {r0, r1, r2, r3};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            destination.Get(i, j) = result[i][4 + j];
    return true;
}

bool Matrix4x4f::InvertAffine(const Matrix4x4f& in, Matrix4x4f& destination)
{
    // The determinant of the upper 3x3 from its six triple products, positive and negative ones
    // summed apart to limit cancellation.
    float pos = 0.0f, neg = 0.0f, t;
    t = in.Get(0, 0) * in.Get(1, 1) * in.Get(2, 2);
    if (t >= 0.0f) pos += t; else neg += t;
    t = in.Get(1, 0) * in.Get(2, 1) * in.Get(0, 2);
    if (t >= 0.0f) pos += t; else neg += t;
    t = in.Get(2, 0) * in.Get(0, 1) * in.Get(1, 2);
    if (t >= 0.0f) pos += t; else neg += t;
    t = -in.Get(2, 0) * in.Get(1, 1) * in.Get(0, 2);
    if (t >= 0.0f) pos += t; else neg += t;
    t = -in.Get(1, 0) * in.Get(0, 1) * in.Get(2, 2);
    if (t >= 0.0f) pos += t; else neg += t;
    t = -in.Get(0, 0) * in.Get(2, 1) * in.Get(1, 2);
    if (t >= 0.0f) pos += t; else neg += t;

    float det = pos + neg;
    // Rejects a determinant magnitude below about 3.2e-13, which a uniform scale reaches near
    // 0.000068. Small but valid scales can therefore fail here and still pass Invert.
    if (double(det) * double(det) < 1e-25)
    {
        destination.SetZero();
        return false;
    }
    det = 1.0f / det;

    Matrix4x4f out;
    // The transposed cofactors times the reciprocal determinant.
    out.Get(0, 0) = (in.Get(1, 1) * in.Get(2, 2) - in.Get(2, 1) * in.Get(1, 2)) * det;
    out.Get(0, 1) = -(in.Get(0, 1) * in.Get(2, 2) - in.Get(2, 1) * in.Get(0, 2)) * det;
    out.Get(0, 2) = (in.Get(0, 1) * in.Get(1, 2) - in.Get(1, 1) * in.Get(0, 2)) * det;
    out.Get(1, 0) = -(in.Get(1, 0) * in.Get(2, 2) - in.Get(2, 0) * in.Get(1, 2)) * det;
    out.Get(1, 1) = (in.Get(0, 0) * in.Get(2, 2) - in.Get(2, 0) * in.Get(0, 2)) * det;
    out.Get(1, 2) = -(in.Get(0, 0) * in.Get(1, 2) - in.Get(1, 0) * in.Get(0, 2)) * det;
    out.Get(2, 0) = (in.Get(1, 0) * in.Get(2, 1) - in.Get(2, 0) * in.Get(1, 1)) * det;
    out.Get(2, 1) = -(in.Get(0, 0) * in.Get(2, 1) - in.Get(2, 0) * in.Get(0, 1)) * det;
    out.Get(2, 2) = (in.Get(0, 0) * in.Get(1, 1) - in.Get(1, 0) * in.Get(0, 1)) * det;

    // The inverse translation is the old one negated and sent through the inverse 3x3, so it needs
    // the nine elements above. Scale 2 with translation (4, 0, 0) gives 0.5 and (-2, 0, 0).
    for (int r = 0; r < 3; ++r)
        out.Get(r, 3) = -(in.Get(0, 3) * out.Get(r, 0) + in.Get(1, 3) * out.Get(r, 1) + in.Get(2, 3) * out.Get(r, 2));
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0f;
    out.Get(3, 3) = 1.0f;
    destination = out;  // computed apart, so destination may be the source after all
    return true;
}

bool Matrix4x4f::ApproximatelyEqual(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance)
{
    // The negated test makes NaN count as different. The limit itself is excluded, so a tolerance
    // of 0 rejects even identical matrices.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < tolerance))
            return false;
    return true;
}

bool Matrix4x4GetIsIdentity(const Matrix4x4f& m, float tolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(m.Get(r, c) - (r == c ? 1.0f : 0.0f)) < tolerance))
                return false;
    return true;
}

// Judges by the lengths of the three axes only, so mirroring and shear go unnoticed: a scale of
// (-1, 1, 1) counts as no scale. uniformScale stays 1 unless the uniform case is returned.
TransformType ComputeMatrixScaleType(const Matrix4x4f& m, float& uniformScale, float tolerance)
{
    uniformScale = 1.0f;
    float lengthX = Magnitude(m.GetAxisX());
    float lengthY = Magnitude(m.GetAxisY());
    float lengthZ = Magnitude(m.GetAxisZ());
    float minScale = std::fmin(lengthX, std::fmin(lengthY, lengthZ));
    float maxScale = std::fmax(lengthX, std::fmax(lengthY, lengthZ));

    double tol = tolerance;
    if (double(minScale) >= 1.0 - tol && double(maxScale) <= 1.0 + tol)
        return kNoScaleTransform;
    // Keeps the ratio below from dividing by zero.
    if (minScale == 0.0f)
        return kNonUniformScaleTransform;
    // The spread is relative: with tolerance 0.001, lengths 2 and 2.001 have ratio 1.0005 and
    // report the smaller, 2.
    if (double(maxScale / minScale) < 1.0 + tol)
    {
        uniformScale = minScale;
        return kUniformScaleTransform;
    }
    return kNonUniformScaleTransform;
}

void TransformDirectionsStrided3x3(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, size_t count)
{
    const char* src = static_cast<const char*>(in);
    char* dst = static_cast<char*>(out);
    for (size_t i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        // Copying through a local puts no alignment demand on the strided data. Strides are in
        // bytes, and transforming in place works when both strides agree.
        std::memcpy(&v, src, sizeof(v));
        v = m.MultiplyVector3(v);
        std::memcpy(dst, &v, sizeof(v));
    }
}

// Walks the data like the direction version, but sends each vector through MultiplyPoint3.
void TransformPointsStrided4x4(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, size_t count)
{
    const char* src = static_cast<const char*>(in);
    char* dst = static_cast<char*>(out);
    for (size_t i = 0; i < count; ++i, src += inStride, dst += outStride)
    {
        Vector3f v;
        std::memcpy(&v, src, sizeof(v));
        v = m.MultiplyPoint3(v);
        std::memcpy(dst, &v, sizeof(v));
    }
}

void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count)
{
    // Element i depends on in[i] alone, so in and out may be the same array.
    for (size_t i = 0; i < count; ++i)
        out[i] = m.MultiplyVector3(in[i]);
}

void TransformPoints4x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = m.MultiplyPoint3(in[i]);
}
