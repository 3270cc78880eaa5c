/*
 * Routes decoding and blitting either to installed replacements or to the real routines. Two
 * file-level pointers hold the replacements, and null selects the built-in path. The blit path
 * wraps each ImageReference in a PixelImage that shares its pixels, so writes land in the caller's
 * memory.
 */
#include "Runtime/Graphics/ImageConversion.h"

#include "Runtime/Graphics/ImageBlit.h"
#include "Runtime/Graphics/PixelFormat.h"
#include "Runtime/Graphics/TextureDecompression.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
TextureDecompressFunction gDecompress = nullptr;
CopyImageConvertedFunction gBlit = nullptr;

PixelImage ToPixelImage(const ImageReference& image)
{
    PixelImage p;
    p.width = image.width;
    p.height = image.height;
    p.rowBytes = image.rowBytes;
    p.format = GetPixelFormatForTextureFormat(image.format);
    p.pixels = image.pixels;
    return p;
}

bool BlitImageReferences(ImageReference& destination, const ImageReference& source, int scalingMode)
{
    // BlitImage reports success for images without pixels, whereas callers here expect false, so
    // the case is settled first.
    if (destination.pixels == nullptr || source.pixels == nullptr)
        return false;
    PixelImage to = ToPixelImage(destination);
    const PixelImage from = ToPixelImage(source);
    // Scaling modes 0, 1 and 2 have the same values as BlitMode and pass straight through.
    return BlitImage(to, from, scalingMode);
}
} // namespace

void InitImageReference(ImageReference& image, int width, int height, int rowBytes, int format, uint8_t* pixels)
{
    image.format = format;
    image.width = width;
    image.height = height;
    image.rowBytes = rowBytes;
    // Withholding the pointer lets later code test pixels alone instead of repeating the size and
    // format checks.
    image.pixels = pixels != nullptr && width > 0 && height > 0 && IsPixelAddressableFormat(format) ? pixels : nullptr;
}

bool TextureDecompress(int format, int width, int height, const uint8_t* source, int destWidth, int destHeight,
                       uint32_t* destination)
{
    // A replacement sees every request, including formats the built-in decoder would refuse.
    if (gDecompress != nullptr)
        return gDecompress(format, width, height, source, destWidth, destHeight, destination);
    if (!CanDecompressTextureFormat(format))
    {
        ErrorString(Format("No texture decoder for format %d", format).c_str());
        return false;
    }
    return TextureDecompressLevel(format, width, height, 0, source, destWidth, destHeight, destination);
}

bool CopyImageConverted(ImageReference& destination, const ImageReference& source, int scalingMode)
{
    if (gBlit != nullptr)
        return gBlit(destination, source, scalingMode);
    return BlitImageReferences(destination, source, scalingMode);
}

// Both pointers are overwritten, so passing null for one restores that routine even if it was
// replaced earlier.
void SetImageConversionFunctions(TextureDecompressFunction decompress, CopyImageConvertedFunction blit)
{
    gDecompress = decompress;
    gBlit = blit;
}
