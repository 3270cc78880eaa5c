#pragma once

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/SerializeTraits.h"

// The player-preference key under which the chosen quality level survives restarts.
extern const char* const kGraphicsQualityPrefKey;  // "VezerGraphicsQuality"

// One quality level. A fresh level is the "Fastest" level.
struct QualitySetting
{
    DECLARE_SERIALIZE_NO_PPTR(QualitySetting)

    std::string name = "Fastest";
    int pixelLightCount = 0;
    int shadows = 0;            // 0..2
    int shadowResolution = 0;   // 0..3
    int shadowProjection = 1;   // 0..1
    int shadowCascades = 1;     // 1, 2 or 4
    float shadowDistance = 15.0f;
    int blendWeights = 1;       // 1, 2 or 4 bones
    int textureQuality = 1;     // master texture limit, 0..10
    int anisotropicTextures = 0;  // 0 off, 1 per texture, 2 forced (3 allowed by the clamp)
    int antiAliasing = 0;       // 0, 2, 4 or 8 samples
    int vSyncCount = 0;         // 0..2
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 0.3f;
    int maximumLODLevel = 0;    // 0..7
    int particleRaycastBudget = 4;

    // The repairs of CheckConsistency; particleRaycastBudget and the flags are left alone.
    void Clamp();
};

// Clamps of single fields, shared by the level repair and the field setters.
int ClampShadowCascades(int cascades);  // 1..4, 3 becomes 2
int ClampBlendWeights(int weights);     // 1..4, 3 becomes 2
int ClampAntiAliasing(int samples);     // below 2 -> 0, 2..3 -> 2, 4..7 -> 4, 8 and above -> 8

// The ordered list of quality levels (increasing quality) and the current one (manager slot 12).
// The current index is saved in the player preferences by SetCurrentIndex; the field setters
// change the current level in memory only. Main thread only.
class QualitySettings : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassQualitySettings;
    static constexpr int kDefaultLevelCount = 6;
    static constexpr int kGoodLevel = 3;

    // An empty list; Reset fills in the default levels.
    QualitySettings(MemoryLabel label, ObjectCreationMode mode);
    ~QualitySettings() override;
    int GetClassID() const override { return kClassID; }

    // Chooses the level from the saved preference (the loaded index as its default), clamped to the
    // list, and applies it without expensive changes. An empty list is first repaired as by
    // CheckConsistency.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Repairs: an empty list becomes the one "Good" level; every level's fields are clamped; the
    // current index is clamped to the list.
    void CheckConsistency() override;
    // The six default levels, "Good" current.
    void Reset() override;

    DECLARE_OBJECT_SERIALIZE()

    // "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic".
    static void MakeDefaultLevels(std::vector<QualitySetting>& levels);

    // Selects the level (clamped to the list), records it in the preferences (every call, also when
    // it does not change) and applies it; with expensive changes a change of anti-aliasing or
    // vertical-sync count re-requests the screen resolution.
    void SetCurrentIndex(int index, bool applyExpensiveChanges);
    // Pushes the current level's texture values out (the culling reads its level-of-detail values
    // from here at every cull); previous is the index of the level that was in force (-1 when unknown), compared only with expensive changes.
    void ApplyCurrentLevel(int previous, bool applyExpensiveChanges);

    int GetCurrentIndex() const { return m_CurrentQuality; }
    int GetLevelCount() const { return int(m_QualitySettings.size()); }
    std::vector<std::string> GetNames() const;
    // The current level (a fresh level while the list is empty).
    const QualitySetting& GetCurrent() const;
    std::vector<QualitySetting>& GetLevels() { return m_QualitySettings; }
    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    int GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }
    // The maximum LOD level the culling applies: the current level's, in play mode never below the
    // stripped level.
    int GetAppliedMaximumLODLevel() const;
    void SetStrippedMaximumLODLevel(int level) { m_StrippedMaximumLODLevel = level; }
    // Only for loaders and tests: the index as stored, without clamping or saving.
    void SetCurrentIndexRaw(int index) { m_CurrentQuality = index; }

    // Setters of the current level's fields (script-facing); none of them saves anything.
    void SetPixelLightCount(int count);       // stored unclamped
    void SetShadowProjection(int projection); // 0..1
    void SetShadowCascades(int cascades);
    void SetShadowDistance(float distance);   // at least 0
    void SetSoftVegetation(bool soft);
    // When the value changes: stored, repaired, and the screen resolution requested again.
    void SetVSyncCount(int count);
    void SetAntiAliasing(int samples);
    // When the value changes: stored, repaired, and the level applied again (no expensive changes).
    void SetLodBias(float bias);
    void SetMaximumLODLevel(int level);
    void SetParticleRaycastBudget(int budget);
    void SetBlendWeights(int weights);
    void SetMasterTextureLimit(int limit);

private:
    // The current level for a setter: an empty list is repaired and the index clamped first.
    QualitySetting& Current();
    // An empty list becomes a copy of the default "Good" level.
    void RepairEmptyList();
    void ClampCurrentIndex();
    void ReapplyWithoutExpensiveChanges();

    int m_CurrentQuality = 0;
    std::vector<QualitySetting> m_QualitySettings;
    // The applied maximum LOD level never goes below this.
    int m_StrippedMaximumLODLevel = 0;
};

// The manager in slot 12 (none before the global settings are loaded).
QualitySettings* GetQualitySettingsPtr();
QualitySettings& GetQualitySettings();

void RegisterQualitySettingsClassID();
