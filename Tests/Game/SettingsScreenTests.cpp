// The options panel by touch: the volume sliders and the line closing shows, the language
// buttons, signing out and the way to the account form.
#include "ScreenTest.h"

namespace
{
class SettingsScreenTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"SettingsScreen", "UIProgressSlider"});
        AddGameTestScripts({"LanguageFlagButton"});
    }
};
} // namespace

TEST_F(SettingsScreenTest, SlidersSetTheVolumesAndClosingShowsTheFirstChangeOnly)
{
    PlayScreen("SettingsScreenTables.VolumesAndTheirLines");
}

TEST_F(SettingsScreenTest, OpeningFollowsTheGuideFlagAndMarksTheCurrentLanguage)
{
    PlayScreen("SettingsScreenTables.OpeningByGuideAndLanguage");
}

TEST_F(SettingsScreenTest, ALanguageIsConfirmedStoredAndAppliedOrKeptWithoutTables)
{
    PlayScreen("SettingsScreenTables.LanguagesConfirmedAndApplied");
}

TEST_F(SettingsScreenTest, TheFirstTapOnTheCurrentLanguageAsksNothingWhateverTheStoreHolds)
{
    PlayScreen("SettingsScreenTables.FirstTapOnTheCurrentLanguage");
}

TEST_F(SettingsScreenTest, SigningOutForgetsNameTokenAndKeysWithoutAnAccountTheFormLoads)
{
    PlayScreen("SettingsScreenTables.SignOutAndAccountForm");
}
