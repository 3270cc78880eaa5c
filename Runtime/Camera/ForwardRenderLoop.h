#pragma once

// The forward path's drawing of one object list: each object gets the passes of one subshader (a
// base pass with the main light, vertex lights, harmonics and lightmaps, one additive pass per
// pixel light; or the vertex-lit passes with fixed-function lights), sorted so that equal state
// is adjacent, compatible passes sharing one pass application through the draw batcher. Shadow
// maps of the main light and of the additive lights are rendered first for the opaque list. One
// loop per camera, its arrays kept between frames. Main thread.

#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>
#include <vector>

class Light;
class Material;
class RenderTexture;
class Shader;
struct ForwardLightsBlock;

struct ForwardObjectData
{
    float invScale;
    float lodFade;
    uint32_t lightsOffset; // of the object's ForwardLightsBlock in the block buffer
    int subShaderIndex;    // -1: the object draws nothing
};

// Pass flags: bits 0-7 the pass, 8-15 its light mode, and these two.
constexpr uint32_t kForwardPassFirst = 0x1000000;
constexpr uint32_t kForwardPassMulti = 0x2000000;

struct RenderPassData
{
    int objectIndex;
    uint32_t flags;
    uint32_t hash;
    // Filled by the forward sorts from the pass's object before they sort, so that a comparison
    // reads the two passes only.
    uint32_t sortKey = 0;
    float distance = 0.0f;
    int queue = 0;
};

struct ShadowLightRecord
{
    Matrix4x4f worldToShadow;
    MinMaxAABB receiverBounds;
    const Light* light;
    RenderTexture* texture;
};

// What consecutive passes must share to go through one pass application.
struct ForwardBatchKey
{
    int rendererType;
    int transformType;
    float invScale;
    float lodFade;
    const Material* material;
    const Shader* shader;
    int subShader;
    int lightMode;
    int pass;
    const ForwardLightsBlock* lights;
    bool receiveShadows;
    int lightmapIndex;
    float lightmapST[4];
};

struct ForwardLoop
{
    RenderLoop* context = nullptr;
    RenderObjectList* objects = nullptr;
    std::vector<ForwardObjectData> objectData;
    std::vector<uint8_t> lightBlocks;
    std::vector<uint8_t> lightScratch;
    std::vector<RenderPassData> passes;
    std::vector<ShadowLightRecord> shadowLights;
    MinMaxAABB receiverBounds;
    std::vector<uint32_t> receivers;
    DrawBatcher batcher;

    const ForwardLightsBlock& GetLights(int objectIndex) const;
};

ForwardLoop* CreateForwardLoop();
// Null is accepted.
void DestroyForwardLoop(ForwardLoop* loop);

// Draws the list. opaque: the opaque orderings, with shadows; leftovers: the objects the light
// pre-pass could not draw; mainShadowTexture: the pre-pass's screen-space shadows of the main
// light (or null); linear: the colour space is linear; clearCamera: clears the camera's target
// once the shadow maps are rendered.
void RenderForwardLoop(ForwardLoop& loop, RenderLoop& context, RenderObjectList& objects, bool opaque, bool leftovers,
                       RenderTexture* mainShadowTexture, bool linear, bool clearCamera);

bool IsForwardPassUsable(uint32_t qualityOptions, uint32_t requiredOptions, int lightMode, bool lightmapped,
                         bool rgbmCapable, bool vertexLit, bool hasAdditiveLights);
// Orders the loop's pass list (opaque: queue, first passes first, lightmap, state, front to back;
// transparent: queue, back to front, then the same).
void ForwardSortOpaque(ForwardLoop& loop);
void ForwardSortTransparent(ForwardLoop& loop);
bool CanBatchForward(const ForwardBatchKey& previous, const ForwardBatchKey& current);
