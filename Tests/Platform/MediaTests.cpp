/*
 * Writes small clips whose frames have a known colour each, then reads them back through
 * PlatformMediaReader from disk and from memory, with one shared check for both routes. Inputs
 * that cannot be read must fail to open and be named on the console, and the writer must refuse a
 * bad size, rate or extension. The last test feeds whole, cut and damaged clips to the fuzz entry
 * FuzzMediaFile. Each test writes into its own TemporaryFolder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Common/TemporaryFolder.h"
#include "Common/VideoClip.h"
#include "Fuzz/PlatformFuzzTargets.h"
#include "Platform/PlatformMedia.h"

namespace
{
constexpr int kWidth = 32;
constexpr int kHeight = 24;
// 10 frames at 10 per second make 1.0 s, which the first test also expects as a literal from
// PlatformMediaFileDuration, so the two change together.
constexpr int kFrames = 10;
constexpr int kRate = 10;

// Reads every frame; checks size, order and colour of each.
void ExpectClipFrames(PlatformMediaReader& reader)
{
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(reader.GetWidth(), kWidth);
    ASSERT_EQ(reader.GetHeight(), kHeight);
    // One frame lasts 0.1 s, so 0.11 lets a container's duration be one frame off.
    EXPECT_NEAR(reader.GetDuration(), double(kFrames) / kRate, 0.11);
    PlatformMediaFrame frame;
    int count = 0;
    while (reader.ReadNextFrame(frame))
    {
        ASSERT_EQ(frame.width, kWidth);
        ASSERT_EQ(frame.height, kHeight);
        ASSERT_EQ(frame.bgra.size(), size_t(kWidth * kHeight * 4));
        EXPECT_NEAR(frame.time, double(count) / kRate, 1e-6) << "frame " << count;
        // Row 12, column 16 gives (12 * 32 + 16) * 4 = byte 1600 of 3072; the size check above
        // keeps this index in range.
        const uint8_t* centre = &frame.bgra[(size_t(kHeight / 2) * kWidth + kWidth / 2) * 4];
        EXPECT_TRUE(NearClipColor(centre, ClipFrameColor(count))) << "frame " << count;
        EXPECT_EQ(centre[3], 255);
        ++count;
    }
    EXPECT_EQ(count, kFrames);
    EXPECT_FALSE(reader.ReadNextFrame(frame)) << "the end stays the end";
}
} // namespace

TEST(PlatformMedia, EncodedClipDecodesFromFileAndMemoryInOrder)
{
    TemporaryFolder folder;
    for (const char* name : {"clip.mp4", "clip.avi", "clip.mkv"})
    {
        SCOPED_TRACE(name);
        const std::string path = folder.Path() + "/" + name;
        ASSERT_TRUE(WriteTestClip(path, kWidth, kHeight, kFrames, kRate));

        PlatformMediaReader fromFile;
        ASSERT_TRUE(fromFile.OpenFile(path));
        ExpectClipFrames(fromFile);
        EXPECT_NEAR(PlatformMediaFileDuration(path), 1.0, 0.11);

        // Declared before fromMemory, so the buffer is destroyed after the reader that was given
        // its pointer.
        const std::vector<uint8_t> bytes = ReadClipBytes(path);
        PlatformMediaReader fromMemory;
        ASSERT_TRUE(fromMemory.OpenMemory(bytes.data(), bytes.size()));
        ExpectClipFrames(fromMemory);
    }
}

TEST(PlatformMedia, UnreadableInputsFailWithTheirName)
{
    TemporaryFolder folder;
    const std::string text = folder.Path() + "/notes.mp4";
    std::ofstream(text) << "not a video at all";
    const std::string missing = folder.Path() + "/missing.mp4";
    // A name the media library would take as a protocol stays a file name.
    const std::string protocolLike = "http://127.0.0.1:1/clip.mp4";
    // A playlist would make the library read the files and URLs it names.
    const std::string playlist = folder.Path() + "/list.mp4";
    // The segment the playlist names first is a real clip beside it, so a refusal below cannot be
    // put down to a missing file.
    ASSERT_TRUE(WriteTestClip(folder.Path() + "/part.mkv", 16, 16, 2, 5));
    std::ofstream(playlist) << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\npart.mkv\n#EXTINF:1,\nhttp://127.0.0.1:1/x.ts\n#EXT-X-ENDLIST\n";

    for (const std::string& path : {text, missing, protocolLike, playlist})
    {
        // A fresh capture per path, so an earlier path's message cannot satisfy this check.
        ConsoleOutput output;
        PlatformMediaReader reader;
        EXPECT_FALSE(reader.OpenFile(path)) << path;
        EXPECT_FALSE(reader.IsOpen());
        EXPECT_TRUE(output.Contains("Cannot open the video file " + path)) << output.Text();
        // A negative duration is the failure answer.
        EXPECT_LT(PlatformMediaFileDuration(path), 0.0);
    }

    ConsoleOutput output;
    PlatformMediaReader reader;
    EXPECT_FALSE(reader.OpenMemory(nullptr, 0, "empty"));
    EXPECT_TRUE(output.Contains("Cannot open the video empty"));
    PlatformMediaFrame frame;
    EXPECT_FALSE(reader.ReadNextFrame(frame));
}

TEST(PlatformMedia, WriterRefusesOddSizesAndUnknownContainers)
{
    TemporaryFolder folder;
    ConsoleOutput output;
    PlatformMediaWriter writer;
    EXPECT_FALSE(writer.Open(folder.Path() + "/odd.mp4", 31, 24, 10));
    EXPECT_FALSE(writer.Open(folder.Path() + "/rate.mp4", 32, 24, 0));
    EXPECT_FALSE(writer.Open(folder.Path() + "/clip.unknownext", 32, 24, 10));
    EXPECT_FALSE(writer.WriteFrame(nullptr));
    EXPECT_FALSE(writer.Close());
    // Five calls fail above, but three messages are expected, as many as there are refused opens.
    EXPECT_EQ(output.Count("Cannot write the video file"), 3);
}

// The demuxer-and-decoder fuzz target over a corpus made here: a whole clip of each container,
// every prefix at a few cut points, damaged copies and plain garbage.
TEST(PlatformMedia, FuzzCorpusReplays)
{
    TemporaryFolder folder;
    std::vector<std::vector<uint8_t>> corpus;
    for (const char* name : {"seed.mp4", "seed.avi", "seed.mkv"})
    {
        const std::string path = folder.Path() + "/" + name;
        ASSERT_TRUE(WriteTestClip(path, 16, 16, 3, 5));
        const std::vector<uint8_t> bytes = ReadClipBytes(path);
        // Empty seeds would leave the cuts and the damage below with nothing to work on.
        ASSERT_FALSE(bytes.empty());
        corpus.push_back(bytes);
        // The clamp to the clip's size keeps the end iterator valid should a clip be shorter than
        // a fixed cut.
        for (size_t cut : {size_t(4), size_t(12), size_t(64), bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
            corpus.emplace_back(bytes.begin(), bytes.begin() + std::min(cut, bytes.size()));
        for (size_t step : {size_t(7), size_t(31), size_t(97)})
        {
            std::vector<uint8_t> damaged = bytes;
            // Step 7 changes bytes 7, 28, 49 and so on; XOR with a non-zero value changes each
            // byte it touches.
            for (size_t i = step; i < damaged.size(); i += step * 3)
                damaged[i] ^= 0x5A;
            corpus.push_back(damaged);
        }
    }
    corpus.push_back({});
    corpus.push_back(std::vector<uint8_t>(300, 0xFF));
    ConsoleOutput quiet;
    for (const std::vector<uint8_t>& input : corpus)
        EXPECT_EQ(FuzzMediaFile(input.data(), input.size()), 0);
}
