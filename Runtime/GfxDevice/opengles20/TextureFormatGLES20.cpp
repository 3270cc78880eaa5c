/*
 * Picks the GL format for each texture format and uses it to upload 2D and cube textures and to
 * read pixels back. An upload first chooses the format the data goes to GL in, then binds the
 * texture through BeginTextureUpload, and then sends the levels one by one through a
 * TextureLevelConverter. The allocation registry's record is dropped at the start and written
 * again at the end with the bytes sent. Colour space matters only where the device reads and
 * writes sRGB.
 */
#include "Runtime/GfxDevice/opengles20/TextureFormatGLES20.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GLESCommon/CompressedTextureFormatsGLES.h"
#include "Runtime/GfxDevice/GLESCommon/ReadbackImageGLES.h"
#include "Runtime/GfxDevice/GLESCommon/TextureFormatTableGLES.h"
#include "Runtime/GfxDevice/GLESCommon/TextureLevelWalk.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/TextureLevelConverter.h"
#include "Runtime/GfxDevice/opengles20/GLES20EntryPoints.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/AllocationRegistry.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
enum : int32_t
{
    kSRGB = 0x8C40,
    kSRGBAlpha = 0x8C42,
    kHalfFloat = 0x8D61,
    kSRGBDXT1 = 0x8C4C,
    kSRGBDXT3 = 0x8C4E,
    kSRGBDXT5 = 0x8C4F,
};

// Serves both for numbers outside the table and for those inside it that MakeRow has no row for.
constexpr TextureFormatGLES20 kNone = {-1, -1, -1, 0};

// A row either holds GL values or holds -1 and names the format to convert to: ARGB32, for
// example, has no GL form here and goes up as RGBA32.
TextureFormatGLES20 MakeRow(int format)
{
    switch (format)
    {
    case 0: return {0, 0, 0, 0};
    case kTexFormatAlpha8: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
    case kTexFormatARGB4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case kTexFormatRGB24: return {GL_RGB, kSRGB, GL_UNSIGNED_BYTE, 0};
    case kTexFormatRGBA32: return {GL_RGBA, kSRGBAlpha, GL_UNSIGNED_BYTE, 0};
    case kTexFormatARGB32: return {-1, -1, -1, kTexFormatRGBA32};
    case kTexFormatARGBFloat: return {-1, -1, -1, kTexFormatRGBA32};
    case kTexFormatRGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    case 8: return {-1, -1, -1, kTexFormatRGB24};
    case 9: return {-1, -1, -1, kTexFormatAlpha8};
    // The type is -1 because GL's compressed uploads take no pixel type; they need only the
    // internal format and the byte count.
    case kTexFormatDXT1: return {GetCompressedGLFormat(format), kSRGBDXT1, -1, 0};
    case kTexFormatDXT3: return {GetCompressedGLFormat(format), kSRGBDXT3, -1, 0};
    case kTexFormatDXT5: return {GetCompressedGLFormat(format), kSRGBDXT5, -1, 0};
    case kTexFormatRGBA4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case kTexFormatBGRA32: return {kGLFormatBGRA, kGLFormatBGRA, GL_UNSIGNED_BYTE, 0};
    default:
        // PVRTC, ETC1 and ATC go to GL as they are.
        if (const int32_t compressed = GetCompressedGLFormat(format); compressed != 0)
            return {compressed, -1, -1, 0};
        // Reached only by formats without a compressed GL format. Rows of 0 and rows of -1 both
        // fail the glFormat > 0 test, so neither can be uploaded directly.
        return format >= 38 && format < kTexFormatCount ? TextureFormatGLES20{0, 0, 0, 0} : kNone;
    }
}

// The table is built on the first call and lives until the program ends, so all lookups here share
// one table.
const TextureFormatTableGLES<TextureFormatGLES20>& FormatTable()
{
    static const TextureFormatTableGLES<TextureFormatGLES20> table(&MakeRow, kNone);
    return table;
}

// Without the capability sRGB data goes up under the linear format: RGBA32 in colour space 1 gives
// kSRGBAlpha with it and GL_RGBA without it.
bool UseSRGBColumn(int colorSpace) { return (colorSpace == 1 || colorSpace == 2) && GetGraphicsCaps().hasSRGBReadWrite; }

// Serves as internal format and as pixel format, since OpenGL ES 2.0 wants the two to be equal in
// a texture upload. BGRA is the exception, handled in GetUploadInternalFormatGLES20.
int32_t GLFormatOf(int format, int colorSpace)
{
    const TextureFormatGLES20& row = GetTextureFormatGLES20(format);
    return UseSRGBColumn(colorSpace) ? row.glSRGBFormat : row.glFormat;
}

// Untrack and Track must use the same key, or an upload would leave the record of the old contents
// behind.
const void* RegistryKey(TextureID texture) { return GfxAllocationKey(kGfxAllocationTexture, texture); }
} // namespace

const TextureFormatGLES20& GetTextureFormatGLES20(int format) { return FormatTable().Get(format); }

int GetDeviceUploadFormat(int format, bool& uploadCompressed, bool& decompress)
{
    return FormatTable().ChooseUploadFormat(format, uploadCompressed, decompress);
}

int32_t GetUploadInternalFormatGLES20(int uploadFormat, int colorSpace)
{
    // BGRA data goes into an RGBA texture.
    if (uploadFormat == kTexFormatBGRA32)
        return GL_RGBA;
    return GLFormatOf(uploadFormat, colorSpace);
}

// The device's uploads -----------------------------------------------------------------------------

// The texture's GL name (made when it has none), bound on unit 0 for an upload that replaces its
// contents, with the registry's record of the old contents gone.
GLuint GfxDeviceGLES20::BeginTextureUpload(TextureID texture, uint32_t target)
{
    AllocationRegistry::Get().Untrack(RegistryKey(texture));
    // A new name may be one GL gave out before: what was known of that texture is gone.
    const bool fresh = GetNativeTextureNameMap().Get(int32_t(texture)) == 0;
    // Must come after the test for a fresh texture: once this call has made a name, the texture
    // would no longer look new and stale parameters would be kept.
    const GLuint name = GetOrCreateTextureName(texture);
    if (fresh)
        m_TextureParams.erase(name);
    BindSurfaceTexture(target, name);
    // Rows are taken as tightly packed. With GL's default alignment of 4, an RGB24 row of 3 texels
    // would be read as 12 bytes instead of 9.
    m_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return name;
}

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int64_t dataSize, int width,
                                      int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                                      int usage, int colorSpace)
{
    (void)uploadFlags;
    (void)usage;
    if (dimension != kTexDim2D)
    {
        ErrorString(Format("Incorrect texture dimension! (dimension = %d)", dimension).c_str());
        return;
    }
    if (data == nullptr || width < 1 || height < 1 || mipCount < 1)
    {
        ErrorString(Format("Texture upload without data (%dx%d, %d levels)", width, height, mipCount).c_str());
        return;
    }
    bool uploadCompressed = false, decompress = false;
    const int uploadFormat = GetDeviceUploadFormat(format, uploadCompressed, decompress);
    // Called only after the arguments have been checked, so a rejected call changes neither the
    // texture nor its record.
    BeginTextureUpload(texture, GL_TEXTURE_2D);

    const int maxSize = GetGraphicsCaps().maxTextureSize;
    // Keeps the first level inside the chain, so the smallest level is still left to upload: 5
    // levels with 7 to skip start at level 4, and a negative skip starts at 0.
    const int baseLevel = std::max(0, std::min(mipCount - 1, skipMipLevels));
    TextureLevelConverter converter(format, uploadFormat, decompress);
    const int32_t internalFormat = GetUploadInternalFormatGLES20(uploadFormat, colorSpace);
    const TextureFormatGLES20& row = GetTextureFormatGLES20(uploadFormat);
    int64_t uploaded = 0;
    int glLevels = 0;
    WalkTextureUploadLevels(data, dataSize, width, height, format, mipCount, baseLevel, maxSize,
                            [&](const TextureUploadLevel& level) {
                                // The internal format may come from the sRGB column, so it is
                                // tested apart from the linear one. A compressed upload needs only
                                // the internal format.
                                if (internalFormat < 1 || (!uploadCompressed && row.glFormat <= 0))
                                {
                                    ErrorString(Format("Format not supported: %u!", unsigned(uploadFormat)).c_str());
                                    return false;
                                }
                                const int64_t bytes = UploadTextureLevel(
                                    m_GL, converter, GL_TEXTURE_2D, level, uploadFormat, uploadCompressed, internalFormat,
                                    GLenum(GLFormatOf(uploadFormat, colorSpace)), GLenum(row.glType));
                                // A negative result marks a failed level, which is added neither
                                // to the byte total nor to the level count.
                                if (bytes < 0)
                                    return false;
                                uploaded += bytes;
                                // Counts the levels GL has taken, not those of the source: after 3
                                // successful calls the highest level set below is 2.
                                ++glLevels;
                                return true;
                            });
    // The highest level is the last one given to GL: skipped levels would leave a mipmapped
    // texture incomplete.
    if (GetGraphicsCaps().hasMipMaxLevel && glLevels > 0)
        m_GL.TexParameteri(GL_TEXTURE_2D, kGLTextureMaxLevelAPPLE, glLevels - 1);
    // Runs even when a level failed; the record then holds the bytes of the levels sent before it.
    AllocationRegistry::Get().Track(RegistryKey(texture), size_t(uploaded), nullptr, __FILE__, __LINE__);
}

int GfxDeviceGLES20::ChooseUploadFormat(int format, bool& uploadCompressed, bool& decompress) const
{
    return GetDeviceUploadFormat(format, uploadCompressed, decompress);
}

void GfxDeviceGLES20::BindTextureForUpload(uint32_t name) { BindSurfaceTexture(GL_TEXTURE_2D, name); }

// The outputs are unsigned, so a -1 in the row comes out as 0xFFFFFFFF; that is the type a DXT
// format gets.
void GfxDeviceGLES20::GetUploadPixelFormat(int uploadFormat, int colorSpace, uint32_t& glFormat, uint32_t& glType) const
{
    glFormat = uint32_t(GLFormatOf(uploadFormat, colorSpace));
    glType = uint32_t(GetTextureFormatGLES20(uploadFormat).glType);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int64_t, int, int, int, int, int, uint32_t)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

// Unlike the 2D upload, this sends the whole chain, with no levels skipped and no limit on size.
void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int64_t faceDataSize, int faceSize,
                                        int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    (void)uploadFlags;
    if (data == nullptr || faceSize < 1 || mipCount < 1)
        return;
    bool uploadCompressed = false, decompress = false;
    const int uploadFormat = GetDeviceUploadFormat(format, uploadCompressed, decompress);
    BeginTextureUpload(texture, GL_TEXTURE_CUBE_MAP);
    TextureLevelConverter converter(format, uploadFormat, decompress);
    const int32_t internalFormat = GetUploadInternalFormatGLES20(uploadFormat, colorSpace);
    const TextureFormatGLES20& row = GetTextureFormatGLES20(uploadFormat);
    // Tested once for all faces. The texture is already bound and its old record dropped by now,
    // so a refused format leaves it untracked.
    if (internalFormat < 1 || (!uploadCompressed && row.glFormat <= 0))
    {
        ErrorString(Format("Format not supported: %u!", unsigned(uploadFormat)).c_str());
        return;
    }
    int64_t uploaded = 0;
    for (int face = 0; face < 6; ++face)
    {
        int64_t offset = 0;
        // Halves the edge down to 1 and stays there: a face of 4 gives 4, 2, 1, 1 for four levels.
        for (int level = 0, size = faceSize; level < mipCount; ++level, size = std::max(1, size / 2))
        {
            // Measured in the source format, not the upload format, because it steps through the
            // caller's data before any conversion.
            const int64_t sourceSize = ComputeTextureSize(size, size, format);
            // Faces lie faceDataSize apart, each with its levels from largest to smallest. An
            // RGBA32 face of 4 with 3 levels takes 64 + 16 + 4 = 84 bytes, so face 2 starts at
            // byte 168.
            const uint8_t* source = data + face * faceDataSize + offset;
            offset += sourceSize;
            // Ends the whole upload, not just this face: levels already sent stay in GL, and no
            // allocation record is written.
            if (sourceSize <= 0 || (faceDataSize > 0 && offset > faceDataSize))
            {
                ErrorString(Format("Cube face data ends before level %d", level).c_str());
                return;
            }
            // GL numbers the six face targets consecutively from positive X, so the face index can
            // be added.
            const int64_t bytes = UploadTextureLevel(m_GL, converter, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                                                     TextureUploadLevel{level, size, size, source}, uploadFormat,
                                                     uploadCompressed, internalFormat,
                                                     GLenum(GLFormatOf(uploadFormat, colorSpace)), GLenum(row.glType));
            if (bytes < 0)
                return;
            uploaded += bytes;
        }
    }
    AllocationRegistry::Get().Track(RegistryKey(texture), size_t(uploaded), nullptr, __FILE__, __LINE__);
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    // A format that cannot be read back is refused before anything else is looked at.
    if (GetReadbackBytesPerPixel(image.format) == 0)
        return false;
    // Only what lies inside the image is read: a rectangle starting outside it is cut.
    if (destX < 0)
    {
        // The source moves along with the cut: destX -2, x 10 and width 8 become destX 0, x 12 and
        // width 6.
        x -= destX;
        width += destX;
        destX = 0;
    }
    if (destY < 0)
    {
        y -= destY;
        height += destY;
        destY = 0;
    }
    // Relies on destX and destY being at least 0 by now. In an image 100 wide, destX 90 with width
    // 20 leaves 10.
    width = std::min(width, image.width - destX);
    height = std::min(height, image.height - destY);
    // A rectangle wholly outside the image ends here with a width or height of 0 or less, and GL
    // is not called.
    if (width <= 0 || height <= 0 || image.pixels == nullptr)
        return false;
    const TextureFormatGLES20& row = GetTextureFormatGLES20(image.format);
    return ReadPixelsIntoImage(m_GL, image, x, y, width, height, destX, destY, row.glFormat, row.glType);
}
