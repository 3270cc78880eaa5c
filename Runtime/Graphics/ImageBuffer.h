#pragma once

// An image that owns its pixels: 16-byte aligned, width x height x bytes per pixel plus 16 bytes
// of slack, rows of width x bytes per pixel. No block for formats that are not pixel-addressable
// or for sizes below 1. Move-only.

#include "Runtime/Graphics/ImageConversion.h"

#include <cstddef>
#include <cstdint>

class ImageBuffer
{
public:
    ImageBuffer() = default;
    ImageBuffer(int width, int height, int format) { Init(width, height, format); }
    ~ImageBuffer() { Free(); }
    ImageBuffer(ImageBuffer&& other) noexcept;
    ImageBuffer& operator=(ImageBuffer&& other) noexcept;
    ImageBuffer(const ImageBuffer&) = delete;
    ImageBuffer& operator=(const ImageBuffer&) = delete;

    // Allocates for the size and format (contents undefined); false when no block was made.
    bool Init(int width, int height, int format);
    // Sets size and format, keeping the block when it is large enough (exact: only when equal in size).
    bool Reformat(int width, int height, int format, bool exact);
    // Converts the pixels into a new block of the size and format (CopyImageConverted mode).
    bool ReformatScaled(int width, int height, int format, int mode);

    const ImageReference& Image() const { return m_Image; }
    ImageReference& Image() { return m_Image; }
    int Width() const { return m_Image.width; }
    int Height() const { return m_Image.height; }
    int Format() const { return m_Image.format; }
    int RowBytes() const { return m_Image.rowBytes; }
    uint8_t* Pixels() { return m_Image.pixels; }
    const uint8_t* Pixels() const { return m_Image.pixels; }
    // Bytes of the pixel rows (height x row bytes).
    size_t ImageBytes() const { return size_t(m_Image.height > 0 ? m_Image.height : 0) * size_t(m_Image.rowBytes > 0 ? m_Image.rowBytes : 0); }

private:
    void Free();
    static size_t BlockBytes(int width, int height, int format);

    ImageReference m_Image;
    uint8_t* m_Block = nullptr;
    size_t m_BlockBytes = 0;
};
