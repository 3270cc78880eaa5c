#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Utilities/dynamic_array.h"

class TextureUploadQueue;

// Bits of the init flags of Texture2D::InitTexture.
enum Texture2DInitFlags
{
    kTextureInitMipMaps = 1 << 0,        // the CPU copy holds full mip chains
    kTextureInitKeepDeviceData = 1 << 2, // re-initialising keeps the device textures and the old copy
    kTextureInitUploadHint = 1 << 3,     // handed to every upload as its flag bit 1
};

// The engine's ordinary image texture, and the base of cubemaps: a CPU copy of imageCount images,
// each with its mip chain when m_MipMap, in any texture format, uploaded to the device. When the
// device cannot take the data size (non-power-of-two sides, block alignment), the texture is
// uploaded twice: scaled to the device size into the main texture, and unscaled, padded, into the
// alternate one. Readable textures keep the CPU copy after upload; others free it. Textures read
// on the loading thread are queued and uploaded by the main thread (UploadQueuedTextures).
class Texture2D : public Texture
{
public:
    static constexpr int kClassID = kClassTexture2D;
    // Largest side InitTexture takes.
    static constexpr int kMaxSide = 10000;
    // Most images a stored texture holds (a cubemap's faces).
    static constexpr int kMaxImageCount = 6;

    Texture2D(MemoryLabel label, ObjectCreationMode mode);
    // Leaves the upload queue, unloads, frees the CPU copy and both identifiers.
    ~Texture2D() override;
    int GetClassID() const override { return kClassID; }
    bool ReleaseExternalResources() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Queues the texture for upload by the main thread.
    void AwakeOnLoadingThread() override;
    void Reset() override;
    int GetMemoryFootprint() const override;

    // The named-object part; m_Width, m_Height, m_CompleteImageSize, m_TextureFormat, m_MipMap,
    // m_IsReadable, m_ReadAllowed (aligned to 4), m_ImageCount, m_TextureDimension,
    // m_TextureSettings, m_LightmapFormat, m_ColorSpace, then "image data" (a byte count and the
    // bytes). A read whose sizes, format or byte count do not agree leaves the texture empty, with
    // an error naming it.
    DECLARE_OBJECT_SERIALIZE()

    int GetDimension() const override { return m_TextureDimension; }
    bool HasMipMap() const override { return m_MipMap; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    // Device levels: CountMipLevels of the device size when m_MipMap, else 1.
    int CountMipmaps() const override;
    // The alternate texture while it is uploaded, else the main one.
    TextureID GetUnscaledTextureID() const override;
    void ApplySettings() override;
    // Readable or holding a copy: uploads anew; otherwise reloads the object from its file keeping
    // the sampler settings. Nothing for a texture modified at run time.
    void UploadToGfxDevice() override;
    // Deletes both device textures; a run-time-modified texture only when forced.
    void UnloadFromGfxDevice(bool forced) override;

    // Fresh storage (contents undefined). flags: Texture2DInitFlags. A non-zero nativeTexture maps
    // the main identifier to that texture instead of allocating a CPU copy. False, with the old
    // state kept, for sides above kMaxSide, an invalid format (both logged) or a size that does
    // not fit 32 bits.
    virtual bool InitTexture(int width, int height, int format, int flags = kTextureInitMipMaps, int imageCount = 1,
                             intptr_t nativeTexture = 0);
    virtual void UploadTexture(bool forceNew);
    // Rebuilds the mip chains of the CPU copy from level 0 (uncompressed formats only).
    virtual void RebuildMipMap();
    void RebuildMipsAndUpload();
    void UploadImageData() { UploadTexture(false); }

    // One mip of one image of the CPU copy, for uncompressed formats; false without a copy, for a
    // compressed format or an image or mip out of range.
    bool GetTextureImage(ImageReference& image, int imageIndex, int mip);
    // Fills dst from the CPU copy: scaled (bilinear) from the nearest larger level, or unscaled
    // into its top-left corner with the last column and row repeated. Compressed data is decoded
    // first; false when it cannot be.
    bool GetImageConverted(ImageReference& dst, bool scaled, int imageIndex) const;
    // Levels of the CPU copy: CountMipLevels of the data size when m_MipMap, else 1.
    int CountTextureMipmaps() const;

    uint8_t* GetRawImageData(int imageIndex = 0);
    const uint8_t* GetRawImageData(int imageIndex = 0) const;
    int GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    // Bytes of one image with its mip chain (0 once a non-readable texture is uploaded).
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    bool HasCPUCopy() const { return m_Data != nullptr; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsAlternateUploaded() const { return m_AlternateUploaded; }
    TextureID GetAlternateTextureID() const { return m_AlternateTexID; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsRunTimeModified() const { return m_RunTimeModified; }
    void SetRunTimeModified(bool modified) { m_RunTimeModified = modified; }
    int GetInitFlags() const { return m_InitFlags; }

protected:
    // Frees the CPU copy (never touched by the device).
    void FreeCPUCopy();
    // Allocates bytes for a copy under this texture's label; null on failure.
    uint8_t* AllocateCopy(size_t bytes) const;
    // Device size and texel size from the current data size, mips and format.
    void UpdateDeviceSize();
    // The power-of-two flag; a non-power-of-two texture clamps (the device's restricted support).
    void UpdatePowerOfTwo();
    // The body of UploadTexture for the given upload data; shared with subclasses.
    void UploadToDevice(TextureID id, const uint8_t* data, int64_t size, int width, int height, int format,
                        uint32_t flags);

    uint8_t* m_Data = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    int m_TextureFormat = kTexFormatARGB32;
    int m_CompleteImageSize = 0;
    TextureID m_AlternateTexID = 0;
    int m_ImageCount = 0;
    int m_TextureDimension = 0;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    int m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_AlternateUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_RunTimeModified = false;
};

void RegisterTexture2DClassID();

// Each mip level after the first from the one before: sides halve (minimum 1); one slice is
// scaled down bilinearly, deeper levels average two scaled input slices byte by byte. The levels
// lie one after another from pixels. Uncompressed formats.
void BuildMipChain(uint8_t* pixels, int width, int height, int depth, int format);

// Main thread, before each integration step of a load: uploads the textures the loading thread
// queued. A batch above 512 KiB keeps the queue locked until it is on the device.
void UploadQueuedTextures();
// Loading thread: appends the texture to the queue (the main thread uploads it before its next
// integration step).
void Texture2DQueueUpload(Texture2D& texture);
// Textures waiting in the queue.
size_t CountQueuedTextureUploads();
// The queue as the loading code drains it (start-up sets it, TextureUploadQueue.h).
TextureUploadQueue& GetTexture2DUploadQueue();

// Pixel access: the engine side of the script calls. Each failure logs its message and leaves the
// texture as it was; single-pixel reads then give opaque white, block reads false.
bool CheckTextureReadable(const Texture2D& texture);
ColorRGBAf TextureGetPixel(Texture2D& texture, int image, int x, int y);
ColorRGBAf Texture2DGetPixelBilinear(Texture2D& texture, int image, float u, float v);
void TextureSetPixel(Texture2D& texture, int image, int x, int y, const ColorRGBAf& color);
bool GetPixelsFloat(Texture2D& texture, int x, int y, int width, int height, int mip, ColorRGBAf* out, int image = 0);
bool SetPixelsFloat(Texture2D& texture, int x, int y, int width, int height, int arrayLength, const ColorRGBAf* colors,
                    int mip, int image = 0);
// out holds the mip's width x height colours.
bool GetPixels32(Texture2D& texture, int mip, ColorRGBA32* out);
void Texture2DSetPixels32(Texture2D& texture, int mip, const ColorRGBA32* colors, int count);
// Reads the rectangle of the current render target into image at (destX, destY). Negative
// destinations and rectangles that clipping empties are refused with an error.
bool ReadPixelsFromFrameBuffer(Texture2D& texture, int image, int x, int y, int width, int height, int destX, int destY,
                               bool flipped, bool recalculateMipMaps);
bool Texture2DEncodeToPNG(Texture2D& texture, dynamic_array<uint8_t>& buffer);
// Decodes a JPEG or PNG file's bytes into the texture (RGB24 or ARGB32 of the file's size, keeping
// its mip setting) and uploads it. Data neither decodes gives the 8 x 8 placeholder, logs both
// libraries' messages and answers false. The texture is written only once its storage has exactly
// the decoded size and format. This system's devices load nothing compressed, so keepCompressed
// changes nothing.
bool LoadImageIntoTexture(Texture2D& texture, const void* data, size_t size, bool keepCompressed, bool makeNoLongerReadable);
bool ResizeTexture2D(Texture2D& texture, int width, int height, int format, bool hasMipMap);
void Texture2DCompress(Texture2D& texture, bool highQuality);
void Texture2DApply(Texture2D& texture, bool updateMipmaps, bool makeNoLongerReadable);
