/*
 * Keeps a 2D texture's pixels in one CPU block, image after image with each image's mip chain
 * inside, and turns that block into device textures. Pixels arrive by a serialized read, by
 * storage set up from code, or by a decoded image file, and are then uploaded straight or as two
 * converted copies when the device can't take the size. A texture read on the loading thread waits
 * in a mutex-guarded queue that a later call drains. After an upload the CPU block is dropped
 * unless the texture is marked readable, so pixel edits have to come first. The free functions at
 * the end check for the CPU block before they read or write it, and their changes reach the device
 * with the next upload.
 */
#include "Runtime/Graphics/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/CameraRects.h"
#include "Runtime/Graphics/ImageBlit.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TextureUploadQueue.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// A queued batch up to this many bytes is uploaded with the queue unlocked.
constexpr int64_t kUnlockedUploadBatchBytes = 0x80000;

// The upload queue: textures the loading thread read, waiting for the main thread. A texture
// leaves it when it is destroyed, so the main thread never sees a dead one. Both lists are guarded
// by the one recursive mutex (a destroyed texture may be destroyed by an upload's own callbacks).
struct UploadQueue
{
    Mutex mutex;
    std::vector<Texture2D*> queued;
    // The batch being uploaded. It is kept apart from queued so that textures added during the
    // uploads wait for a later UploadQueuedTextures call.
    std::vector<Texture2D*> draining;
};

// The queue is built on first use, and the language makes that initialisation thread-safe, so it
// doesn't matter whether the loading thread or the main thread gets here first.
UploadQueue& GetUploadQueue()
{
    static UploadQueue queue;
    return queue;
}

// Erases every occurrence from both lists, so a texture queued twice leaves no stale pointer
// behind. Does nothing for a texture that was never queued.
void RemoveFromUploadQueue(Texture2D* texture)
{
    UploadQueue& queue = GetUploadQueue();
    Mutex::AutoLock lock(queue.mutex);
    queue.queued.erase(std::remove(queue.queued.begin(), queue.queued.end(), texture), queue.queued.end());
    queue.draining.erase(std::remove(queue.draining.begin(), queue.draining.end(), texture), queue.draining.end());
}

// A side of 0 has no pixels at any level.
int LevelSide(int side, int level) { return side <= 0 ? 0 : std::max(level < 31 ? side >> level : 0, 1); }

// The uncompressed pixel slack each copy carries (one pixel past the end).
size_t PixelSlack(int format) { return IsCompressedTextureFormat(format) ? 0 : size_t(GetBytesPerPixel(format)); }

// Pads an unscaled copy: columns right of the copied width repeat the last copied column, rows
// past the copied height repeat the last copied row.
void PadImage(ImageReference& dst, int copiedWidth, int copiedHeight)
{
    // The padding reads column copiedWidth - 1 and row copiedHeight - 1, so at least one copied
    // pixel has to exist.
    if (dst.pixels == nullptr || copiedWidth < 1 || copiedHeight < 1)
        return;
    const int bpp = GetBytesPerPixel(dst.format);
    // Columns go first, because the row pass below copies whole rows. With 3 x 3 pixels in a 4 x 4
    // image, column 3 repeats column 2 in rows 0 to 2, then row 3 repeats row 2 with its padded
    // pixel included, which fills the corner too.
    for (int y = 0; y < copiedHeight && y < dst.height; ++y)
    {
        uint8_t* row = dst.pixels + size_t(y) * size_t(dst.rowBytes);
        for (int x = copiedWidth; x < dst.width; ++x)
            std::memcpy(row + size_t(x) * bpp, row + size_t(copiedWidth - 1) * bpp, size_t(bpp));
    }
    const uint8_t* last = dst.pixels + size_t(copiedHeight - 1) * size_t(dst.rowBytes);
    for (int y = copiedHeight; y < dst.height; ++y)
        std::memcpy(dst.pixels + size_t(y) * size_t(dst.rowBytes), last, size_t(dst.width) * bpp);
}

// Bytes of one 4 x 4 block for the block formats copied into padded device textures.
int BlockBytes(int format)
{
    // Formats not listed count as 16 bytes a block. The result sets both the row stride and the
    // copy length of the block copy in UploadTexture, so a new 8-byte format has to be added here.
    switch (format)
    {
        case kTexFormatDXT1:
        case kTexFormatETC_RGB4:
        case kTexFormatATC_RGB4:
        case 41:
        case 42:
        case kTexFormatETC2_RGB:
        case kTexFormatETC2_RGBA1:
            return 8;
        default:
            return 16;
    }
}
} // namespace

// Takes a second device identifier beside the one of the base class, for the unscaled copy that
// UploadTexture makes when the data can't be uploaded as it is. Without a device none is taken.
Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        m_AlternateTexID = device->CreateTextureID();
}

// Leaves the upload queue first, so that a drain can't pick up a texture that is half torn down.
// The device data goes next and the CPU copy last; the base destructor runs after that.
Texture2D::~Texture2D()
{
    RemoveFromUploadQueue(this);
    Texture2D::ReleaseExternalResources();
    FreeCPUCopy();
}

// Deletes the device data before giving up the identifier that names it. The unload is forced
// because an unforced one keeps the data of a run-time modified texture. Clearing the identifier
// lets the destructor call this again after an earlier call without freeing it twice.
bool Texture2D::ReleaseExternalResources()
{
    Texture2D::UnloadFromGfxDevice(true);
    if (m_AlternateTexID != 0)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->FreeTextureID(m_AlternateTexID);
        m_AlternateTexID = 0;
    }
    return Texture::ReleaseExternalResources();
}

void Texture2D::Reset()
{
    Texture::Reset();
    InitGLTextureSettings(m_TextureSettings);
}

// Counts the object alone; the pixel copy and the device data are not part of the figure.
int Texture2D::GetMemoryFootprint() const
{
    return int(sizeof(Texture2D));
}

// Allocates under one of two labels, and FreeCPUCopy repeats the same choice, so the two must
// change together. A request for 0 bytes becomes 1 byte, which lets an empty image own a block: a
// null m_Data is read everywhere as having no copy.
uint8_t* Texture2D::AllocateCopy(size_t bytes) const
{
    const MemoryLabel label = GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
    return static_cast<uint8_t*>(VEZER_MALLOC_ALIGNED(label, std::max<size_t>(bytes, 1), 32));
}

// Frees the copy and clears the pointer, so repeated calls do nothing. m_CompleteImageSize keeps
// its value; a caller that wants it cleared does so itself.
void Texture2D::FreeCPUCopy()
{
    if (m_Data == nullptr)
        return;
    VEZER_FREE(GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture, m_Data);
    m_Data = nullptr;
}

// Derives the device size from the width, height, mip flag and format, so it has to run after any
// of them changes. The texel size follows the device size: a device width of 128 gives 1/128 =
// 0.0078125, and a side of 0 gives 1 instead of a division by zero.
void Texture2D::UpdateDeviceSize()
{
    NoteTextureSizeChange();
    m_GLWidth = ComputeDeviceTextureSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = ComputeDeviceTextureSize(m_Height, m_MipMap, m_TextureFormat);
    SetTexelSize(m_GLWidth > 0 ? 1.0f / float(m_GLWidth) : 1.0f, m_GLHeight > 0 ? 1.0f / float(m_GLHeight) : 1.0f);
}

// Needs the final size and mip flag, and may overwrite the wrap mode. It changes the stored
// settings only; the device gets them with the next upload or ApplySettings.
void Texture2D::UpdatePowerOfTwo()
{
    m_PowerOfTwo = ::IsPowerOfTwo(m_Width) && ::IsPowerOfTwo(m_Height);
    // The device's restricted support takes such textures only without mips and without repeat.
    if (!m_PowerOfTwo && !m_MipMap && GetGraphicsCaps().npotSupport == kNPOTRestricted)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

// Counts the levels of the device texture, which can be more than the data holds: a side of 100
// halves down to 1 in 7 levels, a device side of 128 in 8. Use CountTextureMipmaps to address
// m_Data.
int Texture2D::CountMipmaps() const
{
    return m_MipMap ? CountMipLevels(m_GLWidth, m_GLHeight, 1) : 1;
}

// Counts the levels stored in m_Data. Mip arguments are checked against this count, since a level
// beyond it would lie outside the image.
int Texture2D::CountTextureMipmaps() const
{
    return m_MipMap ? CountMipLevels(m_Width, m_Height, 1) : 1;
}

// After a padded upload m_TexID holds the image stretched to the device size, and the alternate
// texture holds it at its own scale. After a direct upload alone, m_TexID serves for both.
TextureID Texture2D::GetUnscaledTextureID() const
{
    return m_AlternateUploaded ? m_AlternateTexID : m_TexID;
}

// Images lie m_CompleteImageSize bytes apart: with 64 bytes an image, image 2 starts at byte 128.
// Returns null without a copy or for an index outside the images, and callers use that as their
// test.
uint8_t* Texture2D::GetRawImageData(int imageIndex)
{
    if (m_Data == nullptr || imageIndex < 0 || imageIndex >= m_ImageCount)
        return nullptr;
    return m_Data + size_t(imageIndex) * size_t(m_CompleteImageSize);
}

const uint8_t* Texture2D::GetRawImageData(int imageIndex) const
{
    return const_cast<Texture2D*>(this)->GetRawImageData(imageIndex);
}

// Gives the texture new storage and drops the old pixels. Every check and the allocation come
// before any size or format field is changed, so a false return leaves the fields and the old copy
// as they were. The new pixels are not written here; callers fill them and upload.
bool Texture2D::InitTexture(int width, int height, int format, int flags, int imageCount, intptr_t nativeTexture)
{
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
    {
        ErrorStringObject("Texture has out of range widht / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mips = (flags & kTextureInitMipMaps) != 0;
    const int64_t imageSize = mips ? ComputeMipChainSize(width, height, format) : ComputeTextureSize(width, height, format);
    // One image has to fit an int because m_CompleteImageSize is an int.
    if (imageCount < 0 || imageSize > std::numeric_limits<int32_t>::max())
        return false;
    // Computed in 64 bits, so the product of two 31-bit values can't wrap before it is compared.
    // The extra pixel belongs to the allocation but not to m_CompleteImageSize.
    const int64_t total = imageSize * imageCount + int64_t(PixelSlack(format));
    if (total > std::numeric_limits<int32_t>::max())
        return false;

    uint8_t* data = nullptr;
    if (nativeTexture != 0)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->UpdateExternalTexture(m_TexID, nativeTexture);
    }
    else
    {
        // The new block is allocated while the old one still exists, so running out of memory
        // costs the texture nothing.
        data = AllocateCopy(size_t(total));
        if (data == nullptr)
            return false;
    }
    // The old copy is this texture's alone: it goes even when the device data stays.
    if ((flags & kTextureInitKeepDeviceData) == 0)
        UnloadFromGfxDevice(true);
    FreeCPUCopy();

    m_TextureDimension = kTexDim2D;
    m_TextureFormat = format;
    m_CompleteImageSize = int(imageSize);
    m_Data = data;
    m_Width = width;
    m_Height = height;
    m_MipMap = mips;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    // Both updates read the fields assigned above and must stay after them.
    UpdatePowerOfTwo();
    UpdateDeviceSize();
    return true;
}

// Uploads on the main thread what loading or code has put into the copy, and passes over textures
// that have nothing left to send.
void Texture2D::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Texture::AwakeAfterLoad(mode);
    // A texture without pixels is normal in these two modes; returning here avoids the error
    // UploadTexture logs for a missing copy.
    if ((mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad) && m_Data == nullptr)
        return;
    // The queue may have uploaded a threaded load already and, for a texture that isn't readable,
    // freed its copy. A second upload would then report missing memory.
    if ((mode & kDidLoadThreaded) != 0 && m_Uploaded)
        return;
    UploadTexture(false);
}

// The upload is left to the main thread: this puts the texture in the queue that
// UploadQueuedTextures drains.
void Texture2D::AwakeOnLoadingThread()
{
    Texture::AwakeOnLoadingThread();
    Texture2DQueueUpload(*this);
}

// Points image at the stored pixels of one level without copying, so writes through it change the
// texture's copy. The view is valid until that copy is freed, by InitTexture or by the upload of a
// texture that isn't readable, for instance. Compressed formats are refused because they have no
// single pixels to address.
bool Texture2D::GetTextureImage(ImageReference& image, int imageIndex, int mip)
{
    if (m_Data == nullptr || IsCompressedTextureFormat(m_TextureFormat) || !IsPixelAddressableFormat(m_TextureFormat) ||
        imageIndex < 0 || imageIndex >= m_ImageCount || mip < 0 || mip >= CountTextureMipmaps())
        return false;
    const int width = LevelSide(m_Width, mip), height = LevelSide(m_Height, mip);
    if (width == 0 || height == 0)
        return false;
    uint8_t* pixels = GetRawImageData(imageIndex) + GetMipLevelOffset(m_Width, m_Height, m_TextureFormat, mip);
    InitImageReference(image, width, height, ComputeRowBytes(width, m_TextureFormat), m_TextureFormat, pixels);
    return image.pixels != nullptr;
}

// Fills dst from the stored level that suits its size, decoding compressed data first. With scaled
// the image is stretched over all of dst; without it the pixels stay 1:1 and the rest of dst
// repeats the last column and row. UploadTexture calls it both ways to make its two copies.
bool Texture2D::GetImageConverted(ImageReference& dst, bool scaled, int imageIndex) const
{
    const uint8_t* imageData = GetRawImageData(imageIndex);
    if (imageData == nullptr)
    {
        ErrorString("Texture is not accessible.");
        return false;
    }
    // Limited to the levels the data has, so a texture without mips is read from level 0 for every
    // destination size.
    const int level = std::min(CountTextureMipmaps() - 1, ComputeMipLevelForSize(m_Width, m_Height, dst.width, dst.height));
    const int width = LevelSide(m_Width, level), height = LevelSide(m_Height, level);
    // No pixels convert into a destination of no pixels only.
    if (width == 0 || height == 0)
        return dst.width <= 0 || dst.height <= 0;
    const uint8_t* levelData = imageData + GetMipLevelOffset(m_Width, m_Height, m_TextureFormat, level);

    ImageBuffer decoded;
    ImageReference source;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        // The decoder is given sides rounded up to whole 4-pixel blocks: a 5 x 5 level is decoded
        // into 8 x 8 pixels. The view made below keeps the real 5 x 5 size but steps by the padded
        // row, so the filler pixels stay out of the copy.
        const int paddedWidth = (width + 3) & ~3, paddedHeight = (height + 3) & ~3;
        if (!decoded.Init(paddedWidth, paddedHeight, kTexFormatRGBA32))
            return false;
        if (!TextureDecompress(m_TextureFormat, width, height, levelData, paddedWidth, paddedHeight,
                               reinterpret_cast<uint32_t*>(decoded.Pixels())))
            return false;
        InitImageReference(source, width, height, decoded.RowBytes(), kTexFormatRGBA32, decoded.Pixels());
    }
    else
        InitImageReference(source, width, height, ComputeRowBytes(width, m_TextureFormat), m_TextureFormat,
                           const_cast<uint8_t*>(levelData));

    if (scaled)
        return CopyImageConverted(dst, source, kBlitModeBilinear);
    if (!CopyImageConverted(dst, source, kBlitModeCopy))
        return false;
    // For a 100-wide level in a 128-wide destination, columns 100 to 127 repeat column 99, so
    // filtering at the image's edge doesn't pick up unwritten pixels.
    PadImage(dst, std::min(width, dst.width), std::min(height, dst.height));
    return true;
}

// Sends one block of pixels to one identifier, followed by that identifier's sampler settings.
// UploadTexture calls it once for a direct upload and twice for a padded one. Does nothing without
// a device.
void Texture2D::UploadToDevice(TextureID id, const uint8_t* data, int64_t size, int width, int height, int format,
                               uint32_t flags)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    const int mipCount = CountMipmaps();
    // Limits the skipped levels so that one remains: a master limit of 2 skips two levels of a
    // chain of 10, but none of a texture with a single level.
    const int baseLevel = std::max(0, std::min(GetMasterTextureLimit(), mipCount - 1));
    // The hint given to InitTexture is added to the caller's flags and doesn't replace them.
    if ((m_InitFlags & kTextureInitUploadHint) != 0)
        flags |= 2;
    device->UploadTexture2D(id, m_TextureDimension, data, size, width, height, format, mipCount, flags, baseLevel,
                            m_LightmapFormat, GetColorSpaceFlag());
    ApplyTextureSettingsToDevice(m_TextureSettings, id, m_TextureDimension, m_MipMap, GetColorSpaceFlag());
}

// Sends the copy to the device, directly or as two device-sized copies, then frees it when the
// texture isn't readable. The early returns leave the copy in place, so a later call can try
// again. With forceNew, or when nothing is uploaded yet, the device is told so by the lowest flag
// bit.
void Texture2D::UploadTexture(bool forceNew)
{
    if (m_Data == nullptr)
    {
        ErrorStringObject("No Texture memory available to upload", GetInstanceID());
        return;
    }
    // Without a device (a tool) there is nothing to upload to, and the copy stays.
    if (m_Width == 0 || m_Height == 0 || GetGfxDevicePtr() == nullptr)
        return;
    // Older data stores 1 for a 2D texture.
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;

    const int alignment = GetTextureSizeAlignment(m_TextureFormat);
    // Leaves out the extra pixel at the end of the allocation; the device gets the size of the
    // images alone.
    const int64_t dataSize = int64_t(m_CompleteImageSize) * m_ImageCount;
    // The data goes up unchanged only if both sides are multiples of the format's alignment and
    // the device takes the size. With an alignment of 4, a side of 6 leaves a remainder of 2 and
    // leads to the padded copies.
    const bool direct = m_Width % alignment == 0 && m_Height % alignment == 0 && (m_PowerOfTwo || IsNPOTTextureSupported(m_MipMap));
    if (direct)
    {
        // The image fills the whole device texture here, so the texel size comes from the data
        // size. The padded path keeps the one UpdateDeviceSize took from the device size.
        SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
        UploadToDevice(m_TexID, m_Data, dataSize, m_Width, m_Height, m_TextureFormat, forceNew || !m_Uploaded ? 1u : 0u);
        m_Uploaded = true;
    }
    else
    {
        // Two device-sized copies: the data scaled to fill it, and the data unscaled in its corner.
        const bool compressed = IsCompressedTextureFormat(m_TextureFormat);
        // Blocks can't be stretched without decoding, so the scaled copy of compressed data
        // becomes RGBA32. The unscaled copy keeps the original format, and the two therefore need
        // separate sizes and level offsets.
        const int scaledFormat = compressed ? kTexFormatRGBA32 : m_TextureFormat;
        const int levels = CountMipmaps();
        const int64_t scaledImage = m_MipMap ? ComputeMipChainSize(m_GLWidth, m_GLHeight, scaledFormat)
                                             : ComputeTextureSize(m_GLWidth, m_GLHeight, scaledFormat);
        const int64_t unscaledImage = m_MipMap ? ComputeMipChainSize(m_GLWidth, m_GLHeight, m_TextureFormat)
                                               : ComputeTextureSize(m_GLWidth, m_GLHeight, m_TextureFormat);
        uint8_t* scaled = AllocateCopy(size_t(scaledImage * m_ImageCount) + PixelSlack(scaledFormat));
        uint8_t* unscaled = AllocateCopy(size_t(unscaledImage * m_ImageCount) + PixelSlack(m_TextureFormat));
        if (scaled == nullptr || unscaled == nullptr)
        {
            ErrorStringObject("No Texture memory available to upload", GetInstanceID());
            VEZER_FREE(kMemTexture, scaled);
            VEZER_FREE(kMemTexture, unscaled);
            return;
        }
        // A copy that cannot be made (data without a decoder, a format the blitter refuses) stops
        // the upload: the device never gets unwritten memory.
        bool converted = true;
        // Walks the levels of the device chain, not those of the data; each one finds its own
        // source level. The first failed conversion ends both loops.
        for (int image = 0; image < m_ImageCount && converted; ++image)
            for (int level = 0; level < levels && converted; ++level)
            {
                const int width = LevelSide(m_GLWidth, level), height = LevelSide(m_GLHeight, level);
                ImageReference to;
                InitImageReference(to, width, height, ComputeRowBytes(width, scaledFormat), scaledFormat,
                                   scaled + image * scaledImage + GetMipLevelOffset(m_GLWidth, m_GLHeight, scaledFormat, level));
                converted = GetImageConverted(to, true, image);

                uint8_t* unscaledLevel = unscaled + image * unscaledImage + GetMipLevelOffset(m_GLWidth, m_GLHeight, m_TextureFormat, level);
                if (compressed)
                {
                    const int blockBytes = BlockBytes(m_TextureFormat);
                    // Picks the source level by the same rule as GetImageConverted, so that both
                    // copies show the same mip at each device level.
                    const int source = std::min(ComputeMipLevelForSize(m_Width, m_Height, width, height), CountTextureMipmaps() - 1);
                    const int sourceWidth = LevelSide(m_Width, source), sourceHeight = LevelSide(m_Height, source);
                    const uint8_t* from = m_Data + image * int64_t(m_CompleteImageSize) +
                                          GetMipLevelOffset(m_Width, m_Height, m_TextureFormat, source);
                    // Sides are counted in whole blocks, rounded up. A 100-wide level has 25
                    // blocks a row and a 128-wide target 32, so 25 are copied for each row; with
                    // 8-byte blocks the source then steps 200 bytes and the target 256.
                    const int fromBlocksX = (sourceWidth + 3) / 4, fromBlocksY = (sourceHeight + 3) / 4;
                    const int toBlocksX = (width + 3) / 4, toBlocksY = (height + 3) / 4;
                    const int copyX = std::min(fromBlocksX, toBlocksX), copyY = std::min(fromBlocksY, toBlocksY);
                    // Clears the target first, because the source may have fewer blocks; those it
                    // doesn't cover stay zero instead of holding unwritten memory.
                    std::memset(unscaledLevel, 0, size_t(toBlocksX) * toBlocksY * blockBytes);
                    for (int row = 0; row < copyY; ++row)
                        std::memcpy(unscaledLevel + size_t(row) * toBlocksX * blockBytes,
                                    from + size_t(row) * fromBlocksX * blockBytes, size_t(copyX) * blockBytes);
                }
                else
                {
                    // Reuses the view for the unscaled target; the scaled level it described is
                    // finished by now.
                    InitImageReference(to, width, height, ComputeRowBytes(width, m_TextureFormat), m_TextureFormat, unscaledLevel);
                    converted = converted && GetImageConverted(to, false, image);
                }
            }
        if (!converted)
        {
            ErrorStringObject(Format("Texture '%s' (format %d) could not be converted to the device's %d x %d: nothing was uploaded",
                                     GetName(), m_TextureFormat, m_GLWidth, m_GLHeight)
                                  .c_str(),
                              GetInstanceID());
            VEZER_FREE(kMemTexture, scaled);
            VEZER_FREE(kMemTexture, unscaled);
            return;
        }
        UploadToDevice(m_TexID, scaled, scaledImage * m_ImageCount, m_GLWidth, m_GLHeight, scaledFormat,
                       forceNew || !m_Uploaded ? 1u : 0u);
        // Set after the call above, whose flag depends on the old value. The alternate texture has
        // its own flag, since a directly uploaded texture may never have had one.
        m_Uploaded = true;
        UploadToDevice(m_AlternateTexID, unscaled, unscaledImage * m_ImageCount, m_GLWidth, m_GLHeight, m_TextureFormat,
                       forceNew || !m_AlternateUploaded ? 1u : 0u);
        m_AlternateUploaded = true;
        VEZER_FREE(kMemTexture, scaled);
        VEZER_FREE(kMemTexture, unscaled);
    }
    // From here on the pixels exist on the device alone. Pixel reads fail afterwards, and
    // UploadToGfxDevice has to go back to the disk.
    if (!m_IsReadable)
    {
        FreeCPUCopy();
        m_CompleteImageSize = 0;
    }
}

// Rebuilds every level from level 0 of each image, which overwrites anything written into the
// smaller levels by hand. Textures without a copy or without mips are left alone silently.
void Texture2D::RebuildMipMap()
{
    if (m_Data == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        BuildMipChain(GetRawImageData(image), m_Width, m_Height, 1, m_TextureFormat);
}

// The rebuild has to come first, as the upload may free the copy it works on. For a texture
// without mips this is a plain upload.
void Texture2D::RebuildMipsAndUpload()
{
    RebuildMipMap();
    UploadTexture(false);
}

// The base class covers m_TexID; the alternate texture has its own sampler state and needs the
// same settings once it has been uploaded.
void Texture2D::ApplySettings()
{
    Texture::ApplySettings();
    if (m_AlternateUploaded)
        ApplyTextureSettingsToDevice(m_TextureSettings, m_AlternateTexID, GetDimension(), m_MipMap, GetColorSpaceFlag());
}

// Without forced, a run-time modified texture keeps its device data, because UploadToGfxDevice
// skips such textures and wouldn't bring it back. The flags are cleared even without a device, so
// the next upload counts as a new one. The CPU copy is not touched.
void Texture2D::UnloadFromGfxDevice(bool forced)
{
    if (m_RunTimeModified && !forced)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    if (m_Uploaded && device != nullptr)
        device->DeleteTexture(m_TexID);
    if (m_AlternateUploaded && device != nullptr)
        device->DeleteTexture(m_AlternateTexID);
    m_Uploaded = false;
    m_AlternateUploaded = false;
}

void Texture2D::UploadToGfxDevice()
{
    // Matches the unforced unload, which left this texture's device data in place. Reading it from
    // disk would also replace the run-time changes.
    if (m_RunTimeModified)
        return;
    if (m_Data != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    // Reading the object again overwrites m_TextureSettings with the stored ones. The current
    // settings are kept aside, put back and sent to the device, so changes made since loading
    // survive.
    const GLTextureSettings settings = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->ReloadFromDisk(*this);
    m_TextureSettings = settings;
    ApplySettings();
}

IMPLEMENT_OBJECT_SERIALIZE(Texture2D)

template<class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    // Reading, writing and type description all go through this one sequence, so adding, moving or
    // renaming a field changes the stored layout. Remapping object references skips this class's
    // fields, which are plain values.
    Texture::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Width, "m_Width", 16);
        transfer.Transfer(m_Height, "m_Height", 16);
        transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", 16);
        transfer.Transfer(m_TextureFormat, "m_TextureFormat", 1);
        transfer.Transfer(m_MipMap, "m_MipMap", 16);
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", 16);
        transfer.Align();
        transfer.Transfer(m_ImageCount, "m_ImageCount", 16);
        transfer.Transfer(m_TextureDimension, "m_TextureDimension", 1);
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
        transfer.Transfer(m_ColorSpace, "m_ColorSpace");

        // Passed by address: when reading, the check below compares the count with the sizes just
        // read. The product is formed in 64 bits before it is narrowed.
        uint32_t byteCount = uint32_t(int64_t(m_CompleteImageSize) * m_ImageCount);
        transfer.TransferTypeless(&byteCount, "image data");
        if constexpr (TransferFunction::IsReading())
        {
            // The sizes decide what uploads and pixel reads address: they must agree with the bytes.
            const bool sidesValid = m_Width >= 0 && m_Height >= 0 && m_Width <= kMaxSide && m_Height <= kMaxSide;
            const bool formatValid = IsValidTextureFormat(m_TextureFormat);
            // Stays -1 when a side or the format is bad, so no size is computed from such values
            // and sizeValid fails. Otherwise the computed size must equal the stored one, and the
            // byte count must be that size times the images: six images of 64 bytes need exactly
            // 384.
            int64_t imageSize = -1;
            if (sidesValid && formatValid)
                imageSize = m_MipMap ? ComputeMipChainSize(m_Width, m_Height, m_TextureFormat)
                                     : ComputeTextureSize(m_Width, m_Height, m_TextureFormat);
            // Textures hold one image, cubemaps six.
            const bool sizeValid = imageSize >= 0 && m_ImageCount >= 0 && m_ImageCount <= kMaxImageCount && imageSize == m_CompleteImageSize &&
                                   imageSize * m_ImageCount == int64_t(byteCount);
            // The old image goes before the verdict, forced even for a run-time modified texture,
            // so a refused read doesn't leave old pixels under new fields.
            UnloadFromGfxDevice(true);
            FreeCPUCopy();
            if (!sizeValid)
            {
                ErrorStringObject(Format("Texture '%s' is refused: %s (%d x %d, format %d, %d images of %d bytes, %u bytes of image data)",
                                         GetName(), !sidesValid ? "its width or height is out of range"
                                                    : !formatValid ? "its format is invalid"
                                                                   : "its image data does not match its size and format",
                                         m_Width, m_Height, m_TextureFormat, m_ImageCount, m_CompleteImageSize, byteCount)
                                      .c_str(),
                                  GetInstanceID());
                // The refused bytes are still taken from the stream, with no destination, so that
                // whatever is read next starts at the right place.
                transfer.ReadTypelessData(byteCount, nullptr);
                // Leaves an empty 0 x 0 texture with no images and no copy, for which
                // GetRawImageData returns null.
                m_Width = m_Height = 0;
                m_CompleteImageSize = 0;
                m_ImageCount = 0;
                m_TextureFormat = kTexFormatARGB32;
                m_MipMap = false;
                UpdateDeviceSize();
                return;
            }
            // The byte count has been checked against the size and format by now, so the block
            // fits every level that later code addresses.
            m_Data = AllocateCopy(size_t(byteCount) + PixelSlack(m_TextureFormat));
            UpdateDeviceSize();
            transfer.TransferTypelessData(byteCount, m_Data);
            // Has to follow the reading of m_TextureSettings, since it may force the wrap mode to
            // clamp and the stored value would undo that.
            UpdatePowerOfTwo();
        }
        else
            transfer.TransferTypelessData(byteCount, m_Data);
    }
}

// The template's body is in this source file, so each transfer type used from other sources needs
// its instantiation here; a missing one shows up as a link error.
template void Texture2D::Transfer(BinaryWriteTransfer& transfer);
template void Texture2D::Transfer(BinaryReadTransfer& transfer);
template void Texture2D::Transfer(PPtrRemapTransfer& transfer);
template void Texture2D::Transfer(TypeTreeTransfer& transfer);

void RegisterTexture2DClassID()
{
    // From the graphics start on, the loading code drains the upload queue.
    RegisterClassCallbacks(
        kClassTexture2D, [] { RegisterEngineClass<Texture2D>(); }, nullptr, [] { SetTextureUploadQueue(&GetTexture2DUploadQueue()); },
        [] {
            // Clears the registration only if it is still this queue, so that another one
            // installed meanwhile stays.
            if (GetTextureUploadQueue() == &GetTexture2DUploadQueue())
                SetTextureUploadQueue(nullptr);
        });
}

// Writes levels 1 and up behind level 0 in the same block, each from the level before it. The
// block must already be large enough for the whole chain. Volumes pass their depth and 2D images
// pass 1; null pixels, empty sides and formats without addressable pixels are ignored.
void BuildMipChain(uint8_t* pixels, int width, int height, int depth, int format)
{
    if (pixels == nullptr || !IsPixelAddressableFormat(format) || width < 1 || height < 1 || depth < 1)
        return;
    const int levels = CountMipLevels(width, height, depth);
    uint8_t* previous = pixels;
    int w = width, h = height, d = depth;
    for (int level = 1; level < levels; ++level)
    {
        // Each side halves on its own and stops at 1: 8 x 2 becomes 4 x 1, then 2 x 1, then 1 x 1.
        const int nw = std::max(w >> 1, 1), nh = std::max(h >> 1, 1), nd = std::max(d >> 1, 1);
        const size_t sliceBytes = size_t(ComputeRowBytes(w, format)) * size_t(h);
        const size_t nextSliceBytes = size_t(ComputeRowBytes(nw, format)) * size_t(nh);
        // The next level starts right after all slices of this one. With 16-byte rows, 4 rows and
        // a depth of 1, level 1 starts 64 bytes after level 0.
        uint8_t* next = previous + sliceBytes * size_t(d);
        ImageReference to, from;
        if (d == 1)
        {
            InitImageReference(from, w, h, ComputeRowBytes(w, format), format, previous);
            InitImageReference(to, nw, nh, ComputeRowBytes(nw, format), format, next);
            CopyImageConverted(to, from, kBlitModeBilinear);
        }
        else
        {
            // Holds the second of the two source slices that make one output slice. Each is shrunk
            // to the new size first and then they are averaged: with a depth of 4, output slice 0
            // comes from slices 0 and 1, output slice 1 from 2 and 3.
            ImageBuffer second(nw, nh, format);
            for (int slice = 0; slice < nd; ++slice)
            {
                uint8_t* out = next + nextSliceBytes * size_t(slice);
                const int a = std::min(slice * 2, d - 1), b = std::min(slice * 2 + 1, d - 1);
                InitImageReference(from, w, h, ComputeRowBytes(w, format), format, previous + sliceBytes * size_t(a));
                InitImageReference(to, nw, nh, ComputeRowBytes(nw, format), format, out);
                CopyImageConverted(to, from, kBlitModeBilinear);
                InitImageReference(from, w, h, ComputeRowBytes(w, format), format, previous + sliceBytes * size_t(b));
                CopyImageConverted(second.Image(), from, kBlitModeBilinear);
                for (size_t i = 0; i < nextSliceBytes; ++i)
                    out[i] = uint8_t((unsigned(out[i]) + unsigned(second.Pixels()[i])) >> 1);
            }
        }
        previous = next;
        w = nw;
        h = nh;
        d = nd;
    }
}

// Callable from the loading thread: the lock is held for the push alone. The queue doesn't own the
// texture; its destructor takes it off again.
void Texture2DQueueUpload(Texture2D& texture)
{
    UploadQueue& queue = GetUploadQueue();
    queue.mutex.Lock();
    queue.queued.push_back(&texture);
    queue.mutex.Unlock();
}

// Wraps the queue in the interface the loading code calls. There is one instance, so its address
// can be compared to tell whether this queue is the installed one.
TextureUploadQueue& GetTexture2DUploadQueue()
{
    class QueuedUploads final : public TextureUploadQueue
    {
    public:
        // The leading :: selects the free function; without it the override would call itself
        // without end.
        void UploadQueuedTextures() override { ::UploadQueuedTextures(); }
    };
    static QueuedUploads uploads;
    return uploads;
}

// Counts waiting textures and the undrained rest of the current batch. A texture whose upload is
// in progress has left both lists and isn't counted.
size_t CountQueuedTextureUploads()
{
    UploadQueue& queue = GetUploadQueue();
    Mutex::AutoLock lock(queue.mutex);
    return queue.queued.size() + queue.draining.size();
}

// Moves the queued textures into the draining list and uploads them in the order they were queued.
// For a small batch the mutex is free between the steps, so the loading thread can go on queuing;
// for a larger one it is held to the end, and the loading thread waits.
void UploadQueuedTextures()
{
    UploadQueue& queue = GetUploadQueue();
    queue.mutex.Lock();
    if (queue.queued.empty())
    {
        queue.mutex.Unlock();
        return;
    }
    // Appended rather than assigned, because an upload may lead back into this function while the
    // outer call still has entries here.
    queue.draining.insert(queue.draining.end(), queue.queued.begin(), queue.queued.end());
    queue.queued.clear();
    int64_t bytes = 0;
    // Adds the size of one image for each texture, whatever its image count. The limit of 0x80000
    // is 524288 bytes, and a batch of exactly that size still runs unlocked.
    for (const Texture2D* texture : queue.draining)
        bytes += texture->GetCompleteImageSize();
    bool locked = true;
    if (bytes <= kUnlockedUploadBatchBytes)
    {
        queue.mutex.Unlock();
        locked = false;
    }
    // One texture at a time off the shared list: a texture destroyed meanwhile has left it.
    for (;;)
    {
        Texture2D* texture = nullptr;
        {
            // In a large batch this thread already holds the mutex, so this lock nests and depends
            // on the mutex being recursive.
            Mutex::AutoLock lock(queue.mutex);
            if (queue.draining.empty())
                break;
            // Taken off the list before its upload, so a nested call doesn't upload it a second
            // time.
            texture = queue.draining.front();
            queue.draining.erase(queue.draining.begin());
        }
        // The copy may be gone by now, because an earlier upload of a texture that isn't readable
        // frees it. Such an entry is skipped without an error.
        if (texture->HasCPUCopy())
            texture->UploadTexture(false);
    }
    // Must mirror the choice made above: unlocking again after a small batch would release a lock
    // this call no longer holds.
    if (locked)
        queue.mutex.Unlock();
}

// Pixel access ------------------------------------------------------------------------------------

namespace
{
const char* const kUnsupportedWriteFormat = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
// The result of a failed single-pixel read, so a caller can't tell a failure from a white pixel
// except by the log.
const ColorRGBAf kWhite(1.0f, 1.0f, 1.0f, 1.0f);

bool CheckImageIndex(const Texture2D& texture, int image, const char* operation)
{
    if (image >= 0 && image < texture.GetImageCount())
        return true;
    ErrorStringObject(Format("%s called on an undefined image (valid values are 0 - %d", operation, texture.GetImageCount() - 1).c_str(),
                      texture.GetInstanceID());
    return false;
}

bool ClampsPixels(const Texture2D& texture) { return texture.GetSettings().m_WrapMode == kTexWrapClamp; }

// The data and size of one mip of one image; null outside the copy.
const uint8_t* MipData(const Texture2D& texture, int image, int mip, int& width, int& height)
{
    // The width and height are left unset when this returns null, so callers either check the copy
    // and the index beforehand or test the result.
    const uint8_t* data = texture.GetRawImageData(image);
    if (data == nullptr)
        return nullptr;
    width = LevelSide(texture.GetDataWidth(), mip);
    height = LevelSide(texture.GetDataHeight(), mip);
    return data + GetMipLevelOffset(texture.GetDataWidth(), texture.GetDataHeight(), texture.GetTextureFormat(), mip);
}

bool CheckMip(const Texture2D& texture, int mip)
{
    if (mip >= 0 && mip < texture.CountTextureMipmaps())
        return true;
    ErrorStringObject("Invalid mip level", texture.GetInstanceID());
    return false;
}
} // namespace

// Goes by the copy, not by the readable flag: a texture that isn't readable still passes until its
// upload frees the pixels. The flag only chooses the message.
bool CheckTextureReadable(const Texture2D& texture)
{
    if (texture.HasCPUCopy())
        return true;
    if (texture.IsReadable())
        ErrorStringObject(Format("Texture '%s' has no data", texture.GetName()).c_str(), texture.GetInstanceID());
    else
        ErrorStringObject(Format("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make the "
                                 "texture readable in the Texture Import Settings.",
                                 texture.GetName())
                              .c_str(),
                          texture.GetInstanceID());
    return false;
}

// Reads level 0. The colour passes through 8 bits a channel on its way, so results come in steps
// of 1/255 even for formats with more precision.
ColorRGBAf TextureGetPixel(Texture2D& texture, int image, int x, int y)
{
    if (!CheckTextureReadable(texture) || !CheckImageIndex(texture, image, "GetPixel"))
        return kWhite;
    int width = 0, height = 0;
    const uint8_t* data = MipData(texture, image, 0, width, height);
    return ColorRGBA32ToColorRGBAf(ImageGetPixel32(data, width, height, texture.GetTextureFormat(), ClampsPixels(texture), x, y));
}

// Unlike TextureGetPixel, this gets a float colour directly, without the 8-bit step in between.
ColorRGBAf Texture2DGetPixelBilinear(Texture2D& texture, int image, float u, float v)
{
    if (!CheckTextureReadable(texture) || !CheckImageIndex(texture, image, "GetPixelBilinear"))
        return kWhite;
    int width = 0, height = 0;
    const uint8_t* data = MipData(texture, image, 0, width, height);
    return ImageGetPixelBilinear(data, width, height, texture.GetTextureFormat(), ClampsPixels(texture), u, v);
}

// Changes level 0 of the copy alone. The smaller mips and the device keep the old pixel until
// Texture2DApply or another rebuild and upload.
void TextureSetPixel(Texture2D& texture, int image, int x, int y, const ColorRGBAf& color)
{
    if (!CheckTextureReadable(texture) || !CheckImageIndex(texture, image, "SetPixel"))
        return;
    ImageReference reference;
    if (texture.GetTextureImage(reference, image, 0))
        ImageSetPixel(reference, x, y, ClampsPixels(texture), color);
    else if (IsCompressedTextureFormat(texture.GetTextureFormat()))
        ErrorStringObject(kUnsupportedWriteFormat, texture.GetInstanceID());
    else
        ErrorStringObject("Unable to retrieve image reference", texture.GetInstanceID());
}

bool GetPixelsFloat(Texture2D& texture, int x, int y, int width, int height, int mip, ColorRGBAf* out, int image)
{
    // An empty rectangle succeeds before any check, so nothing is logged for it even when the
    // texture has no copy.
    if (width == 0 || height == 0)
        return true;
    if (!CheckTextureReadable(texture) || !CheckMip(texture, mip) || !CheckImageIndex(texture, image, "GetPixels"))
        return false;
    int mipWidth = 0, mipHeight = 0;
    const uint8_t* data = MipData(texture, image, mip, mipWidth, mipHeight);
    return ImageGetPixelBlock(data, mipWidth, mipHeight, texture.GetTextureFormat(), x, y, width, height, out);
}

bool SetPixelsFloat(Texture2D& texture, int x, int y, int width, int height, int arrayLength, const ColorRGBAf* colors,
                    int mip, int image)
{
    if (width == 0 || height == 0)
        return true;
    if (!CheckTextureReadable(texture) || !CheckMip(texture, mip) || !CheckImageIndex(texture, image, "SetPixels"))
        return false;
    int mipWidth = 0, mipHeight = 0;
    // The cast removes a const that MipData adds; the texture itself was passed as writable.
    uint8_t* data = const_cast<uint8_t*>(MipData(texture, image, mip, mipWidth, mipHeight));
    return ImageSetPixelBlock(data, mipWidth, mipHeight, texture.GetTextureFormat(), x, y, width, height, arrayLength, colors);
}

// Converts one level of image 0 to RGBA32, decoding it first if needed. No count is passed, so out
// must have room for the level's width times height: 16 entries for level 1 of an 8 x 8 texture.
bool GetPixels32(Texture2D& texture, int mip, ColorRGBA32* out)
{
    if (!CheckTextureReadable(texture) || !CheckMip(texture, mip))
        return false;
    int width = 0, height = 0;
    const uint8_t* data = MipData(texture, 0, mip, width, height);
    if (data == nullptr)
        return false;
    if (width == 0 || height == 0)
        return true;
    const int format = texture.GetTextureFormat();
    ImageReference to;
    // Treats the caller's array as tightly packed RGBA32 rows, which relies on ColorRGBA32 taking
    // four bytes.
    InitImageReference(to, width, height, width * 4, kTexFormatRGBA32, reinterpret_cast<uint8_t*>(out));
    if (!IsCompressedTextureFormat(format))
    {
        ImageReference from;
        InitImageReference(from, width, height, ComputeRowBytes(width, format), format, const_cast<uint8_t*>(data));
        return CopyImageConverted(to, from, kBlitModeCopy);
    }
    // Decoded into a buffer padded to the decoder's alignment; formats without a decoder fail.
    const int alignment = GetTextureBlockAlignment(format);
    // Rounds up to a multiple of any alignment, powers of two or not: width 5 with alignment 4
    // gives 8, width 7 with alignment 6 gives 12.
    const int paddedWidth = (width + alignment - 1) / alignment * alignment;
    const int paddedHeight = (height + alignment - 1) / alignment * alignment;
    ImageBuffer decoded;
    if (!decoded.Init(paddedWidth, paddedHeight, kTexFormatRGBA32))
        return false;
    if (!TextureDecompress(format, width, height, data, paddedWidth, paddedHeight, reinterpret_cast<uint32_t*>(decoded.Pixels())))
        return false;
    ImageReference from;
    InitImageReference(from, width, height, decoded.RowBytes(), kTexFormatRGBA32, decoded.Pixels());
    return CopyImageConverted(to, from, kBlitModeCopy);
}

void Texture2DSetPixels32(Texture2D& texture, int mip, const ColorRGBA32* colors, int count)
{
    // The count must match the level exactly, compared in 64 bits; otherwise nothing is written
    // and nothing is logged. Compressed textures end here too, as GetTextureImage refuses them.
    ImageReference image;
    if (!texture.GetTextureImage(image, 0, mip) || int64_t(count) != int64_t(image.width) * image.height)
        return;
    ImageReference from;
    InitImageReference(from, image.width, image.height, image.width * 4, kTexFormatRGBA32,
                       reinterpret_cast<uint8_t*>(const_cast<ColorRGBA32*>(colors)));
    CopyImageConverted(image, from, kBlitModeCopy);
}

// Copies a rectangle of the current render target into level 0 of the CPU copy. The device texture
// doesn't change until an upload. Being outside a frame is logged but doesn't stop the read; a bad
// image index, format or destination does.
bool ReadPixelsFromFrameBuffer(Texture2D& texture, int image, int x, int y, int width, int height, int destX, int destY,
                               bool flipped, bool recalculateMipMaps)
{
    GfxDevice* device = GetGfxDevicePtr();
    const bool renderTextureActive = device != nullptr && device->GetActiveRenderTexture() != nullptr;
    if (device != nullptr && !device->IsInsideFrame() && !renderTextureActive)
        ErrorString("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.");
    if (image < 0 || image >= texture.GetImageCount())
    {
        ErrorStringObject(Format("ReadPixels called on undefined image %d (valid values are 0 - %d", image, texture.GetImageCount() - 1).c_str(),
                          texture.GetInstanceID());
        return false;
    }
    const int format = texture.GetTextureFormat();
    if (format != kTexFormatRGB24 && format != kTexFormatARGB32)
    {
        ErrorStringObject("Unsupported image format - the texture needs to be ARGB32 or RGB24", texture.GetInstanceID());
        return false;
    }
    ImageReference reference;
    if (!texture.GetTextureImage(reference, image, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", texture.GetInstanceID());
        return false;
    }
    // Coordinates are relative to the window rectangle when the frame buffer is the source; an
    // active render texture uses them as given.
    if (!renderTextureActive)
    {
        const Rectf& window = CameraRects::GetWindowRect();
        x += int(window.x);
        y += int(window.y);
    }
    // A destination before the image would be written outside it: refused, as is a rectangle that
    // clipping leaves empty.
    if (destX < 0 || destY < 0)
    {
        ErrorStringObject(Format("ReadPixels: the destination (%d, %d) lies outside the texture", destX, destY).c_str(), texture.GetInstanceID());
        return false;
    }
    // 64 bits keep the sums below from overflowing with extreme arguments. A source start before 0
    // shortens the rectangle: x = -3 with width 10 becomes x = 0 with width 7.
    int64_t w = width, h = height;
    if (x < 0)
    {
        w += x;
        x = 0;
    }
    if (y < 0)
    {
        h += y;
        y = 0;
    }
    // Cuts off what would pass the far edges of the texture: in a 64-wide image with destX 60, at
    // most 4 columns are read.
    w = std::min<int64_t>(w, int64_t(reference.width) - destX);
    h = std::min<int64_t>(h, int64_t(reference.height) - destY);
    if (w <= 0 || h <= 0)
    {
        ErrorStringObject("ReadPixels: the rectangle to read is empty once clipped to the texture", texture.GetInstanceID());
        return false;
    }
    if (device == nullptr || !device->ReadbackImage(reference, x, y, int(w), int(h), destX, destY))
        return false;
    if (flipped)
    {
        // Flips the rectangle just written, not the whole image, so pixels around it keep their
        // places.
        ImageReference written;
        GetSubImage(written, reference, destX, destY, int(w), int(h));
        FlipImageY(written);
    }
    if (recalculateMipMaps && texture.HasMipMap())
        texture.RebuildMipMap();
    return true;
}

// Encodes level 0 of image 0 from the CPU copy, so pixel edits not yet uploaded are included.
bool Texture2DEncodeToPNG(Texture2D& texture, dynamic_array<uint8_t>& buffer)
{
    if (IsCompressedTextureFormat(texture.GetTextureFormat()))
    {
        ErrorStringObject(kUnsupportedWriteFormat, texture.GetInstanceID());
        return false;
    }
    ImageReference image;
    if (!texture.GetTextureImage(image, 0, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", texture.GetInstanceID());
        return false;
    }
    if (!EncodeImageToPNG(image, buffer))
    {
        ErrorStringObject("Failed to encode to PNG", texture.GetInstanceID());
        return false;
    }
    return true;
}

// Decodes an image file into level 0, reshaping the texture if it doesn't match, then rebuilds the
// mips and uploads. When decoding fails but the buffer still holds pixels, those are put into the
// texture and the result is false, so false doesn't mean the texture is unchanged.
bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool, bool makeNoLongerReadable)
{
    ImageBuffer image;
    const bool decoded = LoadImageIntoImageBuffer(image, data, size);
    if (image.Pixels() == nullptr)
        return false;
    const int flags = decoded && texture.HasMipMap() ? kTextureInitMipMaps : 0;
    // Matching storage is reused and only overwritten. Otherwise the texture takes the image's
    // size and format, keeping mips only if the decode succeeded and it had them before.
    if ((!decoded && (texture.HasMipMap() || !texture.HasCPUCopy())) || image.Width() != texture.GetDataWidth() ||
        image.Height() != texture.GetDataHeight() || image.Format() != texture.GetTextureFormat())
    {
        if (!texture.InitTexture(image.Width(), image.Height(), image.Format(), flags, 1))
            return false;
    }
    // Outside data decides the size: nothing is written unless the storage is exactly the image's.
    ImageReference level;
    if (!texture.GetTextureImage(level, 0, 0) || level.width != image.Width() || level.height != image.Height() ||
        level.format != image.Format() || !CopyImageConverted(level, image.Image(), kBlitModeCopy))
        return false;
    if (makeNoLongerReadable)
    {
        // Has to come before the upload, which frees the copy of a texture that isn't readable.
        // The run-time mark then stops UploadToGfxDevice from replacing the new pixels with those
        // on disk.
        texture.SetIsReadable(false);
        texture.SetRunTimeModified(true);
    }
    texture.RebuildMipsAndUpload();
    return decoded;
}

// Replaces the storage without keeping or scaling the old pixels, and drops the device data as
// well. The caller has to write the new pixels and apply them.
bool ResizeTexture2D(Texture2D& texture, int width, int height, int format, bool hasMipMap)
{
    if (!texture.IsReadable())
    {
        ErrorStringObject("Texture is not readable.", texture.GetInstanceID());
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        ErrorStringObject("Can't resize to a compressed texture format", texture.GetInstanceID());
        return false;
    }
    return texture.InitTexture(width, height, format, hasMipMap ? kTextureInitMipMaps : 0, 1, 0);
}

void Texture2DCompress(Texture2D& texture, bool)
{
    if (!texture.IsReadable())
        ErrorStringObject(Format("Texture '%s' is not readable, Compress will not work. You can make the texture readable in the Texture "
                                 "Import Settings.",
                                 texture.GetName())
                              .c_str(),
                          texture.GetInstanceID());
}

// Brings edits of the CPU copy to the device. With updateMipmaps false, or for a compressed
// format, no levels are rebuilt here.
void Texture2DApply(Texture2D& texture, bool updateMipmaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
    {
        // Set before the upload for the same reason as in LoadImageIntoTexture: this upload is the
        // one that frees the copy.
        texture.SetIsReadable(false);
        texture.SetRunTimeModified(true);
    }
    if (!IsCompressedTextureFormat(texture.GetTextureFormat()) && updateMipmaps)
        texture.RebuildMipsAndUpload();
    else
        texture.UploadImageData();
}
