#pragma once

// How the OpenGL ES 2.0 device uploads each texture format: one row per format number (48 rows).
// -1 or 0 in the GL columns: the format cannot be uploaded directly; a fallback of 0 means RGBA32.

#include <cstdint>

struct TextureFormatGLES20
{
    int32_t glFormat;     // also the internal format
    int32_t glSRGBFormat; // for sRGB data; used only when the device reads and writes sRGB
    int32_t glType;
    int32_t fallback;
    bool HasGLFormat() const { return glFormat > 0; }
};

// The row of a format, or a row of -1 for numbers outside the table.
const TextureFormatGLES20& GetTextureFormatGLES20(int format);

// The format the data goes to GL in: the format itself when the device takes it; else the
// fallback (decoding block-compressed formats in software, with a console warning).
// uploadCompressed: the upload format is block-compressed.
int GetDeviceUploadFormat(int format, bool& uploadCompressed, bool& decompress);

// The internal format for the upload format and colour space (1 or 2: sRGB data).
int32_t GetUploadInternalFormatGLES20(int uploadFormat, int colorSpace);
