#pragma once

// Component access to the values of the three curve variants (float, Vector3f, Quaternionf), so
// that the curve code works per component once for all of them.

#include <cmath>
#include <limits>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

template<class T>
struct CurveValue;

template<>
struct CurveValue<float>
{
    static constexpr int kComponents = 1;
    static float& At(float& v, int) { return v; }
    static float At(const float& v, int) { return v; }
    static float Zero() { return 0.0f; }
};

template<>
struct CurveValue<Vector3f>
{
    static constexpr int kComponents = 3;
    static float& At(Vector3f& v, int i) { return v[i]; }
    static float At(const Vector3f& v, int i) { return v[i]; }
    static Vector3f Zero() { return Vector3f(0.0f, 0.0f, 0.0f); }
};

template<>
struct CurveValue<Quaternionf>
{
    static constexpr int kComponents = 4;
    static float& At(Quaternionf& v, int i) { return v[i]; }
    static float At(const Quaternionf& v, int i) { return v[i]; }
    static Quaternionf Zero() { return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f); }
};

inline bool IsStepSlope(float slope) { return slope == std::numeric_limits<float>::infinity(); }

// Whether any component of the slope is +infinity (the quaternion rule: one such component makes
// the whole segment a step).
template<class T>
bool AnyStepSlope(const T& slope)
{
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
        if (IsStepSlope(CurveValue<T>::At(slope, c)))
            return true;
    return false;
}
