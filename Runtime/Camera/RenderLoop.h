#pragma once

// One camera's render of its culled nodes: the render objects (one per visible renderer and
// material) split at queue 2500 into an opaque and a transparent list, handed to the loop of the
// camera's rendering path, with the skybox and the opaque-only image effects in between; drawing
// nodes or objects with a replacement shader chosen by a tag. The RenderLoop is the per-camera
// context the loops share; it keeps its lists' storage between frames. Main thread.

#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Shadows.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

class Camera;
class GfxDevice;
class Material;
class MaterialPropertyBlock;
class RenderTexture;
class Shader;
struct ForwardLoop;
struct PrePassLoop;
struct ShadowCullData;
struct VertexLitLoop;
namespace ShaderScript
{
class SubShader;
}

// One visible renderer with one of its materials.
struct RenderObjectData
{
    Material* material;
    int16_t queue;
    int16_t subsetIndex;
    int16_t subShaderIndex; // -1: the material's shader chooses; else the replacement's subshader
    int16_t materialIndex;
    int16_t lightmapIndex;  // the stored index (255: none)
    int32_t staticBatchIndex;
    float distance;         // sort distance: larger is nearer
    float distanceAlongView;
    VisibleNode* visibleNode;
    Shader* shader;         // the replacement shader, else the material's
    // The renderer's draw state, read once while the queue is built (in cull order), so that the
    // forward passes, in sort order, reach the renderer only to draw it.
    const MaterialPropertyBlock* customProperties = nullptr;
    float lightmapST[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    uint8_t rendererKind = 0;
    bool castShadows = false;
    bool receiveShadows = false;
};

using RenderObjectList = std::vector<RenderObjectData>;

// The loops walk renderers scattered over memory and fetch them this many steps ahead (their own
// lines, then what they point at).
constexpr size_t kPrefetchRendererAhead = 10;
constexpr size_t kPrefetchDrawStateAhead = 5;

// The render of the moment: the lights collected for the camera, the shadow culling data and the
// replacement shader and tag.
struct ActiveLights
{
    ShadowCullData* shadowCullData = nullptr;
    Shader* replacementShader = nullptr;
    std::string replacementTag;
};

struct RenderLoop
{
    // The opaque pass draws queues [0, 2501), the transparent pass [2501, 5000).
    static constexpr int kOpaqueQueueEnd = 2501;
    static constexpr int kQueueEnd = 5000;

    Camera* camera = nullptr;
    ActiveLights* activeLights = nullptr;
    // The shadow culling data of this render (lights.shadowCullData points here), filled by
    // PrepareFrame; the light culling job reads it until the loop ends.
    ShadowCullData shadowCullData;
    Matrix4x4f viewMatrix;
    Rectf targetRect = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    Vector3f cameraPosition = Vector3f(0.0f, 0.0f, 0.0f);
    bool sortByDepth = false;
    bool dontRenderRenderables = false;
    bool hasReplacementShader = false;
    int queueStart = 0;
    int queueEnd = 0;
    RenderLoop* self = nullptr;
    ActiveLights lights;
    RenderObjectList opaqueObjects;
    RenderObjectList transparentObjects;
    PrePassLoop* prePassLoop = nullptr;
    ForwardLoop* forwardLoop = nullptr;
    VertexLitLoop* vertexLitLoop = nullptr;
    // Released after the camera renders; any number is kept.
    std::vector<RenderTexture*> tempBuffers;
    // The camera's "OnRenderImage" chain and its targets.
    ImageFilters imageFilters;

    void PrepareFrame(bool dontRenderRenderables, bool hasReplacementShader);
    void AddTempBuffer(RenderTexture* texture);
    void ReleaseTempBuffers();
};

RenderLoop* CreateRenderLoop(Camera& camera);
void DeleteRenderLoop(RenderLoop* loop);

// Builds the lists from the nodes and runs the camera's path over them. A replacement shader with
// a tag draws each material with the replacement subshader whose tag value matches the material
// shader's; without a tag, with the replacement's first subshader.
void RunRenderLoop(RenderLoop& loop, int renderingPath, std::vector<VisibleNode>& nodes, bool dontRenderRenderables,
                   Shader* replacementShader, const std::string& replacementTag);

// Draws the list into the camera's depth textures (light pre-pass path); nothing without them.
void RenderDepthTexturesForList(RenderLoop& loop, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                const RenderObjectList& objects, int bindDirectly, bool opaque, bool plainSetup);

// Draws with the replacement shader, by subshader, nearer objects first.
void RenderSceneShaderReplacement(const std::vector<VisibleNode>& nodes, Shader* shader, const std::string& tag);
void RenderSceneShaderReplacement(const RenderObjectList& objects, Shader* shader, const std::string& tag);

// The device's inverse scale, vezer_Scale = (0, 0, fade, inverse scale) and "ENABLE_LOD_FADE" on
// while the node fades (its fade differs from 0.999).
void SetupLODFade(GfxDevice& device, float lodFade, float inverseScale);

// The subshader of the replacement shader for a material: 0 without a tag; else the first whose
// tag has the value the material's shader's active subshader gives it; -1 when there is none.
int GetReplacementSubShader(Shader& materialShader, Shader& replacementShader, int tagID);

// The properties the subshader reads, as the per-renderer overrides look them up.
std::vector<FastPropertyName> UsedPropertyNames(const ShaderScript::SubShader& subShader);

// The shaders that draw the camera's depth and depth-normals textures (null until loaded).
Shader* GetCameraDepthTextureShader();
Shader* GetCameraDepthNormalsTextureShader();
