/*
 * Packed bundles are fed to a web stream that writes them to a disk cache, and what is left on
 * disk is compared with what went in. The fixture builds a new cache in a temporary folder for
 * each test; the tests then feed bytes through a StreamHolder and look at the stream's state and
 * at the Shared and Temp folders. Complete streams end as one folder per URL and version, a full
 * cache or overlapping entries send the data to memory, and broken streams fail without leaving a
 * folder. The last test drives StreamCacheFolder directly, without a stream.
 */
#include "WebStreamTestSupport.h"

#include "Common/ConsoleOutput.h"
#include "Common/TemporaryFolder.h"
#include "PlatformDependent/CommonWebPlugin/StreamCacheFolder.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <set>

namespace
{
// The user info and the query must not reach the console line, though the folder name is made from
// the whole string.
const char kUrl[] = "http://user:pw@example.org/bundles/game.bundle?token=secret";

class StreamCacheWriterTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartWebStreamStatics(); }
    void SetUp() override
    {
        // The cache sits one level below the temporary folder, so a file written beside the cache
        // shows when that folder is listed.
        root = JoinPath(folder.Path(), "VezerCache");
        RecreateCachingManager(root);
        GetCachingManager().CurrentCache().WaitUntilReady();
    }
    // Runs before the members are destroyed, so the caching manager is gone before the folder it
    // works in.
    void TearDown() override { DestroyCachingManager(); }

    std::string BundleFolder(int version) const { return JoinPath(JoinPath(root, "Shared"), CacheFolderName(kUrl, version)); }
    std::set<std::string> TempEntries() const
    {
        std::set<std::string> entries;
        ListFolder(JoinPath(root, "Temp"), entries);
        return entries;
    }

    TemporaryFolder folder{"StreamCacheWriterTests"};
    std::string root;
};

// The first file is longer than two stream blocks (2 * 131072 = 262144), so it cannot arrive in
// one piece, while the second has only 3 bytes. Each file has a seed of its own, so swapped
// contents would be noticed.
std::vector<WebStreamFile> Files(uint32_t seed)
{
    return {{"CAB-main", PatternBytes(300000, seed)}, {"small", PatternBytes(3, seed + 1)}, {"tail.resource", PatternBytes(70000, seed + 2)}};
}

Bytes ReadAll(const std::string& path)
{
    Bytes bytes(GetFileLength(path));
    // An empty vector may have a null data(), so a file of no bytes is not read at all.
    if (!bytes.empty())
        ReadFileIntoBuffer(path, bytes.data(), bytes.size());
    return bytes;
}
}

TEST_F(StreamCacheWriterTest, WritesTheFilesInOrderAndCommitsTheFolder)
{
    for (bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed ? "lzma" : "raw");
        // Each pass has its own version and so its own folder; with one version the second pass
        // would replace the first's files.
        const int version = compressed ? 2 : 1;
        const std::vector<WebStreamFile> files = Files(compressed ? 10 : 20);
        WebStreamOptions options;
        options.compressed = compressed;
        const Bytes bytes = PackStream(files, options);
        ConsoleOutput console;
        {
            // The inner scope ends the stream before the disk is examined, so the lock and Temp
            // checks see the state after its release.
            StreamHolder stream(kUrl, version, 0);
            // Feeds of 50000 bytes do not line up with the 131072-byte blocks: the third feed
            // gives 31072 bytes to the first block and 18928 to the next.
            FeedAll(*stream.stream, bytes, 50000);
            EXPECT_EQ(stream->GetError(), "");
            EXPECT_TRUE(stream->IsDone());
            EXPECT_EQ(stream->levelsComplete.load(), 1);
            // The kind tells a cached stream from one that fell back to memory, which would also
            // finish without an error.
            EXPECT_EQ(stream->GetDecoder()->GetKind(), compressed ? kDecoderLzmaCache : kDecoderRawCache);
        }
        EXPECT_TRUE(console.Contains("http://example.org/bundles/game.bundle cached to " + BundleFolder(version)));
        EXPECT_FALSE(console.Contains("secret"));
        std::vector<std::string> names;
        ASSERT_TRUE(ReadCacheInfo(BundleFolder(version), nullptr, &names));
        EXPECT_EQ(names, (std::vector<std::string>{"CAB-main", "small", "tail.resource"}));
        for (const WebStreamFile& file : files)
            EXPECT_TRUE(ReadAll(JoinPath(BundleFolder(version), file.name)) == file.bytes) << file.name;
        EXPECT_FALSE(IsRegularFile(JoinPath(BundleFolder(version), "__lock")));
        EXPECT_TRUE(TempEntries().empty());
        const std::vector<std::string> indexed = GetCachingManager().CurrentCache().IndexedFolders();
        // The folder just committed is expected last in the index, after the one from the earlier
        // pass.
        EXPECT_EQ(indexed.back(), BundleFolder(version));
    }
}

TEST_F(StreamCacheWriterTest, ANewDownloadReplacesTheCachedFolder)
{
    WebStreamOptions options;
    {
        // Both streams use the same URL and version 0, so they aim at the same folder.
        StreamHolder stream(kUrl, 0, 0);
        FeedAll(*stream.stream, PackStream({{"CAB-old", PatternBytes(100, 1)}, {"gone", PatternBytes(10, 2)}}, options));
        ASSERT_EQ(stream->GetError(), "");
    }
    const std::vector<WebStreamFile> files = {{"CAB-new", PatternBytes(200, 3)}};
    {
        StreamHolder stream(kUrl, 0, 0);
        FeedAll(*stream.stream, PackStream(files, options));
        ASSERT_EQ(stream->GetError(), "");
    }
    std::set<std::string> entries;
    ListFolder(BundleFolder(0), entries);
    // The exact set matters: a leftover "CAB-old" or "gone" would mean the new files were merged
    // into the old folder.
    EXPECT_EQ(entries, (std::set<std::string>{JoinPath(BundleFolder(0), "CAB-new"), JoinPath(BundleFolder(0), "__info")}));
    EXPECT_TRUE(ReadAll(JoinPath(BundleFolder(0), "CAB-new")) == files[0].bytes);
}

TEST_F(StreamCacheWriterTest, AFullCacheFallsBackToMemory)
{
    // The files hold 370003 bytes, far over this limit, so neither pass can be cached.
    GetCachingManager().CurrentCache().SetMaximumBytes(1000);
    const std::vector<WebStreamFile> files = Files(5);
    for (bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed ? "lzma" : "raw");
        WebStreamOptions options;
        options.compressed = compressed;
        StreamHolder stream(kUrl, 0, 0);
        FeedAll(*stream.stream, PackStream(files, options));
        EXPECT_EQ(stream->GetError(), "");
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(stream->GetCacheUrl(), "");
        ASSERT_EQ(stream->GetDecoder()->GetKind(), compressed ? kDecoderLzmaMemory : kDecoderRawMemory);
        // The last file lies behind more than 300000 bytes, so it is right only if the data before
        // it was kept through the fallback.
        EXPECT_TRUE(EntryBytes(stream->GetDecoder()->entries[2]) == files[2].bytes);
    }
    EXPECT_FALSE(IsDirectory(BundleFolder(0)));
    EXPECT_TRUE(TempEntries().empty());
}

TEST_F(StreamCacheWriterTest, BadStreamsCommitNothingAndWriteNothingOutside)
{
    struct Case
    {
        const char* name;
        bool compressed;
        // Changes the options or files before packing, so the directory is written to match; may
        // be null.
        std::function<void(WebStreamOptions&, std::vector<WebStreamFile>&)> configure;
        // Bytes taken off the end of the packed stream; 0 leaves it whole.
        size_t cut;
        const char* expected; // null: the cache writer gives up on the first block and memory takes over
    };
    const std::vector<Case> cases = {
        {"truncated raw", false, nullptr, 1000, "Bad file length."},
        {"truncated lzma", true, nullptr, 1000, "Bad file length."},
        {"traversal name", false, [](WebStreamOptions&, std::vector<WebStreamFile>& f) { f[1].name = "../../escape"; }, 0,
         "is not a plain name"},
        {"overlapping raw", false, [](WebStreamOptions& o, std::vector<WebStreamFile>&) { o.overlapEntries = true; }, 0,
         nullptr},
        {"overlapping lzma", true, [](WebStreamOptions& o, std::vector<WebStreamFile>&) { o.overlapEntries = true; }, 0,
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WebStreamOptions options;
        options.compressed = c.compressed;
        std::vector<WebStreamFile> files = Files(7);
        if (c.configure)
            c.configure(options, files);
        Bytes bytes = PackStream(files, options);
        bytes.resize(bytes.size() - c.cut);
        {
            StreamHolder stream(kUrl, 0, 0);
            FeedAll(*stream.stream, bytes, 40000);
            if (c.expected != nullptr)
            {
                EXPECT_TRUE(stream->failed.load());
                EXPECT_NE(stream->GetError().find(c.expected), std::string::npos) << stream->GetError();
            }
            else
            {
                // Entries that share bytes can still be served from memory, so the stream
                // succeeds, only without a cache URL.
                EXPECT_EQ(stream->GetError(), "");
                EXPECT_EQ(stream->GetCacheUrl(), "");
            }
        }
        EXPECT_FALSE(IsDirectory(BundleFolder(0)));
        EXPECT_TRUE(TempEntries().empty());
        std::set<std::string> outside;
        ListFolder(folder.Path(), outside);
        // The cache root must be the only thing in the temporary folder.
        EXPECT_EQ(outside, (std::set<std::string>{root}));
        EXPECT_FALSE(IsRegularFile(JoinPath(folder.Path(), "escape")));
    }
}

TEST_F(StreamCacheWriterTest, OverlappingEntriesEndTheWriteInsteadOfLooping)
{
    // With "a" at 0 to 2000 and "b" at 500, the chunk ends at 1000 with "a" unfinished and the
    // start of "b" already passed, so the writer must report an error. In order, "a" takes 400
    // bytes and "b" the other 600 of its 1000; a file left unfinished by a chunk is no error.
    const Bytes chunk = PatternBytes(1000, 3);
    // The second file starts inside the first, which the chunk does not finish; the third is fine.
    const std::vector<StreamFileEntry> overlapping = {{"a", 2000, nullptr, 0}, {"b", 600, nullptr, 500}};
    const std::vector<StreamFileEntry> inOrder = {{"a", 400, nullptr, 0}, {"b", 1000, nullptr, 400}};
    struct Case
    {
        const std::vector<StreamFileEntry>* entries;
        const char* expected;
    };
    for (const Case& c : {Case{&overlapping, "Invalid Vezer Web File (overlapping files in the directory)."}, Case{&inOrder, ""}})
    {
        StreamCacheFolder writer(kUrl, 0);
        std::string error;
        writer.WriteChunk(*c.entries, chunk.data(), int(chunk.size()), 0, error);
        EXPECT_EQ(error, c.expected);
    }
}
