/*
 * Serializes a bundle's tables and answers lookups on them. A read through Transfer fills the
 * container and the preload table; LookupRange then turns a name into container entries, and
 * PreloadRange turns an entry's index and size into pointers from the table. Since a read accepts
 * ranges unchecked, PreloadRange asks IsPreloadRangeValid before it touches the table.
 */
#include "Runtime/Misc/AssetBundle.h"

#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Utilities/Word.h"

template<class TransferFunction>
void AssetInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(preloadIndex, "preloadIndex");
    transfer.Transfer(preloadSize, "preloadSize");
    transfer.Transfer(asset, "asset");
}

template<class TransferFunction>
void AssetBundleScriptInfo::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(className, "className");
    transfer.Transfer(nameSpace, "nameSpace");
    transfer.Transfer(assemblyName, "assemblyName");
    transfer.Transfer(hash, "hash");
}

AssetBundle::AssetBundle(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    SetHideFlags(kHideFlagsKeptFromCollection);
}

AssetBundle::~AssetBundle()
{
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

IMPLEMENT_OBJECT_SERIALIZE(AssetBundle)

template<class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    if (transfer.IsReading())
        m_Container.clear();
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    // The remap visits object pointers, and these three fields hold only text, numbers and hashes.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
        transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
        transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
    }
}

// The template body lives in this source file, so each transfer type used elsewhere needs its
// instantiation here, or linking fails.
template void AssetBundle::Transfer(BinaryWriteTransfer& transfer);
template void AssetBundle::Transfer(BinaryReadTransfer& transfer);
template void AssetBundle::Transfer(PPtrRemapTransfer& transfer);
template void AssetBundle::Transfer(TypeTreeTransfer& transfer);

AssetBundle::Range AssetBundle::LookupRange(const std::string& name) const
{
    const std::string key = ToLowerCopy(name);
    // For a missing name both bounds land on the same position, which gives an empty range.
    return Range(m_Container.lower_bound(key), m_Container.upper_bound(key));
}

bool AssetBundle::IsPreloadRangeValid(const AssetInfo& info) const
{
    // An entry with nothing to preload is valid whatever its index says.
    if (info.preloadSize <= 0)
        return true;
    // The sum is 64-bit so that a large index cannot wrap. With 10 pointers in the table, index 8
    // and size 2 pass (10 <= 10), and size 3 fails.
    return info.preloadIndex >= 0 && int64_t(info.preloadIndex) + info.preloadSize <= int64_t(m_PreloadTable.size());
}

std::vector<PPtr<Object>> AssetBundle::PreloadRange(const AssetInfo& info) const
{
    if (info.preloadSize <= 0 || !IsPreloadRangeValid(info))
        return {};
    return std::vector<PPtr<Object>>(m_PreloadTable.begin() + info.preloadIndex,
                                     m_PreloadTable.begin() + info.preloadIndex + info.preloadSize);
}

void RegisterAssetBundleClassID()
{
    RegisterClassCallbacks(kClassAssetBundle, [] { RegisterEngineClass<AssetBundle>(); }, nullptr, nullptr, nullptr);
}
