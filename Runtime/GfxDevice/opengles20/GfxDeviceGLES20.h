#pragma once

// The OpenGL ES 2.0 device. It keeps a shadow copy of every GL value it controls and calls GL only
// when a value really changes; the render-state descriptions become shared device objects, one per
// distinct description. Every GL call goes through the device's entry-point table. Main thread,
// with the device's context current.

#include "Runtime/GfxDevice/GLESCommon/GfxDeviceGLESImmediate.h"
#include "Runtime/GfxDevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/GfxDevice/GpuProgram.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

class DynamicGLES2VBO;
struct GLES20EntryPoints;
class FixedFunctionProgramGLES20;
class GlslGpuProgramGLES20;
template<class Program>
class FixedFunctionProgramCacheGLES20;

// One immediate-mode vertex as the GL reads it: three coordinates per unit (stride 124 bytes).
using ImmediateVertexGLES20 = ImmediateVertexRecord<3>;
static_assert(sizeof(ImmediateVertexGLES20) == 124);

// One texture unit as the device last set it; -1 and the float sentinels are "unknown".
struct TextureUnitStateGLES20
{
    int texture = -1; // GL name
    int dimension = 0;
    int combiners[2] = {-1, -1}; // the stage's colour and alpha combiner words
    float color[4] = {-1.0f, -1.0f, -1.0f, -1.0f}; // environment colour
    int texGen = -1;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float mipBias = 1000000.0f;
    bool identity = true;
    bool projective = false;
    bool needsPosition = false; // texgen Object or EyeLinear
    bool needsNormal = false;   // texgen SphereMap, CubeReflect or CubeNormal
};

// The sampling parameters the device last gave one texture; -1 is "unknown".
struct TextureParamsGLES20
{
    int wrap = -1, magnification = -1, minification = -1, anisotropy = -1;
};

class GfxDeviceGLES20 : public GfxDeviceGLESImmediate<ImmediateVertexGLES20>
{
public:
    // gl: the table the device calls through (it must outlive the device); target: the screen
    // (null: the device draws into whatever framebuffer is bound and presents nothing).
    GfxDeviceGLES20(GLES20EntryPoints& gl, GfxPresentTarget* target);
    ~GfxDeviceGLES20() override;

    // The state cache (the shared part in GfxDeviceGLESBase).
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetNormalizationBackface(NormalizationMode mode, bool backface) override;
    void InvalidateState() override;
    // glUseProgram only when the program is not the current one.
    void UseGLProgram(uint32_t program);
    // A program being deleted: it is no longer taken for the current one.
    void ForgetGLProgram(uint32_t program);

    // Transforms.
    void SetWorldMatrix(const float matrix[16]) override;
    // The world matrix becomes the identity.
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // View x world, computed when either changed.
    const float* GetWorldViewMatrix() override;

    // Fixed-function state: kept in members and the built-in values for the draw preparation.
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emission[4],
                     float shininess) override;
    // Also the immediate-mode colour.
    void SetColor(const float color[4]) override;
    void SetAmbient(const float color[4]) override;
    // The vectors in view space (the view matrix set last).
    void SetLight(int index, const GfxVertexLight& light) override;
    void DisableLights(int first) override;
    void EnableFog(const GfxFogParams& fog) override { m_FogParams = fog; }
    void DisableFog() override;
    int GetEnabledLightCount() const { return m_EnabledLights; }
    int GetLightType(int index) const { return m_LightTypes[index & 7]; }
    // Material colours as stored: ambient, diffuse, specular, emission; and the shininess (0..128).
    const float* GetMaterialColor(int which) const { return m_Material[which & 3]; }
    float GetShininess() const { return m_Shininess; }
    const float* GetConstantColor() const { return m_ConstantColor; }

    // Immediate mode: the collected vertices are drawn from the dynamic buffer's scratch memory with
    // the program that is current (quads through its quad index buffer). Batches are split at 2044
    // vertices (2046 for triangles); ImmediateTexCoordAll sets the units the capabilities have.
    void ImmediateEnd() override;

    // Vertex buffers: GLES2VBO and the one DynamicGLES2VBO (made at first use, in client memory
    // unless the capabilities ask for buffer rings).
    VBO* CreateVBO() override;
    DynamicVBO* GetDynamicVBO() override;
    DynamicGLES2VBO& GetDynamicGLES2VBO();
    // The attribute cache (bit 1 << input target per enabled array) and the bound vertex-array
    // object, kept by the vertex-attribute set-up.
    uint32_t& VertexAttribCache() { return m_VertexAttribCache; }
    uint32_t& BoundVertexArray() { return m_BoundVertexArray; }
    uint32_t& DefaultVertexAttribCache() { return m_DefaultVertexAttribCache; }
    // Whether the current draw feeds the colour input from the mesh's colour channel (reported
    // by the buffers before each draw; false until the first report).
    void SetVertexColorBound(bool bound) { m_VertexColorBound = bound; }
    bool IsVertexColorBound() const { return m_VertexColorBound; }

    // Frames: binds the screen's surface with a viewport over it; clears it when the capabilities ask for
    // a clear at the start of every frame.
    void BeginFrame() override;

    // Render surfaces of render textures (RenderSurfaceGLES20.cpp).
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t flags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    // The current colour surface's format, or the back buffer's from its channel depths.
    int GetActiveRenderTargetFormat() const;
    int GetDefaultRTFormat() const override;
    // ARGBHalf when render textures may have it, else GetDefaultRTFormat.
    int GetDefaultHDRRTFormat() const override;
    // A framebuffer of the device's own, not the screen's (made on first use when render textures
    // exist, else 0): what the screen's multisample question is asked about.
    uint32_t GetRenderTextureFramebuffer();
    // Forgets the cached framebuffers and the device's own (their names died with the context).
    void ClearFramebufferCache();

    // Textures (TextureUploadGLES20.cpp).
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int64_t dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usage,
                         int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int64_t faceDataSize, int faceSize, int format,
                           int mipCount, uint32_t uploadFlags, int colorSpace) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    // Refused with an error: OpenGL ES 2.0 has no 3D textures.
    void UploadTexture3D(TextureID texture, const uint8_t* data, int64_t dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    // The shell restores what it changes, except the program it draws with.
    void BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight) override;

    // Textures, texture stages, programs and the draw preparation (GfxDeviceGLES20Draw.cpp).
    void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) override;
    void SetTexture(ShaderType stage, int unit, int sampler, TextureID texture, int dimension, float bias) override;
    void SetTextureParams(TextureID texture, int dimension, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMaps) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) override;
    void DeleteTexture(TextureID texture) override;
    // Null when count + 3 reaches the attribute limit.
    TextureCombiners* CreateTextureCombiners(int count, const TextureStage* stages,
                                             bool litOrColored, bool separateSpecular) override;
    void SetTextureCombiners(TextureCombiners* combiners, const ShaderPropertySource* values) override;
    // The vertex slot's program when it is a GLSL program of this device, else fixed function.
    void SetShaders(GpuProgram* const programs[kShaderTypeCount], ShaderPropertySource* values) override;
    // The same with the program object itself (null: fixed function) and where its values come from
    // (null: the global sheet).
    void SetGlslProgram(GlslGpuProgramGLES20* program, ShaderPropertySource* values);
    bool IsShaderActive(ShaderType) const override { return m_GlslProgram != nullptr; }
    void SetMaterialProperties(const MaterialPropertyBlock& block) override;
    void ReloadResources() override;
    // Before every draw: the program of the pass, or the fixed-function program of the current
    // state (generated and compiled once per state), then the per-object matrices, the texture
    // matrices and the pending property block, which is then emptied.
    void BeforeDrawCall(bool immediateMode) override;
    // Whether the last BeforeDrawCall found no program it could make current: the draw is left
    // out rather than made with whatever program GL still has.
    bool IsDrawRefused() const { return m_DrawRefused; }
    // The compare function the program must test alpha by (CompareFunction), 0 when none: without
    // the alpha-test extension every function but Always; with it, the extension tests.
    int GetProgramAlphaTest() const;
    // The vertex setup tells whether this draw feeds vertex colours (false until it reports).
    // Deletes every generated shader and program.
    void ClearFixedFunctionCaches();
    bool TexGenNeedsPosition(int unit) const override;
    bool TexGenNeedsNormal(int unit) const override;
    bool AnyTexGenNeedsPosition() const override { return m_TexGenNeedsPosition != 0 && m_GlslProgram == nullptr; }
    bool AnyTexGenNeedsNormal() const override { return m_TexGenNeedsNormal != 0 && m_GlslProgram == nullptr; }
    const TextureUnitStateGLES20& GetTextureUnit(int unit) const { return m_TextureUnits[unit & 7]; }
    int GetUsedTextureUnits() const { return m_UsedTextureUnits; }
    // Where the applied program reads the per-object values (null before the first draw).
    const BuiltinShaderParamIndices* GetAppliedBuiltinParams() const { return m_AppliedBuiltins; }
    size_t GetFixedFunctionProgramCount() const;
    size_t GetFixedFunctionVertexShaderCount() const;
    size_t GetFixedFunctionFragmentShaderCount() const;

    GLES20EntryPoints& GetGL() const { return m_GL; }

private:
    // Render targets (RenderSurfaceGLES20.cpp): up to four colour surfaces, a cached framebuffer
    // per colour and depth pair; the pending discards before a switch, the pending clears after it.
    bool BindRenderTarget(int count, RenderSurfaceGLES* const colors[kMaxColorSurfaces], RenderSurfaceGLES* depth,
                          int face, uint32_t colorTextures[kMaxColorSurfaces]) override;
    void OnRenderTargetChanged() override;
    int GetMaxColorSurfaces() const override { return kMaxColorSurfaces; }
    // Its cached framebuffers go too: a later surface of the same key would find them.
    void OnRenderSurfaceDestroyed(RenderSurfaceGLES& surface) override;
    int GetImmediateTexCoordUnits() const override;
    void BindSurfaceTexture(uint32_t target, uint32_t name);
    void BindTextureForUpload(uint32_t name) override;
    int ChooseUploadFormat(int format, bool& uploadCompressed, bool& decompress) const override;
    void GetUploadPixelFormat(int uploadFormat, int colorSpace, uint32_t& glFormat, uint32_t& glType) const override;
    // Whether the GL texture is attached as a colour surface of the current render target.
    bool IsColorTargetTexture(int name) const;
    void UnbindColorTargetTextures();
    void UnbindWrittenDepthTexture();
    uint32_t BeginTextureUpload(TextureID texture, uint32_t target);
    // Before a switch (outgoing): the pending discards; after it (incoming): the pending clears.
    void DiscardSurfaceContents(bool incoming);
    // The cached framebuffer of the pair, made when new.
    uint32_t GetCachedFramebuffer(RenderSurfaceGLES20* color, RenderSurfaceGLES20* depth);
    void ResetTextureUnits();
    void UpdateTexGenMasks(int unit);
    void UploadPerObjectMatrices(const BuiltinShaderParamIndices& builtins);
    void UploadTextureMatrices(const BuiltinShaderParamIndices& builtins);
    void ApplyPendingProperties(int variant);
    void ApplyProgramTextures(const GpuProgramParameters& params);

    GLES20EntryPoints& m_GL;
    RenderTargetStateGLES20 m_Targets;

    // The shadow copy beyond the shared one; -1 is "unknown".
    int m_BlendOps[2] = {-1, -1};
    int m_CurrentProgram = -1;

    float m_Material[4][4] = {};
    float m_Shininess = -1.0f;
    float m_ConstantColor[4] = {};
    float m_AmbientColor[4] = {};
    int m_EnabledLights = 0;
    int m_LightTypes[8] = {1, 1, 1, 1, 1, 1, 1, 1};


    float m_ViewProjection[16];
    int m_TransformDirty = 7; // 1 world, 2 view, 4 projection

    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    uint32_t m_VertexAttribCache = 0;
    uint32_t m_BoundVertexArray = 0;
    uint32_t m_DefaultVertexAttribCache = 0;
    bool m_VertexColorBound = false;
    bool m_DrawRefused = false;
    TextureUnitStateGLES20 m_TextureUnits[8];
    // By GL name: what SetTextureParams and the surfaces set, so repeated settings cost no call.
    std::map<uint32_t, TextureParamsGLES20> m_TextureParams;
    int m_UsedTextureUnits = 0;
    uint32_t m_TexGenNeedsPosition = 0; // bit per unit
    uint32_t m_TexGenNeedsNormal = 0;
    bool m_Lighting = false;
    bool m_SeparateSpecular = true;
    int m_ColorMaterial = kColorMatDisabled;
    GlslGpuProgramGLES20* m_GlslProgram = nullptr;
    ShaderPropertySource* m_CurrentValues = nullptr; // the pass's values and textures; null: none
    std::unique_ptr<MaterialPropertyBlock> m_PendingProperties;
    const BuiltinShaderParamIndices* m_AppliedBuiltins = nullptr;
    std::unique_ptr<FixedFunctionProgramCacheGLES20<std::unique_ptr<FixedFunctionProgramGLES20>>> m_FixedFunctionPrograms;
};
