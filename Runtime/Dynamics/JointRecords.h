#pragma once

// The value records joint properties exchange with scripts (same layout on both sides, 32-bit
// words) and store in files under these field names. Angles in degrees, angular speeds in degrees
// per second.

#include <cstdint>

struct JointMotor
{
    float targetVelocity = 0.0f;
    float force = 0.0f;
    int32_t freeSpin = 0; // used as a bool
};

struct JointSpring
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
};

// Stored on disk as min, max, minBounce, maxBounce; the hardness words are not stored.
struct JointLimits
{
    float min = 0.0f;
    float minBounce = 0.0f;
    float minHardness = 0.0f;
    float max = 0.0f;
    float maxBounce = 0.0f;
    float maxHardness = 0.0f;
};

static_assert(sizeof(JointMotor) == 12 && sizeof(JointSpring) == 12 && sizeof(JointLimits) == 24);
