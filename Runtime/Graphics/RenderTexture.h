#pragma once

#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Utilities/LinkedList.h"

// A texture the engine draws into: a colour surface, an optional one-sample resolve surface (for
// anti-aliasing on devices that cannot render multisampled into textures) and a depth surface,
// made on first use (Create, SetActive, GrabPixels). Once made, its layout setters refuse changes
// with an error. Every render texture is in one global list, so that all can be released
// together. Main thread.
class RenderTexture : public Texture
{
public:
    static constexpr int kClassID = kClassRenderTexture;

    RenderTexture(MemoryLabel label, ObjectCreationMode mode);
    // Released with the warning when active; the secondary identifier is freed.
    ~RenderTexture() override;
    int GetClassID() const override { return kClassID; }

    // m_Width, m_Height, m_AntiAliasing, m_DepthFormat, m_ColorFormat, m_MipMap, m_SRGB, aligned to
    // 4, m_TextureSettings; after the named-object part.
    DECLARE_OBJECT_SERIALIZE()

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    int GetMemoryFootprint() const override;

    int GetDimension() const override { return m_Dimension; }
    bool HasMipMap() const override { return m_MipMap; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice(bool) override {}

    // Render textures can be used: the device renders to textures and the global switch is on.
    static bool IsEnabled();
    // Off: the back buffer becomes active and every render texture is released.
    static void SetEnabled(bool enabled);
    // The back buffer becomes active, then every render texture is released.
    static void ReleaseAll();
    // Selects the texture (made first when needed; a failure selects the back buffer), or the back
    // buffer for null. face: a cube face or -1. flags: bit 0 keeps the viewport, bit 1 resolves
    // the previous target even when the colour surface stays, bits 2-3 go to the device.
    static bool SetActive(RenderTexture* texture, int face = -1, uint32_t flags = 0);
    static RenderTexture* GetActive();
    // The device writes sRGB when the project is linear and the texture (if any) is sRGB.
    static void ApplySRGBWrite(RenderTexture* texture);
    static bool SupportsStencil(RenderTexture* texture);

    // Makes the surfaces; false, with the error logged, when it cannot.
    bool Create();
    bool IsCreated() const { return m_ColorHandle != nullptr || m_DepthHandle != nullptr; }
    void Release();
    void ReleaseWithWarning();
    void DiscardContents(bool color = true, bool depth = true);
    void MarkRestoreExpected() {}
    // Copies the rectangle of the current framebuffer into the texture (made first when needed).
    void GrabPixels(int x, int y, int width, int height);
    void CorrectVerticalTexelSize(bool upright);

    // The setters: each refuses a change once created.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDimension(int dimension);
    void SetVolumeDepth(int depth);
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipMap);
    void SetSRGB(bool sRGB);
    void SetRandomWrite(bool randomWrite);
    bool GetRandomWrite() const { return m_RandomWrite; }
    void SetDepthFormat(int format);
    void SetColorFormat(int format);
    void SetDiscardHint(bool hint) { m_DiscardHint = hint; }
    void SetDepthHint(bool hint) { m_DepthHint = hint; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetVolumeDepth() const { return m_VolumeDepth; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetSRGB() const { return m_SRGB; }
    bool GetDiscardHint() const { return m_DiscardHint; }
    bool GetDepthHint() const { return m_DepthHint; }
    bool HasDepthTexture() const { return m_HasDepthTexture; }
    TextureID GetSecondaryTextureID() const { return m_SecondaryTexID; }
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetResolveSurfaceHandle() const { return m_ResolveHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }
    // Texel size from the size: scale (1, 1), texel (1 / width, 1 / height).
    void UpdateTexelSize();

private:
    void DestroySurfaces();

    int m_Width = 256;
    int m_Height = 256;
    int m_AntiAliasing = 1;
    int m_VolumeDepth = 1;
    int m_ColorFormat = kRTFormatARGB32;
    int m_DepthFormat = kDepthFormat24;
    int m_Dimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_SRGB = false;
    bool m_RandomWrite = false;
    bool m_DiscardHint = false;
    bool m_DepthHint = false;
    TextureID m_SecondaryTexID = 0;
    RenderSurfaceHandle m_ColorHandle = nullptr;
    RenderSurfaceHandle m_ResolveHandle = nullptr;
    RenderSurfaceHandle m_DepthHandle = nullptr;
    ListNode<RenderTexture> m_Node;
    bool m_HasDepthTexture = false;
};

// Sets the device's render targets for a texture (null: the back buffer) of the size, with the
// viewport and the projection flip to match. True when the target changed.
bool SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, RenderTexture* texture,
                      int width, int height, int face, uint32_t flags);

// Bytes per pixel of a render-texture format and of a depth format (memory accounting).
int GetRenderTextureFormatBytes(int format);
int GetDepthFormatBytes(int depthFormat);

void RegisterRenderTextureClassID();
