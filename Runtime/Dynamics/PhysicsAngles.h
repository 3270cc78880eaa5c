#pragma once

// The physics kit takes radians; components keep degrees. The conversions are x 2 pi / 360 and
// back x 0.5 / pi x 360.

#include "Runtime/Math/MathUtility.h"

constexpr float kPhysicsDegreesToRadians = 2.0f * kPI / 360.0f;
constexpr float kPhysicsRadiansToDegrees = 0.5f / kPI * 360.0f;
