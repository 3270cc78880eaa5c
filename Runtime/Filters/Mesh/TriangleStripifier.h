#pragma once

// Triangle lists to one triangle strip and back. The stripifier follows edge adjacency, grows
// strips greedily from the least-connected triangles (three candidate starts each, the longest
// kept) and joins all strips into one with degenerate triangles. The reverse direction expands a
// strip into triangles, dropping degenerate ones and restoring the winding of odd triangles.

#include <cstdint>
#include <vector>

#include "Runtime/Utilities/dynamic_array.h"

// Per triangle: vertices A, B, C and one neighbour link per edge (the neighbour's triangle index
// in the low 30 bits, its own edge number in the top 2), kNoNeighbour for a border.
class TriangleAdjacency
{
public:
    static constexpr uint32_t kNoNeighbour = 0xFFFFFFFFu;
    static constexpr uint8_t kNoEdge = 255;

    struct Triangle
    {
        uint32_t vertices[3];
        uint32_t links[3];
    };

    // False when some edge is shared by three or more triangles.
    template<class Index>
    bool Init(const Index* indices, uint32_t triangleCount);

    uint32_t GetTriangleCount() const { return uint32_t(m_Triangles.size()); }
    const Triangle& GetTriangle(uint32_t t) const { return m_Triangles[t]; }
    // Undirected: {A, B} 0, {A, C} 1, {B, C} 2, kNoEdge for none.
    uint8_t FindEdge(uint32_t t, uint32_t v0, uint32_t v1) const;
    // Directed: A->B 0, C->A 1, B->C 2, kNoEdge for none.
    uint8_t FindDirectedEdge(uint32_t t, uint32_t from, uint32_t to) const;
    int GetConnectivity(uint32_t t) const;

private:
    bool CreateDatabase();
    std::vector<Triangle> m_Triangles;
};

class TriangleStripifier
{
public:
    struct Result
    {
        uint32_t stripCount = 0;
        std::vector<uint32_t> lengths;
        std::vector<uint32_t> vertices;
    };

    // Builds the adjacency; false when it cannot.
    bool Init(const uint16_t* indices, uint32_t triangleCount);
    bool Init(const uint32_t* indices, uint32_t triangleCount);
    // All strips, joined into one (stripCount 1; 0 without triangles). False without an adjacency.
    bool Compute(Result& result);

private:
    // Returns the number of triangles of the strip made from triangle t and appends it to the runs.
    uint32_t ComputeBestStrip(uint32_t t);
    uint32_t TrackStrip(uint32_t t, uint32_t x, uint32_t y, int parity, std::vector<uint8_t>& tags, std::vector<uint32_t>& strip,
                        std::vector<uint32_t>& visited) const;
    void ConnectAllStrips(Result& result) const;

    TriangleAdjacency m_Adjacency;
    bool m_HasAdjacency = false;
    std::vector<uint8_t> m_Tags;
    std::vector<uint32_t> m_RunLengths;
    std::vector<uint32_t> m_RunVertices;
};

// Clears output; false for no indices, for count / 3 triangles that do not make exactly one strip
// or when some edge is shared by three triangles. Extra indices beyond a multiple of 3 are ignored.
bool StripifyIndices(const uint32_t* indices, uint32_t indexCount, dynamic_array<uint32_t>& output);

// Triangles (s[i], s[i+1], s[i+2]) whose indices are pairwise different.
uint32_t CountStripTriangles(const uint16_t* strip, uint32_t length);
uint32_t CountStripTriangles(const uint32_t* strip, uint32_t length);
// Writes each such triangle, with its first two indices swapped when i is odd; answers the count.
uint32_t StripToTriangles(const uint32_t* strip, uint32_t length, uint32_t* destination);
uint32_t StripToTriangles(const uint16_t* strip, uint32_t length, uint32_t* destination);
uint32_t StripToTriangles(const uint16_t* strip, uint32_t length, uint16_t* destination);
// Grows triangles by 3 x the triangle count and writes them at its end.
void AppendStripAsTriangles(const uint16_t* strip, uint32_t length, dynamic_array<int>& triangles);
void AppendStripAsTriangles(const uint32_t* strip, uint32_t length, dynamic_array<int>& triangles);
