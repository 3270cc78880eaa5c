/*
 * Adds the navigation classes to the engine's class registry through one call per class; a new
 * navigation class has to join this list to be registered with the others.
 */
#include "Runtime/NavMesh/RegisterNavMeshClasses.h"

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"

void RegisterNavMeshClasses()
{
    RegisterNavMeshLayersClassID();   // 126
    RegisterNavMeshClassID();         // 194
    RegisterNavMeshAgentClassID();    // 195
    RegisterNavMeshSettingsClassID(); // 196
    RegisterOffMeshLinkClassID();     // 191
    RegisterNavMeshObstacleClassID(); // 208
}
