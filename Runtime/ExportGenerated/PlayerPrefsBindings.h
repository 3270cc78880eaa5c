#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.PlayerPrefs: the player preferences (Platform/PlayerPrefs.h).
// Keys and strings cross as UTF-8; a null key or string is the empty text.
ManagedBoolean PlayerPrefs_TrySetInt(MonoString* key, int value);
ManagedBoolean PlayerPrefs_TrySetFloat(MonoString* key, float value);
ManagedBoolean PlayerPrefs_TrySetSetString(MonoString* key, MonoString* value);
int PlayerPrefs_GetInt(MonoString* key, int defaultValue);
float PlayerPrefs_GetFloat(MonoString* key, float defaultValue);
// The default itself (null included) when no string is stored under the key.
MonoString* PlayerPrefs_GetString(MonoString* key, MonoString* defaultValue);
ManagedBoolean PlayerPrefs_HasKey(MonoString* key);
void PlayerPrefs_DeleteKey(MonoString* key);
void PlayerPrefs_DeleteAll();
void PlayerPrefs_Save();
