#pragma once

// Receives a scene's trigger overlaps after each step: status enter, leave or stay of the pair of
// a trigger shape and another shape, in the order the step found them. Main thread.

#include <cstdint>

class PhysicsShape;

class PhysicsTriggerReport
{
public:
    virtual ~PhysicsTriggerReport() = default;
    virtual void OnTrigger(PhysicsShape& triggerShape, PhysicsShape& otherShape, uint32_t status) = 0;
};
