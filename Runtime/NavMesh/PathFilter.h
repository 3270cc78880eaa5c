#pragma once

#include <cstdint>

enum { kNavLayerCount = 32 };

// The layer costs (indexed by polygon area) and the walkable mask of an agent or a query. A polygon
// passes when its flags meet the mask and, for an off-mesh link, the link is activated.
struct PathFilter
{
    float costs[kNavLayerCount];
    uint32_t walkableMask;

    PathFilter() : PathFilter(0xFFFFFFFFu) {}
    explicit PathFilter(uint32_t mask) : walkableMask(mask)
    {
        for (float& cost : costs)
            cost = 1.0f;
    }
};
