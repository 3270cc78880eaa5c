#pragma once

// Lights as the state shaders and the fixed-function pipeline read: the device's light slots for
// per-vertex lighting, the built-in values of the forward base pass (spherical harmonics, four
// vertex lights, the main directional light) and of one forward-add pass, the light's texture
// matrix, its cookie or falloff texture and its keyword. The render loops call these per renderer
// with the selection's block or vertex-lit list, and per add pass with one light.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

class GfxDevice;
class Light;
struct ForwardLightsBlock;
struct GfxVertexLight;

// The device record of a light (15 floats and the type).
void BuildVertexLight(const Light& light, GfxVertexLight& record);
// Builds the light's cached record when it is not valid, then sets it in device slot index.
void SetupVertexLight(Light& light, int index);
// The first min(count, device lights) lights in slots 0.., the rest disabled.
void SetupVertexLights(int count, const Light* const* lights);
// The scripts' vertex lights: half the ambient, every non-null light at the next slot, the rest off.
void SetupScriptVertexLights(Light* const* lights, int count);

// The SH coefficients (9 per channel, r, g, b interleaved) as the seven SH vectors.
void SetSHConstants(const float sh[27], GfxDevice& device);
void SetupForwardBaseLights(const ForwardLightsBlock& block);
void SetupForwardAddLight(const Light& light, float fade);
void SetLightColorAndTexture(const Light& light, float scale);
void SetLightKeyword(const Light& light);
// The world-to-light-texture matrix by the light's matrix mode; a directional light without cookie
// leaves out unchanged.
void ComputeLightMatrix(const Light& light, const Matrix4x4f& worldToLight, Matrix4x4f& out);
void SetLightScissorRect(const Rectf& lightRect, const Rectf& viewport, bool withoutOffset, GfxDevice& device);
void SetScissorEnabled(int enabled, const Rectf& rect, GfxDevice& device);
