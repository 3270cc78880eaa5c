#pragma once

#include <cstddef>
#include <type_traits>

#include "Runtime/Math/Vector3.h"

struct Matrix3x3f;
struct Quaternionf;

// Transform-type bits, shared by the scale classification of a matrix and the combined type of a
// transform chain: bit 0 uniform scale other than 1, bit 1 non-uniform scale, bit 2 mirroring (an
// odd number of negative scale factors). 0 means no scale.
enum TransformType
{
    kNoScaleTransform = 0,
    kUniformScaleTransform = 1,
    kNonUniformScaleTransform = 2,
    kOddNegativeScaleTransform = 4
};

// 4x4 float matrix, 16 floats column-major (the layout scripts share for Matrix4x4): element
// (row r, column c) is at index r + 4c; the translation is elements 12, 13, 14. Vectors are
// columns and multiply on the right (M x v).
struct Matrix4x4f
{
    float m_Data[16];

    Matrix4x4f() = default;

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    void SetPosition(const Vector3f& v) { m_Data[12] = v.x; m_Data[13] = v.y; m_Data[14] = v.z; }

    // Upper 3x3 x v + translation (no projective divide).
    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    // Upper 3x3 x v.
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& Copy(const Matrix4x4f& source);
    // The 3x3 in the upper left, 0 in the rest of the last row and column, 1 in element 15.
    Matrix4x4f& SetFromMatrix3x3(const Matrix3x3f& m);
    // Diagonal (v.x, v.y, v.z, 1).
    Matrix4x4f& SetScale(const Vector3f& v);
    // Identity with translation v.
    Matrix4x4f& SetTranslate(const Vector3f& v);
    // Upper 3x3 with rows x, y and z (the transposed axes), last row and column (0, 0, 0, 1).
    Matrix4x4f& SetRowsFromAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    // Columns x, y, z and position, last row (0, 0, 0, 1).
    Matrix4x4f& SetAxesAndPosition(const Vector3f& position, const Vector3f& x, const Vector3f& y, const Vector3f& z);
    // T x R: rotation matrix of q (not normalised first) with translation position.
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& q);
    // T x R x S: columns 0, 1, 2 of the rotation multiplied by scale.x, .y, .z.
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& q, const Vector3f& scale);
    // Inverse of SetTR: rotation of conj(q), translation that rotation applied to -position.
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& q);

    // this = this x S(v): columns 0, 1, 2 multiplied by v.x, v.y, v.z.
    Matrix4x4f& Scale(const Vector3f& v);
    // this = this x T(v).
    Matrix4x4f& Translate(const Vector3f& v);
    // this = this x other.
    Matrix4x4f& MultiplyInPlace(const Matrix4x4f& other);
    Matrix4x4f& Transpose();
    // Full 4x4 determinant by cofactor expansion in double precision.
    double GetDeterminant() const;

    // Perspective projection; fovDegrees is the vertical field of view. No argument is checked.
    Matrix4x4f& SetPerspective(float fovDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);

    // General inverse by Gauss-Jordan elimination with partial pivoting; destination may be the
    // source. On an exactly zero pivot destination becomes all zeros and false is returned (nearly
    // singular matrices invert to very large values).
    static bool Invert(const Matrix4x4f& source, Matrix4x4f& destination);
    // Inverse of a matrix whose last row is (0, 0, 0, 1). When the squared determinant of the upper
    // 3x3 is below 1e-25, destination becomes all zeros and false is returned.
    static bool InvertAffine(const Matrix4x4f& source, Matrix4x4f& destination);
    // True when all 16 elements differ by less than tolerance.
    static bool ApproximatelyEqual(const Matrix4x4f& a, const Matrix4x4f& b, float tolerance);

    static Matrix4x4f identity() { Matrix4x4f m; m.SetIdentity(); return m; }
};

static_assert(sizeof(Matrix4x4f) == 64 && std::is_standard_layout_v<Matrix4x4f> && std::is_trivially_copyable_v<Matrix4x4f>);
static_assert(offsetof(Matrix4x4f, m_Data) == 0);

// Copies the 16 floats.
inline void Matrix4x4fCopy(const Matrix4x4f& source, Matrix4x4f& destination) { destination = source; }
// out = a x b (vectorised where the target allows). out must not be a or b.
void Matrix4x4fMultiply(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// The scalar twin of Matrix4x4fMultiply: the same operations in the same order, the same bits.
void Matrix4x4fMultiplyScalar(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// destination = transpose of source; destination may be source.
void TransposeMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination);
// out[i] = a[i] x b[i] for i < count; out must not overlap a or b.
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count);
// out[i] = base x (a[i] x b[i]) for i < count (count at least 1), each product formed as in
// Matrix4x4fMultiply; out must not overlap base, a or b. The skinning matrices of a skinned mesh:
// the inverse of the root's world matrix x bone world matrix x bind pose.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count);
void MultiplyMatrixArrayWithBase4x4Scalar(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                          size_t count);
inline Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    Matrix4x4fMultiply(a, b, out);
    return out;
}
// c = a x b for matrices whose last row is (0, 0, 0, 1): rows 0..2 computed, row 3 of c set to
// (0, 0, 0, 1). c may be a or b.
void MultiplyAffineMatrices(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& c);

// The same result as Matrix4x4f::SetFromMatrix3x3.
void Matrix3x3ToMatrix4x4(const Matrix3x3f& source, Matrix4x4f& destination);
// True when every diagonal element is within tolerance of 1 and every other element within it of
// 0 (strict); the script property isIdentity passes 0.00001.
bool Matrix4x4GetIsIdentity(const Matrix4x4f& m, float tolerance);
// Classifies the lengths of columns 0..2: kNoScaleTransform, kUniformScaleTransform (with
// uniformScale = the common length) or kNonUniformScaleTransform. uniformScale is 1 otherwise.
TransformType ComputeMatrixScaleType(const Matrix4x4f& m, float& uniformScale, float tolerance);

// Batch transforms of count Vector3f values; in and out may be the same array. The strided forms
// take byte strides between consecutive inputs and outputs.
void TransformDirections3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count);
void TransformPoints4x4(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, size_t count);
void TransformDirectionsStrided3x3(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, size_t count);
void TransformPointsStrided4x4(const Matrix4x4f& m, const void* in, size_t inStride, void* out, size_t outStride, size_t count);
