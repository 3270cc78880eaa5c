#pragma once

// GL values of the texture extensions both OpenGL ES devices upload through, which the core
// headers of one API or the other lack.

#include <cstdint>

enum : int32_t
{
    // GL_EXT_texture_format_BGRA8888 / GL_APPLE_texture_format_BGRA8888: internal format and format.
    kGLFormatBGRA = 0x80E1,
    // GL_APPLE_texture_max_level: the highest mip level sampled.
    kGLTextureMaxLevelAPPLE = 0x813D,
};

// The GL internal format of a block-compressed texture format (DXT1, DXT3, DXT5, the four PVRTC
// formats, ETC1, ATC RGB and RGBA); 0 for the other formats.
int32_t GetCompressedGLFormat(int format);
