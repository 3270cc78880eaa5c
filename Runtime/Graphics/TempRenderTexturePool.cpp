/*
 * Lends render textures by moving instance IDs between a free list and a taken set. A request is
 * first resolved to concrete formats and sizes, then served from the free list or by a new object,
 * and a release stamps the ID with the current frame so that ageing can expire it. The pool keeps
 * IDs instead of pointers, so a texture destroyed elsewhere shows up as a failed lookup.
 */
#include "Runtime/Graphics/TempRenderTexturePool.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/CameraRects.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
TempRenderTexturePool* gPool = nullptr;


// The match is exact, with no larger texture standing in for a smaller one, because a texture with
// surfaces refuses layout changes. The discard hint is left out: it is set again on each reuse.
bool Matches(const RenderTexture& texture, int width, int height, int depthFormat, int colorFormat, int dimension,
             bool sRGB, int antiAliasing, bool depthHint)
{
    return texture.GetWidth() == width && texture.GetHeight() == height && texture.GetDepthFormat() == depthFormat &&
           texture.GetColorFormat() == colorFormat && texture.GetDimension() == dimension && texture.GetSRGB() == sRGB &&
           texture.GetAntiAliasing() == antiAliasing && texture.GetDepthHint() == depthHint;
}
} // namespace

RenderTexture* TempRenderTexturePool::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                                    uint32_t flags, int readWrite, int antiAliasing)
{
    GfxDevice* device = GetGfxDevicePtr();
    // Needed even when the caller names a format, since the sRGB choice below compares against it.
    const int defaultHDR = device != nullptr ? device->GetDefaultHDRRTFormat() : kRTFormatARGBHalf;
    if (colorFormat == kRTFormatDefault)
        colorFormat = device != nullptr ? device->GetDefaultRTFormat() : kRTFormatARGB32;
    else if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = defaultHDR;
    const bool cube = (flags & kFlagCubeMap) != 0;
    const int dimension = cube ? kTexDimCUBE : kTexDim2D;
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    // The default HDR format is never sRGB, even when kRWsRGB is asked for. With another format,
    // kRWDefault gives sRGB in a linear project and not in a gamma one.
    const bool sRGB = (readWrite == kRWsRGB || (readWrite == kRWDefault && linear)) && colorFormat != defaultHDR;
    const bool depthHint = (flags & kFlagDepthHint) != 0;

    // -1 asks for the current camera's pixel size (none: no texture). Any other size of 0 or below
    // could never be created.
    if (!cube && (width == -1 || height == -1))
    {
        Rectf rect;
        if (!CameraRects::GetCurrentCameraPixelRect(rect))
            return nullptr;
        // Each side is replaced on its own and rounded to the nearest pixel: -1 by 256 with a
        // camera 639.6 wide gives 640 by 256.
        if (width == -1)
            width = int(rect.width + 0.5f);
        if (height == -1)
            height = int(rect.height + 0.5f);
    }
    if (width <= 0 || height <= 0)
        return nullptr;
    if (cube && (!IsPowerOfTwo(width) || width != height))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;

    for (auto it = m_Free.begin(); it != m_Free.end();)
    {
        RenderTexture* texture = FindObjectByInstanceIDAs<RenderTexture>(it->instanceID);
        if (texture == nullptr)
        {
            // The texture was destroyed outside the pool, so its entry is dropped and the search
            // goes on.
            it = m_Free.erase(it);
            continue;
        }
        if (!Matches(*texture, width, height, depthFormat, colorFormat, dimension, sRGB, antiAliasing, depthHint))
        {
            ++it;
            continue;
        }
        // The ID is copied before the erase, which destroys the entry it is read from.
        m_Taken.insert(it->instanceID);
        m_Free.erase(it);
        // Clears what the last borrower set, so a reused texture starts with initial settings and
        // clamped edges.
        GLTextureSettings& settings = texture->GetSettings();
        InitGLTextureSettings(settings);
        texture->SetWrapMode(kTexWrapClamp);
        texture->SetDiscardHint((flags & kFlagDiscardHint) != 0);
        if (flags & kFlagDiscardHint)
            texture->DiscardContents();
        return texture;
    }

    RenderTexture* texture =
        static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    // Used for names only; it never goes down, so each new texture gets its own number.
    ++m_CreatedCount;
    texture->Reset();
    texture->SetHideFlags(4);
    texture->SetName(Format("TempBuffer %d", m_CreatedCount).c_str());
    // The layout must be set before anything creates the surfaces, because these setters refuse
    // changes afterwards.
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGB(sRGB);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetDepthHint(depthHint);
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Taken.insert(texture->GetInstanceID());
    return texture;
}

void TempRenderTexturePool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    // This also catches a second release of the same texture: the first one took its ID out of the
    // set.
    auto found = m_Taken.find(texture->GetInstanceID());
    if (found == m_Taken.end())
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer",
                          texture->GetInstanceID());
        return;
    }
    m_Taken.erase(found);
    m_Free.push_back(Entry{m_Frame, texture->GetInstanceID()});
}

void TempRenderTexturePool::AgeBuffers()
{
    ++m_Frame;
    for (auto it = m_Free.begin(); it != m_Free.end();)
    {
        // A texture released in frame 10 is still kept in frame 25 (a difference of 15) and
        // destroyed in frame 26.
        if (m_Frame - it->frame > kMaxUnusedFrames || it->frame > m_Frame)
        {
            if (Object* texture = FindObjectByInstanceID(it->instanceID))
                DestroyObjectNow(texture);
            it = m_Free.erase(it);
        }
        else
            ++it;
    }
}

// Borrowers' pointers are dead after this. The frame and name counters keep running.
void TempRenderTexturePool::ReleaseAll()
{
    for (const Entry& entry : m_Free)
        if (Object* texture = FindObjectByInstanceID(entry.instanceID))
            DestroyObjectNow(texture);
    for (int id : m_Taken)
        if (Object* texture = FindObjectByInstanceID(id))
            DestroyObjectNow(texture);
    m_Free.clear();
    m_Taken.clear();
}

void CreateTempRenderTexturePool()
{
    if (gPool == nullptr)
        gPool = new TempRenderTexturePool;
}

void DestroyTempRenderTexturePool()
{
    delete gPool;
    gPool = nullptr;
}

TempRenderTexturePool* GetTempRenderTexturePoolPtr() { return gPool; }

// Makes the pool when there is none, so the reference is valid even before the explicit create
// call; the pointer version returns null then.
TempRenderTexturePool& GetTempRenderTexturePool()
{
    CreateTempRenderTexturePool();
    return *gPool;
}
