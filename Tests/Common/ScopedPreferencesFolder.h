#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Common/ScopedEnv.h"
#include "Platform/UserDefaults.h"

// Points the application's preferences store at a fresh folder of its own while alive; the store
// is read again on entry and on exit, and the folder goes with the object.
class ScopedPreferencesFolder
{
public:
    explicit ScopedPreferencesFolder(const char* name)
    {
        std::string pattern = std::string("/tmp/vezer-") + name + "-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            m_Folder = pattern;
        m_Override.emplace("VEZER_PREFS_PATH", m_Folder.c_str());
        UserDefaults::ResetStandard();
    }
    ~ScopedPreferencesFolder()
    {
        UserDefaults::ResetStandard();
        m_Override.reset();
        std::error_code ignored;
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder, ignored);
    }
    ScopedPreferencesFolder(const ScopedPreferencesFolder&) = delete;
    ScopedPreferencesFolder& operator=(const ScopedPreferencesFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& Folder() const { return m_Folder; }

private:
    std::string m_Folder;
    std::optional<ScopedEnv> m_Override;
};
