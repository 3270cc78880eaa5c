#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Serialize/SerializeTraits.h"

// The sampler settings a texture keeps and serializes.
struct GLTextureSettings
{
    int m_FilterMode; // TextureFilterMode
    int m_Aniso;      // anisotropy level; 0 turns it off
    float m_MipBias;
    int m_WrapMode; // TextureWrapMode

    DECLARE_SERIALIZE_NO_PPTR(GLTextureSettings)
};

// Bilinear, anisotropy 1, no mip bias, repeat.
void InitGLTextureSettings(GLTextureSettings& settings);
// Sends the sampler state of one texture to the device.
void ApplyTextureSettingsToDevice(const GLTextureSettings& settings, TextureID texture, int dimension, bool hasMipMap,
                                  int colorSpace);
