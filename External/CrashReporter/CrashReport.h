#pragma once

// Crash reports: on a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP) the
// handler writes one small binary report into the reports folder with async-signal-safe calls
// only, then lets the signal end the process as it would have. A later run lists and reads them.
//
// File "crash-<unix seconds>-<pid>.vzcrash", little-endian:
//   "VZCR", u32 version (1), u32 signal, i32 signal code, u64 fault address, u64 unix seconds,
//   u32 process ID, u32 frame count (at most kMaxCrashFrames), u64 frames[count],
//   u32 message length (at most kMaxCrashMessage), message bytes (UTF-8, no NUL).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kCrashReportVersion = 1;
constexpr uint32_t kMaxCrashFrames = 64;
constexpr uint32_t kMaxCrashMessage = 1024;

struct CrashReportData
{
    uint32_t signal = 0;
    int32_t code = 0;
    uint64_t faultAddress = 0;
    uint64_t time = 0;
    uint32_t processID = 0;
    std::vector<uint64_t> frames;
    std::string message;
};

// Installs the handlers, writing into folder (created when missing); the message goes into every
// report (the application and its version, say). Any thread; call once at start.
bool InstallCrashReporter(const std::string& folder, const std::string& message);
void UninstallCrashReporter();

// Parses a report; false with the reason in error for anything but a whole, valid report.
bool ParseCrashReport(const uint8_t* data, size_t size, CrashReportData& report, std::string& error);

// The report names in the folder, oldest first.
std::vector<std::string> ListCrashReports(const std::string& folder);
// Reads a report by a name that ListCrashReports gives; any other name is refused.
bool LoadCrashReport(const std::string& folder, const std::string& name, CrashReportData& report, std::string& error);
bool DeleteCrashReport(const std::string& folder, const std::string& name);
// The report as text, one item a line, then one line per frame.
std::string FormatCrashReport(const CrashReportData& report);
