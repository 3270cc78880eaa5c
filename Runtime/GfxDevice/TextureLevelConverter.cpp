/*
 * Takes one of three paths for a texture level: decode, pass through or convert. The pass-through
 * answers the caller's own pointer, the others the reused member buffer, so such a result holds
 * only until the next call.
 */
#include "Runtime/GfxDevice/TextureLevelConverter.h"

#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"

#include <algorithm>
#include <cstring>

const uint8_t* TextureLevelConverter::Convert(const uint8_t* source, int width, int height)
{
    if (m_Decompress)
    {
        // A 2 x 1 level is decoded as 4 x 4 pixels, 64 bytes. Its rows then move down in ascending
        // order, so none is overwritten before it has moved.
        const int w = std::max(width, 4), h = std::max(height, 4);
        Reserve(size_t(w) * size_t(h) * 4);
        uint32_t* pixels = reinterpret_cast<uint32_t*>(m_Buffer.data());
        if (!TextureDecompress(m_Source, width, height, source, w, h, pixels))
            return nullptr;
        // Decoded rows are w pixels long; GL takes rows of width pixels.
        if (w != width)
            for (int y = 1; y < height; ++y)
                std::memmove(pixels + size_t(y) * size_t(width), pixels + size_t(y) * size_t(w), size_t(width) * 4u);
        return m_Buffer.data();
    }
    if (m_Source == m_Upload)
        return source;
    Reserve(size_t(ComputeTextureSize(width, height, m_Upload)));
    ImageReference from, to;
    InitImageReference(from, width, height, ComputeRowBytes(width, m_Source), m_Source, const_cast<uint8_t*>(source));
    InitImageReference(to, width, height, ComputeRowBytes(width, m_Upload), m_Upload, m_Buffer.data());
    if (!CopyImageConverted(to, from, 0))
        return nullptr;
    return m_Buffer.data();
}
