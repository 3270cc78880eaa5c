#pragma once

#include "Runtime/Seams/Seam.h"

// The text layout cache. Filled by the text subsystem when it is built; until then there is no
// cache to prune or clear.
class GUISeam
{
public:
    virtual ~GUISeam() = default;

    // Player loop: the text layout cache's per-frame prune.
    virtual void PruneTextGeneratorCache() {}
    // Level loads and shut-down empty the text layout cache.
    virtual void ClearTextGeneratorCache() {}
};
