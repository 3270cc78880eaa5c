#pragma once

#include <string>

// Paths are texts with '/' as the only separator. Relative paths are resolved against the
// process-wide current directory, set on the main thread at start-up and only read afterwards.

// Not empty and begins with '/'.
bool IsAbsoluteFilePath(const std::string& path);
// An absolute path as is, else JoinPath(current directory, path). Every file operation applies it.
std::string MakeAbsolutePath(const std::string& path);

const std::string& GetCurrentDirectory();
void SetCurrentDirectory(const std::string& directory);
void ClearCurrentDirectory();

// An empty part gives the other; exactly one '/' at the seam when either side has one there,
// one inserted when neither has.
std::string JoinPath(const std::string& a, const std::string& b);
// path + "." + extension; the path alone when the extension is empty.
std::string AddExtension(const std::string& path, const std::string& extension);
// The text after the last '.' when that '.' lies in the last component, else empty.
std::string ExtensionOf(const std::string& path);
// The path without that extension and its '.', else the whole path.
std::string StripExtension(const std::string& path);
// The text before the last '/', else empty.
std::string ParentPath(const std::string& path);
// The text after the last '/', else the whole path.
std::string LastPathComponent(const std::string& path);

// path begins with base (ASCII letters compared without case) and the match ends at a component
// boundary: equal lengths, an empty base, a '/' in path right after the match, or a base ending in '/'.
bool IsWithinPath(const std::string& path, const std::string& base);

// A name that joined to a folder stays directly inside it: not empty, not "." or "..", and
// without '/', '\\' or NUL. Names read from outside data pass this before any join.
bool IsSinglePathComponent(const std::string& name);

// Once links and "." / ".." are resolved, path lies below the folder (whole components, compared
// exactly), or is the folder itself when orItself is set. Parts of path that do not exist yet are
// taken as written. False when either cannot be resolved. For paths from scripts or files that
// must not reach out of a folder.
bool PathResolvesInside(const std::string& path, const std::string& folder, bool orItself);

// Engine paths are already platform paths here.
inline std::string ToPlatformPath(const std::string& path) { return path; }
