/*
 * Answers the ground height under a point from two sources: the detail triangles of one polygon
 * and the listed terrains. GetHeight raises the point by the probe offset, hands the same probe to
 * MeshHeight and TerrainHeight and keeps the answer nearer to it vertically. Init just stores the
 * pointers it is given, so a later change to the terrain list shows in the next call.
 */
#include "Runtime/NavMesh/HeightMeshQuery.h"

#include <cmath>

#include "Runtime/BaseClasses/ITerrainManager.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"

void HeightMeshQuery::Init(const NavQuery* query, const std::vector<HeightmapData>* heightmaps, float probeOffset)
{
    m_Query = query;
    m_Heightmaps = heightmaps;
    m_ProbeOffset = probeOffset;
}

bool HeightMeshQuery::MeshHeight(PolygonRef ref, const Vector3f& probe, float& height) const
{
    if (m_Query == nullptr || m_Query->GetMesh() == nullptr)
        return false;
    const NavTile* tile = nullptr;
    const NavPolygon* polygon = nullptr;
    if (NavStatusFailed(m_Query->GetMesh()->ResolvePolygonRef(ref, &tile, &polygon)))
        return false;
    // A link is a line between two end points, so its height is blended by the probe's distances
    // to them: ends at y 0 and 4 with dp 1 and dq 3 give 1. A zero sum would divide by zero, so
    // the first end's height is used then.
    if (polygon->GetType() == kNavPolygonOffMeshLink)
    {
        const Vector3f& p = tile->Vertex(*polygon, 0);
        const Vector3f& q = tile->Vertex(*polygon, 1);
        const float dp = Magnitude(probe - p), dq = Magnitude(probe - q);
        height = dp + dq > 0.0f ? p.y + (q.y - p.y) * dp / (dp + dq) : p.y;
        return true;
    }
    const NavDetailMesh& detail = tile->detailMeshes[polygon - tile->polygons];
    bool found = false;
    for (int t = 0; t < detail.triangleCount; ++t)
    {
        const NavDetailTriangle& triangle = tile->detailTriangles[detail.triangleBase + uint32_t(t)];
        Vector3f v[3];
        for (int k = 0; k < 3; ++k)
        {
            const uint16_t index = triangle.vertices[k];
            // Indices below the polygon's vertex count name its own corners, and the rest run on
            // into the detail vertices: with 4 corners, index 6 reads detailVertices[vertexBase +
            // 2].
            v[k] = index < polygon->vertexCount ? tile->Vertex(*polygon, index) : tile->detailVertices[detail.vertexBase + index - polygon->vertexCount];
        }
        float h = 0.0f;
        // Of several triangles over the point, the one vertically nearest to the probe wins. The
        // old height is read only once found is set.
        if (HeightOnTriangle(probe, v[0], v[1], v[2], h) && (!found || std::fabs(probe.y - h) < std::fabs(probe.y - height)))
        {
            height = h;
            found = true;
        }
    }
    return found;
}

bool HeightMeshQuery::TerrainHeight(const Vector3f& probe, float& height) const
{
    const ITerrainManager* terrains = GetTerrainManager();
    if (terrains == nullptr || m_Heightmaps == nullptr)
        return false;
    bool found = false;
    for (const HeightmapData& heightmap : *m_Heightmaps)
    {
        Object* data = heightmap.terrainData;
        float h = 0.0f;
        // Terrain at or above the probe is ignored and the highest one below it wins: a probe at y
        // 5 over terrains at 2, 4 and 7 gives 4.
        if (data != nullptr && terrains->GetHeightAtPoint(data, heightmap.position, probe, h) && h < probe.y && (!found || h > height))
        {
            height = h;
            found = true;
        }
    }
    return found;
}

NavStatus HeightMeshQuery::GetHeight(PolygonRef ref, const Vector3f& position, float* height) const
{
    const Vector3f probe(position.x, position.y + m_ProbeOffset, position.z);
    float mesh = 0.0f, terrain = 0.0f;
    const bool onMesh = MeshHeight(ref, probe, mesh);
    const bool onTerrain = TerrainHeight(probe, terrain);
    // The comparison is strict, so the terrain wins a tie.
    if (onMesh && onTerrain)
        *height = std::fabs(probe.y - mesh) < std::fabs(probe.y - terrain) ? mesh : terrain;
    else if (onMesh || onTerrain)
        *height = onMesh ? mesh : terrain;
    else
    {
        *height = position.y;
        return StatusFailure;
    }
    return StatusSuccess;
}
