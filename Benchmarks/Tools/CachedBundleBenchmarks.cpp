// Loading a cached 50 MB bundle with its CRC check against reading the same cached files with plain
// reads and zlib's crc32. At start the data builder writes a raw bundle holding one text asset of
// 50 MB into /tmp, and a web stream of it fills a bundle cache there; both are deleted at the end.
// BM_LoadCachedBundle/1 times the cache's load (touch, CRC over the files in 64 KiB reads,
// registration with the persistent manager, finding the bundle); BM_PlainReadsAndZlibCrc32 the same
// bytes through fread and crc32 with a buffer of the same size. The page cache is warm for both.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/AsyncCachedVezerWebStream.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
const size_t kAssetBytes = 50u * 1000u * 1000u;
const char kUrl[] = "http://127.0.0.1/bundles/large.bundle";
const int kVersion = 1;

struct CachedBundle
{
    std::string root;
    uint32_t crc = 0;
    std::string folder;             // the bundle's cache folder
    std::vector<std::string> names; // its files, in "__info" order
    std::string error;
};

// Builds the bundle and caches it through a web stream, once per process.
void CleanUp();

const CachedBundle& Prepare()
{
    static CachedBundle cached;
    static bool prepared = false;
    if (prepared)
        return cached;
    prepared = true;
    InitializeEngineForDataBuilder();
    cached.root = "/tmp/vezer_cached_bundle_benchmark_" + std::to_string(getpid());
    DeletePathRecursively(cached.root);
    std::atexit(&CleanUp);
    const std::string build = cached.root + "/build";
    const std::string description = R"({ "bundles": [ { "name": "large.bundle", "form": "VezerRaw", "assets": [
        { "class": "TextAsset", "name": "Large", "fields": { "m_Script": ")" + std::string(kAssetBytes, 'x') + R"(" } } ] } ] })";
    DataBuildResult result;
    if (!BuildDataFolder(description, build, result))
    {
        cached.error = result.errors.empty() ? "the bundle build failed" : result.errors.front();
        return cached;
    }
    cached.crc = result.bundleCrcs.at("large.bundle");
    const std::string path = build + "/large.bundle";
    std::vector<uint8_t> bytes(GetFileLength(path));
    ReadFileIntoBuffer(path, bytes.data(), bytes.size());

    RecreateCachingManager(cached.root + "/VezerCache");
    GetCachingManager().CurrentCache().WaitUntilReady();
    auto* stream = new VezerWebStream(kUrl, kVersion, 0);
    stream->Retain();
    stream->FeedData(bytes.data(), int(bytes.size()), true);
    stream->ForceFinish();
    cached.error = stream->GetError();
    stream->Release();
    cached.folder = GetCachingManager().CurrentCache().ResolveFolder(CacheFolderName(kUrl, kVersion), false);
    if (cached.error.empty() && !ReadCacheInfo(cached.folder, nullptr, &cached.names))
        cached.error = "the bundle was not cached";
    InitPersistentManager(2);
    return cached;
}

void CleanUp()
{
    DestroyCachingManager();
    DeletePathRecursively(Prepare().root);
}

void BM_LoadCachedBundle(benchmark::State& state)
{
    const CachedBundle& cached = Prepare();
    if (!cached.error.empty())
    {
        state.SkipWithError(cached.error.c_str());
        return;
    }
    for (auto _ : state)
    {
        AsyncCachedVezerWebStream* operation = LoadFromCacheAsync(kUrl, kVersion, state.range(0) != 0 ? cached.crc : 0);
        PreloadScheduler::Get().WaitForAll();
        const bool loaded = operation->GetError().empty();
        auto* bundle = dynamic_cast<AssetBundle*>(FindObjectByInstanceID(operation->GetBundleInstanceID()));
        state.PauseTiming();
        const std::string error = operation->GetError();
        operation->Release();
        if (!loaded || bundle == nullptr)
        {
            state.SkipWithError(error.empty() ? "no bundle" : error.c_str());
            break;
        }
        UnloadAssetBundle(bundle, true);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kAssetBytes));
}
// The work runs on the loading thread: wall-clock time. Argument 1 checks the CRC, 0 loads without
// it (what the load costs besides the check).
BENCHMARK(BM_LoadCachedBundle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_PlainReadsAndZlibCrc32(benchmark::State& state)
{
    const CachedBundle& cached = Prepare();
    if (!cached.error.empty())
    {
        state.SkipWithError(cached.error.c_str());
        return;
    }
    std::vector<unsigned char> buffer(65536);
    for (auto _ : state)
    {
        uLong crc = crc32(0L, Z_NULL, 0);
        for (const std::string& name : cached.names)
        {
            FILE* file = std::fopen(JoinPath(cached.folder, name).c_str(), "rb");
            if (file == nullptr)
                continue;
            for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;)
                crc = crc32(crc, buffer.data(), uInt(read));
            std::fclose(file);
        }
        if (uint32_t(crc) != cached.crc)
        {
            state.SkipWithError("the CRC differs from the builder's");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kAssetBytes));
}
BENCHMARK(BM_PlainReadsAndZlibCrc32)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
