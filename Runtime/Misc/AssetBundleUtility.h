#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One contained file of an uncompressed bundle file; the offset counts from the start of the file.
struct BundleFileEntry
{
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// The fixed part of a bundle file's header read by the file loader: the signature, the version,
// two version texts and four words, in the first 43 bytes when the texts take 14 bytes.
constexpr size_t kBundleFilePrefixSize = 43;

// The directory of an uncompressed bundle file: a count, then per file a NUL-terminated name and
// the offset and size (big-endian words). Offsets are stored plus `headerSize`. Fails on a count
// the bytes cannot hold, an entry past the directory, a name that is not a plain file name, or a
// file ending past `fileSize`.
bool ReadBundleFileList(const uint8_t* directory, size_t size, uint32_t headerSize, uint64_t fileSize,
                        std::vector<BundleFileEntry>& files, std::string& error);

// The header and directory of a whole uncompressed bundle file held in memory: a "VezerRaw" stream
// header of version 3 whose last word (where the header's fields end) is the directory size, and the
// directory at the header size. Fails with a message for anything else.
bool ReadBundleFileImage(const uint8_t* data, size_t size, std::vector<BundleFileEntry>& files, std::string& error);

// Whether the first file name marks a bundle's files.
bool IsBundleFileName(const std::string& name);

class AssetBundle;
class Object;
class VezerWebStream;

// Opens an uncompressed bundle file ("VezerRaw") and registers its files with the persistent
// manager; null (with the message logged) when it cannot. Main thread.
AssetBundle* LoadAssetBundleFromFile(const std::string& path);
// The bundle inside a fully decoded web stream held in memory; the same bundle for every call on one
// stream. `name` is used in messages. Main thread.
AssetBundle* LoadAssetBundleFromStream(VezerWebStream* stream, const std::string& name, bool skipChecks);
class WWW;
// The bundle of a finished download: null while it cannot be read; a cached download's bundle, or
// the bundle of the download's web stream (checks on). Main thread.
AssetBundle* LoadAssetBundleFromWWW(WWW& download);
// The last step of every loader: finds the bundle's AssetBundle object (local ID 1 or 2 of the first
// file) or makes an empty one, attaches its sources and runs the compatibility check.
AssetBundle* FinishAssetBundleLoad(const std::string& name, const std::string& firstFile, std::unique_ptr<std::vector<BundleFileEntry>> fileList,
                                   VezerWebStream* stream, bool skipChecks);
// The class hashes against the build's and the runtime generation; false with the error text.
bool CheckAssetBundleCompatibility(const AssetBundle& bundle, const std::string& name, std::string& error);

// The first asset of the name (its ASCII letters lowered) that is of the class or derives from it,
// or a game object's first component of the class; its preload range is loaded first. Null when none.
Object* LoadBundleAsset(AssetBundle& bundle, const std::string& name, int classID);
// Every such asset of the container, in container order.
void LoadAllBundleAssets(AssetBundle& bundle, int classID, std::vector<Object*>& out);
// Unregisters the bundle's files (destroying their loaded objects when `unloadAllObjects`), then
// destroys the bundle and closes its files.
void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllObjects);

class PreloadLevelOperation;

// Loads the asset's preload range on the loading thread: the first entry of the name (empty: the
// main asset). An operation already done when there is nothing to load (no entry, the asset live,
// an empty or invalid range). The caller holds the returned reference.
PreloadLevelOperation* LoadBundleAssetAsync(AssetBundle& bundle, const std::string& name);
// The same selection, loaded at once on this thread.
void PreloadBundleAsset(AssetBundle& bundle, const std::string& name);
