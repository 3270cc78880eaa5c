#pragma once

// The navigation classes, in the subsystem's order: NavMeshLayers, NavMesh, NavMeshAgent,
// NavMeshSettings (whose class callbacks make and destroy the manager), OffMeshLink,
// NavMeshObstacle.
void RegisterNavMeshClasses();
