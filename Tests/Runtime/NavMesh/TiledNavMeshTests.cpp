// Reading navigation mesh data, references, links across tiles and off-mesh links, link state.
#include "NavMeshTestSupport.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace NavMeshTest;

namespace
{
// One row of two walkable cells with tileCells 1, so each cell becomes a tile of its own and the
// single border between them at x = 1 is crossed by links.
const char* const kTwoCells = R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 1, "rows": [".."], "height": 2})";

// One tile of the two-cell mesh, written byte by byte: cell `x` at x..x+1, its edge towards the
// other tile on `side`.
void PutTwoCellsTile(Bytes& b, int x)
{
    // The layout is a 104-byte header, 48 bytes of vertices, a 36-byte polygon, 48 bytes of links,
    // 12 of detail mesh, 16 of detail triangles and a 16-byte node. That makes 280, the size the
    // tests below use for their offsets.
    const float x0 = float(x), x1 = float(x + 1);
    b.U32(0x444E4156u).U32(13).I32(x).I32(0).I32(0).U32(0);
    // polygons, vertices, links, detail meshes, detail vertices, detail triangles, nodes, off-mesh links, first link polygon, flags
    b.I32(1).I32(4).I32(4).I32(1).I32(0).I32(2).I32(1).I32(0).I32(1).U32(0);
    b.F(2.0f).F(0.0f).F(0.5f);
    // Bounds of the tile, then the factor that turns lengths into the whole numbers of the node
    // record: one unit times 8 gives the 8 written as the node's maximum in x and z.
    b.F(x0).F(0).F(0).F(x1).F(0).F(1).F(8.0f);
    // Vertices, clockwise seen from above.
    b.F(x0).F(0).F(0).F(x0).F(0).F(1).F(x1).F(0).F(1).F(x1).F(0).F(0);
    // The polygon: no link yet, vertices 0-3, neighbours -x, +z, +x, -z; flags 1, 4 vertices, area 0.
    b.U32(0xFFFFFFFFu).U16(0).U16(1).U16(2).U16(3).U16(0).U16(0);
    // The high bit marks an edge on the tile border, and the low bits name the side: 0 for +x, 4
    // for -x. Tile 0 therefore opens its third edge and tile 1 its first. The last two entries are
    // unused because the polygon has four vertices.
    b.U16(x == 1 ? 0x8004 : 0).U16(0).U16(x == 0 ? 0x8000 : 0).U16(0).U16(0).U16(0);
    b.U32(1).U8(4).U8(0).U8(0).U8(0);
    // Four 12-byte link records are reserved as zeros; the links themselves are made when the tile
    // is loaded, which is why the polygon starts with 0xFFFFFFFF as its first link.
    for (int i = 0; i < 4 * 3; ++i)
        b.U32(0);
    b.U32(0).U32(0).U16(0).U16(2);
    // Two triangles, 0-1-2 and 0-2-3, split the quad along one diagonal; the fourth number of each
    // is zero here.
    b.U16(0).U16(1).U16(2).U16(0).U16(0).U16(2).U16(3).U16(0);
    b.U16(0).U16(0).U16(0).U16(8).U16(0).U16(8).I32(0);
}

std::vector<uint8_t> HandWrittenTwoCells()
{
    Bytes tile0, tile1;
    PutTwoCellsTile(tile0, 0);
    PutTwoCellsTile(tile1, 1);
    Bytes b;
    // The file header takes 40 bytes: magic, version, tile count at offset 8, origin, two tile
    // sizes, and the limits for tiles at 32 and polygons at 36. Each tile then follows as a
    // reference, a byte size and its data.
    b.U32(0x4D534554u).U32(1).I32(2).F(0).F(0).F(0).F(1).F(1).I32(2).I32(1);
    // Tile bits 1, poly bits 0: salt 1 at bit 1.
    b.U32(2).I32(int32_t(tile0.data.size())).Append(tile0.data);
    // Reference 3 is salt 1 shifted by one tile bit, plus slot 1.
    b.U32(3).I32(int32_t(tile1.data.size())).Append(tile1.data);
    return b.data;
}

TiledNavMeshParams Params(float tileSize, int maxTiles, int maxPolygons)
{
    TiledNavMeshParams p = {{0, 0, 0}, tileSize, tileSize, maxTiles, maxPolygons};
    return p;
}
} // namespace

// Comparing the importer with bytes written by hand pins the file format, so a change of layout
// fails here even if writer and reader change together. The same bytes are then loaded to show
// that each polygon links to the other.
TEST(TiledNavMesh, ImporterWritesTheHandWrittenBytesAndTheyLoadLinkedBothWays)
{
    const std::vector<uint8_t> expected = HandWrittenTwoCells();
    ASSERT_EQ(expected.size(), 40u + 2 * (8 + 280));
    EXPECT_EQ(WriteMeshData(kTwoCells), expected);

    Mesh m(expected);
    ASSERT_EQ(m.loaded, StatusSuccess);
    EXPECT_EQ(m.mesh.GetTileCount(), 2);
    const PolygonRef a = m.At(0.5f, 0.5f), b = m.At(1.5f, 0.5f);
    // With no polygon bits, a polygon reference equals its tile's reference: 2 for slot 0 and 3
    // for slot 1.
    EXPECT_EQ(a, 2u);
    EXPECT_EQ(b, 3u);
    EXPECT_EQ(m.LinkTargets(a), std::vector<PolygonRef>{b});
    EXPECT_EQ(m.LinkTargets(b), std::vector<PolygonRef>{a});
    const NavTile* tile;
    const NavPolygon* polygon;
    ASSERT_EQ(m.mesh.ResolvePolygonRef(a, &tile, &polygon), StatusSuccess);
    const NavLink& link = tile->links[polygon->firstLink];
    EXPECT_EQ(link.edge, 2);
    EXPECT_EQ(link.side, 0);
    // Both cells share the whole border edge, so the portal spans the full range of 0 to 255.
    EXPECT_EQ(link.portalMin, 0);
    EXPECT_EQ(link.portalMax, 255);
}

TEST(TiledNavMesh, LoadingOutcomes)
{
    const std::vector<uint8_t> good = HandWrittenTwoCells();
    const size_t tileSize = 280;
    // Copies the good file and overwrites the reference, and optionally the size, of one entry.
    // Entries are 288 bytes apart, so entry 1 starts at 40 + 288 = 328. A negative size keeps the
    // stored one.
    auto withEntry = [&](int entry, NavTileRef ref, int32_t size) {
        std::vector<uint8_t> data = good;
        const size_t at = 40 + size_t(entry) * (8 + tileSize);
        std::memcpy(&data[at], &ref, 4);
        if (size >= 0)
            std::memcpy(&data[at + 4], &size, 4);
        return data;
    };
    std::vector<uint8_t> noTiles(good.begin(), good.begin() + 40);
    const int32_t zero = 0;
    std::memcpy(&noTiles[8], &zero, 4);
    std::vector<uint8_t> wrongMagic = good, wrongVersion = good, wrongTileMagic = good, truncated(good.begin(), good.end() - 1);
    wrongMagic[0] ^= 1;
    // Values are little-endian, so byte 4 is the low byte of the version. Byte 48 below is the
    // first byte of the first tile's data, after the 40-byte header and the 8-byte entry.
    wrongVersion[4] = 2;
    wrongTileMagic[48] ^= 1;
    std::vector<uint8_t> sameCell = good;
    // The second tile at x 0 as well.
    const int32_t x0 = 0;
    // The x coordinate lies 8 bytes into the tile data, after its magic and version; for the
    // second tile that is file offset 328 + 8 + 8 = 344.
    std::memcpy(&sameCell[40 + 8 + tileSize + 8 + 8], &x0, 4);
    std::vector<uint8_t> tooManyBits = good;
    // A limit of 2^23 polygons takes 23 bits and two tiles take one, which leaves 32 - 24 = 8 bits
    // for the salt.
    const int32_t huge = 1 << 23;
    std::memcpy(&tooManyBits[36], &huge, 4);
    std::vector<uint8_t> countTooLarge = good;
    const int32_t count = 1000;
    std::memcpy(&countTooLarge[8], &count, 4);

    const struct
    {
        const char* name;
        std::vector<uint8_t> data;
        NavStatus status;
        // Tiles in the mesh after loading, checked for failures too: a load that stops at the
        // second entry keeps the first tile, whereas a bad header or an impossible count is
        // refused before any tile is added.
        int tiles;
    } cases[] = {
        {"two tiles", good, StatusSuccess, 2},
        {"tile count 0", noTiles, StatusSuccess, 0},
        {"reference 0 skipped", withEntry(0, 0, -1), StatusSuccess, 1},
        {"size 0 skipped", withEntry(1, 3, 0), StatusSuccess, 1},
        {"slot taken twice", withEntry(1, 2, -1), StatusFailure | OutOfMemory, 1},
        {"salt 0", withEntry(0, 0 | 1, -1), StatusFailure | InvalidParam, 0},
        {"duplicate cell", sameCell, StatusFailure, 1},
        {"fewer than 10 salt bits", tooManyBits, StatusFailure | InvalidParam, 0},
        {"wrong magic", wrongMagic, StatusFailure | WrongMagic, 0},
        {"wrong version", wrongVersion, StatusFailure | WrongVersion, 0},
        {"wrong tile magic", wrongTileMagic, StatusFailure | WrongMagic, 0},
        {"truncated", truncated, StatusFailure | InvalidParam, 1},
        {"count beyond the bytes", countTooLarge, StatusFailure | InvalidParam, 0},
    };
    for (const auto& c : cases)
    {
        Mesh m(c.data);
        EXPECT_EQ(m.loaded, c.status) << c.name;
        EXPECT_EQ(m.mesh.GetTileCount(), c.tiles) << c.name;
    }
}

TEST(TiledNavMesh, EmptyMeshAnswersNothing)
{
    const std::vector<uint8_t> good = HandWrittenTwoCells();
    std::vector<uint8_t> data(good.begin(), good.begin() + 40);
    // A header with a tile count of 0 is a valid file, so loading succeeds and the queries have to
    // cope with a mesh that has no tiles. Reference 2, used below, would be valid in the full
    // file.
    data[8] = data[9] = data[10] = data[11] = 0;
    Mesh m(data);
    ASSERT_EQ(m.loaded, StatusSuccess);
    EXPECT_EQ(m.mesh.FindTileAt(0, 0, 0), nullptr);
    const NavTile* tiles[4];
    EXPECT_EQ(m.mesh.CollectTilesAt(0, 0, tiles, 4), 0);
    EXPECT_FALSE(m.mesh.IsPolygonRefValid(2));
    Vector3f closest;
    EXPECT_TRUE(NavStatusFailed(m.query.ClosestPointOnPolygon(2, Vector3f(0, 0, 0), closest)));
}

TEST(TiledNavMesh, ReferencesResolveOnlyWithTheirSaltSlotAndIndex)
{
    Mesh m(kTwoCells);
    const NavTile* tile;
    const NavPolygon* polygon;
    // Reference 0 gives the plain failure, without the InvalidParam detail that a wrong salt adds.
    EXPECT_EQ(m.mesh.ResolvePolygonRef(0, &tile, &polygon), StatusFailure);
    EXPECT_EQ(m.mesh.ResolvePolygonRef(2, &tile, &polygon), StatusSuccess);
    EXPECT_EQ(m.mesh.ResolvePolygonRef(2 | (2 << 1), &tile, &polygon), StatusFailure | InvalidParam); // salt 3
    EXPECT_EQ(m.mesh.ResolvePolygonRef(2 << 1, &tile, &polygon), StatusFailure | InvalidParam);       // salt 2
    // The three parts fill 32 bits: two tiles need 1, one polygon per tile needs 0, and the salt
    // gets the remaining 31.
    EXPECT_EQ(m.mesh.GetSaltBits(), 31);
    EXPECT_EQ(m.mesh.GetTileBits(), 1);
    EXPECT_EQ(m.mesh.GetPolyBits(), 0);
    EXPECT_EQ(m.mesh.FindTileAt(1, 0, 0), m.mesh.GetTile(1));
    EXPECT_EQ(m.mesh.FindTileAt(1, 0, 1), nullptr);
    int x, y;
    // Coordinates are rounded down, not towards zero: z -0.5 is in row -1, where truncation would
    // give 0.
    m.mesh.TileCoordsOf(Vector3f(1.5f, 0, -0.5f), x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, -1);
}

TEST(TiledNavMesh, PortalLimitsCoverOnlyTheSharedPartOfABorderEdge)
{
    // Tile (0, 0): one 2 x 2 quad; tile (1, 0): a 2 x 1 quad beside its upper half.
    std::vector<uint8_t> left = QuadTile(0, 0, 0, {{0, 0, 2, 2, {0, 0, 0x8000, 0}}}, 4);
    std::vector<uint8_t> right = QuadTile(1, 0, 0, {{2, 1, 4, 2, {0x8004, 0, 0, 0}}}, 4);
    // The limits of two tiles and one polygon give the same bit split as the two-cell mesh, so the
    // references are again 2 and 3.
    Mesh m(MeshDataOf(Params(2.0f, 2, 1), {{2, left}, {3, right}}));
    ASSERT_EQ(m.loaded, StatusSuccess);
    const NavTile* tile;
    const NavPolygon* polygon;
    ASSERT_EQ(m.mesh.ResolvePolygonRef(2, &tile, &polygon), StatusSuccess);
    ASSERT_NE(polygon->firstLink, uint32_t(kNavNoLink));
    const NavLink& l = tile->links[polygon->firstLink];
    EXPECT_EQ(l.target, 3u);
    EXPECT_EQ(l.portalMin, 0);
    // The left quad's +x edge runs from z 2 down to z 0, following the clockwise vertex order. The
    // shared part, z 2 to 1, is the first half of it, and 0.5 * 255 = 127.5 is stored as 127.
    EXPECT_EQ(l.portalMax, 127);
    ASSERT_EQ(m.mesh.ResolvePolygonRef(3, &tile, &polygon), StatusSuccess);
    const NavLink& r = tile->links[polygon->firstLink];
    EXPECT_EQ(r.target, 2u);
    EXPECT_EQ(r.portalMin, 0);
    // Seen from the right quad, the whole edge is shared, so the limits differ between the two
    // directions of one portal.
    EXPECT_EQ(r.portalMax, 255);

    Vector3f a, b;
    unsigned char fromType, toType;
    ASSERT_EQ(m.query.PortalBetween(2, 3, a, b, fromType, toType), StatusSuccess);
    EXPECT_NEAR(a.z, 2.0f, 1e-5f);
    // The stored limit is a rounded fraction, so the portal ends at 2 - 2 * 127 / 255, about
    // 1.004, and not exactly at the corner z = 1.
    EXPECT_NEAR(b.z, 2.0f - 2.0f * 127.0f / 255.0f, 1e-5f);
}

TEST(TiledNavMesh, StoredReferenceOfASlotAtTheTileCountFails)
{
    // Two tile bits for two tiles: slot 2 can be named but does not exist.
    const std::vector<uint8_t> tile = QuadTile(0, 0, 0, {{0, 0, 1, 1, {0, 0, 0, 0}}}, 0);
    // The tile limit of 4 sets the number of bits, but the slots come from the two entries in the
    // file. The second entry names the valid slot 0, yet the count of 0 below shows that loading
    // stops at the first failure.
    Mesh m(MeshDataOf(Params(1.0f, 4, 1), {{(1u << 2) | 2u, tile}, {(1u << 2) | 0u, QuadTile(1, 0, 0, {{1, 0, 2, 1, {0, 0, 0, 0}}}, 0)}}));
    EXPECT_EQ(m.loaded, StatusFailure | OutOfMemory);
    EXPECT_EQ(m.mesh.GetTileCount(), 0);
}

TEST(TiledNavMesh, LinksBeyondTheReservedRecordsAreDropped)
{
    // Two quads side by side in one tile with a single link record: polygon 0 takes it.
    const std::vector<uint8_t> inner = QuadTile(0, 0, 0, {{0, 0, 1, 1, {0, 0, 2, 0}}, {1, 0, 2, 1, {1, 0, 0, 0}}}, 1);
    // One tile needs no tile bits and two polygons need one, so polygon 0 is reference 2 and
    // polygon 1 is reference 3.
    Mesh m(MeshDataOf(Params(2.0f, 1, 2), {{2, inner}}));
    ASSERT_EQ(m.loaded, StatusSuccess);
    EXPECT_EQ(m.LinkTargets(2), std::vector<PolygonRef>{3});
    EXPECT_TRUE(m.LinkTargets(3).empty());
}

// With four cells to a tile, x 0 to 3 lie in the first tile and x 4 in the second. The one-way
// link stays within a tile, while the two-way link ends across the border.
TEST(TiledNavMesh, OffMeshLinksLinkTheirEndsAndBackLinksByDirection)
{
    Mesh m(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "rows": ["..#..", "..#.."], "height": 2,
              "offMeshLinks": [ {"start": [1.5, 0, 0.5], "end": [3.5, 0, 0.5], "radius": 0.5, "biDirectional": false},
                                {"start": [1.5, 0, 1.5], "end": [4.5, 0, 1.5], "radius": 0.5, "biDirectional": true, "area": 3} ]})");
    ASSERT_EQ(m.loaded, StatusSuccess);
    const std::vector<PolygonRef> links = m.OffMeshLinks();
    ASSERT_EQ(links.size(), 2u);
    const PolygonRef oneWayStart = m.At(1.5f, 0.5f), oneWayEnd = m.At(3.5f, 0.5f);
    const PolygonRef twoWayStart = m.At(1.5f, 1.5f), twoWayEnd = m.At(4.5f, 1.5f);
    // The link polygons reach both ends.
    EXPECT_EQ(m.LinkTargets(links[0]), (std::vector<PolygonRef>{oneWayEnd, oneWayStart}));
    // The list gives the end before the start; both link polygons show this order, whatever their
    // direction.
    EXPECT_EQ(m.LinkTargets(links[1]), (std::vector<PolygonRef>{twoWayEnd, twoWayStart}));
    auto reaches = [&](PolygonRef from, PolygonRef link) {
        const std::vector<PolygonRef> t = m.LinkTargets(from);
        return std::find(t.begin(), t.end(), link) != t.end();
    };
    EXPECT_TRUE(reaches(oneWayStart, links[0]));
    // A one-way link still lists its end as a target, but the end polygon gets no way back onto
    // the link.
    EXPECT_FALSE(reaches(oneWayEnd, links[0]));
    EXPECT_TRUE(reaches(twoWayStart, links[1]));
    EXPECT_TRUE(reaches(twoWayEnd, links[1])); // across the tile border
    Vector3f start, end;
    // The end points are given in the order of travel: entering from the far side makes 4.5 the
    // start and 1.5 the end.
    ASSERT_EQ(m.mesh.OffMeshLinkEndPoints(twoWayEnd, links[1], start, end), StatusSuccess);
    EXPECT_EQ(start.x, 4.5f);
    EXPECT_EQ(end.x, 1.5f);
    uint16_t state = 0;
    ASSERT_EQ(m.mesh.GetOffMeshLinkState(links[1], state), StatusSuccess);
    EXPECT_EQ(state, kNavLinkActivated);
}

TEST(TiledNavMesh, LinkEndFartherThanItsRadiusGetsNoLink)
{
    std::vector<uint8_t> data = WriteMeshData(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "rows": ["..#."], "height": 2,
              "offMeshLinks": [ {"start": [0.5, 0, 0.5], "end": [3.5, 0, 0.5], "radius": 0.5, "biDirectional": true} ]})");
    // The one tile's last record is the link's: move its end 0.8 beyond the cells' edge at z 1.
    const float endZ = 1.8f;
    // The record is 40 bytes long and begins with the start and end points, three floats each, so
    // the end's z is the sixth float, at byte 20. The distance of 0.8 exceeds the radius of 0.5.
    std::memcpy(&data[data.size() - 40 + 20], &endZ, 4);
    Mesh m(data);
    ASSERT_EQ(m.loaded, StatusSuccess);
    const PolygonRef link = m.OffMeshLinks().at(0);
    // The end that fails to attach doesn't undo the other: the start remains linked, and loading
    // still succeeds.
    EXPECT_EQ(m.LinkTargets(link), std::vector<PolygonRef>{m.At(0.5f, 0.5f)});
    EXPECT_TRUE(m.LinkTargets(m.At(3.5f, 0.5f)).empty());
}

// The counter rises for changes of activation and cost, but not for occupation, ownership, a reset
// or a call that fails. The expected values below add up in the order of the calls, so a call
// inserted between them can shift them all.
TEST(TiledNavMesh, LinkStateAndTheChangeCounter)
{
    Mesh m(R"({"origin": [0, 0, 0], "cellSize": 1, "tileCells": 4, "rows": ["..#."], "height": 2,
              "offMeshLinks": [ {"start": [0.5, 0, 0.5], "end": [3.5, 0, 0.5], "radius": 0.5} ]})");
    const PolygonRef link = m.OffMeshLinks().at(0);
    const PolygonRef ground = m.At(0.5f, 0.5f);
    const uint32_t counter = m.mesh.GetChangeCounter();
    EXPECT_EQ(counter, 1u);
    // The link is active after loading, so activating it again fails and leaves the counter alone.
    EXPECT_EQ(m.mesh.SetOffMeshLinkActivated(link, true), StatusFailure);
    EXPECT_EQ(m.mesh.GetChangeCounter(), counter);
    EXPECT_EQ(m.mesh.SetOffMeshLinkActivated(link, false), StatusSuccess);
    EXPECT_EQ(m.mesh.GetChangeCounter(), counter + 1);
    EXPECT_FALSE(m.mesh.IsOffMeshLinkFree(link));
    EXPECT_EQ(m.mesh.SetOffMeshLinkActivated(link, true), StatusSuccess);
    EXPECT_EQ(m.mesh.SetOffMeshLinkOccupied(link, true), StatusSuccess);
    EXPECT_EQ(m.mesh.GetChangeCounter(), counter + 2);
    EXPECT_FALSE(m.mesh.IsOffMeshLinkFree(link));
    EXPECT_EQ(m.mesh.SetOffMeshLinkOccupied(link, false), StatusSuccess);
    EXPECT_TRUE(m.mesh.IsOffMeshLinkFree(link));

    int32_t owner = 0;
    EXPECT_EQ(m.mesh.GetOffMeshLinkOwner(link, owner), StatusFailure | ValueNotSet);
    EXPECT_EQ(m.mesh.SetOffMeshLinkOwner(link, -42), StatusSuccess);
    EXPECT_EQ(m.mesh.GetOffMeshLinkOwner(link, owner), StatusSuccess);
    EXPECT_EQ(owner, -42);

    EXPECT_EQ(m.mesh.SetOffMeshLinkCostOverride(link, 3.0f), StatusSuccess);
    EXPECT_EQ(m.mesh.OffMeshLinkByRef(link)->costOverride, 3.0f);
    EXPECT_EQ(m.mesh.SetOffMeshLinkCostOverride(link, -0.5f), StatusSuccess);
    // A negative override is stored as -1, whatever its size.
    EXPECT_EQ(m.mesh.OffMeshLinkByRef(link)->costOverride, -1.0f);
    uint16_t state = 0;
    m.mesh.GetOffMeshLinkState(link, state);
    EXPECT_EQ(state, kNavLinkActivated | kNavLinkOwnerStored);
    // Four counted changes so far: deactivation, activation and two cost overrides.
    EXPECT_EQ(m.mesh.GetChangeCounter(), counter + 4);

    m.mesh.SetOffMeshLinkOccupied(link, true);
    m.mesh.ResetOffMeshLinkStates();
    m.mesh.GetOffMeshLinkState(link, state);
    // The reset clears both the occupied and the owner-stored bit, but the owner number stays in
    // the record, as the next check shows.
    EXPECT_EQ(state, kNavLinkActivated);
    EXPECT_EQ(m.mesh.OffMeshLinkByRef(link)->owner, -42);

    // Operations on a ground polygon fail without effect.
    EXPECT_EQ(m.mesh.SetOffMeshLinkActivated(ground, false), StatusFailure);
    EXPECT_EQ(m.mesh.SetOffMeshLinkCostOverride(ground, 1.0f), StatusFailure);
    EXPECT_EQ(m.mesh.GetChangeCounter(), counter + 4);
}

TEST(TiledNavMesh, CorruptTileDataIsRefusedBeforeUse)
{
    const std::vector<uint8_t> tile = QuadTile(0, 0, 0, {{0, 0, 1, 1, {0, 0, 0, 0}}}, 2);
    // The untouched tile must pass first; otherwise the cases below could be refused for a reason
    // other than the one each of them plants.
    ASSERT_TRUE(IsNavTileDataSound(tile.data(), int(tile.size())));
    // Polygons follow the 104-byte header and four 12-byte vertices, at offset 152. Within a
    // polygon, vertex indices start at 4, neighbours at 16, and the vertex count is the byte at
    // 32.
    const size_t polygons = 104 + 4 * 12;
    const struct
    {
        const char* name;
        size_t offset;
        uint32_t value;
        int width;
    } cases[] = {
        {"negative vertex count", 28, uint32_t(-1), 4},
        {"link count beyond the data", 32, 1000, 4},
        {"vertex index beyond the vertices", polygons + 4, 9, 2},
        {"inner neighbour beyond the polygons", polygons + 16, 5, 2},
        {"seven vertices", polygons + 32, 7, 1},
        {"off-mesh link type among ground polygons", polygons + 33, 0x40, 1},
        {"detail mesh count other than the polygons'", 36, 0, 4},
        {"first link polygon beyond the polygons", 56, 2, 4},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bad = tile;
        // Copies only the low bytes of the value, which relies on a little-endian machine, so a
        // one-byte or two-byte field is changed without touching its neighbours.
        std::memcpy(&bad[c.offset], &c.value, size_t(c.width));
        EXPECT_FALSE(IsNavTileDataSound(bad.data(), int(bad.size()))) << c.name;
        Mesh m(MeshDataOf(Params(1.0f, 1, 1), {{1, bad}}));
        EXPECT_EQ(m.loaded, StatusFailure | InvalidParam) << c.name;
    }
    EXPECT_FALSE(IsNavTileDataSound(tile.data(), int(tile.size()) - 1));
}
