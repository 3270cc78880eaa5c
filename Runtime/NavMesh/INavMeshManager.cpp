/*
 * Holds the published manager in one global pointer, without taking ownership of it.
 */
#include "Runtime/NavMesh/INavMeshManager.h"

namespace
{
INavMeshManager* gNavMeshManager = nullptr;
} // namespace

INavMeshManager* GetNavMeshManagerInterface() { return gNavMeshManager; }
void SetNavMeshManagerInterface(INavMeshManager* manager) { gNavMeshManager = manager; }
