// Bundles from scripts: LoadFromCacheOrDownload against bundles of the data builder served on
// loopback, then again from the cache with the server gone; CreateFromFile; the lookups' case and
// type rules; the Caching members.
#include "Runtime/ExportGenerated/AssetBundleBindings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "Common/LoopbackServer.h"
#include "Common/WebRequestShell.h"
#include "PlatformDependent/CommonWebPlugin/VezerWebStream.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/ExportGenerated/WWWBindings.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// "main" refers to an asset's id, not to its name: "cube" is the id of the object named "Cube".
// The first bundle gives no "form" and takes the builder's default, the second asks for
// "VezerRaw", so the tests cover two forms of bundle.
const char* const kBundles = R"({
  "bundles": [
    { "name": "packed.bundle", "main": "cube",
      "assets": [
        { "class": "TextAsset", "name": "Notes", "path": "Assets/Text/Notes.txt", "fields": { "m_Script": "hello" } },
        { "class": "GameObject", "id": "cube", "name": "Cube", "children": [ { "name": "Child" } ] }
      ] },
    { "name": "plain.bundle", "form": "VezerRaw", "main": "only",
      "assets": [ { "class": "TextAsset", "id": "only", "name": "Only", "fields": { "m_Script": "raw" } } ] }
  ]
})";

// What the script's describe methods answer for each bundle. Downloads, the cache, a file and
// bytes in memory are compared with the same strings, so the way in may not change the result. The
// list has "Cube" but not its child, and main=Cube is the name of the asset whose id was "cube".
const char* const kPacked = "Notes:TextAsset;Cube:GameObject;|main=Cube|contains=True|text=hello|wrongType=True|nullType=(null)|afterUnload=raised";
const char* const kPlain = "Only:TextAsset;|main=Only|contains=True|text=raw|wrongType=True|nullType=(null)|afterUnload=raised";

// Builds the two bundles into a folder of its own, serves copies of them over HTTP and points the
// caching manager at a cache inside that folder. Tests may stop the server midway to prove that a
// bundle no longer comes from the network.
class ScriptAssetBundleTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        if (HasFatalFailure())
            return;
        // The process ID keeps test processes that run side by side apart; whatever an earlier
        // process with the same ID left there is deleted first.
        m_Folder = testing::TempDir() + "script_bundles_" + std::to_string(getpid());
        DeletePathRecursively(m_Folder);
        DataBuildResult result;
        ASSERT_TRUE(BuildDataFolder(kBundles, m_Folder, result)) << testing::PrintToString(result.errors);
        m_Server = std::make_unique<LoopbackServer>();
        ASSERT_TRUE(m_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        // The server gets copies, so the originals in m_Folder can still be opened as files after
        // the server and its folder's contents are gone.
        for (const char* name : {"packed.bundle", "plain.bundle"})
        {
            std::vector<uint8_t> bytes(GetFileLength(m_Folder + "/" + name));
            ASSERT_TRUE(ReadFileIntoBuffer(m_Folder + "/" + name, bytes.data(), bytes.size()));
            ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), m_Server->Folder() + "/" + name));
        }
        // Kept apart from the server because Url() is still needed after StopServer(): the cache
        // can only be hit with the same URL that was downloaded.
        m_Port = m_Server->HttpPort();
        RecreateCachingManager(m_Folder + "/VezerCache");
        // Waited for here so that the first fetch does not meet a cache that is still starting.
        GetCachingManager().CurrentCache().WaitUntilReady();
        // A persistent manager that is already there is used and left alone. The flag lets
        // TearDown destroy only one made here.
        if (GetPersistentManagerPtr() == nullptr)
        {
            InitPersistentManager(2);
            m_OwnsPersistentManager = true;
        }
        // The builder runs scripts under a scripting manager of its own; the script host's is current again.
        SetCurrentScriptingManager(manager);
        manager->RebuildClassIDTable();
    }
    void TearDown() override
    {
        // The script objects are let go first and the server is stopped. Loads still under way are
        // then finished before the persistent manager, the cache and the files go, as they may be
        // using them.
        for (uint32_t handle : m_Handles)
            mono_gchandle_free(handle);
        StopServer();
        PreloadScheduler::Get().WaitForAll();
        if (m_OwnsPersistentManager)
            PersistentManager::Destroy();
        DestroyCachingManager();
        DeletePathRecursively(m_Folder);
        ScriptHostTest::TearDown();
    }
    void StopServer()
    {
        // A test that stopped the server itself comes through here again in TearDown, and then
        // there is nothing left to do.
        if (m_Server == nullptr)
            return;
        // The copies are deleted while the server object still exists, because it is what knows
        // the folder.
        for (const char* name : {"packed.bundle", "plain.bundle"})
            DeletePathRecursively(m_Server->Folder() + "/" + name);
        m_Server.reset();
    }
    std::string Url(const char* name) const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/files/" + name; }

    // Starts a download from script, drives it to its end on this thread and has the script
    // describe the bundle. The version is fixed at 1, so a second call with the same name asks for
    // the same cache entry.
    std::string FetchAndDescribe(const char* name)
    {
        void* args[] = {NewManagedString(Url(name).c_str()), nullptr};
        int version = 1;
        args[1] = &version;
        MonoObject* www = InvokeStatic("VezerTests.AssetBundleCalls:Fetch(string,int)", args);
        // The handle keeps the WWW object alive through the loop and until TearDown, as native
        // code holds it only by a raw pointer.
        m_Handles.push_back(mono_gchandle_new(www, false));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Nothing else runs the main thread's work in a test, so each turn does it by hand: run
        // loop events without waiting, then the web streams, then the preload scheduler. The short
        // sleep leaves time to the other threads. After 20 seconds the loop gives up and the
        // description is compared as it is.
        while (!WWW_get_isDone(www) && std::chrono::steady_clock::now() < end)
        {
            PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
            VezerWebStream::UpdateAll();
            PreloadScheduler::Get().UpdateMainThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        void* describeArgs[] = {www};
        return InvokeForString("VezerTests.AssetBundleCalls:DescribeDownload(VezerEngine.WWW)", describeArgs);
    }

    std::string m_Folder;
    std::unique_ptr<LoopbackServer> m_Server;
    int m_Port = 0;
    bool m_OwnsPersistentManager = false;
    std::vector<uint32_t> m_Handles;
    // As a member it is in place before SetUp begins and goes only after TearDown has ended, so
    // requests have their shell for the whole test.
    ScopedWebRequestShell m_Shell;
};
} // namespace

TEST_F(ScriptAssetBundleTest, LoadFromCacheOrDownloadThenFromTheCacheAndFromAFile)
{
    EXPECT_EQ(FetchAndDescribe("packed.bundle"), kPacked);
    EXPECT_EQ(FetchAndDescribe("plain.bundle"), kPlain);
    // From here on a download cannot succeed, so equal descriptions below must come from the
    // copies stored by the first two fetches.
    StopServer();
    EXPECT_EQ(FetchAndDescribe("packed.bundle"), kPacked) << "from VezerCache";
    EXPECT_EQ(FetchAndDescribe("plain.bundle"), kPlain) << "from VezerCache";

    void* args[] = {NewManagedString((m_Folder + "/plain.bundle").c_str())};
    EXPECT_EQ(InvokeForString("VezerTests.AssetBundleCalls:DescribeFile(string)", args), kPlain);
    // A path without a file gives the script no bundle rather than an exception.
    void* missing[] = {NewManagedString((m_Folder + "/missing.bundle").c_str())};
    EXPECT_EQ(InvokeForString("VezerTests.AssetBundleCalls:DescribeFile(string)", missing), "<no bundle>");
}

TEST_F(ScriptAssetBundleTest, CachingMembers)
{
    // The download puts data into the current cache first; that is what makes "Shared>0" true in
    // the table below.
    EXPECT_EQ(FetchAndDescribe("plain.bundle"), kPlain);
    // A second cache folder, one expired and the temporary folder beside the current one.
    const std::string root = m_Folder + "/VezerCache";
    ASSERT_TRUE(MakeDirectories(root + "/Other"));
    ASSERT_TRUE(MakeDirectories(root + "/Expired"));
    // The length 6 is three digits and three line breaks, without the terminator.
    ASSERT_TRUE(WriteBytesToFile("5\n1\n0\n", 6, root + "/Expired/__info"));
    ASSERT_TRUE(MakeDirectories(root + "/Temp"));

    void* args[] = {NewManagedString(Url("plain.bundle").c_str())};
    // "Other" is listed with size 0 since its folder is empty. "Expired" and "Temp" are both
    // missing from the index, but for different reasons: the first is deleted, the second is
    // skipped and stays on disk.
    EXPECT_EQ(InvokeForString("VezerTests.AssetBundleCalls:CachingTable(string)", args), "index:Other=0;index:Shared>0;");
    EXPECT_FALSE(IsDirectory(root + "/Expired")) << "an expired cache is deleted when the index is read";
    EXPECT_TRUE(IsDirectory(root + "/Temp"));

    void* other[] = {NewManagedString("Other")};
    EXPECT_TRUE(InvokeForBool("VezerTests.AssetBundleCalls:CleanNamedCache(string)", other));
    EXPECT_FALSE(IsDirectory(root + "/Other"));
    // With "Other" gone only the current cache is left in the index.
    EXPECT_EQ(InvokeForInt("VezerTests.AssetBundleCalls:IndexCount()", nullptr), 1);
    // Without a name the current cache is cleaned, and its folder goes with it.
    EXPECT_TRUE(InvokeForBool("VezerTests.AssetBundleCalls:CleanCache()", nullptr));
    EXPECT_FALSE(IsDirectory(root + "/Shared"));
}

using BundleScriptCheckTest = ScriptHostTest;

// The bundle's script records against the loaded scripts: a differing layout hash fails the bundle,
// an equal one or a script that is not loaded passes.
TEST_F(BundleScriptCheckTest, ScriptLayoutHashesDecideCompatibility)
{
    // Any script the host has loaded would do; its own name, namespace, assembly and hash make a
    // record that must match.
    MonoScript* script = Script("TableNoUpdate");
    ASSERT_NE(script, nullptr);
    const AssetBundleScriptInfo loaded{script->GetScriptClassName(), script->GetNameSpace(), script->GetAssemblyName(), script->GetPropertiesHash()};
    AssetBundleScriptInfo changed = loaded;
    // Flipping one bit gives a hash that differs from the loaded one whatever its value is, so the
    // case stays valid when the script's fields change.
    changed.hash ^= 0x10u;
    const AssetBundleScriptInfo absent{"NoSuchScript", "VezerTests", script->GetAssemblyName(), 7};
    struct Case
    {
        std::vector<AssetBundleScriptInfo> scripts;
        bool compatible;
    };
    // The last case puts the changed record between a matching and an absent one: one mismatch is
    // enough to refuse the bundle, wherever it stands in the list.
    const Case cases[] = {{{loaded}, true}, {{absent}, true}, {{loaded, changed, absent}, false}};
    AssetBundle* bundle = static_cast<AssetBundle*>(NewTestObject(kClassAssetBundle));
    for (const Case& c : cases)
    {
        bundle->m_ScriptCompatibility = c.scripts;
        // A new string for each case, because the check must leave it empty when it passes and
        // fill it only when it refuses.
        std::string error;
        EXPECT_EQ(CheckAssetBundleCompatibility(*bundle, "b.bundle", error), c.compatible) << c.scripts.size();
        EXPECT_EQ(error.empty(), c.compatible);
        if (!c.compatible)
        {
            EXPECT_EQ(error, "The asset bundle 'b.bundle' could not be loaded because it references scripts that are not compatible with the currently "
                             "loaded ones. Rebuild the AssetBundle to fix this error.");
        }
    }
    DestroyObjectNow(bundle);
}

namespace
{
// Steps the main thread's side of the loads until the operation is done (or 20 s pass).
bool WaitUntilDone(MonoObject* operation)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    void* args[] = {operation};
    while (std::chrono::steady_clock::now() < end)
    {
        // Asked before any work is done, so an operation that is already finished returns at once.
        // Otherwise each turn steps the streams and the scheduler, without which the operation
        // would not move on.
        if (InvokeForBool("VezerTests.AssetBundleCalls:IsDone(VezerEngine.AsyncOperation)", args))
            return true;
        VezerWebStream::UpdateAll();
        PreloadScheduler::Get().UpdateMainThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
} // namespace

// A bundle made from its bytes in memory reads as the same bundle downloaded; null bytes give none.
TEST_F(ScriptAssetBundleTest, CreateFromMemoryMakesTheBundleOverTheFollowingFrames)
{
    std::vector<uint8_t> bytes(GetFileLength(m_Folder + "/packed.bundle"));
    ASSERT_TRUE(ReadFileIntoBuffer(m_Folder + "/packed.bundle", bytes.data(), bytes.size()));
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), bytes.size());
    // The elements are single bytes, so the element count and the byte count are the same and the
    // file can be copied in one block from element 0.
    std::memcpy(mono_array_addr(array, uint8_t, 0), bytes.data(), bytes.size());
    void* args[] = {array};
    MonoObject* request = InvokeStatic("VezerTests.AssetBundleCalls:CreateFromMemory(byte[])", args);
    ASSERT_NE(request, nullptr);
    // The request must stay alive over the many turns of WaitUntilDone; TearDown frees the handle.
    m_Handles.push_back(mono_gchandle_new(request, false));
    ASSERT_TRUE(WaitUntilDone(request));
    void* describe[] = {request};
    EXPECT_EQ(InvokeForString("VezerTests.AssetBundleCalls:DescribeCreated(VezerEngine.AssetBundleCreateRequest)", describe), kPacked);

    void* none[] = {nullptr};
    // Null bytes are refused at once: there is no request object to wait for.
    EXPECT_EQ(InvokeStatic("VezerTests.AssetBundleCalls:CreateFromMemory(byte[])", none), nullptr);
}

// LoadAsync's request holds the bundle, the name and the type; its asset is the Load of them.
TEST_F(ScriptAssetBundleTest, LoadAsyncGivesTheAssetOnceDone)
{
    void* path[] = {NewManagedString((m_Folder + "/plain.bundle").c_str())};
    MonoObject* bundle = InvokeStatic("VezerTests.AssetBundleCalls:Open(string)", path);
    ASSERT_NE(bundle, nullptr);
    m_Handles.push_back(mono_gchandle_new(bundle, false));
    // The asset is named "Only", so "ONLY" finds it only if the lookup ignores case. The answer
    // below shows the asset's own spelling, not the one asked for.
    void* args[] = {bundle, NewManagedString("ONLY")};
    MonoObject* request = InvokeStatic("VezerTests.AssetBundleCalls:LoadAsync(VezerEngine.AssetBundle,string)", args);
    ASSERT_NE(request, nullptr);
    m_Handles.push_back(mono_gchandle_new(request, false));
    ASSERT_TRUE(WaitUntilDone(request));
    void* describe[] = {request};
    EXPECT_EQ(InvokeForString("VezerTests.AssetBundleCalls:DescribeLoaded(VezerEngine.AssetBundleRequest)", describe), "Only=raw");
}
