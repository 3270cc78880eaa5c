#pragma once

// What both OpenGL ES devices do alike, the base they derive from: the four state-object caches
// (one device object per distinct description, converted through the flavour's tables), the
// shadow copy of the GL state both APIs have and the rules that skip a GL call when a value does
// not change (depth, stencil, raster, winding, colour mask, blend enable, clear, viewport,
// scissor), the transforms as set, frames on the present target, texture names, and the draw of
// an immediate-mode batch. What differs (fixed-function state and texture combiners against GLSL
// programs, blending, render targets) stays in the flavours. Main thread, with the device's
// context current.

#include "Runtime/GfxDevice/GLESCommon/RenderSurfaceGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxPresentTarget.h"

#include <map>
#include <memory>

struct GLESCommonEntryPoints;

// A flavour's conversions from the engine's enumerations to GL (index = engine value; values out
// of range, from damaged data, take the first entry), and which depth comparisons turn the test
// off (bit per engine value).
struct GLESStateTables
{
    uint32_t compareFunctions[9];
    uint32_t stencilOps[8];
    uint32_t depthTestOffMask;
    // Whether a depth function outside the table turns the test off too.
    bool outOfRangeDepthTestOff;
};

class GfxDeviceGLESBase : public GfxDevice
{
public:
    // gl: the flavour's table (it must outlive the device); target: the screen (null: the device
    // draws into whatever framebuffer is bound and presents nothing).
    GfxDeviceGLESBase(GLESCommonEntryPoints& gl, const GLESStateTables& tables, GfxPresentTarget* target);
    ~GfxDeviceGLESBase() override;

    // State objects.
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    // Both faces' GL values (the 1.1 device sends only the front ones).
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    // Distinct objects made so far, per kind (for tests).
    size_t GetBlendStateCount() const { return m_BlendStates.size(); }
    size_t GetDepthStateCount() const { return m_DepthStates.size(); }

    // The state cache: each GL value sent only when it changed.
    void SetDepthState(const DeviceDepthState* state) override;
    // Two-sided when the capabilities have it and the table has the separate entries.
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetUserBackfaceMode(bool enable) override;
    void DisableDepthTestForShell() override;
    // A depth render texture's target has no colour to clear.
    void Clear(uint32_t flags, const float color[4], float depth, int stencil) override;

    // Viewport and scissor.
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled == 1; }
    void GetScissorRect(int* values) const override;

    // Transforms as set.
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override { return m_View; }
    const float* GetProjectionMatrix() const override { return m_Projection; }

    // Textures: the GL name of an identifier (0: none).
    intptr_t GetNativeTextureName(TextureID texture) override;
    // One level's rectangle converted to the flavour's upload format and sent with
    // glTexSubImage2D; nothing for a texture without a name, an empty rectangle, or an upload
    // that would be block-compressed or decoded (sub-image updates of those are not defined).
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int64_t dataSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;

    // Vertex buffers.
    void DeleteVBO(VBO* vbo) override;

    // Frames.
    bool PresentsImmediately() override { return true; }
    void EndFrame() override { m_InsideFrame = false; }
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override;
    bool ReadPixelsRGBA(int x, int y, int width, int height, uint8_t* destination) override;
    void SetDefaultFramebuffer(uint32_t framebuffer) override { m_DefaultFramebuffer = framebuffer; }
    uint32_t GetDefaultFramebuffer() const { return m_DefaultFramebuffer; }
    bool SupportsNPOTRenderTextures() override;
    // The shell's blit restores the GL state it changes.
    void BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight) override;

    // The shell's buffers as surfaces: a GL texture name given is registered under a texture
    // identifier of the record's own (forgotten when the record goes); samples 1, 2D. Depth
    // records have stencil when 24-bit and the capabilities have render-target stencil.
    void* CreateColorSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                             bool use32bitColor) override;
    void* CreateDepthSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                             bool use24bitDepth) override;
    // A record that is the current target is no longer taken for it.
    void DestroyColorSurface(void* record) override;
    void DestroyDepthSurface(void* record) override;

    // Render targets. Destroying the current target's surface logs "RenderTexture warning:
    // Destroying active render texture. Switching to main context." and switches to the screen
    // first; the surface's texture and renderbuffer are deleted.
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    // Nothing (false) when the surfaces and face are the current ones or the flavour cannot
    // switch; else the flavour binds them (BindRenderTarget), the colour surface left regenerates
    // its mipmaps when it was made with them, the new target is recorded and the blend state is
    // sent again (the colour mask depends on whether the target has colour).
    bool SetRenderTargetsImpl(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                              int face) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return m_ActiveDepth; }
    // False while a depth-format colour surface is the target.
    bool IsActiveTargetColor() const;

    // Fills a surface record of the device's own or of the shell's.
    static void InitSurfaceRecord(RenderSurfaceBase& surface, TextureID texture, int width, int height, bool isColor,
                                  int format, int dimension, uint32_t flags);

protected:
    static constexpr int kMaxColorSurfaces = 4;
    // The GL work of a switch to count colour surfaces (null: none; all null with a null depth:
    // the screen) and the depth surface: fills the GL names of the textures attached as colour
    // (0: none, a renderbuffer or the screen). False: the device cannot switch, nothing changed.
    virtual bool BindRenderTarget(int count, RenderSurfaceGLES* const colors[kMaxColorSurfaces],
                                  RenderSurfaceGLES* depth, int face, uint32_t colorTextures[kMaxColorSurfaces]) = 0;
    // After a switch was recorded.
    virtual void OnRenderTargetChanged() {}
    // The colour surfaces one target takes at most (1 to kMaxColorSurfaces).
    virtual int GetMaxColorSurfaces() const { return 1; }
    // A render surface goes: its texture, renderbuffer and place as a target already gone.
    virtual void OnRenderSurfaceDestroyed(RenderSurfaceGLES& surface) { (void)surface; }
    // Whether the surface is one of the current target's.
    bool IsActiveSurface(const RenderSurfaceGLES* surface) const;
    // The colour format of the bound framebuffer from its channel depths.
    int ReadBoundColorFormat() const;

    static constexpr float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // An engine value through a flavour's conversion table; values out of range (from damaged
    // data) take the table's first entry.
    template<size_t N>
    static uint32_t ConvertToGL(const uint32_t (&table)[N], uint32_t value)
    {
        return value < N ? table[value] : table[0];
    }
    // out = a x b, column-major 4 x 4 (out may be a or b).
    static void MultiplyMatrices(const float* a, const float* b, float* out);

    // Forgets every shadow value of the state cache (all "unknown") and the transforms (identity).
    void ResetStateCache();
    // Whether the depth state turns the test off (the flavour's rule).
    bool TurnsDepthTestOff(const DeviceDepthState& state) const;
    // The start of SetBlendState: false when the state and reference are the current ones or the
    // state is null; else the state becomes the current one (the reference is the flavour's to record).
    bool ChangesBlendState(const DeviceBlendState* state, float alphaRef);
    // One x source + zero x destination for colour and alpha: blending is off.
    static bool IsOpaqueBlend(const GfxBlendState& state);
    // Sends the colour mask (bits R 8, G 4, B 2, A 1) when it changed.
    void ApplyColorMask(int mask);
    // GL_BLEND on or off when it changed.
    void ApplyBlendEnabled(bool enabled);
    // The alpha test the state asks for, kFuncDisabled for a near-zero Greater where the
    // capabilities skip it.
    int GetEffectiveAlphaFunc(const GfxBlendState& state, float alphaRef) const;
    // The winding: clockwise when the user flip and the normalization flip agree.
    void ApplyFrontFace();
    // After the winding changed (ApplyFrontFace).
    virtual void OnFrontFaceChanged() {}
    // The mirrored-scale flip of the normalization state; the winding follows.
    void SetNormalizationFlip(bool backface);
    // The start of BeginFrame: the screen bound with a viewport over it and the depth format read
    // from it; false when there is no screen to bind.
    bool BindScreenForFrame();
    // The active unit through the cache.
    void ActivateTextureUnit(int unit);
    // The texture's GL name, made when it has none.
    uint32_t GetOrCreateTextureName(TextureID texture);
    // The flavour's upload tables: the format the data of a texture format goes to GL in
    // (uploadCompressed: as block-compressed data; decompress: decoded on the CPU first), and the
    // GL format and type of an uncompressed upload format.
    virtual int ChooseUploadFormat(int format, bool& uploadCompressed, bool& decompress) const = 0;
    virtual void GetUploadPixelFormat(int uploadFormat, int colorSpace, uint32_t& glFormat, uint32_t& glType) const = 0;
    // Binds the GL texture as GL_TEXTURE_2D for texture work, the flavour's unit records kept in step.
    virtual void BindTextureForUpload(uint32_t name) = 0;
    // Logs "Invalid unit for texcoord".
    static void ReportInvalidImmediateTexCoordUnit();
    // Draws n collected immediate-mode vertices of the primitive (quads as whole quads through the
    // indices, a pointer or an offset into the bound element buffer) and counts the draw.
    void DrawImmediatePrimitives(ImmediatePrimitive primitive, int n, const void* quadIndices);
    GLESCommonEntryPoints& m_BaseGL;
    const GLESStateTables& m_Tables;
    GfxPresentTarget* m_Target;
    uint32_t m_DefaultFramebuffer = 0;

    std::map<GfxBlendState, std::unique_ptr<DeviceBlendState>, BytewiseLess<GfxBlendState>> m_BlendStates;
    std::map<GfxDepthState, std::unique_ptr<DeviceDepthState>, BytewiseLess<GfxDepthState>> m_DepthStates;
    std::map<GfxStencilState, std::unique_ptr<DeviceStencilState>, BytewiseLess<GfxStencilState>> m_StencilStates;
    std::map<GfxRasterState, std::unique_ptr<DeviceRasterState>, BytewiseLess<GfxRasterState>> m_RasterStates;

    // The shadow copy; -1 and the float sentinels are "unknown". m_DepthFunc: 0 with the test
    // off, else the GL function.
    const DeviceBlendState* m_CurrentBlend = nullptr;
    const DeviceDepthState* m_CurrentDepth = nullptr;
    const DeviceStencilState* m_CurrentStencil = nullptr;
    const DeviceRasterState* m_CurrentRaster = nullptr;
    int m_StencilRef = -1;
    int m_DepthFunc = -1;
    int m_DepthWrite = -1;
    int m_ScissorEnabled = -1;
    int m_BlendEnabled = -1;
    int m_BlendFactors[4] = {-1, -1, -1, -1};
    int m_AlphaFunc = -1;
    float m_AlphaRef = -1.0f;
    int m_CullMode = -1;
    int m_ColorMask = -1;
    float m_OffsetFactor = -1000.0f;
    float m_OffsetUnits = -1000.0f;
    int m_NormalizationMode = -1;
    bool m_UserFlip = false;
    bool m_NormalizationFlip = false;
    int m_ActiveTextureUnit = -1;
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    float m_World[16];
    float m_View[16];
    float m_Projection[16];
    float m_WorldView[16];

    // The current render target (colour surfaces and depth surface null: the screen) and the GL
    // names of the textures attached as colour.
    RenderSurfaceGLES* m_ActiveColors[kMaxColorSurfaces] = {};
    int m_ActiveColorCount = 1;
    RenderSurfaceGLES* m_ActiveDepth = nullptr;
    int m_ActiveFace = -1;
    uint32_t m_ActiveColorTextures[kMaxColorSurfaces] = {};

private:
    void DestroyShellSurface(void* record);
};
