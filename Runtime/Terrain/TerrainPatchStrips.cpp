/*
 * Builds the triangle lists that let a terrain patch meet coarser neighbours without cracks, and
 * caches each as a strip. BuildPatchIndices splits a patch into stitched edges, corners and a
 * regular grid; the three parts must fit exactly, or squares are missed or drawn twice.
 * GetPatchIndexStrip converts a list on first request and returns the cached strip afterwards.
 */
#include "Runtime/Terrain/TerrainPatchStrips.h"

#include <array>

#include "Runtime/Filters/Mesh/TriangleStripifier.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/NeverDestroyed.h"

namespace
{
// The largest number is V(16, 16) = 288, so 16 bits are ample.
uint16_t V(int i, int j) { return uint16_t(kPatchVertexSide * i + j); }

struct Corner
{
    int i, j;
};
using CornerTriangle = std::array<Corner, 3>;

void Emit(std::vector<uint16_t>& out, std::initializer_list<CornerTriangle> triangles)
{
    for (const CornerTriangle& t : triangles)
        for (const Corner& c : t)
            out.push_back(V(c.i, c.j));
}

// The triangles of one corner by the state of its two edges (both stitched, x-side full, z-side full).
void EmitCorner(std::vector<uint16_t>& out, int corner, bool xFull, bool zFull)
{
    // With both edges full the regular grid already reaches into this corner.
    if (xFull && zFull)
        return;
    // Each corner has three forms in the switch. Corner 1 with only its z-side full is 1 × 3 + 2 =
    // case 5.
    const int form = !xFull && !zFull ? 0 : (xFull ? 1 : 2);
    switch (corner * 3 + form)
    {
    case 0: Emit(out, {{{{0, 14}, {1, 15}, {1, 14}}}, {{{1, 15}, {2, 16}, {2, 15}}}, {{{0, 16}, {1, 15}, {0, 14}}}, {{{2, 16}, {1, 15}, {0, 16}}}}); break;
    case 1: Emit(out, {{{{0, 16}, {1, 15}, {0, 15}}}, {{{1, 15}, {2, 16}, {2, 15}}}, {{{2, 16}, {1, 15}, {0, 16}}}}); break;
    case 2: Emit(out, {{{{1, 15}, {1, 14}, {0, 14}}}, {{{0, 16}, {1, 15}, {0, 14}}}, {{{1, 15}, {0, 16}, {1, 16}}}}); break;
    case 3: Emit(out, {{{{15, 15}, {16, 14}, {15, 14}}}, {{{14, 16}, {15, 15}, {14, 15}}}, {{{15, 15}, {16, 16}, {16, 14}}}, {{{15, 15}, {14, 16}, {16, 16}}}}); break;
    case 4: Emit(out, {{{{15, 15}, {16, 16}, {16, 15}}}, {{{14, 16}, {15, 15}, {14, 15}}}, {{{15, 15}, {14, 16}, {16, 16}}}}); break;
    case 5: Emit(out, {{{{15, 14}, {15, 15}, {16, 14}}}, {{{15, 15}, {16, 16}, {16, 14}}}, {{{16, 16}, {15, 15}, {15, 16}}}}); break;
    case 6: Emit(out, {{{{1, 1}, {0, 2}, {1, 2}}}, {{{2, 0}, {1, 1}, {2, 1}}}, {{{1, 1}, {0, 0}, {0, 2}}}, {{{1, 1}, {2, 0}, {0, 0}}}}); break;
    case 7: Emit(out, {{{{1, 1}, {0, 0}, {0, 1}}}, {{{2, 0}, {1, 1}, {2, 1}}}, {{{1, 1}, {2, 0}, {0, 0}}}}); break;
    case 8: Emit(out, {{{{1, 2}, {1, 1}, {0, 2}}}, {{{1, 1}, {0, 0}, {0, 2}}}, {{{0, 0}, {1, 1}, {1, 0}}}}); break;
    case 9: Emit(out, {{{{16, 2}, {15, 1}, {15, 2}}}, {{{15, 1}, {14, 0}, {14, 1}}}, {{{16, 0}, {15, 1}, {16, 2}}}, {{{14, 0}, {15, 1}, {16, 0}}}}); break;
    case 10: Emit(out, {{{{16, 0}, {15, 1}, {16, 1}}}, {{{15, 1}, {14, 0}, {14, 1}}}, {{{14, 0}, {15, 1}, {16, 0}}}}); break;
    case 11: Emit(out, {{{{15, 1}, {15, 2}, {16, 2}}}, {{{16, 0}, {15, 1}, {16, 2}}}, {{{15, 1}, {16, 0}, {15, 0}}}}); break;
    }
}
} // namespace

std::vector<uint16_t> BuildPatchIndices(int edgeMask)
{
    const bool full0 = (edgeMask & 1) != 0;  // i = 0
    const bool full16 = (edgeMask & 2) != 0; // i = 16
    const bool fullTop = (edgeMask & 4) != 0; // j = 16
    const bool fullBottom = (edgeMask & 8) != 0; // j = 0
    std::vector<uint16_t> out;
    // The longest list is mask 15 with no stitching: 256 squares of two triangles.
    out.reserve(512 * 3);
    // Each step covers two squares with three triangles and skips the odd vertex on the border: c
    // = 0 joins (0, 2) straight to (0, 4) through (1, 3). The coarser neighbour has no vertex at
    // (0, 3), so using it could open a crack. The steps span 2 to 14; the ends belong to the
    // corners.
    for (int c = 0; c <= 10; c += 2)
        if (!full0)
            Emit(out, {{{{1, c + 2}, {0, c + 2}, {1, c + 3}}}, {{{0, c + 2}, {0, c + 4}, {1, c + 3}}}, {{{0, c + 4}, {1, c + 4}, {1, c + 3}}}});
    for (int c = 0; c <= 10; c += 2)
        if (!full16)
            Emit(out, {{{{15, c + 2}, {15, c + 3}, {16, c + 2}}}, {{{16, c + 2}, {15, c + 3}, {16, c + 4}}}, {{{16, c + 4}, {15, c + 3}, {15, c + 4}}}});
    for (int c = 0; c <= 10; c += 2)
        if (!fullTop)
            Emit(out, {{{{c + 2, 16}, {c + 3, 15}, {c + 2, 15}}}, {{{c + 3, 15}, {c + 2, 16}, {c + 4, 16}}}, {{{c + 4, 16}, {c + 4, 15}, {c + 3, 15}}}});
    for (int c = 0; c <= 10; c += 2)
        if (!fullBottom)
            Emit(out, {{{{c + 2, 0}, {c + 2, 1}, {c + 3, 1}}}, {{{c + 3, 1}, {c + 4, 0}, {c + 2, 0}}}, {{{c + 4, 0}, {c + 3, 1}, {c + 4, 1}}}});
    EmitCorner(out, 0, full0, fullTop);
    EmitCorner(out, 1, full16, fullTop);
    EmitCorner(out, 2, full0, fullBottom);
    EmitCorner(out, 3, full16, fullBottom);
    // A stitched edge gives up its outermost row of squares to the code above. For mask 0 the grid
    // is 14 × 14 squares, 392 triangles; with 72 from the edges and 16 from the corners that makes
    // 480.
    const int i0 = full0 ? 0 : 1;
    const int i1 = full16 ? 16 : 15;
    const int j0 = fullBottom ? 0 : 1;
    const int j1 = fullTop ? 16 : 15;
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i)
        {
            // Both triangles share the diagonal: square (1, 1) yields 18, 19, 36 and 18, 36, 35.
            out.insert(out.end(), {V(i, j), V(i, j + 1), V(i + 1, j + 1)});
            out.insert(out.end(), {V(i, j), V(i + 1, j + 1), V(i + 1, j)});
        }
    return out;
}

const std::vector<uint16_t>& GetPatchIndexStrip(int edgeMask)
{
    static NeverDestroyed<std::array<std::vector<uint16_t>, 16>> strips;
    // Higher bits are dropped, so 16 shares the strip of 0. An empty entry means not yet built,
    // and since the array never resizes, returned references stay valid.
    std::vector<uint16_t>& strip = (*strips)[size_t(edgeMask & 15)];
    if (!strip.empty())
        return strip;
    const std::vector<uint16_t> list = BuildPatchIndices(edgeMask & 15);
    // The stripifier works on 32-bit indices; the results are the same vertex numbers and fit back
    // into 16 bits.
    std::vector<uint32_t> wide(list.begin(), list.end());
    dynamic_array<uint32_t> converted;
    if (StripifyIndices(wide.data(), uint32_t(wide.size()), converted))
    {
        strip.assign(converted.begin(), converted.end());
        return strip;
    }
    // Each triangle as its own strip, joined by repeated indices; a triangle starting at an odd
    // position is flipped back by one more repeat so every triangle keeps the list's winding.
    ErrorString("A terrain patch index list did not convert into one strip; its triangles are joined instead");
    for (size_t t = 0; t < list.size(); t += 3)
    {
        if (!strip.empty())
        {
            strip.push_back(strip.back());
            strip.push_back(list[t]);
            // Triangles a b c and d e f become a b c c d d d e f. After the first two repeats the
            // size is 5, so a third is added and d e f starts at position 6, an even one. The
            // triangles in between repeat a vertex and draw nothing.
            if (strip.size() % 2 != 0)
                strip.push_back(list[t]);
        }
        strip.insert(strip.end(), {list[t], list[t + 1], list[t + 2]});
    }
    return strip;
}
