#pragma once

// The records of one step's reports that the physics manager delivers as engine messages: a
// trigger overlap, a contact pair with its points ("OnCollision..." messages carry the pair's
// record; scripts see it as a Collision, from the receiver's side), and a broken joint.

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

class Collider;
class Rigidbody;

struct TriggerRecord
{
    uint32_t status; // 1 enter, 2 leave, 4 stay
    Collider* trigger;
    Collider* other;
};

struct ContactPointRecord
{
    Collider* thisCollider;  // of the pair's side 0; null once its shape is gone
    Collider* otherCollider;
    Vector3f point;
    Vector3f normal;         // from side 1 towards side 0
};

struct CollisionRecord
{
    uint32_t events = 0;      // 2 start of touch, 4 end of touch, 8 touching
    bool flipped = false;     // the message goes to side 1
    Rigidbody* rigidbodies[2] = {nullptr, nullptr};
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f sumNormalForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f sumFrictionForce = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f relativeVelocity = Vector3f(0.0f, 0.0f, 0.0f); // side 0's velocity minus side 1's
    std::vector<ContactPointRecord> contacts;
};

struct JointBreakRecord
{
    float impulse;
    int jointInstanceID;
};
