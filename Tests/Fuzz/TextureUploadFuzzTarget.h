#pragma once

// The entry function of the texture-upload fuzz target: texture bytes as a file would give them
// (size, format, levels, levels to skip) go through the OpenGL ES 2.0 device's upload on an
// entry-point table whose texture calls read every byte GL would read, with pixel routines that
// read their whole source and write their whole destination. No context is needed. It must
// neither crash nor read outside the data or its buffers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"

#include <GLES2/gl2ext.h>

namespace TextureUploadFuzz
{
inline volatile uint32_t g_Sink = 0;

inline void Read(const void* data, size_t bytes)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum += p[i];
    g_Sink = g_Sink + sum;
}

inline size_t PixelBytes(GLenum format, GLenum type)
{
    if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_5_5_1)
        return 2;
    const size_t channel = type == GL_HALF_FLOAT_OES ? 2 : type == GL_FLOAT ? 4 : 1;
    switch (format)
    {
    case GL_ALPHA:
    case GL_LUMINANCE: return channel;
    case GL_LUMINANCE_ALPHA: return 2 * channel;
    case GL_RGB:
    case GL_SRGB_EXT: return 3 * channel;
    default: return 4 * channel;
    }
}

inline void TexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format, GLenum type,
                       const void* pixels)
{
    if (pixels != nullptr)
        Read(pixels, size_t(width) * size_t(height) * PixelBytes(format, type));
}
inline void CompressedTexImage2D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei bytes, const void* pixels)
{
    Read(pixels, size_t(bytes));
}
inline void GenTextures(GLsizei count, GLuint* names)
{
    static GLuint next = 1;
    for (GLsizei i = 0; i < count; ++i)
        names[i] = next++;
}
inline void Ignore2(GLenum, GLuint) {}
inline void Ignore1(GLenum) {}
inline void IgnoreParameter(GLenum, GLenum, GLint) {}
inline void IgnoreStore(GLenum, GLint) {}
inline void IgnoreDelete(GLsizei, const GLuint*) {}

inline bool Decompress(int format, int width, int height, const uint8_t* source, int destWidth, int destHeight,
                       uint32_t* destination)
{
    Read(source, size_t(ComputeTextureSize(width, height, format)));
    std::memset(destination, 0x5A, size_t(destWidth) * size_t(destHeight) * 4);
    return true;
}
inline bool Blit(ImageReference& to, const ImageReference& from, int)
{
    if (to.pixels == nullptr || from.pixels == nullptr)
        return false;
    for (int y = 0; y < from.height; ++y)
    {
        Read(from.pixels + ptrdiff_t(y) * from.rowBytes, size_t(ComputeRowBytes(from.width, from.format)));
        std::memset(to.pixels + ptrdiff_t(y) * to.rowBytes, 0xA5, size_t(ComputeRowBytes(to.width, to.format)));
    }
    return true;
}

// Bytes 0-7: format, level count, levels to skip, width (2 bytes), height (2 bytes), device flags
// (bit 0 takes the format, bit 1 a maximum size of 64, bit 2 sRGB data and device); the rest is
// the texture data.
inline int FuzzTextureUpload(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    static GLES20EntryPoints gl = [] {
        // Without a current context the library's other entries do nothing.
        GLES20EntryPoints table = MakeCoreGLES20EntryPoints();
        table.TexImage2D = &TexImage2D;
        table.CompressedTexImage2D = &CompressedTexImage2D;
        table.GenTextures = &GenTextures;
        table.DeleteTextures = &IgnoreDelete;
        table.BindTexture = &Ignore2;
        table.ActiveTexture = &Ignore1;
        table.TexParameteri = &IgnoreParameter;
        table.PixelStorei = &IgnoreStore;
        return table;
    }();
    const int format = data[0] % kTexFormatCount;
    const int mipCount = data[1] % 16;
    const int skip = data[2] % 16;
    const int width = (data[3] | (data[4] << 8)) % 300;
    const int height = (data[5] | (data[6] << 8)) % 300;
    const uint8_t flags = data[7];
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.Reset();
    caps.maxTextureSize = (flags & 2) ? 64 : 4096;
    caps.supportsTextureFormat[format] = (flags & 1) != 0;
    caps.hasSRGBReadWrite = (flags & 4) != 0;
    caps.hasMipMaxLevel = true;
    SetImageConversionFunctions(&Decompress, &Blit);
    {
        GfxDeviceGLES20 device(gl, nullptr);
        // An exact copy, so that a read past the data leaves the allocation.
        std::vector<uint8_t> pixels(data + 8, data + size);
        const TextureID id = device.CreateTextureID();
        device.UploadTexture2D(id, kTexDim2D, pixels.empty() ? nullptr : pixels.data(), int64_t(pixels.size()), width,
                               height, format, mipCount, 0, skip, 0, (flags & 4) ? 1 : 0);
        device.DeleteTexture(id);
    }
    SetImageConversionFunctions(nullptr, nullptr);
    caps.Reset();
    return 0;
}
} // namespace TextureUploadFuzz
