#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.LightmapSettings: the scene's lightmaps as LightmapData objects
// (textures of another class read as none), the lightmap mode, the baked colour space (its setter
// changes nothing) and the light probe set. Setting the lightmaps checks every element first: a
// null element raises NullReferenceException "(null)" and the list stays as it was. Without
// lightmap settings (no level) the getters read empty and zero and the setters do nothing. Main
// thread.
MonoArray* LightmapSettings_get_lightmaps();
void LightmapSettings_set_lightmaps(MonoArray* lightmaps);
int LightmapSettings_get_lightmapsMode();
void LightmapSettings_set_lightmapsMode(int mode);
int LightmapSettings_get_bakedColorSpace();
void LightmapSettings_set_bakedColorSpace(int colorSpace);
MonoObject* LightmapSettings_get_lightProbes();
void LightmapSettings_set_lightProbes(MonoObject* probes);

// VezerEngine.LightProbes (raising lookup): the probe and cell counts.
int LightProbes_get_count(MonoObject* self);
int LightProbes_get_cellCount(MonoObject* self);

// VezerEngine.LightProbes: copies of the baked positions and coefficients (probe count x 27
// floats); the coefficient setter and the interpolated lookup raise ArgumentException on an array
// of the wrong length and change nothing. The lookup writes the 27 blended coefficients at the
// position (zeros outside every cell) and caches the cell in the renderer when one is given.
MonoArray* LightProbes_get_positions(MonoObject* self);
MonoArray* LightProbes_get_coefficients(MonoObject* self);
void LightProbes_set_coefficients(MonoObject* self, MonoArray* coefficients);
void LightProbes_INTERNAL_CALL_GetInterpolatedLightProbe(MonoObject* self, const Vector3f* position, MonoObject* renderer,
                                                         MonoArray* coefficients);
