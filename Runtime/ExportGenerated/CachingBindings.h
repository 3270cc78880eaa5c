#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.Caching, over the process-wide caching manager and its current
// cache. Sizes in bytes, times in seconds.
bool Caching_CleanCache();
bool Caching_CleanNamedCache(MonoString* name);
bool Caching_DeleteFromCache(MonoString* url);
int Caching_GetVersionFromCache(MonoString* url);
bool Caching_IsVersionCached(MonoString* url, int version);
bool Caching_MarkAsUsed(MonoString* url, int version);
void Caching_SetNoBackupFlag(MonoString* url, int version);
void Caching_ResetNoBackupFlag(MonoString* url, int version);
MonoArray* Caching_get_index();
int64_t Caching_get_spaceFree();
int64_t Caching_get_spaceOccupied();
int64_t Caching_get_maximumAvailableDiskSpace();
void Caching_set_maximumAvailableDiskSpace(int64_t bytes);
int Caching_get_expirationDelay();
void Caching_set_expirationDelay(int seconds);
bool Caching_get_enabled();
void Caching_set_enabled(bool enabled);
bool Caching_get_ready();
