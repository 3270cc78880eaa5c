/*
 * Implements the vector operations that need branches for degenerate input: building perpendicular
 * frames, stepping and turning towards a target, spherical blending and normalising of extreme
 * values. Turning and blending share one pattern: measure lengths, fall back to a straight-line
 * formula when no usable rotation axis exists, otherwise rotate a unit direction and scale it to
 * the new length. AnyOrthogonal supplies the axis or frame vector wherever the input determines
 * none.
 */
#include "Runtime/Math/Vector3.h"

#include "Runtime/Math/Matrix3x3.h"

namespace
{
// Callers pass an axis that is already unit length, either from AnyOrthogonal or from a normalised
// cross product.
inline Vector3f RotateAboutAxis(const Vector3f& v, const Vector3f& unitAxis, float angle)
{
    Matrix3x3f m;
    m.SetAxisAngle(unitAxis, angle);
    return m.MultiplyVector3(v);
}
}

Vector3f AnyOrthogonal(const Vector3f& n)
{
    // Uses the pair of components whose squares sum to at least about 0.5 for a unit n, so the
    // root is never near 0. For (0, 0, 1) the result is (0, -1, 0).
    if (std::fabs(n.z) > 0.70710677f)  // 1 / sqrt(2)
    {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

// u keeps its direction and v gives way: (2, 0, 0) and (3, 4, 0) become (1, 0, 0) and (0, 1, 0). u
// must be unit length before the projection, or the wrong amount would be removed from v.
void OrthoNormalize(Vector3f* u, Vector3f* v)
{
    float uLength = Magnitude(*u);
    *u = uLength > kVectorEpsilon ? *u / uLength : Vector3f(1.0f, 0.0f, 0.0f);

    *v -= *u * Dot(*u, *v);
    float vLength = Magnitude(*v);
    *v = vLength < kVectorEpsilon ? AnyOrthogonal(*u) : *v / vLength;
}

void OrthoNormalize3(Vector3f* u, Vector3f* v, Vector3f* w)
{
    float uLength = Magnitude(*u);
    *u = uLength > kVectorEpsilon ? *u / uLength : Vector3f(1.0f, 0.0f, 0.0f);

    *v -= *u * Dot(*u, *v);
    float vLength = Magnitude(*v);
    *v = vLength > kVectorEpsilon ? *v / vLength : AnyOrthogonal(*u);

    // Both projections are taken from w as passed in.
    float dotUW = Dot(*u, *w);
    float dotVW = Dot(*v, *w);
    *w -= *v * dotVW + *u * dotUW;
    // u and v are perpendicular unit vectors by now, so their cross product is already unit
    // length.
    float wLength = Magnitude(*w);
    *w = wLength > kVectorEpsilon ? *w / wLength : Cross(*u, *v);
}

Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistanceDelta)
{
    Vector3f delta = target - current;
    float sqrDistance = SqrMagnitude(delta);
    // Comparing squares leaves the root to the far case. From 0 to 10 along x, a delta of 3 gives
    // 3 and a delta of 12 gives the target. The square drops the sign, so a delta of -3 at
    // distance 2 also returns the target.
    if (sqrDistance > maxDistanceDelta * maxDistanceDelta)
    {
        float distance = std::sqrt(sqrDistance);
        // Reached with a tiny distance only when the allowed step is smaller still; staying put
        // avoids dividing by almost 0.
        if (distance > kVectorEpsilon)
            return current + delta / distance * maxDistanceDelta;
        return current;
    }
    return target;
}

Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta, float maxMagnitudeDelta)
{
    float currentLength = Magnitude(current);
    float targetLength = Magnitude(target);
    // Written as "both long enough" so that NaN lengths take the straight step too.
    if (!(currentLength > kVectorEpsilon && targetLength > kVectorEpsilon))
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3f currentDir = current / currentLength;
    Vector3f targetDir = target / targetLength;
    float dot = Dot(currentDir, targetDir);
    // Nearly parallel directions have a cross product too short to give a reliable axis, so the
    // step is straight. Together with the opposite case below, this also keeps the input of acos
    // inside its domain.
    if (dot > 0.99999f)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3f direction;
    if (dot < -0.99999f)
    {
        // Opposite directions: any perpendicular axis will do; the full angle is taken.
        direction = RotateAboutAxis(currentDir, AnyOrthogonal(currentDir), maxRadiansDelta);
    }
    else
    {
        // The cap stops the turn at the target direction instead of passing it.
        float angle = std::fmin(std::acos(dot), maxRadiansDelta);
        direction = RotateAboutAxis(currentDir, Normalize(Cross(currentDir, targetDir)), angle);
    }

    // The length changes separately from the direction: from 2 towards 5 by at most 1 gives 3, and
    // from 5 towards 2 gives 4.
    float lengthDelta = targetLength - currentLength;
    float newLength = lengthDelta > 0.0f ? currentLength + std::fmin(lengthDelta, maxMagnitudeDelta)
                                         : currentLength - std::fmin(-lengthDelta, maxMagnitudeDelta);
    return direction * newLength;
}

Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    float aLength = Magnitude(a);
    float bLength = Magnitude(b);
    // A vector this short has no usable direction, and the cosine below divides by both lengths.
    if (aLength < kVectorEpsilon || bLength < kVectorEpsilon)
        return a * (1.0f - t) + t * b;

    float cosine = Dot(a, b) / (aLength * bLength);
    if (cosine > 0.99999f)
        return a * (1.0f - t) + t * b;

    // Halfway from (1, 0, 0) to (0, 3, 0) the length is 2 and the turn 45 degrees, giving about
    // (1.414, 1.414, 0).
    float length = t * bLength + aLength * (1.0f - t);
    Vector3f aDir = a / aLength;
    Vector3f direction;
    // Opposite vectors leave the plane of the turn open, so a perpendicular axis is picked and t
    // covers a half circle.
    if (cosine < -0.99999f)
        direction = RotateAboutAxis(aDir, AnyOrthogonal(aDir), t * kPI);
    else
        direction = RotateAboutAxis(aDir, Normalize(Cross(a, b)), t * std::acos(cosine));
    return direction * length;
}

Vector3f NormalizeRobust(const Vector3f& v, float& invScale, float& largestMagnitude)
{
    // Components below the threshold count as 0.
    Vector3f c(std::fabs(v.x) < kVectorEpsilon ? 0.0f : v.x,
               std::fabs(v.y) < kVectorEpsilon ? 0.0f : v.y,
               std::fabs(v.z) < kVectorEpsilon ? 0.0f : v.z);
    float ax = std::fabs(c.x), ay = std::fabs(c.y), az = std::fabs(c.z);

    // The largest component (x wins ties, then y); dividing the others by it keeps every square
    // in [0, 1], so nothing overflows or underflows.
    int largest;
    if (ax >= ay && ax >= az)
        largest = 0;
    else if (ay >= az)
        largest = 1;
    else
        largest = 2;

    float m = std::fabs(c[largest]);
    // Holds only when every component was flushed to 0. The outputs 0 and 1 let
    // NormalizeRobustInvLength compute 0 / 1 without a check of its own.
    if (m == 0.0f)
    {
        invScale = 0.0f;
        largestMagnitude = 1.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // The two remaining indices, wrapping round: largest = 2 gives 0 and 1.
    int i1 = (largest + 1) % 3;
    int i2 = (largest + 2) % 3;
    float a = c[i1] / m;
    float b = c[i2] / m;
    // For (0, 3, 4), m is 4 and the ratios are 0 and 0.75, so s = 1 / sqrt(1.5625) = 0.8 and the
    // result is (0, 0.6, 0.8).
    float s = 1.0f / std::sqrt(a * a + b * b + 1.0f);

    Vector3f result;
    // m is a magnitude, so the sign of the largest component has to be put back; a and b kept
    // theirs.
    result[largest] = std::copysign(s, c[largest]);
    result[i1] = a * s;
    result[i2] = b * s;
    invScale = s;
    largestMagnitude = m;
    return result;
}

Vector3f NormalizeRobustInvLength(const Vector3f& v, float& invLength)
{
    float invScale, largestMagnitude;
    Vector3f result = NormalizeRobust(v, invScale, largestMagnitude);
    // For (0, 3, 4) this is 0.8 / 4 = 0.2, the inverse of length 5.
    invLength = invScale / largestMagnitude;
    return result;
}
