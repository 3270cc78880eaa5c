#pragma once

// A joint holding its body fixed to the connected body or to the world: every motion locked.
// Main thread.

#include "Runtime/Dynamics/Joint.h"

class FixedJoint : public Joint
{
public:
    static constexpr int kClassID = kClassFixedJoint;

    FixedJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // The joint's head without anchor and axis, then the break limits.
    DECLARE_OBJECT_SERIALIZE()

    void Create() override;
};

void RegisterFixedJointClassID();
