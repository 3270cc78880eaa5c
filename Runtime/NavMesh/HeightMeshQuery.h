#pragma once

#include <vector>

#include "Runtime/NavMesh/NavHeightQuery.h"

class NavQuery;
struct HeightmapData;

// The exact heights under agents: the detail triangles of the mesh and the listed terrains (through
// the terrain manager), whichever is nearer to a probe raised by the probe offset above the point.
// Owned by the navigation manager; the query and the terrain list must outlive it.
class HeightMeshQuery : public NavHeightQuery
{
public:
    void Init(const NavQuery* query, const std::vector<HeightmapData>* heightmaps, float probeOffset);
    // StatusFailure with height = position.y when neither source has a height there.
    NavStatus GetHeight(PolygonRef ref, const Vector3f& position, float* height) const override;

private:
    bool MeshHeight(PolygonRef ref, const Vector3f& probe, float& height) const;
    bool TerrainHeight(const Vector3f& probe, float& height) const;

    const NavQuery* m_Query = nullptr;
    const std::vector<HeightmapData>* m_Heightmaps = nullptr;
    float m_ProbeOffset = 0.0f;
};
