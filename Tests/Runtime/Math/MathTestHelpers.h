/*
 * Compares vectors, quaternions and matrices for the math tests and builds matrices for them. The
 * Near overloads and SameRotation hand raw float pointers and a component count to NearComponents,
 * so the count must match the type. That check returns an AssertionResult, which EXPECT_TRUE
 * prints when it fails. The builders write through Get(row, column) or m_Data, so expected values
 * can be typed in reading order whatever the storage order.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// Comparisons with an absolute tolerance per component, reporting every component on failure.

inline ::testing::AssertionResult NearComponents(const float* actual, const float* expected, int count, float tolerance)
{
    for (int i = 0; i < count; ++i)
    {
        // Written as a negated <= so that a NaN difference fails: NaN <= tolerance is false,
        // whereas a plain > test would let NaN pass.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance))
        {
            ::testing::AssertionResult failure = ::testing::AssertionFailure();
            failure << "component " << i << " is " << actual[i] << ", expected " << expected[i] << " (tolerance " << tolerance << "); actual:";
            for (int j = 0; j < count; ++j)
                failure << ' ' << actual[j];
            return failure;
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    return NearComponents(actual.GetPtr(), expected.GetPtr(), 3, tolerance);
}

inline ::testing::AssertionResult Near(const Quaternionf& actual, const Quaternionf& expected, float tolerance)
{
    return NearComponents(actual.GetPtr(), expected.GetPtr(), 4, tolerance);
}

// The same rotation: q or -q.
inline ::testing::AssertionResult SameRotation(const Quaternionf& actual, const Quaternionf& expected, float tolerance)
{
    if (NearComponents(actual.GetPtr(), expected.GetPtr(), 4, tolerance))
        return ::testing::AssertionSuccess();
    // When neither sign matches, the reported failure is the one against the negated quaternion.
    Quaternionf negated = -expected;
    return NearComponents(actual.GetPtr(), negated.GetPtr(), 4, tolerance);
}

inline ::testing::AssertionResult Near(const Matrix4x4f& actual, const Matrix4x4f& expected, float tolerance)
{
    return NearComponents(actual.GetPtr(), expected.GetPtr(), 16, tolerance);
}

inline ::testing::AssertionResult Near(const Matrix3x3f& actual, const Matrix3x3f& expected, float tolerance)
{
    return NearComponents(actual.GetPtr(), expected.GetPtr(), 9, tolerance);
}

// Matrices written row by row, the way they read on paper.
inline Matrix4x4f MatrixFromRows(std::initializer_list<float> rowMajor)
{
    Matrix4x4f m;
    int i = 0;
    for (float v : rowMajor)
    {
        // The list must hold sixteen values. The sixth (i = 5) goes to row 1, column 1; a
        // seventeenth would address row 4.
        m.Get(i / 4, i % 4) = v;
        ++i;
    }
    return m;
}

inline Matrix3x3f Matrix3FromRows(std::initializer_list<float> rowMajor)
{
    Matrix3x3f m;
    int i = 0;
    for (float v : rowMajor)
    {
        m.Get(i / 3, i % 3) = v;
        ++i;
    }
    return m;
}

inline Matrix4x4f FilledMatrix(float value)
{
    Matrix4x4f m;
    for (float& e : m.m_Data)
        e = value;
    return m;
}

// Negative zero counts as zero here, and NaN does not.
inline bool IsAllZero(const Matrix4x4f& m)
{
    for (float e : m.m_Data)
        if (e != 0.0f)
            return false;
    return true;
}

// Stricter than Near with tolerance 0: 0.0f and -0.0f differ here, while NaNs with identical bits
// match.
inline bool BitwiseEqual(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.m_Data, b.m_Data, sizeof(a.m_Data)) == 0;
}

inline Quaternionf AxisAngleDegrees(const Vector3f& unitAxis, float degrees)
{
    return AxisAngleToQuaternion(unitAxis, Deg2Rad(degrees));
}
