#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavMeshFormat.h"
#include "Runtime/NavMesh/NavStatus.h"

// One tile slot. The section pointers point into the tile data (host pointers over the file's
// records); a slot whose header is null is empty.
struct NavTile
{
    uint32_t salt;
    uint32_t freeLinks; // head of the free link records, kNavNoLink when none is left
    NavTileHeader* header;
    NavPolygon* polygons;
    Vector3f* vertices;
    NavLink* links;
    NavDetailMesh* detailMeshes;
    Vector3f* detailVertices;
    NavDetailTriangle* detailTriangles;
    NavBVNode* bvNodes; // null without a tree
    NavOffMeshLink* offMeshLinks;
    unsigned char* data;
    int dataSize;
    int flags;
    NavTile* next; // in the lookup chain, or in the free list

    const Vector3f& Vertex(const NavPolygon& polygon, int i) const { return vertices[polygon.vertices[i]]; }
};

enum
{
    kNavTileOwnsData = 1,
    // Tiles of one cell that a lookup collects, at most.
    kNavMaxTilesInCell = 32,
};

// A quantised bounding-volume coordinate, held inside 0..65535 (0 for NaN).
inline int NavQuantise(float v)
{
    return v >= 0.0f ? (v < 65535.0f ? int(v) : 65535) : 0;
}

// The navigation mesh: convex polygons in square tiles on the x/z plane, named by PolygonRef.
// Tiles are inserted once, when the mesh data loads, and never removed, so a reference stays valid
// for the life of the mesh. Main thread only, no locks; nothing here logs or allocates after loading.
class TiledNavMesh
{
public:
    TiledNavMesh();
    ~TiledNavMesh();
    TiledNavMesh(const TiledNavMesh&) = delete;
    TiledNavMesh& operator=(const TiledNavMesh&) = delete;

    NavStatus Init(const TiledNavMeshParams& params, int slotCount);
    // Reads an m_MeshData blob of `size` bytes: the header, each entry against the bytes left and
    // each tile's counts and indices against its data are checked before anything points into it.
    NavStatus InitFromMeshData(const unsigned char* data, size_t size);
    // `data` of `size` bytes; with flags kNavTileOwnsData the mesh frees it (through NavFree).
    NavStatus InsertTile(unsigned char* data, int size, int flags, NavTileRef lastRef, NavTileRef* result);

    int GetSlotCount() const { return m_SlotCount; }
    int GetTileCount() const { return m_TileCount; }
    const NavTile* GetTile(int index) const { return &m_Tiles[index]; }
    const TiledNavMeshParams& GetParams() const { return m_Params; }

    const NavTile* FindTileAt(int x, int y, int layer) const;
    int CollectTilesAt(int x, int y, const NavTile** tiles, int capacity) const;
    int CollectNeighbourTiles(int x, int y, int side, const NavTile** tiles, int capacity) const;
    void TileCoordsOf(const Vector3f& position, int& x, int& y) const;

    PolygonRef PolygonRefBase(const NavTile* tile) const;
    NavStatus ResolvePolygonRef(PolygonRef ref, const NavTile** tile, const NavPolygon** polygon) const;
    void ResolvePolygonRefUnchecked(PolygonRef ref, const NavTile** tile, const NavPolygon** polygon) const;
    bool IsPolygonRefValid(PolygonRef ref) const;
    // The parts of a reference.
    uint32_t SaltOf(PolygonRef ref) const { return (ref >> (m_PolyBits + m_TileBits)) & ((1u << m_SaltBits) - 1); }
    uint32_t SlotOf(PolygonRef ref) const { return (ref >> m_PolyBits) & ((1u << m_TileBits) - 1); }
    uint32_t PolygonIndexOf(PolygonRef ref) const { return ref & ((1u << m_PolyBits) - 1); }

    int PolygonsInTileBox(const NavTile* tile, const Vector3f& boxMin, const Vector3f& boxMax, PolygonRef* refs, int capacity) const;
    // Calls visit(ref) for each ground polygon whose tree leaf (or, without a tree, whose bounds)
    // overlaps the box, in node order.
    template <class Visit>
    void VisitPolygonsInTileBox(const NavTile* tile, const Vector3f& boxMin, const Vector3f& boxMax, Visit&& visit) const;
    PolygonRef NearestPolygonInTile(const NavTile* tile, const Vector3f& center, const Vector3f& extents, Vector3f* nearest) const;
    void ClosestPointOnPolygonFan(const NavTile* tile, int polygonIndex, const Vector3f& position, Vector3f& closest) const;

    NavStatus OffMeshLinkEndPoints(PolygonRef previous, PolygonRef link, Vector3f& start, Vector3f& end) const;
    const NavOffMeshLink* OffMeshLinkByRef(PolygonRef ref, const NavPolygon** polygon = nullptr) const;

    NavStatus SetOffMeshLinkActivated(PolygonRef ref, bool activated);
    NavStatus SetOffMeshLinkOccupied(PolygonRef ref, bool occupied);
    bool IsOffMeshLinkFree(PolygonRef ref) const;
    NavStatus SetOffMeshLinkOwner(PolygonRef ref, int32_t instanceID);
    NavStatus GetOffMeshLinkOwner(PolygonRef ref, int32_t& instanceID) const;
    NavStatus SetOffMeshLinkCostOverride(PolygonRef ref, float cost);
    NavStatus GetOffMeshLinkState(PolygonRef ref, uint16_t& state) const;
    NavStatus GetOffMeshLinkType(PolygonRef ref, uint16_t& type) const;
    void ResetOffMeshLinkStates();

    // Advanced by every change that searches must notice (link activation, cost override); never 0.
    uint32_t GetChangeCounter() const { return m_ChangeCounter; }

    int GetSaltBits() const { return int(m_SaltBits); }
    int GetTileBits() const { return int(m_TileBits); }
    int GetPolyBits() const { return int(m_PolyBits); }

private:
    NavTile* MutableTile(const NavTile* tile) { return const_cast<NavTile*>(tile); }
    NavPolygon* MutableOffMeshLinkPolygon(PolygonRef ref);
    void AdvanceChangeCounter();
    uint32_t AllocateLink(NavTile* tile);
    void AddLink(NavTile* tile, NavPolygon& polygon, PolygonRef target, uint8_t edge, uint8_t side, uint8_t portalMin, uint8_t portalMax);
    void LinkInternal(NavTile* tile);
    void LinkOwnOffMeshLinks(NavTile* tile);
    void LinkTileEdges(NavTile* tile, NavTile* target, int side);
    void LinkOffMeshLinksInto(NavTile* tile, NavTile* target, int side);
    int FindPolygonsAlongEdge(const Vector3f& va, const Vector3f& vb, const NavTile* target, int side, PolygonRef* refs, float* intervals,
                              int capacity) const;

    TiledNavMeshParams m_Params;
    int m_SlotCount;
    int m_LookupSize;
    int m_LookupMask;
    int m_TileCount;
    NavTile** m_Lookup;
    NavTile* m_FreeTiles;
    NavTile* m_Tiles;
    uint32_t m_SaltBits;
    uint32_t m_TileBits;
    uint32_t m_PolyBits;
    uint32_t m_ChangeCounter;
};

// Inline: the searches resolve a reference for every polygon they reach.
inline NavStatus TiledNavMesh::ResolvePolygonRef(PolygonRef ref, const NavTile** tile, const NavPolygon** polygon) const
{
    if (ref == 0)
        return StatusFailure;
    const uint32_t slot = SlotOf(ref);
    const uint32_t index = PolygonIndexOf(ref);
    if (slot >= uint32_t(m_SlotCount))
        return StatusFailure | InvalidParam;
    const NavTile& t = m_Tiles[slot];
    if (t.salt != SaltOf(ref) || t.header == nullptr || index >= uint32_t(t.header->polygonCount))
        return StatusFailure | InvalidParam;
    *tile = &t;
    *polygon = &t.polygons[index];
    return StatusSuccess;
}

inline void TiledNavMesh::ResolvePolygonRefUnchecked(PolygonRef ref, const NavTile** tile, const NavPolygon** polygon) const
{
    const NavTile& t = m_Tiles[SlotOf(ref)];
    *tile = &t;
    *polygon = &t.polygons[PolygonIndexOf(ref)];
}

template <class Visit>
void TiledNavMesh::VisitPolygonsInTileBox(const NavTile* tile, const Vector3f& boxMin, const Vector3f& boxMax, Visit&& visit) const
{
    const NavTileHeader& h = *tile->header;
    const PolygonRef base = PolygonRefBase(tile);
    if (tile->bvNodes == nullptr)
    {
        for (int i = 0; i < h.offMeshBase; ++i)
        {
            const NavPolygon& p = tile->polygons[i];
            Vector3f lo = tile->Vertex(p, 0), hi = lo;
            for (int v = 1; v < p.vertexCount; ++v)
            {
                lo = Min(lo, tile->Vertex(p, v));
                hi = Max(hi, tile->Vertex(p, v));
            }
            if (boxMin.x <= hi.x && boxMax.x >= lo.x && boxMin.y <= hi.y && boxMax.y >= lo.y && boxMin.z <= hi.z && boxMax.z >= lo.z)
                visit(base | PolygonRef(i));
        }
        return;
    }
    uint16_t qmin[3], qmax[3];
    for (int a = 0; a < 3; ++a)
    {
        const float lo = std::fmin(std::fmax(boxMin[a], h.boundsMin[a]), h.boundsMax[a]) - h.boundsMin[a];
        const float hi = std::fmin(std::fmax(boxMax[a], h.boundsMin[a]), h.boundsMax[a]) - h.boundsMin[a];
        qmin[a] = uint16_t(NavQuantise(h.bvQuantFactor * lo) & 0xFFFE);
        qmax[a] = uint16_t(NavQuantise(h.bvQuantFactor * hi + 1) | 1);
    }
    const NavBVNode* node = tile->bvNodes;
    const NavBVNode* end = tile->bvNodes + h.bvNodeCount;
    while (node < end)
    {
        const bool overlap = node->boundsMax[0] >= qmin[0] && qmax[0] >= node->boundsMin[0] && node->boundsMax[1] >= qmin[1] &&
                             qmax[1] >= node->boundsMin[1] && node->boundsMax[2] >= qmin[2] && qmax[2] >= node->boundsMin[2];
        const bool leaf = node->index >= 0;
        if (leaf && overlap)
            visit(base | PolygonRef(node->index));
        if (overlap || leaf)
            ++node;
        else
        {
            // A skip past the end ends the walk (data checked at insertion keeps it inside).
            if (-node->index > end - node)
                break;
            node += -node->index;
        }
    }
}

TiledNavMesh* CreateTiledNavMesh();
void DeleteTiledNavMesh(TiledNavMesh* mesh);

// The checks of a tile's data against its size, before anything points into it: the counts fit,
// every index names an element inside its array. Exposed for the tests of bad data.
bool IsNavTileDataSound(const unsigned char* data, int size);
