/*
 * Parses "Key = value" lines into a map of trimmed strings and answers typed lookups from it.
 * Loading keeps every value as text; each getter converts on demand, so a malformed number or flag
 * shows up only when it is asked for.
 */
#include "Platform/PlatformInfoDictionary.h"

#include "Platform/ApplicationFolders.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstdlib>
#include <sstream>
#include <strings.h>

namespace
{
std::string Trim(const std::string& text)
{
    // The carriage return is listed because getline strips only the newline, so a file with CRLF
    // line endings would otherwise leave one on each value.
    const char* spaces = " \t\r\n";
    const size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}
} // namespace

std::string PlatformGetInfoDictionaryPath() { return JoinPath(DataFolderPath(), "Info.txt"); }

PlatformInfoDictionary& PlatformInfoDictionary::Main()
{
    // Never deleted, so the reference stays valid even for code that runs during static
    // destruction. The load result is ignored because a failed load leaves the dictionary empty.
    static PlatformInfoDictionary* dictionary = [] {
        auto* d = new PlatformInfoDictionary;
        d->LoadFromFile(PlatformGetInfoDictionaryPath());
        return d;
    }();
    return *dictionary;
}

void PlatformInfoDictionary::LoadFromText(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        // Only the first '=' splits the line: "Mode = a=b" stores "a=b" under "Mode".
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trim(trimmed.substr(0, equals));
        // "Key =" stores an empty text, which counts as present: Has is true and the getters
        // ignore their default.
        if (!key.empty())
            m_Values[key] = Trim(trimmed.substr(equals + 1));
    }
}

bool PlatformInfoDictionary::LoadFromFile(const std::string& path)
{
    if (!IsRegularFile(path))
        return false;
    std::string text;
    if (!ReadTextFile(text, path))
        return false;
    // Merges into the present entries; keys the file does not mention keep their values.
    LoadFromText(text);
    return true;
}

std::string PlatformInfoDictionary::GetString(const std::string& key) const
{
    auto it = m_Values.find(key);
    return it != m_Values.end() ? it->second : std::string();
}

int PlatformInfoDictionary::GetInt(const std::string& key, int defaultValue) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    return int(std::strtol(it->second.c_str(), nullptr, 10));
}

bool PlatformInfoDictionary::GetBool(const std::string& key, bool defaultValue) const
{
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return defaultValue;
    const char* v = it->second.c_str();
    // Any other present text, such as "on", gives false and not defaultValue.
    return strcasecmp(v, "1") == 0 || strcasecmp(v, "yes") == 0 || strcasecmp(v, "true") == 0;
}

std::vector<std::string> PlatformInfoDictionary::GetList(const std::string& key) const
{
    std::vector<std::string> items;
    auto it = m_Values.find(key);
    if (it == m_Values.end())
        return items;
    std::string item;
    std::istringstream in(it->second);
    while (std::getline(in, item, ','))
    {
        item = Trim(item);
        // Empty items are dropped, so "a, ,b" gives two items.
        if (!item.empty())
            items.push_back(item);
    }
    return items;
}
