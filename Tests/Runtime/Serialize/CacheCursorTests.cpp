/*
 * Reads and writes through the cache cursors over sources cut into small blocks, so that fields
 * and ranges cross block borders at known places. A reader cursor is opened on a start and a size,
 * moved by reads, skips and alignment, and closed with End, which gives the position reached.
 * Errors do not throw: the cursor yields zeros, marks itself out of bounds and logs, and the tests
 * check all three. The later tests put a memory source and a file source under the same block
 * interface, where each acquired block stays locked until it is released.
 */
#include "SerializeTestSupport.h"

#include <cstdio>
#include <unistd.h>

#include "Runtime/Serialize/CacheCursorReader.h"
#include "Runtime/Serialize/CacheCursorWriter.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Utilities/File.h"

namespace
{
// The byte at position p is p + 1, so a value read shows where it came from. For the lengths used
// here no byte is zero, which keeps real data apart from zero-filled data.
Bytes Sequence(size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; i++)
        bytes[i] = uint8_t(i + 1);
    return bytes;
}

// The process ID keeps runs that go on at the same time from sharing a file.
std::string TempPath(const char* name)
{
    return testing::TempDir() + "serialize_" + std::to_string(getpid()) + "_" + name;
}

// The start of the message, up to the two numbers. A case appends the position reached, the
// comparison that failed and the limit.
const char* kOutOfBounds = "The file 'test source' is corrupted! Remove it and launch vezer again!\n[Position out of bounds! ";
} // namespace

TEST(CacheCursorReader, ReadsAFieldThatStraddlesTwoBlocks)
{
    TestBlockSource source(Sequence(32), 8);
    CacheCursorReader cursor;
    cursor.Init(source, 4, 20);
    uint8_t skipped[3];
    cursor.Read(skipped); // positions 4..6
    uint32_t value = 0;
    cursor.Read(value); // positions 7..10: the last byte of block 0 and three of block 1
    // Positions 7 to 10 hold 08 09 0A 0B, and the lowest byte comes first.
    EXPECT_EQ(value, 0x0B0A0908u);
    EXPECT_EQ(cursor.Position(), 11u);
    EXPECT_EQ(cursor.End(), 11u);
    EXPECT_FALSE(cursor.IsOutOfBounds());
}

TEST(CacheCursorReader, ReadPastTheRangeEndLogsOnceAndYieldsZeros)
{
    TestBlockSource source(Sequence(64), 32);
    LogCapture log;
    CacheCursorReader cursor;
    cursor.Init(source, 0, 16);
    cursor.Skip(13);
    uint8_t buffer[10];
    // Filled with ones, so the zeros expected below must have been written by the cursor.
    std::memset(buffer, 0xFF, sizeof(buffer));
    cursor.ReadSlow(buffer, sizeof(buffer));
    // The read fails as a whole: positions 13 to 15 lie inside the range, yet their bytes are
    // zeroed too, and the cursor stays at 13 instead of moving to 23.
    EXPECT_EQ(Bytes(buffer, buffer + 10), Bytes(10, 0));
    EXPECT_EQ(log.Count("[Position out of bounds! 23 > 16]"), 1);
    EXPECT_EQ(log.Count("Position out of bounds"), 1);
    EXPECT_TRUE(cursor.IsOutOfBounds());

    // Once out of bounds the cursor stays so: End logs nothing more and gives the position reached.
    EXPECT_EQ(cursor.End(), 13u);
    EXPECT_EQ(log.Count("Position out of bounds"), 1);
}

TEST(CacheCursorReader, RangeChecksReportEachFailingTest)
{
    struct Case
    {
        const char* what;
        size_t rangeStart, rangeSize, moveTo, readSize;
        const char* expected;
    };
    // The limit reported is the nearest one. In the last case the range would allow 40, but the
    // source has 32 bytes, so 30 + 8 = 38 is reported against 32.
    const Case cases[] = {
        {"before the range start", 8, 8, 4, 0, "4 < 8]"},
        {"past the range end", 0, 8, 6, 4, "10 > 8]"},
        {"past the range and the source", 0, 40, 30, 8, "38 > 32]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestBlockSource source(Sequence(32), 8);
        LogCapture log;
        CacheCursorReader cursor;
        cursor.Init(source, c.rangeStart, c.rangeSize);
        cursor.SetPosition(c.moveTo);
        uint8_t buffer[8];
        if (c.readSize > 0)
            cursor.ReadSlow(buffer, c.readSize);
        // Kept inside the log capture because the first case reads nothing: its bad position has
        // to be reported by the time the cursor is closed.
        cursor.End();
        EXPECT_TRUE(log.Contains(std::string(kOutOfBounds) + c.expected)) << log.Text();
    }
}

TEST(CacheCursorReader, EmptyRangeAtTheVeryEndOfTheSourceIsFine)
{
    TestBlockSource source(Sequence(16), 8);
    LogCapture log;
    CacheCursorReader cursor;
    // Position 16 is one past the last byte and belongs to no block of the source. With a size of
    // zero, this must still open and close without a message.
    cursor.Init(source, 16, 0);
    EXPECT_EQ(cursor.End(), 16u);
    EXPECT_EQ(log.Text(), "");
}

TEST(CacheCursorReader, LargeReadOfWholeBlocksGoesAroundTheBlockCache)
{
    Bytes all = Sequence(64);
    TestBlockSource source(all, 8);
    CacheCursorReader cursor;
    cursor.Init(source, 8, 40);
    // The baseline is taken after Init, so that only blocks acquired by the large read count.
    int acquiredByInit = source.acquisitions;
    Bytes buffer(24);
    // Positions 8 to 31 are exactly blocks 1 to 3, so one direct read serves them all.
    cursor.ReadLarge(buffer.data(), 24);
    EXPECT_EQ(source.directReads, 1);
    EXPECT_EQ(source.acquisitions, acquiredByInit);
    EXPECT_EQ(buffer, Bytes(all.begin() + 8, all.begin() + 32));

    // A typed read after it goes back to the blocks at the right place.
    uint8_t next = 0;
    cursor.Read(next);
    EXPECT_EQ(next, 33);
    EXPECT_EQ(cursor.End(), 33u);
}

TEST(CacheCursorReader, LargeReadsMatchTheSourceAtEveryAlignment)
{
    Bytes all = Sequence(100);
    for (size_t start = 0; start < 12; start++)
    {
        // The lengths lie below, at and just above the 8-byte block and span several blocks. With
        // the starts they give reads with a partial block at the front, at the back, at both ends
        // or at neither.
        for (size_t length : {1u, 7u, 8u, 9u, 31u, 64u})
        {
            TestBlockSource source(all, 8);
            CacheCursorReader cursor;
            cursor.Init(source, start, 100 - start);
            Bytes buffer(length);
            cursor.ReadLarge(buffer.data(), length);
            EXPECT_EQ(buffer, Bytes(all.begin() + start, all.begin() + start + length)) << start << " " << length;
            EXPECT_EQ(cursor.End(), start + length);
        }
    }
}

TEST(CacheCursorReader, ReopenReadsAsAFreshCursorAndKeepsTheHeldBlock)
{
    // A cursor that read [4, 12) of 32 bytes in 8-byte blocks holds block 1 when it is reopened.
    struct Case
    {
        const char* what;
        size_t start, size;
        bool readWord;
        // Counted against the table and not against the fresh cursor, which has no held block to
        // reuse. Reading 14 to 17 needs block 1, which is held, and block 2, which costs one
        // acquisition.
        int acquisitions; // by the reopened cursor
    };
    const Case cases[] = {
        {"inside the held block", 10, 6, true, 0},
        {"in the held block, reading past the range end", 12, 2, true, 0},
        {"straddling the held block's end", 14, 8, true, 1},
        {"in another block", 20, 8, true, 1},
        {"at the very end of the source", 32, 0, false, 1},
        {"past the end of the source", 40, 0, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        struct Outcome
        {
            // Starts as all ones, so a word zeroed by a failed read differs from a word that was
            // never read.
            uint32_t word = 0xFFFFFFFF;
            size_t position = 0;
            size_t end = 0;
            bool outOfBounds = false;
            std::string log;
            int acquisitions = 0;
        };
        // Takes both cursors through the same steps, so their outcomes can be compared field by
        // field. The position and the out-of-bounds state are taken before End closes the cursor.
        auto readRange = [&](CacheCursorReader& cursor, TestBlockSource& source, bool reopen) {
            Outcome outcome;
            LogCapture log;
            // The held cursor's source has already counted its earlier reads, so only the
            // difference is kept.
            const int before = source.acquisitions;
            if (reopen)
                cursor.Reopen(c.start, c.size);
            else
                cursor.Init(source, c.start, c.size);
            if (c.readWord)
                cursor.Read(outcome.word);
            outcome.position = cursor.Position();
            outcome.outOfBounds = cursor.IsOutOfBounds();
            outcome.end = cursor.End();
            outcome.acquisitions = source.acquisitions - before;
            outcome.log = log.Text();
            return outcome;
        };

        TestBlockSource freshSource(Sequence(32), 8);
        CacheCursorReader fresh;
        const Outcome expected = readRange(fresh, freshSource, false);

        TestBlockSource heldSource(Sequence(32), 8);
        CacheCursorReader held;
        held.Init(heldSource, 4, 8);
        uint32_t skipped[2];
        held.Read(skipped[0]);
        held.Read(skipped[1]);
        // Finish gives the position as End does but leaves the block held, which is what lets the
        // first two cases reopen without acquiring anything.
        EXPECT_EQ(held.Finish(), 12u);
        const Outcome reopened = readRange(held, heldSource, true);

        EXPECT_EQ(reopened.word, expected.word);
        EXPECT_EQ(reopened.position, expected.position);
        EXPECT_EQ(reopened.end, expected.end);
        EXPECT_EQ(reopened.outOfBounds, expected.outOfBounds);
        EXPECT_EQ(reopened.log, expected.log);
        EXPECT_EQ(reopened.acquisitions, c.acquisitions);
    }
}

TEST(CacheCursorReader, AlignToFourOnlyMovesOffAMultipleOfFour)
{
    TestBlockSource source(Sequence(16), 8);
    CacheCursorReader cursor;
    cursor.Init(source, 0, 16);
    cursor.Skip(4);
    cursor.AlignTo4();
    EXPECT_EQ(cursor.Position(), 4u);
    cursor.Skip(1);
    cursor.AlignTo4();
    EXPECT_EQ(cursor.Position(), 8u);
    cursor.End();
}

TEST(CacheCursorWriter, WritesTheSameBytesWhateverTheBlockSize)
{
    // The 23 bytes written need several blocks at the small sizes and fit into one at 4096. At 12,
    // the run of 13 bytes starts at 10 and crosses a border after two bytes.
    for (size_t blockSize : {4u, 8u, 12u, 4096u})
    {
        TestBlockWriter sink(blockSize);
        CacheCursorWriter cursor;
        cursor.Init(sink);
        cursor.Write(uint8_t(0x11));
        cursor.AlignTo4();
        cursor.AlignTo4(); // already aligned: writes nothing
        cursor.Write(uint32_t(0x44332211));
        cursor.Write(uint16_t(0x6655));
        Bytes big = Sequence(13);
        cursor.WriteBytes(big.data(), big.size());
        // End has to come before the contents are examined, since the last block may be only
        // partly filled.
        EXPECT_TRUE(cursor.End());
        Bytes expected = {0x11, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
        expected.insert(expected.end(), big.begin(), big.end());
        EXPECT_EQ(sink.Contents(), expected) << blockSize;
    }
}

TEST(MemoryCacherReadBlocks, NamesItselfNoneAndClipsTheLastBlock)
{
    Bytes bytes = Sequence(20);
    uint8_t* blocks[] = {bytes.data(), bytes.data() + 8, bytes.data() + 16};
    MemoryCacherReadBlocks source(blocks, 20, 8);
    EXPECT_STREQ(source.PathName(), "none");
    uint8_t* begin;
    uint8_t* end;
    source.AcquireBlock(2, begin, end);
    // 20 bytes in blocks of 8 leave 4 for block 2, so the end pointer must stop there and not
    // after a full block.
    EXPECT_EQ(end - begin, 4);
    Bytes buffer(10);
    // Ten bytes from position 5 run to 14, so the read joins the end of block 0 with the start of
    // block 1.
    EXPECT_TRUE(source.ReadDirect(buffer.data(), 5, 10));
    EXPECT_EQ(buffer, Bytes(bytes.begin() + 5, bytes.begin() + 15));
}

// Gives each test a file of 40 bytes, which is five full blocks of 8, and removes it afterwards.
class FileCacherReadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Path = TempPath("cache.bin");
        m_Contents = Sequence(40);
        ASSERT_TRUE(WriteBytesToFile(m_Contents.data(), m_Contents.size(), m_Path));
    }
    void TearDown() override { std::remove(m_Path.c_str()); }

    std::string m_Path;
    Bytes m_Contents;
};

TEST_F(FileCacherReadTest, EvictsTheLeastRecentlyUsedUnlockedBlock)
{
    // Blocks of 8 bytes, with at most two kept once they are unlocked. Locked blocks do not fall
    // under that maximum, as their memory is in use.
    FileCacherRead reader(m_Path, 8, 2);
    EXPECT_EQ(reader.FileSize(), 40u);
    uint8_t *begin, *end;
    reader.AcquireBlock(0, begin, end);
    reader.AcquireBlock(1, begin, end);
    reader.AcquireBlock(2, begin, end); // both cached blocks are locked: the cache grows
    EXPECT_EQ(reader.CachedBlockCount(), 3u);
    EXPECT_EQ(begin[0], m_Contents[16]);

    reader.ReleaseBlock(1); // unlocked and over the maximum: the oldest unlocked block (1) goes
    EXPECT_EQ(reader.CachedBlockCount(), 2u);
    reader.ReleaseBlock(0);
    reader.ReleaseBlock(2);
    EXPECT_EQ(reader.CachedBlockCount(), 2u); // unlocked blocks stay cached up to the maximum

    reader.AcquireBlock(4, begin, end); // evicts block 0, used longest ago
    EXPECT_EQ(end - begin, 8);
    reader.ReleaseBlock(4);
    reader.AcquireBlock(2, begin, end); // still cached
    EXPECT_EQ(begin[0], m_Contents[16]);
    reader.ReleaseBlock(2);
}

TEST_F(FileCacherReadTest, ShortReadsAreZeroFilledAndReported)
{
    FileCacherRead reader(m_Path, 8, 2);
    LogCapture log;
    Bytes buffer(16, 0xAA);
    // Only 8 of the 16 bytes asked for exist after position 32. They are delivered, the other 8
    // are zeroed, and the result is false.
    EXPECT_FALSE(reader.ReadDirect(buffer.data(), 32, 16));
    EXPECT_TRUE(log.Contains("m_FileSize - position < size"));
    Bytes expected(m_Contents.begin() + 32, m_Contents.end());
    expected.resize(16, 0);
    EXPECT_EQ(buffer, expected);

    // The file shrinks after the reader took its length: the block's missing bytes are zeros and
    // the cursor reading them is out of bounds, so the object is reported.
    ASSERT_EQ(truncate(m_Path.c_str(), 20), 0);
    CacheCursorReader cursor;
    cursor.Init(reader, 24, 8);
    uint32_t value = 0xFFFFFFFF;
    cursor.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(cursor.IsOutOfBounds());
    cursor.End();
}

TEST(FileCacherRead, MissingFileGivesAnEmptySourceThatReportsCorruption)
{
    LogCapture log;
    // A path of this run's own: a missing file is reported once per run, so a repeat of the test
    // needs a path not reported yet.
    static int runs = 0;
    std::string path = TempPath(("missing-" + std::to_string(++runs) + ".bin").c_str());
    FileCacherRead reader(path, 8, 2);
    // Once per file, with the cause: every object read from the file makes a reader of its own.
    FileCacherRead again(path, 8, 2);
    EXPECT_EQ(log.Count("Could not open file " + path + " for read: No such file or directory"), 1) << log.Text();
    EXPECT_EQ(reader.FileSize(), 0u);
    CacheCursorReader cursor;
    cursor.Init(reader, 0, 4);
    uint32_t value = 1;
    // The source is empty, so any read passes its end: 0 + 4 > 0. The value is zeroed as for any
    // other out-of-bounds read.
    cursor.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(cursor.IsOutOfBounds());
    cursor.End();
}
