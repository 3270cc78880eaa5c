#include "Runtime/Shaders/TexEnv.h"

#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstring>

namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void TexEnv::ResetTransform()
{
    m_TexGen = kTexGenNone;
    std::memcpy(m_Matrix, kIdentity, sizeof(m_Matrix));
    m_Identity = true;
    m_Scale[0] = m_Scale[1] = 1.0f;
    m_Offset[0] = m_Offset[1] = 0.0f;
}

void TexEnv::SetMatrix(const float matrix[16])
{
    std::memcpy(m_Matrix, matrix, sizeof(m_Matrix));
    m_Identity = std::memcmp(m_Matrix, kIdentity, sizeof(m_Matrix)) == 0;
}

void TexEnv::SetScaleOffset(float scaleX, float scaleY, float offsetX, float offsetY)
{
    m_Scale[0] = scaleX;
    m_Scale[1] = scaleY;
    m_Offset[0] = offsetX;
    m_Offset[1] = offsetY;
    float matrix[16];
    std::memcpy(matrix, kIdentity, sizeof(matrix));
    matrix[0] = scaleX;
    matrix[5] = scaleY;
    matrix[12] = offsetX;
    matrix[13] = offsetY;
    SetMatrix(matrix);
}

void TexEnv::PrepareData(int texGenOverride, TexEnvData& out) const
{
    const int texGen = texGenOverride != kTexGenNone ? texGenOverride : m_TexGen;
    out.textureID = m_Texture;
    out.mipBias = m_MipBias;
    out.flags = uint32_t(m_Dimension & 15) | (uint32_t(texGen < 0 ? 0 : texGen & 15) << 4) | (m_Identity ? 256u : 0u);
    std::memcpy(out.matrix, m_Matrix, sizeof(out.matrix));
}

void ApplyTexEnvData(GfxDevice& device, int unit, int sampler, const TexEnvData& data)
{
    device.SetTexture(kShaderFragment, unit, sampler, data.textureID, data.GetDimension(), data.mipBias);
    if (unit >= 0 && unit < 8)
        device.SetTextureTransform(unit, data.GetDimension(), data.GetTexGen(), data.IsIdentity(), data.matrix);
}
