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

// A soft limit: the limit (degrees, or a distance for a linear limit), the bounce at it, and the
// spring and damper that make it soft (a spring of 0 holds hard).
struct SoftJointLimit
{
    float limit = 0.0f;
    float bounciness = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;
};

// A drive: mode is the kit's drive-type bit set (1 position, 2 velocity).
struct JointDrive
{
    int32_t mode = 0;
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = 3.4028235e38f;
};

static_assert(sizeof(JointMotor) == 12 && sizeof(JointSpring) == 12 && sizeof(JointLimits) == 24 && sizeof(SoftJointLimit) == 16 &&
              sizeof(JointDrive) == 16);

// The stored forms of the soft limit ("SoftJointLimit" limit, bounciness, spring, damper) and of
// the drive ("JointDrive", version 2: mode, positionSpring, positionDamper, maximumForce).
template<class TransferFunction>
void TransferSoftJointLimit(TransferFunction& transfer, SoftJointLimit& limit, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode(name, "SoftJointLimit", &limit, 0);
    transfer.Transfer(limit.limit, "limit");
    transfer.Transfer(limit.bounciness, "bounciness");
    transfer.Transfer(limit.spring, "spring");
    transfer.Transfer(limit.damper, "damper");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}

template<class TransferFunction>
void TransferJointDrive(TransferFunction& transfer, JointDrive& drive, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(name, "JointDrive", &drive, 0);
        transfer.SetVersion(2);
    }
    transfer.Transfer(drive.mode, "mode");
    transfer.Transfer(drive.positionSpring, "positionSpring");
    transfer.Transfer(drive.positionDamper, "positionDamper");
    transfer.Transfer(drive.maximumForce, "maximumForce");
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}
