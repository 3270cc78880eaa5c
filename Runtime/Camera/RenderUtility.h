#pragma once

// Small services of the render loops and the scripts: the quality gates of soft-vegetation passes,
// an object's lightmap set-up (keywords, textures, scale and offset) and the shader warm-up that
// draws every keyword variant of every loaded shader once. SetupObjectMatrix is BaseRenderer's.
// Main thread.

#include "Runtime/Camera/BaseRenderer.h"

class Material;
class Shader;
struct SceneLightmaps;

// The pass option bit of soft vegetation.
constexpr unsigned kPassOptionSoftVegetation = 1;

// The current quality level's soft-vegetation flag.
bool IsSoftVegetationEnabled();
// Whether pass passIndex of the material shader's active subshader may run under the quality
// level (callers check the index against the material's pass count).
bool IsPassAllowedByQuality(int passIndex, Material& material);
// Lightmap index (taken as unsigned) below the count with a first texture: "LIGHTMAP_ON", the
// directional pair by mode, the three textures (missing ones black) as the built-in lightmap
// textures, st as "vezer_LightmapST" (and with setMatrix as "vezer_LightmapMatrix"); true. Else
// (also without lightmaps) "LIGHTMAP_OFF" and "DIRLIGHTMAP_OFF"; false.
bool SetupObjectLightmaps(const SceneLightmaps* lightmaps, int lightmapIndex, const float st[4], bool setMatrix);
// Draws a degenerate triangle with every variant of every loaded shader's passes and prints
// "Shader warmup: N shaders M combinations T s".
void WarmupAllShaders();
// The renderer's own property values that the shader's subshader uses, copied into the material's
// sheet; false when the renderer has none.
bool ApplyRendererProperties(const BaseRenderer& renderer, Material& material, Shader& shader, int subShaderIndex,
                             BaseRenderer::SavedMaterialValues* saved = nullptr);
// Nine RGB spherical-harmonics coefficients (27 floats) as the built-in vezer_SHAr ... vezer_SHC.
void SetSHConstants(const float coefficients[27]);
