#pragma once

#include <string>

// Player preferences: the engine's typed key/value settings over the application's user defaults
// (Platform/UserDefaults.h). Every key is stored with each '@' replaced by '_'. A read answers the
// given default unless the stored value has the kind asked for: integers are numbers of an integer
// type letter ("cCiIsSlLqQ"), floats numbers of type 'f' or 'd', strings strings. Changes reach the
// disk on Sync (script Save, engine pause and quit). Main thread (the store itself is thread-safe).
class PlayerPrefs
{
public:
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Removes every key of the application's domain, also those written by other code of the
    // application; keys of other domains in the same store stay.
    static void DeleteAll();
    static void Sync();
};

// The user-defaults key of an engine key: a copy with every '@' replaced by '_'.
std::string PlayerPrefsKeyToUserDefaultsKey(const std::string& key);

// Text and yes/no settings of the engine.
std::string GetPreferenceString(const char* key);
void SetPreferenceString(const char* key, const std::string& value);
// True for a stored "yes", false for "no" (case-sensitive), the default for anything else.
bool GetPreferenceBool(const char* key, bool defaultValue);
void SetPreferenceBool(const char* key, bool value);
