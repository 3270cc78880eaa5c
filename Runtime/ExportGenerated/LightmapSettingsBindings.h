#pragma once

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
