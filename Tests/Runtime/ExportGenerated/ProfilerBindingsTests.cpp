// The profiler natives of a player without a profiler, and the memory totals they do report.
#include "Runtime/ExportGenerated/ProfilerBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"

namespace
{
using ProfilerBindings = ScriptingTest;

std::vector<std::string>& Logged()
{
    static std::vector<std::string> logged;
    return logged;
}
} // namespace

TEST_F(ProfilerBindings, NeutralAnswersAndAnErrorForEverySetter)
{
    Logged().clear();
    AddLogListener([](int logType, const char* format, va_list args) {
        char text[256];
        vsnprintf(text, sizeof(text), format, args);
        Logged().push_back(std::to_string(logType) + " " + text);
    });
    EXPECT_EQ(InvokeForString("VezerTests.DeviceCalls:ProfilerTable()", nullptr), "False False True False 0 0 0 0");
    ClearLogListeners();
    ASSERT_EQ(Logged().size(), 4u) << "enabled twice, the log file, the binary log";
    for (const std::string& line : Logged())
        EXPECT_EQ(line.rfind(std::to_string(kLogTypeError) + " Profiler is not supported in this build", 0), 0u) << line;
}

// The three totals are the memory manager's (all zero while it has not started, as in this test).
TEST_F(ProfilerBindings, MemoryTotalsComeFromTheMemoryManager)
{
    const std::string totals = InvokeForString("VezerTests.DeviceCalls:MemoryTotals()", nullptr);
    auto saturated = [](size_t bytes) { return std::to_string(std::min<size_t>(bytes, UINT32_MAX)); };
    EXPECT_EQ(totals, saturated(GetTotalAllocatedMemory()) + " " + saturated(GetTotalReservedMemory()) + " " +
                          saturated(GetTotalUnusedReservedMemory()));
}
