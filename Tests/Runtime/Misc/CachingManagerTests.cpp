#include "Runtime/Misc/CachingManager.h"

#include "Common/TemporaryFolder.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Sha1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
void MakeBundleFolder(const std::string& folder, int64_t time, size_t bytes)
{
    ASSERT_TRUE(MakeDirectories(folder));
    ASSERT_GT(WriteCacheInfo(folder, {"CAB-x"}, time), 0u);
    std::string data(bytes, 'x');
    ASSERT_TRUE(WriteBytesToFile(data.data(), data.size(), JoinPath(folder, "CAB-x")));
}

int64_t InfoSize(int64_t time) { return int64_t(std::string("-1\n" + std::to_string(time) + "\n1\nCAB-x\n").size()); }

class CachingManagerTest : public testing::Test
{
protected:
    void TearDown() override { DestroyCachingManager(); }
    TemporaryFolder root{"CachingManagerTests"};
    std::string Shared(const std::string& folder = "") const { return JoinPath(JoinPath(root.Path(), "Shared"), folder); }
};
}

TEST(CacheNames, FolderNameHashesTheNormalisedUrlAndVersion)
{
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    struct Case
    {
        const char* url;
        int version;
        const char* key;
    };
    const Case cases[] = {
        {"http://example.org/path/game.bundle", 0, "http://example.org/path/game.bundle"},
        {"HTTP://User:Secret@Example.ORG:8080/Path/game.bundle?token=1#part", 3, "http://example.org:8080/Path/game.bundle@3"},
        {"http://other.org/path/game.bundle", 0, "http://other.org/path/game.bundle"},
        {"file.bundle?x", 0, "file.bundle"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CacheFolderName(c.url, c.version), Sha1Hex(c.key)) << c.url;
    EXPECT_NE(CacheFolderName("http://a.org/x/game.bundle", 1), CacheFolderName("http://b.org/x/game.bundle", 1));
    EXPECT_NE(CacheFolderName("http://a.org/x/game.bundle", 1), CacheFolderName("http://a.org/y/game.bundle", 1));
}

TEST(CacheNames, TempFolderNameWritesEachWordLeastSignificantDigitFirst)
{
    const uint8_t bytes[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0, 0, 0, 0, 0xff, 0, 0, 0x10};
    EXPECT_EQ(TempFolderNameFromUuidBytes(bytes), "10325476" "98badcfe" "00000000" "ff000001");
}

TEST(CacheInfo, TextsByValidity)
{
    struct Case
    {
        const char* text;
        bool withNames;
        bool valid;
        size_t names;
    };
    const Case cases[] = {
        {"-1\n100\n2\na\nb\n", true, true, 2},
        {"-1\n100\n2\na\nb\nc\n", true, true, 2}, // extra names are ignored
        {"-1\n100\n2\na\n", true, false, 0},
        {"-1\n100\n0\n", true, false, 0},
        {"0\n100\n1\na\n", true, false, 0},
        {"5\n100\n1\na\n", true, false, 0},
        {"-1\n", false, false, 0},
        {"-1\n100\n1\n", false, true, 0},
        {"-1\n100\n", false, false, 0},
        {"-1\n100\n1\n../outside\n", true, false, 0},
        {"-1\n100\n1\nsub/name\n", true, false, 0},
        {"-1\n100\n1\n..\n", true, false, 0},
        {"-1\n100\n99999999999999\na\n", true, false, 0},
    };
    for (const Case& c : cases)
    {
        int64_t time = -5;
        std::vector<std::string> names;
        EXPECT_EQ(ParseCacheInfoText(c.text, &time, c.withNames ? &names : nullptr), c.valid) << c.text;
        if (c.valid)
        {
            EXPECT_EQ(time, 100);
            EXPECT_EQ(names.size(), c.names) << c.text;
        }
    }
}

TEST_F(CachingManagerTest, IndexCountsFoldersAndEvictsTheLeastRecentlyUsedFirst)
{
    const int64_t now = CacheTimeNow();
    MakeBundleFolder(Shared("a-newest"), now - 10, 1000);
    MakeBundleFolder(Shared("b-oldest"), now - 1000, 1000);
    MakeBundleFolder(Shared("c-middle"), now - 100, 1000);
    ASSERT_TRUE(MakeDirectories(Shared("d-no-info")));
    ASSERT_TRUE(WriteBytesToFile("12345", 5, JoinPath(Shared("d-no-info"), "f")));
    MakeBundleFolder(Shared("e-expired"), now - kMaximumCacheExpirationDelay - 100, 1000);

    RecreateCachingManager(root.Path());
    Cache& cache = GetCachingManager().CurrentCache();
    cache.WaitUntilReady();
    EXPECT_TRUE(cache.IsReady());
    EXPECT_FALSE(IsDirectory(Shared("e-expired")));
    EXPECT_EQ(cache.IndexedFolders(),
              (std::vector<std::string>{Shared("d-no-info"), Shared("b-oldest"), Shared("c-middle"), Shared("a-newest")}));
    const int64_t used = 5 + 3 * 1000 + InfoSize(now - 10) + InfoSize(now - 1000) + InfoSize(now - 100);
    EXPECT_EQ(cache.UsedBytes(), used);

    EXPECT_TRUE(cache.FreeSpace(1000));
    EXPECT_EQ(cache.IndexedFolders().size(), 4u);

    // Room for 1500 bytes: the folder without a time and the oldest go.
    cache.SetMaximumBytes(used + 1000);
    EXPECT_TRUE(cache.FreeSpace(1500 + 5));
    EXPECT_FALSE(IsDirectory(Shared("d-no-info")));
    EXPECT_FALSE(IsDirectory(Shared("b-oldest")));
    EXPECT_TRUE(IsDirectory(Shared("c-middle")));
    EXPECT_EQ(cache.IndexedFolders(), (std::vector<std::string>{Shared("c-middle"), Shared("a-newest")}));
    EXPECT_FALSE(cache.FreeSpace(used * 10));
    EXPECT_EQ(cache.UsedBytes(), 0);

    // The root information carries the expiry.
    std::string info;
    ASSERT_TRUE(ReadTextFile(info, Shared("__info")));
    EXPECT_EQ(info.substr(info.find('\n')), "\n1\n0\n");
}

TEST_F(CachingManagerTest, MarkAsUsedTouchesAndQueriesFindTheVersion)
{
    const std::string url = "http://example.org/b/game.bundle";
    const int64_t old = CacheTimeNow() - 500;
    MakeBundleFolder(Shared(CacheFolderName(url, 2)), old, 10);
    MakeBundleFolder(Shared("other"), old + 1, 10);
    RecreateCachingManager(root.Path());
    CachingManager& manager = GetCachingManager();
    manager.CurrentCache().WaitUntilReady();
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_TRUE(manager.IsVersionCached(url, 2));
    EXPECT_FALSE(manager.IsVersionCached(url, 3));
    EXPECT_FALSE(manager.MarkAsUsed(url, 3));
    ASSERT_TRUE(manager.MarkAsUsed(url, 2));
    int64_t time = 0;
    ASSERT_TRUE(ReadCacheInfo(Shared(CacheFolderName(url, 2)), &time, nullptr));
    EXPECT_GE(time, old + 500);
    EXPECT_EQ(manager.CurrentCache().IndexedFolders().back(), Shared(CacheFolderName(url, 2)));
}

TEST_F(CachingManagerTest, StartUpDeletesTemporaryFoldersAndCleanAllEmptiesTheCache)
{
    const std::string temp = JoinPath(root.Path(), "Temp");
    ASSERT_TRUE(MakeDirectories(JoinPath(temp, "withlock")));
    ASSERT_TRUE(WriteBytesToFile("", 0, JoinPath(JoinPath(temp, "withlock"), "__lock")));
    ASSERT_TRUE(MakeDirectories(JoinPath(temp, "bare")));
    MakeBundleFolder(Shared("kept"), CacheTimeNow(), 10);
    RecreateCachingManager(root.Path());
    Cache& cache = GetCachingManager().CurrentCache();
    EXPECT_FALSE(IsDirectory(JoinPath(temp, "withlock")));
    EXPECT_FALSE(IsDirectory(JoinPath(temp, "bare")));
    const std::string fresh = GetCachingManager().NewCacheTempFolder();
    EXPECT_TRUE(IsDirectory(fresh));
    EXPECT_EQ(LastPathComponent(fresh).size(), 32u);
    EXPECT_EQ(ParentPath(fresh), temp);

    cache.WaitUntilReady();
    EXPECT_GT(cache.UsedBytes(), 0);
    EXPECT_TRUE(cache.CleanAll());
    EXPECT_FALSE(IsDirectory(Shared()));
    EXPECT_EQ(cache.UsedBytes(), 0);
}

TEST_F(CachingManagerTest, ExpirationDelayIsCapped)
{
    ASSERT_TRUE(MakeDirectories(Shared()));
    RecreateCachingManager(root.Path());
    Cache& cache = GetCachingManager().CurrentCache();
    static int logged;
    logged = 0;
    AddLogListener([](int, const char* format, va_list args) {
        char text[256];
        vsnprintf(text, sizeof(text), format, args);
        if (strstr(text, "Cache expiration may not be higher then 12960000") != nullptr)
            ++logged;
    });
    cache.SetExpirationDelay(20000000);
    ClearLogListeners();
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(cache.ExpirationDelay(), 12960000);
    cache.SetExpirationDelay(100);
    EXPECT_EQ(cache.ExpirationDelay(), 100);
    EXPECT_LE(cache.ExpiryTime(), CacheTimeNow() + 100);
}

// A named cache is deleted only when the name is one folder directly inside the root that stays
// there once links are followed; every refusal logs and deletes nothing.
TEST_F(CachingManagerTest, DeleteNamedCacheRefusesNamesReachingOutOfTheRoot)
{
    TemporaryFolder outside("CachingManagerOutside");
    ASSERT_TRUE(MakeDirectories(JoinPath(outside.Path(), "x")));
    ASSERT_TRUE(MakeDirectories(JoinPath(root.Path(), "Other")));
    ASSERT_TRUE(MakeDirectories(JoinPath(root.Path(), "Temp")));
    std::filesystem::create_directory_symlink(outside.Path(), JoinPath(root.Path(), "link"));
    RecreateCachingManager(root.Path());
    static std::vector<std::string> logged;
    logged.clear();
    AddLogListener([](int, const char* format, va_list args) {
        char text[256];
        vsnprintf(text, sizeof(text), format, args);
        logged.push_back(text);
    });
    for (const char* name : {"../x", "", ".", "..", "a/b", "a\\b", "Temp", "link"})
        EXPECT_FALSE(GetCachingManager().DeleteNamedCache(name)) << name;
    EXPECT_FALSE(GetCachingManager().DeleteNamedCache("Shared")) << "the current cache is in use";
    EXPECT_TRUE(GetCachingManager().DeleteNamedCache("Other"));
    ClearLogListeners();
    ASSERT_EQ(logged.size(), 8u);
    EXPECT_EQ(logged[0].rfind("Caching: \"../x\" is not the name of a cache folder; nothing deleted", 0), 0u) << logged[0];
    EXPECT_TRUE(IsDirectory(JoinPath(outside.Path(), "x")));
    EXPECT_TRUE(IsDirectory(JoinPath(root.Path(), "Temp")));
    EXPECT_TRUE(IsDirectory(JoinPath(root.Path(), "link")));
    EXPECT_FALSE(IsDirectory(JoinPath(root.Path(), "Other")));
}

// The list of caches: every folder of the root but "Temp", sizes counted, expired caches deleted;
// it stays as built until a cache folder is deleted through the manager.
TEST_F(CachingManagerTest, CacheListSkipsTempDropsExpiredCachesAndIsKeptUntilADeletion)
{
    MakeBundleFolder(JoinPath(JoinPath(root.Path(), "Other"), "f"), CacheTimeNow(), 100);
    const std::string expired = JoinPath(root.Path(), "Expired");
    MakeBundleFolder(JoinPath(expired, "f"), CacheTimeNow(), 10);
    const std::string rootInfo = "1000\n1\n0\n"; // expired in 1970
    ASSERT_TRUE(WriteBytesToFile(rootInfo.data(), rootInfo.size(), JoinPath(expired, "__info")));
    MakeBundleFolder(Shared("bundle"), CacheTimeNow(), 50);
    ASSERT_TRUE(MakeDirectories(JoinPath(JoinPath(root.Path(), "Temp"), "t")));
    RecreateCachingManager(root.Path());
    CachingManager& manager = GetCachingManager();
    manager.CurrentCache().WaitUntilReady();

    auto listed = [&] {
        std::vector<std::string> names;
        for (const CacheListEntry& entry : manager.GetCacheList())
            names.push_back(entry.name + " " + std::to_string(entry.usedBytes) + (entry.expires > CacheTimeNow() ? " live" : " expired"));
        return names;
    };
    const std::string other = "Other " + std::to_string(100 + InfoSize(CacheTimeNow()));
    const std::vector<std::string> first = listed();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], other + " live");
    EXPECT_EQ(first[1].rfind("Shared ", 0), 0u) << first[1];
    EXPECT_FALSE(IsDirectory(expired));

    // Unchanged while no cache is deleted through the manager, then built again.
    MakeBundleFolder(JoinPath(JoinPath(root.Path(), "Later"), "f"), CacheTimeNow(), 1);
    EXPECT_EQ(listed(), first);
    ASSERT_TRUE(manager.CleanCurrentCache());
    EXPECT_EQ(listed().size(), 2u) << "Later and Other; the cleaned Shared is gone";
    EXPECT_EQ(listed()[1], other + " live");
    ASSERT_TRUE(manager.DeleteNamedCache("Later"));
    EXPECT_EQ(listed(), std::vector<std::string>({other + " live"}));
}
