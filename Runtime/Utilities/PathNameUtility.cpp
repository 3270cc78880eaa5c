/*
 * Splits, joins and compares path texts and resolves relative ones against one process-wide
 * current directory. The text functions look at characters alone and do not touch the disk.
 * PathResolvesInside differs: it sends both paths through ResolvedPath, which makes them absolute
 * and has the file system follow links, and then compares whole components.
 */
#include "Runtime/Utilities/PathNameUtility.h"

#include "Runtime/Utilities/Word.h"

#include <filesystem>

// Never destroyed: engine clean-ups registered with atexit clear it after static destructors have run.
static std::string& CurrentDirectory()
{
    static std::string* directory = new std::string;
    return *directory;
}

bool IsAbsoluteFilePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string MakeAbsolutePath(const std::string& path)
{
    if (IsAbsoluteFilePath(path))
        return path;
    // While the current directory is empty, the path comes back unchanged and still relative.
    return JoinPath(CurrentDirectory(), path);
}

const std::string& GetCurrentDirectory() { return CurrentDirectory(); }
void SetCurrentDirectory(const std::string& directory) { CurrentDirectory() = directory; }
void ClearCurrentDirectory() { CurrentDirectory().clear(); }

std::string JoinPath(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const bool aEnds = a.back() == '/';
    const bool bBegins = b.front() == '/';
    // Both sides bring a separator, so one is dropped: "a/" and "/b" give "a/b".
    if (aEnds && bBegins)
        return a + b.substr(1);
    if (aEnds || bBegins)
        return a + b;
    std::string result;
    result.reserve(a.size() + 1 + b.size());
    result.append(a).append(1, '/').append(b);
    return result;
}

std::string AddExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty())
        return path;
    return path + "." + extension;
}

// Index of the extension's '.', or npos when the last '.' is not in the last component.
static size_t ExtensionDot(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string::npos;
    // In "a.b/c" the dot is at 1 and the slash at 3, so the dot belongs to a folder name and there
    // is no extension.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > dot)
        return std::string::npos;
    return dot;
}

std::string ExtensionOf(const std::string& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string StripExtension(const std::string& path)
{
    // A leading dot counts too: ".ab" has the extension "ab" and strips to an empty text.
    const size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string ParentPath(const std::string& path)
{
    // For "/a" the slash is at 0, so the parent is empty, not "/".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LastPathComponent(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsWithinPath(const std::string& path, const std::string& base)
{
    if (base.size() > path.size())
        return false;
    for (size_t i = 0; i < base.size(); ++i)
    {
        if (ToLowerAscii(path[i]) != ToLowerAscii(base[i]))
            return false;
    }
    // The boundary test keeps "/data2" out of "/data": path[5] is '2'. Equal sizes are answered
    // first, so the index is in range.
    return path.size() == base.size() || base.empty() || path[base.size()] == '/' || base.back() == '/';
}

bool IsSinglePathComponent(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length 3 puts the NUL into the set; without it the text would end before the
    // NUL.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

namespace
{
// Absolute, links and dot parts resolved, without a trailing separator; empty on failure.
std::filesystem::path ResolvedPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(MakeAbsolutePath(path), error);
    // The result may still be relative when no current directory is set, and such a path cannot be
    // compared.
    if (error || !resolved.is_absolute())
        return {};
    // A trailing separator shows up as an empty last component, which would keep "/a/" from
    // matching the start of "/a/b". The root has no relative part, so the loop stops there.
    while (!resolved.has_filename() && resolved.has_relative_path())
        resolved = resolved.parent_path();
    return resolved;
}
} // namespace

bool PathResolvesInside(const std::string& path, const std::string& folder, bool orItself)
{
    if (path.empty() || folder.empty())
        return false;
    const std::filesystem::path resolvedFolder = ResolvedPath(folder);
    const std::filesystem::path resolved = ResolvedPath(path);
    if (resolvedFolder.empty() || resolved.empty())
        return false;
    auto inner = resolved.begin();
    // Whole components are compared, so "/a/bc" does not count as inside "/a/b".
    for (const std::filesystem::path& part : resolvedFolder)
    {
        if (inner == resolved.end() || *inner != part)
            return false;
        ++inner;
    }
    // The folder's components are used up: one left over means path lies below it, none means path
    // is the folder itself.
    return inner != resolved.end() || orItself;
}
