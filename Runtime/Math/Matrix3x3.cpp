/*
 * Builds, combines and inverts 3x3 matrices, and converts between rotations, direction pairs and
 * Euler angles. Inversion is borrowed from the 4x4 code by embedding the matrix there and copying
 * the upper part back. The rotation builders treat parallel, opposite or zero-length inputs apart,
 * before any division by a length that would vanish.
 */
#include "Runtime/Math/Matrix3x3.h"

#include "Runtime/Math/Matrix4x4.h"

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    m_Data[0] = 1.0f; m_Data[3] = 0.0f; m_Data[6] = 0.0f;
    m_Data[1] = 0.0f; m_Data[4] = 1.0f; m_Data[7] = 0.0f;
    m_Data[2] = 0.0f; m_Data[5] = 0.0f; m_Data[8] = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& e : m_Data)
        e = 0.0f;
    return *this;
}

// For orthonormal a, b and c this is the inverse of the rotation that has them as columns.
Matrix3x3f& Matrix3x3f::SetFromVectors(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    Get(0, 0) = a.x; Get(0, 1) = a.y; Get(0, 2) = a.z;
    Get(1, 0) = b.x; Get(1, 1) = b.y; Get(1, 2) = b.z;
    Get(2, 0) = c.x; Get(2, 1) = c.y; Get(2, 2) = c.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& v)
{
    SetZero();
    m_Data[0] = v.x;
    m_Data[4] = v.y;
    m_Data[8] = v.z;
    return *this;
}

// Rodrigues' formula, c I + t a a^T + s [a]x. The axis is not normalised here. For the z axis and
// a quarter turn, column 0 becomes (0, 1, 0), so x turns to y.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    float c = std::cos(angle);
    float s = std::sin(angle);
    float t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;

    m_Data[0] = c + t * x * x;
    m_Data[1] = t * x * y + s * z;
    m_Data[2] = t * x * z - s * y;

    m_Data[3] = t * x * y - s * z;
    m_Data[4] = c + t * y * y;
    m_Data[5] = t * y * z + s * x;

    m_Data[6] = t * x * z + s * y;
    m_Data[7] = t * y * z - s * x;
    m_Data[8] = c + t * z * z;
    return *this;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f m;
    m.SetFromMatrix3x3(*this);
    // Source and destination can be the same matrix because the 4x4 inverse copies its input into
    // work rows first.
    bool success = Matrix4x4f::Invert(m, m);
    *this = Matrix4x4ToMatrix3x3(m);  // all zeros on failure
    return success;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    float t;
    t = Get(0, 1); Get(0, 1) = Get(1, 0); Get(1, 0) = t;
    t = Get(0, 2); Get(0, 2) = Get(2, 0); Get(2, 0) = t;
    t = Get(1, 2); Get(1, 2) = Get(2, 1); Get(2, 1) = t;
    return *this;
}

// The product is complete in a separate matrix before it is assigned, so other may be this matrix
// itself.
Matrix3x3f& Matrix3x3f::MultiplyInPlace(const Matrix3x3f& other)
{
    *this = *this * other;
    return *this;
}

float Matrix3x3f::GetDeterminant() const
{
    const Matrix3x3f& m = *this;
    return m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1))
         - m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0))
         + m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
}

Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.Get(row, c) = a.Get(row, 0) * b.Get(0, c) + a.Get(row, 1) * b.Get(1, c) + a.Get(row, 2) * b.Get(2, c);
    return r;
}

Matrix3x3f Matrix4x4ToMatrix3x3(const Matrix4x4f& m)
{
    Matrix3x3f r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.Get(row, c) = m.Get(row, c);
    return r;
}

// For a diagonal (2, 1, 1) the result is (0.5, 1, 1).
bool Matrix3x3InvertTranspose(Matrix3x3f& m)
{
    bool success = m.Invert();
    m.Transpose();
    return success;
}

Matrix3x3f FromToRotationMatrix3x3(const Vector3f& from, const Vector3f& to)
{
    Matrix3x3f m;
    // The cosine of the angle, given unit inputs.
    float e = Dot(from, to);
    if (double(e) > 0.999999)
        return m.SetIdentity();

    if (double(e) < -0.999999)
    {
        // Opposite vectors: a half-turn about an axis perpendicular to from. The x axis is the
        // reference unless from lies along it.
        Vector3f u = double(from.y) * from.y + double(from.z) * from.z < 0.000001
            ? Cross(from, Vector3f(0.0f, 1.0f, 0.0f))
            : Cross(from, Vector3f(1.0f, 0.0f, 0.0f));
        u = Normalize(u);
        // from, u and w are perpendicular. The sum below keeps w and negates the other two, so
        // from lands on its opposite: from = (1, 0, 0) gives the diagonal (-1, 1, -1).
        Vector3f w = Cross(from, u);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.Get(r, c) = w[r] * w[c] - from[r] * from[c] - u[r] * u[c];
        return m;
    }

    // R = e I + h v v^T + [v]x, with v = from x to and h = (1 - e) / (v . v).
    Vector3f v = Cross(from, to);
    // Since v . v = 1 - e * e, h equals 1 / (1 + e). The early returns keep this division away
    // from 0 / 0. Turning x to y has e = 0, v = (0, 0, 1) and h = 1.
    float h = (1.0f - e) / Dot(v, v);
    m.Get(0, 0) = e + h * v.x * v.x;
    m.Get(0, 1) = h * v.x * v.y - v.z;
    m.Get(0, 2) = h * v.x * v.z + v.y;
    m.Get(1, 0) = h * v.x * v.y + v.z;
    m.Get(1, 1) = e + h * v.y * v.y;
    m.Get(1, 2) = h * v.y * v.z - v.x;
    m.Get(2, 0) = h * v.x * v.z - v.y;
    m.Get(2, 1) = h * v.y * v.z + v.x;
    m.Get(2, 2) = e + h * v.z * v.z;
    return m;
}

bool Matrix3x3LookRotation(const Vector3f& view, const Vector3f& up, Matrix3x3f& m)
{
    float viewLength = Magnitude(view);
    if (viewLength < kVectorEpsilon)
    {
        m.SetIdentity();
        return false;
    }
    Vector3f z = view / viewLength;

    Vector3f x = Cross(up, z);
    // This is the length of up times the sine of its angle to view, so a very short up is rejected
    // as well as a parallel one.
    float xLength = Magnitude(x);
    if (xLength < kVectorEpsilon)
    {
        m.SetIdentity();
        return false;
    }
    x /= xLength;
    Vector3f y = Cross(z, x);

    // Written as "within tolerance" so that NaN (infinite input) fails too.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) < 0.000001f))
        return false;

    m.SetColumn(0, x);
    m.SetColumn(1, y);
    m.SetColumn(2, z);
    return true;
}

namespace
{
// Into [-0.0001, 2 pi - 0.0001): tiny negative angles stay as they are.
inline float WrapAngle(float a)
{
    // One added or subtracted turn is enough, because the angles passed in come from asin, atan2
    // or a quarter turn and stay within -pi to pi.
    if (a < -0.0001f)
        return a + kTwoPI;
    if (a > 6.2830853f)  // 2 pi - 0.0001
        return a - kTwoPI;
    return a;
}
}

bool Matrix3x3ToEuler(const Matrix3x3f& m, Vector3f& v)
{
    float r12 = m.Get(1, 2);
    bool result;
    // The test is ordered so that NaN takes the last branch.
    if (r12 < 0.999f)
    {
        // For the order Ry Rx Rz, element (1, 2) is -sin x. The asin result has a positive cosine,
        // which therefore cancels out of both atan2 calls.
        if (r12 > -0.999f)
        {
            v.x = std::asin(-r12);
            v.y = std::atan2(m.Get(0, 2), m.Get(2, 2));
            v.z = std::atan2(m.Get(1, 0), m.Get(1, 1));
            result = true;
        }
        else
        {
            // Gimbal lock looking straight down: only x + y is defined; z is put to 0.
            v.x = kHalfPI;
            // At x = 90 degrees these elements are the sine and cosine of y - z, so y takes the
            // whole remaining turn.
            v.y = std::atan2(m.Get(0, 1), m.Get(0, 0));
            v.z = 0.0f;
            result = false;
        }
    }
    else
    {
        v.x = -kHalfPI;
        // At x = -90 degrees the elements give y + z instead, hence the changed sign.
        v.y = std::atan2(-m.Get(0, 1), m.Get(0, 0));
        v.z = 0.0f;
        result = false;
    }
    v.x = WrapAngle(v.x);
    v.y = WrapAngle(v.y);
    v.z = WrapAngle(v.z);
    return result;
}
