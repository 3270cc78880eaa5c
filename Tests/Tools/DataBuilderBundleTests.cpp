/*
 * Builds asset bundles from JSON descriptions in a test folder and reads them back in four ways:
 * through a web stream, straight from a file, from memory and from the cache folder. The fixture
 * keeps the last build result, whose CRC table serves both Decode and the cache test. Decode
 * returns the files inside a bundle as names and bytes, which tests mount by path remap or pack
 * again uncompressed. Tests that load through the engine build first, then start the persistent
 * manager. A bundle has to be unloaded before its files can be loaded again, because the engine
 * refuses names that are still open.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleCreateRequest.h"
#include "Runtime/Misc/AsyncCachedVezerWebStream.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "Runtime/Utilities/File.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/WebStreamWriter.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// The first bundle names no form and comes out compressed, and the second asks for the raw form.
// "main" refers to an asset's id, not its name. An asset with a "path" is looked up by that path,
// one without by its name.
const char* const kBundles = R"({
  "bundles": [
    { "name": "packed.bundle", "main": "cube",
      "assets": [
        { "class": "TextAsset", "id": "notes", "name": "Notes", "path": "Assets/Text/Notes.txt", "fields": { "m_Script": "hello" } },
        { "class": "GameObject", "id": "cube", "name": "Cube", "children": [ { "name": "Child" } ] }
      ] },
    { "name": "plain.bundle", "form": "VezerRaw",
      "assets": [ { "class": "TextAsset", "name": "Only", "fields": { "m_Script": "raw" } } ] }
  ]
})";

class DataBuilderBundleTest : public DataBuilderFolderTest
{
protected:
    DataBuilderBundleTest() : DataBuilderFolderTest("databuilder_bundles_") {}
    Bytes ReadBuilt(const std::string& name) const
    {
        const std::string path = m_Folder + "/" + name;
        Bytes bytes(GetFileLength(path));
        ReadFileIntoBuffer(path, bytes.data(), bytes.size());
        return bytes;
    }
    // Decodes the bundle through a web stream checking the builder's CRC; the contained files.
    std::vector<std::pair<std::string, Bytes>> Decode(const std::string& name, std::string* error = nullptr) const
    {
        const Bytes bytes = ReadBuilt(name);
        // The builder records CRCs by bundle name. A name without a record passes 0 to the stream.
        auto crc = m_Result.bundleCrcs.find(name);
        auto* stream = new VezerWebStream("", 0, crc != m_Result.bundleCrcs.end() ? crc->second : 0);
        // The reference taken here is given back by the Release at the end. The entries are read
        // through the decoder in between, so their bytes are copied out before that.
        stream->Retain();
        stream->FeedData(bytes.data(), int(bytes.size()), true);
        // Finishes the decoding before the error and the decoder are looked at.
        stream->ForceFinish();
        std::vector<std::pair<std::string, Bytes>> files;
        if (error != nullptr)
            *error = stream->GetError();
        // A stream that failed leaves the list empty, which callers use as the sign of a refusal.
        // The error text is handed out separately, before this check.
        if (stream->GetDecoder() != nullptr && stream->GetError().empty())
        {
            for (const StreamFileEntry& entry : stream->GetDecoder()->entries)
            {
                Bytes data;
                // An entry covers the range from offset up to, but not including, end, in one run
                // of bytes cut into blocks of equal size. The quotient picks the block and the
                // remainder the byte: with p five past the first block's size, that is block 1,
                // byte 5.
                for (int p = entry.offset; p < entry.end; ++p)
                    data.push_back(entry.blocks[p / kStreamMemoryBlockSize][p % kStreamMemoryBlockSize]);
                files.push_back({entry.name, data});
            }
        }
        stream->Release();
        return files;
    }

    DataBuildResult m_Result;
};
}

TEST_F(DataBuilderBundleTest, WritesBothFormsWithAnAssetBundleThatLoads)
{
    ASSERT_TRUE(BuildDataFolder(kBundles, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    EXPECT_EQ(m_Result.bundleCrcs.size(), 2u);

    // The raw form is also an uncompressed bundle file.
    const Bytes plain = ReadBuilt("plain.bundle");
    // This reader takes the bytes as they lie in the file, with no stream or decompression. The
    // contained file is named after the bundle, without its extension and with "CAB-" in front.
    std::vector<BundleFileEntry> list;
    std::string error;
    ASSERT_TRUE(ReadBundleFileImage(plain.data(), plain.size(), list, error)) << error;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "CAB-plain");

    InitPersistentManager(2);
    for (const char* bundle : {"packed.bundle", "plain.bundle"})
    {
        SCOPED_TRACE(bundle);
        const auto files = Decode(bundle);
        ASSERT_EQ(files.size(), 1u);
        const std::string path = m_Folder + "/" + files[0].first;
        // Each contained file is written out beside the bundles and its internal name remapped to
        // that path, so the persistent manager can open it by name without any bundle being
        // loaded.
        ASSERT_TRUE(WriteBytesToFile(files[0].second.data(), files[0].second.size(), path));
        GetPersistentManager().SetPathRemap(files[0].first, path);
    }
    // The AssetBundle object is looked up under local id 1 in its file.
    auto* packed = dynamic_cast<AssetBundle*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("CAB-packed", 1)));
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->m_RuntimeCompatibility, 1u);
    // One entry for each listed asset: the notes by path and the cube by name. The child object is
    // part of the prefab and gets no entry of its own.
    ASSERT_EQ(packed->m_Container.size(), 2u);
    // The case differs from the description's path on purpose, since lookups must not depend on
    // it.
    AssetBundle::Range notes = packed->LookupRange("assets/text/NOTES.txt");
    ASSERT_EQ(std::distance(notes.first, notes.second), 1);
    auto* text = dynamic_cast<TextAsset*>(DereferencePPtr(notes.first->second.asset.GetInstanceID()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScriptText(), "hello");
    // The prefab's range holds its hierarchy: two game objects and their transforms.
    AssetBundle::Range cube = packed->LookupRange("Cube");
    ASSERT_EQ(std::distance(cube.first, cube.second), 1);
    EXPECT_EQ(cube.first->second.preloadSize, 4);
    EXPECT_TRUE(packed->IsPreloadRangeValid(cube.first->second));
    // "main" must lead to the very object that the container lists as the cube, not to a second
    // copy.
    EXPECT_EQ(packed->m_MainAsset.asset.GetInstanceID(), cube.first->second.asset.GetInstanceID());
    auto* gameObject = dynamic_cast<GameObject*>(DereferencePPtr(packed->m_MainAsset.asset.GetInstanceID()));
    ASSERT_NE(gameObject, nullptr);
    EXPECT_STREQ(gameObject->GetName(), "Cube");

    auto* plainBundle = dynamic_cast<AssetBundle*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("CAB-plain", 1)));
    ASSERT_NE(plainBundle, nullptr);
    // Reads the map directly, without LookupRange, so it shows that the key "Only" is stored in
    // lower case.
    EXPECT_EQ(plainBundle->m_Container.count("only"), 1u);
}

TEST_F(DataBuilderBundleTest, KnobsMakeBundlesTheStreamRefuses)
{
    struct Case
    {
        const char* knobs;
        const char* expected;
    };
    // The builder writes these bundles without complaint, and the refusal has to come from the
    // stream that reads them. The first two cases break the name of the contained file, the last
    // two the header.
    const Case cases[] = {
        {R"({ "fileName": "../escape" })", "is not a plain name"},
        {R"({ "fileName": "sub/name" })", "is not a plain name"},
        {R"({ "levelsBeforeStreaming": 5 })", "Can't parse header"},
        {R"({ "headerPadding": 131072 })", "Can't parse header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.knobs);
        const std::string description = std::string(R"({ "bundles": [ { "name": "bad.bundle", "form": "VezerRaw", "knobs": )") + c.knobs +
                                        R"(, "assets": [ { "class": "TextAsset", "name": "T" } ] } ] })";
        m_Result = DataBuildResult();
        // A failed build would leave nothing for this case to decode, so it ends the test.
        ASSERT_TRUE(BuildDataFolder(description, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
        std::string error;
        EXPECT_TRUE(Decode("bad.bundle", &error).empty());
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    m_Result = DataBuildResult();
    // Here the builder itself refuses: a bundle name that leads out of the folder, then a form it
    // doesn't know. Only the return values are checked, so the result is not reset between the two
    // calls.
    EXPECT_FALSE(BuildDataFolder(R"({ "bundles": [ { "name": "../x.bundle", "assets": [] } ] })", m_Folder, m_Result));
    EXPECT_FALSE(BuildDataFolder(R"({ "bundles": [ { "name": "a.bundle", "form": "Zip", "assets": [] } ] })", m_Folder, m_Result));
}

namespace
{
// A global, because the log listener is a plain function and has no object to write to.
std::vector<std::string> g_Logged;
void RecordLog(int, const char* format, va_list args)
{
    char text[1024];
    // vsnprintf cuts a line at 1023 characters and the terminator, so text beyond that can't be
    // found by Logged.
    vsnprintf(text, sizeof(text), format, args);
    g_Logged.push_back(text);
}
bool Logged(const std::string& part)
{
    // Matches any part of any line since the last clear. Tests clear the list between checks where
    // an earlier message could satisfy a later one.
    for (const std::string& line : g_Logged)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

struct LogRecorder
{
    // Clears first, so lines recorded by an earlier test can't match. The destructor takes the
    // listener off even when an ASSERT returns from the test early.
    LogRecorder()
    {
        g_Logged.clear();
        AddLogListener(&RecordLog);
    }
    ~LogRecorder() { RemoveLogListener(&RecordLog); }
};
}

TEST_F(DataBuilderBundleTest, BundleFilesLoadFindAssetsByNameAndUnload)
{
    ASSERT_TRUE(BuildDataFolder(kBundles, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    InitPersistentManager(2);
    LogRecorder log;
    // Kept in a variable because the refusal message quotes the path exactly as it was passed in.
    const std::string plainPath = m_Folder + "/plain.bundle";

    AssetBundle* bundle = LoadAssetBundleFromFile(plainPath);
    ASSERT_NE(bundle, nullptr) << testing::PrintToString(g_Logged);
    // The name is found whatever its case, but the class has to fit too: the same name asked for
    // as a GameObject gives null below.
    auto* text = dynamic_cast<TextAsset*>(LoadBundleAsset(*bundle, "ONLY", kClassTextAsset));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScriptText(), "raw");
    EXPECT_EQ(LoadBundleAsset(*bundle, "only", kClassGameObject), nullptr);
    EXPECT_EQ(LoadBundleAsset(*bundle, "missing", kClassTextAsset), nullptr);

    // The same files twice: refused until the first bundle is unloaded.
    EXPECT_EQ(LoadAssetBundleFromFile(plainPath), nullptr);
    EXPECT_TRUE(Logged("The asset bundle '" + plainPath + "' can't be loaded because another asset bundle with the same files are already loaded."));
    // The id is saved while the object is alive. After the unload the text pointer must not be
    // used, and only a lookup by id can tell that the object is gone.
    const int textID = text->GetInstanceID();
    // With true the assets loaded from the bundle go as well, and the file inside is closed. That
    // is what lets the same path load again just below.
    UnloadAssetBundle(bundle, true);
    EXPECT_EQ(FindObjectByInstanceID(textID), nullptr);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-plain"));
    bundle = LoadAssetBundleFromFile(plainPath);
    ASSERT_NE(bundle, nullptr);
    UnloadAssetBundle(bundle, false);

    // An LZMA stream is not a bundle file.
    g_Logged.clear();
    // The direct file load takes the raw form only, so the compressed bundle is turned away by the
    // id at its start.
    EXPECT_EQ(LoadAssetBundleFromFile(m_Folder + "/packed.bundle"), nullptr);
    EXPECT_TRUE(Logged("expected id 'VezerRaw', got 'VezerWeb'"));
    EXPECT_EQ(LoadAssetBundleFromFile(m_Folder + "/missing.bundle"), nullptr);
}

TEST_F(DataBuilderBundleTest, BundlesFromMemoryGiveTheSameAssetsAndLoadAllFollowsPrefabs)
{
    ASSERT_TRUE(BuildDataFolder(kBundles, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    InitPersistentManager(2);
    LogRecorder log;
    for (const char* name : {"packed.bundle", "plain.bundle"})
    {
        SCOPED_TRACE(name);
        const Bytes bytes = ReadBuilt(name);
        // The request gets a pointer and a size. The bytes stay in scope for the whole pass of the
        // loop, so they outlive the request's work and its Release.
        auto* request = new AssetBundleCreateRequest(bytes.data(), bytes.size());
        // The load is queued on the scheduler. No player loop runs here, so the test drains the
        // queue itself before it asks for the bundle.
        PreloadScheduler::Get().WaitForAll();
        ASSERT_TRUE(request->IsDone());
        AssetBundle* bundle = request->GetAssetBundle();
        ASSERT_NE(bundle, nullptr) << testing::PrintToString(g_Logged);
        EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
        if (std::string(name) == "packed.bundle")
        {
            // The prefab entry: the game object, then its first component of the class asked for.
            std::vector<Object*> all;
            LoadAllBundleAssets(*bundle, kClassObject, all);
            // Two container entries, two objects. The cube's child and the transforms are not
            // returned, although they belong to the prefab's preload range.
            ASSERT_EQ(all.size(), 2u);
            std::vector<Object*> transforms;
            LoadAllBundleAssets(*bundle, kClassTransform, transforms);
            // The hierarchy has two transforms, but only the one on the prefab's root counts, and
            // the notes contribute nothing.
            ASSERT_EQ(transforms.size(), 1u);
            auto* cube = dynamic_cast<GameObject*>(LoadBundleAsset(*bundle, "CUBE", kClassGameObject));
            ASSERT_NE(cube, nullptr);
            EXPECT_EQ(transforms[0], GetComponentDerived(*cube, kClassTransform));
            auto* notes = dynamic_cast<TextAsset*>(LoadBundleAsset(*bundle, "Assets/Text/Notes.TXT", kClassTextAsset));
            ASSERT_NE(notes, nullptr);
            EXPECT_EQ(notes->GetScriptText(), "hello");
        }
        else
        {
            auto* text = dynamic_cast<TextAsset*>(LoadBundleAsset(*bundle, "Only", kClassTextAsset));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetScriptText(), "raw");
        }
        // Both bundles are unloaded with their assets before the request is released, so nothing
        // stays open for the next pass.
        UnloadAssetBundle(bundle, true);
        request->Release();
    }

    // Bytes that are no bundle, or a cut header, end the request at once.
    const Bytes plain = ReadBuilt("plain.bundle");
    // The first case has no valid signature, and the second is the start of a real bundle cut at
    // 30 bytes. The type is spelled out on the first pair so that the compiler can deduce the
    // list's element type.
    for (auto [bytes, message] : {std::pair<Bytes, const char*>{Bytes{'X', 'Y', 0, 1, 2}, "Error parsing asset bundle"},
                                  {Bytes(plain.begin(), plain.begin() + 30), "Asset bundle is incomplete"}})
    {
        g_Logged.clear();
        auto* request = new AssetBundleCreateRequest(bytes.data(), bytes.size());
        // There is no WaitForAll before this check: the constructor alone must bring a refused
        // request to its end. It then reports full progress but has no bundle.
        EXPECT_TRUE(request->IsDone());
        EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
        EXPECT_EQ(request->GetAssetBundle(), nullptr);
        EXPECT_TRUE(Logged(message)) << message;
        request->Release();
    }
}

TEST_F(DataBuilderBundleTest, AFileThatFailsToOpenClosesTheFilesOpenedBeforeIt)
{
    ASSERT_TRUE(BuildDataFolder(kBundles, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    // The packed bundle is compressed and can't be loaded straight from a file. Its content is
    // taken out here and packed again in the raw form, next to a second file.
    const auto packed = Decode("packed.bundle");
    ASSERT_EQ(packed.size(), 1u);
    WebStreamOptions options;
    options.compressed = false;
    std::vector<uint8_t> bytes;
    std::string error;
    // The order matters. The good file comes first so that it is already open when the 64 bytes
    // that are no serialized file fail. Reversed, the test would not show that opened files are
    // closed again.
    ASSERT_TRUE(WriteWebStream({{packed[0].first, packed[0].second}, {"CAB-broken", Bytes(64, 0xAB)}}, options, bytes, error)) << error;
    const std::string path = m_Folder + "/two.bundle";
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), path));

    InitPersistentManager(2);
    LogRecorder log;
    EXPECT_EQ(LoadAssetBundleFromFile(path), nullptr);
    EXPECT_TRUE(Logged("The asset bundle '" + path + "' can't be loaded because it was not built with the right version or build target."));
    // The good file must not stay mounted after the failure, or a later bundle with the same name
    // would be refused as already loaded.
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-packed"));
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-broken"));
}

TEST_F(DataBuilderBundleTest, CachedBundlesLoadFromTheCacheFolder)
{
    ASSERT_TRUE(BuildDataFolder(kBundles, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    // Puts the cache inside the test folder, so the test neither reads nor fills a cache
    // elsewhere. It has to be ready before anything is stored.
    RecreateCachingManager(m_Folder + "/VezerCache");
    GetCachingManager().CurrentCache().WaitUntilReady();
    // Nothing is downloaded from this address. It serves as the cache key, and the bytes are fed
    // in by hand.
    const std::string url = "http://example.org/b/packed.bundle?session=1";
    const uint32_t crc = m_Result.bundleCrcs.at("packed.bundle");
    {
        const Bytes bytes = ReadBuilt("packed.bundle");
        // Once finished, this stream leaves the bundle in the cache as version 1, which the loads
        // below rely on. The braces end the use of the bytes and the stream before any load from
        // the cache starts.
        auto* stream = new VezerWebStream(url, 1, 0);
        stream->Retain();
        stream->FeedData(bytes.data(), int(bytes.size()), true);
        stream->ForceFinish();
        ASSERT_EQ(stream->GetError(), "");
        stream->Release();
    }
    InitPersistentManager(2);
    // Starts a cached load and drains the scheduler, so the operation has finished when it is
    // returned. The caller owns the reference and must call Release.
    auto load = [&](int version, uint32_t expected) {
        AsyncCachedVezerWebStream* operation = LoadFromCacheAsync(url, version, expected);
        PreloadScheduler::Get().WaitForAll();
        EXPECT_TRUE(operation->IsDone());
        return operation;
    };

    AsyncCachedVezerWebStream* loaded = load(1, crc);
    EXPECT_EQ(loaded->GetError(), "");
    auto* bundle = dynamic_cast<AssetBundle*>(FindObjectByInstanceID(loaded->GetBundleInstanceID()));
    ASSERT_NE(bundle, nullptr);
    auto* notes = dynamic_cast<TextAsset*>(LoadBundleAsset(*bundle, "assets/text/notes.txt", kClassTextAsset));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->GetScriptText(), "hello");

    // The first bundle is still loaded, so its file names are taken. This counts as fatal, unlike
    // the missing version further down.
    AsyncCachedVezerWebStream* twice = load(1, crc);
    EXPECT_EQ(twice->GetError(), "Cannot load cached AssetBundle. A file of the same name is already loaded from another AssetBundle.");
    EXPECT_TRUE(twice->IsFatal());
    EXPECT_EQ(twice->GetBundleInstanceID(), 0);
    twice->Release();
    // The unload must come before the CRC case at the end. Otherwise version 1 would be refused
    // for its name again and the CRC never reported.
    UnloadAssetBundle(bundle, true);
    EXPECT_FALSE(GetPersistentManager().IsStreamLoaded("CAB-packed"));
    loaded->Release();

    // Version 2 was never stored, so there is no folder to read from, although the address is the
    // same.
    AsyncCachedVezerWebStream* missing = load(2, 0);
    EXPECT_EQ(missing->GetError(), "Could not read __info file.");
    EXPECT_FALSE(missing->IsFatal());
    missing->Release();

    // Flipping the lowest bit gives a value that is sure to differ from the real CRC.
    AsyncCachedVezerWebStream* wrong = load(1, crc ^ 1);
    // rfind with position 0 matches only at the start of the string, so this tests for a prefix.
    EXPECT_EQ(wrong->GetError().rfind("CRC Mismatch. Expected ", 0), 0u);
    EXPECT_NE(wrong->GetError().find("Will not load cached AssetBundle"), std::string::npos);
    // The mismatch also removes the cached version from disk. Any further load of version 1 would
    // have to come before this one.
    EXPECT_FALSE(IsDirectory(GetCachingManager().CurrentCache().ResolveFolder(CacheFolderName(url, 1), false)));
    wrong->Release();
    // The manager is global and points into this test's folder, so it is taken down before the
    // folder's fixture ends.
    DestroyCachingManager();
}

TEST_F(DataBuilderBundleTest, BundleAssetsLoadAsynchronouslyOrAtOnce)
{
    ASSERT_TRUE(BuildDataFolder(kBundles, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    InitPersistentManager(2);
    AssetBundle* bundle = LoadAssetBundleFromFile(m_Folder + "/plain.bundle");
    ASSERT_NE(bundle, nullptr);
    // The container knows the asset's instance id without loading the asset. The null lookup on
    // the next line shows that loading the bundle alone creates no assets.
    const int assetID = bundle->LookupRange("only").first->second.asset.GetInstanceID();
    EXPECT_EQ(FindObjectByInstanceID(assetID), nullptr);

    // A name that isn't in the bundle still gives an operation, already done, which has to be
    // released like the others.
    PreloadLevelOperation* missing = LoadBundleAssetAsync(*bundle, "missing");
    EXPECT_TRUE(missing->IsDone());
    missing->Release();
    PreloadLevelOperation* operation = LoadBundleAssetAsync(*bundle, "Only");
    PreloadScheduler::Get().WaitForAll();
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    // Looked up by id rather than with LoadBundleAsset, which could load the asset itself and hide
    // a failed asynchronous load.
    auto* text = dynamic_cast<TextAsset*>(FindObjectByInstanceID(assetID));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetScriptText(), "raw");
    PreloadLevelOperation* again = LoadBundleAssetAsync(*bundle, "only");
    EXPECT_TRUE(again->IsDone()); // the asset is live: nothing to queue
    again->Release();
    UnloadAssetBundle(bundle, true);

    // The main asset of a bundle, at once.
    const auto files = Decode("packed.bundle");
    ASSERT_EQ(files.size(), 1u);
    std::vector<uint8_t> bytes;
    std::string error;
    WebStreamOptions options;
    // Packed again without compression, because LoadAssetBundleFromFile refuses the compressed
    // form.
    options.compressed = false;
    ASSERT_TRUE(WriteWebStream({{files[0].first, files[0].second}}, options, bytes, error)) << error;
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), m_Folder + "/packed-raw.bundle"));
    AssetBundle* packed = LoadAssetBundleFromFile(m_Folder + "/packed-raw.bundle");
    ASSERT_NE(packed, nullptr);
    const int mainID = packed->m_MainAsset.asset.GetInstanceID();
    EXPECT_EQ(FindObjectByInstanceID(mainID), nullptr);
    // No WaitForAll follows: the main asset has to be live when this call returns.
    PreloadBundleAsset(*packed, "");
    auto* cube = dynamic_cast<GameObject*>(FindObjectByInstanceID(mainID));
    ASSERT_NE(cube, nullptr);
    EXPECT_STREQ(cube->GetName(), "Cube");
    UnloadAssetBundle(packed, true);
}
