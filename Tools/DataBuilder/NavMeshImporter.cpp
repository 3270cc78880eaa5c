/*
 * Compiles a navigation mesh drawn as text rows into the binary data that the runtime loads.
 * WriteNavMeshData has ReadDescription check the JSON, lets WriteTile build each tile on its own,
 * and then joins the tiles behind a common header. In a tile each walkable cell becomes one square
 * polygon, and each off-mesh link that starts there a two-vertex polygon after them. Faults are
 * added to the caller's error list, and the output is not touched until the checks have passed.
 */
#include "Tools/DataBuilder/NavMeshImporter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "Runtime/NavMesh/NavMeshFormat.h"

// The structures are copied to the output byte by byte, without any conversion.
static_assert(std::endian::native == std::endian::little, "the mesh data is written in host order, which must be little-endian");

namespace
{
// Quantisation steps of the bounding-volume tree per cell.
const float kQuantStepsPerCell = 8.0f;
// Link records a border edge may need: one per polygon across it.
const int kLinksPerBorderEdge = 4;
// Link records of an off-mesh link in its own tile: the start and its back link, the end and its
// back link when the end lies in the same tile.
const int kLinksPerOwnOffMeshLink = 4;
// The fewest salt bits the references must keep.
const int kMinSaltBits = 10;

// The checked form of the JSON. Column c runs along +x and row r along +z, with the outer corner
// of cell (0, 0) at the origin. The initial climb and radius are the defaults for keys left out.
struct Description
{
    Vector3f origin;
    float cellSize = 0.0f;
    int tileCells = 0;
    std::vector<std::string> rows;
    int width = 0;
    float height = 0.0f;
    float climb = 0.5f;
    float radius = 0.0f;
    struct Link
    {
        Vector3f start, end;
        float radius = 0.0f;
        bool biDirectional = false;
        int area = 0;
        // Column and row of the end points, filled by CellOf while the link is checked. They hold
        // nothing meaningful if that check failed.
        int startCell[2], endCell[2];
    };
    std::vector<Link> links;
};

// On false, some components of v may already be overwritten.
bool ReadVector(const nlohmann::json& value, Vector3f& v)
{
    if (!value.is_array() || value.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        if (!value[i].is_number())
            return false;
        v[i] = value[i].get<float>();
        if (!std::isfinite(v[i]))
            return false;
    }
    return true;
}

// An optional key that is absent counts as success and leaves the output at its default.
bool ReadNumber(const nlohmann::json& object, const char* key, float& out, bool required, bool positive, const std::string& path,
                std::vector<std::string>& errors)
{
    if (!object.contains(key))
    {
        if (required)
            errors.push_back(path + "." + key + ": missing");
        return !required;
    }
    const nlohmann::json& value = object[key];
    if (!value.is_number() || !std::isfinite(value.get<double>()) || (positive ? value.get<double>() <= 0.0 : value.get<double>() < 0.0))
    {
        errors.push_back(path + "." + key + (positive ? ": must be a number above 0" : ": must be a number of at least 0"));
        return false;
    }
    out = value.get<float>();
    return true;
}

// Everything outside the grid reads as blocked, so neighbour tests at the rim and tiles that reach
// past the grid need no special case.
char CellAt(const Description& d, int c, int r)
{
    if (r < 0 || r >= int(d.rows.size()) || c < 0 || c >= d.width)
        return '#';
    return d.rows[size_t(r)][size_t(c)];
}

// A digit is walkable as well; it also chooses the polygon's area.
bool Walkable(const Description& d, int c, int r)
{
    const char cell = CellAt(d, c, r);
    return cell == '.' || (cell >= '0' && cell <= '9');
}

// Finds the cell under a point, whatever its height. With the origin at x = 10 and cells of 2, x =
// 13 gives floor(1.5), column 1. False when the point is off the grid or over a blocked cell.
bool CellOf(const Description& d, const Vector3f& p, int* cell)
{
    // Floor and not a cast: a point half a cell before the origin must give -1 and be refused,
    // where truncation would give cell 0.
    const float c = std::floor((p.x - d.origin.x) / d.cellSize);
    const float r = std::floor((p.z - d.origin.z) / d.cellSize);
    // Tested while still float and in negated form, so that a NaN is refused and a huge value
    // never reaches the conversion to int.
    if (!(c >= 0.0f && r >= 0.0f && c < float(d.width) && r < float(d.rows.size())))
        return false;
    cell[0] = int(c);
    cell[1] = int(r);
    return Walkable(d, cell[0], cell[1]);
}

// Collects as many faults as it can, in stages: a later stage runs only if the earlier ones found
// none, since it computes with their values.
bool ReadDescription(const nlohmann::json& json, const std::string& path, Description& d, std::vector<std::string>& errors)
{
    // The caller's list may already hold errors, so success means that it has not grown.
    const size_t before = errors.size();
    if (!json.is_object())
    {
        errors.push_back(path + ": must be an object");
        return false;
    }
    static const char* const kKeys[] = {"origin", "cellSize", "tileCells", "rows", "height", "climb", "radius", "offMeshLinks"};
    for (const auto& item : json.items())
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return item.key() == k; }) == std::end(kKeys))
            errors.push_back(path + "." + item.key() + ": not a key of a navigation mesh");
    if (!json.contains("origin") || !ReadVector(json["origin"], d.origin))
        errors.push_back(path + ".origin: must be three numbers");
    ReadNumber(json, "cellSize", d.cellSize, true, true, path, errors);
    ReadNumber(json, "height", d.height, true, true, path, errors);
    ReadNumber(json, "climb", d.climb, false, false, path, errors);
    ReadNumber(json, "radius", d.radius, false, false, path, errors);
    // A tile's tree stores positions as 16-bit numbers with 8 steps per cell, which limits a tile
    // to 65534 / 8, that is 8191 cells a side.
    if (!json.contains("tileCells") || !json["tileCells"].is_number_integer() || json["tileCells"].get<int64_t>() < 1 ||
        json["tileCells"].get<int64_t>() * kQuantStepsPerCell > 65534)
        errors.push_back(path + ".tileCells: must be a whole number from 1 to " + std::to_string(int(65534 / kQuantStepsPerCell)));
    else
        d.tileCells = json["tileCells"].get<int>();
    if (!json.contains("rows") || !json["rows"].is_array() || json["rows"].empty())
        errors.push_back(path + ".rows: must be a list of text rows");
    else
    {
        for (size_t r = 0; r < json["rows"].size(); ++r)
        {
            const nlohmann::json& row = json["rows"][r];
            const std::string rowPath = path + ".rows[" + std::to_string(r) + "]";
            if (!row.is_string() || row.get<std::string>().empty())
            {
                errors.push_back(rowPath + ": must be a text of cells");
                continue;
            }
            const std::string text = row.get<std::string>();
            if (r > 0 && int(text.size()) != d.width)
                errors.push_back(rowPath + ": must be as long as the first row (" + std::to_string(d.width) + " cells)");
            // The first row sets the width that later rows are measured against.
            if (r == 0)
                d.width = int(text.size());
            for (char c : text)
                if (c != '.' && c != '#' && !(c >= '0' && c <= '9'))
                {
                    errors.push_back(rowPath + ": '" + std::string(1, c) + "' is not a cell ('.' walkable, '#' blocked, a digit an area)");
                    break;
                }
            d.rows.push_back(text);
        }
    }
    // CellOf divides by the cell size and indexes the rows, so the links can't be checked against
    // a faulty grid.
    if (errors.size() != before)
        return false;
    // Every corner and the tree's quantisation must stay finite.
    const float extent = d.cellSize * float(std::max(d.width, int(d.rows.size())) + d.tileCells);
    // The extent includes one more tile because the last one may reach past the grid. A cell size
    // that is above 0 in JSON but becomes 0 as a float is caught here too, as 8 / 0 is infinite.
    if (!std::isfinite(kQuantStepsPerCell / d.cellSize) || !std::isfinite(extent) || !std::isfinite(d.origin.x + extent) ||
        !std::isfinite(d.origin.z + extent) || !std::isfinite(d.origin.x - extent) || !std::isfinite(d.origin.z - extent))
    {
        errors.push_back(path + ".cellSize: the cells and the origin must give finite positions");
        return false;
    }

    if (json.contains("offMeshLinks"))
    {
        const nlohmann::json& links = json["offMeshLinks"];
        if (!links.is_array())
        {
            errors.push_back(path + ".offMeshLinks: must be a list");
            return false;
        }
        for (size_t i = 0; i < links.size(); ++i)
        {
            const std::string linkPath = path + ".offMeshLinks[" + std::to_string(i) + "]";
            const nlohmann::json& l = links[i];
            Description::Link link;
            if (!l.is_object())
            {
                errors.push_back(linkPath + ": must be an object");
                continue;
            }
            // CellOf runs only on a point that was read in full, so one fault gives one message.
            if (!l.contains("start") || !ReadVector(l["start"], link.start))
                errors.push_back(linkPath + ".start: must be three numbers");
            else if (!CellOf(d, link.start, link.startCell))
                errors.push_back(linkPath + ".start: not over a walkable cell of the mesh");
            if (!l.contains("end") || !ReadVector(l["end"], link.end))
                errors.push_back(linkPath + ".end: must be three numbers");
            else if (!CellOf(d, link.end, link.endCell))
                errors.push_back(linkPath + ".end: not over a walkable cell of the mesh");
            ReadNumber(l, "radius", link.radius, true, true, linkPath, errors);
            if (l.contains("biDirectional") && !l["biDirectional"].is_boolean())
                errors.push_back(linkPath + ".biDirectional: must be true or false");
            else
                link.biDirectional = l.value("biDirectional", false);
            // The area shares a byte with the polygon type, which WriteTile puts at bit 6; values
            // up to 31 stay clear of it.
            if (l.contains("area") && (!l["area"].is_number_integer() || l["area"].get<int64_t>() < 0 || l["area"].get<int64_t>() > 31))
                errors.push_back(linkPath + ".area: must be a whole number from 0 to 31");
            else
                link.area = l.value("area", 0);
            d.links.push_back(link);
        }
        // The loop below reads the cells of every link, and these are set only for links without a
        // fault. Past this point the index in d.links is also the index in the JSON list.
        if (errors.size() != before)
            return false;
        for (size_t i = 0; i < d.links.size(); ++i)
        {
            const Description::Link& link = d.links[i];
            // Whole division turns a cell into its tile. With tiles of 16 cells, columns 15 and 16
            // are in tiles 0 and 1, which is allowed; columns 15 and 32 are two tiles apart and
            // refused. The link record can name only its own tile or one of eight sides.
            const int dx = link.endCell[0] / d.tileCells - link.startCell[0] / d.tileCells;
            const int dy = link.endCell[1] / d.tileCells - link.startCell[1] / d.tileCells;
            if (std::abs(dx) > 1 || std::abs(dy) > 1)
                errors.push_back(path + ".offMeshLinks[" + std::to_string(i) + "].end: must lie in the start's tile or a neighbouring one");
        }
    }
    return errors.size() == before;
}

// The reverse of NavSideOffset, found by trying the eight sides. An offset that matches none gives
// kNavSideInsideTile, so a caller must not pass tiles further away than a neighbour.
int SideOf(int dx, int dy)
{
    for (int side = 0; side < 8; ++side)
    {
        int sx, sy;
        NavSideOffset(side, sx, sy);
        if (sx == dx && sy == dy)
            return side;
    }
    return kNavSideInsideTile;
}

// A ground polygon's bounds in quantisation steps, counted from the minimum corner of its tile.
struct QuantBox
{
    uint16_t min[3], max[3];
    int polygon;
};

// A subtree over items[begin, end) in depth-first order; a leaf per item, an inner node the union
// of its items with the negated count of its subtree's nodes.
void BuildBVTree(std::vector<QuantBox>& items, int begin, int end, std::vector<NavBVNode>& nodes)
{
    // The position is kept, not the reference, because the recursive calls add nodes and may move
    // the storage. That is why the node is looked up again as "inner" after them.
    const size_t at = nodes.size();
    nodes.push_back(NavBVNode());
    NavBVNode& node = nodes[at];
    if (end - begin == 1)
    {
        std::memcpy(node.boundsMin, items[size_t(begin)].min, sizeof(node.boundsMin));
        std::memcpy(node.boundsMax, items[size_t(begin)].max, sizeof(node.boundsMax));
        node.index = items[size_t(begin)].polygon;
        return;
    }
    uint16_t lo[3] = {0xFFFF, 0xFFFF, 0xFFFF}, hi[3] = {0, 0, 0};
    for (int i = begin; i < end; ++i)
        for (int a = 0; a < 3; ++a)
        {
            lo[a] = std::min(lo[a], items[size_t(i)].min[a]);
            hi[a] = std::max(hi[a], items[size_t(i)].max[a]);
        }
    // Splits along the longest axis of the union; on a tie the earlier axis stays.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (hi[a] - lo[a] > hi[axis] - lo[axis])
            axis = a;
    // Stable, so that items with equal minimums keep their order and the same description gives
    // the same bytes with any standard library.
    std::stable_sort(items.begin() + begin, items.begin() + end, [axis](const QuantBox& a, const QuantBox& b) { return a.min[axis] < b.min[axis]; });
    // With at least two items neither half is empty, so the recursion ends, and halving keeps it
    // shallow.
    const int middle = begin + (end - begin) / 2;
    BuildBVTree(items, begin, middle, nodes);
    BuildBVTree(items, middle, end, nodes);
    NavBVNode& inner = nodes[at];
    std::memcpy(inner.boundsMin, lo, sizeof(lo));
    std::memcpy(inner.boundsMax, hi, sizeof(hi));
    // Adding the count to the node's position leads past its subtree, to where a search goes on
    // when the box is missed. Three items make 5 nodes, so the root gets -5. Leaves hold a polygon
    // index of 0 or more, so the sign tells the two apart.
    inner.index = -int32_t(nodes.size() - at);
}

// Adds the raw bytes of the items, without padding between calls, so T must be a plain structure
// that can be copied with memcpy.
template <class T>
void Append(std::vector<uint8_t>& out, const T* items, size_t count)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T) * count);
    // An empty vector's data may be null, which memcpy does not accept even for 0 bytes.
    if (count != 0)
        std::memcpy(out.data() + at, items, sizeof(T) * count);
}

template <class T>
void Append(std::vector<uint8_t>& out, const T& item)
{
    Append(out, &item, 1);
}

// One tile's data; empty when the tile holds nothing.
std::vector<uint8_t> WriteTile(const Description& d, int tx, int ty, int& polygonCount, int& vertexCount)
{
    // The tile covers n by n cells from (c0, r0), even where that reaches past the last row or
    // column.
    const int n = d.tileCells;
    const int c0 = tx * n, r0 = ty * n;
    // Numbers the polygons before any is built, because an edge towards +x or +z refers to a cell
    // that has not been visited yet. The building loop below must walk the cells in this same
    // order, or the neighbour numbers would point at other polygons.
    std::map<int, int> polygonOfCell; // cell r * width + c -> polygon index
    for (int r = r0; r < r0 + n; ++r)
        for (int c = c0; c < c0 + n; ++c)
            if (Walkable(d, c, r))
                polygonOfCell.emplace(r * d.width + c, int(polygonOfCell.size()));
    // A link belongs to the tile it starts in. Tiles where one only ends are counted too, since
    // they need room for a record; a link that stays within the tile counts as its own alone.
    std::vector<const Description::Link*> own;
    int incoming = 0;
    for (const Description::Link& link : d.links)
    {
        const bool startsHere = link.startCell[0] / n == tx && link.startCell[1] / n == ty;
        const bool endsHere = link.endCell[0] / n == tx && link.endCell[1] / n == ty;
        if (startsHere)
            own.push_back(&link);
        else if (endsHere)
            ++incoming;
    }
    const int groundCount = int(polygonOfCell.size());
    polygonCount = groundCount + int(own.size());
    // WriteNavMeshData takes the empty result as "no tile here". Link ends lie over walkable
    // cells, so no link is lost this way.
    if (polygonCount == 0)
        return {};

    std::vector<Vector3f> vertices;
    std::map<int, uint16_t> vertexOfCorner;
    // Returns the vertex of a grid corner, creating it on first use, so that neighbouring cells of
    // the tile share theirs.
    auto corner = [&](int c, int r) {
        // A row has one more corner than cells. At width 4, corner (4, 0) has key 4 and corner (0,
        // 1) key 5; multiplying by the width alone would give both 4.
        const int key = r * (d.width + 1) + c;
        auto found = vertexOfCorner.find(key);
        if (found != vertexOfCorner.end())
            return found->second;
        // May wrap in a very large tile; the count itself is passed on in full, and
        // WriteNavMeshData refuses the tile by it.
        const uint16_t index = uint16_t(vertices.size());
        vertices.push_back(Vector3f(d.origin.x + float(c) * d.cellSize, d.origin.y, d.origin.z + float(r) * d.cellSize));
        vertexOfCorner.emplace(key, index);
        return index;
    };

    std::vector<NavPolygon> polygons;
    // Counts the link records to reserve, an upper estimate and not the number that will be used.
    int linkCount = 0;
    // The walkable cell across each edge: edge 0 faces -x, 1 +z, 2 +x, 3 -z.
    static const int kEdgeDx[4] = {-1, 0, 1, 0}, kEdgeDy[4] = {0, 1, 0, -1};
    for (int r = r0; r < r0 + n; ++r)
        for (int c = c0; c < c0 + n; ++c)
        {
            if (!Walkable(d, c, r))
                continue;
            NavPolygon p;
            // Clears padding as well, so that the bytes written are the same on every run. It also
            // leaves neighbour code 0, no neighbour, on the edges skipped below.
            std::memset(&p, 0, sizeof(p));
            p.firstLink = uint32_t(kNavNoLink);
            // Clockwise seen from above (x right, z up).
            p.vertices[0] = corner(c, r);
            p.vertices[1] = corner(c, r + 1);
            p.vertices[2] = corner(c + 1, r + 1);
            p.vertices[3] = corner(c + 1, r);
            p.vertexCount = 4;
            p.flags = 1;
            const char cell = CellAt(d, c, r);
            p.areaAndType = uint8_t(cell == '.' ? 0 : cell - '0');
            // Edge e runs from vertex e to the next one, so the offsets above must match the
            // vertex order: edge 0 joins (c, r) and (c, r + 1), the side facing -x.
            for (int e = 0; e < 4; ++e)
            {
                const int nc = c + kEdgeDx[e], nr = r + kEdgeDy[e];
                if (!Walkable(d, nc, nr))
                    continue;
                if (nc >= c0 && nc < c0 + n && nr >= r0 && nr < r0 + n)
                {
                    // Stored plus one because 0 means no neighbour: polygon 0 is written as 1.
                    p.neighbours[e] = uint16_t(1 + polygonOfCell[nr * d.width + nc]);
                    ++linkCount;
                }
                else
                {
                    // The polygon across the border has a number only in its own tile, so just the
                    // direction is stored, marked as external.
                    p.neighbours[e] = uint16_t(kNavExternalLink | SideOf(kEdgeDx[e], kEdgeDy[e]));
                    linkCount += kLinksPerBorderEdge;
                }
            }
            polygons.push_back(p);
        }

    std::vector<NavOffMeshLink> offMeshLinks;
    // Link polygons come after all ground polygons, which is what offMeshBase in the header
    // states. Their two vertices are free positions and so don't go through corner().
    for (const Description::Link* link : own)
    {
        NavPolygon p;
        std::memset(&p, 0, sizeof(p));
        p.firstLink = uint32_t(kNavNoLink);
        p.vertices[0] = uint16_t(vertices.size());
        vertices.push_back(link->start);
        p.vertices[1] = uint16_t(vertices.size());
        vertices.push_back(link->end);
        p.LinkState() = kNavLinkActivated;
        p.vertexCount = 2;
        p.flags = 1;
        p.areaAndType = uint8_t(link->area | (kNavPolygonOffMeshLink << 6));
        NavOffMeshLink record;
        std::memset(&record, 0, sizeof(record));
        std::memcpy(record.start, &link->start, sizeof(record.start));
        std::memcpy(record.end, &link->end, sizeof(record.end));
        record.radius = link->radius;
        record.costOverride = -1.0f;
        // Taken before the polygon is pushed, so it is the index that the polygon is about to get.
        // OffMeshLinkPolygonRefs builds its references from it.
        record.polygon = uint16_t(polygons.size());
        record.flags = link->biDirectional ? kNavOffMeshLinkBidirectional : 0;
        // The tile the link ends in, as seen from this one; an end in this tile is marked as
        // inside.
        record.side = uint8_t(SideOf(link->endCell[0] / n - tx, link->endCell[1] / n - ty));
        if (link->endCell[0] / n == tx && link->endCell[1] / n == ty)
            record.side = kNavSideInsideTile;
        polygons.push_back(p);
        offMeshLinks.push_back(record);
        linkCount += kLinksPerOwnOffMeshLink;
    }
    // One record for each link that arrives from another tile.
    linkCount += incoming;

    std::vector<NavDetailMesh> detailMeshes;
    std::vector<NavDetailTriangle> triangles;
    // The detail meshes run parallel to the polygons, so a link polygon gets an entry too, with no
    // triangles. A square is split along the diagonal from vertex 0 to vertex 2.
    for (const NavPolygon& p : polygons)
    {
        NavDetailMesh mesh = {0, uint32_t(triangles.size()), 0, 0};
        if (p.GetType() == kNavPolygonGround)
        {
            triangles.push_back({{0, 1, 2}, 0});
            triangles.push_back({{0, 2, 3}, 0});
            mesh.triangleCount = 2;
        }
        detailMeshes.push_back(mesh);
    }

    NavTileHeader h;
    std::memset(&h, 0, sizeof(h));
    h.magic = kNavTileMagic;
    h.version = kNavTileVersion;
    h.x = tx;
    h.y = ty;
    h.polygonCount = polygonCount;
    h.vertexCount = int(vertices.size());
    h.linkCount = linkCount;
    h.detailMeshCount = polygonCount;
    h.detailTriangleCount = int(triangles.size());
    h.offMeshLinkCount = int(offMeshLinks.size());
    h.offMeshBase = groundCount;
    h.walkableHeight = d.height;
    h.walkableRadius = d.radius;
    h.walkableClimb = d.climb;
    // The bounds are those of the full tile, not of its walkable part. In a grid 10 cells wide
    // with tiles of 4, the third tile spans columns 8 to 12. The ground is flat, so both heights
    // are the origin's.
    h.boundsMin[0] = d.origin.x + float(c0) * d.cellSize;
    h.boundsMin[1] = d.origin.y;
    h.boundsMin[2] = d.origin.z + float(r0) * d.cellSize;
    h.boundsMax[0] = d.origin.x + float(c0 + n) * d.cellSize;
    h.boundsMax[1] = d.origin.y;
    h.boundsMax[2] = d.origin.z + float(r0 + n) * d.cellSize;
    // Steps per world unit: cells of 0.5 give a factor of 16, so one cell is 8 steps.
    h.bvQuantFactor = kQuantStepsPerCell / d.cellSize;

    std::vector<NavBVNode> nodes;
    // Only the ground polygons go into the tree; link polygons are left out.
    if (groundCount > 0)
    {
        std::vector<QuantBox> items;
        for (int i = 0; i < groundCount; ++i)
        {
            const NavPolygon& p = polygons[size_t(i)];
            Vector3f lo = vertices[p.vertices[0]], hi = lo;
            for (int v = 1; v < p.vertexCount; ++v)
            {
                lo = Min(lo, vertices[p.vertices[v]]);
                hi = Max(hi, vertices[p.vertices[v]]);
            }
            QuantBox box;
            for (int a = 0; a < 3; ++a)
            {
                // Rounding the minimum down and the maximum up can only enlarge a box, so no
                // polygon falls outside its own. The largest tile reaches 8191 * 8 = 65528 steps,
                // which leaves room in 16 bits for a maximum rounded up.
                box.min[a] = uint16_t(std::floor((lo[a] - h.boundsMin[a]) * h.bvQuantFactor));
                box.max[a] = uint16_t(std::ceil((hi[a] - h.boundsMin[a]) * h.bvQuantFactor));
            }
            box.polygon = i;
            items.push_back(box);
        }
        BuildBVTree(items, 0, groundCount, nodes);
    }
    // The tree has 2 * groundCount - 1 nodes, or none without ground.
    h.bvNodeCount = int(nodes.size());
    vertexCount = h.vertexCount;

    // No offsets are written, so the order of the sections is part of the format and the header's
    // counts are what locates them.
    std::vector<uint8_t> out;
    Append(out, h);
    Append(out, vertices.data(), vertices.size());
    Append(out, polygons.data(), polygons.size());
    // Room only: the mesh builds the links when it loads.
    const std::vector<NavLink> links(static_cast<size_t>(linkCount), NavLink{0, 0, 0, 0, 0, 0});
    Append(out, links.data(), links.size());
    Append(out, detailMeshes.data(), detailMeshes.size());
    Append(out, triangles.data(), triangles.size());
    Append(out, nodes.data(), nodes.size());
    Append(out, offMeshLinks.data(), offMeshLinks.size());
    return out;
}

// The fewest bits that can number count items: 5 items need 3, and one item or none needs 0. The
// 64-bit shift keeps counts near the int limit from overflowing.
int BitsFor(int count)
{
    int bits = 0;
    while ((int64_t(1) << bits) < count)
        ++bits;
    return bits;
}
} // namespace

// On false the data is left as it was. A grid with no walkable cell is no error: it gives a header
// with a tile count of 0.
bool WriteNavMeshData(const nlohmann::json& json, const std::string& path, std::vector<uint8_t>& data, std::vector<std::string>& errors)
{
    Description d;
    if (!ReadDescription(json, path, d, errors))
        return false;
    // Rounded up, so that a remainder gets its own tile: 10 cells in tiles of 4 make 3.
    const int tilesX = (d.width + d.tileCells - 1) / d.tileCells;
    const int tilesY = (int(d.rows.size()) + d.tileCells - 1) / d.tileCells;
    std::vector<std::vector<uint8_t>> tiles;
    int maxPolygons = 0, maxVertices = 0;
    // Row by row; the order in which OffMeshLinkPolygonRefs lists its references comes from here.
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx)
        {
            int polygons = 0, vertexCount = 0;
            std::vector<uint8_t> tile = WriteTile(d, tx, ty, polygons, vertexCount);
            // Empty tiles take no slot, so a tile's number is its place among those kept and can't
            // be computed from tx and ty, which are in its own header.
            if (tile.empty())
                continue;
            maxPolygons = std::max(maxPolygons, polygons);
            maxVertices = std::max(maxVertices, vertexCount);
            tiles.push_back(std::move(tile));
        }
    // All references of the mesh divide their 32 bits in the same way, so the largest tile
    // decides. This is why every tile is built before the first is written.
    const int tileBits = BitsFor(int(tiles.size()));
    const int polyBits = BitsFor(maxPolygons);
    // 100 tiles need 7 bits and 256 polygons 8, which leaves 17 for the salt. Tile and polygon
    // bits together may take up to 22.
    if (32 - tileBits - polyBits < kMinSaltBits)
    {
        errors.push_back(path + ".rows: " + std::to_string(tiles.size()) + " tiles of up to " + std::to_string(maxPolygons) +
                         " polygons need more than " + std::to_string(32 - kMinSaltBits) + " bits of a polygon reference; use larger or fewer tiles");
        return false;
    }
    // Polygon indices of a tile are 15-bit in the neighbour codes, vertex indices 16-bit.
    if (maxPolygons > 0x7FFF || maxVertices > 0xFFFF)
    {
        errors.push_back(path + ".tileCells: a tile of " + std::to_string(maxPolygons) + " polygons and " + std::to_string(maxVertices) +
                         " vertices holds more than 32767 polygons or 65535 vertices");
        return false;
    }

    NavMeshDataHeader header;
    std::memset(&header, 0, sizeof(header));
    header.magic = kNavMeshDataMagic;
    header.version = kNavMeshDataVersion;
    header.tileCount = int32_t(tiles.size());
    std::memcpy(header.params.origin, &d.origin, sizeof(header.params.origin));
    header.params.tileWidth = float(d.tileCells) * d.cellSize;
    header.params.tileDepth = float(d.tileCells) * d.cellSize;
    // These limits are the counts that the bit widths above come from; the references written
    // below fit only that division.
    header.params.maxTiles = int32_t(tiles.size());
    header.params.maxPolygons = maxPolygons;

    data.clear();
    Append(data, header);
    // Each tile is preceded by its reference and its size in bytes. With 3 tile bits and 4 polygon
    // bits, tile 2 gets 128 + 32 = 160; the polygon bits stay 0, free for a polygon's index.
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        // Salt 1 in the slot of the tile's order.
        const NavTileRef ref = (1u << (tileBits + polyBits)) | (uint32_t(i) << polyBits);
        Append(data, ref);
        Append(data, int32_t(tiles[i].size()));
        Append(data, tiles[i].data(), tiles[i].size());
    }
    return true;
}
