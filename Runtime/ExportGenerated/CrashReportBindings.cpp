#include "Runtime/ExportGenerated/CrashReportBindings.h"

#include "External/CrashReporter/CrashReport.h"
#include "Platform/PlatformFolders.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
std::string gFolderForTests;
}

std::string GetCrashReportFolder()
{
    if (!gFolderForTests.empty())
        return gFolderForTests;
    const std::string caches = PlatformGetUserCachesPath();
    return caches.empty() ? caches : JoinPath(caches, "CrashReports");
}

void SetCrashReportFolderForTests(const std::string& folder) { gFolderForTests = folder; }

MonoArray* CrashReportGetReports() { return StringVectorToManagedArray(ListCrashReports(GetCrashReportFolder())); }

void CrashReportGetReportData(MonoString* name, double* secondsSince1970, MonoString** text)
{
    CrashReportData report;
    std::string error;
    // Only names the folder lists are read: a script's name never reaches outside it.
    if (!LoadCrashReport(GetCrashReportFolder(), ManagedStringToStdString(name), report, error))
    {
        ConsolePrintf("CrashReporter: failed to init crash report\n");
        return;
    }
    if (text != nullptr)
        mono_gc_wbarrier_generic_store(text, reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(FormatCrashReport(report))));
    if (secondsSince1970 != nullptr)
        *secondsSince1970 = static_cast<double>(report.time);
}

bool CrashReportRemoveReport(MonoString* name) { return DeleteCrashReport(GetCrashReportFolder(), ManagedStringToStdString(name)); }

namespace
{
const InternalCallEntry kCrashReportCallEntries[] = {
    // VezerEngine.CrashReport
    {"VezerEngine.CrashReport::GetReports", VEZER_ICALL(CrashReportGetReports)},
    {"VezerEngine.CrashReport::GetReportData", VEZER_ICALL(CrashReportGetReportData)},
    {"VezerEngine.CrashReport::RemoveReport", VEZER_ICALL(CrashReportRemoveReport)},
};
} // namespace

const InternalCallTable kCrashReportInternalCalls = kCrashReportCallEntries;
