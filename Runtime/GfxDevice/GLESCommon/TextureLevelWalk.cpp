/*
 * Takes a texture's mip chain from source bytes to GL in three steps: choosing the format to
 * upload in, finding each level in the data, and converting and handing over one level. The walk
 * knows only the source format and passes levels to a callback, while the upload step measures in
 * the upload format. The byte counts the two return therefore differ whenever a conversion changes
 * the size.
 */
#include "Runtime/GfxDevice/GLESCommon/TextureLevelWalk.h"

#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureLevelConverter.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>

int ChooseTextureUploadFormat(int format, bool inTable, int fallback, bool& uploadCompressed, bool& decompress)
{
    const bool compressed = IsCompressedTextureFormat(format);
    uploadCompressed = false;
    decompress = false;
    // The range test comes before the lookup because format indexes the capability array.
    if (inTable && format >= 0 && format < kTexFormatCount && GetGraphicsCaps().supportsTextureFormat[format])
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
    // A fallback of 0 or less counts as none. An unsupported uncompressed format also ends here,
    // with both flags false, so the caller learns of the change only from the returned format.
    return fallback > 0 ? fallback : kTexFormatRGBA32;
}

int64_t WalkTextureUploadLevels(const uint8_t* data, int64_t dataSize, int width, int height, int format,
                                int mipCount, int firstLevel, int maxSize,
                                const std::function<bool(const TextureUploadLevel&)>& upload)
{
    int64_t offset = 0;
    int skipped = 0;
    // Each side halves on its own and stops at 1: 8x2 is followed by 4x1, 2x1 and 1x1.
    for (int level = 0, w = width, h = height; level < mipCount; ++level, w = std::max(1, w / 2), h = std::max(1, h / 2))
    {
        const int64_t sourceSize = ComputeTextureSize(w, h, format);
        const uint8_t* source = data + offset;
        // The offset moves on before any test, so levels that are not uploaded still advance the
        // source position, and the result can exceed dataSize when the data is short.
        offset += sourceSize;
        if (sourceSize <= 0 || (dataSize > 0 && offset > dataSize))
        {
            ErrorString(Format("Texture data ends before level %d (%dx%d, format %d)", level, w, h, format).c_str());
            break;
        }
        if (level < firstLevel)
            continue;
        if (w > maxSize || h > maxSize)
        {
            ++skipped;
            continue;
        }
        // With firstLevel 1, maxSize 2048 and a width of 8192, level 0 is passed over uncounted,
        // level 1 (4096) raises skipped to 1, and level 2 (2048) becomes GL level 2 - 1 - 1 = 0.
        if (!upload(TextureUploadLevel{level - firstLevel - skipped, w, h, source}))
            break;
    }
    return offset;
}

int64_t UploadTextureLevel(GLESCommonEntryPoints& gl, TextureLevelConverter& converter, uint32_t target,
                           const TextureUploadLevel& level, int uploadFormat, bool compressed,
                           int32_t internalFormat, uint32_t glFormat, uint32_t glType)
{
    const uint8_t* pixels = converter.Convert(level.source, level.width, level.height);
    if (pixels == nullptr)
        return -1;
    // Measured in the upload format because pixels is the converted data; GL rejects a compressed
    // image whose byte count does not fit its size and format.
    const int64_t bytes = ComputeTextureSize(level.width, level.height, uploadFormat);
    if (compressed)
        gl.CompressedTexImage2D(target, level.glLevel, GLenum(internalFormat), level.width, level.height, 0,
                                GLsizei(bytes), pixels);
    else
        gl.TexImage2D(target, level.glLevel, internalFormat, level.width, level.height, 0, glFormat, glType, pixels);
    return bytes;
}
