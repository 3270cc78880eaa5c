/*
 * Keeps the ordered list of quality levels, decides which one is current and pushes its values out
 * to the texture and screen code. Loading picks the index from the player preferences, and
 * SetCurrentIndex writes it back; both then go through ApplyCurrentLevel. The field setters reach
 * the current level through Current, which first repairs an empty list and an index out of range,
 * so they always have a level to write to. Setters that must repair or push a value store it raw
 * first and let CheckConsistency clamp it. A multisample or vertical-sync change takes effect only
 * through a new resolution request.
 */
#include "Runtime/Misc/QualitySettings.h"

#include <algorithm>

#include "Platform/PlayerPrefs.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Serialize/SerializeUtility.h"

// AwakeAfterLoad reads this key and SetCurrentIndex writes it. With a different string, choices
// saved earlier would no longer be found and the index loaded with the settings would be used
// instead.
const char* const kGraphicsQualityPrefKey = "VezerGraphicsQuality";

namespace
{
// One row of the default levels: the values that differ between them (shadowProjection is 1 and
// maximumLODLevel 0 in every row, as in a fresh level).
struct DefaultLevelRow
{
    const char* name;
    int pixelLightCount;
    int shadows;
    int shadowResolution;
    int shadowCascades;
    float shadowDistance;
    int blendWeights;
    int textureQuality;
    int anisotropicTextures;
    int antiAliasing;
    int vSyncCount;
    bool softParticles;
    bool softVegetation;
    float lodBias;
    int particleRaycastBudget;
};

// The one table of default levels, in order of increasing quality.
constexpr DefaultLevelRow kDefaultLevels[QualitySettings::kDefaultLevelCount] = {
    // name        lights shadows res cascades distance weights texture aniso aa vsync softP  softV  lodBias budget
    {"Fastest",    0,     0,      0,  1,       15.0f,   1,      1,      0,    0, 0,    false, false, 0.3f,   4},
    {"Fast",       0,     0,      0,  1,       20.0f,   2,      0,      0,    0, 0,    false, false, 0.4f,   16},
    {"Simple",     1,     1,      0,  1,       20.0f,   2,      0,      1,    0, 0,    false, false, 0.7f,   64},
    {"Good",       2,     2,      1,  2,       40.0f,   2,      0,      1,    0, 1,    false, true,  1.0f,   256},
    {"Beautiful",  3,     2,      2,  2,       70.0f,   4,      0,      2,    2, 1,    true,  true,  1.5f,   1024},
    {"Fantastic",  4,     2,      2,  4,       150.0f,  4,      0,      2,    2, 1,    true,  true,  2.0f,   4096},
};

// The screen manager's requested size (its current size where none is requested), its full-screen
// flag and current refresh rate, requested again so that a new multisample or vertical-sync setting
// takes effect with the next resolution update.
void RequestCurrentResolution()
{
    ScreenManager* screen = GetScreenManagerPtr();
    // Without a screen manager the request is dropped, while the changed level keeps its new
    // value.
    if (screen == nullptr)
        return;
    // -1 means that no size is requested. A pending request has to win over the current size: in a
    // 1280x720 window with 1920x1080 requested, passing 1280x720 here would replace the pending
    // change.
    int width = screen->GetRequestedWidth() != -1 ? screen->GetRequestedWidth() : screen->GetWidth();
    int height = screen->GetRequestedHeight() != -1 ? screen->GetRequestedHeight() : screen->GetHeight();
    screen->RequestResolution(width, height, screen->IsFullScreen(), screen->GetCurrentResolution().refreshRate);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// One level

int ClampShadowCascades(int cascades)
{
    cascades = std::clamp(cascades, 1, 4);
    // Runs after the clamp, so only 1, 2 and 4 can come out: 0 gives 1, 3 gives 2, 9 gives 4.
    return cascades == 3 ? 2 : cascades;
}

int ClampBlendWeights(int weights)
{
    weights = std::clamp(weights, 1, 4);
    return weights == 3 ? 2 : weights;
}

// Rounds down to a supported sample count, so 1 and negative counts turn multisampling off, 6
// gives 4 and 16 gives 8.
int ClampAntiAliasing(int samples)
{
    if (samples < 2)
        return 0;
    if (samples < 4)
        return 2;
    if (samples < 8)
        return 4;
    return 8;
}

void QualitySetting::Clamp()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampShadowCascades(shadowCascades);
    shadowDistance = std::max(shadowDistance, 0.0f);
    blendWeights = ClampBlendWeights(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    antiAliasing = ClampAntiAliasing(antiAliasing);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    // The negated test also catches NaN, for which a plain lodBias <= 0 would be false. Both NaN
    // and -0.5 become 0.
    if (!(lodBias > 0.0f))
        lodBias = 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

// In the stream the two flags come before vSyncCount, which memory keeps next to antiAliasing.
template<class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name", 0x800);
    transfer.Transfer(pixelLightCount, "pixelLightCount", 0x800);
    transfer.Transfer(shadows, "shadows", 0x800);
    transfer.Transfer(shadowResolution, "shadowResolution", 0x800);
    transfer.Transfer(shadowProjection, "shadowProjection", 0x800);
    transfer.Transfer(shadowCascades, "shadowCascades", 0x800);
    transfer.Transfer(shadowDistance, "shadowDistance", 0x800);
    transfer.Transfer(blendWeights, "blendWeights", 0x800);
    transfer.Transfer(textureQuality, "textureQuality", 0x800);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", 0x800);
    transfer.Transfer(antiAliasing, "antiAliasing", 0x800);
    transfer.Transfer(softParticles, "softParticles", 0x800);
    transfer.Transfer(softVegetation, "softVegetation", 0x801);
    // Pads after the two single-byte flags so that vSyncCount starts aligned. Reading and writing
    // share this walk, so moving a field or this call changes the stored layout of the fields
    // behind it.
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", 0x800);
    transfer.Transfer(lodBias, "lodBias", 0x800);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", 0x800);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", 0x800);
    transfer.Align();
}

// ---------------------------------------------------------------------------------------------
// The level list

QualitySettings::QualitySettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

QualitySettings::~QualitySettings() = default;

void QualitySettings::MakeDefaultLevels(std::vector<QualitySetting>& levels)
{
    // Discards whatever the vector held and starts from fresh levels. A field of QualitySetting
    // that has no column in the table therefore keeps its in-class initial value in all six
    // levels.
    levels.assign(kDefaultLevelCount, QualitySetting());
    for (int i = 0; i < kDefaultLevelCount; ++i)
    {
        const DefaultLevelRow& row = kDefaultLevels[i];
        QualitySetting& level = levels[i];
        level.name = row.name;
        level.pixelLightCount = row.pixelLightCount;
        level.shadows = row.shadows;
        level.shadowResolution = row.shadowResolution;
        level.shadowCascades = row.shadowCascades;
        level.shadowDistance = row.shadowDistance;
        level.blendWeights = row.blendWeights;
        level.textureQuality = row.textureQuality;
        level.anisotropicTextures = row.anisotropicTextures;
        level.antiAliasing = row.antiAliasing;
        level.vSyncCount = row.vSyncCount;
        level.softParticles = row.softParticles;
        level.softVegetation = row.softVegetation;
        level.lodBias = row.lodBias;
        level.particleRaycastBudget = row.particleRaycastBudget;
    }
}

// Replaces the list and the index in memory only. The saved preference and
// m_StrippedMaximumLODLevel keep their values.
void QualitySettings::Reset()
{
    GlobalGameManager::Reset();
    MakeDefaultLevels(m_QualitySettings);
    m_CurrentQuality = kGoodLevel;
}

void QualitySettings::RepairEmptyList()
{
    if (!m_QualitySettings.empty())
        return;
    std::vector<QualitySetting> defaults;
    MakeDefaultLevels(defaults);
    // Copied from the default table, so the level's values are written down in one place only. The
    // list then has a single entry, and the valid index is 0, not kGoodLevel.
    m_QualitySettings.push_back(defaults[kGoodLevel]);
}

// Needs a list that is not empty: with no levels the upper bound would be -1 and index 0 would
// turn into -1. Both callers run RepairEmptyList first.
void QualitySettings::ClampCurrentIndex()
{
    if (m_CurrentQuality < 0)
        m_CurrentQuality = 0;
    else if (m_CurrentQuality > GetLevelCount() - 1)
        m_CurrentQuality = GetLevelCount() - 1;
}

void QualitySettings::CheckConsistency()
{
    RepairEmptyList();
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    ClampCurrentIndex();
}

void QualitySettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeAfterLoad(mode);
    RepairEmptyList();
    int saved = PlayerPrefs::GetInt(kGraphicsQualityPrefKey, m_CurrentQuality);
    // Needs the repair above, since an empty list would give -1 here. A saved 5 with three levels
    // selects 2, but the preference is not rewritten, so 5 counts again once the list is long
    // enough.
    m_CurrentQuality = saved < 0 ? 0 : std::min(saved, GetLevelCount() - 1);
    ApplyCurrentLevel(-1, false);
}

void QualitySettings::SetCurrentIndex(int index, bool applyExpensiveChanges)
{
    RepairEmptyList();
    // Must be read before the index changes, because ApplyCurrentLevel compares the two levels. It
    // may be out of range, which is checked there.
    int previous = m_CurrentQuality;
    m_CurrentQuality = index < 0 ? 0 : std::min(index, GetLevelCount() - 1);
    // Saves the clamped index, not the argument: 9 with six levels is stored as 5.
    PlayerPrefs::SetInt(kGraphicsQualityPrefKey, m_CurrentQuality);
    ApplyCurrentLevel(previous, applyExpensiveChanges);
}

void QualitySettings::ApplyCurrentLevel(int previous, bool applyExpensiveChanges)
{
    const QualitySetting& level = Current();
    SetAnisotropicFilteringMode(level.anisotropicTextures);
    SetMasterTextureLimitOfAllTextures(level.textureQuality);

    if (!applyExpensiveChanges)
        return;
    // An unknown previous level cannot be compared: the new one's settings are requested anyway.
    bool knownPrevious = previous >= 0 && previous < GetLevelCount();
    // knownPrevious has to be tested first, as it guards the indexing by previous. With the
    // default levels, going from Good to Fantastic changes antiAliasing from 0 to 2 and requests
    // the resolution; Beautiful to Fantastic has 2 and 1 on both sides and requests nothing.
    if (!knownPrevious || level.antiAliasing != m_QualitySettings[previous].antiAliasing ||
        level.vSyncCount != m_QualitySettings[previous].vSyncCount)
        RequestCurrentResolution();
}

int QualitySettings::GetAppliedMaximumLODLevel() const
{
    const int level = GetCurrent().maximumLODLevel;
    // With a level value of 1 and a stripped value of 2, play mode gives 2 and any other mode
    // gives 1.
    return IsPlayMode() ? std::max(level, m_StrippedMaximumLODLevel) : level;
}

const QualitySetting& QualitySettings::GetCurrent() const
{
    // A const method cannot repair the list, so it falls back to a static level that outlives the
    // call and can be returned by reference.
    static const QualitySetting kFreshLevel;
    if (m_CurrentQuality < 0 || m_CurrentQuality >= GetLevelCount())
        return kFreshLevel;
    return m_QualitySettings[m_CurrentQuality];
}

QualitySetting& QualitySettings::Current()
{
    // The order matters, since the index can only be clamped against a list with entries. The
    // returned reference holds until the list is resized or replaced.
    RepairEmptyList();
    ClampCurrentIndex();
    return m_QualitySettings[m_CurrentQuality];
}

std::vector<std::string> QualitySettings::GetNames() const
{
    std::vector<std::string> names;
    names.reserve(m_QualitySettings.size());
    for (const QualitySetting& level : m_QualitySettings)
        names.push_back(level.name);
    return names;
}

// ---------------------------------------------------------------------------------------------
// Field setters of the current level

void QualitySettings::ReapplyWithoutExpensiveChanges()
{
    // Clamps the raw value a setter has just stored before it is pushed: SetMasterTextureLimit(20)
    // stores 20, this makes it 10, and the textures receive 10.
    CheckConsistency();
    ApplyCurrentLevel(-1, false);
}

void QualitySettings::SetPixelLightCount(int count) { Current().pixelLightCount = count; }
void QualitySettings::SetShadowProjection(int projection) { Current().shadowProjection = std::clamp(projection, 0, 1); }
void QualitySettings::SetShadowCascades(int cascades) { Current().shadowCascades = ClampShadowCascades(cascades); }
// The argument order matters: std::max returns its first argument when the comparison is false, so
// a NaN distance becomes 0.
void QualitySettings::SetShadowDistance(float distance) { Current().shadowDistance = std::max(0.0f, distance); }
void QualitySettings::SetSoftVegetation(bool soft) { Current().softVegetation = soft; }

void QualitySettings::SetVSyncCount(int count)
{
    // Compares the raw argument with the repaired value. With 2 stored, a count of 5 passes this
    // test, is clamped back to 2 and still requests the resolution.
    if (Current().vSyncCount == count)
        return;
    Current().vSyncCount = count;
    CheckConsistency();
    RequestCurrentResolution();
}

void QualitySettings::SetAntiAliasing(int samples)
{
    if (Current().antiAliasing == samples)
        return;
    Current().antiAliasing = samples;
    CheckConsistency();
    RequestCurrentResolution();
}

void QualitySettings::SetLodBias(float bias)
{
    if (Current().lodBias == bias)
        return;
    Current().lodBias = bias;
    ReapplyWithoutExpensiveChanges();
}

void QualitySettings::SetMaximumLODLevel(int level)
{
    if (Current().maximumLODLevel == level)
        return;
    Current().maximumLODLevel = level;
    ReapplyWithoutExpensiveChanges();
}

void QualitySettings::SetParticleRaycastBudget(int budget)
{
    if (Current().particleRaycastBudget == budget)
        return;
    // The repair leaves this field alone, so a negative budget stays as given.
    Current().particleRaycastBudget = budget;
    ReapplyWithoutExpensiveChanges();
}

void QualitySettings::SetBlendWeights(int weights)
{
    if (Current().blendWeights == weights)
        return;
    Current().blendWeights = weights;
    ReapplyWithoutExpensiveChanges();
}

void QualitySettings::SetMasterTextureLimit(int limit)
{
    if (Current().textureQuality == limit)
        return;
    // textureQuality is a limit, not a grade: Fastest has 1 and the five better default levels
    // have 0.
    Current().textureQuality = limit;
    ReapplyWithoutExpensiveChanges();
}

// ---------------------------------------------------------------------------------------------

IMPLEMENT_OBJECT_SERIALIZE(QualitySettings)

// The global-manager base has no fields of its own.
template<class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    // The index comes before the list in the record, so it cannot be checked against the level
    // count while reading. AwakeAfterLoad clamps it afterwards.
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", 0x800);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", 0x800);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

QualitySettings* GetQualitySettingsPtr() { return static_cast<QualitySettings*>(GetManagerInSlot(kQualitySettingsSlot)); }
// Dereferences without a check, so call it only once the manager is in its slot. Code that may run
// earlier should use the pointer form and test for null.
QualitySettings& GetQualitySettings() { return *GetQualitySettingsPtr(); }

void RegisterQualitySettingsClassID()
{
    RegisterClassCallbacks(kClassQualitySettings, [] { RegisterEngineClass<QualitySettings>(); }, nullptr, nullptr, nullptr);
}
