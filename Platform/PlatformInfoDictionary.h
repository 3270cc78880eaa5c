#pragma once

// The application's information settings (what a bundle's property list holds): read once from the
// text file "Info.txt" in the data folder, one "Key = value" a line; '#' starts a comment line; a
// list value separates its items with commas. A missing file is an empty dictionary.

#include <map>
#include <string>
#include <vector>

class PlatformInfoDictionary
{
public:
    // The application's dictionary, loaded on first use.
    static PlatformInfoDictionary& Main();

    // Parses the text of an information file; later keys replace earlier ones.
    void LoadFromText(const std::string& text);
    // Reads the file; false (and nothing changed) when it cannot be read.
    bool LoadFromFile(const std::string& path);
    void Clear() { m_Values.clear(); }
    void Set(const std::string& key, const std::string& value) { m_Values[key] = value; }
    void Remove(const std::string& key) { m_Values.erase(key); }

    bool Has(const std::string& key) const { return m_Values.count(key) != 0; }
    // The text, or empty when absent.
    std::string GetString(const std::string& key) const;
    // The value's leading integer (0 when it has none, as a text's integer value is), or
    // defaultValue when the key is absent.
    int GetInt(const std::string& key, int defaultValue) const;
    // "1", "YES" or "true" (any case) are true; absent gives defaultValue.
    bool GetBool(const std::string& key, bool defaultValue) const;
    // The comma-separated items, each trimmed; empty when absent.
    std::vector<std::string> GetList(const std::string& key) const;

private:
    std::map<std::string, std::string> m_Values;
};

// The file the main dictionary is read from.
std::string PlatformGetInfoDictionaryPath();
