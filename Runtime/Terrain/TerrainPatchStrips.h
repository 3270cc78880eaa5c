#pragma once

// The index lists of the 17 × 17-vertex terrain patches: vertex v(i, j) = 17·i + j (i along x,
// j along z). An edge mask has one bit per edge, set when that edge is at full resolution and clear
// when the neighbour across it is one level coarser and the edge is stitched: bit 0 the edge i = 0,
// bit 1 i = 16, bit 2 j = 16, bit 3 j = 0. Each mask's list covers the 256 squares once with
// 512 − 8·(stitched edges) triangles, all wound clockwise seen from above; full squares split from
// v(i, j) to v(i + 1, j + 1). The 16 strips are built on first use and shared by every patch of
// every terrain until the program exits. Main thread.

#include <cstdint>
#include <vector>

constexpr int kPatchVertexSide = 17;
constexpr int kPatchVertexCount = kPatchVertexSide * kPatchVertexSide;

// The triangle list of the mask (its low 4 bits), three vertex numbers a triangle.
std::vector<uint16_t> BuildPatchIndices(int edgeMask);

// The cached single strip of the mask's list (its low 4 bits). Should a list ever fail to become one
// strip, its strip is the list drawn as a strip of degenerate-joined triangles, never empty.
const std::vector<uint16_t>& GetPatchIndexStrip(int edgeMask);
