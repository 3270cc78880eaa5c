// Bundles from the data builder served on loopback and fetched by LoadFromCacheOrDownload's
// download object: the first fetch downloads into "VezerCache", a second with the server gone
// loads the same assets from there, and files and memory give the same assets again. Also the
// cached download's failures: the same bundle twice, data read as bytes, a cut transfer, a
// stalled one cancelled, and caching off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Common/LoopbackServer.h"
#include "Common/WebRequestShell.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleCreateRequest.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/WWWCached.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;

const char* const kBundles = R"({
  "bundles": [
    { "name": "packed.bundle", "main": "cube",
      "assets": [
        { "class": "TextAsset", "name": "Notes", "path": "Assets/Text/Notes.txt", "fields": { "m_Script": "hello" } },
        { "class": "GameObject", "id": "cube", "name": "Cube", "children": [ { "name": "Child" } ] }
      ] },
    { "name": "plain.bundle", "form": "VezerRaw",
      "assets": [ { "class": "TextAsset", "name": "Only", "fields": { "m_Script": "raw" } } ] }
  ]
})";

std::vector<std::string> g_Logged;
void RecordLog(int, const char* format, va_list args)
{
    char text[1024];
    vsnprintf(text, sizeof(text), format, args);
    g_Logged.push_back(text);
}
bool Logged(const std::string& part)
{
    return std::any_of(g_Logged.begin(), g_Logged.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

bool CopyFile(const std::string& from, const std::string& to)
{
    Bytes bytes(GetFileLength(from));
    return !bytes.empty() && ReadFileIntoBuffer(from, bytes.data(), bytes.size()) && WriteBytesToFile(bytes.data(), bytes.size(), to);
}

// What a script would log: the names of the bundle's assets, in container order.
Names AssetNames(AssetBundle& bundle)
{
    std::vector<Object*> assets;
    LoadAllBundleAssets(bundle, kClassObject, assets);
    Names names;
    for (Object* asset : assets)
        names.push_back(asset->GetName());
    return names;
}

class BundleDownloadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Logged.clear();
        AddLogListener(&RecordLog);
        m_Folder = testing::TempDir() + "bundle_download_" + std::to_string(getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        DeletePathRecursively(m_Folder);
        ASSERT_TRUE(BuildDataFolder(kBundles, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
        m_Server = std::make_unique<LoopbackServer>();
        ASSERT_TRUE(m_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        for (const char* name : {"packed.bundle", "plain.bundle"})
            ASSERT_TRUE(CopyFile(m_Folder + "/" + name, m_Server->Folder() + "/" + name));
        RecreateCachingManager(m_Folder + "/VezerCache");
        GetCachingManager().CurrentCache().WaitUntilReady();
        InitPersistentManager(2);
    }
    void TearDown() override
    {
        StopServer();
        std::vector<Object*> objects;
        FindAllObjectsOfClassAsObjects(kClassObject, &objects, false);
        for (Object* object : objects)
            if (object->GetInstanceID() > 0)
                DestroyObjectNow(object);
        PreloadScheduler::Get().WaitForAll();
        PersistentManager::Destroy();
        DestroyCachingManager();
        RemoveLogListener(&RecordLog);
        DeletePathRecursively(m_Folder);
    }
    void StopServer()
    {
        if (m_Server == nullptr)
            return;
        for (const char* name : {"packed.bundle", "plain.bundle"})
            DeletePathRecursively(m_Server->Folder() + "/" + name);
        m_Server.reset();
    }
    std::string Url(const std::string& route, const char* name) const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/" + route + "/" + name; }

    // The player's frame, as far as downloads need it: transfers, web streams, the loading thread's results.
    static void PumpUntil(WWW* www, double seconds = 20.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!www->IsDone() && std::chrono::steady_clock::now() < end)
        {
            PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
            VezerWebStream::UpdateAll();
            PreloadScheduler::Get().UpdateMainThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // LoadFromCacheOrDownload, then the names of the bundle's assets; the bundle is unloaded again.
    Names Fetch(const char* name, int version, bool* fromCache = nullptr)
    {
        WWWCached* www = WWWCached::Create(Url("files", name), version, m_Result.bundleCrcs.at(name));
        PumpUntil(www);
        EXPECT_TRUE(www->IsDone());
        EXPECT_EQ(www->GetError(), nullptr) << www->GetError();
        Names names;
        if (AssetBundle* bundle = www->GetAssetBundle())
        {
            names = AssetNames(*bundle);
            UnloadAssetBundle(bundle, true);
        }
        EXPECT_FLOAT_EQ(www->GetProgress(), 1.0f);
        if (fromCache != nullptr)
            *fromCache = www->GetDownload() == nullptr;
        www->Release();
        return names;
    }

    std::string m_Folder;
    DataBuildResult m_Result;
    std::unique_ptr<LoopbackServer> m_Server;
    int m_Port = 0;
    ScopedWebRequestShell m_Shell;
};
} // namespace

TEST_F(BundleDownloadTest, DownloadedBundlesComeBackFromTheCacheWithoutTheServerAndMatchFilesAndMemory)
{
    m_Port = m_Server->HttpPort();
    const Names packed = {"Notes", "Cube"};
    const Names plain = {"Only"};

    bool fromCache = false;
    {
        ConsoleOutput console;
        EXPECT_EQ(Fetch("packed.bundle", 1, &fromCache), packed);
        EXPECT_TRUE(fromCache) << "the caching download is loaded from the fresh cache folder";
        EXPECT_TRUE(console.Contains("starting www download: " + Url("files", "packed.bundle")));
        EXPECT_TRUE(console.Contains("loading from cache: " + Url("files", "packed.bundle")));
    }
    EXPECT_EQ(Fetch("plain.bundle", 1), plain);
    EXPECT_TRUE(GetCachingManager().IsVersionCached(Url("files", "packed.bundle"), 1));
    EXPECT_TRUE(GetCachingManager().IsVersionCached(Url("files", "plain.bundle"), 1));

    StopServer();
    {
        ConsoleOutput console;
        EXPECT_EQ(Fetch("packed.bundle", 1), packed);
        EXPECT_EQ(Fetch("plain.bundle", 1), plain);
        EXPECT_FALSE(console.Contains("starting www download")) << "both come from " << m_Folder << "/VezerCache";
    }

    AssetBundle* fromFile = LoadAssetBundleFromFile(m_Folder + "/plain.bundle");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(AssetNames(*fromFile), plain);
    UnloadAssetBundle(fromFile, true);
    for (const auto& [name, expected] : {std::pair<const char*, Names>{"packed.bundle", packed}, {"plain.bundle", plain}})
    {
        Bytes bytes(GetFileLength(m_Folder + "/" + name));
        ReadFileIntoBuffer(m_Folder + "/" + name, bytes.data(), bytes.size());
        auto* request = new AssetBundleCreateRequest(bytes.data(), bytes.size());
        PreloadScheduler::Get().WaitForAll();
        AssetBundle* bundle = request->GetAssetBundle();
        ASSERT_NE(bundle, nullptr) << name;
        EXPECT_EQ(AssetNames(*bundle), expected) << name;
        UnloadAssetBundle(bundle, true);
        request->Release();
    }
}

TEST_F(BundleDownloadTest, CachedDownloadFailuresEndWithTheirTexts)
{
    m_Port = m_Server->HttpPort();
    // A bundle of the same files still loaded: the cache load's conflict ends the request, nothing is downloaded again.
    WWWCached* first = WWWCached::Create(Url("files", "plain.bundle"), 1, 0);
    PumpUntil(first);
    AssetBundle* bundle = first->GetAssetBundle();
    ASSERT_NE(bundle, nullptr) << testing::PrintToString(g_Logged);
    g_Logged.clear();
    ConsoleOutput console;
    WWWCached* second = WWWCached::Create(Url("files", "plain.bundle"), 1, 0);
    PumpUntil(second);
    EXPECT_FALSE(console.Contains("starting www download"));
    ASSERT_NE(second->GetError(), nullptr);
    EXPECT_STREQ(second->GetError(), "Cannot load cached AssetBundle. A file of the same name is already loaded from another AssetBundle.");
    EXPECT_FALSE(second->IsReadyToRead());
    EXPECT_TRUE(Logged("You are trying to load data from a www stream which had the following error when downloading.\nCannot load cached"));
    EXPECT_EQ(second->GetData(), nullptr);
    EXPECT_EQ(second->GetSize(), 0u);
    EXPECT_TRUE(Logged("WWWCached data can only be accessed using the assetBundle property!"));
    second->Release();
    UnloadAssetBundle(bundle, true);
    first->Release();

    // A transfer cut in the middle of the stream: the error of the download, no cache folder.
    WWWCached* cut = WWWCached::Create(Url("truncated", "packed.bundle"), 1, 0);
    PumpUntil(cut);
    EXPECT_TRUE(cut->IsDone());
    EXPECT_NE(cut->GetError(), nullptr);
    EXPECT_EQ(cut->GetAssetBundle(), nullptr);
    cut->Release();
    EXPECT_FALSE(GetCachingManager().IsVersionCached(Url("truncated", "packed.bundle"), 1));

    // A stalled transfer is not done; cancelling ends it at once.
    WWWCached* stalled = WWWCached::Create(Url("stalled", "packed.bundle"), 1, 0);
    PumpUntil(stalled, 0.5);
    EXPECT_FALSE(stalled->IsDone());
    EXPECT_LT(stalled->GetProgress(), 1.0f);
    stalled->Cancel();
    EXPECT_TRUE(stalled->IsDone());
    stalled->Release();
}

TEST_F(BundleDownloadTest, WithCachingOffTheBundleComesFromThePlainDownloadsStream)
{
    m_Port = m_Server->HttpPort();
    GetCachingManager().SetEnabled(false);
    for (const auto& [name, expected] : {std::pair<const char*, Names>{"packed.bundle", {"Notes", "Cube"}}, {"plain.bundle", {"Only"}}})
    {
        bool fromCache = true;
        EXPECT_EQ(Fetch(name, 1, &fromCache), expected) << name;
        EXPECT_FALSE(fromCache);
        EXPECT_FALSE(GetCachingManager().IsVersionCached(Url("files", name), 1));
    }
}

TEST_F(BundleDownloadTest, PlainDownloadsFeedAWebStreamOnlyWhenTheBytesAreOne)
{
    m_Port = m_Server->HttpPort();
    WWW* bundle = WWW::Create(Url("files", "packed.bundle").c_str(), nullptr, -1, {});
    PumpUntil(bundle);
    ASSERT_TRUE(bundle->IsDone());
    VezerWebStream* stream = bundle->GetVezerWebStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetError(), "");
    EXPECT_EQ(size_t(bundle->StreamSize()), GetFileLength(m_Folder + "/packed.bundle"));
    EXPECT_FALSE(bundle->IsCached());
    bundle->Release();

    WWW* text = WWW::Create(("http://127.0.0.1:" + std::to_string(m_Port) + "/respond?body=VezerWebNotReally").c_str(), nullptr, -1, {});
    PumpUntil(text);
    EXPECT_TRUE(text->IsDone());
    EXPECT_EQ(text->GetVezerWebStream(), nullptr);
    EXPECT_EQ(text->StreamSize(), 0);
    text->Release();
}
