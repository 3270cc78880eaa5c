// Crash reports: a crashing child's report read back, the reader's refusals, and the names the
// reader accepts.
#include "External/CrashReporter/CrashReport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "Common/TemporaryFolder.h"
#include "Fuzz/CrashReportFuzzTarget.h"

namespace
{
// The stream-buffer iterators take every byte as it is, whitespace included. A file that cannot be
// opened gives an empty vector, not an error, so a caller that builds on the bytes has to check
// for that first.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Runs body in a child with the reporter installed; answers the signal that ended it (0: none).
template <typename Body>
int CrashChild(const std::string& folder, Body body)
{
    // The parent and the child both go on from here, but only the parent returns: the child ends
    // in body's signal or in _exit.
    const pid_t child = fork();
    if (child == 0)
    {
        // The child's crashes end it by their signal after the report, whatever handler the test
        // process had (the sanitizer build's own would end it with an exit status).
        for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP})
            std::signal(signal, SIG_DFL);
        // Installed after the default actions are set, since setting them later would undo
        // whatever handlers the reporter puts in place.
        InstallCrashReporter(folder, "test player 1.0");
        body();
        // Reached only when body returns. _exit skips the exit handlers and buffered output copied
        // from the test process, which exit would run or print a second time.
        _exit(0);
    }
    int status = 0;
    // Waits for the child's end, so a report it writes is finished before the caller looks in the
    // folder.
    waitpid(child, &status, 0);
    // WTERMSIG has a meaning only for a child ended by a signal; an exit with whatever status
    // answers 0.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// The target is volatile, so the compiler has to keep the store even though nothing reads the
// value.
volatile int* g_Null = nullptr;

// A real bad access, which the undefined-behaviour checker of the sanitizer build would otherwise
// stop before the signal is raised.
__attribute__((no_sanitize("undefined"))) void StoreThroughNull() { *g_Null = 1; }
} // namespace

TEST(CrashReportTest, ACrashingChildLeavesAReportThatReadsBack)
{
    TemporaryFolder folder("crashreports");
    struct Case
    {
        const char* what;
        int signal;
        // A plain function pointer: the lambdas in the table fit because they capture nothing.
        void (*body)();
    };
    const Case cases[] = {
        {"bad access", SIGSEGV, StoreThroughNull},
        {"abort", SIGABRT, [] { std::abort(); }},
    };
    for (const Case& c : cases)
    {
        // Each case has a folder of its own, so the count of one below holds whatever the case
        // before it left.
        const std::string reports = folder.Path() + "/" + c.what;
        EXPECT_EQ(c.signal, CrashChild(reports, c.body)) << c.what; // the crash still ends the process
        const std::vector<std::string> names = ListCrashReports(reports);
        // Has to stop the test on failure, as names[0] is used next.
        ASSERT_EQ(1u, names.size()) << c.what;
        CrashReportData report;
        std::string error;
        ASSERT_TRUE(LoadCrashReport(reports, names[0], report, error)) << error;
        EXPECT_EQ(uint32_t(c.signal), report.signal);
        // The text CrashChild hands to InstallCrashReporter; the two have to change together.
        EXPECT_EQ("test player 1.0", report.message);
        EXPECT_FALSE(report.frames.empty());
        EXPECT_GT(report.time, 1600000000u);
        EXPECT_NE(0u, report.processID);
        EXPECT_TRUE(DeleteCrashReport(reports, names[0]));
        EXPECT_TRUE(ListCrashReports(reports).empty());
    }
    // A clean exit writes nothing.
    EXPECT_EQ(0, CrashChild(folder.Path() + "/clean", [] {}));
    // CrashChild's 0 tells only that no signal ended the child; the empty list is what shows that
    // no report was written.
    EXPECT_TRUE(ListCrashReports(folder.Path() + "/clean").empty());
}

TEST(CrashReportTest, OnlyListedNamesAreRead)
{
    TemporaryFolder folder("crashnames");
    // One well-formed report is stored under every file name below, so a refusal there can come
    // only from the name, not from the content.
    const std::vector<uint8_t> valid = ReadBytes(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/crash_report/valid");
    ASSERT_FALSE(valid.empty());
    for (const char* name : {"crash-1700000000-42.vzcrash", "notes.vzcrash", "crash-1-2.vzcrash.tmp", "crash-x.vzcrash"})
        std::ofstream(folder.Path() + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(valid.data()), valid.size());
    // The name has the accepted form, but it is a directory: the form alone must not get it
    // listed, loaded or deleted.
    std::filesystem::create_directory(folder.Path() + "/crash-5-5.vzcrash");
    std::filesystem::create_directory(folder.Path() + "/sub");
    std::ofstream(folder.Path() + "/sub/crash-1-1.vzcrash") << "x";

    EXPECT_EQ(std::vector<std::string>({"crash-1700000000-42.vzcrash"}), ListCrashReports(folder.Path()));
    CrashReportData report;
    std::string error;
    // Two of these names lead through another folder, and "sub/crash-1-1.vzcrash" does exist, so
    // it is refused for its path and not for being absent.
    for (const char* name : {"notes.vzcrash", "../crashnames/crash-1700000000-42.vzcrash", "sub/crash-1-1.vzcrash", "crash-5-5.vzcrash"})
    {
        EXPECT_FALSE(LoadCrashReport(folder.Path(), name, report, error)) << name;
        EXPECT_FALSE(DeleteCrashReport(folder.Path(), name)) << name;
    }
    // Loading the good report last also shows that none of the refused deletions above, the one by
    // way of "../crashnames" included, removed it.
    ASSERT_TRUE(LoadCrashReport(folder.Path(), "crash-1700000000-42.vzcrash", report, error)) << error;
    // These values are stored in the corpus file "valid"; replacing that file means changing them
    // here.
    EXPECT_EQ(11u, report.signal);
    EXPECT_EQ(std::vector<uint64_t>({0x401000, 0x402000}), report.frames);
    EXPECT_EQ("Vezer 1.0", report.message);
}

TEST(CrashReportTest, ReaderRefusesDamagedReportsAndSurvivesItsCorpus)
{
    const std::string corpus = std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/crash_report";
    const std::pair<const char*, bool> expected[] = {
        {"valid", true}, {"no_frames", true}, {"truncated", false}, {"too_many_frames", false}, {"bad_version", false}, {"long_message", false},
    };
    for (const auto& [name, ok] : expected)
    {
        const std::vector<uint8_t> bytes = ReadBytes(corpus + "/" + name);
        CrashReportData report;
        std::string error;
        EXPECT_EQ(ok, ParseCrashReport(bytes.data(), bytes.size(), report, error)) << name << ": " << error;
        // The error text is filled exactly when the parse fails. It is a new string in each round,
        // so no text carries over from the file before.
        EXPECT_EQ(ok, error.empty()) << name;
    }
    // Goes through whatever the folder holds, so a corpus file added later is covered without
    // being named in the table above.
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
    {
        const std::vector<uint8_t> bytes = ReadBytes(entry.path());
        // Feeds every prefix, from no bytes to the whole file. Nothing is compared: the reader
        // passes by coming back. The work grows with the square of the file size, so corpus files
        // should stay small.
        for (size_t cut = 0; cut <= bytes.size(); ++cut)
            FuzzCrashReportReader(bytes.data(), cut);
    }
}
