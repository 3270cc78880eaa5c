/*
 * Keeps the CPU frame buffer and device texture of video textures and runs the player loop's
 * passes over them. AllocateFrame has to come first: it sets the sizes, makes the buffer of a
 * readable texture and gives the device texture its full size, after which UploadFrame can replace
 * just the part the buffer covers. The constructor and destructor maintain the shared list that
 * the three passes at the end walk.
 */
#include "Runtime/Graphics/BaseVideoTexture.h"

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
std::vector<BaseVideoTexture*>& VideoTextures()
{
    static std::vector<BaseVideoTexture*> list;
    return list;
}
} // namespace

BaseVideoTexture::BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    VideoTextures().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    FreeFrameBuffer();
    std::vector<BaseVideoTexture*>& list = VideoTextures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DeleteTexture(m_TexID);
}

// m_FrameBuffer points inside m_Allocation, so only m_Allocation may be freed. Nulling both lets
// this run again without a double free and makes UploadFrame skip its copy.
void BaseVideoTexture::FreeFrameBuffer()
{
    if (m_Allocation != nullptr)
        VEZER_FREE(GetMemoryLabel(), m_Allocation);
    m_Allocation = nullptr;
    m_FrameBuffer = nullptr;
}

void BaseVideoTexture::SetReadable(bool readable)
{
    // The base CanSetReadable returns its argument, so a request for false is dropped unless a
    // subclass overrides it.
    if (CanSetReadable(readable))
        m_Readable = readable;
}

void BaseVideoTexture::AllocateFrame(int videoWidth, int videoHeight)
{
    m_VideoWidth = videoWidth;
    m_VideoHeight = videoHeight;
    NoteTextureSizeChange();
    const bool npot = IsNPOTTextureSupported(false);
    // Without NPOT support a 640x480 video gets a 1024x512 texture; with it the texture is
    // 640x480.
    m_TextureWidth = npot ? videoWidth : NextPowerOfTwo(videoWidth);
    m_TextureHeight = npot ? videoHeight : NextPowerOfTwo(videoHeight);
    // One extra column and row for padding, but never more than the texture holds: 641x481 in a
    // 1024x512 texture, and just 640x480 in one of the video's own size.
    m_BufferWidth = std::min(videoWidth + 1, m_TextureWidth);
    m_BufferHeight = std::min(videoHeight + 1, m_TextureHeight);
    GfxDevice* device = GetGfxDevicePtr();

    if (m_Readable)
    {
        // Counts the spare row too, in 64 bits so that the product cannot wrap before the range
        // check.
        const int64_t pixels = int64_t(m_BufferWidth) * (int64_t(m_BufferHeight) + 1);
        if (m_BufferWidth < 0 || m_BufferHeight < 0 || pixels >= (int64_t(1) << 30))
        {
            ErrorString("integer overflow in multiplication");
            return;
        }
        FreeFrameBuffer();
        m_Allocation = static_cast<uint32_t*>(VEZER_MALLOC_ALIGNED(GetMemoryLabel(), size_t(pixels) * 4 + 4, 16));
        if (m_Allocation == nullptr)
            return;
        // The frame starts one row into the allocation.
        m_FrameBuffer = m_Allocation + m_BufferWidth;
        std::fill(m_FrameBuffer, m_FrameBuffer + size_t(m_BufferWidth) * size_t(m_BufferHeight), 255u);
        if (device != nullptr)
        {
            // The whole texture is uploaded once, including the area outside the buffer, because
            // UploadFrame sends only a sub-image of the buffer's size.
            const std::vector<uint32_t> blank(size_t(std::max(m_TextureWidth, 0)) * size_t(std::max(m_TextureHeight, 0)), 255u);
            device->UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(blank.data()), int64_t(blank.size()) * 4,
                                    m_TextureWidth, m_TextureHeight, GetBufferFormat(), 1, 1, 0, 0, GetColorSpaceFlag());
        }
        m_UpdatedThisFrame = true;
    }
    if (device != nullptr)
        device->SetTextureParams(m_TexID, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false);
    // For 640x480 in 1024x512 the scale is 0.625 by 0.9375. A texture side of 0 gives 1 instead of
    // a division by zero.
    SetUVScale(m_TextureWidth > 0 ? float(m_VideoWidth) / float(m_TextureWidth) : 1.0f,
               m_TextureHeight > 0 ? float(m_VideoHeight) / float(m_TextureHeight) : 1.0f);
    NotifyUVScaleChanged();
}

void BaseVideoTexture::UploadFrame()
{
    if (m_FrameBuffer == nullptr)
    {
        // A texture that is not readable has no buffer to send, yet counts as updated; a readable
        // one without a buffer does not.
        m_UpdatedThisFrame = !m_Readable;
        return;
    }
    // The padding row and column repeat the frame's last row and column.
    if (m_VideoHeight < m_BufferHeight && m_BufferHeight > 1)
        std::copy_n(m_FrameBuffer + size_t(m_VideoHeight - 1) * size_t(m_BufferWidth), m_BufferWidth,
                    m_FrameBuffer + size_t(m_VideoHeight) * size_t(m_BufferWidth));
    // Runs after the row copy and over all buffer rows, so the padding corner is filled as well:
    // at 640x480, texel (640, 480) ends up equal to (639, 479).
    if (m_VideoWidth < m_BufferWidth && m_BufferWidth > 1 && m_BufferHeight > 0)
        for (int y = 0; y < m_BufferHeight; ++y)
        {
            uint32_t* row = m_FrameBuffer + size_t(y) * size_t(m_BufferWidth);
            row[m_VideoWidth] = row[m_VideoWidth - 1];
        }
    if (GfxDevice* device = GetGfxDevicePtr())
        device->UploadTextureSubData2D(m_TexID, reinterpret_cast<const uint8_t*>(m_FrameBuffer),
                                       int64_t(m_BufferWidth) * m_BufferHeight * 4, 0, 0, 0, m_BufferWidth, m_BufferHeight,
                                       GetBufferFormat(), GetColorSpaceFlag());
    m_UpdatedThisFrame = true;
}

void UpdateVideoTextures()
{
    // A frame's callbacks may destroy textures: walk a copy, skipping those gone meanwhile.
    const std::vector<BaseVideoTexture*> list = VideoTextures();
    for (BaseVideoTexture* texture : list)
    {
        const std::vector<BaseVideoTexture*>& live = VideoTextures();
        if (std::find(live.begin(), live.end(), texture) == live.end())
            continue;
        // Cleared for paused textures too, so the flag never carries over from an earlier pass.
        texture->ClearUpdatedThisFrame();
        if (texture->IsPlaying())
            texture->UpdateFrame();
    }
}

void PauseVideoTextures()
{
    // Walks the list itself, not a copy, so no Pause override may create or destroy a video
    // texture; the same holds for the overrides that ReloadVideoTextures calls.
    for (BaseVideoTexture* texture : VideoTextures())
        texture->Pause();
}

void ReloadVideoTextures()
{
    for (BaseVideoTexture* texture : VideoTextures())
    {
        texture->Stop();
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
}
