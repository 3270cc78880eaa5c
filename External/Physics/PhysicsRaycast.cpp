/*
 * Stores the raycast service's pointer as given, without owning or synchronising it.
 */
#include "External/Physics/PhysicsRaycast.h"

namespace
{
PhysicsRaycast* gRaycastInterface = nullptr;
}

PhysicsRaycast* GetRaycastInterface() { return gRaycastInterface; }

void SetRaycastInterface(PhysicsRaycast* service) { gRaycastInterface = service; }
