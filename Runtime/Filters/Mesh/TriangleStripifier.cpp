/*
 * Converts triangle lists to one strip and strips back to lists. Init fills the adjacency by
 * sorting the triangles' edges so that equal ones meet and can be linked. Compute needs a
 * successful Init; it lets ComputeBestStrip walk the links from each triangle not yet tagged as
 * used, collects the strips in the run arrays and has ConnectAllStrips join them. Both directions
 * rest on one winding rule: the triangle at an odd strip position has its first two vertices
 * swapped.
 */
#include "Runtime/Filters/Mesh/TriangleStripifier.h"

#include <algorithm>
#include <numeric>

namespace
{
// One side of one triangle. The smaller vertex comes first, so neighbours that run along it in
// opposite directions, 4 to 7 and 7 to 4, give equal keys.
struct EdgeRecord
{
    uint32_t smaller, larger, triangle;
};

// Triangle 5 with edge 2 packs to 0x80000005. Edge numbers are 0 to 2, so the top two bits are not
// both set and no link equals kNoNeighbour.
inline uint32_t MakeLink(uint32_t triangle, uint32_t edge) { return (triangle & 0x3FFFFFFFu) | (edge << 30); }
inline uint32_t LinkTriangle(uint32_t link) { return link & 0x3FFFFFFFu; }
} // namespace

template<class Index>
bool TriangleAdjacency::Init(const Index* indices, uint32_t triangleCount)
{
    m_Triangles.resize(triangleCount);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        Triangle& triangle = m_Triangles[t];
        for (int k = 0; k < 3; ++k)
        {
            triangle.vertices[k] = uint32_t(indices[3 * t + k]);
            triangle.links[k] = kNoNeighbour;
        }
    }
    return CreateDatabase();
}

template bool TriangleAdjacency::Init(const uint16_t* indices, uint32_t triangleCount);
template bool TriangleAdjacency::Init(const uint32_t* indices, uint32_t triangleCount);

bool TriangleAdjacency::CreateDatabase()
{
    std::vector<EdgeRecord> edges;
    edges.reserve(m_Triangles.size() * 3);
    for (uint32_t t = 0; t < m_Triangles.size(); ++t)
    {
        const uint32_t a = m_Triangles[t].vertices[0], b = m_Triangles[t].vertices[1], c = m_Triangles[t].vertices[2];
        edges.push_back({std::min(a, b), std::max(a, b), t});
        edges.push_back({std::min(a, c), std::max(a, c), t});
        edges.push_back({std::min(b, c), std::max(b, c), t});
    }
    // Successive stable sorts by triangle, smaller and larger vertex: the larger vertex is the
    // primary key, the triangle index the last one, the order within a triangle kept.
    std::stable_sort(edges.begin(), edges.end(), [](const EdgeRecord& x, const EdgeRecord& y) {
        if (x.larger != y.larger)
            return x.larger < y.larger;
        if (x.smaller != y.smaller)
            return x.smaller < y.smaller;
        return x.triangle < y.triangle;
    });
    for (size_t i = 0; i < edges.size();)
    {
        size_t end = i + 1;
        while (end < edges.size() && edges[end].smaller == edges[i].smaller && edges[end].larger == edges[i].larger)
            ++end;
        // A run of one is a border and keeps kNoNeighbour, a run of two links its triangles both
        // ways, and a longer run refuses the whole mesh; clearing the triangles leaves nothing
        // half linked.
        if (end - i >= 3)
        {
            m_Triangles.clear();
            return false;
        }
        if (end - i == 2)
        {
            const uint32_t t0 = edges[i].triangle, t1 = edges[i + 1].triangle;
            const uint8_t e0 = FindEdge(t0, edges[i].smaller, edges[i].larger);
            const uint8_t e1 = FindEdge(t1, edges[i].smaller, edges[i].larger);
            m_Triangles[t0].links[e0] = MakeLink(t1, e1);
            m_Triangles[t1].links[e1] = MakeLink(t0, e0);
        }
        i = end;
    }
    return true;
}

uint8_t TriangleAdjacency::FindEdge(uint32_t t, uint32_t v0, uint32_t v1) const
{
    const uint32_t* v = m_Triangles[t].vertices;
    auto is = [&](uint32_t p, uint32_t q) { return (p == v0 && q == v1) || (p == v1 && q == v0); };
    if (is(v[0], v[1]))
        return 0;
    if (is(v[0], v[2]))
        return 1;
    if (is(v[1], v[2]))
        return 2;
    return kNoEdge;
}

// Reads the sides in winding order: for (4, 7, 9), 9 to 4 gives 1 while 4 to 9 gives kNoEdge.
uint8_t TriangleAdjacency::FindDirectedEdge(uint32_t t, uint32_t from, uint32_t to) const
{
    const uint32_t* v = m_Triangles[t].vertices;
    if (v[0] == from && v[1] == to)
        return 0;
    if (v[2] == from && v[0] == to)
        return 1;
    if (v[1] == from && v[2] == to)
        return 2;
    return kNoEdge;
}

int TriangleAdjacency::GetConnectivity(uint32_t t) const
{
    int count = 0;
    for (uint32_t link : m_Triangles[t].links)
        count += link != kNoNeighbour ? 1 : 0;
    return count;
}

bool TriangleStripifier::Init(const uint16_t* indices, uint32_t triangleCount)
{
    m_HasAdjacency = m_Adjacency.Init(indices, triangleCount);
    return m_HasAdjacency;
}

bool TriangleStripifier::Init(const uint32_t* indices, uint32_t triangleCount)
{
    m_HasAdjacency = m_Adjacency.Init(indices, triangleCount);
    return m_HasAdjacency;
}

// Enters triangle t by its side x, y and appends x, y and then one vertex per triangle, so a walk
// over n triangles returns n + 2. Both vertices must belong to t. parity is 0 when x to y follows
// t's winding and 1 when it runs against it.
uint32_t TriangleStripifier::TrackStrip(uint32_t t, uint32_t x, uint32_t y, int parity, std::vector<uint8_t>& tags,
                                        std::vector<uint32_t>& strip, std::vector<uint32_t>& visited) const
{
    const size_t begin = strip.size();
    strip.push_back(x);
    strip.push_back(y);
    for (;;)
    {
        // The third corner: the position taken by neither x nor y (degenerate triangles repeat a
        // vertex, so positions are matched, not values).
        const uint32_t* v = m_Adjacency.GetTriangle(t).vertices;
        int px = -1, py = -1;
        for (int k = 0; k < 3 && px < 0; ++k)
            if (v[k] == x)
                px = k;
        for (int k = 0; k < 3 && py < 0; ++k)
            if (k != px && v[k] == y)
                py = k;
        int pz = 0;
        while (pz == px || pz == py)
            ++pz;
        const uint32_t z = v[pz];
        strip.push_back(z);
        visited.push_back(t);
        // Tagged before the link is followed: a triangle that repeats a vertex can be linked to
        // itself, and the tag then ends the walk.
        tags[t] = 1;
        const uint8_t edge = m_Adjacency.FindEdge(t, y, z);
        parity ^= 1;
        if (edge == TriangleAdjacency::kNoEdge)
            break;
        const uint32_t link = m_Adjacency.GetTriangle(t).links[edge];
        if (link == TriangleAdjacency::kNoNeighbour)
            break;
        const uint32_t u = LinkTriangle(link);
        if (u >= m_Adjacency.GetTriangleCount() || tags[u] != 0)
            break;
        // Neighbours wound alike run along a shared side in opposite directions. After (0, 1, 2)
        // the parity is 1 and the neighbour must hold 2 to 1, as (2, 1, 3) does, giving the strip
        // 0 1 2 3; one wound the other way ends the strip.
        const uint8_t directed = parity == 0 ? m_Adjacency.FindDirectedEdge(u, y, z) : m_Adjacency.FindDirectedEdge(u, z, y);
        if (directed == TriangleAdjacency::kNoEdge)
            break;
        t = u;
        x = y;
        y = z;
    }
    return uint32_t(strip.size() - begin);
}

uint32_t TriangleStripifier::ComputeBestStrip(uint32_t t)
{
    const uint32_t* v = m_Adjacency.GetTriangle(t).vertices;
    const uint32_t starts[3][2] = {{v[0], v[1]}, {v[2], v[0]}, {v[1], v[2]}};
    std::vector<uint32_t> best, bestVisited;
    uint32_t bestForward = 0;
    for (const auto& start : starts)
    {
        // Each start works on its own copy of the tags, so a losing attempt marks nothing; the
        // winner's triangles are tagged after the loop.
        std::vector<uint8_t> tags = m_Tags;
        std::vector<uint32_t> strip, visited;
        const uint32_t forward = TrackStrip(t, start[0], start[1], 0, tags, strip, visited);
        std::reverse(strip.begin(), strip.end());
        std::reverse(visited.begin(), visited.end());
        // Once reversed, the strip ends with t's three vertices. They are cut off, and the second
        // walk, which starts in t again, appends them anew before it goes on past the starting
        // edge. The tags of the first walk stay set, so no triangle it took is used again.
        const uint32_t x = strip[forward - 3], y = strip[forward - 2];
        strip.resize(forward - 3);
        TrackStrip(t, x, y, 1, tags, strip, visited);
        if (strip.size() > best.size())
        {
            best = std::move(strip);
            bestVisited = std::move(visited);
            bestForward = forward;
        }
    }
    for (uint32_t triangle : bestVisited)
        m_Tags[triangle] = 1;
    const uint32_t triangles = uint32_t(best.size()) - 2;
    // In the reversed strip t sits at position bestForward - 3 with its vertices backwards, which
    // is right at odd positions. An odd bestForward makes that position even and the winding
    // wrong. Up to 4 vertices this is repaired by swapping the second and third, beyond that by
    // turning the strip round.
    if ((bestForward & 1) != 0)
    {
        if (best.size() <= 4)
            std::swap(best[1], best[2]);
        else
        {
            std::reverse(best.begin(), best.end());
            // Turned round, t starts at best.size() - bestForward, which has to be even. With 6
            // vertices and bestForward 5 that is 1, so the first vertex is doubled to shift
            // everything by one.
            if (((best.size() - bestForward) & 1) != 0)
                best.insert(best.begin(), best.front());
        }
    }
    m_RunLengths.push_back(uint32_t(best.size()));
    m_RunVertices.insert(m_RunVertices.end(), best.begin(), best.end());
    return triangles;
}

void TriangleStripifier::ConnectAllStrips(Result& result) const
{
    result.stripCount = m_RunLengths.empty() ? 0 : 1;
    result.lengths.clear();
    result.vertices.clear();
    size_t position = 0;
    for (size_t s = 0; s < m_RunLengths.size(); ++s)
    {
        const uint32_t* strip = m_RunVertices.data() + position;
        uint32_t length = m_RunLengths[s];
        position += length;
        if (s > 0)
        {
            // 0 1 2 and 5 6 7 join as 0 1 2 2 5 5 5 6 7: the repeats make only degenerate
            // triangles, and 5 6 7 starts at position 6. An even start keeps its winding.
            result.vertices.push_back(result.vertices.back());
            result.vertices.push_back(strip[0]);
            if ((result.vertices.size() & 1) != 0)
            {
                // A strip with a doubled front already has a spare vertex; dropping it leaves the
                // second one at an odd position, as in its run.
                if (length > 1 && strip[1] == strip[0])
                {
                    ++strip;
                    --length;
                }
                else
                    result.vertices.push_back(strip[0]);
            }
        }
        result.vertices.insert(result.vertices.end(), strip, strip + length);
    }
    if (result.stripCount == 1)
        result.lengths.push_back(uint32_t(result.vertices.size()));
}

bool TriangleStripifier::Compute(Result& result)
{
    if (!m_HasAdjacency)
        return false;
    const uint32_t count = m_Adjacency.GetTriangleCount();
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [this](uint32_t a, uint32_t b) { return m_Adjacency.GetConnectivity(a) < m_Adjacency.GetConnectivity(b); });
    m_Tags.assign(count, 0);
    m_RunLengths.clear();
    m_RunVertices.clear();
    // The order is fixed beforehand, and connectivity is not updated as triangles are used. Those
    // taken by an earlier strip are skipped, so each triangle enters exactly one strip.
    for (uint32_t next = 0; next < count; ++next)
        if (m_Tags[order[next]] == 0)
            ComputeBestStrip(order[next]);
    ConnectAllStrips(result);
    return true;
}

bool StripifyIndices(const uint32_t* indices, uint32_t indexCount, dynamic_array<uint32_t>& output)
{
    output.clear();
    if (indexCount == 0)
        return false;
    TriangleStripifier stripifier;
    TriangleStripifier::Result result;
    if (!stripifier.Init(indices, indexCount / 3) || !stripifier.Compute(result) || result.stripCount != 1)
        return false;
    output.assign(result.vertices.data(), result.vertices.data() + result.vertices.size());
    return true;
}

namespace
{
template<class Index>
inline bool IsDegenerate(const Index* s) { return s[0] == s[1] || s[0] == s[2] || s[1] == s[2]; }

template<class Index>
uint32_t CountTriangles(const Index* strip, uint32_t length)
{
    uint32_t count = 0;
    // Written as i + 2 < length because length - 2 would wrap round for lengths 0 and 1.
    for (uint32_t i = 0; i + 2 < length; ++i)
        count += IsDegenerate(strip + i) ? 0 : 1;
    return count;
}

template<class Index, class Out>
uint32_t ToTriangles(const Index* strip, uint32_t length, Out* destination)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i + 2 < length; ++i)
    {
        // Skipping does not shift i, so the winding keeps following the strip position: 0 1 2 2 5
        // 5 5 6 7 gives (0, 1, 2) and (5, 6, 7).
        if (IsDegenerate(strip + i))
            continue;
        const bool odd = (i & 1) != 0;
        *destination++ = Out(odd ? strip[i + 1] : strip[i]);
        *destination++ = Out(odd ? strip[i] : strip[i + 1]);
        *destination++ = Out(strip[i + 2]);
        ++count;
    }
    return count;
}

template<class Index>
void Append(const Index* strip, uint32_t length, dynamic_array<int>& triangles)
{
    const size_t old = triangles.size();
    // Counted with the same degenerate test that ToTriangles applies, so each uninitialized
    // element gets written.
    triangles.resize_uninitialized(old + size_t(CountTriangles(strip, length)) * 3);
    ToTriangles(strip, length, triangles.data() + old);
}
} // namespace

uint32_t CountStripTriangles(const uint16_t* strip, uint32_t length) { return CountTriangles(strip, length); }
uint32_t CountStripTriangles(const uint32_t* strip, uint32_t length) { return CountTriangles(strip, length); }
uint32_t StripToTriangles(const uint32_t* strip, uint32_t length, uint32_t* destination) { return ToTriangles(strip, length, destination); }
uint32_t StripToTriangles(const uint16_t* strip, uint32_t length, uint32_t* destination) { return ToTriangles(strip, length, destination); }
uint32_t StripToTriangles(const uint16_t* strip, uint32_t length, uint16_t* destination) { return ToTriangles(strip, length, destination); }
void AppendStripAsTriangles(const uint16_t* strip, uint32_t length, dynamic_array<int>& triangles) { Append(strip, length, triangles); }
void AppendStripAsTriangles(const uint32_t* strip, uint32_t length, dynamic_array<int>& triangles) { Append(strip, length, triangles); }
