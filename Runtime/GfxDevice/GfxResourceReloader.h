#pragma once

// What a device asks of the resources above it when it has released its API objects (a lost
// context, ReleaseGfxResourcesByFlags): textures upload their data again, shaders parse their text
// again and forget the grab-pass textures taken from the temporary pool, render textures release
// their surfaces. The resources implement it (Runtime/Graphics/ResourceReloader.h); the Texture
// class's post-initialisation installs it. Without one a reload reaches only the device's own
// objects. Main thread.
class GfxResourceReloader
{
public:
    virtual void ReloadAllTextures() = 0;
    virtual void ReloadAllShaders() = 0;
    virtual void ReleaseAllRenderTextures() = 0;

protected:
    ~GfxResourceReloader() = default;
};

// Null: none. The object must outlive its setting.
void SetGfxResourceReloader(GfxResourceReloader* reloader);
GfxResourceReloader* GetGfxResourceReloader();
