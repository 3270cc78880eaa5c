// The crash-report natives over a folder of their own.
#include "Runtime/ExportGenerated/CrashReportBindings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Common/TemporaryFolder.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

TEST_F(ScriptingTest, CrashReportNativesListReadAndRemoveOnlyReports)
{
    TemporaryFolder folder("crashbindings");
    const std::string reports = folder.Path() + "/CrashReports";
    SetCrashReportFolderForTests(reports);
    // No folder: nothing listed, nothing removed.
    EXPECT_EQ(0, ManagedArrayLength(CrashReportGetReports()));
    EXPECT_FALSE(CrashReportRemoveReport(NewManagedString("crash-1-1.vzcrash")));

    std::filesystem::create_directory(reports);
    const std::string corpus = std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/crash_report/";
    std::filesystem::copy_file(corpus + "valid", reports + "/crash-1700000000-42.vzcrash");
    std::filesystem::copy_file(corpus + "truncated", reports + "/crash-1700000001-43.vzcrash");
    std::filesystem::copy_file(corpus + "valid", reports + "/readme.txt");

    MonoArray* names = CrashReportGetReports();
    ASSERT_EQ(2, ManagedArrayLength(names));
    EXPECT_EQ("crash-1700000000-42.vzcrash", ManagedStringToStdString(*ManagedArrayElement<MonoString*>(names, 0)));

    double time = -1.0;
    MonoString* text = nullptr;
    CrashReportGetReportData(NewManagedString("crash-1700000000-42.vzcrash"), &time, &text);
    EXPECT_EQ(1700000000.0, time);
    const std::string report = ManagedStringToStdString(text);
    EXPECT_NE(std::string::npos, report.find("Vezer 1.0\nSignal: 11 (SIGSEGV)")) << report;
    EXPECT_NE(std::string::npos, report.find("0x0000000000402000")) << report;

    // A damaged report and a name the folder does not list leave the outputs as they were.
    for (const char* name : {"crash-1700000001-43.vzcrash", "readme.txt", "../CrashReports/crash-1700000000-42.vzcrash"})
    {
        time = -1.0;
        text = nullptr;
        CrashReportGetReportData(NewManagedString(name), &time, &text);
        EXPECT_EQ(-1.0, time) << name;
        EXPECT_EQ(nullptr, text) << name;
    }
    EXPECT_FALSE(CrashReportRemoveReport(NewManagedString("readme.txt")));
    EXPECT_TRUE(CrashReportRemoveReport(NewManagedString("crash-1700000000-42.vzcrash")));
    EXPECT_EQ(1, ManagedArrayLength(CrashReportGetReports()));
    SetCrashReportFolderForTests("");
}
