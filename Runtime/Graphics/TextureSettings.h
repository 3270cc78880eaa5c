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
// Filter mode into 0..2, wrap mode into 0..1.
void CheckGLTextureSettingsConsistency(GLTextureSettings& settings);
// The anisotropy limits in force for every texture (1 and 16 at start).
void SetTextureAnisoLimits(int minAniso, int maxAniso);
void GetTextureAnisoLimits(int& minAniso, int& maxAniso);
// The level the device gets: 1 when anisotropy is off or filtering is point, else the level
// clamped to the limits in force.
int GetEffectiveAnisoLevel(const GLTextureSettings& settings);
// Sends the sampler state of one texture to the device.
void ApplyTextureSettingsToDevice(const GLTextureSettings& settings, TextureID texture, int dimension, bool hasMipMap,
                                  int colorSpace);
