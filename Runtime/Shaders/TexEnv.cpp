/*
 * Holds one texture property: which texture is bound, how its coordinates are transformed, and how
 * both are packed for the device. Setters keep the placement (scale and offset) and the matrix in
 * step, and PrepareData later resolves them into a TexEnvData that ApplyStage hands to the device.
 * A texture object keeps a list of the properties that use it, so each change of texture has to
 * leave the old list and join the new one.
 */
#include "Runtime/Shaders/TexEnv.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kPlacementEpsilon = 1e-6f;
} // namespace

const char* GetTextureDimensionName(int dimension)
{
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension <= kTexDimAny ? kNames[dimension] : "unknown";
}

// The copy registers itself with the texture, since the list entry belongs to the original. The
// owner sheet and the m_ST target are not taken over.
TexEnv::TexEnv(const TexEnv& other)
    : m_TextureDimension(other.m_TextureDimension), m_PropertyDimension(other.m_PropertyDimension),
      m_TextureID(other.m_TextureID), m_EffectiveID(other.m_EffectiveID), m_MipBias(other.m_MipBias),
      m_Matrix(other.m_Matrix), m_Identity(other.m_Identity), m_TexGen(other.m_TexGen),
      m_DefaultTextureName(other.m_DefaultTextureName)
{
    std::memcpy(m_UVScale, other.m_UVScale, sizeof(m_UVScale));
    std::memcpy(m_Placement, other.m_Placement, sizeof(m_Placement));
    if (other.m_TextureUser != nullptr)
        other.m_TextureUser->AddTexEnv(*this);
}

TexEnv::TexEnv(const std::string& matrixName, const std::string& defaultTextureName, int dimension, int texGen)
    : m_TextureDimension(dimension), m_PropertyDimension(dimension), m_TexGen(texGen)
{
    if (!defaultTextureName.empty())
        m_DefaultTextureName.Init(defaultTextureName.c_str());
    if (!matrixName.empty())
    {
        // A named matrix gets its value from a property when it is resolved, so it cannot be taken
        // for identity now.
        m_Matrix.name.Init(matrixName.c_str());
        m_Identity = false;
    }
}

TexEnv::~TexEnv() { LeaveTexture(); }

void TexEnv::LeaveTexture()
{
    if (m_TextureUser != nullptr)
        m_TextureUser->RemoveTexEnv(*this, m_TextureUserIndex);
}

void TexEnv::TellOwner()
{
    if (m_OwnerSheet != nullptr)
        m_OwnerSheet->NotifyOwnerChanged();
}

void TexEnv::UpdateST()
{
    if (m_ST == nullptr)
        return;
    // Only the scale takes in the texture's UV scale: a UV scale of 0.5 with a placement scale of
    // 2 writes 1, while the offsets are written as they are.
    m_ST[0] = m_UVScale[0] * m_Placement[0];
    m_ST[1] = m_UVScale[1] * m_Placement[1];
    m_ST[2] = m_Placement[2];
    m_ST[3] = m_Placement[3];
}

void TexEnv::SetTexture(TextureID texture, int dimension, Texture* object, float* st)
{
    m_ST = st;
    m_TextureID = texture;
    m_EffectiveID = texture;
    // With no texture given, the default texture's ID is used for drawing, while m_TextureID stays
    // 0. The ID is copied, so a later change of the global property shows only after the next
    // SetTexture.
    if (texture == 0 && m_DefaultTextureName.IsValid())
    {
        const TexEnv* fallback = nullptr;
        if (m_DefaultTextureName.IsBuiltin())
            fallback = &GetBuiltinTextureProperty(m_DefaultTextureName.BuiltinIndex());
        else
            fallback = GetGlobalProperties().GetTexEnv(m_DefaultTextureName);
        // A property that names itself as its default would read its own ID, so it gets 0, which
        // PrepareData replaces.
        m_EffectiveID = fallback != nullptr && fallback != this ? fallback->m_EffectiveID : 0;
    }
    m_TextureDimension = dimension;
    m_UVScale[0] = m_UVScale[1] = 1.0f;
    m_MipBias = 0.0f;
    if (object == nullptr)
    {
        LeaveTexture();
        return;
    }
    m_UVScale[0] = object->GetUVScaleX();
    m_UVScale[1] = object->GetUVScaleY();
    m_MipBias = object->GetSettings().m_MipBias;
    // Setting the same texture again keeps the existing list entry instead of adding a second one.
    if (m_TextureUser != object)
    {
        LeaveTexture();
        object->AddTexEnv(*this);
    }
    // A mismatch is only reported; the texture stays assigned.
    if (m_PropertyDimension != kTexDimAny && object->GetDimension() != m_PropertyDimension)
    {
        char message[160];
        std::snprintf(message, sizeof(message), "Error assigning %s texture to %s texture property: Dimensions must match",
                      GetTextureDimensionName(object->GetDimension()), GetTextureDimensionName(m_PropertyDimension));
        ErrorString(message);
    }
}

// Changes only the ID used for drawing; m_TextureID and the dimension keep their values. No
// texture object stands behind the ID, so the old one's list is left.
void TexEnv::SetTextureIDDirect(TextureID texture, float uvScaleX, float uvScaleY)
{
    m_EffectiveID = texture;
    m_MipBias = 0.0f;
    LeaveTexture();
    m_UVScale[0] = uvScaleX;
    m_UVScale[1] = uvScaleY;
    m_ST = nullptr;
}

void TexEnv::SetFromTexture(Texture* object, float* texelSize, int builtinVector)
{
    if (object == nullptr)
    {
        SetTexture(0, 0, nullptr, nullptr);
        return;
    }
    SetTexture(object->GetTextureID(), object->GetDimension(), object, nullptr);
    // Texel size in x and y, width and height in z and w; the same four values go to the caller's
    // vector and to the device's built-in one.
    const float size[4] = {object->GetTexelSizeX(), object->GetTexelSizeY(), float(object->GetGLWidth()),
                           float(object->GetGLHeight())};
    if (texelSize != nullptr)
        std::memcpy(texelSize, size, sizeof(size));
    GfxDevice* device = GetGfxDevicePtr();
    if (builtinVector >= 0 && builtinVector < kBuiltinVectorCount && device != nullptr)
        std::memcpy(device->GetBuiltinParamValues().vectors[builtinVector], size, sizeof(size));
}

void TexEnv::SetScale(float x, float y)
{
    // Snaps to exactly 1 only when both are within a millionth of it; (1, 2) is kept and clears
    // the identity flag. A neutral scale does not set the flag again, because offset or matrix may
    // still differ; ResetTransform does that.
    if (std::fabs(x - 1.0f) < kPlacementEpsilon && std::fabs(y - 1.0f) < kPlacementEpsilon)
        x = y = 1.0f;
    else
        m_Identity = false;
    m_Placement[0] = m_Matrix.value[0] = x;
    m_Placement[1] = m_Matrix.value[5] = y;
}

void TexEnv::SetOffset(float x, float y)
{
    if (std::fabs(x) < kPlacementEpsilon && std::fabs(y) < kPlacementEpsilon)
        x = y = 0.0f;
    else
        m_Identity = false;
    // Elements 12 and 13 are the translation of the column-major matrix, as 0 and 5 are its scale.
    m_Placement[2] = m_Matrix.value[12] = x;
    m_Placement[3] = m_Matrix.value[13] = y;
}

void TexEnv::SetPlacementComponent(int index, float value)
{
    if (index < 0 || index > 3)
        return;
    // Components 0 and 1 are the scale, 2 and 3 the offset. The flag is cleared even for a neutral
    // value.
    m_Identity = false;
    m_Placement[index] = value;
    m_Matrix.value[0] = m_Placement[0];
    m_Matrix.value[5] = m_Placement[1];
    m_Matrix.value[12] = m_Placement[2];
    m_Matrix.value[13] = m_Placement[3];
}

void TexEnv::SetMatrix(const float matrix[16])
{
    std::memcpy(m_Matrix.value, matrix, sizeof(m_Matrix.value));
    // Dropping the name makes the matrix given here count instead of a property's value.
    m_Matrix.name = FastPropertyName();
    m_Identity = false;
}

void TexEnv::ResetTransform()
{
    std::memcpy(m_Matrix.value, kIdentity, sizeof(kIdentity));
    m_Matrix.name = FastPropertyName();
    m_Identity = true;
    m_Placement[0] = m_Placement[1] = 1.0f;
    m_Placement[2] = m_Placement[3] = 0.0f;
}

void TexEnv::SetUVScale(float x, float y)
{
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    UpdateST();
    TellOwner();
}

void TexEnv::SetValueAndInvalidate(float mipBias)
{
    m_MipBias = mipBias;
    TellOwner();
}

void TexEnv::PrepareData(FastPropertyName name, const PropertySheet* sheet, TexEnvData& out, int texGenOverride) const
{
    out = TexEnvData();
    TextureID id = m_EffectiveID;
    int dimension = m_TextureDimension;
    if (id == 0)
    {
        // ID 0 draws with a built-in texture of the property's dimension, a 2D one when any
        // dimension is allowed.
        id = GetBuiltinDefaultTextureID(m_PropertyDimension == kTexDimAny ? int(kTexDim2D) : m_PropertyDimension);
        if (dimension == 0 || dimension == kTexDimAny)
            dimension = kTexDim2D;
    }
    const int texGen = texGenOverride != kNoTexGenOverride ? texGenOverride : m_TexGen;
    bool identity = m_Identity && !m_Matrix.name.IsValid();
    std::memcpy(out.matrix, m_Matrix.Resolve(sheet), sizeof(out.matrix));
    if (m_UVScale[0] != 1.0f || m_UVScale[1] != 1.0f)
    {
        // Scales the rows that produce u and v, translation included: with a UV scale of 0.5, an
        // offset of 0.25 becomes 0.125. Only the output copy changes, so repeated calls do not add
        // up.
        for (int i = 0; i < 4; ++i)
        {
            out.matrix[i * 4] *= m_UVScale[0];
            out.matrix[i * 4 + 1] *= m_UVScale[1];
        }
        identity = false;
    }
    out.textureID = id;
    out.name = name;
    out.mipBias = m_MipBias;
    // Bits 0-3 hold the dimension, 4-7 the texgen mode with negative taken as 0, and bit 8
    // identity. A 2D texture with texgen 1 and identity gives 2 + 16 + 256 = 274.
    out.flags = uint32_t(dimension & 15) | (uint32_t(texGen < 0 ? 0 : texGen & 15) << 4) | (identity ? 256u : 0u);
}

void TexEnv::ApplyStage(int unit, int sampler, const TexEnvData& data)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        ApplyTexEnvData(*device, unit, sampler, data);
}

// Only cube and 3D textures depend on the device's capabilities; any other value counts as
// supported.
bool IsTextureDimensionSupported(int dimension)
{
    if (dimension == kTexDimCUBE)
        return GetGraphicsCaps().hasCubeTextures;
    if (dimension == kTexDim3D)
        return GetGraphicsCaps().has3DTextures;
    return true;
}
