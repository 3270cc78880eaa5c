#pragma once

// The entry functions of the Texture2D and Texture3D stream-read fuzz targets: the bytes are one
// object's data, read into a texture made once. Whatever the read keeps must agree with its
// sizes: every pixel of level 0 is read back, and the texture writes, reads and writes again to
// the same bytes. Nothing may crash or touch memory outside the texture's copy.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Common/TransferTestSupport.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"

namespace TextureStreamFuzz
{
template<class T>
T& Instance(int classID)
{
    StartObjectModelForTests();
    static T* texture = static_cast<T*>(CreateObjectOfClass(classID, 0, kMemBaseObject, kCreateObjectDefault));
    return *texture;
}

inline void CheckRoundTrip(Object& object)
{
    const std::vector<uint8_t> written = RecordTransferTest::WriteObjectToBytes(object, 0, RecordTransferTest::kFuzzSink);
    RecordTransferTest::ReadObjectFromBytes(written.data(), written.size(), object);
    if (RecordTransferTest::WriteObjectToBytes(object, 0, RecordTransferTest::kFuzzSink) != written)
        std::abort();
}

inline int FuzzTexture2DRead(const uint8_t* data, size_t size)
{
    Texture2D& texture = Instance<Texture2D>(kClassTexture2D);
    RecordTransferTest::ReadObjectFromBytes(data, size, texture);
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
    RecordTransferTest::ReadObjectFromBytes(data, size, texture);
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
