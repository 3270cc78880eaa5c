#pragma once

#include "Runtime/Seams/Seam.h"

// Render textures and their temporary pool (part of the graphics devices). Filled when render
// textures are built; until then there are none.
class RenderTextureSeam
{
public:
    virtual ~RenderTextureSeam() = default;

    virtual void CreateTempRenderTexturePool() {}
    virtual void DestroyTempRenderTexturePool() {}
    // Per frame: the pool ages its textures and destroys those unused for 15 frames.
    virtual void UpdateTemporaryRenderTextures() {}
    // Destroys every texture the temporary pool holds, when the pool exists.
    virtual void ReleaseTempRenderTextures() {}
    // Makes the back buffer the render target and releases every render texture's surfaces.
    virtual void ReleaseAllRenderTextures() {}
};
