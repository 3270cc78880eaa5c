#pragma once

// The mip-level walk of a 2D texture upload, as both OpenGL ES devices upload: each level's
// source bytes found in the data, the levels below the first one asked for skipped, a level
// larger than the GL size limit left out (the levels after it move up so that GL level 0 is
// always defined). Main thread, with the device's context current.

#include <cstdint>
#include <functional>

struct GLESCommonEntryPoints;
class TextureLevelConverter;

// The format the data of a texture format goes to GL in: the format itself when the flavour's
// table has a GL format for it (inTable) and the capabilities mark it supported (uploadCompressed
// then tells whether it is block-compressed); else the table's fallback (RGBA32 when it has none),
// a block-compressed source decoded on the CPU (decompress) with the console's warning.
int ChooseTextureUploadFormat(int format, bool inTable, int fallback, bool& uploadCompressed, bool& decompress);

// One level that goes to GL.
struct TextureUploadLevel
{
    int glLevel;
    int width;
    int height;
    const uint8_t* source; // the level in the source format
};

// Calls upload for each level that goes to GL, in order, while it answers true. The data of
// format holds mipCount levels from width x height down (dataSize 0: not checked); where it ends
// before a level, logs "Texture data ends before level ..." and stops. Answers the source bytes
// walked, the level where the data ended included.
int64_t WalkTextureUploadLevels(const uint8_t* data, int64_t dataSize, int width, int height, int format,
                                int mipCount, int firstLevel, int maxSize,
                                const std::function<bool(const TextureUploadLevel&)>& upload);

// Converts one level and gives it to GL at the target: block-compressed as the internal format,
// else as glFormat and glType. Answers the bytes uploaded (in uploadFormat), -1 when the
// conversion failed (it logged why).
int64_t UploadTextureLevel(GLESCommonEntryPoints& gl, TextureLevelConverter& converter, uint32_t target,
                           const TextureUploadLevel& level, int uploadFormat, bool compressed,
                           int32_t internalFormat, uint32_t glFormat, uint32_t glType);
