#pragma once

#include <type_traits>

#include "Runtime/Math/Vector3.h"

struct Matrix4x4f;

// 3x3 float matrix, column-major: element (row r, column c) is at index r + 3c. Vectors are
// columns and multiply on the right (M x v).
struct Matrix3x3f
{
    float m_Data[9];

    Matrix3x3f() = default;

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetColumn(int c) const { return Vector3f(m_Data[c * 3], m_Data[c * 3 + 1], m_Data[c * 3 + 2]); }
    void SetColumn(int c, const Vector3f& v) { m_Data[c * 3] = v.x; m_Data[c * 3 + 1] = v.y; m_Data[c * 3 + 2] = v.z; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    // The matrix whose rows are a, b and c.
    Matrix3x3f& SetFromVectors(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    // Diagonal (v.x, v.y, v.z).
    Matrix3x3f& SetScale(const Vector3f& v);
    // Rotation by angle radians about the unit axis.
    Matrix3x3f& SetAxisAngle(const Vector3f& unitAxis, float angle);

    // In-place inverse, through the 4x4 general inverse of the matrix embedded with last row and
    // column (0, 0, 0, 1). On a zero pivot the matrix becomes all zeros and false is returned.
    bool Invert();
    Matrix3x3f& Transpose();
    // this = this x other.
    Matrix3x3f& MultiplyInPlace(const Matrix3x3f& other);
    float GetDeterminant() const;

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }

    static Matrix3x3f identity() { Matrix3x3f m; m.SetIdentity(); return m; }
};

static_assert(sizeof(Matrix3x3f) == 36 && std::is_standard_layout_v<Matrix3x3f> && std::is_trivially_copyable_v<Matrix3x3f>);

// a x b.
Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b);

// The upper-left 3x3 of a 4x4.
Matrix3x3f Matrix4x4ToMatrix3x3(const Matrix4x4f& m);
// Matrix3x3f::Invert, then transposed (the normal matrix). False (all zeros) when singular.
bool Matrix3x3InvertTranspose(Matrix3x3f& m);
// Rotation taking unit vector from onto unit vector to.
Matrix3x3f FromToRotationMatrix3x3(const Vector3f& from, const Vector3f& to);
// Orthonormal rotation whose columns are (x, y, z) with z along view and y towards up.
// Zero view or up parallel to view: identity, false. A basis that is not orthonormal (NaN or
// infinite input): false, m untouched.
bool Matrix3x3LookRotation(const Vector3f& view, const Vector3f& up, Matrix3x3f& m);
// Euler angles (x, y, z radians) of a rotation matrix, inverse of EulerToQuaternion's order, each
// wrapped into [-0.0001, 2 pi - 0.0001). False in the gimbal-locked case |R(1,2)| >= 0.999
// (z is then 0); the angles are usable either way.
bool Matrix3x3ToEuler(const Matrix3x3f& m, Vector3f& eulerRadians);
