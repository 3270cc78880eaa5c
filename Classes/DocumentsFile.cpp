#include "Classes/DocumentsFile.h"

#include <cstring>
#include <filesystem>

#include "Platform/DeviceInfo.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
bool IsPlainFileName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr && std::strstr(name, "..") == nullptr;
}

// The path stays inside the folder once links are followed (a link already in the folder could
// point elsewhere).
bool ResolvesInside(const std::string& path, const std::string& folder)
{
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
        return false;
    const std::filesystem::path resolvedFolder = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    return resolved.parent_path() == resolvedFolder;
}
} // namespace

std::string DocumentsFilePath(const char* fileName, std::string& problem)
{
    std::string documents;
    GetUserDocumentsPath(documents);
    // A documents folder that is itself a link would take the file wherever the link points.
    std::error_code error;
    if (!documents.empty() && std::filesystem::is_symlink(std::filesystem::symlink_status(documents, error)))
    {
        problem = "the documents folder \"" + documents + "\" is a link";
        return std::string();
    }
    if (IsPlainFileName(fileName) && !documents.empty())
    {
        MakeDirectories(documents);
        const std::string path = JoinPath(documents, fileName);
        if (ResolvesInside(path, documents))
            return path;
    }
    problem = std::string("\"") + (fileName != nullptr ? fileName : "") + "\" is not a plain file name inside the documents folder";
    return std::string();
}
