#pragma once

// The navigation mesh data reader (a NavMesh's m_MeshData with its size) and the queries over what
// it read: every polygon's points and heights, a search from the first tile's first polygon to the
// last tile's last one and the straightened corridor, and the spatial queries between them; and the
// data builder's navigation mesh description, whose written data must load.

#include <cstddef>
#include <cstdint>

#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Tools/DataBuilder/DescriptionJson.h"
#include "Tools/DataBuilder/NavMeshImporter.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace NavMeshFuzz
{
inline int FuzzNavMeshDataRead(const uint8_t* data, size_t size)
{
    TiledNavMesh* mesh = CreateTiledNavMesh();
    if (mesh == nullptr)
        return 0;
    if (!NavStatusFailed(mesh->InitFromMeshData(data, size)))
    {
        NavQuery* query = CreateNavQuery(mesh, 64);
        PolygonRef first = 0, last = 0;
        Vector3f firstPoint(0, 0, 0), lastPoint(0, 0, 0);
        int visited = 0;
        for (int s = 0; s < mesh->GetSlotCount() && query != nullptr; ++s)
        {
            const NavTile* tile = mesh->GetTile(s);
            if (tile->header == nullptr)
                continue;
            const PolygonRef base = mesh->PolygonRefBase(tile);
            for (int i = 0; i < tile->header->polygonCount && visited < 512; ++i, ++visited)
            {
                const PolygonRef ref = base | PolygonRef(i);
                const Vector3f center(tile->header->boundsMin[0], tile->header->boundsMin[1], tile->header->boundsMin[2]);
                Vector3f point;
                query->ClosestPointOnPolygon(ref, center, point);
                query->ClosestPointOnPolygonBoundary(ref, center, point);
                float height;
                query->PolygonHeightAt(ref, point, &height);
                if (first == 0)
                    first = ref, firstPoint = point;
                last = ref, lastPoint = point;
            }
            mesh->NearestPolygonInTile(tile, Vector3f(tile->header->boundsMax[0], tile->header->boundsMax[1], tile->header->boundsMax[2]),
                                       Vector3f(1, 1, 1), nullptr);
        }
        if (query != nullptr && first != 0)
        {
            const PathFilter filter;
            query->BeginPathSearch(first, last, firstPoint, lastPoint, filter);
            query->ContinuePathSearch(256, nullptr);
            PolygonRef path[32];
            int count = 0;
            if (!NavStatusFailed(query->FinishPathSearch(path, &count, 32)) && count > 0)
            {
                Vector3f points[16];
                unsigned char flags[16];
                query->StraightenPath(firstPoint, lastPoint, path, count, points, flags, nullptr, &count, 16);
            }
            PolygonRef nearest = 0;
            Vector3f point;
            query->FindNearestPolygon(lastPoint, Vector3f(2, 2, 2), filter, &nearest, &point);
            float t, cost;
            uint32_t blocking;
            Vector3f normal, hit;
            query->Raycast(first, firstPoint, lastPoint, filter, &t, &normal, &blocking, &cost);
            query->RaycastCollectingPath(first, firstPoint, lastPoint, filter, &t, &hit, &normal, path, &count, 32);
            query->SlideAlongSurface(first, firstPoint, lastPoint, filter, &point, path, &count, 32);
            PolygonRef parents[32];
            query->CollectNearbyPolygons(first, firstPoint, 4.0f, filter, path, parents, &count, 32);
            float segments[6 * 16];
            query->PolygonWallSegments(last, filter, segments, path, &count, 16);
            query->NearestWall(first, firstPoint, filter, &blocking, &normal, &hit);
        }
        DeleteNavQuery(query);
    }
    DeleteTiledNavMesh(mesh);
    return 0;
}

// Any bytes as a navigation mesh description: refused with an error, or written as data that loads
// and answers the queries above.
inline int FuzzNavMeshDescription(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Copying and destroying a value recurse: deep nesting is refused first, as the builder does.
    if (!CheckJsonNesting(text, 64, error))
        return 0;
    const nlohmann::json description = nlohmann::json::parse(text, nullptr, false);
    if (description.is_discarded())
        return 0;
    std::vector<uint8_t> written;
    std::vector<std::string> errors;
    if (!WriteNavMeshData(description, "navMesh", written, errors))
    {
        if (errors.empty())
            __builtin_trap();
        return 0;
    }
    TiledNavMesh mesh;
    if (NavStatusFailed(mesh.InitFromMeshData(written.data(), written.size())))
        __builtin_trap();
    return FuzzNavMeshDataRead(written.data(), written.size());
}
} // namespace NavMeshFuzz
