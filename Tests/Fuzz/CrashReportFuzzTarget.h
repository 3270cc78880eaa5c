#pragma once

// The crash-report reader over any bytes: it must neither crash nor read outside the input.
// FuzzCrashReport calls it; the crash reporter's tests run it over corpus/crash_report/.

#include <cstddef>
#include <cstdint>
#include <string>

#include "External/CrashReporter/CrashReport.h"

inline int FuzzCrashReportReader(const uint8_t* data, size_t size)
{
    CrashReportData report;
    std::string error;
    ParseCrashReport(data, size, report, error);
    return 0;
}
