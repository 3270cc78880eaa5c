#pragma once

// The shadow textures of the forward loop: a light's shadow map, a directional map collected into
// a screen-sized shadow texture by the receivers' shadow-collector passes (where the device
// collects in screen space), and the shader values that let base and additive passes sample them.
// Main thread, inside one forward-loop call.

#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>
#include <vector>

class Camera;
class Light;
class RenderTexture;
struct ForwardLoop;
struct MinMaxAABB;
struct ShadowCullData;

// The light's shadow texture (the map, or for a collected directional light the screen-space
// texture) or null, with the map's world-to-shadow matrix. The caller gives it back to the pool.
RenderTexture* RenderMainLightShadows(ForwardLoop& loop, const ShadowCullData& cullData, const Light& light,
                                      Matrix4x4f& worldToShadow, const MinMaxAABB& receiverBounds, bool soft, bool dualInForward);
// _World2Shadow, _ShadowMapTexture, the point light's position and range, the fade values (the
// distance fade left out of _LightShadowData when noDistanceFade) and the four sampling offsets.
void SetupShadowMapParams(const Camera& camera, const Light& light, RenderTexture* texture, const Matrix4x4f& worldToShadow,
                          bool noDistanceFade);

// One receiver of a collection: mesh key (bits 16-31), transform type (14-15), depth (0-13); the
// material's collector-pass hash; the object index.
struct ShadowReceiverSortKey
{
    uint32_t packed;
    uint32_t stateHash;
    uint32_t objectIndex;
};
static_assert(sizeof(ShadowReceiverSortKey) == 12);

// The keys of the loop's receivers whose shader has a collector pass, sorted by hash, then key.
void BuildShadowReceiverKeys(ForwardLoop& loop, std::vector<ShadowReceiverSortKey>& keys);
// Draws the receivers' collector passes into a screen-sized texture and gives the map back; the
// screen-space texture (blurred for soft shadows where they are in effect).
RenderTexture* CollectScreenShadows(ForwardLoop& loop, RenderTexture* shadowMap, const Light& light, const Matrix4x4f worldToShadow[4],
                                    const ShadowCullData& cullData, bool soft, bool dualInForward);
