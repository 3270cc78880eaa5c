#pragma once

// Receives a scene's contact pairs after each step: the events (start, end, touch) that the actor
// groups' pair flags select, with the pair's points and force sums. Main thread.

#include <cstdint>

struct PhysicsContactPair;

class PhysicsContactReport
{
public:
    virtual ~PhysicsContactReport() = default;
    virtual void OnContactNotify(const PhysicsContactPair& pair, uint32_t events) = 0;
};
