/*
 * Ties a uniquely named directory to an object's lifetime, with an empty Path() meaning none was
 * created.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A new empty folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const char* prefix = "VezerTests")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
        // mkdtemp replaces the X's in place, so pattern then holds the real name.
        m_Path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TemporaryFolder()
    {
        // With an error code, a failed removal doesn't throw filesystem_error from the destructor.
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};
