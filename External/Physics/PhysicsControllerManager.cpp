/*
 * Tracks the live controllers in a list: creation appends, release removes, and the destructor
 * empties it through that same release, so the allocator given to the manager takes back each one.
 */
#include "External/Physics/PhysicsControllerManager.h"

#include "External/Physics/PhysicsController.h"
#include "External/Physics/PhysicsControllerAllocator.h"

#include <algorithm>
#include <new>

PhysicsControllerManager::~PhysicsControllerManager()
{
    while (!m_Controllers.empty())
        ReleaseController(*m_Controllers.back());
}

PhysicsController* PhysicsControllerManager::CreateController(PhysicsScene& scene, const PhysicsCapsuleControllerDescription& description)
{
    PhysicsController* controller = PhysicsController::Create(scene, description, m_Allocator);
    if (controller != nullptr)
        m_Controllers.push_back(controller);
    return controller;
}

void PhysicsControllerManager::ReleaseController(PhysicsController& controller)
{
    auto it = std::find(m_Controllers.begin(), m_Controllers.end(), &controller);
    // A controller that is not in this manager's list is left untouched.
    if (it == m_Controllers.end())
        return;
    // Off the list first, so no entry outlives its controller.
    m_Controllers.erase(it);
    PhysicsController::Release(controller, m_Allocator);
}
