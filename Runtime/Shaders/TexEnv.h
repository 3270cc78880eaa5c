#pragma once

// A texture environment: one texture property's texture with its transform and texture-coordinate
// generation, as a property sheet holds it, and the per-stage record the device is given.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
class Texture;

// What one texture stage hands the device.
struct TexEnvData
{
    TextureID textureID = 0;
    float mipBias = 0.0f;
    // Bits 0-3 the TextureDimension, 4-7 the TexGenMode (0 when none), bit 8 the matrix is identity.
    uint32_t flags = 0;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    int GetDimension() const { return int(flags & 15u); }
    int GetTexGen() const { return int((flags >> 4) & 15u); }
    bool IsIdentity() const { return (flags & 256u) != 0; }
};

class TexEnv
{
public:
    // Texture generation "none": the stage keeps the mesh's coordinates.
    static constexpr int kTexGenNone = -1;

    TexEnv() { ResetTransform(); }

    void SetTexture(TextureID texture, int dimension)
    {
        m_Texture = texture;
        m_Dimension = dimension;
    }
    TextureID GetTexture() const { return m_Texture; }
    int GetDimension() const { return m_Dimension; }

    // Generation none, identity matrix, scale (1, 1), offset (0, 0).
    void ResetTransform();
    // The matrix (16 floats, column-major); identity when it equals the identity.
    void SetMatrix(const float matrix[16]);
    // Scale and offset of the coordinates; the matrix follows them.
    void SetScaleOffset(float scaleX, float scaleY, float offsetX, float offsetY);
    void SetTexGen(int mode) { m_TexGen = mode; }
    int GetTexGen() const { return m_TexGen; }
    void SetMipBias(float bias) { m_MipBias = bias; }
    float GetMipBias() const { return m_MipBias; }
    void SetUVScale(float x, float y)
    {
        m_UVScale[0] = x;
        m_UVScale[1] = y;
    }
    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }
    // The texture whose user list holds this environment, and the index there (null and -1 when
    // none); kept by Texture::AddTexEnv and RemoveTexEnv.
    void SetTextureUser(Texture* texture, int index)
    {
        m_TextureUser = texture;
        m_TextureUserIndex = index;
    }
    Texture* GetTextureUser() const { return m_TextureUser; }
    int GetTextureUserIndex() const { return m_TextureUserIndex; }
    bool IsIdentity() const { return m_Identity; }
    const float* GetMatrix() const { return m_Matrix; }

    // The stage record; texGenOverride other than kTexGenNone replaces the environment's mode.
    void PrepareData(int texGenOverride, TexEnvData& out) const;

private:
    TextureID m_Texture = 0;
    int m_Dimension = kTexDim2D;
    int m_TexGen = kTexGenNone;
    float m_MipBias = 0.0f;
    bool m_Identity = true;
    float m_Matrix[16];
    float m_Scale[2];
    float m_Offset[2];
    float m_UVScale[2] = {1.0f, 1.0f};
    Texture* m_TextureUser = nullptr;
    int m_TextureUserIndex = -1;
};

// Binds the record's texture to the unit and, for units 0 to 7, gives the device its transform.
void ApplyTexEnvData(GfxDevice& device, int unit, int sampler, const TexEnvData& data);
