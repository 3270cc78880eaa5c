#pragma once

#include <string>

#include "Runtime/Scripting/ScriptingTypes.h"

// The natives of CrashReport over the reports of the crash reporter in the caches folder's
// "CrashReports".
MonoArray* CrashReportGetReports();
void CrashReportGetReportData(MonoString* name, double* secondsSince1970, MonoString** text);
bool CrashReportRemoveReport(MonoString* name);

// Empty when no data folder is known: then no report is written or listed.
std::string GetCrashReportFolder();
// Tests: another folder (empty: the caches folder's).
void SetCrashReportFolderForTests(const std::string& folder);
