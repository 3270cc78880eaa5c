// The language tables over a resource table of the fixture's texts (Tests/Game/data/Languages):
// German and English with both tables, French with a broken first table and no second one.
#include "GameScriptTest.h"

#include "Runtime/Mono/MonoBehaviour.h"

namespace
{
// Brackets each test between Save() and CleanUp() of the table class, so what a case changes in
// the saved language does not reach the next test. The settings asset is not added in SetUp: each
// test that needs it calls AddSettings() itself, because one test depends on its absence.
class LanguageTablesTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failed base SetUp still
        // returns here and has to be asked about before its host is used.
        if (HasFatalFailure())
            return;
        for (const char* name : {"en_Main", "en_Items", "de_Main", "de_Items", "fr_Main"})
        {
            // One path serves as resource name and file name: "de_Items" becomes the resource
            // Languages/de_Items, read from Languages/de_Items.txt. No fr_Items is listed, which
            // makes the missing second table.
            const std::string path = std::string("Languages/") + name;
            AddTextResource(path.c_str(), (path + ".txt").c_str());
        }
        // The widget toolkit's own language files.
        AddTextResource("UI/English", "Languages/ui_English.txt");
        AddTextResource("UI/Deutsch", "Languages/ui_Deutsch.txt");
        // The scripts the tables add to their objects.
        for (const char* script : {"LocalizedGuiTexture", "UIDropDownList", "UILocalizationTable", "LanguagePicker", "UILabel", "UIWidgetPanel"})
            ASSERT_NE(GameScript(script), nullptr);
        ASSERT_NE(GameTestScript("LanguageListener"), nullptr);
        ASSERT_EQ(Run("VezerGameTests.LanguageTableCases:Save()"), "");
    }
    void TearDown() override
    {
        // EXPECT and not ASSERT, so that the base TearDown below still runs when the clean-up
        // reports an error.
        EXPECT_EQ(Run("VezerGameTests.LanguageTableCases:CleanUp()"), "");
        GameScriptTest::TearDown();
    }

    // Has to run before the table call of a test, as the asset is looked up by its resource path
    // during that call.
    void AddSettings()
    {
        MonoBehaviour* settings = NewUnattachedBehaviour(GameScript("LanguageSettings"));
        ASSERT_NE(settings, nullptr);
        settings->SetName("LanguageSettings");
        AddResource("Languages/LanguageSettings", *settings);
    }
};
} // namespace

TEST_F(LanguageTablesTest, TheLanguageComesFromTheSavedChoiceTheDeviceItsCultureOrTheDefault)
{
    AddSettings();
    EXPECT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:Choose()"), "");
}

TEST_F(LanguageTablesTest, TextsAreTrimmedAndDecodedAndMissingKeysAndTablesShow)
{
    AddSettings();
    EXPECT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:Texts()"), "");
}

TEST_F(LanguageTablesTest, LanguageCodesAreCasedInvariantlyAndMapTheSystemLanguages)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:Casing()"), "");
}

TEST_F(LanguageTablesTest, EveryLoadIsBroadcastToActiveObjectsAndSwitchingBackUsesTheCache)
{
    AddSettings();
    // ASSERT, since the broadcast check means nothing over a scene that was not arranged.
    ASSERT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:BroadcastArrange()"), "");
    EXPECT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:Broadcast()"), "");
}

TEST_F(LanguageTablesTest, LocalizedTexturesLogTargetsTheyCannotChange)
{
    AddSettings();
    EXPECT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:Textures()"), "");
}

TEST_F(LanguageTablesTest, TheLanguagePickerListsTheToolkitsFilesAndSwitchesItsLanguage)
{
    ASSERT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:PickerArrange()"), "");
    {
        // The capture covers just the picker's first frame; its scope ends before Picker() is run
        // and judged.
        ConsoleOutput console;
        RunFrames(1);
    }
    EXPECT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:Picker()"), "");
}

TEST_F(LanguageTablesTest, WithoutTheSettingsAssetStartUpLogsAndLeavesNoLanguage)
{
    // AddSettings() is left out on purpose: the absent asset is the case under test.
    EXPECT_EQ(RunQuietly("VezerGameTests.LanguageTableCases:WithoutSettings()"), "");
}
