// The crash-report natives over a folder of their own.
#include "Runtime/ExportGenerated/CrashReportBindings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Common/TemporaryFolder.h"
#include "External/CrashReporter/CrashReport.h"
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

namespace
{
// A whole report of the crash reporter's format with the given time and no frames or message.
void WriteReport(const std::string& path, uint64_t seconds, uint32_t processID)
{
    std::string bytes = "VZCR";
    auto put = [&bytes](uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    put(1, 4);        // version
    put(11, 4);       // signal
    put(0, 4);        // signal code
    put(0, 8);        // fault address
    put(seconds, 8);  // time
    put(processID, 4);
    put(0, 4);        // frames
    put(0, 4);        // message length
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

// The script's reports come out by time, oldest first, whatever order the folder lists them in;
// a report whose file went away stays in the cache when removing it fails.
TEST_F(ScriptingTest, ScriptCrashReportsAreOrderedByTime)
{
    TemporaryFolder folder("crashscripts");
    SetCrashReportFolderForTests(folder.Path());
    InvokeStatic("VezerTests.DeviceCalls:ForgetCrashReports()", nullptr);
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:CrashReports()", nullptr), "last=null");

    WriteReport(folder.Path() + "/crash-1-1.vzcrash", 30, 1);
    WriteReport(folder.Path() + "/crash-2-2.vzcrash", 10, 2);
    WriteReport(folder.Path() + "/crash-3-3.vzcrash", 20, 3);
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:CrashReports()", nullptr), "last=null") << "read once per process";
    InvokeStatic("VezerTests.DeviceCalls:ForgetCrashReports()", nullptr);
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:CrashReports()", nullptr), "10 20 30 last=30");

    std::filesystem::remove(folder.Path() + "/crash-2-2.vzcrash");
    InvokeStatic("VezerTests.DeviceCalls:RemoveOldestCrashReport()", nullptr);
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:CrashReports()", nullptr), "10 20 30 last=30");
    InvokeStatic("VezerTests.DeviceCalls:RemoveAllCrashReports()", nullptr);
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:CrashReports()", nullptr), "10 last=10");
    EXPECT_TRUE(ListCrashReports(folder.Path()).empty());
    InvokeStatic("VezerTests.DeviceCalls:ForgetCrashReports()", nullptr);
    SetCrashReportFolderForTests("");
}
