/*
 * Manages one aligned pixel block and the ImageReference that views it. Every change of size or
 * format goes through InitImageReference, so the view's pointer is either the block or null. Init
 * discards the old pixels, Reformat may reuse the block, and ReformatScaled carries the picture
 * over.
 */
#include "Runtime/Graphics/ImageBuffer.h"

#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <utility>

ImageBuffer::ImageBuffer(ImageBuffer&& other) noexcept
    : m_Image(other.m_Image), m_Block(other.m_Block), m_BlockBytes(other.m_BlockBytes)
{
    other.m_Image = ImageReference();
    other.m_Block = nullptr;
    other.m_BlockBytes = 0;
}

ImageBuffer& ImageBuffer::operator=(ImageBuffer&& other) noexcept
{
    // Without this test, moving an image onto itself would free its pixels.
    if (this != &other)
    {
        Free();
        std::swap(m_Image, other.m_Image);
        std::swap(m_Block, other.m_Block);
        std::swap(m_BlockBytes, other.m_BlockBytes);
    }
    return *this;
}

size_t ImageBuffer::BlockBytes(int width, int height, int format)
{
    if (width < 1 || height < 1 || !IsPixelAddressableFormat(format))
        return 0;
    // Widening before multiplying keeps large sizes from overflowing int.
    return size_t(width) * size_t(height) * size_t(GetBytesPerPixel(format)) + 16;
}

void ImageBuffer::Free()
{
    if (m_Block != nullptr)
        VEZER_FREE(kMemNewDelete, m_Block);
    m_Block = nullptr;
    m_BlockBytes = 0;
    m_Image.pixels = nullptr;
}

bool ImageBuffer::Init(int width, int height, int format)
{
    Free();
    const size_t bytes = BlockBytes(width, height, format);
    if (bytes > 0)
    {
        m_Block = static_cast<uint8_t*>(VEZER_MALLOC_ALIGNED(kMemNewDelete, bytes, 16));
        m_BlockBytes = bytes;
    }
    // Size and format are recorded even when no block was made; the pixel pointer is what tells.
    InitImageReference(m_Image, width, height, ComputeRowBytes(width, format), format, m_Block);
    return m_Block != nullptr;
}

bool ImageBuffer::Reformat(int width, int height, int format, bool exact)
{
    const size_t bytes = BlockBytes(width, height, format);
    // A reused block keeps its recorded capacity, so shrinking and growing back needs no
    // allocation. The old bytes are not converted.
    const bool keep = m_Block != nullptr && bytes > 0 && (exact ? m_BlockBytes == bytes : m_BlockBytes >= bytes);
    if (!keep)
        return Init(width, height, format);
    InitImageReference(m_Image, width, height, ComputeRowBytes(width, format), format, m_Block);
    return true;
}

bool ImageBuffer::ReformatScaled(int width, int height, int format, int mode)
{
    if (width == m_Image.width && height == m_Image.height && format == m_Image.format)
        return m_Block != nullptr;
    // The old block is the source of the copy, so it must live until the move below.
    ImageBuffer converted(width, height, format);
    CopyImageConverted(converted.m_Image, m_Image, mode);
    *this = std::move(converted);
    return m_Block != nullptr;
}
