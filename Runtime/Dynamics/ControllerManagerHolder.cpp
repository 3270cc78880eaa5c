/*
 * Builds the allocator before the manager that takes a reference to it, relying on the order in
 * which the members are declared.
 */
#include "Runtime/Dynamics/ControllerManagerHolder.h"

#include "External/Physics/PhysicsControllerManager.h"
#include "Runtime/Dynamics/ControllerManagerAllocator.h"

ControllerManagerHolder::ControllerManagerHolder()
    : m_Allocator(new ControllerManagerAllocator()), m_Manager(new PhysicsControllerManager(*m_Allocator))
{
}

ControllerManagerHolder::~ControllerManagerHolder()
{
    delete m_Manager;
    delete m_Allocator;
}
