/*
 * Drives a QualitySettings object through defaults, repair, awakening, level changes, single-field
 * setters and serialization, and checks what each step stores and pushes out. The fixture installs
 * a recording screen manager, a level-of-detail manager and a private preferences folder, then
 * resets the object so that "Good", index 3, is current. Pushed values are not intercepted:
 * Applied() compares the texture controls and the screen's request fields with marker values,
 * turns differences into lines in gApplied and puts the markers back. Lines pile up until
 * ClearApplied(), so a test calls it between steps that must be judged apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/ScopedPreferencesFolder.h"
#include "Common/TransferTestSupport.h"
#include "Platform/PlayerPrefs.h"
#include "Platform/UserDefaults.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/CacheWriterBase.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTree.h"

namespace
{
// What applying a level pushed out, as "<what> <value>" lines.
std::vector<std::string> gApplied;
// The screen state the tests give the screen manager.
struct ScreenState
{
    int requestedWidth = -1;  // -1 when no request is pending
    int requestedHeight = -1;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    int refreshRate = 0;
};
// Edits here reach the installed screen manager only at its next Load(), which copies the fields;
// the refresh rate is the exception, as GetCurrentResolution reads it directly.
ScreenState gScreen;

std::string Text(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", value);
    return buffer;
}

// The texture controls as applying a level reaches them: between observations they hold values no
// level gives (filtering mode 7, texture limit -5), so an apply shows as the values it left.
constexpr int kUnappliedAniso = 7;
constexpr int kUnappliedTextureLimit = -5;

// Must run before any apply that is to be observed. Without the markers, applying "Good" over
// controls already at aniso 1 and limit 0 would look the same as applying nothing.
void ResetTextureControls()
{
    SetAnisotropicFilteringMode(kUnappliedAniso);
    SetMasterTextureLimit(kUnappliedTextureLimit, false);
}

void TakeTextureControls()
{
    // The consistency check caps anisotropicTextures at 3, so a 7 found here means that no
    // repaired level was applied since the last reset. An apply that leaves the same value as the
    // one before still gives a line, because the comparison is with the marker and not with the
    // previous value.
    if (QualitySettingsGetAnisotropicFiltering() != kUnappliedAniso)
        gApplied.push_back("aniso " + std::to_string(QualitySettingsGetAnisotropicFiltering()));
    if (GetMasterTextureLimit() != kUnappliedTextureLimit)
        gApplied.push_back("texture-limit " + std::to_string(GetMasterTextureLimit()));
    ResetTextureControls();
}

// A screen manager with the state of gScreen; its resolution request is taken into gApplied and
// cleared, so each request shows once.
class RecordingScreen : public ScreenManager
{
public:
    // Width and height come from the copy made by Load(), the refresh rate straight from gScreen.
    Resolution GetCurrentResolution() const override { return Resolution{m_Width, m_Height, gScreen.refreshRate}; }
    // Overwrites the inherited request and size fields, so a request not yet taken is lost.
    // TakeRequest must therefore have run first if that request matters.
    void Load()
    {
        m_RequestedWidth = gScreen.requestedWidth;
        m_RequestedHeight = gScreen.requestedHeight;
        m_Width = gScreen.width;
        m_Height = gScreen.height;
        m_FullScreen = gScreen.fullScreen;
    }
    void TakeRequest()
    {
        // Both sides must be -1 for there to be no request. One side alone, such as 640 by -1,
        // counts as pending.
        if (m_RequestedWidth == -1 && m_RequestedHeight == -1)
            return;
        gApplied.push_back("resolution " + std::to_string(m_RequestedWidth) + "x" + std::to_string(m_RequestedHeight) +
                           (m_RequestedFullScreenOfResolution ? " full" : " window") + " " + std::to_string(m_RequestedRefreshRate));
        // With gScreen's default of -1 for both requested sides, reloading withdraws the request
        // just recorded, and the next TakeRequest adds no second line.
        Load();
    }
};

// Points to the same object that SetUp installs as the screen manager, typed so that the tests can
// reach Load and TakeRequest. It is null outside a running test, hence the checks in the helpers.
RecordingScreen* gRecordingScreen = nullptr;

// What was applied so far: the texture controls, then the screen's pending request.
const std::vector<std::string>& Applied()
{
    // The order is part of what the tests compare: aniso, texture limit, resolution. Applied()[1]
    // relies on it for the texture limit and Applied().back() for the resolution. The result
    // refers to gApplied itself, so a later ClearApplied empties it too.
    TakeTextureControls();
    if (gRecordingScreen != nullptr)
        gRecordingScreen->TakeRequest();
    return gApplied;
}

void ClearApplied()
{
    // Collects first so that the markers are restored and a pending request is consumed; clearing
    // the list alone would let older changes show up in the next Applied(). The final Load then
    // brings in any edits made to gScreen, which is why tests change gScreen before calling this.
    Applied();
    gApplied.clear();
    if (gRecordingScreen != nullptr)
        gRecordingScreen->Load();
}

bool HasResolutionRequest()
{
    // Looks through all lines gathered since the last clear, not just the newest step, so a
    // request from an earlier step also gives true.
    for (const std::string& line : Applied())
    {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind("resolution", 0) == 0)
            return true;
    }
    return false;
}

// A quality-settings object with the default levels, recording hooks and a preferences store in a
// fresh folder of its own.
class QualitySettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first so that whatever the test saves lands in the temporary folder and an earlier
        // test's saved level is not found.
        m_Preferences.emplace("quality");
        ASSERT_FALSE(m_Preferences->Folder().empty());

        ResetTextureControls();
        // Must be asked before CreateLODManager, after which a manager exists either way. TearDown
        // uses the answer to leave the process as it was found.
        m_OwnLODManager = !HasLODManager();
        CreateLODManager();
        // No default level has a bias or maximum level of -1, so finding a level's values later
        // proves that ReadQualitySettings delivered them.
        GetLODManager().SetLODBias(-1.0f);
        GetLODManager().SetMaximumLODLevel(-1);
        gRecordingScreen = new RecordingScreen();
        InstallScreenManager(gRecordingScreen);
        gApplied.clear();
        gScreen = ScreenState();
        gScreen.width = 1024;
        gScreen.height = 768;
        gScreen.fullScreen = true;
        gScreen.refreshRate = 60;
        // Needed after filling gScreen, since the manager works on its own copy of the size, mode
        // and request.
        gRecordingScreen->Load();

        m_Quality = static_cast<QualitySettings*>(ProduceObject<QualitySettings>(kMemDefault, kCreateObjectDefault));
        m_Quality->Reset();
    }
    void TearDown() override
    {
        // The settings object goes while both managers and the preferences folder still exist; the
        // folder is released last.
        DeleteObjectWithLabel(m_Quality);
        // Replaces the marker values with ordinary ones, so that later tests in the same process
        // do not run with mode 7 and limit -5.
        SetAnisotropicFilteringMode(1);
        SetMasterTextureLimit(0, false);
        // A manager that existed before the test is asked for again here, because a test may have
        // destroyed it.
        if (m_OwnLODManager)
            DestroyLODManager();
        else
            CreateLODManager();
        ReleaseScreenManager();
        gRecordingScreen = nullptr;
        m_Preferences.reset();
    }

    QualitySettings& Quality() { return *m_Quality; }
    // -99 is no level index, so it shows that nothing was saved, as distinct from a saved level 0.
    static int SavedLevel() { return PlayerPrefs::GetInt(kGraphicsQualityPrefKey, -99); }

    QualitySettings* m_Quality = nullptr;
    bool m_OwnLODManager = false;
    std::optional<ScopedPreferencesFolder> m_Preferences;
};

using RecordTransferTest::Layout;
using RecordTransferTest::MemorySink;
} // namespace

TEST_F(QualitySettingsTest, ResetMakesTheSixDefaultLevelsWithGoodCurrent)
{
    // Columns follow the member order of this struct, not the stored order: vsync stands before
    // the soft flags here, while the serialized form has it after them.
    const struct
    {
        const char* name;
        int lights, shadows, resolution, projection, cascades;
        float distance;
        int weights, texture, aniso, aa, vsync;
        bool softParticles, softVegetation;
        float lodBias;
        int maxLOD, budget;
    } expected[] = {
        {"Fastest", 0, 0, 0, 1, 1, 15, 1, 1, 0, 0, 0, false, false, 0.3f, 0, 4},
        {"Fast", 0, 0, 0, 1, 1, 20, 2, 0, 0, 0, 0, false, false, 0.4f, 0, 16},
        {"Simple", 1, 1, 0, 1, 1, 20, 2, 0, 1, 0, 0, false, false, 0.7f, 0, 64},
        {"Good", 2, 2, 1, 1, 2, 40, 2, 0, 1, 0, 1, false, true, 1.0f, 0, 256},
        {"Beautiful", 3, 2, 2, 1, 2, 70, 4, 0, 2, 2, 1, true, true, 1.5f, 0, 1024},
        {"Fantastic", 4, 2, 2, 1, 4, 150, 4, 0, 2, 2, 1, true, true, 2.0f, 0, 4096},
    };
    EXPECT_EQ(Quality().GetCurrentIndex(), 3);
    EXPECT_EQ(Quality().GetNames(), (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
    ASSERT_EQ(Quality().GetLevelCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const QualitySetting& l = Quality().GetLevels()[i];
        const auto& e = expected[i];
        EXPECT_EQ(l.name, e.name);
        EXPECT_EQ(l.pixelLightCount, e.lights);
        EXPECT_EQ(l.shadows, e.shadows);
        EXPECT_EQ(l.shadowResolution, e.resolution);
        EXPECT_EQ(l.shadowProjection, e.projection);
        EXPECT_EQ(l.shadowCascades, e.cascades);
        EXPECT_EQ(l.shadowDistance, e.distance);
        EXPECT_EQ(l.blendWeights, e.weights);
        EXPECT_EQ(l.textureQuality, e.texture);
        EXPECT_EQ(l.anisotropicTextures, e.aniso);
        EXPECT_EQ(l.antiAliasing, e.aa);
        EXPECT_EQ(l.vSyncCount, e.vsync);
        EXPECT_EQ(l.softParticles, e.softParticles);
        EXPECT_EQ(l.softVegetation, e.softVegetation);
        EXPECT_FLOAT_EQ(l.lodBias, e.lodBias);
        EXPECT_EQ(l.maximumLODLevel, e.maxLOD);
        EXPECT_EQ(l.particleRaycastBudget, e.budget);
    }
    // Reset applies nothing by itself.
    EXPECT_TRUE(Applied().empty());
}

TEST_F(QualitySettingsTest, ConsistencyCheckClampsEveryLevelField)
{
    // Each row stores one bad value and tests the repaired one. Plain ranges clamp to the nearer
    // end, such as shadows 5 to 2. Fields with a fixed set of values drop to the next lower one:
    // anti-aliasing 3 becomes 2 and 6 becomes 4, cascades 3 becomes 2. Below the smallest they
    // rise to it, as with blendWeights 0 to 1.
    const struct
    {
        const char* what;
        std::function<void(QualitySetting&)> store;
        std::function<bool(const QualitySetting&)> repaired;
    } cases[] = {
        {"antiAliasing 1", [](QualitySetting& l) { l.antiAliasing = 1; }, [](const QualitySetting& l) { return l.antiAliasing == 0; }},
        {"antiAliasing 3", [](QualitySetting& l) { l.antiAliasing = 3; }, [](const QualitySetting& l) { return l.antiAliasing == 2; }},
        {"antiAliasing 6", [](QualitySetting& l) { l.antiAliasing = 6; }, [](const QualitySetting& l) { return l.antiAliasing == 4; }},
        {"antiAliasing 16", [](QualitySetting& l) { l.antiAliasing = 16; }, [](const QualitySetting& l) { return l.antiAliasing == 8; }},
        {"shadowCascades 3", [](QualitySetting& l) { l.shadowCascades = 3; }, [](const QualitySetting& l) { return l.shadowCascades == 2; }},
        {"shadowCascades 0", [](QualitySetting& l) { l.shadowCascades = 0; }, [](const QualitySetting& l) { return l.shadowCascades == 1; }},
        {"shadowCascades 9", [](QualitySetting& l) { l.shadowCascades = 9; }, [](const QualitySetting& l) { return l.shadowCascades == 4; }},
        {"blendWeights 3", [](QualitySetting& l) { l.blendWeights = 3; }, [](const QualitySetting& l) { return l.blendWeights == 2; }},
        {"blendWeights 0", [](QualitySetting& l) { l.blendWeights = 0; }, [](const QualitySetting& l) { return l.blendWeights == 1; }},
        {"lodBias -1", [](QualitySetting& l) { l.lodBias = -1.0f; }, [](const QualitySetting& l) { return l.lodBias == 0.0f; }},
        {"pixelLightCount -2", [](QualitySetting& l) { l.pixelLightCount = -2; }, [](const QualitySetting& l) { return l.pixelLightCount == 0; }},
        {"shadows 5", [](QualitySetting& l) { l.shadows = 5; }, [](const QualitySetting& l) { return l.shadows == 2; }},
        {"shadowResolution -1", [](QualitySetting& l) { l.shadowResolution = -1; }, [](const QualitySetting& l) { return l.shadowResolution == 0; }},
        {"shadowProjection 2", [](QualitySetting& l) { l.shadowProjection = 2; }, [](const QualitySetting& l) { return l.shadowProjection == 1; }},
        {"shadowDistance -3", [](QualitySetting& l) { l.shadowDistance = -3.0f; }, [](const QualitySetting& l) { return l.shadowDistance == 0.0f; }},
        {"textureQuality 11", [](QualitySetting& l) { l.textureQuality = 11; }, [](const QualitySetting& l) { return l.textureQuality == 10; }},
        {"anisotropicTextures 4", [](QualitySetting& l) { l.anisotropicTextures = 4; }, [](const QualitySetting& l) { return l.anisotropicTextures == 3; }},
        {"vSyncCount 3", [](QualitySetting& l) { l.vSyncCount = 3; }, [](const QualitySetting& l) { return l.vSyncCount == 2; }},
        {"maximumLODLevel 8", [](QualitySetting& l) { l.maximumLODLevel = 8; }, [](const QualitySetting& l) { return l.maximumLODLevel == 7; }},
        // Left alone.
        {"particleRaycastBudget -5", [](QualitySetting& l) { l.particleRaycastBudget = -5; }, [](const QualitySetting& l) { return l.particleRaycastBudget == -5; }},
        {"anisotropicTextures 3", [](QualitySetting& l) { l.anisotropicTextures = 3; }, [](const QualitySetting& l) { return l.anisotropicTextures == 3; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts every row from the defaults, so a value left by one row cannot influence the
        // next.
        Quality().Reset();
        // Level 5 is not the current one, as Reset selects 3, so a check that repaired just the
        // current level would fail here.
        c.store(Quality().GetLevels()[5]);
        Quality().CheckConsistency();
        EXPECT_TRUE(c.repaired(Quality().GetLevels()[5]));
    }

    // Six levels give the index range 0 to 5: -4 becomes 0, while 6 and 100 become 5. The raw
    // setter is used because it lets an index outside that range in.
    for (int stored : {-4, 6, 100})
    {
        Quality().SetCurrentIndexRaw(stored);
        Quality().CheckConsistency();
        EXPECT_EQ(Quality().GetCurrentIndex(), stored < 0 ? 0 : 5) << stored;
    }
}

TEST_F(QualitySettingsTest, AnEmptyLevelListIsRepairedToTheSingleGoodLevel)
{
    // With the list empty no index is valid. The repair has to add a level and also bring the
    // stale index 4 down to 0.
    Quality().GetLevels().clear();
    Quality().SetCurrentIndexRaw(4);
    Quality().CheckConsistency();
    ASSERT_EQ(Quality().GetLevelCount(), 1);
    const QualitySetting& good = Quality().GetLevels()[0];
    EXPECT_EQ(good.name, "Good");
    EXPECT_EQ(good.pixelLightCount, 2);
    EXPECT_EQ(good.shadowDistance, 40.0f);
    EXPECT_EQ(good.particleRaycastBudget, 256);
    EXPECT_EQ(Quality().GetCurrentIndex(), 0);

    // Stored data with no levels awakens on the repaired list too.
    Quality().GetLevels().clear();
    Quality().SetCurrentIndexRaw(2);
    Quality().AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(Quality().GetLevelCount(), 1);
    EXPECT_EQ(Quality().GetCurrentIndex(), 0);
}

TEST_F(QualitySettingsTest, AwakeChoosesTheSavedLevelClampedAndAppliesItWithoutTouchingTheScreen)
{
    // The loaded index counts only when no integer is saved. A saved 9 beats a loaded 1 and clamps
    // to 5, and -2 clamps to 0. The string "3" is not taken as a level, so the loaded 4 stays.
    const struct
    {
        const char* saved;
        std::function<void()> store;
        int loaded;
        int chosen;
    } cases[] = {
        {"none", [] {}, 2, 2},
        {"none, loaded index past the end", [] {}, 9, 5},
        {"9", [] { PlayerPrefs::SetInt(kGraphicsQualityPrefKey, 9); }, 1, 5},
        {"-2", [] { PlayerPrefs::SetInt(kGraphicsQualityPrefKey, -2); }, 4, 0},
        {"1", [] { PlayerPrefs::SetInt(kGraphicsQualityPrefKey, 1); }, 4, 1},
        {"not an integer", [] { PlayerPrefs::SetString(kGraphicsQualityPrefKey, "3"); }, 4, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        // Removes the previous row's saved level, which would otherwise decide this row as well.
        PlayerPrefs::DeleteAll();
        c.store();
        ClearApplied();
        Quality().SetCurrentIndexRaw(c.loaded);
        Quality().AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_EQ(Quality().GetCurrentIndex(), c.chosen);
        const QualitySetting& level = Quality().GetLevels()[c.chosen];
        // Comparing the whole list, not just searching it, also proves that awakening made no
        // resolution request.
        EXPECT_EQ(Applied(), (std::vector<std::string>{"aniso " + std::to_string(level.anisotropicTextures),
                                                      "texture-limit " + std::to_string(level.textureQuality)}));
        // The level-of-detail values are pulled by the manager, not found in Applied(), so they
        // have to be read in before they can be checked.
        GetLODManager().ReadQualitySettings(Quality());  // as the culling does
        EXPECT_EQ(GetLODManager().GetLODBias(), level.lodBias);
        EXPECT_EQ(GetLODManager().GetMaximumLODLevel(), 0);
    }
}

TEST_F(QualitySettingsTest, ChangingTheLevelSavesItAndReRequestsTheResolutionOnlyForExpensiveChanges)
{
    // Good -> Beautiful: anti-aliasing 0 -> 2.
    Quality().SetCurrentIndex(4, true);
    EXPECT_EQ(Quality().GetCurrentIndex(), 4);
    EXPECT_EQ(SavedLevel(), 4);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"aniso 2", "texture-limit 0", "resolution 1024x768 full 60"}));
    GetLODManager().ReadQualitySettings(Quality());  // as the culling does
    EXPECT_EQ(GetLODManager().GetLODBias(), 1.5f);
    EXPECT_EQ(GetLODManager().GetMaximumLODLevel(), 0);

    // Beautiful -> Fantastic: same anti-aliasing and vertical-sync count.
    ClearApplied();
    Quality().SetCurrentIndex(5, true);
    EXPECT_FALSE(HasResolutionRequest());
    EXPECT_EQ(SavedLevel(), 5);

    // Without expensive changes the screen is never touched.
    ClearApplied();
    // Going from "Fantastic" to "Fastest" changes anti-aliasing from 2 to 0 and vertical sync from
    // 1 to 0. With true this would request the resolution, so it is the flag that holds it back.
    Quality().SetCurrentIndex(0, false);
    EXPECT_FALSE(HasResolutionRequest());
    EXPECT_EQ(Quality().GetCurrentIndex(), 0);

    // "DecreaseLevel" at level 0 stays there and writes 0 again.
    PlayerPrefs::DeleteKey(kGraphicsQualityPrefKey);
    // Index -1 clamps to 0, the level already current. The key was deleted just before, so reading
    // 0 instead of -99 proves that an unchanged level is still written.
    Quality().SetCurrentIndex(Quality().GetCurrentIndex() - 1, true);
    EXPECT_EQ(Quality().GetCurrentIndex(), 0);
    EXPECT_EQ(SavedLevel(), 0);
    // The clamped index is what gets saved: 42 is stored as 5.
    Quality().SetCurrentIndex(42, false);
    EXPECT_EQ(Quality().GetCurrentIndex(), 5);
    EXPECT_EQ(SavedLevel(), 5);

    // A pending request's size is kept; the current size fills in where none is requested.
    gScreen.requestedWidth = 640;
    gScreen.fullScreen = false;
    ClearApplied();
    // From level 5 to 3 anti-aliasing falls from 2 to 0, so a request is due. The width 640 comes
    // from the pending request; its height is -1, so the current 768 is used.
    Quality().SetCurrentIndex(3, true);
    EXPECT_EQ(Applied().back(), "resolution 640x768 window 60");
}

TEST_F(QualitySettingsTest, AppliedMaximumLODLevelNeverGoesBelowTheStrippedLevel)
{
    // The level manager receives the larger of the two numbers: a level's 1 against the stripped 2
    // gives 2, and 5 against 2 gives 5.
    Quality().SetStrippedMaximumLODLevel(2);
    Quality().GetLevels()[3].maximumLODLevel = 1;
    Quality().ApplyCurrentLevel(-1, false);
    GetLODManager().ReadQualitySettings(Quality());  // as the culling does
    EXPECT_EQ(GetLODManager().GetMaximumLODLevel(), 2);
    Quality().GetLevels()[3].maximumLODLevel = 5;
    Quality().ApplyCurrentLevel(-1, false);
    GetLODManager().ReadQualitySettings(Quality());  // as the culling does
    EXPECT_EQ(GetLODManager().GetMaximumLODLevel(), 5);

    // Without a level-of-detail manager only the texture settings are applied.
    DestroyLODManager();
    ClearApplied();
    Quality().ApplyCurrentLevel(-1, false);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"aniso 1", "texture-limit 0"}));
    EXPECT_FALSE(HasLODManager());
}

TEST_F(QualitySettingsTest, FieldSettersRepairApplyOrReRequestOnlyWhenTheValueChanges)
{
    Quality().SetLodBias(1.0f);  // Good's own value
    EXPECT_TRUE(Applied().empty());
    // The bias is raised to 0 and the level applied again, which shows as the two texture lines
    // even though neither texture value changed.
    Quality().SetLodBias(-2.0f);
    EXPECT_EQ(Quality().GetCurrent().lodBias, 0.0f);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"aniso 1", "texture-limit 0"}));
    GetLODManager().ReadQualitySettings(Quality());  // as the culling does
    EXPECT_EQ(GetLODManager().GetLODBias(), 0.0f);

    ClearApplied();
    Quality().SetMasterTextureLimit(12);
    EXPECT_EQ(Quality().GetCurrent().textureQuality, 10);
    EXPECT_EQ(Applied()[1], "texture-limit 10");
    ClearApplied();
    // "Good" already has 2, and 3 is repaired to 2, so the stored value ends up the same. The two
    // lines show that the comparison is made with the value passed in, before the repair.
    Quality().SetBlendWeights(3);
    EXPECT_EQ(Quality().GetCurrent().blendWeights, 2);
    EXPECT_EQ(Applied().size(), 2u);
    ClearApplied();
    // Both are the values "Good" already holds, so neither call may apply anything.
    Quality().SetParticleRaycastBudget(256);
    Quality().SetMaximumLODLevel(0);
    EXPECT_TRUE(Applied().empty());

    // Anti-aliasing and vertical sync re-request the resolution instead of applying the level.
    Quality().SetAntiAliasing(3);
    EXPECT_EQ(Quality().GetCurrent().antiAliasing, 2);
    EXPECT_EQ(Applied(), (std::vector<std::string>{"resolution 1024x768 full 60"}));
    ClearApplied();
    // 2 is the value left by the repair of 3 above, and 1 is the vertical-sync count of "Good", so
    // neither is a change.
    Quality().SetAntiAliasing(2);
    Quality().SetVSyncCount(1);
    EXPECT_TRUE(Applied().empty());
    Quality().SetVSyncCount(7);
    EXPECT_EQ(Quality().GetCurrent().vSyncCount, 2);
    EXPECT_EQ(Applied().size(), 1u);

    // The plain setters store (clamped where stated) and push nothing out.
    ClearApplied();
    // This setter does not clamp: -4 stays until a consistency check, which would make it 0.
    Quality().SetPixelLightCount(-4);
    Quality().SetShadowCascades(3);
    Quality().SetShadowDistance(-1.0f);
    Quality().SetShadowProjection(5);
    Quality().SetSoftVegetation(false);
    const QualitySetting& good = Quality().GetCurrent();
    EXPECT_EQ(good.pixelLightCount, -4);
    EXPECT_EQ(good.shadowCascades, 2);
    EXPECT_EQ(good.shadowDistance, 0.0f);
    EXPECT_EQ(Quality().GetShadowDistance(), 0.0f);
    EXPECT_EQ(good.shadowProjection, 1);
    EXPECT_FALSE(good.softVegetation);
    EXPECT_TRUE(Applied().empty());
    // Only the current level changed, and nothing was saved.
    EXPECT_EQ(Quality().GetLevels()[4].pixelLightCount, 3);
    EXPECT_EQ(SavedLevel(), -99);
}

TEST_F(QualitySettingsTest, LevelsAreStoredInTheirStoredOrder)
{
    // Keeps just "Fastest", whose defaults fill every field not set below. The index must follow
    // down to 0, the one entry left.
    Quality().GetLevels().resize(1);
    Quality().SetCurrentIndexRaw(0);
    Quality().SetStrippedMaximumLODLevel(3);
    QualitySetting& level = Quality().GetLevels()[0];
    level.name = "Mine";
    level.vSyncCount = 2;
    level.softVegetation = true;

    // The expected bytes: current index, level count, the one level, then the stripped level. The
    // ten values after the name run from pixelLightCount to antiAliasing. The two soft flags take
    // one byte each and are padded before vSyncCount.
    Layout expected;
    expected.I32(0).I32(1).String("Mine");
    expected.I32(0).I32(0).I32(0).I32(1).I32(1).F32(15).I32(1).I32(1).I32(0).I32(0);
    expected.U8(0).U8(1).Align();
    expected.I32(2).F32(0.3f).I32(0).I32(4);
    expected.I32(3);

    MemorySink sink;
    BinaryWriteTransfer writer;
    writer.Init(sink, 0);
    Quality().TransferWrite(writer);
    writer.End();
    EXPECT_EQ(sink.Contents(), expected.bytes);

    // Read back into an object holding the defaults.
    QualitySettings* other = static_cast<QualitySettings*>(ProduceObject<QualitySettings>(kMemDefault, kCreateObjectDefault));
    // Gives the target six levels and index 3, so finding one level and index 0 afterwards proves
    // that the read replaced them.
    other->Reset();
    std::vector<uint8_t> bytes = expected.bytes;
    bytes.resize(bytes.size() + 16, 0);
    // Taken after the resize, which may move the buffer. The source and reader get the unpadded
    // length, so End() must report exactly the written size and not the 16 extra zero bytes.
    uint8_t* block = bytes.data();
    MemoryCacherReadBlocks source(&block, expected.bytes.size(), 1 << 20);
    BinaryReadTransfer reader;
    reader.Init(source, 0, expected.bytes.size(), 0);
    other->TransferRead(reader);
    EXPECT_EQ(reader.End(), expected.bytes.size());
    ASSERT_EQ(other->GetLevelCount(), 1);
    EXPECT_EQ(other->GetLevels()[0].name, "Mine");
    EXPECT_EQ(other->GetLevels()[0].vSyncCount, 2);
    EXPECT_TRUE(other->GetLevels()[0].softVegetation);
    EXPECT_EQ(other->GetStrippedMaximumLODLevel(), 3);
    EXPECT_EQ(other->GetCurrentIndex(), 0);
    DeleteObjectWithLabel(other);

    TypeTree root;
    TypeTreeTransfer typeTree(root, 0, m_Quality, sizeof(QualitySettings));
    Quality().TransferTypeTree(typeTree);
    EXPECT_EQ(root.m_TypeName, "QualitySettings");
    ASSERT_EQ(root.m_Children.size(), 3u);
    auto top = root.m_Children.begin();
    EXPECT_EQ(top->m_FieldName, "m_CurrentQuality");
    EXPECT_EQ(top->m_MetaFlags, 0x800u);
    ++top;
    EXPECT_EQ(top->m_FieldName, "m_QualitySettings");
    // The list field nests its element type two steps down: first child, then that node's last
    // child, named "data".
    const TypeTree& element = top->m_Children.front().m_Children.back();
    EXPECT_EQ(element.m_FieldName, "data");
    EXPECT_EQ(element.m_TypeName, "QualitySetting");
    ++top;
    EXPECT_EQ(top->m_FieldName, "m_StrippedMaximumLODLevel");
    EXPECT_EQ(top->m_MetaFlags, 0u);

    // Stored order, the same as in the byte layout above. Moving a field means changing this list
    // and that layout together.
    const char* const names[] = {"name", "pixelLightCount", "shadows", "shadowResolution", "shadowProjection", "shadowCascades",
                                 "shadowDistance", "blendWeights", "textureQuality", "anisotropicTextures", "antiAliasing",
                                 "softParticles", "softVegetation", "vSyncCount", "lodBias", "maximumLODLevel", "particleRaycastBudget"};
    ASSERT_EQ(element.m_Children.size(), std::size(names));
    size_t i = 0;
    for (const TypeTree& child : element.m_Children)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(child.m_FieldName, names[i]);
        // The alignment flags are masked out so that the remaining bits can be compared alone;
        // alignment is checked separately below.
        uint32_t own = child.m_MetaFlags & ~uint32_t(kAnyChildUsesAlignBytesFlag | kAlignBytesFlag);
        EXPECT_EQ(own, std::string(names[i]) == "softVegetation" ? 0x801u : 0x800u);
        bool aligned = (child.m_MetaFlags & kAlignBytesFlag) != 0;
        // The flag on softVegetation matches the padding after the two one-byte fields.
        // particleRaycastBudget, the last field, carries it too, though the layout above has no
        // padding bytes there.
        EXPECT_EQ(aligned, std::string(names[i]) == "softVegetation" || std::string(names[i]) == "particleRaycastBudget");
        ++i;
    }
}
