#pragma once

#include "Runtime/GfxDevice/GfxResourceReloader.h"

// The engine's resources as a device reload reaches them: every loaded texture unloads and uploads
// again, every shader but the built-in default parses its text again after the grab-pass textures
// are forgotten (the pool's textures they pointed at go with the context), every render texture
// releases its surfaces.
class ResourceReloader final : public GfxResourceReloader
{
public:
    void ReloadAllTextures() override;
    void ReloadAllShaders() override;
    void ReleaseAllRenderTextures() override;
};

ResourceReloader& GetResourceReloader();
