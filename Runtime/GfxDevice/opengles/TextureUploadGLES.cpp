// The OpenGL ES 1.1 device's texture uploads and frame-buffer reads.

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GLESCommon/ReadbackImageGLES.h"
#include "Runtime/GfxDevice/GLESCommon/TextureLevelWalk.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/TextureLevelConverter.h"
#include "Runtime/GfxDevice/opengles/GLESEntryPoints.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/TextureFormatGLES.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/AllocationRegistry.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES/glext.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
enum : int32_t
{
    kDXT1 = 0x83F0,
    kDXT3 = 0x83F2,
    kDXT5 = 0x83F3,
    kPVRTC_RGB4 = 0x8C00,
    kPVRTC_RGB2 = 0x8C01,
    kPVRTC_RGBA4 = 0x8C02,
    kPVRTC_RGBA2 = 0x8C03,
    kETC1 = 0x8D64,
    kBGRA = 0x80E1,
    kMaxLevelAPPLE = 0x813D,
};

constexpr TextureFormatGLES kAbsent = {0, 0, 0, 0};

TextureFormatGLES MakeRow(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
    case kTexFormatARGB4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case kTexFormatRGB24: return {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 0};
    case kTexFormatRGBA32: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 0};
    case kTexFormatARGB32: return {-1, -1, -1, kTexFormatRGBA32};
    case kTexFormatARGBFloat: return {0, 0, 0, kTexFormatRGBA32};
    case kTexFormatRGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    case 8: return {-1, -1, -1, kTexFormatRGB24};
    case 9: return {-1, -1, -1, kTexFormatAlpha8};
    case kTexFormatDXT1: return {kDXT1, -1, -1, 0};
    case kTexFormatDXT3: return {kDXT3, -1, -1, 0};
    case kTexFormatDXT5: return {kDXT5, -1, -1, 0};
    case kTexFormatRGBA4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case kTexFormatPVRTC_RGB2: return {kPVRTC_RGB2, -1, -1, 0};
    case kTexFormatPVRTC_RGBA2: return {kPVRTC_RGBA2, -1, -1, 0};
    case kTexFormatPVRTC_RGB4: return {kPVRTC_RGB4, -1, -1, 0};
    case kTexFormatPVRTC_RGBA4: return {kPVRTC_RGBA4, -1, -1, 0};
    case kTexFormatETC_RGB4: return {kETC1, -1, -1, 0};
    case kTexFormatATC_RGB4:
    case kTexFormatATC_RGBA8: return {-1, -1, -1, 0};
    // GL_EXT_texture_format_BGRA8888 takes BGRA as both internal format and format; BGRA data
    // with an RGBA format would sample with red and blue exchanged.
    case kTexFormatBGRA32: return {kBGRA, kBGRA, GL_UNSIGNED_BYTE, 0};
    default: return kAbsent;
    }
}

struct FormatTable
{
    TextureFormatGLES rows[kTexFormatCount];
    FormatTable()
    {
        for (int i = 0; i < kTexFormatCount; ++i)
            rows[i] = MakeRow(i);
    }
};

const void* RegistryKey(TextureID texture) { return GfxAllocationKey(kGfxAllocationTexture, texture); }

int Log2(int value)
{
    int result = 0;
    while (value > 1)
    {
        value >>= 1;
        ++result;
    }
    return result;
}
} // namespace

const TextureFormatGLES& GetTextureFormatGLES(int format)
{
    static const FormatTable table;
    return format >= 0 && format < kTexFormatCount ? table.rows[format] : kAbsent;
}

int GetUploadFormatGLES(int format, bool& uploadCompressed, bool& decompress)
{
    uploadCompressed = false;
    decompress = false;
    const TextureFormatGLES& row = GetTextureFormatGLES(format);
    const bool compressed = IsCompressedTextureFormat(format);
    if (row.internalFormat > 0 && format >= 0 && format < kTexFormatCount && GetGraphicsCaps().supportsTextureFormat[format])
    {
        uploadCompressed = compressed;
        return format;
    }
    if (compressed)
    {
        decompress = true;
        if (IsPVRTCFormat(format))
            ConsolePrintf("WARNING: PVRTC texture format is not supported, decompressing texture\n");
        else if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
            ConsolePrintf("WARNING: DXT texture format is not supported, decompressing texture\n");
        else if (format == kTexFormatETC_RGB4)
            ConsolePrintf("WARNING: ETC texture format is not supported, decompressing texture\n");
        else if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
            ConsolePrintf("WARNING: ATC texture format is not supported, decompressing texture\n");
    }
    return row.fallback > 0 ? row.fallback : kTexFormatRGBA32;
}

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int64_t dataSize, int width,
                                    int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                                    int usage, int colorSpace)
{
    (void)uploadFlags;
    (void)usage;
    (void)colorSpace;
    if (dimension != kTexDim2D)
    {
        ErrorString(Format("Incorrect texture dimension! (dimension = %d)", dimension).c_str());
        return;
    }
    AllocationRegistry::Get().Untrack(RegistryKey(texture));
    if (data == nullptr || width < 1 || height < 1 || mipCount < 1)
    {
        ErrorString(Format("Texture upload without data (%dx%d, %d levels)", width, height, mipCount).c_str());
        return;
    }
    bool uploadCompressed = false, decompress = false;
    const int uploadFormat = GetUploadFormatGLES(format, uploadCompressed, decompress);
    BindTextureForWork(GetOrCreateTextureName(texture));
    m_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasMipMaxLevel)
        m_GL.TexParameteri(GL_TEXTURE_2D, kMaxLevelAPPLE, mipCount - 1);

    const int maxSize = caps.maxTextureSize;
    const int maxLevel = Log2(std::max(maxSize, 1));
    const int first = std::max(0, std::min(skipMipLevels, mipCount - 1));
    const TextureFormatGLES& row = GetTextureFormatGLES(uploadFormat);
    TextureLevelConverter converter(format, uploadFormat, decompress);
    // Levels past the GL limit's own chain are left out.
    const int64_t recorded = WalkTextureUploadLevels(
        data, dataSize, width, height, format, mipCount, first, maxSize, [&](const TextureUploadLevel& level) {
            if (level.glLevel > maxLevel)
                return true;
            if (row.internalFormat <= 0)
            {
                ErrorString(Format("Format not supported: %d!", uploadFormat).c_str());
                return false;
            }
            return UploadTextureLevel(m_GL, converter, GL_TEXTURE_2D, level, uploadFormat, uploadCompressed,
                                      row.internalFormat, GLenum(row.format), GLenum(row.type)) >= 0;
        });
    AllocationRegistry::Get().Track(RegistryKey(texture), size_t(recorded), nullptr, __FILE__, __LINE__);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int64_t dataSize, int mipLevel, int x,
                                           int y, int width, int height, int format, int colorSpace)
{
    (void)colorSpace;
    const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(texture)));
    if (name == 0 || data == nullptr || width < 1 || height < 1)
        return;
    if (dataSize > 0 && ComputeTextureSize(width, height, format) > dataSize)
    {
        ErrorString(Format("Texture data smaller than its %dx%d rectangle", width, height).c_str());
        return;
    }
    bool uploadCompressed = false, decompress = false;
    const int uploadFormat = GetUploadFormatGLES(format, uploadCompressed, decompress);
    // Sub-image updates of compressed sources are not defined on this device.
    if (uploadCompressed || decompress)
        return;
    BindTextureForWork(name);
    m_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TextureLevelConverter converter(format, uploadFormat, false);
    const uint8_t* pixels = converter.Convert(data, width, height);
    if (pixels == nullptr)
        return;
    const TextureFormatGLES& row = GetTextureFormatGLES(uploadFormat);
    m_GL.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(row.format), GLenum(row.type), pixels);
}

void GfxDeviceGLES::UploadTextureCube(TextureID, const uint8_t*, int64_t, int, int, int, uint32_t, int)
{
    ErrorString("Cube textures are not supported by OpenGLES!");
}

void GfxDeviceGLES::UploadTexture3D(TextureID, const uint8_t*, int64_t, int, int, int, int, int, uint32_t)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    // Only what lies inside the image is read; a rectangle starting outside it reads nothing.
    if (GetReadbackBytesPerPixel(image.format) == 0 || destX < 0 || destY < 0 || image.pixels == nullptr)
        return false;
    width = std::min(width, image.width - destX);
    height = std::min(height, image.height - destY);
    if (width <= 0 || height <= 0)
        return false;
    const TextureFormatGLES& row = GetTextureFormatGLES(image.format);
    return ReadPixelsIntoImage(m_GL, image, x, y, width, height, destX, destY, row.format, row.type);
}
