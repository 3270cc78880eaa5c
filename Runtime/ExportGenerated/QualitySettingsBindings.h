#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.QualitySettings: the level list, the current level and its values
// (through the quality settings' setters and clamps), the device's queued-frame limit and the colour
// spaces. Without quality settings the getters answer neutral values and the setters do nothing.
MonoArray* QualitySettings_get_names();
int QualitySettings_GetQualityLevel();
void QualitySettings_SetQualityLevel(int index, ManagedBoolean applyExpensiveChanges);
void QualitySettings_set_currentLevel(int index);
void QualitySettings_IncreaseLevel(ManagedBoolean applyExpensiveChanges);
void QualitySettings_DecreaseLevel(ManagedBoolean applyExpensiveChanges);
int QualitySettings_get_pixelLightCount();
void QualitySettings_set_pixelLightCount(int count);
int QualitySettings_get_shadowProjection();
void QualitySettings_set_shadowProjection(int projection);
int QualitySettings_get_shadowCascades();
void QualitySettings_set_shadowCascades(int cascades);
float QualitySettings_get_shadowDistance();
void QualitySettings_set_shadowDistance(float distance);
int QualitySettings_get_masterTextureLimit();
void QualitySettings_set_masterTextureLimit(int limit);
int QualitySettings_get_anisotropicFiltering();
void QualitySettings_set_anisotropicFiltering(int mode);
float QualitySettings_get_lodBias();
void QualitySettings_set_lodBias(float bias);
int QualitySettings_get_maximumLODLevel();
void QualitySettings_set_maximumLODLevel(int level);
int QualitySettings_get_particleRaycastBudget();
void QualitySettings_set_particleRaycastBudget(int budget);
ManagedBoolean QualitySettings_get_softVegetation();
void QualitySettings_set_softVegetation(ManagedBoolean soft);
int QualitySettings_get_maxQueuedFrames();
void QualitySettings_set_maxQueuedFrames(int frames);
int QualitySettings_get_vSyncCount();
void QualitySettings_set_vSyncCount(int count);
int QualitySettings_get_antiAliasing();
void QualitySettings_set_antiAliasing(int samples);
int QualitySettings_get_desiredColorSpace();
int QualitySettings_get_activeColorSpace();
int QualitySettings_get_blendWeights();
void QualitySettings_set_blendWeights(int weights);
