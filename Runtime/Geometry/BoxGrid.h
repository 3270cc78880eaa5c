#pragma once

// A uniform grid over a set of boxes, for finding the boxes a small query box may overlap without
// testing every one: each box is filed under the cells its bounds cover, a box covering many cells
// is kept aside and answered for every query. Queries answer a superset of the boxes that overlap
// (BoundsOverlap, faces touching count), in increasing index order and each once; the caller
// tests them. Made and queried by one thread.

#include <cmath>
#include <cstddef>
#include <vector>

#include "Runtime/Geometry/MinMaxAABB.h"

class BoxGrid
{
public:
    // Lays the grid over region (where the queries lie; boxes and queries beyond it fall into its
    // border cells) and files the boxes. The boxes are read only here.
    void Build(const MinMaxAABB& region, const AABB* boxes, size_t count);
    // Writes the indices of the boxes that may overlap box into out (room for every box); answers
    // their number.
    size_t Query(const AABB& box, int* out) const;
    // False when no box can overlap a box within min .. max (the bounds of a segment, say), by a
    // test against the boxes' union alone.
    bool MayMeet(const Vector3f& min, const Vector3f& max) const
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            const float slack = (std::fabs(min[axis]) + std::fabs(max[axis])) * 1e-5f + 1e-6f;
            if (!(max[axis] + slack >= m_Union.m_Min[axis] && min[axis] - slack <= m_Union.m_Max[axis]))
                return false;
        }
        return true;
    }

private:
    struct CellRange
    {
        int min[3];
        int max[3];
    };
    CellRange RangeOf(const AABB& box) const;

    size_t m_Count = 0;
    MinMaxAABB m_Union; // of the boxes, each grown by its slack
    int m_Cells[3] = {1, 1, 1};
    Vector3f m_Origin = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Scale = Vector3f(0.0f, 0.0f, 0.0f); // cells per unit
    std::vector<int> m_CellStart;                  // each cell's first entry, and the end
    std::vector<int> m_Entries;                    // box indices by cell, increasing within a cell
    std::vector<int> m_Wide;                       // boxes covering too many cells, increasing
};
