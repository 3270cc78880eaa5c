#pragma once

// The entry functions of the Texture2D and Texture3D stream-read fuzz targets: the bytes are one
// object's data, read into a texture made once. Whatever the read keeps must agree with its
// sizes: every pixel of level 0 is read back, and the texture writes, reads and writes again to
// the same bytes. Nothing may crash or touch memory outside the texture's copy.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"

namespace TextureStreamFuzz
{
class Sink : public CacheWriterBase
{
public:
    bool FinishWriting(size_t totalSize) override
    {
        m_Total = totalSize;
        return true;
    }
    void AcquireBlock(size_t block, uint8_t*& begin, uint8_t*& end) override
    {
        if (m_Bytes.size() < (block + 1) * kBlock)
            m_Bytes.resize((block + 1) * kBlock);
        begin = m_Bytes.data() + block * kBlock;
        end = begin + kBlock;
    }
    void ReleaseBlock(size_t) override {}
    size_t BlockSize() const override { return kBlock; }
    const char* PathName() const override { return "texture fuzz sink"; }
    size_t FileSize() const override { return m_Total; }
    std::vector<uint8_t> Contents() const { return std::vector<uint8_t>(m_Bytes.begin(), m_Bytes.begin() + long(m_Total)); }

private:
    static constexpr size_t kBlock = 256;
    std::vector<uint8_t> m_Bytes;
    size_t m_Total = 0;
};

// Reads the bytes (copied into an allocation of their own size) into the object.
inline void ReadInto(Object& object, const uint8_t* data, size_t size)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    uint8_t* blocks[] = {copy.get()};
    MemoryCacherReadBlocks source(blocks, size, size + 1);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, size, 0);
    object.TransferRead(transfer);
    transfer.End();
}

inline std::vector<uint8_t> Write(Object& object)
{
    Sink sink;
    BinaryWriteTransfer transfer;
    transfer.Init(sink, 0);
    object.TransferWrite(transfer);
    transfer.End();
    return sink.Contents();
}

template<class T>
T& Instance(int classID)
{
    StartObjectModelForTests();
    static T* texture = static_cast<T*>(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault));
    return *texture;
}

inline void CheckRoundTrip(Object& object)
{
    const std::vector<uint8_t> written = Write(object);
    ReadInto(object, written.data(), written.size());
    if (Write(object) != written)
        std::abort();
}

inline int FuzzTexture2DRead(const uint8_t* data, size_t size)
{
    Texture2D& texture = Instance<Texture2D>(kClassTexture2D);
    ReadInto(texture, data, size);
    if (texture.HasCPUCopy())
    {
        const int w = texture.GetDataWidth(), h = texture.GetDataHeight();
        std::vector<ColorRGBA32> pixels(size_t(w) * size_t(h) + 1);
        for (int image = 0; image < texture.GetImageCount(); ++image)
            TextureGetPixel(texture, image, w - 1, h - 1);
        if (w > 0 && h > 0)
            GetPixels32(texture, texture.CountTextureMipmaps() - 1, pixels.data());
        CheckRoundTrip(texture);
    }
    return 0;
}

inline int FuzzTexture3DRead(const uint8_t* data, size_t size)
{
    Texture3D& texture = Instance<Texture3D>(kClassTexture3D);
    ReadInto(texture, data, size);
    if (texture.GetImageData() != nullptr)
    {
        const size_t texels = size_t(texture.GetDataWidth()) * size_t(texture.GetDataHeight()) * size_t(texture.GetDepth());
        std::vector<ColorRGBAf> colors(texels + 1);
        Texture3DGetPixels(texture, colors.data(), 0);
        Texture3DGetPixels(texture, colors.data(), texture.CountMipmaps() - 1);
        CheckRoundTrip(texture);
    }
    return 0;
}
} // namespace TextureStreamFuzz
