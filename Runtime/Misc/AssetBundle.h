#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"

// A container entry: the asset and the range of the preload table that must be loaded with it.
struct AssetInfo
{
    DECLARE_SERIALIZE(AssetInfo)
    int preloadIndex = 0;
    int preloadSize = 0;
    PPtr<Object> asset;
};

// A script whose serialized layout the bundle's data assumes.
struct AssetBundleScriptInfo
{
    DECLARE_SERIALIZE(AssetBundleScriptInfo)
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;
};

// The object naming a bundle's assets (at local ID 1 of its first file): lower-cased asset paths to
// their entries, the main asset, and the records that decide whether the bundle's data fits the
// scripts and classes of this build. New bundles are hidden from the unused-asset collection
// (hide flags 4). Main thread, except that a loading thread reads it.
class VezerWebStream;

class AssetBundle : public NamedObject
{
public:
    static constexpr int kClassID = kClassAssetBundle;
    static constexpr int kHideFlagsKeptFromCollection = 4;
    // Asset path (lower case) -> entry, byte-wise ordered; equal keys keep the order they were read.
    typedef std::multimap<std::string, AssetInfo> Container;
    typedef std::pair<Container::const_iterator, Container::const_iterator> Range;

    AssetBundle(MemoryLabel label, ObjectCreationMode mode);
    // Releases the web stream it was loaded from.
    ~AssetBundle() override;
    int GetClassID() const override { return kClassID; }
    bool QueryClassFlag() const override { return true; }

    // The field walk (type-tree version 3): m_Name, m_PreloadTable, m_Container, m_MainAsset,
    // m_ScriptCompatibility, m_ClassCompatibility, m_RuntimeCompatibility. The pointer remap visits
    // the preload table and every entry's asset. A read rebuilds the container from empty.
    DECLARE_OBJECT_SERIALIZE()

    // The entries whose key equals the name with its ASCII letters lowered.
    Range LookupRange(const std::string& name) const;
    // Whether an entry's preload range lies inside the preload table (a read does not check it).
    bool IsPreloadRangeValid(const AssetInfo& info) const;
    // The preload table's pointers of the entry's range; empty for a range outside the table.
    std::vector<PPtr<Object>> PreloadRange(const AssetInfo& info) const;

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<int, uint32_t>> m_ClassCompatibility;
    uint32_t m_RuntimeCompatibility = 1;

    // Not serialized: where the bundle's files come from. The web stream (one reference held), the
    // cached files, or the contained files of a bundle file.
    VezerWebStream* m_WebStream = nullptr;
    std::unique_ptr<std::vector<BundleFileEntry>> m_FileList;
    // For a bundle loaded from the bundle cache: the cached files' names and the version.
    std::unique_ptr<std::vector<std::string>> m_CachedFiles;
    int m_CachedVersion = 0;
};

void RegisterAssetBundleClassID();
