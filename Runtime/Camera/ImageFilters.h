#pragma once

// Full-screen blits and a camera's image-filter chain. A blit draws a screen-filling quad from a
// source texture into a destination render texture (null: the screen) with a material's passes;
// BlitCopy uses the built-in copy material ("Hidden/BlitCopy"). A camera's ImageFilters run the
// filters of the behaviours on its game object ("OnRenderImage") as a chain: each reads the
// previous result and writes the next through temporary textures, the last one writing the
// camera's destination. Main thread.

#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Math/Vector2.h"

#include <vector>

class Behaviour;
class Camera;
class Material;
class RenderTexture;
class Texture;
struct RenderLoop;

// One filter: the behaviour and the function that runs it with a source and a destination.
struct ImageFilter
{
    using RenderFunction = void (*)(Behaviour& component, RenderTexture* source, RenderTexture* destination);

    Behaviour* component = nullptr;
    RenderFunction render = nullptr;
    bool transformsToLDR = false;
    bool opaque = false;
};

class ImageFilters
{
public:
    ImageFilters() = default;
    ~ImageFilters();
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // Into the opaque list or the other list, after the last filter whose component comes no
    // later on the game object (filters run in component order).
    void AddImageFilter(const ImageFilter& filter);
    // Every filter of that component and function, from both lists.
    void RemoveImageFilter(const Behaviour* component, ImageFilter::RenderFunction render);

    // Takes the two screen-sized targets (the first with depth) when there are filters or the
    // camera renders into the first target; logs once per run when render textures cannot be used.
    void Prepare(bool renderedIntoFirst, bool hdr, int antiAliasing);
    // One phase: the opaque list (after the opaque queues) or the other list (at the end), the last
    // filter writing destination.
    void RenderImageFilters(RenderTexture* destination, bool renderedIntoFirst, bool opaquePhase, bool composite, bool hdr);

    bool HasFilters() const { return !m_OpaqueFilters.empty() || !m_Filters.empty(); }
    const std::vector<ImageFilter>& GetOpaqueFilters() const { return m_OpaqueFilters; }
    const std::vector<ImageFilter>& GetFilters() const { return m_Filters; }
    RenderTexture* GetFirstTarget() const { return m_FirstTarget; }
    RenderTexture* GetSecondTarget() const { return m_SecondTarget; }
    RenderTexture* GetLastTarget() const { return m_LastTarget; }
    // The texture the final phase reads: the first target unless the opaque phase wrote the second.
    RenderTexture* GetFinalSource(bool renderedIntoFirst, bool composite) const;
    // Both prepared targets back to the pool.
    void ReleaseTargets();

private:
    std::vector<ImageFilter> m_OpaqueFilters;
    std::vector<ImageFilter> m_Filters;
    RenderTexture* m_FirstTarget = nullptr;
    RenderTexture* m_SecondTarget = nullptr;
    RenderTexture* m_LastTarget = nullptr;
};

// The camera's filter step: the opaque-only filters after the opaque queues, the others at the end
// of its render. A camera that drew to the screen first copies the screen into the source.
void RenderImageEffects(RenderLoop& loop, RenderTexture* destination, bool opaqueOnly);

// A temporary of the screen's size from the pool, with a 24-bit depth buffer when asked.
RenderTexture* GetImageFilterTarget(bool depth, bool hdr, bool linear, int antiAliasing);

// The surfaces a blit into the texture draws to (made first when needed): inside a chain, the
// chain's destination of the source's size keeps the source's depth. Null: the screen.
void GetRenderTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth);
// The destination's surfaces as the device's targets, and its sRGB writing.
void SetBlitRenderTarget(RenderTexture* destination, uint32_t flags);

// A quad over the unit square at depth 0.1, white, texture coordinates as the corners (the
// vertical one swapped when flipped).
void DrawBlitQuad(bool flip);
// Draws the material's pass (-1: every pass in order) over destination with source as "_MainTex".
// The destination becomes the target when setTarget, or when the active texture is multi-sampled.
// A pass out of range logs "Invalid pass number for Graphics.Blit" and draws nothing.
void BlitWithMaterial(Texture* source, RenderTexture* destination, Material* material, int pass, bool setTarget);
// Source into destination through the built-in copy material; nothing without it.
void BlitCopy(Texture* source, RenderTexture* destination);
// Every pass of the material with one texture-coordinate set per offset (in texels of the source)
// and "_BlurOffsets" = (first offset, 0, flipped).
void BlitMultiTap(Texture* source, RenderTexture* destination, Material* material, const Vector2f* offsets, int count);
// The copy material, made on first use from "Hidden/BlitCopy" of the script mapper; null without it.
Material* GetBlitCopyMaterial();
// A texture of the device's API (its native name, width x height texels) drawn over the bound
// framebuffer's screenWidth x screenHeight pixels through the copy material, after a clear of the
// colour to (0, 0, 0, 0) with the scissor off. One hidden texture stands for the native one (made
// on first use; it never deletes the native texture). False, drawing nothing, without a device, the
// copy material or a texture.
bool BlitNativeTextureOverScreen(uint32_t nativeTexture, int width, int height, int screenWidth, int screenHeight);
// The chain's source and destination while a filter runs (for the surfaces above).
bool IsInsideImageFilterChain();

// The message logged once per run when the filters cannot have render textures.
extern const char kImageFiltersUnsupportedMessage[];
extern const char kInvalidBlitPassMessage[];
