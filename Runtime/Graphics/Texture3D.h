#pragma once

#include <cstdint>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color.h"

// A volume texture: width x height x depth texels of one uncompressed format with an optional mip
// chain (level after level, each its slices one after another), kept in CPU memory and uploaded to
// devices that take volume textures. Main thread.
class Texture3D : public Texture
{
public:
    static constexpr int kClassID = kClassTexture3D;
    // Largest side Texture3DCreate takes.
    static constexpr int kMaxSide = 1024;

    Texture3D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture3D() override;
    int GetClassID() const override { return kClassID; }
    bool ReleaseExternalResources() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int GetMemoryFootprint() const override { return int(m_DataSize); }

    // The named-object part; m_Width, m_Height, m_Depth, m_Format, m_MipMap (aligned to 4),
    // m_DataSize, m_TextureSettings, then "image data". A read whose sizes, format or byte count
    // do not agree leaves the texture empty, with an error naming it.
    DECLARE_OBJECT_SERIALIZE()

    int GetDimension() const override { return kTexDim3D; }
    bool HasMipMap() const override { return m_MipMap; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int CountMipmaps() const override { return m_MipMap ? CountMipLevels(m_Width, m_Height, m_Depth) : 1; }
    void UploadToGfxDevice() override { UploadTexture(true); }
    void UnloadFromGfxDevice(bool forced) override;

    // Sides powers of two up to kMaxSide, formats 1 to 9; the data size must fit 32 bits.
    bool Create(int width, int height, int depth, int format, bool mipmap);
    void UploadTexture(bool forceNew);
    // Each level from the one before, slices averaged in pairs.
    void RebuildMipMap();

    int GetDepth() const { return m_Depth; }
    int GetTextureFormat() const { return int(m_Format); }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetImageData() { return m_Data; }
    bool IsUploaded() const { return m_Uploaded; }
    // The bytes of all levels of a volume, computed in 64 bits.
    static uint64_t ComputeVolumeSize(int width, int height, int depth, int format, bool mipmap);

private:
    void FreeData();

    int m_Width = 0;
    int m_Height = 0;
    int m_Depth = 0;
    uint32_t m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_Uploaded = false;
};

void RegisterTexture3DClassID();

bool Texture3DCreate(Texture3D& texture, int width, int height, int depth, int format, bool mipmap);
void Texture3DApply(Texture3D& texture, bool updateMipmaps);
// Whole levels as float colours: texel (x, y, z) at x + w * (y + h * z).
bool Texture3DGetPixels(Texture3D& texture, ColorRGBAf* out, int mip);
void Texture3DSetPixels(Texture3D& texture, int64_t count, const ColorRGBAf* colors, int mip);
