/*
 * Checks the player settings as one live object amid process-wide state: its defaults, how it
 * clamps and converts values, and what it passes on to the active color space and the cursor
 * table. The fixture creates a fresh settings object for each test and resets the sRGB capability,
 * the color space and the cursor table around it. Tests of free functions such as
 * PlayerSettingsSetDefaultCursor first put that object in its manager slot, because those
 * functions find the settings there.
 */
#include <gtest/gtest.h>

#include "MiscTestSupport.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/Cursor.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

namespace
{
// Stands in for the texture class: registered under the Texture2D class ID by the fixture.
class FakeTexture2D : public Object
{
public:
    static constexpr int kClassID = kClassTexture2D;
    // ProduceObject passes a creation mode as well as a label, so the constructor must take both
    // although the mode has no use here.
    FakeTexture2D(MemoryLabel label, ObjectCreationMode mode) : Object(label) {}
    int GetClassID() const override { return kClassID; }
};


// Owns the settings object and guards the global state these tests change. The sRGB capability is
// saved and restored, while the color space and cursor table are simply reset on both sides of a
// test.
class PlayerSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineForTests();
        // The class tables outlive a single test, so the class is registered only when no record
        // exists yet; later tests in the same process reuse it.
        if (GetClassRecord(kClassTexture2D) == nullptr)
        {
            RegisterObjectClass(kClassTexture2D, kClassObject, "Texture2D", int(sizeof(FakeTexture2D)), &ProduceObject<FakeTexture2D>, false);
            RunClassRegistration();  // rebuilds the derivation matrix with the stand-in
        }
        // The device's capabilities as the player settings read them: no linear rendering.
        m_SavedSRGB = GetGraphicsCaps().hasSRGBReadWrite;
        // Switched off before the settings object exists, so that creation and the first awake
        // already see a device without linear rendering. Tests that need it turn it on themselves.
        GetGraphicsCaps().hasSRGBReadWrite = false;
        // -1 is the unset state. AwakeAfterLoad fills in the color space only from there, so a
        // value left by an earlier test would hide its effect.
        SetActiveColorSpace(-1);
        DestroyCursorTable();
        m_Settings = static_cast<PlayerSettings*>(CreateObjectOfClass(kClassPlayerSettings, 0, kMemDefault, kCreateObjectDefault));
        ASSERT_NE(m_Settings, nullptr);
    }
    void TearDown() override
    {
        // The slot is emptied before the object is destroyed, so it never points at a dead object.
        // Tests that install the settings may therefore end without clearing the slot.
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
        DestroyObjectNow(m_Settings);
        GetGraphicsCaps().hasSRGBReadWrite = m_SavedSRGB;
        SetActiveColorSpace(-1);
        DestroyCursorTable();
    }

    PlayerSettings& Settings() { return *m_Settings; }
    bool m_SavedSRGB = false;
    PlayerSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(PlayerSettingsTest, NewSettingsHoldTheDefaultsOfTheStoredRecord)
{
    const PlayerSettings& s = Settings();
    EXPECT_FALSE(s.m_AndroidProfiler);
    EXPECT_EQ(s.m_DefaultScreenOrientation, 0);
    EXPECT_EQ(s.m_TargetDevice, 2);
    EXPECT_EQ(s.m_TargetGlesGraphics, 1);
    EXPECT_EQ(s.m_TargetResolution, 0);
    EXPECT_EQ(s.m_AccelerometerFrequency, 60);
    EXPECT_EQ(s.m_CompanyName, "");
    EXPECT_EQ(s.m_ProductName, "");
    EXPECT_EQ(s.m_DefaultCursor.GetInstanceID(), 0);
    EXPECT_EQ(s.m_CursorHotspot, Vector2f(0.0f, 0.0f));
    EXPECT_EQ(s.m_DefaultScreenWidth, 1024);
    EXPECT_EQ(s.m_DefaultScreenHeight, 768);
    EXPECT_EQ(s.m_DefaultScreenWidthWeb, 960);
    EXPECT_EQ(s.m_DefaultScreenHeightWeb, 600);
    EXPECT_EQ(s.m_RenderingPath, 1);
    EXPECT_EQ(s.m_ActiveColorSpace, 0);
    EXPECT_TRUE(s.m_MTRendering);
    EXPECT_FALSE(s.m_UseDX11);
    EXPECT_EQ(s.GetIOSShowActivityIndicatorOnLoading(), -1);
    EXPECT_EQ(s.m_AndroidShowActivityIndicatorOnLoading, -1);
    EXPECT_EQ(s.m_DisplayResolutionDialog, 1);
    // All four orientations are allowed: 1 for portrait, 8 for landscape right and 6 for the other
    // two together make 15.
    EXPECT_EQ(s.GetAllowedOrientationMask(), 15);
    EXPECT_TRUE(s.m_UseOSAutorotation);
    EXPECT_TRUE(s.GetUse32BitDisplayBuffer());
    EXPECT_FALSE(s.m_Use24BitDepthBuffer);
    EXPECT_TRUE(s.m_DefaultIsFullScreen);
    EXPECT_TRUE(s.m_DefaultIsNativeResolution);
    EXPECT_FALSE(s.GetRunInBackground());
    EXPECT_FALSE(s.m_CaptureSingleScreen);
    EXPECT_FALSE(s.m_OverrideIPodMusic);
    EXPECT_FALSE(s.m_PrepareIOSForRecording);
    EXPECT_TRUE(s.m_EnableHWStatistics);
    EXPECT_TRUE(s.m_UsePlayerLog);
    // Joined with ||, the four flags must all be false for this to pass; a failure does not tell
    // which one was set.
    EXPECT_FALSE(s.m_StripPhysics || s.m_ForceSingleInstance || s.m_ResizableWindow || s.m_Reserved);
    EXPECT_TRUE(s.m_GpuSkinning);
    EXPECT_FALSE(s.m_XboxEnableAvatar || s.m_XboxEnableKinect || s.m_XboxEnableKinectAutoTracking || s.m_XboxEnableFitness);
    EXPECT_EQ(s.m_MacFullscreenMode, 2);
    EXPECT_EQ(s.m_XboxSpeechDB, 0u);
    EXPECT_FALSE(s.m_XboxEnableHeadOrientation);
    EXPECT_EQ(s.m_WiiHio2Usage, -1);
    EXPECT_EQ(s.m_WiiLoadingScreenRectPlacement, 0);
    EXPECT_EQ(s.m_WiiLoadingScreenBackground.r, 1.0f);
    EXPECT_EQ(s.m_WiiLoadingScreenBackground.a, 1.0f);
    EXPECT_EQ(s.m_WiiLoadingScreenPeriod, 1000);
    EXPECT_EQ(s.m_WiiLoadingScreenFileName, "");
    EXPECT_EQ(s.m_WiiLoadingScreenRect, Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    const AspectRatios& ratios = s.m_SupportedAspectRatios;
    EXPECT_TRUE(ratios.m_4_3 && ratios.m_5_4 && ratios.m_16_10 && ratios.m_16_9 && ratios.m_Others);
    EXPECT_EQ(s.m_IPhoneBundleIdentifier, "com.Company.ProductName");
    EXPECT_EQ(s.GetAbsoluteURL(), "");
    EXPECT_EQ(s.GetSrcValue(), "");
}

TEST_F(PlayerSettingsTest, ConsistencyCheckClampsRenderingPathAndColorSpaceOnly)
{
    // Path 5 drops to 2 and -1 rises to 0, so the path range is 0 to 2. Space -3 rises to 0 and 4
    // drops to 1. The last two cases lie within both ranges and stay as they are.
    const struct
    {
        int renderingPath, colorSpace;
        int expectedPath, expectedSpace;
    } cases[] = {{5, -3, 2, 0}, {-1, 4, 0, 1}, {0, 1, 0, 1}, {2, 0, 2, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.renderingPath);
        Settings().m_RenderingPath = c.renderingPath;
        Settings().m_ActiveColorSpace = c.colorSpace;
        // 9 is none of the values the conversion test uses. It must come through unchanged, which
        // shows that the check leaves this field alone.
        Settings().m_TargetResolution = 9;
        Settings().CheckConsistency();
        EXPECT_EQ(Settings().m_RenderingPath, c.expectedPath);
        EXPECT_EQ(Settings().m_ActiveColorSpace, c.expectedSpace);
        EXPECT_EQ(Settings().m_TargetResolution, 9);
    }
}

// Only 1 and 2 change, to 6 and 0. Both results map to themselves, so converting a value twice
// gives the same as converting it once; values outside the table's range, such as -1, pass
// through.
TEST_F(PlayerSettingsTest, OldTargetResolutionValuesConvert)
{
    const int stored[] = {0, 1, 2, 3, 4, 5, 6, 7, -1};
    const int converted[] = {0, 6, 0, 3, 4, 5, 6, 7, -1};
    for (size_t i = 0; i < std::size(stored); ++i)
        EXPECT_EQ(PlayerSettings::ConvertOldTargetResolution(stored[i]), converted[i]) << stored[i];
}

TEST_F(PlayerSettingsTest, AwakeSetsTheActiveColorSpaceOnlyWhileItIsUnset)
{
    // Without linear rendering the desired linear space gives an active gamma space.
    Settings().m_ActiveColorSpace = kLinearColorSpace;
    Settings().AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
    // The fallback touches only the active space. The setting keeps the linear wish, which is why
    // a later awake on a capable device can still honour it.
    EXPECT_EQ(Settings().m_ActiveColorSpace, kLinearColorSpace);
    EXPECT_EQ(GetPlayerColorSpaceIfSupported(Settings()), kGammaColorSpace);

    // Already set: kept.
    GetGraphicsCaps().hasSRGBReadWrite = true;
    Settings().AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(GetActiveColorSpace(), kGammaColorSpace);
    // This function answers from the capability as it is now, so it may differ from the active
    // space, which was fixed by the first awake.
    EXPECT_EQ(GetPlayerColorSpaceIfSupported(Settings()), kLinearColorSpace);

    // Back to unset, the next awake chooses again and this time finds linear rendering supported.
    SetActiveColorSpace(-1);
    Settings().AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(GetActiveColorSpace(), kLinearColorSpace);
}

TEST_F(PlayerSettingsTest, AutorotationFlagsAndOrientationCodes)
{
    Settings().m_AllowedAutorotateToPortraitUpsideDown = false;
    Settings().m_AllowedAutorotateToLandscapeLeft = false;
    EXPECT_TRUE(Settings().GetAutorotationAllowed(0));
    EXPECT_FALSE(Settings().GetAutorotationAllowed(1));
    // Codes 1 and 3 are the two orientations switched off above; 0 and 2 keep their default of
    // allowed.
    EXPECT_TRUE(Settings().GetAutorotationAllowed(2));
    EXPECT_FALSE(Settings().GetAutorotationAllowed(3));
    // Portrait 1 and landscape right 8.
    EXPECT_EQ(Settings().GetAllowedOrientationMask(), 9);
    {
        ConsoleOutput console;
        // A code outside 0 to 3 is refused with false and a console message. The message is looked
        // for once, after both calls, so it does not show which of them printed it.
        EXPECT_FALSE(Settings().GetAutorotationAllowed(4));
        EXPECT_FALSE(Settings().GetAutorotationAllowed(-1));
        EXPECT_TRUE(console.Contains("orientation out of range"));
    }

    const int stored[] = {0, 1, 2, 3, 4, 5, -1};
    // The screen codes are not simply the stored ones plus one: 2 gives 4 and 3 stays 3. Values
    // outside 0 to 4 give 0.
    const int screen[] = {1, 2, 4, 3, 5, 0, 0};
    for (size_t i = 0; i < std::size(stored); ++i)
    {
        Settings().m_DefaultScreenOrientation = stored[i];
        EXPECT_EQ(Settings().GetScreenManagerOrientation(), screen[i]) << stored[i];
    }
}

TEST_F(PlayerSettingsTest, GraphicsStartStoresTheDefaultCursorWhenItIsATexture)
{
    // No settings in the slot: nothing.
    PlayerSettingsSetDefaultCursor();
    EXPECT_FALSE(GetCursorTable().defaultSet);

    SetManagerInSlot(kPlayerSettingsSlot, m_Settings);
    ASSERT_EQ(GetPlayerSettingsIfExists(), m_Settings);

    // A reference that does not resolve, or resolves to something other than a texture: no cursor.
    Settings().m_DefaultCursor.SetInstanceID(-99990);
    PlayerSettingsSetDefaultCursor();
    EXPECT_FALSE(GetCursorTable().defaultSet);
    // The settings' own ID names a live object of the wrong class, so this reaches the type check
    // rather than the failed lookup above.
    Settings().m_DefaultCursor.SetInstanceID(m_Settings->GetInstanceID());
    PlayerSettingsSetDefaultCursor();
    EXPECT_FALSE(GetCursorTable().defaultSet);

    Object* texture = CreateObjectOfClass(kClassTexture2D, 0, kMemDefault, kCreateObjectDefault);
    ASSERT_NE(texture, nullptr);
    Settings().m_DefaultCursor.SetInstanceID(texture->GetInstanceID());
    Settings().m_CursorHotspot = Vector2f(4.0f, 12.0f);
    PlayerSettingsSetDefaultCursor();
    EXPECT_TRUE(GetCursorTable().defaultSet);
    EXPECT_EQ(GetCursorTable().defaultCursor.textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(GetCursorTable().defaultCursor.hotspotX, 4.0f);
    // The X coordinate is read from the default cursor and Y from the current one, so the test
    // also shows that setting the default updates the cursor in use.
    EXPECT_EQ(GetCursorTable().currentCursor.hotspotY, 12.0f);
    // The settings refer to the texture by instance ID and the fixture destroys only the settings,
    // so the test has to destroy the texture itself.
    DestroyObjectNow(texture);
}

TEST_F(PlayerSettingsTest, ClassInitialisationRegistersTheOldScreenSizeFieldNames)
{
    const TransferNameConversions::FieldRenames& renames = TransferNameConversions::Get()->GetFieldRenames();
    for (auto [current, old] : {std::pair{"defaultScreenWidthWeb", "defaultWebScreenWidth"}, std::pair{"defaultScreenHeightWeb", "defaultWebScreenHeight"}})
    {
        // Renames are keyed by class name and current field name, and the entry holds a set of old
        // names; count is therefore 1 or 0.
        auto found = renames.find({"PlayerSettings", current});
        ASSERT_NE(found, renames.end()) << current;
        EXPECT_EQ(found->second.count(old), 1u) << old;
    }
}

TEST_F(PlayerSettingsTest, TheApplicationsRunInBackgroundIsTheSettingOfTheSettingsInSlotZero)
{
    // With the slot empty the setter's value is dropped and the getter answers false. The object
    // still exists, yet stays untouched because the functions reach it only through the slot.
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    ApplicationSetRunInBackground(true);
    EXPECT_FALSE(ApplicationGetRunInBackground());
    EXPECT_FALSE(Settings().GetRunInBackground());

    SetManagerInSlot(kPlayerSettingsSlot, m_Settings);
    ApplicationSetRunInBackground(true);
    EXPECT_TRUE(Settings().GetRunInBackground());
    EXPECT_TRUE(ApplicationGetRunInBackground());
    ApplicationSetRunInBackground(false);
    EXPECT_FALSE(Settings().GetRunInBackground());
    SetManagerInSlot(kPlayerSettingsSlot, nullptr);
    // Turning the flag on can also resume a paused player, so the test resets player state that
    // the fixture does not cover.
    ResetPlayerStateForTests();
}
