/*
 * Opens bundles, checks them, finds assets in them and unloads them. The file and stream loaders
 * each get a list of contained files, refuse names already loaded, register the files with the
 * persistent manager and end in FinishAssetBundleLoad, which attaches the source to the bundle
 * object before checking compatibility. That order matters, since a failed check calls
 * UnloadAssetBundle, which learns the file names from the attached source. Asset lookups go
 * through the bundle's container and load an entry's preload range along with the asset.
 */
#include "Runtime/Misc/AssetBundleUtility.h"

#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/WWWCached.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

namespace
{
// Builds the word byte by byte, so neither the alignment of the data nor the machine's byte order
// matters: 00 00 01 2C gives 300. Each byte is widened before its shift to keep a high top byte
// out of the sign bit. The caller guarantees four readable bytes.
uint32_t BigEndianWord(const uint8_t* at)
{
    return (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | uint32_t(at[3]);
}
}

bool IsBundleFileName(const std::string& name)
{
    // Searching backwards from position 0 can match only at the start, so each test is a
    // case-sensitive prefix test.
    return name.rfind("BuildPlayer-", 0) == 0 || name.rfind("CustomAssetBundle", 0) == 0 || name.rfind("CAB", 0) == 0;
}

// Walks the directory with one cursor and checks the remaining bytes before each read. The output
// is cleared first, but a failure can leave the entries read before the bad one, so the list
// counts only when the result is true.
bool ReadBundleFileList(const uint8_t* directory, size_t size, uint32_t headerSize, uint64_t fileSize,
                        std::vector<BundleFileEntry>& files, std::string& error)
{
    files.clear();
    const uint8_t* at = directory;
    const uint8_t* end = directory + size;
    if (size < 4)
    {
        error = "Failed to parsed asset bundle header";
        return false;
    }
    const uint32_t count = BigEndianWord(at);
    at += 4;
    // An entry takes at least 9 bytes: checked before anything is reserved.
    if (uint64_t(count) * 9 > uint64_t(end - at))
    {
        error = "Failed to parsed asset bundle header";
        return false;
    }
    files.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        // The search stops at the directory's end, and a cursor already there finds nothing and
        // fails. After the NUL, 8 bytes must remain for the offset and size words.
        const uint8_t* nul = static_cast<const uint8_t*>(memchr(at, 0, size_t(end - at)));
        if (nul == nullptr || end - (nul + 1) < 8)
        {
            error = "Failed to parsed asset bundle header";
            return false;
        }
        BundleFileEntry entry;
        entry.name.assign(reinterpret_cast<const char*>(at), size_t(nul - at));
        at = nul + 1;
        // Widened before adding, so the sum cannot wrap: a stored 100 with a header size of 60
        // becomes file offset 160.
        const uint64_t offset = uint64_t(BigEndianWord(at)) + headerSize;
        entry.size = BigEndianWord(at + 4);
        at += 8;
        // The last test keeps the narrowing to the 32-bit offset field below from losing bits.
        if (!IsSinglePathComponent(entry.name) || offset + entry.size > fileSize || offset > UINT32_MAX)
        {
            error = "Failed to parsed asset bundle header";
            return false;
        }
        entry.offset = uint32_t(offset);
        files.push_back(std::move(entry));
    }
    return true;
}

bool ReadBundleFileImage(const uint8_t* data, size_t size, std::vector<BundleFileEntry>& files, std::string& error)
{
    files.clear();
    if (size < kBundleFilePrefixSize)
    {
        error = "Error while reading asset bundle header!";
        return false;
    }
    // The signature must end within the prefix, which also bounds the text copied into the error
    // message.
    const uint8_t* nul = static_cast<const uint8_t*>(memchr(data, 0, kBundleFilePrefixSize));
    if (nul == nullptr)
    {
        error = "Not an asset bundle file.";
        return false;
    }
    const std::string signature(reinterpret_cast<const char*>(data), size_t(nul - data));
    if (signature != "VezerRaw")
    {
        error = "This asset bundle was not created with UncompressedAssetBundle flag, expected id 'VezerRaw', got '" + signature + "'";
        return false;
    }
    WebStreamHeader header;
    // The whole image is already here, so a header that still needs more data is as final a
    // failure as a malformed one.
    if (VezerWebStream::ParseHeader(header, data, data + size) != kWebStreamHeaderComplete || header.streamVersion < 3)
    {
        error = "Failed to parsed asset bundle header";
        return false;
    }
    // The directory size is the header's last word, read where the header's fields end.
    const uint32_t directorySize = BigEndianWord(data + header.parsedSize - 4);
    // Checked before the directory is read, since ReadBundleFileList trusts the size it is given.
    if (uint64_t(header.headerSize) + directorySize > size)
    {
        error = "Failed to parsed asset bundle header";
        return false;
    }
    return ReadBundleFileList(data + header.headerSize, directorySize, header.headerSize, size, files, error);
}

namespace
{
// The format must hold exactly one %s. Text past 1023 characters is cut off, so a very long path
// shortens the message instead of overrunning the buffer.
std::string Formatted(const char* format, const std::string& value)
{
    char text[1024];
    snprintf(text, sizeof(text), format, value.c_str());
    return text;
}

const char kNotValid[] = "The file can not be loaded because it is not a valid asset bundle.";

// Registers the files in order; on a failure the files opened before it are closed again.
bool RegisterFiles(const std::vector<std::string>& names, const std::function<bool(size_t)>& open)
{
    // The index passed to the callback also selects the name, so names must be in the same order
    // as the caller's entries. If the file at index 2 fails, files 0 and 1 are closed.
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (!open(i))
        {
            for (size_t j = 0; j < i; ++j)
                GetPersistentManager().UnloadExternalStream(names[j]);
            return false;
        }
    }
    return true;
}
}

// Reads the header in up to three steps, because its length is known only once part of it is
// parsed, then the directory, and then registers the contained files by path and offset. The file
// handle serves only this parsing, so every exit before the directory is read must close it.
AssetBundle* LoadAssetBundleFromFile(const std::string& path)
{
    File file;
    if (!FileOpen(file, path, kReadPermission, kFileFlagSilent))
        return nullptr;
    uint8_t prefix[kBundleFilePrefixSize];
    if (FileRead(file, prefix, sizeof(prefix)) < sizeof(prefix))
    {
        FileClose(file);
        ErrorString("Error while reading asset bundle header!");
        return nullptr;
    }
    const uint8_t* nul = static_cast<const uint8_t*>(memchr(prefix, 0, sizeof(prefix)));
    if (nul == nullptr)
    {
        FileClose(file);
        return nullptr;
    }
    const std::string signature(reinterpret_cast<const char*>(prefix), size_t(nul - prefix));
    if (signature != "VezerRaw")
    {
        FileClose(file);
        ErrorString(Formatted("This asset bundle was not created with UncompressedAssetBundle flag, expected id 'VezerRaw', got '%s'", signature).c_str());
        return nullptr;
    }
    // The header through its header size, then the directory it names.
    WebStreamHeader header;
    std::vector<uint8_t> headerBytes(sizeof(prefix));
    memcpy(headerBytes.data(), prefix, sizeof(prefix));
    int parsed = VezerWebStream::ParseHeader(header, headerBytes.data(), headerBytes.data() + headerBytes.size());
    if (parsed == kWebStreamHeaderNeedsMoreData && header.headerSize == 0)
    {
        // The header size lies past the fixed prefix: read a little more.
        headerBytes.resize(256);
        // Grows the buffer to 256 bytes to read into, then trims it to what arrived. A 100-byte
        // file gives 43 + 57 = 100, so the parser never sees the unread tail.
        headerBytes.resize(sizeof(prefix) + FileReadAt(file, sizeof(prefix), headerBytes.data() + sizeof(prefix), 256 - sizeof(prefix)));
        parsed = VezerWebStream::ParseHeader(header, headerBytes.data(), headerBytes.data() + headerBytes.size());
    }
    const uint64_t fileSize = GetFileLength(path);
    // The header size is known by now but exceeds the bytes held. The limits of the file's length
    // and 0x20000 (131072) bytes keep a corrupt size from causing a huge allocation.
    if (parsed == kWebStreamHeaderNeedsMoreData && header.headerSize > headerBytes.size() && header.headerSize <= fileSize &&
        header.headerSize <= 0x20000)
    {
        headerBytes.resize(header.headerSize);
        FileReadAt(file, 0, headerBytes.data(), headerBytes.size());
        parsed = VezerWebStream::ParseHeader(header, headerBytes.data(), headerBytes.data() + headerBytes.size());
    }
    if (parsed != kWebStreamHeaderComplete || header.streamVersion < 3)
    {
        FileClose(file);
        return nullptr;
    }
    const uint8_t* word = headerBytes.data() + header.parsedSize - 4;
    const uint32_t directorySize = (uint32_t(word[0]) << 24) | (uint32_t(word[1]) << 16) | (uint32_t(word[2]) << 8) | uint32_t(word[3]);
    // Must come before the allocation below, which takes its size straight from the file.
    if (uint64_t(header.headerSize) + directorySize > fileSize)
    {
        FileClose(file);
        ErrorString("Failed to parsed asset bundle header");
        return nullptr;
    }
    std::vector<uint8_t> directory(directorySize);
    const size_t read = FileReadAt(file, header.headerSize, directory.data(), directory.size());
    FileClose(file);
    auto files = std::make_unique<std::vector<BundleFileEntry>>();
    std::string error;
    if (read != directory.size() || !ReadBundleFileList(directory.data(), directory.size(), header.headerSize, fileSize, *files, error))
    {
        ErrorString("Failed to parsed asset bundle header");
        return nullptr;
    }
    // The emptiness test has to come first, since the name test reads entry 0.
    if (files->empty() || !IsBundleFileName((*files)[0].name))
    {
        ErrorString(kNotValid);
        return nullptr;
    }
    PersistentManager& manager = GetPersistentManager();
    // Held over both the check for loaded names and the registration, so that another thread using
    // the lock cannot register one of the names in between. It is released by hand, so every
    // return added in this stretch needs its own Unlock.
    manager.Lock();
    std::vector<std::string> names;
    for (const BundleFileEntry& entry : *files)
    {
        if (manager.IsStreamLoaded(entry.name))
        {
            manager.Unlock();
            ErrorString(Formatted("The asset bundle '%s' can't be loaded because another asset bundle with the same files are already loaded.", path).c_str());
            return nullptr;
        }
        names.push_back(entry.name);
    }
    const bool opened = RegisterFiles(names, [&](size_t i) {
        return manager.LoadExternalStreamAtOffset((*files)[i].name, path, 256, (*files)[i].offset);
    });
    manager.Unlock();
    if (!opened)
    {
        ErrorString(Formatted("The asset bundle '%s' can't be loaded because it was not built with the right version or build target.", path).c_str());
        return nullptr;
    }
    // A copy, because the call below moves the list away, and the order in which arguments are
    // evaluated is not fixed.
    const std::string first = (*files)[0].name;
    return FinishAssetBundleLoad(path, first, std::move(files), nullptr, false);
}

AssetBundle* LoadAssetBundleFromStream(VezerWebStream* stream, const std::string& name, bool skipChecks)
{
    if (stream == nullptr || stream->GetDecoder() == nullptr || !stream->GetError().empty())
        return nullptr;
    FileStream* decoder = stream->GetDecoder();
    const DecoderKind kind = decoder->GetKind();
    // The registration below maps ranges of decoded memory blocks, so only the two in-memory
    // decoders qualify.
    if (kind != kDecoderLzmaMemory && kind != kDecoderRawMemory)
        return nullptr;
    std::vector<StreamFileEntry> entries;
    {
        // Copies the list under its mutex, so that the rest of the function works on a stable
        // snapshot without holding the lock.
        Mutex::AutoLock lock(decoder->entriesMutex);
        entries = decoder->entries;
    }
    if (!entries.empty())
    {
        // FinishAssetBundleLoad stored this ID on the first load. Without the early return, a
        // second call would find its own files registered and fail. The compatibility checks are
        // not run again here, whatever skipChecks says.
        if (auto* existing = dynamic_cast<AssetBundle*>(FindObjectByInstanceID(stream->bundleInstanceId.load())))
            return existing;
    }
    if (entries.empty())
    {
        ErrorString(kNotValid);
        return nullptr;
    }
    // Wider than IsBundleFileName: the "BuildPlayer-" prefix may also be on the second entry. Even
    // then the bundle object is looked for in the first entry's file.
    const bool accepted = entries[0].name.rfind("BuildPlayer-", 0) == 0 ||
                          (entries.size() >= 2 && entries[1].name.rfind("BuildPlayer-", 0) == 0) ||
                          entries[0].name.rfind("CustomAssetBundle", 0) == 0 || entries[0].name.rfind("CAB", 0) == 0;
    if (!accepted)
    {
        ErrorString(kNotValid);
        return nullptr;
    }
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    std::vector<std::string> names;
    for (const StreamFileEntry& entry : entries)
    {
        if (manager.IsStreamLoaded(entry.name))
        {
            manager.Unlock();
            ErrorString(Formatted("The asset bundle '%s' can't be loaded because another asset bundle with the same files are already loaded", name).c_str());
            return nullptr;
        }
        names.push_back(entry.name);
    }
    const bool opened = RegisterFiles(names, [&](size_t i) {
        return manager.LoadStreamFromMemory(entries[i].name, entries[i].blocks, size_t(entries[i].offset), size_t(entries[i].end));
    });
    manager.Unlock();
    if (!opened)
    {
        ErrorString(Formatted("The asset bundle '%s' can't be loaded because it was not built with the right version or build target.", name).c_str());
        return nullptr;
    }
    return FinishAssetBundleLoad(name, entries[0].name, nullptr, stream, skipChecks);
}

AssetBundle* FinishAssetBundleLoad(const std::string& name, const std::string& firstFile, std::unique_ptr<std::vector<BundleFileEntry>> fileList,
                                   VezerWebStream* stream, bool skipChecks)
{
    PersistentManager& manager = GetPersistentManager();
    AssetBundle* bundle = nullptr;
    // The class is asked for before the object is dereferenced, so an object of another class at
    // ID 1 is passed over and ID 2 is tried.
    for (int32_t localId : {1, 2})
    {
        if (manager.GetClassIDInFile(firstFile, localId) == kClassAssetBundle)
        {
            bundle = dynamic_cast<AssetBundle*>(DereferencePPtr(manager.FindLoadedObjectId(firstFile, localId)));
            break;
        }
    }
    if (bundle == nullptr)
    {
        bundle = static_cast<AssetBundle*>(CreateObjectOfClass(kClassAssetBundle, 0, kMemBaseObject, kCreateObjectDefault));
        bundle->Reset();
        bundle->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Marks the made-up bundle as incompatible. With checks on it is therefore rejected and
        // its files are unloaded; only a caller that skips them gets it.
        bundle->m_RuntimeCompatibility = 0;
    }
    if (fileList != nullptr)
        bundle->m_FileList = std::move(fileList);
    // The comparison keeps a stream that is already attached from being counted twice. The new
    // reference is taken before the old one is dropped, and the bundle's destructor releases the
    // one held.
    if (stream != nullptr && bundle->m_WebStream != stream)
    {
        stream->Retain();
        if (bundle->m_WebStream != nullptr)
            bundle->m_WebStream->Release();
        bundle->m_WebStream = stream;
        stream->bundleInstanceId.store(bundle->GetInstanceID());
    }
    if (skipChecks)
        return bundle;
    std::string error;
    if (!CheckAssetBundleCompatibility(*bundle, name, error))
    {
        ErrorString(error.c_str());
        // Works only because the source was attached above. Every object loaded from the files is
        // destroyed too, since none of their data can be used.
        UnloadAssetBundle(bundle, true);
        return nullptr;
    }
    return bundle;
}

AssetBundle* LoadAssetBundleFromWWW(WWW& download)
{
    if (!download.IsReadyToRead())
        return nullptr;
    download.BlockUntilDone();
    // The type value is what makes the downcast valid. Other downloads go through their web
    // stream, with the URL as the name in messages.
    if (download.GetType() == WWW::kCachedDownload)
        return static_cast<WWWCached&>(download).GetAssetBundle();
    return LoadAssetBundleFromStream(download.GetVezerWebStream(), download.GetUrl(), false);
}

// Checks scripts, then classes, then the runtime value, and stops at the first group that fails.
// Within a group it goes on after a mismatch, so that the log names each one. A script mismatch
// thus hides class mismatches until it is resolved.
bool CheckAssetBundleCompatibility(const AssetBundle& bundle, const std::string& name, std::string& error)
{
    error.clear();
    bool scriptsMatch = true;
    for (const AssetBundleScriptInfo& info : bundle.m_ScriptCompatibility)
    {
        uint32_t ours = 0;
        std::string fullName;
        // A script the host cannot find is no mismatch; only one that is found with a different
        // hash rejects the bundle.
        if (!GetScriptingHost().FindScriptLayoutHash(info.className, info.nameSpace, info.assemblyName, ours, fullName) || ours == info.hash)
            continue;
        char text[512];
        snprintf(text, sizeof(text), "AssetBundle loading failed because the %s script serialization hash does not match. Supported: %08x, loading: %08x\n",
                 fullName.c_str(), ours, info.hash);
        WarningString(text);
        scriptsMatch = false;
    }
    if (!scriptsMatch)
    {
        error = Formatted("The asset bundle '%s' could not be loaded because it references scripts that are not compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.", name);
        return false;
    }
    bool classesMatch = true;
    const BuildSettings* build = GetBuildSettingsPtr();
    for (const auto& [classID, hash] : bundle.m_ClassCompatibility)
    {
        // Zero stands for no known hash, either because there are no build settings or because the
        // class is not listed, and such a class passes. A build hash of 5 against a bundle hash of
        // 7 fails.
        const uint32_t ours = build != nullptr && build->runtimeClassHashes.count(classID) != 0 ? build->runtimeClassHashes.at(classID) : 0;
        if (ours != 0 && ours != hash)
        {
            char text[512];
            snprintf(text, sizeof(text), "AssetBundle loading failed because the %s class serialization hash does not match. Supported: %08x, loading: %08x\n",
                     ClassNameOfID(classID).c_str(), ours, hash);
            WarningString(text);
            classesMatch = false;
        }
    }
    if (!classesMatch)
    {
        error = Formatted("The asset bundle '%s' could not be loaded because it contains run-time classes of incompatible version. Rebuild the AssetBundle to fix this error.", name);
        return false;
    }
    if (bundle.m_RuntimeCompatibility == 0)
    {
        error = Formatted("The asset bundle '%s' could not be loaded because it is not compatible with this newer version of the Vezer runtime. Rebuild the AssetBundle to fix this error.", name);
        return false;
    }
    return true;
}

// Dereferences each pointer for its loading effect and drops the result. An invalid range comes
// back empty, so nothing is loaded for it.
static void LoadPreloadRange(const AssetBundle& bundle, const AssetInfo& info)
{
    for (const PPtr<Object>& pointer : bundle.PreloadRange(info))
        DereferencePPtr(pointer.GetInstanceID());
}

// Resolves each entry's asset first, because its class decides whether the preload range is worth
// loading. Entries that do not resolve are skipped. Results are appended, so what the caller
// already has in the vector stays.
static void CollectAssets(AssetBundle& bundle, AssetBundle::Range range, int classID, std::vector<Object*>& out, bool firstOnly)
{
    for (auto it = range.first; it != range.second; ++it)
    {
        Object* asset = DereferencePPtr(it->second.asset.GetInstanceID());
        if (asset == nullptr)
            continue;
        if (IsDerivedFromClassID(asset->GetClassID(), classID))
        {
            LoadPreloadRange(bundle, it->second);
            out.push_back(asset);
            if (firstOnly)
                return;
        }
        // The arguments are the other way round from the test above: this asks whether the
        // requested class is a kind of component. If so, a game object's entry can answer with the
        // component it carries.
        if (auto* gameObject = dynamic_cast<GameObject*>(asset); gameObject != nullptr && IsDerivedFromClassID(classID, kClassComponent))
        {
            if (Component* component = GetComponentDerived(*gameObject, classID))
            {
                LoadPreloadRange(bundle, it->second);
                out.push_back(component);
                if (firstOnly)
                    return;
            }
        }
    }
}

Object* LoadBundleAsset(AssetBundle& bundle, const std::string& name, int classID)
{
    std::vector<Object*> found;
    // Several entries can share a name, so one of the wrong class does not end the search; the
    // next one with the same key is tried.
    CollectAssets(bundle, bundle.LookupRange(name), classID, found, true);
    return found.empty() ? nullptr : found[0];
}

void LoadAllBundleAssets(AssetBundle& bundle, int classID, std::vector<Object*>& out)
{
    // Goes by entries, not by distinct objects: an asset listed under two paths is appended twice.
    CollectAssets(bundle, AssetBundle::Range(bundle.m_Container.begin(), bundle.m_Container.end()), classID, out, false);
}

// Works in a fixed order: copy the file names, destroy the loaded objects if asked, unload the
// streams, destroy the bundle, then close the files. The names must be copied first because the
// lists they come from belong to the bundle or its stream. Preloading stays locked throughout, so
// each return after the lock has to unlock it.
void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllObjects)
{
    if (bundle == nullptr)
        return;
    PreloadScheduler::Get().LockPreloading();
    std::vector<std::string> names;
    // Only one source is used, and a web stream with a decoder wins over cached files, which win
    // over the file list.
    if (bundle->m_WebStream != nullptr && bundle->m_WebStream->GetDecoder() != nullptr)
    {
        FileStream* decoder = bundle->m_WebStream->GetDecoder();
        Mutex::AutoLock lock(decoder->entriesMutex);
        for (const StreamFileEntry& entry : decoder->entries)
            names.push_back(entry.name);
    }
    else if (bundle->m_CachedFiles != nullptr)
        names = *bundle->m_CachedFiles;
    else if (bundle->m_FileList != nullptr)
    {
        for (const BundleFileEntry& entry : *bundle->m_FileList)
            names.push_back(entry.name);
    }
    // With no names the function ends here and leaves the bundle object alive.
    if (names.empty())
    {
        ErrorString("Resource file has already been unloaded.");
        PreloadScheduler::Get().UnlockPreloading();
        return;
    }
    PersistentManager& manager = GetPersistentManager();
    for (const std::string& name : names)
    {
        if (unloadAllObjects)
        {
            std::set<int32_t> ids;
            manager.GetLoadedInstanceIDsOfFile(name, ids);
            // The IDs were gathered beforehand, so destroying objects does not disturb the loop.
            // Each is looked up again because an earlier destruction may have removed it. The
            // bundle itself is spared until its files have been handled.
            for (int32_t id : ids)
            {
                Object* object = FindObjectByInstanceID(id);
                if (object != nullptr && object != bundle)
                    DestroyObjectNow(object);
            }
        }
        manager.UnloadStream(name);
    }
    // The bundle's stream reference goes with it; its files are closed after.
    VezerWebStream* stream = bundle->m_WebStream;
    // The bundle's destructor drops its own reference, which may be the last. This extra one keeps
    // the decoded memory alive until the files that read from it are closed.
    if (stream != nullptr)
        stream->Retain();
    DestroyObjectNow(bundle);
    for (const std::string& name : names)
        manager.UnloadExternalStream(name);
    if (stream != nullptr)
        stream->Release();
    PreloadScheduler::Get().UnlockPreloading();
}

// The entry of the name (empty: the main asset), when something of it is still to be loaded.
static const AssetInfo* EntryToPreload(AssetBundle& bundle, const std::string& name)
{
    // The result points into the bundle, so it holds only while the bundle lives and its container
    // is unchanged.
    const AssetInfo* info = &bundle.m_MainAsset;
    if (!name.empty())
    {
        AssetBundle::Range range = bundle.LookupRange(name);
        if (range.first == range.second)
            return nullptr;
        // Only the first entry of a name counts here, with no test of its class, unlike
        // LoadBundleAsset, which goes on to later entries.
        info = &range.first->second;
    }
    if (FindObjectByInstanceID(info->asset.GetInstanceID()) != nullptr || info->preloadSize <= 0 || !bundle.IsPreloadRangeValid(*info))
        return nullptr;
    return info;
}

PreloadLevelOperation* LoadBundleAssetAsync(AssetBundle& bundle, const std::string& name)
{
    const AssetInfo* info = EntryToPreload(bundle, name);
    if (info == nullptr)
        return PreloadLevelOperation::CreateCompleted();
    std::vector<int32_t> ids;
    // Takes only the IDs and dereferences nothing, so the loading is left to the operation. The
    // entry's own asset is requested only if the range lists it.
    for (const PPtr<Object>& pointer : bundle.PreloadRange(*info))
        ids.push_back(pointer.GetInstanceID());
    return PreloadLevelOperation::LoadAssets(ids.data(), ids.size());
}

void PreloadBundleAsset(AssetBundle& bundle, const std::string& name)
{
    const AssetInfo* info = EntryToPreload(bundle, name);
    if (info == nullptr)
        return;
    // Blocks the caller until each pointer in the range has been dereferenced. The asset itself is
    // not touched unless it is in the range.
    for (const PPtr<Object>& pointer : bundle.PreloadRange(*info))
        DereferencePPtr(pointer.GetInstanceID());
}
