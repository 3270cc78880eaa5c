#pragma once

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <unistd.h>

// Gives the process application-data, configuration and cache folders of its own under a new
// temporary folder, removed when the process ends, so a test or fuzz program never reads or writes
// the user's real folders and programs running side by side do not meet. A child process started
// by such a program (VEZER_TEST_HOME set) keeps its parent's folders on purpose.
namespace PrivateFolders
{
inline std::string& Home()
{
    static std::string home;
    return home;
}

inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}

inline void Remove()
{
    if (!Home().empty())
        nftw(Home().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

inline void Make(const char* prefix)
{
    if (!Home().empty() || std::getenv("VEZER_TEST_HOME") != nullptr)
        return;
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    Home() = pattern;
    setenv("VEZER_TEST_HOME", pattern.c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (pattern + "/cache").c_str(), 1);
    std::atexit(Remove);
}
} // namespace PrivateFolders
