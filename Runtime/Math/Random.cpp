/*
 * Turns raw xorshift draws into ranged numbers, points and rotations. The only state is the
 * generator the caller passes in, so equal states replay equal results as long as the number and
 * order of draws stay the same. The shape and rotation functions take their inputs from the float
 * RandomRange and then bend them so that the points spread evenly.
 */
#include "Runtime/Math/Random.h"

#include <cmath>

#include "Runtime/Math/MathUtility.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

float RandomRange(XorshiftState& state, float min, float max)
{
    // For 0 to 8, t = 0.25 gives 0.25 x 0 + 0.75 x 8 = 6.
    const float t = XorshiftUnitFloat(XorshiftNext(state));
    return t * min + (1.0f - t) * max;
}

// For -2 to 3 the span is 5, so a draw of 13 gives -2 + 3 = 1.
int RandomRange(XorshiftState& state, int min, int max)
{
    // The differences and sums wrap in 32 bits on purpose: the result always lies in the range.
    if (min < max)
        return int(uint32_t(min) + XorshiftNext(state) % (uint32_t(max) - uint32_t(min)));
    if (min > max)
        return int(uint32_t(min) - XorshiftNext(state) % (uint32_t(min) - uint32_t(max)));
    // Equal bounds leave the state where it was, and this also avoids a modulo by 0.
    return min;
}

Vector3f RandomPointOnUnitSphere(XorshiftState& state)
{
    // Equal slices of z cover equal areas of the sphere, so a uniform z gives no crowding at the
    // poles.
    const float z = RandomRange(state, -1.0f, 1.0f);
    const float angle = RandomRange(state, 0.0f, kTwoPI);
    const float s = std::sqrt(1.0f - z * z);
    return Vector3f(s * std::cos(angle), s * std::sin(angle), z);
}

Vector3f RandomPointInsideUnitSphere(XorshiftState& state)
{
    const Vector3f onSphere = RandomPointOnUnitSphere(state);
    // Volume grows with the cube of the radius: a draw of 0.125 must land at radius 0.5.
    const float radius = std::pow(XorshiftUnitFloat(XorshiftNext(state)), 0.33333334f);
    return onSphere * radius;
}

Vector2f RandomPointInsideUnitCircle(XorshiftState& state)
{
    const float angle = RandomRange(state, 0.0f, kTwoPI);
    // Area grows with the square of the radius, so 0.25 maps to 0.5.
    const float radius = std::sqrt(RandomRange(state, 0.0f, 1.0f));
    return Vector2f(radius * std::cos(angle), radius * std::sin(angle));
}

Quaternionf RandomRotation(XorshiftState& state)
{
    Quaternionf q;
    // Separate statements fix the draw order; constructor arguments could be evaluated in any
    // order.
    q.x = RandomRange(state, -1.0f, 1.0f);
    q.y = RandomRange(state, -1.0f, 1.0f);
    q.z = RandomRange(state, -1.0f, 1.0f);
    q.w = RandomRange(state, -1.0f, 1.0f);
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 0.00001f)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    q = Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
    // q and -q are the same rotation, so the flip only picks one form.
    if (q.w < 0.0f)
        q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
    return q;
}

Quaternionf RandomRotationUniform(XorshiftState& state)
{
    const float u = RandomRange(state, 0.0f, 1.0f);
    const float a = RandomRange(state, 0.0f, kTwoPI);
    const float b = RandomRange(state, 0.0f, kTwoPI);
    // The squares of the two factors sum to 1, so the result needs no normalising.
    const float outer = std::sqrt(1.0f - u);
    const float inner = std::sqrt(u);
    Quaternionf q(outer * std::sin(a), outer * std::cos(a), inner * std::sin(b), inner * std::cos(b));
    if (q.w < 0.0f)
        q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
    return q;
}
