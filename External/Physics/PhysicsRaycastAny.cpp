/*
 * Stores the any-hit service's pointer in its own slot, without owning or synchronising it.
 */
#include "External/Physics/PhysicsRaycastAny.h"

namespace
{
PhysicsRaycastAny* gRaycastAnyInterface = nullptr;
}

PhysicsRaycastAny* GetRaycastAnyInterface() { return gRaycastAnyInterface; }

void SetRaycastAnyInterface(PhysicsRaycastAny* service) { gRaycastAnyInterface = service; }
