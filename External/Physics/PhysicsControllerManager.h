#pragma once

// Makes and releases the character controllers of the scenes, in memory of the allocator it was
// given; releasing the manager releases the controllers it still has. Main thread.

#include <cstddef>
#include <vector>

class PhysicsController;
class PhysicsControllerAllocator;
class PhysicsScene;
struct PhysicsCapsuleControllerDescription;

class PhysicsControllerManager
{
public:
    explicit PhysicsControllerManager(PhysicsControllerAllocator& allocator) : m_Allocator(allocator) {}
    ~PhysicsControllerManager();
    PhysicsControllerManager(const PhysicsControllerManager&) = delete;
    PhysicsControllerManager& operator=(const PhysicsControllerManager&) = delete;

    // Null, and nothing made, for a description that is not valid.
    PhysicsController* CreateController(PhysicsScene& scene, const PhysicsCapsuleControllerDescription& description);
    // The controller and its actor go.
    void ReleaseController(PhysicsController& controller);
    size_t GetNbControllers() const { return m_Controllers.size(); }

private:
    PhysicsControllerAllocator& m_Allocator;
    std::vector<PhysicsController*> m_Controllers;
};
