/*
 * Maps typed preferences onto the shared user defaults store. Single-key calls first pass the key
 * through the same '@' replacement, so reads find what writes stored. Getters check the stored
 * kind and fall back to the caller's default instead of converting. The free preference functions
 * sit on top of the string calls and keep yes/no settings as text.
 */
#include "Platform/PlayerPrefs.h"

#include <cstring>

#include "Platform/UserDefaults.h"

namespace
{
const char kIntegerTypeLetters[] = "cCiIsSlLqQ";

// strchr also matches the terminating zero of the list, so an empty type letter has to be ruled
// out first.
bool IsIntegerType(char objCType) { return objCType != '\0' && std::strchr(kIntegerTypeLetters, objCType) != nullptr; }
bool IsFloatType(char objCType) { return objCType == 'f' || objCType == 'd'; }
} // namespace

// Different keys can meet in one entry: "a@b" and "a_b" both become "a_b", and the later write
// replaces the earlier one.
std::string PlayerPrefsKeyToUserDefaultsKey(const std::string& key)
{
    std::string result = key;
    for (char& c : result)
        if (c == '@')
            c = '_';
    return result;
}

bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    UserDefaults::Standard().SetInteger(PlayerPrefsKeyToUserDefaultsKey(key), value);
    return true;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    UserDefaults::Standard().SetFloat(PlayerPrefsKeyToUserDefaultsKey(key), value);
    return true;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    UserDefaults::Standard().SetString(PlayerPrefsKeyToUserDefaultsKey(key), value);
    return true;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    UserDefaultsValue value;
    // A number of type 'f' or 'd' gives the default here, even when its value is whole; GetFloat
    // likewise turns down integer types.
    if (UserDefaults::Standard().ObjectForKey(PlayerPrefsKeyToUserDefaultsKey(key), &value) &&
        value.kind == UserDefaultsValue::kNumber && IsIntegerType(value.objCType))
        return value.IntValue();
    return defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    UserDefaultsValue value;
    if (UserDefaults::Standard().ObjectForKey(PlayerPrefsKeyToUserDefaultsKey(key), &value) &&
        value.kind == UserDefaultsValue::kNumber && IsFloatType(value.objCType))
        return value.FloatValue();
    return defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    UserDefaultsValue value;
    if (UserDefaults::Standard().ObjectForKey(PlayerPrefsKeyToUserDefaultsKey(key), &value) &&
        value.kind == UserDefaultsValue::kString)
        return value.stringValue;
    return defaultValue;
}

// Looks at presence only, so it can be true for a key whose typed getter still answers the default
// because the kind differs.
bool PlayerPrefs::HasKey(const std::string& key)
{
    return UserDefaults::Standard().HasKey(PlayerPrefsKeyToUserDefaultsKey(key));
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    UserDefaults::Standard().RemoveObjectForKey(PlayerPrefsKeyToUserDefaultsKey(key));
}

void PlayerPrefs::DeleteAll()
{
    UserDefaults& defaults = UserDefaults::Standard();
    // These keys come from the store in their stored form, so they are not mapped again; mapping
    // would miss an entry whose key really holds an '@'.
    for (const std::string& key : defaults.AllKeys())
        defaults.RemoveObjectForKey(key);
}

void PlayerPrefs::Sync()
{
    // A failed write is logged by the store and retried at the next Sync.
    UserDefaults::Standard().Synchronize();
}

std::string GetPreferenceString(const char* key)
{
    return PlayerPrefs::GetString(key, "");
}

void SetPreferenceString(const char* key, const std::string& value)
{
    PlayerPrefs::SetString(key, value);
}

bool GetPreferenceBool(const char* key, bool defaultValue)
{
    // A missing key or a stored number reads as empty text, matches neither word and so ends at
    // the default, as does "Yes".
    std::string text = GetPreferenceString(key);
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    return defaultValue;
}

void SetPreferenceBool(const char* key, bool value)
{
    SetPreferenceString(key, value ? "yes" : "no");
}
