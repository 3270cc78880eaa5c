#pragma once

// A small probe set: four probes at the corners of the unit tetrahedron (x, y, z axes and the
// origin), one inner tetrahedron, and one outer cell over the hull face x + y + z = 1 whose rays
// all point along the face normal. Probe i's coefficients are all i + 1.
#include "Common/TransferTestSupport.h"
#include "Runtime/Camera/LightProbes.h"

#include <cmath>

namespace LightProbesFixture
{
using RecordTransferTest::Bytes;
using RecordTransferTest::Layout;

struct Cell
{
    int indices[4];
    int neighbors[4];
    float matrix[12];
};

inline std::vector<Cell> Cells(int outerKind)
{
    const float s = 1.0f / std::sqrt(3.0f);
    Cell inner = {{0, 1, 2, 3}, {0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}};
    // Quadratic (any negative but -1): A = 0, B = 1, C = -(x + y + z - 1) / sqrt(3), so t is the
    // distance of P from the face.
    Cell outer = {{0, 1, 2, outerKind}, {1, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 1, -s, -s, -s, s}};
    if (outerKind == -1)
    {
        // Cubic t^3 - 6t^2 + 11t - 6 (roots 1, 2 and 3) for every P.
        const float cubic[12] = {0, 0, 0, -6, 0, 0, 0, 11, 0, 0, 0, -6};
        std::copy(cubic, cubic + 12, outer.matrix);
    }
    return {inner, outer};
}

// The stored form: name, positions, coefficients, cells, hull rays.
inline Bytes Fixture(int outerKind = -2, int coefficientCount = 4, int rayCount = 4, int badCorner = 0, int badNeighbor = 0)
{
    const float s = 1.0f / std::sqrt(3.0f);
    Layout layout;
    layout.String("LightProbes");
    const float positions[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    layout.U32(4);
    for (const auto& p : positions)
        layout.F32(p[0]).F32(p[1]).F32(p[2]);
    layout.U32(uint32_t(coefficientCount));
    for (int i = 0; i < coefficientCount; ++i)
        for (int k = 0; k < 27; ++k)
            layout.F32(float(i + 1));
    const std::vector<Cell> cells = Cells(outerKind);
    layout.U32(uint32_t(cells.size()));
    for (size_t c = 0; c < cells.size(); ++c)
    {
        for (int i = 0; i < 4; ++i)
            layout.I32(c == 0 && i == 0 && badCorner != 0 ? badCorner : cells[c].indices[i]);
        for (int i = 0; i < 4; ++i)
            layout.I32(c == 1 && i == 0 && badNeighbor != 0 ? badNeighbor : cells[c].neighbors[i]);
        for (float e : cells[c].matrix)
            layout.F32(e);
    }
    layout.U32(uint32_t(rayCount));
    for (int i = 0; i < rayCount; ++i)
        layout.F32(s).F32(s).F32(s);
    return layout.bytes;
}
} // namespace LightProbesFixture
