// The player twice on the build's demo data with the same user folders: the language tables load
// the demo's English and German tables, the first run starts in English, switches to German and
// hears the broadcast; the second run reads German back from the saved choice.
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

TEST(LanguageDemoRun, TheFirstRunSwitchesToGermanAndTheSecondReadsItBack)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string userData = MakeTempFolder("demolanguages");
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = userData;
    const PlayerRun first = RunPlayerBinary(settings, {"-frames", "3"});
    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "3"});
    DeleteTree(userData);
    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_TRUE(HasLinesInOrder(first.output, {
                                                  "Languages: Language Demo heard that the language is now en",
                                                  "Languages: available de, en; starting in en",
                                                  "Languages: [en] Welcome, traveller! / Safe roads & fair winds",
                                                  "Languages: Language Demo heard that the language is now de",
                                                  "Languages: [de] Willkommen, Reisender! / Gute Wege & guten Wind",
                                              }))
        << first.output;
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, {
                                                   "Languages: available de, en; starting in de",
                                                   "Languages: [de] Willkommen, Reisender! / Gute Wege & guten Wind",
                                                   "Languages: the saved language de was read back",
                                               }))
        << second.output;
    EXPECT_EQ(second.output.find("LanguageTables:"), std::string::npos) << second.output;
    EXPECT_EQ(first.output.find("Exception"), std::string::npos) << first.output;
}
