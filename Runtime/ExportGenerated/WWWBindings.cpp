/*
 * Lets scripts start a web request, follow its progress and turn the result into strings, bytes,
 * textures, sounds or asset bundles. The managed object holds a bare pointer to the download, and
 * most members fetch it through RequireDownload and then test for null. Members that read the body
 * also turn cached downloads away, and most of those wait for IsDone. Disposal clears the pointer
 * first; a finaliser's release travels through a locked list to the main thread. Audio clips take
 * their own reference, so they can outlive the managed object.
 */
#include "Runtime/ExportGenerated/WWWBindings.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "External/Sound/SoundKit.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/Texture2DBindings.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Misc/WWWCached.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Mutex.h"

namespace
{
const char kCachedDataError[] = "WWWCached data can only be accessed using the assetBundle property!";

// The pointer sits directly behind the object header, so the header's size is its offset.
// Returning a reference lets the same helper read the field and overwrite it.
WWW*& DownloadField(MonoObject* self) { return ManagedField<WWW*>(self, GetManagedLayout().objectHeaderSize); }

// The download, or null after raising the disposed error.
WWW* RequireDownload(MonoObject* self)
{
    // A null self and a cleared field end the same way, so callers have a single null to test for.
    WWW* download = self != nullptr ? DownloadField(self) : nullptr;
    // Callers still check the returned null and leave with a neutral value; they don't count on
    // the raise to end the call.
    if (download == nullptr)
        RaiseNullReferenceException("WWW class has already been disposed.");
    return download;
}

// Downloads let go of by finalisers (collector's thread), released on the main thread.
struct FinalizedDownloads
{
    // Guards the list, which the collector's thread appends to and the main thread empties.
    Mutex mutex;
    std::vector<WWW*> downloads;
};
FinalizedDownloads& GetFinalizedDownloads()
{
    // Allocated once and not deleted, so a finaliser that runs late during exit still finds a live
    // mutex and list instead of destroyed statics.
    static FinalizedDownloads* s_Finalized = new FinalizedDownloads();
    return *s_Finalized;
}

// Body members of a cached download only log.
bool RefuseCached(WWW& download)
{
    if (download.GetType() != WWW::kCachedDownload)
        return false;
    // Logged, not raised: the script carries on with a null or untouched result. A true return
    // tells the caller to stop.
    ErrorString(kCachedDataError);
    return true;
}
} // namespace

WWW* GetDownloadOfManagedWWW(MonoObject* self) { return self != nullptr ? DownloadField(self) : nullptr; }

void WWW_InitWWW(MonoObject* self, MonoString* url, MonoArray* postData, MonoArray* headers)
{
    const std::string text = ManagedStringToStdString(url);
    WWW::Headers map;
    const int count = ManagedArrayLengthOrZero(headers);
    // The array is flat: name, value, name, value. A name without a value at the end is ignored:
    // with 5 strings the loop runs for i = 0 and i = 2, and index 4 is not read.
    for (int i = 0; i + 1 < count; i += 2)
    {
        MonoString* name = *ManagedArrayElement<MonoString*>(headers, i);
        MonoString* value = *ManagedArrayElement<MonoString*>(headers, i + 1);
        // If a name appears twice, the later value replaces the earlier one.
        map[ManagedStringToStdString(name)] = ManagedStringToStdString(value);
    }
    const void* data = nullptr;
    // -1 means no post data at all. An empty array gives length 0 with the same null pointer, so
    // only the length tells an empty body from a missing one.
    int length = -1;
    if (postData != nullptr)
    {
        length = ManagedArrayLength(postData);
        // An empty array has no element 0, so its address is not asked for.
        data = length > 0 ? ManagedArrayElement<uint8_t>(postData, 0) : nullptr;
    }
    // Script requests never cache.
    DownloadField(self) = WWW::Create(text.c_str(), data, length, map, false, 0, 0);
}

void WWW_DestroyWWW(MonoObject* self, bool cancel)
{
    if (self == nullptr)
        return;
    WWW* download = DownloadField(self);
    // Clearing the field before letting go means a second destroy, say Dispose followed by the
    // finaliser, finds null and returns. The one reference is then given up once.
    DownloadField(self) = nullptr;
    if (download == nullptr)
        return;
    if (cancel)
    {
        // Cancel has to come first: Release may drop the last reference, after which the download
        // can't be touched.
        download->Cancel();
        download->Release();
    }
    else
    {
        FinalizedDownloads& finalized = GetFinalizedDownloads();
        {
            // The inner block ends the lock before the post below, so a main thread that wakes at
            // once does not have to wait for this one.
            Mutex::AutoLock lock(finalized.mutex);
            finalized.downloads.push_back(download);
        }
        // Each finalised download posts its own call, but the first to run drains the whole list.
        // The later ones find it empty and do nothing.
        PlatformRunLoop::Main().PostSourceFromAnyThread([] { ReleaseFinalizedDownloads(); });
    }
}

void ReleaseFinalizedDownloads()
{
    std::vector<WWW*> downloads;
    {
        FinalizedDownloads& finalized = GetFinalizedDownloads();
        Mutex::AutoLock lock(finalized.mutex);
        // The swap empties the shared list in one step, and the releases then run outside the
        // lock. Releasing while holding it would keep the collector's thread waiting for as long
        // as the downloads take to go away.
        downloads.swap(finalized.downloads);
    }
    for (WWW* download : downloads)
        download->Release();
}

bool WWW_get_isDone(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    return download != nullptr && download->IsDone();
}

float WWW_get_progress(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    return download != nullptr ? download->GetProgress() : 0.0f;
}

float WWW_get_uploadProgress(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    return download != nullptr ? download->GetUploadProgress() : 0.0f;
}

MonoString* WWW_get_error(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    const char* error = download != nullptr ? download->GetError() : nullptr;
    // Scripts see "no error" as null, not as an empty string.
    return error != nullptr ? NewManagedString(error) : nullptr;
}

MonoString* WWW_get_url(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    return download != nullptr ? NewManagedString(download->GetUrl()) : nullptr;
}

MonoArray* WWW_get_bytes(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    if (download == nullptr || RefuseCached(*download))
        return nullptr;
    // An unfinished download gives an empty array, while a disposed or cached one gives null.
    if (!download->IsDone())
        return NewManagedArray(mono_get_byte_class(), 0);
    const size_t size = download->GetSize();
    MonoArray* bytes = NewManagedArray(mono_get_byte_class(), int(size));
    // The size test matters for an empty body, where element 0 does not exist. The null test
    // covers an array that could not be made.
    if (bytes != nullptr && size > 0)
        std::memcpy(ManagedArrayElement<uint8_t>(bytes, 0), download->GetData(), size);
    return bytes;
}

int WWW_get_size(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    // Cached downloads are not refused here; they go through the same finished test as others, and
    // an unfinished one reports 0.
    return download != nullptr && download->IsDone() ? int(download->GetSize()) : 0;
}

MonoString* WWW_get_responseHeadersString(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    return download != nullptr ? NewManagedStringFromStdString(download->GetResponseHeaders()) : nullptr;
}

MonoObject* WWW_GetTexture(MonoObject* self, bool markNonReadable)
{
    WWW* download = RequireDownload(self);
    if (download == nullptr || RefuseCached(*download))
        return nullptr;
    return NewTextureFromDownload(*download, markNonReadable);
}

void WWW_LoadImageIntoTexture(MonoObject* self, MonoObject* texture)
{
    WWW* download = RequireDownload(self);
    // The null test must stay first, since the other two use the download. When one of them stops
    // the call, the texture keeps its contents.
    if (download == nullptr || RefuseCached(*download) || !download->IsDone())
        return;
    LoadDownloadIntoTexture(*download, texture);
}

namespace
{
// What a web clip reads of a download: its partial data under its lock, and a reference that
// keeps the download alive while the clip lives.
class DownloadAudioStream : public AudioWebStream
{
public:
    // This Retain pairs with the destructor's Release, and it is what keeps the m_Download
    // reference valid after a script disposes the managed object.
    explicit DownloadAudioStream(WWW& download) : m_Download(download) { m_Download.Retain(); }
    ~DownloadAudioStream() override { m_Download.Release(); }
    // A reader should take both pointer and size inside one Lock and Unlock pair, so that the two
    // belong together while data is still arriving.
    void Lock() override { m_Download.LockPartialData(); }
    void Unlock() override { m_Download.UnlockPartialData(); }
    const uint8_t* GetPartialData() override { return m_Download.GetPartialData(); }
    size_t GetPartialSize() override { return m_Download.GetPartialSize(); }
    float GetProgress() override { return m_Download.GetProgress(); }
    bool IsDownloadFinished() override { return m_Download.IsDownloadFinished(); }
    std::string GetURL() override { return m_Download.GetUrl(); }

private:
    WWW& m_Download;
};

// A new clip (run-time instance ID, reset, its 3D flag set), or null after DestroyObjectNow when
// filling it fails.
template<class Fill>
MonoObject* NewClipFromDownload(bool threeD, Fill fill)
{
    auto* clip = static_cast<AudioClip*>(CreateObjectOfClass(kClassAudioClip, 0, kMemAudio, kCreateObjectDefault));
    clip->Reset();
    // Set before fill runs, so the sound is loaded with the flag already in place.
    clip->Set3D(threeD);
    if (!fill(*clip))
    {
        // The managed wrapper is made only after a successful fill, so no script can be holding
        // the clip destroyed here.
        DestroyObjectNow(clip);
        return nullptr;
    }
    return ObjectToManagedWrapper(clip);
}

// The last path component of the URL, without its query or fragment.
std::string LastPathComponent(const std::string& url)
{
    // The cut comes before the slash search because a query may contain slashes.
    // "music/a.ogg?from=x/y" becomes "music/a.ogg" and then "a.ogg"; searching first would have
    // given "y".
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

MonoObject* WWW_GetAudioClip(MonoObject* self, bool threeD, bool stream, int audioType)
{
    WWW* download = RequireDownload(self);
    if (download == nullptr || RefuseCached(*download))
        return nullptr;
    // There is no IsDone test, because the stream lets the clip read partial data while the
    // download runs. The lambda is called before NewClipFromDownload returns, so capturing locals
    // by reference holds.
    return NewClipFromDownload(threeD, [&](AudioClip& clip) {
        return clip.InitFromWeb(std::make_unique<DownloadAudioStream>(*download), stream, audioType);
    });
}

// The finished download's bytes decoded whole as Ogg Vorbis: its own path, not the web clip's.
MonoObject* WWW_get_oggVorbis(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    if (download == nullptr || RefuseCached(*download) || !download->IsDone())
        return nullptr;
    return NewClipFromDownload(true, [&](AudioClip& clip) {
        clip.SetName(LastPathComponent(download->GetUrl()).c_str());
        const uint8_t* data = download->GetData();
        // Null data fails the fill before the decoder is reached; the new clip is then destroyed
        // and the script gets null.
        return data != nullptr && clip.InitFromMemory(data, download->GetSize(), true, false, AudioClip::kDecompressOnLoad, false,
                                                      SoundKit::kSoundTypeOggVorbis, 0);
    });
}

void WWW_LoadVezerWeb(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    // Before the download finishes the call does nothing, not even log.
    if (download == nullptr || !download->IsDone())
        return;
    const std::string message =
        std::string("Requested loading vezer web file ") + download->GetUrl() + ". This will only be loaded in the web player.";
    LogString(message.c_str(), 0, "", __LINE__, kLogLog, 0);
}

void WWW_CtorCached(MonoObject* self, MonoString* url, int version, uint32_t crc)
{
    // The test comes before Create because without a managed object there is no field to hold the
    // new reference, and nothing would release it.
    if (self != nullptr)
        DownloadField(self) = WWWCached::Create(ManagedStringToStdString(url), version, crc);
}

MonoObject* WWW_get_assetBundle(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    // RefuseCached is left out on purpose of the rule in its message: the bundle is the one form
    // in which a cached download's content is handed out.
    return download != nullptr ? ObjectToManagedWrapper(LoadAssetBundleFromWWW(*download)) : nullptr;
}

int WWW_get_threadPriority(MonoObject* self)
{
    WWW* download = RequireDownload(self);
    return download != nullptr ? download->GetThreadPriority() : 0;
}

void WWW_set_threadPriority(MonoObject* self, int priority)
{
    if (WWW* download = RequireDownload(self))
        download->SetThreadPriority(priority);
}

MonoString* WWW_GetURL(MonoString* url)
{
    const std::string text = ManagedStringToStdString(url);
    WWW* download = WWW::Create(text.c_str(), nullptr, -1, WWW::Headers());
    if (download == nullptr)
        return NewManagedString("");
    // The length is passed along because a response body need not end in a zero byte.
    MonoString* result = download->IsDone() ? NewManagedStringWithLength(reinterpret_cast<const char*>(download->GetData()), int(download->GetSize()))
                                            : NewManagedString("");
    // Comes after the string is built, since the bytes belong to the download and may go with it.
    download->Release();
    return result;
}

namespace
{
// The ".ctor" entry is the constructor for cached downloads; ordinary requests come in through
// InitWWW.
const InternalCallEntry kWWWCallEntries[] = {
    // VezerEngine.WWW
    {"VezerEngine.WWW::InitWWW", VEZER_ICALL(WWW_InitWWW)},
    {"VezerEngine.WWW::DestroyWWW", VEZER_ICALL(WWW_DestroyWWW)},
    {"VezerEngine.WWW::get_isDone", VEZER_ICALL(WWW_get_isDone)},
    {"VezerEngine.WWW::get_progress", VEZER_ICALL(WWW_get_progress)},
    {"VezerEngine.WWW::get_uploadProgress", VEZER_ICALL(WWW_get_uploadProgress)},
    {"VezerEngine.WWW::get_error", VEZER_ICALL(WWW_get_error)},
    {"VezerEngine.WWW::get_url", VEZER_ICALL(WWW_get_url)},
    {"VezerEngine.WWW::get_bytes", VEZER_ICALL(WWW_get_bytes)},
    {"VezerEngine.WWW::get_size", VEZER_ICALL(WWW_get_size)},
    {"VezerEngine.WWW::get_responseHeadersString", VEZER_ICALL(WWW_get_responseHeadersString)},
    {"VezerEngine.WWW::GetTexture", VEZER_ICALL(WWW_GetTexture)},
    {"VezerEngine.WWW::LoadImageIntoTexture", VEZER_ICALL(WWW_LoadImageIntoTexture)},
    {"VezerEngine.WWW::GetAudioClip", VEZER_ICALL(WWW_GetAudioClip)},
    {"VezerEngine.WWW::get_oggVorbis", VEZER_ICALL(WWW_get_oggVorbis)},
    {"VezerEngine.WWW::LoadVezerWeb", VEZER_ICALL(WWW_LoadVezerWeb)},
    {"VezerEngine.WWW::get_threadPriority", VEZER_ICALL(WWW_get_threadPriority)},
    {"VezerEngine.WWW::set_threadPriority", VEZER_ICALL(WWW_set_threadPriority)},
    {"VezerEngine.WWW::GetURL", VEZER_ICALL(WWW_GetURL)},
    {"VezerEngine.WWW::.ctor", VEZER_ICALL(WWW_CtorCached)},
    {"VezerEngine.WWW::get_assetBundle", VEZER_ICALL(WWW_get_assetBundle)},
};
} // namespace

const InternalCallTable kWWWInternalCalls = kWWWCallEntries;
