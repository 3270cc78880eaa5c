// The OpenGL ES 1.1 device's texture uploads and frame-buffer reads.

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GLESCommon/CompressedTextureFormatsGLES.h"
#include "Runtime/GfxDevice/GLESCommon/ReadbackImageGLES.h"
#include "Runtime/GfxDevice/GLESCommon/TextureFormatTableGLES.h"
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
    case kTexFormatRGBA4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    // No ATC upload on this device.
    case kTexFormatATC_RGB4:
    case kTexFormatATC_RGBA8: return {-1, -1, -1, 0};
    // GL_EXT_texture_format_BGRA8888 takes BGRA as both internal format and format; BGRA data
    // with an RGBA format would sample with red and blue exchanged.
    case kTexFormatBGRA32: return {kGLFormatBGRA, kGLFormatBGRA, GL_UNSIGNED_BYTE, 0};
    default:
    {
        // DXT, PVRTC and ETC1 go to GL as they are.
        const int32_t compressed = GetCompressedGLFormat(format);
        // Compressed uploads take no format or type in GL, so both are -1. A format that
        // GetCompressedGLFormat answers with 0 gets the absent row.
        return compressed != 0 ? TextureFormatGLES{compressed, -1, -1, 0} : kAbsent;
    }
    }
}

const TextureFormatTableGLES<TextureFormatGLES>& FormatTable()
{
    static const TextureFormatTableGLES<TextureFormatGLES> table(&MakeRow, kAbsent);
    return table;
}

const void* RegistryKey(TextureID texture) { return GfxAllocationKey(kGfxAllocationTexture, texture); }

int Log2(int value)
{
    // Rounds down: 4096 gives 12 and 5 gives 2. Values of 1 or less give 0.
    int result = 0;
    while (value > 1)
    {
        value >>= 1;
        ++result;
    }
    return result;
}
} // namespace

const TextureFormatGLES& GetTextureFormatGLES(int format) { return FormatTable().Get(format); }

int GetUploadFormatGLES(int format, bool& uploadCompressed, bool& decompress)
{
    return FormatTable().ChooseUploadFormat(format, uploadCompressed, decompress);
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
    // The old entry goes before the data check, so a call without data leaves the texture
    // untracked, while a wrong dimension leaves its entry alone.
    AllocationRegistry::Get().Untrack(RegistryKey(texture));
    if (data == nullptr || width < 1 || height < 1 || mipCount < 1)
    {
        ErrorString(Format("Texture upload without data (%dx%d, %d levels)", width, height, mipCount).c_str());
        return;
    }
    bool uploadCompressed = false, decompress = false;
    // From here on uploadFormat picks the GL row, while format still describes the source bytes;
    // the two differ when the data has to be converted.
    const int uploadFormat = GetUploadFormatGLES(format, uploadCompressed, decompress);
    BindTextureForWork(GetOrCreateTextureName(texture));
    // Rows are read without padding. At GL's default alignment of 4, a 3-pixel RGB24 row of 9
    // bytes would be read as 12, shifting the rows after it.
    m_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Levels count from 0, so a chain of 3 is capped at level 2. Without a cap, GL expects mipmaps
    // to run down to 1x1.
    if (caps.hasMipMaxLevel)
        m_GL.TexParameteri(GL_TEXTURE_2D, kGLTextureMaxLevelAPPLE, mipCount - 1);

    const int maxSize = caps.maxTextureSize;
    // A limit of 2048 gives 11, since its full chain has levels 0 to 11.
    const int maxLevel = Log2(std::max(maxSize, 1));
    // At least the last level is kept: skipping 5 of 3 levels gives min(5, 2) = 2, and a negative
    // skip gives 0.
    const int first = std::max(0, std::min(skipMipLevels, mipCount - 1));
    const TextureFormatGLES& row = GetTextureFormatGLES(uploadFormat);
    TextureLevelConverter converter(format, uploadFormat, decompress);
    // Levels past the GL limit's own chain are left out.
    const int64_t recorded = WalkTextureUploadLevels(
        data, dataSize, width, height, format, mipCount, first, maxSize, [&](const TextureUploadLevel& level) {
            // Returning true keeps a level past the limit from counting as a failed upload.
            if (level.glLevel > maxLevel)
                return true;
            if (row.internalFormat <= 0)
            {
                ErrorString(Format("Format not supported: %d!", uploadFormat).c_str());
                return false;
            }
            // A negative result from UploadTextureLevel marks failure and becomes false for the
            // walk.
            return UploadTextureLevel(m_GL, converter, GL_TEXTURE_2D, level, uploadFormat, uploadCompressed,
                                      row.internalFormat, GLenum(row.format), GLenum(row.type)) >= 0;
        });
    // Tracks the size the walk returned, under the same key that is untracked at the start, so the
    // next upload replaces this entry.
    AllocationRegistry::Get().Track(RegistryKey(texture), size_t(recorded), nullptr, __FILE__, __LINE__);
}

int GfxDeviceGLES::ChooseUploadFormat(int format, bool& uploadCompressed, bool& decompress) const
{
    return GetUploadFormatGLES(format, uploadCompressed, decompress);
}

void GfxDeviceGLES::GetUploadPixelFormat(int uploadFormat, int colorSpace, uint32_t& glFormat, uint32_t& glType) const
{
    (void)colorSpace;
    const TextureFormatGLES& row = GetTextureFormatGLES(uploadFormat);
    // For compressed rows both values are -1 and come out as 0xFFFFFFFF, so the pair is of use
    // only for uncompressed uploads.
    glFormat = uint32_t(row.format);
    glType = uint32_t(row.type);
}

void GfxDeviceGLES::UploadTextureCube(TextureID, const uint8_t*, int64_t, int, int, int, uint32_t, int)
{
    // Only logs: no texture name is created, nothing is bound and the allocation registry is
    // untouched.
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
    // Clips the far edges: in an image 100 wide, a request for 50 columns at destX 80 becomes 20.
    // The source position (x, y) is passed on unchecked.
    width = std::min(width, image.width - destX);
    height = std::min(height, image.height - destY);
    if (width <= 0 || height <= 0)
        return false;
    // No fallback is chosen here: the row is that of the image's own format.
    const TextureFormatGLES& row = GetTextureFormatGLES(image.format);
    return ReadPixelsIntoImage(m_GL, image, x, y, width, height, destX, destY, row.format, row.type);
}
