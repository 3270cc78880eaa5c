/*
 * Keeps a volume texture as one CPU block, with the mip levels packed one after another from level
 * 0, and uploads it whole to the device. Storage comes either from creation or from a serialized
 * read, and both size it with the same level arithmetic that pixel access uses to find a level.
 * Pixel writes and mip rebuilding change only the CPU block, so an upload must follow before the
 * device sees them. Replacing the storage also drops the device texture, and the uploaded flag
 * then makes the next upload start anew.
 */
#include "Runtime/Graphics/Texture3D.h"

#include <algorithm>
#include <limits>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// A side of 0 has no pixels at any level.
int LevelSide(int side, int level) { return side <= 0 ? 0 : std::max(level < 31 ? side >> level : 0, 1); }

// The data and sides of one level; null outside the data.
uint8_t* LevelData(Texture3D& texture, int mip, int& w, int& h, int& d)
{
    uint8_t* data = texture.GetImageData();
    if (data == nullptr)
        return nullptr;
    const int bpp = GetBytesPerPixel(texture.GetTextureFormat());
    size_t offset = 0;
    // Sums the sizes of the levels before mip. For 4 x 4 x 4 texels of 4 bytes, mip 2 starts at
    // 256 + 32 = 288 and has sides of 1. The range of mip is not tested here; callers run
    // CheckLevel first.
    for (int i = 0; i < mip; ++i)
        offset += size_t(LevelSide(texture.GetDataWidth(), i)) * size_t(LevelSide(texture.GetDataHeight(), i)) *
                  size_t(LevelSide(texture.GetDepth(), i)) * size_t(bpp);
    w = LevelSide(texture.GetDataWidth(), mip);
    h = LevelSide(texture.GetDataHeight(), mip);
    d = LevelSide(texture.GetDepth(), mip);
    return data + offset;
}

bool CheckLevel(Texture3D& texture, int mip)
{
    if (texture.GetImageData() == nullptr)
    {
        ErrorStringObject("Texture has no data", texture.GetInstanceID());
        return false;
    }
    if (mip < 0 || mip >= texture.CountMipmaps())
    {
        ErrorStringObject("Invalid mip level", texture.GetInstanceID());
        return false;
    }
    return true;
}
} // namespace

Texture3D::Texture3D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
}

Texture3D::~Texture3D()
{
    // A virtual call made in a destructor does not reach a subclass, and the qualified name makes
    // that plain. The device texture goes first, then the CPU block.
    Texture3D::ReleaseExternalResources();
    FreeData();
}

bool Texture3D::ReleaseExternalResources()
{
    UnloadFromGfxDevice(true);
    return Texture::ReleaseExternalResources();
}

void Texture3D::Reset()
{
    Texture::Reset();
    InitGLTextureSettings(m_TextureSettings);
}

void Texture3D::FreeData()
{
    if (m_Data != nullptr)
        VEZER_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
}

void Texture3D::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Texture::AwakeAfterLoad(mode);
    // In these two modes an object without data has nothing to upload yet. The other modes go on
    // to UploadTexture, which returns by itself when there is no data.
    if ((mode == kDefaultAwakeFromLoad || mode == kInstantiateOrCreateFromCodeAwakeFromLoad) && m_Data == nullptr)
        return;
    UploadTexture(false);
}

// Ignores the forced argument, so an uploaded texture is deleted either way. The flag is cleared
// even without a device, which makes a second call harmless.
void Texture3D::UnloadFromGfxDevice(bool)
{
    if (m_Uploaded)
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteTexture(m_TexID);
    m_Uploaded = false;
}

// Adds up the levels in 64 bits, so that callers can compare the result with the 32-bit limit
// before narrowing it. A 4 x 4 x 4 volume of 4-byte texels with mips gives 256 + 32 + 4 = 292. A
// side below 1 gives 0, which is also the data size expected of an empty stored texture.
uint64_t Texture3D::ComputeVolumeSize(int width, int height, int depth, int format, bool mipmap)
{
    if (width < 1 || height < 1 || depth < 1)
        return 0;
    const int levels = mipmap ? CountMipLevels(width, height, depth) : 1;
    uint64_t bytes = 0;
    for (int i = 0; i < levels; ++i)
        bytes += uint64_t(LevelSide(width, i)) * uint64_t(LevelSide(height, i)) * uint64_t(LevelSide(depth, i)) *
                 uint64_t(GetBytesPerPixel(format));
    return bytes;
}

// Every check and the allocation come before the first change to the object, so a false result
// leaves the old data, sizes and device texture in place. The new contents are not initialised.
bool Texture3D::Create(int width, int height, int depth, int format, bool mipmap)
{
    if (width < 1 || height < 1 || depth < 1 || !::IsPowerOfTwo(width) || !::IsPowerOfTwo(height) || !::IsPowerOfTwo(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (format > 9 || !IsValidTextureFormat(format) || GetBytesPerPixel(format) == 0)
    {
        ErrorStringObject("Invalid texture foramt for Texture3D", GetInstanceID());
        return false;
    }
    if (width > kMaxSide || height > kMaxSide || depth > kMaxSide)
    {
        ErrorStringObject("Texture3D has out of range widht / height / depth", GetInstanceID());
        return false;
    }
    // 1024^3 texels of 4 bytes do not fit the stored 32-bit size.
    const uint64_t size = ComputeVolumeSize(width, height, depth, format, mipmap);
    // The limit leaves room for the one extra pixel allocated below, so size plus that pixel still
    // fits 32 bits. m_DataSize records the size without it.
    if (size > std::numeric_limits<uint32_t>::max() - uint64_t(GetBytesPerPixel(format)))
    {
        ErrorStringObject(Format("Texture3D of %d x %d x %d is too large: %llu bytes do not fit its 32-bit data size", width, height,
                                 depth, static_cast<unsigned long long>(size))
                              .c_str(),
                          GetInstanceID());
        return false;
    }
    uint8_t* data = static_cast<uint8_t*>(VEZER_MALLOC_ALIGNED(kMemTexture, size_t(size) + size_t(GetBytesPerPixel(format)), 32));
    if (data == nullptr)
        return false;
    FreeData();
    // The device texture has the old dimensions. Unloading it clears m_Uploaded, so the next
    // upload passes flag 1 even when forceNew is false.
    UnloadFromGfxDevice(true);
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    NoteTextureSizeChange();
    m_Format = uint32_t(format);
    m_MipMap = mipmap;
    m_Data = data;
    m_DataSize = uint32_t(size);
    SetTexelSize(1.0f / float(width), 1.0f / float(height));
    return true;
}

// Does nothing without a device, 3D texture support or CPU data, and m_Uploaded then stays as it
// was. The CPU block is kept after the upload, so pixels can still be read and changed.
void Texture3D::UploadTexture(bool forceNew)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || !GetGraphicsCaps().has3DTextures || m_Data == nullptr)
        return;
    device->UploadTexture3D(m_TexID, m_Data, m_DataSize, m_Width, m_Height, m_Depth, int(m_Format), CountMipmaps(),
                            forceNew || !m_Uploaded ? 1u : 0u);
    Texture::ApplySettings();
    m_Uploaded = true;
}

void Texture3D::RebuildMipMap()
{
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(int(m_Format)))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    // Overwrites every level after the first, including pixels that were set in those levels
    // directly.
    BuildMipChain(m_Data, m_Width, m_Height, m_Depth, int(m_Format));
}

IMPLEMENT_OBJECT_SERIALIZE(Texture3D)

template<class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer)
{
    Texture::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Width, "m_Width", 16);
        transfer.Transfer(m_Height, "m_Height", 16);
        transfer.Transfer(m_Depth, "m_Depth", 16);
        transfer.Transfer(m_Format, "m_Format", 16);
        transfer.Transfer(m_MipMap, "m_MipMap", 16);
        transfer.Align();
        transfer.Transfer(m_DataSize, "m_DataSize", 16);
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        // Starts as the size to write; when reading, it receives the stored count, which is then
        // checked against m_DataSize separately.
        uint32_t byteCount = m_DataSize;
        transfer.TransferTypeless(&byteCount, "image data");
        if constexpr (TransferFunction::IsReading())
        {
            // Both old copies go before the new fields are checked, so a refused read does not
            // bring the previous texture back. Freeing must also precede the assignment of m_Data
            // below, or the old block would leak.
            UnloadFromGfxDevice(true);
            FreeData();
            // The sizes decide what uploads and pixel reads address: they must agree with the bytes.
            const bool sidesValid = m_Width >= 0 && m_Height >= 0 && m_Depth >= 0 && m_Width <= kMaxSide &&
                                    m_Height <= kMaxSide && m_Depth <= kMaxSide;
            const bool formatValid = m_Format <= 13 && IsValidTextureFormat(int(m_Format)) && GetBytesPerPixel(int(m_Format)) > 0;
            // The size is computed only from sides and a format already found valid. Otherwise 0
            // stands in, and the flags tested next refuse the data whatever its size.
            const uint64_t expected = sidesValid && formatValid ? ComputeVolumeSize(m_Width, m_Height, m_Depth, int(m_Format), m_MipMap) : 0;
            if (!sidesValid || !formatValid || expected != m_DataSize || byteCount != m_DataSize)
            {
                ErrorStringObject(Format("Texture3D '%s' is refused: %s (%d x %d x %d, format %u, %u bytes of data, %u bytes of image data)",
                                         GetName(), !sidesValid ? "a side is out of range"
                                                    : !formatValid ? "its format is invalid"
                                                                   : "its data size does not match its size and format",
                                         m_Width, m_Height, m_Depth, m_Format, m_DataSize, byteCount)
                                      .c_str(),
                                  GetInstanceID());
                transfer.ReadTypelessData(byteCount, nullptr);
                // Sizes of zero match the null m_Data, so later uploads and pixel calls turn the
                // object away.
                m_Width = m_Height = m_Depth = 0;
                m_DataSize = 0;
                m_Format = kTexFormatARGB32;
                m_MipMap = false;
                return;
            }
            // A texture with a zero side passes the checks with a data size of 0 and still gets a
            // block of one pixel. Non-null data therefore does not prove that there are texels.
            m_Data = static_cast<uint8_t*>(
                VEZER_MALLOC_ALIGNED(kMemTexture, size_t(m_DataSize) + size_t(GetBytesPerPixel(int(m_Format))), 32));
            // The fallback of 1 avoids dividing by a zero side.
            SetTexelSize(m_Width > 0 ? 1.0f / float(m_Width) : 1.0f, m_Height > 0 ? 1.0f / float(m_Height) : 1.0f);
            transfer.TransferTypelessData(byteCount, m_Data);
        }
        else
            transfer.TransferTypelessData(byteCount, m_Data);
    }
}

// The body of Transfer is visible only in this source file, so each transfer type used elsewhere
// needs its instantiation here.
template void Texture3D::Transfer(BinaryWriteTransfer& transfer);
template void Texture3D::Transfer(BinaryReadTransfer& transfer);
template void Texture3D::Transfer(PPtrRemapTransfer& transfer);
template void Texture3D::Transfer(TypeTreeTransfer& transfer);

void RegisterTexture3DClassID()
{
    RegisterClassCallbacks(kClassTexture3D, [] { RegisterEngineClass<Texture3D>(); }, nullptr, nullptr, nullptr);
}

bool Texture3DCreate(Texture3D& texture, int width, int height, int depth, int format, bool mipmap)
{
    return texture.Create(width, height, depth, format, mipmap);
}

void Texture3DApply(Texture3D& texture, bool updateMipmaps)
{
    // Mips are rebuilt before the upload, since the upload sends all levels at once. For a
    // compressed format the rebuild logs an error and the upload still goes ahead.
    if (updateMipmaps)
        texture.RebuildMipMap();
    texture.UploadTexture(false);
}

bool Texture3DGetPixels(Texture3D& texture, ColorRGBAf* out, int mip)
{
    // A null out counts as success and is answered before the texture is checked, so nothing is
    // logged.
    if (out == nullptr)
        return true;
    if (!CheckLevel(texture, mip))
        return false;
    int w = 0, h = 0, d = 0;
    const uint8_t* data = LevelData(texture, mip, w, h, d);
    // An empty volume can hold a block, so the sides are tested too. The answer is true with out
    // untouched.
    if (w == 0 || h == 0 || d == 0)
        return true;
    // The depth slices lie one below another, so the level is read as a flat image of w by h * d.
    // In a 4 x 4 x 4 level, texel (1, 2, 3) is in row 3 * 4 + 2 = 14, at index 14 * 4 + 1 = 57 of
    // out.
    return ImageGetPixelBlock(data, w, h * d, texture.GetTextureFormat(), 0, 0, w, h * d, out);
}

void Texture3DSetPixels(Texture3D& texture, int64_t count, const ColorRGBAf* colors, int mip)
{
    if (count == 0 || colors == nullptr || !CheckLevel(texture, mip))
        return;
    int w = 0, h = 0, d = 0;
    uint8_t* data = LevelData(texture, mip, w, h, d);
    if (w == 0 || h == 0 || d == 0)
        return;
    // Uses the same flat layout as Texture3DGetPixels, so colours are ordered by x, then y, then
    // z. Only the CPU block changes; Texture3DApply sends it to the device.
    ImageSetPixelBlock(data, w, h * d, texture.GetTextureFormat(), 0, 0, w, h * d, count, colors);
}
