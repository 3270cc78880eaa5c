#pragma once

#include <cstdint>

class BaseRenderer;

// One renderer's record in the renderer scene (and the draw-mesh renderer's own copy).
struct SceneNode
{
    BaseRenderer* renderer = nullptr; // null for an empty occlusion slot
    int32_t layer = 0;
    int32_t occlusionIndex = -1;
    int32_t lodGroup = 0; // 0: none
    int32_t lodMask = 0;  // 0: not in a LOD group
    uint8_t rendererFlags[2] = {0, 0}; // the renderer's own; the scene does not read them
    uint8_t dirtyBounds = 0;           // bit 0: in the dirty list
    uint8_t pendingRemoval = 0;        // bit 0: removal deferred; never visible meanwhile
};

// Bits of a node's visibility byte.
enum SceneVisibility : uint8_t
{
    kVisibleThisFrame = 1,
    kVisibleLastFrame = 2,
    kBecameVisibleSent = 4,
};
