#pragma once

// A test program holds the tests of several areas (folders under Tests/: Tests/Runtime/<area>,
// Tests/External/<area>, Tests/<area>), each written to run in a process of its own: an area's
// environments and fixtures start the object model with that area's classes, once a process.
// TestMain runs each area's tests in a child process when a run selects several areas; an area's
// global environment sets up only when its area's tests run.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The area folder of a source file ("Tests/Runtime/Camera/"), or "" outside Tests/.
inline std::string TestAreaOf(const char* file)
{
    const std::string path = file != nullptr ? file : "";
    size_t at = path.rfind("/Tests/");
    at = at != std::string::npos ? at + 1 : (path.compare(0, 6, "Tests/") == 0 ? 0 : std::string::npos);
    if (at == std::string::npos)
        return "";
    size_t end = path.find('/', at + 6);
    if (end != std::string::npos && (path.compare(at, 14, "Tests/Runtime/") == 0 || path.compare(at, 15, "Tests/External/") == 0))
        end = path.find('/', end + 1);
    return end != std::string::npos ? path.substr(at, end + 1 - at) : "";
}

// True when a test of the area of the file runs in this process (inside an environment's SetUp,
// once the run's filter is applied).
inline bool TestsOfAreaRun(const char* file)
{
    const std::string area = TestAreaOf(file);
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s)
    {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            if (suite.GetTestInfo(t)->should_run() && TestAreaOf(suite.GetTestInfo(t)->file()) == area)
                return true;
    }
    return false;
}
