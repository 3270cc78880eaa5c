#pragma once

// The program's ITerrainManager: heights of terrain data for subsystems that know nothing of terrain.
// Published while the terrain data class is initialised, from start-up to shut-down.

#include "Runtime/BaseClasses/ITerrainManager.h"

class TerrainManager : public ITerrainManager
{
public:
    bool GetHeightAtPoint(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& point, float& height) const override;
};

// The class initialisation and clean-up of the terrain data class: publish and withdraw it.
void InitializeTerrainManager();
void CleanupTerrainManager();
