#pragma once

// The component that turns its game object's transform into a view of the scene: the viewing
// parameters (projection, clip planes, viewport, clear, target texture, culling mask, rendering
// path), the matrices derived from them (cached until a dirty flag is set, or set explicitly),
// the nodes its cull found and the draw-mesh renderers queued for it. It is in the camera manager
// while enabled and active. Main thread only.

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Shaders/Shader.h"

#include <string>
#include <vector>

class Material;

class Cubemap;
struct GraphicsCaps;
struct Ray;
struct RectInt;
struct RenderLoop;
class RendererScene;
class Transform;

class Camera : public Behaviour
{
public:
    static constexpr int kClassID = kClassCamera;

    enum ClearFlags
    {
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4,
    };
    enum RenderingPath
    {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertex = 0,
        kRenderPathForward = 1,
        kRenderPathPrePass = 2,
    };
    enum DepthTextureMode
    {
        kDepthTexDepthBit = 1,
        kDepthTexDepthNormalsBit = 2,
    };
    enum RenderFlag
    {
        // Render as if enabled (script renders, cubemap faces).
        kRenderFlagStandalone = 1,
        // Bind the camera's target and set the viewport.
        kRenderFlagSetRenderTarget = 2,
        kRenderFlagPrepareImageFilters = 4,
        // A script render that leaves the camera's state in the device.
        kRenderFlagDontRestoreRenderState = 8,
        // Continue in the image filters' last result.
        kRenderFlagSetRenderTargetFinal = 0x10,
    };

    // What a camera's cull keeps between its culls: where the nodes go, the renderers that want
    // "OnWillRenderObject", and whether a cull is running.
    struct CullCache
    {
        std::vector<VisibleNode>* output = nullptr;
        RendererScene* scene = nullptr; // the scene being culled
        std::vector<BaseRenderer*> willRenderObject;
        bool inProgress = false;
    };

    Camera(MemoryLabel label, ObjectCreationMode mode);
    ~Camera() override;
    int GetClassID() const override { return kClassID; }

    // The behaviour step; then (unless mode bit 1) re-registered with the manager, all matrices
    // dirty, the implicit aspect recomputed and the HDR warnings.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Rendering path clamped to -1..2; a perspective near plane at least 0.01; far at least near + 0.01.
    void CheckConsistency() override;
    void Reset() override;

    // The behaviour part, then m_ClearFlags .. m_HDR (version 2).
    DECLARE_OBJECT_SERIALIZE()

    void AddToManager() override;
    void RemoveFromManager() override;

    // Setters.
    void SetClearFlags(int flags) { m_ClearFlags = uint32_t(flags); }
    int GetClearFlags() const { return int(m_ClearFlags); }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    uint32_t GetEventMask() const { return m_EventMask; }
    void SetFov(float fov);
    float GetFov() const { return m_FieldOfView; }
    void SetNear(float value);
    float GetNear() const { return m_NearClip; }
    void SetFar(float value);
    float GetFar() const { return m_FarClip; }
    void SetOrthographicSize(float size);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographic(bool orthographic);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetAspect(float aspect);
    float GetAspect() const { return m_Aspect; }
    // Width / height of the zero-origin pixel rect (1 for a zero height); implicit again.
    void ResetAspect();
    // Recomputed when implicit.
    void UpdateImplicitAspect();
    void SetNormalizedViewportRect(const Rectf& rect);
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetPixelRect(const Rectf& rect);
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void SetDepth(float depth);
    float GetDepth() const { return m_Depth; }
    void SetReplacementShader(int shaderInstanceID, const std::string& tag);
    int GetReplacementShader() const { return m_ReplacementShader.GetInstanceID(); }
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    int GetRenderingPathSetting() const { return m_RenderingPath; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    bool GetHDR() const { return m_HDR; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetTransparencySortMode(int mode) { m_TransparencySortMode = mode; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    void SetLayerCullDistances(const float distances[32]);
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetUseOcclusionCulling(bool use) { m_OcclusionCulling = use; }
    bool GetUseOcclusionCulling() const { return m_OcclusionCulling; }
    bool GetClearStencilAfterLightingPass() const { return m_ClearStencilAfterLightingPass; }
    void SetClearStencilAfterLightingPass(bool clear) { m_ClearStencilAfterLightingPass = clear; }
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    bool IsImplicitProjection() const { return m_ImplicitProjectionMatrix; }
    bool IsImplicitWorldToCamera() const { return m_ImplicitWorldToCameraMatrix; }

    // Matrices.
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    // The implicit projection with another near plane (and far plane), the cache untouched.
    void GetImplicitProjectionMatrix(float zNear, Matrix4x4f& out) const;
    void GetImplicitProjectionMatrix(float zNear, float zFar, Matrix4x4f& out) const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    Vector3f GetPosition() const;
    Vector3f GetVelocity() const { return m_Velocity; }

    // The viewport in pixels over the target texture, the target surfaces or the window.
    Rectf GetPixelRect(bool zeroOrigin = false) const;
    // The world-space width of the view at the near clip plane (the pixel rectangle's aspect).
    float GetNearPlaneWidth() const;
    // Point conversions between world space, screen pixels (over the zero-origin pixel rect, z the
    // distance in front of the camera) and viewport coordinates (0 to 1 inside the pixel rect).
    // A point that does not project or unproject gives (0, 0, 0).
    Vector3f WorldToScreenPoint(const Vector3f& position) const;
    Vector3f ScreenToWorldPoint(const Vector3f& position) const;
    Vector3f WorldToViewportPoint(const Vector3f& position) const;
    Vector3f ViewportToWorldPoint(const Vector3f& position) const;
    Vector3f ScreenToViewportPoint(const Vector3f& position) const;
    Vector3f ViewportToScreenPoint(const Vector3f& position) const;
    // The ray from the near plane through the pixel (x, y; z ignored): on a degenerate camera it
    // starts at the camera and points along (0, 0, 1).
    Ray ScreenPointToRay(const Vector3f& position) const;
    Ray ViewportPointToRay(const Vector3f& position) const;
    // A pointer's ray: false when the screen point's viewport coordinates (ScreenToViewportPoint)
    // lie below 0 or above 1 on either axis; else the ScreenPointToRay ray, the pixel rect read once.
    bool ScreenPointToRayInsideViewport(const Vector3f& position, Ray& ray) const;
    // The current render target's rectangle when it is not the camera's own texture, else the
    // pixel rect.
    Rectf GetCurrentTargetRect() const;
    // Screen rectangle (target texture, surfaces or window): its size, and the window's origin
    // unless zeroOrigin.
    Rectf GetScreenRect(bool zeroOrigin) const;

    // Target buffers.
    RenderTexture* GetTargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(RenderTexture* texture);
    void SetTargetBuffers(RenderTexture* texture, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                          RenderTexture* owner);
    RenderSurfaceHandle GetTargetColorSurface() const { return m_TargetColorBuffer; }
    RenderSurfaceHandle GetTargetDepthSurface() const { return m_TargetDepthBuffer; }
    RenderTexture* GetCurrentRenderTarget() const { return m_CurrentTargetTexture; }
    void SetCurrentRenderTarget(RenderTexture* texture) { m_CurrentTargetTexture = texture; }

    // Clearing.
    void Clear();
    void ClearNoSkybox(bool colorOnly);
    // The material of the camera's own enabled Skybox, else the scene's (RenderSettings); null for
    // none, and a skybox camera then clears with its colour.
    Material* GetSkyboxMaterial() const;
    void RenderSkybox();

    // All of the other camera but HDR (and its transform's scale, position and rotation, and layer).
    void CopyFrom(const Camera& other);

    // Culling.
    void StandaloneCull();
    void CustomCull(Camera& cullingCamera, int force, bool useOcclusionCulling);
    void CalculateCullingParameters(CullingParameters& parameters, bool useOcclusionCulling) const;
    void CalculateLODParameters(CullingParameters& parameters, bool useOcclusionCulling, const Plane* planes,
                                int planeCount) const;
    void CalculateFrustumPlanes(Plane planes[6], const Matrix4x4f& worldToClip, float farDistance, float& baseDistance,
                                bool keepMatrixPlanes) const;
    // The cull itself: refuses a cull of a cache already culling (nothing touched).
    static void Cull(CullCache& cache, CullingParameters& parameters, const IntermediateRendererList* intermediate,
                     std::vector<VisibleNode>& output);
    CullCache& GetCullCache();
    std::vector<VisibleNode>& GetVisibleNodes() { return m_VisibleNodes; }
    IntermediateRendererList& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void ClearIntermediateRenderers(size_t from = 0);

    // A viewport overlapping the screen with some area, near below far (above 0 in perspective)
    // and a field of view or orthographic size.
    bool IsValidToRender() const;
    // One render of the culled nodes: set-up, "OnPreRender", the render loop of the camera's path,
    // "OnPostRender", flares, image effects, the GUI layer, then the frame's temporary textures go
    // back. Refuses a camera already rendering (logged).
    void Render(int renderFlags, Shader* replacementShader, const std::string& replacementTag);
    bool IsRenderingNow() const { return m_IsRendering; }
    // The messages and the render loop (without a callback) over the visible nodes.
    using RenderCallback = void (*)(Camera& camera, RenderLoop& loop, std::vector<VisibleNode>& nodes, Shader* shader,
                                    const std::string& tag);
    void DoRender(RenderCallback callback, bool explicitReplacement, Shader* replacementShader, const std::string& tag);
    // A script's render: culled for itself, rendered as if enabled inside a device frame, and the
    // previous camera, target, viewport and matrices restored unless kRenderFlagDontRestoreRenderState.
    void RenderFromScript(int renderFlags, Shader* replacementShader, const std::string& replacementTag);
    // Current camera of the manager, with its target and state on the device.
    void SetupCurrent();
    // HDR for this render (set-up); the HDR decision of the last set-up.
    bool CalculateUsingHDR() const;
    bool IsUsingHDR() const { return m_UsingHDR; }
    // The path the loops take: the setting (or the player's), with light pre-pass and forward falling
    // back to what the device can run.
    int GetRenderingPath() const;
    // Target (flag 2), viewport, projection and view on the device, the current viewport in the
    // manager and the camera's built-in shader values.
    void SetupRender(int renderFlags);
    void SetCameraShaderProps();
    void RenderFlareLayer();
    void RenderGUILayer();
    // The depth textures the camera's mode asks for (before set-up), and their release after the
    // render.
    void UpdateDepthTextures();
    void CleanupDepthTextures();
    // The scene once more into a screen-sized temporary texture of the format (held in texture)
    // with the shader's subshaders by "RenderType", set as the global texture property.
    void RenderDepthTexture(RenderTexture*& texture, int format, Shader* shader, const ColorRGBAf& clearColor,
                            const char* propertyName);
    // The faces of faceMask (bit i: face i) rendered into a cube render texture, or into a cubemap
    // through a temporary texture and a read-back; the camera's own settings come back after.
    bool RenderToCubemap(RenderTexture* target, int faceMask);
    bool RenderToCubemap(Cubemap* cubemap, int faceMask);
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }

    // Image filters: the behaviours with "OnRenderImage" on the camera's game object.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const Behaviour* component, ImageFilter::RenderFunction render);
    ImageFilters& GetImageFilters();
    // The camera draws its scene into the filters' first target: always on the light pre-pass path
    // (when the picture can reach the destination: filters, or the built-in copy material), never
    // when multi-sampling is on, else when opaque-only filters exist.
    bool CalculateNeedsImageFilterTexture() const;
    // The filters read the screen copied into a texture: not when the camera draws into the first
    // target or into a texture or surfaces of its own; else with multi-sampling on, or when the
    // camera neither clears to the skybox nor to a colour.
    bool NeedsScreenGrab(bool needsImageFilterTexture) const;
    // The target texture's anti-aliasing (multi-sampling devices, not the light pre-pass), else 1.
    int CalculateAntiAliasingForTarget() const;

    void OnTransformChanged();
    void WarnHDRUnsupported() const;

private:
    Transform* GetTransformPtr() const;
    void MarkProjectionDirty() { m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true; }
    void ReregisterWithManager();
    bool RenderCubeFaces(RenderTexture* target, Cubemap* readBack, int faceMask);

    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    CullCache* m_CullCache = nullptr;
    RenderLoop* m_RenderLoop = nullptr;
    PPtr<RenderTexture> m_TargetTexture;
    RenderSurfaceHandle m_TargetColorBuffer = nullptr;
    RenderSurfaceHandle m_TargetDepthBuffer = nullptr;
    RenderTexture* m_TargetBuffersOriginatingRT = nullptr;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    std::vector<VisibleNode> m_VisibleNodes;
    IntermediateRendererList m_IntermediateRenderers;

    uint32_t m_ClearFlags = kSkybox;
    ColorRGBAf m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    Rectf m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    float m_Depth = 0.0f;
    Vector3f m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    float m_OrthographicSize = 100.0f;
    float m_FieldOfView = 60.0f;
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    int m_RenderingPath = kRenderPathUsePlayerSettings;
    float m_LayerCullDistances[32] = {};
    float m_Aspect = 1.0f;
    int m_TransparencySortMode = 0;
    int m_TargetCubeFace = -1;
    int m_DepthTextureMode = 0;
    mutable bool m_DirtyWorldToCameraMatrix = true;
    mutable bool m_DirtyProjectionMatrix = true;
    mutable bool m_DirtyWorldToClipMatrix = true;
    bool m_ImplicitWorldToCameraMatrix = true;
    bool m_ImplicitProjectionMatrix = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic = false;
    bool m_OcclusionCulling = true;
    bool m_LayerCullSpherical = false;
    bool m_HDR = false;
    bool m_UsingHDR = false;
    bool m_IsRendering = false;
    bool m_ClearStencilAfterLightingPass = false;
};

// Nesting of culls and renders in progress (counted only).
void AdjustRenderDepth(bool enter);
int GetRenderDepth();

// "Camear" as the message has always had it.
extern const char kCameraRenderingNowMessage[];
extern const char kRecursiveCullingMessage[];

// With a camera and its skybox material: the camera's projection and view, depth and stencil
// cleared when clearDepth is 1, then the skybox drawn.
void RenderSkyboxForCamera(int clearDepth, Camera* camera);

// The depth textures one render makes: the mode's bits after the rendering path's and the device's
// rules (0: none), and whether "SOFTPARTICLES_ON" is on.
struct CameraDepthTexturePlan
{
    int mode = 0;
    bool softParticles = false;
};
CameraDepthTexturePlan PlanCameraDepthTextures(int mode, bool prePass, bool softParticles, bool renderTexturesEnabled,
                                               const GraphicsCaps& caps);

void RegisterCameraClassID();
