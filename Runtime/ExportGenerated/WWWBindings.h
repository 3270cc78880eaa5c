#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"

class WWW;

// The native side of VezerEngine.WWW. The managed object's first field is the engine download it
// holds one reference to; 0 once disposed, after which every member raises a
// NullReferenceException ("WWW class has already been disposed.").
void WWW_InitWWW(MonoObject* self, MonoString* url, MonoArray* postData, MonoArray* headers);
// Lets go of the download (cancelling it first when asked). The finaliser's release (no cancel,
// on the collector's thread) goes to the main thread.
void WWW_DestroyWWW(MonoObject* self, bool cancel);
// Releases, now, the downloads finalisers have let go of whose posted release has not run yet
// (the main loop's next turn does the same). Main thread; for the ends of runs, after a collection
// that waited for the finalisers.
void ReleaseFinalizedDownloads();
bool WWW_get_isDone(MonoObject* self);
float WWW_get_progress(MonoObject* self);
float WWW_get_uploadProgress(MonoObject* self);
MonoString* WWW_get_error(MonoObject* self);
MonoString* WWW_get_url(MonoObject* self);
MonoArray* WWW_get_bytes(MonoObject* self);
int WWW_get_size(MonoObject* self);
MonoString* WWW_get_responseHeadersString(MonoObject* self);
MonoObject* WWW_GetTexture(MonoObject* self, bool markNonReadable);
void WWW_LoadImageIntoTexture(MonoObject* self, MonoObject* texture);
MonoObject* WWW_GetAudioClip(MonoObject* self, bool threeD, bool stream, int audioType);
MonoObject* WWW_get_oggVorbis(MonoObject* self);
void WWW_LoadVezerWeb(MonoObject* self);
// LoadFromCacheOrDownload's constructor: the managed WWW over a new cached download.
void WWW_CtorCached(MonoObject* self, MonoString* url, int version, uint32_t crc);
// The bundle of the finished download (blocking until then for a cached one), or null.
MonoObject* WWW_get_assetBundle(MonoObject* self);
int WWW_get_threadPriority(MonoObject* self);
void WWW_set_threadPriority(MonoObject* self, int priority);
MonoString* WWW_GetURL(MonoString* url);

// The download a managed WWW holds, or null (no exception).
WWW* GetDownloadOfManagedWWW(MonoObject* self);
