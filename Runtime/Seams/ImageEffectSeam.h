#pragma once

#include "Runtime/Seams/Seam.h"

class Camera;
class RenderTexture;

// Image effects (a camera's "OnRenderImage" filters), the flare layer and full-screen blits. Filled
// when image effects are built; until then a camera has no filters, never grabs the screen and
// draws no flares.
class ImageEffectSeam
{
public:
    virtual ~ImageEffectSeam() = default;

    // The camera's filter chain is prepared for this render (its temporary textures taken).
    virtual void PrepareImageFilters(Camera& camera) {}
    // The texture the camera draws into instead of its target: the first filter texture, or with
    // lastResult the previous filter run's result; null for none.
    virtual RenderTexture* GetImageFilterTarget(Camera& camera, bool lastResult) { return nullptr; }
    // The camera must draw to the screen and grab it for its filters.
    virtual bool NeedsScreenGrab(const Camera& camera) { return false; }
    // The camera's filters need a texture to read.
    virtual bool CalculateNeedsImageFilterTexture(const Camera& camera) { return false; }
    // Runs the camera's opaque-only filters (opaqueOnly) or its other filters into destination.
    virtual void RenderImageEffects(Camera& camera, RenderTexture* destination, bool opaqueOnly) {}
    // Draws the enabled flare layer (class 124) of the camera's game object.
    virtual void RenderFlareLayer(Camera& camera) {}
    // A full-screen quad into destination with the material's pass (source bound as "_MainTex").
    virtual void BlitWithMaterial(RenderTexture* source, RenderTexture* destination, int materialInstanceID, int pass) {}
};
