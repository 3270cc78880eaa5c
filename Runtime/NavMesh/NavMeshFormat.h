#pragma once

// The records of the navigation mesh data (a NavMesh asset's m_MeshData): little-endian, packed
// with no padding, read in place from the copied tile data. None holds a pointer, so their host
// layout is the file layout.

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavStatus.h"

enum : uint32_t
{
    kNavMeshDataMagic = 0x4D534554u, // bytes 54 45 53 4D
    kNavMeshDataVersion = 1,
    kNavTileMagic = 0x444E4156u, // bytes 56 41 4E 44
    kNavTileVersion = 13,
};

enum
{
    kNavMaxPolygonVertices = 6,
    // A neighbour code with this bit is an edge on the tile's border; its low byte is the side.
    kNavExternalLink = 0x8000,
    kNavNoLink = -1, // 0xFFFFFFFF as a link index
    kNavSideInsideTile = 0xFF,
    kNavEdgeOfNoEdge = 0xFF,
};

// Polygon types, the top two bits of the area-and-type byte.
enum NavPolygonType
{
    kNavPolygonGround = 0,
    kNavPolygonOffMeshLink = 1,
};

// The state word of an off-mesh link polygon (its fifth vertex slot).
enum NavOffMeshLinkStateBits : uint16_t
{
    kNavLinkActivated = 1,
    kNavLinkOccupied = 2,
    kNavLinkOwnerStored = 4,
    kNavLinkCostStored = 8,
};

// The 28 bytes after the data's magic, version and tile count.
struct TiledNavMeshParams
{
    float origin[3];
    float tileWidth;
    float tileDepth;
    int32_t maxTiles;
    int32_t maxPolygons;
};
static_assert(sizeof(TiledNavMeshParams) == 28);

struct NavMeshDataHeader
{
    uint32_t magic;
    uint32_t version;
    int32_t tileCount;
    TiledNavMeshParams params;
};
static_assert(sizeof(NavMeshDataHeader) == 40);

struct NavTileHeader
{
    uint32_t magic;
    uint32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t unused; // not read by the runtime
    int32_t polygonCount;
    int32_t vertexCount;
    int32_t linkCount;
    int32_t detailMeshCount;
    int32_t detailVertexCount;
    int32_t detailTriangleCount;
    int32_t bvNodeCount;
    int32_t offMeshLinkCount;
    int32_t offMeshBase;
    uint32_t flags; // bit 0: the highest detail triangle under a point gives its height
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float boundsMin[3];
    float boundsMax[3];
    float bvQuantFactor;
};
static_assert(sizeof(NavTileHeader) == 104);

enum { kNavTileHighestDetailHeight = 1 };

struct NavPolygon
{
    uint32_t firstLink;
    uint16_t vertices[kNavMaxPolygonVertices];
    uint16_t neighbours[kNavMaxPolygonVertices];
    uint32_t flags;
    uint8_t vertexCount;
    uint8_t areaAndType;
    uint8_t unused[2];

    int GetArea() const { return areaAndType & 0x3F; }
    int GetType() const { return areaAndType >> 6; }
    // Off-mesh link polygons keep their state word and link type in vertex slots 4 and 5.
    uint16_t& LinkState() { return vertices[4]; }
    uint16_t LinkState() const { return vertices[4]; }
    uint16_t LinkType() const { return vertices[5]; }
};
static_assert(sizeof(NavPolygon) == 36);

struct NavLink
{
    uint32_t target; // a PolygonRef
    uint32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t portalMin;
    uint8_t portalMax;
};
static_assert(sizeof(NavLink) == 12);

struct NavDetailMesh
{
    uint32_t vertexBase;
    uint32_t triangleBase;
    uint16_t vertexCount;
    uint16_t triangleCount;
};
static_assert(sizeof(NavDetailMesh) == 12);

// Three vertex indices and a value the core does not read. An index below the polygon's vertex
// count names a polygon vertex, a larger one a detail vertex.
struct NavDetailTriangle
{
    uint16_t vertices[3];
    uint16_t unused;
};
static_assert(sizeof(NavDetailTriangle) == 8);

struct NavBVNode
{
    uint16_t boundsMin[3];
    uint16_t boundsMax[3];
    // 0 or more: a leaf of that polygon; negative: a subtree of -index nodes.
    int32_t index;
};
static_assert(sizeof(NavBVNode) == 16);

struct NavOffMeshLink
{
    float start[3];
    float end[3];
    float radius;
    float costOverride; // -1 when none
    uint16_t polygon;
    uint8_t flags; // bit 0: travelled both ways
    uint8_t side;  // the neighbour side whose tile holds the end, kNavSideInsideTile for this one
    int32_t owner; // the instance ID of the component that made it, with the owner state bit
};
static_assert(sizeof(NavOffMeshLink) == 40);

enum { kNavOffMeshLinkBidirectional = 1 };

// The neighbour cell of a tile on a side: 0 (x+1, y), 1 (x+1, y+1), 2 (x, y+1), 3 (x-1, y+1),
// 4 (x-1, y), 5 (x-1, y-1), 6 (x, y-1), 7 (x+1, y-1); y grows with z.
inline void NavSideOffset(int side, int& dx, int& dy)
{
    static const int kX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    dx = kX[side & 7];
    dy = kY[side & 7];
}
inline int NavOppositeSide(int side) { return (side + 4) & 7; }
