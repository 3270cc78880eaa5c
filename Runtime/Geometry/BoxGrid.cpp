#include "Runtime/Geometry/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace
{
// At most this many cells on an axis, and about this many cells a box in all.
constexpr int kMaxCellsPerAxis = 64;
constexpr float kCellsPerBox = 4.0f;
// A box filed under more cells than this is answered for every query instead.
constexpr int kMaxCellsOfABox = 8;

// How far a box's or query's bounds are grown before they are mapped to cells: beyond the rounding
// of the overlap test |c1 - c2| <= e1 + e2 against the grid's min and max, so that two boxes that
// overlap by that test always share a cell.
float Slack(float centre, float extent) { return (std::fabs(centre) + extent) * 1e-5f + 1e-6f; }
} // namespace

void BoxGrid::Build(const MinMaxAABB& region, const AABB* boxes, size_t count)
{
    m_Entries.clear();
    m_Wide.clear();
    m_Count = count;
    Vector3f size(0.0f, 0.0f, 0.0f);
    Vector3f boxSizes(0.0f, 0.0f, 0.0f);
    m_Union = MinMaxAABB();
    for (size_t i = 0; i < count; ++i)
    {
        boxSizes = boxSizes + boxes[i].m_Extent * 2.0f;
        for (int axis = 0; axis < 3; ++axis)
        {
            const float centre = boxes[i].m_Center[axis];
            const float extent = boxes[i].m_Extent[axis];
            const float slack = Slack(centre, extent);
            // A box of NaN bounds overlaps nothing: it takes no part.
            if (centre - extent - slack < m_Union.m_Min[axis])
                m_Union.m_Min[axis] = centre - extent - slack;
            if (centre + extent + slack > m_Union.m_Max[axis])
                m_Union.m_Max[axis] = centre + extent + slack;
        }
    }
    const bool empty = region.IsEmpty() || count == 0;
    m_Origin = empty ? Vector3f(0.0f, 0.0f, 0.0f) : region.m_Min;
    if (!empty)
        size = region.m_Max - region.m_Min;
    // Cells about the size of the average box, a few per box in all.
    int total = 1;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float average = count > 0 ? boxSizes[axis] / float(count) : 0.0f;
        float cells = average > 0.0f && std::isfinite(size[axis]) ? size[axis] / average : 1.0f;
        cells = std::clamp(cells, 1.0f, float(kMaxCellsPerAxis));
        m_Cells[axis] = int(cells);
        total *= m_Cells[axis];
    }
    const float budget = std::max(1.0f, kCellsPerBox * float(count));
    while (float(total) > budget)
    {
        int widest = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (m_Cells[axis] > m_Cells[widest])
                widest = axis;
        total /= m_Cells[widest];
        m_Cells[widest] = std::max(1, m_Cells[widest] / 2);
        total *= m_Cells[widest];
    }
    for (int axis = 0; axis < 3; ++axis)
        m_Scale[axis] = size[axis] > 0.0f && std::isfinite(size[axis]) ? float(m_Cells[axis]) / size[axis] : 0.0f;

    // Counts per cell, their starts, then the entries in index order.
    m_CellStart.assign(size_t(total) + 1, 0);
    std::vector<CellRange> ranges(count);
    for (size_t i = 0; i < count; ++i)
    {
        const CellRange r = RangeOf(boxes[i]);
        ranges[i] = r;
        const int covered = (r.max[0] - r.min[0] + 1) * (r.max[1] - r.min[1] + 1) * (r.max[2] - r.min[2] + 1);
        if (covered > kMaxCellsOfABox)
        {
            m_Wide.push_back(int(i));
            ranges[i].min[0] = 1;
            ranges[i].max[0] = 0;
            continue;
        }
        for (int z = r.min[2]; z <= r.max[2]; ++z)
            for (int y = r.min[1]; y <= r.max[1]; ++y)
                for (int x = r.min[0]; x <= r.max[0]; ++x)
                    ++m_CellStart[size_t((z * m_Cells[1] + y) * m_Cells[0] + x) + 1];
    }
    for (size_t c = 1; c < m_CellStart.size(); ++c)
        m_CellStart[c] += m_CellStart[c - 1];
    m_Entries.resize(size_t(m_CellStart.back()));
    std::vector<int> fill(m_CellStart.begin(), m_CellStart.end() - 1);
    for (size_t i = 0; i < count; ++i)
    {
        const CellRange& r = ranges[i];
        for (int z = r.min[2]; z <= r.max[2]; ++z)
            for (int y = r.min[1]; y <= r.max[1]; ++y)
                for (int x = r.min[0]; x <= r.max[0]; ++x)
                    m_Entries[size_t(fill[size_t((z * m_Cells[1] + y) * m_Cells[0] + x)]++)] = int(i);
    }
}

inline BoxGrid::CellRange BoxGrid::RangeOf(const AABB& box) const
{
    CellRange r;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float centre = box.m_Center[axis];
        const float extent = box.m_Extent[axis];
        const float slack = Slack(centre, extent);
        const float low = (centre - extent - slack - m_Origin[axis]) * m_Scale[axis];
        const float high = (centre + extent + slack - m_Origin[axis]) * m_Scale[axis];
        const int last = m_Cells[axis] - 1;
        // NaN bounds cover the whole axis.
        r.min[axis] = low >= 0.0f ? (low < float(last) ? int(low) : last) : 0;
        r.max[axis] = high <= float(last) ? (high >= 0.0f ? int(high) : 0) : last;
    }
    return r;
}

size_t BoxGrid::Query(const AABB& box, int* out) const
{
    const CellRange r = RangeOf(box);
    const int covered = (r.max[0] - r.min[0] + 1) * (r.max[1] - r.min[1] + 1) * (r.max[2] - r.min[2] + 1);
    size_t n = 0;
    // A query over many cells takes every box rather than gathering them cell by cell.
    if (covered > kMaxCellsOfABox)
    {
        for (size_t i = 0; i < m_Count; ++i)
            out[n++] = int(i);
        return n;
    }
    for (int index : m_Wide)
        out[n++] = index;
    const size_t wide = n;
    for (int z = r.min[2]; z <= r.max[2]; ++z)
        for (int y = r.min[1]; y <= r.max[1]; ++y)
            for (int x = r.min[0]; x <= r.max[0]; ++x)
            {
                const size_t cell = size_t((z * m_Cells[1] + y) * m_Cells[0] + x);
                const int* const begin = m_Entries.data() + m_CellStart[cell];
                const int* const end = m_Entries.data() + m_CellStart[cell + 1];
                if (covered == 1)
                {
                    // One cell holds each box once, in order.
                    for (const int* e = begin; e != end; ++e)
                        out[n++] = *e;
                    continue;
                }
                for (const int* e = begin; e != end; ++e)
                    // A box under several of the query's cells is answered once.
                    if (std::find(out + wide, out + n, *e) == out + n)
                        out[n++] = *e;
            }
    if (n > 1 && (wide > 0 || covered > 1))
        std::sort(out, out + n);
    return n;
}
