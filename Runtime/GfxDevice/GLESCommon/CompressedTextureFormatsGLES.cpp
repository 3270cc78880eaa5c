/*
 * Maps the engine's block-compressed texture formats to GL internal format values by a plain
 * switch.
 */
#include "Runtime/GfxDevice/GLESCommon/CompressedTextureFormatsGLES.h"

#include "Runtime/Graphics/TextureFormat.h"

int32_t GetCompressedGLFormat(int format)
{
    switch (format)
    {
    case kTexFormatDXT1: return 0x83F0; // GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
    case kTexFormatDXT3: return 0x83F2;
    case kTexFormatDXT5: return 0x83F3;
    // The GL values do not follow the order of these cases (RGB4 is 0x8C00, RGB2 0x8C01), so each
    // is spelled out.
    case kTexFormatPVRTC_RGB2: return 0x8C01; // GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG
    case kTexFormatPVRTC_RGBA2: return 0x8C03;
    case kTexFormatPVRTC_RGB4: return 0x8C00;
    case kTexFormatPVRTC_RGBA4: return 0x8C02;
    case kTexFormatETC_RGB4: return 0x8D64; // GL_ETC1_RGB8_OES
    case kTexFormatATC_RGB4: return 0x8C92; // GL_ATC_RGB_AMD
    case kTexFormatATC_RGBA8: return 0x87EE; // GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD
    default: return 0;
    }
}
