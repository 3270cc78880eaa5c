#pragma once

// The terrain as other subsystems see it (navigation's height queries), without their depending on
// terrain code: the program's one implementation is published here while the terrain classes are
// initialised. Main thread.

#include "Runtime/Math/Vector3.h"

class Object;

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;
    // The height under the point's x/z of the terrain data placed at terrainPosition: true with
    // terrainPosition.y plus the terrain's interpolated height; false (height untouched) when the
    // object is no terrain data or the point lies outside the terrain's square.
    virtual bool GetHeightAtPoint(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& point, float& height) const = 0;
};

// The published terrain manager, or null.
ITerrainManager* GetTerrainManager();
void SetTerrainManager(ITerrainManager* manager);
