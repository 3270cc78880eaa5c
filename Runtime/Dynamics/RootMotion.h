#pragma once

// The record of the animator's "OnAnimatorMoveBuiltin": the frame's root motion and whether a
// component took it.

#include <cstdint>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

struct RootMotion
{
    Vector3f deltaPosition;
    Quaternionf rotation;
    float gravityWeight;
    uint8_t applied; // bit 1 once handled
};
