#pragma once

// One active rigidbody's smoothing between fixed steps: its pose at the start of the last step,
// and whether its pose was set directly since (then it is not smoothed until the next step).

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

class Rigidbody;

struct InterpolationRecord
{
    explicit InterpolationRecord(Rigidbody* owner) : node(this), rigidbody(owner) {}

    ListNode<InterpolationRecord> node;
    Vector3f previousPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf previousRotation = Quaternionf::identity();
    Rigidbody* rigidbody;
    bool movedSinceStep = true;
};
