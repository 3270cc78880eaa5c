/*
 * Exposes the disk cache to scripts. Calls that name a url or a cache go to the caching manager,
 * which gets the managed string as a std::string, while sizes, the expiry delay and readiness are
 * read from or set on the manager's current cache. The index call is the odd one: it builds a
 * managed array of structs and writes into its elements directly, which ties this code to the
 * managed struct's memory layout.
 */
#include "Runtime/ExportGenerated/CachingBindings.h"

#include <cstddef>
#include <string>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// Asks the manager anew on each call, so a change of the current cache takes effect at the next
// property access.
Cache& Current() { return GetCachingManager().CurrentCache(); }

// VezerEngine.CacheIndex: a string, then two 32-bit words.
struct ManagedCacheIndex
{
    MonoString* name;
    int32_t bytesUsed;
    int32_t expires;
};
// The layout holds for 8-byte pointers: 8 for the name plus 4 and 4 makes 16. A build with 4-byte
// pointers stops here instead of writing to wrong offsets.
static_assert(sizeof(ManagedCacheIndex) == 16 && offsetof(ManagedCacheIndex, bytesUsed) == 8 && offsetof(ManagedCacheIndex, expires) == 12);

MonoClass* CacheIndexClass() { return FindEngineScriptClass("CacheIndex", false); }
} // namespace

bool Caching_CleanCache() { return GetCachingManager().CleanCurrentCache(); }
// Works on the cache with the given name, whereas Caching_CleanCache works on the current one.
bool Caching_CleanNamedCache(MonoString* name) { return GetCachingManager().DeleteNamedCache(ManagedStringToStdString(name)); }
bool Caching_DeleteFromCache(MonoString*) { return false; }
int Caching_GetVersionFromCache(MonoString*) { return -1; }
bool Caching_IsVersionCached(MonoString* url, int version) { return GetCachingManager().IsVersionCached(ManagedStringToStdString(url), version); }
bool Caching_MarkAsUsed(MonoString* url, int version) { return GetCachingManager().MarkAsUsed(ManagedStringToStdString(url), version); }
void Caching_SetNoBackupFlag(MonoString* url, int version) { GetCachingManager().SetNoBackupFlag(ManagedStringToStdString(url), version); }
void Caching_ResetNoBackupFlag(MonoString* url, int version) { GetCachingManager().ResetNoBackupFlag(ManagedStringToStdString(url), version); }

MonoArray* Caching_get_index()
{
    const std::vector<CacheListEntry>& list = GetCachingManager().GetCacheList();
    MonoClass* klass = CacheIndexClass();
    // Without the managed class no array can be typed, so the script gets null; an empty cache
    // list gives an array of length 0 instead.
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, uintptr_t(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Elements are structs stored inline, so this points into the array and the writes below
        // fill it in place.
        ManagedCacheIndex* element = reinterpret_cast<ManagedCacheIndex*>(mono_array_addr_with_size(array, sizeof(ManagedCacheIndex), i));
        // The name is a reference inside a struct, which mono_array_setref does not cover. The
        // barrier tells the collector about the store; the two integers need none.
        mono_gc_wbarrier_generic_store(&element->name, reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(list[i].name)));
        // Keeps the low 32 bits of the byte count, since the managed field is an int: 5368709120
        // bytes appear as 1073741824, and 3221225472 as -1073741824.
        element->bytesUsed = int32_t(uint32_t(uint64_t(list[i].usedBytes)));
        element->expires = int32_t(list[i].expires);
    }
    return array;
}

int64_t Caching_get_spaceFree() { return Current().FreeBytes(); }
int64_t Caching_get_spaceOccupied() { return Current().UsedBytes(); }
int64_t Caching_get_maximumAvailableDiskSpace() { return Current().MaximumBytes(); }
void Caching_set_maximumAvailableDiskSpace(int64_t bytes) { Current().SetMaximumBytes(bytes); }
int Caching_get_expirationDelay() { return Current().ExpirationDelay(); }
void Caching_set_expirationDelay(int seconds) { Current().SetExpirationDelay(seconds); }
bool Caching_get_enabled() { return GetCachingManager().IsEnabled(); }
void Caching_set_enabled(bool enabled) { GetCachingManager().SetEnabled(enabled); }
bool Caching_get_ready() { return Current().IsReady(); }

namespace
{
// Two functions appear under two names each: spaceFree also answers for spaceAvailable, and
// spaceOccupied for spaceUsed. A change to one of them therefore shows in both managed properties.
const InternalCallEntry kCachingCallEntries[] = {
    // VezerEngine.Caching
    {"VezerEngine.Caching::CleanCache", VEZER_ICALL(Caching_CleanCache)},
    {"VezerEngine.Caching::CleanNamedCache", VEZER_ICALL(Caching_CleanNamedCache)},
    {"VezerEngine.Caching::DeleteFromCache", VEZER_ICALL(Caching_DeleteFromCache)},
    {"VezerEngine.Caching::GetVersionFromCache", VEZER_ICALL(Caching_GetVersionFromCache)},
    {"VezerEngine.Caching::IsVersionCached", VEZER_ICALL(Caching_IsVersionCached)},
    {"VezerEngine.Caching::MarkAsUsed", VEZER_ICALL(Caching_MarkAsUsed)},
    {"VezerEngine.Caching::SetNoBackupFlag", VEZER_ICALL(Caching_SetNoBackupFlag)},
    {"VezerEngine.Caching::ResetNoBackupFlag", VEZER_ICALL(Caching_ResetNoBackupFlag)},
    {"VezerEngine.Caching::get_index", VEZER_ICALL(Caching_get_index)},
    {"VezerEngine.Caching::get_spaceFree", VEZER_ICALL(Caching_get_spaceFree)},
    {"VezerEngine.Caching::get_spaceAvailable", VEZER_ICALL(Caching_get_spaceFree)},
    {"VezerEngine.Caching::get_spaceOccupied", VEZER_ICALL(Caching_get_spaceOccupied)},
    {"VezerEngine.Caching::get_spaceUsed", VEZER_ICALL(Caching_get_spaceOccupied)},
    {"VezerEngine.Caching::get_maximumAvailableDiskSpace", VEZER_ICALL(Caching_get_maximumAvailableDiskSpace)},
    {"VezerEngine.Caching::set_maximumAvailableDiskSpace", VEZER_ICALL(Caching_set_maximumAvailableDiskSpace)},
    {"VezerEngine.Caching::get_expirationDelay", VEZER_ICALL(Caching_get_expirationDelay)},
    {"VezerEngine.Caching::set_expirationDelay", VEZER_ICALL(Caching_set_expirationDelay)},
    {"VezerEngine.Caching::get_enabled", VEZER_ICALL(Caching_get_enabled)},
    {"VezerEngine.Caching::set_enabled", VEZER_ICALL(Caching_set_enabled)},
    {"VezerEngine.Caching::get_ready", VEZER_ICALL(Caching_get_ready)},
};
} // namespace

// Makes the file-local entries available to other files.
const InternalCallTable kCachingInternalCalls = kCachingCallEntries;
