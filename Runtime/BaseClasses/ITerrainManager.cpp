/*
 * Stores and hands out one process-wide pointer.
 */
#include "Runtime/BaseClasses/ITerrainManager.h"

namespace
{
ITerrainManager* gTerrainManager = nullptr;
} // namespace

ITerrainManager* GetTerrainManager() { return gTerrainManager; }
// The previous manager is not deleted; null unpublishes it.
void SetTerrainManager(ITerrainManager* manager) { gTerrainManager = manager; }
