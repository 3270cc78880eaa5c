#pragma once

// The entry function of the image-into-texture fuzz target: byte 0 chooses the texture's state
// before the load (size, format, mips), the rest is a whole image file loaded into it and uploaded
// to a device that records nothing. Whatever the file, the texture afterwards holds storage of
// exactly its size and format, and nothing may crash or write outside it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Common/EngineTestBoot.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"

namespace ImageLoadFuzz
{
inline int FuzzLoadImageIntoTexture(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    StartObjectModelForTests();
    static FakeGfxDevice device;
    SetGfxDevice(&device);
    static Texture2D* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    static const int kFormats[4] = {kTexFormatARGB32, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatAlpha8};
    const int side = 1 << (data[0] & 3);
    if (!texture->InitTexture(side, side, kFormats[(data[0] >> 2) & 3], (data[0] & 16) ? kTextureInitMipMaps : 0, 1))
        std::abort();
    texture->SetIsReadable(true);
    LoadImageIntoTexture(*texture, data + 1, size - 1, false, (data[0] & 32) != 0);
    if (texture->HasCPUCopy())
    {
        const int64_t expected = texture->HasMipMap() ? ComputeMipChainSize(texture->GetDataWidth(), texture->GetDataHeight(), texture->GetTextureFormat())
                                                      : ComputeTextureSize(texture->GetDataWidth(), texture->GetDataHeight(), texture->GetTextureFormat());
        if (expected != texture->GetCompleteImageSize())
            std::abort();
        TextureGetPixel(*texture, 0, texture->GetDataWidth() - 1, texture->GetDataHeight() - 1);
    }
    SetGfxDevice(nullptr);
    return 0;
}
} // namespace ImageLoadFuzz
