/*
 * Streams built by PackStream, some damaged on purpose, are parsed, queued and decoded into
 * memory. FeedData cuts the incoming bytes into blocks, a worker thread decodes them, and the
 * tests wait for it through FeedAll, ForceFinish or a poll of bytesProcessed before they read the
 * results. The queue tests stop the worker first, so that the blocks stay where they can be
 * counted. The LZMA cases share one buffer across the process, so several tests end by checking
 * that it was given back.
 */
#include "WebStreamTestSupport.h"

#include "PlatformDependent/CommonWebPlugin/LzmaSharedBuffer.h"
#include "Runtime/Utilities/Crc32.h"
#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

namespace
{
// Only tests that create a stream need these statics; the CRC and header tests call static or free
// functions and use plain TEST.
class WebStreamTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartWebStreamStatics(); }
};

// The first file is longer than one block of 131072 bytes, and the third ends beyond the third
// block, after 410005 bytes of file data. This leaves a point where the first two files are
// complete and the third is not.
std::vector<WebStreamFile> ThreeFiles()
{
    return {{"CAB-first", PatternBytes(150000, 1)}, {"second.assets", PatternBytes(5, 2)}, {"third", PatternBytes(260000, 3)}};
}

// The checksum runs over the files' contents in stream order as if they were one buffer; the
// header, the directory and any padding are left out.
uint32_t CrcOfFiles(const std::vector<WebStreamFile>& files)
{
    uint32_t crc = Crc32Begin();
    for (const WebStreamFile& file : files)
        crc = Crc32Update(crc, file.bytes.data(), file.bytes.size());
    return Crc32Finish(crc);
}

// The assertions guard the indexing below, but a failed one leaves only this helper, and the
// calling test goes on.
void ExpectDecodedFiles(VezerWebStream& stream, const std::vector<WebStreamFile>& files)
{
    ASSERT_NE(stream.GetDecoder(), nullptr);
    const std::vector<StreamFileEntry>& entries = stream.GetDecoder()->entries;
    ASSERT_EQ(entries.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(entries[i].name, files[i].name);
        EXPECT_TRUE(EntryBytes(entries[i]) == files[i].bytes) << files[i].name;
    }
}
}

// 0xCBF43926 is the published CRC-32 check value for these nine digits. Splitting them 4 + 5 shows
// that the running value can be carried between updates, with Finish applied once at the end.
TEST(WebStreamCrc, MatchesTheStandardCheckValueAcrossSplitUpdates)
{
    const char* text = "123456789";
    EXPECT_EQ(Crc32Finish(Crc32Update(Crc32Begin(), text, 9)), 0xCBF43926u);
    uint32_t crc = Crc32Update(Crc32Begin(), text, 4);
    EXPECT_EQ(Crc32Finish(Crc32Update(crc, text + 4, 5)), 0xCBF43926u);
}

TEST(WebStreamHeaderParse, ResultsByVersionAndDefect)
{
    const std::vector<WebStreamFile> files = {{"CAB-a", PatternBytes(10, 1)}};
    struct Case
    {
        const char* name;
        uint32_t version;
        std::function<void(Bytes&)> mutate;
        // 0 is a parsed header, 1 asks for more data, 2 is a header that can never become valid.
        int expected;
        uint32_t completeSize; // checked when complete; 1 = the whole stream
    };
    // The offsets follow the fixed fields: the signature takes bytes 0 to 8, headerSize is at 31,
    // levelsBeforeStreaming at 35, levelCount at 39, and the levels start at 43. With one level
    // the version 3 fields end at 43 + 8 + 8 = 59, so a headerSize of 40 cannot hold them.
    const std::vector<Case> cases = {
        {"version 3", 3, nullptr, 0, 1},
        {"version 2 reads completeSize", 2, nullptr, 0, 1},
        {"version 1 has none", 1, nullptr, 0, 0},
        {"wrong signature", 3, [](Bytes& b) { b[5] = 'X'; }, 2, 0},
        {"levelsBeforeStreaming past levelCount", 3, [](Bytes& b) { SetWordAt(b, 35, 2); }, 2, 0},
        {"levelCount past the header", 3, [](Bytes& b) { SetWordAt(b, 39, 0x10000000); SetWordAt(b, 35, 0); }, 2, 0},
        {"headerSize too small for its fields", 3, [](Bytes& b) { SetWordAt(b, 31, 40); }, 2, 0},
    };
    for (const Case& c : cases)
    {
        WebStreamOptions options;
        options.compressed = false;
        options.streamVersion = c.version;
        Bytes bytes = PackStream(files, options);
        if (c.mutate)
            c.mutate(bytes);
        WebStreamHeader header;
        EXPECT_EQ(VezerWebStream::ParseHeader(header, bytes.data(), bytes.data() + bytes.size()), c.expected) << c.name;
        // The parsed flag must agree with the result, so a rejected header is not taken for a
        // usable one.
        EXPECT_EQ(header.parsed, c.expected == 0) << c.name;
        if (c.expected == 0)
        {
            EXPECT_FALSE(header.compressed);
            EXPECT_EQ(header.versionText2, "3.5.0f5");
            EXPECT_EQ(header.completeSize, c.completeSize == 1 ? uint32_t(bytes.size()) : 0u) << c.name;
            ASSERT_EQ(header.levels.size(), 1u);
            EXPECT_EQ(header.levelsBeforeStreaming, 1u);
        }
    }
}

TEST(WebStreamHeaderParse, EveryPrefixOfTheHeaderNeedsMoreData)
{
    WebStreamOptions options;
    options.levelFileCounts = {1, 2};
    options.levelsBeforeStreaming = 2; // equal to the level count: accepted
    const Bytes bytes = PackStream({{"CAB-a", PatternBytes(10, 1)}, {"b", PatternBytes(10, 2)}}, options);
    WebStreamHeader header;
    ASSERT_EQ(VezerWebStream::ParseHeader(header, bytes.data(), bytes.data() + bytes.size()), 0);
    EXPECT_TRUE(header.compressed);
    const uint32_t headerSize = header.headerSize;
    EXPECT_EQ(headerSize, 80u); // 43 + 2 * 8 + 8, padded to 16
    EXPECT_EQ(header.parsedSize, 43u + 2 * 8 + 8);
    // The fields end at byte 67, yet lengths 67 to 79 must still ask for more: the header counts
    // as complete only when its padding has arrived too. Each length gets a new header, so no
    // earlier attempt can help.
    for (uint32_t length = 0; length < headerSize; ++length)
    {
        WebStreamHeader partial;
        EXPECT_EQ(VezerWebStream::ParseHeader(partial, bytes.data(), bytes.data() + length), 1) << length;
    }
}

TEST_F(WebStreamTest, FeedingFillsBlocksAndTopsUpTheLastOne)
{
    StreamHolder stream;
    // With the worker gone the queue only grows.
    stream->stopRequested = true;
    stream->ForceFinish();
    const Bytes bytes = PatternBytes(400000, 9);
    stream->FeedData(bytes.data(), 300000, false);
    // 300000 - 2 * 131072 = 37856 bytes are left for the third block.
    EXPECT_EQ(stream->GetQueuedBlockSizes(), (std::vector<int>{131072, 131072, 37856}));
    stream->FeedData(bytes.data() + 300000, 100000, true);
    // The second feed first fills the open block with 131072 - 37856 = 93216 bytes; the other 6784
    // start a fourth.
    EXPECT_EQ(stream->GetQueuedBlockSizes(), (std::vector<int>{131072, 131072, 131072, 6784}));
    EXPECT_TRUE(stream->allReceived.load());
    EXPECT_EQ(stream->GetBlocksInFlight(), 4);
}

TEST_F(WebStreamTest, TheTenthBlockWaitsAndAFailedStreamDropsTheRest)
{
    StreamHolder stream;
    stream->stopRequested = true;
    stream->ForceFinish();
    // One block more than the nine that may be in flight, so FeedData cannot take it all while
    // nothing drains the queue.
    const Bytes bytes = PatternBytes(10 * VezerWebStream::kBlockSize, 4);
    // Written by the feeder thread and read by this one, hence atomic.
    std::atomic<bool> returned{false};
    std::thread feeder([&] {
        stream->FeedData(bytes.data(), int(bytes.size()), true);
        returned = true;
    });
    while (stream->GetQueuedBlockSizes().size() < 9)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Nine queued blocks do not prove that the feeder waits; the pause gives it time to return if
    // it were not held back.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(returned.load());
    EXPECT_EQ(stream->GetBlocksInFlight(), 9);
    // Failure is what frees the feeder here, as no worker takes blocks; without it the join would
    // never end. The tenth block is dropped, but the final flag still counts.
    stream->failed = true;
    feeder.join();
    EXPECT_EQ(stream->GetQueuedBlockSizes().size(), 9u);
    EXPECT_TRUE(stream->allReceived.load());
}

TEST_F(WebStreamTest, DecodesRawAndLzmaStreamsIntoMemoryInAnyChunking)
{
    const std::vector<WebStreamFile> files = ThreeFiles();
    for (bool compressed : {false, true})
    {
        // 7777 needs many feeds to fill a block and does not divide it evenly, while 200000 covers
        // more than one block in a single feed.
        for (size_t chunk : {size_t(0), size_t(7777), size_t(200000)})
        {
            SCOPED_TRACE(testing::Message() << (compressed ? "lzma" : "raw") << " chunk " << chunk);
            WebStreamOptions options;
            options.compressed = compressed;
            // The counts are running totals: level 0 ends after the first file and level 1 after
            // all three.
            options.levelFileCounts = {1, 3};
            options.levelsBeforeStreaming = 1;
            const Bytes bytes = PackStream(files, options);
            StreamHolder stream("", 0, CrcOfFiles(files));
            FeedAll(*stream.stream, bytes, chunk);
            EXPECT_EQ(stream->GetError(), "");
            EXPECT_FALSE(stream->failed.load());
            EXPECT_TRUE(stream->finished.load());
            EXPECT_EQ(stream->levelsComplete.load(), 2);
            EXPECT_TRUE(stream->ready.load());
            EXPECT_TRUE(stream->IsDone());
            EXPECT_FALSE(stream->IsLinked());
            EXPECT_EQ(stream->GetDecoder()->GetKind(), compressed ? kDecoderLzmaMemory : kDecoderRawMemory);
            EXPECT_FLOAT_EQ(stream->GetProgressForLevel(1), 1.0f);
            EXPECT_FLOAT_EQ(stream->GetProgress(), 1.0f);
            ExpectDecodedFiles(*stream.stream, files);
        }
    }
    // Checked once the loop's streams are gone, since any of the LZMA passes could have kept the
    // buffer.
    EXPECT_FALSE(IsLzmaSharedBufferInUse());
}

TEST_F(WebStreamTest, LevelsCompleteInTurnAndACrcHoldsDoneUntilTheEnd)
{
    const std::vector<WebStreamFile> files = ThreeFiles();
    WebStreamOptions options;
    options.compressed = false;
    options.levelFileCounts = {1, 3};
    options.levelsBeforeStreaming = 1;
    WebStreamLayout layout;
    const Bytes bytes = PackStream(files, options, &layout);
    // The bytes of level 0 in whole blocks, so the worker takes them without the final flag.
    const size_t firstPart = 2 * VezerWebStream::kBlockSize;
    // The second file must start within the first two blocks; otherwise level 0 would not be
    // complete after the first feed and the wait below would prove nothing.
    ASSERT_GT(layout.headerSize + layout.fileOffsets[1], 0u);
    ASSERT_LT(layout.headerSize + layout.fileOffsets[1], firstPart);
    // A CRC of 0 means that none is checked.
    for (uint32_t crc : {0u, CrcOfFiles(files)})
    {
        SCOPED_TRACE(crc);
        StreamHolder stream("", 0, crc);
        EXPECT_FLOAT_EQ(stream->GetProgress(), 0.0f);
        stream->FeedData(bytes.data(), int(firstPart), false);
        // bytesProcessed leaves out the header, so the first feed is used up at firstPart -
        // headerSize.
        while (stream->bytesProcessed.load() < int(firstPart - layout.headerSize))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        VezerWebStream::UpdateAll();
        EXPECT_EQ(stream->levelsComplete.load(), 1);
        EXPECT_TRUE(stream->ready.load());
        // One complete level is enough for levelsBeforeStreaming = 1, but an expected CRC covers
        // the bytes of all files, so the stream cannot be done before the last one is in.
        EXPECT_EQ(stream->IsDone(), crc == 0);
        EXPECT_FLOAT_EQ(stream->GetProgressForLevel(0), 1.0f);
        const float second = stream->GetProgressForLevel(1);
        EXPECT_GT(second, 0.0f);
        EXPECT_LT(second, 1.0f);
        // Only the files whose bytes are complete are listed.
        ASSERT_EQ(stream->GetDecoder()->entries.size(), 2u);
        EXPECT_EQ(stream->GetDecoder()->entries[1].name, "second.assets");

        // The final flag lets the worker take the last block although it is not full.
        stream->FeedData(bytes.data() + firstPart, int(bytes.size() - firstPart), true);
        stream->ForceFinish();
        EXPECT_TRUE(stream->IsDone());
        EXPECT_EQ(stream->levelsComplete.load(), 2);
        EXPECT_EQ(stream->GetError(), "");
    }
}

TEST_F(WebStreamTest, ProgressOfALevelOutOfRangeLogsAndIsZero)
{
    WebStreamOptions options;
    options.compressed = false;
    // With no level to wait for, GetProgress has no valid index either, so it logs the same error
    // and accounts for the third one counted.
    options.levelsBeforeStreaming = 0;
    const Bytes bytes = PackStream({{"CAB-a", PatternBytes(10, 1)}}, options);
    StreamHolder stream;
    FeedAll(*stream.stream, bytes);
    // The listener has no captures, so it can reach only a static. The static outlives the test
    // and is therefore set to 0 on each run.
    static int errors;
    errors = 0;
    AddLogListener([](int type, const char* format, va_list args) {
        char text[256];
        vsnprintf(text, sizeof(text), format, args);
        if (strstr(text, "GetProgressForLevel level index is out of range") != nullptr)
            ++errors;
    });
    EXPECT_EQ(stream->GetProgressForLevel(-1), 0.0f);
    EXPECT_EQ(stream->GetProgressForLevel(1), 0.0f);
    EXPECT_EQ(stream->GetProgress(), 0.0f);
    // The listener must not stay behind to count messages of later tests.
    ClearLogListeners();
    EXPECT_EQ(errors, 3);
}

TEST_F(WebStreamTest, MalformedStreamsFailWithTheirMessage)
{
    const std::vector<WebStreamFile> files = ThreeFiles();
    struct Case
    {
        const char* name;
        bool compressed;
        // Runs before packing, so the stream is consistent with the change; mutate damages the
        // finished bytes instead. Either may be null.
        std::function<void(WebStreamOptions&, std::vector<WebStreamFile>&)> configure;
        std::function<void(Bytes&, const WebStreamLayout&)> mutate;
        // Looked for anywhere in the error, so a case can leave out the parts that vary.
        std::string expected;
        uint32_t crc = 0;
    };
    // Some damage depends on exact positions. An LZMA header is 5 bytes of properties and 8 of
    // size, so 12 bytes are one short, and a first property byte of 0xFF is over the largest valid
    // value, 224. In the directory the first entry's size follows the count (4), "CAB-first" with
    // its terminator (10) and the offset (4). A header padding of 0x20000 is a whole block by
    // itself, so the header cannot fit in the first one. The CRC is printed in hex without a
    // prefix, so 0x1234 reads 1234.
    const std::vector<Case> cases = {
        {"lzma header cut short", true, nullptr,
         [](Bytes& b, const WebStreamLayout& l) { b.resize(l.headerSize + 12); },
         "Invalid Vezer Web File (LZMA header to short, got 12, needed 13)."},
        {"bad lzma properties", true, nullptr, [](Bytes& b, const WebStreamLayout& l) { b[l.headerSize] = 0xFF; },
         "Invalid Vezer Web File (Couldn't Decode LZMA Header, Error 8, props: ff"},
        {"lzma size unknown", true, [](WebStreamOptions& o, std::vector<WebStreamFile>&) { o.declareUnknownLzmaSize = true; }, nullptr,
         "Invalid Vezer Web File (decoded size 4294967295 is over the limit"},
        {"corrupt lzma data", true, nullptr,
         [](Bytes& b, const WebStreamLayout& l) {
             // Starts behind the 13-byte LZMA header, so the properties and size stay valid and
             // only the compressed data is wrong. Which check notices it first is left open, so
             // only the start of the message is expected.
             for (size_t i = l.headerSize + 13; i < b.size(); i += 3)
                 b[i] ^= 0x5A;
         },
         "Invalid Vezer Web File ("},
        {"truncated raw", false, nullptr, [](Bytes& b, const WebStreamLayout&) { b.resize(b.size() - 100); }, "Bad file length."},
        {"truncated lzma", true, nullptr, [](Bytes& b, const WebStreamLayout&) { b.resize(b.size() - 1000); }, "Bad file length."},
        {"header over one block", false, [](WebStreamOptions& o, std::vector<WebStreamFile>&) { o.headerPadding = 0x20000; }, nullptr,
         "Invalid Vezer Web File (Can't parse header)."},
        {"not a web stream", false, nullptr, [](Bytes& b, const WebStreamLayout&) { b[0] = 'X'; },
         "Invalid Vezer Web File (Can't parse header)."},
        {"name with a slash", false,
         [](WebStreamOptions&, std::vector<WebStreamFile>& f) { f[1].name = "../escape"; }, nullptr,
         "Invalid Vezer Web File (file name \"../escape\" in the directory is not a plain name)."},
        {"name dot dot", true, [](WebStreamOptions&, std::vector<WebStreamFile>& f) { f[2].name = ".."; }, nullptr,
         "is not a plain name"},
        {"entry past the data", false, nullptr,
         [](Bytes& b, const WebStreamLayout& l) { SetWordAt(b, l.headerSize + 4 + 10 + 4, 0x7FFFFFFF); },
         "Invalid Vezer Web File (file \"CAB-first\" ends past the decoded data)."},
        {"directory count too large", false, nullptr,
         [](Bytes& b, const WebStreamLayout& l) { SetWordAt(b, l.headerSize, 0x10000000); },
         "Invalid Vezer Web File (Can't read Directory)."},
        {"level past the data", false, nullptr,
         [](Bytes& b, const WebStreamLayout&) { SetWordAt(b, 43 + 4, 0x7FFFFFFF); },
         "Invalid Vezer Web File (a level ends past the decoded size)."},
        {"raw size over the limit", false, nullptr,
         [](Bytes& b, const WebStreamLayout&) { SetWordAt(b, 43 + 8, 0x7FFFFFF0); SetWordAt(b, 43 + 4, 10); },
         "is outside 0 to"},
        {"crc mismatch", false, nullptr, nullptr, "CRC Mismatch. Expected 1234, got ", 0x1234},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WebStreamOptions options;
        options.compressed = c.compressed;
        std::vector<WebStreamFile> streamFiles = files;
        if (c.configure)
            c.configure(options, streamFiles);
        WebStreamLayout layout;
        Bytes bytes = PackStream(streamFiles, options, &layout);
        if (c.mutate)
            c.mutate(bytes, layout);
        StreamHolder stream("", 0, c.crc);
        FeedAll(*stream.stream, bytes);
        EXPECT_TRUE(stream->failed.load());
        // A failed stream also counts as done, so a caller that waits for IsDone is not left
        // waiting.
        EXPECT_TRUE(stream->IsDone());
        EXPECT_NE(stream->GetError().find(c.expected), std::string::npos) << stream->GetError();
    }
    EXPECT_FALSE(IsLzmaSharedBufferInUse());
}

TEST_F(WebStreamTest, AStreamWithoutBytesFails)
{
    StreamHolder stream;
    // Ending the input without a single byte must be an error, not an endless wait for the header.
    FeedAll(*stream.stream, Bytes());
    EXPECT_TRUE(stream->failed.load());
    EXPECT_TRUE(stream->finished.load());
    EXPECT_TRUE(stream->IsDone());
    EXPECT_NE(stream->GetError(), "");
}

TEST_F(WebStreamTest, ReleasingARunningStreamStopsItsWorker)
{
    const Bytes bytes = PackStream(ThreeFiles(), WebStreamOptions());
    // Held by a bare pointer, so the test itself decides when the only reference it took is
    // dropped.
    auto* stream = new VezerWebStream("", 0, 0);
    stream->Retain();
    // Half the stream without the final flag leaves the worker in the middle of decoding, with
    // more data still expected, when Release comes.
    stream->FeedData(bytes.data(), int(bytes.size() / 2), false);
    stream->Release();
    EXPECT_FALSE(IsLzmaSharedBufferInUse());
}

// Checks PackStream against bytes laid out by hand, so that writer and reader cannot agree on the
// same mistake. The strings and version take 9 + 4 + 6 + 8 = 27 bytes and eight words take 32,
// which gives the header size of 59. The directory has 4 + 6 + 4 + 4 = 18 bytes, so "hi" starts at
// 18, the decoded data ends at 20, and the whole stream is 59 + 20 = 79 bytes.
TEST_F(WebStreamTest, TheWriterMatchesAHandWrittenStreamThatDecodes)
{
    // clang-format off
    const Bytes expected = {
        'V','e','z','e','r','R','a','w',0, 0,0,0,3, '3','.','x','.','x',0, '3','.','5','.','0','f','5',0,
        0,0,0,79,  0,0,0,59,  0,0,0,1,  0,0,0,1,  0,0,0,79, 0,0,0,20,  0,0,0,79,  0,0,0,18,
        0,0,0,1, 'C','A','B','-','a',0, 0,0,0,18, 0,0,0,2, 'h','i'};
    // clang-format on
    WebStreamOptions options;
    options.compressed = false;
    // Without this the 59-byte header would be padded and no longer match the bytes above.
    options.alignment = 1;
    EXPECT_TRUE(PackStream({{"CAB-a", {'h', 'i'}}}, options) == expected);

    StreamHolder stream("", 0, Crc32Finish(Crc32Update(Crc32Begin(), "hi", 2)));
    FeedAll(*stream.stream, expected);
    EXPECT_EQ(stream->GetError(), "");
    EXPECT_TRUE(stream->IsDone());
    ExpectDecodedFiles(*stream.stream, {{"CAB-a", {'h', 'i'}}});
}
