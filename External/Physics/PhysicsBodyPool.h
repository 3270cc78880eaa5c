#pragma once

// The storage of a scene's rigid bodies: blocks of 64 body-sized slots, handed out from the most
// recently freed slot, else the next fresh one. Bodies made one after another sit side by side, as
// the library walks them in its per-step passes over every body (integration, damping, sleep);
// each body's own allocation would put it wherever the engine's other objects left room. The
// blocks go with the pool, after every body in them is gone. Main thread.

#include <cstddef>
#include <vector>

class PhysicsBodyPool
{
public:
    PhysicsBodyPool() = default;
    ~PhysicsBodyPool();
    PhysicsBodyPool(const PhysicsBodyPool&) = delete;
    PhysicsBodyPool& operator=(const PhysicsBodyPool&) = delete;

    // Room for one body (uninitialised, aligned as the library's bodies are).
    void* Acquire();
    // A slot from Acquire whose body has been destroyed.
    void Release(void* slot);

private:
    std::vector<void*> m_Blocks;
    std::vector<void*> m_Free;
    size_t m_UsedInLastBlock = 0;
};
