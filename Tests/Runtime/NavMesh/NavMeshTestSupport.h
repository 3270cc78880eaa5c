#pragma once

// Navigation meshes for the tests, written by the data builder's navigation importer from a
// description, and the small helpers the tests share.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Runtime/NavMesh/NavMeshGeometry.h"
#include "Runtime/NavMesh/NavQuery.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Tools/DataBuilder/NavMeshImporter.h"

namespace NavMeshTest
{
inline std::vector<uint8_t> WriteMeshData(const std::string& description)
{
    std::vector<uint8_t> data;
    std::vector<std::string> errors;
    const bool written = WriteNavMeshData(nlohmann::json::parse(description), "navMesh", data, errors);
    EXPECT_TRUE(written) << (errors.empty() ? std::string() : errors[0]);
    return data;
}

// A mesh read from importer-written data, with a query of `nodes` nodes.
struct Mesh
{
    TiledNavMesh mesh;
    NavQuery query;
    NavStatus loaded = 0;

    explicit Mesh(const std::vector<uint8_t>& data, int nodes = 2048)
    {
        loaded = mesh.InitFromMeshData(data.data(), data.size());
        query.Init(&mesh, nodes);
    }
    explicit Mesh(const std::string& description, int nodes = 2048) : Mesh(WriteMeshData(description), nodes) {}

    // The ground polygon under the point (x/z), 0 when none.
    PolygonRef At(float x, float z) const
    {
        for (int s = 0; s < mesh.GetSlotCount(); ++s)
        {
            const NavTile* tile = mesh.GetTile(s);
            if (tile->header == nullptr)
                continue;
            for (int i = 0; i < tile->header->offMeshBase; ++i)
            {
                const NavPolygon& p = tile->polygons[i];
                Vector3f v[kNavMaxPolygonVertices];
                for (int k = 0; k < p.vertexCount; ++k)
                    v[k] = tile->Vertex(p, k);
                if (PointInConvexPolygon2D(Vector3f(x, 0.0f, z), v, p.vertexCount))
                    return mesh.PolygonRefBase(tile) | PolygonRef(i);
            }
        }
        return 0;
    }
    // The off-mesh link polygons, in tile order.
    std::vector<PolygonRef> OffMeshLinks() const
    {
        std::vector<PolygonRef> links;
        for (int s = 0; s < mesh.GetSlotCount(); ++s)
        {
            const NavTile* tile = mesh.GetTile(s);
            if (tile->header != nullptr)
                for (int i = tile->header->offMeshBase; i < tile->header->polygonCount; ++i)
                    links.push_back(mesh.PolygonRefBase(tile) | PolygonRef(i));
        }
        return links;
    }
    // The targets of the polygon's links, in list order.
    std::vector<PolygonRef> LinkTargets(PolygonRef ref) const
    {
        const NavTile* tile;
        const NavPolygon* polygon;
        std::vector<PolygonRef> targets;
        if (NavStatusFailed(mesh.ResolvePolygonRef(ref, &tile, &polygon)))
            return targets;
        for (uint32_t i = polygon->firstLink; i != uint32_t(kNavNoLink); i = tile->links[i].next)
            targets.push_back(tile->links[i].target);
        return targets;
    }
};

// A whole search at once: the corridor and the status of its finish.
inline NavStatus FindPath(NavQuery& query, PolygonRef start, PolygonRef end, const Vector3f& from, const Vector3f& to, const PathFilter& filter,
                          std::vector<PolygonRef>& path, int capacity = 256, int iterations = 100000)
{
    path.assign(size_t(capacity), 0);
    NavStatus status = query.BeginPathSearch(start, end, from, to, filter);
    if (NavStatusFailed(status))
        return status;
    query.ContinuePathSearch(iterations, nullptr);
    int count = 0;
    status = query.FinishPathSearch(path.data(), &count, capacity);
    path.resize(size_t(count));
    return status;
}

// Little-endian bytes, for data written by hand.
struct Bytes
{
    std::vector<uint8_t> data;
    template <class T>
    Bytes& Put(T value)
    {
        const size_t at = data.size();
        data.resize(at + sizeof(T));
        std::memcpy(data.data() + at, &value, sizeof(T));
        return *this;
    }
    Bytes& U32(uint32_t v) { return Put(v); }
    Bytes& I32(int32_t v) { return Put(v); }
    Bytes& U16(uint16_t v) { return Put(v); }
    Bytes& U8(uint8_t v) { return Put(v); }
    Bytes& F(float v) { return Put(v); }
    Bytes& Append(const std::vector<uint8_t>& more)
    {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
};

// One tile of axis-aligned quads (x0, z0, x1, z1 at height y) with the given neighbour codes per
// edge (-x, +z, +x, -z), no tree, fan detail triangles and `links` link records.
struct Quad
{
    float x0, z0, x1, z1;
    uint16_t neighbours[4];
    float y = 0.0f;
};

inline std::vector<uint8_t> QuadTile(int x, int y, int layer, const std::vector<Quad>& quads, int links, float climb = 0.5f)
{
    Bytes b;
    const int n = int(quads.size());
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const Quad& q : quads)
    {
        lo[0] = std::min(lo[0], q.x0), lo[1] = std::min(lo[1], q.y), lo[2] = std::min(lo[2], q.z0);
        hi[0] = std::max(hi[0], q.x1), hi[1] = std::max(hi[1], q.y), hi[2] = std::max(hi[2], q.z1);
    }
    b.U32(kNavTileMagic).U32(kNavTileVersion).I32(x).I32(y).I32(layer).U32(0);
    b.I32(n).I32(4 * n).I32(links).I32(n).I32(0).I32(2 * n).I32(0).I32(0).I32(n).U32(0);
    b.F(2.0f).F(0.0f).F(climb).F(lo[0]).F(lo[1]).F(lo[2]).F(hi[0]).F(hi[1]).F(hi[2]).F(1.0f);
    for (const Quad& q : quads)
        b.F(q.x0).F(q.y).F(q.z0).F(q.x0).F(q.y).F(q.z1).F(q.x1).F(q.y).F(q.z1).F(q.x1).F(q.y).F(q.z0);
    for (int i = 0; i < n; ++i)
    {
        b.U32(0xFFFFFFFFu);
        for (int k = 0; k < 4; ++k)
            b.U16(uint16_t(4 * i + k));
        b.U16(0).U16(0);
        for (int k = 0; k < 4; ++k)
            b.U16(quads[size_t(i)].neighbours[k]);
        b.U16(0).U16(0).U32(1).U8(4).U8(0).U8(0).U8(0);
    }
    for (int i = 0; i < links * 3; ++i)
        b.U32(0);
    for (int i = 0; i < n; ++i)
        b.U32(0).U32(uint32_t(2 * i)).U16(0).U16(2);
    for (int i = 0; i < n; ++i)
        b.U16(0).U16(1).U16(2).U16(0).U16(0).U16(2).U16(3).U16(0);
    return b.data;
}

// m_MeshData of the given tiles with their references.
inline std::vector<uint8_t> MeshDataOf(const TiledNavMeshParams& params, const std::vector<std::pair<NavTileRef, std::vector<uint8_t>>>& tiles)
{
    Bytes b;
    b.U32(kNavMeshDataMagic).U32(kNavMeshDataVersion).I32(int32_t(tiles.size()));
    b.F(params.origin[0]).F(params.origin[1]).F(params.origin[2]).F(params.tileWidth).F(params.tileDepth).I32(params.maxTiles).I32(params.maxPolygons);
    for (const auto& tile : tiles)
        b.U32(tile.first).I32(int32_t(tile.second.size())).Append(tile.second);
    return b.data;
}
} // namespace NavMeshTest
