#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>

// Every test process gets folders of its own for the application data, so no test reads or
// writes the user's real folders and test binaries running side by side do not meet.
static std::string s_TestHome;

static int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

static void RemoveTestHome()
{
    if (!s_TestHome.empty())
        nftw(s_TestHome.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

static void MakeTestHome()
{
    char pattern[] = "/tmp/vezer-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return;
    s_TestHome = pattern;
    // A child process re-run by a test inherits the parent's folders on purpose.
    if (std::getenv("VEZER_TEST_HOME") == nullptr)
    {
        setenv("VEZER_TEST_HOME", pattern, 1);
        setenv("XDG_DATA_HOME", (s_TestHome + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (s_TestHome + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (s_TestHome + "/cache").c_str(), 1);
    }
    std::atexit(RemoveTestHome);
}

int main(int argc, char** argv)
{
    MakeTestHome();
    // The sound tests render on loopback devices; any other device opens on the null driver, as
    // under ctest (ALSA would report missing cards on stderr).
    setenv("ALSOFT_DRIVERS", "null", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
