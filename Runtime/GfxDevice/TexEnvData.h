#pragma once

// The record of one bound texture as the device takes it: the texture, its sampling dimension and
// texture-coordinate generation, and its texture matrix, all resolved by the shader side.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstdint>

class GfxDevice;

struct TexEnvData
{
    TextureID textureID = 0;
    FastPropertyName name; // the texture property
    float mipBias = 0.0f;
    // Bits 0-3 the TextureDimension, 4-7 the TexGenMode (0 none), bit 8 the matrix is identity.
    uint32_t flags = 0;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    int GetDimension() const { return int(flags & 15u); }
    int GetTexGen() const { return int((flags >> 4) & 15u); }
    bool IsIdentity() const { return (flags & 256u) != 0; }
};
using TextureStageData = TexEnvData;

// Binds the record's texture to the unit and, for units 0 to 7, gives the device its transform.
void ApplyTexEnvData(GfxDevice& device, int unit, int sampler, const TexEnvData& data);
