/*
 * Builds folder names from environment variables, with /proc/self/exe and the password database as
 * fallbacks. The data folder is worked out first and the Documents, Library and Caches names are
 * appended to it, so an unknown data folder makes those empty too. No state is kept between calls.
 */
#include "Platform/PlatformFolders.h"

#include <cstdlib>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

static std::string WithoutTrailingSlashes(std::string path)
{
    // The size check keeps the root itself: "/data//" becomes "/data", while "//" stops at "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// An unset variable and one set to nothing give the same empty string, so callers need to test
// only for empty().
static std::string EnvironmentPath(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

static std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, hence the string built from the length. A completely
    // filled buffer may hold a cut-off path and counts as a failure.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    if (length <= 0 || size_t(length) >= sizeof(buffer))
        return std::string();
    std::string executable(buffer, size_t(length));
    const size_t slash = executable.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : executable.substr(0, slash);
}

std::string PlatformGetBundlePath()
{
    std::string overridden = EnvironmentPath("VEZER_BUNDLE_PATH");
    if (!overridden.empty())
        return WithoutTrailingSlashes(PlatformAbsolutePath(overridden));
    return ExecutableFolder();
}

static std::string HomeFolder()
{
    std::string home = EnvironmentPath("HOME");
    if (!home.empty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when the user has no entry, so found has to be checked too. The
    // entry's strings live in buffer, so the folder is returned as a copy.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr)
        return std::string(found->pw_dir);
    return std::string();
}

// base (absolute, possibly "/" or with trailing slashes) + "/" + relative.
static std::string Under(const std::string& base, const char* relative)
{
    // base must not be empty, since back() is called on it. "/srv/" gives "/srv/Vezer" and "/"
    // gives "/Vezer", with no doubled slash.
    std::string folder = WithoutTrailingSlashes(base);
    if (folder.back() != '/')
        folder += '/';
    return folder + relative;
}

std::string PlatformAbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char working[PATH_MAX];
    if (getcwd(working, sizeof(working)) == nullptr)
        return path;
    return Under(working, path.c_str());
}

std::string PlatformGetApplicationDataPath()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory convention says.
    std::string dataHome = EnvironmentPath("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome[0] == '/')
        return Under(dataHome, "Vezer");
    std::string home = HomeFolder();
    if (home.empty() || home[0] != '/')
        return std::string();
    return Under(home, ".local/share/Vezer");
}

std::string PlatformNoDataFolderMessage(const char* consequence)
{
    return std::string("No data folder is known (HOME and XDG_DATA_HOME name no absolute folder); ") + consequence + ".";
}

static std::string UnderApplicationData(const char* relative)
{
    std::string base = PlatformGetApplicationDataPath();
    return base.empty() ? base : Under(base, relative);
}

std::string PlatformGetUserDocumentsPath() { return UnderApplicationData("Documents"); }
std::string PlatformGetUserLibraryPath() { return UnderApplicationData("Library"); }
std::string PlatformGetUserCachesPath() { return UnderApplicationData("Library/Caches"); }
