#pragma once

// A terrain's place among its neighbours, for sampling heights and normals across terrain borders:
// its height map and the links of the terrains adjacent toward −x (left), +x (right), −z (bottom)
// and +z (top), each null when there is none (or its data is gone). The terrain renderer owns one
// and keeps it current; a bare height map has no neighbours.

class Heightmap;

struct TerrainNeighborLinks
{
    const Heightmap* heightmap = nullptr;
    const TerrainNeighborLinks* left = nullptr;
    const TerrainNeighborLinks* right = nullptr;
    const TerrainNeighborLinks* bottom = nullptr;
    const TerrainNeighborLinks* top = nullptr;
};
