/*
 * Holds a navigation mesh as tiles in a fixed array of slots and joins their polygons with links
 * as each tile arrives. Init sizes the slots, the cell hash and the bit split of references;
 * InitFromMeshData does so from a saved block and passes its tiles to InsertTile. That checks a
 * tile's data, claims a slot, points the tile into its block, then links it within itself, to the
 * other layers of its cell and to the eight cells around. The remaining methods look up tiles and
 * polygons, or read and change the state of off-mesh links by reference.
 */
#include "Runtime/NavMesh/TiledNavMesh.h"

#include <cmath>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "Runtime/NavMesh/NavMeshAllocator.h"
#include "Runtime/NavMesh/NavMeshGeometry.h"

namespace
{
// Fixed candidate lists: linking and lookups allocate nothing.
const int kMaxPolygonsAlongEdge = 4;
// Size of the stack array in NearestPolygonInTile; PolygonsInTileBox drops what does not fit.
const int kMaxPolygonsInBox = 128;

// The smallest power of two not below v, and 1 for 0: 25 gives 32. The second test ends the loop
// at 2^31, where one more shift would make p 0 and the loop endless.
uint32_t NextPowerOfTwo(uint32_t v)
{
    uint32_t p = 1;
    while (p < v && p != 0x80000000u)
        p <<= 1;
    return p;
}

// Rounds up, so 1000 gives 10. Init passes results of NextPowerOfTwo, at most 2^31, which keeps
// the shift count below 32.
uint32_t Log2(uint32_t v)
{
    uint32_t bits = 0;
    while ((1u << bits) < v)
        ++bits;
    return bits;
}

// Unsigned arithmetic lets negative coordinates wrap without undefined behaviour. The mask must be
// a power of two minus 1. Cells that share a bucket are told apart by the callers, which compare x
// and y.
uint32_t TileHash(int x, int y, int mask)
{
    return (uint32_t(x) * 0x8DA6B343u + uint32_t(y) * 0xD8163841u) & uint32_t(mask);
}

// The byte offsets of a tile's sections after its header, in file order; false when the counts
// are negative or do not fit in `size`.
struct TileLayout
{
    size_t vertices, polygons, links, detailMeshes, detailVertices, detailTriangles, bvNodes, offMeshLinks, end;
};

// The counts, widths and offsets arrays run in parallel and give the order of the sections in the
// block; a change to one needs the same change in the others.
bool ComputeTileLayout(const NavTileHeader& h, size_t size, TileLayout& layout)
{
    const int32_t counts[8] = {h.vertexCount, h.polygonCount, h.linkCount, h.detailMeshCount, h.detailVertexCount, h.detailTriangleCount, h.bvNodeCount,
                               h.offMeshLinkCount};
    const size_t widths[8] = {sizeof(Vector3f), sizeof(NavPolygon), sizeof(NavLink), sizeof(NavDetailMesh), sizeof(Vector3f), sizeof(NavDetailTriangle),
                              sizeof(NavBVNode), sizeof(NavOffMeshLink)};
    size_t* offsets[9] = {&layout.vertices, &layout.polygons, &layout.links, &layout.detailMeshes, &layout.detailVertices, &layout.detailTriangles,
                          &layout.bvNodes, &layout.offMeshLinks, &layout.end};
    size_t at = sizeof(NavTileHeader);
    for (int i = 0; i < 8; ++i)
    {
        // The product is taken in 64 bits and held to `size` before it is added, so a huge count
        // cannot wrap the running offset: 100 vertices of 12 bytes are refused at once in a block
        // of 1000.
        if (counts[i] < 0 || uint64_t(counts[i]) * widths[i] > size)
            return false;
        *offsets[i] = at;
        at += size_t(counts[i]) * widths[i];
        if (at > size)
            return false;
    }
    layout.end = at;
    return true;
}

// floor(v) as a cell index, held inside the int range (0 for NaN).
int CellIndex(float v)
{
    // floor and not a cast, which rounds toward zero: -0.25 belongs to cell -1, not to cell 0.
    const float f = std::floor(v);
    // Converting a float outside the int range is undefined. The limits are plus and minus (2^31 -
    // 128), the floats next to 2^31 in size; values at or beyond them become INT32_MIN or
    // INT32_MAX. The negated test also catches NaN, which f != f then picks out.
    if (!(f > -2147483520.0f))
        return f != f ? 0 : INT32_MIN;
    return f < 2147483520.0f ? int(f) : INT32_MAX;
}

} // namespace

// Checks the counts and indices by which InsertTile and the linking code later address the block
// without further tests. Nothing is written, and the magic and version are left to InsertTile. A
// negative size fails the first test, since the header size is compared as an int.
bool IsNavTileDataSound(const unsigned char* data, int size)
{
    if (data == nullptr || size < int(sizeof(NavTileHeader)))
        return false;
    NavTileHeader h;
    std::memcpy(&h, data, sizeof(h));
    TileLayout layout;
    if (!ComputeTileLayout(h, size_t(size), layout))
        return false;
    // Polygon indices are 16-bit in links and off-mesh records, vertex indices in polygons.
    if (h.polygonCount > 0x7FFF || h.vertexCount > 0xFFFF || h.detailMeshCount != h.polygonCount)
        return false;
    // Polygons from offMeshBase on are the off-mesh ones, so there can be no more link records
    // than polygons in that range. The earlier tests make the subtraction non-negative, and it
    // cannot overflow as a sum could.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polygonCount || h.offMeshLinkCount > h.polygonCount - h.offMeshBase)
        return false;
    // The negated form would not matter here, but the test has to name finiteness: it refuses NaN
    // as well as both infinities.
    if (!std::isfinite(h.bvQuantFactor))
        return false;
    // Copies, as the input of the reader may not be aligned.
    for (int i = 0; i < h.polygonCount; ++i)
    {
        NavPolygon p;
        std::memcpy(&p, data + layout.polygons + size_t(i) * sizeof(NavPolygon), sizeof(p));
        // A polygon's position decides its kind: ground polygons come first, off-mesh ones from
        // offMeshBase to the end. OffMeshLinkByRef and ResetOffMeshLinkStates rely on this split.
        const bool link = i >= h.offMeshBase;
        if (p.GetType() != (link ? kNavPolygonOffMeshLink : kNavPolygonGround))
            return false;
        if (link ? p.vertexCount != 2 : (p.vertexCount < 3 || p.vertexCount > kNavMaxPolygonVertices))
            return false;
        for (int v = 0; v < p.vertexCount; ++v)
        {
            if (p.vertices[v] >= h.vertexCount)
                return false;
            // An inner neighbour code is 1 + the polygon index, with 0 for none, so a code equal
            // to polygonCount names the last polygon and is valid.
            if (!link && p.neighbours[v] != 0 && (p.neighbours[v] & kNavExternalLink) == 0 && p.neighbours[v] > h.polygonCount)
                return false;
        }
        NavDetailMesh d;
        std::memcpy(&d, data + layout.detailMeshes + size_t(i) * sizeof(NavDetailMesh), sizeof(d));
        // The sums are made in 64 bits, as base plus count could wrap in 32 and slip under the
        // limit.
        if (uint64_t(d.vertexBase) + d.vertexCount > uint64_t(h.detailVertexCount) || uint64_t(d.triangleBase) + d.triangleCount > uint64_t(h.detailTriangleCount))
            return false;
        for (int t = 0; t < d.triangleCount; ++t)
        {
            NavDetailTriangle tri;
            std::memcpy(&tri, data + layout.detailTriangles + size_t(d.triangleBase + t) * sizeof(NavDetailTriangle), sizeof(tri));
            // Triangle corners index the polygon's own vertices and its detail vertices as one
            // range: 5 polygon vertices with 3 detail vertices allow 0 to 7.
            for (int k = 0; k < 3; ++k)
                if (tri.vertices[k] >= p.vertexCount + d.vertexCount)
                    return false;
        }
    }
    for (int i = 0; i < h.bvNodeCount; ++i)
    {
        NavBVNode node;
        std::memcpy(&node, data + layout.bvNodes + size_t(i) * sizeof(NavBVNode), sizeof(node));
        // A node may name ground polygons only, below offMeshBase. INT32_MIN is refused because it
        // is the one negative value whose negation does not fit an int.
        if (node.index >= h.offMeshBase || node.index == INT32_MIN)
            return false;
    }
    for (int i = 0; i < h.offMeshLinkCount; ++i)
    {
        NavOffMeshLink link;
        std::memcpy(&link, data + layout.offMeshLinks + size_t(i) * sizeof(NavOffMeshLink), sizeof(link));
        if (link.polygon < h.offMeshBase || link.polygon >= h.polygonCount)
            return false;
        // The sides run from 0 to 7, one for each neighbouring cell; the marker for a link that
        // ends in its own cell is the one other value allowed.
        if (link.side != kNavSideInsideTile && link.side > 7)
            return false;
    }
    return true;
}

TiledNavMesh::TiledNavMesh()
{
    std::memset(&m_Params, 0, sizeof(m_Params));
    m_SlotCount = m_LookupSize = m_LookupMask = m_TileCount = 0;
    m_Lookup = nullptr;
    m_FreeTiles = nullptr;
    m_Tiles = nullptr;
    m_SaltBits = m_TileBits = m_PolyBits = 0;
    m_ChangeCounter = 1;
}

TiledNavMesh::~TiledNavMesh()
{
    // Only blocks inserted with kNavTileOwnsData are freed here; the others stay with whoever
    // passed them in. Before Init the slot count is 0, so the null array is not read.
    for (int i = 0; i < m_SlotCount; ++i)
        if (m_Tiles[i].flags & kNavTileOwnsData)
            NavFree(m_Tiles[i].data);
    NavFree(m_Tiles);
    NavFree(m_Lookup);
}

TiledNavMesh* CreateTiledNavMesh()
{
    // The object is built in memory from NavAlloc, so it must go back through DeleteTiledNavMesh,
    // which runs the destructor by hand and then calls NavFree. A plain delete would hand the
    // memory to the wrong allocator.
    void* memory = NavAlloc(sizeof(TiledNavMesh));
    return memory != nullptr ? new (memory) TiledNavMesh() : nullptr;
}

void DeleteTiledNavMesh(TiledNavMesh* mesh)
{
    if (mesh == nullptr)
        return;
    mesh->~TiledNavMesh();
    NavFree(mesh);
}

// Works once per object: a second call is refused as soon as the tiles are allocated. The slot
// count may differ from params.maxTiles, which only sets how many bits a reference spends on the
// slot.
NavStatus TiledNavMesh::Init(const TiledNavMeshParams& params, int slotCount)
{
    if (slotCount <= 0 || m_Tiles != nullptr)
        return StatusFailure | InvalidParam;
    m_Params = params;
    m_SlotCount = slotCount;
    // About one bucket for four slots: 100 slots give 25, rounded up to 32 buckets with mask 31.
    // Fewer than 4 slots give 0, which becomes one bucket with mask 0.
    m_LookupSize = int(NextPowerOfTwo(uint32_t(slotCount / 4)));
    m_LookupMask = m_LookupSize - 1;

    m_Tiles = static_cast<NavTile*>(NavAlloc(sizeof(NavTile) * size_t(slotCount)));
    m_Lookup = static_cast<NavTile**>(NavAlloc(sizeof(NavTile*) * size_t(m_LookupSize)));
    if (m_Tiles == nullptr || m_Lookup == nullptr)
    {
        // Everything goes back to the state before the call, so the destructor sees no slots and
        // Init may be tried again.
        NavFree(m_Tiles);
        NavFree(m_Lookup);
        m_Tiles = nullptr;
        m_Lookup = nullptr;
        m_SlotCount = m_LookupSize = m_LookupMask = 0;
        return StatusFailure | OutOfMemory;
    }
    // A zeroed slot has a null header, which marks it as empty for the lookups and
    // ResetOffMeshLinkStates, and no flags, so the destructor frees nothing for it.
    std::memset(m_Tiles, 0, sizeof(NavTile) * size_t(slotCount));
    std::memset(m_Lookup, 0, sizeof(NavTile*) * size_t(m_LookupSize));
    m_FreeTiles = nullptr;
    // Runs backwards because each slot is put at the head of the free list: slot 0 ends up first
    // and is handed out first. Salts start at 1, which keeps reference 0 free to mean no polygon.
    for (int i = slotCount - 1; i >= 0; --i)
    {
        m_Tiles[i].salt = 1;
        m_Tiles[i].next = m_FreeTiles;
        m_FreeTiles = &m_Tiles[i];
    }

    // A reference is salt, slot and polygon index from the high bits down. 1000 tiles take 10 bits
    // and 4096 polygons take 12, leaving 10 for the salt, the least accepted. With one more tile
    // bit the call fails.
    m_TileBits = params.maxTiles > 1 ? Log2(NextPowerOfTwo(uint32_t(params.maxTiles))) : 0;
    m_PolyBits = params.maxPolygons > 1 ? Log2(NextPowerOfTwo(uint32_t(params.maxPolygons))) : 0;
    const int saltBits = 32 - int(m_TileBits) - int(m_PolyBits);
    // With one tile and one polygon all 32 bits would be left for the salt; the cap at 31 keeps a
    // mask made by shifting 1 by this width within a 32-bit shift.
    m_SaltBits = uint32_t(saltBits < 31 ? saltBits : 31);
    if (saltBits < 10)
        return StatusFailure | InvalidParam;
    return StatusSuccess;
}

// Reads a header followed by one record per tile: a 4-byte reference, a 4-byte size, then that
// many bytes of tile data. On a failure partway, the tiles already inserted stay in the mesh.
NavStatus TiledNavMesh::InitFromMeshData(const unsigned char* data, size_t size)
{
    NavMeshDataHeader header;
    if (data == nullptr || size < sizeof(header))
        return StatusFailure | InvalidParam;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != kNavMeshDataMagic)
        return StatusFailure | WrongMagic;
    if (header.version != kNavMeshDataVersion)
        return StatusFailure | WrongVersion;
    // An empty mesh is a success without any slots. The lookups test m_Lookup for null, so they
    // still work and find nothing.
    if (header.tileCount == 0)
        return StatusSuccess;
    if (header.tileCount < 0)
        return StatusFailure | InvalidParam;
    // Each entry takes at least 8 bytes: a count beyond that is corrupt.
    if (uint64_t(header.tileCount) * 8 > size - sizeof(header))
        return StatusFailure | InvalidParam;

    const NavStatus status = Init(header.params, header.tileCount);
    if (NavStatusFailed(status))
        return status;

    size_t at = sizeof(header);
    for (int i = 0; i < header.tileCount; ++i)
    {
        // `at` never passes `size`, so the unsigned subtraction cannot wrap; the same holds for
        // the check of tileSize after the 8 bytes are skipped.
        if (size - at < 8)
            return StatusFailure | InvalidParam;
        NavTileRef ref;
        int32_t tileSize;
        std::memcpy(&ref, data + at, 4);
        std::memcpy(&tileSize, data + at + 4, 4);
        at += 8;
        if (tileSize < 0 || size_t(tileSize) > size - at)
            return StatusFailure | InvalidParam;
        // An entry without a reference or without data is skipped, but its bytes still have to be
        // stepped over to reach the next one.
        if (ref == 0 || tileSize == 0)
        {
            at += size_t(tileSize);
            continue;
        }
        // Each tile gets its own block, which the mesh frees in its destructor. The caller's
        // buffer may be released after this call, and it may be unaligned, as InsertTile casts
        // into the copy and not into the buffer.
        unsigned char* copy = static_cast<unsigned char*>(NavAlloc(size_t(tileSize)));
        if (copy == nullptr)
            return StatusFailure | OutOfMemory;
        std::memcpy(copy, data + at, size_t(tileSize));
        at += size_t(tileSize);
        const NavStatus inserted = InsertTile(copy, tileSize, kNavTileOwnsData, ref, nullptr);
        if (NavStatusFailed(inserted))
        {
            // InsertTile takes the block only when it succeeds, so after a failure it must be
            // freed here.
            NavFree(copy);
            return inserted;
        }
    }
    return StatusSuccess;
}

// Every failure return comes before the tile takes `data`, so the caller keeps the block then. On
// success the tile points into the block and writes to it (links, snapped vertices, link states),
// so it must stay in place and writable as long as the tile does. `lastRef` 0 takes the next free
// slot; another value asks for the slot and salt it holds.
NavStatus TiledNavMesh::InsertTile(unsigned char* data, int size, int flags, NavTileRef lastRef, NavTileRef* result)
{
    if (data == nullptr || size < int(sizeof(NavTileHeader)) || m_Tiles == nullptr)
        return StatusFailure | InvalidParam;
    NavTileHeader* header = reinterpret_cast<NavTileHeader*>(data);
    if (header->magic != kNavTileMagic)
        return StatusFailure | WrongMagic;
    if (header->version != kNavTileVersion)
        return StatusFailure | WrongVersion;
    if (!IsNavTileDataSound(data, size))
        return StatusFailure | InvalidParam;
    // Every polygon of the tile must be nameable by a reference.
    if (uint64_t(header->polygonCount) > (uint64_t(1) << m_PolyBits))
        return StatusFailure | InvalidParam;
    // One tile per cell and layer: a second one with the same x, y and layer is refused, not
    // exchanged.
    if (FindTileAt(header->x, header->y, header->layer) != nullptr)
        return StatusFailure;

    NavTile* tile = nullptr;
    if (lastRef == 0)
    {
        if (m_FreeTiles == nullptr)
            return StatusFailure | OutOfMemory;
        tile = m_FreeTiles;
        m_FreeTiles = tile->next;
        tile->next = nullptr;
    }
    else
    {
        // Restoring the old slot and salt keeps references saved earlier valid, as they name the
        // same polygons again. The slot must still be free, so it is searched for in the free list
        // and cut out from the middle; a slot in use fails.
        const uint32_t slot = SlotOf(lastRef);
        if (slot >= uint32_t(m_SlotCount))
            return StatusFailure | OutOfMemory;
        // Salt 0 would give polygon 0 of slot 0 the reference of no polygon.
        if (SaltOf(lastRef) == 0)
            return StatusFailure | InvalidParam;
        NavTile* target = &m_Tiles[slot];
        NavTile* previous = nullptr;
        NavTile* walk = m_FreeTiles;
        while (walk != nullptr && walk != target)
        {
            previous = walk;
            walk = walk->next;
        }
        if (walk == nullptr)
            return StatusFailure | OutOfMemory;
        (previous != nullptr ? previous->next : m_FreeTiles) = target->next;
        target->next = nullptr;
        tile = target;
        tile->salt = SaltOf(lastRef);
    }

    // A slot beyond the reference's tile bits could not be named.
    if (uint64_t(tile - m_Tiles) >= (uint64_t(1) << m_TileBits))
    {
        // Undo: the slot goes back to the head of the free list before the failure is returned.
        tile->next = m_FreeTiles;
        m_FreeTiles = tile;
        return StatusFailure | InvalidParam;
    }

    const uint32_t bucket = TileHash(header->x, header->y, m_LookupMask);
    // `next` chains a tile in the free list or in its hash bucket, never in both, which is why it
    // was taken off the free list first.
    tile->next = m_Lookup[bucket];
    m_Lookup[bucket] = tile;

    TileLayout layout;
    // The result needs no test here, as IsNavTileDataSound has already accepted the same header
    // and size.
    ComputeTileLayout(*header, size_t(size), layout);
    tile->vertices = reinterpret_cast<Vector3f*>(data + layout.vertices);
    tile->polygons = reinterpret_cast<NavPolygon*>(data + layout.polygons);
    tile->links = reinterpret_cast<NavLink*>(data + layout.links);
    tile->detailMeshes = reinterpret_cast<NavDetailMesh*>(data + layout.detailMeshes);
    tile->detailVertices = reinterpret_cast<Vector3f*>(data + layout.detailVertices);
    tile->detailTriangles = reinterpret_cast<NavDetailTriangle*>(data + layout.detailTriangles);
    tile->bvNodes = header->bvNodeCount != 0 ? reinterpret_cast<NavBVNode*>(data + layout.bvNodes) : nullptr;
    tile->offMeshLinks = reinterpret_cast<NavOffMeshLink*>(data + layout.offMeshLinks);

    // The free list of links is rebuilt as 0, 1, 2 and so on, whatever link contents the block was
    // saved with. A tile without links starts with the end marker.
    tile->freeLinks = header->linkCount > 0 ? 0 : uint32_t(kNavNoLink);
    for (int i = 0; i < header->linkCount; ++i)
        tile->links[i].next = i + 1 < header->linkCount ? uint32_t(i + 1) : uint32_t(kNavNoLink);

    tile->header = header;
    tile->data = data;
    tile->dataSize = size;
    tile->flags = flags;

    // LinkInternal resets the firstLink of every polygon, so it must run before anything else adds
    // links, or those would be lost. Both calls need the header and salt set above, since they
    // build references from them.
    LinkInternal(tile);
    LinkOwnOffMeshLinks(tile);

    const NavTile* found[kNavMaxTilesInCell];
    // The new tile is already in its bucket, so the search finds it too and the loop has to skip
    // it.
    int count = CollectTilesAt(header->x, header->y, found, kNavMaxTilesInCell);
    for (int i = 0; i < count; ++i)
    {
        NavTile* other = MutableTile(found[i]);
        if (other == tile)
            continue;
        // Links are one-way and stored in the tile they leave from, so each pair of tiles is
        // joined in both directions. Side -1 stands for another layer of the same cell.
        LinkTileEdges(tile, other, -1);
        LinkTileEdges(other, tile, -1);
        LinkOffMeshLinksInto(tile, other, -1);
        LinkOffMeshLinksInto(other, tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = CollectNeighbourTiles(header->x, header->y, side, found, kNavMaxTilesInCell);
        for (int i = 0; i < count; ++i)
        {
            NavTile* neighbour = MutableTile(found[i]);
            LinkTileEdges(tile, neighbour, side);
            // Seen from the neighbour, the shared border lies on the opposite side.
            LinkTileEdges(neighbour, tile, NavOppositeSide(side));
            LinkOffMeshLinksInto(tile, neighbour, side);
            LinkOffMeshLinksInto(neighbour, tile, NavOppositeSide(side));
        }
    }

    // The base reference equals the reference of the tile's polygon 0.
    if (result != nullptr)
        *result = PolygonRefBase(tile);
    ++m_TileCount;
    return StatusSuccess;
}

const NavTile* TiledNavMesh::FindTileAt(int x, int y, int layer) const
{
    if (m_Lookup == nullptr)
        return nullptr;
    for (const NavTile* tile = m_Lookup[TileHash(x, y, m_LookupMask)]; tile != nullptr; tile = tile->next)
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && tile->header->layer == layer)
            return tile;
    return nullptr;
}

int TiledNavMesh::CollectTilesAt(int x, int y, const NavTile** tiles, int capacity) const
{
    if (m_Lookup == nullptr)
        return 0;
    int count = 0;
    // A bucket can hold tiles of several cells, so the coordinates are compared again. All layers
    // of the cell are collected; those beyond the capacity are left out.
    for (const NavTile* tile = m_Lookup[TileHash(x, y, m_LookupMask)]; tile != nullptr; tile = tile->next)
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && count < capacity)
            tiles[count++] = tile;
    return count;
}

int TiledNavMesh::CollectNeighbourTiles(int x, int y, int side, const NavTile** tiles, int capacity) const
{
    int dx, dy;
    NavSideOffset(side, dx, dy);
    // Cell coordinates wrap rather than overflow at the ends of the range.
    return CollectTilesAt(int(uint32_t(x) + uint32_t(dx)), int(uint32_t(y) + uint32_t(dy)), tiles, capacity);
}

void TiledNavMesh::TileCoordsOf(const Vector3f& position, int& x, int& y) const
{
    // Tiles lie in the xz plane, so the cell's y comes from the position's z. With origin -100 and
    // width 50, x = -30 gives 70 / 50 = 1.4, cell 1.
    x = CellIndex((position.x - m_Params.origin[0]) / m_Params.tileWidth);
    y = CellIndex((position.z - m_Params.origin[2]) / m_Params.tileDepth);
}

PolygonRef TiledNavMesh::PolygonRefBase(const NavTile* tile) const
{
    if (tile == nullptr)
        return 0;
    const uint32_t slot = uint32_t(tile - m_Tiles);
    // With 10 tile bits and 12 polygon bits, salt 1 and slot 3 give (1 << 22) | (3 << 12) =
    // 4206592. The low bits stay 0, so callers add a polygon index with a plain OR: polygon 5 is
    // 4206597.
    return (tile->salt << (m_TileBits + m_PolyBits)) | (slot << m_PolyBits);
}

bool TiledNavMesh::IsPolygonRefValid(PolygonRef ref) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    return !NavStatusFailed(ResolvePolygonRef(ref, &tile, &polygon));
}

int TiledNavMesh::PolygonsInTileBox(const NavTile* tile, const Vector3f& boxMin, const Vector3f& boxMax, PolygonRef* refs, int capacity) const
{
    int count = 0;
    VisitPolygonsInTileBox(tile, boxMin, boxMax, [&](PolygonRef ref) {
        // The visit goes on when the array is full, but further references are dropped, so the
        // result never exceeds the capacity.
        if (count < capacity)
            refs[count++] = ref;
    });
    return count;
}

void TiledNavMesh::ClosestPointOnPolygonFan(const NavTile* tile, int polygonIndex, const Vector3f& position, Vector3f& closest) const
{
    const NavPolygon& p = tile->polygons[polygonIndex];
    float best = kNavFloatMax;
    closest = Vector3f(kNavFloatMax, kNavFloatMax, kNavFloatMax);
    // A fan around vertex 0: five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4. An off-mesh
    // polygon has two vertices and so no triangle; `closest` then keeps its huge start value.
    for (int i = 1; i + 1 < p.vertexCount; ++i)
    {
        Vector3f point;
        ClosestPointOnTriangle(point, position, tile->Vertex(p, 0), tile->Vertex(p, i), tile->Vertex(p, i + 1));
        const float d = DistanceSquared(point, position);
        if (d < best)
        {
            best = d;
            closest = point;
        }
    }
}

PolygonRef TiledNavMesh::NearestPolygonInTile(const NavTile* tile, const Vector3f& center, const Vector3f& extents, Vector3f* nearest) const
{
    PolygonRef candidates[kMaxPolygonsInBox];
    const int count = PolygonsInTileBox(tile, center - extents, center + extents, candidates, kMaxPolygonsInBox);
    PolygonRef best = 0;
    float bestDistance = kNavFloatMax;
    for (int i = 0; i < count; ++i)
    {
        Vector3f point;
        ClosestPointOnPolygonFan(tile, int(PolygonIndexOf(candidates[i])), center, point);
        const float d = DistanceSquared(point, center);
        // The strict comparison keeps the first of equally near polygons. It also passes over a
        // polygon without triangles, whose squared distance overflows to infinity. When nothing is
        // found the result is 0 and `nearest` is left as it was.
        if (d < bestDistance)
        {
            bestDistance = d;
            best = candidates[i];
            if (nearest != nullptr)
                *nearest = point;
        }
    }
    return best;
}

// Takes the head of the tile's free list, or returns kNavNoLink when the list is used up. The
// caller must fill in `next`, which still points into the free list.
uint32_t TiledNavMesh::AllocateLink(NavTile* tile)
{
    const uint32_t link = tile->freeLinks;
    if (link != uint32_t(kNavNoLink))
        tile->freeLinks = tile->links[link].next;
    return link;
}

void TiledNavMesh::AddLink(NavTile* tile, NavPolygon& polygon, PolygonRef target, uint8_t edge, uint8_t side, uint8_t portalMin, uint8_t portalMax)
{
    const uint32_t index = AllocateLink(tile);
    // With no link left the connection is dropped without a report; the polygons stay valid but
    // are not joined here.
    if (index == uint32_t(kNavNoLink))
        return;
    NavLink& link = tile->links[index];
    link.target = target;
    link.edge = edge;
    link.side = side;
    link.portalMin = portalMin;
    link.portalMax = portalMax;
    // The link goes to the head of the polygon's chain, so the chain lists links in the reverse
    // order of their adding.
    link.next = polygon.firstLink;
    polygon.firstLink = index;
}

void TiledNavMesh::LinkInternal(NavTile* tile)
{
    const NavTileHeader& h = *tile->header;
    const PolygonRef base = PolygonRefBase(tile);
    for (int i = 0; i < h.polygonCount; ++i)
    {
        NavPolygon& p = tile->polygons[i];
        p.firstLink = uint32_t(kNavNoLink);
        if (p.GetType() != kNavPolygonGround)
            continue;
        // Edges are taken from last to first because AddLink puts each link at the head: the
        // finished chain runs in rising edge order.
        for (int e = p.vertexCount - 1; e >= 0; --e)
        {
            const uint16_t code = p.neighbours[e];
            if (code == 0 || (code & kNavExternalLink) != 0)
                continue;
            // The code is 1 + the index, so code 5 links to polygon 4 of this tile. An inner edge
            // is shared in full and stores no portal limits.
            AddLink(tile, p, base | PolygonRef(code - 1), uint8_t(e), kNavSideInsideTile, 0, 0);
        }
    }
}

// Ties the off-mesh links of a tile to its own ground polygons. The start is always looked for
// here; the end only when the link stays in its cell, since LinkOffMeshLinksInto handles ends in
// other tiles.
void TiledNavMesh::LinkOwnOffMeshLinks(NavTile* tile)
{
    const NavTileHeader& h = *tile->header;
    const PolygonRef base = PolygonRefBase(tile);
    for (int i = 0; i < h.offMeshLinkCount; ++i)
    {
        NavOffMeshLink& link = tile->offMeshLinks[i];
        NavPolygon& linkPolygon = tile->polygons[link.polygon];
        const Vector3f extents(link.radius, h.walkableClimb, link.radius);
        for (int end = 0; end < 2; ++end)
        {
            if (end == 1 && link.side != kNavSideInsideTile)
                break;
            const Vector3f point = end == 0 ? Vector3f(link.start[0], link.start[1], link.start[2]) : Vector3f(link.end[0], link.end[1], link.end[2]);
            Vector3f nearest;
            const PolygonRef landing = NearestPolygonInTile(tile, point, extents, &nearest);
            if (landing == 0)
                continue;
            // The search box is square in the xz plane, so its corners reach past the radius: with
            // radius 1, a point off by 0.9 in both x and z lies at squared distance 1.62 and is
            // refused.
            if (DistanceSquared2D(point, nearest) > link.radius * link.radius)
                continue;
            // The end point is moved onto the surface found, so that OffMeshLinkEndPoints returns
            // a position on the mesh and not the one first placed.
            tile->vertices[linkPolygon.vertices[end]] = nearest;
            // `edge` holds the end of the link here, 0 for the start and 1 for the end;
            // OffMeshLinkEndPoints depends on it to tell the direction.
            AddLink(tile, linkPolygon, landing, uint8_t(end), kNavSideInsideTile, 0, 0);
            // The way back from the ground polygon onto the link is added at the start in every
            // case, but at the end only for a two-way link. A one-way link can thus be left at its
            // end but not entered there.
            if (end == 1 && (link.flags & kNavOffMeshLinkBidirectional) == 0)
                break;
            AddLink(tile, tile->polygons[PolygonIndexOf(landing)], base | PolygonRef(link.polygon), kNavEdgeOfNoEdge, kNavSideInsideTile, 0, 0);
        }
    }
}

namespace
{
// The along coordinate u and the height of both edge vertices, the vertex of smaller u first (on
// equal u the second vertex given). For the diagonal sides there is no slab.
void EdgeSlabEndPoints(const Vector3f& a, const Vector3f& b, int side, float* first, float* second)
{
    // The coordinate that runs along the border: z for sides 0 and 4, x for sides 2 and 6.
    int along;
    if (side == 0 || side == 4)
        along = 2;
    else if (side == 2 || side == 6)
        along = 0;
    else
    {
        first[0] = first[1] = second[0] = second[1] = 0.0f;
        return;
    }
    if (a[along] < b[along])
    {
        first[0] = a[along], first[1] = a.y;
        second[0] = b[along], second[1] = b.y;
    }
    else
    {
        first[0] = b[along], first[1] = b.y;
        second[0] = a[along], second[1] = a.y;
    }
}

float SlabHeightAt(const float* p, const float* q, float u)
{
    const float du = q[0] - p[0];
    // An edge with no extent along the border has no slope; its height is taken as that of the
    // first point, which avoids a division by zero.
    const float slope = du != 0.0f ? (q[1] - p[1]) / du : 0.0f;
    return p[1] + (u - p[0]) * slope;
}

bool SlabsOverlap(const float* a0, const float* a1, const float* b0, const float* b1, float climb)
{
    const float margin = 0.01f;
    // Both slabs are shortened by 0.01 at each end, so edges that only meet at a corner do not
    // count: 0 to 2 against 2 to 4 gives minu 2.01 above maxu 1.99.
    const float minu = std::fmax(a0[0] + margin, b0[0] + margin);
    const float maxu = std::fmin(a1[0] - margin, b1[0] - margin);
    if (minu > maxu)
        return false;
    // The height gap is measured at both ends of the shared range. A change of sign means the
    // edges cross; otherwise one end must be within twice the climb, so a climb of 0.5 accepts a
    // gap of up to 1.0.
    const float dmin = SlabHeightAt(b0, b1, minu) - SlabHeightAt(a0, a1, minu);
    const float dmax = SlabHeightAt(b0, b1, maxu) - SlabHeightAt(a0, a1, maxu);
    const float limit = (2.0f * climb) * (2.0f * climb);
    return dmin * dmax < 0.0f || dmin * dmin <= limit || dmax * dmax <= limit;
}
} // namespace

int TiledNavMesh::FindPolygonsAlongEdge(const Vector3f& va, const Vector3f& vb, const NavTile* target, int side, PolygonRef* refs, float* intervals,
                                        int capacity) const
{
    // Portals across the diagonal sides are not built.
    if (side != 0 && side != 2 && side != 4 && side != 6)
        return 0;
    const int across = (side == 0 || side == 4) ? 0 : 2;
    float a0[2], a1[2];
    EdgeSlabEndPoints(va, vb, side, a0, a1);
    // One coordinate of one vertex stands for the whole edge, as a border edge keeps the same
    // value across the border.
    const float apos = va[across];
    const NavTileHeader& h = *target->header;
    const PolygonRef base = PolygonRefBase(target);
    int count = 0;
    for (int i = 0; i < h.polygonCount; ++i)
    {
        const NavPolygon& p = target->polygons[i];
        for (int e = 0; e < p.vertexCount; ++e)
        {
            // Only edges marked as lying on exactly this border of the target can match.
            if (p.neighbours[e] != (kNavExternalLink | side))
                continue;
            const Vector3f& vc = target->Vertex(p, e);
            const Vector3f& vd = target->Vertex(p, (e + 1) % p.vertexCount);
            if (std::fabs(apos - vc[across]) > 0.01f)
                continue;
            float b0[2], b1[2];
            EdgeSlabEndPoints(vc, vd, side, b0, b1);
            if (!SlabsOverlap(a0, a1, b0, b1, h.walkableClimb))
                continue;
            if (count < capacity)
            {
                refs[count] = base | PolygonRef(i);
                // The interval is the true overlap, without the margin used in the test, so that
                // neighbouring portals meet with no gap. The test has made sure that it is about
                // 0.02 wide or more.
                intervals[count * 2 + 0] = std::fmax(a0[0], b0[0]);
                intervals[count * 2 + 1] = std::fmin(a1[0], b1[0]);
                ++count;
            }
            // A polygon is reported once for an edge, even if a further edge of it would match
            // too.
            break;
        }
    }
    return count;
}

namespace
{
uint8_t PortalLimit(float t)
{
    // Written as a negated test so that NaN becomes 0; converting it to an integer would be
    // undefined.
    if (!(t >= 0.0f))
        return 0;
    if (t > 1.0f)
        return 255;
    return uint8_t(t * 255.0f);
}
} // namespace

// Adds links from the border edges of `tile` to polygons of `target`, in this direction only. Side
// -1 takes the border edges of every side, for two layers of one cell.
void TiledNavMesh::LinkTileEdges(NavTile* tile, NavTile* target, int side)
{
    if (tile == nullptr || target == nullptr)
        return;
    const NavTileHeader& h = *tile->header;
    for (int i = 0; i < h.polygonCount; ++i)
    {
        NavPolygon& p = tile->polygons[i];
        if (p.GetType() != kNavPolygonGround)
            continue;
        for (int e = 0; e < p.vertexCount; ++e)
        {
            if ((p.neighbours[e] & kNavExternalLink) == 0)
                continue;
            const int d = p.neighbours[e] & 0xFF;
            if (side != -1 && d != side)
                continue;
            const Vector3f& va = tile->Vertex(p, e);
            const Vector3f& vb = tile->Vertex(p, (e + 1) % p.vertexCount);
            PolygonRef found[kMaxPolygonsAlongEdge];
            float intervals[kMaxPolygonsAlongEdge * 2];
            // The target's matching edges lie on its opposite border. At most four polygons are
            // taken for an edge, which bounds the links it can use.
            const int count = FindPolygonsAlongEdge(va, vb, target, NavOppositeSide(d), found, intervals, kMaxPolygonsAlongEdge);
            for (int k = 0; k < count; ++k)
            {
                uint8_t lo = 0, hi = 255;
                const int along = (d == 0 || d == 4) ? 2 : ((d == 2 || d == 6) ? 0 : -1);
                if (along >= 0)
                {
                    // A polygon was found, so the edge overlaps it by some width along the border
                    // and the span is not zero.
                    const float span = vb[along] - va[along];
                    float t1 = (intervals[k * 2] - va[along]) / span;
                    float t2 = (intervals[k * 2 + 1] - va[along]) / span;
                    // An edge that runs toward smaller coordinates gives the fractions in reverse.
                    // From 4 down to 0 with the interval 1 to 3, t1 = 0.75 and t2 = 0.25; swapped,
                    // they are stored as 63 and 191.
                    if (t1 > t2)
                        std::swap(t1, t2);
                    lo = PortalLimit(t1);
                    hi = PortalLimit(t2);
                }
                AddLink(tile, p, found[k], uint8_t(e), uint8_t(d), lo, hi);
            }
        }
    }
}

// Handles off-mesh links that start in `target` and end in `tile`. The link's vertices and the
// outgoing link belong to `target`, the way back to `tile`, so both tiles are changed.
void TiledNavMesh::LinkOffMeshLinksInto(NavTile* tile, NavTile* target, int side)
{
    if (tile == nullptr || target == nullptr)
        return;
    // Links between layers of one cell (side -1) are those that end in their own cell.
    const int expected = side == -1 ? int(kNavSideInsideTile) : NavOppositeSide(side);
    const uint8_t linkSide = side == -1 ? uint8_t(kNavSideInsideTile) : uint8_t(NavOppositeSide(side));
    const PolygonRef targetBase = PolygonRefBase(target);
    const NavTileHeader& th = *target->header;
    for (int i = 0; i < th.offMeshLinkCount; ++i)
    {
        NavOffMeshLink& link = target->offMeshLinks[i];
        if (link.side != expected)
            continue;
        const Vector3f end(link.end[0], link.end[1], link.end[2]);
        const Vector3f extents(link.radius, th.walkableClimb, link.radius);
        Vector3f nearest;
        // The landing is searched for in `tile` but with the climb of `target`, the tile that owns
        // the link.
        const PolygonRef landing = NearestPolygonInTile(tile, end, extents, &nearest);
        if (landing == 0 || DistanceSquared2D(end, nearest) > link.radius * link.radius)
            continue;
        NavPolygon& linkPolygon = target->polygons[link.polygon];
        // Vertex 1 is the end of the link; it is moved onto the landing surface, as
        // LinkOwnOffMeshLinks does for ends within the tile.
        target->vertices[linkPolygon.vertices[1]] = nearest;
        AddLink(target, linkPolygon, landing, 1, linkSide, 0, 0);
        if (link.flags & kNavOffMeshLinkBidirectional)
            AddLink(tile, tile->polygons[PolygonIndexOf(landing)], targetBase | PolygonRef(link.polygon), kNavEdgeOfNoEdge, uint8_t(side & 0xFF), 0, 0);
    }
}

NavStatus TiledNavMesh::OffMeshLinkEndPoints(PolygonRef previous, PolygonRef linkRef, Vector3f& start, Vector3f& end) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(ResolvePolygonRef(linkRef, &tile, &polygon)) || polygon->GetType() != kNavPolygonOffMeshLink)
        return StatusFailure;
    bool reversed = false;
    // The first link with edge 0 leads to the ground polygon at the start. If the path comes from
    // another polygon, it enters at the far end and the points are swapped. Without such a link
    // the stored order is kept.
    for (uint32_t i = polygon->firstLink; i != uint32_t(kNavNoLink); i = tile->links[i].next)
        if (tile->links[i].edge == 0)
        {
            reversed = tile->links[i].target != previous;
            break;
        }
    start = tile->Vertex(*polygon, reversed ? 1 : 0);
    end = tile->Vertex(*polygon, reversed ? 0 : 1);
    return StatusSuccess;
}

const NavOffMeshLink* TiledNavMesh::OffMeshLinkByRef(PolygonRef ref, const NavPolygon** polygonOut) const
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(ResolvePolygonRef(ref, &tile, &polygon)) || polygon->GetType() != kNavPolygonOffMeshLink)
        return nullptr;
    // Off-mesh polygons and their records run in the same order, so with offMeshBase 40 polygon 42
    // has record 2. The range test covers a tile with fewer records than off-mesh polygons.
    const int index = int(PolygonIndexOf(ref)) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshLinkCount)
        return nullptr;
    if (polygonOut != nullptr)
        *polygonOut = polygon;
    return &tile->offMeshLinks[index];
}

NavPolygon* TiledNavMesh::MutableOffMeshLinkPolygon(PolygonRef ref)
{
    const NavTile* tile;
    const NavPolygon* polygon;
    if (NavStatusFailed(ResolvePolygonRef(ref, &tile, &polygon)) || polygon->GetType() != kNavPolygonOffMeshLink)
        return nullptr;
    // Dropping const is legal, as the polygon lies in the tile's writable block. Ground polygons
    // were refused above, so callers may use the link fields of what they get.
    return const_cast<NavPolygon*>(polygon);
}

void TiledNavMesh::AdvanceChangeCounter()
{
    // Skips 0 when the counter wraps, so it never holds that value; it starts at 1 for the same
    // reason.
    if (++m_ChangeCounter == 0)
        m_ChangeCounter = 1;
}

NavStatus TiledNavMesh::SetOffMeshLinkActivated(PolygonRef ref, bool activated)
{
    NavPolygon* polygon = MutableOffMeshLinkPolygon(ref);
    // A link already in the wanted state also returns a failure, and the counter then stays put,
    // so it moves only on a real change.
    if (polygon == nullptr || ((polygon->LinkState() & kNavLinkActivated) != 0) == activated)
        return StatusFailure;
    polygon->LinkState() = activated ? uint16_t(polygon->LinkState() | kNavLinkActivated) : uint16_t(polygon->LinkState() & ~kNavLinkActivated);
    AdvanceChangeCounter();
    return StatusSuccess;
}

NavStatus TiledNavMesh::SetOffMeshLinkOccupied(PolygonRef ref, bool occupied)
{
    NavPolygon* polygon = MutableOffMeshLinkPolygon(ref);
    if (polygon == nullptr)
        return StatusFailure;
    // Unlike activation, occupancy does not advance the change counter, and setting the same value
    // again succeeds.
    polygon->LinkState() = occupied ? uint16_t(polygon->LinkState() | kNavLinkOccupied) : uint16_t(polygon->LinkState() & ~kNavLinkOccupied);
    return StatusSuccess;
}

bool TiledNavMesh::IsOffMeshLinkFree(PolygonRef ref) const
{
    const NavPolygon* polygon = const_cast<TiledNavMesh*>(this)->MutableOffMeshLinkPolygon(ref);
    // Both bits are compared at once: the link must be activated and not occupied. An invalid
    // reference or a ground polygon counts as not free.
    return polygon != nullptr && (polygon->LinkState() & (kNavLinkActivated | kNavLinkOccupied)) == kNavLinkActivated;
}

NavStatus TiledNavMesh::SetOffMeshLinkOwner(PolygonRef ref, int32_t instanceID)
{
    const NavPolygon* polygon;
    NavOffMeshLink* link = const_cast<NavOffMeshLink*>(OffMeshLinkByRef(ref, &polygon));
    if (link == nullptr)
        return StatusFailure;
    // The owner may be any integer, so a state bit and not a special value records that one was
    // set.
    const_cast<NavPolygon*>(polygon)->LinkState() |= kNavLinkOwnerStored;
    link->owner = instanceID;
    return StatusSuccess;
}

NavStatus TiledNavMesh::GetOffMeshLinkOwner(PolygonRef ref, int32_t& instanceID) const
{
    const NavPolygon* polygon;
    const NavOffMeshLink* link = OffMeshLinkByRef(ref, &polygon);
    if (link == nullptr)
        return StatusFailure;
    // Tells a link without an owner from a bad reference through the extra status bit;
    // `instanceID` is left untouched in both cases.
    if ((polygon->LinkState() & kNavLinkOwnerStored) == 0)
        return StatusFailure | ValueNotSet;
    instanceID = link->owner;
    return StatusSuccess;
}

NavStatus TiledNavMesh::SetOffMeshLinkCostOverride(PolygonRef ref, float cost)
{
    const NavPolygon* polygon;
    NavOffMeshLink* link = const_cast<NavOffMeshLink*>(OffMeshLinkByRef(ref, &polygon));
    if (link == nullptr)
        return StatusFailure;
    NavPolygon* p = const_cast<NavPolygon*>(polygon);
    // Zero is a valid override. A negative cost removes the override, and so does NaN, because the
    // comparison is false for it.
    if (cost >= 0.0f)
    {
        p->LinkState() |= kNavLinkCostStored;
        link->costOverride = cost;
    }
    else
    {
        p->LinkState() = uint16_t(p->LinkState() & ~kNavLinkCostStored);
        link->costOverride = -1.0f;
    }
    AdvanceChangeCounter();
    return StatusSuccess;
}

NavStatus TiledNavMesh::GetOffMeshLinkState(PolygonRef ref, uint16_t& state) const
{
    const NavPolygon* polygon = const_cast<TiledNavMesh*>(this)->MutableOffMeshLinkPolygon(ref);
    if (polygon == nullptr)
        return StatusFailure;
    state = polygon->LinkState();
    return StatusSuccess;
}

NavStatus TiledNavMesh::GetOffMeshLinkType(PolygonRef ref, uint16_t& type) const
{
    const NavPolygon* polygon = const_cast<TiledNavMesh*>(this)->MutableOffMeshLinkPolygon(ref);
    if (polygon == nullptr)
        return StatusFailure;
    type = polygon->LinkType();
    return StatusSuccess;
}

void TiledNavMesh::ResetOffMeshLinkStates()
{
    for (int i = 0; i < m_SlotCount; ++i)
    {
        NavTile& tile = m_Tiles[i];
        if (tile.header == nullptr)
            continue;
        // Assigning the whole state also clears the occupied, owner and cost bits. An owner stored
        // earlier stays in its record, but GetOffMeshLinkOwner reports it as not set.
        for (int p = tile.header->offMeshBase; p < tile.header->polygonCount; ++p)
            tile.polygons[p].LinkState() = kNavLinkActivated;
    }
}
