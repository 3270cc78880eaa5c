#pragma once

// A texture environment: the run-time state of one texture property. It binds a texture by ID
// (with a default texture while nothing is bound), knows the bound and the declared dimension, the
// texture matrix (a placement of scale and offset, a literal matrix or a matrix property), the
// texture-coordinate generation and what the texture itself tells it (UV scale of padded uploads,
// mip bias). An environment bound to a texture object is in that texture's user list, so the
// texture can push its changes; it leaves the list when it is unbound or destroyed. Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TexEnvData.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/MatrixValue.h"

#include <string>

class GfxDevice;
class PropertySheet;
class Texture;

// The texture dimension "any" of a property that accepts every texture.
constexpr int kTexDimAny = 5;
// "NONE", "1D", "2D", "3D", "cubemap", "any"; "unknown" outside 0-5.
const char* GetTextureDimensionName(int dimension);

class TexEnv
{
public:
    // Texture generation "none" (TexGenMode 0): the stage keeps the mesh's coordinates.
    static constexpr int kTexGenNone = kTexGenDisabled;
    // An override of -1 leaves the environment's own generation mode.
    static constexpr int kNoTexGenOverride = -1;

    TexEnv() = default;
    // Every setting copied; the copy joins the source texture's user list; no owner, no "_ST".
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    // A parsed texture property: the matrix property (empty: none), the default texture's name
    // (empty: none), the declared dimension and the generation mode.
    TexEnv(const std::string& matrixName, const std::string& defaultTextureName, int dimension, int texGen);
    ~TexEnv();

    // Binds a texture: id 0 with a default texture name takes the default's effective ID. With a
    // texture object the environment takes its UV scale and mip bias and joins its user list, and a
    // dimension that the declared one does not accept is logged. st (optional) is the property's
    // "_ST" vector, kept current on UV-scale changes.
    void SetTexture(TextureID texture, int dimension, Texture* object = nullptr, float* st = nullptr);
    // A raw texture ID of GUI drawing: no object, no "_ST", mip bias 0.
    void SetTextureIDDirect(TextureID texture, float uvScaleX, float uvScaleY);
    // Built-in binding from a texture object (null: unbind); the texel size (texel width and height,
    // device width and height) to texelSize when given and to the device's built-in vector
    // builtinVector unless it is -1.
    void SetFromTexture(Texture* object, float* texelSize = nullptr, int builtinVector = -1);

    TextureID GetTexture() const { return m_TextureID; }
    // The bound ID, else the default texture's, else 0.
    TextureID GetEffectiveTexture() const { return m_EffectiveID; }
    int GetDimension() const { return m_TextureDimension; }
    int GetPropertyDimension() const { return m_PropertyDimension; }
    void SetPropertyDimension(int dimension) { m_PropertyDimension = dimension; }
    FastPropertyName GetDefaultTextureName() const { return m_DefaultTextureName; }

    // Placement: values within 1e-6 of scale 1 / offset 0 keep the identity flag.
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y; always clears the identity flag.
    void SetPlacementComponent(int index, float value);
    void SetScaleOffset(float scaleX, float scaleY, float offsetX, float offsetY)
    {
        SetScale(scaleX, scaleY);
        SetOffset(offsetX, offsetY);
    }
    float GetScaleX() const { return m_Placement[0]; }
    float GetScaleY() const { return m_Placement[1]; }
    float GetOffsetX() const { return m_Placement[2]; }
    float GetOffsetY() const { return m_Placement[3]; }
    // A literal matrix (16 floats, column-major): no matrix property, not identity.
    void SetMatrix(const float matrix[16]);
    // Identity matrix, no matrix property, placement (1, 1, 0, 0); the generation mode is kept.
    void ResetTransform();
    void SetTexGenMode(int mode) { m_TexGen = mode; }
    // The matrix comes from the named matrix property of the sheet it is prepared against.
    void SetMatrixName(FastPropertyName name)
    {
        m_Matrix.name = name;
        m_Identity = false;
    }
    void SetTexGen(int mode) { m_TexGen = mode; }
    int GetTexGen() const { return m_TexGen; }
    bool IsIdentity() const { return m_Identity; }
    const float* GetMatrix() const { return m_Matrix.value; }
    FastPropertyName GetMatrixName() const { return m_Matrix.name; }

    // Notifications of the bound texture: UV scale (kept in "_ST") and mip bias; both mark the
    // owner sheet's material changed.
    void SetUVScale(float x, float y);
    void SetValueAndInvalidate(float mipBias);
    void SetMipBias(float bias) { SetValueAndInvalidate(bias); }
    float GetMipBias() const { return m_MipBias; }
    float GetUVScaleX() const { return m_UVScale[0]; }
    float GetUVScaleY() const { return m_UVScale[1]; }

    // The sheet whose material hears of changes (null: none), and its "_ST" vector.
    void SetOwnerSheet(PropertySheet* sheet) { m_OwnerSheet = sheet; }
    PropertySheet* GetOwnerSheet() const { return m_OwnerSheet; }
    void SetSTPointer(float* st) { m_ST = st; }

    // The texture whose user list holds this environment and the index there (null and -1 when
    // none); kept by Texture::AddTexEnv and RemoveTexEnv.
    void SetTextureUser(Texture* texture, int index)
    {
        m_TextureUser = texture;
        m_TextureUserIndex = index;
    }
    Texture* GetTextureUser() const { return m_TextureUser; }
    int GetTextureUserIndex() const { return m_TextureUserIndex; }

    // The stage record for property name, the matrix property resolved against sheet (null: the
    // global sheet). Nothing bound: the built-in default texture of the declared dimension, and a
    // dimension of none or any packs as 2D. A UV scale other than (1, 1) scales the matrix.
    // texGenOverride other than -1 replaces the generation mode.
    void PrepareData(FastPropertyName name, const PropertySheet* sheet, TexEnvData& out,
                     int texGenOverride = kNoTexGenOverride) const;
    // The same without a property name, against the global sheet.
    void PrepareData(int texGenOverride, TexEnvData& out) const { PrepareData(FastPropertyName(), nullptr, out, texGenOverride); }

    // Sends a stage record to the current device (see ApplyTexEnvData).
    static void ApplyStage(int unit, int sampler, const TexEnvData& data);

private:
    void LeaveTexture();
    void TellOwner();
    void UpdateST();

    int m_TextureDimension = 0;
    int m_PropertyDimension = kTexDimAny;
    TextureID m_TextureID = 0;
    TextureID m_EffectiveID = 0;
    Texture* m_TextureUser = nullptr;
    int m_TextureUserIndex = -1;
    PropertySheet* m_OwnerSheet = nullptr;
    float* m_ST = nullptr;
    float m_UVScale[2] = {1.0f, 1.0f};
    float m_MipBias = 0.0f;
    ShaderScript::MatrixValue m_Matrix;
    float m_Placement[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    bool m_Identity = true;
    int m_TexGen = kTexGenNone;
    FastPropertyName m_DefaultTextureName;
};

// Cube maps and 3D textures need the device's capability; the other dimensions are always usable.
bool IsTextureDimensionSupported(int dimension);
