#include "Runtime/ExportGenerated/QualitySettingsBindings.h"

#include <algorithm>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
const QualitySetting& CurrentLevel()
{
    static const QualitySetting kFresh;
    QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr ? settings->GetCurrent() : kFresh;
}
} // namespace

MonoArray* QualitySettings_get_names()
{
    QualitySettings* settings = GetQualitySettingsPtr();
    return StringVectorToManagedArray(settings != nullptr ? settings->GetNames() : std::vector<std::string>());
}

int QualitySettings_GetQualityLevel()
{
    QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr ? settings->GetCurrentIndex() : 0;
}

void QualitySettings_SetQualityLevel(int index, ManagedBoolean applyExpensiveChanges)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetCurrentIndex(index, applyExpensiveChanges != 0);
}

void QualitySettings_set_currentLevel(int index) { QualitySettings_SetQualityLevel(index, true); }

void QualitySettings_IncreaseLevel(ManagedBoolean applyExpensiveChanges)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetCurrentIndex(settings->GetCurrentIndex() + 1, applyExpensiveChanges != 0);
}

void QualitySettings_DecreaseLevel(ManagedBoolean applyExpensiveChanges)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetCurrentIndex(settings->GetCurrentIndex() - 1, applyExpensiveChanges != 0);
}

int QualitySettings_get_pixelLightCount() { return CurrentLevel().pixelLightCount; }
void QualitySettings_set_pixelLightCount(int count)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetPixelLightCount(count);
}

int QualitySettings_get_shadowProjection() { return CurrentLevel().shadowProjection; }
void QualitySettings_set_shadowProjection(int projection)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetShadowProjection(projection);
}

int QualitySettings_get_shadowCascades() { return CurrentLevel().shadowCascades; }
void QualitySettings_set_shadowCascades(int cascades)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetShadowCascades(cascades);
}

float QualitySettings_get_shadowDistance() { return CurrentLevel().shadowDistance; }
void QualitySettings_set_shadowDistance(float distance)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetShadowDistance(distance);
}

int QualitySettings_get_masterTextureLimit() { return CurrentLevel().textureQuality; }
void QualitySettings_set_masterTextureLimit(int limit)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetMasterTextureLimit(limit);
}

int QualitySettings_get_anisotropicFiltering() { return QualitySettingsGetAnisotropicFiltering(); }
void QualitySettings_set_anisotropicFiltering(int mode) { SetAnisotropicFilteringMode(mode); }

float QualitySettings_get_lodBias() { return CurrentLevel().lodBias; }
void QualitySettings_set_lodBias(float bias)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetLodBias(bias);
}

int QualitySettings_get_maximumLODLevel() { return CurrentLevel().maximumLODLevel; }
void QualitySettings_set_maximumLODLevel(int level)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetMaximumLODLevel(level);
}

int QualitySettings_get_particleRaycastBudget() { return CurrentLevel().particleRaycastBudget; }
void QualitySettings_set_particleRaycastBudget(int budget)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetParticleRaycastBudget(budget);
}

ManagedBoolean QualitySettings_get_softVegetation() { return CurrentLevel().softVegetation; }
void QualitySettings_set_softVegetation(ManagedBoolean soft)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetSoftVegetation(soft != 0);
}

int QualitySettings_get_maxQueuedFrames()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->GetMaxBufferedFrames() : 0;
}

void QualitySettings_set_maxQueuedFrames(int frames)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetMaxBufferedFrames(std::clamp(frames, -1, 10));
}

int QualitySettings_get_vSyncCount() { return CurrentLevel().vSyncCount; }
void QualitySettings_set_vSyncCount(int count)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetVSyncCount(count);
}

int QualitySettings_get_antiAliasing() { return CurrentLevel().antiAliasing; }
void QualitySettings_set_antiAliasing(int samples)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetAntiAliasing(samples);
}

int QualitySettings_get_desiredColorSpace()
{
    PlayerSettings* settings = GetPlayerSettingsIfExists();
    return settings != nullptr ? settings->m_ActiveColorSpace : kGammaColorSpace;
}

int QualitySettings_get_activeColorSpace()
{
    PlayerSettings* settings = GetPlayerSettingsIfExists();
    return settings != nullptr ? GetPlayerColorSpaceIfSupported(*settings) : kGammaColorSpace;
}

int QualitySettings_get_blendWeights() { return CurrentLevel().blendWeights; }
void QualitySettings_set_blendWeights(int weights)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetBlendWeights(weights);
}

namespace
{
const InternalCallEntry kQualitySettingsCallEntries[] = {
    // VezerEngine.QualitySettings
    {"VezerEngine.QualitySettings::get_names", VEZER_ICALL(QualitySettings_get_names)},
    {"VezerEngine.QualitySettings::GetQualityLevel", VEZER_ICALL(QualitySettings_GetQualityLevel)},
    {"VezerEngine.QualitySettings::get_currentLevel", VEZER_ICALL(QualitySettings_GetQualityLevel)},
    {"VezerEngine.QualitySettings::SetQualityLevel", VEZER_ICALL(QualitySettings_SetQualityLevel)},
    {"VezerEngine.QualitySettings::set_currentLevel", VEZER_ICALL(QualitySettings_set_currentLevel)},
    {"VezerEngine.QualitySettings::IncreaseLevel", VEZER_ICALL(QualitySettings_IncreaseLevel)},
    {"VezerEngine.QualitySettings::DecreaseLevel", VEZER_ICALL(QualitySettings_DecreaseLevel)},
    {"VezerEngine.QualitySettings::get_pixelLightCount", VEZER_ICALL(QualitySettings_get_pixelLightCount)},
    {"VezerEngine.QualitySettings::set_pixelLightCount", VEZER_ICALL(QualitySettings_set_pixelLightCount)},
    {"VezerEngine.QualitySettings::get_shadowProjection", VEZER_ICALL(QualitySettings_get_shadowProjection)},
    {"VezerEngine.QualitySettings::set_shadowProjection", VEZER_ICALL(QualitySettings_set_shadowProjection)},
    {"VezerEngine.QualitySettings::get_shadowCascades", VEZER_ICALL(QualitySettings_get_shadowCascades)},
    {"VezerEngine.QualitySettings::set_shadowCascades", VEZER_ICALL(QualitySettings_set_shadowCascades)},
    {"VezerEngine.QualitySettings::get_shadowDistance", VEZER_ICALL(QualitySettings_get_shadowDistance)},
    {"VezerEngine.QualitySettings::set_shadowDistance", VEZER_ICALL(QualitySettings_set_shadowDistance)},
    {"VezerEngine.QualitySettings::get_masterTextureLimit", VEZER_ICALL(QualitySettings_get_masterTextureLimit)},
    {"VezerEngine.QualitySettings::set_masterTextureLimit", VEZER_ICALL(QualitySettings_set_masterTextureLimit)},
    {"VezerEngine.QualitySettings::get_anisotropicFiltering", VEZER_ICALL(QualitySettings_get_anisotropicFiltering)},
    {"VezerEngine.QualitySettings::set_anisotropicFiltering", VEZER_ICALL(QualitySettings_set_anisotropicFiltering)},
    {"VezerEngine.QualitySettings::get_lodBias", VEZER_ICALL(QualitySettings_get_lodBias)},
    {"VezerEngine.QualitySettings::set_lodBias", VEZER_ICALL(QualitySettings_set_lodBias)},
    {"VezerEngine.QualitySettings::get_maximumLODLevel", VEZER_ICALL(QualitySettings_get_maximumLODLevel)},
    {"VezerEngine.QualitySettings::set_maximumLODLevel", VEZER_ICALL(QualitySettings_set_maximumLODLevel)},
    {"VezerEngine.QualitySettings::get_particleRaycastBudget", VEZER_ICALL(QualitySettings_get_particleRaycastBudget)},
    {"VezerEngine.QualitySettings::set_particleRaycastBudget", VEZER_ICALL(QualitySettings_set_particleRaycastBudget)},
    {"VezerEngine.QualitySettings::get_softVegetation", VEZER_ICALL(QualitySettings_get_softVegetation)},
    {"VezerEngine.QualitySettings::set_softVegetation", VEZER_ICALL(QualitySettings_set_softVegetation)},
    {"VezerEngine.QualitySettings::get_maxQueuedFrames", VEZER_ICALL(QualitySettings_get_maxQueuedFrames)},
    {"VezerEngine.QualitySettings::set_maxQueuedFrames", VEZER_ICALL(QualitySettings_set_maxQueuedFrames)},
    {"VezerEngine.QualitySettings::get_vSyncCount", VEZER_ICALL(QualitySettings_get_vSyncCount)},
    {"VezerEngine.QualitySettings::set_vSyncCount", VEZER_ICALL(QualitySettings_set_vSyncCount)},
    {"VezerEngine.QualitySettings::get_antiAliasing", VEZER_ICALL(QualitySettings_get_antiAliasing)},
    {"VezerEngine.QualitySettings::set_antiAliasing", VEZER_ICALL(QualitySettings_set_antiAliasing)},
    {"VezerEngine.QualitySettings::get_desiredColorSpace", VEZER_ICALL(QualitySettings_get_desiredColorSpace)},
    {"VezerEngine.QualitySettings::get_activeColorSpace", VEZER_ICALL(QualitySettings_get_activeColorSpace)},
    {"VezerEngine.QualitySettings::get_blendWeights", VEZER_ICALL(QualitySettings_get_blendWeights)},
    {"VezerEngine.QualitySettings::set_blendWeights", VEZER_ICALL(QualitySettings_set_blendWeights)},
};
} // namespace

const InternalCallTable kQualitySettingsInternalCalls = kQualitySettingsCallEntries;
