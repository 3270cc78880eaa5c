// The player on the build's demo data, twice with the same user folders: the first run stores
// values in the save store, advances an achievement to its target (reported once) and writes the
// save file; the second reads them back. No stored value is in the file as plain text.
#include "AppTestSupport.h"
#include "Classes/ShellTestSupport.h"
#include "Common/CountInText.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

namespace
{
// Every path below the folder, relative to it, sorted; but for the user folders that runs without
// their own leave in the bundle ("xdg"), which other tests may fill meanwhile.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> entries;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error); !error && it != std::filesystem::recursive_directory_iterator();
         it.increment(error))
    {
        const std::string entry = std::filesystem::relative(it->path(), folder).string();
        if (entry == "xdg")
            it.disable_recursion_pending();
        else
            entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}
} // namespace

// With HOME and XDG_DATA_HOME both relative no data folder is known: the save, the Game Center
// store and the crash reports each say so once and write nothing, neither in the folder the player
// started from, nor beside its data, nor at the filesystem's root.
TEST(SaveDemoRun, WithoutADataFolderNothingIsWrittenAndEachStoreSaysSoOnce)
{
    const std::string buildBundle = DemoBundleFolder();
    if (!IsRegularFile(JoinPath(buildBundle, "Data/mainData")) || !IsRegularFile(JoinPath(buildBundle, "Data/Managed/Assembly-CSharp.dll")))
        GTEST_SKIP() << "no demo data with scripts in " << buildBundle << "/Data";
    const std::string working = MakeTempFolder("savedemo-nofolder");
    const std::vector<std::string> bundleBefore = Entries(buildBundle);
    PlayerRunSettings settings;
    settings.bundle = buildBundle;
    settings.userData = "relative-data";
    settings.workingFolder = working;
    settings.environment = {"HOME=relative-home"};
    const PlayerRun run = RunPlayerBinary(settings, {"-frames", "30"});
    const std::vector<std::string> left = Entries(working);
    const std::vector<std::string> bundleAfter = Entries(buildBundle);
    DeleteTree(working);

    EXPECT_EQ(run.exitStatus, 0) << run.output;
    auto count = [&](const std::string& text) { return static_cast<int>(CountInText(run.output, text)); };
    EXPECT_EQ(count("SaveLocation: no data folder is known"), 1) << run.output;
    EXPECT_EQ(count("SaveDemo: progress.sav was not written"), 1) << run.output;
    EXPECT_EQ(count("SaveDemo: wrote"), 0) << run.output;
    EXPECT_EQ(count("No data folder is known (HOME and XDG_DATA_HOME name no absolute folder); crash reports are not written."), 1) << run.output;
    EXPECT_EQ(count("No data folder is known (HOME and XDG_DATA_HOME name no absolute folder); the Game Center store is kept for this run only"), 1)
        << run.output;
    EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
    EXPECT_EQ(bundleAfter, bundleBefore);
    EXPECT_FALSE(IsRegularFile("/progress.sav"));
}
