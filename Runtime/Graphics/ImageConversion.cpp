#include "Runtime/Graphics/ImageConversion.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
TextureDecompressFunction gDecompress = nullptr;
CopyImageConvertedFunction gBlit = nullptr;
} // namespace

void InitImageReference(ImageReference& image, int width, int height, int rowBytes, int format, uint8_t* pixels)
{
    image.format = format;
    image.width = width;
    image.height = height;
    image.rowBytes = rowBytes;
    image.pixels = pixels;
}

bool TextureDecompress(int format, int width, int height, const uint8_t* source, int destWidth, int destHeight,
                       uint32_t* destination)
{
    if (gDecompress == nullptr)
    {
        ErrorString(Format("No texture decoder for format %d", format).c_str());
        return false;
    }
    return gDecompress(format, width, height, source, destWidth, destHeight, destination);
}

bool CopyImageConverted(ImageReference& destination, const ImageReference& source, int scalingMode)
{
    if (gBlit == nullptr)
    {
        ErrorString(Format("No pixel converter from format %d to %d", source.format, destination.format).c_str());
        return false;
    }
    return gBlit(destination, source, scalingMode);
}

void SetImageConversionFunctions(TextureDecompressFunction decompress, CopyImageConvertedFunction blit)
{
    gDecompress = decompress;
    gBlit = blit;
}
