#pragma once

// The character controllers' manager for the process, with its allocator: made at physics start-up
// (when the kit's SDK exists) and ended at physics clean-up, which releases the manager (and every
// controller it still has) before the allocator. Main thread.

class ControllerManagerAllocator;
class PhysicsControllerManager;

class ControllerManagerHolder
{
public:
    ControllerManagerHolder();
    ~ControllerManagerHolder();
    ControllerManagerHolder(const ControllerManagerHolder&) = delete;
    ControllerManagerHolder& operator=(const ControllerManagerHolder&) = delete;

    PhysicsControllerManager& GetManager() const { return *m_Manager; }

private:
    ControllerManagerAllocator* m_Allocator;
    PhysicsControllerManager* m_Manager;
};
