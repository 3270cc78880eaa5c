#pragma once

// How the OpenGL ES 1.1 device uploads each texture format: one row per format number. An
// internal format of -1 or 0 means the format is never uploaded directly; a fallback of 0 or less
// means RGBA32.

#include <cstdint>

struct TextureFormatGLES
{
    int32_t internalFormat;
    int32_t format;
    int32_t type;
    int32_t fallback;
    bool HasGLFormat() const { return internalFormat > 0; }
};

// The row of a format (all zero for rows not in the table or numbers outside it).
const TextureFormatGLES& GetTextureFormatGLES(int format);

// The format the data goes to GL in: the format itself when its row has an internal format and
// the capabilities mark it supported; else the fallback, decoding a block-compressed source with
// the console's warning. uploadCompressed: the upload is block-compressed.
int GetUploadFormatGLES(int format, bool& uploadCompressed, bool& decompress);
