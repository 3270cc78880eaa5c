/*
 * Runs a camera's image filters, callbacks that read a source texture and write a target, and
 * provides the blits they draw with. Prepare must come first: it takes two pooled targets, which
 * the opaque phase leaves in place and the final phase returns. RenderImageEffects drives one
 * phase, copying the screen into a texture if needed and then letting RenderImageFilters pass the
 * picture from filter to filter. While a callback runs, gChain names its source and target, so
 * that GetRenderTargetSurfaces can pair the target's colour with the source's depth.
 */
#include "Runtime/Camera/ImageFilters.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/PrePassLightBuffer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

const char kImageFiltersUnsupportedMessage[] =
    "can't use image filters (npot-RT are not supported or RT are disabled completely)";
const char kInvalidBlitPassMessage[] = "Invalid pass number for Graphics.Blit";

namespace
{
// The chain that runs at the moment: a filter's blit into its destination keeps the source's depth.
struct ChainState
{
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
    bool inside = false;
};
ChainState gChain;

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

bool CanUseImageFilters()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr && RenderTexture::IsEnabled() && device->SupportsNPOTRenderTextures();
}

int ComponentIndex(const Behaviour* component)
{
    // The -1 sorts a component without a game object ahead of those that have a place.
    if (component == nullptr || component->GetGameObjectPtr() == nullptr)
        return -1;
    return IndexOfComponent(component->GetGameObject(), component);
}

void ReleaseToPool(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    // The pool may be gone when a destructor gets here, so it is asked for by pointer.
    if (TempRenderTexturePool* pool = GetTempRenderTexturePoolPtr())
        pool->ReleaseTempBuffer(texture);
}

bool IsMultiSampled(RenderTexture* texture) { return texture != nullptr && texture->GetAntiAliasing() > 1; }
} // namespace

ImageFilters::~ImageFilters() { ReleaseTargets(); }

// Keeps each list in the order of the components on their object. The walk from the back stops at
// the first filter whose index is not greater, so equal indices keep the order of adding. With
// indices 1, 3, 3 a new 2 goes after the 1, a new 3 goes to the end, and a new 0 finds no stop and
// goes to the front. Indices are compared only during an add; a later reorder of components does
// not sort the list again.
void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.opaque ? m_OpaqueFilters : m_Filters;
    const int index = ComponentIndex(filter.component);
    auto position = list.begin();
    for (auto it = list.end(); it != list.begin();)
    {
        --it;
        if (ComponentIndex(it->component) <= index)
        {
            position = it + 1;
            break;
        }
    }
    list.insert(position, filter);
}

void ImageFilters::RemoveImageFilter(const Behaviour* component, ImageFilter::RenderFunction render)
{
    // The caller does not say which phase the filter belongs to, so both lists are searched.
    // Matching the function too lets one component keep its other filters.
    for (std::vector<ImageFilter>* list : {&m_OpaqueFilters, &m_Filters})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](const ImageFilter& f) { return f.component == component && f.render == render; }),
                    list->end());
}

RenderTexture* GetImageFilterTarget(bool depth, bool hdr, bool linear, int antiAliasing)
{
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    const int format = hdr ? 9 : 7;
    // Only a low-range target in linear colour space gets sRGB conversion; HDR targets store
    // linear values directly.
    const int readWrite = linear && !hdr ? TempRenderTexturePool::kRWsRGB : TempRenderTexturePool::kRWLinear;
    RenderTexture* texture = pool.GetTempBuffer(-1, -1, depth ? kDepthFormat24 : kDepthFormatNone, format, 0, readWrite,
                                                 antiAliasing);
    if (texture != nullptr)
        texture->CorrectVerticalTexelSize(true);
    return texture;
}

void ImageFilters::Prepare(bool renderedIntoFirst, bool hdr, int antiAliasing)
{
    // Targets still held from an earlier Prepare go back to the pool before new ones are taken.
    ReleaseTargets();
    m_LastTarget = nullptr;
    // With no filters and no need for a texture, both targets stay null.
    if (!HasFilters() && !renderedIntoFirst)
        return;
    if (!CanUseImageFilters())
    {
        // The flag is static, so the message appears once per run, not once per frame or per
        // camera.
        static bool logged = false;
        if (!logged)
            ErrorString(kImageFiltersUnsupportedMessage);
        logged = true;
        return;
    }
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    // The second target receives the result of the opaque phase, so one opaque filter that
    // converts to low range makes an HDR second target pointless.
    const bool opaqueToLDR = std::any_of(m_OpaqueFilters.begin(), m_OpaqueFilters.end(),
                                         [](const ImageFilter& f) { return f.transformsToLDR; });
    // Only the first target has depth of its own; RenderImageEffects later binds that depth
    // together with another target's colour.
    m_FirstTarget = GetImageFilterTarget(true, hdr, linear, antiAliasing);
    m_SecondTarget = GetImageFilterTarget(false, hdr && !opaqueToLDR, linear, antiAliasing);
    // The picture is in the first target until a phase writes another.
    m_LastTarget = m_FirstTarget;
}

void ImageFilters::ReleaseTargets()
{
    // Forgotten before the release, so that GetLastTarget does not hand out a texture the pool may
    // already have lent to someone else.
    if (m_LastTarget == m_FirstTarget || m_LastTarget == m_SecondTarget)
        m_LastTarget = nullptr;
    ReleaseToPool(m_FirstTarget);
    ReleaseToPool(m_SecondTarget);
    m_FirstTarget = m_SecondTarget = nullptr;
}

RenderTexture* ImageFilters::GetFinalSource(bool renderedIntoFirst, bool composite) const
{
    // Must agree with the choice of phaseDestination in RenderImageFilters: the second target is
    // returned exactly when there are opaque filters and they wrote into it. With composite set
    // and renderedIntoFirst false, the opaque result went to the destination instead, and
    // RenderImageEffects grabs it back into the first target.
    if (m_OpaqueFilters.empty() || (m_Filters.empty() && !renderedIntoFirst) || (composite && !renderedIntoFirst))
        return m_FirstTarget;
    return m_SecondTarget;
}

void ImageFilters::RenderImageFilters(RenderTexture* destination, bool renderedIntoFirst, bool opaquePhase, bool composite,
                                      bool hdr)
{
    if (!CanUseImageFilters())
        return;
    m_LastTarget = RenderTexture::GetActive();
    // A copy, so a callback that adds or removes filters cannot invalidate this loop; such a
    // change takes effect from the next phase.
    const std::vector<ImageFilter> list = opaquePhase ? m_OpaqueFilters : m_Filters;
    RenderTexture* source = nullptr;
    RenderTexture* phaseDestination = destination;
    if (opaquePhase)
    {
        source = m_FirstTarget;
        // The opaque result goes to the second target when the final phase will read it from
        // there, otherwise straight to the destination.
        if ((!m_Filters.empty() && !composite) || renderedIntoFirst)
            phaseDestination = m_SecondTarget;
    }
    else
        source = GetFinalSource(renderedIntoFirst, composite);

    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    std::vector<RenderTexture*> taken;
    RenderTexture* freeTemporary = nullptr;
    bool chainHDR = hdr;
    // Each filter reads what the previous one wrote, and two textures take turns as scratch. With
    // three filters and no switch to low range, the first reads the source and writes a new
    // temporary, the second writes back into the source, and the third reads that and writes
    // phaseDestination. One temporary is enough for any longer chain of this kind.
    for (size_t i = 0; i < list.size(); ++i)
    {
        const ImageFilter& filter = list[i];
        bool switchedToLDR = false;
        if (filter.transformsToLDR && chainHDR)
        {
            chainHDR = false;
            switchedToLDR = true;
            // The texture waiting for reuse is HDR, so a low-range one has to be taken instead.
            freeTemporary = nullptr;
        }
        RenderTexture* target = phaseDestination;
        // Only the last filter writes the phase's real destination.
        if (i + 1 < list.size())
        {
            target = freeTemporary;
            if (target == nullptr)
            {
                // Temporaries have neither depth nor multi-sampling. Only textures listed in taken
                // are released by this method; the two main targets belong to the object.
                target = GetImageFilterTarget(false, chainHDR, linear, 1);
                if (target != nullptr)
                    taken.push_back(target);
            }
        }
        if (target != nullptr)
        {
            // At equal size a blit into the target uses the source's depth, see
            // GetRenderTargetSurfaces, so only the colour is discarded. At different sizes both
            // go.
            const bool sharesDepth = source != nullptr && target->GetWidth() == source->GetWidth() &&
                                     target->GetHeight() == source->GetHeight();
            target->DiscardContents(true, !sharesDepth);
            if (sharesDepth)
                target->MarkRestoreExpected();
        }
        // Set for the length of the callback only, so blits made outside a chain keep their
        // destination's own depth.
        gChain = {source, target, true};
        if (filter.component != nullptr && filter.render != nullptr)
            filter.render(*filter.component, source, target);
        gChain = ChainState();

        RenderTexture* former = source;
        source = target;
        // The source of the switching filter is still HDR, so it is not offered to the next
        // filter, which takes a fresh low-range temporary.
        if (switchedToLDR)
            freeTemporary = nullptr;
        else
        {
            // The filter has finished reading its source, so the next one may overwrite it. The
            // caller's destination is not used as scratch.
            freeTemporary = former != nullptr && former != destination ? former : nullptr;
            if (freeTemporary != nullptr)
                freeTemporary->CorrectVerticalTexelSize(true);
        }
        // A temporary the chain passed no longer serves the chain after it switched to LDR.
        if (switchedToLDR && former != nullptr && former != m_FirstTarget && former != m_SecondTarget)
        {
            // Erased from the list as well as released, or the loop at the end would return the
            // same texture twice.
            auto it = std::find(taken.begin(), taken.end(), former);
            if (it != taken.end())
            {
                ReleaseToPool(former);
                taken.erase(it);
            }
        }
    }
    if (!list.empty())
        m_LastTarget = phaseDestination;
    else if (!opaquePhase && renderedIntoFirst)
    {
        // No filter ran, yet the camera drew into a texture, so a plain copy has to carry the
        // picture to the destination.
        BlitCopy(source, destination);
        m_LastTarget = destination;
    }

    for (RenderTexture* texture : taken)
        ReleaseToPool(texture);
    // The opaque phase must leave the targets alone, since the final phase still reads one of
    // them.
    if (!opaquePhase)
        ReleaseTargets();
    // A blit may have left sRGB writing on for its destination; later drawing starts with it off.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetSRGBWrite(false);
}

void RenderImageEffects(RenderLoop& loop, RenderTexture* destination, bool opaqueOnly)
{
    if (loop.camera == nullptr)
        return;
    Camera& camera = *loop.camera;
    ImageFilters& filters = loop.imageFilters;
    const bool needsTexture = camera.CalculateNeedsImageFilterTexture();
    const bool grab = filters.HasFilters() && camera.NeedsScreenGrab(needsTexture);
    const std::vector<ImageFilter>& phase = opaqueOnly ? filters.GetOpaqueFilters() : filters.GetFilters();
    GfxDevice* device = GetGfxDevicePtr();
    if (grab && !phase.empty() && device != nullptr)
    {
        // The screen is copied into the very texture RenderImageFilters will choose as its source,
        // so both choices have to stay the same.
        RenderTexture* source = opaqueOnly ? filters.GetFirstTarget() : filters.GetFinalSource(needsTexture, grab);
        if (source != nullptr)
        {
            device->HintRenderTargetSwitch();
            const RectInt rect = RectfToRectInt(camera.GetPixelRect(false));
            source->GrabPixels(rect.x, rect.y, rect.width, rect.height);
            source->CorrectVerticalTexelSize(true);
        }
    }
    // An empty final phase still goes on, because it may have to copy the picture and it returns
    // the targets to the pool.
    if (opaqueOnly && phase.empty())
        return;
    filters.RenderImageFilters(destination, needsTexture, opaqueOnly, grab, camera.IsUsingHDR());
    if (opaqueOnly && !grab)
    {
        // The transparent queues go over the filtered picture, with the first target's depth.
        camera.SetupRender(Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagSetRenderTargetFinal);
        RenderTexture* last = filters.GetLastTarget();
        RenderTexture* first = filters.GetFirstTarget();
        // The filtered colour usually lies in a target without depth, so the first target's depth
        // is bound beside it. That needs two different textures of equal size, and a colour
        // surface that already exists.
        if (last != nullptr && first != nullptr && last != first && first->GetDepthSurfaceHandle() != nullptr &&
            last->GetWidth() == first->GetWidth() && last->GetHeight() == first->GetHeight() && last->IsCreated())
        {
            RenderSurfaceHandle color = last->GetColorSurfaceHandle();
            SetRenderTargets(1, &color, first->GetDepthSurfaceHandle(), last, last->GetWidth(), last->GetHeight(), -1, 1);
        }
    }
}

bool IsInsideImageFilterChain() { return gChain.inside; }

void GetRenderTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color, RenderSurfaceHandle& depth)
{
    // A null texture yields two null surfaces, which SetBlitRenderTarget passes on with a size of
    // 0 by 0.
    color = depth = nullptr;
    if (texture == nullptr)
        return;
    // The surfaces are read only after the texture has been created.
    if (!texture->IsCreated())
        texture->Create();
    color = texture->GetColorSurfaceHandle();
    depth = texture->GetDepthSurfaceHandle();
    RenderTexture* source = gChain.source;
    // Applies only to the running filter's own target; textures a filter takes for itself keep
    // their depth. A size mismatch also keeps it, as colour and depth are bound as a pair.
    if (gChain.inside && texture == gChain.destination && source != nullptr && source->GetWidth() == texture->GetWidth() &&
        source->GetHeight() == texture->GetHeight())
    {
        if (!source->IsCreated())
            source->Create();
        depth = source->GetDepthSurfaceHandle();
    }
}

void SetBlitRenderTarget(RenderTexture* destination, uint32_t flags)
{
    RenderSurfaceHandle color = nullptr, depth = nullptr;
    GetRenderTargetSurfaces(destination, color, depth);
    const int width = destination != nullptr ? destination->GetWidth() : 0;
    const int height = destination != nullptr ? destination->GetHeight() : 0;
    SetRenderTargets(1, &color, depth, destination, width, height, -1, flags);
    // The conversion follows the destination, so it is set anew with each change of target.
    RenderTexture::ApplySRGBWrite(destination);
}

void DrawBlitQuad(bool flip)
{
    GfxDevice& device = GetGfxDevice();
    // Flipping swaps v only: the bottom edge then samples v = 1 while the corners stay put. The
    // corners span the unit square, so the caller's orthographic matrix must be loaded first.
    const float v0 = flip ? 1.0f : 0.0f, v1 = flip ? 0.0f : 1.0f;
    device.ImmediateBegin(kImmediateQuads);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, v0, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, v1, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(1.0f, v1, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(1.0f, v0, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}

void BlitWithMaterial(Texture* source, RenderTexture* destination, Material* material, int pass, bool setTarget)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || material == nullptr)
        return;
    // With setTarget false the blit draws into whatever is bound, except that a multi-sampled
    // active target forces the destination to be set.
    if (IsMultiSampled(RenderTexture::GetActive()) || setTarget)
        SetBlitRenderTarget(destination, IsMultiSampled(RenderTexture::GetActive()) ? 2 : 0);
    bool flip = false;
    if (source != nullptr)
    {
        if (material->HasProperty(MainTexName()))
            material->SetTexture(MainTexName(), source);
        // A negative texel height marks a texture stored upside down.
        flip = source->GetTexelSizeY() < 0.0f;
    }
    const int passCount = material->GetPassCount();
    // A pass of -1 draws them all. For a material with three passes, -1 runs 0, 1 and 2, 1 runs
    // only pass 1, and 3 is refused.
    if (pass < -1 || pass >= passCount)
    {
        ErrorString(kInvalidBlitPassMessage);
        return;
    }
    // Saved after the last early return, so every path from here reaches the restore.
    DeviceMatrices saved;
    SaveDeviceMatrices(*device, saved);
    LoadOrthoMatrix(-1.0f, 100.0f, false);
    device->SetWorldMatrix(Matrix4x4f::identity().GetPtr());
    for (int p = pass == -1 ? 0 : pass; p < (pass == -1 ? passCount : pass + 1); ++p)
    {
        if (material->SetPass(p) != nullptr)
            DrawBlitQuad(flip);
    }
    RestoreDeviceMatrices(*device, saved);
}

Material* GetBlitCopyMaterial()
{
    static int material = 0;
    ScriptMapper* mapper = GetScriptMapperPtr();
    return FindOrMakeEngineMaterial(material, mapper != nullptr ? mapper->FindShader("Hidden/BlitCopy") : nullptr);
}

bool BlitNativeTextureOverScreen(uint32_t nativeTexture, int width, int height, int screenWidth, int screenHeight)
{
    GfxDevice* device = GetGfxDevicePtr();
    Material* copy = GetBlitCopyMaterial();
    if (device == nullptr || copy == nullptr || nativeTexture == 0 || width <= 0 || height <= 0)
        return false;
    // An instance ID is kept instead of a pointer: if the texture has been destroyed, the lookup
    // gives null and a new one is made.
    static int stand = 0;
    Texture2D* texture = PPtr<Texture2D>(stand);
    if (texture == nullptr)
    {
        texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
        if (texture == nullptr)
            return false;
        texture->Reset();
        texture->SetHideFlags(kHideAndDontSave);
        texture->SetName("Lower-resolution target");
        stand = texture->GetInstanceID();
    }
    // The texture never uploads, so it never deletes what its identifier names.
    if (texture->GetDataWidth() != width || texture->GetDataHeight() != height)
    {
        // A new size needs a full initialisation around the native texture; at the same size only
        // the identifier is swapped.
        if (!texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, intptr_t(nativeTexture)))
            return false;
    }
    else
        device->UpdateExternalTexture(texture->GetTextureID(), intptr_t(nativeTexture));
    // An active scissor would cut off both the clear and the quad.
    device->DisableScissor();
    device->SetViewport(0, 0, screenWidth, screenHeight);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device->Clear(kGfxClearColor, clear, 1.0f, 0);
    // The target stays as the caller bound it, and all passes of the copy material run.
    BlitWithMaterial(texture, nullptr, copy, -1, false);
    return true;
}

void BlitCopy(Texture* source, RenderTexture* destination)
{
    if (Material* copy = GetBlitCopyMaterial())
        BlitWithMaterial(source, destination, copy, -1, true);
}

// Draws the source with up to eight shifted samples per pixel, one texture coordinate set for each
// offset. Offsets are in source texels.
void BlitMultiTap(Texture* source, RenderTexture* destination, Material* material, const Vector2f* offsets, int count)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || material == nullptr)
        return;
    SetBlitRenderTarget(destination, IsMultiSampled(RenderTexture::GetActive()) ? 2 : 0);
    bool flip = false;
    float width = 1.0f, height = 1.0f;
    if (source != nullptr)
    {
        if (material->HasProperty(MainTexName()))
            material->SetTexture(MainTexName(), source);
        flip = source->GetTexelSizeY() < 0.0f;
        // At least 1, since the offsets are divided by these.
        width = float(std::max(source->GetDataWidth(), 1));
        height = float(std::max(source->GetDataHeight(), 1));
    }
    // A negative count becomes 0, in which case offsets is not read.
    count = std::clamp(count, 0, 8);
    DeviceMatrices saved;
    SaveDeviceMatrices(*device, saved);
    LoadOrthoMatrix(-1.0f, 100.0f, false);
    device->SetWorldMatrix(Matrix4x4f::identity().GetPtr());
    static const FastPropertyName blurOffsets("_BlurOffsets");
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float ySign = flip ? -1.0f : 1.0f;
    for (int p = 0; p < material->GetPassCount(); ++p)
    {
        // The fourth component tells the shader whether the source is flipped; the first two carry
        // the first offset.
        const ColorRGBAf first = count > 0 ? ColorRGBAf(offsets[0].x, offsets[0].y, 0.0f, flip ? 1.0f : 0.0f)
                                           : ColorRGBAf(0.0f, 0.0f, 0.0f, flip ? 1.0f : 0.0f);
        // Set before SetPass, so that the pass picks up the value.
        material->SetColor(blurOffsets, first);
        if (material->SetPass(p) == nullptr)
            continue;
        device->ImmediateBegin(kImmediateQuads);
        device->ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
        for (const auto& corner : corners)
        {
            // A flipped source reverses both v and the sign of the vertical offset, so a tap stays
            // on the same side of the picture. For a 256 by 128 source and offset (1, 2), the
            // corner (0, 0) samples about (0.0039, 0.0156), or (0.0039, 0.9844) when flipped.
            const float v = flip ? 1.0f - corner[1] : corner[1];
            for (int i = 0; i < count; ++i)
                device->ImmediateTexCoord(i, corner[0] + offsets[i].x / width, v + ySign * offsets[i].y / height, 0.0f);
            device->ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device->ImmediateEnd();
    }
    RestoreDeviceMatrices(*device, saved);
}
