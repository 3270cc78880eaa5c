/*
 * Copies a framebuffer rectangle into part of an image, straight into its memory when GL would
 * write exactly the image's own bytes, else through a temporary RGBA buffer. The pixel size of the
 * format places the first destination byte and decides whether the rows are tightly packed. Only
 * the converting route can report failure.
 */
#include "Runtime/GfxDevice/GLESCommon/ReadbackImageGLES.h"

#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"

#include <GLES2/gl2ext.h>

#include <cstddef>
#include <cstring>
#include <vector>

int GetReadbackBytesPerPixel(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return 1;
    case kTexFormatRGB24: return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32: return 4;
    case kTexFormatRGB565: return 2;
    default: return 0;
    }
}

bool ReadPixelsIntoImage(GLESCommonEntryPoints& gl, ImageReference& image, int x, int y, int width, int height,
                         int destX, int destY, int32_t glFormat, int32_t glType)
{
    const int bytesPerPixel = GetReadbackBytesPerPixel(image.format);
    uint8_t* destination = image.pixels + ptrdiff_t(destY) * image.rowBytes + ptrdiff_t(destX) * bytesPerPixel;
    // At GL's default alignment of 4, a 5-pixel RGB24 row of 15 bytes would take 16. The setting
    // stays at 1 afterwards.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint readFormat = 0, readType = 0;
    gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    // A full-width rectangle inside the image implies destX 0.
    if (readFormat == glFormat && readType == glType && width == image.width && image.rowBytes == width * bytesPerPixel)
    {
        gl.ReadPixels(x, y, width, height, GLenum(readFormat), GLenum(readType), destination);
        return true;
    }
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (image.format == kTexFormatRGBA32)
    {
        for (int row = 0; row < height; ++row)
            std::memcpy(destination + ptrdiff_t(row) * image.rowBytes, rgba.data() + size_t(row) * width * 4,
                        size_t(width) * 4);
        return true;
    }
    // The target view has the rectangle's size but keeps the whole image's row stride, since
    // destination already points at the rectangle's first pixel.
    ImageReference from, to;
    InitImageReference(from, width, height, width * 4, kTexFormatRGBA32, rgba.data());
    InitImageReference(to, width, height, image.rowBytes, image.format, destination);
    return CopyImageConverted(to, from, 0);
}
