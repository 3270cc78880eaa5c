#pragma once

// The two steps around a directional light's screen-space shadows: the cascade values the
// collector shaders read, and the eight-tap blur of a collected texture for soft shadows. Main
// thread, inside a camera render.

#include "Runtime/Math/Matrix4x4.h"

class RenderTexture;

// _World2Shadow1..3, _LightSplitsNear and Far, vezer_ShadowSplitSpheres0..3 and
// vezer_ShadowSplitSqRadii (spheres: centre and squared radius).
void SetShadowCascadeParameters(const Matrix4x4f worldToShadow[4], const float splitDistances[5], const float splitSpheres[4][4]);

// The blur kernel (x, y per tap) and the widening with the screen area: 1 up to 640 x 480, twice
// that at twice the area and above.
extern const float kShadowBlurKernel[8][2];
float ShadowBlurScreenFactor(float viewportWidth, float viewportHeight);
// The offsets the blur material gets for a source of the texel size.
void CalculateShadowBlurOffsets(float radius, float screenFactor, float texelWidth, float texelHeight, float offsets[8][4]);

// The collected texture blurred into a new screen-sized temporary texture; the source goes back to
// the pool. Without a blur shader (or texture) the source itself comes back unblurred.
RenderTexture* BlurScreenShadows(RenderTexture* source, float farPlane, float softness, float softnessFade);
