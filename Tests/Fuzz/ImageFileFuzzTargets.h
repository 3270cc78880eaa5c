#pragma once

// The entry functions of the PNG and JPEG decoding fuzz targets: the bytes are a whole file,
// decoded into an image that already holds pixels. They must neither crash, nor spin, nor touch
// memory outside the image; a failed decode leaves the image as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/TextureFormat.h"

namespace ImageFileFuzz
{
inline int Decode(bool png, const uint8_t* data, size_t size)
{
    ImageBuffer image(3, 2, kTexFormatRGBA32);
    std::memset(image.Pixels(), 0x42, image.ImageBytes());
    std::string error;
    const bool ok = png ? DecodePNGIntoImage(image, data, size, &error) : DecodeJPEGIntoImage(image, data, size, &error);
    if (!ok)
    {
        if (image.Width() != 3 || image.Height() != 2 || image.Format() != kTexFormatRGBA32)
            std::abort();
        for (size_t i = 0; i < image.ImageBytes(); ++i)
            if (image.Pixels()[i] != 0x42)
                std::abort();
    }
    else if (image.Pixels() == nullptr || image.Width() > kMaxDecodedImageSide || image.Height() > kMaxDecodedImageSide)
        std::abort();
    return 0;
}

inline int FuzzPNGDecode(const uint8_t* data, size_t size) { return Decode(true, data, size); }
inline int FuzzJPEGDecode(const uint8_t* data, size_t size) { return Decode(false, data, size); }
} // namespace ImageFileFuzz
