#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Seams/Seam.h"

// Textures and images. Filled by the texture subsystem when it is built; until then there is
// nothing to upload or filter.
class TextureSeam
{
public:
    virtual ~TextureSeam() = default;

    // Main thread, during a load: uploads what the loading thread queued for upload.
    virtual void UploadQueuedTextures() {}
    // Quality settings: anisotropic filtering mode (0 off, 1 per texture, 2 forced) and the number
    // of top mip levels all textures skip (reload re-uploads them when it changes).
    virtual void SetAnisotropicFilteringMode(int mode) {}
    virtual void SetMasterTextureLimit(int limit, bool reloadTextures) {}
    // The device texture ID of a texture (the cursor table keeps it); absent: its instance ID.
    virtual int GetTextureID(Object& texture) { return texture.GetInstanceID(); }
    // Whether the device renders in linear colour space (sRGB textures and framebuffers); absent:
    // gamma only.
    virtual bool SupportsLinearRendering() { return false; }
    // After a lost context: every texture unloads its GL data and uploads it again.
    virtual void ReloadAllTextures() {}
};
