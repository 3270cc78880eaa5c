/*
 * Exposes the native preference store to managed code. Each binding converts its managed strings
 * to std::string, calls PlayerPrefs and passes the result back, keeping no state of its own. The
 * table at the end pairs managed method names with these functions, so a new binding needs both a
 * function and an entry.
 */
#include "Runtime/ExportGenerated/PlayerPrefsBindings.h"

#include <string>

#include "Platform/PlayerPrefs.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedStrings.h"

// The setters return the store's own bool, so a failed write reaches managed code instead of being
// dropped here.
ManagedBoolean PlayerPrefs_TrySetInt(MonoString* key, int value) { return PlayerPrefs::SetInt(ManagedStringToStdString(key), value); }
ManagedBoolean PlayerPrefs_TrySetFloat(MonoString* key, float value) { return PlayerPrefs::SetFloat(ManagedStringToStdString(key), value); }

ManagedBoolean PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value)
{
    return PlayerPrefs::SetString(ManagedStringToStdString(key), ManagedStringToStdString(value));
}

int PlayerPrefs_GetInt(MonoString* key, int defaultValue) { return PlayerPrefs::GetInt(ManagedStringToStdString(key), defaultValue); }
float PlayerPrefs_GetFloat(MonoString* key, float defaultValue) { return PlayerPrefs::GetFloat(ManagedStringToStdString(key), defaultValue); }

MonoString* PlayerPrefs_GetString(MonoString* key, MonoString* defaultValue)
{
    // The stored string, or the caller's own default object when none is stored: a sentinel that
    // no stored text can equal decides which.
    const std::string name = ManagedStringToStdString(key);
    // An absent key returns the caller's object as it is, without creating a new managed string.
    if (!PlayerPrefs::HasKey(name))
        return defaultValue;
    // Covers a key that exists but for which GetString still hands back its default. The bytes
    // 0xFF and 0xFE never occur in valid UTF-8, so a stored empty string is still told apart from
    // a missing one.
    const std::string missing("\xFF\xFE");
    const std::string stored = PlayerPrefs::GetString(name, missing);
    return stored == missing ? defaultValue : NewManagedStringFromStdString(stored);
}

ManagedBoolean PlayerPrefs_HasKey(MonoString* key) { return PlayerPrefs::HasKey(ManagedStringToStdString(key)); }
void PlayerPrefs_DeleteKey(MonoString* key) { PlayerPrefs::DeleteKey(ManagedStringToStdString(key)); }
void PlayerPrefs_DeleteAll() { PlayerPrefs::DeleteAll(); }
void PlayerPrefs_Save() { PlayerPrefs::Sync(); }

namespace
{
// The text must match the managed declaration exactly; the compiler cannot check it, so a
// misspelling shows up only at run time.
const InternalCallEntry kPlayerPrefsCallEntries[] = {
    // VezerEngine.PlayerPrefs
    {"VezerEngine.PlayerPrefs::TrySetInt", VEZER_ICALL(PlayerPrefs_TrySetInt)},
    {"VezerEngine.PlayerPrefs::TrySetFloat", VEZER_ICALL(PlayerPrefs_TrySetFloat)},
    {"VezerEngine.PlayerPrefs::TrySetSetString", VEZER_ICALL(PlayerPrefs_TrySetSetString)},
    {"VezerEngine.PlayerPrefs::GetInt", VEZER_ICALL(PlayerPrefs_GetInt)},
    {"VezerEngine.PlayerPrefs::GetFloat", VEZER_ICALL(PlayerPrefs_GetFloat)},
    {"VezerEngine.PlayerPrefs::GetString", VEZER_ICALL(PlayerPrefs_GetString)},
    {"VezerEngine.PlayerPrefs::HasKey", VEZER_ICALL(PlayerPrefs_HasKey)},
    {"VezerEngine.PlayerPrefs::DeleteKey", VEZER_ICALL(PlayerPrefs_DeleteKey)},
    {"VezerEngine.PlayerPrefs::DeleteAll", VEZER_ICALL(PlayerPrefs_DeleteAll)},
    {"VezerEngine.PlayerPrefs::Save", VEZER_ICALL(PlayerPrefs_Save)},
};
} // namespace

const InternalCallTable kPlayerPrefsInternalCalls = kPlayerPrefsCallEntries;
