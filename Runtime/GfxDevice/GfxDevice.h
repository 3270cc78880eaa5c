#pragma once

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ChannelBindings;
class DynamicVBO;
class GPUSkinningInfo;
class GpuProgram;
class GpuProgramParameters;
struct ImageReference;
struct IndexBufferSource;
class MaterialPropertyBlock;
class RenderTexture;
class ShaderPropertySource;
struct SkinMeshInfo;
struct TextureStage;
class VBO;
struct VertexBufferSource;

// The texture stages of a fixed-function pass, as a device keeps them between passes.
struct TextureCombiners
{
    int count;
    const TextureStage* stages;
};

// The abstract graphics device through which the engine draws. Exactly one device exists while the
// player runs; the shell makes and installs it at start-up for the API its rendering surface was
// created with, before InitializeGfxDevice; everything reaches it through GetGfxDevice. The base
// class holds the device-independent parts (frame statistics, texture identifiers, neutral
// defaults); everything that touches the graphics API is abstract. Main thread only, except
// CreateTextureID.
class GfxDevice
{
public:
    GfxDevice();
    // Frees the static-batch index memory.
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Lifetime and global state -----------------------------------------------------------------
    // Forgets every cached API state, so the next setter re-applies it.
    virtual void InvalidateState() = 0;
    virtual void SetMaxBufferedFrames(int frames) { m_MaxBufferedFrames = frames; }
    // flags: ClearFlags bits; colour RGBA.
    virtual void Clear(uint32_t flags, const float color[4], float depth, int stencil) = 0;

    // Render-state objects ----------------------------------------------------------------------
    // One device object per distinct description, kept for the device's life (null on a device
    // that keeps none). The setters accept null: the device forgets its current object.
    virtual DeviceBlendState* CreateBlendState(const GfxBlendState&) { return nullptr; }
    virtual DeviceDepthState* CreateDepthState(const GfxDepthState&) { return nullptr; }
    virtual DeviceStencilState* CreateStencilState(const GfxStencilState&) { return nullptr; }
    virtual DeviceRasterState* CreateRasterState(const GfxRasterState&) { return nullptr; }
    virtual void SetBlendState(const DeviceBlendState*, float alphaRef) {}
    virtual void SetDepthState(const DeviceDepthState*) {}
    virtual void SetStencilState(const DeviceStencilState*, int stencilRef) {}
    virtual void SetRasterState(const DeviceRasterState*) {}
    // The scripting call that inverts the winding of front faces.
    virtual void SetUserBackfaceMode(bool) {}
    // The shell is about to draw with the depth test off (its own blits): the device turns it off
    // and sets the depth state again at the next SetDepthState.
    virtual void DisableDepthTestForShell() {}
    virtual void SetSRGBWrite(bool) {}
    virtual bool GetSRGBWrite() { return false; }
    virtual void SetWireframe(bool) {}
    virtual bool GetWireframe() { return false; }
    virtual void SetProjectionFlip(bool) {}
    virtual bool GetProjectionFlip() { return false; }

    // Transforms --------------------------------------------------------------------------------
    // SetWorldMatrix, then SetNormalizationBackface with (type & 3, type bit 2): the TransformType
    // bits of the object's scale.
    virtual void SetWorldMatrixAndType(const float matrix[16], int type);
    // 16 floats, column-major.
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual const float* GetWorldMatrix() const = 0;
    virtual const float* GetViewMatrix() const = 0;
    virtual const float* GetProjectionMatrix() const = 0;
    // The projection as the device's API uses it.
    virtual const float* GetDeviceProjectionMatrix() const { return GetProjectionMatrix(); }
    // View x world (16 floats, column-major), valid until the next transform change.
    virtual const float* GetWorldViewMatrix();
    virtual void SetNormalizationBackface(NormalizationMode mode, bool backface) = 0;

    // Fixed-function material, lights and fog (nothing on a device without them) ------------------
    // Colours RGBA; shininess 0..1.
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emission[4], float shininess) {}
    virtual void SetColor(const float color[4]) {}
    virtual void SetAmbient(const float color[4]) {}
    // Slot 0..3; others are ignored.
    virtual void SetLight(int index, const GfxVertexLight& light) {}
    // The lights from first on are off.
    virtual void DisableLights(int first) {}
    virtual void EnableFog(const GfxFogParams& fog) { m_FogParams = fog; }
    virtual void DisableFog() {}
    // Per-vertex lighting on, separate specular, and which material colour the vertex colour
    // replaces.
    virtual void SetFFLighting(bool on, bool separateSpecular, ColorMaterialMode colorMaterial) {}

    // Textures, texture stages and programs (nothing on a device without them) -------------------
    // Binds the texture (an identifier of the texture-name map) to the unit; dimension a
    // TextureDimension. The mip bias is not applied on the GLES devices.
    virtual void SetTexture(ShaderType stage, int unit, int sampler, TextureID texture, int dimension, float bias) {}
    // Sampling of the texture; a GL texture is made for an identifier that has none.
    virtual void SetTextureParams(TextureID texture, int dimension, TextureFilterMode filter, TextureWrapMode wrap,
                                  int anisoLevel, bool hasMipMaps) {}
    // Texture-coordinate generation (TexGenMode) and matrix (16 floats, column-major) of a unit 0-7.
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]) {}
    virtual void DeleteTexture(TextureID texture) {}
    // The stages of a fixed-function pass (the array stays the caller's); null when the device
    // cannot do them. litOrColored: fixed-function lighting, a vertex program, a bound COLOR source or
    // a colour-material mode; separateSpecular: the pass's flag. Delete frees the object and nulls
    // the pointer.
    virtual TextureCombiners* CreateTextureCombiners(int count, const TextureStage* stages, bool litOrColored,
                                                     bool separateSpecular) { return nullptr; }
    virtual void DeleteTextureCombiners(TextureCombiners*& combiners);
    // Fixed function from now on: the stages' textures and transforms read from values (the shader
    // side's values of the pass; null: none), their colours from the stage records.
    virtual void SetTextureCombiners(TextureCombiners* combiners, const ShaderPropertySource* values) {}
    // The programs of a pass, one slot per ShaderType (null: none), and where their values and
    // textures come from (the shader side's resolved values of the pass; null: none).
    virtual void SetShaders(GpuProgram* const programs[kShaderTypeCount], ShaderPropertySource* values) {}
    virtual bool IsShaderActive(ShaderType type) const { return false; }
    // The program of a sub-program's text, made by the program factory (CreateGpuProgram in
    // GpuProgram.h) for this device.
    virtual std::unique_ptr<GpuProgram> CreateGpuProgram(const std::string& text, std::vector<std::string>& errors,
                                                         GpuProgramParameters* parameterSets, ChannelBindings* channels);
    // Values for the next draw only, over those of the sheet.
    virtual void SetMaterialProperties(const MaterialPropertyBlock& block) {}
    // After a lost context: every API object is made again.
    virtual void ReloadResources() {}
    // Applies the pending state (programs, per-object values) before a draw of a vertex buffer or
    // of immediate mode.
    virtual void BeforeDrawCall(bool immediateMode) {}
    // Whether the fixed-function texture generation of a unit, or of any unit, reads vertex
    // positions or normals (false while a program is bound).
    virtual bool TexGenNeedsPosition(int unit) const { return false; }
    virtual bool TexGenNeedsNormal(int unit) const { return false; }
    virtual bool AnyTexGenNeedsPosition() const { return false; }
    virtual bool AnyTexGenNeedsNormal() const { return false; }
    // The instance vector becomes (0, 0, 0, inverseScale).
    virtual void SetInverseScale(float inverseScale);

    // Viewport and scissor ----------------------------------------------------------------------
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int* values) const = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int* values) const = 0;

    // Vertex buffers --------------------------------------------------------------------------
    // A new buffer, registered in the device's list.
    virtual VBO* CreateVBO() = 0;
    // Unregisters and destroys it.
    virtual void DeleteVBO(VBO* vbo) = 0;
    // The device's one scratch buffer.
    virtual DynamicVBO* GetDynamicVBO() = 0;

    // Batching statistics -----------------------------------------------------------------------
    // A batch drawn elsewhere: batches += 1 and the three sums grow.
    virtual void AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedObjects);

    // Static batching: meshes that share one vertex buffer, drawn with one call over the collected
    // indices (at most GetMaxStaticBatchIndices, joins included; a mesh that would pass it is
    // refused with an error). StaticBatchMesh answers the meshes collected so far.
    virtual bool BeginStaticBatching(const ChannelBindings& channels, GfxPrimitiveType topology);
    virtual int StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const IndexBufferSource& indices,
                                uint32_t firstIndexByte, uint32_t indexCount);
    virtual void EndStaticBatching(VBO& vbo, const float matrix[16], int transformType);
    static uint32_t GetMaxStaticBatchIndices();
    // Dynamic batching: small meshes transformed on the CPU (the mesh code's TransformVertices)
    // into one chunk of the dynamic buffer, drawn with one call. A mesh that would pass the
    // requested vertex or index limit is refused with an error.
    virtual void BeginDynamicBatching(const ChannelBindings& channels, uint32_t channelMask, uint32_t maxVertices,
                                      uint32_t maxIndices, GfxPrimitiveType topology);
    virtual int DynamicBatchMesh(const float matrix[16], const VertexBufferSource& vertices, uint32_t firstVertex,
                                 uint32_t vertexCount, const IndexBufferSource& indices, uint32_t firstIndexByte,
                                 uint32_t indexCount);
    virtual void EndDynamicBatching(int transformType);

    // CPU skinning on the job scheduler's workers: BeginSkinning (count), SkinMesh per mesh (false
    // when the target stream cannot be mapped; the record's skin matrices are then freed),
    // EndSkinning helps with and waits for the jobs, unmaps the targets and frees every record's
    // skin matrices. No one touches the targets between.
    virtual void BeginSkinning(int count);
    virtual bool SkinMesh(const SkinMeshInfo& info, VBO* vbo);
    virtual void EndSkinning();

    // Skinning on the GPU, for devices that offer it: CreateGPUSkinningInfo answers null on a
    // device without it (skinning then runs on the CPU), and the others do nothing.
    virtual GPUSkinningInfo* CreateGPUSkinningInfo() { return nullptr; }
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo*) {}
    virtual void SkinOnGPU(GPUSkinningInfo*, bool lastThisFrame) {}
    virtual void UpdateSkinSourceData(GPUSkinningInfo*, const void* vertices, const void* boneInfluences,
                                      bool dirty) {}
    // boneCount matrices of 16 floats, column-major.
    virtual void UpdateSkinBonePoses(GPUSkinningInfo*, int boneCount, const float* boneMatrices) {}

    // Draws a cube (shape 0, half size) or a dodecahedron around a sphere of radius size (shape 1)
    // through immediate mode; other shapes log "Unknown ImmediateShape".
    virtual void DrawImmediateShape(float x, float y, float z, float size, int shape);

    // Immediate mode ----------------------------------------------------------------------------
    // ImmediateBegin, the vertices (each takes the current normal, colour and texture
    // coordinates), ImmediateEnd draws them. Nothing on a device that does not draw.
    virtual void ImmediateBegin(ImmediatePrimitive) {}
    virtual void ImmediateVertex(float, float, float) {}
    virtual void ImmediateNormal(float, float, float) {}
    virtual void ImmediateColor(float, float, float, float) {}
    virtual void ImmediateTexCoordAll(float, float, float) {}
    virtual void ImmediateTexCoord(int, float, float, float) {}
    virtual void ImmediateEnd() {}

    // Reads RGBA bytes of the bound framebuffer, rows bottom-up; false when it cannot.
    virtual bool ReadPixelsRGBA(int, int, int, int, uint8_t*) { return false; }

    // Render surfaces and targets ---------------------------------------------------------------
    // Called before image effects and the light pre-pass switch targets.
    virtual void HintRenderTargetSwitch() {}
    virtual void MarkRestoreExpected(void*) {}
    // Both sizes at most the capability maxRenderTextureSize, compared unsigned.
    virtual bool IsRenderTextureSizeSupported(int width, int height);

    // Render surfaces of render textures (null or nothing on a device without render textures).
    // flags: RenderSurfaceFlags; format: RenderTextureFormat (colour) or DepthBufferFormat (depth).
    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID, int width, int height, int samples, int depth,
                                                         int dimension, int format, uint32_t flags) { return nullptr; }
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int width, int height, int samples, int dimension,
                                                         int depthFormat, uint32_t flags) { return nullptr; }
    // Destroys the surface and clears the reference.
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) { surface = nullptr; }
    // Makes the surfaces the render target (count colour surfaces, null depth and colour: the
    // screen); face -1 or a cube face. True when the target changed.
    bool SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel, int face)
    {
        return SetRenderTargetsImpl(count, colors, depth, mipLevel, face);
    }
    virtual bool SetRenderTargetsImpl(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                                      int face) { return false; }
    virtual void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) {}
    // The contents need not be kept: the next switch away from the surface may drop them.
    virtual void DiscardContents(RenderSurfaceHandle& surface) {}
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) { return nullptr; }
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() { return nullptr; }
    virtual void GetRenderSurfaceSize(RenderSurfaceHandle surface, int& width, int& height)
    {
        width = surface != nullptr ? surface->width : 0;
        height = surface != nullptr ? surface->height : 0;
    }
    virtual void SetSurfaceFlags(RenderSurfaceHandle, uint32_t flags, uint32_t keepMask) {}
    // Copies the rectangle of the current framebuffer into the surfaces' textures.
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                                       int height) {}

    // Textures ----------------------------------------------------------------------------------
    // Creates or replaces the texture: mipCount levels from data (largest first), the first
    // skipMipLevels of them left out; colorSpace 1 or 2 is sRGB data. dataSize bounds what is read
    // (0: unknown). uploadFlags and usage are for devices that keep them.
    virtual void UploadTexture2D(TextureID, int dimension, const uint8_t* data, int64_t dataSize, int width, int height,
                                 int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usage,
                                 int colorSpace) {}
    virtual void UploadTextureSubData2D(TextureID, const uint8_t* data, int64_t dataSize, int mipLevel, int x, int y,
                                        int width, int height, int format, int colorSpace) {}
    // Six faces of faceDataSize bytes each, of faceSize x faceSize pixels.
    virtual void UploadTextureCube(TextureID, const uint8_t* data, int64_t faceDataSize, int faceSize, int format,
                                   int mipCount, uint32_t uploadFlags, int colorSpace) {}
    // A volume of width x height x depth pixels.
    virtual void UploadTexture3D(TextureID, const uint8_t* data, int64_t dataSize, int width, int height, int depth,
                                 int format, int mipCount, uint32_t uploadFlags) {}
    // Reads the rectangle of the current render target into the image at (destX, destY).
    virtual bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
    {
        return false;
    }

    // Texture identifiers -----------------------------------------------------------------------
    // The next identifier (the first is 11); any thread. Identifiers are never reused.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID) {}
    virtual intptr_t RegisterNativeTexture(intptr_t native) { return native; }
    // The identifier maps to the native texture name from now on (replacing an earlier name).
    virtual void UpdateExternalTexture(TextureID texture, intptr_t nativeName);

    // Frames ------------------------------------------------------------------------------------
    // True when a frame is presented right after it is drawn (both GLES devices).
    virtual bool PresentsImmediately() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    bool IsInsideFrame() const { return m_InsideFrame; }
    // False while the device cannot draw (a lost context); HandleInvalidState then tries to recover
    // and answers whether drawing may go on.
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    // Waits until all submitted GPU work is done.
    virtual void FinishRendering() = 0;
    // CPU fences: skinned meshes keep the fence until their data is used.
    virtual int InsertCPUFence() { return 0; }
    virtual int GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(int) {}

    // Statistics, resources and defaults --------------------------------------------------------
    // Zeroes the counting part of the current statistics.
    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    // Save copies the counting part, frameTime and the saved word into the saved record; restore
    // copies them back.
    virtual void SaveFrameStats();
    virtual void RestoreFrameStats();
    // Render-texture formats.
    virtual int GetDefaultRTFormat() const { return 0; }
    virtual int GetDefaultHDRRTFormat() const { return 2; }
    virtual intptr_t GetNativeTextureName(TextureID) { return 0; }
    // The scripting plug-in event call.
    virtual void InsertCustomMarker(int) {}
    // The OpenGL ES 1.1 device forgets its cached texture combiners.
    virtual void ResetTextureCombinerCache() {}
    // The vertex-lit loop sets it around its batched draws: the OpenGL ES 1.1 device then skips
    // setting again the combiners and sheet it set last.
    virtual void SetReuseTextureCombiners(bool reuse) {}

    // Compute and procedural drawing: no device here has them, so they do nothing (the compute
    // shader asset, the random-write-target calls and the procedural draw calls reach them).
    virtual void SetComputeBufferData(uint32_t buffer, const void* data, size_t size) {}
    virtual void GetComputeBufferData(uint32_t buffer, void* destination, size_t size) {}
    virtual void CopyComputeBufferCount(uint32_t source, uint32_t destination, uint32_t destinationOffset) {}
    virtual void SetRandomWriteTargetTexture(int index, TextureID texture) {}
    virtual void SetRandomWriteTargetBuffer(int index, uint32_t buffer) {}
    virtual void ClearRandomWriteTargets() {}
    virtual intptr_t CreateComputeProgram(const uint8_t* code, size_t size) { return 0; }
    virtual void DestroyComputeProgram(intptr_t& program) {}
    virtual void CreateComputeConstantBuffers(int count, const uint32_t* sizes, intptr_t* outBuffers) {}
    virtual void DestroyComputeConstantBuffers(int count, intptr_t* buffers) {}
    virtual void CreateComputeBuffer(uint32_t buffer, size_t count, size_t stride, uint32_t flags) {}
    virtual void DestroyComputeBuffer(uint32_t buffer) {}
    virtual void UpdateComputeConstantBuffers(int count, const intptr_t* buffers, uint32_t dirtyMask,
                                              const uint8_t* data) {}
    virtual void UpdateComputeResources(int textureCount, const TextureID* textures, int bufferCount,
                                        const uint32_t* buffers) {}
    virtual void DispatchComputeProgram(intptr_t program, int threadsX, int threadsY, int threadsZ) {}
    virtual void DrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount) {}
    virtual void DrawProceduralIndirect(GfxPrimitiveType topology, uint32_t argsBuffer, uint32_t argsOffset) {}

    // Rendering surfaces ------------------------------------------------------------------------
    // The device's records of a rendering surface's colour and depth buffers, which cameras render
    // into: made, or with a record given as old updated in place, for a texture or a renderbuffer
    // (0: none), the size in pixels and 32-bit colour or 24-bit depth. The shell keeps them with its
    // surface and gives them back to be destroyed.
    virtual void* CreateColorSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                     bool use32bitColor) = 0;
    virtual void* CreateDepthSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                     bool use24bitDepth) = 0;
    virtual void DestroyColorSurface(void* record) = 0;
    virtual void DestroyDepthSurface(void* record) = 0;
    // The framebuffer that stands for the screen; the shell sets it whenever it binds a surface.
    virtual void SetDefaultFramebuffer(uint32_t framebuffer) = 0;
    // Whether render textures may have sizes other than powers of two.
    virtual bool SupportsNPOTRenderTextures() = 0;
    // Draws the texture (width x height) stretched over the bound framebuffer (screenWidth x
    // screenHeight), bilinearly, after clearing it to (0, 0, 0, 0), with depth testing off; the
    // API state it touches is restored.
    virtual void BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight) = 0;

    // Non-virtual state ---------------------------------------------------------------------------
    const GfxFrameStats& GetFrameStats() const { return m_Stats; }
    GfxFrameStats& GetFrameStats() { return m_Stats; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    // The global built-in shader values the device holds.
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    // The graphics API the device drives: 7 OpenGL ES 1.1, 8 OpenGL ES 2.0 (0 for other devices).
    int GetRenderer() const { return m_Renderer; }
    bool UsesOpenGLConventions() const { return m_UsesOpenGLConventions; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetMaxBufferedFrames() const { return m_MaxBufferedFrames; }
    // Depth format of the framebuffer being rendered to: DepthBitsToDepthFormat's coding.
    int GetCurrentDepthFormat() const { return m_CurrentDepthFormat; }
    void SetCurrentDepthFormat(int format) { m_CurrentDepthFormat = format; }

    // The list of live buffers made through this device (the buffers belong to their owners).
    void RegisterVBO(VBO* vbo);
    void UnregisterVBO(VBO* vbo);
    size_t GetVBOCount() const { return m_VBOList.Size(); }
    // After a lost context: every listed buffer unloads its GL buffers, then the dynamic buffer is
    // made again.
    void UnloadAllVBOs();
    enum
    {
        kReleaseRenderTextures = 1,
        kReleaseShaders = 2,
        kReleaseTextures = 4,
        kReleaseAll = 7,
    };
    // Through the resource reloader (GfxResourceReloader.h), each for its bit: textures upload
    // their data again, shaders parse their text again, render textures release their surfaces.
    // Nothing without a reloader.
    void ReleaseGfxResourcesByFlags(uint32_t flags);

protected:
    // Back to the state after construction: both statistics' counting parts zero, no active render
    // texture, outside a frame, no depth format. Each concrete device calls it once more after
    // building its own members.
    void ResetBaseState();

    GfxFogParams m_FogParams = {};
    BuiltinShaderParamValues m_BuiltinParamValues;
    GfxFrameStats m_Stats = {};
    GfxFrameStats m_SavedStats = {};
    bool m_InsideFrame = false;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    int m_Renderer = 0;
    bool m_UsesOpenGLConventions = false;
    bool m_UsesHalfTexelOffset = false;
    int m_MaxBufferedFrames = 0;
    int m_CurrentDepthFormat = 0;
    List<VBO> m_VBOList;
    float m_WorldViewProduct[16] = {};
};

enum
{
    kGfxRendererOpenGLES = 7,
    kGfxRendererOpenGLES20 = 8,
};

// The device; null before one is made and after it is destroyed.
GfxDevice* GetGfxDevicePtr();
// The device (one must exist). Texture, render-texture and render-surface code ask through the
// second name, program creation and the property sheets through the third; all three are one device.
GfxDevice& GetGfxDevice();
GfxDevice& GetGfxDeviceForResources();
GfxDevice& GetRealGfxDevice();
bool IsGfxDevice();
// Installs the device (null: none). The caller keeps ownership.
void SetGfxDevice(GfxDevice* device);
// Engine start, once the shell has made and installed the device for its surface's API: finishes
// the capabilities' detection. False when no device is installed.
bool InitializeGfxDevice();

// Brackets work that may run outside the player loop's frame: begins a frame when the device is not
// inside one (and ends it on exit). IsUsable is the device's IsValidState when it began the frame,
// true when a frame was already open.
class GfxDeviceFrameScope
{
public:
    explicit GfxDeviceFrameScope(GfxDevice& device);
    ~GfxDeviceFrameScope();
    GfxDeviceFrameScope(const GfxDeviceFrameScope&) = delete;
    GfxDeviceFrameScope& operator=(const GfxDeviceFrameScope&) = delete;
    bool IsUsable() const { return m_Usable; }

private:
    GfxDevice& m_Device;
    bool m_BeganFrame;
    bool m_Usable;
};

// The projection as the device's API uses it: unchanged on a device with OpenGL conventions;
// otherwise the second row negated when invertY, then the third row replaced by half the third
// plus half the fourth (depth from -1..1 to 0..1).
Matrix4x4f CalculateDeviceProjectionMatrix(const GfxDevice& device, const Matrix4x4f& matrix, bool invertY);

// Depth-buffer bits as a depth format: 0 none (bits <= 0), 1 16-bit (up to 16), 2 24-bit.
int DepthBitsToDepthFormat(int bits);
// The back buffer's render-texture format from its channel bit depths (R, G, B, A): 8/8/8/8
// ARGB32, 4/4/4/4 ARGB4444, 5/5/5/1 ARGB1555, 5/6/5/0 RGB565, anything else ARGB32.
int RenderTextureFormatFromChannelBits(int r, int g, int b, int a);

// Identifiers of compute buffers: the next value of their own counter (the first is 1); any
// thread. Freeing does nothing.
uint32_t CreateComputeBufferID();
inline void FreeComputeBufferID(uint32_t) {}

// The texture-identifier counter back to its start (the next identifier is 11), for tests.
void ResetTextureIDCounterForTests();
