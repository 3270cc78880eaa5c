/*
 * Manages textures that can be drawn into: their settings, their device surfaces and which one is
 * the current target. Settings may change freely until Create makes the surfaces, after which the
 * setters guarded by MayChange refuse a new value until Release. SetActive creates surfaces on
 * demand and hands them to SetRenderTargets, which resolves the previous target, binds the new one
 * and sets viewport and projection flip. All render textures are linked in one list, so ReleaseAll
 * can drop every surface while the objects and their settings remain.
 */
#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Graphics/CameraRects.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
bool gRenderTexturesEnabled = true;

// Built on first use, so the list exists before the first texture links itself in, whatever the
// order of static initialisation.
List<RenderTexture>& AllRenderTextures()
{
    static List<RenderTexture> list;
    return list;
}

bool IsLinear() { return GetActiveColorSpace() == kLinearColorSpace; }

// Refuses a change of a created texture with the message; true when the change may go ahead.
bool MayChange(const RenderTexture& texture, bool changes, const char* message)
{
    // Setting a created texture to the value it already has passes silently; only a real change is
    // refused.
    if (!changes || !texture.IsCreated())
        return true;
    ErrorString(message);
    return false;
}
} // namespace

// Bytes per pixel, indexed by the format number, so the order of the entries must follow the
// format enumeration. Numbers outside the table count as 4.
int GetRenderTextureFormatBytes(int format)
{
    static const int kBytes[] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4};
    return format >= 0 && format < int(sizeof(kBytes) / sizeof(kBytes[0])) ? kBytes[format] : 4;
}

// A 24-bit depth takes 4 bytes, a whole 32-bit word per pixel. Formats other than these two count
// as no depth.
int GetDepthFormatBytes(int depthFormat) { return depthFormat == kDepthFormat16 ? 2 : depthFormat == kDepthFormat24 ? 4 : 0; }

RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode), m_Node(this)
{
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // The second texture ID is reserved for the depth surface, so that Create can make depth
    // readable beside the colour in m_TexID.
    if (GfxDevice* device = GetGfxDevicePtr())
        m_SecondaryTexID = device->CreateTextureID();
    AllRenderTextures().PushBack(m_Node);
}

RenderTexture::~RenderTexture()
{
    // Surfaces go first, while the device can still be told that this texture is no longer active.
    // Leaving the list afterwards keeps ReleaseAll from visiting a destroyed object.
    ReleaseWithWarning();
    m_Node.RemoveFromList();
    if (GfxDevice* device = GetGfxDevicePtr(); device != nullptr && m_SecondaryTexID != 0)
        device->FreeTextureID(m_SecondaryTexID);
}

bool RenderTexture::IsEnabled() { return GetGraphicsCaps().hasRenderToTexture && gRenderTexturesEnabled; }

// Disabling drops all surfaces, and from then on Create fails and SetActive falls back to the
// screen. Enabling recreates nothing by itself; each texture gets its surfaces again when it is
// next used.
void RenderTexture::SetEnabled(bool enabled)
{
    if (!enabled)
        ReleaseAll();
    gRenderTexturesEnabled = enabled;
}

void RenderTexture::ReleaseAll()
{
    // The screen is bound first so that no surface is destroyed while it is the current target.
    if (GetGfxDevicePtr() != nullptr)
        SetActive(nullptr);
    for (RenderTexture* texture : AllRenderTextures())
        texture->Release();
}

RenderTexture* RenderTexture::GetActive()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->GetActiveRenderTexture() : nullptr;
}

// Conversion on write happens only in linear colour space, for the screen (null) or a texture
// marked sRGB.
void RenderTexture::ApplySRGBWrite(RenderTexture* texture)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetSRGBWrite(IsLinear() && (texture == nullptr || texture->m_SRGB));
}

// Null asks about the depth buffer currently bound. The comparison relies on the numeric order of
// the depth formats: 16-bit depth and anything lower has no stencil.
bool RenderTexture::SupportsStencil(RenderTexture* texture)
{
    const int depthFormat = texture != nullptr ? texture->m_DepthFormat
                            : GetGfxDevicePtr() != nullptr ? GetGfxDevice().GetCurrentDepthFormat() : 0;
    return GetGraphicsCaps().hasRenderTargetStencil && depthFormat > kDepthFormat16;
}

// The second texture ID is not freed here but in the destructor, so a later Create can use it
// again. Clearing m_HasDepthTexture stops ApplySettings from applying settings to a depth texture
// that is gone.
void RenderTexture::DestroySurfaces()
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    device->DestroyRenderSurface(m_ColorHandle);
    device->DestroyRenderSurface(m_ResolveHandle);
    device->DestroyRenderSurface(m_DepthHandle);
    m_HasDepthTexture = false;
}

void RenderTexture::Release() { DestroySurfaces(); }

void RenderTexture::ReleaseWithWarning()
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device != nullptr && device->GetActiveRenderTexture() == this)
    {
        ErrorString("Releasing render texture that is set to be RenderTexture.active!");
        // The device must let go of this texture before its surfaces are destroyed, or it would
        // still refer to them as the active target.
        device->SetActiveRenderTexture(nullptr);
    }
    Release();
}

// Checks the settings against the device, makes the surfaces and then applies sampler settings and
// texel size. Old surfaces are released before the checks, so a failed call also leaves the
// texture without its former contents.
bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    GfxDevice& device = GetGfxDevice();
    const GraphicsCaps& caps = GetGraphicsCaps();
    Release();

    if (m_Width <= 0 || m_Height <= 0)
    {
        ErrorString("RenderTexture.Create failed: width & height must be larger than 0");
        return false;
    }
    if (m_Dimension == kTexDimCUBE && (!IsPowerOfTwo(m_Width) || m_Width != m_Height))
    {
        ErrorString("RenderTexture.Create failed: cube maps must be power of two and width must match height");
        return false;
    }
    if (!device.IsRenderTextureSizeSupported(m_Width, m_Height))
    {
        // Only power-of-two sizes are shrunk to fit; other sizes fail.
        if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height))
        {
            ErrorString("RenderTexture.Create failed: requested size is too large.");
            return false;
        }
        // The loop below never goes under 4 pixels a side, so with a smaller limit it would not
        // end.
        if (caps.maxRenderTextureSize <= 3)
        {
            ErrorString("RenderTexture.Create failed: maxRenderTextureSize is too small");
            return false;
        }
        // Halves both sides until the device accepts them. If the limit were 2048, 8192 x 16 would
        // become 4096 x 8 and then 2048 x 4. The floor of 4 can change the aspect ratio, and the
        // reduced size replaces the requested one for good.
        while (!device.IsRenderTextureSizeSupported(m_Width, m_Height))
        {
            m_Width = std::max(4, m_Width / 2);
            m_Height = std::max(4, m_Height / 2);
        }
        // Noted at once, because a failure further down returns before UpdateTexelSize would do
        // it.
        NoteTextureSizeChange();
    }
    // Computed after the shrinking above, so it describes the final size.
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    // The range tests must come before the table lookup, which the format indexes.
    if (m_ColorFormat < 0 || m_ColorFormat >= kRTFormatCount || !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorString("RenderTexture.Create failed: format unsupported.");
        return false;
    }
    if (!powerOfTwo && caps.npotRenderTextureSupport == kNPOTNone)
    {
        ErrorString("RenderTexture.Create failed: non-power-of-two sizes not supported.");
        return false;
    }
    if (m_Dimension == kTexDimCUBE && (!caps.hasRenderToCubemap || IsDepthRTFormat(m_ColorFormat)))
    {
        ErrorString("RenderTexture.Create failed: cubemap not supported.");
        return false;
    }
    if (m_Dimension == kTexDim3D)
    {
        ErrorString("RenderTexture.Create failed: volume texture not supported.");
        return false;
    }

    // When a condition fails, the surface is simply made without mip levels and Create goes on;
    // m_MipMap keeps the requested value.
    const bool mipMaps = m_MipMap && caps.hasRenderTextureMipGeneration && powerOfTwo && m_AntiAliasing <= 1;
    // Only 2D textures are multisampled. Other dimensions quietly use one sample, while
    // m_AntiAliasing stays as set.
    const int samples = m_Dimension == kTexDim2D && caps.hasMultiSample ? std::clamp(m_AntiAliasing, 1, 8) : 1;

    uint32_t colorFlags = 0;
    if (m_SRGB)
        colorFlags |= kSurfaceCreateSRGB;
    if (mipMaps)
        colorFlags |= kSurfaceCreateMipmap;
    if (m_RandomWrite)
        colorFlags |= kSurfaceCreateRandomWrite;
    uint32_t depthFlags = m_DepthHint ? kSurfaceCreateSampleOnly : 0;
    if (m_ColorFormat == kRTFormatShadowMap)
        depthFlags |= kSurfaceCreateShadowmap;

    if (IsDepthRTFormat(m_ColorFormat))
    {
        // The depth surface is the texture; the colour surface carries no storage.
        m_DepthHandle = device.CreateRenderDepthSurface(m_TexID, m_Width, m_Height, samples, m_Dimension,
                                                        std::max(int(kDepthFormat16), m_DepthFormat), depthFlags);
        // Texture ID 0 is passed here because m_TexID already belongs to the depth surface. The
        // colour surface is marked as never used only when it is single-sampled.
        m_ColorHandle = device.CreateRenderColorSurface(0, m_Width, m_Height, samples, m_VolumeDepth, m_Dimension,
                                                        m_ColorFormat, colorFlags | (samples == 1 ? kSurfaceCreateNeverUsed : 0));
    }
    else
    {
        // Without automatic resolve two surfaces are needed: a multisampled one to draw into,
        // which has no texture ID, and a single-sampled one behind m_TexID that shaders read.
        // SetRenderTargets copies the first into the second when the target changes.
        if (samples > 1 && !caps.hasMultiSampleAutoResolve)
        {
            m_ColorHandle = device.CreateRenderColorSurface(0, m_Width, m_Height, samples, m_VolumeDepth, m_Dimension,
                                                            m_ColorFormat, colorFlags);
            m_ResolveHandle = device.CreateRenderColorSurface(m_TexID, m_Width, m_Height, 1, m_VolumeDepth, m_Dimension,
                                                              m_ColorFormat, colorFlags);
        }
        else
            m_ColorHandle = device.CreateRenderColorSurface(m_TexID, m_Width, m_Height, samples, m_VolumeDepth,
                                                            m_Dimension, m_ColorFormat, colorFlags);
        // Depth can be read as a texture only for a single-sampled 2D target with a depth format
        // and device support. Otherwise the depth surface gets ID 0 and serves for depth testing
        // alone.
        const bool depthTexture = m_Dimension == kTexDim2D && m_DepthFormat != kDepthFormatNone && samples == 1 &&
                                  caps.hasNativeDepthTexture;
        m_DepthHandle = device.CreateRenderDepthSurface(depthTexture ? m_SecondaryTexID : 0, m_Width, m_Height, samples,
                                                        m_Dimension, m_DepthFormat, depthFlags);
        m_HasDepthTexture = depthTexture && m_DepthHandle != nullptr;
    }

    if (!IsCreated())
    {
        ErrorString("RenderTexture.Create failed");
        return false;
    }
    if (m_DiscardHint)
    {
        device.SetSurfaceFlags(m_ColorHandle, 0, ~0u);
        device.SetSurfaceFlags(m_DepthHandle, 0, ~0u);
    }
    // Must precede ApplySettings, which reads the stored colour space. ApplySettings likewise
    // needs m_HasDepthTexture, set above.
    SetStoredColorSpace(m_SRGB ? 1 : 0);
    ApplySettings();
    UpdateTexelSize();
    return true;
}

// Returns false when the same non-null colour and depth surfaces were already bound; the active
// texture, viewport and flip then stay as they are. Flag 1 leaves the viewport to the caller, and
// flag 2 forces a resolve even if the colour target does not change. The first entry of colors is
// always read, so a depth-only or screen target still needs a null handle there.
bool SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, RenderTexture* texture,
                      int width, int height, int face, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle none = nullptr;
    if (!RenderTexture::IsEnabled())
    {
        colors = &none;
        count = 1;
        depth = nullptr;
    }
    RenderTexture* previous = device.GetActiveRenderTexture();
    // The multisampled image must reach the resolve surface before another target is bound, or
    // later reads of the previous texture would show old contents. A texture without a resolve
    // surface needs no copy.
    if ((device.GetActiveRenderColorSurface(0) != colors[0] || (flags & 2)) && previous != nullptr &&
        previous->GetAntiAliasing() > 1 && previous->GetResolveSurfaceHandle() != nullptr)
        device.ResolveColorSurface(previous->GetColorSurfaceHandle(), previous->GetResolveSurfaceHandle());

    // Read before the binding below, since the device would report the new surfaces afterwards.
    const RenderSurfaceHandle oldColor = device.GetActiveRenderColorSurface(0);
    const RenderSurfaceHandle oldDepth = device.GetActiveRenderDepthSurface();
    device.SetRenderTargets(count, colors, depth, 0, face);
    // The binding above has already run, so a change of cube face alone still takes effect. Null
    // handles are excluded, so that returning to the screen sets its viewport every time.
    if (colors[0] == oldColor && depth == oldDepth && colors[0] != nullptr && depth != nullptr)
        return false;

    device.SetActiveRenderTexture(texture);
    if (flags & 1)
    {
        device.SetProjectionFlip(texture != nullptr);
        return true;
    }
    // Two null handles mean the screen. Its viewport is the window rectangle, with y measured from
    // the opposite edge: on a screen 600 high, y 100 and height 200 give 600 - 300 = 300. An empty
    // rectangle stands for the full screen.
    if (colors[0] == nullptr && depth == nullptr)
    {
        const Rectf& rect = CameraRects::GetWindowRect();
        int x = int(rect.x), y = int(rect.y), w = int(rect.width), h = int(rect.height);
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            if (w <= 0 || h <= 0)
            {
                x = y = 0;
                w = screen->GetWidth();
                h = screen->GetHeight();
            }
            else
                y = screen->GetHeight() - (y + h);
        }
        // Without a screen manager an empty rectangle stays empty, and the viewport is then left
        // alone.
        if (w > 0 && h > 0)
            device.SetViewport(x, y, w, h);
        device.SetProjectionFlip(false);
    }
    else
    {
        device.SetViewport(0, 0, width, height);
        // Rendering into a texture uses the opposite vertical orientation from the screen, so the
        // flip must change together with the target.
        device.SetProjectionFlip(true);
    }
    return true;
}

bool RenderTexture::SetActive(RenderTexture* texture, int face, uint32_t flags)
{
    // Surfaces are made on first use. If that fails, the screen is bound in place of the texture,
    // so the previous target does not stay active by accident.
    if (texture != nullptr && !texture->IsCreated() && !texture->Create())
        texture = nullptr;
    RenderSurfaceHandle color = texture != nullptr ? texture->m_ColorHandle : nullptr;
    RenderSurfaceHandle depth = texture != nullptr ? texture->m_DepthHandle : nullptr;
    const int width = texture != nullptr ? texture->m_Width : 0;
    const int height = texture != nullptr ? texture->m_Height : 0;
    return SetRenderTargets(1, &color, depth, texture, width, height, face, flags);
}

void RenderTexture::DiscardContents(bool color, bool depth)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    // The resolve surface is discarded along with the multisampled one, as both hold the colour
    // image.
    if (color)
    {
        device->DiscardContents(m_ColorHandle);
        device->DiscardContents(m_ResolveHandle);
    }
    if (depth)
        device->DiscardContents(m_DepthHandle);
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!IsCreated() && !Create())
        return;
    // A start outside the source shortens the area by the part cut off: x -10 with width 100
    // becomes x 0 with width 90. The width is then capped by the texture's own width, and an empty
    // area copies nothing.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    if (width <= 0 || height <= 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // With a separate resolve surface the pixels go straight there, because that is the surface
    // shaders read.
    RenderSurfaceHandle target = m_AntiAliasing > 1 && m_ResolveHandle != nullptr ? m_ResolveHandle : m_ColorHandle;
    device.GrabIntoRenderTexture(target, m_DepthHandle, x, y, width, height);
    ++device.GetFrameStats().leading[0];
}

// The sign of the vertical texel size carries the orientation. Starting from the absolute value
// means repeated calls do not flip it back and forth.
void RenderTexture::CorrectVerticalTexelSize(bool upright)
{
    const float size = std::fabs(m_TexelSizeY);
    m_TexelSizeY = upright ? size : -size;
}

void RenderTexture::UpdateTexelSize()
{
    // Follows every change of the size.
    NoteTextureSizeChange();
    SetUVScale(1.0f, 1.0f);
    // A width of 256 gives 0.00390625. The size tests avoid a division by zero before the texture
    // has been given a size.
    SetTexelSize(m_Width > 0 ? 1.0f / float(m_Width) : 1.0f, m_Height > 0 ? 1.0f / float(m_Height) : 1.0f);
}

void RenderTexture::ApplySettings()
{
    // Anisotropic filtering is switched off in the stored settings, not just for this call,
    // because the same settings are applied to the depth texture below.
    if (IsDepthRTFormat(m_ColorFormat) || m_HasDepthTexture)
        m_TextureSettings.m_Aniso = 0;
    // The stored value counts only in linear colour space; in gamma space the texture is read
    // without conversion.
    const int colorSpace = IsLinear() ? GetStoredColorSpace() : 0;
    ApplyTextureSettingsToDevice(m_TextureSettings, m_TexID, m_Dimension, m_MipMap, colorSpace);
    // The depth texture shares filter and wrap settings but has neither mip levels nor a colour
    // space.
    if (m_HasDepthTexture)
        ApplyTextureSettingsToDevice(m_TextureSettings, m_SecondaryTexID, m_Dimension, false, 0);
    ApplyMipBiasToTexEnvs();
}

// An estimate from the settings, whether or not surfaces exist. A 1024 x 1024 texture with 4-byte
// colour, mip levels and 24-bit depth gives 4194304 + 1398101 + 4194304 = 9786709 bytes,
// multiplied by the sample count.
int RenderTexture::GetMemoryFootprint() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool nativeDepth = IsDepthRTFormat(m_ColorFormat) && m_ColorFormat < kRTFormatCount &&
                             caps.supportsRenderTextureFormat[m_ColorFormat];
    // The product is formed in 64 bits, since large sizes would overflow an int; the final result
    // is capped at INT32_MAX. Supported depth formats have no colour storage and count only
    // through the depth term.
    int64_t color = int64_t(nativeDepth ? 0 : GetRenderTextureFormatBytes(m_ColorFormat)) * m_Width * m_Height;
    if (m_Dimension == kTexDimCUBE)
        color *= 6;
    else if (m_Dimension == kTexDim3D)
        color *= m_VolumeDepth;
    // Each mip level has a quarter of the pixels of the one before, so the whole chain adds about
    // a third.
    if (m_MipMap && caps.hasRenderTextureMipGeneration)
        color += color / 3;
    const int64_t depth = int64_t(m_Width) * m_Height * GetDepthFormatBytes(m_DepthFormat);
    return int(std::min<int64_t>((color + depth) * m_AntiAliasing, INT32_MAX));
}

// Loaded values do not pass through the setters, so they are brought into range here: a size or
// sample count of 0 becomes 1, for example. The steps build on each other, with the cube height
// copied from the width only after that has been raised to at least 1.
void RenderTexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Texture::AwakeAfterLoad(mode);
    m_Width = std::max(1, m_Width);
    m_Height = std::max(1, m_Height);
    m_VolumeDepth = std::max(1, m_VolumeDepth);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthRTFormat(m_ColorFormat))
        m_MipMap = false;
    if (m_Dimension == kTexDimCUBE)
        m_Height = m_Width;
    // Repeat is replaced by clamp for sizes that are not powers of two, and depth formats use
    // clamp whatever was stored.
    if (((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && m_TextureSettings.m_WrapMode == kTexWrapRepeat) ||
        IsDepthRTFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Where the device cannot filter half-float textures linearly, sampling falls back to the
    // nearest pixel.
    if (!GetGraphicsCaps().hasHalfFloatLinearFilter && IsHalfOrDepthRTFormat(m_ColorFormat))
        m_TextureSettings.m_FilterMode = kTexFilterNearest;
    AllRenderTextures().PushBack(m_Node);
    // Comes last because it depends on the corrected width and height.
    UpdateTexelSize();
}

// The setters ----------------------------------------------------------------------------------------

void RenderTexture::SetWidth(int width)
{
    if (!MayChange(*this, width != m_Width, "Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    // The texel size is derived from the dimensions, so both size setters must refresh it.
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (!MayChange(*this, height != m_Height, "Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDimension(int dimension)
{
    if (MayChange(*this, dimension != m_Dimension, "Setting dimension of already created render texture is not supported!"))
        m_Dimension = dimension;
}

void RenderTexture::SetVolumeDepth(int depth)
{
    if (MayChange(*this, depth != m_VolumeDepth, "Setting volume depth of already created render texture is not supported!"))
        m_VolumeDepth = depth;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    // Checked before MayChange, so an invalid count is reported as such whether or not the texture
    // has been created.
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorString("Invalid antiAliasing value (must be 1, 2, 4 or 8)");
        return;
    }
    if (MayChange(*this, samples != m_AntiAliasing, "Setting anti-aliasing of already created render texture is not supported!"))
        m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The request is reduced to what the device can do before it is compared. Asking for
    // unsupported mip levels on a created texture without them is therefore no change and logs no
    // error.
    if (!caps.hasRenderTextureMipGeneration || (m_Dimension == kTexDim3D) || (m_Dimension == kTexDimCUBE && !caps.hasRenderToCubemap))
        mipMap = false;
    if (MayChange(*this, mipMap != m_MipMap, "Setting mipmap mode of render texture that is loaded not supported!"))
        m_MipMap = mipMap;
}

void RenderTexture::SetSRGB(bool sRGB)
{
    GfxDevice* device = GetGfxDevicePtr();
    const int hdr = device != nullptr ? device->GetDefaultHDRRTFormat() : kRTFormatARGBHalf;
    // The flag holds only in linear colour space and not for the default HDR format. It is
    // evaluated once with the colour format of the moment, and SetColorFormat does not revisit it,
    // so set the format first.
    const bool value = sRGB && IsLinear() && m_ColorFormat != hdr;
    if (MayChange(*this, value != m_SRGB, "Changing srgb mode of render texture that is loaded not supported!"))
        m_SRGB = value;
}

void RenderTexture::SetRandomWrite(bool randomWrite)
{
    if (MayChange(*this, randomWrite != m_RandomWrite, "Can't change random write mode of already created render texture!"))
        m_RandomWrite = randomWrite;
}

void RenderTexture::SetDepthFormat(int format)
{
    if (MayChange(*this, format != m_DepthFormat, "Setting depth of render texture that is loaded not supported!"))
        m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int format)
{
    // The default is resolved before the comparison, so m_ColorFormat holds a concrete format, and
    // asking for the default again on a created texture is not taken as a change.
    if (format == kRTFormatDefault)
        format = GetGfxDevicePtr() != nullptr ? GetGfxDevice().GetDefaultRTFormat() : kRTFormatARGB32;
    if (!MayChange(*this, format != m_ColorFormat, "Changing format of render texture that is loaded not supported!"))
        return;
    m_ColorFormat = format;
    if (IsDepthRTFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

// Serialization ---------------------------------------------------------------------------------------

IMPLEMENT_OBJECT_SERIALIZE(RenderTexture)

template<class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the layout of the serialized data, so reads and writes depend on
    // it staying the same. Base class data comes first.
    Texture::Transfer(transfer);
    // None of the fields below is an object reference, so a pass that only remaps references skips
    // them.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
        transfer.Transfer(m_DepthFormat, "m_DepthFormat");
        transfer.Transfer(m_ColorFormat, "m_ColorFormat");
        transfer.Transfer(m_MipMap, "m_MipMap");
        transfer.Transfer(m_SRGB, "m_SRGB");
        // Pads after the two bools so that the texture settings start on an aligned position.
        transfer.Align();
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    }
}

// The template's body is visible only here, so these instantiations supply the versions that other
// code links against.
template void RenderTexture::Transfer(BinaryWriteTransfer& transfer);
template void RenderTexture::Transfer(BinaryReadTransfer& transfer);
template void RenderTexture::Transfer(PPtrRemapTransfer& transfer);
template void RenderTexture::Transfer(TypeTreeTransfer& transfer);

void RegisterRenderTextureClassID()
{
    // The class itself is registered when the callback runs, not during this call.
    RegisterClassCallbacks(kClassRenderTexture, [] { RegisterEngineClass<RenderTexture>(); }, nullptr, nullptr, nullptr);
}
