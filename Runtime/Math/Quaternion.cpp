/*
 * Interpolates rotations and converts them between quaternions, Euler angles, matrices and
 * axis-angle form. Look directions and direction pairs first become a matrix, then pass through
 * Matrix3x3ToQuaternion, which normalises its result; Euler extraction goes from quaternion to
 * matrix to angles. No function keeps state between calls.
 */
#include "Runtime/Math/Quaternion.h"

#include "Runtime/Math/Matrix3x3.h"

Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    // The shorter arc: q and -q are the same rotation.
    float d = Dot(a, b);
    Quaternionf to = b;
    if (d < 0.0f)
    {
        d = -d;
        to = -b;
    }

    // For unit inputs d is the cosine of half the angle between the rotations, so those under
    // about 36 degrees apart skip this branch.
    if (d < 0.95f)
    {
        float angle = std::acos(d);
        float invSin = 1.0f / std::sin(angle);
        // At t = 1 this yields to, which is -b after a flip: the same rotation with opposite
        // components.
        return (a * std::sin((1.0f - t) * angle) + to * std::sin(t * angle)) * invSin;
    }
    // Close rotations: sin(angle) is too small to divide by; the normalised lerp is accurate here.
    return Normalize(a + (to - a) * t);
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    float cx = std::cos(euler.x * 0.5f), sx = std::sin(euler.x * 0.5f);
    float cy = std::cos(euler.y * 0.5f), sy = std::sin(euler.y * 0.5f);
    float cz = std::cos(euler.z * 0.5f), sz = std::sin(euler.z * 0.5f);
    Quaternionf qx(sx, 0.0f, 0.0f, cx);
    Quaternionf qy(0.0f, sy, 0.0f, cy);
    Quaternionf qz(0.0f, 0.0f, sz, cz);
    return (qy * qx) * qz;
}

bool QuaternionToEuler(const Quaternionf& q, Vector3f& euler)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return Matrix3x3ToEuler(m, euler);
}

Quaternionf Matrix3x3ToQuaternion(const Matrix3x3f& m)
{
    Quaternionf q;
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        // For a rotation matrix trace + 1 = 4w², so s = 2|w| and exceeds 1 here, keeping the
        // division below well conditioned.
        float s = std::sqrt(trace + 1.0f);
        q.w = s * 0.5f;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        // Start from the largest diagonal element; strict comparisons keep the lower index on ties.
        static const int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        // Cyclic order (i, j, k) keeps the sign of w right.
        int j = kNext[i];
        int k = kNext[j];

        // Here s = 2|q[i]|. A half turn about y has diagonal (-1, 1, -1): i = 1, s = 2, q.y = 1.
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        q[i] = s * 0.5f;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    return Normalize(q);
}

bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf* result)
{
    Matrix3x3f m;
    if (!Matrix3x3LookRotation(view, up, m))
        return false;
    *result = Matrix3x3ToQuaternion(m);
    return true;
}

Quaternionf QuaternionFromToRotation(const Vector3f& from, const Vector3f& to)
{
    float fromLength = Magnitude(from);
    float toLength = Magnitude(to);
    if (fromLength < kVectorEpsilon || toLength < kVectorEpsilon)
        return Quaternionf::identity();
    return Matrix3x3ToQuaternion(FromToRotationMatrix3x3(from / fromLength, to / toLength));
}

void QuaternionToAxisAngle(const Quaternionf& q, Vector3f* axis, float* angle)
{
    *angle = 2.0f * std::acos(q.w);
    // Near zero angle the divisor below approaches 0, and any axis would describe the rotation.
    if (std::fabs(*angle) < 0.000001f)
        *axis = Vector3f::xAxis();
    else
        *axis = Vector3f(q.x, q.y, q.z) * (1.0f / std::sqrt(1.0f - q.w * q.w));
}
