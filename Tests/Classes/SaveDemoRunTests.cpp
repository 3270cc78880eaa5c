// The player on the build's demo data, twice with the same user folders: the first run stores
// values in the save store, advances an achievement to its target (reported once) and writes the
// save file; the second reads them back. No stored value is in the file as plain text.
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

TEST(SaveDemoRun, TheFirstRunStoresScrambledValuesAndTheSecondReadsThemBack)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string userData = MakeTempFolder("savedemo");
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = userData;
    const PlayerRun first = RunPlayerBinary(settings, {"-frames", "30"});
    const std::string file = JoinPath(PlayerDocumentsFolder(userData), "progress.sav");
    std::string saved;
    const bool written = ReadTextFile(saved, file);
    const PlayerRun second = RunPlayerBinary(settings, {"-frames", "5"});
    DeleteTree(userData);

    EXPECT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_TRUE(HasLinesInOrder(first.output, {
                                                  "SaveDemo: stored gold 1500, hero Ada Lovelace, volume 0.75, tutorial done",
                                                  "SaveDemo: achievement vezer.demo.firstsave at 3 of 3, reported True",
                                                  "SaveDemo: wrote progress.sav with 8 pairs",
                                                  // The local Game Center's answer, through the plug-in and its receiver.
                                                  "SaveDemo: Game Center took the report of vezer.demo.firstsave",
                                              }))
        << first.output;
    ASSERT_TRUE(written) << file;
    for (const char* plain : {"1500", "Ada Lovelace", "0.75", "true", "vezer.demo", "demoGold"})
        EXPECT_EQ(saved.find(plain), std::string::npos) << plain << " in " << saved;
    EXPECT_EQ(second.exitStatus, 0) << second.output;
    EXPECT_TRUE(HasLinesInOrder(second.output, {
                                                   "SaveDemo: read back gold 1500, hero Ada Lovelace, volume 0.75, tutorial done True, 8 pairs from the file",
                                                   "SaveDemo: achievement vezer.demo.firstsave at 3 of 3, reported True after one more advance",
                                               }))
        << second.output;
}
