#pragma once

// The OpenGL ES 1.1 device: a fixed-function GfxDevice. It keeps a shadow copy of every GL value
// it sets and sends a value only when it changes; texture-coordinate generation is emulated with
// texture matrices; texture stages become GL_COMBINE environments of consecutive units. It runs no
// GPU programs. Every GL call goes through its 1.1 entry-point table. Main thread, with the
// device's 1.1 context current.

#include "Runtime/GfxDevice/GLESCommon/GfxDeviceGLESImmediate.h"

#include <cstddef>
#include <memory>
#include <vector>

struct GLESEntryPoints;
class DynamicGLESVBO;

// One immediate-mode vertex as GL reads it: two coordinates per unit (stride 92 bytes).
using ImmediateVertexGLES = ImmediateVertexRecord<2>;
static_assert(sizeof(ImmediateVertexGLES) == 92);

// One texture unit as the device last set it; -1 and the float sentinels are "unknown".
struct TextureUnitStateGLES
{
    int texture = -1; // GL name
    bool bound = false; // a texture is bound and GL_TEXTURE_2D enabled
    int texGen = kTexGenDisabled;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool identity = true;
    bool identityLoaded = false; // GL_TEXTURE holds the identity already
    float mipBias = 1000000.0f;
    uint32_t colorCombiner = 0xFFFFFFFFu; // the words last sent (all ones: none)
    uint32_t alphaCombiner = 0xFFFFFFFFu;
};

class GfxDeviceGLES : public GfxDeviceGLESImmediate<ImmediateVertexGLES>
{
public:
    // gl: the table the device calls through (it must outlive the device); target: the screen
    // (null: the device draws into whatever framebuffer is bound and presents nothing). Prints
    // "Creating OpenGLES1.x graphics device".
    GfxDeviceGLES(GLESEntryPoints& gl, GfxPresentTarget* target);
    ~GfxDeviceGLES() override;

    // The state cache (the shared part in GfxDeviceGLESBase).
    void InvalidateState() override;
    // Finds the screen's framebuffer first (QueryDefaultFramebuffer).
    void Clear(uint32_t flags, const float color[4], float depth, int stencil) override;
    // Refused factors (source DstColor-only or destination SrcColor-only forms) are logged and
    // leave blending off.
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;

    // Transforms: the model-view matrix is view x world, loaded when either changes.
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // Read back from GL_MODELVIEW_MATRIX.
    const float* GetWorldViewMatrix() override;

    // Fixed-function lighting, material and fog, each value sent only when it changed.
    void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emission[4],
                     float shininess) override;
    // Also the immediate-mode colour.
    void SetColor(const float color[4]) override;
    void SetAmbient(const float color[4]) override;
    // Lights 0-7; a directional light is sent as its negated direction with w 0.
    void SetLight(int index, const GfxVertexLight& light) override;
    void DisableLights(int first) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

    // Textures: every texture is GL_TEXTURE_2D.
    void SetTexture(ShaderType stage, int unit, int sampler, TextureID texture, int dimension, float bias) override;
    void SetTextureParams(TextureID texture, int dimension, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMaps) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void DeleteTexture(TextureID texture) override;
    // Texture-coordinate generation emulated by texture matrices; GL_MODELVIEW current after.
    void BeforeDrawCall(bool immediateMode) override;
    bool TexGenNeedsPosition(int unit) const override { return (m_TexGenNeedsPosition >> (unit & 31)) & 1u; }
    bool TexGenNeedsNormal(int unit) const override { return (m_TexGenNeedsNormal >> (unit & 31)) & 1u; }
    bool AnyTexGenNeedsPosition() const override { return m_TexGenNeedsPosition != 0; }
    bool AnyTexGenNeedsNormal() const override { return m_TexGenNeedsNormal != 0; }
    uint32_t GetTexGenPositionMask() const { return m_TexGenNeedsPosition; }
    uint32_t GetTexGenNormalMask() const { return m_TexGenNeedsNormal; }
    const TextureUnitStateGLES& GetTextureUnit(int unit) const { return m_TextureUnits[unit & 7]; }
    using GfxDeviceGLESBase::ActivateTextureUnit;

    // Texture combiners (TextureCombinersGLES.cpp).
    // Null above the unit count, for a colour word of the three-operand form with bits 13-14 set,
    // and for a cube or 3D stage texture (this device has neither).
    TextureCombiners* CreateTextureCombiners(int count, const TextureStage* stages,
                                             bool litOrColored, bool separateSpecular) override;
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderPropertySource* values) override;
    void ResetTextureCombinerCache() override;
    // Sends one unit's combiner words (the active unit's environment) when they differ from the
    // unit's cached words.
    void ApplyCombinerWords(TextureUnitStateGLES& unit, uint32_t colorWord, uint32_t alphaWord);
    // While set, setting the cached combiners with the cached sheet again only returns to unit 0.
    void SetReuseTextureCombiners(bool reuse) override { m_ReuseCombiners = reuse; }
    bool GetReuseTextureCombiners() const { return m_ReuseCombiners; }

    // No programs on this device.
    void SetShaders(GpuProgram* const programs[kShaderTypeCount], ShaderPropertySource* values) override;
    bool IsShaderActive(ShaderType) const override { return false; }
    void ReloadResources() override;

    // Vertex buffers (GLESVBO.cpp, DynamicGLESVBO.cpp) and immediate mode: a pending batch of at
    // least 252 vertices that ends a primitive is drawn first (the quad table holds 256 quads);
    // two coordinates per unit (z is ignored).
    VBO* CreateVBO() override;
    DynamicVBO* GetDynamicVBO() override;
    void ImmediateEnd() override;
    // The client arrays enabled in the default vertex-array object: bit t for vertex input target
    // t (1 position, 2 colour, 3 normal, 5-12 coordinates of units 0-7).
    uint32_t& ClientArrayMask() { return m_ClientArrays; }

    // Frames.
    void BeginFrame() override;

    // The shell's depth buffer: kDepthFormatNone without a texture or renderbuffer.
    void* CreateDepthSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                             bool use24bitDepth) override;

    // Render surfaces and uploads (RenderSurfaceGLES.cpp, TextureUploadGLES.cpp).
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t flags) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int64_t dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usage,
                         int colorSpace) override;
    void UploadTextureCube(TextureID, const uint8_t*, int64_t, int, int, int, uint32_t, int) override;
    void UploadTexture3D(TextureID, const uint8_t*, int64_t, int, int, int, int, int, uint32_t) override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override { return GetDefaultRTFormat(); }
    // The screen's framebuffer: the one the shell reported (SetDefaultFramebuffer); without one, the
    // binding found at the first ask (GL errors cleared first; 0 when the query fails).
    uint32_t QueryDefaultFramebuffer();

    GLESEntryPoints& GetGL() const { return m_GL; }
    const float* GetMaterialColor(int which) const { return m_Material[which & 3]; }
    float GetShininess() const { return m_Shininess; }

private:
    // Render targets (RenderSurfaceGLES.cpp): one colour surface, through the device's own
    // framebuffer; surfaces are attached again at every switch.
    bool BindRenderTarget(int count, RenderSurfaceGLES* const colors[kMaxColorSurfaces], RenderSurfaceGLES* depth,
                          int face, uint32_t colorTextures[kMaxColorSurfaces]) override;
    void OnRenderTargetChanged() override { UnbindActiveColorTexture(); }
    // The state cache is forgotten.
    void OnRenderSurfaceDestroyed(RenderSurfaceGLES& surface) override;
    // Culling follows the new winding: the current raster state is applied again.
    void OnFrontFaceChanged() override;
    void UpdateTexGenMasks(int unit);
    void ResetTextureUnit(int unit);
    void LoadModelView();
    // Binds the name on unit 0 for texture work (the draw-time record of unit 0 is kept in step).
    void BindTextureForWork(uint32_t name);
    void BindTextureForUpload(uint32_t name) override { BindTextureForWork(name); }
    int ChooseUploadFormat(int format, bool& uploadCompressed, bool& decompress) const override;
    void GetUploadPixelFormat(int uploadFormat, int colorSpace, uint32_t& glFormat, uint32_t& glType) const override;
    // Empties the units that hold the texture now drawn into.
    void UnbindActiveColorTexture();

    GLESEntryPoints& m_GL;
    int m_QueriedDefaultFramebuffer = -1;

    // The fixed-function part of the shadow copy; -1 and the float sentinels are "unknown".
    // m_BlendFactors: colour source and destination sent, alpha compared only.
    int m_Lighting = -1;
    int m_ColorMaterial = -1;
    float m_Material[4][4]; // ambient, diffuse, specular, emission
    float m_Shininess = -1.0f;
    float m_AmbientColor[4];
    float m_CurrentColor[4];
    int m_LightEnabled[8];
    float m_LightQuadAtten[8];
    float m_LightSpotAngle[8];

    TextureUnitStateGLES m_TextureUnits[8];
    uint32_t m_TexGenNeedsPosition = 0; // bit per unit
    uint32_t m_TexGenNeedsNormal = 0;
    const TextureCombiners* m_CachedCombiners = nullptr;
    const ShaderPropertySource* m_CachedValues = nullptr; // the values the cached stages were set from
    bool m_ReuseCombiners = false;

    uint16_t m_ImmediateQuadIndices[256 * 6];
    uint32_t m_ClientArrays = 0;
    std::unique_ptr<DynamicGLESVBO> m_DynamicVBO;

    // Render targets: the device's framebuffer (made on first use).
    uint32_t m_Framebuffer = 0;
};

// The 1.1 device on the current 1.1 context: capabilities detected (DetectGLESCaps) through the
// process's 1.1 table, then the device made.
std::unique_ptr<GfxDeviceGLES> CreateGLESGfxDevice(GfxPresentTarget* target);
