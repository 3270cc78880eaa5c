#pragma once

// The shadow map of one real-time light for the camera being rendered: its size from the light's
// screen coverage and the quality settings, kept within a share of the graphics memory, its
// casters found and drawn, and the light's camera fitted to the receivers (one to four cascades
// for a directional light, one view for a spot light, six cube faces for a point light). Main
// thread, inside a camera render.

#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

class Light;
class RenderTexture;
struct MinMaxAABB;
struct ShadowCullData;

// The map's side before the memory budget: by light type from the viewport, the light's screen
// rectangle, the resolution shift and the device limits; 128 for other types.
int CalculateShadowMapSize(const ShadowCullData& cullData, const Light& light, int resolutionShift);
// The estimated bytes of a map (colour bytes of the format, none for a depth format the device
// renders natively, six faces for a cube, two bytes of depth per texel).
int64_t EstimateShadowMapBytes(int width, int height, int format, bool cube);
// Halves width and height until the map takes less than 30% of the graphics memory left by the
// bytes in use; false when a side ends below 5 texels.
bool FitShadowMapToBudget(int& width, int& height, int format, bool cube, float videoMemoryMB, int64_t usedBytes);

// Renders the light's shadow map (a temporary render texture the caller gives back to the pool)
// for receivers inside the bounds; null when there are none, no casters, or no texture could be
// had. Writes up to four world-to-shadow matrices (texture space) and the cull data's cascade
// values.
RenderTexture* RenderShadowMaps(ShadowCullData& cullData, const MinMaxAABB& receiverBounds, bool excludeLightmapped, const Light& light,
                                Matrix4x4f worldToShadow[4]);
