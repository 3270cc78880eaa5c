#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Common/PrivateFolders.h"
#include "Common/TestAreas.h"

// A pattern of a test filter against a test's full name: '*' any text, '?' one character.
static bool PatternMatches(const char* pattern, const char* end, const char* name)
{
    if (pattern == end)
        return *name == '\0';
    if (*pattern == '*')
        return PatternMatches(pattern + 1, end, name) || (*name != '\0' && PatternMatches(pattern, end, name + 1));
    return *name != '\0' && (*pattern == '?' || *pattern == *name) && PatternMatches(pattern + 1, end, name + 1);
}

static bool AnyPatternMatches(const std::string& patterns, const std::string& name)
{
    for (size_t at = 0; at <= patterns.size();)
    {
        size_t end = patterns.find(':', at);
        if (end == std::string::npos)
            end = patterns.size();
        if (PatternMatches(patterns.c_str() + at, patterns.c_str() + end, name.c_str()))
            return true;
        at = end + 1;
    }
    return false;
}

// The run's filter as the test framework reads it: positive patterns, then '-' and negative ones.
static bool FilterSelects(const std::string& filter, const std::string& name)
{
    const size_t minus = filter.find('-');
    const std::string positive = minus == std::string::npos ? filter : filter.substr(0, minus);
    const std::string negative = minus == std::string::npos ? "" : filter.substr(minus + 1);
    return AnyPatternMatches(positive.empty() ? "*" : positive, name) && !(!negative.empty() && AnyPatternMatches(negative, name));
}

// When the run selects the tests of several areas (TestAreas.h), each area's selected tests run in
// a child process of their own, one after the other, with the same arguments and folders of their
// own; the run fails when one of them fails. Returns -1 when the run stays in this process.
static int RunAreasApart(const std::vector<std::string>& arguments)
{
    if (GTEST_FLAG_GET(list_tests) || std::getenv("VEZER_TEST_AREA") != nullptr)
        return -1;
    const std::string filter = GTEST_FLAG_GET(filter);
    std::map<std::string, std::string> selected;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s)
    {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
        {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            const std::string name = std::string(suite.name()) + "." + info.name();
            if (FilterSelects(filter, name))
                selected[TestAreaOf(info.file())] += (selected[TestAreaOf(info.file())].empty() ? "" : ":") + name;
        }
    }
    if (selected.size() < 2)
        return -1;
    int status = 0;
    for (const auto& [area, names] : selected)
    {
        std::vector<std::string> childArguments;
        for (const std::string& argument : arguments)
            if (argument.compare(0, 15, "--gtest_filter=") != 0)
                childArguments.push_back(argument);
        childArguments.push_back("--gtest_filter=" + names);
        std::vector<char*> argv;
        for (std::string& argument : childArguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::printf("[ area     ] %s\n", area.c_str());
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0)
        {
            setenv("VEZER_TEST_AREA", area.c_str(), 1);
            unsetenv("VEZER_TEST_HOME");
            execv("/proc/self/exe", argv.data());
            _exit(127);
        }
        int childStatus = 0;
        if (child < 0 || waitpid(child, &childStatus, 0) != child || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
        {
            std::printf("[  FAILED  ] area %s\n", area.c_str());
            status = 1;
        }
    }
    return status;
}

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    // The sound tests render on loopback devices; any other device opens on the null driver, as
    // under ctest (ALSA would report missing cards on stderr).
    setenv("ALSOFT_DRIVERS", "null", 0);
    testing::InitGoogleTest(&argc, argv);
    const int apart = RunAreasApart(arguments);
    if (apart >= 0)
        return apart;
    PrivateFolders::Make("vezer-test");
    return RUN_ALL_TESTS();
}
