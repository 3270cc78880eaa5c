/*
 * Stores generated outputs as files and loads them back. ReadCachedOutputs gives the substance
 * system what it finds in the material's folder and notes the identifiers in a set;
 * WriteCachedOutputs takes such a set and stores the outputs outside it. Both act only while the
 * loading behaviour is kProceduralLoadingCache. A complete read moves it to
 * kProceduralLoadingGenerate, so a write that follows does nothing. The folder's info record lists
 * the usable file names, and both functions change it together with the files.
 */
#include "Runtime/Procedural/SubstanceCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Serialize/Hash128.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// Four zero bytes, width at 4, height at 6, four one-byte fields from 8 and the pixel byte count
// at 12; the pixels start at 16. Wider fields are copied in the machine's own byte order.
constexpr size_t kHeaderBytes = 16;
constexpr uint32_t kMaximumCacheBytes = 0x10000000u;

std::string CacheFileName(const ProceduralTexture& texture)
{
    char name[32];
    std::snprintf(name, sizeof(name), "%u.cache", texture.GetPackageIdentifier());
    return name;
}

void RemoveName(std::vector<std::string>& names, const std::string& name)
{
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}
} // namespace

std::string SubstanceCacheFolderName(const Hash128& hash)
{
    // The numbers are joined without padding or separator: first bytes 0, 10 and 255 start the
    // name with "010255".
    std::string name;
    for (uint8_t byte : hash.bytes)
        name += std::to_string(int(byte));
    return name;
}

std::string GetCacheFolder(const ProceduralMaterial& material)
{
    return GetCachingManager().CurrentCache().ResolveFolder(SubstanceCacheFolderName(material.GetHash()), true);
}

int64_t SubstanceResultBytes(const SubstanceTextureResult& result, int format)
{
    if (result.width == 0 || result.height == 0)
        return -1;
    const int chain = CountMipLevels(result.width, result.height, 1);
    const int levels = result.mipCount == 0 ? chain : result.mipCount;
    // More levels than the size allows is an error, which callers see as a count that is not
    // positive.
    if (levels > chain)
        return -1;
    int64_t bytes = 0;
    // Each side halves per level and stops at 1: 8 by 2 with three levels is 8x2, 4x1 and 2x1, or
    // 64 + 16 + 8 = 88 bytes at four bytes a pixel.
    for (int level = 0; level < levels; ++level)
        bytes += ComputeTextureSize(std::max(1, result.width >> level), std::max(1, result.height >> level), format);
    return bytes;
}

bool ReadSubstanceCacheFile(const uint8_t* bytes, size_t size, int format, SubstanceTextureResult& result)
{
    // Reset first, so a failure leaves an empty result without a buffer.
    result = SubstanceTextureResult();
    if (size < kHeaderBytes)
        return false;
    SubstanceTextureResult record = {};
    std::memcpy(&record.width, bytes + 4, 2);
    std::memcpy(&record.height, bytes + 6, 2);
    record.format = bytes[8];
    record.channelOrder = bytes[9];
    record.mipCount = bytes[10];
    record.reserved = bytes[11];
    uint32_t count;
    std::memcpy(&count, bytes + 12, 4);
    // The byte count must be what the record's size takes, and all of it present.
    const int64_t expected = SubstanceResultBytes(record, format);
    // The size test above keeps the subtraction from wrapping. Bytes after the pixels are
    // tolerated.
    if (expected <= 0 || int64_t(count) != expected || count > kMaximumCacheBytes || size - kHeaderBytes < count)
        return false;
    record.buffer = LabeledAlignedAlloc(count, 16, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (record.buffer == nullptr)
        return false;
    std::memcpy(record.buffer, bytes + kHeaderBytes, count);
    // Ownership of the buffer passes to the caller with the record.
    result = record;
    return true;
}

std::vector<uint8_t> WriteSubstanceCacheFile(const SubstanceTextureResult& result, int format)
{
    const int64_t count = SubstanceResultBytes(result, format);
    // An empty vector means nothing can be stored; WriteCachedOutputs counts it as a failed write.
    if (count <= 0 || result.buffer == nullptr)
        return {};
    std::vector<uint8_t> bytes(kHeaderBytes + size_t(count));
    // Bytes 0 to 3 are the writer's buffer address: always 0.
    std::memcpy(&bytes[4], &result.width, 2);
    std::memcpy(&bytes[6], &result.height, 2);
    bytes[8] = result.format;
    bytes[9] = result.channelOrder;
    bytes[10] = result.mipCount;
    bytes[11] = result.reserved;
    const uint32_t n = uint32_t(count);
    std::memcpy(&bytes[12], &n, 4);
    std::memcpy(&bytes[kHeaderBytes], result.buffer, size_t(count));
    return bytes;
}

bool ReadCachedOutputs(ProceduralMaterial& material, std::set<uint32_t>& cached)
{
    if (material.GetLoadingBehavior() != kProceduralLoadingCache)
        return false;
    const std::string folder = GetCacheFolder(material);
    if (folder.empty())
        return false;
    std::vector<std::string> names;
    int64_t time = 0;
    if (!ReadCacheInfo(folder, &time, &names) || names.empty())
        return false;
    // Stays true only if each non-null texture loads. With one of three files bad, two outputs are
    // still delivered and marked as cached, and the function returns false so that the third gets
    // generated.
    bool complete = true;
    SubstanceOutputMap results;
    for (ProceduralTexture* texture : material.GetGeneratedTextures())
    {
        if (texture == nullptr)
            continue;
        const std::string name = CacheFileName(*texture);
        const std::string path = JoinPath(folder, name);
        std::vector<uint8_t> bytes(GetFileLength(path));
        SubstanceTextureResult result;
        if (!bytes.empty() && ReadFileIntoBuffer(path, bytes.data(), bytes.size()) &&
            ReadSubstanceCacheFile(bytes.data(), bytes.size(), texture->GetGeneratedFormat(), result))
        {
            results[texture] = result;
            cached.insert(texture->GetPackageIdentifier());
            continue;
        }
        // A file that is absent or does not parse loses its name in the list too, so the record
        // does not promise it again.
        std::remove(path.c_str());
        RemoveName(names, name);
        complete = false;
    }
    // The system receives the buffers; without one they have to be freed here.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->SetCurrentJobOutputs(results);
    else
        for (auto& [texture, result] : results)
            VEZER_FREE(kMemSubstance, result.buffer);
    if (names.empty())
    {
        DeleteTree(folder);
        return false;
    }
    // Stamps the folder and the cache's entry with the same time, even after a partial read.
    const int64_t now = CacheTimeNow();
    WriteCacheInfo(folder, names, now);
    GetCachingManager().CurrentCache().UpdateEntry(SubstanceCacheFolderName(material.GetHash()), now);
    if (!complete)
        return false;
    material.SetLoadingBehavior(kProceduralLoadingGenerate);
    return true;
}

void WriteCachedOutputs(ProceduralMaterial& material, const SubstanceOutputMap& outputs, const std::set<uint32_t>& cached)
{
    if (material.GetLoadingBehavior() != kProceduralLoadingCache)
        return;
    // Changed before the folder is looked up, so the material does not try again when there is no
    // cache.
    material.SetLoadingBehavior(kProceduralLoadingGenerate);
    const std::string folder = GetCacheFolder(material);
    if (folder.empty())
        return;
    std::vector<std::string> names;
    int64_t time = 0;
    // The result is not tested: without a record the list starts empty. Names of outputs skipped
    // below stay in it.
    ReadCacheInfo(folder, &time, &names);
    Cache& cache = GetCachingManager().CurrentCache();
    for (const auto& [texture, result] : outputs)
    {
        if (texture == nullptr || cached.count(texture->GetPackageIdentifier()) != 0)
            continue;
        const std::string name = CacheFileName(*texture);
        const std::string path = JoinPath(folder, name);
        bool written;
        if (IsRegularFile(path) && (texture->GetUploadState() == ProceduralTexture::kUploadedBaked ||
                                    texture->GetUploadState() == ProceduralTexture::kUploadedGenerated))
            written = true;
        else
        {
            const std::vector<uint8_t> bytes = WriteSubstanceCacheFile(result, texture->GetGeneratedFormat());
            // The order matters: room is requested only for a result that could be serialized, and
            // the write happens only once there is room.
            written = !bytes.empty() && cache.FreeSpace(int64_t(bytes.size())) && WriteBytesToFile(bytes.data(), bytes.size(), path);
        }
        if (written)
        {
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
        else
        {
            // Removes a partly written or older file, which must not remain under a name the list
            // drops.
            std::remove(path.c_str());
            RemoveName(names, name);
        }
    }
    if (names.empty())
        DeleteTree(folder);
    else
        WriteCacheInfo(folder, names, CacheTimeNow());
}
