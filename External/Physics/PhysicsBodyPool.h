#pragma once

// The storage of a scene's rigid bodies (or, made with a slot size, of its primitive collision
// shapes): blocks of 64 slots, handed out from the most recently freed slot, else the next fresh
// one. Bodies made one after another sit side by side, as the library walks them in its per-step
// passes over every body (integration, damping, sleep), and so do their shapes, which its contact
// tests and bounds updates read beside them; each one's own allocation would put it wherever the
// engine's other objects left room. The blocks go with the pool, after every object in them is
// gone. Main thread.

#include <cstddef>
#include <vector>

class PhysicsBodyPool
{
public:
    // Body-sized slots.
    PhysicsBodyPool();
    // Slots of at least slotBytes.
    explicit PhysicsBodyPool(size_t slotBytes);
    ~PhysicsBodyPool();
    PhysicsBodyPool(const PhysicsBodyPool&) = delete;
    PhysicsBodyPool& operator=(const PhysicsBodyPool&) = delete;

    // Room for one object (uninitialised, aligned as the library's objects are).
    void* Acquire();
    // A slot from Acquire whose object has been destroyed.
    void Release(void* slot);

private:
    size_t m_SlotBytes;
    std::vector<void*> m_Blocks;
    std::vector<void*> m_Free;
    size_t m_UsedInLastBlock = 0;
};
